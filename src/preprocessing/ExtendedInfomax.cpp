#include "preprocessing/ExtendedInfomax.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "base/FramePool.h"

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
// rows padded to a whole number of stripes, written with the compiler's vector types, with the
// running sums of a few output stripes held in registers. The kernels are templates over the
// vector width and built three times: for processors with AVX-512 (16 floats a register), with
// AVX2 and fused multiply-add (8), and for any processor (4, the width of SSE2 and NEON: wider
// vectors split into halves run several times slower there); the set is chosen once at run time.
// Every output value is one running sum in the same order in each set, so the AVX-512 and AVX2
// sets give the same numbers (the plain one, without fused multiply-add, rounds differently); a
// fit is deterministic on a given processor.

// Floats in one output stripe; padded rows are a whole number of stripes.
constexpr std::int64_t kStripe = 16;
// Doubles in one stripe of the weights' rows.
constexpr std::int64_t kStripeD = 8;

std::int64_t paddedWidth(std::int64_t m) {
    return (m + kStripe - 1) / kStripe * kStripe;
}

// The templates pass vectors by value only between functions that are always inlined into one
// kernel, so the calling convention the warning is about never applies.
#pragma GCC diagnostic ignored "-Wpsabi"
#ifdef __clang__
// The accumulator tiles are arrays of the unaligned vector types below, handed to tileProduct by
// reference; clang sees the deduced (naturally aligned) vector type there and warns of an
// alignment the code never relies on: the tiles live in registers.
#pragma clang diagnostic ignored "-Walign-mismatch"
#endif

// L floats (L / 2 doubles) a vector; the rows hold them unaligned, and they may stand for the
// floats (doubles) they cover. Half: L / 2 floats, widened to one vector of doubles.
template <int L>
struct Simd {
    typedef float F __attribute__((vector_size(L * 4), aligned(4), may_alias));
    typedef float Half __attribute__((vector_size(L * 2)));
    typedef double D __attribute__((vector_size(L * 4), aligned(8), may_alias));
    static constexpr int floats = L;
    static constexpr int doubles = L / 2;
    // Vectors in a stripe of floats.
    static constexpr int perStripe = static_cast<int>(kStripe) / L;

    [[gnu::always_inline]] static const F& at(const float* x) { return *reinterpret_cast<const F*>(x); }
    [[gnu::always_inline]] static F& at(float* x) { return *reinterpret_cast<F*>(x); }
    [[gnu::always_inline]] static const D& at(const double* x) { return *reinterpret_cast<const D*>(x); }
    [[gnu::always_inline]] static D& at(double* x) { return *reinterpret_cast<D*>(x); }
};

#define NEVO_INFOMAX_INLINE [[gnu::always_inline]] inline
// The lambdas handed to the templates below: when optimising, the kernels' flattening inlines
// them (see NEVO_INFOMAX_KERNEL); at -O0 it leaves them out of line, built for any processor, and
// they are marked to be inlined instead. (Marked when optimising too, they would be inlined in
// another order, into other code.)
#if defined(__OPTIMIZE__)
#define NEVO_INFOMAX_LAMBDA
#else
#define NEVO_INFOMAX_LAMBDA __attribute__((always_inline))
#endif

// acc[r][v] += a(r, k) * b(k, v) over k < m: a tile of R rows by V vectors, its running sums in
// registers, each added to in the order of k.
template <int R, int V, class Vector, class Scalars, class Vectors>
NEVO_INFOMAX_INLINE void tileProduct(Vector (&acc)[R][V], std::int64_t m, Scalars a, Vectors b) {
    for (std::int64_t k = 0; k < m; ++k) {
        Vector w[V];
#pragma GCC unroll 4
        for (int v = 0; v < V; ++v) w[v] = b(k, v);
#pragma GCC unroll 8
        for (int r = 0; r < R; ++r)
#pragma GCC unroll 4
            for (int v = 0; v < V; ++v) acc[r][v] += a(r, k) * w[v];
    }
}

// Asks for every cache line of a row of m floats, wherever the row starts: into the first level
// of cache, or with Near false into the second (for rows wanted a while later).
template <bool Near = true>
inline void prefetchRow(const float* row, std::int64_t m) {
    constexpr int locality = Near ? 3 : 2;
    for (std::int64_t k = 0; k < m; k += 16) __builtin_prefetch(row + k, 0, locality);
    __builtin_prefetch(row + m - 1, 0, locality);
}

