/*
 * Checks the channel group figures by filling an analysis result by hand, drawing it and comparing
 * what was drawn with positions, colours and texts worked out in the test. Data runs from Fixture,
 * whose helpers append summaries, channel values and comparisons, through shared(), which freezes
 * a copy, into a figure and on to a RecordingSurface. The recorder keeps texts and paths in
 * drawing order, and several checks index into that order. Recorded draws use the light look and
 * so compare against the light side of each colour. The last test sends the figures through Cairo
 * instead and looks only at image size and at whether something was painted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "figures/AperiodicCharts.h"
#include "figures/ChannelGroupCharts.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"
#include "figures/TimelineCharts.h"

namespace nevo::figures {
namespace {

using Band = PowerSpectrumFrequencyBand;
using Mode = PowerSpectrumDisplayMode;
using Metric = WindowComparisonMetric;
using testing::RecordingSurface;

// UTF-8 bytes of the superscript two. It is a std::string, not a literal, so that the expected
// titles can be joined with +.
const std::string kSquared = "\xC2\xB2";
// Stands for a result that is present but not finite, as opposed to an empty optional or an absent
// entry. The figures have to treat it as having no value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Returned by value, so every entry holds its own validity and a test can reset or change one
// without touching the others.
AnalysisResultValidity valid() {
    return {"valid", std::nullopt, "research-integrity-2"};
}

// Two groups (Left, Right) over three windows (A, B, C) in alpha and beta.
struct Fixture {
    // Groups are told apart by these IDs; the names "Left" and "Right" are derived from them in
    // the helpers, where any ID other than left is named "Right".
    Uuid left = Uuid::random();
    Uuid right = Uuid::random();
    RegionalBandPowerAnalysis analysis;

    Fixture() {
        // The selected bands set the columns of the figures and their order: alpha first, then
        // beta.
        analysis.parameters.selectedBands = {Band::alpha, Band::beta};
        for (const char* label : {"A", "B", "C"}) {
            RegionalAnalysisWindow w;
            w.id = Uuid::random();
            w.label = label;
            analysis.parameters.windows.push_back(w);
        }
        // Without unit metadata the absolute titles fall back to "sample units"; tests that need a
        // real unit set it themselves.
        analysis.parameters.psdUnitMetadata.reset();
    }
    // The index is not range checked: 0, 1 and 2 are A, B and C. The reference points into the
    // vector, so it must not be kept across a change to the list of windows.
    const RegionalAnalysisWindow& window(std::size_t k) const { return analysis.parameters.windows[k]; }

    // Appends one valid summary and returns it for further changes. The reference points into a
    // growing vector, so use it before the next call to summary(), which may move the storage.
    RegionalBandPowerSummary& summary(const Uuid& group, std::size_t k, Band band, double mean,
                                      double sem = 0, double relative = 0.1) {
        RegionalBandPowerSummary s;
        s.regionName = group == left ? "Left" : "Right";
        s.regionID = group;
        s.windowID = window(k).id;
        s.windowLabel = window(k).label;
        s.band = band;
        s.meanAbsolutePower = mean;
        s.semAbsolutePower = sem;
        s.meanRelativePower = relative;
        // Tied to the mean so that relative mode has an SEM without another argument: a relative
        // power of 0.25 gets 0.025.
        s.semRelativePower = relative / 10;
        s.channelCount = 2;
        s.validChannelCount = 2;
        s.validity = valid();
        s.relativeValidity = valid();
        analysis.regionSummaries.push_back(s);
        return analysis.regionSummaries.back();
    }
    // Appends one valid channel value and returns it under the same rule as summary(): change it
    // before the next channel() call. Relative power is a hundredth of the absolute one, so 7
    // becomes 0.07.
    RegionalBandPowerChannelValue& channel(const Uuid& group, std::size_t k, Band band, double power) {
        RegionalBandPowerChannelValue v;
        v.regionName = group == left ? "Left" : "Right";
        v.regionID = group;
        v.windowID = window(k).id;
        v.band = band;
        v.absolutePower = power;
        v.relativePower = power / 100;
        v.validity = valid();
        v.relativeValidity = valid();
        analysis.channelValues.push_back(v);
        return analysis.channelValues.back();
    }
    // Appends a comparison of window k against window 0, so k is meant to be 1 or 2. An empty
    // value means there is no result, while NaN is stored as it comes. The returned reference
    // lasts until the next comparison() call.
    WindowComparisonResult& comparison(const Uuid& group, std::size_t k, Band band,
                                       std::optional<double> value, Metric metric = Metric::difference) {
        WindowComparisonResult r;
        r.comparisonLabel = window(k).label + " vs A";
        r.baselineWindowLabel = "A";
        r.comparisonWindowLabel = window(k).label;
        r.baselineWindowID = window(0).id;
        r.comparisonWindowID = window(k).id;
        r.regionName = group == left ? "Left" : "Right";
        r.regionID = group;
        r.band = band;
        r.metric = metric;
        r.value = value;
        analysis.windowComparisons.push_back(r);
        return analysis.windowComparisons.back();
    }
    // Copies the analysis, so a figure keeps the state of this moment. Entries added or changed
    // later are seen only by figures built from a new shared() call.
    RegionalAnalysisPointer shared() const {
        return std::make_shared<const RegionalBandPowerAnalysis>(analysis);
    }
    ChannelGroupBandFacet facet(Band band = Band::alpha, Mode mode = Mode::absolute, bool log = false) const {
        return {shared(), band, mode, log, true};
    }
};

// Collects fills, not strokes, of exactly this colour, alpha included, in drawing order. The
// pointers refer to the surface's own list, so the surface must outlive them and must not be drawn
// on meanwhile.
std::vector<const testing::DrawnPath*> fillsIn(const RecordingSurface& s, const Colour& colour) {
    std::vector<const testing::DrawnPath*> out;
    for (const auto& p : s.paths)
        if (!p.stroke && p.colour == colour) out.push_back(&p);
    return out;
}

// The bounding box of a path's points.
Rect bounds(const Path& path) {
    // The limits start inverted so that the first point replaces them all; a path without points
    // would come back with a hugely negative width.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& e : path.elements()) {
        // A curve carries three points, two of them control points, a close none and the other
        // verbs one. Control points count towards the box, which still fits a circle built from
        // quarter arcs: its control points lie on the sides of the same square, so a radius of 2
        // gives a width of 4.
        const int n = e.verb == Path::Verb::curve ? 3 : e.verb == Path::Verb::close ? 0 : 1;
        for (int i = 0; i < n; ++i) {
            x0 = std::min(x0, e.points[i].x);
            y0 = std::min(y0, e.points[i].y);
            x1 = std::max(x1, e.points[i].x);
            y1 = std::max(y1, e.points[i].y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(ChannelGroupFacet, TitlesByModeUnitAndScale) {
    struct Case {
        Mode mode;
        bool log;
        std::optional<std::string> unit;
        std::string title;
    };
    // The unit is given as a density and the title shows it integrated over the band: µV²/Hz loses
    // its "/Hz" and becomes µV². Relative mode ignores the unit altogether, and the log suffix is
    // added in either mode.
    const std::vector<Case> cases = {
        {Mode::absolute, false, std::nullopt, "Absolute power (sample units" + kSquared + ")"},
        {Mode::absolute, false, "\xC2\xB5V" + kSquared + "/Hz", "Absolute power (\xC2\xB5V" + kSquared + ")"},
        {Mode::absolute, true, "\xC2\xB5V" + kSquared + "/Hz",
         "Absolute power (\xC2\xB5V" + kSquared + "), log scale"},
        {Mode::relative, false, "\xC2\xB5V" + kSquared + "/Hz", "Relative power (%)"},
        {Mode::relative, true, std::nullopt, "Relative power (%), log scale"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so the unit set for one does not leak into the next.
        Fixture f;
        if (c.unit) {
            PSDUnitMetadata unit;
            unit.normalizedUnitLabel = *c.unit;
            f.analysis.parameters.psdUnitMetadata = unit;
        }
        f.summary(f.left, 0, Band::alpha, 4, 1, 0.2);
        const auto facet = f.facet(Band::alpha, c.mode, c.log);
        EXPECT_EQ(facet.title(), c.title);
        RecordingSurface s;
        facet.draw(s, 320, 240, false);
        ASSERT_TRUE(s.text(c.title)) << c.title;
        EXPECT_EQ(s.text(c.title)->at.x, 40);
    }
}

TEST(ChannelGroupFacet, UnavailableForThisBandIsDrawnAlone) {
    Fixture f;
    // One entry serves all the cases below: its zero mean has no place on a log axis, its missing
    // relative validity rules it out in relative mode, and it says nothing about beta.
    f.summary(f.left, 0, Band::alpha, 0, 0).relativeValidity.reset();
    f.channel(f.left, 0, Band::alpha, 0);
    struct Case {
        Band band;
        Mode mode;
        bool log;
    };
    // No summary of the band; on a log axis no value above 0; in relative mode no usable summary.
    for (const Case& c : {Case{Band::beta, Mode::absolute, false}, Case{Band::alpha, Mode::absolute, true},
                          Case{Band::alpha, Mode::relative, false}}) {
        RecordingSurface s;
        f.facet(c.band, c.mode, c.log).draw(s, 320, 240, false);
        // Exactly one text means that the title, the tick labels, the group names and the legend
        // are all left out, not merely that the message is present.
        ASSERT_EQ(s.texts.size(), 1u);
        EXPECT_EQ(s.texts[0].text, kUnavailableForThisBand);
    }
    // A zero mean on a linear axis is a value.
    RecordingSurface s;
    f.facet().draw(s, 320, 240, false);
    EXPECT_TRUE(s.text("Left"));
    EXPECT_TRUE(s.text("A"));
}

TEST(ChannelGroupFacet, GroupsBarsAndLegend) {
    Fixture f;
    f.summary(f.left, 0, Band::alpha, 4, 1, 0.25);
    f.summary(f.left, 2, Band::alpha, 6, 1, 0.3);
    f.summary(f.right, 1, Band::alpha, 5, 1, 0.2);
    f.summary(f.right, 1, Band::alpha, 99, 1, 0.9);  // a second summary of the same group and window
    auto& old = f.summary(f.right, 0, Band::alpha, 7, 1);
    old.windowID.reset();                   // an older result: the group appears, but no bar
    f.channel(f.right, 0, Band::alpha, 8);  // channel values without a summary there give no dot

    const auto facet = f.facet(Band::alpha, Mode::relative);
    // A group counts even when none of its summaries can be placed in a window, and a repeated
    // summary does not add another. Groups come in order of first appearance here.
    ASSERT_EQ(facet.groups().size(), 2u);
    EXPECT_EQ(facet.groups()[1].name, "Right");
    const auto bars = facet.figure(false);
    ASSERT_TRUE(bars);
    // There is one series per window and, inside it, one value per group. Window A reads {Left 25,
    // Right empty} because Right's summary for A has lost its window ID; window B reads {Left
    // empty, Right 20}, not 90 from the duplicate.
    ASSERT_EQ(bars->series.size(), 3u);
    // Relative power in per cent: 0.25 is drawn as 25; the first summary of a group and window wins.
    EXPECT_EQ(bars->series[0].values, (std::vector<std::optional<double>>{25.0, std::nullopt}));
    EXPECT_EQ(bars->series[1].values, (std::vector<std::optional<double>>{std::nullopt, 20.0}));
    EXPECT_EQ(bars->series[0].colour, channelGroupWindowColour(0));
    // The first window has a muted colour of its own and the later ones take the series colours
    // from 0. Windows 1 and 9 share series colour 0, so the palette has come round after eight.
    EXPECT_EQ(channelGroupWindowColour(0), dynamicColour(0xA9B6CF, 0x5E6B85));
    EXPECT_EQ(channelGroupWindowColour(1), seriesColour(0));
    EXPECT_EQ(channelGroupWindowColour(9), seriesColour(0));

    RecordingSurface s;
    facet.draw(s, 320, 240, false);
    // A dot for Right in window A would be filled in this same colour and raise the count, so the
    // check also covers the channel value that has no bar beneath it.
    EXPECT_EQ(fillsIn(s, channelGroupWindowColour(0).light).size(), 2u);  // the A bar and its swatch
    EXPECT_TRUE(fillsIn(s, dynamicColour(0xFFFFFF, 0x2E2E2E).light).empty());

    // The legend: every window, in order, on one baseline, never wrapped even past the width.
    Fixture g = f;
    // Only the window list is relabelled, while the summaries keep "A" and "B". Finding the new
    // labels shows that the legend reads the window list.
    g.analysis.parameters.windows[0].label = "A very long baseline window label";
    g.analysis.parameters.windows[1].label = "Another long label";
    RecordingSurface n;
    g.facet().draw(n, 120, 240, false);
    const auto* first = n.text(g.window(0).label);
    const auto* second = n.text(g.window(1).label);
    const auto* third = n.text("C");
    ASSERT_TRUE(first && second && third);
    const double tick = channelGroupFacetLook().tickFont.size;
    EXPECT_EQ(first->at.x, 53);
    // Each step is the 13 points from swatch to label, the label's width rounded up, and a gap of
    // 14. The recorder measures text as half the font size per byte, so the 33-byte label moves
    // the next one by 27 + ceil(16.5 × tick) and the 18-byte one by 27 + ceil(9 × tick).
    const double step1 = 13 + std::ceil(0.5 * tick * static_cast<double>(g.window(0).label.size())) + 14;
    const double step2 = 13 + std::ceil(0.5 * tick * static_cast<double>(g.window(1).label.size())) + 14;
    EXPECT_DOUBLE_EQ(second->at.x, 53 + step1);
    EXPECT_DOUBLE_EQ(third->at.x, 53 + step1 + step2);
    EXPECT_GT(third->at.x, 120);
    EXPECT_EQ(first->at.y, second->at.y);
    // The recorded y is the top of the text. Adding the ascent of 0.9 font sizes gives the
    // baseline, which lies 5 points above the bottom edge.
    EXPECT_EQ(first->at.y + 0.9 * tick, 240 - 5);
}

TEST(ChannelGroupFacet, WhiskersAndDots) {
    Fixture f;
    f.summary(f.left, 0, Band::alpha, 1, 2);  // mean − SEM below zero
    f.summary(f.left, 1, Band::alpha, 10, 2);
    for (const double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) f.channel(f.left, 1, Band::alpha, v);
    f.channel(f.left, 1, Band::alpha, 0);  // no position on a log axis: skipped without using an offset
    f.channel(f.left, 1, Band::alpha, 7);
    auto& invalid = f.channel(f.left, 0, Band::alpha, 2);
    invalid.validity->status = "invalid";

    const Colour tickInk = channelGroupInk::tick().light;
    const Colour blue = channelGroupWindowColour(1).light;
    const StrokeStyle whisker{1.4, LineCap::round, LineJoin::miter};
    const auto facet = f.facet(Band::alpha, Mode::absolute, true);
    const auto range = *facet.range();
    // Turns a value into the y expected at a height of 240. The plot starts at 34 and is 240 − 20
    // − 34 − 24 = 162 high, so position 1 is at 34 and position 0 at 196. The position is
    // dereferenced unchecked, so on this log axis v has to be above 0.
    const auto yOf = [&](double v) { return 34 + (1 - *facet.position(v)) * (240 - 20 - 34 - 24); };

    RecordingSurface s;
    facet.draw(s, 320, 240, false);
    // The first window's whisker is tick ink and, its lower end having no place, stops at the mean.
    const auto greys = s.strokesIn(tickInk);
    // The mean of 1 with an SEM of 2 would run from 3 down to −1. The line goes from 3 to 1, so
    // the upper half still shows the spread.
    ASSERT_EQ(greys.size(), 1u);
    EXPECT_EQ(greys[0]->stroke->width, whisker.width);
    EXPECT_EQ(greys[0]->stroke->cap, LineCap::round);
    const auto& greyLine = greys[0]->path.elements();
    EXPECT_NEAR(greyLine[0].points[0].y, yOf(3), 1e-9);
    EXPECT_NEAR(greyLine[1].points[0].y, yOf(1), 1e-9);
    EXPECT_TRUE(range.logarithmic);
    // The second's spans mean ± SEM in its window colour.
    const auto blues = s.strokesIn(blue);
    ASSERT_EQ(blues.size(), 1u);
    EXPECT_NEAR(blues[0]->path.elements()[0].points[0].y, yOf(12), 1e-9);
    EXPECT_NEAR(blues[0]->path.elements()[1].points[0].y, yOf(8), 1e-9);
    const double centre = blues[0]->path.elements()[0].points[0].x;

    // Dots: a halo then the dot, offsets −6, −3, 0, 3, 6 and again −6; the zero value is left out.
    std::vector<Point> dots;
    for (const auto* p : fillsIn(s, blue))
        if (const Rect b = bounds(p->path); std::fabs(b.width - 4) < 1e-9)
            dots.push_back({b.midX(), b.midY()});
    ASSERT_EQ(dots.size(), 7u);
    // Offsets repeat every five drawn dots. The value 7 is the seventh one drawn and lands on −3;
    // had the skipped zero used up a place, 7 would sit at 0 instead.
    const std::vector<double> offsets = {-6, -3, 0, 3, 6, -6, -3};
    for (std::size_t j = 0; j < offsets.size(); ++j) EXPECT_NEAR(dots[j].x - centre, offsets[j], 1e-9) << j;
    EXPECT_NEAR(dots[6].y, yOf(7), 1e-9);
    EXPECT_EQ(fillsIn(s, channelGroupInk::dotHalo().light).size(), 7u);
    EXPECT_TRUE(fillsIn(s, tickInk).empty());  // the invalid channel value has no dot

    // In relative mode a dot needs its relative validity too.
    f.analysis.channelValues[0].relativeValidity.reset();
    RecordingSurface r;
    f.facet(Band::alpha, Mode::relative).draw(r, 320, 240, false);
    EXPECT_EQ(fillsIn(r, channelGroupInk::dotHalo().light).size(), 7u);
}

TEST(ChannelGroupFacetRow, ColumnsNoteAndWidth) {
    Fixture f;
    f.summary(f.left, 0, Band::alpha, 4, 1);
    ChannelGroupFacetRow row{f.shared(), {Mode::absolute, false, Metric::difference, true}};
    // Two selected bands give two facets of 320 with a gap of 18, so 658. The width does not
    // depend on the data: beta keeps its column although it has no summary.
    EXPECT_EQ(row.contentWidth(), 2 * 320 + 18);
    EXPECT_EQ(row.note(), kFacetNoteLinear);
    RecordingSurface s;
    // The band heading takes one line of 13 points at a line height of 1.2, then 4 points of space
    // and the facet of 240, in all 259.6.
    EXPECT_EQ(row.height(s, 100), 13 * 1.2 + 4 + 240);
    row.draw(s, 100, false);
    ASSERT_TRUE(s.text("Beta"));
    // The second column starts after one facet and one gap, 320 + 18, although the width passed in
    // is only 100: the row keeps its content width and does not squeeze the facets.
    EXPECT_EQ(s.text("Beta")->at.x, 338);
    EXPECT_TRUE(s.text(std::string(kUnavailableForThisBand)));
    EXPECT_FALSE(s.text(std::string(kFacetNoteLinear)));  // handed to the panel

    row.settings.usesWorkspacePanels = false;
    row.settings.logScale = true;
    EXPECT_EQ(row.note(), kFacetNoteLog);
    RecordingSurface compact;
    // Outside the workspace panels the heading is larger, 17 points, and the row draws its note
    // itself. The note's own lines come on top of the 268.4 summed here, hence greater and not
    // equal.
    EXPECT_GT(row.height(compact, 100), 17 * 1.2 + 4 + 240 + 4);
    row.draw(compact, 100, false);
    EXPECT_FALSE(compact.texts.empty());
}

// Differences of 1e-12 µV² are real results: no tick of their axis may read 0 but the zero line,
// and a heat map row whose label needs more lines than its height ends in an ellipsis.
TEST(ChannelGroupComparisons, TinyValuesAndCrowdedRowsKeepTheirTexts) {
    Fixture f;
    f.comparison(f.left, 1, Band::alpha, 1.5e-12);
    f.comparison(f.left, 1, Band::beta, -3e-13);
    ChannelGroupComparisonBars bars{f.shared(), Metric::difference, true};
    RecordingSurface s;
    bars.draw(s, 600, false);
    EXPECT_TRUE(s.text("1.5e-12"));
    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // the 3 and the e would become part of the last byte of the minus sign.
    EXPECT_TRUE(
        s.text("\xE2\x88\x92"
               "3e-13"));
    // A tick rounded to zero could show up as "0" or as a zero with a minus sign, so both
    // spellings are counted.
    int zeros = 0;
    for (const auto& t : s.texts)
        zeros += t.text == "0" || t.text ==
                                      "\xE2\x88\x92"
                                      "0";
    EXPECT_EQ(zeros, 1);  // the zero line's own text

    for (std::size_t k = 1; k < 3; ++k)
        for (const auto& group : {f.left, f.right}) f.comparison(group, k, Band::alpha, 1);
    // Drops the two tiny values from the front, leaving the four entries just added: B and C, each
    // for Left and Right. That makes four heat map rows.
    f.analysis.windowComparisons.erase(f.analysis.windowComparisons.begin(),
                                       f.analysis.windowComparisons.begin() + 2);
    for (auto& c : f.analysis.windowComparisons) {
        c.comparisonLabel = "Window " + c.comparisonWindowLabel + " vs Window A";
        if (c.regionID == f.right) c.regionName = "Right temporal cluster";
    }
    ChannelGroupComparisonHeatmap heatmap{f.shared(), Metric::difference, true, 150};
    ASSERT_EQ(heatmap.rows().size(), 4u);
    RecordingSurface h;
    heatmap.draw(h, 500, false);
    // 106 points at 5 points a byte hold 21 bytes; each row has room for two lines of 12 points.
    std::vector<std::string> labels;
    for (const auto& t : h.texts)
        if (t.at.x == 0) labels.push_back(t.text);
    // Each of the four rows uses two lines. At (150 − 27) / 4 = 30.75 points a row holds two lines
    // of 12 but not a third, which would need 36.
    ASSERT_EQ(labels.size(), 8u);
    EXPECT_EQ(labels[0], "Window B vs Window A");
    EXPECT_EQ(labels[1], "| Left");
    EXPECT_EQ(labels[2], "Window B vs Window A");
    // The ellipsis is three bytes in UTF-8 and is measured as such: "| Right temporal c" has 18
    // bytes, and with the ellipsis the line is exactly at the limit of 21.
    EXPECT_EQ(labels[3], "| Right temporal c\xE2\x80\xA6");  // three lines' worth in two
}

TEST(ChannelGroupComparisons, BarsAndHeatmap) {
    Fixture f;
    f.comparison(f.left, 1, Band::alpha, 4);
    f.comparison(f.left, 1, Band::beta, -2);
    f.comparison(f.right, 1, Band::alpha, kNaN);
    f.comparison(f.left, 1, Band::alpha, 99);  // same key and band: the heat map shows the first
    f.comparison(f.left, 2, Band::alpha, 0);
    f.comparison(f.left, 1, Band::alpha, 50, Metric::ratio);

    ChannelGroupComparisonBars bars{f.shared(), Metric::difference, true};
    const FigureBars figure = bars.figure();
    // The bars keep one place per entry of the metric, in stored order. The duplicate key gets a
    // second bar, the NaN keeps its label with an empty value, and the ratio entry is filtered
    // out.
    EXPECT_EQ(figure.groups, (std::vector<std::string>{"Left Alpha", "Left Beta", "Right Alpha", "Left Alpha",
                                                       "Left Alpha"}));
    EXPECT_EQ(figure.series[0].values,
              (std::vector<std::optional<double>>{4.0, -2.0, std::nullopt, 99.0, 0.0}));
    const auto& colours = *figure.series[0].valueColours;
    EXPECT_EQ(colours[0], timelineInk::blue());
    EXPECT_EQ(colours[1], seriesColour(1));  // orange below zero
    EXPECT_EQ(colours[4], timelineInk::blue());
    EXPECT_EQ(figure.look.top, 18);
    EXPECT_EQ(bars.accessibilityLabel(), "B - A");
    RecordingSurface s;
    bars.draw(s, 600, false);
    EXPECT_FALSE(s.text(std::string(kNoFiniteComparisonValues)));
    // The metric is read at drawing time, so changing the field is enough. No entry is a
    // percentage, and the message takes the place of the chart.
    bars.metric = Metric::percent;
    RecordingSurface empty;
    bars.draw(empty, 600, false);
    EXPECT_TRUE(empty.text(std::string(kNoFiniteComparisonValues)));

    ChannelGroupComparisonHeatmap heatmap{f.shared(), Metric::difference, true, 150};
    const auto rows = heatmap.rows();
    // A row is one comparison in one group, and bands are its columns: B Left, B Right and C Left
    // make three. Right stays a row although its only value is NaN.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].label, "B vs A | Left");
    EXPECT_EQ(rows[2].label, "C vs A | Left");
    // The scale is the largest magnitude among the metric's finite values, and it includes the
    // duplicate that no cell shows. The NaN does not spoil it, and the ratio of 50 takes no part.
    EXPECT_EQ(heatmap.scale(), 99);
    EXPECT_EQ(*heatmap.cell(rows[0].key, Band::alpha)->value, 4);
    // Opacity is 0.15 + 0.65 × |value| / scale. The sign is carried by the colour alone, and a
    // zero keeps a faint tint that sets it apart from N/A.
    EXPECT_DOUBLE_EQ(ChannelGroupComparisonHeatmap::cellOpacity(-99, 99), 0.8);
    EXPECT_DOUBLE_EQ(ChannelGroupComparisonHeatmap::cellOpacity(0, 99), 0.15);
    RecordingSurface h;
    heatmap.draw(h, 400, false);
    // Cells: B vs A Left alpha and beta, C vs A Left alpha (0, blue); N/A for Right alpha (NaN),
    // Right beta and C vs A beta.
    int na = 0;
    for (const auto& t : h.texts) na += t.text == kNotAvailableCell;
    EXPECT_EQ(na, 3);
    const Colour blue = timelineInk::blue().light;
    const Colour orange = seriesColour(1).light;
    std::vector<double> blueAlphas;
    std::vector<double> orangeAlphas;
    for (const auto& p : h.paths) {
        // Alpha is left out of the match because it holds the shade being tested; red and green
        // are enough to tell the cell colours apart here.
        if (p.colour.red == blue.red && p.colour.green == blue.green) blueAlphas.push_back(p.colour.alpha);
        if (p.colour.red == orange.red && p.colour.green == orange.green)
            orangeAlphas.push_back(p.colour.alpha);
    }
    ASSERT_EQ(blueAlphas.size(), 2u);
    // The value 4 on a scale of 99 gives about 0.176. The zero from C vs A follows it because
    // cells are painted row by row.
    EXPECT_NEAR(blueAlphas[0], 4.0 / 99 * 0.65 + 0.15, 1e-12);
    EXPECT_NEAR(blueAlphas[1], 0.15, 1e-12);
    ASSERT_EQ(orangeAlphas.size(), 1u);
    // The plot area: x 110, rows of (150 − 27) / 3, cells of (400 − 114) / 2 less one point.
    const double cellWidth = (400.0 - 114) / 2;
    // The first path recorded has to be the first cell, so anything painted before the cells would
    // break this check. With a width of 400 each cell takes 143 less the one-point gap, so the
    // first runs from 110 to 252 and the Beta heading starts at 255.
    EXPECT_EQ(h.paths[0].path.elements()[0].points[0], (Point{110, 5}));
    EXPECT_NEAR(h.paths[0].path.elements()[1].points[0].x, 110 + cellWidth - 1, 1e-9);
    ASSERT_TRUE(h.text("Beta"));
    EXPECT_NEAR(h.text("Beta")->at.x, 110 + cellWidth + 2, 1e-9);

    // No entry of the metric, or no band: "No comparisons" alone.
    heatmap.metric = Metric::decibel;
    RecordingSurface none;
    heatmap.draw(none, 400, false);
    ASSERT_EQ(none.texts.size(), 1u);
    EXPECT_EQ(none.texts[0].text, kNoComparisons);
    // All values zero: the scale floor, and every cell at 0.15.
    Fixture z;
    z.comparison(z.left, 1, Band::alpha, 0);
    // The floor keeps the division by the scale defined when the largest magnitude is 0. The extra
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((ChannelGroupComparisonHeatmap{z.shared(), Metric::difference, true, 150}.scale()), 1e-12);
}

TEST(ChannelGroupBandMatrix, ShadesByTheStoredMean) {
    Fixture f;
    f.summary(f.left, 0, Band::alpha, 1, 0, 0.3);
    f.summary(f.left, 0, Band::beta, 2, 0, 0.6);
    f.summary(f.right, 0, Band::alpha, 3, 0, 0.5).relativeValidity.reset();  // N/A in relative mode
    auto& none = f.summary(f.right, 1, Band::alpha, 3, 0, 0.5);
    none.windowID.reset();  // belongs to no window

    ChannelGroupWindowMatrix matrix{f.shared(), f.window(0), Mode::relative, true};
    ASSERT_EQ(matrix.rows().size(), 2u);
    EXPECT_DOUBLE_EQ(matrix.scale(), 0.6);
    EXPECT_EQ(*matrix.cellValue(matrix.rows()[0].key, Band::alpha), 0.3);  // the fraction, not per cent
    // The shade is 0.14 + 0.72 × value / scale, so half of the scale gives 0.5 and the full scale
    // 0.86. A negative value is held at the lower end, unlike in the comparison heat map, which
    // shades by magnitude.
    EXPECT_DOUBLE_EQ(ChannelGroupWindowMatrix::cellOpacity(0.3, 0.6), 0.5);
    EXPECT_DOUBLE_EQ(ChannelGroupWindowMatrix::cellOpacity(-1, 0.6), 0.14);
    RecordingSurface s;
    matrix.draw(s, 340, 175, false);
    EXPECT_TRUE(s.text("Left"));
    ASSERT_TRUE(s.text("Right"));
    // Two rows share 175 − 26 = 149 points, so the second begins at 74.5 and its label 4 points
    // lower, at 78.5.
    EXPECT_EQ(s.text("Right")->at, (Point{0, 4 + (175.0 - 26) / 2}));
    int na = 0;
    for (const auto& t : s.texts) na += t.text == kNotAvailableCell;
    // One is Right alpha, whose relative validity was removed; the other is Right beta, which has
    // no summary at all.
    EXPECT_EQ(na, 2);
    const Colour teal = ink::teal().light;
    std::vector<double> alphas;
    for (const auto& p : s.paths)
        if (p.colour.red == teal.red && p.colour.blue == teal.blue) alphas.push_back(p.colour.alpha);
    EXPECT_EQ(alphas.size(), 2u);
    EXPECT_DOUBLE_EQ(alphas[0], 0.5);
    EXPECT_DOUBLE_EQ(alphas[1], 0.86);

    // A window without summaries: nothing at all.
    RecordingSurface empty;
    ChannelGroupWindowMatrix{f.shared(), f.window(2), Mode::relative, true}.draw(empty, 340, 175, false);
    EXPECT_TRUE(empty.texts.empty());
    EXPECT_TRUE(empty.paths.empty());

    ChannelGroupBandMatrixRow row{f.shared(), Mode::absolute, true};
    // One matrix of 340 for each of the three windows with gaps of 8 gives 1036, so the third
    // begins at 2 × 348 = 696. Window C keeps its place and its title even though its matrix is
    // blank.
    EXPECT_EQ(row.contentWidth(), 3 * 340 + 2 * 8);
    RecordingSurface r;
    row.draw(r, 100, false);
    EXPECT_TRUE(r.text("Window: A"));
    ASSERT_TRUE(r.text("Window: C"));
    EXPECT_EQ(r.text("Window: C")->at.x, 2 * 348);
}

TEST(ChannelGroupTimeCourse, LinesThroughTheWindows) {
    Fixture f;
    f.summary(f.left, 0, Band::alpha, 1, 0, 0.3);
    f.summary(f.left, 2, Band::alpha, 2, 0, 0.6);  // no B: the line breaks
    f.summary(f.right, 0, Band::alpha, 3, 0, 0.4);
    f.summary(f.right, 1, Band::alpha, 4, 0, 0.5);
    f.summary(f.right, 2, Band::alpha, kNaN, 0, 0.5);

    ChannelGroupTimeCourseFacet relative{f.shared(), Band::alpha, Mode::relative, true};
    EXPECT_EQ(*relative.value(channelGroupKey(f.left, "Left"), f.window(0)), 30);  // per cent
    EXPECT_EQ(relative.range()->lower, 0);
    // The top is the largest value plus 8 per cent of the span: 0.6 is drawn as 60, which gives
    // 64.8. With no negative value the bottom stays at 0.
    EXPECT_DOUBLE_EQ(relative.range()->upper, 60 * 1.08);

    ChannelGroupTimeCourseFacet absolute{f.shared(), Band::alpha, Mode::absolute, true};
    RecordingSurface s;
    absolute.draw(s, 330, 130, false);
    // The expected plot for a facet of 330 by 130: x runs from 40 to 325 and the bottom is at 103.
    // The three windows therefore stand at 40, 182.5 and 325, and with a top of 4.32 the value 2
    // lies at 103 − 2 / 4.32 × 98, about 57.6.
    const Rect plot{40, 5, 285, 98};
    const double upper = 4 * 1.08;
    // Left: two dots and two separate pieces; Right: A to B, the NaN in C leaves it out.
    const auto leftStrokes = s.strokesIn(figureLineColour(0).light);
    // A gap does not start another stroke: the path simply moves on. Two moves and no line mean
    // that nothing joins A to C across the absent B.
    ASSERT_EQ(leftStrokes.size(), 1u);
    const auto& left = leftStrokes[0]->path.elements();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].verb, Path::Verb::move);
    EXPECT_EQ(left[1].verb, Path::Verb::move);
    EXPECT_NEAR(left[0].points[0].x, plot.x, 1e-9);
    EXPECT_NEAR(left[1].points[0].x, plot.maxX(), 1e-9);
    EXPECT_NEAR(left[1].points[0].y, plot.maxY() - 2 / upper * plot.height, 1e-9);
    const auto& right = s.strokesIn(figureLineColour(1).light)[0]->path.elements();
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[1].verb, Path::Verb::line);
    EXPECT_NEAR(right[1].points[0].x, plot.x + plot.width / 2, 1e-9);
    EXPECT_EQ(fillsIn(s, figureLineColour(0).light).size(), 2u);
    EXPECT_TRUE(s.text(figureValueText(upper / 2)));
    EXPECT_TRUE(s.text("0"));

    // Two windows sit at the edges; one window at the left edge.
    Fixture two;
    // Removing C leaves two windows, and only B has a value. Its lone point has to land on the
    // right edge, which shows that positions come from the window list and not from the number of
    // values.
    two.analysis.parameters.windows.pop_back();
    two.summary(two.left, 1, Band::alpha, 1);
    RecordingSurface t;
    ChannelGroupTimeCourseFacet{two.shared(), Band::alpha, Mode::absolute, true}.draw(t, 330, 130, false);
    EXPECT_NEAR(t.strokesIn(figureLineColour(0).light)[0]->path.elements()[0].points[0].x, plot.maxX(), 1e-9);
    ASSERT_TRUE(t.text("B"));
    EXPECT_NEAR(t.text("B")->at.x, plot.maxX() - 20, 1e-9);

    // A negative minimum moves the bottom below it by the pad.
    Fixture negative;
    negative.summary(negative.left, 0, Band::alpha, -2);
    negative.summary(negative.left, 1, Band::alpha, 8);
    const auto range =
        *ChannelGroupTimeCourseFacet{negative.shared(), Band::alpha, Mode::absolute, true}.range();
    // The pad is 8 per cent of the span from −2 to 8, so 0.8, and it is added at both ends once
    // the minimum is below zero.
    EXPECT_DOUBLE_EQ(range.lower, -2 - 0.8);
    EXPECT_DOUBLE_EQ(range.upper, 8 + 0.8);

    // Nothing usable in a band: the frame and "Unavailable".
    RecordingSurface u;
    ChannelGroupTimeCourseFacet{f.shared(), Band::beta, Mode::absolute, true}.draw(u, 330, 130, false);
    ASSERT_EQ(u.texts.size(), 1u);
    EXPECT_EQ(u.texts[0].text, kUnavailable);
    // The single path is the frame; there are no grid lines, dots or lines behind the message.
    EXPECT_EQ(u.paths.size(), 1u);

    // Titles name µV² in absolute mode whatever the unit; the slope plot is always absolute.
    PSDUnitMetadata unit;
    unit.normalizedUnitLabel = "mV" + kSquared + "/Hz";
    f.analysis.parameters.psdUnitMetadata = unit;
    // The settings ask for relative mode and the unit is in mV, yet the slope plot must still say
    // µV². The time course does follow the mode and shows per cent.
    const auto figures = ChannelGroupFigures::of(f.shared(), {Mode::relative, false, Metric::ratio, true});
    RecordingSurface slope;
    figures.slopePlot.draw(slope, 100, false);
    EXPECT_TRUE(slope.text("Alpha | \xC2\xB5V" + kSquared));
    RecordingSurface course;
    figures.timeCourse.draw(course, 100, false);
    EXPECT_TRUE(course.text("Beta | %"));
    EXPECT_EQ(figures.timeCourse.contentWidth(), 2 * 330 + 8);
}

// The figures through Cairo: each renders to a PNG of its size, in both looks.
TEST(ChannelGroupFigures, RenderToPng) {
    Fixture f;
    PSDUnitMetadata unit;
    unit.normalizedUnitLabel = "\xC2\xB5V" + kSquared + "/Hz";
    f.analysis.parameters.psdUnitMetadata = unit;
    for (std::size_t k = 0; k < 3; ++k)
        for (const Band band : {Band::alpha, Band::beta}) {
            f.summary(f.left, k, band, 4 + k, 1, 0.2);
            f.summary(f.right, k, band, 2 + k, 0.5, 0.1);
            for (const double v : {3.0, 4.5, 5.0, 6.2}) f.channel(f.left, k, band, v + k);
            // Window A is the baseline and is not compared with itself. Left gets positive and
            // Right negative values, so both comparison colours are painted.
            if (k > 0) {
                f.comparison(f.left, k, band, static_cast<double>(k));
                f.comparison(f.right, k, band, -0.5 * static_cast<double>(k));
            }
        }
    for (const bool dark : {false, true}) {
        const auto figures =
            ChannelGroupFigures::of(f.shared(), {Mode::absolute, true, Metric::difference, true});
        const auto render = [&](const auto& figure, double width) {
            // Height depends on measured text, so a surface is needed before the size of the image
            // is known; a one-pixel raster is enough for measuring.
            Raster probe(1, 1, 1);
            const double height = figure.height(probe.surface(), width);
            const auto png = renderPng(
                width, height, 2, [&](Surface& s) { figure.draw(s, width, dark); }, false);
            // An assertion that fails here leaves only the lambda, so the remaining figures are
            // still rendered and checked.
            ASSERT_TRUE(png);
            const auto image = decodePng(*png);
            ASSERT_TRUE(image);
            // The scale of 2 is applied before rounding up, so a fractional height such as 259.6
            // gives 520 rows of pixels and no part is cut off.
            EXPECT_EQ(image->width, static_cast<std::int64_t>(std::ceil(width * 2)));
            EXPECT_EQ(image->height, static_cast<std::int64_t>(std::ceil(height * 2)));
            // Something is drawn: not every pixel is clear.
            bool inked = false;
            // Starts at the fourth byte and steps by four to read just the alpha of each pixel,
            // stopping at the first that is not clear.
            for (std::size_t i = 3; i < image->bytes.size() && !inked; i += 4) inked = image->bytes[i] != 0;
            EXPECT_TRUE(inked);
        };
        // The rows of facets are given their content width, since they do not shrink to fit, while
        // the two comparison figures lay themselves out in the 600 points they are handed.
        render(figures.groupedBars, figures.groupedBars.contentWidth());
        render(figures.comparisonBars, 600);
        render(figures.comparisonHeatmap, 600);
        render(figures.bandMatrix, figures.bandMatrix.contentWidth());
        render(figures.timeCourse, figures.timeCourse.contentWidth());
    }
}

}  // namespace
}  // namespace nevo::figures
