/*
 * Checks, string by string, the display text and row layouts that the channel-group helpers build
 * from analysis results. The tests fill plain structs in memory, pass them to a helper and compare
 * the returned cells, rows, figure blocks or labels with literals, so a change in wording, order
 * or rounding makes them fail. The summary tests start from one valid fixture and alter single
 * fields to show which cells fall back to "Unavailable". No state passes between tests, but within
 * a test later steps often build on fields set earlier.
 */
#include "analysispages/RegionalBandPowerComparisonTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nevo::analysispages::channelgroup {
namespace {

using B = PowerSpectrumFrequencyBand;

AnalysisResultValidity valid() {
    return {"valid", std::nullopt, "v"};
}

// Baseline in which every cell can be shown. Absolute powers print with five significant digits,
// so 0.000123456 becomes 0.00012346 and 123456.789 becomes 1.2346e+05, while the relative mean is
// a fraction, so 0.1234 becomes 12.34%. Both validities must be set, since a case below
// dereferences validity.
RegionalBandPowerSummary summary() {
    RegionalBandPowerSummary s;
    s.meanAbsolutePower = 0.000123456;
    s.medianAbsolutePower = 12.5;
    s.semAbsolutePower = 123456.789;
    s.meanRelativePower = 0.1234;
    s.channelCount = 4;
    s.validChannelCount = 3;
    s.validity = valid();
    s.relativeValidity = valid();
    return s;
}

// Drops the labels but keeps the cell order, so one vector comparison covers the count, order and
// text of the values.
std::vector<std::string> values(const RegionalBandPowerSummary& s) {
    std::vector<std::string> out;
    for (const auto& cell : summaryCells(s)) out.push_back(cell.value);
    return out;
}

TEST(RegionalBandPowerComparisonTexts, SummaryCellsFormatOrSayUnavailable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::function<void(RegionalBandPowerSummary&)> change;
        std::vector<std::string> values;
    };
    // The cases separate three kinds of gating. No valid channels, a status other than "valid" or
    // a missing validity blanks all four power cells; a missing relativeValidity blanks only the
    // relative one; a NaN blanks only its own cell. The channel count stays visible throughout,
    // even as 0/4.
    const Case cases[] = {
        {[](RegionalBandPowerSummary&) {}, {"0.00012346", "12.5", "1.2346e+05", "12.34%", "3/4"}},
        {[](RegionalBandPowerSummary& s) { s.validChannelCount = 0; },
         {"Unavailable", "Unavailable", "Unavailable", "Unavailable", "0/4"}},
        {[](RegionalBandPowerSummary& s) { s.validity->status = "unavailable"; },
         {"Unavailable", "Unavailable", "Unavailable", "Unavailable", "3/4"}},
        {[](RegionalBandPowerSummary& s) { s.validity.reset(); },
         {"Unavailable", "Unavailable", "Unavailable", "Unavailable", "3/4"}},
        {[nan](RegionalBandPowerSummary& s) { s.medianAbsolutePower = nan; },
         {"0.00012346", "Unavailable", "1.2346e+05", "12.34%", "3/4"}},
        {[nan](RegionalBandPowerSummary& s) { s.meanRelativePower = nan; },
         {"0.00012346", "12.5", "1.2346e+05", "Unavailable", "3/4"}},
        {[](RegionalBandPowerSummary& s) { s.relativeValidity.reset(); },
         {"0.00012346", "12.5", "1.2346e+05", "Unavailable", "3/4"}},
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps one case's change from leaking into the next.
        auto s = summary();
        c.change(s);
        EXPECT_EQ(values(s), c.values);
    }
    const auto cells = summaryCells(summary());
    EXPECT_EQ(cells[0].label, "Mean absolute");
    EXPECT_EQ(cells[3].label, "Mean relative");
    EXPECT_EQ(cells[4].label, "Valid channels");
}

