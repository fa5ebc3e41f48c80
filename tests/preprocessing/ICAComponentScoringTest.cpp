/*
 * Tests how one ICA component is measured and labelled from its channel weights, its time course
 * and optional EOG and ECG courses. The first tests check the measures one by one: spectrum
 * scaling, weight shares, focality, slope and line peak. The last one checks the label that
 * follows from them, where an earlier rule wins over a later one. sine, noise and randomWalk
 * supply courses with a known spectrum, and score puts the arguments in a handier order.
 */
#include "preprocessing/ICAComponentScoring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace nevo;

namespace {

std::vector<float> sine(double frequency, double rate, std::size_t n, double amplitude = 1) {
    std::vector<float> out(n);
    for (std::size_t t = 0; t < n; ++t)
        out[t] = static_cast<float>(
            amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(t) / rate));
    return out;
}

// Uniform white noise from a fixed generator, and its running sum (power falling as 1/f^2).
std::vector<float> noise(std::size_t n) {
    std::vector<float> out(n);
    std::uint64_t state = 1;
    for (float& v : out) {
        // The state starts at a fixed value and wraps modulo 2^64, so each call returns the same
        // series. The top 53 bits are scaled to 0..1 and shifted to lie around zero.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        v = static_cast<float>(static_cast<double>(state >> 11) * 0x1.0p-53 - 0.5);
    }
    return out;
}
std::vector<float> randomWalk(std::size_t n) {
    std::vector<float> out = noise(n);
    // The sum runs upwards in place, so each step adds to a value that is already complete.
    for (std::size_t t = 1; t < n; ++t) out[t] += out[t - 1];
    return out;
}

ICAComponentScores score(const std::vector<double>& w, const std::vector<std::string>& labels,
                         const std::vector<float>& course, double rate,
                         const std::vector<std::vector<float>>& eog = {},
                         const std::vector<std::vector<float>>& ecg = {}) {
    // Mind the order: here the rate comes before the reference courses, so that these can be left
    // out, while scoreICAComponent takes it last.
    return scoreICAComponent(w, labels, course, eog, ecg, rate);
}

TEST(ICAComponentScoring, SpectrumSegmentsAndScale) {
    struct Case {
        double rate;
        std::size_t length;
    };
    // The lengths agree with the smallest power of two that holds two seconds: 250 Hz needs 500
    // samples and gets 512, 20 Hz needs 40 and gets 64.
    for (const Case c : {Case{256, 512}, Case{250, 512}, Case{1000, 2048}, Case{100, 256}, Case{20, 64}}) {
        const auto s = icaComponentSpectrum(sine(5, c.rate, 3000), c.rate);
        // A real signal of length L has L / 2 + 1 distinct bins, both zero and half the rate
        // included: 257 for 512.
        EXPECT_EQ(s.power.size(), c.length / 2 + 1) << c.rate;
        EXPECT_DOUBLE_EQ(s.binSpacing, c.rate / static_cast<double>(c.length)) << c.rate;
    }
    // Ten samples of 1 at 256 Hz: one zero-padded segment; DC power is |2 sum of the window|^2.
    const auto s = icaComponentSpectrum(std::vector<float>(10, 1.0f), 256);
    double sum = 0;
    // The window spans the full 512 samples, so the ten real ones meet just its low beginning. A
    // constant input giving DC power also shows that the mean is not removed first.
    for (int j = 0; j < 10; ++j) sum += 0.5 - 0.5 * std::cos(2 * std::numbers::pi * j / 512.0);
    EXPECT_NEAR(s.power[0], 4 * sum * sum, 1e-12);
}

TEST(ICAComponentScoring, SiteNamesAndPatternMeasures) {
    const std::vector<std::string> labels = {"EEG Fp1", "Fp1.", "fp1", "Fp1-REF", "Cz"};
    const auto s = score({1, 1, 1, 1, 0}, labels, sine(10, 256, 2048), 256);
    ASSERT_TRUE(s.foreheadShare);
    // Shares are of squared weights. Four Fp1 spellings carry weight 1 and three of them count as
    // a forehead site, giving 3/4.
    EXPECT_DOUBLE_EQ(*s.foreheadShare, 0.75);
    EXPECT_FALSE(s.sideShare);
    EXPECT_FALSE(s.sideBalance);
    EXPECT_DOUBLE_EQ(s.focality, 1);

    const auto sides = score({2, -1, 1, 0.5}, {"F7", "F8", "FT8", "Cz"}, sine(10, 256, 2048), 256);
    ASSERT_TRUE(sides.sideShare);
    // The squares of F7, F8 and FT8 add up to 4 + 1 + 1 = 6, and Cz adds 0.25 to the total.
    EXPECT_DOUBLE_EQ(*sides.sideShare, 6 / 6.25);
    EXPECT_DOUBLE_EQ(*sides.sideBalance, 0.0);  // right mean is 0
    const auto opposite = score({2, -1, -3}, {"F7", "F8", "FT8"}, sine(10, 256, 2048), 256);
    // The left mean is 2 and the right mean (-1 - 3) / 2 = -2: equal size and opposite sign give
    // -1. Focality sets the largest magnitude against the second, 3 / 2.
    EXPECT_DOUBLE_EQ(*opposite.sideBalance, -1.0);
    EXPECT_DOUBLE_EQ(opposite.focality, 1.5);
    EXPECT_FALSE(opposite.foreheadShare);
}

