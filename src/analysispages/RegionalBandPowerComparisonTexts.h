#pragma once

// The texts of the Channel Group Band Power Comparison page: the fixed sentences and names of the
// page, the window labels, the five summary cells of a group summary, the lines of one
// exploratory statistics row, the figure blocks' identifiers, sizes and axis summaries, the saved
// run's summary, the export kinds and the plot's pixel size. Every number is written with a
// decimal point whatever the process locale.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/analysis/AnalysisResultTable.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/analysis/WindowComparisonRecords.h"
#include "model/common/ModelTexts.h"

namespace nevo::analysispages::channelgroup {

inline constexpr std::string_view kTitle = "Channel Group Band Power Comparison";
inline constexpr std::string_view kComputingTitle = "Recomputing Channel Group Band Power";
inline constexpr std::string_view kComputingPhase =
    "Reading EDF window / applying preprocessing run / computing Welch PSD / aggregating channel-group band "
    "power";
inline constexpr std::string_view kSystemImage = "chart.bar";
inline constexpr std::string_view kResultsNote = "Recomputes only when you choose Compute";

// ---- statuses and refusals ----
inline constexpr std::string_view kDraftChanged =
    "Draft changed. Figures and exports still describe the previous completed result; recompute to apply "
    "controls.";
inline constexpr std::string_view kRecomputeToApplyGroups = " Recompute to apply the groups.";
inline constexpr std::string_view kSelectBand = "Select at least one frequency band.";
inline constexpr std::string_view kCreateGroup =
    "Create at least one channel group with at least one channel.";
inline constexpr std::string_view kChooseInference =
    "Choose the baseline, comparison, group and an enabled band for paired-subject inference.";
inline constexpr std::string_view kInvalidWindow =
    "Selected window is invalid or outside the recording boundary. It was not clamped; edit the window "
    "before computing.";
inline constexpr std::string_view kPresetSaved = "Saved channel group preset.";
inline constexpr std::string_view kPresetSaveFailed =
    "Preset save failed; current edits remain available to retry.";
inline constexpr std::string_view kMappingImported = "Imported channel-to-group mapping.";
inline constexpr std::string_view kMappingImportedWithWarnings = "Imported mapping with warnings.";

// ---- names the page gives ----
inline constexpr std::string_view kSelectedChannelGroups = "Selected Channel Groups";
inline constexpr std::string_view kSelectedChannels = "Selected Channels";
inline constexpr std::string_view kSavedChannelGroups = "Saved Channel Groups";
inline constexpr std::string_view kAllSelectedChannels = "All Selected Channels";
inline constexpr std::string_view kImportedMapping = "Imported Channel Group Mapping";
inline constexpr std::string_view kGroupNamePrefix = "Channel Group ";
inline constexpr std::string_view kPending = "Pending";
inline constexpr std::string_view kMappingTemplate = "channel,channel_group\n";
inline constexpr std::string_view kInferenceTemplate = "pair_id,baseline,comparison\n";
inline constexpr std::uint64_t kDefaultInferenceSeed = 4539719;
inline constexpr std::string_view kHandoffButton = "ChannelGroupCreateResearchHandoffButton";

// ---- cells and rows ----
inline constexpr std::string_view kUnavailableCell = "Unavailable";
inline constexpr std::string_view kAbsentNumber = "unavailable";
inline constexpr std::string_view kLegacyMethod = "Legacy method: unverified; recompute required";
inline constexpr std::string_view kGroupedBarInfo = "Error metadata is shown in the table.";
inline constexpr std::string_view kGroupedBarCaption =
    "Bars = channel-group mean. Dots = channel values. Error metadata is shown in the table.";
inline constexpr std::string_view kInfraslowWarning =
    "Infraslow power is valid only with true DC-coupled recordings.";

// "Window A" for index 0 ... "Window Y" for 24, "Window Z" for 25 and every later one.
std::string windowLabel(std::size_t index);
// "Window 3" for position 3: the label of an unnamed window in a compute.
std::string positionalWindowLabel(std::size_t position);

// printf's "%.<precision>g" without the process locale.
std::string generalText(double value, int precision);

struct SummaryCell {
    std::string label;
    std::string value;

