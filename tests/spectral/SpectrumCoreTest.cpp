/*
 * Checks the spectral estimators against answers reached another way: values worked out by hand, a
 * direct Fourier sum, a mean in extended precision, or a Welch estimate written out step by step.
 * Test records come mostly from one seeded noise generator, so a failing case can be run again
 * with the same samples. The tests go from the window and the plain periodogram up to the
 * one-sided density and the single FFT, then to mean removal, the choice of segment length and the
 * Welch average built on these. Tolerances are chosen per test, since some results must be exact
 * and others only agree to rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "spectral/SpectrumCore.h"

using namespace nevo;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr auto kBalanced = PowerSpectrumSegmentStrategy::balanced;
constexpr auto kMaximum = PowerSpectrumSegmentStrategy::maximumFrequencyResolution;

// The engine is made anew in each call, so two calls with the same length and seed return equal
// records. The mean of 3 gives each record an offset, which the mean-removing estimators have to
// take out.
std::vector<double> noise(std::size_t n, unsigned seed = 7) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> d(3.0, 10.0);
    std::vector<double> x(n);
    for (double& v : x) v = d(rng);
    return x;
}

// A failed size check leaves only this helper, and the calling test goes on. It must come first
// because the loop indexes both vectors by the size of a.
void expectNear(const std::vector<double>& a, const std::vector<double>& b, double tolerance) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "at " << i;
}

TEST(SpectrumCore, HannWindowIsSymmetric) {
    // Lengths too short to taper, negative ones included, give a single weight of 1, so a caller
    // gets neither an empty window nor a division by zero.
    EXPECT_EQ(hannWindow(0), std::vector<double>{1.0});
    EXPECT_EQ(hannWindow(1), std::vector<double>{1.0});
    EXPECT_EQ(hannWindow(-3), std::vector<double>{1.0});
    // The symmetric form puts a zero at both ends, so a window of length 2 has no weight left at
    // all. For length 5 the weights are 0.5 - 0.5 cos(2 pi i / 4), which gives 0, 0.5, 1, 0.5, 0.
    expectNear(hannWindow(2), {0, 0}, 1e-15);
    expectNear(hannWindow(5), {0, 0.5, 1, 0.5, 0}, 1e-15);
}

TEST(SpectrumCore, PeriodogramIsThePlainDftSquared) {
    // Eight ones add up to 8 at DC, squared 64 with no scaling by the length, and cancel in the
    // other bins. The comparison is exact, so even the cancelled bins must be true zeros.
    EXPECT_EQ(periodogram(std::vector<double>(8, 1.0)), (std::vector<double>{64, 0, 0, 0, 0}));
    // The alternating signs line up at Nyquist, where the sum is 4 and its square 16.
    expectNear(periodogram(std::vector<double>{1, -1, 1, -1}), {0, 0, 16}, 1e-12);
    EXPECT_TRUE(periodogram(std::vector<double>{}).empty());
    // The FFTW path (powers of two) and the direct sum agree; odd and other lengths use the sum.
    for (const std::size_t n : {2u, 16u, 1024u, 7u, 12u}) {
        const std::vector<double> x = noise(n, static_cast<unsigned>(n));
        const std::vector<double> direct = directPeriodogram(x);
        const std::vector<double> fast = periodogram(x);
        ASSERT_EQ(fast.size(), n / 2 + 1);
        // The tolerance is relative for large bins, and the added 1 keeps an absolute floor for
        // bins close to zero.
        for (std::size_t k = 0; k < fast.size(); ++k) EXPECT_NEAR(fast[k], direct[k], 1e-9 * (1 + direct[k]));
    }
}

TEST(SpectrumCore, OneSidedDensityDoublesOnlyInteriorBins) {
    // A white segment of 8 values with a rectangular window: each bin's density is |X_k|^2 / (U fs),
    // times 2 between DC and Nyquist.
    const std::vector<double> x = {1, 2, 0, -1, 3, 1, -2, 0.5};
    const std::vector<double> window(8, 1.0);
    // U is the sum of the squared weights, here 8, and with a rate of 4 the divisor becomes 32.
    // Bins lie 4 / 8 = 0.5 Hz apart.
    const auto [f, psd] = oneSidedPSD(x, 8, window, 4.0);
    const std::vector<double> p = directPeriodogram(x);
    ASSERT_EQ(psd.size(), 5u);
    expectNear(f, {0, 0.5, 1, 1.5, 2}, 1e-15);
    EXPECT_NEAR(psd[0], p[0] / 32, 1e-12);
    EXPECT_NEAR(psd[2], 2 * p[2] / 32, 1e-12);
    EXPECT_NEAR(psd[4], p[4] / 32, 1e-12);  // Nyquist not doubled

    // A single sample has only the DC bin, which is not doubled: 25 / (1 * 10) = 2.5.
    const auto [f1, psd1] = oneSidedPSD(std::vector<double>{5}, 1, std::vector<double>{1}, 10);
    EXPECT_EQ(f1, std::vector<double>{0});
    EXPECT_EQ(psd1, std::vector<double>{2.5});
}

TEST(SpectrumCore, HannSineIntegratesToHalfTheSquaredAmplitude) {
    const double fs = 256;
    const double amplitude = 3;
    std::vector<double> x(4096);
    // At 32 Hz and 256 samples per second a cycle takes 8 samples, so the record holds exactly 512
    // cycles. Its length is already a power of two and needs no padding.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = amplitude * std::sin(2 * std::numbers::pi * 32 * static_cast<double>(i) / 256);
    const SpectrumComputation s = singleFFTSpectrum(x, fs);
    EXPECT_EQ(s.fftLength, 4096);
    double power = 0;
    // Density times the bin width of 256 / 4096 = 0.0625 Hz is the power in a bin. The sum should
    // come to 9 / 2 = 4.5, which holds only if the taper's loss is divided out again.
    for (const double d : s.psd) power += d * fs / 4096;
    EXPECT_NEAR(power, amplitude * amplitude / 2, 1e-3);
}

TEST(SpectrumCore, SingleFftPadsToAPowerOfTwo) {
    // Padding 12 samples to 16 narrows the bin spacing to 6.25 Hz but adds no information, so the
    // effective resolution stays at 100 / 12, about 8.33 Hz.
    const SpectrumComputation s = singleFFTSpectrum(noise(12), 100);
    EXPECT_EQ(s.fftLength, 16);
    EXPECT_EQ(s.frequencies.size(), 9u);
    EXPECT_FALSE(s.welchSegmentLengthSamples);
    EXPECT_DOUBLE_EQ(s.frequencies.back(), 50);
    EXPECT_DOUBLE_EQ(s.frequencyResolution, 100.0 / 16);
    EXPECT_DOUBLE_EQ(s.effectiveFrequencyResolution, 100.0 / 12);
}

TEST(SpectrumCore, MeanRemovedPointsNeedEightFiniteSamplesAndARate) {
    // Unusable input gives an empty result rather than an error: one sample too few, a single NaN
    // among good samples, or a rate of zero.
    EXPECT_TRUE(meanRemovedPeriodogramPoints(noise(7), 100).empty());
    std::vector<double> withNaN = noise(16);
    withNaN[3] = kNaN;
    EXPECT_TRUE(meanRemovedPeriodogramPoints(withNaN, 100).empty());
    EXPECT_TRUE(meanRemovedPeriodogramPoints(noise(16), 0).empty());
    const std::vector<double> x = noise(8);
    const auto points = meanRemovedPeriodogramPoints(x, 100);
    ASSERT_EQ(points.size(), 5u);
    // The mean is gone: an offset changes nothing.
    std::vector<double> shifted = x;
    for (double& v : shifted) v += 1000;
    const auto shiftedPoints = meanRemovedPeriodogramPoints(shifted, 100);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(points[k].first, 12.5 * static_cast<double>(k));
        EXPECT_NEAR(shiftedPoints[k].second, points[k].second, 1e-9);
    }
    // The single FFT estimate leaves the offset in, so the same shifted record has a large DC bin
    // there.
    EXPECT_GT(singleFFTSpectrum(shifted, 100).psd[0], 1000 * points[0].second);
}

TEST(SpectrumCore, RemovedMeanIsCompensated) {
    // A constant that no double holds exactly (its plain mean is off by its rounding) and values
    // around a large offset, against the mean taken in extended precision.
    std::vector<double> offset = noise(1000);
    for (double& v : offset) v += -259556.3;
    for (const std::vector<double>& x :
         {std::vector<double>(1000, 0.1), std::vector<double>(999, -259556.3), offset, noise(1003)}) {
        long double sum = 0;
        for (const double v : x) sum += v;
        const long double mean = sum / static_cast<long double>(x.size());
        double scale = 0;
        // The tolerance follows the largest deviation from the mean, not the size of the offset.
        // For a constant whose extended mean is exact the scale is zero, and then each output must
        // be exactly zero.
        for (const double v : x) scale = std::max(scale, std::fabs(static_cast<double>(v - mean)));
        std::vector<double> out(x.size());
        removeMean(x, out);
        for (std::size_t i = 0; i < x.size(); ++i)
            ASSERT_LE(std::fabs(out[i] - static_cast<double>(x[i] - mean)), 64 * 0x1p-52 * scale)
                << "at " << i << " of " << x.size();
    }
    // In place, and a constant goes to exactly zero.
    std::vector<double> flat(777, -259556.3);
    removeMean(flat, flat);
    EXPECT_EQ(flat, std::vector<double>(777, 0.0));
}

// One row of the segment length table. An expected length of 0 means that the record or the rate
// allows no segment.
struct SegmentCase {
    std::int64_t n;
    PowerSpectrumSegmentStrategy strategy;
    double fs;
    std::int64_t expected;
};

TEST(SpectrumCore, WelchSegmentLengthTable) {
    // In the balanced rows the base is two seconds of samples, raised to a power of two and held
    // between 64 and 16384. A short record then lowers it to the largest power of two that fits:
    // at 256 Hz, 600 samples allow 512 but 511 only 256.
    const std::vector<SegmentCase> cases = {
        {100, kBalanced, 256, 64},
        {12, kBalanced, 256, 8},
        {1000, kBalanced, 0, 0},
        {1000, kBalanced, kNaN, 0},
        {1000, kBalanced, std::numeric_limits<double>::infinity(), 0},
        {0, kBalanced, 256, 0},
        {-5, kBalanced, 256, 0},
        {1'000'000, kBalanced, 10, 64},
        {1'000'000, kMaximum, 10, 1024},
        {1'000'000, kBalanced, 128, 256},
        {1'000'000, kMaximum, 128, 8192},
        {1'000'000, kBalanced, 256, 512},
        {1'000'000, kMaximum, 256, 16384},
        {15360, kMaximum, 256, 8192},
        {1'000'000, kBalanced, 500, 1024},
        {1'000'000, kMaximum, 500, 16384},
        {10'000, kMaximum, 500, 8192},
        {1'000'000, kBalanced, 1000, 2048},
        {1'000'000, kMaximum, 1000, 16384},
        {1'000'000, kBalanced, 100000, 16384},
        {600, kBalanced, 256, 512},
        {511, kBalanced, 256, 256},
        {1'000'000, kBalanced, 32.25, 128},  // round(64.5) = 65, away from zero
        // Rates whose segment targets no integer holds (a record of 1e-17 s) are invalid.
        {1'000'000, kBalanced, 1e19, 0},
        {1'000'000, kMaximum, 1e15, 16384},
        {1'000'000, kMaximum, 2 * kLargestSpectrumSampleRate, 0},
        {1'000'000, kMaximum, kLargestSpectrumSampleRate, 16384},
    };
    for (const SegmentCase& c : cases)
        EXPECT_EQ(welchSegmentLength(c.n, c.strategy, c.fs), c.expected)
            << c.n << " samples at " << c.fs << " Hz, " << toRaw(c.strategy);
}

// The Welch estimate written out directly: segment starts 0, hop, ..., each de-meaned and tapered.
std::vector<double> referenceWelch(const std::vector<double>& x, std::int64_t l, std::int64_t hop,
                                   double fs) {
    const std::vector<double> w = hannWindow(l);
    std::vector<double> sum;
    int k = 0;
    // Only segments that fit whole are taken, so samples after the last one are dropped and k ends
    // as the number of segments averaged.
    for (std::int64_t s = 0; s + l <= static_cast<std::int64_t>(x.size()); s += hop, ++k) {
        std::vector<double> seg(x.begin() + s, x.begin() + s + l);
        long double m = 0;  // in extended precision, so a large offset leaves nothing behind
        for (const double v : seg) m += v;
        m /= static_cast<long double>(l);
        for (double& v : seg) v = static_cast<double>(v - m);
        const auto psd = oneSidedPSD(seg, l, w, fs).second;
        if (sum.empty()) sum.assign(psd.size(), 0);
        for (std::size_t i = 0; i < psd.size(); ++i) sum[i] += psd[i];
    }
    // Without a whole segment the sum is empty, so this loop does not run and k = 0 divides
    // nothing.
    for (double& v : sum) v /= k;
    return sum;
}

TEST(SpectrumCore, WelchUsesWholeSegmentsEachDemeaned) {
    // N = 1000, L = 256 (fs 100, balanced: base 200 -> 256), 50 %: 6 segments at 0 ... 640; the
    // samples from 896 on are not used, so changing them changes nothing.
    std::vector<double> x = noise(1000);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] += 0.05 * static_cast<double>(i);  // a drift per segment
    const auto s = welchSpectrum(x, PowerSpectrumOverlapOption::fifty, kBalanced, 100);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->welchSegmentLengthSamples, 256);
    EXPECT_EQ(s->overlapSamples, 128);
    EXPECT_EQ(s->fftLength, 256);
    EXPECT_EQ(s->windowTaper, "Hann");
    EXPECT_DOUBLE_EQ(s->frequencyResolution, 100.0 / 256);
    EXPECT_DOUBLE_EQ(s->effectiveFrequencyResolution, 100.0 / 256);
    const std::vector<double> expected = referenceWelch(x, 256, 128, 100);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(s->psd[i], expected[i], 1e-12 * expected[0] + 1e-12);
    std::vector<double> changedTail = x;
    for (std::size_t i = 896; i < 1000; ++i) changedTail[i] = 1e6;
    EXPECT_EQ(welchSpectrum(changedTail, PowerSpectrumOverlapOption::fifty, kBalanced, 100)->psd, s->psd);
    std::vector<double> changedUsed = x;
    // Sample 895 is the last one of the last segment, where the symmetric Hann weight is
    // practically zero. The change shows through the segment's mean, which moves by 1 / 256 and
    // shifts the other samples.
    changedUsed[895] += 1;
    EXPECT_NE(welchSpectrum(changedUsed, PowerSpectrumOverlapOption::fifty, kBalanced, 100)->psd, s->psd);
}

TEST(SpectrumCore, AnOffsetCostsTheLowBinsNothing) {
    // A 10 Hz rhythm with little else on -259,556 µV, in the longest segments (16384 samples):
    // the lowest bins hold only leakage, so rounding left in a segment's mean shows there first
    // (a plain running mean is off by 6e-8 here). Each bin agrees with the estimate whose segment
    // means are exact.
    std::vector<double> x = noise(256 * 300);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] =
            -259556 + 20 * std::sin(2 * std::numbers::pi * 10.3 * static_cast<double>(i) / 256) + 0.01 * x[i];
    const auto s = welchSpectrum(x, PowerSpectrumOverlapOption::fifty, kMaximum, 256);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->welchSegmentLengthSamples, 16384);
    const std::vector<double> expected = referenceWelch(x, 16384, 8192, 256);
    // The tolerance is relative to each bin alone, with no absolute floor, so an error in a weak
    // low bin cannot hide behind the strong 10.3 Hz peak.
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(s->psd[k], expected[k], 1e-9 * expected[k]) << "bin " << k;
}

TEST(SpectrumCore, WelchOfExactlyOneSegmentEqualsThatSegmentsDensity) {
    // At 16 Hz the base of 32 samples is raised to 64, the whole record. With 75 % overlap the
    // next start would be 16, and 16 + 64 no longer fits.
    const std::vector<double> x = noise(64);
    const auto s = welchSpectrum(x, PowerSpectrumOverlapOption::seventyFive, kBalanced, 16);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->welchSegmentLengthSamples, 64);
    expectNear(s->psd, referenceWelch(x, 64, 16, 16), 1e-12);
}

TEST(SpectrumCore, WelchRefusesShortWindowsAndCancellation) {
    // The table above gives a segment of 8 for 12 samples at 256 Hz, yet no estimate is made. A
    // nonzero segment length is therefore no promise of a result, and callers must check the
    // optional.
    EXPECT_FALSE(welchSpectrum(noise(12), PowerSpectrumOverlapOption::fifty, kBalanced, 256));
    EXPECT_FALSE(welchSpectrum(noise(1000), PowerSpectrumOverlapOption::fifty, kBalanced, 0));
    // The record and rate would do for an estimate, so the empty result comes from the token,
    // cancelled before the call. Cancellation is reported here without an exception.
    CancellationSource source;
    source.cancel();
    EXPECT_FALSE(
        welchSpectrum(noise(4096), PowerSpectrumOverlapOption::fifty, kBalanced, 256, source.token()));
}

}  // namespace
