/*
 * Scores one ICA component from its channel weights and its time course, then turns the scores
 * into a single label. Weights are matched to scalp sites by cleaned-up channel names, while the
 * time course goes through an averaged power spectrum and is correlated with the eye and heart
 * traces. Scores that need certain sites, traces or a high enough sample rate stay empty when
 * those are missing, and the label tests skip them. The label comes last because its tests read
 * the finished scores.
 */
#include "preprocessing/ICAComponentScoring.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <optional>
#include <string_view>

#include "spectral/RealFft.h"

namespace nevo {

namespace {

// Upper-cases ASCII letters, trims dots and spaces at both ends, then removes each "EEG " so that
// exact comparison in inSet works: "EEG Fp1." becomes "FP1". A label of only dots and spaces gives
// an empty name, which matches no site.
std::string siteName(std::string_view label) {
    std::string s;
    for (const char c : label) s += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    const auto first = s.find_first_not_of(". ");
    if (first == std::string::npos) return {};
    s = s.substr(first, s.find_last_not_of(". ") - first + 1);
    for (auto at = s.find("EEG "); at != std::string::npos; at = s.find("EEG ")) s.erase(at, 4);
    return s;
}

bool inSet(const std::string& site, std::initializer_list<std::string_view> set) {
    return std::find(set.begin(), set.end(), site) != set.end();
}

// Pearson correlation over the shared leading samples. Fewer than three samples or a constant
// input gives 0, which avoids dividing by zero.
double correlation(std::span<const float> a, std::span<const float> b) {
    const std::size_t n = std::min(a.size(), b.size());
    if (n < 3) return 0;
    double sa = 0, sb = 0;
    for (std::size_t t = 0; t < n; ++t) {
        sa += a[t];
        sb += b[t];
    }
    const float ma = static_cast<float>(sa / static_cast<double>(n));
    const float mb = static_cast<float>(sb / static_cast<double>(n));
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t t = 0; t < n; ++t) {
        const double x = a[t] - ma, y = b[t] - mb;
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    if (aa == 0 || bb == 0) return 0;
    return ab / std::sqrt(aa * bb);
}

// Takes the magnitude because the sign of an ICA component is arbitrary. Having no traces gives an
// empty result, distinct from traces that correlate at 0.
std::optional<double> largestCorrelation(std::span<const float> course,
                                         const std::vector<std::vector<float>>& traces) {
    if (traces.empty()) return std::nullopt;
    double best = 0;
    for (const auto& trace : traces) best = std::max(best, std::abs(correlation(course, trace)));
    return best;
}

}  // namespace

// Averages the power of Hann-windowed segments that overlap by half. The segment length is a power
// of two spanning at least two seconds, so bins lie at most 0.5 Hz apart: 250 Hz gives 512 samples
// and about 0.49 Hz.
ICAComponentSpectrum icaComponentSpectrum(std::span<const float> signal, double sampleRate) {
    std::size_t n = 64;
    while (static_cast<double>(n) < 2 * sampleRate) n *= 2;
    ICAComponentSpectrum out;
    out.binSpacing = sampleRate / static_cast<double>(n);
    std::optional<RealFft> made;
    try {
        made.emplace(n);
    } catch (const std::bad_alloc&) {
        // Bin spacing is already set here but no power has been stored, so the caller's sums run
        // over no bins and fall back to their floors.
        return out;
    }
    RealFft& fft = *made;
    std::vector<double> window(n);
    for (std::size_t j = 0; j < n; ++j)
        window[j] =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(n));
    out.power.assign(n / 2 + 1, 0.0);
    std::size_t segments = 0;
    // The first segment always runs, zero-padded if the signal is short, so the division by the
    // count is defined. Later ones must fit whole: with n = 512 and 1000 samples, segments start
    // at 0 and 256, and samples from 768 on are unused.
    for (std::size_t start = 0; segments == 0 || start + n <= signal.size(); start += n / 2) {
        auto time = fft.time();
        for (std::size_t j = 0; j < n; ++j)
            time[j] = start + j < signal.size() ? window[j] * static_cast<double>(signal[start + j]) : 0.0;
        fft.forward();
        const auto spectrum = fft.spectrum();
        // The factor 2 multiplies power by 4. Shares, ratios and the slope are unaffected, but the
        // log spectrum shifts by about 0.6.
        for (std::size_t j = 0; j <= n / 2; ++j) out.power[j] += std::norm(2.0 * spectrum[j]);
        ++segments;
    }
    for (double& p : out.power) p /= static_cast<double>(segments);
    return out;
}

