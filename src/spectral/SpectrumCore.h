#pragma once

// The numerical kernel under every spectral estimate: the squared-magnitude spectrum of a real
// sequence, the symmetric Hann taper, the one-sided density of one tapered segment, the
// single-FFT and Welch estimates and the Welch segment-length rule. Pure functions of their
// arguments; inputs are one channel's samples (µV from the loaders, so densities are µV²/Hz).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Cancellation.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo {

inline constexpr std::string_view kHannTaperName = "Hann";
// Welch segments never exceed this many samples.
inline constexpr std::int64_t kWelchSegmentCap = 16384;

// One channel's spectral estimate.
struct SpectrumComputation {
    std::vector<double> frequencies;                        // k * fs / nfft, k = 0 ... nfft / 2
    std::vector<double> psd;                                // one-sided density per bin
    std::optional<std::int64_t> welchSegmentLengthSamples;  // absent for the single FFT
    std::int64_t overlapSamples = 0;
    std::string windowTaper{kHannTaperName};
    std::int64_t fftLength = 0;               // a power of two
    double frequencyResolution = 0;           // fs / nfft
    double effectiveFrequencyResolution = 0;  // fs / L (Welch) or fs / N (single FFT)

    bool operator==(const SpectrumComputation&) const = default;
};

// The highest sample rate a spectrum is computed for (2^53 Hz). Above it the sample counts that
// segment lengths are made from no longer fit a 64-bit integer; such a rate is not a rate any
// recording has, and every estimate here treats it as invalid.
inline constexpr double kLargestSpectrumSampleRate = 9007199254740992.0;

// A rate the estimates accept: a finite number above 0 and at most kLargestSpectrumSampleRate.
inline bool isSpectrumSampleRate(double fs) {
    return fs > 0 && fs <= kLargestSpectrumSampleRate;
}

// True when no value is infinite or NaN (one vectorised pass, no early exit).
bool allFinite(std::span<const double> x);

// sums[i] += terms[i] for the first min(sums, terms) values, vectorised: each sum is the same
// addition as a plain loop's.
void addTerms(std::span<double> sums, std::span<const double> terms);

// out[i] = x[i] minus the mean of x, for the first min(x, out) values; out may be x. The mean is
// compensated: the plain mean m first, then the mean r of the residuals x[i] - m, subtracted in
// that order. Next to a large offset those residuals are exact, so a DC offset costs the centred
// values nothing beyond the rounding of the samples themselves. Every mean removed before a
// spectrum (the single FFT, each Welch, spectrogram and overview segment) is this one.
void removeMean(std::span<const double> x, std::span<double> out);

// The symmetric taper 0.5 - 0.5 cos(2 pi i / (n - 1)); [1.0] for n < 2.
std::vector<double> hannWindow(std::int64_t n);

// |X_k|^2 of the plain DFT for k = 0 ... n / 2. Powers of two go through FFTW; other lengths
// through directPeriodogram.
std::vector<double> periodogram(std::span<const double> x);
// The same quantity by direct summation (O(n^2)).
std::vector<double> directPeriodogram(std::span<const double> x);

// The one-sided density of the first min(samples, window, nfft) samples times the window, zero
// padded to nfft. DC and Nyquist are not doubled.
std::pair<std::vector<double>, std::vector<double>> oneSidedPSD(std::span<const double> samples,
                                                                std::int64_t nfft,
                                                                std::span<const double> window, double fs);

// One Hann taper over the whole window, zero padded to the next power of two.
SpectrumComputation singleFFTSpectrum(std::span<const double> samples, double fs);

// (frequency, density) of the single-FFT estimate of the mean-removed samples; empty for fewer
// than 8 samples, a rate not above 0 or any non-finite sample.
std::vector<std::pair<double, double>> meanRemovedPeriodogramPoints(std::span<const double> samples,
                                                                    double fs);

// The Welch segment length for N samples at fs: a power of two, capped at 16384; 0 for a
// non-positive count or a rate that isSpectrumSampleRate refuses.
std::int64_t welchSegmentLength(std::int64_t sampleCount, PowerSpectrumSegmentStrategy strategy, double fs);

// The Welch average of Hann-tapered segments, each with its own mean removed. Nothing when the
// segment length is below 16 or above the sample count, or when `cancel` is set before a
// segment.
std::optional<SpectrumComputation> welchSpectrum(std::span<const double> samples,
                                                 PowerSpectrumOverlapOption overlap,
                                                 PowerSpectrumSegmentStrategy strategy, double fs,
                                                 const CancellationToken& cancel = {});

// welchSpectrum of samples that must all be finite, checked as the segments read them, so the
// samples are read once: at the first infinite or NaN sample anywhere (the samples past the last
// segment too) `finite` is set false and nothing is returned. A window too short for Welch is
// checked whole before it is refused. Cancellation leaves `finite` as far as it was checked.
std::optional<SpectrumComputation> checkedWelchSpectrum(std::span<const double> samples,
                                                        PowerSpectrumOverlapOption overlap,
                                                        PowerSpectrumSegmentStrategy strategy, double fs,
                                                        bool& finite, const CancellationToken& cancel = {});

// Adds the one-sided densities of Welch segments into running sums without allocating per
// segment: the segment is centred on its mean (removeMean's compensated mean), tapered and
// transformed in buffers made once.
class WelchSegmentSummer {
public:
    // `window` has the segment length; nfft >= window size, a power of two.
    WelchSegmentSummer(std::span<const double> window, std::int64_t nfft, double fs);
    ~WelchSegmentSummer();
    WelchSegmentSummer(const WelchSegmentSummer&) = delete;
    WelchSegmentSummer& operator=(const WelchSegmentSummer&) = delete;

    std::int64_t binCount() const { return nfft_ / 2 + 1; }
    // The bin frequencies k * fs / nfft.
    std::vector<double> frequencies() const;
    // Adds the densities of `segment` (the window's length) into `sums` (binCount() values).
    void add(std::span<const double> segment, std::span<double> sums);
    // Adds the densities of bins firstBin ... firstBin + sums.size() - 1 only (bins past
    // nfft / 2 are left out).
    void addBins(std::span<const double> segment, std::int64_t firstBin, std::span<double> sums);
    // Writes the densities of `segment` into `densities` (binCount() values): the very terms add()
    // adds, so adding them to sums later gives the same sums bit for bit.
    void densities(std::span<const double> segment, std::span<double> densities);

private:
    std::vector<double> window_;
    std::int64_t nfft_;
    double fs_;
    double scale_;  // 1 / (U fs)
    double* time_ = nullptr;
    void* spectrum_ = nullptr;
    const void* plan_ = nullptr;
};

}  // namespace nevo
