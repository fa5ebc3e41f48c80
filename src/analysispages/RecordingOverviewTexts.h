#pragma once

// The Recording Overview page's texts and rules without Qt: the analysis range (never tested
// against the recording's gaps: the overview leaves them blank), the progress line, the notes on
// the source, the gaps and the channels, the headline, summary and notes of a result, its
// time-column table, its parameter rows, the saved run's summary and the frame's identifiers.
// Whole numbers the user reads in their locale go through the given formatter; every other
// number is written without a locale.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysispages/AnalysisLaunch.h"
#include "model/analysis/AnalysisResultTable.h"
#include "model/analysis/RecordingOverviewRecords.h"
#include "model/research/AnalysisLaunchContext.h"

namespace nevo::analysispages::overview {

// A whole number in the user's locale with its digit grouping; plain digits when not given.
using WholeNumberText = std::function<std::string(std::int64_t)>;
std::string plainWholeNumber(std::int64_t value);

inline constexpr std::string_view kTitle = "Recording Overview";
inline constexpr std::string_view kSystemImage = "square.grid.2x2";
inline constexpr std::string_view kComputingTitle = "Computing Recording Overview";
inline constexpr std::string_view kResultsNote = "Recomputes when a control changes";
inline constexpr std::string_view kNoChannel =
    "Select at least one channel before running the Recording Overview.";
inline constexpr std::string_view kDataSourceChanged =
    "Data source changed. Recompute to update the overview.";
inline constexpr std::string_view kSavedRun = "Saved immutable completed overview.";
inline constexpr std::string_view kSaveFailed =
    "Save failed. The previous saved result is intact; resolve storage and retry.";
inline constexpr std::string_view kSavedExportPrefix = "Saved durable export: ";
inline constexpr std::string_view kDisplayNote =
    "Display settings change the figure only; they never recompute. Colour runs from the 5th to the 95th "
    "percentile of the values shown.";
inline constexpr std::string_view kMethodNote =
    "Time runs across, frequency up and colour is power in dB, each column the mean of 2 s Hann windows (50% "
    "overlap); summary rows come first, gaps stay blank, and a click on a time opens the Viewer there.";
inline constexpr std::string_view kSummaryRowsNote =
    "Summary rows come first: left and right hemisphere for scalp labels, one per electrode shaft for depth "
    "contacts, otherwise the average of every channel. Each selected channel also has its own row. All "
    "selected channels need one sample rate.";
inline constexpr std::string_view kTablesDescription =
    "Overview settings, time columns, and local CSV, figure or complete-results exports.";
inline constexpr std::string_view kHandoffFootnote =
    "A Research Handoff reads one continuous segment; choose its range there.";
inline constexpr std::string_view kCSVFootnote =
    "The CSV has one line per row and time column with one dB value per frequency; blank cells mean no data. "
    "Exports are separate local files and are not added to a Research Handoff automatically.";
// A stored result whose grid does not hold one value per row, column and frequency.
inline constexpr std::string_view kFigureUnavailable =
    "Figure unavailable: the stored overview grid does not match its rows, columns and frequencies.";

// ---- identifiers ----
inline constexpr std::string_view kWindowPicker = "RecordingOverviewWindowPicker";
inline constexpr std::string_view kWindowRange = "RecordingOverviewWindowRange";
inline constexpr std::string_view kChannelPrefix = "RecordingOverview";
inline constexpr std::string_view kAnalyzedChannels = "RecordingOverviewAnalyzedChannels";
inline constexpr std::string_view kTablesSection = "RecordingOverviewTablesExportSection";
inline constexpr std::string_view kNoChannelsWarning = "RecordingOverviewNoChannelsWarning";
inline constexpr std::string_view kSafetyNotice = "RecordingOverviewSafetyNotice";
inline constexpr std::string_view kActionStatus = "RecordingOverviewActionStatus";
inline constexpr std::string_view kShareButton = "ShareRecordingOverviewExportButton";
inline constexpr std::string_view kProvenanceButton = "RecordingOverviewProvenanceButton";
inline constexpr std::string_view kHandoffButton = "RecordingOverviewCreateResearchHandoffButton";
inline constexpr std::string_view kSaveButton = "RecordingOverviewSaveAnalysisRunButton";

// ---- the range ----

// The range of `preset`: the other pages' rules without the gap test; a range is never clipped.
AnalysisWindowRange resolveOverviewRange(const AnalysisLaunchContext& context, AnalysisWindowPreset preset,
                                         double customStart, double customDuration);
// `custom` for a custom segment or a saved window, else `fullRecording`.
AnalysisWindowPreset initialOverviewPreset(const AnalysisLaunchContext& context);

// ---- progress ----

struct OverviewProgress {
    std::optional<double> fraction;
    std::string detail;

