// The content of the compact channel-group, band power timeline and Recording Overview pages:
// figures, tables, notices, export rows and range texts from hand-made results, and the shared
// texts they use (decimals, time ticks, the colour-bar ramp).

#include <gtest/gtest.h>

#include <cmath>

#include "compact/analysis/PhoneBandPowerTimelineContent.h"
#include "compact/analysis/PhoneChannelGroupContent.h"
#include "compact/analysis/PhoneRecordingOverviewContent.h"
#include "support/RecordingFixture.h"

namespace nevo::compact::content {
namespace {

using nevo::testing::fixedId;
using Band = PowerSpectrumFrequencyBand;

// Keeps only the titles, in page order, so a single comparison in a test covers which figures
// appear, how many there are and their sequence.
std::vector<std::string> titles(const std::vector<charts::PhoneFigure>& figures) {
    std::vector<std::string> out;
    for (const auto& f : figures) out.push_back(f.title);
    return out;
}

// ---- shared texts ----

TEST(PhoneModuleTexts, DecimalsAndTimeTicks) {
    // Infinity and NaN both become the word, whatever number of decimals is asked for, so a failed
    // division never reaches a table cell as "inf" or "nan".
    EXPECT_EQ(decimalText(INFINITY, 1), "Unavailable");
    EXPECT_EQ(decimalText(NAN, 2), "Unavailable");
    EXPECT_EQ(decimalText(2.345, 1), "2.3");
    EXPECT_EQ(decimalText(-0.5, 2), "-0.50");

    // a and b are the start and end of the span in seconds, and each expected position is a
    // fraction of that span from 0 to 1.
    struct Case {
        double a, b;
        std::vector<TimeTick> ticks;
    };
    // In the first row the span is 59 - 1 = 58 s, so the tick at 15 s sits at 14/58; the two ends
    // carry full clock labels and the ticks between them only the seconds. In the second the span
    // is 840 s: 300 s sits at 200/840 and 600 s at 500/840, while 900 s, at about 0.95, gets no
    // tick beside the end label. An empty or reversed span gives no ticks at all.
    const std::vector<Case> cases = {
        {1, 59, {{0, "00:01"}, {14.0 / 58, ":15"}, {29.0 / 58, ":30"}, {44.0 / 58, ":45"}, {1, "00:59"}}},
        {100, 940, {{0, "01:40"}, {200.0 / 840, "05:00"}, {500.0 / 840, "10:00"}, {1, "15:40"}}},
        {0, 0, {}},
        {5, 3, {}},
    };
    for (const auto& c : cases) {
        // Adds the start value to a failure message, which tells the table rows apart because each
        // one starts at a different second.
        SCOPED_TRACE(c.a);
        const auto ticks = timeTicks(c.a, c.b);
        // This must stop the test on a mismatch, because the loop below runs to ticks.size() and
        // indexes the expected list with the same counter.
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i].position, c.ticks[i].position, 1e-12);
            EXPECT_EQ(ticks[i].label, c.ticks[i].label);
        }
    }
    const auto stops = heatmapGradient();
    ASSERT_EQ(stops.size(), 9u);
    EXPECT_EQ(stops.front().location, 0);
    EXPECT_EQ(stops.back().location, 1);
    EXPECT_EQ(stops.back().colour.light.alpha, 1);
}

// ---- channel groups ----

RegionalAnalysisWindow window(int id, std::string label, double start, double duration) {
    // The fourth argument is a length, not an end: window(2, "", 10, 10) covers 10 to 20 s. An
    // empty label stands for a window the user has not named.
    RegionalAnalysisWindow w;
    w.id = fixedId(id);
    w.label = std::move(label);
    w.startTime = start;
    w.duration = duration;
    return w;
}

// A summary belongs to the table cell whose window label, group name and band it repeats, so a
// test must pass exactly the label it gave the window, including "". The relative power is a
// fraction (0.123 is shown as 12.3), and a valid count of 0 makes the cell count as missing.
RegionalBandPowerSummary summary(std::string window, std::string group, Band band, double absolute,
                                 double relative, std::int64_t valid = 3) {
    RegionalBandPowerSummary s;
    s.windowLabel = std::move(window);
    s.regionName = std::move(group);
    s.band = band;
    s.meanAbsolutePower = absolute;
    s.meanRelativePower = relative;
    s.validChannelCount = valid;
    return s;
}

// The state points at the analysis held in the same object. A copied or moved fixture would still
// point at the old one, so build it in place and let it outlive every use of its state.
struct GroupFixture {
    RegionalBandPowerAnalysis analysis;
    ChannelGroupState state;

    GroupFixture(std::vector<RegionalAnalysisWindow> windows, std::vector<std::string> groups,
                 std::vector<RegionalBandPowerSummary> summaries,
                 std::vector<Band> bands = {Band::delta, Band::theta, Band::alpha, Band::beta, Band::gamma}) {
        analysis.parameters.windows = std::move(windows);
        analysis.parameters.regionNames = std::move(groups);
        analysis.parameters.selectedBands = std::move(bands);
        analysis.regionSummaries = std::move(summaries);
        // The same text is put here and in inlineWarnings below, so a test can see whether the
        // page merges the two sources or lists both.
        analysis.warnings = {"Result warning"};
        state.recordingDuration = 600;
        state.analysis = &analysis;
        // Setting the text does not show it. It turns into a notice only while the state is dirty
        // and nothing is computing.
        state.draftChangedText = "Draft changed.";
        state.inlineWarnings = {"Result warning"};
    }
};

