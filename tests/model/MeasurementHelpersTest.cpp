/*
 * Runs tables of inputs and expected results through four helpers: the scale bar, the time axis
 * ticks, the ruler position and the amplitude scale text. Each loop calls the helper once per row
 * and streams the inputs into the failure message, so a failing row can be told from its
 * neighbours. The rows mix ordinary values with zero, negative, NaN and infinite ones, for which
 * the helpers return zeros, empty lists or clamped values.
 */
#include "model/MeasurementHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nevo {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
// NaN appears here only as input. EXPECT_DOUBLE_EQ treats NaN as unequal to everything, so a NaN
// that leaks into a result fails its row.
const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ScaleBarTest, RoundValuesNearTheFraction) {
    struct Case {
        double range, extent, fraction, value, length;
    };
    // The target is range times fraction, and the length is value / range * extent: 100 * 0.2
    // gives 20, and 20 / 100 * 400 gives 80. An infinite fraction is clamped like any other, so
    // inf acts as 0.5 (value 50) and -inf as 0.05 (value 5), while a NaN fraction gives a zero
    // bar.
    const std::vector<Case> cases = {
        {100, 400, 0.2, 20, 80},   {8, 400, 0.25, 1, 50},  // target 2 capped at 1
        {0.3, 300, 0.5, 0.2, 200},                         // target 0.15
        {3, 300, 0.01, 0.2, 20},                           // fraction raised to 0.05
        {3, 300, 0.9, 1, 100},                             // fraction lowered to 0.5: target 1.5 capped at 1
        {150, 300, 0.2, 20, 40},                           // target 30: 20 is nearer than 50
        {1000, 100, 0.2, 200, 20}, {0.004, 100, 0.5, 0.002, 50}, {0, 100, 0.2, 0, 0},
        {100, 0, 0.2, 0, 0},       {-5, 100, 0.2, 0, 0},         {nan, 100, 0.2, 0, 0},
        {100, nan, 0.2, 0, 0},     {inf, 100, 0.2, 0, 0},        {100, inf, 0.2, 0, 0},
        {100, 400, nan, 0, 0},     {100, 400, inf, 50, 200},     {100, 400, -inf, 5, 20},
    };
    for (const Case& c : cases) {
        const ScaleBar bar = scaleBarLength(c.range, c.extent, c.fraction);
        EXPECT_DOUBLE_EQ(bar.value, c.value) << c.range << " " << c.extent << " " << c.fraction;
        EXPECT_DOUBLE_EQ(bar.length, c.length) << c.range << " " << c.extent << " " << c.fraction;
    }
    // EXPECT_DOUBLE_EQ above tolerates a few units in the last place; this comparison tolerates
    // none.
    EXPECT_EQ(scaleBarLength(0.3, 300, 0.5).value, 0.2);  // exactly the double nearest 0.2
}

TEST(TimeAxisTicksTest, StepsAndOffsets) {
    struct Case {
        double start, length, step;
        std::vector<double> offsets;
    };
    // Ticks sit on multiples of the step, and offsets count from the window start. For start -5
    // and length 120 the step is 20, so ticks at 0 to 100 give offsets 5 to 105. The step stays
    // set even when there are no ticks: 1 for a zero or negative length, 60 for a NaN or infinite
    // one.
    const std::vector<Case> cases = {
        {0, 5, 1, {0, 1, 2, 3, 4, 5}},
        {0, 7.5, 2, {0, 2, 4, 6}},
        {3.2, 10, 2, {4 - 3.2, 6 - 3.2, 8 - 3.2, 10 - 3.2, 12 - 3.2}},
        {0, 12.5, 3, {0, 3, 6, 9, 12}},
        {1, 30, 5, {4, 9, 14, 19, 24, 29}},
        {0, 60, 10, {0, 10, 20, 30, 40, 50, 60}},
        {-5, 120, 20, {5, 25, 45, 65, 85, 105}},
        {10, 200, 60, {50, 110, 170}},
        {0.0000005, 3, 1, {1 - 0.0000005, 2 - 0.0000005, 3 - 0.0000005}},  // first tick at ceil
        {0, 0, 1, {}},
        {0, -3, 1, {}},
        {0, nan, 60, {}},
        {0, inf, 60, {}},
        {nan, 10, 2, {}},
    };
    for (const Case& c : cases) {
        const TimeAxisTicks ticks = timeAxisTickOffsets(c.start, c.length);
        EXPECT_EQ(ticks.step, c.step) << c.start << " " << c.length;
        // ASSERT leaves the test on a mismatch, because the loop below indexes both vectors by the
        // expected size.
        ASSERT_EQ(ticks.offsets.size(), c.offsets.size()) << c.start << " " << c.length;
        for (std::size_t i = 0; i < c.offsets.size(); ++i)
            EXPECT_NEAR(ticks.offsets[i], c.offsets[i], 1e-9) << c.start << " " << c.length << " #" << i;
    }
}