    bool operator==(const SummaryCell&) const = default;
};
// Mean absolute, Median absolute, SEM absolute ("%.5g"), Mean relative ("%.2f%%") and Valid
// channels ("3/4"); the first four "Unavailable" unless the summary is valid with a valid channel,
// each of them also when not finite, Mean relative also without valid relative validity.
std::vector<SummaryCell> summaryCells(const RegionalBandPowerSummary& summary);

// The "Channel Group Summary" table: one row per summary, named by its window, with the group, the
// band and the five summary cells.
AnalysisResultTable summaryTable(const RegionalBandPowerAnalysis& analysis);

// "Recording", "Bands", "Windows" ... "Frequency resolution": the stored parameters of a result.
std::vector<std::pair<std::string, std::string>> parameterRows(const RegionalBandPowerParameters& parameters);

// "<recording> | 3 windows | 2 channel groups" ("1 window", "1 channel group" for one).
std::string subtitle(std::string_view recordingTitle, std::size_t windows, std::size_t groups);

// The lines of one exploratory statistics row.
struct StatsRowTexts {
    std::string title;     // "Frontal - Alpha"
    std::string contrast;  // "Task vs Baseline; <assumption>; n=12"
    std::string pValues;   // "Wilcoxon p: 0.0457; permutation p: unavailable"
    std::string method;
    std::optional<std::string> designDetails;  // compact layout, with a design only
    std::optional<std::string> interval;       // with a design only
    std::optional<std::string> infoNote;       // wide layout, with a design only: the details sentence

    std::vector<std::string> lines() const;  // in order, the present ones

    bool operator==(const StatsRowTexts&) const = default;
};
// "%.4f", or "unavailable".
std::string pValueText(const std::optional<double>& value);
// "%.3g", or "unavailable".
std::string boundText(const std::optional<double>& value);
// "Unit: independent paired subject; two-sided. Signed-rank assignments: …; seed: ….".
std::string designDetailsText(const ExploratoryStatsResult& result);
StatsRowTexts exploratoryStatsRow(const ExploratoryStatsResult& result, bool usesWorkspacePanels);

// ---- figure blocks ----
std::string_view metricTitle(WindowComparisonMetric metric);  // "B - A", "B / A", "dB change", …
std::string_view metricUnit(WindowComparisonMetric metric);   // "µV²", "ratio", "dB", "%"
std::string_view powerTitle(PowerSpectrumDisplayMode mode);   // "Absolute power" / "Relative power"
std::string_view powerUnit(PowerSpectrumDisplayMode mode);    // "µV²" / "%"

// One figure of a block: its identifier, its height (0: its natural height; the grouped bars
// take at least theirs) and its axis summary, with the info text the wide layout attaches.
struct FigureBlockItem {
    std::string identifier;
    double height = 0;
    ChartAxisSummary axis;
    std::optional<std::string> infoText;

    bool operator==(const FigureBlockItem&) const = default;
};
FigureBlockItem groupedBarFigure(PowerSpectrumDisplayMode mode, bool logScale, bool usesWorkspacePanels);
// Difference bars, difference heatmap, slope plot.
std::vector<FigureBlockItem> windowComparisonFigures(WindowComparisonMetric metric);
FigureBlockItem bandMatrixFigure(PowerSpectrumDisplayMode mode);
// Trend, heatmap.
std::vector<FigureBlockItem> timeCourseFigures(PowerSpectrumDisplayMode mode);

// ---- saving and exports ----
// The group names joined by ", ", " - ", the band titles in stored order joined by ", ".
std::string runSummary(const RegionalBandPowerAnalysis& analysis);

enum class ExportKind { csv, json, png, allResults };
inline constexpr ExportKind kExportKinds[] = {ExportKind::csv, ExportKind::json, ExportKind::png,
                                              ExportKind::allResults};
struct ExportKindTexts {
    std::string_view key;          // "csv", "json", "png", "allResults"
    std::string_view buttonTitle;  // "Export CSV"
    std::string_view systemImage;  // "tablecells"
    std::string_view exportType;   // "Channel Group Band Power CSV"
    bool carriesProvenance = false;
};
const ExportKindTexts& exportKindTexts(ExportKind kind);
std::optional<ExportKind> exportKindFromKey(std::string_view key);

inline constexpr double kPlotWidth = 1800;
inline constexpr std::string_view kPlotTitle = "Channel Group Band Power Plot PNG";
inline constexpr std::string_view kJSONTitle = "Channel Group Band Power JSON";
struct PixelSize {
    double width = 0;
    double height = 0;

    bool operator==(const PixelSize&) const = default;
};
// 1800 wide; high enough for the result's bands, each counted once.
PixelSize plotSize(const RegionalBandPowerAnalysis& analysis);

}  // namespace nevo::analysispages::channelgroup