// With a single window there is no B to divide by A, so the matrix figure drops out, the table has
// one column without a ratio, and the texts that count and measure windows stay unset.
TEST(PhoneChannelGroupContent, OneWindowHasOneSeriesNoMatrixAndNoRangeTexts) {
    GroupFixture f({window(1, "", 0, 30)}, {"Left", "Right"},
                   {summary("", "Left", Band::alpha, 4, 0.2), summary("", "Right", Band::alpha, 6, 0.3)});
    const auto content = channelGroupContent(f.state);
    EXPECT_EQ(titles(content.figures), (std::vector<std::string>{"Grouped Bar Plot"}));
    EXPECT_EQ(groupedBarChart(f.state).series.size(), 1u);
    ASSERT_EQ(content.tables.size(), 1u);
    // The test never picks a band, so this also fixes alpha as the one shown at first.
    EXPECT_EQ(content.tables[0].title, "Alpha power by group");
    EXPECT_EQ(content.tables[0].columns, (std::vector<std::string>{"A"}));
    // Table rows follow the order of the group names given to the analysis, so row 1 is Right with
    // its mean of 6.
    EXPECT_EQ(content.tables[0].rows[1].values, (std::vector<std::string>{"6.0"}));
    EXPECT_FALSE(content.rangeText);
    EXPECT_FALSE(content.lengthText);
    EXPECT_EQ(content.lineText, "A 00:00 | 2 groups");
    // With a result present the labels come from the analysis parameters, and the fixture leaves
    // those empty.
    EXPECT_EQ(content.channelLabels, std::vector<std::string>{});
    // Duplicates stay in the safety notices.
    EXPECT_EQ(content.safetyNotices, (std::vector<std::string>{"Result warning", "Result warning"}));
    ASSERT_EQ(content.files.size(), 3u);
    EXPECT_EQ(content.files[0].identifier, "GroupExport-csv");
    EXPECT_EQ(content.files[1].exportKey, "json");
    EXPECT_EQ(content.files[2].exportKey, "allResults");
}

TEST(PhoneChannelGroupContent, WindowTitlesLegendAndLine) {
    // The first label is only the default name for window A, and the second has spaces around it.
    // The first is therefore titled by letter and start time, and the second by letter and trimmed
    // name.
    GroupFixture f({window(1, "Window A", 10, 60), window(2, " Baseline ", 310, 60)}, {"Occipital"}, {});
    const auto bar = groupedBarFigure(f.state);
    ASSERT_EQ(bar.legend.size(), 2u);
    EXPECT_EQ(bar.legend[0].title, "A 00:10");
    EXPECT_EQ(bar.legend[1].title, "B Baseline");
    EXPECT_FALSE(bar.legend[0].isLine);
    // Unlike the legend, the line adds the start time to a named window too: 310 s reads 05:10. A
    // single group takes the singular.
    EXPECT_EQ(lineText(f.state), "A 00:10 | B Baseline 05:10 | 1 group");
    EXPECT_EQ(bar.caption, "Channel group | alpha power in µV²");
    // Index 2 gives the letter C. A label that merely repeats the letter adds nothing, so the
    // title is not "C C", and the start time of 65 s follows.
    EXPECT_EQ(windowTitle(window(3, "C", 65, 1), 2, true), "C 01:05");

    // Five windows: four titles, then the count; the range texts count them.
    GroupFixture five({window(1, "", 0, 120), window(2, "", 10, 10), window(3, "", 20, 10),
                       window(4, "", 30, 10), window(5, "", 40, 10)},
                      {"G1", "G2", "G3"}, {});
    const auto content = channelGroupContent(five.state);
    // The fifth window is left out without a mark, but the group count still closes the line.
    EXPECT_EQ(content.lineText, "A 00:00 | B 00:10 | C 00:20 | D 00:30 | 3 groups");
    EXPECT_EQ(content.rangeText, "5 windows");
    // Window A lasts 120 s and the other four 10 s, so the "each" in this text does not mean that
    // the lengths were compared.
    EXPECT_EQ(content.lengthText, "2 min each");
    ASSERT_EQ(content.stretches.size(), 5u);
    // A stretch holds start and end, so window B, 10 s long from 10 s, becomes 10 to 20.
    EXPECT_EQ(content.stretches[1], (Stretch{10, 20}));
    EXPECT_EQ(content.rangeStart, 0);
    EXPECT_EQ(content.rangeDuration, 120);
}

