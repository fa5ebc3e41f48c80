#pragma once

// The rows of the on-screen Recording Overview panel: summary rows first, each expandable to list
// its member channels right below it; a show-all switch expands every group and adds the channels
// in no summary row; an overview without summary rows lists its channels as large rows.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/analysis/RecordingOverviewRecords.h"

namespace nevo {

// The sizes the row list takes from the panel's metrics, in points.
struct RecordingOverviewPanelRowSizes {
    double summaryHeight = 0;  // base height of a summary row
    double channelHeight = 0;  // a member or ungrouped channel row
    double rowGap = 0;         // after a summary row
    double channelGap = 0;     // after a member or ungrouped channel row
    double groupEndGap = 0;    // after the last row of a run of member or ungrouped rows

    bool operator==(const RecordingOverviewPanelRowSizes&) const = default;
};

// A channel row of an overview without summary rows.
inline constexpr double kRecordingOverviewLargeRowHeight = 110;

struct RecordingOverviewPanelRow {
    std::int64_t index = 0;  // the analysis row shown
    std::string id;
    std::string name;
    std::optional<std::string> detail;  // a summary row's member count and noun
    std::string spokenName;
    bool isSummary = false;
    bool isExpandable = false;
    bool isExpanded = false;
    double height = 0;
    double gapAfter = 0;
    bool showsFrequencyLabels = false;
    std::string identifier;

    bool operator==(const RecordingOverviewPanelRow&) const = default;
};

std::vector<RecordingOverviewPanelRow> recordingOverviewPanelRows(
    const RecordingOverviewAnalysis& analysis, const std::set<std::string>& expandedIds, bool showAll,
    const RecordingOverviewPanelRowSizes& sizes);

// A member's name inside an expanded shaft group: "EEG A1-A2" with prefix "A" reads "1-2".
std::string shortenedMemberLabel(const std::string& label, const std::optional<std::string>& prefix);

}  // namespace nevo
