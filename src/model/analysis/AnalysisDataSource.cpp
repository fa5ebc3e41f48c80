/*
 * Builds the description of the data an analysis ran on, either the raw recording or the output of
 * a preprocessing run, and derives an id from it. The raw description is one shared constant,
 * while each processed one is a new value owned by the caller.
 */
#include "model/analysis/AnalysisDataSource.h"

#include <utility>

namespace nevo {

const AnalysisDataSourceSnapshot& AnalysisDataSourceSnapshot::raw() {
    // Built on the first call and shared by reference afterwards. The values are matched to
    // members by position, so reordering the struct's members would misplace them.
    static const AnalysisDataSourceSnapshot snapshot{AnalysisDataSourceKind::raw,
                                                     "Raw recording",
                                                     {"Raw"},
                                                     std::nullopt,
                                                     std::nullopt,
                                                     {},
                                                     {},
                                                     {"source=raw"}};
    return snapshot;
}

AnalysisDataSourceSnapshot AnalysisDataSourceSnapshot::processed(const Uuid& runId,
                                                                 const std::string& runName,
                                                                 std::vector<std::string> chips,
                                                                 std::vector<std::string> stepLines,
                                                                 std::vector<std::string> warnings,
                                                                 std::vector<std::string> provenanceLines) {
    AnalysisDataSourceSnapshot snapshot;
    snapshot.kind = AnalysisDataSourceKind::processed;
    // The run's name serves as both the label and the run name.
    snapshot.label = runName;
    snapshot.chips = std::move(chips);
    snapshot.preprocessingRunId = runId;
    snapshot.preprocessingRunName = runName;
    snapshot.preprocessingSteps = std::move(stepLines);
    snapshot.preprocessingWarnings = std::move(warnings);
    snapshot.provenanceSummary = std::move(provenanceLines);
    return snapshot;
}

std::string AnalysisDataSourceSnapshot::id() const {
    // The kind decides first, so a raw snapshot gives "raw" even if a run id is set. "processed"
    // is the fallback for a snapshot without a run id, which processed() does not produce.
    if (kind == AnalysisDataSourceKind::raw) return "raw";
    return preprocessingRunId ? preprocessingRunId->text() : "processed";
}

}  // namespace nevo