TEST(PhoneChannelGroupContent, ModesRatiosAndMissingValues) {
    // Each group tests one case: Zero has a power of 0 in window A, Pair is complete, Thin has no
    // valid channel in window A, and Gone has no summaries.
    GroupFixture f(
        {window(1, "", 0, 30), window(2, "Later", 30, 30)}, {"Zero", "Pair", "Thin", "Gone"},
        {summary("", "Zero", Band::alpha, 0, 0), summary("Later", "Zero", Band::alpha, 5, 0.5),
         summary("", "Pair", Band::alpha, 2, 0.123), summary("Later", "Pair", Band::alpha, 3, 0.5),
         summary("", "Thin", Band::alpha, 2, 0.1, 0), summary("Later", "Thin", Band::alpha, 3, 0.2)});

    auto table = bandTable(f.state);
    EXPECT_EQ(table.columns, (std::vector<std::string>{"A", "B", "B / A"}));
    // A power of 0 is a real value and is printed, but 5 / 0 has no result, so only the ratio is
    // unavailable.
    EXPECT_EQ(table.rows[0].values, (std::vector<std::string>{"0.0", "5.0", "Unavailable"}));
    EXPECT_EQ(table.rows[1].values, (std::vector<std::string>{"2.0", "3.0", "1.50"}));
    // The summary for window A does hold a power of 2, but it rests on 0 valid channels, so the
    // value is withheld and the ratio goes with it.
    EXPECT_EQ(table.rows[2].values, (std::vector<std::string>{"Unavailable", "3.0", "Unavailable"}));
    EXPECT_EQ(table.rows[3].values, (std::vector<std::string>{"Unavailable", "Unavailable", "Unavailable"}));
    EXPECT_EQ(table.caption, "µV²");
    // Taken before the mode changes, so that the matrix from the relative mode can be compared
    // with it below.
    const auto absoluteMatrix = matrixChart(f.state);

    f.state.displayMode = PowerSpectrumDisplayMode::relative;
    table = bandTable(f.state);
    EXPECT_EQ(table.caption, "% of the total");
    EXPECT_EQ(table.rows[1].values[0], "12.3");
    // The table's B / A follows the mode; the matrix stays absolute.
    EXPECT_EQ(table.rows[1].values[2], decimalText(50.0 / 12.3, 2));
    const auto bar = groupedBarChart(f.state);
    // Series 0 is window A and value 1 is the group Pair. The values are optional, so this has to
    // hold before the next line reads through it.
    ASSERT_TRUE(bar.series[0].values[1]);
    EXPECT_NEAR(*bar.series[0].values[1], 12.3, 1e-12);
    EXPECT_FALSE(bar.series[0].values[2]);  // no valid channel
    const auto relativeMatrix = matrixChart(f.state);
    // Compares every cell, the empty ones included, so a ratio that appeared or vanished with the
    // mode would fail as well as a changed one.
    EXPECT_EQ(relativeMatrix.values, absoluteMatrix.values);
    // The position follows the fixture's default band list of delta, theta, alpha, beta and gamma.
    // The assertion after it stops the test if that order changes, before the index is used on the
    // values.
    const std::size_t alpha = 2;
    ASSERT_EQ(relativeMatrix.columns[alpha], "Alpha");
    EXPECT_FALSE(relativeMatrix.values[0][alpha]);  // A's power is 0
    // 3 / 2 from the absolute powers. The relative ones would give 50 / 12.3, about 4.07, which is
    // what the table shows in this mode.
    EXPECT_DOUBLE_EQ(*relativeMatrix.values[1][alpha], 1.5);
    EXPECT_FALSE(relativeMatrix.values[2][alpha]);
    EXPECT_FALSE(relativeMatrix.values[0][0]);  // no delta summaries

    const auto matrix = matrixFigure(f.state);
    ASSERT_TRUE(matrix);
    // 33 x 5 - 3 comes to 162 for this fixture of four groups and five bands.
    EXPECT_EQ(matrix->height, 33.0 * 5 - 3);
    EXPECT_EQ(matrix->caption, "B divided by A | red larger, blue smaller");
}

TEST(PhoneChannelGroupContent, OfferedBandsNeverIncludeInfraslow) {
    // Infraslow stands first in the analysis, so a list that was passed on unfiltered would show
    // it as the first column.
    GroupFixture f({window(1, "", 0, 30), window(2, "B", 30, 30)}, {"G"}, {}, {Band::infraslow, Band::alpha});
    EXPECT_EQ(offeredBands(f.state), std::vector<Band>{Band::alpha});
    EXPECT_EQ(matrixChart(f.state).columns, std::vector<std::string>{"Alpha"});
    // Without a result the page's own bands count.
    f.state.analysis = nullptr;
    // Beta is placed before delta on purpose. The expected answer has delta first, so the offered
    // bands follow the frequency order and not the order of selection.
    f.state.selectedBands = {Band::infraslow, Band::beta, Band::delta};
    EXPECT_EQ(offeredBands(f.state), (std::vector<Band>{Band::delta, Band::beta}));
}

