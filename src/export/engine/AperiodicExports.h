#pragma once

// The exports of the Aperiodic / Spectral Slope Analysis module: a CSV of per-channel metrics,
// fit points and residual peaks, a JSON document, a figure page with the fit and residual plots,
// and the "All Results" folder.

#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "base/json/JsonFwd.h"
#include "export/engine/ResearchExportArtifact.h"
#include "figures/Surface.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/recording/Recording.h"

namespace nevo::ResearchExportEngine {

// The JSON document of the aperiodic export. Every key is required when it is read back.
struct AperiodicSpectralSlopeJSONExport {
    std::string product;
    std::string exportType;  // "Aperiodic / Spectral Slope Analysis JSON"
    Timestamp exportedAt;
    std::string recordingDisplayName;  // the recording's analysis label
    std::string anonymizedRecordingId;
    AperiodicSpectralSlopeAnalysis analysis;
    AnalysisProvenance provenance;
    std::string disclaimer;

    bool operator==(const AperiodicSpectralSlopeJSONExport&) const = default;
};

void toJson(json::Json& out, const AperiodicSpectralSlopeJSONExport& value);
void fromJson(const json::Json& in, AperiodicSpectralSlopeJSONExport& value);

// The band text of a residual peak's frequency ("Infraslow" from 0.016 Hz below 0.1, "Delta"
// from 0.5 below 4, … "Gamma" from 30 below 80); empty outside the bands and for NaN.
std::string aperiodicPeakBand(double frequency);

// The lines of the CSV (comment lines, the 30-column header, the rows and the warning lines).
std::vector<std::string> aperiodicCSVLines(const Recording& recording,
                                           const AperiodicSpectralSlopeAnalysis& analysis,
                                           Timestamp exportedAt);

ResearchExportArtifact exportAperiodicSpectralSlopeCSV(const Recording& recording,
                                                       const AperiodicSpectralSlopeAnalysis& analysis);
ResearchExportArtifact exportAperiodicSpectralSlopeJSON(const Recording& recording,
                                                        const AperiodicSpectralSlopeAnalysis& analysis,
                                                        const AnalysisProvenance& provenance);
// The figure page; `width` is 1600 in the PNG export.
void drawAperiodicSpectralSlopeFigure(figures::Surface& surface,
                                      const AperiodicSpectralSlopeAnalysis& analysis,
                                      const figures::Rect& canvas, double width);
// A 1600 x 1020 point page at two pixels per point; a figure without PNG data is
// ImportError::signalReadFailed.
ResearchExportArtifact exportAperiodicSpectralSlopePNG(const Recording& recording,
                                                       const AperiodicSpectralSlopeAnalysis& analysis);
// The folder: the CSV and the PNG copies, parameters.json, fit-results.json, provenance.json and
// disclaimer.txt. A failure leaves what was written before it.
ResearchExportArtifact exportAperiodicSpectralSlopeBundle(const Recording& recording,
                                                          const AperiodicSpectralSlopeAnalysis& analysis,
                                                          const AnalysisProvenance& provenance);

}  // namespace nevo::ResearchExportEngine
