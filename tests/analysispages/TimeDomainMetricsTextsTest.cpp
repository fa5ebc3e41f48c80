/*
 * Pins the exact wording of the time-domain metric texts: single values, metric rows, the
 * per-channel table, parameter rows and the run summary. Each test fills plain structs by hand and
 * compares strings, so no recording is read and no analysis runs.
 */
#include "analysispages/TimeDomainMetricsTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nevo::analysispages {
namespace {

TEST(TimeDomainMetricsTexts, MetricValuesRowsAndTheSignalMetricsTable) {
    // Precision follows magnitude, whatever the sign: from 1 up three decimals, below 1 five, so 1
    // gives "1.000" but -0.99999 keeps all its digits. NaN and infinity have no number to show.
    const std::pair<double, std::string> values[] = {
        {0.5, "0.50000"}, {1234.5678, "1234.568"}, {0.0042, "0.00420"},  {-12.5, "-12.500"},
        {1, "1.000"},     {-0.99999, "-0.99999"},  {NAN, "Unavailable"}, {-INFINITY, "Unavailable"},
    };
    for (const auto& [value, text] : values) EXPECT_EQ(metricValueText(value), text) << value;

    TimeDomainChannelMetrics m;
    m.channelLabel = "Fp1";
    m.rmsAmplitude = NAN;
    m.peakToPeakAmplitude = 80;
    m.variance = 0.5;
    m.zeroCrossingRate = 0.25;  // always three decimals
    m.meanAmplitude = 0.0042;
    m.minimumAmplitude = -3.2;
    m.maximumAmplitude = 0.75;
    m.isFlatlineLikely = true;
    // The line-noise estimate and the clipping flag were not set on m, so their rows show the
    // defaults. Minimum and maximum each take their own precision within one row.
    const std::vector<TextRow> rows{
        {"RMS (\xC2\xB5V)", "Unavailable"},
        {"Peak-to-peak (\xC2\xB5V)", "80.000"},
        {"Variance (\xC2\xB5V\xC2\xB2)", "0.50000"},
        {"Zero crossings/s", "0.250"},
        {"Mean (\xC2\xB5V)", "0.00420"},
        {"Min / Max (\xC2\xB5V)", "-3.200 / 0.75000"},
        {"Line-noise estimate", "Unavailable"},
        {"Flatline indicator", "Flagged"},
        {"Clipping indicator", "Not flagged"},
    };
    EXPECT_EQ(metricRows(m), rows);

    // Without channel results the table has no columns either, not just no rows.
    TimeDomainAnalysis analysis;
    EXPECT_TRUE(signalMetricsTable(analysis).columns.empty());
    EXPECT_TRUE(signalMetricsTable(analysis).rows.empty());
    TimeDomainChannelMetrics second = m;
    second.channelLabel = "Fp2";
    second.lineNoiseEstimate = 1.25;
    analysis.channelResults = {m, second};
    const auto table = signalMetricsTable(analysis);
    EXPECT_EQ(table.rowTitle, "Channel");
    EXPECT_EQ(table.turnedTitle, "Metric");
    // One column for each row of metricRows, in the same order; the assertion stops the test
    // before anything is indexed.
    ASSERT_EQ(table.columns.size(), 9U);
    std::vector<std::string> text;
    for (const auto& c : table.columns)
        if (c.isText) text.push_back(c.title);
    EXPECT_EQ(text, (std::vector<std::string>{"Flatline indicator", "Clipping indicator"}));
    ASSERT_EQ(table.rows.size(), 2U);
    EXPECT_EQ(table.rows[1].name, "Fp2");
    // Index 6 is the line-noise estimate, the one metric where Fp2 differs from Fp1.
    EXPECT_EQ(table.rows[1].values[6], "1.250");
    EXPECT_TRUE(table.cautionValues.empty());
}

TEST(TimeDomainMetricsTexts, ParameterRowsDataSourceAndRunSummary) {
    TimeDomainAnalysisParameters p;
    p.recordingLabel = "QVR-1";
    p.selectedChannelLabels = {"Fp1", "Fp2"};
    p.startTime = 90;
    p.duration = 7200;
    p.sampleRateSummary = "256 Hz";
    p.montageReferenceState = "Original";
    p.filterDownsampleState = "Raw";
    // With no data source set, the last row falls back to the original recording's wording after
    // the filter state.
    p.dataSource.reset();
    const auto rows = timeDomainParameterRows(p);
    ASSERT_EQ(rows.size(), 9U);
    EXPECT_EQ(rows[1].second, "Fp1, Fp2");
    EXPECT_EQ(rows[2].second, "90.00 s");
    EXPECT_EQ(rows[3].second, "7200.00 s");
    EXPECT_EQ(rows[8].second, "Raw | Original Recording Data");
    AnalysisDataSourceSnapshot processed;
    processed.kind = AnalysisDataSourceKind::processed;
    processed.label = "Cleaned";
    EXPECT_EQ(timeDomainDataSourceText(processed), "Saved Preprocessing Run | Cleaned");

    TimeDomainAnalysis a;
    a.parameters = p;
    // The unit follows the length: 7200 s is 2.0 h, 150 s is 2.5 min but reads "2 min", and 12.5 s
    // stays in seconds.
    EXPECT_EQ(timeDomainRunSummary(a), "Fp1, Fp2 - 2.0 h");
    a.parameters.duration = 150;
    EXPECT_EQ(timeDomainRunSummary(a), "Fp1, Fp2 - 2 min");
    a.parameters.duration = 12.5;
    EXPECT_EQ(timeDomainRunSummary(a), "Fp1, Fp2 - 12.5 s");

    EXPECT_EQ(rangeChartAxisSummary().legend,
              "orange the lowest, blue the highest, from zero; the first 24 channels");
    EXPECT_EQ(metricChartAxisSummary().accessibilityPrefix, "TimeDomainMetricChart");
}

}  // namespace
}  // namespace nevo::analysispages
