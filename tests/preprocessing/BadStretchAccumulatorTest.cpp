/*
 * Feeds synthetic signals to the accumulator that finds stretches where many channels are loud at
 * once, and checks the stretches derived from its summary. Data flows from beginSegment() through
 * repeated add() calls, which filter and cut the samples into windows of about one second, to
 * summary() and then badStretches(), which applies a sensitivity. The signals are noise from a
 * fixed seed plus sine bursts at known windows, so expected times and shares can be worked out by
 * hand. The last test skips the accumulator and builds a summary directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "base/json/Json.h"
#include "preprocessing/BadStretchAccumulator.h"

using namespace nevo;

namespace {

using Signal = std::vector<std::vector<double>>;

// The fixed seed makes the same noise in each run on a given standard library. With a spread of
// 10, the bursts of 200 or 300 added by tests stand far above it.
Signal noise(int channelCount, std::size_t length, unsigned seed = 5) {
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal(0, 10);
    Signal signal(static_cast<std::size_t>(channelCount), std::vector<double>(length));
    for (auto& row : signal)
        for (auto& sample : row)
            sample = normal(generator) + 100;  // an offset the filter must not see as a step
    return signal;
}

// Feeds samples [from, to) of every channel, in chunks of the given lengths (repeated).
void feed(BadStretchAccumulator& accumulator, const Signal& signal, std::size_t from, std::size_t to,
          const std::vector<std::size_t>& chunks) {
    std::vector<std::span<const double>> chunk(signal.size());
    std::size_t k = 0;
    for (std::size_t pos = from; pos < to; ++k) {
        // Chunk lengths are reused in a cycle and the last one is cut at the end: lengths {1000,
        // 3} over 1500 samples give 1000, 3 and 497. A length of 0 must not be passed, as a list
        // of zeros would never advance.
        const std::size_t length = std::min(chunks[k % chunks.size()], to - pos);
        // The spans point into the signal without copying it, and every channel gets the same
        // stretch of samples.
        for (std::size_t c = 0; c < signal.size(); ++c) chunk[c] = std::span(signal[c]).subspan(pos, length);
        accumulator.add(chunk);
        pos += length;
    }
}

// Starts at 1, so the channel indexes differ from the row numbers 0, 1, 2 and a mix-up of the two
// would show.
std::vector<std::int64_t> indexes(int count) {
    std::vector<std::int64_t> out;
    for (int i = 0; i < count; ++i) out.push_back(i + 1);
    return out;
}

}  // namespace

TEST(ButterworthHighPass, CoefficientsAndClampedCutoff) {
    // The array holds the three numerator coefficients and then the two of the denominator, whose
    // leading 1 is left out. At DC the delay term is 1, so the gain is the plain sum of the one
    // over the other.
    const auto c = butterworthHighPass(1, 256);
    // Gain 0 at DC, 1 at Nyquist, 1/sqrt(2) at the cutoff.
    EXPECT_NEAR((c[0] + c[1] + c[2]) / (1 + c[3] + c[4]), 0, 1e-15);
    // At Nyquist the delay term is -1, which flips the sign of the middle coefficients.
    EXPECT_NEAR((c[0] - c[1] + c[2]) / (1 - c[3] + c[4]), 1, 1e-12);
    // A cutoff of 90 Hz at a rate of 100 lies above Nyquist (50) and is brought down to 45. 40 Hz
    // still gives its own coefficients, so the clamp leaves lower cutoffs alone.
    EXPECT_EQ(butterworthHighPass(90, 100), butterworthHighPass(45, 100));
    EXPECT_NE(butterworthHighPass(40, 100), butterworthHighPass(45, 100));
}

TEST(BadStretchAccumulator, WindowLengthIsTheRoundedRate) {
    struct Case {
        double rate;
        int window;
    };
    // 250.4 rounds down and 250.5 up. A rate of 1 would round to a window of one sample; the
    // smallest allowed length is 2.
    for (const Case c :
         {Case{256, 256}, Case{250.4, 250}, Case{250.5, 251}, Case{2.4, 2}, Case{2.6, 3}, Case{1, 2}})
        EXPECT_EQ(BadStretchAccumulator(8, c.rate).windowLength(), c.window) << c.rate;
}

TEST(BadStretchAccumulator, ChunkBoundariesDoNotChangeTheResult) {
    constexpr double rate = 256;
    // 40 whole windows and 77 samples more, which is under half a window and therefore not
    // counted.
    Signal signal = noise(9, 256 * 40 + 77);
    // A burst in four of the nine channels during seconds 20 and 21. Without it the summary could
    // hold no windows, and comparing the runs would prove little.
    for (int c = 0; c < 4; ++c)
        for (std::size_t t = 256 * 20; t < 256 * 22; ++t)
            signal[c][t] += 30 * std::sin(0.9 * static_cast<double>(t));
    const auto run = [&](const std::vector<std::size_t>& chunks) {
        BadStretchAccumulator accumulator(9, rate);
        accumulator.beginSegment(3);
        feed(accumulator, signal, 0, signal[0].size(), chunks);
        return accumulator.summary(indexes(9), {12}, 3, 40.3);
    };
    const auto onePass = run({signal[0].size()});
    EXPECT_EQ(onePass.windowCount, 40);
    EXPECT_FALSE(onePass.windows.empty());
    // The comparison has no tolerance, so filter state and a half-filled window must carry over
    // exactly from one add() to the next, even with one sample per call. The uneven lengths
    // further down cut windows at changing places.
    EXPECT_EQ(run({1}), onePass);
    EXPECT_EQ(run({256}), onePass);
    EXPECT_EQ(run({1000, 3, 17, 4096}), onePass);
    EXPECT_EQ(onePass.leftOut, std::vector<std::int64_t>{12});
    EXPECT_EQ(onePass.channelIndexes, indexes(9));
}

TEST(BadStretchAccumulator, LoudBurstInManyChannelsBecomesOneStretch) {
    constexpr double rate = 200;
    Signal signal = noise(10, 200 * 60);
    // The burst runs from 30 to 32 s and fills two windows of 200 samples exactly.
    for (int c = 0; c < 4; ++c)
        for (std::size_t t = 200 * 30; t < 200 * 32; ++t)
            signal[c][t] += 200 * std::sin(0.7 * static_cast<double>(t) + c);
    BadStretchAccumulator accumulator(10, rate);
    accumulator.beginSegment(0);
    feed(accumulator, signal, 0, signal[0].size(), {200 * 7});
    const auto summary = accumulator.summary(indexes(10), {}, 0, 60);
    EXPECT_EQ(summary.windowCount, 60);
    EXPECT_EQ(summary.version, 1);
    EXPECT_EQ(summary.sampleRate, rate);
    for (const auto sensitivity : kAllBadChannelSensitivities) {
        // The two neighbouring windows must merge into one stretch of 2 s, with a share of 4 out
        // of 10 channels. A longer stretch would mean that the filter's decay after the burst had
        // flagged the next window.
        const auto stretches = badStretches(summary, sensitivity);
        ASSERT_EQ(stretches.size(), 1u);
        EXPECT_NEAR(stretches[0].start, 30, 1e-9);
        EXPECT_NEAR(stretches[0].duration, 2, 1e-9);
        EXPECT_DOUBLE_EQ(stretches[0].channelShare, 0.4);
        EXPECT_GT(stretches[0].largestZ, 6);
    }
}

TEST(BadStretchAccumulator, SegmentsCloseHalfWindowsAndDropShorterLeftovers) {
    constexpr double rate = 256;
    const Signal signal = noise(8, 256 * 30);
    {
        // Two segments of 9.2 s: 9 windows each, the 0.2 s leftovers dropped.
        BadStretchAccumulator accumulator(8, rate);
        accumulator.beginSegment(0);
        // 2355 samples are 9 windows of 256 (2304) and 51 left over, fewer than the 128 that make
        // half a window.
        feed(accumulator, signal, 0, 2355, {600});
        accumulator.beginSegment(15);
        feed(accumulator, signal, 2355, 4710, {600});
        EXPECT_EQ(accumulator.summary(indexes(8), {}, 0, 24.2).windowCount, 18);
    }
    {
        // A segment of 0.5 s (128 samples) is closed as one short window when the next begins.
        BadStretchAccumulator accumulator(8, rate);
        accumulator.beginSegment(0);
        feed(accumulator, signal, 0, 128, {128});
        accumulator.beginSegment(2);
        // No sample of the new segment has arrived yet, so the time reached is the segment's own
        // start.
        EXPECT_DOUBLE_EQ(accumulator.flush(), 2);
        // One sample short of half a window, where the 128 samples before were just enough. The
        // pair pins the rule down: half a window is kept, anything less is dropped.
        feed(accumulator, signal, 128, 128 + 127, {127});
        EXPECT_DOUBLE_EQ(accumulator.flush(), 2 + 127 / rate);  // dropped, but its time counts
        const auto summary = accumulator.summary(indexes(8), {}, 0, 3);
        EXPECT_EQ(summary.windowCount, 1);
    }
}

TEST(BadStretchAccumulator, WindowTimesFollowTheRate) {
    // The window is 250 samples long, which at this rate lasts 250 / 250.4, about 0.9984 s and not
    // a full second.
    constexpr double rate = 250.4;
    Signal signal = noise(8, 250 * 30);
    // Make every third window loud in all channels, so window times show in the summary.
    for (std::size_t c = 0; c < signal.size(); ++c)
        for (std::size_t w = 2; w < 30; w += 3)
            for (std::size_t t = w * 250; t < (w + 1) * 250; ++t)
                signal[c][t] += 300 * std::sin((0.5 + 0.1 * static_cast<double>(c)) * static_cast<double>(t));
    BadStretchAccumulator accumulator(8, rate);
    accumulator.beginSegment(1);
    feed(accumulator, signal, 0, signal[0].size(), {999});
    const auto summary = accumulator.summary(indexes(8), {}, 1, 30);
    // With no stored windows the loop below would check nothing and still pass.
    ASSERT_FALSE(summary.windows.empty());
    for (const auto& window : summary.windows) {
        EXPECT_NEAR(window.duration, 250 / rate, 1e-12);
        // Turns the start time back into a window number, counted from the segment start at 1 s.
        // If windows were taken as exactly one second long, window 29 would be off by about 0.046
        // s, far beyond the tolerance.
        const double index = (window.start - 1) / (250 / rate);
        EXPECT_NEAR(index, std::round(index), 1e-9);
        EXPECT_EQ(static_cast<long>(std::round(index)) % 3, 2);
    }
}

TEST(BadStretchAccumulator, SilentAndNaNSamplesStayBounded) {
    constexpr double rate = 128;
    Signal signal = noise(8, 128 * 30);
    std::fill(signal[0].begin(), signal[0].end(), 0.0);  // RMS 0: log(1e-9) in every window, z 0
    // Sample 1000 falls in window 7 (samples 896 to 1023), in the middle of the recording. A NaN
    // that entered a recursive filter would stay in its state and spoil all later samples of the
    // channel.
    signal[3][1000] = std::numeric_limits<double>::quiet_NaN();
    signal[5][0] = std::numeric_limits<double>::infinity();  // the offset comes from the first number
    BadStretchAccumulator accumulator(8, rate);
    accumulator.beginSegment(0);
    feed(accumulator, signal, 0, signal[0].size(), {500});
    const auto summary = accumulator.summary(indexes(8), {}, 0, 30);
    EXPECT_EQ(summary.windowCount, 30);
    for (const auto& window : summary.windows) {
        EXPECT_TRUE(std::isfinite(window.largestZ));
        // Entry 1 is the count for the standard sensitivity. At most one channel may be over it,
        // so broken samples in single channels cannot pass for a stretch.
        EXPECT_LT(window.over[1], 2);
    }
    EXPECT_TRUE(badStretches(summary, BadChannelSensitivity::strict).empty());
}

TEST(BadStretchScanSummary, StretchesPerSensitivity) {
    // The arguments are the start, the number of channels over the z limit for lenient, standard
    // and strict in that order, and the largest z. The duration is fixed at 1 s.
    const auto window = [](double start, std::vector<std::int64_t> over, double z) {
        return BadStretchScanSummary::Window{start, 1, std::move(over), z};
    };
    BadStretchScanSummary summary;
    summary.channelIndexes = indexes(10);
    // The count covers all 30 windows, while the list below holds just the six that had something
    // to store.
    summary.windowCount = 30;
    summary.windows = {
        window(3, {0, 3, 3}, 5.5),  // 3 > 2.5 channels over z 5: flagged at standard
        window(5, {0, 2, 4}, 5.5),  // 2 channels: only strict
        window(12, {0, 3, 4}, 5.2), window(13, {1, 4, 6}, 6.4),  // one stretch of 2 s
        window(15, {1, 1, 5}, 7),                                // one channel z 7, four z 4.5: strict only
        window(16, {9, 9}, 9),                                   // a stored window without a strict count
    };
    const auto standard = badStretches(summary, BadChannelSensitivity::standard);
    // The fields are start, duration, channel share and largest z. A merged stretch takes the
    // highest share and z of its windows: 12 and 13 have 3 and 4 of 10 channels, giving 0.4, and z
    // 5.2 and 6.4, giving 6.4.
    const std::vector<BadStretch> expectedStandard = {{3, 1, 0.3, 5.5}, {12, 2, 0.4, 6.4}, {16, 1, 0.9, 9}};
    EXPECT_EQ(standard, expectedStandard);
    const auto strict = badStretches(summary, BadChannelSensitivity::strict);
    // Windows 13 and 15 are both flagged but stay apart, because second 14 lies between them.
    // Window 16 has no third count and is passed over instead of being read out of range.
    const std::vector<BadStretch> expectedStrict = {
        {3, 1, 0.3, 5.5}, {5, 1, 0.4, 5.5}, {12, 2, 0.6, 6.4}, {15, 1, 0.5, 7}};
    EXPECT_EQ(strict, expectedStrict);
    const auto lenient = badStretches(summary, BadChannelSensitivity::lenient);
    const std::vector<BadStretch> expectedLenient = {{16, 1, 0.9, 9}};
    EXPECT_EQ(lenient, expectedLenient);

    // Read back from JSON, the summary gives the same stretches.
    const auto decoded =
        json::decode<BadStretchScanSummary>(json::parse(json::serialize(json::encode(summary))));
    EXPECT_EQ(badStretches(decoded, BadChannelSensitivity::strict), strict);

    // With no channels there is nothing to take a share of, so the result is empty.
    summary.channelIndexes.clear();
    EXPECT_TRUE(badStretches(summary, BadChannelSensitivity::strict).empty());
}
