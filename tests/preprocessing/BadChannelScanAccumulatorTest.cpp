/*
 * Builds synthetic multichannel signals with known defects and checks the figures the scan reports
 * for them. Most scan cases follow one path: a signal is generated or altered per channel, cut
 * into consecutive windows, fed to a new accumulator in time order, and closed into a summary
 * whose per-channel and per-pair values are compared with hand-derived ones. The accumulator
 * carries state from window to window, so the order of windows and the places where runs are
 * broken affect the result. Noise comes from fixed seeds, which keeps the thresholds repeatable.
 * The statistics helpers and the neighbour search are also tested directly, without a signal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "preprocessing/BadChannelScanAccumulator.h"
#include "preprocessing/ScanStatistics.h"

using namespace nevo;

namespace {

using Signal = std::vector<std::vector<double>>;  // per channel, the whole stretch

// The limits -1000 and 1000 are the range that the clipping test works against. Leaving out the
// position makes an unplaced electrode, which takes no part in neighbour pairs.
BadChannelScanChannel channel(int index, std::optional<std::array<double, 3>> position = std::nullopt) {
    return {index, "E" + std::to_string(index), -1000, 1000, position};
}

// Numbers the channels from 0, so a channel's index equals its row in the signal. None of them has
// a position.
std::vector<BadChannelScanChannel> channels(int count) {
    std::vector<BadChannelScanChannel> out;
    for (int i = 0; i < count; ++i) out.push_back(channel(i));
    return out;
}

// Feeds whole windows, calling breakRuns() before the first and at every window listed in breaks.
BadChannelScanSummary scan(BadChannelScanAccumulator& accumulator, const Signal& signal,
                           const std::vector<std::size_t>& breaks = {}) {
    // The accumulator decides the window length. Integer division drops a tail that doesn't fill a
    // window, and the count comes from row 0, so every other row must be at least as long. An
    // empty signal throws at at(0).
    const auto n = static_cast<std::size_t>(accumulator.windowLength());
    const std::size_t windows = signal.at(0).size() / n;
    accumulator.breakRuns();
    std::vector<std::span<const double>> window(signal.size());
    for (std::size_t w = 0; w < windows; ++w) {
        if (std::find(breaks.begin(), breaks.end(), w) != breaks.end()) accumulator.breakRuns();
        // The spans are views into the signal rather than copies, so the signal must outlive this
        // loop. The window vector is reused, with one span per channel in channel order.
        for (std::size_t c = 0; c < signal.size(); ++c) window[c] = std::span(signal[c]).subspan(w * n, n);
        accumulator.add(window);
    }
    return accumulator.finish({"A note"}, 0, static_cast<double>(windows));
}

// Independent noise per channel plus a shared 10 Hz rhythm, so that channels correlate.
Signal eeg(int channelCount, double rate, double seconds, unsigned seed = 7, double noise = 5) {
    // Noise is drawn sample by sample and, within a sample, channel by channel. Changing the loop
    // order, the channel count or the seed gives different values, which can move results near a
    // threshold.
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal(0, noise);
    const auto length = static_cast<std::size_t>(rate * seconds);
    Signal signal(static_cast<std::size_t>(channelCount), std::vector<double>(length));
    for (std::size_t t = 0; t < length; ++t) {
        const double shared = 20 * std::sin(2 * std::numbers::pi * 10 * static_cast<double>(t) / rate);
        for (auto& row : signal) row[t] = shared + normal(generator);
    }
    return signal;
}

// Adds to the existing row instead of replacing it. The phase is zero at sample 0, so two rows
// given the same frequency receive identical waveforms and correlate.
void addSine(std::vector<double>& row, double rate, double frequency, double amplitude) {
    for (std::size_t t = 0; t < row.size(); ++t)
        row[t] += amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(t) / rate);
}

}  // namespace

// Quantiles interpolate between neighbours: for four values, 0.25 falls at position 0.75, between
// 1 and 2, giving 1.75. An empty input gives 0.
TEST(ScanStatistics, QuantilesMediansAndRobustZ) {
    const std::vector<double> sorted = {1, 2, 4, 8};
    EXPECT_DOUBLE_EQ(scanstats::sortedQuantile(sorted, 0.5), 3);
    EXPECT_DOUBLE_EQ(scanstats::sortedQuantile(sorted, 0.25), 1.75);
    EXPECT_DOUBLE_EQ(scanstats::sortedQuantile(sorted, 1), 8);
    EXPECT_EQ(scanstats::sortedQuantile({}, 0.5), 0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Only the finite values 1, 3 and 5 count, so the median is 3. With nothing finite left, the
    // result is 0 rather than NaN.
    EXPECT_DOUBLE_EQ(scanstats::median(std::vector<double>{5, nan, 1, inf, 3}), 3);
    EXPECT_EQ(scanstats::median(std::vector<double>{nan}), 0);

    const auto z = scanstats::robustZ(std::vector<double>{1, 2, 3, 4, 100});
    // median 3, absolute deviations {2, 1, 0, 1, 97}: MAD 1, scale 1.4826
    EXPECT_NEAR(z[0], -2 / 1.4826, 1e-12);
    EXPECT_NEAR(z[4], 97 / 1.4826, 1e-12);
    // The median is 2 and the deviations are {0, 0, 0, 7}, so the MAD is 0. There is no scale to
    // divide by, and every score becomes 0, even that of the 9.
    EXPECT_EQ(scanstats::robustZ(std::vector<double>{2, 2, 2, 9}), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_TRUE(scanstats::robustZ({}).empty());

    const std::vector<double> spectrum = {1, 2, 3, 4, 5};
    // Both band edges are included: bins 1 to 3 hold 2 + 3 + 4 = 9. Below, a band wider than the
    // spectrum is cut to its bins, and one that falls between two bins, 2.2 to 2.8, sums to 0.
    EXPECT_EQ(scanstats::bandSum(spectrum, 1, 1, 3), 9);
    EXPECT_EQ(scanstats::bandSum(spectrum, 1, 0.5, 2.5), 5);  // bins ceil(0.5)=1 .. floor(2.5)=2
    EXPECT_EQ(scanstats::bandSum(spectrum, 1, -3, 99), 15);
    EXPECT_EQ(scanstats::bandSum(spectrum, 1, 2.2, 2.8), 0);
}

// The window is the rate rounded down (250 samples at 250.5 Hz), where the bad-stretch scan
// rounds to the nearest (251).
TEST(BadChannelScanAccumulator, WindowAndTransformLengthsFollowTheRate) {
    struct Case {
        double rate;
        int window;
        int fft;
    };
    // The transform length is the window rounded up to a power of two: 256 stays 256, while 257
    // needs 512. At 1.5 Hz rounding down would leave one sample, so the window is held at 2.
    for (const Case c : {Case{256, 256, 256}, Case{250, 250, 256}, Case{250.5, 250, 256}, Case{2, 2, 2},
                         Case{1.5, 2, 2}, Case{257.9, 257, 512}}) {
        const BadChannelScanAccumulator accumulator(channels(2), c.rate);
        EXPECT_EQ(accumulator.windowLength(), c.window) << c.rate;
        EXPECT_EQ(accumulator.fftLength(), c.fft) << c.rate;
    }
}

TEST(BadChannelScanAccumulator, FlatRunsCountStepsAcrossWindowsAndBreakAtGaps) {
    constexpr double rate = 256;
    struct Case {
        const char* name;
        std::size_t flatStart;
        bool alternate;  // flat by 0.05 uV steps instead of identical samples
        std::vector<std::size_t> breaks;
        // A run is measured in steps between samples, so 2560 flat samples last 2559 / rate. The
        // break before window 5 cuts at sample 1280 and leaves two runs of 1280 samples, each with
        // 1279 steps; the longest run is reported, not their sum.
        double flatSeconds;
    };
    const Case cases[] = {
        {"identical samples", 300, false, {}, 2559 / rate},
        {"alternating by 0.05 uV", 300, true, {}, 2559 / rate},
        {"split by a gap at 5 s", 0, false, {5}, 1279 / rate},
    };
    for (const auto& c : cases) {
        // Noise of 30 makes steps as small as 0.05 uV rare, so the untouched channels form only
        // very short flat runs. Starting at sample 300 puts the flat part inside a window, so the
        // run has to survive window boundaries at both ends.
        Signal signal = eeg(3, rate, 12, 3, 30);
        for (std::size_t t = 0; t < 2560; ++t)
            signal[1][c.flatStart + t] = 7 + (c.alternate && t % 2 ? 0.05 : 0);
        BadChannelScanAccumulator accumulator(channels(3), rate);
        const auto summary = scan(accumulator, signal, c.breaks);
        EXPECT_DOUBLE_EQ(summary.channels[1].flatSeconds, c.flatSeconds) << c.name;
        EXPECT_LT(summary.channels[0].flatSeconds, 0.05) << c.name;
    }
}

TEST(BadChannelScanAccumulator, SamplesAtTheEdgeOfTheRangeCountAsClipped) {
    constexpr double rate = 64;
    // Range -1000 .. 1000: the margin is 2e-6.
    struct Case {
        double sample;
        bool clipped;
    };
    for (const Case c : {Case{1000, true}, Case{1000 - 1e-6, true}, Case{1000 - 1e-5, false},
                         Case{1200, true}, Case{-1000, true}, Case{-1000 + 1e-6, true}, Case{-999, false}}) {
        Signal signal = eeg(2, rate, 4);
        // Ten samples, at 0, 20, up to 180, are overwritten out of 4 * 64 = 256, hence the share
        // 10 / 256. The rest of the signal stays far from the limits.
        for (std::size_t t = 0; t < 10; ++t) signal[0][t * 20] = c.sample;
        BadChannelScanAccumulator accumulator(channels(2), rate);
        const auto summary = scan(accumulator, signal);
        EXPECT_DOUBLE_EQ(summary.channels[0].clippedShare, c.clipped ? 10.0 / 256 : 0) << c.sample;
        EXPECT_EQ(summary.channels[1].clippedShare, 0);
    }
}

TEST(BadChannelScanAccumulator, RateDecidesWhichSpectralMeasuresExist) {
    struct Case {
        double rate;
        bool highFrequency;
        bool lineNoise;
    };
    // At 100 Hz the highest frequency the samples can hold is exactly 50 Hz, and both measures are
    // absent. At 120 Hz it is 60 Hz, and both are present.
    for (const Case c :
         {Case{100, false, false}, Case{120, true, true}, Case{90, false, false}, Case{256, true, true}}) {
        BadChannelScanAccumulator accumulator(channels(4), c.rate);
        const auto summary = scan(accumulator, eeg(4, c.rate, 6));
        for (const auto& values : summary.channels) {
            EXPECT_EQ(values.highFrequencyZ.has_value(), c.highFrequency) << c.rate;
            EXPECT_EQ(values.lineNoiseZ.has_value(), c.lineNoise) << c.rate;
        }
        EXPECT_EQ(summary.windowCount, 6);
        EXPECT_EQ(summary.sampleRate, c.rate);
    }
}

TEST(BadChannelScanAccumulator, NoisyChannelsStandOutOnTheirOwnMeasure) {
    constexpr double rate = 256;
    // Each defect affects a minority of the eight channels, so the median and MAD behind a z-score
    // still describe ordinary channels. Scaling a channel by 8 changes its spread but not its
    // correlation with the others.
    Signal signal = eeg(8, rate, 20);
    for (auto& sample : signal[1]) sample *= 8;  // loud
    addSine(signal[3], rate, 50, 40);            // mains at 50 Hz
    addSine(signal[4], rate, 60, 40);            // mains at 60 Hz
    std::mt19937 generator(11);
    std::normal_distribution<double> normal(0, 1);
    // Muscle-like noise: a rising high-frequency part from a first difference of white noise.
    double previous = 0;
    // A first difference weakens slow parts and strengthens fast ones, so the added power grows
    // with frequency. The previous value must be carried over in sample order.
    for (auto& sample : signal[5]) {
        const double white = 40 * normal(generator);
        sample += white - previous;
        previous = white;
    }
    BadChannelScanAccumulator accumulator(channels(8), rate);
    const auto summary = scan(accumulator, signal);
    EXPECT_GT(summary.channels[1].deviationZ, 5);
    EXPECT_GT(*summary.channels[3].lineNoiseZ, 10);
    EXPECT_GT(*summary.channels[4].lineNoiseZ, 10);
    EXPECT_GT(*summary.channels[5].highFrequencyZ, 10);
    for (const int quiet : {0, 2, 6, 7}) {
        EXPECT_LT(std::abs(summary.channels[quiet].deviationZ), 3) << quiet;
        EXPECT_LT(std::abs(*summary.channels[quiet].lineNoiseZ), 3) << quiet;
        EXPECT_LT(std::abs(*summary.channels[quiet].highFrequencyZ), 3) << quiet;
        EXPECT_EQ(summary.channels[quiet].uncorrelatedShare, 0) << quiet;
    }
    EXPECT_EQ(summary.notChecked, std::vector<std::string>{"A note"});
}

TEST(BadChannelScanAccumulator, CorrelationIsJudgedBelow50HzAbove100HzRate) {
    constexpr double rate = 256;
    // Three channels share a 10 Hz rhythm, drowned by loud tones above 50 Hz that differ per
    // channel; a fourth holds only its own tones. The low-pass keeps the first three correlated.
    Signal signal(4, std::vector<double>(static_cast<std::size_t>(rate * 8)));
    // The tones lie at 70 to 97 Hz and 101 to 122 Hz, all below the 128 Hz limit of this rate.
    // Each has 400 times the power of the 10 Hz rhythm, so without the low-pass the first three
    // channels would correlate at only about 0.001.
    for (int c = 0; c < 4; ++c) {
        if (c < 3) addSine(signal[c], rate, 10, 10);
        addSine(signal[c], rate, 70 + 9 * c, 200);
        addSine(signal[c], rate, 101 + 7 * c, 200);
    }
    // Gives the fourth channel a low-frequency part of its own, so it is judged on a real but
    // unshared rhythm after filtering rather than on near silence.
    addSine(signal[3], rate, 6, 10);
    BadChannelScanAccumulator accumulator(channels(4), rate);
    const auto summary = scan(accumulator, signal);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(summary.channels[c].uncorrelatedShare, 0) << c;
    EXPECT_EQ(summary.channels[3].uncorrelatedShare, 1);
}

TEST(BadChannelScanAccumulator, ZeroChannelAndSingleChannel) {
    constexpr double rate = 256;
    Signal signal = eeg(4, rate, 5);
    std::fill(signal[2].begin(), signal[2].end(), 0.0);
    BadChannelScanAccumulator accumulator(channels(4), rate);
    const auto summary = scan(accumulator, signal);
    // A channel of zeros counts as uncorrelated in every window and has no line-noise score, so
    // that optional must be tested before it is read. The other channels keep theirs.
    EXPECT_EQ(summary.channels[2].uncorrelatedShare, 1);
    EXPECT_FALSE(summary.channels[2].lineNoiseZ.has_value());
    EXPECT_TRUE(summary.channels[1].lineNoiseZ.has_value());
    EXPECT_DOUBLE_EQ(summary.channels[2].flatSeconds, (5 * 256 - 1) / rate);

    // A lone channel has no partner to compare with, which counts as a share of 0 rather than 1.
    // Its own spread is also the median, so its deviation is 0.
    BadChannelScanAccumulator single(channels(1), rate);
    const auto alone = scan(single, Signal{signal[0]});
    EXPECT_EQ(alone.channels[0].uncorrelatedShare, 0);
    EXPECT_EQ(alone.channels[0].deviationZ, 0);
}

TEST(BadChannelScanAccumulator, EqualSpreadsGiveZeroDeviation) {
    constexpr double rate = 128;
    Signal signal(5, std::vector<double>(static_cast<std::size_t>(rate * 4)));
    // At 7 to 11 Hz each sine completes whole cycles in a 128-sample window, so no partial cycle
    // alters its spread. The check is for exactly 0: tiny rounding differences must not be scaled
    // up into a score.
    for (int c = 0; c < 5; ++c) addSine(signal[c], rate, 7 + c, 30);  // same amplitude, so the same spread
    BadChannelScanAccumulator accumulator(channels(5), rate);
    for (const auto& values : scan(accumulator, signal).channels) EXPECT_EQ(values.deviationZ, 0);
}

TEST(BadChannelScanAccumulator, NeighbourPairsAndBridging) {
    // Six electrodes on a small ring near the vertex, two far away and one without a position.
    std::vector<BadChannelScanChannel> list;
    for (int i = 0; i < 6; ++i) {
        const double angle = 2 * std::numbers::pi * i / 6;
        const double x = 0.3 * std::cos(angle), y = 0.3 * std::sin(angle);
        // The height places each electrode on the unit sphere. Ring neighbours are 0.3 apart, the
        // next ones about 0.52 and opposite ones 0.6, which settles which four are nearest.
        list.push_back(channel(10 + i, std::array<double, 3>{x, y, std::sqrt(1 - x * x - y * y)}));
    }
    list.push_back(channel(20, std::array<double, 3>{1, 0, 0}));
    list.push_back(channel(21, std::array<double, 3>{0, 1, 0}));
    list.push_back(channel(22));
    // Pairs hold positions in the list, 0 to 5 here, not the channel numbers 10 to 15. The two far
    // electrodes appear in no pair, so being among the nearest is not enough; distance is limited
    // too.
    const auto pairs = neighbourPairs(list);
    // Each ring electrode keeps its four nearest: all but the opposite one.
    std::vector<std::pair<int, int>> expected;
    // Of the 15 possible ring pairs, the three opposite ones drop out and 12 remain. The
    // comparison also fixes the order: smaller position first, then sorted by first and second.
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            if (j - i != 3) expected.emplace_back(i, j);
    EXPECT_EQ(pairs, expected);
    EXPECT_TRUE(neighbourPairs(channels(4)).empty());

    constexpr double rate = 128;
    Signal signal = eeg(9, rate, 6);
    signal[4] = signal[1];  // wired together
    BadChannelScanAccumulator accumulator(list, rate);
    const auto summary = scan(accumulator, signal);
    ASSERT_EQ(summary.pairs.size(), expected.size());
    for (const auto& pair : summary.pairs) {
        if (pair.first == 11 && pair.second == 14) {
            EXPECT_EQ(pair.ratio, 0);
        } else {
            EXPECT_NEAR(pair.ratio, 1, 0.2) << pair.first << "-" << pair.second;
        }
    }
    // Without positions there is nothing to compare.
    BadChannelScanAccumulator unplaced(channels(3), rate);
    EXPECT_TRUE(scan(unplaced, eeg(3, rate, 2)).pairs.empty());
}

TEST(BadChannelScanAccumulator, WindowsHoldingNaNAreLeftOutOfTheMedians) {
    constexpr double rate = 256;
    Signal signal = eeg(6, rate, 9);
    for (auto& sample : signal[0]) sample *= 8;
    // Sample 700 falls in window 2 and sample 1500 in window 5, so each affected channel still has
    // eight usable windows out of nine. Those windows must not count as uncorrelated either.
    signal[2][700] = std::numeric_limits<double>::quiet_NaN();
    signal[0][1500] = std::numeric_limits<double>::infinity();
    BadChannelScanAccumulator accumulator(channels(6), rate);
    const auto summary = scan(accumulator, signal);
    for (std::size_t c = 0; c < 6; ++c) {
        const auto& values = summary.channels[c];
        EXPECT_TRUE(std::isfinite(values.deviationZ)) << c;
        EXPECT_TRUE(std::isfinite(*values.highFrequencyZ)) << c;
        EXPECT_TRUE(std::isfinite(*values.lineNoiseZ)) << c;
        EXPECT_EQ(values.uncorrelatedShare, 0) << c;
    }
    EXPECT_GT(summary.channels[0].deviationZ, 5);
    // No sample gives no share and no spread.
    BadChannelScanAccumulator empty(channels(3), rate);
    // Finishing without any window must not divide by zero. The high-frequency score is absent
    // here although the 256 Hz rate would allow it.
    const auto none = empty.finish({}, 5, 0);
    EXPECT_EQ(none.windowCount, 0);
    EXPECT_EQ(none.rangeStart, 5);
    for (const auto& values : none.channels) {
        EXPECT_EQ(values.clippedShare, 0);
        EXPECT_EQ(values.uncorrelatedShare, 0);
        EXPECT_EQ(values.flatSeconds, 0);
        EXPECT_FALSE(values.highFrequencyZ.has_value());
    }
}
