/*
 * Turns a time-domain analysis into the strings, label and value rows, table and chart captions
 * that the page shows, and supplies the texts of its export buttons. metricRows is the one source
 * of metric names and formatted values: signalMetricsTable builds both its columns and its cells
 * from it, so the two stay in step. The functions keep no state apart from one constant table of
 * export texts, and read only their arguments and constants.
 */
#include "analysispages/TimeDomainMetricsTexts.h"

#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"
#include "figures/TimeDomainCharts.h"

namespace nevo::analysispages {

namespace timedomain {

const ExportKindTexts& exportKindTexts(TimeDomainExportKind kind) {
    // In the order of the kinds.
    static const ExportKindTexts texts[] = {
        {"csv", "Export CSV", "tablecells", "TimeDomainExportCSVButton", "Time-Domain Signal Metrics CSV",
         "Generated CSV export.", false},
        {"json", "Export JSON", "curlybraces", "TimeDomainExportJSONButton",
         "Time-Domain Signal Metrics JSON", "Generated JSON export.", true},
        {"png", "Export Plot PNG", "photo", "TimeDomainExportPNGButton", "Time-Domain Signal Metrics PNG",
         "Generated PNG export.", false},
        {"allResults", "Export All Results", "shippingbox", "TimeDomainExportBundleButton",
         "Time-Domain Signal Metrics All Results", "Generated all result files.", true},
    };
    // The kind's numeric value is the index, with no bounds check, so a new kind needs its entry
    // at the same position. The last field decides whether startExport builds a provenance, which
    // the JSON and all-results exporters then dereference.
    return texts[static_cast<std::size_t>(kind)];
}

}  // namespace timedomain

std::string metricValueText(double value) {
    if (!std::isfinite(value)) return "Unavailable";
    // The number of decimals is chosen before rounding, so 0.999996 still takes five and reads
    // 1.00000.
    return numbers::fixed(value, std::fabs(value) >= 1 ? 3 : 5);
}

namespace {

std::string indicator(bool flagged) {
    return flagged ? "Flagged" : "Not flagged";
}

}  // namespace

// The labels double as the column titles of signalMetricsTable, which recognises the text columns
// by their ending. The zero-crossing rate keeps three decimals at any size, so 0.5 reads 0.500.
std::vector<TextRow> metricRows(const TimeDomainChannelMetrics& m) {
    return {
        {"RMS (\xC2\xB5V)", metricValueText(m.rmsAmplitude)},
        {"Peak-to-peak (\xC2\xB5V)", metricValueText(m.peakToPeakAmplitude)},
        {"Variance (\xC2\xB5V\xC2\xB2)", metricValueText(m.variance)},
        {"Zero crossings/s", numbers::fixed(m.zeroCrossingRate, 3)},
        {"Mean (\xC2\xB5V)", metricValueText(m.meanAmplitude)},
        {"Min / Max (\xC2\xB5V)",
         metricValueText(m.minimumAmplitude) + " / " + metricValueText(m.maximumAmplitude)},
        {"Line-noise estimate", m.lineNoiseEstimate ? metricValueText(*m.lineNoiseEstimate) : "Unavailable"},
        {"Flatline indicator", indicator(m.isFlatlineLikely)},
        {"Clipping indicator", indicator(m.isClippingLikely)},
    };
}

AnalysisResultTable signalMetricsTable(const TimeDomainAnalysis& analysis) {
    AnalysisResultTable table;
    table.rowTitle = "Channel";
    table.turnedTitle = "Metric";
    // Without a channel there is no first result to take the columns from, and front() on an empty
    // vector is undefined; the table then has its headings only.
    if (analysis.channelResults.empty()) return table;
    for (const auto& [title, value] : metricRows(analysis.channelResults.front())) {
        // "indicator" has nine characters, and the size test keeps size() - 9 from wrapping around
        // on a shorter title. "Flatline indicator" has 18, so the comparison starts at 9 and
        // matches.
        const bool isText = title.size() >= 9 && title.compare(title.size() - 9, 9, "indicator") == 0;
        table.columns.push_back({title, std::nullopt, isText});
    }
    for (const auto& result : analysis.channelResults) {
        AnalysisTableRow row{result.channelLabel, std::nullopt, {}};
        // metricRows returns the same nine rows in the same order for every channel, so the values
        // line up with the columns made from the first one. The rows are temporary, so their
        // strings can be moved out.
        for (auto& [title, value] : metricRows(result)) row.values.push_back(std::move(value));
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string timeDomainDataSourceText(const std::optional<AnalysisDataSourceSnapshot>& source) {
    if (source && source->kind == AnalysisDataSourceKind::processed)
        return "Saved Preprocessing Run | " + source->label;
    return "Raw | Original Recording Data";
}

std::vector<TextRow> timeDomainParameterRows(const TimeDomainAnalysisParameters& p) {
    return {
        {"Recording", p.recordingLabel},
        {"Selected channels", text::joined(p.selectedChannelLabels, ", ")},
        {"Start time", numbers::fixed(p.startTime, 2) + " s"},
        {"Duration", numbers::fixed(p.duration, 2) + " s"},
        {"Sample rate", p.sampleRateSummary},
        {"Result units", std::string(timedomain::kResultUnits)},
        {"Montage/reference", p.montageReferenceState},
        {"Filter/downsample", p.filterDownsampleState},
        {"Data source", timeDomainDataSourceText(p.dataSource)},
    };
}

std::string timeDomainRunSummary(const TimeDomainAnalysis& analysis) {
    // Labels and duration come from the result's own parameters, so the summary describes what was
    // computed even if the controls have moved on.
    return text::joined(analysis.parameters.selectedChannelLabels, ", ") + " - " +
           durationSummaryText(analysis.parameters.duration);
}

ChartAxisSummary metricChartAxisSummary() {
    return {"Channel",
            "label",
            "Amplitude",
            "\xC2\xB5V",
            "blue RMS; teal peak to peak; the first 8 channels",
            {},
            std::string(timedomain::kMetricChart)};
}

ChartAxisSummary rangeChartAxisSummary() {
    // The channel count is read from the chart's constant, so the caption follows when the chart
    // shows more or fewer.
    return {"Min / max amplitude",
            "\xC2\xB5V",
            "Channel",
            "label",
            "orange the lowest, blue the highest, from zero; the first " +
                std::to_string(figures::TimeDomainRangeChart::kShownChannels) + " channels",
            {},
            std::string(timedomain::kRangeChart)};
}

std::string_view timeDomainNoticeIdentifier(std::string_view notice) {
    // The match is on the opening words of kNoChannel; rewording that sentence without this prefix
    // would give the warning the safety notice's identifier.
    return notice.starts_with("Select at least one channel") ? timedomain::kNoChannelsWarning
                                                             : timedomain::kSafetyNotice;
}

}  // namespace nevo::analysispages
