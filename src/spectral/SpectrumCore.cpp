#include "spectral/SpectrumCore.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <numbers>

#include "spectral/RealFft.h"

namespace nevo {

namespace {

bool isPowerOfTwo(std::int64_t n) {
    return n > 0 && (n & (n - 1)) == 0;
}

std::int64_t nextPowerOfTwo(std::int64_t n) {
    std::int64_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

std::int64_t largestPowerOfTwoAtMost(std::int64_t n) {
    std::int64_t p = 1;
    while (p <= n / 2) p <<= 1;
    return p;
}

// One forward r2c plan per length, made on first use and kept for the life of the program. The
// plans are run through the new-array interface on buffers from fftw_malloc (the planner's
// alignment), so any number of threads can use one plan at once. The cache is never destroyed:
// a worker still running at exit keeps valid plans, and the plans stay reachable rather than
// turning into leaks when the map goes away.
fftw_plan forwardPlan(std::int64_t n) {
    static auto& plans = *new std::map<std::int64_t, fftw_plan>;
    const std::lock_guard lock(fftwPlannerMutex());
    if (const auto it = plans.find(n); it != plans.end()) return it->second;
    auto* in = static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<std::size_t>(n)));
    auto* out =
        static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<std::size_t>(n / 2 + 1)));
    fftw_plan plan = nullptr;
    if (in != nullptr && out != nullptr)
        plan = fftw_plan_dft_r2c_1d(static_cast<int>(n), in, out, FFTW_ESTIMATE);
    fftw_free(in);
    fftw_free(out);
    if (plan == nullptr) throw std::bad_alloc();
    plans.emplace(n, plan);
    return plan;
}

// The transform buffers of one call.
struct FftBuffers {
    explicit FftBuffers(std::int64_t n)
        : time(static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<std::size_t>(n)))),
          spectrum(static_cast<fftw_complex*>(
              fftw_malloc(sizeof(fftw_complex) * static_cast<std::size_t>(n / 2 + 1)))) {
        if (time == nullptr || spectrum == nullptr) {
            fftw_free(time);
            fftw_free(spectrum);
            throw std::bad_alloc();
        }
    }
    ~FftBuffers() {
        fftw_free(time);
        fftw_free(spectrum);
    }
    FftBuffers(const FftBuffers&) = delete;
    FftBuffers& operator=(const FftBuffers&) = delete;
    double* time;
    fftw_complex* spectrum;
};

double windowPower(std::span<const double> window) {
    double u = 0;
    for (const double w : window) u += w * w;
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    return u < tiny ? tiny : u;
}

// The per-sample loops run in the same operations and order whatever the processor: sums are
// kept in kLanes fixed lanes (sample i into lane i mod kLanes) held in one vector value, added up
// in one fixed order at the end, so the compiler needs no reassociation to use vector registers.
// On x86-64 an AVX2 version is also built and chosen at load time (without fused multiply-add,
// so it gives the same values). Sanitizer builds take the plain version: their runtime is not
// ready when the loader runs the version chooser.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__) && \
    !defined(__SANITIZE_ADDRESS__)
#define NEVO_SPECTRAL_VECTORIZE \
    __attribute__((target_clones("avx2", "default"), optimize("tree-vectorize", "vect-cost-model=dynamic")))
#elif defined(__GNUC__) && !defined(__clang__)
#define NEVO_SPECTRAL_VECTORIZE __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#else
#define NEVO_SPECTRAL_VECTORIZE
#endif

// Eight lanes as two vector values of four: sample i goes into lane i mod 8.
constexpr std::size_t kLanes = 8;
typedef double Quad __attribute__((vector_size(4 * sizeof(double))));

// Loads and stores of four lanes, and the fixed-order total of eight; macros, as a vector value
// passed to or from a function takes another calling convention in the AVX2 version than in the
// plain one.
#define NEVO_LOAD_QUAD(v, x) std::memcpy(&(v), (x), sizeof(Quad))
#define NEVO_STORE_QUAD(x, v) std::memcpy((x), &(v), sizeof(Quad))
// Adds to lane j of the eight held in a and b (a statement: to clang a conditional of two vector
// elements is not assignable, nor has a vector element an address).
#define NEVO_ADD_TO_LANE(a, b, j, value) \
    do {                                 \
        if ((j) < 4)                     \
            (a)[j] += (value);           \
        else                             \
            (b)[(j)-4] += (value);       \
    } while (false)
#define NEVO_LANE_TOTAL(a, b) \
    ((((a)[0] + (a)[1]) + ((a)[2] + (a)[3])) + (((b)[0] + (b)[1]) + ((b)[2] + (b)[3])))