TEST(TimeAxisTicksTest, OffsetsStayInsideTheWindowAndEndOnHugeInputs) {
    const TimeAxisTicks edge = timeAxisTickOffsets(0.1 + 0.2, 0.7);  // ticks at 1 lie just past the end
    for (double o : edge.offsets) {
        EXPECT_GE(o, 0);
        EXPECT_LE(o, 0.7);
    }
    // A start so large that adding the step no longer changes it, and a very long window.
    EXPECT_LE(timeAxisTickOffsets(1e300, 1000).offsets.size(), 1u);
    // Even at a step of 60 this window would hold over 16 billion ticks, so the count has to stop
    // at the cap.
    EXPECT_EQ(timeAxisTickOffsets(0, 1e12).offsets.size(), kMaxTimeAxisTicks);
}

}  // namespace
}  // namespace nevo

namespace nevo {
namespace {

TEST(RulerPositionTest, ClampedIntoTheFreeRoom) {
    struct Case {
        double x, y, w, h, rw, rh, fx, fy;
    };
    // Each coordinate is divided by the area size minus the ruler size, then clamped to 0..1: 250
    // / (300 - 100) is 1.25 and becomes 1, and 30 / (200 - 50) is 0.2. The axes are independent,
    // so a NaN x gives 0 while an infinite y gives 1.
    const std::vector<Case> cases = {
        {250, -10, 300, 200, 100, 50, 1, 0}, {100, 75, 300, 200, 100, 50, 0.5, 0.5},
        {50, 30, 80, 200, 100, 50, 0, 0.2},  // ruler wider than the area
        {50, 20, 100, 50, 100, 50, 0, 0},    // exactly as large: no free room
        {nan, inf, 300, 200, 100, 50, 0, 1}, {10, 10, nan, inf, 100, 50, 0, 0},
    };
    for (const Case& c : cases) {
        const WaveformReferenceRulerPosition p = normalizedRulerPosition(c.x, c.y, c.w, c.h, c.rw, c.rh);
        EXPECT_DOUBLE_EQ(p.x, c.fx) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(p.y, c.fy) << c.x << "," << c.y;
    }
}

TEST(AmplitudeScaleRawTextTest, ExactTextsOnly) {
    const std::vector<std::pair<std::string, std::optional<WaveformAmplitudeScale>>> cases = {
        {"1mV", WaveformAmplitudeScale::millivolts1},
        {"200uV", WaveformAmplitudeScale::microvolts200},
        {"10mV", WaveformAmplitudeScale::millivolts10},
        {"1 mV", std::nullopt},
        {"1MV", std::nullopt},
        {"100µV", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        WaveformAmplitudeScale scale{};
        const bool found = fromRaw(text, scale);
        // The scale is read only when the text was found, so its content after a refusal does not
        // matter.
        EXPECT_EQ(found ? std::optional(scale) : std::nullopt, expected) << text;
    }
}

}  // namespace
}  // namespace nevo
