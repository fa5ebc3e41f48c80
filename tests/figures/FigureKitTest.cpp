/*
 * Checks the figure code by its output: number texts, tick values, axis plans, and what charts put
 * on a drawing surface. Helpers build small figures or channel results, and a test then reads the
 * plan directly or draws and searches the recorded texts and paths. Most drawing tests use
 * RecordingSurface, whose fixed text measure makes positions computable by hand; the tick thinning
 * test uses MeasuredTexts, which takes widths from a real raster because the gaps between texts
 * are the point there. Each test creates its own surfaces, so no drawing carries over from one to
 * another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "figures/AperiodicCharts.h"
#include "figures/FigureBars.h"
#include "figures/FigureKit.h"
#include "figures/FigureRangeRows.h"
#include "figures/TimeDomainCharts.h"
#include "figures/TimelineCharts.h"
#include "figures/FigureTestSupport.h"

namespace nevo::figures {
namespace {

using testing::DrawnText;
using testing::RecordingSurface;

// Held as a std::string so that kMinus + "1.5k" builds an expected text directly.
const std::string kMinus(kMinusSign);

TEST(FigureKitTexts, ValueTickAndFixedTexts) {
    // The suffix is chosen before rounding: 999.6 is below 1000, so it reads 1000 and not 1k. A
    // scaled value drops a trailing zero (1000 gives 1k, 9999 gives 10k), while an unscaled one
    // below ten keeps it (5 gives 5.0). Negative zero must read as plain 0, without a sign.
    const std::vector<std::pair<double, std::string>> values{
        {0, "0"},
        {-0.0, "0"},
        {1000, "1k"},
        {1234, "1.2k"},
        {9999, "10k"},
        {12345, "12k"},
        {-1500, kMinus + "1.5k"},
        {1.5e6, "1.5M"},
        {2.5e7, "25M"},
        {12.3, "12"},
        {5, "5.0"},
        {0.5, "0.50"},
        {0.004, "0.004"},
        {0.000123, "0.00012"},
        {-0.5, kMinus + "0.50"},
        {999.6, "1000"},
    };
    // EXPECT rather than ASSERT lets the remaining pairs run after a mismatch; the streamed value
    // tells which pair failed.
    for (const auto& [value, text] : values) EXPECT_EQ(figureValueText(value), text) << value;

    // Trimming removes zeros after the decimal point only: 3.0 becomes 3, but 40 with no decimals
    // keeps its zero.
    EXPECT_EQ(trimmedFixedText(2.5, 1), "2.5");
    EXPECT_EQ(trimmedFixedText(3.0, 1), "3");
    EXPECT_EQ(trimmedFixedText(40, 0), "40");
    EXPECT_EQ(signedFixedText(-0.25, 2), kMinus + "0.25");
    EXPECT_EQ(signedFixedText(3, 0), "3");
    EXPECT_EQ(linearTickText(-2), kMinus + "2");
    EXPECT_EQ(linearTickText(2.5), "2.5");
    EXPECT_EQ(linearTickText(-2000), kMinus + "2k");
    EXPECT_EQ(logTickText(0.5), "0.5");
    EXPECT_EQ(logTickText(5000), "5k");
    EXPECT_EQ(tickLabelText(1e-5), "1e-05");

    // The last tick is the first multiple of the step that reaches the maximum: 5 with step 2 ends
    // at 6, and 55 with step 20 ends at 60. A maximum of zero or NaN gives no ticks at all.
    EXPECT_EQ(niceTickValues(8), (std::vector<double>{0, 2, 4, 6, 8}));
    EXPECT_EQ(niceTickValues(5), (std::vector<double>{0, 2, 4, 6}));
    EXPECT_EQ(niceTickValues(55), (std::vector<double>{0, 20, 40, 60}));
    EXPECT_TRUE(niceTickValues(0).empty());
    EXPECT_TRUE(niceTickValues(NAN).empty());
}

// Each inner vector is one series, and its entries are that series' values for groups G0, G1 and
// so on. The group count comes from the first series, so there must be at least one, and the
// others should have the same length.
FigureBars bars(std::vector<std::vector<std::optional<double>>> series, FigureBars::Scale scale) {
    FigureBars figure;
    for (std::size_t g = 0; g < series.front().size(); ++g) figure.groups.push_back("G" + std::to_string(g));
    // The colour index is the number of series already added, so the first series gets index 0 and
    // the second index 1.
    for (auto& values : series)
        figure.series.push_back({seriesColour(figure.series.size()), values, std::nullopt});
    figure.scale = scale;
    return figure;
}

TEST(FigureBarsAxis, LinearFromZeroAroundZeroAndLogarithmic) {
    const auto linear = bars({{0, 8}}, FigureBars::Scale::linear).axisPlan();
    ASSERT_TRUE(linear);
    // Zero is the baseline and is left out of the ticks, here and on the axis around zero below.
    EXPECT_EQ(linear->ticks, (std::vector<double>{2, 4, 6, 8}));
    EXPECT_EQ(linear->baseline, 0);

    // Two series of one group each, unlike the single series of two groups above.
    const auto around = bars({{-3.0}, {5.0}}, FigureBars::Scale::linear).axisPlan();
    ASSERT_TRUE(around);
    // With values on both sides of zero the axis is symmetric: the larger magnitude, 5, is rounded
    // up to 6, which gives -6 to 6 in steps of 2.
    EXPECT_EQ(around->ticks, (std::vector<double>{-6, -4, -2, 2, 4, 6}));
    EXPECT_EQ(around->baseline, 0.5);
    // Positions are fractions of the axis from its lower end: (-3 + 6) / 12 = 0.25, and zero falls
    // at 6 / 12 = 0.5, the baseline.
    EXPECT_DOUBLE_EQ(*around->position(-3), 0.25);

    const struct {
        std::vector<std::optional<double>> values;
        std::vector<double> ticks;
    } logs[] = {
        {{4.0, 5.0}, {5}},
        {{3.0, 7.0}, {2, 5, 10}},
        {{0.01, 0.1, 1.0, 10.0, 100.0, 1000.0}, {0.01, 1, 100}},
    };
    for (const auto& c : logs) {
        const auto plan = bars({c.values}, FigureBars::Scale::logarithmic).axisPlan();
        ASSERT_TRUE(plan);
        // The sizes must match before the loop, which indexes both lists by the expected count.
        ASSERT_EQ(plan->ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < c.ticks.size(); ++i) EXPECT_NEAR(plan->ticks[i], c.ticks[i], 1e-12);
    }
    // Neither 0 nor -1 has a logarithm, so there is nothing to span and no plan is returned.
    EXPECT_FALSE(bars({{0.0, -1.0}}, FigureBars::Scale::logarithmic).axisPlan());
    EXPECT_TRUE(logarithmicTickValues(1, 1).empty());
}

// A log axis down to 0.0001 in the channel-group facet's narrow look: every tick text starts
// inside the figure, and the plot begins to the right of the widest one.
TEST(FigureBarsDrawing, TickTextsFitAtTheLeftEdge) {
    FigureBars figure = bars({{0.0001, 0.5, 20.0}}, FigureBars::Scale::logarithmic);
    figure.look = FigureBarsLook::workspacePanel();
    RecordingSurface surface;
    figure.draw(surface, 240, 160, false);
    const auto plan = figure.axisPlan();
    ASSERT_TRUE(plan);
    std::size_t found = 0;
    for (const double tick : plan->ticks) {
        // The lookup returns a pointer into the surface's list of texts, or null when no text
        // matches exactly, so it is checked before its position is read.
        const DrawnText* t = surface.text(plan->label(tick));
        ASSERT_NE(t, nullptr) << plan->label(tick);
        EXPECT_GE(t->at.x, 0) << t->text;
        ++found;
    }
    // Without a lower bound on the count, a plan with no ticks would pass the loop above untested.
    EXPECT_GE(found, 2u);
    ASSERT_NE(surface.text("0.0001"), nullptr);
}

// Round values of an axis between two bounds: steps of 1, 2 or 5 times a power of ten.
TEST(FigureAxisValues, RoundValuesInsideTheRange) {
    EXPECT_EQ(roundTickValues(0, 2, 8), (std::vector<double>{0, 0.5, 1, 1.5, 2}));
    // Unlike niceTickValues, these ticks stay inside the bounds: with step 5, the first multiple
    // at or above -18.76 is -15 and the last at or below 1.76 is 0.
    EXPECT_EQ(roundTickValues(-18.76, 1.76, 6), (std::vector<double>{-15, -10, -5, 0}));
    EXPECT_EQ(roundTickValues(0, 387, 4), (std::vector<double>{0, 100, 200, 300}));
    EXPECT_TRUE(roundTickValues(1, 1).empty());
    EXPECT_TRUE(roundTickValues(0, NAN).empty());
    for (const double v : roundTickValues(0.013, 0.061, 5)) {
        EXPECT_GE(v, 0.013);
        EXPECT_LE(v, 0.061);
    }
}

// Sixty-four groups in a figure too narrow for each name: names still show, every few groups,
// none over another and none past the edges.
TEST(FigureBarsDrawing, ACrowdedFigureNamesEveryFewGroups) {
    std::vector<std::optional<double>> values;
    FigureBars figure;
    for (int g = 0; g < 64; ++g) {
        // Room for three digits and the terminating null; the largest index, 63, gives 063.
        char name[4];
        std::snprintf(name, sizeof name, "%03d", g);
        figure.groups.push_back(name);
        values.push_back(8.0 + g % 5);
    }
    figure.series.push_back({seriesColour(0), values, std::nullopt});
    figure.look = FigureBarsLook::workspacePanel();
    RecordingSurface surface;
    figure.draw(surface, 640, 220, false);
    std::vector<const DrawnText*> names;
    // Group names are recognised by their form, three bytes starting with a digit. The cast is
    // needed because isdigit is undefined for negative char values.
    for (const auto& t : surface.texts)
        if (t.text.size() == 3 && std::isdigit(static_cast<unsigned char>(t.text[0]))) names.push_back(&t);
    ASSERT_GE(names.size(), 8u);
    // RecordingSurface makes each byte half the font size wide, so 0.5 * 3 * size is the width of
    // a three-byte name. Each name must start at or after the end of the one before it, which also
    // requires drawing from left to right.
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_GE(names[i]->at.x - names[i - 1]->at.x, 0.5 * 3 * names[i - 1]->font.size) << names[i]->text;
    EXPECT_GE(names.front()->at.x, 0);
}

TEST(FigureBarsDrawing, TicksZeroLineLabelsAndNothingWithoutAnAxis) {
    {
        RecordingSurface surface;
        bars({{2.0, 8.0}}, FigureBars::Scale::linear).draw(surface, 300, 200, false);
        // Tick texts and value labels differ in form, 8 against 8.0, so an exact match tells which
        // of the two was drawn.
        EXPECT_TRUE(surface.text("8") && surface.text("2"));
        EXPECT_FALSE(surface.text("0"));  // columns stand on the bottom edge: no zero line
        EXPECT_TRUE(surface.text("8.0") && surface.text("2.0"));  // the groups' value labels
    }
    {
        RecordingSurface surface;
        // Kept in a variable because its look supplies the margins and font size for the position
        // worked out below.
        auto figure = bars({{-3.0}, {5.0}}, FigureBars::Scale::linear);
        figure.draw(surface, 300, 200, false);
        ASSERT_TRUE(surface.text("0") && surface.text(kMinus + "6"));
        const DrawnText* label = surface.text("5.0");  // the larger magnitude wins the label
        ASSERT_TRUE(label);
        EXPECT_FALSE(surface.text(kMinus + "3.0"));
        // The label sits above the 5 column: its baseline is valueGap above the column's end.
        const double plotBottom = 200 - figure.look.bottom;
        const double plotHeight = plotBottom - figure.look.top;
        // The axis runs from -6 to 6, so the value 5 lies (6 + 5) / 12 of the plot height above
        // the bottom. Y grows downwards, hence the subtraction.
        const double end = plotBottom - (6 + 5) / 12.0 * plotHeight;
        // Texts are recorded by their top left corner; adding the recording surface's ascent, 0.9
        // times the font size, gives the baseline.
        EXPECT_NEAR(label->at.y + 0.9 * figure.look.valueFont.size, end - figure.look.valueGap, 1e-9);
    }
    {
        RecordingSurface surface;
        bars({{-4.0}, {4.0}}, FigureBars::Scale::linear).draw(surface, 300, 200, false);
        const DrawnText* label = surface.text(kMinus + "4.0");  // equal magnitudes keep the first
        ASSERT_TRUE(label);
        EXPECT_FALSE(surface.text("4.0"));
    }
    {
        RecordingSurface surface;
        bars({{0.0, -2.0}}, FigureBars::Scale::logarithmic).draw(surface, 300, 200, false);
        // Without an axis plan nothing may be drawn, not even grid lines or group names.
        EXPECT_TRUE(surface.paths.empty() && surface.texts.empty());
    }
}

TEST(FigureRangeRowsDrawing, AxisBarsMarkersAndTexts) {
    FigureRangeRows rows;
    // Each row is a label, its lowest and its highest value. The largest magnitude, 55, sets a
    // symmetric axis from -60 to 60 in steps of 20.
    rows.rows = {{"Fp1", -40, 55}, {"Fp2", 5, 30}, {"Cz", -10, -3}, {"Oz", NAN, 20}};
    RecordingSurface surface;
    rows.draw(surface, 400, false);
    for (const std::string& t :
         std::vector<std::string>{"20", kMinus + "20", "40", kMinus + "40", "60", kMinus + "60", "0"})
        EXPECT_TRUE(surface.text(t)) << t;
    // The texts for -40 and 20 are both a tick and a row's value, so finding them does not show
    // which was drawn; the counts by colour below do.
    EXPECT_TRUE(surface.text(kMinus + "40") && surface.text("55") && surface.text("5") &&
                surface.text(kMinus + "3"));
    // The row without a finite lowest value shows only its highest.
    EXPECT_TRUE(surface.text("20") && surface.text("Oz"));
    const Colour lowest = ink::lowest().light;
    const Colour highest = ink::highest().light;
    std::size_t lowestTexts = 0;
    std::size_t highestTexts = 0;
    // Each comparison adds 0 or 1, so the sums count the texts in either colour.
    for (const auto& t : surface.texts) {
        lowestTexts += t.colour == lowest;
        highestTexts += t.colour == highest;
    }
    // Fp1, Fp2 and Cz have a finite lowest value; all four rows have a finite highest one.
    EXPECT_EQ(lowestTexts, 3U);
    EXPECT_EQ(highestTexts, 4U);

    FigureRangeRows none;
    // Infinity counts as missing just as NaN does, which leaves the figure without a single value
    // to scale by.
    none.rows = {{"Fp1", NAN, INFINITY}};
    RecordingSurface empty;
    none.draw(empty, 400, false);
    EXPECT_TRUE(empty.texts.empty() && empty.paths.empty());
}

// Records the texts drawn, measured as the screen and the files measure them (DejaVu Sans).
class MeasuredTexts final : public Surface {
public:
    // The horizontal extent and upper edge of one text, in the coordinates passed to drawText.
    // Translation and scaling are ignored by this surface, so they would not show up here.
    struct Box {
        std::string text;
        double left = 0;
        double right = 0;
        double top = 0;
    };
    std::vector<Box> boxes;

    void save() override {}
    void restore() override {}
    void translate(double, double) override {}
    void scale(double, double) override {}
    void clip(const Rect&) override {}
    void clip(const Path&) override {}
    void setOpacity(double) override {}
    void fill(const Path&, const Colour&) override {}
    void fillLinearGradient(const Path&, Point, Point, const std::vector<GradientStop>&) override {}
    void stroke(const Path&, const Colour&, const StrokeStyle&) override {}
    FontMetrics metrics(const Font& font) override { return raster_.surface().metrics(font); }
    TextSize measure(std::string_view text, const Font& font) override {
        return raster_.surface().measure(text, font);
    }
    void drawText(std::string_view text, Point topLeft, const Font& font, const Colour&,
                  const std::optional<TextShadow>&) override {
        boxes.push_back({std::string(text), topLeft.x, topLeft.x + measure(text, font).width, topLeft.y});
    }
    void drawImage(const Image&, const Rect&, bool) override {}

private:
    // Used for font metrics and text widths alone; nothing is drawn on it, so its size does not
    // matter.
    Raster raster_{1, 1, 1};
};

// The axis of range rows at every width from a narrow phone's to a wide panel's: its texts never
// run into one another (the thinnest keep at least 4 points apart), "0" and the axis ends keep
// theirs where the ends fit, and a figure wide enough for every tick shows them all.
TEST(FigureRangeRowsDrawing, TickTextsThinToWhatFits) {
    struct Case {
        double largest;
        std::vector<std::string> all;  // every tick's text, left to right
    };
    const Case cases[] = {
        {980,
         {kMinus + "1k", kMinus + "750", kMinus + "500", kMinus + "250", "0", "250", "500", "750", "1k"}},
        {55, {kMinus + "60", kMinus + "40", kMinus + "20", "0", "20", "40", "60"}},
        {0.07,
         {kMinus + "0.08", kMinus + "0.06", kMinus + "0.04", kMinus + "0.02", "0", "0.02", "0.04", "0.06",
          "0.08"}},
        {12345, {kMinus + "15k", kMinus + "10k", kMinus + "5k", "0", "5k", "10k", "15k"}},
    };
    for (const FigureBarsLook* look : {&FigureBarsLook::phone(), &FigureBarsLook::workspacePanel()}) {
        for (const auto& c : cases) {
            FigureRangeRows rows;
            rows.look = *look;
            // The first row's lowest value has the largest magnitude in the figure, so c.largest
            // alone decides the axis: 980 gives -1k to 1k.
            rows.rows = {{"Fp1", -c.largest, c.largest * 0.9}, {"T8", -c.largest / 3, c.largest / 2}};
            // The tick texts are told from the row texts by height: a box counts as a tick when
            // its top is more than 14 points above this line or lower still, that is, below
            // height(2) - 22.
            const double axisTop = FigureRangeRows::height(2) - 8;  // below the rows, above the baseline
            bool sawAll = false;
            bool sawThinned = false;
            for (double width = 150; width <= 800; width += 2) {
                MeasuredTexts surface;
                rows.draw(surface, width, false);
                std::vector<MeasuredTexts::Box> ticks;
                for (const auto& box : surface.boxes)
                    if (box.top > axisTop - 14) ticks.push_back(box);
                // Sorting by left edge makes neighbours in the list neighbours on the axis,
                // whatever order they were drawn in.
                std::sort(ticks.begin(), ticks.end(),
                          [](const auto& a, const auto& b) { return a.left < b.left; });
                const std::string at = std::to_string(c.largest) + " at " + std::to_string(width);
                std::vector<std::string> shown;
                for (std::size_t k = 0; k < ticks.size(); ++k) {
                    shown.push_back(ticks[k].text);
                    if (k > 0) {
                        // The intended gap is 4 points; one point of slack is allowed.
                        EXPECT_GE(ticks[k].left - ticks[k - 1].right, 4 - 1.0) << at;
                    }
                }
                ASSERT_FALSE(shown.empty()) << at;
                EXPECT_TRUE(std::find(shown.begin(), shown.end(), "0") != shown.end()) << at;
                // Every shown text is a tick's, in the axis's order, and the ends go last.
                std::size_t next = 0;
                // The index moves forward through the full list and is not reset, so a text out of
                // order runs it to the end and fails. For 55, the texts -60, 0 and 60 stop it at
                // 0, 3 and 6.
                for (const auto& text : shown) {
                    while (next < c.all.size() && c.all[next] != text) ++next;
                    EXPECT_LT(next, c.all.size()) << at << ": " << text;
                }
                // A single remaining text is allowed, and the check above makes it the zero.
                if (shown.size() > 1) {
                    EXPECT_EQ(shown.front(), c.all.front()) << at;
                    EXPECT_EQ(shown.back(), c.all.back()) << at;
                }
                sawAll |= shown == c.all;
                sawThinned |= shown.size() > 1 && shown != c.all;
                // The flag stays set for the rest of the sweep, so once a width shows every tick,
                // no greater width may lose one.
                if (sawAll) {
                    EXPECT_EQ(shown, c.all) << at << ": a wider figure keeps every text";
                }
            }
            // The sweep must meet both states, or the rules for thinned and complete axes would
            // not both have been exercised.
            EXPECT_TRUE(sawAll && sawThinned) << c.largest;
        }
    }
    // The compact Amplitude Range figure at a 320-point window: the thousand-microvolt axis
    // reads -1k, -500, 0, 500, 1k.
    FigureRangeRows phone;
    phone.look = FigureBarsLook::phone();
    phone.rows = {{"Fp1", -980, 620}, {"F3", -410, 655}};
    MeasuredTexts surface;
    phone.draw(surface, 320 - 64, false);
    std::vector<std::string> axis;
    for (const auto& box : surface.boxes)
        if (box.top > FigureRangeRows::height(2) - 22) axis.push_back(box.text);
    // Both lists are sorted as strings, so this compares which texts are present and not their
    // order on the axis.
    std::sort(axis.begin(), axis.end());
    std::vector<std::string> expected{kMinus + "1k", kMinus + "500", "0", "500", "1k"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(axis, expected);
}

TEST(FigurePeakColumnsAxis, RangeAndSteps) {
    // The three numbers are the lower end, the upper end and the step. Without values the range is
    // 6 to 14, and 9.5 fits inside it. Values outside widen it: 25 moves the upper end to 26 and
    // 4.2 the lower end to 4, with the step going to 10. Absent values are skipped.
    EXPECT_EQ(peakAxisRange({}), (PeakAxis{6, 14, 2}));
    EXPECT_EQ(peakAxisRange({9.5}), (PeakAxis{6, 14, 2}));
    EXPECT_EQ(peakAxisRange({7.0, 25.0}), (PeakAxis{6, 26, 10}));
    EXPECT_EQ(peakAxisRange({4.2, 21.0, std::nullopt}), (PeakAxis{4, 22, 10}));
    // A bar two points long ends in a half circle of radius 1.
    const Path bar = rangeBarPath(10, 12, 50);
    // With radius 1 the straight part has no length: 10 + 1 and 12 - 1 meet at 11.
    EXPECT_EQ(bar.elements()[1].points[0].x, 11);
}

// Values shift with the index, so a number in a text identifies its channel. The peak to peak
// value is set independently of the extremes: for channel 7 it is 87.25, while maximum minus
// minimum is 94, so a chart that derived it would show a different number.
std::vector<TimeDomainChannelMetrics> channelResults(int n) {
    std::vector<TimeDomainChannelMetrics> out;
    for (int i = 0; i < n; ++i) {
        TimeDomainChannelMetrics m;
        m.channelIndex = i;
        m.channelLabel = "C" + std::to_string(i);
        m.rmsAmplitude = 10 + i;
        m.peakToPeakAmplitude = 80.25 + i;
        m.minimumAmplitude = -40.4 - i;
        m.maximumAmplitude = 39.6 + i;
        out.push_back(m);
    }
    return out;
}

TEST(TimeDomainChartsLimits, FirstEightColumnsAndTwentyFourRows) {
    // The columns stop at 8 channels and the rows at 24. The height is 22 points plus 25 for each
    // row shown: 22 + 10 * 25 = 272, 22 + 24 * 25 = 622, and 22 for none.
    for (const auto& [count, groups, rows, height] :
         std::vector<std::tuple<int, std::size_t, std::size_t, double>>{
             {10, 8, 10, 272}, {30, 8, 24, 622}, {0, 0, 0, 22}}) {
        const TimeDomainMetricChart metric{channelResults(count), true};
        const TimeDomainRangeChart range{channelResults(count), true};
        EXPECT_EQ(metric.figure().groups.size(), groups) << count;
        EXPECT_EQ(range.figure().rows.size(), rows) << count;
        EXPECT_EQ(range.canvasHeight(), height) << count;
    }
    const TimeDomainMetricChart metric{channelResults(10), true};
    const std::string value = metric.accessibilityValue();
    // Channel 7 is the eighth and last one included: RMS 10 + 7, and 80.25 + 7 = 87.25 written
    // with one decimal as 87.2.
    EXPECT_NE(value.find("C7 RMS 17.0, peak to peak 87.2"), std::string::npos);
    EXPECT_EQ(value.find("C8"), std::string::npos);
    EXPECT_EQ((TimeDomainRangeChart{channelResults(1), true}.accessibilityValue()),
              "C0 lowest -40, highest 40");

    // A negative stored RMS draws its magnitude; the spoken value keeps the sign.
    auto negative = channelResults(1);
    negative[0].rmsAmplitude = -5;
    const TimeDomainMetricChart signedChart{negative, false};
    EXPECT_EQ(signedChart.figure().series[0].values[0], 5.0);
    EXPECT_NE(signedChart.accessibilityValue().find("RMS -5.0"), std::string::npos);

    RecordingSurface surface;
    TimeDomainRangeChart{{}, true}.draw(surface, 400, false);
    EXPECT_TRUE(surface.text(std::string(kNoAmplitudeRange)));
    // Inside the panels the workspace look: dashed grid lines, 40 points of value room.
    EXPECT_EQ((TimeDomainRangeChart{{}, true}.figure().look.rangeValueRoom), 40);
    EXPECT_EQ((TimeDomainRangeChart{{}, false}.figure().look.rangeValueRoom), 36);
    EXPECT_EQ((TimeDomainMetricChart{{}, true}.figure().look.dash), (std::vector<double>{2, 4}));
}

// The module pages' log-log fit and residual charts and the band trend carry the numbers of
// their axes: the values left of the plot, the frequencies under it.
TEST(ModuleCharts, AxesCarryTheirNumbers) {
    AperiodicSpectralSlopeAnalysis analysis;
    AperiodicChannelResult channel;
    channel.channelLabel = "Cz";
    // The last number is the third minus the second: at 100 Hz they are 0, 0.2 and 0.2.
    // Frequencies from 1 to 100 span 0 to 2 in log10, which puts a tick at 1.5 inside the axis.
    for (const double f : {1.0, 3.0, 10.0, 30.0, 100.0})
        channel.fitPoints.push_back({f, 2 - std::log10(f), 2 - 0.9 * std::log10(f), 0.1 * std::log10(f)});
    analysis.channelResults = {channel};
    // Counts the texts starting left of x that end in a digit. Testing the last byte admits
    // negative numbers, which begin with a sign, and passes over titles ending in a letter or
    // bracket.
    const auto leftOf = [](const RecordingSurface& s, double x) {
        std::size_t n = 0;
        for (const auto& t : s.texts)
            if (t.at.x < x && !t.text.empty() && (std::isdigit(static_cast<unsigned char>(t.text.back()))))
                ++n;
        return n;
    };
    RecordingSurface fit;
    AperiodicFitChart{analysis}.draw(fit, 600, false);
    ASSERT_NE(fit.text("1.5"), nullptr);  // a log10 frequency under the plot
    EXPECT_GE(leftOf(fit, 36), 2u);       // log10 PSD values left of it
    ASSERT_NE(fit.text("log10 frequency (Hz)"), nullptr);
    EXPECT_GT(fit.text("log10 frequency (Hz)")->at.y, fit.text("1.5")->at.y);

    RecordingSurface residual;
    AperiodicResidualChart{analysis}.draw(residual, 600, false);
    ASSERT_NE(residual.text("1.5"), nullptr);
    EXPECT_GE(leftOf(residual, 36), 2u);

    BandPowerTrendChart trend;
    // One value per centre; the fourth is absent, and the axis must still carry its numbers.
    trend.values = {120.0, 300.0, 240.0, std::nullopt, 180.0};
    trend.centres = {1, 3, 5, 7, 9};
    trend.duration = 10;
    RecordingSurface drawn;
    trend.draw(drawn, 600, false);
    ASSERT_NE(drawn.text("0"), nullptr);
    // The duration is 10, so 200 can come from the value axis alone, whereas 0 could belong to
    // either axis.
    ASSERT_NE(drawn.text("200"), nullptr);
    EXPECT_LT(drawn.text("200")->at.x, 30);
}

}  // namespace
}  // namespace nevo::figures
