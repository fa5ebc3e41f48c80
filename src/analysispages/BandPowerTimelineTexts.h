#pragma once

// The texts of the timeline page, which serves two modules (Band Power Timeline and
// Time-Frequency Analysis) and tells them apart by one title test: the module's titles, kinds and
// bin counts, the per-channel bin tables with their footnote, the sixteen parameter rows of a
// result, the figure blocks' axis summaries and reading sentence, the trend's texts, the saved
// run's summary, the preset name and the fixed sentences and identifiers of the page. Every
// number is written with a decimal point whatever the process locale.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/AnalysisResultTable.h"
#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/common/ModelTexts.h"

namespace nevo::analysispages {

namespace timeline {

inline constexpr std::string_view kTimeFrequencyTitle = "Time-Frequency Analysis";
inline constexpr std::string_view kComputingPhase =
    "Reading EDF window / applying selected data source / computing PSD-derived band power";
inline constexpr std::string_view kResultsNote = "Recomputes when a control changes";
inline constexpr std::string_view kTimeFrequencyMethodNote =
    "Selected windows are split into overlapping time bins, then each bin is summarized by PSD-derived "
    "frequency-band power.";
inline constexpr std::string_view kTimelineMethodNote =
    "Successive overlapping bins show how PSD-derived band power changes across the selected window.";
inline constexpr std::string_view kSafetyNote =
    "Power spectral analysis is for research signal inspection only. Results depend on EDF metadata, "
    "selected montage, preprocessing, and window settings. Not for diagnosis or clinical decision support.";
inline constexpr std::string_view kInfraslowWarning =
    "Infraslow power is valid only with true DC-coupled recordings.";
inline constexpr std::string_view kTimeFrequencyFiguresNote =
    "Time-Frequency Analysis uses sliding-window PSD band power as a compact local matrix for research "
    "signal "
    "inspection.";
inline constexpr std::string_view kTimelineFiguresNote =
    "Band Power Timeline tracks infraslow, delta, theta, alpha, beta, and gamma power over successive local "
    "time bins.";
inline constexpr std::string_view kTablesNote =
    "Timeline tables, settings, data and processing history, saved run, and local exports.";
inline constexpr std::string_view kExcludedWindowNote = "Manual excluded window overlaps this bin.";
inline constexpr std::string_view kHeatmapReadingNote =
    "Mean of valid channels with matching bin times. Blue includes valid zero; gray crosshatch means "
    "unavailable / no coverage.";

// Card titles.
inline constexpr std::string_view kTimeFrequencyHeatmapCard = "Time-Frequency Heatmap";
inline constexpr std::string_view kBandSummaryCard = "Band Summary Chart";
inline constexpr std::string_view kBandTrendCard = "Band Trend";
inline constexpr std::string_view kTimelineHeatmapCard = "Band Timeline Heatmap";

// Identifiers.
inline constexpr std::string_view kWindowPicker = "BandPowerTimelineWindowPicker";
inline constexpr std::string_view kWindowRange = "BandPowerTimelineWindowRange";
inline constexpr std::string_view kPowerPicker = "BandPowerTimelinePowerPicker";
inline constexpr std::string_view kOverlapSelector = "BandPowerTimelineOverlapSelector";
inline constexpr std::string_view kPresetSelector = "TimelinePresetSelector";
inline constexpr std::string_view kSavePresetButton = "TimelineSavePresetButton";
inline constexpr std::string_view kChannelPrefix = "Timeline";
inline constexpr std::string_view kAnalyzedChannels = "BandPowerTimelineAnalyzedChannels";
inline constexpr std::string_view kTrendBandPicker = "BandPowerTimelineTrendBandPicker";
inline constexpr std::string_view kTablesSection = "TimelineTablesExportSection";
inline constexpr std::string_view kProvenanceButton = "TimelineProvenanceButton";
inline constexpr std::string_view kHandoffButton = "TimelineCreateResearchHandoffButton";
inline constexpr std::string_view kSaveButton = "SaveTimelineAnalysisRunButton";
inline constexpr std::string_view kReadingNoteIdentifier = "TimelineHeatmapReadingNote";

// ---- what the module decides (one test: its title is "Time-Frequency Analysis") ----

bool isTimeFrequency(ResearchAnalysisKind module);
// timeFrequency, else bandPowerTimeline.
ResearchAnalysisKind analysisKind(ResearchAnalysisKind module);
// 10 for Time-Frequency Analysis, else 12.
std::int64_t targetBinCount(ResearchAnalysisKind module);
std::string moduleTitle(ResearchAnalysisKind module);
std::string_view systemImage(ResearchAnalysisKind module);
// "Recomputing " + the module's title.
std::string recomputeTitle(ResearchAnalysisKind module);
std::string noChannelWarning(ResearchAnalysisKind module);
std::string_view methodNote(ResearchAnalysisKind module);

// The four exports, in the order the page offers them.
enum class TimelineExportKind { csv, json, png, allResults };
inline constexpr TimelineExportKind kExportKinds[] = {TimelineExportKind::csv, TimelineExportKind::json,
                                                      TimelineExportKind::png,
                                                      TimelineExportKind::allResults};
struct ExportKindTexts {
    std::string_view key;          // "csv"
    std::string_view buttonTitle;  // "Export CSV"
    std::string_view systemImage;  // "tablecells"
    std::string_view identifier;   // "TimelineExportCSVButton"
    std::string_view suffix;       // " CSV": the export type is the module's title and this
    std::string_view status;       // after generation: "Generated CSV export."
    bool carriesProvenance = false;
};
const ExportKindTexts& exportKindTexts(TimelineExportKind kind);

}  // namespace timeline

// printf's "%.<precision>g" in the C locale.
std::string generalNumberText(double value, int precision);

// ---- tables ----

// The lead cell of a bin: for Time-Frequency the dominant band's name, else "Peak %.2f Hz"; for
// Band Power Timeline "%.2f Hz"; empty without a peak.
std::string timelineBinLeadText(const BandPowerTimelineBin& bin, ResearchAnalysisKind module);
// The cell of one band: empty without an entry; "Unavailable" unless valid (in relative mode the
// relative validity too); "%.4g" of the absolute power or "%.1f%%" of the relative power.
std::string timelineBandValueText(const BandPowerTimelineBin& bin, PowerSpectrumFrequencyBand band,
                                  PowerSpectrumDisplayMode mode);

// The bins a table shows.
inline constexpr std::size_t kShownTableBins = 12;

struct TimelineChannelTable {
    std::string title;                    // the channel label
    std::string caption;                  // "1 time bin", "40 time bins": every bin counted
    std::optional<std::string> footnote;  // the bins past the first 12
    AnalysisResultTable table;