// L / 2 floats from x, widened to doubles. Written lane by lane, as the compiler makes that one
// conversion from memory (its vector conversion goes two lanes at a time in the AVX2 set).
template <int L, std::size_t... Lane>
NEVO_INFOMAX_INLINE typename Simd<L>::D widenedLanes(const float* x, std::index_sequence<Lane...>) {
    return typename Simd<L>::D{static_cast<double>(x[Lane])...};
}

template <int L>
NEVO_INFOMAX_INLINE typename Simd<L>::D widened(const float* x) {
    return widenedLanes<L>(x, std::make_index_sequence<Simd<L>::doubles>{});
}

// Running sums a register tile holds at a time in the block products: twelve where the vector
// registers number sixteen or more with fused multiply-add (enough to keep both of its units
// busy through its latency, with room left for the operands), eight in the plain set.
template <int L>
constexpr int kTileSums = L == 4 ? 8 : 12;

// Calls tile.template operator()<R>() with R = rows, for rows from 1 to Most: the rows left over
// after the whole tiles run as one tile of their own height, not one row at a time.
template <int Most, class Tile>
NEVO_INFOMAX_INLINE void withRows(std::int64_t rows, const Tile& tile) {
    if constexpr (Most > 0) {
        if (rows == Most) {
            tile.template operator()<Most>();
        } else {
            withRows<Most - 1>(rows, tile);
        }
    }
}

// Adds `n` samples' activations of columns j .. j + N (half h of each vector) to the moment sums
// (see activationsT): the samples in order.
template <int L>
NEVO_INFOMAX_INLINE void addMoments(const typename Simd<L>::F* values, int n, int stride, int h,
                                    std::int64_t j, double* __restrict sums, std::int64_t p) {
    using S = Simd<L>;
    using D = typename S::D;
    constexpr int N = S::doubles;
    D s1 = S::at(sums + j), s2 = S::at(sums + p + j), s3 = S::at(sums + 2 * p + j),
      s4 = S::at(sums + 3 * p + j);
    for (int r = 0; r < n; ++r) {
        float lanes[L];
        __builtin_memcpy(lanes, values + r * stride, sizeof lanes);
        const D x = widened<L>(lanes + h * N);
        const D x2 = x * x;
        s1 += x;
        s2 += x2;
        s3 += x2 * x;
        s4 += x2 * x2;
    }
    S::at(sums + j) = s1;
    S::at(sums + p + j) = s2;
    S::at(sums + 2 * p + j) = s3;
    S::at(sums + 3 * p + j) = s4;
}

// The activations of R samples (rows x[0 .. R) of the data, the first of them sample t) over
// every stripe of columns: see activationsT.
template <int L, bool Moments, int R>
NEVO_INFOMAX_INLINE void activationTile(const float* const* x, std::int64_t t, std::int64_t m,
                                        const float* __restrict wt, std::int64_t p,
                                        const float* __restrict bias, float* __restrict out,
                                        double* __restrict sums) {
    using S = Simd<L>;
    using F = typename S::F;
    constexpr int V = S::perStripe;
    constexpr int N = S::doubles;
    for (std::int64_t j0 = 0; j0 < p; j0 += kStripe) {
        F acc[R][V] = {};
        tileProduct(
            acc, m, [&](int r, std::int64_t k) NEVO_INFOMAX_LAMBDA { return x[r][k]; },
            [&](std::int64_t k, int v) NEVO_INFOMAX_LAMBDA { return S::at(wt + k * p + j0 + v * L); });
        if constexpr (Moments) {
            // The moments read the activations from memory: a copy there keeps the running sums
            // in registers (and spares zeroing memory for them).
            F values[R][V];
#pragma GCC unroll 12
            for (int r = 0; r < R; ++r)
#pragma GCC unroll 4
                for (int v = 0; v < V; ++v) values[r][v] = acc[r][v];
#pragma GCC unroll 4
            for (int v = 0; v < V; ++v)
#pragma GCC unroll 2
                for (int h = 0; h < 2; ++h)
                    addMoments<L>(&values[0][v], R, V, h, j0 + v * L + h * N, sums, p);
        } else {
#pragma GCC unroll 12
            for (int r = 0; r < R; ++r)
#pragma GCC unroll 4
                for (int v = 0; v < V; ++v)
                    S::at(out + (t + r) * p + j0 + v * L) =
                        acc[r][v] + (bias ? S::at(bias + j0 + v * L) : F{});
        }
    }
}

