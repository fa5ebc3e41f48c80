#pragma once

// The texts of the Time-Domain Signal Metrics page: each metric of a channel, the Signal Metrics
// table, the parameter rows of a result, the two chart blocks' axis summaries, the saved run's
// summary, and the fixed sentences, titles and identifiers of the page. Every number is written
// with a decimal point whatever the process locale.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/analysis/AnalysisResultTable.h"
#include "model/analysis/TimeDomainRecords.h"
#include "model/common/ModelTexts.h"

namespace nevo::analysispages {

namespace timedomain {

inline constexpr std::string_view kTitle = "Time-Domain Signal Metrics";
inline constexpr std::string_view kSystemImage = "waveform.path.ecg";
inline constexpr std::string_view kComputingTitle = "Recomputing Time-Domain Signal Metrics";
inline constexpr std::string_view kComputingPhase = "Reading EDF window / applying selected data source";
inline constexpr std::string_view kResultsNote = "Recomputes when a control changes";
inline constexpr std::string_view kNoChannel =
    "Select at least one channel before running Time-Domain Signal Metrics.";
inline constexpr std::string_view kWindowNote =
    "Time-domain metrics are for local research signal inspection only and depend on the selected channel, "
    "window, montage, and preprocessing settings.";
inline constexpr std::string_view kTablesNote =
    "Signal metrics table, settings, data and processing history, saved run, and local exports.";
inline constexpr std::string_view kResultUnits =
    "Amplitude \xC2\xB5V; variance \xC2\xB5V\xC2\xB2; zero crossings / s. Original units and actual sample "
    "bounds are "
    "saved per channel.";

// Identifiers.
inline constexpr std::string_view kWindowPicker = "TimeDomainWindowPicker";
inline constexpr std::string_view kWindowRange = "TimeDomainWindowRange";
inline constexpr std::string_view kChannelPrefix = "TimeDomain";
inline constexpr std::string_view kAnalyzedChannels = "TimeDomainAnalyzedChannels";
inline constexpr std::string_view kTablesSection = "TimeDomainTablesExportSection";
inline constexpr std::string_view kNoChannelsWarning = "TimeDomainNoChannelsWarning";
inline constexpr std::string_view kSafetyNotice = "TimeDomainSafetyNotice";
inline constexpr std::string_view kShareButton = "ShareTimeDomainBundleButton";
inline constexpr std::string_view kProvenanceButton = "TimeDomainProvenanceButton";
inline constexpr std::string_view kHandoffButton = "TimeDomainCreateResearchHandoffButton";
inline constexpr std::string_view kSaveButton = "SaveTimeDomainAnalysisRunButton";
inline constexpr std::string_view kMetricChart = "TimeDomainMetricChart";
inline constexpr std::string_view kRangeChart = "TimeDomainRangeChart";

// The four exports, in the order the page offers them.
enum class TimeDomainExportKind { csv, json, png, allResults };
inline constexpr TimeDomainExportKind kExportKinds[] = {TimeDomainExportKind::csv, TimeDomainExportKind::json,
                                                        TimeDomainExportKind::png,
                                                        TimeDomainExportKind::allResults};
struct ExportKindTexts {
    std::string_view key;          // "csv", "json", "png", "allResults"
    std::string_view buttonTitle;  // "Export CSV"
    std::string_view systemImage;  // "tablecells"
    std::string_view identifier;   // "TimeDomainExportCSVButton"
    std::string_view exportType;   // "Time-Domain Signal Metrics CSV"
    std::string_view status;       // "Generated CSV export."
    bool carriesProvenance = false;
};
const ExportKindTexts& exportKindTexts(TimeDomainExportKind kind);

}  // namespace timedomain

using TextRow = std::pair<std::string, std::string>;

// "Unavailable" when not finite; "%.3f" from a magnitude of 1 on, "%.5f" below (0.0042 reads
// 0.00420, -12.5 reads -12.500).
std::string metricValueText(double value);
// The nine (label, value) rows of one channel: RMS, peak-to-peak, variance, zero crossings/s,
// mean, min / max, line-noise estimate, flatline and clipping indicators.
std::vector<TextRow> metricRows(const TimeDomainChannelMetrics& metrics);
// One row per channel result and one column per metric of the first; the two indicator columns are
// text; "Metric" heads the turned form.
AnalysisResultTable signalMetricsTable(const TimeDomainAnalysis& analysis);
// The nine parameter rows: recording, channels, start, duration, sample rate, units, montage,
// filter and data source.
std::vector<TextRow> timeDomainParameterRows(const TimeDomainAnalysisParameters& parameters);
// "Saved Preprocessing Run | <label>", or "Raw | Original Recording Data" for Raw or none.
std::string timeDomainDataSourceText(const std::optional<AnalysisDataSourceSnapshot>& source);
// The saved run's summary: the result's channel labels, " - ", the duration text.
std::string timeDomainRunSummary(const TimeDomainAnalysis& analysis);
// The axis summaries under the two charts.
ChartAxisSummary metricChartAxisSummary();
ChartAxisSummary rangeChartAxisSummary();
// The notice identifiers: the no-channel warning, else the safety notice.
std::string_view timeDomainNoticeIdentifier(std::string_view notice);

}  // namespace nevo::analysispages
