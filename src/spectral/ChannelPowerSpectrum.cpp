/*
 * Turns one channel's samples into a spectrum record, or into a refusal that carries one sentence.
 * computeChannelPowerSpectrum guards the trace, runs the Welch or single-FFT estimate and hands
 * the spectrum to makePowerSpectrumChannelResult, which adds the warnings, band powers, peak and
 * trace metadata. Band powers come from BandBinIndex, which sorts a grid's bins into bands once
 * and then expects densities on that same grid. Failure travels as a value: an outcome without a
 * result, or a band whose validity names a reason.
 */
#include "spectral/ChannelPowerSpectrum.h"

#include <cmath>

namespace nevo {

namespace {

// An absent reason means valid; a given one marks the value unavailable and is stored as its
// explanation. The version is stamped in both cases.
AnalysisResultValidity validity(std::optional<std::string_view> reason) {
    AnalysisResultValidity v;
    v.status = reason ? std::string(kValidityStatusUnavailable) : std::string(kValidityStatusValid);
    if (reason) v.reason = std::string(*reason);
    v.algorithmVersion = std::string(kBandPowerIntegrityVersion);
    return v;
}

bool hasFiniteFrequencyIn(std::span<const double> frequencies, double lower, double upper) {
    for (const double f : frequencies)
        if (std::isfinite(f) && f >= lower && f < upper) return true;
    return false;
}

}  // namespace

bool bandContains(PowerSpectrumFrequencyBand band, double frequency) {
    const double lower = bandLowerHz(band);
    const double upper = bandUpperHz(band);
    // Gamma keeps its upper edge, so a bin at exactly 80 Hz counts. The other bands are half-open,
    // so a bin on an edge shared by two bands is summed once. NaN fails both comparisons and lands
    // in no band.
    if (band == PowerSpectrumFrequencyBand::gamma) return frequency >= lower && frequency <= upper;
    return frequency >= lower && frequency < upper;
}

BandBinIndex::BandBinIndex(std::span<const double> frequencies) : binCount_(frequencies.size()) {
    for (std::size_t i = 0; i < binCount_; ++i) {
        const double f = frequencies[i];
        // Sticky: a single infinite or NaN frequency makes every later bandPowers call report an
        // invalid grid.
        finiteFrequencies_ = finiteFrequencies_ && std::isfinite(f);
        if (f > 0) positive_.push_back(i);
        for (std::size_t b = 0; b < kAllPowerSpectrumFrequencyBands.size(); ++b)
            if (bandContains(kAllPowerSpectrumFrequencyBands[b], f)) bands_[b].push_back(i);
    }
    // Stands for the highest frequency of the grid in the coverage test, so the grid must ascend.
    if (binCount_ > 0) lastFrequency_ = frequencies[binCount_ - 1];
}

std::vector<PowerSpectrumBandPower> BandBinIndex::bandPowers(std::span<const double> psd,
                                                             std::optional<double> resolution,
                                                             double binWidth) const {
    const std::size_t n = binCount_;
    // The size test has to come before the density loop, which indexes psd up to n. That loop
    // stops at the first negative or non-finite density.
    bool invalid =
        n == 0 || psd.size() != n || !std::isfinite(binWidth) || !(binWidth > 0) || !finiteFrequencies_;
    for (std::size_t i = 0; !invalid && i < n; ++i) invalid = !std::isfinite(psd[i]) || psd[i] < 0;
    std::vector<PowerSpectrumBandPower> out;
    out.reserve(kAllPowerSpectrumFrequencyBands.size());
    if (invalid) {
        // An invalid grid still yields one entry per band, so callers can rely on the length and
        // order of the list.
        for (const PowerSpectrumFrequencyBand band : kAllPowerSpectrumFrequencyBands) {
            PowerSpectrumBandPower p;
            p.band = band;
            p.validity = validity(bandPowerReasons::invalidGrid);
            p.relativeValidity = p.validity;
            out.push_back(std::move(p));
        }
        return out;
    }
    double positiveSum = 0;
    for (const std::size_t i : positive_) positiveSum += psd[i];
    // The total covers all bins above 0 Hz, including those beyond the last band, so the relative
    // powers need not add up to 1. With bin width 0.5, a band sum of 6 and a positive sum of 12,
    // the absolute power is 3, the total 6 and the relative power 0.5.
    const double total = binWidth * positiveSum;
    const bool totalPositive = positiveSum > 0;
    // Zero padding narrows the bins without resolving more. A single FFT of 5000 samples at 100 Hz
    // is padded to 8192: the bins are about 0.012 Hz apart, but the effective resolution is 0.02
    // Hz, which fails the 0.016 limit below.
    const double infraslowResolution = resolution.value_or(binWidth);
    for (std::size_t b = 0; b < kAllPowerSpectrumFrequencyBands.size(); ++b) {
        const PowerSpectrumFrequencyBand band = kAllPowerSpectrumFrequencyBands[b];
        double sum = 0;
        for (const std::size_t i : bands_[b]) sum += psd[i];
        std::optional<std::string_view> reason;
        // The first matching reason wins. A band that is only partly covered is refused rather
        // than understated: at 100 Hz the last bin is at most 50 Hz, so gamma, ending at 80, is
        // unavailable even if it holds some bins.
        if (bands_[b].empty())
            reason = bandPowerReasons::noBins;
        else if (lastFrequency_ < bandUpperHz(band))
            reason = bandPowerReasons::nyquist;
        else if (band == PowerSpectrumFrequencyBand::infraslow && infraslowResolution > 0.016)
            reason = bandPowerReasons::infraslowResolution;
        PowerSpectrumBandPower p;
        p.band = band;
        p.validity = validity(reason);
        if (reason) {
            p.relativeValidity = p.validity;
        } else {
            p.absolutePower = binWidth * sum;
            // An all-zero spectrum has a valid absolute power of 0, but its share would be 0 / 0,
            // so only the relative part is marked unavailable.
            if (totalPositive) {
                p.relativePower = p.absolutePower / total;
                p.relativeValidity = validity(std::nullopt);
            } else {
                p.relativeValidity = validity(bandPowerReasons::zeroTotal);
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<PowerSpectrumBandPower> computeBandPowers(std::span<const double> frequencies,
                                                      std::span<const double> psd,
                                                      std::optional<double> resolution, double binWidth) {
    // The index is built and dropped on each call; for many spectra on one grid, keep a
    // BandBinIndex instead.
    return BandBinIndex(frequencies).bandPowers(psd, resolution, binWidth);
}

std::optional<double> findPeakFrequency(std::span<const double> frequencies, std::span<const double> psd) {
    const std::size_t n = std::min(frequencies.size(), psd.size());
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(frequencies[i] > 0)) continue;
        // The strict comparison keeps the earlier bin on a tie. Densities 9, 3, 5, 5 at 0, 1, 2, 3
        // Hz give 2 Hz: the bin at 0 Hz was skipped above and the second 5 does not replace the
        // first.
        if (!best || psd[i] > psd[*best]) best = i;
    }
    if (!best || !(psd[*best] > 0)) return std::nullopt;
    return frequencies[*best];
}

ChannelPowerSpectrumOutcome makePowerSpectrumChannelResult(const SignalTrace& trace, std::int64_t sampleCount,
                                                           const SpectrumComputation& spectrum,
                                                           PowerSpectrumAlgorithm algorithm,
                                                           PowerSpectrumSegmentStrategy strategy,
                                                           std::vector<std::string> warnings) {
    bool usable = !spectrum.frequencies.empty() && spectrum.frequencies.size() == spectrum.psd.size();
    // Finite samples can still overflow when squared, so the densities are checked here as well as
    // the input.
    for (const double d : spectrum.psd) usable = usable && std::isfinite(d);
    if (!usable) {
        warnings.emplace_back(powerSpectrumTexts::noFiniteBins);
        return {std::nullopt, std::move(warnings)};
    }
    const double fs = trace.sampleRate;
    if (fs * 0.5 < 80) warnings.emplace_back(powerSpectrumTexts::gammaNyquist);
    if (spectrum.frequencyResolution > 0.016 || !hasFiniteFrequencyIn(spectrum.frequencies, 0.016, 0.1)) {
        std::string w(powerSpectrumTexts::infraslowCoverage);
        // The segment strategy affects only Welch, so a single FFT gets the plain sentence without
        // advice on it.
        if (algorithm == PowerSpectrumAlgorithm::welch)
            w += strategy == PowerSpectrumSegmentStrategy::balanced
                     ? powerSpectrumTexts::infraslowBalancedSuffix
                     : powerSpectrumTexts::infraslowMaximumSuffix;
        warnings.push_back(std::move(w));
    }
    warnings.emplace_back(powerSpectrumTexts::dcCoupled);

    PowerSpectrumChannelResult r;
    r.channelIndex = trace.channelIndex;
    r.channelLabel = trace.label;
    r.sampleRate = fs;
    r.frequencies = spectrum.frequencies;
    r.powerSpectralDensity = spectrum.psd;
    // The effective resolution only judges infraslow, while the bin spacing weights the sums;
    // exchanging them would mis-scale the powers of a padded spectrum.
    r.bandPowers = computeBandPowers(spectrum.frequencies, spectrum.psd,
                                     spectrum.effectiveFrequencyResolution, spectrum.frequencyResolution);
    r.peakFrequency = findPeakFrequency(spectrum.frequencies, spectrum.psd);
    r.welchSegmentLengthSamples = spectrum.welchSegmentLengthSamples;
    r.overlapSamples = spectrum.overlapSamples;
    r.windowTaper = spectrum.windowTaper;
    r.fftLength = spectrum.fftLength;
    r.frequencyResolution = spectrum.frequencyResolution;
    // Copied, not moved, because the outcome returned below carries the same list.
    r.warnings = warnings;
    r.originalUnit = trace.originalUnit ? trace.originalUnit : std::optional<std::string>(trace.unit);
    r.normalizedAmplitudeUnit = trace.unit;
    r.unitScaleToMicrovolts = trace.unitScaleToMicrovolts;
    r.actualStartTime = trace.startTime;
    // The end is exclusive, one sample period after the last sample: 1000 samples at 250 Hz
    // starting at 10 s end at 14 s. The count is a parameter because the trace may come without
    // its samples.
    r.actualEndTime = trace.startTime + static_cast<double>(sampleCount) / fs;
    r.firstSampleIndex = trace.firstSampleIndex;
    r.derivedChannelID = trace.derivedChannelID;
    r.algorithmVersion = std::string(kPowerSpectrumIntegrityVersion);
    r.sampleCount = sampleCount;
    return {std::move(r), std::move(warnings)};
}

ChannelPowerSpectrumOutcome computeChannelPowerSpectrum(const SignalTrace& trace,
                                                        PowerSpectrumAlgorithm algorithm,
                                                        PowerSpectrumOverlapOption overlap,
                                                        PowerSpectrumSegmentStrategy strategy,
                                                        const CancellationToken& cancel) {
    const auto refuse = [](std::string_view sentence) {
        return ChannelPowerSpectrumOutcome{std::nullopt, {std::string(sentence)}};
    };
    const double fs = trace.sampleRate;
    const std::vector<double>& x = trace.samples;
    if (!isSpectrumSampleRate(fs) || fs < 2) return refuse(powerSpectrumTexts::rateInsufficient);
    if (x.empty()) return refuse(powerSpectrumTexts::noSamples);
    std::optional<SpectrumComputation> s;
    if (algorithm == PowerSpectrumAlgorithm::welch) {
        // Welch removes every segment's own mean, so removing the window's first would change
        // nothing but rounding: the segments are read from the samples as they are (and checked
        // as they are read, in the same pass), as the streamed estimate reads them from its
        // chunks, and the two agree to the bit.
        bool finite = true;
        s = checkedWelchSpectrum(x, overlap, strategy, fs, finite, cancel);
        // Tested before the length so that both algorithms report bad samples first. The Welch
        // call checks every sample even when the window is too short to segment, so five samples
        // with a NaN among them are refused as non-finite.
        if (!finite) return refuse(powerSpectrumTexts::nonFinite);
        if (x.size() < 8) return refuse(powerSpectrumTexts::tooShort);
        // Reached by windows of 8 to 15 samples, whose largest power-of-two segment is 8, below
        // the minimum of 16.
        if (!s) return refuse(powerSpectrumTexts::tooShortWelch);
    } else {
        // Must precede the mean removal, since one NaN would spread through the mean to every
        // sample.
        if (!allFinite(x)) return refuse(powerSpectrumTexts::nonFinite);
        if (x.size() < 8) return refuse(powerSpectrumTexts::tooShort);
        std::vector<double> centred(x.size());
        // singleFFTSpectrum does not centre its input; a constant offset left in would leak
        // through the taper into the lowest bins.
        removeMean(x, centred);
        s = singleFFTSpectrum(centred, fs);
    }
    // The spectrum is set on both paths here: Welch without one has already returned, and the
    // single FFT assigns it unconditionally.
    return makePowerSpectrumChannelResult(trace, static_cast<std::int64_t>(x.size()), *s, algorithm, strategy,
                                          {});
}

}  // namespace nevo
