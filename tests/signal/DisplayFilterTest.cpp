/*
 * Exercises the preview filters on small synthetic traces: the high-pass, low-pass and notch
 * stages one at a time, the chain that runs them in that order over a list of traces, then
 * block-average downsampling, the min/max envelope and trace placement. The chain is compared with
 * direct calls to the stage functions, so a change in one stage moves both sides together. Samples
 * are compared exactly as doubles, except for the notch on a constant input, which means that even
 * a reordering of the arithmetic fails. The tests share no state, only the input builders at the
 * top.
 */
#include "signal/DisplayFilter.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace nevo {
namespace {

// Gives the metadata values that can be recognised again, so that a whole-trace comparison notices
// a field that was lost or swapped. The start agrees with the first sample index only at 256 Hz:
// 12.5 s * 256 = 3200. Another rate leaves the index as it is.
SignalTrace traceOf(std::vector<double> samples, double rate) {
    SignalTrace t;
    t.channelIndex = 3;
    t.label = "O1";
    t.sampleRate = rate;
    t.startTime = 12.5;
    t.samples = std::move(samples);
    t.unit = "uV";
    t.originalUnit = "mV";
    t.unitScaleToMicrovolts = 1000;
    t.firstSampleIndex = 3200;
    t.requestedStartTime = 12;
    t.requestedEndTime = 22;
    t.edfTimeOriginSeconds = 0.25;
    t.derivedChannelID = "row";
    t.pieces = std::vector<SignalTracePiece>{{0, 12.5, 3200}};
    return t;
}

// Not a straight line but a sine of amplitude 100 around 40. The offset gives the high-pass a
// constant part to remove, and the first sample is exactly 40.
std::vector<double> ramp(std::size_t n) {
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = std::sin(0.37 * static_cast<double>(i)) * 100 + 40;
    return x;
}

// Leaves the cut-offs and the notch quality at the defaults of FilterSettings. The settings test
// below expects those defaults to act as 0.5 Hz and 70 Hz, so changing them breaks it.
FilterSettings bandPassWithNotch() {
    FilterSettings s;
    s.kind = PreviewFilterKind::bandPass;
    s.highPassEnabled = true;
    s.lowPassEnabled = true;
    s.notchHz = 50;
    return s;
}

TEST(DisplayFilterTest, ShortTracesAndEmptyInput) {
    EXPECT_TRUE(applyDisplayFilter({}, bandPassWithNotch()).empty());
    FilterSettings all = bandPassWithNotch();
    all.downsample = DownsampleOption::hz10;
    // A single sample passes through the whole chain unchanged, and its rate stays 256 although 10
    // Hz was asked for.
    const SignalTrace one = traceOf({42}, 256);
    EXPECT_EQ(applyDisplayFilter({one}, all), std::vector<SignalTrace>{one});

    // Two samples are high- and low-passed but never notched.
    const std::vector<double> two{5, 9};
    // The high-pass output starts at 0 whatever the first sample is, and the low-pass already
    // moves the second sample away from 9.
    EXPECT_EQ(highPassFirstOrder(two, 256, 1)[0], 0);
    EXPECT_NE(lowPassFirstOrder(two, 256, 1)[1], 9);
    EXPECT_EQ(notchBiquad(two, 256, 50, 30), two);
}

TEST(DisplayFilterTest, CutOffsMustLieBelowHalfTheRate) {
    const std::vector<double> x = ramp(64);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The bound is strict: at 256 Hz a frequency of 128 returns the input, while 127.9 filters.
    // NaN is listed because it fails every ordered comparison, so a check written only as "fc >=
    // rate / 2" would let it through.
    for (const double fc : {128.0, 0.0, -1.0, nan}) {
        EXPECT_EQ(highPassFirstOrder(x, 256, fc), x) << fc;
        EXPECT_EQ(lowPassFirstOrder(x, 256, fc), x) << fc;
        EXPECT_EQ(notchBiquad(x, 256, fc, 30), x) << fc;
    }
    EXPECT_NE(highPassFirstOrder(x, 256, 127.9), x);
    EXPECT_NE(lowPassFirstOrder(x, 256, 127.9), x);
    EXPECT_NE(notchBiquad(x, 256, 127.9, 30), x);
}

TEST(DisplayFilterTest, ConstantInputs) {
    // A constant page is the extreme case of an electrode offset: the high-pass must give 0 from
    // the first sample on, and the low-pass must start at the level itself rather than climb to it
    // from 0.
    const std::vector<double> dc(300, -812.5);
    for (const double v : highPassFirstOrder(dc, 256, 0.5)) EXPECT_EQ(v, 0);
    for (const double v : lowPassFirstOrder(dc, 256, 30)) EXPECT_EQ(v, -812.5);
    // The notch starts in its steady state: a DC-coupled page does not ring at its start.
    for (const double v : notchBiquad(dc, 256, 50, 30)) EXPECT_NEAR(v, -812.5, 1e-9);
    EXPECT_EQ(highPassFirstOrder(ramp(10), 256, 3)[0], 0);
}

TEST(DisplayFilterTest, LegacyAndExplicitNotchSettings) {
    const SignalTrace t = traceOf(ramp(512), 256);
    FilterSettings legacy;
    legacy.kind = PreviewFilterKind::notch60;
    // The kind notch60 wins over this 50 here: the result is the 60 Hz notch with a quality of 30.
    legacy.notchHz = 50;
    EXPECT_EQ(applyDisplayFilter({t}, legacy)[0].samples, notchBiquad(t.samples, 256, 60, 30));

    // The kind is still notch60 in this copy, yet with both pass filters explicitly off and no
    // notch frequency nothing is filtered.
    FilterSettings explicitOff = legacy;
    explicitOff.notchHz.reset();
    explicitOff.highPassEnabled = false;
    explicitOff.lowPassEnabled = false;
    EXPECT_EQ(applyDisplayFilter({t}, explicitOff)[0].samples, t.samples);

    FilterSettings q = bandPassWithNotch();
    q.notchQ = 12;
    // Nested calls run from the inside out: high-pass, low-pass, then notch. The order matters
    // because the comparison is exact.
    const auto expected =
        notchBiquad(lowPassFirstOrder(highPassFirstOrder(t.samples, 256, 0.5), 256, 70), 256, 50, 12);
    EXPECT_EQ(applyDisplayFilter({t}, q)[0].samples, expected);
}

TEST(DisplayFilterTest, ChainEqualsTheStagesOneAfterAnotherBitForBit) {
    // Seven of the eight on/off combinations; the one left out has every stage off.
    struct Case {
        bool highPass, lowPass;
        std::optional<double> notch;
    } cases[] = {{true, true, 50},           {true, false, 50},  {false, true, 60},
                 {true, true, std::nullopt}, {false, false, 50}, {true, false, std::nullopt},
                 {false, true, std::nullopt}};
    const std::vector<double> x = ramp(2048);
    for (const Case& c : cases) {
        FilterSettings s;
        s.kind = PreviewFilterKind::bandPass;
        s.highPassEnabled = c.highPass;
        s.lowPassEnabled = c.lowPass;
        s.notchHz = c.notch;
        std::vector<double> expected = x;
        // The settings decide here which stages run, with the same queries for each case, so the
        // expected side follows their rules for defaults instead of repeating them.
        if (s.isHighPassOn()) expected = highPassFirstOrder(expected, 256, s.highPassHz);
        if (s.isLowPassOn()) expected = lowPassFirstOrder(expected, 256, s.lowPassHz);
        if (s.effectiveNotchHz())
            expected = notchBiquad(expected, 256, *s.effectiveNotchHz(), s.effectiveNotchQ());
        const SignalTrace out = applyDisplayFilter({traceOf(x, 256)}, s)[0];
        ASSERT_EQ(out.samples.size(), expected.size());
        // ASSERT stops at the first differing sample, which is the useful one: in a recursive
        // filter a difference carries on into later samples.
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(out.samples[i], expected[i])
                << "sample " << i << " hp " << c.highPass << " lp " << c.lowPass;
    }
}

TEST(DisplayFilterTest, ChainKeepsEveryOtherFieldAndTheInput) {
    FilterSettings s = bandPassWithNotch();
    s.downsample = DownsampleOption::hz128;
    const SignalTrace t = traceOf(ramp(1001), 256);
    const SignalTrace before = t;
    const SignalTrace out = applyDisplayFilter({t}, s)[0];
    EXPECT_EQ(t, before);
    EXPECT_EQ(out.sampleRate, 128);
    // 1001 samples make 500 blocks of two; the last sample fills no block and is dropped.
    EXPECT_EQ(out.samples.size(), 500u);
    // Only the samples and the rate may differ from the input, so these two are copied over and
    // all that is left must compare equal.
    SignalTrace expected = t;
    expected.samples = out.samples;
    expected.sampleRate = 128;
    EXPECT_EQ(out, expected);
}

TEST(DisplayFilterTest, DownsamplingBlocks) {
    const std::vector<double> x = ramp(1001);
    const DownsampledSamples half = downsampleBlockAverage(x, DownsampleOption::hz128, 256);
    // The samples are low-passed at 0.45 times the target rate before averaging: 0.45 * 128 = 57.6
    // here, and 0.45 * 10 = 4.5 in the cases below.
    const std::vector<double> y = lowPassFirstOrder(x, 256, 57.6);
    ASSERT_EQ(half.samples.size(), 500u);
    EXPECT_EQ(half.sampleRate, 128);
    EXPECT_EQ(half.samples[499], (y[998] + y[999]) / 2);

    // A target at or above the trace's own rate never upsamples: samples and rate come back as
    // they were.
    for (const auto option : {DownsampleOption::hz512, DownsampleOption::hz256, DownsampleOption::native}) {
        const DownsampledSamples same = downsampleBlockAverage(x, option, 256);
        EXPECT_EQ(same.samples, x);
        EXPECT_EQ(same.sampleRate, 256);
    }

    const DownsampledSamples tenth = downsampleBlockAverage(ramp(250), DownsampleOption::hz10, 250);
    ASSERT_EQ(tenth.samples.size(), 10u);
    const std::vector<double> z = lowPassFirstOrder(ramp(250), 250, 4.5);
    double sum = 0;
    // 250 / 10 gives blocks of 25, so output sample 1 averages z[25] to z[49]. Summing upwards and
    // dividing once matters for the exact comparison.
    for (int k = 25; k < 50; ++k) sum += z[k];
    EXPECT_EQ(tenth.samples[1], sum / 25);

    // 250 Hz to 64 Hz: blocks of 3 and 4 samples alternate.
    EXPECT_EQ(downsampleBlockAverage(ramp(250), DownsampleOption::hz64, 250).samples.size(), 64u);

    const DownsampledSamples infinite =
        downsampleBlockAverage(x, DownsampleOption::hz10, std::numeric_limits<double>::infinity());
    EXPECT_EQ(infinite.samples, x);

    const std::vector<double> three{1, 2, 3};
    const auto w = lowPassFirstOrder(three, 256, 4.5);
    // A full block would span 25.6 samples. With only three present the result is their average,
    // not an empty trace.
    const DownsampledSamples single = downsampleBlockAverage(three, DownsampleOption::hz10, 256);
    ASSERT_EQ(single.samples.size(), 1u);
    EXPECT_EQ(single.samples[0], (w[0] + w[1] + w[2]) / 3);
    EXPECT_EQ(single.sampleRate, 10);
}

TEST(DisplayFilterTest, MinMaxEnvelope) {
    const std::vector<double> x{3, -1, 4, 1, -5, 9, 2, 6, 5, -3};
    // Ten samples in four columns give blocks of three, with the last one holding only -3, hence
    // equal minimum and maximum.
    const auto four = minMaxEnvelope(x, 4);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0], (MinMaxPair{-1, 4}));
    EXPECT_EQ(four[1], (MinMaxPair{-5, 9}));
    EXPECT_EQ(four[3], (MinMaxPair{-3, -3}));
    // More columns than samples yield one pair per sample, so callers must use the returned size
    // and not the one they asked for.
    const auto twenty = minMaxEnvelope(x, 20);
    ASSERT_EQ(twenty.size(), 10u);
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(twenty[i], (MinMaxPair{x[i], x[i]}));
    EXPECT_TRUE(minMaxEnvelope(x, 0).empty());
    EXPECT_TRUE(minMaxEnvelope(x, -2).empty());
    EXPECT_TRUE(minMaxEnvelope({}, 4).empty());
}

TEST(DisplayFilterTest, TracePlacement) {
    const SignalTrace t = traceOf(ramp(20), 256);
    const auto placed = tracePlacement(t, 10, 30);
    ASSERT_TRUE(placed);
    EXPECT_EQ(*placed, (TracePlacement{12.5, 256, 20, 10, 30}));
    EXPECT_FALSE(tracePlacement(traceOf({}, 256), 10, 30));
    EXPECT_FALSE(tracePlacement(t, 10, 0));
    EXPECT_FALSE(tracePlacement(traceOf({1}, 0), 10, 30));
    // Both arguments are finite, but their sum and product overflow to infinity, and no placement
    // is returned.
    EXPECT_FALSE(tracePlacement(t, std::numeric_limits<double>::max(), std::numeric_limits<double>::max()));
}

}  // namespace
}  // namespace nevo
