/*
 * Fits a straight line to log10 power against log10 frequency for one channel and looks for what
 * rises above it. The usable bins go through ordinary least squares, and the residual of each
 * point is then handed to the peak search, whose answer also decides one of the warnings. Points
 * stay in spectrum order, because the peak search compares neighbours. A spectrum that can't be
 * fitted gives a reason and no result.
 */
#include "analysis/AperiodicFit.h"

#include <algorithm>
#include <cmath>

namespace nevo {

namespace {
constexpr std::string_view kDcCoupledSentence =
    "Infraslow power is valid only with true DC-coupled recordings.";

// Matches on the ending, so a warning with other text in front of the sentence counts too. The
// size test comes first because the subtraction would wrap around for a shorter text.
bool isDcCoupledWarning(const std::string& w) {
    return w.size() >= kDcCoupledSentence.size() &&
           std::string_view(w).substr(w.size() - kDcCoupledSentence.size()) == kDcCoupledSentence;
}
}  // namespace

AnalysisChannelMetadata spectrumChannelMetadata(const PowerSpectrumChannelResult& result,
                                                const std::optional<std::string>& algorithmVersion) {
    AnalysisChannelMetadata m;
    m.channelID = result.id();
    m.channelIndex = result.channelIndex;
    m.originalUnit = result.originalUnit;
    m.normalizedAmplitudeUnit = result.normalizedAmplitudeUnit;
    m.unitScaleToMicrovolts = result.unitScaleToMicrovolts;
    m.sampleRate = result.sampleRate;
    m.actualStartTime = result.actualStartTime;
    m.actualEndTime = result.actualEndTime;
    m.firstSampleIndex = result.firstSampleIndex;
    m.sampleCount = result.sampleCount;
    m.algorithmVersion = algorithmVersion ? algorithmVersion : result.algorithmVersion;
    return m;
}

void sortResidualPeaks(std::vector<AperiodicResidualPeak>& peaks) {
    std::stable_sort(peaks.begin(), peaks.end(),
                     [](const AperiodicResidualPeak& a, const AperiodicResidualPeak& b) {
                         return a.amplitude > b.amplitude;
                     });
}

std::vector<AperiodicResidualPeak> aperiodicResidualPeaks(const std::vector<AperiodicFitPoint>& points) {
    const std::size_t n = points.size();
    if (n < 3) return {};
    double sum = 0;
    for (const auto& p : points) sum += p.residual;
    const double mean = sum / static_cast<double>(n);
    double squares = 0;
    for (const auto& p : points) squares += (p.residual - mean) * (p.residual - mean);
    const double sd = std::sqrt(squares / static_cast<double>(n <= 2 ? 1 : n - 1));
    // The floor of 0.05 keeps the tiny ripples of a near-perfect fit from counting as peaks. For
    // residuals 0, 0, 0.3, 0, 0 the mean is 0.06 and the sd about 0.134, so the threshold is about
    // 0.194 and the middle point is a peak.
    const double threshold = mean + std::max(sd, 0.05);
    std::vector<AperiodicResidualPeak> peaks;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double r = points[i].residual;
        // Ties with a neighbour pass, so two equal points side by side above the threshold are
        // both listed.
        if (r > threshold && r >= points[i - 1].residual && r >= points[i + 1].residual)
            peaks.push_back({points[i].frequency, r});
    }
    sortResidualPeaks(peaks);
    if (peaks.size() > 5) peaks.resize(5);
    return peaks;
}

AperiodicChannelOutcome fitAperiodicChannel(const PowerSpectrumChannelResult& spectrum, double lowerHz,
                                            double upperHz) {
    // Bins above half the sample rate are left out even when the requested range goes higher: at
    // 200 Hz with an upper limit of 150, the top is 100.
    const double top = std::min(spectrum.sampleRate * 0.5, upperHz);
    const std::size_t bins = std::min(spectrum.frequencies.size(), spectrum.powerSpectralDensity.size());
    std::vector<double> fs, xs, ys;
    for (std::size_t i = 0; i < bins; ++i) {
        const double f = spectrum.frequencies[i];
        const double p = spectrum.powerSpectralDensity[i];
        // Zero or negative frequency and power have no usable logarithm. The negated comparisons
        // also reject a NaN limit.
        if (!std::isfinite(f) || !std::isfinite(p) || !(f >= lowerHz) || !(f > 0) || !(f <= top) || !(p > 0))
            continue;
        fs.push_back(f);
        xs.push_back(std::log10(f));
        ys.push_back(std::log10(p));
    }
    const std::size_t n = xs.size();
    // At least eight usable bins are needed; seven are refused.
    if (n <= 7) return {std::nullopt, {std::string(aperiodicTexts::insufficientBins)}};
    double xMean = 0, yMean = 0;
    for (std::size_t i = 0; i < n; ++i) {
        xMean += xs[i];
        yMean += ys[i];
    }
    xMean /= static_cast<double>(n);
    yMean /= static_cast<double>(n);
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxx += (xs[i] - xMean) * (xs[i] - xMean);
        sxy += (xs[i] - xMean) * (ys[i] - yMean);
    }
    // The sum is zero when all usable bins share one frequency, and the slope would divide by it.
    if (!(sxx > 0)) return {std::nullopt, {std::string(aperiodicTexts::insufficientSpread)}};
    AperiodicChannelResult r;
    r.slope = sxy / sxx;
    r.offset = yMean - r.slope * xMean;
    r.spectralExponent = -r.slope;
    double ssRes = 0, ssTot = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double fitted = r.offset + r.slope * xs[i];
        const double residual = ys[i] - fitted;
        r.fitPoints.push_back({fs[i], ys[i], fitted, residual});
        ssRes += residual * residual;
        ssTot += (ys[i] - yMean) * (ys[i] - yMean);
    }
    if (ssTot > 0) {
        r.rSquared = 1 - ssRes / ssTot;
        if (!(r.rSquared >= 0)) r.rSquared = 0;
    } else {
        // Without spread in the powers R squared is undefined; 0 makes the poor-fit warning below
        // appear.
        r.rSquared = 0;
    }
    r.rmse = std::sqrt(ssRes / static_cast<double>(n));
    r.residualPeaks = aperiodicResidualPeaks(r.fitPoints);
    if (r.rSquared < 0.5) r.warnings.emplace_back(aperiodicTexts::poorFit);
    if (r.residualPeaks.empty()) r.warnings.emplace_back(aperiodicTexts::noResidualPeak);
    for (const std::string& w : spectrum.warnings)
        if (!isDcCoupledWarning(w)) r.warnings.push_back(w);
    r.signalMetadata = spectrumChannelMetadata(
        spectrum, "aperiodic-integrity-2; " + spectrum.algorithmVersion.value_or("legacy PSD unknown"));
    r.channelIndex = spectrum.channelIndex;
    r.channelLabel = spectrum.channelLabel;
    r.derivedChannelID = spectrum.derivedChannelID;
    // Copied before the return moves r, since the outcome's list would otherwise be read from a
    // moved-from object.
    std::vector<std::string> warnings = r.warnings;
    return {std::move(r), std::move(warnings)};
}

}  // namespace nevo
