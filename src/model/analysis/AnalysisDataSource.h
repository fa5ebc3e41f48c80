#pragma once

// Which data an analysis, a provenance record, a handoff manifest or a saved run was computed
// from: the unprocessed recording ("Raw") or one exact saved preprocessing run ("Processed").
// The snapshot is a frozen copy of the run's texts at the moment it was recorded.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo {

enum class AnalysisDataSourceKind {
    raw,        // "Raw"
    processed,  // "Processed"
};

NEVO_ENUM_TEXTS(AnalysisDataSourceKind, {AnalysisDataSourceKind::raw, "Raw"},
                {AnalysisDataSourceKind::processed, "Processed"});
inline constexpr auto kAllAnalysisDataSourceKinds = enums::allCases<AnalysisDataSourceKind>();

struct AnalysisDataSourceSnapshot {
    AnalysisDataSourceKind kind = AnalysisDataSourceKind::raw;
    std::string label;                                // "Raw recording", or the run's name
    std::vector<std::string> chips;                   // short tags shown beside the source
    std::optional<Uuid> preprocessingRunId;           // absent for raw
    std::optional<std::string> preprocessingRunName;  // absent for raw
    std::vector<std::string> preprocessingSteps;      // the run's step lines
    std::vector<std::string> preprocessingWarnings;   // the run's warnings, without repeats
    std::vector<std::string> provenanceSummary;       // key=value lines

    bool operator==(const AnalysisDataSourceSnapshot&) const = default;

    // The one shared raw snapshot: "Raw recording", chips ["Raw"], provenance ["source=raw"].
    static const AnalysisDataSourceSnapshot& raw();

    // The snapshot of one saved run, from the run's identity and its four texts (see the
    // builders in PreprocessingRunSource.h).
    static AnalysisDataSourceSnapshot processed(const Uuid& runId, const std::string& runName,
                                                std::vector<std::string> chips,
                                                std::vector<std::string> stepLines,
                                                std::vector<std::string> warnings,
                                                std::vector<std::string> provenanceLines);

    // "raw"; for a processed source the run identifier's text, or "processed" without one.
    std::string id() const;
};

void toJson(json::Json& out, const AnalysisDataSourceSnapshot& value);
void fromJson(const json::Json& in, AnalysisDataSourceSnapshot& value);

}  // namespace nevo
