/*
 * Checks the numeric helpers behind the viewer's measuring tools: scale bar lengths, time axis
 * ticks, the normalised ruler position, the parsing of amplitude scales and the caliper. Tables of
 * inputs and expected results put NaN, infinite, zero and negative inputs beside normal ones. The
 * caliper tests turn fractions of a window into sample positions and then check times, values,
 * peak to peak and units. Joined traces have their own cases, because there the time between two
 * samples can be longer than one sample step.
 */
#include "viewer/MeasurementHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nevo {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ScaleBarTest, RoundValuesNearTheFraction) {
    struct Case {
        double range, extent, fraction, value, length;
    };
    // The target is range times fraction, with the fraction held between 0.05 and 0.5, and the
    // length is value / range * extent. For 150, 300 and 0.2 the target is 30, the value 20 and
    // the length 20 / 150 * 300 = 40. A range or extent that is zero or not finite gives 0 and 0,
    // as do a negative range and a NaN fraction, but an infinite fraction is simply clamped.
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
    EXPECT_EQ(scaleBarLength(0.3, 300, 0.5).value, 0.2);  // exactly the double nearest 0.2
}

TEST(TimeAxisTicksTest, StepsAndOffsets) {
    struct Case {
        double start, length, step;
        std::vector<double> offsets;
    };
    // Ticks lie on multiples of the step in absolute time, while offsets count from the window
    // start: from 1 s with step 5 the first tick is at 5 s, so its offset is 4. The step follows
    // from the length alone and is given even when there are no ticks, such as 60 for a NaN
    // length.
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
    // Even with a step of 60 s, a window of 1e12 s would hold more than 16 thousand million ticks,
    // so the list has to stop at a fixed maximum.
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
    // The result is the position divided by the free room, which is area minus ruler, held between
    // 0 and 1: 250 / (300 - 100) = 1.25 becomes 1, and 30 / (200 - 50) is 0.2. Without free room,
    // or with an area that is not finite, it is 0. A NaN position gives 0 and an infinite one
    // gives 1.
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
    // The text has to match exactly: a space, a different case or a micro sign in place of the
    // letter u is refused.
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
        EXPECT_EQ(found ? std::optional(scale) : std::nullopt, expected) << text;
    }
}

}  // namespace
}  // namespace nevo

namespace nevo {
namespace {

// 200 samples at 100 Hz cover 10 s to 12 s. Sample i holds i * 0.5, apart from -20 at samples 0,
// 50, 100 and 150, so tests that want a plain slope must stay between those dips.
SignalTrace ramp(std::string unit = "uV") {
    SignalTrace t;
    t.label = "Fp1";
    t.sampleRate = 100;
    t.startTime = 10;
    t.unit = std::move(unit);
    for (int i = 0; i < 200; ++i) t.samples.push_back(i % 50 == 0 ? -20.0 : i * 0.5);
    return t;
}

TEST(CaliperTest, ContinuousTrace) {
    // Window 10 ... 12 s; A at 0.25 is sample 50, B at 0.75 sample 150.
    const auto m = measureCaliper(ramp(), 10, 2, 0.25, 0.75);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->channelLabel, "Fp1");
    EXPECT_DOUBLE_EQ(m->startSampleTime, 10.5);
    EXPECT_DOUBLE_EQ(m->endSampleTime, 11.5);
    EXPECT_DOUBLE_EQ(m->intervalSeconds, 1);
    EXPECT_DOUBLE_EQ(*m->frequencyHz, 1);
    EXPECT_DOUBLE_EQ(m->startValue, -20);
    EXPECT_DOUBLE_EQ(m->endValue, -20);
    EXPECT_DOUBLE_EQ(m->difference, 0);
    // The highest sample between the calipers is 149 with 74.5, because 150 is a dip. The lowest
    // is -20, so the result is 94.5.
    EXPECT_DOUBLE_EQ(m->peakToPeak, 149 * 0.5 + 20);
    EXPECT_EQ(m->unit, "\xC2\xB5V");
    EXPECT_TRUE(m->isCalibratedVoltage);