    bool operator==(const OverviewProgress&) const = default;
};
// 0 for a total below 1, else min(C / T, 1); "C of T windows".
OverviewProgress overviewProgress(std::int64_t completed, std::int64_t total, const WholeNumberText& whole);
std::string overviewProgressText(const OverviewProgress& progress);

// The time the viewer opens at: floored to a tenth of a second, never below 0.
double overviewViewerTime(double seconds);

// ---- setup notes ----

std::optional<std::string> overviewSourceFootnote(std::string_view selectedDataSourceID);
// "This range has 2 gaps; ..." when the range meets a gap of the recording.
std::optional<std::string> overviewGapSummary(const Recording& recording, const AnalysisWindowRange& range);
// "Never analyzed: ..." for channels no overview can analyse.
std::optional<std::string> overviewLeftOutNote(const Recording& recording);
// The selected channels' labels: "None", up to 12 joined, else "19 channels: ..., and 7 more".
std::string overviewAnalyzedChannelsText(const Recording& recording, const std::set<std::int64_t>& selection);

// ---- the result ----

std::string overviewHeadline(const RecordingOverviewAnalysis& analysis, double recordingDuration);
std::string overviewHint(bool hasSummaryRows);
// The first three method lines joined by line feeds.
std::string overviewSummaryText(const RecordingOverviewAnalysis& analysis);
struct OverviewNoteLine {
    std::string text;
    bool isSecondary = false;  // a left-out channel

    bool operator==(const OverviewNoteLine&) const = default;
};
// The gaps, then the left-out channels; empty when there are neither.
std::vector<OverviewNoteLine> overviewNotes(const RecordingOverviewAnalysis& analysis);

struct OverviewTimeColumns {
    std::string caption;  // "1 column", "20 columns"
    AnalysisResultTable table;
    std::optional<std::string> note;  // "8 more columns are in the CSV."
    std::vector<std::string> footnotes;
};
OverviewTimeColumns overviewTimeColumns(const RecordingOverviewAnalysis& analysis);

using ParameterRow = std::pair<std::string, std::string>;
std::vector<ParameterRow> overviewParameterRows(const RecordingOverviewAnalysis& analysis,
                                                const WholeNumberText& whole);

// "3 channels, 1 summary row | 00:00 to 01:00:00 | 60 columns of 60 s".
std::string overviewRunSummary(const RecordingOverviewAnalysis& analysis);
// "raw", the processed run's id in upper case, or "processed" without one.
std::string overviewResultSourceID(const RecordingOverviewAnalysis& analysis);
// Channel rows shown at first: only average summary rows (or none) and at most 16 channel rows.
bool overviewShowsEachChannelByDefault(const RecordingOverviewAnalysis& analysis);
std::string_view overviewNoticeIdentifier(std::string_view notice);

// ---- exports ----

enum class OverviewExportKind { csv, png, pdf, allResults };
inline constexpr OverviewExportKind kExportKinds[] = {OverviewExportKind::csv, OverviewExportKind::png,
                                                      OverviewExportKind::pdf,
                                                      OverviewExportKind::allResults};
struct OverviewExportTexts {
    std::string_view key;  // "csv", "png", "pdf", "allResults"
    std::string_view buttonTitle;
    std::string_view systemImage;
    std::string_view identifier;
    std::string_view title;  // the artifact's title and the record's export type
};
const OverviewExportTexts& exportTexts(OverviewExportKind kind);

}  // namespace nevo::analysispages::overview
