#include "preprocessing/ExtendedInfomax.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace nevo {

namespace {

double progressFraction(double change, std::int64_t passes) {
    double p = std::log10(std::max(change, 0.000000000001) / 0.1) / std::log10(0.000004);
    p = std::max(p, static_cast<double>(passes) / 1000.0);
    if (!(p < 1)) return 0.95;
    return 0.25 + 0.7 * std::max(p, 0.0);
}

// The block products are small (a block of some 50 samples by a few dozen components), far below
// the sizes at which a general matrix product pays for its packing: they run as plain loops over
// rows padded to a whole number of lanes, written for the compiler's vectoriser, with the running
// sums of one output stripe held in registers. On x86-64 a version for processors with AVX2 and
// fused multiply-add is also built and chosen at load time; sanitizer builds take the plain one
// (their runtime is not ready when the loader runs the chooser). A fit is deterministic on a
// given processor.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__) && \
    !defined(__SANITIZE_ADDRESS__)
#define NEVO_INFOMAX_KERNEL                                    \
    __attribute__((target_clones("arch=x86-64-v3", "default"), \
                   optimize("tree-vectorize", "vect-cost-model=dynamic")))
#elif defined(__GNUC__) && !defined(__clang__)
#define NEVO_INFOMAX_KERNEL __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#else
#define NEVO_INFOMAX_KERNEL
#endif

// Floats in one output stripe; padded rows are a whole number of stripes.
constexpr std::int64_t kStripe = 16;
// Doubles in one stripe of the weight update.
constexpr std::int64_t kStripeD = 8;

std::int64_t paddedWidth(std::int64_t m) {
    return (m + kStripe - 1) / kStripe * kStripe;
}

// Eight floats (four doubles); the compiler lowers them to the widest registers of the version it
// builds. The rows hold them unaligned, and they may stand for the floats (doubles) they cover.
typedef float Lanes __attribute__((vector_size(32), aligned(4), may_alias));
typedef double LanesD __attribute__((vector_size(32), aligned(8), may_alias));

inline const Lanes& lanes(const float* x) {
    return *reinterpret_cast<const Lanes*>(x);
}
inline Lanes& lanes(float* x) {
    return *reinterpret_cast<Lanes*>(x);
}
inline const LanesD& lanes(const double* x) {
    return *reinterpret_cast<const LanesD*>(x);
}
inline LanesD& lanes(double* x) {
    return *reinterpret_cast<LanesD*>(x);
}

// out[t][j] = sum over k of x_t[k] * wt[k][j] (+ bias[j] when given), for `count` samples; x_t is
// row rows[t] of the sample-major data (row t when `rows` is null). wt is m by p, out count by p.
NEVO_INFOMAX_KERNEL void activations(const float* data, const std::int64_t* rows, std::int64_t count,
                                     std::int64_t m, const float* __restrict wt, std::int64_t p,
                                     const float* __restrict bias, float* __restrict out) {
    const auto row = [&](std::int64_t t) { return data + (rows ? rows[t] : t) * m; };
    std::int64_t t = 0;
    for (; t + 4 <= count; t += 4) {
        // The rows of shuffled samples lie anywhere in the data: ask for the next ones early.
        if (rows && t + 8 <= count)
            for (std::int64_t r = 4; r < 8; ++r) {
                __builtin_prefetch(row(t + r));
                __builtin_prefetch(row(t + r) + m - 1);
            }
        const float* x0 = row(t);
        const float* x1 = row(t + 1);
        const float* x2 = row(t + 2);
        const float* x3 = row(t + 3);
        for (std::int64_t j0 = 0; j0 < p; j0 += kStripe) {
            Lanes a0 = {}, b0 = {}, a1 = {}, b1 = {}, a2 = {}, b2 = {}, a3 = {}, b3 = {};
            for (std::int64_t k = 0; k < m; ++k) {
                const Lanes w = lanes(wt + k * p + j0), v = lanes(wt + k * p + j0 + 8);
                a0 += x0[k] * w;
                b0 += x0[k] * v;
                a1 += x1[k] * w;
                b1 += x1[k] * v;
                a2 += x2[k] * w;
                b2 += x2[k] * v;
                a3 += x3[k] * w;
                b3 += x3[k] * v;
            }
            const Lanes c = bias ? lanes(bias + j0) : Lanes{}, d = bias ? lanes(bias + j0 + 8) : Lanes{};
            float* o = out + t * p + j0;
            lanes(o) = a0 + c;
            lanes(o + 8) = b0 + d;
            lanes(o + p) = a1 + c;
            lanes(o + p + 8) = b1 + d;
            lanes(o + 2 * p) = a2 + c;
            lanes(o + 2 * p + 8) = b2 + d;
            lanes(o + 3 * p) = a3 + c;
            lanes(o + 3 * p + 8) = b3 + d;
        }
    }
    for (; t < count; ++t) {
        const float* x = row(t);
        for (std::int64_t j0 = 0; j0 < p; j0 += kStripe) {
            Lanes a = {}, b = {};
            for (std::int64_t k = 0; k < m; ++k) {
                a += x[k] * lanes(wt + k * p + j0);
                b += x[k] * lanes(wt + k * p + j0 + 8);
            }
            const Lanes c = bias ? lanes(bias + j0) : Lanes{}, d = bias ? lanes(bias + j0 + 8) : Lanes{};
            lanes(out + t * p + j0) = a + c;
            lanes(out + t * p + j0 + 8) = b + d;
        }
    }
}

// Single-precision hyperbolic tangent: a rational approximation of degrees 13 and 6 on the inputs
// clamped to where tanh rounds to +-1, and x itself near 0 (within about 2 ulp of tanh).
// `size` is a whole number of lanes.
NEVO_INFOMAX_KERNEL void hyperbolicTangent(const float* __restrict u, float* __restrict y,
                                           std::int64_t size) {
    const Lanes high = Lanes{} + 7.90531110763549805f, low = -high, tiny = Lanes{} + 0.0004f;
    for (std::int64_t i = 0; i < size; i += 8) {
        const Lanes in = lanes(u + i);
        Lanes x = in < low ? low : in;
        x = x > high ? high : x;
        const Lanes x2 = x * x;
        Lanes p = x2 * -2.76076847742355e-16f + 2.00018790482477e-13f;
        p = x2 * p + -8.60467152213735e-11f;
        p = x2 * p + 5.12229709037114e-08f;
        p = x2 * p + 1.48572235717979e-05f;
        p = x2 * p + 6.37261928875436e-04f;
        p = x2 * p + 4.89352455891786e-03f;
        p = x * p;
        Lanes q = x2 * 1.19825839466702e-06f + 1.18534705686654e-04f;
        q = x2 * q + 2.26843463243900e-03f;
        q = x2 * q + 4.89352518554385e-03f;
        const Lanes magnitude = in < 0 ? -in : in;
        lanes(y + i) = magnitude < tiny ? in : p / q;
    }
}

// g[i][j] = sum over t of y[t][i] u[t][j], h[i][j] = sum over t of u[t][i] u[t][j], and the column
// sums of y, all in single precision, for i < m and j < p (u, y: count by p; g, h: m by p).
NEVO_INFOMAX_KERNEL void gradientProducts(const float* __restrict u, const float* __restrict y,
                                          std::int64_t count, std::int64_t m, std::int64_t p,
                                          float* __restrict g, float* __restrict h, float* __restrict ySum) {
    for (std::int64_t j0 = 0; j0 < p; j0 += 8) {
        Lanes s = {};
        for (std::int64_t t = 0; t < count; ++t) s += lanes(y + t * p + j0);
        lanes(ySum + j0) = s;
    }
    std::int64_t i = 0;
    for (; i + 2 <= m; i += 2) {
        for (std::int64_t j0 = 0; j0 < p; j0 += kStripe) {
            Lanes g0 = {}, g0b = {}, g1 = {}, g1b = {}, h0 = {}, h0b = {}, h1 = {}, h1b = {};
            for (std::int64_t t = 0; t < count; ++t) {
                const float* ut = u + t * p;
                const float ya = y[t * p + i], yb = y[t * p + i + 1], ua = ut[i], ub = ut[i + 1];
                const Lanes v = lanes(ut + j0), w = lanes(ut + j0 + 8);
                g0 += ya * v;
                g0b += ya * w;
                g1 += yb * v;
                g1b += yb * w;
                h0 += ua * v;
                h0b += ua * w;
                h1 += ub * v;
                h1b += ub * w;
            }
            lanes(g + i * p + j0) = g0;
            lanes(g + i * p + j0 + 8) = g0b;
            lanes(g + (i + 1) * p + j0) = g1;
            lanes(g + (i + 1) * p + j0 + 8) = g1b;
            lanes(h + i * p + j0) = h0;
            lanes(h + i * p + j0 + 8) = h0b;
            lanes(h + (i + 1) * p + j0) = h1;
            lanes(h + (i + 1) * p + j0 + 8) = h1b;
        }
    }
    for (; i < m; ++i) {
        for (std::int64_t j0 = 0; j0 < p; j0 += kStripe) {
            Lanes g0 = {}, g0b = {}, h0 = {}, h0b = {};
            for (std::int64_t t = 0; t < count; ++t) {
                const float* ut = u + t * p;
                const float ya = y[t * p + i], ua = ut[i];
                const Lanes v = lanes(ut + j0), w = lanes(ut + j0 + 8);
                g0 += ya * v;
                g0b += ya * w;
                h0 += ua * v;
                h0b += ua * w;
            }
            lanes(g + i * p + j0) = g0;
            lanes(g + i * p + j0 + 8) = g0b;
            lanes(h + i * p + j0) = h0;
            lanes(h + i * p + j0 + 8) = h0b;
        }
    }
}

// Per column i < m of a (count by p, single precision): the excess kurtosis of the centred values,
// in double (0 when they do not vary).
NEVO_INFOMAX_KERNEL void columnKurtosis(const float* __restrict a, std::int64_t count, std::int64_t m,
                                        std::int64_t p, double* __restrict mean, double* __restrict s2,
                                        double* __restrict s4, double* __restrict out) {
    for (std::int64_t i = 0; i < m; ++i) mean[i] = s2[i] = s4[i] = 0;
    for (std::int64_t r = 0; r < count; ++r)
        for (std::int64_t i = 0; i < m; ++i) mean[i] += a[r * p + i];
    for (std::int64_t i = 0; i < m; ++i) mean[i] /= static_cast<double>(count);
    for (std::int64_t r = 0; r < count; ++r)
        for (std::int64_t i = 0; i < m; ++i) {
            const double d = a[r * p + i] - mean[i];
            const double d2 = d * d;
            s2[i] += d2;
            s4[i] += d2 * d2;
        }
    for (std::int64_t i = 0; i < m; ++i) {
        const double v = s2[i] / static_cast<double>(count);
        out[i] = v > 0 ? (s4[i] / static_cast<double>(count)) / (v * v) - 3.0 : 0.0;
    }
}

// The natural-gradient step in double: q = block * I - diag(signs) g - h, w = w + eta * (q * w),
// then the single-precision transposed copy wt. w is m by pd (pd: m padded to whole stripes of
// doubles), q and qw are scratch rows of the same shape. Returns the largest absolute weight, or
// infinity when a weight is not a finite number.
NEVO_INFOMAX_KERNEL double naturalGradientStep(double* __restrict w, std::int64_t m, std::int64_t pd,
                                               const float* __restrict g, const float* __restrict h,
                                               std::int64_t p, const double* __restrict signs, double block,
                                               double eta, double* __restrict q, double* __restrict qw,
                                               float* __restrict wt) {
    for (std::int64_t i = 0; i < m; ++i) {
        for (std::int64_t k = 0; k < m; ++k)
            q[i * pd + k] = (i == k ? block : 0.0) - signs[i] * static_cast<double>(g[i * p + k]) -
                            static_cast<double>(h[i * p + k]);
    }
    std::int64_t i = 0;
    for (; i + 4 <= m; i += 4) {
        const double* q0 = q + i * pd;
        for (std::int64_t j0 = 0; j0 < pd; j0 += kStripeD) {
            LanesD a0 = {}, c0 = {}, a1 = {}, c1 = {}, a2 = {}, c2 = {}, a3 = {}, c3 = {};
            for (std::int64_t k = 0; k < m; ++k) {
                const LanesD v = lanes(w + k * pd + j0), x = lanes(w + k * pd + j0 + 4);
                a0 += q0[k] * v;
                c0 += q0[k] * x;
                a1 += q0[pd + k] * v;
                c1 += q0[pd + k] * x;
                a2 += q0[2 * pd + k] * v;
                c2 += q0[2 * pd + k] * x;
                a3 += q0[3 * pd + k] * v;
                c3 += q0[3 * pd + k] * x;
            }
            double* o = qw + i * pd + j0;
            lanes(o) = a0;
            lanes(o + 4) = c0;
            lanes(o + pd) = a1;
            lanes(o + pd + 4) = c1;
            lanes(o + 2 * pd) = a2;
            lanes(o + 2 * pd + 4) = c2;
            lanes(o + 3 * pd) = a3;
            lanes(o + 3 * pd + 4) = c3;
        }
    }
    for (; i < m; ++i) {
        for (std::int64_t j0 = 0; j0 < pd; j0 += kStripeD) {
            LanesD a = {}, c = {};
            for (std::int64_t k = 0; k < m; ++k) {
                const double f = q[i * pd + k];
                a += f * lanes(w + k * pd + j0);
                c += f * lanes(w + k * pd + j0 + 4);
            }
            lanes(qw + i * pd + j0) = a;
            lanes(qw + i * pd + j0 + 4) = c;
        }
    }
    // A weight that is not a finite number makes its difference from itself NaN, which stays in
    // the sum of those differences: the largest magnitude is then infinity.
    LanesD largest = {}, nan = {};
    for (std::int64_t e = 0; e < m * pd; e += 4) {
        const LanesD v = lanes(w + e) + eta * lanes(qw + e);
        lanes(w + e) = v;
        const LanesD magnitude = v < 0 ? -v : v;
        largest = magnitude > largest ? magnitude : largest;
        nan += v - v;
    }
    for (std::int64_t i = 0; i < m; ++i)
        for (std::int64_t j = 0; j < m; ++j) wt[j * p + i] = static_cast<float>(w[i * pd + j]);
    double most = 0;
    for (int e = 0; e < 4; ++e) {
        if (nan[e] != 0) return std::numeric_limits<double>::infinity();
        most = std::max(most, largest[e]);
    }
    return most;
}

}  // namespace