TEST(ICAComponentScoring, SpectralMeasuresFollowTheRate) {
    struct Case {
        double rate;
        std::size_t bins;
        bool line;
    };
    for (const Case c :
         {Case{100, 44, false}, Case{80, 39, false}, Case{40, 19, false}, Case{250, 44, true}}) {
        std::vector<float> course = sine(10, c.rate, 4000);
        const auto s = score({1, 0.5}, {"Cz", "Pz"}, course, c.rate);
        // The counts agree with 1 Hz bins from 1 Hz up to 45 Hz or half the rate, whichever is
        // lower: 44 at 100 Hz, 39 at 80 Hz and 19 at 40 Hz.
        EXPECT_EQ(s.spectrum.size(), c.bins) << c.rate;
        EXPECT_EQ(s.linePeakRatio.has_value(), c.line) << c.rate;
        if (c.rate == 40) {
            // At 40 Hz the spectrum ends at 20 Hz, so no bins are left for the high band and its
            // share must be 0 rather than undefined.
            EXPECT_EQ(s.highFrequencyShare, 0);
        }
    }
    const auto slow = score({1, 0.5}, {"Cz", "Pz"}, randomWalk(8192), 256);
    EXPECT_GT(slow.lowFrequencyShare, 0.5);
    EXPECT_NEAR(slow.spectralSlope, -2, 0.3);
    const auto flat = score({1, 0.5}, {"Cz", "Pz"}, noise(8192), 256);
    EXPECT_NEAR(flat.spectralSlope, 0, 0.2);
    // White noise has equal power in each bin, so the share is simply 25 of the 44 bins.
    EXPECT_NEAR(flat.highFrequencyShare, 25.0 / 44.0, 0.05);
}

TEST(ICAComponentScoring, LabelsInRuleOrder) {
    const double rate = 256;
    // This one course also serves as the ECG reference, which makes the correlation exactly 1.
    const auto slow = randomWalk(4096);
    const std::vector<std::string> frontal = {"Fp1", "Fp2", "Cz", "Pz"};
    // Forehead-heavy and slow: eye, even with an ECG channel that follows it.
    EXPECT_EQ(score({3, 3, 0.5, 0.5}, frontal, slow, rate, {}, {slow}).label, ICAComponentLabel::eye);
    // An ECG channel that follows a central component: heart.
    const auto s = score({0.5, 0.5, 3, 3}, frontal, slow, rate, {}, {slow});
    // The forehead sites now hold just 0.5 of 18.5 in squared weight, so the eye rule no longer
    // applies and the ECG match decides.
    EXPECT_EQ(s.label, ICAComponentLabel::heart);
    EXPECT_DOUBLE_EQ(*s.ecgCorrelation, 1.0);
    EXPECT_FALSE(s.eogCorrelation);
    // A 50 Hz line: line noise.
    std::vector<float> line = sine(10, 250, 5000);
    // At five times the amplitude the 50 Hz part has 25 times the power of the 10 Hz part. The
    // rate of 250 Hz keeps it well below half the rate, where a line peak can be measured.
    const auto mains = sine(50, 250, 5000, 5);
    for (std::size_t t = 0; t < line.size(); ++t) line[t] += mains[t];
    EXPECT_EQ(score({1, 1, 1, 1}, frontal, line, 250).label, ICAComponentLabel::lineNoise);
    // Flat broadband activity: muscle.
    EXPECT_EQ(score({1, 1, 1, 1}, frontal, noise(4096), rate).label, ICAComponentLabel::muscle);
    // One channel far stronger than the others, a 10 Hz course: one channel.
    EXPECT_EQ(score({0.2, 0.3, 4, 1}, frontal, sine(10, rate, 4096), rate).label,
              ICAComponentLabel::oneChannel);
    // Opposite lateral frontal weights, slow: eye by the side pattern.
    EXPECT_EQ(score({1, -1, 0.2, 0.2}, {"F7", "F8", "Cz", "Pz"}, slow, rate).label, ICAComponentLabel::eye);
    // Even weights and a plain 10 Hz course match none of the patterns above, which leaves brain.
    EXPECT_EQ(score({1, 1, 0.9, 0.8}, frontal, sine(10, rate, 4096), rate).label, ICAComponentLabel::brain);
    // Too short for a correlation: 0.
    EXPECT_DOUBLE_EQ(*score({1}, {"Cz"}, {1, 2}, rate, {{1, 2}}).eogCorrelation, 0.0);
}

}  // namespace
