/*
 * Brings a recorded data source in line with its saved run and builds the provenance of a power
 * spectrum, leaving the wording of steps and warnings to the history text functions.
 */
#include "export/handoff/ExportProvenance.h"

#include "export/handoff/HandoffHistoryTexts.h"
#include "model/preprocessing/PreprocessingRunSource.h"

namespace nevo::ResearchExportEngine {

AnalysisDataSourceSnapshot refreshedDataSource(AnalysisDataSourceSnapshot source,
                                               const PreprocessingRun* run) {
    if (source.kind != AnalysisDataSourceKind::processed) return source;
    // The recorded lines go in as the fallback and are replaced by the result, so this also
    // filters them when there is no run.
    source.preprocessingSteps = preprocessingSteps(run, source.preprocessingSteps);
    source.preprocessingWarnings = preprocessingWarnings(run, source.preprocessingWarnings);
    if (run) {
        // Chips and summary can only be derived from a run; without one the recorded values stay.
        source.chips =
            preprocessingSourceChips(run->filterSettings, run->driftSettings, run->asrResult.has_value(),
                                     run->icaResult.has_value(), run->icaRemoval.has_value());
        source.provenanceSummary = preprocessingProvenanceSummary(run->provenance);
    }
    return source;
}

AnalysisProvenance handoffPowerSpectrumProvenance(const Recording& recording,
                                                  const PowerSpectrumAnalysis& analysis,
                                                  const provenance::ProvenanceOptions& options) {
    return provenance::forPowerSpectrum(recording, analysis, nullptr, {}, options);
}

}  // namespace nevo::ResearchExportEngine