// The activations a_t[j] = sum over k of x_t[k] * wt[k][j] (+ bias[j] when given) of `count`
// samples; x_t is row rows[t] of the sample-major data (row t when `rows` is null), wt is m by p.
// They are written to out (count by p) or, with Moments, only summed per column: sums holds four
// rows of p doubles, the running sums of a, a^2, a^3 and a^4, each over the samples in order.
// A tile: R samples by one stripe.
template <int L, bool Moments>
NEVO_INFOMAX_INLINE void activationsT(const float* data, const std::int64_t* rows, std::int64_t count,
                                      std::int64_t m, const float* __restrict wt, std::int64_t p,
                                      const float* __restrict bias, float* __restrict out,
                                      double* __restrict sums) {
    constexpr int R = kTileSums<L> / Simd<L>::perStripe;
    const auto row = [&](std::int64_t t) NEVO_INFOMAX_LAMBDA { return data + (rows ? rows[t] : t) * m; };
    const float* x[R];
    std::int64_t t = 0;
    for (; t + R <= count; t += R) {
        // The rows of shuffled samples lie anywhere in the data: ask for those of the tile after
        // next early (at the start, the next tile's too), so each has two tiles' time to arrive.
        if (rows) {
            if (t == 0)
                for (std::int64_t r = R; r < 2 * R && r < count; ++r) prefetchRow(row(r), m);
            for (std::int64_t r = t + 2 * R; r < t + 3 * R && r < count; ++r) prefetchRow(row(r), m);
        }
#pragma GCC unroll 12
        for (int r = 0; r < R; ++r) x[r] = row(t + r);
        activationTile<L, Moments, R>(x, t, m, wt, p, bias, out, sums);
    }
    for (std::int64_t r = 0; r < count - t; ++r) x[r] = row(t + r);
    withRows<R - 1>(count - t, [&]<int Rows>() NEVO_INFOMAX_LAMBDA {
        activationTile<L, Moments, Rows>(x, t, m, wt, p, bias, out, sums);
    });
}

// The nonlinearity of `count` samples (u: count by p, `p` a whole number of stripes): y = tanh(u)
// in single precision, summed per column over the samples in order into ySum, and z = signs * y
// + u written out, the one operand of the gradient product besides u (signs * y is exact, so z
// rounds the same with or without fused multiply-add). tanh is a rational approximation of
// degrees 13 and 6 on the inputs clamped to where tanh rounds to +-1, and x itself near 0 (within
// about 2 ulp of tanh). The padding columns stay zero in z.
template <int L>
NEVO_INFOMAX_INLINE void nonlinearityT(const float* __restrict u, const float* __restrict signs,
                                       std::int64_t count, std::int64_t p, float* __restrict z,
                                       float* __restrict ySum) {
    using S = Simd<L>;
    using F = typename S::F;
    const F high = F{} + 7.90531110763549805f, low = -high, tiny = F{} + 0.0004f;
    for (std::int64_t j = 0; j < p; j += L) {
        const F sign = S::at(signs + j);
        F sum = {};
        for (std::int64_t t = 0; t < count; ++t) {
            const F in = S::at(u + t * p + j);
            F x = in < low ? low : in;
            x = x > high ? high : x;
            const F x2 = x * x;
            F num = x2 * -2.76076847742355e-16f + 2.00018790482477e-13f;
            num = x2 * num + -8.60467152213735e-11f;
            num = x2 * num + 5.12229709037114e-08f;
            num = x2 * num + 1.48572235717979e-05f;
            num = x2 * num + 6.37261928875436e-04f;
            num = x2 * num + 4.89352455891786e-03f;
            num = x * num;
            F den = x2 * 1.19825839466702e-06f + 1.18534705686654e-04f;
            den = x2 * den + 2.26843463243900e-03f;
            den = x2 * den + 4.89352518554385e-03f;
            const F magnitude = in < 0 ? -in : in;
            const F y = magnitude < tiny ? in : num / den;
            sum += y;
            S::at(z + t * p + j) = sign * y + in;
        }
        S::at(ySum + j) = sum;
    }
}