TEST(PhoneChannelGroupContent, WithoutAResultAndNotices) {
    ChannelGroupState state;
    state.windows = {window(1, "", 12, 40)};
    // With no analysis to name the groups, the "1 group" of the line is counted from this preset.
    state.preset.regions = {{fixedId(7), "Front", {0}, std::nullopt, std::nullopt}};
    state.draftChangedText = "Draft changed.";
    state.actionStatus = "Saved channel group preset.";
    auto content = channelGroupContent(state);
    EXPECT_TRUE(content.figures.empty());
    EXPECT_TRUE(content.tables.empty());
    EXPECT_TRUE(content.files.empty());
    EXPECT_FALSE(content.hasHistory);
    EXPECT_TRUE(content.hasHandoff);  // the first window's handoff needs no result
    EXPECT_EQ(content.lineText, "A 00:12 | 1 group");
    // The draft text is set above but the state is not dirty yet, so only the status is shown.
    EXPECT_EQ(content.notices, std::vector<std::string>{"Saved channel group preset."});
    state.isDirty = true;
    EXPECT_EQ(channelGroupContent(state).notices,
              (std::vector<std::string>{"Draft changed.", "Saved channel group preset."}));
    // isDirty is still true here: a running computation hides the draft notice, while the status
    // of the last action stays.
    state.isComputing = true;
    EXPECT_EQ(channelGroupContent(state).notices, std::vector<std::string>{"Saved channel group preset."});
    // The range texts are absent only for exactly one window, so an empty list brings them back
    // with zeros. The handoff goes, because it needs a first window.
    state.windows.clear();
    content = channelGroupContent(state);
    EXPECT_EQ(content.rangeText, "0 windows");
    EXPECT_EQ(content.lengthText, "0 s each");
    EXPECT_FALSE(content.hasHandoff);
}

TEST(PhoneChannelGroupContent, WindowLimitsAndTheGroupsRow) {
    const auto w = window(1, "", 0, 120);
    // A window of 120 s in a recording of 600 s can start at 480 s at the latest, so 550 is pulled
    // back. The next line covers the other end, where a negative start becomes 0.
    EXPECT_EQ(clampedWindowStart(550, w, 600), 480);
    EXPECT_EQ(clampedWindowStart(-5, w, 600), 0);
    // Only 0.5 s is left after 599.5 s, but the shortest length of 1 s wins over the room that
    // remains.
    EXPECT_EQ(clampedWindowLength(30, window(2, "", 599.5, 10), 600), 1);
    EXPECT_EQ(clampedWindowLength(300, w, 600), 300);
    // The limit depends on the start: from 100 s there are 500 s left in the 600 s recording.
    EXPECT_EQ(clampedWindowLength(900, window(3, "", 100, 10), 600), 500);

    RegionPreset preset;
    preset.regions = {{fixedId(1), "Front", {}, std::nullopt, std::nullopt},
                      {fixedId(2), "Back", {}, std::nullopt, std::nullopt}};
    // The names are joined in preset order, and the count is a text of its own. An empty preset
    // keeps the row, with no names and a count of "0".
    EXPECT_EQ(groupsRow(preset), (GroupsRow{"Channel Groups", "Front, Back", "2"}));
    EXPECT_EQ(groupsRow(RegionPreset{}), (GroupsRow{"Channel Groups", "", "0"}));
}

// ---- band power timeline ----

PowerSpectrumBandPower power(Band band, double absolute, double relative, bool valid = true,
                             bool relativeValid = true) {
    PowerSpectrumBandPower p;
    p.band = band;
    p.absolutePower = absolute;
    p.relativePower = relative;
    // The absolute validity is always present and says valid or invalid, whereas the relative one
    // may be missing altogether. The means treat a missing relative validity as a reason to leave
    // the bin out, but only in relative mode.
    p.validity = AnalysisResultValidity{valid ? "valid" : "invalid", std::nullopt, "1"};
    if (relativeValid) p.relativeValidity = AnalysisResultValidity{"valid", std::nullopt, "1"};
    return p;
}

// Every bin lasts 10 s, which is what the "10 s windows" and "10 s bins" captions repeat. Starts
// at 20 and 30 s therefore fill the fixture's range without a gap.
BandPowerTimelineBin bin(double start, std::vector<PowerSpectrumBandPower> powers) {
    BandPowerTimelineBin b;
    b.startTime = start;
    b.duration = 10;
    b.bandPowers = std::move(powers);
    return b;
}

// As with the group fixture, the state points at the analysis beside it, so the object must not be
// copied or moved. Tests edit the analysis directly and call the content functions again to see
// the effect.
struct TimelineFixture {
    BandPowerTimelineAnalysis analysis;
    TimelineState state;

    TimelineFixture() {
        BandPowerTimelineChannelResult c;
        c.channelLabel = "Cz";
        // Infraslow is the largest value; bin 2 has no gamma and an invalid delta.
        c.bins = {bin(20, {power(Band::infraslow, 100, 0.5), power(Band::delta, 10, 0.1),
                           power(Band::alpha, 40, 0.2), power(Band::gamma, 5, 0.05)}),
                  bin(30, {power(Band::delta, 20, 0.2, false), power(Band::alpha, 30, 0.3)})};
        // The channel is copied into the list, so later changes must go through
        // analysis.channelResults and not through c.
        analysis.channelResults = {c};
        analysis.parameters.selectedChannelLabels = {"Cz"};
        analysis.warnings = {"Caution"};
        state.analysis = &analysis;
        // The range runs from 20 to 40 s, exactly the two bins, so an onset at 30 s lies at its
        // middle.
        state.rangeStart = 20;
        state.rangeDuration = 20;
        state.computingTitle = "Recomputing Band Power Timeline";
    }
};

