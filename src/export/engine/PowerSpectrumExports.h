#pragma once

// The machine-readable forms of a power spectral analysis: the PSD CSV (comment block, column
// header, one row per spectrum bin and per band power of every channel, the analysis warnings at
// the end) and the JSON record of the whole analysis with its provenance; and the two figure
// files (the PSD plot and the scalp topography).

#include <optional>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/recording/Recording.h"

namespace nevo::ResearchExportEngine {

// The 31 columns of the PSD CSV.
const std::vector<std::string>& powerSpectrumCSVColumns();

// The lines of the PSD CSV exported at `exportedAt`, without line ends. A channel whose frequency
// and density lists differ in length is HandoffContractError "PSD frequency/value length
// mismatch for <label>.".
std::vector<std::string> powerSpectrumCSVLines(const Recording& recording,
                                               const PowerSpectrumAnalysis& analysis, Timestamp exportedAt);

// "PSD CSV": the lines joined by line feeds, written atomically as kind
// "research-power-spectrum", extension "csv". Nothing is written when a channel fails.
ResearchExportArtifact exportPowerSpectrumCSV(const Recording& recording,
                                              const PowerSpectrumAnalysis& analysis);

// "PSD JSON": the PowerSpectrumExport record, kind "research-power-spectrum", extension "json".
ResearchExportArtifact exportPowerSpectrumJSON(const Recording& recording,
                                               const PowerSpectrumAnalysis& analysis,
                                               const AnalysisProvenance& provenance);

// "PSD Plot PNG": the 1600 x 980 point page at the figure scale, kind
// "research-power-spectrum-plot". A page without PNG data is ImportError::signalReadFailed.
ResearchExportArtifact exportPowerSpectrumPlotPNG(const Recording& recording,
                                                  const PowerSpectrumAnalysis& analysis);

// "Scalp Topography PNG": 1500 x 560 pixels, kind "scalp-topography". Nothing (and no file)
// when no band has a map or the page gives no PNG data; a failed write throws.
std::optional<ResearchExportArtifact> exportScalpTopographyPNG(const Recording& recording,
                                                               const PowerSpectrumAnalysis& analysis);

}  // namespace nevo::ResearchExportEngine