// Flipping the sign of the weights or of the course changes no score, since each uses squares,
// magnitudes or relative signs.
ICAComponentScores scoreICAComponent(std::span<const double> w, std::span<const std::string> labels,
                                     std::span<const float> course,
                                     const std::vector<std::vector<float>>& eogTraces,
                                     const std::vector<std::vector<float>>& ecgTraces, double rate) {
    ICAComponentScores s;
    const std::size_t k = std::min(w.size(), labels.size());

    // Pattern measures.
    double energy = 0;
    for (std::size_t c = 0; c < k; ++c) energy += w[c] * w[c];
    // The floor keeps all-zero weights from dividing by zero; their shares become 0.
    energy = std::max(energy, 1e-300);
    double forehead = 0, side = 0, left = 0, right = 0;
    std::size_t foreheadCount = 0, leftCount = 0, rightCount = 0;
    for (std::size_t c = 0; c < k; ++c) {
        const std::string site = siteName(labels[c]);
        const double w2 = w[c] * w[c];
        if (inSet(site, {"FP1", "FPZ", "FP2", "AF7", "AF3", "AFZ", "AF4", "AF8"})) {
            forehead += w2;
            ++foreheadCount;
        }
        // AF7 and AF8 count towards both the forehead and the side sums.
        const bool isLeft = inSet(site, {"F7", "AF7", "FT7", "F9"});
        const bool isRight = inSet(site, {"F8", "AF8", "FT8", "F10"});
        if (isLeft || isRight) side += w2;
        if (isLeft) {
            left += w[c];
            ++leftCount;
        }
        if (isRight) {
            right += w[c];
            ++rightCount;
        }
    }
    if (foreheadCount > 0) s.foreheadShare = forehead / energy;
    if (leftCount > 0 && rightCount > 0) {
        s.sideShare = side / energy;
        const double mL = left / static_cast<double>(leftCount), mR = right / static_cast<double>(rightCount);
        const double M = std::max(std::abs(mL), std::abs(mR));
        // Ranges from -1 to 1, negative when the two sides have opposite polarity: means of 0.5
        // and -0.4 give -0.8.
        double balance = M == 0 ? 0.0 : std::min(std::abs(mL), std::abs(mR)) / M;
        if (mL * mR < 0) balance = -balance;
        s.sideBalance = balance;
    }
    std::vector<double> magnitudes;
    for (std::size_t c = 0; c < k; ++c) magnitudes.push_back(std::abs(w[c]));
    std::sort(magnitudes.begin(), magnitudes.end(), std::greater<>());
    s.focality = magnitudes.size() >= 2 && magnitudes[1] > 0 ? magnitudes[0] / magnitudes[1] : 1.0;

    // Spectral measures.
    const ICAComponentSpectrum spectrum = icaComponentSpectrum(course, rate);
    // Upper edge of the analysed band, 45 Hz or half the sample rate if lower.
    const double R = std::min(rate / 2, 45.0);
    auto sumOver = [&](auto inside) {
        double sum = 0;
        for (std::size_t j = 0; j < spectrum.power.size(); ++j)
            if (inside(static_cast<double>(j) * spectrum.binSpacing)) sum += spectrum.power[j];
        return sum;
    };
    auto meanOver = [&](double from, double to) {
        double sum = 0;
        std::size_t count = 0;
        for (std::size_t j = 0; j < spectrum.power.size(); ++j) {
            const double f = static_cast<double>(j) * spectrum.binSpacing;
            if (f >= from && f <= to) {
                sum += spectrum.power[j];
                ++count;
            }
        }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double T = std::max(sumOver([&](double f) { return f >= 1 && f < R; }), 1e-300);
    s.lowFrequencyShare = sumOver([](double f) { return f >= 1 && f < 4; }) / T;
    s.highFrequencyShare = R > 20 ? sumOver([&](double f) { return f >= 20 && f < R; }) / T : 0.0;
    {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        std::size_t count = 0;
        for (std::size_t j = 0; j < spectrum.power.size(); ++j) {
            const double f = static_cast<double>(j) * spectrum.binSpacing;
            // Zero-power bins are skipped because their logarithm is not finite.
            if (f < 7 || f > R || !(spectrum.power[j] > 0)) continue;
            const double x = std::log10(f), y = std::log10(spectrum.power[j]);
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
            ++count;
        }
        const double cn = static_cast<double>(count);
        const double denominator = cn * sxx - sx * sx;
        // Least-squares slope of log power against log frequency: power falling as 1/f gives -1, a
        // flat spectrum 0.
        s.spectralSlope = count >= 3 && denominator != 0 ? (cn * sxy - sx * sy) / denominator : 0.0;
    }
    for (const double L : {50.0, 60.0}) {
        // The upper side band must lie below half the sample rate, so 50 Hz needs a rate above 110
        // and 60 Hz one above 130.
        if (!(rate / 2 > L + 5)) continue;
        const double peak = meanOver(L - 1, L + 1);
        // The baseline leaves a gap around the peak; for 50 Hz it averages 45 to 48 and 52 to 55.
        const double base = (meanOver(L - 5, L - 2) + meanOver(L + 2, L + 5)) / 2;
        if (base > 0) s.linePeakRatio = std::max(s.linePeakRatio.value_or(peak / base), peak / base);
    }
    // One value per whole hertz, with half-open bands so no bin counts twice. At 250 Hz this gives
    // 44 values, for 1 to 44 Hz; the small tolerance absorbs rounding in R.
    for (int U = 1; U <= R - 1 + 0.000000001; ++U) {
        const double u = U;
        s.spectrum.push_back(
            std::log10(std::max(sumOver([&](double f) { return f >= u - 0.5 && f < u + 0.5; }), 1e-300)));
    }

    s.eogCorrelation = largestCorrelation(course, eogTraces);
    s.ecgCorrelation = largestCorrelation(course, ecgTraces);

    using L = ICAComponentLabel;
    using K = ICALabelLimits;
    // The first matching test wins, so order sets priority: a component correlating with both eye
    // and heart traces is labelled eye. Brain is what remains when no test matches. The side test
    // may dereference sideBalance because it is set together with sideShare.
    if ((s.foreheadShare && *s.foreheadShare > K::foreheadShare && s.lowFrequencyShare > K::lowShareForEye) ||
        (s.eogCorrelation && *s.eogCorrelation > K::correlation))
        s.label = L::eye;
    else if (s.ecgCorrelation && *s.ecgCorrelation > K::correlation)
        s.label = L::heart;
    else if (s.linePeakRatio && *s.linePeakRatio > K::linePeakRatio)
        s.label = L::lineNoise;
    else if (s.spectralSlope > K::slope && s.highFrequencyShare > K::highShare)
        s.label = L::muscle;
    else if (s.focality > K::focality)
        s.label = L::oneChannel;
    else if (s.sideShare && *s.sideShare > K::sideShare && *s.sideBalance < K::sideBalance &&
             s.lowFrequencyShare > K::lowShareForSideEye)
        s.label = L::eye;
    else
        s.label = L::brain;
    return s;
}

}  // namespace nevo
