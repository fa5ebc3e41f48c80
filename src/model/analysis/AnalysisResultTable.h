#pragma once

// A result table as the analysis pages show it: value columns, one row per channel or item with
// its already formatted cell texts, an optional heading for the turned (transposed) form, and the
// cell texts drawn as cautions. The pages format every cell; the table formats nothing.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nevo {

struct AnalysisTableColumn {
    std::string title;
    std::optional<std::string> detail;  // shown under the title
    bool isText = false;                // aligned as text (leading)

    bool operator==(const AnalysisTableColumn&) const = default;
};

struct AnalysisTableRow {
    std::string name;
    std::optional<std::string> note;
    std::vector<std::string> values;  // one per column, by position; may be fewer

    bool operator==(const AnalysisTableRow&) const = default;
};

struct AnalysisResultTable {
    std::string rowTitle;  // heading of the row-name column
    std::vector<AnalysisTableColumn> columns;
    std::vector<AnalysisTableRow> rows;
    std::optional<std::string> turnedTitle;  // present: the table may also be shown turned
    std::set<std::string> cautionValues;

    bool operator==(const AnalysisResultTable&) const = default;
};

}  // namespace nevo