TEST(RegionalBandPowerComparisonTexts, StatsRowsNameTheContrastAndTheirNumbers) {
    ExploratoryStatsResult r;
    r.regionName = "Frontal";
    r.band = B::alpha;
    r.windowALabel = "Baseline";
    r.windowBLabel = "Task";
    r.sampleSize = 12;
    r.pairedAssumption = "paired";
    r.wilcoxonP = 0.04567;
    r.wilcoxonApproxP = 0.5;  // never shown
    auto row = exploratoryStatsRow(r, true);
    EXPECT_EQ(row.title, "Frontal - Alpha");
    // The contrast names window B before window A, the reverse of the order in which the labels
    // are set.
    EXPECT_EQ(row.contrast, "Task vs Baseline; paired; n=12");
    // P-values round to three significant digits, 0.04567 to 0.0457, and a missing one is spelled
    // out instead of dropped.
    EXPECT_EQ(row.pValues, "Wilcoxon p: 0.0457; permutation p: unavailable");
    // With neither a method nor an unavailable reason stored, the row falls back to this notice.
    EXPECT_EQ(row.method, "Legacy method: unverified; recompute required");
    EXPECT_EQ(row.lines().size(), 4u);
    EXPECT_FALSE(row.infoNote);
    EXPECT_EQ(exploratoryStatsRow(r, false).lines().size(), 4u);

    r.wilcoxonP.reset();
    r.method = "Wilcoxon signed-rank";
    EXPECT_EQ(exploratoryStatsRow(r, true).pValues, "Wilcoxon p: unavailable; permutation p: unavailable");
    EXPECT_EQ(exploratoryStatsRow(r, true).method, "Wilcoxon signed-rank");
    // The reason wins over the method, which is still set from the step above.
    r.unavailableReason = "Not confirmed.";
    EXPECT_EQ(exploratoryStatsRow(r, true).method, "Not confirmed.");

    r.inferenceDesignID = Uuid::random();
    r.bootstrapCILow = 1234.5;
    r.bootstrapCIHigh = 0.000123;
    r.wilcoxonSignAssignments = 4096;
    r.permutationSignAssignments = 9999;
    r.randomSeed = 4539719;
    // The replicate count reads 0 because no replicate field is set here.
    const std::string details =
        "Unit: independent paired subject; two-sided. Signed-rank assignments: 4096; sign-flip assignments: "
        "9999; "
        "bootstrap replicates: 0; seed: 4539719.";
    const auto compact = exploratoryStatsRow(r, false);
    EXPECT_EQ(compact.designDetails, details);
    // The escapes are the UTF-8 bytes of the micro sign and the superscript two. The bounds print
    // in stored order without sorting, so 1234.5 comes first as 1.23e+03 although it is the
    // larger.
    EXPECT_EQ(compact.interval,
              "95% mean-difference percentile bootstrap CI (\xC2\xB5V\xC2\xB2): 1.23e+03 to 0.000123");
    // The interval and the design details each add a line to the basic four.
    EXPECT_EQ(compact.lines().size(), 6u);
    const auto wide = exploratoryStatsRow(r, true);
    EXPECT_FALSE(wide.designDetails);
    // The wide layout moves the same details into the note, which does not count as a line, so
    // only the interval raises the total to five.
    EXPECT_EQ(wide.infoNote, details);
    EXPECT_EQ(wide.lines().size(), 5u);
}

TEST(RegionalBandPowerComparisonTexts, FigureBlocksFollowTheDisplaySettings) {
    const auto absolute = groupedBarFigure(PowerSpectrumDisplayMode::absolute, true, true);
    EXPECT_EQ(absolute.identifier, "StructuralBandPowerGroupedBarPlot");
    EXPECT_EQ(absolute.axis.yTitle, "Absolute power");
    EXPECT_EQ(absolute.axis.legend, "bars = channel-group mean; dots = channel values; scale = log");
    EXPECT_EQ(absolute.infoText, "Error metadata is shown in the table.");
    const auto relative = groupedBarFigure(PowerSpectrumDisplayMode::relative, false, false);
    EXPECT_EQ(relative.axis.yTitle, "Relative power");
    EXPECT_EQ(relative.axis.yUnit, "%");
    EXPECT_EQ(relative.axis.legend, "bars = channel-group mean; dots = channel values; scale = linear");
    EXPECT_FALSE(relative.infoText);

    const auto db = windowComparisonFigures(WindowComparisonMetric::decibel);
    // Stops the test here on a wrong size, because the indexing below would otherwise read past
    // the end.
    ASSERT_EQ(db.size(), 3u);
    EXPECT_EQ(db[0].axis.yTitle, "dB change");
    EXPECT_EQ(db[0].axis.yUnit, "dB");
    EXPECT_EQ(db[1].axis.legend, "dB change color intensity");
    EXPECT_EQ(db[2].axis.yTitle, "Absolute power");  // the slope plot, whatever the mode
    // The matrix legend carries the percent unit; the time course legend on the next line does
    // not.
    EXPECT_EQ(bandMatrixFigure(PowerSpectrumDisplayMode::relative).axis.legend, "color = relative power (%)");
    EXPECT_EQ(timeCourseFigures(PowerSpectrumDisplayMode::relative)[1].axis.legend, "color = relative power");
}