std::int64_t ExtendedInfomax::blockSize(std::int64_t samples) {
    if (samples < 1) return 0;
    const double n = static_cast<double>(samples);
    return static_cast<std::int64_t>(std::ceil(std::min(0.3 * n, 5.0 * std::log(n))));
}

double ExtendedInfomax::startingLearningRate(std::int64_t channels) {
    return 0.00065 / std::log(static_cast<double>(std::max<std::int64_t>(channels, 3)));
}

ExtendedInfomax::Result ExtendedInfomax::fit(std::span<const float> data, std::int64_t samples,
                                             std::int64_t components, std::int64_t channels,
                                             std::uint64_t seed, const Settings& settings,
                                             const ICAProgress& progress, const CancellationToken& cancel) {
    const std::int64_t n = samples;
    const std::int64_t m = components;
    const std::int64_t block = blockSize(n);
    if (m < 1 || n < 1 || block < 2 || n / block < 1) throw Failure::tooFewSamples();
    if (static_cast<std::int64_t>(data.size()) < n * m)
        throw std::invalid_argument("extended Infomax: the data hold fewer than samples x components values");
    const std::int64_t blocksPerPass = n / block;

    double eta = startingLearningRate(channels);
    Result result;
    if (settings.maxPasses < 1) {
        result.weights.assign(static_cast<std::size_t>(m * m), 0.0);
        for (std::int64_t i = 0; i < m; ++i) result.weights[static_cast<std::size_t>(i * m + i)] = 1.0;
        result.bias.assign(static_cast<std::size_t>(m), 0.0);
        result.learningRate = eta;
        return result;
    }

    // Rows padded to whole stripes: p floats for the block products, pd doubles for the weights.
    // The padding stays zero throughout, so it adds nothing to any product or sum.
    const std::int64_t p = paddedWidth(m);
    const std::int64_t pd = (m + kStripeD - 1) / kStripeD * kStripeD;
    const auto size = [](std::int64_t count) { return static_cast<std::size_t>(count); };
    std::vector<double> W(size(m * pd), 0.0), passStart(size(m * pd), 0.0), previousDelta(size(m * pd), 0.0);
    std::vector<double> Q(size(m * pd), 0.0), QW(size(m * pd), 0.0);
    const auto setIdentity = [&](std::vector<double>& a) {
        std::fill(a.begin(), a.end(), 0.0);
        for (std::int64_t i = 0; i < m; ++i) a[size(i * pd + i)] = 1.0;
    };
    setIdentity(W);
    setIdentity(passStart);
    std::vector<double> b(size(m), 0.0);
    std::vector<double> startSigns(size(m), 1.0);
    for (std::int64_t i = 0; i < std::min(settings.initiallySubGaussian, m); ++i) startSigns[size(i)] = -1;
    std::vector<double> signs = startSigns;
    std::vector<double> previousSigns = startSigns;
    std::vector<double> kurtosis(size(m), 0.0);
    double previousChange = 0;
    std::int64_t spacing = 1;
    std::int64_t unchangedSigns = 0;
    std::int64_t blockCount = 0;
    std::int64_t passes = 0;
    double change = 0;

    const std::int64_t K = std::min(settings.kurtosisSampleSize, n);
    std::vector<std::int64_t> order(size(n));
    std::iota(order.begin(), order.end(), std::int64_t{0});
    SplitMix64 rng(seed);

    // Every buffer of the fit, made once.
    std::vector<float> Wt(size(m * p), 0.0f), bf(size(p), 0.0f);
    std::vector<float> U(size(block * p), 0.0f), Y(size(block * p), 0.0f);
    std::vector<float> G(size(m * p), 0.0f), H(size(m * p), 0.0f), ySum(size(p), 0.0f);
    std::vector<std::int64_t> kurtosisRows(size(K < n ? K : 0));
    std::vector<float> A(size(K * p), 0.0f);
    std::vector<double> moments(size(3 * m)), sampleKurtosis(size(m));

    auto refreshSingle = [&] {
        for (std::int64_t i = 0; i < m; ++i) {
            for (std::int64_t j = 0; j < m; ++j)
                Wt[size(j * p + i)] = static_cast<float>(W[size(i * pd + j)]);
            bf[size(i)] = static_cast<float>(b[size(i)]);
        }
    };

    auto estimateSigns = [&] {
        refreshSingle();
        if (K < n) {
            for (std::int64_t r = 0; r < K; ++r)
                kurtosisRows[size(r)] = static_cast<std::int64_t>(rng.below(static_cast<std::uint64_t>(n)));
            activations(data.data(), kurtosisRows.data(), K, m, Wt.data(), p, nullptr, A.data());
        } else {
            activations(data.data(), nullptr, K, m, Wt.data(), p, nullptr, A.data());
        }
        columnKurtosis(A.data(), K, m, p, moments.data(), moments.data() + m, moments.data() + 2 * m,
                       sampleKurtosis.data());
        for (std::int64_t i = 0; i < m; ++i) {
            kurtosis[size(i)] = (1.0 - settings.kurtosisMomentum) * sampleKurtosis[size(i)] +
                                settings.kurtosisMomentum * kurtosis[size(i)];
            signs[size(i)] = kurtosis[size(i)] + settings.signBias >= 0 ? 1.0 : -1.0;
        }
        if (signs == previousSigns) {
            if (unchangedSigns + 1 < settings.signStableCount) {
                ++unchangedSigns;
            } else {
                spacing *= settings.extendedBlockGrowth;
                unchangedSigns = 0;
            }
        } else {
            unchangedSigns = 0;
        }
        previousSigns = signs;
    };

    bool converged = false;
    for (;;) {
        cancel.throwIfCancelled();
        for (std::int64_t i = n - 1; i >= 1; --i) {
            const auto j = static_cast<std::int64_t>(rng.below(static_cast<std::uint64_t>(i + 1)));
            if (i != j) std::swap(order[size(i)], order[size(j)]);
        }

        bool restarted = false;
        refreshSingle();
        for (std::int64_t c = 0; c < blocksPerPass; ++c) {
            if (c % 16 == 0) cancel.throwIfCancelled();
            // The single-precision copies are current here: the transposed weights come from the
            // previous step (or a sign estimate), the bias is refreshed below.
            activations(data.data(), order.data() + c * block, block, m, Wt.data(), p, bf.data(), U.data());
            hyperbolicTangent(U.data(), Y.data(), block * p);
            gradientProducts(U.data(), Y.data(), block, m, p, G.data(), H.data(), ySum.data());
            const double largest =
                naturalGradientStep(W.data(), m, pd, G.data(), H.data(), p, signs.data(),
                                    static_cast<double>(block), eta, Q.data(), QW.data(), Wt.data());
            for (std::int64_t j = 0; j < m; ++j) {
                b[size(j)] -= 2.0 * eta * static_cast<double>(ySum[size(j)]);
                bf[size(j)] = static_cast<float>(b[size(j)]);
            }

            if (!(largest <= settings.maxWeight)) {
                eta *= settings.restartFactor;
                if (!(eta > settings.minLearningRate)) throw Failure::diverged();
                setIdentity(W);
                setIdentity(passStart);
                std::fill(b.begin(), b.end(), 0.0);
                signs = startSigns;
                previousSigns = startSigns;
                std::fill(kurtosis.begin(), kurtosis.end(), 0.0);
                std::fill(previousDelta.begin(), previousDelta.end(), 0.0);
                previousChange = 0;
                spacing = 1;
                unchangedSigns = 0;
                passes = 0;
                restarted = true;
                break;
            }
            ++blockCount;
            if (blockCount % spacing == 0) estimateSigns();
        }
        if (restarted) continue;

        change = 0;
        double dot = 0;
        for (std::size_t e = 0; e < W.size(); ++e) {
            const double d = W[e] - passStart[e];
            change += d * d;
            dot += d * previousDelta[e];
        }
        ++passes;
        double angle = 0;
        if (passes >= 3 && change > 0 && previousChange > 0) {
            const double ratio = dot / std::sqrt(change * previousChange);
            angle = std::acos(std::clamp(ratio, -1.0, 1.0)) * 180.0 / std::numbers::pi;
        }
        if (angle > settings.annealDegrees || passes == 1) {
            if (angle > settings.annealDegrees) eta *= settings.annealFactor;
            for (std::size_t e = 0; e < W.size(); ++e) previousDelta[e] = W[e] - passStart[e];
            previousChange = change;
        }
        if (progress) progress("Fitting, pass " + std::to_string(passes), progressFraction(change, passes));
        if (passes >= 3 && change < settings.tolerance) {
            converged = true;
            break;
        }
        if (change > settings.blowUpChange) eta *= settings.blowUpFactor;
        if (eta < settings.minLearningRate) break;
        passStart = W;
        if (passes >= settings.maxPasses) break;
    }

    result.weights.resize(size(m * m));
    for (std::int64_t i = 0; i < m; ++i)
        for (std::int64_t j = 0; j < m; ++j) result.weights[size(i * m + j)] = W[size(i * pd + j)];
    result.bias = b;
    result.passes = passes;
    result.converged = converged;
    result.change = change;
    result.learningRate = eta;
    return result;
}

}  // namespace nevo