TEST(PhoneBandPowerTimelineContent, FiguresFollowTheModule) {
    TimelineFixture f;
    EXPECT_EQ(titles(timelineContent(f.state).figures),
              (std::vector<std::string>{"Band Trend", "Band Timeline Heatmap"}));
    // One flag exchanges both figures, not just the first, while the table and the files belong to
    // either view.
    f.state.timeFrequency = true;
    const auto content = timelineContent(f.state);
    EXPECT_EQ(titles(content.figures),
              (std::vector<std::string>{"Time-Frequency Heatmap", "Band Summary Chart"}));
    EXPECT_EQ(content.figures[0].height, 179);
    EXPECT_EQ(content.figures[0].caption, "10 s windows | absolute power");
    // The summary chart has one legend entry for each channel, and the fixture has only Cz.
    EXPECT_EQ(content.figures[1].legend.size(), 1u);
    EXPECT_EQ(content.figures[1].legend[0].title, "Cz");
    EXPECT_EQ(content.channelLabels, std::vector<std::string>{"Cz"});
    EXPECT_EQ(content.safetyNotices, std::vector<std::string>{"Caution"});
    ASSERT_EQ(content.files.size(), 3u);
    EXPECT_EQ(content.files[0].identifier, "TimelineExport-csv");
    EXPECT_EQ(content.files[0].line, "Band power of each channel in each bin");
}

TEST(PhoneBandPowerTimelineContent, HeatMapNormalisesOverEveryBandAndRowsSkipInfraslow) {
    TimelineFixture f;
    const auto columns = timelineColumns(f.state);
    ASSERT_EQ(columns.size(), 2u);
    // Infraslow has no row in the picture but still sets its scale, so the largest visible power,
    // alpha at 40, reaches only 0.4 of the colour range.
    EXPECT_EQ(heatMapScale(columns), 100);  // the infraslow value
    const auto map = timelineHeatMap(f.state);
    ASSERT_EQ(map.yTicks.size(), 5u);
    EXPECT_EQ(map.yTicks[0].label, "Delta");
    // Labels sit at the middle of their row: with five rows the first middle is 0.5 / 5 = 0.1.
    EXPECT_DOUBLE_EQ(map.yTicks[0].position, 0.1);
    EXPECT_EQ(map.left, 46);
    EXPECT_TRUE(map.strongY);
    ASSERT_TRUE(map.image);
    // The image has one pixel for each bin and one for each offered band, 2 by 5 here.
    EXPECT_EQ(map.image->width, 2);
    EXPECT_EQ(map.image->height, 5);

    // All zero: the scale falls back to 1e-12, the trend to a top of 1 without ticks.
    for (auto& b : f.analysis.channelResults[0].bins)
        for (auto& p : b.bandPowers) p.absolutePower = 0;
    // The tiny scale keeps the division by it defined when there is no power at all.
    EXPECT_EQ(heatMapScale(timelineColumns(f.state)), 1e-12);
    const auto trend = bandTrendChart(f.state);
    EXPECT_EQ(trend.maximum, 1);
    EXPECT_TRUE(trend.yTicks.empty());
}

TEST(PhoneBandPowerTimelineContent, TableTrendAndModes) {
    TimelineFixture f;
    auto table = timelineTable(f.state);
    EXPECT_EQ(table.caption, "µV² | mean of the channels");
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Delta", "Theta", "Alpha", "Beta", "Gamma"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].name, "00:20");
    // Theta and beta have no entry in this bin and read as missing, not as 0. The infraslow power
    // of 100 has no column to appear in.
    EXPECT_EQ(table.rows[0].values,
              (std::vector<std::string>{"10.0", "Unavailable", "40.0", "Unavailable", "5.0"}));
    EXPECT_EQ(table.rows[1].values[0], "Unavailable");  // an invalid delta
    const auto trend = bandTrendChart(f.state);
    ASSERT_EQ(trend.series.size(), 5u);
    // Gamma is the fifth series. Its missing second bin stays an empty value, so the line has a
    // gap there and does not fall to 0.
    EXPECT_EQ(trend.series[4].values, (std::vector<std::optional<double>>{5.0, std::nullopt}));
    EXPECT_EQ(trend.series[0].width, 1.4);
    // The top of the axis comes from the largest plotted value, alpha at 40. Unlike the heat map's
    // scale, it ignores the infraslow 100.
    EXPECT_EQ(trend.maximum, figures::niceTickValues(40).back());

    // Means leave out invalid bins, and in relative mode bins without a relative validity.
    const auto& channel = f.analysis.channelResults[0];
    // The second delta, 20, is marked invalid. If it were counted, the mean would be 15.
    EXPECT_EQ(bandMean(channel, Band::delta, PowerSpectrumDisplayMode::absolute), 10);
    // The fractions 0.2 and 0.3 average to 0.25, given in percent as 25.
    EXPECT_DOUBLE_EQ(*bandMean(channel, Band::alpha, PowerSpectrumDisplayMode::relative), 25);
    // In the second bin entry 1 is alpha, because that bin lists only delta and alpha. With its
    // relative validity gone, the first bin alone is left, and the mean becomes 20.
    f.analysis.channelResults[0].bins[1].bandPowers[1].relativeValidity.reset();
    EXPECT_DOUBLE_EQ(*bandMean(f.analysis.channelResults[0], Band::alpha, PowerSpectrumDisplayMode::relative),
                     20);
    EXPECT_FALSE(bandMean(channel, Band::theta, PowerSpectrumDisplayMode::absolute));

    f.state.timeFrequency = true;
    // Absolute powers are drawn on a logarithmic scale and percentages on a linear one.
    EXPECT_EQ(bandSummaryChart(f.state).scale, figures::FigureBars::Scale::logarithmic);
    f.state.displayMode = PowerSpectrumDisplayMode::relative;
    EXPECT_EQ(bandSummaryChart(f.state).scale, figures::FigureBars::Scale::linear);
    EXPECT_EQ(bandSummaryFigure(f.state).caption, "Mean of the windows | relative power in %");
    EXPECT_EQ(timelineTable(f.state).caption, "% of the total | mean of the channels");
    EXPECT_EQ(bandTrendFigure(f.state).caption, "Time | relative power in %, 10 s bins");
    EXPECT_EQ(colourBarText(12.4, PowerSpectrumDisplayMode::relative), "12%");
}

