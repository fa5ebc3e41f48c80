/*
 * Checks the straight-line fit of a power spectrum in log-log coordinates, using synthetic spectra
 * whose answer is known in advance. Each test starts from one exact power law and changes a few
 * bins or the fitted range, then reads back the slope, offset, fit points, residual peaks and
 * warnings. The peak search that works on the fit's residuals is also tested directly with
 * hand-made points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/AperiodicFit.h"

using namespace nevo;

namespace {

// P = 10 f^-2 on a 0.5 Hz grid from 0 to 64 Hz, at 128 Hz.
PowerSpectrumChannelResult powerLaw() {
    PowerSpectrumChannelResult r;
    r.channelIndex = 2;
    r.channelLabel = "Pz";
    r.sampleRate = 128;
    for (int k = 0; k <= 128; ++k) {
        const double f = 0.5 * k;
        r.frequencies.push_back(f);
        // At 0 Hz the power would be infinite, so the bin is set to 0. The fit skips it, as it has
        // no logarithm.
        r.powerSpectralDensity.push_back(k == 0 ? 0 : 10 * std::pow(f, -2));
    }
    r.algorithmVersion = "psd-integrity-2";
    // Three inputs for the warning filter: one to carry over, and the DC-coupled sentence both
    // bare and behind a channel prefix.
    r.warnings = {"Sample rate limits gamma band coverage above the Nyquist frequency.",
                  "Infraslow power is valid only with true DC-coupled recordings.",
                  "Channel Pz: Infraslow power is valid only with true DC-coupled recordings."};
    return r;
}

TEST(AperiodicFit, PowerLawIsFittedExactly) {
    const auto out = fitAperiodicChannel(powerLaw(), 1, 40);
    ASSERT_TRUE(out.result);
    const AperiodicChannelResult& r = *out.result;
    // log10(10 * f^-2) = 1 - 2 * log10(f), which gives slope -2 and offset 1. The spectral
    // exponent is the slope with its sign reversed.
    EXPECT_NEAR(r.slope, -2, 1e-12);
    EXPECT_NEAR(r.spectralExponent, 2, 1e-12);
    EXPECT_NEAR(r.offset, 1, 1e-12);
    EXPECT_NEAR(r.rSquared, 1, 1e-12);
    EXPECT_NEAR(r.rmse, 0, 1e-12);
    // Both ends are included: (40 - 1) / 0.5 + 1 = 79 bins.
    EXPECT_EQ(r.fitPoints.size(), 79u);  // 1 ... 40 Hz
    EXPECT_TRUE(r.residualPeaks.empty());
    EXPECT_FALSE(r.knee);
    // The DC-coupled sentence, alone or at the end of a warning, is never carried over.
    EXPECT_EQ(r.warnings,
              (std::vector<std::string>{std::string(aperiodicTexts::noResidualPeak),
                                        "Sample rate limits gamma band coverage above the Nyquist "
                                        "frequency."}));
    EXPECT_EQ(out.warnings, r.warnings);
    // Records the fit's own version and that of the spectrum it came from. A spectrum without a
    // version gets a fixed phrase in its place, as the legacy case below shows.
    EXPECT_EQ(r.signalMetadata->algorithmVersion, "aperiodic-integrity-2; psd-integrity-2");
    EXPECT_EQ(r.signalMetadata->channelID, "channel-2");
    PowerSpectrumChannelResult legacy = powerLaw();
    legacy.algorithmVersion.reset();
    EXPECT_EQ(fitAperiodicChannel(legacy, 1, 40).result->signalMetadata->algorithmVersion,
              "aperiodic-integrity-2; legacy PSD unknown");
}

TEST(AperiodicFit, RaisedBinIsAResidualPeak) {
    PowerSpectrumChannelResult s = powerLaw();
    // Ten times the power is 1 higher in log10. The raised bin also pulls the line slightly
    // towards itself, so the amplitude is checked to 0.05 and not to rounding error.
    s.powerSpectralDensity[20] *= 10;  // 10 Hz
    const auto out = fitAperiodicChannel(s, 1, 40);
    ASSERT_EQ(out.result->residualPeaks.size(), 1u);
    EXPECT_EQ(out.result->residualPeaks[0].frequency, 10);
    EXPECT_NEAR(out.result->residualPeaks[0].amplitude, 1, 0.05);
}

TEST(AperiodicFit, RangeLimitsAndRefusals) {
    // 2 ... 4 Hz keeps 5 bins; 2 ... 5.5 keeps 8.
    EXPECT_EQ(fitAperiodicChannel(powerLaw(), 2, 4).warnings,
              std::vector<std::string>{std::string(aperiodicTexts::insufficientBins)});
    EXPECT_EQ(fitAperiodicChannel(powerLaw(), 2, 5.5).result->fitPoints.size(), 8u);
    // Above Nyquist is lowered to fs / 2; a lower bound of 0 still drops 0 Hz.
    const auto wide = fitAperiodicChannel(powerLaw(), 0, 500);
    EXPECT_EQ(wide.result->fitPoints.front().frequency, 0.5);
    EXPECT_EQ(wide.result->fitPoints.back().frequency, 64);
    // Non-positive densities are skipped, not repaired.
    PowerSpectrumChannelResult holes = powerLaw();
    // Bins 4, 5 and 6 are 2, 2.5 and 3 Hz, all inside the range, so 79 - 3 = 76 points remain.
    holes.powerSpectralDensity[4] = 0;
    holes.powerSpectralDensity[5] = -1;
    holes.powerSpectralDensity[6] = std::nan("");
    EXPECT_EQ(fitAperiodicChannel(holes, 1, 40).result->fitPoints.size(), 76u);
    // A flat spectrum: slope 0, no spread in y, so R² is 0 and the fit is called poor.
    PowerSpectrumChannelResult flat = powerLaw();
    std::fill(flat.powerSpectralDensity.begin(), flat.powerSpectralDensity.end(), 3.0);
    const auto f = fitAperiodicChannel(flat, 1, 40);
    EXPECT_NEAR(f.result->slope, 0, 1e-15);
    // With no spread in y, R² would be 0 / 0; it is reported as 0, not as NaN.
    EXPECT_EQ(f.result->rSquared, 0);
    EXPECT_EQ(f.result->warnings.at(0), aperiodicTexts::poorFit);
}

// Six interior points stand out from residuals of zero. Sorted by height they are 26, 8, 18, 13, 3
// and 23 Hz, and the lowest, 4.9 at 23 Hz, drops out at the limit of five.
TEST(AperiodicFit, AtMostFiveHighestPeaks) {
    std::vector<AperiodicFitPoint> points(30);
    for (std::size_t i = 0; i < points.size(); ++i) points[i].frequency = static_cast<double>(i);
    const std::vector<std::pair<std::size_t, double>> raised = {{3, 5.0},  {8, 6.0},  {13, 5.5},
                                                                {18, 6.0}, {23, 4.9}, {26, 7.0}};
    for (const auto& [i, r] : raised) points[i].residual = r;
    const auto peaks = aperiodicResidualPeaks(points);
    ASSERT_EQ(peaks.size(), 5u);
    EXPECT_EQ(peaks[0].frequency, 26);
    EXPECT_EQ(peaks[1].frequency, 8);  // equal amplitudes keep ascending frequency
    EXPECT_EQ(peaks[2].frequency, 18);
    EXPECT_EQ(peaks[4].frequency, 3);
    // Two points have no interior point, so there is nothing with a neighbour on both sides.
    EXPECT_TRUE(aperiodicResidualPeaks({points[0], points[1]}).empty());
    // End points never qualify.
    std::vector<AperiodicFitPoint> ends(10);
    ends.front().residual = 5;
    ends.back().residual = 5;
    EXPECT_TRUE(aperiodicResidualPeaks(ends).empty());
}

}  // namespace