NEVO_SPECTRAL_VECTORIZE double laneSum(const double* x, std::size_t n) {
    Quad a = {}, b = {};
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        Quad u, v;
        NEVO_LOAD_QUAD(u, x + i);
        NEVO_LOAD_QUAD(v, x + i + 4);
        a += u;
        b += v;
    }
    for (std::size_t j = 0; i + j < n; ++j) NEVO_ADD_TO_LANE(a, b, j, x[i + j]);
    return NEVO_LANE_TOTAL(a, b);
}

// out[i] = x[i] - m with the residuals' sum returned, in lanes as laneSum.
NEVO_SPECTRAL_VECTORIZE double subtractAndSum(const double* x, double m, std::size_t n, double* out) {
    Quad a = {}, b = {};
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        Quad u, v;
        NEVO_LOAD_QUAD(u, x + i);
        NEVO_LOAD_QUAD(v, x + i + 4);
        u -= m;
        v -= m;
        NEVO_STORE_QUAD(out + i, u);
        NEVO_STORE_QUAD(out + i + 4, v);
        a += u;
        b += v;
    }
    for (std::size_t j = 0; i + j < n; ++j) {
        const double d = x[i + j] - m;
        out[i + j] = d;
        NEVO_ADD_TO_LANE(a, b, j, d);
    }
    return NEVO_LANE_TOTAL(a, b);
}

// 0 when every value is finite: a finite value times 0 is ±0, an infinite one or NaN gives NaN.
NEVO_SPECTRAL_VECTORIZE double finiteProbe(const double* x, std::size_t n) {
    Quad a = {}, b = {};
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        Quad u, v;
        NEVO_LOAD_QUAD(u, x + i);
        NEVO_LOAD_QUAD(v, x + i + 4);
        a += u * 0.0;
        b += v * 0.0;
    }
    for (std::size_t j = 0; i + j < n; ++j) NEVO_ADD_TO_LANE(a, b, j, x[i + j] * 0.0);
    return NEVO_LANE_TOTAL(a, b);
}

// The residuals' sum of subtractAndSum, the residuals not stored.
NEVO_SPECTRAL_VECTORIZE double residualSum(const double* x, double m, std::size_t n) {
    Quad a = {}, b = {};
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        Quad u, v;
        NEVO_LOAD_QUAD(u, x + i);
        NEVO_LOAD_QUAD(v, x + i + 4);
        a += u - m;
        b += v - m;
    }
    for (std::size_t j = 0; i + j < n; ++j) NEVO_ADD_TO_LANE(a, b, j, x[i + j] - m);
    return NEVO_LANE_TOTAL(a, b);
}

// out[i] = ((x[i] - m) - r) * w[i]: what subtractAndSum leaves, then less r and tapered, in one
// pass.
NEVO_SPECTRAL_VECTORIZE void centreAndTaper(const double* __restrict x, double m, double r,
                                            const double* __restrict w, std::size_t n,
                                            double* __restrict out) {
    for (std::size_t i = 0; i < n; ++i) out[i] = ((x[i] - m) - r) * w[i];
}

NEVO_SPECTRAL_VECTORIZE void subtract(double* x, double r, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) x[i] -= r;
}

// The first step of removing the compensated mean: out[i] = x[i] - m for the plain mean m of x;
// returns the mean r of those residuals, which the caller subtracts next. Near a large offset
// the subtractions are exact, so r recovers what rounding took from m and the centred values keep
// the precision of the signal around the offset, not of the offset. out may be x itself.
double centre(std::span<const double> x, double* out) {
    const std::size_t n = x.size();
    if (n == 0) return 0;
    const auto count = static_cast<double>(n);
    const double m = laneSum(x.data(), n) / count;
    return subtractAndSum(x.data(), m, n, out) / count;
}

// out[i] = (x[i] - mean) * w[i] for the first n values with removeMean's compensated mean (the
// values centre leaves, less its result and tapered), reading x twice and writing out once; out
// must not overlap x.
void centreTapered(const double* x, const double* w, std::size_t n, double* out) {
    if (n == 0) return;
    const auto count = static_cast<double>(n);
    const double m = laneSum(x, n) / count;
    const double r = residualSum(x, m, n) / count;
    centreAndTaper(x, m, r, w, n, out);
}

