/*
 * Tests how a trace becomes a channel's power spectrum result, from the inside out. The first
 * tests feed hand-made grids to computeBandPowers and findPeakFrequency, where the expected power
 * is simply bins times width. The later ones run whole traces through computeChannelPowerSpectrum
 * and check the refusals, the metadata, the warnings and the band validity that follow from rate
 * and length. Power that cannot be given is reported through a validity reason, so the tests look
 * at the reason as well as the number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "spectral/ChannelPowerSpectrum.h"

using namespace nevo;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr auto kWelch = PowerSpectrumAlgorithm::welch;
constexpr auto kFft = PowerSpectrumAlgorithm::fft;
constexpr auto kFifty = PowerSpectrumOverlapOption::fifty;
constexpr auto kBalanced = PowerSpectrumSegmentStrategy::balanced;
constexpr auto kMaximum = PowerSpectrumSegmentStrategy::maximumFrequencyResolution;
constexpr auto kUnavailable = kValidityStatusUnavailable;

// The label, index, unit and start are arbitrary marks that must come back in the result. Position
// 2560 matches the 10 s start at 256 Hz; at other rates it is just a number carried along.
SignalTrace trace(double fs, std::vector<double> samples) {
    SignalTrace t;
    t.channelIndex = 3;
    t.label = "Cz";
    t.sampleRate = fs;
    t.startTime = 10;
    t.unit = "uV";
    t.samples = std::move(samples);
    t.firstSampleIndex = 2560;
    t.unitScaleToMicrovolts = 1;
    return t;
}

// The seed is fixed, so each run sees the same samples, but standard libraries may turn it into
// different normal values. The tests using it therefore assert lengths, reasons and warnings, not
// powers.
std::vector<double> noise(std::size_t n) {
    std::mt19937 rng(11);
    std::normal_distribution<double> d(0, 5);
    std::vector<double> x(n);
    for (double& v : x) v = d(rng);
    return x;
}

// A grid 0, step, ..., last with a constant density.
std::pair<std::vector<double>, std::vector<double>> grid(double step, double last, double density = 1) {
    // Each frequency is k * step, not a running sum, so rounding does not build up; the 1e-12
    // keeps the last bin when the product lands a hair above it.
    std::vector<double> f;
    for (int k = 0; static_cast<double>(k) * step <= last + 1e-12; ++k)
        f.push_back(static_cast<double>(k) * step);
    return {f, std::vector<double>(f.size(), density)};
}

// Relies on the bands coming in enum order, infraslow at 0 to gamma at 5. The reference points
// into the vector passed in, so with a temporary it must be used or copied within the same
// statement.
const PowerSpectrumBandPower& band(const std::vector<PowerSpectrumBandPower>& bands,
                                   PowerSpectrumFrequencyBand b) {
    return bands.at(static_cast<std::size_t>(b));
}

TEST(BandPowers, InvalidGridsGiveSixUnavailableBands) {
    auto [f, p] = grid(0.5, 64);
    std::vector<double> shortPsd(p.begin(), p.end() - 1);
    std::vector<double> negative = p;
    // The smallest of negatives is enough: the check has no tolerance, and one bad bin makes all
    // six bands unavailable.
    negative[10] = -1e-30;
    std::vector<double> nanFrequency = f;
    nanFrequency[3] = kNaN;
    struct Case {
        std::vector<double> f, p;
        double width;
    };
    const std::vector<Case> cases = {{f, shortPsd, 0.5}, {f, negative, 0.5}, {nanFrequency, p, 0.5},
                                     {f, p, 0},          {f, p, kNaN},       {{}, {}, 0.5}};
    for (const Case& c : cases) {
        const auto bands = computeBandPowers(c.f, c.p, std::nullopt, c.width);
        ASSERT_EQ(bands.size(), 6u);
        for (const auto& b : bands) {
            EXPECT_EQ(b.absolutePower, 0);
            EXPECT_EQ(b.validity->reason, bandPowerReasons::invalidGrid);
            EXPECT_EQ(b.relativeValidity, b.validity);
        }
    }
    // Negative zero compares equal to zero, so it passes. Bin 4 is 2 Hz, inside delta, the band
    // looked at.
    std::vector<double> negativeZero = p;
    negativeZero[4] = -0.0;
    EXPECT_TRUE(computeBandPowers(f, negativeZero, std::nullopt, 0.5)[1].validity->isValid());
}

// The reasons are tried in the order no bins, Nyquist, infraslow resolution, and the first that
// fits is reported. Each block builds a grid on which a certain reason must win.
TEST(BandPowers, ReasonsComeInTheirOrderAndGammaIncludes80) {
    // 0.25 Hz bins to 64 Hz: infraslow has no bin, gamma misses its top edge.
    {
        // The lowest positive bin, 0.25 Hz, already lies above infraslow's 0.1 Hz top, and the bin
        // at 0 does not count. Delta leaves out its upper edge of 4 Hz; with it there would be 15
        // bins.
        auto [f, p] = grid(0.25, 64);
        const auto bands = computeBandPowers(f, p, 0.25, 0.25);
        EXPECT_EQ(band(bands, PowerSpectrumFrequencyBand::infraslow).validity->reason,
                  bandPowerReasons::noBins);
        EXPECT_EQ(band(bands, PowerSpectrumFrequencyBand::gamma).validity->reason, bandPowerReasons::nyquist);
        EXPECT_EQ(band(bands, PowerSpectrumFrequencyBand::gamma).relativeValidity->reason,
                  bandPowerReasons::nyquist);
        EXPECT_EQ(band(bands, PowerSpectrumFrequencyBand::gamma).absolutePower, 0);
        // Delta: 0.5 ... 3.75, 14 bins of density 1 and width 0.25.
        EXPECT_DOUBLE_EQ(band(bands, PowerSpectrumFrequencyBand::delta).absolutePower, 14 * 0.25);
    }
    // 80 Hz is the last bin: gamma is valid and holds it (30 ... 80 in 0.5 Hz steps: 101 bins).
    {
        auto [f, p] = grid(0.5, 80);
        // Copied by value, since the vector behind the returned reference is gone after this line.
        const auto gamma = band(computeBandPowers(f, p, 0.5, 0.5), PowerSpectrumFrequencyBand::gamma);
        EXPECT_TRUE(gamma.validity->isValid());
        EXPECT_DOUBLE_EQ(gamma.absolutePower, 101 * 0.5);
        EXPECT_EQ(gamma.validity->algorithmVersion, "research-integrity-2");
    }
    // Infraslow bins at a 0.01 Hz spacing but a 0.02 Hz effective resolution; the top edge 0.1 Hz is
    // covered, so the third reason applies.
    {
        auto [f, p] = grid(0.01, 100);
        const auto bands = computeBandPowers(f, p, 0.02, 0.01);
        EXPECT_EQ(band(bands, PowerSpectrumFrequencyBand::infraslow).validity->reason,
                  bandPowerReasons::infraslowResolution);
        // The same grid without an effective resolution is valid, so it was the 0.02 Hz and not
        // the bin width that ruled the band out.
        EXPECT_TRUE(band(computeBandPowers(f, p, std::nullopt, 0.01), PowerSpectrumFrequencyBand::infraslow)
                        .validity->isValid());
    }
    // A grid ending at 0.05 Hz: the Nyquist reason wins over the resolution reason for every band it hits.
    {
        // Two bins, 0 and 0.05 Hz. Infraslow has a bin but not its top edge, so Nyquist comes
        // before the 1 Hz resolution. Delta has neither bin nor top edge, and the missing bins
        // come first.
        auto [f, p] = grid(0.05, 0.05);
        const auto bands = computeBandPowers(f, p, 1.0, 0.05);
        EXPECT_EQ(band(bands, PowerSpectrumFrequencyBand::infraslow).validity->reason,
                  bandPowerReasons::nyquist);
        EXPECT_EQ(band(bands, PowerSpectrumFrequencyBand::delta).validity->reason, bandPowerReasons::noBins);
    }
}

TEST(BandPowers, RelativePowerUsesEveryPositiveBin) {
    auto [f, p] = grid(0.5, 100);
    // The 200 positive bins of width 0.5 total 100; counting this bin would make it 600 and shrink
    // each share.
    p[0] = 1000;  // DC is not counted
    const auto bands = computeBandPowers(f, p, 0.5, 0.5);
    const double total = 0.5 * static_cast<double>(f.size() - 1);
    double sum = 0;
    for (const auto& b : bands) {
        if (!b.relativeValidity->isValid()) continue;
        EXPECT_DOUBLE_EQ(b.relativePower, b.absolutePower / total);
        sum += b.relativePower;
    }
    // The 40 bins above 80 Hz hold 20 of the 100, so the bands can reach about 0.8 together.
    EXPECT_LT(sum, 0.9);  // 0.1 ... 0.5 and above 80 Hz belong to no band
    // With no power at all a band's absolute power is a valid 0, but its share would be 0 / 0, so
    // only the relative value is unavailable.
    auto [zf, zp] = grid(0.5, 100, 0);
    for (const auto& b : computeBandPowers(zf, zp, 0.5, 0.5)) {
        if (!b.validity->isValid()) continue;
        EXPECT_EQ(b.relativeValidity->reason, bandPowerReasons::zeroTotal);
        EXPECT_EQ(b.relativeValidity->status, kUnavailable);
    }
}

TEST(BandPowers, PeakIsTheLowestPositiveFrequencyOfTheMaximum) {
    // The 9 at 0 Hz is ignored and the tie between 2 and 3 Hz goes to the lower. The next two
    // lines give no peak: one has no power at a positive frequency, the other has no positive
    // frequency.
    EXPECT_EQ(findPeakFrequency(std::vector<double>{0, 1, 2, 3}, std::vector<double>{9, 2, 5, 5}), 2.0);
    EXPECT_EQ(findPeakFrequency(std::vector<double>{-1, 0, 1}, std::vector<double>{9, 9, 0}), std::nullopt);
    EXPECT_EQ(findPeakFrequency(std::vector<double>{0}, std::vector<double>{1}), std::nullopt);
}

// Several cases break two rules at once to fix which is reported. A NaN rate with no samples is
// refused for the rate, and three samples with a NaN are refused for the NaN, not the length. Each
// refusal gives no result and exactly one warning.
TEST(ChannelPowerSpectrum, GuardsInOrder) {
    struct Case {
        double fs;
        std::vector<double> samples;
        PowerSpectrumAlgorithm algorithm;
        std::string_view sentence;
    };
    std::vector<double> withNaN = noise(100);
    withNaN[50] = kNaN;
    // Welch reads and checks its samples in one pass: a NaN after the last whole segment (L = 512,
    // hop 256: samples from 4864 on belong to none) is found as well as one inside.
    std::vector<double> lateNaN = noise(4900);
    // Segments start every 256 samples, the last whole one at 4352, so it ends before 4864 and
    // this sample lies in the unused tail.
    lateNaN[4899] = kNaN;
    std::vector<double> earlyInfinity = noise(4900);
    // Sample 700 lies in two overlapping segments, those starting at 256 and 512, yet the warning
    // must appear once.
    earlyInfinity[700] = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {1.5, noise(100), kWelch, powerSpectrumTexts::rateInsufficient},
        {kNaN, {}, kWelch, powerSpectrumTexts::rateInsufficient},
        {1e19, noise(100), kWelch, powerSpectrumTexts::rateInsufficient},
        {1e19, noise(100), kFft, powerSpectrumTexts::rateInsufficient},
        {256, {}, kWelch, powerSpectrumTexts::noSamples},
        {256, {1, 2, kNaN}, kWelch, powerSpectrumTexts::nonFinite},
        {256, withNaN, kFft, powerSpectrumTexts::nonFinite},
        {256, withNaN, kWelch, powerSpectrumTexts::nonFinite},
        {256, lateNaN, kWelch, powerSpectrumTexts::nonFinite},
        {256, earlyInfinity, kWelch, powerSpectrumTexts::nonFinite},
        {256, {1, 2, 3, kNaN}, kWelch, powerSpectrumTexts::nonFinite},
        {256, noise(7), kFft, powerSpectrumTexts::tooShort},
        {256, noise(12), kWelch, powerSpectrumTexts::tooShortWelch},
    };
    for (const Case& c : cases) {
        const auto out = computeChannelPowerSpectrum(trace(c.fs, c.samples), c.algorithm, kFifty, kBalanced);
        EXPECT_FALSE(out.result);
        EXPECT_EQ(out.warnings, std::vector<std::string>{std::string(c.sentence)});
    }
    // The same 12 samples that are too few for Welch are enough for the single FFT, so the two
    // length limits are separate.
    EXPECT_TRUE(computeChannelPowerSpectrum(trace(256, noise(12)), kFft, kFifty, kBalanced).result);
}

// Nyquist is 128 Hz, so gamma is covered and only the infraslow and DC sentences appear, in that
// order. The end time follows from the samples: 10 + 5120 / 256 = 30.
TEST(ChannelPowerSpectrum, WelchResultCarriesTheTraceAndTheCoverageWarnings) {
    // 256 Hz, balanced: L = 512, 0.5 Hz bins, so infraslow has no bin.
    const auto out = computeChannelPowerSpectrum(trace(256, noise(256 * 20)), kWelch, kFifty, kBalanced);
    ASSERT_TRUE(out.result);
    const PowerSpectrumChannelResult& r = *out.result;
    EXPECT_EQ(r.welchSegmentLengthSamples, 512);
    EXPECT_EQ(r.overlapSamples, 256);
    EXPECT_EQ(r.fftLength, 512);
    EXPECT_EQ(r.bandPowers.size(), 6u);
    EXPECT_EQ(r.bandPowers[0].validity->reason, bandPowerReasons::noBins);
    EXPECT_TRUE(r.bandPowers[5].validity->isValid());
    EXPECT_EQ(r.warnings,
              (std::vector<std::string>{std::string(powerSpectrumTexts::infraslowCoverage) +
                                            std::string(powerSpectrumTexts::infraslowBalancedSuffix),
                                        std::string(powerSpectrumTexts::dcCoupled)}));
    EXPECT_EQ(out.warnings, r.warnings);
    EXPECT_EQ(r.channelIndex, 3);
    EXPECT_EQ(r.channelLabel, "Cz");
    EXPECT_EQ(r.originalUnit, "uV");
    EXPECT_EQ(r.normalizedAmplitudeUnit, "uV");
    EXPECT_EQ(r.actualStartTime, 10);
    EXPECT_EQ(r.actualEndTime, 30);
    EXPECT_EQ(r.firstSampleIndex, 2560);
    EXPECT_EQ(r.sampleCount, 256 * 20);
    EXPECT_EQ(r.algorithmVersion, "psd-integrity-2");
    EXPECT_FALSE(r.derivedChannelID);
}

// When gamma is cut off, its warning comes first, so looking at the first entry is enough to tell
// whether it was given.
TEST(ChannelPowerSpectrum, GammaAndInfraslowCoverageDependOnRateAndResolution) {
    // 128 Hz: gamma is cut by Nyquist. 160 Hz: the last bin is 80 Hz and gamma is valid.
    const auto at128 = computeChannelPowerSpectrum(trace(128, noise(128 * 10)), kWelch, kFifty, kBalanced);
    EXPECT_EQ(at128.result->bandPowers[5].validity->reason, bandPowerReasons::nyquist);
    EXPECT_EQ(at128.warnings.at(0), powerSpectrumTexts::gammaNyquist);
    const auto at160 = computeChannelPowerSpectrum(trace(160, noise(160 * 10)), kWelch, kFifty, kBalanced);
    EXPECT_TRUE(at160.result->bandPowers[5].validity->isValid());
    EXPECT_NE(at160.warnings.at(0), powerSpectrumTexts::gammaNyquist);
    // 65.536 s at 250 Hz with maximum resolution: L = 16384, a valid infraslow band and no coverage
    // warning, only the DC-coupled sentence.
    const auto longWindow = computeChannelPowerSpectrum(trace(250, noise(16384)), kWelch, kFifty, kMaximum);
    ASSERT_TRUE(longWindow.result);
    EXPECT_EQ(longWindow.result->welchSegmentLengthSamples, 16384);
    // Bins are 250 / 16384, about 0.0153 Hz apart, so six positive ones fit below 0.1 Hz.
    EXPECT_TRUE(longWindow.result->bandPowers[0].validity->isValid());
    EXPECT_EQ(longWindow.warnings, std::vector<std::string>{std::string(powerSpectrumTexts::dcCoupled)});
    // The maximum-resolution suffix, and none for the single FFT.
    const auto shortMaximum = computeChannelPowerSpectrum(trace(256, noise(2048)), kWelch, kFifty, kMaximum);
    EXPECT_EQ(shortMaximum.warnings.at(0), std::string(powerSpectrumTexts::infraslowCoverage) +
                                               std::string(powerSpectrumTexts::infraslowMaximumSuffix));
    // The segment strategy passed here has no effect on the warning, as a single FFT has no
    // segments; the result's segment length is empty too.
    const auto fft = computeChannelPowerSpectrum(trace(256, noise(2048)), kFft, kFifty, kMaximum);
    EXPECT_EQ(fft.warnings.at(0), powerSpectrumTexts::infraslowCoverage);
    EXPECT_FALSE(fft.result->welchSegmentLengthSamples);
}

// Summing 0.1 4096 times does not give exactly 409.6, so subtracting a plain mean would leave a
// tiny residue. That residue would be positive power, and with it would come a false peak and
// meaningless shares, which is why the comparison with 0 is exact.
TEST(ChannelPowerSpectrum, FlatSignalHasNoPeakAndUndefinedRelativePower) {
    // Constants whose plain mean is not the constant itself, too: their power is exactly zero.
    for (const double level : {42.0, 0.1, -259556.3})
        for (const PowerSpectrumAlgorithm algorithm : {kWelch, kFft}) {
            const auto out = computeChannelPowerSpectrum(trace(256, std::vector<double>(4096, level)),
                                                         algorithm, kFifty, kBalanced);
            ASSERT_TRUE(out.result);
            EXPECT_FALSE(out.result->peakFrequency) << level;
            for (const auto& b : out.result->bandPowers) {
                if (!b.validity->isValid()) continue;
                EXPECT_EQ(b.absolutePower, 0) << level;
                EXPECT_EQ(b.relativeValidity->reason, bandPowerReasons::zeroTotal) << level;
            }
        }
}

// Calls the last step directly, since samples that are not finite are refused before a spectrum is
// made. The grid fits an FFT of 4 at 4 Hz, so the infinite bin is the only thing wrong. The
// warnings passed in are kept, ahead of the new one.
TEST(ChannelPowerSpectrum, NonFiniteSpectrumIsRefusedWithTheCallersWarnings) {
    SpectrumComputation s;
    s.frequencies = {0, 1, 2};
    s.psd = {1, std::numeric_limits<double>::infinity(), 1};
    s.fftLength = 4;
    s.frequencyResolution = 1;
    const auto out = makePowerSpectrumChannelResult(trace(4, {}), 4, s, kFft, kBalanced, {"earlier"});
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.warnings,
              (std::vector<std::string>{"earlier", std::string(powerSpectrumTexts::noFiniteBins)}));
}

// At 0.5 Hz spacing 10 Hz is exactly bin 20, and a 512-sample segment holds 20 whole cycles, so
// the peak can be compared without tolerance. Amplitude 20 gives 400 / 2 = 200 of power, allowed
// to be off by 1%.
TEST(ChannelPowerSpectrum, SineLandsInItsBand) {
    std::vector<double> x(256 * 30);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 20 * std::sin(2 * std::numbers::pi * 10 * static_cast<double>(i) / 256);
    const auto out = computeChannelPowerSpectrum(trace(256, x), kWelch, kFifty, kBalanced);
    ASSERT_TRUE(out.result);
    EXPECT_DOUBLE_EQ(*out.result->peakFrequency, 10);
    const auto& alpha = out.result->bandPowers[3];
    EXPECT_NEAR(alpha.absolutePower, 200, 2);  // A^2 / 2
    EXPECT_GT(alpha.relativePower, 0.99);
}

}  // namespace