TEST(PhoneBandPowerTimelineContent, AnnotationMarksIncludeBothEnds) {
    TimelineFixture f;
    // The range is 20 to 40 s with both ends included, so 19.9 and 40.1 are dropped and the three
    // onsets between them map to 0, 0.5 and 1.
    f.state.annotationOnsets = {19.9, 20, 30, 40, 40.1};
    const auto trend = bandTrendChart(f.state);
    ASSERT_EQ(trend.marks.size(), 3u);
    EXPECT_EQ(trend.marks[0].position, 0);
    EXPECT_EQ(trend.marks[1].position, 0.5);
    EXPECT_EQ(trend.marks[2].position, 1);
    EXPECT_TRUE(annotationPositions({1}, 5, 5).empty());
}

TEST(PhoneBandPowerTimelineContent, WithoutAResultNoticesAndPresets) {
    TimelineState state;
    state.selectedChannelLabels = {"Fp1", "O2"};
    state.isDirty = true;
    state.rangeMessage = "Range shortened.";
    state.actionStatus = "Saved.";
    auto content = timelineContent(state);
    EXPECT_TRUE(content.figures.empty());
    EXPECT_TRUE(content.tables.empty());
    EXPECT_TRUE(content.files.empty());
    EXPECT_FALSE(content.hasHistory);
    EXPECT_FALSE(content.hasHandoff);
    EXPECT_EQ(content.channelLabels, (std::vector<std::string>{"Fp1", "O2"}));
    // The order is fixed: changed data source, then range message, then action status. While
    // computing, only the first of them is held back.
    EXPECT_EQ(content.notices, (std::vector<std::string>{std::string(kTimelineDataSourceChanged),
                                                         "Range shortened.", "Saved."}));
    state.isComputing = true;
    EXPECT_EQ(timelineContent(state).notices, (std::vector<std::string>{"Range shortened.", "Saved."}));
    EXPECT_EQ(binText(state), "0");

    // Without a preset name the card keeps a title, but its source is empty and its last field is
    // false.
    EXPECT_EQ(presetCard(state), (PresetCardTexts{"No preset", "", false}));
    state.presetName = "Default Welch 50%";
    state.presetIsBuiltIn = true;
    EXPECT_EQ(presetCard(state), (PresetCardTexts{"Default Welch 50%", "Built in", true}));
    state.presetName = "Mine";
    state.presetIsBuiltIn = false;
    EXPECT_EQ(presetCard(state).source, "Saved by you");
}

// ---- Recording Overview ----

RecordingOverviewRow row(std::string id, RecordingOverviewRowKind kind,
                         std::optional<std::vector<std::string>> members = std::nullopt,
                         std::optional<double> lower = std::nullopt,
                         std::optional<double> upper = std::nullopt) {
    RecordingOverviewRow r;
    // The id also serves as the label, so a tag or table name can be checked against the text
    // passed in.
    r.id = id;
    r.label = id;
    r.kind = kind;
    // No list at all differs from an empty one: a row without a list counts as one channel in the
    // table.
    r.memberLabels = std::move(members);
    r.lowerDB = lower;
    r.upperDB = upper;
    return r;
}

// The state points at the neighbouring analysis, so this fixture too must stay where it was built.
// Its range is 100 to 700 s, and it starts without rows, which each test adds for itself.
struct OverviewFixture {
    RecordingOverviewAnalysis analysis;
    OverviewState state;

    OverviewFixture() {
        analysis.parameters.startTime = 100;
        analysis.parameters.duration = 600;
        analysis.frequencies = {0.5, 10, 20, 30};
        state.analysis = &analysis;
    }
};