// The terms addDensities adds, written into out (nfft / 2 + 1 values).
NEVO_SPECTRAL_VECTORIZE void writeDensities(const double* spectrum, std::int64_t nfft, double scale,
                                            double* out) {
    const std::int64_t c = nfft / 2;
    const double twice = 2 * scale;
    out[0] = (spectrum[0] * spectrum[0] + spectrum[1] * spectrum[1]) * scale;
    for (std::int64_t k = 1; k < c; ++k) {
        const double re = spectrum[2 * k];
        const double im = spectrum[2 * k + 1];
        out[k] = (re * re + im * im) * twice;
    }
    if (c > 0)
        out[c] = (spectrum[2 * c] * spectrum[2 * c] + spectrum[2 * c + 1] * spectrum[2 * c + 1]) * scale;
}

// The one-sided densities of bins [first, end) of an r2c spectrum of length nfft into sums,
// scale = 1 / (U fs); interior bins doubled.
NEVO_SPECTRAL_VECTORIZE void addDensities(const double* spectrum, std::int64_t nfft, double scale,
                                          std::int64_t first, std::int64_t end, double* sums) {
    const std::int64_t c = nfft / 2;
    const double twice = 2 * scale;
    std::int64_t k = first;
    if (k == 0 && k < end) {
        sums[0] += (spectrum[0] * spectrum[0] + spectrum[1] * spectrum[1]) * scale;
        ++k;
    }
    const std::int64_t interiorEnd = std::min(end, c);
    for (; k < interiorEnd; ++k) {
        const double re = spectrum[2 * k];
        const double im = spectrum[2 * k + 1];
        sums[k - first] += (re * re + im * im) * twice;
    }
    if (k == c && k < end)
        sums[k - first] +=
            (spectrum[2 * k] * spectrum[2 * k] + spectrum[2 * k + 1] * spectrum[2 * k + 1]) * scale;
}

NEVO_SPECTRAL_VECTORIZE void addElementwise(double* __restrict sums, const double* __restrict terms,
                                            std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) sums[i] += terms[i];
}

}  // namespace

bool allFinite(std::span<const double> x) {
    return finiteProbe(x.data(), x.size()) == 0;
}

void addTerms(std::span<double> sums, std::span<const double> terms) {
    addElementwise(sums.data(), terms.data(), std::min(sums.size(), terms.size()));
}

void removeMean(std::span<const double> x, std::span<double> out) {
    const std::size_t n = std::min(x.size(), out.size());
    subtract(out.data(), centre(x.first(n), out.data()), n);
}

std::vector<double> hannWindow(std::int64_t n) {
    if (n < 2) return {1.0};
    std::vector<double> w(static_cast<std::size_t>(n));
    const double denominator = static_cast<double>(n - 1);
    for (std::int64_t i = 0; i < n; ++i)
        w[static_cast<std::size_t>(i)] =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / denominator);
    return w;
}

std::vector<double> directPeriodogram(std::span<const double> x) {
    const auto n = static_cast<std::int64_t>(x.size());
    if (n == 0) return {};
    std::vector<double> p(static_cast<std::size_t>(n / 2 + 1));
    for (std::int64_t k = 0; k <= n / 2; ++k) {
        double re = 0;
        double im = 0;
        for (std::int64_t j = 0; j < n; ++j) {
            // k * j mod n keeps the angle small, so long sequences stay accurate.
            const double theta =
                -2 * std::numbers::pi * static_cast<double>((k * j) % n) / static_cast<double>(n);
            re += x[static_cast<std::size_t>(j)] * std::cos(theta);
            im += x[static_cast<std::size_t>(j)] * std::sin(theta);
        }
        p[static_cast<std::size_t>(k)] = re * re + im * im;
    }
    return p;
}

std::vector<double> periodogram(std::span<const double> x) {
    const auto n = static_cast<std::int64_t>(x.size());
    if (n < 2 || !isPowerOfTwo(n)) return directPeriodogram(x);
    const fftw_plan plan = forwardPlan(n);
    FftBuffers buffers(n);
    std::copy(x.begin(), x.end(), buffers.time);
    fftw_execute_dft_r2c(plan, buffers.time, buffers.spectrum);
    // FFTW returns the plain DFT: no halving.
    std::vector<double> p(static_cast<std::size_t>(n / 2 + 1));
    for (std::size_t k = 0; k < p.size(); ++k)
        p[k] =
            buffers.spectrum[k][0] * buffers.spectrum[k][0] + buffers.spectrum[k][1] * buffers.spectrum[k][1];
    return p;
}