// out[k + r][j0 ..] = sum over t of a[t][k + r] b[t][j0 ..] for r < I over C stripes of columns
// (a, b: count by p; out: m by p), each a running sum over t in order.
template <int L, int I, int C = 1>
NEVO_INFOMAX_INLINE void transposedTile(const float* __restrict a, const float* __restrict b,
                                        std::int64_t count, std::int64_t p, std::int64_t k, std::int64_t j0,
                                        float* __restrict out) {
    using S = Simd<L>;
    using F = typename S::F;
    constexpr int V = C * S::perStripe;
    F acc[I][V] = {};
    tileProduct(
        acc, count, [&](int r, std::int64_t t) NEVO_INFOMAX_LAMBDA { return a[t * p + k + r]; },
        [&](std::int64_t t, int v) NEVO_INFOMAX_LAMBDA { return S::at(b + t * p + j0 + v * L); });
#pragma GCC unroll 12
    for (int r = 0; r < I; ++r)
#pragma GCC unroll 4
        for (int v = 0; v < V; ++v) S::at(out + (k + r) * p + j0 + v * L) = acc[r][v];
}

// gt[k][j] = sum over t of u[t][k] z[t][j], the transposed gradient product in single precision,
// for k < m and j < p (u, z: count by p; gt: m by p). With z = signs * y + u it holds at once the
// two products the step takes, signs[j] (y' u)[j][k] + (u' u)[j][k]. A tile: I rows by one stripe.
template <int L>
NEVO_INFOMAX_INLINE void gradientProductT(const float* __restrict u, const float* __restrict z,
                                          std::int64_t count, std::int64_t m, std::int64_t p,
                                          float* __restrict gt) {
    using S = Simd<L>;
    constexpr int I = kTileSums<L> / S::perStripe;
    for (std::int64_t k = 0; k < m; k += I) {
        const std::int64_t rows = std::min<std::int64_t>(I, m - k);
        if (rows == I) {
            for (std::int64_t j0 = 0; j0 < p; j0 += kStripe) transposedTile<L, I>(u, z, count, p, k, j0, gt);
            continue;
        }
        // The rows left over go two stripes at a time where the sums fit in the registers.
        withRows<I - 1>(rows, [&]<int Rows>() NEVO_INFOMAX_LAMBDA {
            std::int64_t j0 = 0;
            if constexpr (2 * Rows * S::perStripe <= kTileSums<L>)
                for (; j0 + 2 * kStripe <= p; j0 += 2 * kStripe)
                    transposedTile<L, Rows, 2>(u, z, count, p, k, j0, gt);
            for (; j0 < p; j0 += kStripe) transposedTile<L, Rows>(u, z, count, p, k, j0, gt);
        });
    }
}