    // B left of A: the interval stays positive, the difference is B minus A.
    const auto reversed = measureCaliper(ramp(), 10, 2, 0.6, 0.3);
    ASSERT_TRUE(reversed);
    EXPECT_DOUBLE_EQ(reversed->startSampleTime, 11.2);
    EXPECT_DOUBLE_EQ(reversed->endSampleTime, 10.6);
    EXPECT_DOUBLE_EQ(reversed->intervalSeconds, 0.6);
    EXPECT_DOUBLE_EQ(reversed->difference, 60 * 0.5 - 120 * 0.5);
}

TEST(CaliperTest, SameSampleAndNonFiniteSamples) {
    // Both calipers fall on sample 100. An interval of 0 has no frequency, so the optional stays
    // empty and the label shows a dash instead of the result of a division by zero.
    auto same = measureCaliper(ramp(), 10, 2, 0.5, 0.5);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->intervalSeconds, 0);
    EXPECT_EQ(same->frequencyHz, std::nullopt);
    EXPECT_EQ(same->difference, 0);
    EXPECT_EQ(same->peakToPeak, 0);
    EXPECT_EQ(same->frequencyLabel(), "\xE2\x80\x94");

    SignalTrace gap = ramp();
    // Samples between the calipers that are not finite are skipped, leaving 55 to 65 and so 10. A
    // NaN under either caliper is different: there is no value to report, so there is no
    // measurement at all.
    gap.samples[120] = std::numeric_limits<double>::quiet_NaN();
    gap.samples[121] = 1e9 * std::numeric_limits<double>::infinity();
    const auto skipped = measureCaliper(gap, 10, 2, 0.55, 0.65);  // samples 110 ... 130
    ASSERT_TRUE(skipped);
    EXPECT_DOUBLE_EQ(skipped->peakToPeak, (130 - 110) * 0.5);

    SignalTrace nanAtA = ramp();
    nanAtA.samples[50] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(measureCaliper(nanAtA, 10, 2, 0.25, 0.75), std::nullopt);
    EXPECT_EQ(measureCaliper(nanAtA, 10, 2, 0.75, 0.25), std::nullopt);
}

TEST(CaliperTest, Units) {
    struct Case {
        std::string unit;
        double factor;
        std::string shown;
        bool calibrated;
    };
    // Voltage units are converted to microvolts and marked as calibrated, and the Greek mu is
    // shown as the micro sign. Other units keep factor 1 and lose the blanks around them, the
    // non-breaking space included; a blank unit is shown as the word units.
    const std::vector<Case> cases = {
        {"mV", 1000, "\xC2\xB5V", true},
        {" V ", 1e6, "\xC2\xB5V", true},
        {"nV", 0.001, "\xC2\xB5V", true},
        {"\xCE\xBCV", 1, "\xC2\xB5V", true},
        {"", 1, "units", false},
        {" \t\n", 1, "units", false},
        {"\xC2\xA0mmHg\n", 1, "mmHg", false},
        {"%", 1, "%", false},
    };
    for (const Case& c : cases) {
        const auto m = measureCaliper(ramp(c.unit), 10, 2, 0.55, 0.65);
        ASSERT_TRUE(m) << c.unit;
        EXPECT_DOUBLE_EQ(m->startValue, 55 * c.factor) << c.unit;
        EXPECT_DOUBLE_EQ(m->endValue, 65 * c.factor) << c.unit;
        EXPECT_DOUBLE_EQ(m->difference, 10 * c.factor) << c.unit;
        EXPECT_DOUBLE_EQ(m->peakToPeak, 10 * c.factor) << c.unit;
        EXPECT_EQ(m->unit, c.shown) << c.unit;
        EXPECT_EQ(m->isCalibratedVoltage, c.calibrated) << c.unit;
    }
    EXPECT_EQ(measureCaliper(ramp("mmHg"), 10, 2, 0.55, 0.65)->valueLabel(12.3456), "12.35 mmHg");
}

