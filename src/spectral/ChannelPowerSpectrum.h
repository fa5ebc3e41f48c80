#pragma once

// One channel's stored power spectrum: the input guards, the spectrum (single FFT or Welch), the
// six band powers with their validity, the peak frequency and the unit and time metadata.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "spectral/SpectrumCore.h"
#include "base/Cancellation.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

inline constexpr std::string_view kPowerSpectrumIntegrityVersion = "psd-integrity-2";

// Band-validity reasons, in the order they are checked.
namespace bandPowerReasons {
inline constexpr std::string_view invalidGrid = "Invalid or unequal PSD frequency/power grid.";
inline constexpr std::string_view noBins = "No frequency bins in this band.";
inline constexpr std::string_view nyquist = "Nyquist frequency does not cover the complete band.";
inline constexpr std::string_view infraslowResolution =
    "Frequency resolution is insufficient to resolve Infraslow.";
inline constexpr std::string_view zeroTotal = "Relative power is undefined for zero total power.";
}  // namespace bandPowerReasons

// Warnings and guard sentences of the channel spectrum.
namespace powerSpectrumTexts {
inline constexpr std::string_view noFiniteBins =
    "PSD calculation produced no usable finite frequency bins; the numerical range may be exceeded.";
inline constexpr std::string_view gammaNyquist =
    "Sample rate limits gamma band coverage above the Nyquist frequency.";
inline constexpr std::string_view infraslowCoverage =
    "Selected window or frequency resolution limits infraslow band coverage; interpret infraslow power "
    "cautiously for research signal inspection.";
inline constexpr std::string_view infraslowBalancedSuffix =
    " Balanced averaging keeps Welch segments short; switch to Maximum frequency resolution (infraslow) and "
    "use a long window (\u2265125 s) to attempt to resolve infraslow.";
inline constexpr std::string_view infraslowMaximumSuffix =
    " Maximum frequency resolution is already selected, but the Welch segment cap and this sample rate still "
    "limit the achieved resolution; a longer window or lower sample rate is required to resolve infraslow.";
inline constexpr std::string_view dcCoupled =
    "Infraslow power is valid only with true DC-coupled recordings.";
inline constexpr std::string_view rateInsufficient = "Sample rate is insufficient for PSD calculation.";
inline constexpr std::string_view noSamples = "No samples are available in the selected window.";
inline constexpr std::string_view nonFinite =
    "Non-finite samples: PSD unavailable; invalid samples are never replaced with zeros.";
inline constexpr std::string_view tooShort = "Selected window is too short for PSD calculation.";
inline constexpr std::string_view tooShortWelch = "Selected window is too short for Welch PSD calculation.";
}  // namespace powerSpectrumTexts

// Whether f lies in the band: lower <= f < upper, and f <= 80 for gamma.
bool bandContains(PowerSpectrumFrequencyBand band, double frequency);

// The bins of one frequency grid that each band and the total hold, found once for a grid that
// many spectra share; bandPowers(psd, ...) is computeBandPowers(frequencies, psd, ...).
class BandBinIndex {
public:
    explicit BandBinIndex(std::span<const double> frequencies);
    std::vector<PowerSpectrumBandPower> bandPowers(std::span<const double> psd,
                                                   std::optional<double> resolution, double binWidth) const;

private:
    std::size_t binCount_ = 0;
    bool finiteFrequencies_ = true;
    double lastFrequency_ = 0;
    std::vector<std::size_t> positive_;  // bins above 0 Hz
    std::array<std::vector<std::size_t>, kAllPowerSpectrumFrequencyBands.size()> bands_;
};

// Exactly six band powers in band order. `resolution` judges infraslow (binWidth when absent);
// every bin is weighted by binWidth.
std::vector<PowerSpectrumBandPower> computeBandPowers(std::span<const double> frequencies,
                                                      std::span<const double> psd,
                                                      std::optional<double> resolution, double binWidth);

// The positive frequency of the largest density (the lowest on ties); nothing when that density is
// not above 0 or no bin is above 0 Hz.
std::optional<double> findPeakFrequency(std::span<const double> frequencies, std::span<const double> psd);

struct ChannelPowerSpectrumOutcome {
    std::optional<PowerSpectrumChannelResult> result;
    std::vector<std::string> warnings;  // on success the result's own warnings

    bool operator==(const ChannelPowerSpectrumOutcome&) const = default;
};

// Assembles the stored channel result from a spectrum already computed (the streamed runner
// passes its averaged sums). `trace` gives identity, units and times; its samples are not read.
ChannelPowerSpectrumOutcome makePowerSpectrumChannelResult(const SignalTrace& trace, std::int64_t sampleCount,
                                                           const SpectrumComputation& spectrum,
                                                           PowerSpectrumAlgorithm algorithm,
                                                           PowerSpectrumSegmentStrategy strategy,
                                                           std::vector<std::string> warnings);

// Guards the trace (samples in µV) and estimates its spectrum: the single FFT of the samples less
// their mean, or Welch over segments that each lose their own mean (no copy of the window is
// made). A rate outside isSpectrumSampleRate is refused as insufficient. A cancelled Welch run
// gives no result (reported with the Welch "too short" sentence).
ChannelPowerSpectrumOutcome computeChannelPowerSpectrum(const SignalTrace& trace,
                                                        PowerSpectrumAlgorithm algorithm,
                                                        PowerSpectrumOverlapOption overlap,
                                                        PowerSpectrumSegmentStrategy strategy,
                                                        const CancellationToken& cancel = {});

}  // namespace nevo