TEST(PhoneRecordingOverviewContent, MapRowsHeightsTagsAndTicks) {
    OverviewFixture f;
    // Three rows for the map and one channel row, which the map leaves out but the table lists.
    f.analysis.rows = {row("Left", RecordingOverviewRowKind::group, std::vector<std::string>{"Fp1", "O1"}),
                       row("Right", RecordingOverviewRowKind::group),
                       row("Average", RecordingOverviewRowKind::average),
                       row("Fp1", RecordingOverviewRowKind::channel)};
    const auto figure = overviewMapFigure(f.state);
    EXPECT_EQ(figure.height, 357);
    EXPECT_EQ(figure.caption, "Time | Frequency in Hz | one colour scale for every row");
    ASSERT_TRUE(figure.link);
    EXPECT_EQ(figure.link->identifier, "RecordingOverviewOpenViewer");
    // The last argument is a picked time in seconds, or nothing. The picked 160 s lies (160 - 100)
    // / 600 = 0.1 along the range.
    const auto top = mapRowHeatMap(f.state, 0, 3, 160);
    const auto middle = mapRowHeatMap(f.state, 1, 3, 160);
    const auto last = mapRowHeatMap(f.state, 2, 3, std::nullopt);
    EXPECT_EQ(top.tag, "Left");
    EXPECT_EQ(top.top, 10);
    EXPECT_EQ(middle.top, 6);
    EXPECT_EQ(middle.bottom, 0);
    // Only the last row leaves room below for the time labels, as it is the only one with time
    // ticks; the rows above share them.
    EXPECT_EQ(last.bottom, 18);
    EXPECT_TRUE(top.xTicks.empty());
    EXPECT_FALSE(last.xTicks.empty());
    ASSERT_EQ(top.marks.size(), 1u);
    EXPECT_DOUBLE_EQ(top.marks[0].position, 0.1);
    EXPECT_EQ(top.marks[0].label, "02:40");
    // The picked time is written once, on the top row, while the rows under it repeat only the
    // line.
    EXPECT_FALSE(middle.marks[0].label);
    EXPECT_TRUE(last.marks.empty());
    EXPECT_EQ(top.yTicks.size(), 3u);
    EXPECT_EQ(middle.yTicks.size(), 3u);

    // The table: every row, a missing member list counts 1, a missing range reads Unavailable.
    f.analysis.rows[0].lowerDB = -12.4;
    f.analysis.rows[0].upperDB = 20.6;
    const auto table = overviewRowsTable(f.analysis);
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Kind", "Channels", "Range"}));
    ASSERT_EQ(table.rows.size(), 4u);
    // The limits are rounded to whole decibels, so -12.4 and 20.6 read -12 and 21, and the 2
    // counts the member list.
    EXPECT_EQ(table.rows[0].values, (std::vector<std::string>{"Group", "2", "-12 to 21"}));
    EXPECT_EQ(table.rows[2].values, (std::vector<std::string>{"Average", "1", "Unavailable"}));
    EXPECT_EQ(table.rows[3].values[0], "Channel");
}

TEST(PhoneRecordingOverviewContent, ASingleRowAndTheChannelStrips) {
    OverviewFixture f;
    // With neither groups nor an average, the channel row itself becomes the map.
    f.analysis.rows = {row("Fp1", RecordingOverviewRowKind::channel)};
    EXPECT_EQ(overviewMapFigure(f.state).height, 219);
    EXPECT_EQ(overviewMapFigure(f.state).accessibleName, "Whole recording, time by frequency");
    // A row that stands alone needs no tag to tell it from others.
    EXPECT_FALSE(mapRowHeatMap(f.state, 0, 1, std::nullopt).tag);
    EXPECT_EQ(mapRowHeight(0, 1), 190);

    f.analysis.rows.clear();
    for (int i = 0; i < 19; ++i)
        f.analysis.rows.push_back(row("C" + std::to_string(i), RecordingOverviewRowKind::channel));
    const auto strips = overviewChannelFigure(f.state);
    ASSERT_TRUE(strips);
    // 19 channel rows at 513 work out at 27 each.
    EXPECT_EQ(strips->height, 513);
    EXPECT_EQ(strips->note, "19");
    f.analysis.rows = {row("Avg", RecordingOverviewRowKind::average)};
    // The strips need channel rows. An average alone gives no second figure, so the page shows
    // just the map.
    EXPECT_FALSE(overviewChannelFigure(f.state));
    EXPECT_EQ(titles(overviewContent(f.state).figures), std::vector<std::string>{"Recording Overview"});
}