TEST(RegionalBandPowerComparisonTexts, SummaryTableHasARowPerSummaryAndTheFiveCells) {
    RegionalBandPowerAnalysis analysis;
    EXPECT_EQ(summaryTable(analysis).columns.size(), 2u);  // only the text columns without summaries
    auto a = summary();
    a.windowLabel = "Baseline";
    a.regionName = "Frontal";
    a.band = B::alpha;
    // Copied after the region is set, so both rows share "Frontal" and differ only in the fields
    // changed below.
    auto b = a;
    b.windowLabel = "Task";
    b.band = B::theta;
    b.validChannelCount = 0;
    analysis.regionSummaries = {a, b};
    const auto table = summaryTable(analysis);
    EXPECT_EQ(table.rowTitle, "Window");
    EXPECT_FALSE(table.turnedTitle);
    std::vector<std::string> titles;
    // The asterisk marks text columns, so a single comparison checks both the titles and the
    // isText flags.
    for (const auto& c : table.columns) titles.push_back(c.title + (c.isText ? "*" : ""));
    EXPECT_EQ(titles, (std::vector<std::string>{"Channel group*", "Band*", "Mean absolute", "Median absolute",
                                                "SEM absolute", "Mean relative", "Valid channels"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].name, "Baseline");
    EXPECT_EQ(table.rows[0].values, (std::vector<std::string>{"Frontal", "Alpha", "0.00012346", "12.5",
                                                              "1.2346e+05", "12.34%", "3/4"}));
    EXPECT_EQ(table.rows[1].name, "Task");
    EXPECT_EQ(table.rows[1].values[1], "Theta");
    // Zero valid channels blank the powers of this row only; index 2 is the first cell after the
    // two text columns.
    EXPECT_EQ(table.rows[1].values[2], "Unavailable");
}

TEST(RegionalBandPowerComparisonTexts, ParameterRowsReadTheStoredParameters) {
    RegionalBandPowerParameters p;
    p.recordingLabel = "Sleep";
    p.selectedBands = {B::theta, B::alpha};
    RegionalAnalysisWindow baseline;
    baseline.label = "Baseline";
    baseline.duration = 60;
    RegionalAnalysisWindow task;
    task.label = "Task";
    task.startTime = 60;
    // The window text shows start and end, not duration: 60 + 30.5 gives 60.0-90.5 s. The baseline
    // leaves startTime at its default, which must print as 0.0.
    task.duration = 30.5;
    p.windows = {baseline, task};
    p.regionNames = {"Frontal", "Parietal"};
    // Clearing both optionals brings out the fallback texts for the data source and the PSD unit.
    p.psdUnitMetadata.reset();
    p.dataSource.reset();
    auto rows = parameterRows(p);
    ASSERT_EQ(rows.size(), 17u);
    // Captures rows by reference, so it reads the new rows after the reassignment below. The
    // "<missing>" marker keeps an absent label distinct from a row whose value is empty, which one
    // later check expects.
    auto value = [&](std::string_view label) {
        for (const auto& [l, v] : rows)
            if (l == label) return v;
        return std::string("<missing>");
    };
    EXPECT_EQ(value("Bands"), "Theta, Alpha");
    EXPECT_EQ(value("Windows"), "Baseline 0.0-60.0 s; Task 60.0-90.5 s");
    EXPECT_EQ(value("Channel groups"), "Frontal, Parietal");
    EXPECT_EQ(value("Channel group preset"), "Ad hoc");
    EXPECT_EQ(value("Data source"), "Raw | Original Recording Data");
    EXPECT_EQ(value("Original physical dimension"), "Unavailable");
    EXPECT_EQ(value("PSD unit label"), "sample units\xC2\xB2/Hz");
    EXPECT_EQ(value("PSD unit source"), "fallback sample units");
    EXPECT_EQ(rows.front().first, "Recording");
    EXPECT_EQ(rows.back().first, "Frequency resolution");

    p.regionPresetName = "Lobes";
    p.dataSource = AnalysisDataSourceSnapshot{};
    p.dataSource->kind = AnalysisDataSourceKind::processed;
    p.dataSource->label = "Notch 50";
    p.psdUnitMetadata = PSDUnitMetadata{};
    p.psdUnitMetadata->unitSource = PSDUnitSource::edfPhysicalDimension;
    rows = parameterRows(p);
    EXPECT_EQ(value("Channel group preset"), "Lobes");
    EXPECT_EQ(value("Data source"), "Saved Preprocessing Run | Notch 50");
    // Metadata that is present but has no dimension text gives an empty value; "Unavailable"
    // appears only when the metadata itself is absent.
    EXPECT_EQ(value("Original physical dimension"), "");
    EXPECT_EQ(value("PSD unit source"), "EDF physical dimension");
}

TEST(RegionalBandPowerComparisonTexts, SubtitleCountsWindowsAndGroups) {
    EXPECT_EQ(subtitle("Shot", 3, 2), "Shot | 3 windows | 2 channel groups");
    EXPECT_EQ(subtitle("Shot", 1, 1), "Shot | 1 window | 1 channel group");
    // Zero takes the plural; only exactly one is singular.
    EXPECT_EQ(subtitle("Shot", 0, 0), "Shot | 0 windows | 0 channel groups");
}

TEST(RegionalBandPowerComparisonTexts, WindowLabelsRunFromAToZ) {
    EXPECT_EQ(windowLabel(0), "Window A");
    EXPECT_EQ(windowLabel(24), "Window Y");
    EXPECT_EQ(windowLabel(25), "Window Z");
    // Indexes start at zero and stop at Z from 25 on, so labels are unique only for the first 26
    // windows.
    EXPECT_EQ(windowLabel(40), "Window Z");
}

}  // namespace
}  // namespace nevo::analysispages::channelgroup
