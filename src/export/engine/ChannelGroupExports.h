#pragma once

// The exports of the Channel Group Band Power Comparison module: one long-form CSV of channel
// values, group summaries, window comparisons and exploratory statistics under a 52-column
// header; the JSON document; the figure page with one panel per band; and the all-results folder.

#include <optional>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/json/JsonFwd.h"
#include "export/engine/ResearchExportArtifact.h"
#include "figures/Surface.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/recording/Recording.h"

namespace nevo::ResearchExportEngine {

// The JSON document of the comparison. All nine keys are required when it is read back.
struct RegionalBandPowerJSONExport {
    std::string product;
    std::string exportType;  // "Channel Group Band Power Comparison JSON"
    Timestamp exportedAt;
    std::string recordingDisplayName;  // the recording's analysis label
    std::string anonymizedRecordingId;
    RegionalBandPowerAnalysis analysis;
    AnalysisProvenance provenance;
    std::string disclaimer;
    std::string infraslowWarning;

    bool operator==(const RegionalBandPowerJSONExport&) const = default;
};

void toJson(json::Json& out, const RegionalBandPowerJSONExport& value);
void fromJson(const json::Json& in, RegionalBandPowerJSONExport& value);

// The analysis as the exports write it: the user's own names (channel groups, windows, the
// comparison labels, the group preset, the montage state and the data source's label and run
// name) through screenedUserText, so a name that looks identifying reads "[redacted]" in every file.
RegionalBandPowerAnalysis screenedForExport(const RegionalBandPowerAnalysis& analysis);

// Empty for an absent or non-finite value, else "%.17g".
std::string optionalNumberCell(const std::optional<double>& value);

// The 52 column names of the CSV.
const std::vector<std::string>& channelGroupCSVColumns();
// Every line of the CSV, in order (of the screened analysis).
std::vector<std::string> channelGroupCSVLines(const Recording& recording,
                                              const RegionalBandPowerAnalysis& analysis,
                                              Timestamp exportedAt);

ResearchExportArtifact exportChannelGroupBandPowerCSV(const Recording& recording,
                                                      const RegionalBandPowerAnalysis& analysis);
// The document the module page writes (kind "channel-group-band-power-comparison", "json").
ResearchExportArtifact exportChannelGroupBandPowerJSON(const Recording& recording,
                                                       const RegionalBandPowerAnalysis& analysis,
                                                       const AnalysisProvenance& provenance);

// One band's panel: grouped bars of the usable summaries (groups by window), error bars of one
// SEM, the valid channel values as dots, value labels, legend and axis title; or the unavailable
// sentence when the band has no value for the scale.
void drawChannelGroupBandPanel(figures::Surface& surface, const RegionalBandPowerAnalysis& analysis,
                               PowerSpectrumFrequencyBand band, PowerSpectrumDisplayMode mode, bool logScale,
                               const figures::Rect& rect);
// The figure page, one panel per band in `bands`.
void drawChannelGroupBandPowerFigure(figures::Surface& surface, const RegionalBandPowerAnalysis& analysis,
                                     const std::vector<PowerSpectrumFrequencyBand>& bands,
                                     PowerSpectrumDisplayMode mode, bool logScale,
                                     const figures::Rect& canvas, double width, double height);
// The page height of a figure of n bands: max(n, 1) x 510 + 340.
double channelGroupFigureHeight(std::size_t bandCount);

// The folder: the CSV and the PNG copies, parameters.json, figure-settings.json,
// window-comparisons.json, exploratory-statistics.json, provenance.json, disclaimer.txt and
// infraslow-warning.txt. A failure leaves what was written before it.
ResearchExportArtifact exportChannelGroupBandPowerBundle(const Recording& recording,
                                                         const RegionalBandPowerAnalysis& analysis,
                                                         const AnalysisProvenance& provenance,
                                                         PowerSpectrumDisplayMode mode, bool logScale);

}  // namespace nevo::ResearchExportEngine
