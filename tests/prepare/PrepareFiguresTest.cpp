/*
 * Pins down how the preprocessing figures are scaled, labelled and drawn, from plain axis rules up
 * to recorded strokes. Two helpers fill a comparison summary with before and after points that
 * match one to one; the make functions turn it into panels, and the tests read notes, ranges and
 * menus from the result. Drawing goes to a RecordingSurface, so positions are compared with
 * numbers worked out by hand instead of with pixels. Wordings and limits are spelled out in full,
 * so a change to one in the figures needs the same change here.
 */
#include "prepare/PrepareFigures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figures/FigureTestSupport.h"

namespace nevo::prepare {
namespace {

using figures::testing::RecordingSurface;

// Runs the ticks through the label function so that cases compare text; comparing the doubles
// would trip over the rounding noise they keep.
std::vector<std::string> labels(const std::vector<double>& ticks) {
    std::vector<std::string> out;
    for (const double t : ticks) out.push_back(preprocessTickLabel(t));
    return out;
}

// A trace channel of `n` points from t0 by dt whose values are amplitude x sin.
void addTrace(PreprocessingComparisonSummary& s, const std::string& label, int index, double amplitude,
              double t0 = 0, int n = 5, double dt = 0.25) {
    // The sine takes the point number, not the time, so t0 and dt shift points along x without
    // changing their values. The first value is 0 and, with five points, the largest is amplitude
    // x sin 2, about 0.91 of the amplitude.
    for (int i = 0; i < n; ++i) {
        TracePreviewPoint p{label, t0 + i * dt, amplitude * std::sin(i), "channel-" + std::to_string(index),
                            "uV"};
        s.beforeTracePreview.push_back(p);
        // The same point enters the second list at half its value, so label, time and channel id
        // agree on both sides and the two can be paired.
        p.value *= 0.5;
        s.afterTracePreview.push_back(p);
    }
}

// After has the same frequencies as before at a tenth of the power, one decade lower on a
// logarithmic axis. The id channel-N is what the card tests select by; the label is for display.
void addSpectrum(PreprocessingComparisonSummary& s, const std::string& label, int index,
                 const std::vector<std::pair<double, double>>& points) {
    for (const auto& [f, power] : points) {
        PSDPreviewPoint p{label, f, power, "channel-" + std::to_string(index), "uV\xC2\xB2/Hz", std::nullopt};
        s.beforePSD.push_back(p);
        p.power *= 0.1;
        s.afterPSD.push_back(p);
    }
}

TEST(PrepareFigureRules, TicksStepsAndLabels) {
    struct Case {
        double lower, upper;
        int count;
        double step;
        std::vector<std::string> labels;
    };
    // The expected steps fit span / count rounded up to 1, 2 or 5 times a power of ten: 30 / 4 =
    // 7.5 gives 10, and 0.6 / 4 = 0.15 gives 0.2. Ticks are multiples of the step inside the
    // range, not offsets from its lower end, so 0.5 to 40 starts at 10.
    const Case cases[] = {
        {0, 1, 4, 0.5, {"0", "0.5", "1"}},
        {0, 30, 4, 10, {"0", "10", "20", "30"}},
        {0, 2, 4, 0.5, {"0", "0.5", "1", "1.5", "2"}},
        {0, 10, 4, 5, {"0", "5", "10"}},
        {12.3, 12.4, 4, 0.05, {"12.3", "12.35", "12.4"}},
        {0, 40, 5, 10, {"0", "10", "20", "30", "40"}},
        {0.5, 40, 5, 10, {"10", "20", "30", "40"}},
        {-0.3, 0.3, 4, 0.2, {"-0.2", "0", "0.2"}},  // the middle tick is exactly 0, never -0 or 5e-17
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(preprocessAxisStep(c.upper - c.lower, c.count), c.step) << c.lower << " " << c.upper;
        EXPECT_EQ(labels(preprocessAxisTicks(c.lower, c.upper, c.count)), c.labels)
            << c.lower << " " << c.upper;
    }
    // The tick values keep their rounding noise; only the label hides it.
    EXPECT_NE(preprocessAxisTicks(12.3, 12.4, 4)[1], 12.35);
    // A span that is zero, negative, NaN or infinite falls back to a step of 1, so a caller that
    // divides by the step gets a usable number.
    for (const double span : {0.0, -1.0, std::nan(""), double(INFINITY)})
        EXPECT_EQ(preprocessAxisStep(span, 4), 1);
    // An empty, reversed or endless range gives no ticks at all, although the step alone would
    // still be 1.
    EXPECT_TRUE(preprocessAxisTicks(1, 1, 4).empty());
    EXPECT_TRUE(preprocessAxisTicks(2, 1, 4).empty());
    EXPECT_TRUE(preprocessAxisTicks(0, INFINITY, 4).empty());
    EXPECT_EQ(preprocessTickLabel(3), "3");
    EXPECT_EQ(preprocessTickLabel(2.5), "2.5");
    // Labels carry six significant digits, so large values switch to exponent notation.
    EXPECT_EQ(preprocessTickLabel(1234567.5), "1.23457e+06");
}

TEST(PrepareFigureRules, FigureHeight) {
    struct Case {
        double width, height, expected;
    };
    // From a width of 660 on, the expected heights fit (height - 432) / 2 held between 92 and 320:
    // 900 gives 234, 800 gives 184, 500 would give 34 and takes 92, 1200 would give 384 and takes
    // 320. A width of 659 or a height of 0 takes the fixed 150.
    for (const auto& c : {Case{1000, 900, 234}, Case{1000, 500, 92}, Case{1000, 1200, 320},
                          Case{659, 900, 150}, Case{1000, 0, 150}, Case{660, 800, 184}, Case{0, 0, 150}})
        EXPECT_EQ(prepareFigureHeight(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

TEST(PrepareFigureRules, TickLabelPlacement) {
    // The first label hangs from its left end and the last, 4 points from the right edge at 300,
    // from its right end, so neither runs out of the plot. The closing true puts the unit on both
    // end ticks; false leaves it to the last.
    const auto placed = placedTickLabels({0, 0.5, 1}, {34, 100, 296}, 138, 300, " s", true);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0], (PlacedTickLabel{"0 s", {34, 138}, TickLabelAnchor::topLeading}));
    EXPECT_EQ(placed[1], (PlacedTickLabel{"0.5", {100, 138}, TickLabelAnchor::topCentre}));
    EXPECT_EQ(placed[2], (PlacedTickLabel{"1 s", {296, 138}, TickLabelAnchor::topTrailing}));
    // 16 points or more from the right edge: centred; the frequency axis names its unit once.
    const auto hz = placedTickLabels({0, 10, 20}, {34, 100, 284}, 0, 300, " Hz", false);
    EXPECT_EQ(hz[0].text, "0");
    EXPECT_EQ(hz[2].text, "20 Hz");
    EXPECT_EQ(hz[2].anchor, TickLabelAnchor::topCentre);
    // A single tick carries the suffix once.
    EXPECT_EQ(placedTickLabels({5}, {40}, 0, 300, " s", true).front().text, "5 s");
}

TEST(PrepareStackedTraces, PanelsHalfRangeAndNotes) {
    EXPECT_TRUE(PreprocessStackedTraceFigure::make(std::nullopt, 150).notes.empty());
    EXPECT_EQ(PreprocessStackedTraceFigure::sharedHalfRange({}), 1);
    // The literals are split after the plus-minus sign because a hex escape swallows every hex
    // digit that follows it: \xB1 directly before 105 would be read as one oversized escape. The
    // numbers keep three significant digits, so 12345 reads 1.23e+04.
    for (const auto& [range, text] : std::vector<std::pair<double, std::string>>{{105,
                                                                                  "Each row \xC2\xB1"
                                                                                  "105 \xC2\xB5V"},
                                                                                 {0.5,
                                                                                  "Each row \xC2\xB1"
                                                                                  "0.5 \xC2\xB5V"},
                                                                                 {12345,
                                                                                  "Each row \xC2\xB1"
                                                                                  "1.23e+04 \xC2\xB5V"}})
        EXPECT_EQ(PreprocessStackedTraceFigure::rowScaleText(range), text);

    PreprocessingComparisonSummary s;
    const char* names[] = {"Fp1", "Fp2", "F3", "F4", "C3", "C4", "P3", "P4"};
    // The amplitudes rise from 10 to 70 and the eighth jumps to 1000. Had the dropped channels
    // counted, the shared range would follow that 1000 instead of the sixth panel, the largest one
    // kept.
    for (int i = 0; i < 8; ++i) addTrace(s, names[i], i, i == 7 ? 1000 : 10 * (i + 1));
    const auto figure = PreprocessStackedTraceFigure::make(s, 200);
    ASSERT_EQ(figure.panels.size(), 6u);
    // The seventh and eighth channels are dropped, also from the shared range.
    EXPECT_DOUBLE_EQ(PreprocessStackedTraceFigure::sharedHalfRange(figure.panels), figure.panels[5].yUpper);
    EXPECT_EQ(figure.accessibilityLabel(),
              "Traces before and after for Fp1, Fp2, F3, F4, C3, C4, raw and preview on shared uV axes");
    EXPECT_TRUE(figure.figureNote().ends_with(
        ". This is an overview of up to 160 points a channel; the Viewer shows the detail."));

    // A channel whose samples are all zero has the half range 1.
    PreprocessingComparisonSummary flat;
    addTrace(flat, "O1", 0, 0);
    // Thirteen bytes: nine for the words with their spaces, two for the plus-minus sign, then the
    // digit and a space. The space shows that the number is 1 and not the start of something like
    // 1.05.
    EXPECT_EQ(PreprocessStackedTraceFigure::make(flat, 150).figureNote().substr(0, 13),
              "Each row \xC2\xB1"
              "1 ");
}

TEST(PrepareStackedTraces, DrawsRowsOnOneSharedScale) {
    PreprocessingComparisonSummary s;
    // Two points one second apart make each trace a single segment, with times 10 and 11 at the
    // two ends of the plot.
    addTrace(s, "Fp1", 0, 200, 10, 2, 1);  // values 0 and 200 sin 1
    addTrace(s, "Fp2", 1, 20, 10, 2, 1);
    const auto figure = PreprocessStackedTraceFigure::make(s, 215);
    RecordingSurface surface;
    figure.draw(surface, 338, false);
    const auto& colours = prepareFigureColours();
    const auto before = surface.strokesIn(colours.before.light);
    ASSERT_EQ(before.size(), 2u);
    // Plot 34...334 x 0...200; rows of 100; S = 1.05 x 200 sin 1; k = 48.5 / S.
    const double S = 1.05 * 200 * std::sin(1.0);
    const double k = (50 - 1.5) / S;
    const auto& second = before[1]->path.elements();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NEAR(second[0].points[0].x, 34, 1e-9);
    EXPECT_NEAR(second[1].points[0].x, 334, 1e-9);
    // The sine cancels: the second row's end point lies 48.5 x 20 / 210, about 4.62 points, above
    // its centre line at 150. A scale of its own would lift it by the full 48.5.
    EXPECT_NEAR(second[1].points[0].y, 150 - k * 20 * std::sin(1.0), 1e-9);
    EXPECT_EQ(surface.strokesIn(colours.after.light).front()->stroke->width, 1.3);
    // Labels right-aligned on x 27, centred on the row; ticks 10 s and 11 s at both ends.
    const auto* label = surface.text("Fp2");
    ASSERT_NE(label, nullptr);
    // Recorded positions are top left corners. The arithmetic takes a character as half the font
    // size wide and a line as 1.2 sizes high, so three characters at 10.5 are 15.75 wide and half
    // a line is 6.3.
    EXPECT_NEAR(label->at.x + 0.5 * 10.5 * 3, 27, 1e-9);
    EXPECT_NEAR(label->at.y + 0.6 * 10.5, 150, 1e-9);
    ASSERT_NE(surface.text("10 s"), nullptr);
    EXPECT_NEAR(surface.text("10 s")->at.x, 34, 1e-9);
    ASSERT_NE(surface.text("11 s"), nullptr);
    // Four characters at size 10 are 20 wide, so a label that ends at 334 starts at 314.
    EXPECT_NEAR(surface.text("11 s")->at.x, 334 - 0.5 * 10 * 4, 1e-9);
    EXPECT_NEAR(surface.text("11 s")->at.y, 203, 1e-9);

    // Without pairs the notes are the figure.
    PreprocessingComparisonSummary unpaired = s;
    // Points without a partner in the after list make no panel. The explanation then stands in the
    // notes, and the figure note, which describes drawn rows, stays empty.
    unpaired.afterTracePreview.clear();
    const auto empty = PreprocessStackedTraceFigure::make(unpaired, 150);
    EXPECT_TRUE(empty.panels.empty());
    EXPECT_FALSE(empty.notesText().empty());
    EXPECT_TRUE(empty.figureNote().empty());
}

TEST(PrepareSpectrumFigure, DecadesAndLabels) {
    struct Case {
        double largest, smallest;
        PowerDecades decades;
        std::vector<std::string> labels;
    };
    // The top is the power of ten at or above the largest value, the bottom the one at or below
    // the smallest, with the span held to six decades: 0.0004 alone would ask for -4, but under a
    // top of 4 the axis ends at -2. Six decades are labelled every second one, three every one.
    const Case cases[] = {
        {3200, 0.0004, {4, -2}, {"10\xE2\x81\xB4", "10\xC2\xB2", "10\xE2\x81\xB0", "10\xE2\x81\xBB\xC2\xB2"}},
        {50, 0.8, {2, -1}, {"10\xC2\xB2", "10\xC2\xB9", "10\xE2\x81\xB0", "10\xE2\x81\xBB\xC2\xB9"}},
        {0, 0, {0, -1}, {"10\xE2\x81\xB0", "10\xE2\x81\xBB\xC2\xB9"}},  // nothing positive
    };
    for (const auto& c : cases) {
        PreprocessLogPSDFigure figure;
        figure.panel.xLower = 0;
        figure.panel.xUpper = 10;
        figure.panel.before = {
            {0, c.largest}, {5, c.smallest}, {10, 1e9}};  // 10 Hz lies beyond the shown end
        // Zero and negative powers have no logarithm and must not pull the bottom down; the 1e9
        // would raise the top to 9 if the shown end were ignored.
        figure.panel.after = {{0, 0}, {5, -1}, {10, 1e9}};
        figure.shownUpper = 9;
        EXPECT_EQ(figure.decades(), c.decades) << c.largest;
        std::vector<std::string> texts;
        for (const int k : figure.decades().ticks()) texts.push_back(PreprocessLogPSDFigure::decadeLabel(k));
        EXPECT_EQ(texts, c.labels) << c.largest;
    }
    // Step 2 from a span of 5: the bottom is reached only when the step lands on it.
    EXPECT_EQ((PowerDecades{3, -2}.ticks()), (std::vector<int>{3, 1, -1}));
    EXPECT_EQ((PowerDecades{3, -1}.ticks()), (std::vector<int>{3, 2, 1, 0, -1}));
    // Each character of the exponent, sign included, becomes its own superscript, so two digits
    // work as well.
    EXPECT_EQ(PreprocessLogPSDFigure::decadeLabel(-10), "10\xE2\x81\xBB\xC2\xB9\xE2\x81\xB0");
}

TEST(PrepareSpectrumFigure, BinnedMeans) {
    // A drawn mean sits at the middle of its bin, hence x = 1.25, 3.75 and 8.75, and an empty bin
    // gives no point. The point at 10 belongs to the last bin although it lies on the upper end;
    // the one at 11 is out of range.
    const std::vector<FigurePoint> points = {{0, 1}, {1, 3}, {2, 100}, {3, 5},
                                             {4, 7}, {9, 2}, {10, 4},  {11, 50}};
    // Four bins over 0 ... 10: [0, 2.5) holds 1, 3, 100; [2.5, 5) 5, 7; [5, 7.5) nothing; the last 2 and 4.
    EXPECT_EQ(PreprocessLogPSDFigure::binnedMeans(points, 4, 0, 10),
              (std::vector<FigurePoint>{{1.25, 104.0 / 3}, {3.75, 6}, {8.75, 3}}));
    // No more points than bins: unchanged, but only those in range.
    EXPECT_EQ(PreprocessLogPSDFigure::binnedMeans(points, 7, 0, 10).size(), 7u);
    EXPECT_EQ(PreprocessLogPSDFigure::binnedMeans(points, 7, 0, 10).back(), (FigurePoint{10, 4}));
    // One bin cannot make a line, and a range without width cannot be divided, so both give
    // nothing.
    EXPECT_TRUE(PreprocessLogPSDFigure::binnedMeans(points, 1, 0, 10).empty());
    EXPECT_TRUE(PreprocessLogPSDFigure::binnedMeans(points, 4, 10, 10).empty());

    // 1025 bins over 0 ... 128 Hz shown to 40 Hz on a 300-point plot: 321 in range, at most 300 drawn.
    std::vector<FigurePoint> spectrum;
    for (int i = 0; i < 1025; ++i) spectrum.push_back({i * 0.125, 1.0 + i});
    EXPECT_LE(PreprocessLogPSDFigure::binnedMeans(spectrum, 300, 0, 40).size(), 300u);
    // 24.875 / 0.125 is 199, so 200 points are in range; being fewer than the 300 bins, they pass
    // unreduced.
    EXPECT_EQ(PreprocessLogPSDFigure::binnedMeans(spectrum, 300, 0, 24.875).size(), 200u);
}

TEST(PrepareSpectrumCard, MenusRangesAndNotes) {
    EXPECT_EQ(PreprocessPSDFigureCard::make(std::nullopt, 150, std::nullopt, false).shownPanel(), nullptr);

    PreprocessingComparisonSummary s;
    std::vector<std::pair<double, double>> wide, narrow, high;
    for (int f = 0; f <= 128; ++f) wide.push_back({f, 10.0 / (1 + f)});
    for (int f = 0; f <= 40; ++f) narrow.push_back({f, 1});
    // Each of the three spectra hits another case of the default end: wide runs past 40 Hz, narrow
    // stops exactly there, and high has its first bin above it.
    for (int f = 45; f <= 128; ++f) high.push_back({f, 1});
    addSpectrum(s, "Fp1", 0, wide);
    auto one = PreprocessPSDFigureCard::make(s, 150, std::nullopt, false);
    ASSERT_NE(one.shownPanel(), nullptr);
    EXPECT_FALSE(one.showsChannelMenu());
    EXPECT_TRUE(one.showsRangeMenu());
    EXPECT_EQ(one.rangeChoiceText(false), "0 to 40 Hz");
    EXPECT_EQ(one.rangeChoiceText(true), "0 to 128 Hz");
    EXPECT_EQ(one.figureNote(),
              "Shown to 40 Hz of the 128 Hz computed; the range menu shows all. Power is on a "
              "log axis, each point the mean of the bins under it.");
    EXPECT_EQ(one.figure()->upperEnd(), 40);
    // The card works out its range at each call, so switching the flag changes both figure and
    // note without a new make.
    one.showsWholeRange = true;
    EXPECT_EQ(one.figure()->upperEnd(), 128);
    EXPECT_TRUE(one.figureNote().starts_with("All computed frequencies are shown. Power"));

    addSpectrum(s, "Fp2", 1, narrow);
    addSpectrum(s, "O1", 2, high);
    auto three = PreprocessPSDFigureCard::make(s, 150, std::string("channel-1"), false);
    EXPECT_TRUE(three.showsChannelMenu());
    EXPECT_EQ(three.channelMenuAccessibilityLabel(), "Channel (3 paired)");
    EXPECT_EQ(three.channelMenuValue(), "Fp2 [channel-1]");
    const auto items = three.channelMenuItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], (PSDChannelMenuItem{"channel-0", "Fp1 [channel-0]", false}));
    EXPECT_TRUE(items[1].isChecked);
    // 40 Hz exactly: no range menu, everything shown.
    EXPECT_FALSE(three.showsRangeMenu());
    EXPECT_TRUE(three.figureNote().starts_with("All computed frequencies are shown."));
    // Nothing below 45 Hz: the default end is 46.
    three.selectedID = "channel-2";
    // A 40 Hz end would show an empty plot here, so the end moves to 1 Hz past the first bin at
    // 45.
    EXPECT_EQ(three.rangeChoiceText(false), "0 to 46 Hz");
    EXPECT_EQ(three.figure()->upperEnd(), 46);
    EXPECT_TRUE(three.figureNote().starts_with("Shown to 46 Hz of the 128 Hz computed"));
    // A picked id that a new preview no longer holds shows the first panel.
    three.selectedID = "channel-9";
    // The check mark follows the panel that is shown, not the stored id, so the menu and the
    // figure cannot disagree.
    EXPECT_EQ(three.shownPanel()->id, "channel-0");
    EXPECT_TRUE(three.channelMenuItems()[0].isChecked);
}

TEST(PrepareSpectrumFigure, DrawsDecadeLinesFrameAndClippedLines) {
    PreprocessLogPSDFigure figure;
    figure.panel.label = "Fp1";
    figure.panel.unit = "uV\xC2\xB2/Hz";
    figure.panel.xLower = 0;
    figure.panel.xUpper = 40;
    // Constant powers of 50 and 0.8 give the decades 2 to -1, three in all, over a plot 100 points
    // high.
    for (int f = 0; f <= 40; ++f) {
        figure.panel.before.push_back({double(f), 50});
        figure.panel.after.push_back({double(f), 0.8});
    }
    figure.figureHeight = 120;
    RecordingSurface surface;
    figure.draw(surface, 338, true);
    const auto& colours = prepareFigureColours();
    // Decades 10^2 ... 10^-1: four hairlines; plot 34 ... 334 x 5 ... 105.
    ASSERT_EQ(surface.strokesIn(colours.hairline.dark).size(), 4u);
    EXPECT_NEAR(surface.strokesIn(colours.hairline.dark)[0]->path.elements()[0].points[0].y, 5, 1e-9);
    // Both lines are drawn under one clip equal to the plot rectangle, which keeps values under
    // the bottom decade from running into the tick labels.
    ASSERT_EQ(surface.clips.size(), 1u);
    EXPECT_EQ(surface.clips[0], (figures::Rect{34, 5, 300, 100}));
    const auto before = surface.strokesIn(colours.before.dark);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0]->path.elements().size(), 41u);  // 41 points, fewer than 300 bins: unreduced
    EXPECT_NEAR(before[0]->path.elements()[0].points[0].y, 105 - 100 * (std::log10(50) + 1) / 3, 1e-9);
    EXPECT_NE(surface.text("40 Hz"), nullptr);
    EXPECT_NE(surface.text("10\xC2\xB2"), nullptr);
    EXPECT_EQ(figure.accessibilityLabel(),
              "Fp1, power spectrum before and after in uV\xC2\xB2/Hz, power on a logarithmic axis");
}

}  // namespace
}  // namespace nevo::prepare