std::pair<std::vector<double>, std::vector<double>> oneSidedPSD(std::span<const double> samples,
                                                                std::int64_t nfft,
                                                                std::span<const double> window, double fs) {
    if (nfft < 1) return {};
    const double u = windowPower(window);
    std::vector<double> buffer(static_cast<std::size_t>(nfft), 0.0);
    const std::size_t used = std::min({samples.size(), window.size(), buffer.size()});
    for (std::size_t i = 0; i < used; ++i) buffer[i] = samples[i] * window[i];
    const std::vector<double> p = periodogram(buffer);
    const std::int64_t c = nfft / 2;
    std::vector<double> frequencies(static_cast<std::size_t>(c + 1));
    std::vector<double> psd(static_cast<std::size_t>(c + 1));
    for (std::int64_t k = 0; k <= c; ++k) {
        const auto i = static_cast<std::size_t>(k);
        frequencies[i] = static_cast<double>(k) * fs / static_cast<double>(nfft);
        psd[i] = p[i] / (u * fs);
        if (k > 0 && k < c) psd[i] *= 2;
    }
    return {std::move(frequencies), std::move(psd)};
}

SpectrumComputation singleFFTSpectrum(std::span<const double> samples, double fs) {
    const auto n = static_cast<std::int64_t>(samples.size());
    const std::int64_t nfft = n <= 1 ? 1 : nextPowerOfTwo(n);
    const std::vector<double> window = hannWindow(n);
    auto [frequencies, psd] = oneSidedPSD(samples, nfft, window, fs);
    SpectrumComputation s;
    s.frequencies = std::move(frequencies);
    s.psd = std::move(psd);
    s.overlapSamples = 0;
    s.fftLength = nfft;
    s.frequencyResolution = fs / static_cast<double>(nfft);
    s.effectiveFrequencyResolution = fs / static_cast<double>(n);
    return s;
}

std::vector<std::pair<double, double>> meanRemovedPeriodogramPoints(std::span<const double> samples,
                                                                    double fs) {
    if (!(fs > 0) || samples.size() < 8) return {};
    for (const double v : samples)
        if (!std::isfinite(v)) return {};
    std::vector<double> centred(samples.size());
    removeMean(samples, centred);
    const SpectrumComputation s = singleFFTSpectrum(centred, fs);
    std::vector<std::pair<double, double>> points;
    points.reserve(s.frequencies.size());
    for (std::size_t k = 0; k < s.frequencies.size(); ++k) points.emplace_back(s.frequencies[k], s.psd[k]);
    return points;
}

std::int64_t welchSegmentLength(std::int64_t sampleCount, PowerSpectrumSegmentStrategy strategy, double fs) {
    if (sampleCount <= 0 || !isSpectrumSampleRate(fs)) return 0;
    const auto base = std::max<std::int64_t>(static_cast<std::int64_t>(std::round(2 * fs)), 64);
    std::int64_t target = base;
    if (strategy == PowerSpectrumSegmentStrategy::maximumFrequencyResolution)
        target = std::max(static_cast<std::int64_t>(std::ceil(fs / 0.016)), base);
    if (target >= kWelchSegmentCap)
        return sampleCount >= kWelchSegmentCap ? kWelchSegmentCap : largestPowerOfTwoAtMost(sampleCount);
    if (target <= sampleCount) {
        const std::int64_t p = nextPowerOfTwo(target);
        if (p <= sampleCount) return p;
    }
    return largestPowerOfTwoAtMost(sampleCount);
}

WelchSegmentSummer::WelchSegmentSummer(std::span<const double> window, std::int64_t nfft, double fs)
    : window_(window.begin(), window.end()), nfft_(nfft), fs_(fs) {
    const double u = windowPower(window_);
    scale_ = 1.0 / (u * fs_);
    plan_ = forwardPlan(nfft_);
    time_ = static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<std::size_t>(nfft_)));
    spectrum_ = fftw_malloc(sizeof(fftw_complex) * static_cast<std::size_t>(nfft_ / 2 + 1));
    if (time_ == nullptr || spectrum_ == nullptr) {
        fftw_free(time_);
        fftw_free(spectrum_);
        throw std::bad_alloc();
    }
    std::fill(time_, time_ + nfft_, 0.0);
}

WelchSegmentSummer::~WelchSegmentSummer() {
    fftw_free(time_);
    fftw_free(spectrum_);
}

std::vector<double> WelchSegmentSummer::frequencies() const {
    std::vector<double> f(static_cast<std::size_t>(binCount()));
    for (std::size_t k = 0; k < f.size(); ++k)
        f[k] = static_cast<double>(k) * fs_ / static_cast<double>(nfft_);
    return f;
}

void WelchSegmentSummer::add(std::span<const double> segment, std::span<double> sums) {
    addBins(segment, 0, sums);
}

