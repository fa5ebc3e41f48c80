#pragma once

// The data source and provenance an exported result is written with: a recorded data source
// brought up to date with the saved run it names, and the provenance record of a power spectrum
// that a Research Handoff computed or was given without one.

#include "export/handoff/AnalysisProvenanceBuilders.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"

namespace nevo::ResearchExportEngine {

// A raw source unchanged (a run given or not). A processed source gets the run's step and warning
// lines (without a run its own lines with the retired methods left out) and, with a run, the
// run's chips and provenance summary; kind, label, run id and run name stay as recorded.
AnalysisDataSourceSnapshot refreshedDataSource(AnalysisDataSourceSnapshot source,
                                               const PreprocessingRun* run);

// The power spectrum's provenance with no parameter preset and no excluded windows.
AnalysisProvenance handoffPowerSpectrumProvenance(const Recording& recording,
                                                  const PowerSpectrumAnalysis& analysis,
                                                  const provenance::ProvenanceOptions& options = {});

}  // namespace nevo::ResearchExportEngine