// The natural-gradient step on the transposed weights wt = w' (m by pd doubles; pd: m padded to
// whole stripes of doubles): q = block * I - diag(signs) g - h, with g = y' u and h = u' u of the
// block, and w = w + eta * (q * w), that is wt = wt + eta * (wt * q'), then the single-precision
// copy wtf of wt (m by p). diag(signs) g + h arrives transposed as one product (gradientProductT).
// q and the product wt * q' are formed in single precision from wtf (their rounding, scaled by eta
// in the update, lies far below a block's sampling noise), and the weights updated in double; qt
// and product are scratch rows of wtf's shape. Every sum runs over the same products in the same
// order as the untransposed step would. Returns the largest absolute weight, or infinity when a
// weight is not a finite number. A tile: R rows by a stripe.
template <int L>
NEVO_INFOMAX_INLINE double naturalGradientStepT(double* __restrict wt, std::int64_t m, std::int64_t pd,
                                                const float* __restrict gt, std::int64_t p, float block,
                                                double eta, float* __restrict qt, float* __restrict product,
                                                float* __restrict wtf) {
    using S = Simd<L>;
    using F = typename S::F;
    using D = typename S::D;
    constexpr int V = S::perStripe;
    constexpr int R = kTileSums<L> / V;
    constexpr int N = S::doubles;
    // qt[k][i] = q[i][k] = (block on the diagonal) - gt[k][i]. The row without the block first,
    // then the vector that holds the diagonal once more with it: the other vectors of the row spend
    // nothing on finding and placing the block's lane.
    for (std::int64_t k = 0; k < m; ++k) {
        const float* gk = gt + k * p;
        float* qk = qt + k * p;
        for (std::int64_t i0 = 0; i0 < p; i0 += L) S::at(qk + i0) = F{} - S::at(gk + i0);
        const std::int64_t d0 = k / L * L;
        F diagonal = {};
        diagonal[k - d0] = block;
        S::at(qk + d0) = diagonal - S::at(gk + d0);
    }
    // product[j][i] = sum over k of wtf[j][k] qt[k][i], for R rows j at a time. A tile of fewer
    // rows (the rows left over) spans two stripes where its sums fit in the registers.
    const auto rowsTile = [&]<int Rows>(std::int64_t j) NEVO_INFOMAX_LAMBDA {
        const float* w0 = wtf + j * p;
        const auto stripes = [&]<int C>(std::int64_t i0) NEVO_INFOMAX_LAMBDA {
            F acc[Rows][C * V] = {};
            tileProduct(
                acc, m, [&](int r, std::int64_t k) NEVO_INFOMAX_LAMBDA { return w0[r * p + k]; },
                [&](std::int64_t k, int v) NEVO_INFOMAX_LAMBDA { return S::at(qt + k * p + i0 + v * L); });
#pragma GCC unroll 12
            for (int r = 0; r < Rows; ++r)
#pragma GCC unroll 4
                for (int v = 0; v < C * V; ++v) S::at(product + (j + r) * p + i0 + v * L) = acc[r][v];
        };
        std::int64_t i0 = 0;
        if constexpr (2 * Rows * V <= kTileSums<L>)
            for (; i0 + 2 * kStripe <= p; i0 += 2 * kStripe) stripes.template operator()<2>(i0);
        for (; i0 < p; i0 += kStripe) stripes.template operator()<1>(i0);
    };
    std::int64_t j = 0;
    for (; j + R <= m; j += R) rowsTile.template operator()<R>(j);
    withRows<R - 1>(m - j, [&]<int Rows>() NEVO_INFOMAX_LAMBDA { rowsTile.template operator()<Rows>(j); });
    // A weight that is not a finite number makes its difference from itself NaN, which stays in
    // the sum of those differences: the largest magnitude is then infinity.
    D largest = {}, nan = {};
    for (std::int64_t r = 0; r < m; ++r)
        for (std::int64_t i0 = 0; i0 < pd; i0 += N) {
            const std::int64_t e = r * pd + i0;
            const D v = S::at(wt + e) + eta * widened<L>(product + r * p + i0);
            S::at(wt + e) = v;
            const D magnitude = v < 0 ? -v : v;
            largest = magnitude > largest ? magnitude : largest;
            nan += v - v;
            const typename Simd<L>::Half narrow = __builtin_convertvector(v, typename Simd<L>::Half);
            __builtin_memcpy(wtf + r * p + i0, &narrow, sizeof narrow);
        }
    double most = 0;
    for (int e = 0; e < N; ++e) {
        if (nan[e] != 0) return std::numeric_limits<double>::infinity();
        most = std::max(most, largest[e]);
    }
    return most;
}

// One set of the kernels, built for one kind of processor.
struct InfomaxKernels {
    void (*activations)(const float*, const std::int64_t*, std::int64_t, std::int64_t, const float*,
                        std::int64_t, const float*, float*);
    void (*nonlinearity)(const float*, const float*, std::int64_t, std::int64_t, float*, float*);
    void (*gradientProduct)(const float*, const float*, std::int64_t, std::int64_t, std::int64_t, float*);
    void (*activationMoments)(const float*, const std::int64_t*, std::int64_t, std::int64_t, const float*,
                              std::int64_t, double*);
    double (*naturalGradientStep)(double*, std::int64_t, std::int64_t, const float*, std::int64_t, float,
                                  double, float*, float*, float*);
};