void WelchSegmentSummer::addBins(std::span<const double> segment, std::int64_t firstBin,
                                 std::span<double> sums) {
    const std::size_t used = std::min({segment.size(), window_.size(), static_cast<std::size_t>(nfft_)});
    centreTapered(segment.data(), window_.data(), used, time_);
    // The tail past `used` stays zero (padding) from construction.
    auto* spectrum = static_cast<fftw_complex*>(spectrum_);
    fftw_execute_dft_r2c(static_cast<fftw_plan>(const_cast<void*>(plan_)), time_, spectrum);
    if (firstBin < 0) return;
    const std::int64_t end =
        std::min<std::int64_t>(firstBin + static_cast<std::int64_t>(sums.size()), nfft_ / 2 + 1);
    if (firstBin >= end) return;
    addDensities(&spectrum[0][0], nfft_, scale_, firstBin, end, sums.data());
}

void WelchSegmentSummer::densities(std::span<const double> segment, std::span<double> densities) {
    const std::size_t used = std::min({segment.size(), window_.size(), static_cast<std::size_t>(nfft_)});
    centreTapered(segment.data(), window_.data(), used, time_);
    auto* spectrum = static_cast<fftw_complex*>(spectrum_);
    fftw_execute_dft_r2c(static_cast<fftw_plan>(const_cast<void*>(plan_)), time_, spectrum);
    writeDensities(&spectrum[0][0], nfft_, scale_, densities.data());
}

namespace {

// The Welch estimate; with `finite` given, every sample is also checked as the segments reach it
// (the samples past the last segment at the end), so the samples are read once: the first that is
// infinite or NaN sets it false and ends the estimate with nothing.
std::optional<SpectrumComputation> welch(std::span<const double> samples, PowerSpectrumOverlapOption overlap,
                                         PowerSpectrumSegmentStrategy strategy, double fs,
                                         const CancellationToken& cancel, bool* finite) {
    const auto n = static_cast<std::int64_t>(samples.size());
    const std::int64_t l = welchSegmentLength(n, strategy, fs);
    if (l < 16 || l > n) {
        if (finite) *finite = allFinite(samples);
        return std::nullopt;
    }
    const std::int64_t h = overlapSamples(overlap, l);
    const std::int64_t hop = std::max<std::int64_t>(l - h, 1);
    const std::int64_t nfft = nextPowerOfTwo(l);
    const std::vector<double> window = hannWindow(l);
    WelchSegmentSummer summer(window, nfft, fs);
    std::vector<double> sums(static_cast<std::size_t>(summer.binCount()), 0.0);
    std::int64_t segments = 0;
    std::int64_t checked = 0;  // samples [0, checked) are finite
    const auto check = [&](std::int64_t end) {
        if (finite && end > checked) {
            *finite = allFinite(
                samples.subspan(static_cast<std::size_t>(checked), static_cast<std::size_t>(end - checked)));
            checked = end;
        }
        return !finite || *finite;
    };
    for (std::int64_t start = 0; start + l <= n; start += hop) {
        if (cancel.isCancelled()) return std::nullopt;
        // The samples the segment after next brings in are fetched while this one is transformed.
        const std::int64_t ahead = start + l + hop;
        for (std::int64_t i = ahead; i < std::min(ahead + hop, n); i += 8)
            __builtin_prefetch(samples.data() + i);
        if (!check(start + l)) return std::nullopt;
        summer.add(samples.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(l)), sums);
        ++segments;
    }
    if (!check(n)) return std::nullopt;
    for (double& v : sums) v /= static_cast<double>(segments);
    SpectrumComputation s;
    s.frequencies = summer.frequencies();
    s.psd = std::move(sums);
    s.welchSegmentLengthSamples = l;
    s.overlapSamples = h;
    s.fftLength = nfft;
    s.frequencyResolution = fs / static_cast<double>(nfft);
    s.effectiveFrequencyResolution = fs / static_cast<double>(l);
    return s;
}

}  // namespace

std::optional<SpectrumComputation> welchSpectrum(std::span<const double> samples,
                                                 PowerSpectrumOverlapOption overlap,
                                                 PowerSpectrumSegmentStrategy strategy, double fs,
                                                 const CancellationToken& cancel) {
    return welch(samples, overlap, strategy, fs, cancel, nullptr);
}

std::optional<SpectrumComputation> checkedWelchSpectrum(std::span<const double> samples,
                                                        PowerSpectrumOverlapOption overlap,
                                                        PowerSpectrumSegmentStrategy strategy, double fs,
                                                        bool& finite, const CancellationToken& cancel) {
    finite = true;
    return welch(samples, overlap, strategy, fs, cancel, &finite);
}

}  // namespace nevo