TEST(PhoneRecordingOverviewContent, FrequencyTicksAndKeys) {
    struct Case {
        std::vector<double> frequencies;
        std::vector<std::string> labels;
        std::vector<double> positions;
    };
    // A tick lies at (frequency - lowest) / (highest - lowest), so 10 Hz in 0.5 to 30 is 9.5 /
    // 29.5. The wider range steps by 20 Hz to keep the labels few, and a tick that would fall on
    // the lower edge, such as 10 in 10 to 30, is left out.
    const std::vector<Case> cases = {
        {{0.5, 30}, {"10", "20", "30"}, {9.5 / 29.5, 19.5 / 29.5, 1}},
        {{1, 70}, {"10", "30", "50", "70"}, {9.0 / 69, 29.0 / 69, 49.0 / 69, 1}},
        {{10, 30}, {"20", "30"}, {0.5, 1}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        const auto ticks = frequencyTicks(c.frequencies);
        ASSERT_EQ(ticks.size(), c.labels.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_EQ(ticks[i].label, c.labels[i]);
            EXPECT_NEAR(ticks[i].position, c.positions[i], 1e-12);
        }
    }
    // Both numbers have one decimal, so whole ones become "1.0" and "45.0", and each range has a
    // single spelling as a key.
    EXPECT_EQ(frequencyRangeKey(1, 45), "1.0-45.0");
    EXPECT_EQ(frequencyRangeKey(0.5, 40), "0.5-40.0");
    EXPECT_EQ(frequencyRangeOfKey("0.5-30.0"), (std::pair{0.5, 30.0}));
    // A key has to yield exactly two numbers: one is too few, and the three on the next line are
    // too many.
    EXPECT_FALSE(frequencyRangeOfKey("12"));
    EXPECT_FALSE(frequencyRangeOfKey("1-2-3"));
    // Hyphens only separate, so empty pieces and the "x" are skipped and 1.0 and 70.0 remain. A
    // minus sign can therefore not be part of a number.
    EXPECT_EQ(frequencyRangeOfKey("--1.0--x-70.0-"), (std::pair{1.0, 70.0}));
    const auto options = frequencyOptions();
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0], (FrequencyOption{0.5, 30, "0.5-30.0", "0.5 to 30 Hz"}));
    EXPECT_EQ(options[2], (FrequencyOption{1, 70, "1.0-70.0", "1 to 70 Hz"}));
}

TEST(PhoneRecordingOverviewContent, TapsPickATimeAndOpenTheViewerOnce) {
    // The arguments are the x of the tap, the figure width, and the start and length of the range.
    // The plot runs from 30 to 4 short of the width, so 12 lies left of it and is held at the
    // start.
    EXPECT_EQ(overviewTapTime(12, 300, 100, 600), 100);
    EXPECT_EQ(overviewTapTime(30, 300, 100, 600), 100);
    EXPECT_EQ(overviewTapTime(296, 300, 100, 600), 700);
    // The plot spans 30 to 296, so 163 is its middle: 133 / 266 of 600 s, added to 100.
    EXPECT_DOUBLE_EQ(overviewTapTime(163, 300, 100, 600), 400);
    EXPECT_EQ(overviewTapTime(31, 35, 0, 10), 10);  // (31 - 30) / 1
    EXPECT_EQ(overviewTapTime(NAN, 300, 5, 10), 5);

    OverviewViewerOpening opening;
    EXPECT_FALSE(opening.fire());
    // The result tells the caller whether this tap is the first of a run and an opening has to be
    // scheduled.
    EXPECT_TRUE(opening.tap(10));
    EXPECT_FALSE(opening.tap(20));
    EXPECT_FALSE(opening.tap(30));
    // Later taps do not schedule another opening but do replace the time, so the last one counts.
    // Firing also clears it, and the next tap then starts a new run.
    EXPECT_EQ(opening.fire(), 30);
    EXPECT_FALSE(opening.fire());
    EXPECT_TRUE(opening.tap(40));
}

TEST(PhoneRecordingOverviewContent, NoticesFilesAndWithoutAResult) {
    OverviewState state;
    state.selectedChannelLabels = {"Cz"};
    state.isDirty = true;
    state.actionStatus = "Saved immutable completed overview.";
    state.inlineWarnings = {"Inline"};
    auto content = overviewContent(state);
    EXPECT_TRUE(content.figures.empty());
    EXPECT_TRUE(content.files.empty());
    EXPECT_EQ(content.channelLabels, std::vector<std::string>{"Cz"});
    EXPECT_EQ(content.notices,
              (std::vector<std::string>{"Data source changed. Recompute to update the overview.",
                                        "Saved immutable completed overview."}));
    EXPECT_EQ(content.safetyNotices, std::vector<std::string>{"Inline"});
    // The title is filled in even when nothing is being computed.
    EXPECT_EQ(content.computingTitle, "Computing Recording Overview");

    OverviewFixture f;
    f.analysis.rows = {row("Fp1", RecordingOverviewRowKind::channel)};
    f.analysis.warnings = {"Gap"};
    f.analysis.parameters.analyzedChannelLabels = {"Fp1"};
    f.state.perRowScale = true;
    content = overviewContent(f.state);
    EXPECT_EQ(content.figures[0].caption, "Time | Frequency in Hz | a colour scale for each row");
    EXPECT_EQ(content.channelLabels, std::vector<std::string>{"Fp1"});
    EXPECT_EQ(content.safetyNotices, std::vector<std::string>{"Gap"});
    // This page offers two files, where the group and timeline pages offer three.
    ASSERT_EQ(content.files.size(), 2u);
    EXPECT_EQ(content.files[0].identifier, "OverviewExport-csv");
    EXPECT_EQ(content.files[1].identifier, "OverviewExport-all");
    EXPECT_EQ(content.files[1].exportKey, "allResults");
}

}  // namespace
}  // namespace nevo::compact::content