TEST(CaliperTest, JoinedPiecesMeasureAcrossTheGap) {
    // Two recorded pieces of 1 s each, 0 ... 1 s and 10 ... 11 s, joined into one trace.
    SignalTrace t;
    t.label = "C3";
    t.sampleRate = 100;
    t.startTime = 0;
    t.unit = "uV";
    for (int i = 0; i < 200; ++i) t.samples.push_back(i);
    // A piece gives its first sample index, its start time and that time counted in samples: 100,
    // 10 s and 10 * 100 = 1000.
    t.pieces = std::vector<SignalTracePiece>{{0, 0, 0}, {100, 10, 1000}};

    // Window 0 ... 20 s: A at 5 s snaps to the end of the first piece (0.99 s), B at 15 s to
    // the end of the second (10.99 s).
    auto m = measureCaliper(t, 0, 20, 0.25, 0.75);
    ASSERT_TRUE(m);
    EXPECT_DOUBLE_EQ(m->startSampleTime, 0.99);
    EXPECT_DOUBLE_EQ(m->endSampleTime, 10.99);
    EXPECT_DOUBLE_EQ(m->intervalSeconds, 10);  // across the gap, not 100 samples / 100 Hz
    EXPECT_DOUBLE_EQ(*m->frequencyHz, 0.1);
    EXPECT_DOUBLE_EQ(m->startValue, 99);
    EXPECT_DOUBLE_EQ(m->endValue, 199);
    EXPECT_DOUBLE_EQ(m->peakToPeak, 100);

    // Inside one piece each: 0.5 s and 10.25 s.
    m = measureCaliper(t, 0, 20, 0.025, 10.25 / 20);
    ASSERT_TRUE(m);
    EXPECT_DOUBLE_EQ(m->startSampleTime, 0.5);
    EXPECT_DOUBLE_EQ(m->endSampleTime, 10.25);
    EXPECT_DOUBLE_EQ(m->intervalSeconds, 9.75);
    // 0.025 * 20 = 0.5 s is sample 50. 10.25 s lies 0.25 s into the second piece, so it is sample
    // 100 + 25 = 125.
    EXPECT_DOUBLE_EQ(m->difference, 125 - 50);

    // A line exactly halfway between two pieces goes to the earlier one: at 4 Hz the first
    // piece ends at 0.75 s and the second starts at 2 s; 1.375 s lies 0.625 s from both.
    SignalTrace coarse;
    coarse.sampleRate = 4;
    coarse.unit = "uV";
    coarse.samples = {0, 1, 2, 3, 4, 5, 6, 7};
    coarse.pieces = std::vector<SignalTracePiece>{{0, 0, 0}, {4, 2, 8}};
    // These times are exact in binary, so the tie is a real one and is not decided by rounding.
    m = measureCaliper(coarse, 0, 4, 1.375 / 4, 1.5 / 4);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->startSampleTime, 0.75);
    EXPECT_EQ(m->endSampleTime, 2);  // 1.5 s is nearer the second piece
    EXPECT_EQ(m->intervalSeconds, 1.25);
}

}  // namespace
}  // namespace nevo

namespace nevo {
namespace {

TEST(CaliperTest, UnusableInputsGiveNoMeasurement) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SignalTrace empty = ramp();
    empty.samples.clear();
    EXPECT_EQ(measureCaliper(empty, 10, 2, 0.2, 0.8), std::nullopt);
    // A sample's time is its index divided by the rate, so a rate that is not positive and finite
    // gives no measurement.
    for (double rate : {0.0, -100.0, nan, inf}) {
        SignalTrace t = ramp();
        t.sampleRate = rate;
        EXPECT_EQ(measureCaliper(t, 10, 2, 0.2, 0.8), std::nullopt) << rate;
    }
    SignalTrace badStart = ramp();
    badStart.startTime = nan;
    EXPECT_EQ(measureCaliper(badStart, 10, 2, 0.2, 0.8), std::nullopt);
    EXPECT_EQ(measureCaliper(ramp(), nan, 2, 0.2, 0.8), std::nullopt);
    EXPECT_EQ(measureCaliper(ramp(), 10, 0, 0.2, 0.8), std::nullopt);
    EXPECT_EQ(measureCaliper(ramp(), 10, inf, 0.2, 0.8), std::nullopt);
    // Non-finite caliper fractions stand for the middle of the window; beyond 0 ... 1 they clamp.
    const auto middle = measureCaliper(ramp(), 10, 2, nan, 7);
    ASSERT_TRUE(middle);
    EXPECT_DOUBLE_EQ(middle->startSampleTime, 11);
    // The fraction 7 clamps to the window end at 12 s, where the trace has no sample; the last
    // one, 199, lies at 11.99 s.
    EXPECT_DOUBLE_EQ(middle->endSampleTime, 11.99);
}

}  // namespace
}  // namespace nevo
