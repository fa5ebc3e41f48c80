#pragma once

// The exports of the Band Power Timeline and Time-Frequency Analysis modules: the CSV table
// streamed to disk bin by bin (a ".partial" working file moved into place only when complete), the
// JSON document, the figure page around the time-by-band heat map and the "All Results" folder.
// The module decides only the titles and kind words.

#include <string>
#include <string_view>

#include "base/Cancellation.h"
#include "base/Timestamp.h"
#include "base/json/JsonFwd.h"
#include "export/engine/ResearchExportArtifact.h"
#include "figures/Surface.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/recording/Recording.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view kInfraslowWarning =
    "Infraslow power is valid only with true DC-coupled recordings.";

// The JSON document of a timeline export. Every key is required when it is read back.
struct TimelineExport {
    std::string product;
    std::string exportType;  // the module title + " JSON"
    Timestamp exportedAt;
    std::string recordingDisplayName;  // the recording's analysis label
    std::string anonymizedRecordingId;
    ResearchAnalysisKind module = ResearchAnalysisKind::bandPowerTimeline;
    BandPowerTimelineAnalysis analysis;
    AnalysisProvenance provenance;
    std::string infraslowWarning;
    std::string disclaimer;

    bool operator==(const TimelineExport&) const = default;
};

void toJson(json::Json& out, const TimelineExport& value);
void fromJson(const json::Json& in, TimelineExport& value);

// "time-frequency-analysis" when the module's title is "Time-Frequency Analysis", else
// "band-power-timeline".
std::string timelineKindWord(ResearchAnalysisKind module);
// "Infraslow", "Delta", ... as the CSV writes bands.
std::string_view timelineBandName(PowerSpectrumFrequencyBand band);

// The 32 column names of the CSV.
const std::vector<std::string>& timelineCSVColumns();
// The comment lines and the column header, in order, each without its line feed.
std::vector<std::string> timelineCSVHeaderLines(const Recording& recording,
                                                const BandPowerTimelineAnalysis& analysis,
                                                ResearchAnalysisKind module, Timestamp exportedAt);
// The rows of one bin of one channel, each ending with a line feed.
std::string timelineCSVBinRows(const BandPowerTimelineAnalysis& analysis,
                               const BandPowerTimelineChannelResult& channel,
                               const BandPowerTimelineBin& bin);

// Streams the CSV into "<target>.partial" and moves it to the target when complete. Cancellation
// is checked before each bin, before each warning line and after the file is closed; every
// failure or cancellation removes the working file. An empty working file that cannot be created
// is ImportError::signalReadFailed; write, flush, close and move errors are FileErrors.
ResearchExportArtifact exportTimelineCSV(const Recording& recording,
                                         const BandPowerTimelineAnalysis& analysis,
                                         ResearchAnalysisKind module, const CancellationToken& cancel = {});
ResearchExportArtifact exportTimelineJSON(const Recording& recording,
                                          const BandPowerTimelineAnalysis& analysis,
                                          ResearchAnalysisKind module, const AnalysisProvenance& provenance);

// The time-by-band heat map of the analysis's figure columns: six band rows, each column from its
// start to its display end on the requested window, blue by value (valid zero included) or a
// grey crossed cell where there is no value, thirteen time ticks and the valid maximum.
void drawBandPowerTimelineHeatMap(figures::Surface& surface, const BandPowerTimelineAnalysis& analysis,
                                  PowerSpectrumDisplayMode mode, const figures::Rect& rect);

// The figure page (1500 x 980 points in the folder export).
void drawTimelineFigure(figures::Surface& surface, const BandPowerTimelineAnalysis& analysis,
                        PowerSpectrumDisplayMode mode, ResearchAnalysisKind module,
                        const figures::Rect& canvas, double width);
// The figure page alone as "<kind>-plot.png" (1500 x 980 points at scale 1), titled with the
// module's title and " PNG". An image that cannot be encoded is ImportError::signalReadFailed.
ResearchExportArtifact exportTimelinePNG(const Recording& recording,
                                         const BandPowerTimelineAnalysis& analysis,
                                         PowerSpectrumDisplayMode mode, ResearchAnalysisKind module);
// The eight texts of "figure-settings.json".
json::Json timelineFigureSettings(const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode);

// The "All Results" folder: the CSV, the JSON, the figure PNG, parameters.json,
// figure-settings.json, provenance.json, disclaimer.txt and infraslow-warning.txt. A failure leaves
// what was written before it; cancellation is observed in the CSV step.
ResearchExportArtifact exportTimelineBundle(const Recording& recording,
                                            const BandPowerTimelineAnalysis& analysis,
                                            ResearchAnalysisKind module, PowerSpectrumDisplayMode mode,
                                            const AnalysisProvenance& provenance,
                                            const CancellationToken& cancel = {});

}  // namespace nevo::ResearchExportEngine