    bool operator==(const TimelineChannelTable&) const = default;
};
// One channel's table; `overlapsExcluded(start, duration)` tells whether an excluded window
// overlaps a bin.
TimelineChannelTable timelineChannelTable(const BandPowerTimelineChannelResult& channel,
                                          ResearchAnalysisKind module, PowerSpectrumDisplayMode mode,
                                          const std::function<bool(double, double)>& overlapsExcluded);
// "Time-Frequency Band Matrix", else "Band Power Timeline" or "Relative Band Power Timeline".
std::string timelineTablesHeading(ResearchAnalysisKind module, PowerSpectrumDisplayMode mode);
// "µV² | Absolute" or "% | Relative".
std::string timelineTablesTrailing(PowerSpectrumDisplayMode mode);

// ---- parameters, run, preset ----

using TextRow = std::pair<std::string, std::string>;
// The sixteen rows of a result's parameters.
std::vector<TextRow> timelineParameterRows(const BandPowerTimelineParameters& parameters);
// The channel labels joined by ", ", " - ", the overlap summary.
std::string timelineRunSummary(const BandPowerTimelineAnalysis& analysis);
// The option whose raw text equals the label or begins it followed by a space.
std::optional<PowerSpectrumOverlapOption> overlapOptionFromLabel(std::string_view label);
// The module's title, a space and the overlap's raw text: "Band Power Timeline 50%".
std::string timelinePresetName(ResearchAnalysisKind module, PowerSpectrumOverlapOption overlap);

// ---- figure blocks ----

// "color = absolute power (µV²)" or "color = relative power (%)".
std::string heatmapColourLegend(PowerSpectrumDisplayMode mode);
ChartAxisSummary heatmapAxisSummary(const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode,
                                    bool isTimeFrequency);
ChartAxisSummary bandSummaryAxisSummary(PowerSpectrumDisplayMode mode);
// "Color intensity represents absolute band power per local time bin."
std::string heatmapReadingSentence(PowerSpectrumDisplayMode mode);
// The heat map's unit: "%" relative; absolute the PSD unit label without "/Hz", or "unknown".
std::string heatmapUnitText(const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode);
// The colour range line: in the workspace panels "Color range: 0–<top> <unit>", elsewhere the
// reading note before it and "%.4g" of the top with a full stop.
std::string heatmapColourRangeText(double top, const std::string& unit, bool usesWorkspacePanels);

// The trend's texts for a result and display mode.
struct TrendTexts {
    std::string title;     // "Absolute power (µV²) by time"
    std::string axisLine;  // "Time: 0-10 min"
    std::string modeText;  // "Alpha absolute"
    std::vector<std::string> summaryLines;
    std::string accessibilityLabel;
    std::string accessibilityValue;  // "Alpha Absolute"

    bool operator==(const TrendTexts&) const = default;
};
TrendTexts trendTexts(const BandPowerTimelineAnalysis& analysis, PowerSpectrumFrequencyBand band,
                      PowerSpectrumDisplayMode mode);

}  // namespace nevo::analysispages