// Every call a kernel makes (the templates above and the lambdas handed to them) is inlined into
// it, the whole call tree: only then is all of its code built for the kernel's processor. A lambda
// the compiler left out of line would be built for any processor, without fused multiply-add,
// and round differently; a vector one returned would also cross two calling conventions.
#define NEVO_INFOMAX_KERNEL __attribute__((flatten))
#define NEVO_INFOMAX_KERNEL_SET(NAME, L, ATTRIBUTES)                                                       \
    ATTRIBUTES NEVO_INFOMAX_KERNEL void NAME##Activations(                                                 \
        const float* d, const std::int64_t* rows, std::int64_t count, std::int64_t m, const float* wt,     \
        std::int64_t p, const float* bias, float* out) {                                                   \
        activationsT<L, false>(d, rows, count, m, wt, p, bias, out, nullptr);                              \
    }                                                                                                      \
    ATTRIBUTES NEVO_INFOMAX_KERNEL void NAME##Moments(const float* d, const std::int64_t* rows,            \
                                                      std::int64_t count, std::int64_t m, const float* wt, \
                                                      std::int64_t p, double* sums) {                      \
        activationsT<L, true>(d, rows, count, m, wt, p, nullptr, nullptr, sums);                           \
    }                                                                                                      \
    ATTRIBUTES NEVO_INFOMAX_KERNEL void NAME##Nonlinearity(                                                \
        const float* u, const float* signs, std::int64_t count, std::int64_t p, float* z, float* ySum) {   \
        nonlinearityT<L>(u, signs, count, p, z, ySum);                                                     \
    }                                                                                                      \
    ATTRIBUTES NEVO_INFOMAX_KERNEL void NAME##Gradient(const float* u, const float* z, std::int64_t count, \
                                                       std::int64_t m, std::int64_t p, float* g) {         \
        gradientProductT<L>(u, z, count, m, p, g);                                                         \
    }                                                                                                      \
    ATTRIBUTES NEVO_INFOMAX_KERNEL double NAME##Step(double* w, std::int64_t m, std::int64_t pd,           \
                                                     const float* g, std::int64_t p, float block,          \
                                                     double eta, float* q, float* qw, float* wt) {         \
        return naturalGradientStepT<L>(w, m, pd, g, p, block, eta, q, qw, wt);                             \
    }                                                                                                      \
    constexpr InfomaxKernels NAME##Kernels{NAME##Activations, NAME##Nonlinearity, NAME##Gradient,          \
                                           NAME##Moments, NAME##Step};

NEVO_INFOMAX_KERNEL_SET(plain, 4, )
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
NEVO_INFOMAX_KERNEL_SET(avx2, 8, __attribute__((target("arch=x86-64-v3"))))
NEVO_INFOMAX_KERNEL_SET(avx512, 16, __attribute__((target("arch=x86-64-v4"))))
#endif

const InfomaxKernels& infomaxKernels() {
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
    static const InfomaxKernels& chosen = __builtin_cpu_supports("x86-64-v4")   ? avx512Kernels
                                          : __builtin_cpu_supports("x86-64-v3") ? avx2Kernels
                                                                                : plainKernels;
    return chosen;
#else
    return plainKernels;
#endif
}

