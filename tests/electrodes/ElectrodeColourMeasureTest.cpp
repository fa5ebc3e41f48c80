/*
 * Checks how electrode recordings become one number per label for colouring a scalp map. Synthetic
 * traces, or a finished bad-channel scan, go through `measure`, whose optional result carries
 * values, unit, caption and scale hint, and then through `from`, which adds a colour range when
 * there are values. An absent result means the choice has nothing to measure, while a present
 * result with no values means that no trace qualified. Expected numbers are worked out by hand or
 * recomputed with the lower-level spectral functions. The last test compares threaded and
 * single-trace runs for exact equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/FramePool.h"
#include "electrodes/ElectrodeColourMeasure.h"
#include "spectral/SpectrumCore.h"

namespace nevo {
namespace {

using Choice = ElectrodeColourChoice;

SignalTrace trace(std::string label, double rate, std::vector<double> samples, std::string unit = "uV") {
    SignalTrace t;
    t.label = std::move(label);
    t.sampleRate = rate;
    t.samples = std::move(samples);
    t.unit = std::move(unit);
    return t;
}

// A 50 Hz hum of amplitude `hum` over a 10 Hz rhythm and a little deterministic noise.
std::vector<double> humming(double rate, double seconds, double hum) {
    std::vector<double> x(static_cast<std::size_t>(rate * seconds));
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so the fixed seed gives the same noise on each
        // run. Dropping the low 8 bits leaves 24, and dividing by 2^24 and subtracting 0.5 keeps
        // the noise from -0.5 up to just under 0.5.
        state = state * 1664525u + 1013904223u;
        const double t = static_cast<double>(i) / rate;
        x[i] = 20 * std::sin(2 * std::numbers::pi * 10 * t) + hum * std::sin(2 * std::numbers::pi * 50 * t) +
               (static_cast<double>(state >> 8) / 16777216.0 - 0.5);
    }
    return x;
}

TEST(ElectrodeColourChoiceTest, RawValuesAndTitles) {
    Choice c;
    // Raw values are matched with their case, so a capitalised name is refused.
    EXPECT_FALSE(fromRaw("Alpha", c));
    ASSERT_TRUE(fromRaw("lineNoise", c));
    EXPECT_EQ(c, Choice::lineNoise);
    EXPECT_EQ(kAllElectrodeColourChoices.size(), 10u);
    EXPECT_EQ(kAllElectrodeColourChoices.front(), Choice::regions);
    struct Case {
        Choice choice;
        std::string title, absolute, relative;
    };
    const std::vector<Case> cases = {
        {Choice::delta, "Delta, 0.5 to 4 Hz", "Delta Power", "Delta Share"},
        {Choice::beta, "Beta, 13 to 30 Hz", "Beta Power", "Beta Share"},
        {Choice::plain, "None", "None", "None"},
        {Choice::amplitude, "Amplitude (RMS)", "Amplitude", "Amplitude"},
        {Choice::lineNoise, "Line Noise (50 or 60 Hz)", "Line Noise", "Line Noise"},
        {Choice::badScore, "Bad-Channel Score", "Bad-Channel Score", "Bad-Channel Score"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(electrodeColourTitle(k.choice), k.title);
        // The flag asks for the relative form. Among these cases it changes only the band titles,
        // from Power to Share.
        EXPECT_EQ(electrodeColourShortTitle(k.choice, false), k.absolute);
        EXPECT_EQ(electrodeColourShortTitle(k.choice, true), k.relative);
    }
}

TEST(ElectrodeColourMeasureTest, LineNoiseRatioTakesTheUpperMedianOfTheSides) {
    // Sides at 45, 47, 53 and 55 Hz (48 and 56.5 lie outside 2 … 6 Hz); the peak is the largest
    // power within 1 Hz.
    const std::vector<std::pair<double, double>> points = {
        {44.5, 1000}, {45, 4}, {47, 1}, {48, 500}, {49, 20}, {50.5, 30}, {53, 3}, {55, 2}, {56.5, 900}};
    // The side powers sort to 1, 2, 3, 4, and the upper of the two middle ones is 3. Within 1 Hz
    // of 50 the powers are 20 and 30, so the peak is 30.
    EXPECT_DOUBLE_EQ(*lineNoiseRatio(points, 50), 30.0 / 3);
    // No point lies within 1 Hz of 60, so there is no peak and no ratio. The score below therefore
    // rests on 50 Hz alone.
    EXPECT_EQ(lineNoiseRatio(points, 60), std::nullopt);
    EXPECT_DOUBLE_EQ(*lineNoiseScore(points), 10);
    // A side median of zero would make the division meaningless, so the ratio is absent rather
    // than infinite. The next case has a side but no peak.
    EXPECT_EQ(lineNoiseRatio(std::vector<std::pair<double, double>>{{50, 5}, {45, 0}}, 50), std::nullopt);
    EXPECT_EQ(lineNoiseRatio(std::vector<std::pair<double, double>>{{45, 1}}, 50), std::nullopt);
    EXPECT_EQ(lineNoiseScore({}), std::nullopt);
}

TEST(ElectrodeColourMeasureTest, WhichTracesAreMeasured) {
    // This trace is long enough and in microvolts, so only its derived channel ID can keep it out
    // of the values.
    auto derived = trace("C3-C4", 256, std::vector<double>(512, 1.0));
    derived.derivedChannelID = "pair-C3-C4";
    const std::vector<SignalTrace> traces = {
        trace("Fz", 256, {1, 2, 3, 4, 5, 6, 7, 8}),                // 8 samples: none
        trace("Cz", 256, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "mV"),       // 9 samples, in millivolts
        trace("Resp", 256, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "%"),  // not a voltage
        derived,
        trace("Pz", 256, {0, 0, 0, 0, 0, 0, 0, 0, 0, 2}),
        trace("Pz", 256, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}),  // the later of a label replaces
    };
    // The last two arguments are a start and a length in seconds, so 10 and 30 are captioned as
    // 00:10 to 00:40.
    const auto amplitude =
        ElectrodeColourResult::measure(Choice::amplitude, false, traces, std::nullopt, 10, 30);
    ASSERT_TRUE(amplitude);
    EXPECT_EQ(amplitude->unit, "\u00b5V");
    EXPECT_EQ(amplitude->caption, "Amplitude, RMS | 00:10 to 00:40");
    EXPECT_TRUE(amplitude->isLogarithmic);
    ASSERT_EQ(amplitude->values.size(), 2u);
    // The samples 1 to 9 have mean 5 and squared deviations summing to 60. The result is about
    // 2582 after conversion from millivolts; dividing by N - 1 would give about 2739.
    EXPECT_NEAR(amplitude->values.at("Cz"), std::sqrt(60.0 / 9) * 1000, 1e-9);  // 1/N, not 1/(N − 1)
    // Mean square minus squared mean of the eleven-sample trace, about 1.15. The earlier Pz trace
    // would have given 0.6, so the value shows which one was kept.
    EXPECT_NEAR(amplitude->values.at("Pz"), std::sqrt(16.0 / 11 - 16.0 / 121), 1e-12);

    // A bipolar window: every measure but the bad score comes back empty, without a range.
    for (const Choice c : {Choice::alpha, Choice::amplitude, Choice::lineNoise}) {
        const auto measured = ElectrodeColourResult::measure(c, false, {derived}, std::nullopt, 0, 2);
        ASSERT_TRUE(measured);
        EXPECT_TRUE(measured->values.empty());
        const auto result = ElectrodeColourResult::from(measured);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->range, std::nullopt);
    }
    // Regions and plain have no measured quantity, and the bad score needs a scan, which is not
    // passed here. All three give no result instead of an empty one.
    EXPECT_EQ(ElectrodeColourResult::measure(Choice::regions, false, traces, std::nullopt, 0, 2),
              std::nullopt);
    EXPECT_EQ(ElectrodeColourResult::measure(Choice::plain, false, traces, std::nullopt, 0, 2), std::nullopt);
    EXPECT_EQ(ElectrodeColourResult::measure(Choice::badScore, false, traces, std::nullopt, 0, 2),
              std::nullopt);
    EXPECT_EQ(ElectrodeColourResult::from(std::nullopt), std::nullopt);
}

TEST(ElectrodeColourMeasureTest, BandPowerAbsoluteAndShare) {
    const std::vector<SignalTrace> traces = {trace("O1", 256, humming(256, 4, 0)),
                                             trace("Flat", 256, std::vector<double>(1024, 3.0))};
    const auto absolute = ElectrodeColourResult::measure(Choice::alpha, false, traces, std::nullopt, 10, 30);
    const auto relative = ElectrodeColourResult::measure(Choice::alpha, true, traces, std::nullopt, 10, 30);
    ASSERT_TRUE(absolute && relative);
    EXPECT_EQ(absolute->unit, "\u00b5V\u00b2");
    EXPECT_EQ(absolute->caption, "Alpha power, 8 to 13 Hz | 00:10 to 00:40");
    EXPECT_TRUE(absolute->isLogarithmic);
    EXPECT_EQ(relative->unit, "%");
    EXPECT_EQ(relative->caption, "Alpha share of the power, 8 to 13 Hz | 00:10 to 00:40");
    EXPECT_FALSE(relative->isLogarithmic);
    // The 10 Hz rhythm of amplitude 20 holds nearly all the power: about 200 µV² and 99 %.
    EXPECT_NEAR(absolute->values.at("O1"), 200, 10);
    EXPECT_GT(relative->values.at("O1"), 98);
    EXPECT_LE(relative->values.at("O1"), 100);
    // A flat channel has a valid absolute power of 0 but no share of a zero total.
    EXPECT_EQ(absolute->values.at("Flat"), 0);
    EXPECT_EQ(relative->values.count("Flat"), 0u);

    const auto result = ElectrodeColourResult::from(absolute);
    ASSERT_TRUE(result && result->range);
    EXPECT_FALSE(result->range->isLogarithmic);  // one value is 0: the power range falls back to linear
    const auto share = ElectrodeColourResult::from(relative);
    // The flat channel is missing from the shares, so the linear range is built from the O1 value
    // alone.
    EXPECT_EQ(share->range, ScalpMapRange::linear({relative->values.at("O1")}));
}

TEST(ElectrodeColourMeasureTest, LineNoiseOnlyAbove120Hz) {
    // The 50 Hz hum lies below half the sampling rate in both traces, so the empty result at 120
    // Hz comes from the rate limit and not from a missing hum. Exactly 120 Hz is still refused.
    const auto at120 = trace("Cz", 120, humming(120, 8, 15));
    const auto at128 = trace("Cz", 128, humming(128, 8, 15));
    EXPECT_TRUE(ElectrodeColourResult::measure(Choice::lineNoise, false, {at120}, std::nullopt, 0, 8)
                    ->values.empty());
    const auto measured =
        ElectrodeColourResult::measure(Choice::lineNoise, false, {at128}, std::nullopt, 0, 8);
    EXPECT_EQ(measured->unit, "x");
    EXPECT_EQ(measured->caption, "Line noise, 50 or 60 Hz peak over its sides | 00:00 to 00:08");
    const auto points = meanRemovedPeriodogramPoints(at128.samples, 128);
    // Exact equality holds because both sides run the same calculation on the same samples.
    EXPECT_EQ(measured->values.at("Cz"), *lineNoiseScore(points));
    EXPECT_GT(measured->values.at("Cz"), 1000);
}

TEST(ElectrodeColourMeasureTest, BadScoreIsTheLargestCheck) {
    BadChannelScanSummary scan;
    // The three channels separate the sign rules. T3 gets 4.2 from -4.2, so the first check counts
    // by size in either direction. T5 gets 0.5 although -3.0 and -2.0 are larger in size, so the
    // other two count only when positive. An absent check is skipped, as for T4.
    scan.channels.push_back({0, "T3", 0, -4.2, std::nullopt, 0, 3.1, 0});
    scan.channels.push_back({1, "T4", 0, 1.0, 2.5, 0, std::nullopt, 0});
    scan.channels.push_back({2, "T5", 0, 0.5, -3.0, 0, -2.0, 0});
    // No traces are needed, because the values come from the scan; the caption likewise names the
    // whole recording instead of the window.
    const auto measured = ElectrodeColourResult::measure(Choice::badScore, false, {}, scan, 0, 2);
    ASSERT_TRUE(measured);
    EXPECT_EQ(measured->values, (std::map<std::string, double>{{"T3", 4.2}, {"T4", 2.5}, {"T5", 0.5}}));
    EXPECT_EQ(measured->unit, "z");
    EXPECT_EQ(measured->caption, "Largest robust z of the bad-channel checks | whole recording");
    EXPECT_FALSE(measured->isLogarithmic);
}

TEST(ElectrodeColourMeasureTest, SplittingOverThreadsGivesTheSameValues) {
    std::vector<SignalTrace> traces;
    // Each trace has its own hum amplitude, from 0 to 11, so a line-noise value stored under
    // another trace's label would show up.
    for (int c = 0; c < 12; ++c) traces.push_back(trace("E" + std::to_string(c), 512, humming(512, 2, c)));
    FramePool pool(3);
    for (const Choice choice : {Choice::theta, Choice::lineNoise}) {
        const auto spread = ElectrodeColourResult::measure(choice, false, traces, std::nullopt, 0, 2, &pool);
        std::map<std::string, double> alone;
        for (const auto& t : traces) {
            const auto one = ElectrodeColourResult::measure(choice, false, {t}, std::nullopt, 0, 2);
            for (const auto& [label, value] : one->values) alone[label] = value;
        }
        // The maps are compared without a tolerance, so the split over threads may not change even
        // the rounding of a value.
        EXPECT_EQ(spread->values, alone);
        EXPECT_EQ(spread->values.size(), 12u);
    }
}

}  // namespace
}  // namespace nevo