// The excess kurtosis of column i from its running sums (see activationsT) over `count` samples:
// the central moments from the raw ones, in double, and 0 when the values do not vary.
double excessKurtosis(const std::vector<double>& sums, std::int64_t p, std::int64_t i, std::int64_t count) {
    const double n = static_cast<double>(count);
    const auto at = [&](std::int64_t power) { return sums[static_cast<std::size_t>(power * p + i)] / n; };
    const double mean = at(0), e2 = at(1), e3 = at(2), e4 = at(3);
    const double squaredMean = mean * mean;
    const double variance = e2 - squaredMean;
    // Rounding leaves a constant column a variance of a few ulp of its square, not zero.
    if (!(variance > e2 * 1e-12)) return 0.0;
    const double fourth = e4 - 4 * mean * e3 + 6 * squaredMean * e2 - 3 * squaredMean * squaredMean;
    return fourth / (variance * variance) - 3.0;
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
    // W holds the weights transposed (row k: the k-th weight of every component), the layout the
    // activations read; passStart and previousDelta share it.
    std::vector<double> W(size(m * pd), 0.0), passStart(size(m * pd), 0.0), previousDelta(size(m * pd), 0.0);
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
    std::vector<float> U(size(block * p), 0.0f), Z(size(block * p), 0.0f);
    std::vector<float> G(size(m * p), 0.0f), ySum(size(p), 0.0f), signsSingle(size(p), 1.0f);
    std::vector<float> Q(size(m * p), 0.0f), QW(size(m * p), 0.0f);
    // The kurtosis samples are summed in pieces of a fixed size on the shared helper threads (they
    // are read from all over the data, and several cores fetch them faster than one), the pieces'
    // sums then added in order: the same numbers whatever the number of threads. Each piece's rows
    // and sums fill whole cache lines of their own (both come in multiples of a line from a start
    // on one): threads writing to two ends of a shared line would pass it back and forth.
    constexpr std::int64_t kMomentPiece = 256;
    const std::int64_t pieces = (K + kMomentPiece - 1) / kMomentPiece;
    constexpr std::size_t kLine = 64;
    const auto lineStart = []<class T>(std::vector<T>& v) {
        return v.data() + (kLine - reinterpret_cast<std::uintptr_t>(v.data()) % kLine) % kLine / sizeof(T);
    };
    std::vector<std::int64_t> kurtosisRowsStore(size(K < n ? K : 0) + kLine / sizeof(std::int64_t));
    std::vector<double> pieceMomentsStore(size(pieces * 4 * p) + kLine / sizeof(double)),
        moments(size(4 * p));
    std::int64_t* const kurtosisRows = lineStart(kurtosisRowsStore);
    double* const pieceMoments = lineStart(pieceMomentsStore);
    const InfomaxKernels& kernels = infomaxKernels();

    // Every pass reads the rows in a new random order, so each row costs its cache lines from
    // memory, and on pages of the usual size its own address translation too (the data span far
    // more pages than the processor keeps translations of). The rows are read from a copy (up to
    // a bound on its size) that starts on a boundary of a large page and, where the system offers
    // them, lies on large pages: a few translations cover it all. Its rows that fill whole cache
    // lines also start on one, so none spans a line more than it needs.
    std::unique_ptr<float[]> rowsCopy;
    const float* rowsBase = data.data();
    if (constexpr std::size_t kLargePage = std::size_t{2} << 20, kMostCopied = std::size_t{256} << 20;
        size(n * m) * sizeof(float) <= kMostCopied) {
        constexpr std::size_t kPageFloats = kLargePage / sizeof(float);
        const std::size_t floats = (size(n * m) + kPageFloats - 1) / kPageFloats * kPageFloats;
        // Left uninitialised, so no page is touched before the system hears how to back them.
        rowsCopy.reset(new float[floats + kPageFloats]);
        float* start = rowsCopy.get();
        start +=
            (kLargePage - reinterpret_cast<std::uintptr_t>(start) % kLargePage) % kLargePage / sizeof(float);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        ::madvise(start, floats * sizeof(float), MADV_HUGEPAGE);
#endif
        std::copy_n(data.data(), n * m, start);
        rowsBase = start;
    }

    auto refreshSingle = [&] {
        for (std::int64_t i = 0; i < m; ++i) {
            for (std::int64_t j = 0; j < m; ++j)
                Wt[size(i * p + j)] = static_cast<float>(W[size(i * pd + j)]);
            bf[size(i)] = static_cast<float>(b[size(i)]);
        }
    };

    const auto refreshSigns = [&] {
        for (std::int64_t i = 0; i < m; ++i) signsSingle[size(i)] = static_cast<float>(signs[size(i)]);
    };
    refreshSigns();

    // The products of the block in U up to the weight update (its nonlinearity and gradient), and
    // those of block c from its activations on.
    const auto gradient = [&] {
        kernels.nonlinearity(U.data(), signsSingle.data(), block, p, Z.data(), ySum.data());
        kernels.gradientProduct(U.data(), Z.data(), block, m, p, G.data());
    };
    const auto blockProducts = [&](std::int64_t c) {
        kernels.activations(rowsBase, order.data() + c * block, block, m, Wt.data(), p, bf.data(), U.data());
        // The next block's shuffled rows lie anywhere in the data: have them fetched while this
        // block's products run.
        if (c + 1 < blocksPerPass)
            for (std::int64_t r = 0; r < block; ++r)
                prefetchRow(rowsBase + order[size((c + 1) * block + r)] * m, m);
        gradient();
    };

    // New signs from the current weights. The products of block `next` (when not negative) run as
    // one more task beside the pieces of the sums, with the signs as they stand; when the estimate
    // changes them, the block's nonlinearity and gradient are made once more with the new ones.
    auto estimateSigns = [&](std::int64_t next) {
        refreshSingle();
        // The rows' draws, made in the pieces: each piece's generator stands where its first row's
        // draw would be in one run of draws.
        const SplitMix64 draws = rng;
        if (K < n) rng.skip(static_cast<std::uint64_t>(K));
        const std::int64_t front = next >= 0 ? 1 : 0;
        std::fill_n(pieceMoments, pieces * 4 * p, 0.0);
        FramePool::shared().run(size(front + pieces), [&](std::size_t task, unsigned) {
            const auto index = static_cast<std::int64_t>(task) - front;
            if (index < 0) {
                blockProducts(next);
                return;
            }
            const std::int64_t first = index * kMomentPiece;
            const std::int64_t count = std::min(kMomentPiece, K - first);
            double* sums = pieceMoments + index * 4 * p;
            if (K < n) {
                SplitMix64 pieceDraws = draws;
                pieceDraws.skip(static_cast<std::uint64_t>(first));
                std::int64_t* rows = kurtosisRows + first;
                // Each row is asked for as soon as it is drawn: the draws of the rest of the piece
                // give the memory time to deliver it.
                for (std::int64_t r = 0; r < count; ++r) {
                    rows[r] = static_cast<std::int64_t>(pieceDraws.below(static_cast<std::uint64_t>(n)));
                    prefetchRow<false>(rowsBase + rows[r] * m, m);
                }
                kernels.activationMoments(rowsBase, rows, count, m, Wt.data(), p, sums);
            } else {
                kernels.activationMoments(rowsBase + first * m, nullptr, count, m, Wt.data(), p, sums);
            }
        });
        std::copy_n(pieceMoments, 4 * p, moments.begin());
        for (std::int64_t piece = 1; piece < pieces; ++piece)
            for (std::int64_t e = 0; e < 4 * p; ++e) moments[size(e)] += pieceMoments[piece * 4 * p + e];
        for (std::int64_t i = 0; i < m; ++i) {
            kurtosis[size(i)] = (1.0 - settings.kurtosisMomentum) * excessKurtosis(moments, p, i, K) +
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
            refreshSigns();
            if (front == 1) gradient();
        }
        previousSigns = signs;
        return front == 1;
    };

    bool converged = false;
    // One Fisher-Yates shuffle of the sample order a pass, never reset.
    const auto shuffle = [n](std::vector<std::int64_t>& rows, SplitMix64& draws) {
        for (std::int64_t i = n - 1; i >= 1; --i) {
            const auto j = static_cast<std::int64_t>(draws.below(static_cast<std::uint64_t>(i + 1)));
            if (i != j) std::swap(rows[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)]);
        }
    };
    // The next pass's order is shuffled on a thread of its own while a pass runs, from where the
    // generator will stand at the pass's end if the sign estimates keep their spacing through it
    // (the draws of the estimates due in it skipped). When it stands elsewhere (the spacing grew,
    // a restart), the order is shuffled in place as usual.
    std::vector<std::int64_t> nextOrder;
    SplitMix64 nextFrom = rng, nextAfter = rng;
    std::jthread shuffler;  // after everything it uses, so it is joined before they go

    for (;;) {
        cancel.throwIfCancelled();
        if (shuffler.joinable()) shuffler.join();
        if (!nextOrder.empty() && rng == nextFrom) {
            order.swap(nextOrder);
            rng = nextAfter;
        } else {
            shuffle(order, rng);
        }
        nextFrom = rng;
        if (K < n) {
            const std::int64_t due = (blockCount + blocksPerPass) / spacing - blockCount / spacing;
            nextFrom.skip(static_cast<std::uint64_t>(due * K));
        }
        nextAfter = nextFrom;
        shuffler = std::jthread([&] {
            nextOrder.assign(order.begin(), order.end());
            shuffle(nextOrder, nextAfter);
        });

        bool restarted = false;
        refreshSingle();
        bool productsReady = false;  // block c's products, made beside a sign estimate
        for (std::int64_t c = 0; c < blocksPerPass; ++c) {
            if (c % 16 == 0) cancel.throwIfCancelled();
            // The single-precision copies are current here: the transposed weights come from the
            // previous step (or a sign estimate), the bias is refreshed below.
            if (!productsReady) blockProducts(c);
            const double largest = kernels.naturalGradientStep(
                W.data(), m, pd, G.data(), p, static_cast<float>(block), eta, Q.data(), QW.data(), Wt.data());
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
                refreshSigns();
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
            productsReady = blockCount % spacing == 0 && estimateSigns(c + 1 < blocksPerPass ? c + 1 : -1);
        }
        if (restarted) continue;

        // Summed in the order of the untransposed weights.
        change = 0;
        double dot = 0;
        for (std::int64_t i = 0; i < m; ++i)
            for (std::int64_t j = 0; j < m; ++j) {
                const std::size_t e = size(j * pd + i);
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
        for (std::int64_t j = 0; j < m; ++j) result.weights[size(i * m + j)] = W[size(j * pd + i)];
    result.bias = b;
    result.passes = passes;
    result.converged = converged;
    result.change = change;
    result.learningRate = eta;
    return result;
}

}  // namespace nevo
