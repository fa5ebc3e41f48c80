#include "figures/FigureFiles.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <limits>
#include <array>
#include <exception>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "base/FramePool.h"
#include "base/Files.h"
#include "figures/PngEncoder.h"
#include "model/edf/EDFHeader.h"

namespace nevo::figures {

namespace {

std::atomic<int> pngEncodingFailures{0};
std::atomic<int> portableRoundLines{0};

const char* familyName(bool monospaced) {
    return monospaced ? "DejaVu Sans Mono" : "DejaVu Sans";
}

cairo_font_weight_t cairoWeight(FontWeight weight) {
    return weight == FontWeight::semibold || weight == FontWeight::bold ? CAIRO_FONT_WEIGHT_BOLD
                                                                        : CAIRO_FONT_WEIGHT_NORMAL;
}

cairo_line_cap_t cairoCap(LineCap cap) {
    switch (cap) {
        case LineCap::round:
            return CAIRO_LINE_CAP_ROUND;
        case LineCap::square:
            return CAIRO_LINE_CAP_SQUARE;
        case LineCap::butt:
            break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t cairoJoin(LineJoin join) {
    switch (join) {
        case LineJoin::round:
            return CAIRO_LINE_JOIN_ROUND;
        case LineJoin::bevel:
            return CAIRO_LINE_JOIN_BEVEL;
        case LineJoin::miter:
            break;
    }
    return CAIRO_LINE_JOIN_MITER;
}

// floor and ceil without a library call or a branch: truncation of the value made positive.
// Exact to 2^-32 for values within +-2^20 (every sample index of a page); a value beyond is
// only ever held to the page's own bounds.
constexpr double kFloorBias = 1048576.0;
std::int64_t floorOf(double v) {
    return static_cast<std::int64_t>(v + kFloorBias) - static_cast<std::int64_t>(kFloorBias);
}
std::int64_t ceilOf(double v) {
    return -floorOf(-v);
}

// The cover of a pixel with n of its 32 samples covered.
constexpr auto kCoverOfCount = [] {
    std::array<std::uint8_t, 33> cover{};
    for (int n = 0; n <= 32; ++n)
        cover[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>((n * 255 + 16) / 32);
    return cover;
}();

int bitCount(std::uint32_t v) {
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return static_cast<int>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// The cover of each pixel of `rows` rows of `width` sample words (kCoverOfCount of the bits set),
// the rows of cover `stride` bytes apart.
template <bool kPopcount>
__attribute__((always_inline)) inline void coverRowsOf(const std::uint32_t* samples, std::size_t width,
                                                       int rows, std::uint8_t* cover, std::size_t stride) {
    const auto count = [](std::uint32_t v) {
        if constexpr (kPopcount)
            return __builtin_popcount(v);
        else
            return bitCount(v);
    };
    for (int y = 0; y < rows; ++y) {
        const std::uint32_t* in = samples + static_cast<std::size_t>(y) * width;
        std::uint8_t* out = cover + static_cast<std::size_t>(y) * stride;
        std::size_t x = 0;
        for (; x + 4 <= width; x += 4) {
            if ((in[x] | in[x + 1] | in[x + 2] | in[x + 3]) == 0) {
                std::memset(out + x, 0, 4);
                continue;
            }
            for (std::size_t k = x; k < x + 4; ++k)
                out[k] = kCoverOfCount[static_cast<std::size_t>(count(in[k]))];
        }
        for (; x < width; ++x) out[x] = kCoverOfCount[static_cast<std::size_t>(count(in[x]))];
    }
}

void coverRowsPortable(const std::uint32_t* samples, std::size_t width, int rows, std::uint8_t* cover,
                       std::size_t stride) {
    coverRowsOf<false>(samples, width, rows, cover, stride);
}

using CoverRows = void (*)(const std::uint32_t*, std::size_t, int, std::uint8_t*, std::size_t);

#if defined(__GNUC__) && defined(__x86_64__)
// With the processor's own bit count where it has one.
__attribute__((target("popcnt"))) void coverRowsPopcount(const std::uint32_t* samples, std::size_t width,
                                                         int rows, std::uint8_t* cover, std::size_t stride) {
    coverRowsOf<true>(samples, width, rows, cover, stride);
}
// Eight pixels at a time: each word's bits counted a nibble at a time from a table, the cover
// (n * 255 + 16) / 32 of the count n as kCoverOfCount has it.
__attribute__((target("avx2,popcnt"))) void coverRowsAvx2(const std::uint32_t* samples, std::size_t width,
                                                          int rows, std::uint8_t* cover, std::size_t stride) {
    const __m256i nibbles = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2,
                                             2, 3, 1, 2, 2, 3, 2, 3, 3, 4);
    const __m256i low = _mm256_set1_epi8(0x0F);
    const __m256i firstBytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i together = _mm256_setr_epi32(0, 4, 1, 1, 1, 1, 1, 1);
    for (int y = 0; y < rows; ++y) {
        const std::uint32_t* in = samples + static_cast<std::size_t>(y) * width;
        std::uint8_t* out = cover + static_cast<std::size_t>(y) * stride;
        std::size_t x = 0;
        for (; x + 8 <= width; x += 8) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
            if (_mm256_testz_si256(v, v)) {
                std::memset(out + x, 0, 8);
                continue;
            }
            const __m256i bytes =
                _mm256_add_epi8(_mm256_shuffle_epi8(nibbles, _mm256_and_si256(v, low)),
                                _mm256_shuffle_epi8(nibbles, _mm256_and_si256(_mm256_srli_epi16(v, 4), low)));
            const __m256i n =
                _mm256_madd_epi16(_mm256_maddubs_epi16(bytes, _mm256_set1_epi8(1)), _mm256_set1_epi16(1));
            const __m256i c = _mm256_srli_epi32(
                _mm256_add_epi32(_mm256_sub_epi32(_mm256_slli_epi32(n, 8), n), _mm256_set1_epi32(16)), 5);
            const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(c, firstBytes), together);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm256_castsi256_si128(packed));
        }
        for (; x < width; ++x) out[x] = kCoverOfCount[static_cast<std::size_t>(__builtin_popcount(in[x]))];
    }
}
CoverRows coverRowsForThisProcessor() {
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) return coverRowsAvx2;
    return __builtin_cpu_supports("popcnt") ? coverRowsPopcount : coverRowsPortable;
}
#else
CoverRows coverRowsForThisProcessor() {
    return coverRowsPortable;
}
#endif

// The middle of a steep segment (see rasterSegment): from a to a + (dx, .), the sample rows
// [sy, m1] within `half` of its line, covered by the samples [x0 * 8, x1 * 8) of the pixel rows
// y0 on, `width` words a row.
struct SteepMiddle {
    Point a;
    double dx, reachAcross, inverseDy;
    std::int64_t x0, x1, y0;
    std::size_t width;
};

// Lays the steep middle's whole pixel rows from sy (a whole pixel row) on whose samples lie
// within eight pixels; gives the first sample row it did not lay (a row whose samples reach
// further, or the first beyond the last whole pixel row up to m1). NoSteepMiddle lays none.
using SteepRows = std::int64_t (*)(const SteepMiddle&, std::int64_t sy, std::int64_t m1,
                                   std::uint32_t* samples);

std::int64_t noSteepRows(const SteepMiddle&, std::int64_t sy, std::int64_t, std::uint32_t*) {
    return sy;
}

#if defined(__GNUC__) && defined(__x86_64__)
// The four sample rows of a pixel row at once: the very operations of rasterSegment's two at a
// time, on four values.
__attribute__((target("avx2"))) std::int64_t steepRowsAvx2(const SteepMiddle& m, std::int64_t sy,
                                                           std::int64_t m1, std::uint32_t* samples) {
    constexpr int kRows = 4;
    constexpr int kColumns = 8;
    constexpr auto bias = static_cast<std::int64_t>(kFloorBias);
    const __m256d phase = _mm256_setr_pd(0, 1, 2, 3);
    const __m256d offset =
        _mm256_setr_pd(0.5 / kRows - 0.5, 1.5 / kRows - 0.5, 2.5 / kRows - 0.5, 3.5 / kRows - 0.5);
    const __m256d ay = _mm256_set1_pd(m.a.y), ax = _mm256_set1_pd(m.a.x), dx = _mm256_set1_pd(m.dx);
    const __m256d reach = _mm256_set1_pd(m.reachAcross), inverseDy = _mm256_set1_pd(m.inverseDy);
    const __m256i lowest = _mm256_set1_epi64x(m.x0 * kColumns);
    const __m256i highest = _mm256_set1_epi64x(m.x1 * kColumns - 1);
    const __m256i biasV = _mm256_set1_epi64x(bias);
    for (; sy + kRows - 1 <= m1; sy += kRows) {
        const __m256d c = _mm256_div_pd(
            _mm256_add_pd(_mm256_add_pd(_mm256_set1_pd(static_cast<double>(sy)), phase), _mm256_set1_pd(0.5)),
            _mm256_set1_pd(kRows));
        const __m256d along = _mm256_mul_pd(_mm256_sub_pd(c, ay), dx);
        const __m256d u0 = _mm256_mul_pd(_mm256_sub_pd(along, reach), inverseDy);
        const __m256d u1 = _mm256_mul_pd(_mm256_add_pd(along, reach), inverseDy);
        const __m256d l = _mm256_add_pd(ax, _mm256_min_pd(u1, u0));
        const __m256d r = _mm256_add_pd(ax, _mm256_max_pd(u1, u0));
        const __m256d lk = _mm256_sub_pd(
            _mm256_sub_pd(_mm256_mul_pd(l, _mm256_set1_pd(kColumns)), _mm256_set1_pd(0.5)), offset);
        const __m256d rk = _mm256_sub_pd(
            _mm256_sub_pd(_mm256_mul_pd(r, _mm256_set1_pd(kColumns)), _mm256_set1_pd(0.5)), offset);
        const __m256i ceilings = _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(
            _mm256_add_pd(_mm256_xor_pd(lk, _mm256_set1_pd(-0.0)), _mm256_set1_pd(kFloorBias))));
        const __m256i floors =
            _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(_mm256_add_pd(rk, _mm256_set1_pd(kFloorBias))));
        // k0 = max(x0 * 8, -(ceiling - bias)), k1 = min(x1 * 8 - 1, floor - bias).
        __m256i k0 = _mm256_sub_epi64(biasV, ceilings);
        k0 = _mm256_blendv_epi8(k0, lowest, _mm256_cmpgt_epi64(lowest, k0));
        __m256i k1 = _mm256_sub_epi64(floors, biasV);
        k1 = _mm256_blendv_epi8(k1, highest, _mm256_cmpgt_epi64(k1, highest));
        const __m256i any = _mm256_andnot_si256(_mm256_cmpgt_epi64(k0, k1),
                                                _mm256_castpd_si256(_mm256_cmp_pd(l, r, _CMP_LE_OQ)));
        if (_mm256_testz_si256(any, any)) continue;
        // The first and last sample column of the rows that have any, in every lane.
        __m256i first = _mm256_blendv_epi8(_mm256_set1_epi64x(m.x1 * kColumns), k0, any);
        __m256i last = _mm256_blendv_epi8(_mm256_set1_epi64x(-1), k1, any);
        // Against the other half's lanes, then against the other lane of the same half.
        __m256i otherFirst = _mm256_permute4x64_epi64(first, 0x4E);
        __m256i otherLast = _mm256_permute4x64_epi64(last, 0x4E);
        first = _mm256_blendv_epi8(first, otherFirst, _mm256_cmpgt_epi64(first, otherFirst));
        last = _mm256_blendv_epi8(last, otherLast, _mm256_cmpgt_epi64(otherLast, last));
        otherFirst = _mm256_shuffle_epi32(first, 0x4E);
        otherLast = _mm256_shuffle_epi32(last, 0x4E);
        first = _mm256_blendv_epi8(first, otherFirst, _mm256_cmpgt_epi64(first, otherFirst));
        last = _mm256_blendv_epi8(last, otherLast, _mm256_cmpgt_epi64(otherLast, last));
        const std::int64_t firstColumn = _mm_cvtsi128_si64(_mm256_castsi256_si128(first));
        const std::int64_t lastColumn = _mm_cvtsi128_si64(_mm256_castsi256_si128(last));
        const std::int64_t base = firstColumn >> 3;
        if (lastColumn < 0) continue;
        if (lastColumn - base * kColumns >= 64) return sy;
        const __m256i bits = _mm256_and_si256(
            any, _mm256_sllv_epi64(
                     _mm256_srlv_epi64(_mm256_set1_epi64x(-1),
                                       _mm256_sub_epi64(_mm256_set1_epi64x(63), _mm256_sub_epi64(k1, k0))),
                     _mm256_sub_epi64(k0, _mm256_set1_epi64x(base * kColumns))));
        // Pixel j's word: byte j of each row's bits, row by row.
        const __m128i upper = _mm256_castsi256_si128(bits);
        const __m128i lower = _mm256_extracti128_si256(bits, 1);
        const __m128i pairs0 = _mm_unpacklo_epi8(upper, _mm_srli_si128(upper, 8));
        const __m128i pairs1 = _mm_unpacklo_epi8(lower, _mm_srli_si128(lower, 8));
        const __m256i words =
            _mm256_set_m128i(_mm_unpackhi_epi16(pairs0, pairs1), _mm_unpacklo_epi16(pairs0, pairs1));
        auto* row = reinterpret_cast<__m256i*>(
            samples + static_cast<std::size_t>((sy >> 2) - m.y0) * m.width + (base - m.x0));
        _mm256_storeu_si256(row, _mm256_or_si256(_mm256_loadu_si256(row), words));
    }
    return sy;
}

SteepRows steepRowsForThisProcessor() {
    return __builtin_cpu_supports("avx2") ? steepRowsAvx2 : noSteepRows;
}
#else
SteepRows steepRowsForThisProcessor() {
    return noSteepRows;
}
#endif

// A segment ab of rasterSegment with what its sample rows are measured by.
struct SegmentRows {
    Point a, b;
    bool joined;
    double half2, dx, dy, length2, reachAcross, inverseDx, inverseDy;
};

// The sample columns [k0, k1] four sample rows from sy cover within the pixel columns [x0, x1),
// as rasterSegment's sampleRow and span find each; gives the rows that cover any (bit p for row
// sy + p). Null where the processor has no wide arithmetic.
using RowRuns = int (*)(const SegmentRows&, std::int64_t sy, std::int64_t x0, std::int64_t x1,
                        std::int64_t* k0, std::int64_t* k1);

// The offset of the sample columns of a row of each phase from the pixel's (see rasterSegment),
// twice over.
constexpr auto kColumnOffsets = [] {
    std::array<double, 8> offsets{};
    for (int i = 0; i < 8; ++i) offsets[static_cast<std::size_t>(i)] = ((i % 4) + 0.5) / 4 - 0.5;
    return offsets;
}();

#if defined(__GNUC__) && defined(__x86_64__)
// sampleRow's disc of radius sqrt(half2) about (x, .) on four rows dyc above its centre.
__attribute__((target("avx2"), always_inline)) inline void discAvx2(double x, __m256d dyc, __m256d half2,
                                                                    __m256d& l, __m256d& r) {
    const __m256d q = _mm256_sub_pd(half2, _mm256_mul_pd(dyc, dyc));
    const __m256d inside = _mm256_cmp_pd(q, _mm256_setzero_pd(), _CMP_NLT_UQ);
    const __m256d e = _mm256_sqrt_pd(q);
    l = _mm256_blendv_pd(l, _mm256_min_pd(_mm256_sub_pd(_mm256_set1_pd(x), e), l), inside);
    r = _mm256_blendv_pd(r, _mm256_max_pd(_mm256_add_pd(_mm256_set1_pd(x), e), r), inside);
}

// The very operations of sampleRow on four rows at once, each choice a mask.
__attribute__((target("avx2"))) int rowRunsAvx2(const SegmentRows& g, std::int64_t sy, std::int64_t x0,
                                                std::int64_t x1, std::int64_t* k0s, std::int64_t* k1s) {
    constexpr int kRows = 4;
    const __m256d c = _mm256_div_pd(
        _mm256_add_pd(_mm256_add_pd(_mm256_set1_pd(static_cast<double>(sy)), _mm256_setr_pd(0, 1, 2, 3)),
                      _mm256_set1_pd(0.5)),
        _mm256_set1_pd(kRows));
    const __m256d ya = _mm256_sub_pd(c, _mm256_set1_pd(g.a.y));
    const __m256d yb = _mm256_sub_pd(c, _mm256_set1_pd(g.b.y));
    const __m256d infinity = _mm256_set1_pd(HUGE_VAL);
    __m256d l = infinity;
    __m256d r = _mm256_set1_pd(-HUGE_VAL);
    const __m256d half2 = _mm256_set1_pd(g.half2);
    if (!g.joined) discAvx2(g.a.x, ya, half2, l, r);
    discAvx2(g.b.x, yb, half2, l, r);
    if (g.length2 > 0) {
        const __m256d dx = _mm256_set1_pd(g.dx), dy = _mm256_set1_pd(g.dy);
        const __m256d length2 = _mm256_set1_pd(g.length2);
        __m256d lo = _mm256_set1_pd(-HUGE_VAL), hi = infinity;
        const __m256d along = _mm256_mul_pd(ya, dy);
        if (g.dx != 0) {
            const __m256d inverseDx = _mm256_set1_pd(g.inverseDx);
            const __m256d u0 =
                _mm256_mul_pd(_mm256_mul_pd(_mm256_xor_pd(ya, _mm256_set1_pd(-0.0)), dy), inverseDx);
            const __m256d u1 = _mm256_mul_pd(_mm256_sub_pd(length2, along), inverseDx);
            lo = _mm256_min_pd(u1, u0);
            hi = _mm256_max_pd(u1, u0);
        } else {
            const __m256d beyond = _mm256_or_pd(_mm256_cmp_pd(along, _mm256_setzero_pd(), _CMP_LT_OQ),
                                                _mm256_cmp_pd(along, length2, _CMP_GT_OQ));
            lo = _mm256_blendv_pd(lo, infinity, beyond);
        }
        const __m256d across = _mm256_mul_pd(ya, dx);
        const __m256d reach = _mm256_set1_pd(g.reachAcross);
        if (g.dy != 0) {
            const __m256d inverseDy = _mm256_set1_pd(g.inverseDy);
            const __m256d u0 = _mm256_mul_pd(_mm256_sub_pd(across, reach), inverseDy);
            const __m256d u1 = _mm256_mul_pd(_mm256_add_pd(across, reach), inverseDy);
            lo = _mm256_max_pd(_mm256_min_pd(u1, u0), lo);
            hi = _mm256_min_pd(_mm256_max_pd(u1, u0), hi);
        } else {
            const __m256d far =
                _mm256_cmp_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), across), reach, _CMP_GT_OQ);
            lo = _mm256_blendv_pd(lo, infinity, far);
        }
        const __m256d meets = _mm256_cmp_pd(lo, hi, _CMP_LE_OQ);
        const __m256d ax = _mm256_set1_pd(g.a.x);
        l = _mm256_blendv_pd(l, _mm256_min_pd(_mm256_add_pd(ax, lo), l), meets);
        r = _mm256_blendv_pd(r, _mm256_max_pd(_mm256_add_pd(ax, hi), r), meets);
    }
    // span's columns: k0 = max(x0 * 8, ceilOf(l * 8 - 0.5 - offset)), k1 = min(x1 * 8 - 1,
    // floorOf(r * 8 - 0.5 - offset)), where l <= r and k0 <= k1.
    constexpr int kColumns = 8;
    constexpr auto bias = static_cast<std::int64_t>(kFloorBias);
    const __m256d offset = _mm256_loadu_pd(kColumnOffsets.data() + (sy & (kRows - 1)));
    const __m256d lk =
        _mm256_sub_pd(_mm256_sub_pd(_mm256_mul_pd(l, _mm256_set1_pd(kColumns)), _mm256_set1_pd(0.5)), offset);
    const __m256d rk =
        _mm256_sub_pd(_mm256_sub_pd(_mm256_mul_pd(r, _mm256_set1_pd(kColumns)), _mm256_set1_pd(0.5)), offset);
    const __m256i ceilings = _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(
        _mm256_add_pd(_mm256_xor_pd(lk, _mm256_set1_pd(-0.0)), _mm256_set1_pd(kFloorBias))));
    const __m256i floors =
        _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(_mm256_add_pd(rk, _mm256_set1_pd(kFloorBias))));
    const __m256i lowest = _mm256_set1_epi64x(x0 * kColumns);
    const __m256i highest = _mm256_set1_epi64x(x1 * kColumns - 1);
    __m256i k0 = _mm256_sub_epi64(_mm256_set1_epi64x(bias), ceilings);
    k0 = _mm256_blendv_epi8(k0, lowest, _mm256_cmpgt_epi64(lowest, k0));
    __m256i k1 = _mm256_sub_epi64(floors, _mm256_set1_epi64x(bias));
    k1 = _mm256_blendv_epi8(k1, highest, _mm256_cmpgt_epi64(k1, highest));
    const __m256i any =
        _mm256_andnot_si256(_mm256_cmpgt_epi64(k0, k1), _mm256_castpd_si256(_mm256_cmp_pd(l, r, _CMP_LE_OQ)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(k0s), k0);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(k1s), k1);
    return _mm256_movemask_pd(_mm256_castsi256_pd(any));
}

RowRuns rowRunsForThisProcessor() {
    return __builtin_cpu_supports("avx2") ? rowRunsAvx2 : nullptr;
}
#else
RowRuns rowRunsForThisProcessor() {
    return nullptr;
}
#endif

// The groups of eight pixels of a tile row (bit g: the pixels x0 + 8g ... x0 + 8g + 7) that may
// hold samples: the tiles of rasterRoundLines are at most 32 groups wide.
using PixelGroups = std::uint32_t;
constexpr std::int64_t kGroupPixels = 8;
constexpr std::int64_t kMaximumGroups = 32;

// The samples of the pixels [x0, x1) x [y0, y1) (8 x 4 a pixel, one bit each, rows of x1 - x0
// words from `samples`) within `half` of the segment ab (device pixels); see rasterRoundLines.
// With `joined`, a is the end of a segment drawn into the same samples just before, whose disc
// there is already in them. Each pixel row's word of `groups` (x1 - x0 at most 256) gets the
// groups of the pixels the segment may reach in that row, a pixel and more to spare.
void rasterSegment(Point a, Point b, bool joined, double half, double half2, std::int64_t x0, std::int64_t x1,
                   std::int64_t y0, std::int64_t y1, std::uint32_t* samples, PixelGroups* groups) {
    constexpr int kRows = 4;
    constexpr int kColumns = 8;
    // The sample rows it may reach, one more each side: which of them it covers is decided
    // below, from exact distances alone.
    const auto sy0 = std::max<std::int64_t>(y0 * kRows, floorOf((std::min(a.y, b.y) - half) * kRows - 0.5));
    const auto sy1 =
        std::min<std::int64_t>(y1 * kRows - 1, ceilOf((std::max(a.y, b.y) + half) * kRows - 0.5));
    if (sy1 < sy0) return;
    {
        // Every sample it covers lies within half the width of it, so within its bounds widened
        // by that: twice that and a pixel more on either side.
        const std::int64_t p0 =
            std::clamp<std::int64_t>(floorOf(std::min(a.x, b.x) - 2 * half) - 1, x0, x1 - 1) - x0;
        const std::int64_t p1 =
            std::clamp<std::int64_t>(floorOf(std::max(a.x, b.x) + 2 * half) + 1, x0, x1 - 1) - x0;
        const std::int64_t g0 = p0 / kGroupPixels, g1 = p1 / kGroupPixels;
        const PixelGroups reached = static_cast<PixelGroups>((~std::uint64_t{0} >> (63 - (g1 - g0))) << g0);
        PixelGroups* const first = groups + ((sy0 >> 2) - y0);
        const auto rows = static_cast<std::size_t>((sy1 >> 2) - (sy0 >> 2) + 1);
        for (std::size_t k = 0; k < rows; ++k) first[k] |= reached;
    }
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double reachAcross = half * std::sqrt(length2);
    const double inverseDx = dx != 0 ? 1 / dx : 0;
    const double inverseDy = dy != 0 ? 1 / dy : 0;
    const auto width = static_cast<std::size_t>(x1 - x0);
    // The sample columns [k0, k1] of the row sy (phase sy % 4) from l to r (device pixels),
    // within the pixels; false where there are none.
    const auto columns = [&](std::int64_t sy, double l, double r, std::int64_t& k0, std::int64_t& k1)
        __attribute__((always_inline)) {
        if (!(l <= r)) return false;
        // Sample columns k (at (k + 0.5 + offset) / kColumns) with l <= x <= r.
        const int phase = static_cast<int>(sy & (kRows - 1));
        const double offset = (phase + 0.5) / kRows - 0.5;
        k0 = std::max<std::int64_t>(x0 * kColumns, ceilOf(l * kColumns - 0.5 - offset));
        k1 = std::min<std::int64_t>(x1 * kColumns - 1, floorOf(r * kColumns - 0.5 - offset));
        return k1 >= k0;
    };
    const auto put = [&](std::int64_t sy, std::int64_t k0, std::int64_t k1) __attribute__((always_inline)) {
        const int shift = static_cast<int>(sy & (kRows - 1)) * kColumns;
        std::uint32_t* row = samples + static_cast<std::size_t>((sy >> 2) - y0) * width;
        const std::int64_t p0 = (k0 >> 3) - x0, p1 = (k1 >> 3) - x0;
        const auto run = static_cast<unsigned>(k1 - k0 + 1);
        if (p1 - p0 < 4) {
            // Up to four pixels at once (the buffer has room for the words after the last row).
            const std::uint64_t bits = ((std::uint64_t{1} << run) - 1) << (k0 & 7);
            std::uint32_t* at = row + p0;
            at[0] |= static_cast<std::uint32_t>(bits & 0xFF) << shift;
            at[1] |= static_cast<std::uint32_t>((bits >> 8) & 0xFF) << shift;
            at[2] |= static_cast<std::uint32_t>((bits >> 16) & 0xFF) << shift;
            at[3] |= static_cast<std::uint32_t>((bits >> 24) & 0xFF) << shift;
            return;
        }
        row[p0] |= ((0xFFu << (k0 & 7)) & 0xFFu) << shift;
        for (std::int64_t x = p0 + 1; x < p1; ++x) row[x] |= 0xFFu << shift;
        row[p1] |= (0xFFu >> (7 - (k1 & 7))) << shift;
    };
    // The samples of the row sy from l to r (device pixels).
    const auto span = [&](std::int64_t sy, double l, double r) __attribute__((always_inline)) {
        std::int64_t k0 = 0, k1 = 0;
        if (columns(sy, l, r, k0, k1)) put(sy, k0, k1);
    };
    const auto sampleRow = [&](std::int64_t sy) {
        // The sample row's height measured from a and from b: exact, whatever the band's offset.
        const double c = (static_cast<double>(sy) + 0.5) / kRows;
        const double ya = c - a.y;
        const double yb = c - b.y;
        double l = HUGE_VAL, r = -HUGE_VAL;
        const auto disc = [&](double x, double dyc) {
            const double q = half2 - dyc * dyc;
            if (q < 0) return;
            const double e = std::sqrt(q);
            l = std::min(l, x - e);
            r = std::max(r, x + e);
        };
        if (!joined) disc(a.x, ya);
        disc(b.x, yb);
        if (length2 > 0) {
            // The x (from a) whose projection falls on the segment and whose distance from its
            // line is at most half the width.
            double lo = -HUGE_VAL, hi = HUGE_VAL;
            if (dx != 0) {
                const double u0 = -ya * dy * inverseDx;
                const double u1 = (length2 - ya * dy) * inverseDx;
                lo = std::min(u0, u1);
                hi = std::max(u0, u1);
            } else if (ya * dy < 0 || ya * dy > length2) {
                lo = HUGE_VAL;
            }
            if (dy != 0) {
                const double u0 = (ya * dx - reachAcross) * inverseDy;
                const double u1 = (ya * dx + reachAcross) * inverseDy;
                lo = std::max(lo, std::min(u0, u1));
                hi = std::min(hi, std::max(u0, u1));
            } else if (std::abs(ya * dx) > reachAcross) {
                lo = HUGE_VAL;
            }
            if (lo <= hi) {
                l = std::min(l, a.x + lo);
                r = std::max(r, a.x + hi);
            }
        }
        span(sy, l, r);
    };
    // The sample rows [from, to], four at a time where the processor can.
    static const RowRuns wideRowRuns = rowRunsForThisProcessor();
    const RowRuns rowRuns = portableRoundLines.load(std::memory_order_relaxed) == 0 ? wideRowRuns : nullptr;
    const auto sampleRows = [&](std::int64_t from, std::int64_t to) {
        std::int64_t sy = from;
        if (rowRuns != nullptr && sy + kRows - 1 <= to) {
            const SegmentRows rows{a, b, joined, half2, dx, dy, length2, reachAcross, inverseDx, inverseDy};
            for (; sy + kRows - 1 <= to; sy += kRows) {
                std::array<std::int64_t, kRows> k0{}, k1{};
                const int covering = rowRuns(rows, sy, x0, x1, k0.data(), k1.data());
                for (int p = 0; p < kRows; ++p)
                    if ((covering >> p) & 1)
                        put(sy + p, k0[static_cast<std::size_t>(p)], k1[static_cast<std::size_t>(p)]);
            }
        }
        for (; sy <= to; ++sy) sampleRow(sy);
    };
    if (dx == 0 && dy != 0) {
        // Upright (the columns of a dense trace): along its middle, away from the discs of both
        // ends, every sample row is covered over the same run, so whole pixel rows there take
        // the same bits at once, the very bits sampleRow gives them.
        const double u0 = -reachAcross * inverseDy;
        const double u1 = reachAcross * inverseDy;
        const double l = a.x + std::min(u0, u1);
        const double r = a.x + std::max(u0, u1);
        std::array<std::uint32_t, 6> bits{};
        std::int64_t base = -1;
        bool fits = true;
        for (int phase = 0; phase < kRows && fits; ++phase) {
            const double offset = (phase + 0.5) / kRows - 0.5;
            const auto k0 = std::max<std::int64_t>(x0 * kColumns, ceilOf(l * kColumns - 0.5 - offset));
            const auto k1 = std::min<std::int64_t>(x1 * kColumns - 1, floorOf(r * kColumns - 0.5 - offset));
            if (k1 < k0) continue;
            if (base < 0) base = std::max<std::int64_t>(x0, (k0 >> 3) - 1);
            for (std::int64_t k = k0; k <= k1 && fits; ++k) {
                const std::int64_t p = (k >> 3) - base;
                fits = p >= 0 && p < static_cast<std::int64_t>(bits.size());
                if (fits) bits[static_cast<std::size_t>(p)] |= 1u << ((k & 7) + phase * kColumns);
            }
        }
        if (fits && base >= 0) {
            const auto middle = [&](std::int64_t sy) {
                const double c = (static_cast<double>(sy) + 0.5) / kRows;
                const double ya = c - a.y;
                const double yb = c - b.y;
                return half2 - ya * ya < 0 && half2 - yb * yb < 0 && !(ya * dy < 0 || ya * dy > length2);
            };
            const std::int64_t count =
                std::min<std::int64_t>(static_cast<std::int64_t>(bits.size()), x1 - base);
            for (std::int64_t py = sy0 >> 2; py <= sy1 >> 2; ++py) {
                const std::int64_t s0 = std::max(sy0, py * kRows), s1 = std::min(sy1, py * kRows + kRows - 1);
                if (s0 == py * kRows && s1 == py * kRows + kRows - 1 && middle(s0) && middle(s1)) {
                    std::uint32_t* row = samples + static_cast<std::size_t>(py - y0) * width + (base - x0);
                    for (std::int64_t k = 0; k < count; ++k) row[k] |= bits[static_cast<std::size_t>(k)];
                    continue;
                }
                sampleRows(s0, s1);
            }
            return;
        }
    }
    if (dy != 0 && std::abs(dy) >= 2 * std::abs(dx)) {
        // Steep (most segments of a dense trace): between the discs of its ends, by a margin far
        // beyond rounding, a sample row meets the segment where its distance from the line
        // allows, the segment's ends lying far beyond that run; the run is the one sampleRow
        // finds there, from the same expressions.
        constexpr double kMargin = 1.0 / 64;
        const double top = std::min(a.y, b.y) + half + kMargin;
        const double bottom = std::max(a.y, b.y) - half - kMargin;
        const std::int64_t m0 = std::max(sy0, ceilOf(top * kRows - 0.5));
        const std::int64_t m1 = std::min(sy1, floorOf(bottom * kRows - 0.5));
        if (m0 <= m1) {
            sampleRows(sy0, m0 - 1);
            const auto across = [&](std::int64_t sy, std::int64_t & k0, std::int64_t & k1)
                __attribute__((always_inline)) {
                const double ya = (static_cast<double>(sy) + 0.5) / kRows - a.y;
                const double u0 = (ya * dx - reachAcross) * inverseDy;
                const double u1 = (ya * dx + reachAcross) * inverseDy;
                return columns(sy, a.x + std::min(u0, u1), a.x + std::max(u0, u1), k0, k1);
            };
            std::int64_t sy = m0;
            for (; sy <= m1 && (sy & (kRows - 1)) != 0; ++sy) {
                std::int64_t k0 = 0, k1 = 0;
                if (across(sy, k0, k1)) put(sy, k0, k1);
            }
            // Whole pixel rows: the four rows of samples gathered and laid into the pixels at
            // once where they lie within eight pixels.
            static const SteepRows steepRows = steepRowsForThisProcessor();
            const SteepMiddle middle{a, dx, reachAcross, inverseDy, x0, x1, y0, width};
            const SteepRows rows =
                portableRoundLines.load(std::memory_order_relaxed) == 0 ? steepRows : noSteepRows;
            for (; sy + kRows - 1 <= m1; sy += kRows) {
                sy = rows(middle, sy, m1, samples);
                if (sy + kRows - 1 > m1) break;
                std::array<std::int64_t, kRows> k0{}, k1{};
                std::array<bool, kRows> any{};
#if defined(__SSE2__)
                // The four rows' runs two at a time: the very operations of `across`, each on
                // two values (the sample columns lie well within 32 bits).
                alignas(16) std::array<std::int32_t, 2 * kRows> firstLast{};
                for (int pair = 0; pair < kRows; pair += 2) {
                    const __m128d c = _mm_div_pd(_mm_add_pd(_mm_set_pd(static_cast<double>(sy + pair + 1),
                                                                       static_cast<double>(sy + pair)),
                                                            _mm_set1_pd(0.5)),
                                                 _mm_set1_pd(kRows));
                    const __m128d along = _mm_mul_pd(_mm_sub_pd(c, _mm_set1_pd(a.y)), _mm_set1_pd(dx));
                    const __m128d u0 =
                        _mm_mul_pd(_mm_sub_pd(along, _mm_set1_pd(reachAcross)), _mm_set1_pd(inverseDy));
                    const __m128d u1 =
                        _mm_mul_pd(_mm_add_pd(along, _mm_set1_pd(reachAcross)), _mm_set1_pd(inverseDy));
                    const __m128d l = _mm_add_pd(_mm_set1_pd(a.x), _mm_min_pd(u1, u0));
                    const __m128d r = _mm_add_pd(_mm_set1_pd(a.x), _mm_max_pd(u1, u0));
                    const __m128d offset = _mm_set_pd((pair + 1.5) / kRows - 0.5, (pair + 0.5) / kRows - 0.5);
                    const __m128d lk = _mm_sub_pd(
                        _mm_sub_pd(_mm_mul_pd(l, _mm_set1_pd(kColumns)), _mm_set1_pd(0.5)), offset);
                    const __m128d rk = _mm_sub_pd(
                        _mm_sub_pd(_mm_mul_pd(r, _mm_set1_pd(kColumns)), _mm_set1_pd(0.5)), offset);
                    const __m128d negative = _mm_set1_pd(-0.0);
                    // ceilOf(lk) = -floorOf(-lk) and floorOf(rk), by truncation of the value made
                    // positive.
                    const __m128i ceilings =
                        _mm_cvttpd_epi32(_mm_add_pd(_mm_xor_pd(lk, negative), _mm_set1_pd(kFloorBias)));
                    const __m128i floors = _mm_cvttpd_epi32(_mm_add_pd(rk, _mm_set1_pd(kFloorBias)));
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(firstLast.data() + pair), ceilings);
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(firstLast.data() + kRows + pair), floors);
                    alignas(16) std::array<double, 2> ls{}, rs{};
                    _mm_store_pd(ls.data(), l);
                    _mm_store_pd(rs.data(), r);
                    any[pair] = ls[0] <= rs[0];
                    any[pair + 1] = ls[1] <= rs[1];
                }
                constexpr auto bias = static_cast<std::int64_t>(kFloorBias);
                for (int phase = 0; phase < kRows; ++phase) {
                    k0[phase] = std::max<std::int64_t>(x0 * kColumns, -(firstLast[phase] - bias));
                    k1[phase] = std::min<std::int64_t>(x1 * kColumns - 1, firstLast[kRows + phase] - bias);
                    any[phase] = any[phase] && k1[phase] >= k0[phase];
                }
#else
                for (int phase = 0; phase < kRows; ++phase)
                    any[phase] = across(sy + phase, k0[phase], k1[phase]);
#endif
                std::int64_t first = x1 * kColumns, last = -1;
                for (int phase = 0; phase < kRows; ++phase) {
                    first = std::min(first, any[phase] ? k0[phase] : first);
                    last = std::max(last, any[phase] ? k1[phase] : last);
                }
                const std::int64_t base = first >> 3;
                if (last < 0) continue;
                if (last - base * kColumns >= 64) {
                    for (int phase = 0; phase < kRows; ++phase)
                        if (any[phase]) put(sy + phase, k0[phase], k1[phase]);
                    continue;
                }
                std::array<std::uint64_t, kRows> bits{};
                for (int phase = 0; phase < kRows; ++phase)
                    bits[phase] = any[phase] ? ((~std::uint64_t{0}) >> (63 - (k1[phase] - k0[phase])))
                                                   << (k0[phase] - base * kColumns)
                                             : 0;
                std::uint32_t* row = samples + static_cast<std::size_t>((sy >> 2) - y0) * width + (base - x0);
                // Pixel j's word: byte j of each row's bits, row by row.
#if defined(__SSE2__)
                const __m128i upper =
                    _mm_set_epi64x(static_cast<long long>(bits[1]), static_cast<long long>(bits[0]));
                const __m128i lower =
                    _mm_set_epi64x(static_cast<long long>(bits[3]), static_cast<long long>(bits[2]));
                const __m128i pairs0 = _mm_unpacklo_epi8(upper, _mm_srli_si128(upper, 8));
                const __m128i pairs1 = _mm_unpacklo_epi8(lower, _mm_srli_si128(lower, 8));
                auto* words = reinterpret_cast<__m128i*>(row);
                _mm_storeu_si128(words,
                                 _mm_or_si128(_mm_loadu_si128(words), _mm_unpacklo_epi16(pairs0, pairs1)));
                _mm_storeu_si128(
                    words + 1, _mm_or_si128(_mm_loadu_si128(words + 1), _mm_unpackhi_epi16(pairs0, pairs1)));
#else
                for (int j = 0; j < 8; ++j) {
                    std::uint32_t word = 0;
                    for (int phase = 0; phase < kRows; ++phase)
                        word |= static_cast<std::uint32_t>((bits[phase] >> (8 * j)) & 0xFF)
                                << (phase * kColumns);
                    row[j] |= word;
                }
#endif
            }
            for (; sy <= m1; ++sy) {
                std::int64_t k0 = 0, k1 = 0;
                if (across(sy, k0, k1)) put(sy, k0, k1);
            }
            sampleRows(m1 + 1, sy1);
            return;
        }
    }
    sampleRows(sy0, sy1);
}

double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Clip rectangles are laid by hand only well within the pixel coordinates of an image.
constexpr double kClipLimit = 1 << 30;

// a x b / 255, rounded, as Cairo's compositor multiplies 8-bit values.
std::uint32_t multiplied(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 0x80;
    return ((t >> 8) + t) >> 8;
}

// The colour as the compositor's premultiplied 32-bit source pixel: each component, clamped and
// multiplied by the alpha, in 16 bits rounded and then cut to its high byte.
std::uint32_t solidPixel(const Colour& c, double opacity) {
    const auto unit = [](double v) { return std::clamp(finiteOr(v, 0), 0.0, 1.0); };
    const double a = std::clamp(unit(c.alpha) * opacity, 0.0, 1.0);
    const auto byte = [](double v) {
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(v * 65535.0 + 0.5)) >> 8;
    };
    return byte(a) << 24 | byte(unit(c.red) * a) << 16 | byte(unit(c.green) * a) << 8 |
           byte(unit(c.blue) * a);
}

// The source pixel s (alpha sa) under a cover m (1 ... 255) over d.
inline std::uint32_t overPixel(std::uint32_t s, std::uint32_t sa, std::uint32_t m, std::uint32_t d) {
    if (m == 255 && sa == 255) return s;
    const std::uint32_t rest = 255 - multiplied(sa, m);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t v = multiplied((s >> shift) & 0xFF, m) + multiplied((d >> shift) & 0xFF, rest);
        out |= std::min<std::uint32_t>(v, 255) << shift;
    }
    return out;
}

// A Surface over a Cairo context. Glyph outlines are unhinted and advances unrounded, so a text
// measures the same at every pixel scale and in PDF.
class CairoSurface final : public Surface {
public:
    // With `visible` (x0, y0, x1, y1 in device pixels), strokes and fills wholly outside it are
    // left out: they would leave every pixel there as it is.
    // With `white`, the target is opaque white everywhere so far.
    explicit CairoSurface(cairo_t* cr, std::optional<std::array<double, 4>> visible = std::nullopt,
                          bool white = false)
        : cr_(cr), visible_(visible), white_(white) {
        opacity_.push_back(1);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(cr_, options);
        cairo_font_options_destroy(options);
    }

    void save() override {
        cairo_save(cr_);
        opacity_.push_back(opacity_.back());
    }
    void restore() override {
        if (opacity_.size() <= 1) return;
        cairo_restore(cr_);
        opacity_.pop_back();
    }
    void translate(double dx, double dy) override { cairo_translate(cr_, finiteOr(dx, 0), finiteOr(dy, 0)); }
    void scale(double sx, double sy) override {
        if (std::isfinite(sx) && std::isfinite(sy) && sx != 0 && sy != 0) cairo_scale(cr_, sx, sy);
    }
    void clip(const Rect& rect) override {
        cairo_rectangle(cr_, rect.x, rect.y, rect.width, rect.height);
        cairo_clip(cr_);
    }
    void clip(const Path& path) override {
        setPath(path);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr_);
    }
    void setOpacity(double opacity) override {
        opacity_.back() = std::clamp(finiteOr(opacity, 1), 0.0, 1.0) * parentOpacity();
    }

    void fill(const Path& path, const Colour& colour) override {
        if (outsideVisible(path, 0)) return;
        // Opaque white over a page still all white leaves every pixel as it is (a page's
        // background).
        if (white_ && opaqueWhite(colour)) return;
        white_ = false;
        setPath(reachingSubpaths(path) ? kept_ : path);
        setColour(colour);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr_);
    }

    void fillLinearGradient(const Path& path, Point start, Point end,
                            const std::vector<GradientStop>& stops) override {
        white_ = false;
        if (stops.empty()) return;
        cairo_pattern_t* gradient = cairo_pattern_create_linear(finiteOr(start.x, 0), finiteOr(start.y, 0),
                                                                finiteOr(end.x, 0), finiteOr(end.y, 0));
        for (const GradientStop& stop : stops) {
            const Colour& c = stop.colour;
            cairo_pattern_add_color_stop_rgba(gradient, std::clamp(finiteOr(stop.position, 0), 0.0, 1.0),
                                              std::clamp(finiteOr(c.red, 0), 0.0, 1.0),
                                              std::clamp(finiteOr(c.green, 0), 0.0, 1.0),
                                              std::clamp(finiteOr(c.blue, 0), 0.0, 1.0),
                                              std::clamp(finiteOr(c.alpha, 0), 0.0, 1.0) * opacity_.back());
        }
        cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
        setPath(path);
        cairo_set_source(cr_, gradient);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr_);
        cairo_pattern_destroy(gradient);
    }

    Point userToDevice(Point p) override {
        cairo_user_to_device(cr_, &p.x, &p.y);
        return p;
    }
    Point deviceToUser(Point p) override {
        cairo_device_to_user(cr_, &p.x, &p.y);
        return p;
    }

    void stroke(const Path& path, const Colour& colour, const StrokeStyle& style) override {
        white_ = false;
        if (!(style.width > 0) || !std::isfinite(style.width)) return;
        // Miter joins reach out at most the miter limit (10) times the half width.
        if (outsideVisible(path, 10 * style.width)) return;
        setPath(path);
        setColour(colour);
        cairo_set_line_width(cr_, style.width);
        cairo_set_line_cap(cr_, cairoCap(style.cap));
        cairo_set_line_join(cr_, cairoJoin(style.join));
        std::vector<double> dash;
        for (double d : style.dash)
            if (std::isfinite(d) && d >= 0) dash.push_back(d);
        const bool usable = std::any_of(dash.begin(), dash.end(), [](double d) { return d > 0; });
        cairo_set_dash(cr_, usable ? dash.data() : nullptr, usable ? static_cast<int>(dash.size()) : 0,
                       finiteOr(style.dashPhase, 0));
        cairo_stroke(cr_);
    }

    bool outside(const Rect& rect) override {
        Path area;
        area.addRect(rect);
        return outsideVisible(area, 0);
    }

    void strokeRoundLines(const Path& path, const Colour& colour, double width) override {
        white_ = false;
        if (!rasterRoundLines(path, colour, width)) Surface::strokeRoundLines(path, colour, width);
    }

    FontMetrics metrics(const Font& font) override {
        setFont(font);
        cairo_font_extents_t e;
        cairo_font_extents(cr_, &e);
        return {e.ascent, e.descent, e.height};
    }

    TextSize measure(std::string_view text, const Font& font) override {
        setFont(font);
        cairo_font_extents_t fe;
        cairo_font_extents(cr_, &fe);
        if (text.empty()) return {0, fe.height};
        const std::string s(text);
        cairo_text_extents_t te;
        cairo_text_extents(cr_, s.c_str(), &te);
        return {te.x_advance, fe.height};
    }

    void drawText(std::string_view text, Point topLeft, const Font& font, const Colour& colour,
                  const std::optional<TextShadow>& shadow) override {
        white_ = false;
        if (text.empty() || !std::isfinite(topLeft.x) || !std::isfinite(topLeft.y)) return;
        setFont(font);
        cairo_font_extents_t fe;
        cairo_font_extents(cr_, &fe);
        const std::string s(text);
        const double baseline = topLeft.y + fe.ascent;
        if (shadow) {
            // A blur drawn as copies of the text spread over the blur radius, each faint.
            const double r = std::max(0.0, finiteOr(shadow->blurRadius, 0));
            const double ox = topLeft.x + finiteOr(shadow->offset.x, 0);
            const double oy = baseline + finiteOr(shadow->offset.y, 0);
            cairo_push_group(cr_);
            cairo_set_source_rgba(cr_, shadow->colour.red, shadow->colour.green, shadow->colour.blue, 1);
            const int rings = r > 0 ? 2 : 0;
            int copies = 0;
            for (int ring = 0; ring <= rings; ++ring) {
                const double d = rings ? r * ring / rings : 0;
                const int around = ring == 0 ? 1 : 8 * ring;
                for (int k = 0; k < around; ++k) {
                    const double a = 2 * M_PI * k / around;
                    cairo_move_to(cr_, ox + d * std::cos(a), oy + d * std::sin(a));
                    cairo_show_text(cr_, s.c_str());
                    ++copies;
                }
            }
            cairo_pop_group_to_source(cr_);
            const double spread = copies > 1 ? 0.45 : 1.0;
            cairo_paint_with_alpha(cr_,
                                   std::clamp(shadow->colour.alpha * spread, 0.0, 1.0) * opacity_.back());
        }
        setColour(colour);
        cairo_move_to(cr_, topLeft.x, baseline);
        cairo_show_text(cr_, s.c_str());
        cairo_new_path(cr_);
    }

    void drawImage(const Image& image, const Rect& destination, bool interpolate) override {
        white_ = false;
        if (!image.valid() || image.width > maximumPixelSide || image.height > maximumPixelSide) return;
        if (!(destination.width > 0) || !(destination.height > 0) || !std::isfinite(destination.x) ||
            !std::isfinite(destination.y) || !std::isfinite(destination.width) ||
            !std::isfinite(destination.height))
            return;
        const int w = static_cast<int>(image.width);
        const int h = static_cast<int>(image.height);
        cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(source);
            return;
        }
        cairo_surface_flush(source);
        unsigned char* data = cairo_image_surface_get_data(source);
        const int stride = cairo_image_surface_get_stride(source);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            const std::uint8_t* in = image.bytes.data() + static_cast<std::size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x, in += 4) {
                // Premultiplied input: a component above its alpha is held at the alpha.
                const std::uint32_t a = in[3];
                const std::uint32_t r = std::min<std::uint32_t>(in[0], a);
                const std::uint32_t g = std::min<std::uint32_t>(in[1], a);
                const std::uint32_t b = std::min<std::uint32_t>(in[2], a);
                row[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
        cairo_surface_mark_dirty(source);

        cairo_save(cr_);
        cairo_rectangle(cr_, destination.x, destination.y, destination.width, destination.height);
        cairo_clip(cr_);
        cairo_translate(cr_, destination.x, destination.y);
        cairo_scale(cr_, destination.width / w, destination.height / h);
        cairo_set_source_surface(cr_, source, 0, 0);
        cairo_pattern_t* pattern = cairo_get_source(cr_);
        cairo_pattern_set_filter(pattern, interpolate ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_paint_with_alpha(cr_, opacity_.back());
        cairo_restore(cr_);
        cairo_surface_destroy(source);
    }

private:
    // Whether the path, widened by `reach` user units on every side and two pixels for the
    // antialiased edge, lies wholly outside the visible rectangle.
    bool outsideVisible(const Path& path, double reach) {
        if (!visible_) return false;
        double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
        for (const Path::Element& e : path.elements()) {
            const int points = e.verb == Path::Verb::curve ? 3 : e.verb == Path::Verb::close ? 0 : 1;
            for (int i = 0; i < points; ++i) {
                const Point& p = e.points[static_cast<std::size_t>(i)];
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
        }
        if (!(x0 <= x1 && y0 <= y1)) return true;  // nothing finite: nothing drawn
        x0 -= reach;
        y0 -= reach;
        x1 += reach;
        y1 += reach;
        double dx0 = HUGE_VAL, dy0 = HUGE_VAL, dx1 = -HUGE_VAL, dy1 = -HUGE_VAL;
        for (const auto& [ux, uy] :
             {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
            double x = ux, y = uy;
            cairo_user_to_device(cr_, &x, &y);
            dx0 = std::min(dx0, x);
            dy0 = std::min(dy0, y);
            dx1 = std::max(dx1, x);
            dy1 = std::max(dy1, y);
        }
        const auto& v = *visible_;
        constexpr double edge = 2;
        return dx1 + edge < v[0] || dx0 - edge > v[2] || dy1 + edge < v[1] || dy0 - edge > v[3];
    }

    // Whether a fill of the path is drawn the same by its sub-paths that can reach the visible
    // rectangle alone, put in kept_, leaving some out: a sub-path of a winding fill adds to no
    // pixel outside its own bounds. Only while Cairo fills both as polygons: the sub-paths kept
    // have a slanted segment (a path of upright and level edges alone may be filled as boxes,
    // whose cover is reckoned otherwise), every point is finite (a point left out joins the
    // next sub-path to the one before) and the path starts with a move.
    bool reachingSubpaths(const Path& path) {
        if (!visible_) return false;
        const auto& elements = path.elements();
        if (elements.size() < 8 || elements.front().verb != Path::Verb::move) return false;
        const auto& v = *visible_;
        constexpr double edge = 2;
        // The points in device pixels as Cairo maps them (its product and sum, in its order).
        cairo_matrix_t m;
        cairo_get_matrix(cr_, &m);
        const auto toDevice = [&m](Point& p) {
            const double x = m.xx * p.x + m.xy * p.y;
            const double y = m.yx * p.x + m.yy * p.y;
            p.x = x + m.x0;
            p.y = y + m.y0;
        };
        kept_.clear();
        bool dropped = false, slanted = false;
        std::size_t start = 0;
        while (start < elements.size()) {
            std::size_t end = start + 1;
            while (end < elements.size() && elements[end].verb != Path::Verb::move) ++end;
            double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
            bool subSlanted = false;
            Point first{0, 0}, current{0, 0};
            for (std::size_t i = start; i < end; ++i) {
                const Path::Element& e = elements[i];
                if (e.verb == Path::Verb::close) {
                    current = first;
                    continue;
                }
                const int points = e.verb == Path::Verb::curve ? 3 : 1;
                Point d{0, 0};
                for (int k = 0; k < points; ++k) {
                    d = e.points[static_cast<std::size_t>(k)];
                    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return false;
                    toDevice(d);
                    x0 = std::min(x0, d.x);
                    y0 = std::min(y0, d.y);
                    x1 = std::max(x1, d.x);
                    y1 = std::max(y1, d.y);
                }
                // A segment slanted by far more than the fixed point's step.
                subSlanted = subSlanted || e.verb == Path::Verb::curve ||
                             (e.verb == Path::Verb::line && std::abs(d.x - current.x) > 0.05 &&
                              std::abs(d.y - current.y) > 0.05);
                if (e.verb == Path::Verb::move) first = d;
                current = d;
            }
            const bool reaches =
                !(x1 + edge < v[0] || x0 - edge > v[2] || y1 + edge < v[1] || y0 - edge > v[3]);
            if (reaches) {
                slanted = slanted || subSlanted;
                for (std::size_t i = start; i < end; ++i) {
                    const Path::Element& e = elements[i];
                    switch (e.verb) {
                        case Path::Verb::move:
                            kept_.moveTo(e.points[0]);
                            break;
                        case Path::Verb::line:
                            kept_.lineTo(e.points[0]);
                            break;
                        case Path::Verb::curve:
                            kept_.curveTo(e.points[0], e.points[1], e.points[2]);
                            break;
                        case Path::Verb::close:
                            kept_.close();
                            break;
                    }
                }
            } else {
                dropped = true;
            }
            start = end;
        }
        return dropped && slanted;
    }

    // strokeRoundLines on an image without a group over it, under a transform that scales both
    // axes alike: each pixel's cover is how far its centre lies inside the line's edge (the
    // distance to the nearest segment, against half the width plus half a pixel), which is the
    // share of the pixel the line covers where the edge is straight; the line's pixels are the
    // union of its round-ended segments, laid over the page at once. The points are held in
    // 1/256 pixels and each pixel measured from the segment's own end, so a pixel is the same
    // however the page is cut into bands. False (nothing drawn) where that does not apply.
    bool rasterRoundLines(const Path& path, const Colour& colour, double width) {
        cairo_surface_t* target = cairo_get_target(cr_);
        if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
            cairo_get_group_target(cr_) != target)
            return false;
        cairo_matrix_t m;
        cairo_get_matrix(cr_, &m);
        if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || m.xx != m.yy || !std::isfinite(m.xx) ||
            !std::isfinite(m.x0) || !std::isfinite(m.y0))
            return false;
        const double half = 0.5 * width * m.xx;
        // Below about a pixel and a half the distance no longer gives the share of a pixel.
        if (!(half >= 0.75) || !(half <= 64)) return false;
        const double reach = half + 0.5;

        // The sub-paths in 1/256 device pixels; a lone point draws nothing, as with stroke().
        constexpr double kFixed = 256;
        constexpr double kLimit = 1 << 30;
        const auto fixed = [&](double user, double scale, double offset) {
            const double a = std::nearbyint(user * scale * kFixed);
            return a + std::nearbyint(offset * kFixed);
        };
        points_.clear();
        runEnds_.clear();
        double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
        const auto endRun = [&] {
            const std::size_t start = runEnds_.empty() ? 0 : runEnds_.back();
            if (points_.size() - start < 2) {
                points_.resize(start);
                return;
            }
            for (std::size_t i = start; i < points_.size(); ++i) {
                x0 = std::min(x0, points_[i].x);
                y0 = std::min(y0, points_[i].y);
                x1 = std::max(x1, points_[i].x);
                y1 = std::max(y1, points_[i].y);
            }
            runEnds_.push_back(points_.size());
        };
        for (const Path::Element& e : path.elements()) {
            const Point& p = e.verb == Path::Verb::curve ? e.points[2] : e.points[0];
            if (e.verb == Path::Verb::close) return false;
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            const Point d{fixed(p.x, m.xx, m.x0), fixed(p.y, m.yy, m.y0)};
            if (!(std::abs(d.x) < kLimit && std::abs(d.y) < kLimit)) return false;
            if (e.verb == Path::Verb::move) endRun();
            if (e.verb == Path::Verb::curve) return false;
            points_.push_back({d.x / kFixed, d.y / kFixed});
        }
        endRun();
        if (runEnds_.empty()) return true;

        // The pixels the line may reach, within the image and the clip.
        double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
        cairo_clip_extents(cr_, &cx0, &cy0, &cx1, &cy1);
        const double imageWidth = cairo_image_surface_get_width(target);
        const double imageHeight = cairo_image_surface_get_height(target);
        const auto px0 =
            static_cast<std::int64_t>(std::max({0.0, std::floor(x0 - reach), std::floor(cx0 * m.xx + m.x0)}));
        const auto py0 =
            static_cast<std::int64_t>(std::max({0.0, std::floor(y0 - reach), std::floor(cy0 * m.yy + m.y0)}));
        const auto px1 = static_cast<std::int64_t>(
            std::min({imageWidth, std::ceil(x1 + reach), std::ceil(cx1 * m.xx + m.x0)}));
        const auto py1 = static_cast<std::int64_t>(
            std::min({imageHeight, std::ceil(y1 + reach), std::ceil(cy1 * m.yy + m.y0)}));
        if (px1 <= px0 || py1 <= py0) return true;
        // Each pixel is sampled at 8 x 4 points (a bit each), each row of samples shifted by a
        // quarter of a column from the one before, so an upright edge has 32 steps of cover; a
        // sample is covered when it lies within half the width of a segment. Along a row of
        // samples a segment covers one run of x: the union of its two end discs and the band
        // between them. The samples are kept for a tile of columns at a time, small enough to
        // stay in the cache, over the rows the tile's segments reach; each tile takes the
        // segments that reach it and is laid over the page on its own (where no sample is
        // covered the page stays as it is, so the tiles give the pixels one mask would).
        constexpr std::int64_t kTileColumns = 256;
        static_assert(kTileColumns <= kGroupPixels * kMaximumGroups);
        const double half2 = half * half;
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        setColour(colour);
        static const auto coverRows = coverRowsForThisProcessor();
        std::optional<DirectTarget> direct;
        if (portableRoundLines.load(std::memory_order_relaxed) == 0) direct = directTarget(target, colour);
        // Each segment that can reach the rows [py0, py1) (a pixel to spare), listed in each tile
        // of columns it can reach, in the path's order: a tile goes through its own segments alone,
        // and a band of the page through those that can reach it. (A segment that cannot reach the
        // rows sets no sample there.)
        const std::int64_t tiles = (px1 - px0 + kTileColumns - 1) / kTileColumns;
        const auto tileReaches = [&](std::int64_t t, const Point& a, const Point& b) {
            const std::int64_t tx0 = px0 + t * kTileColumns;
            const std::int64_t tx1 = std::min(px1, tx0 + kTileColumns);
            return !(std::max(a.x, b.x) < static_cast<double>(tx0) - reach ||
                     std::min(a.x, b.x) > static_cast<double>(tx1) + reach);
        };
        const auto eachListing = [&](const auto& list) {
            std::size_t start = 0;
            for (const std::size_t end : runEnds_) {
                for (std::size_t i = start; i + 1 < end; ++i) {
                    const Point& a = points_[i];
                    const Point& b = points_[i + 1];
                    if (std::max(a.y, b.y) + reach + 1 < static_cast<double>(py0) ||
                        std::min(a.y, b.y) - reach - 1 > static_cast<double>(py1))
                        continue;
                    const double columns = static_cast<double>(kTileColumns);
                    const auto t0 = std::clamp<std::int64_t>(
                        static_cast<std::int64_t>(std::floor((std::min(a.x, b.x) - reach - px0) / columns)) -
                            1,
                        0, tiles - 1);
                    const auto t1 = std::clamp<std::int64_t>(
                        static_cast<std::int64_t>(std::floor((std::max(a.x, b.x) + reach - px0) / columns)) +
                            1,
                        0, tiles - 1);
                    for (std::int64_t t = t0; t <= t1; ++t)
                        if (tileReaches(t, a, b)) list(t, std::uint64_t{i} << 1 | (i > start ? 1 : 0));
                }
                start = end;
            }
        };
        tileStarts_.assign(static_cast<std::size_t>(tiles) + 1, 0);
        eachListing([&](std::int64_t t, std::uint64_t) { ++tileStarts_[static_cast<std::size_t>(t) + 1]; });
        for (std::size_t t = 1; t < tileStarts_.size(); ++t) tileStarts_[t] += tileStarts_[t - 1];
        tileSegments_.resize(tileStarts_.back());
        tileFill_.assign(tileStarts_.begin(), tileStarts_.end() - 1);
        eachListing([&](std::int64_t t, std::uint64_t segment) {
            tileSegments_[tileFill_[static_cast<std::size_t>(t)]++] = segment;
        });
        for (std::int64_t t = 0; t < tiles; ++t) {
            const std::size_t firstSegment = tileStarts_[static_cast<std::size_t>(t)];
            const std::size_t endSegment = tileStarts_[static_cast<std::size_t>(t) + 1];
            if (firstSegment == endSegment) continue;
            const std::int64_t tx0 = px0 + t * kTileColumns;
            const std::int64_t tx1 = std::min(px1, tx0 + kTileColumns);
            const auto tw = static_cast<std::size_t>(tx1 - tx0);
            double top = HUGE_VAL, bottom = -HUGE_VAL;
            for (std::size_t k = firstSegment; k < endSegment; ++k) {
                const std::size_t i = static_cast<std::size_t>(tileSegments_[k] >> 1);
                top = std::min({top, points_[i].y, points_[i + 1].y});
                bottom = std::max({bottom, points_[i].y, points_[i + 1].y});
            }
            if (!(top <= bottom)) continue;
            const auto ty0 = std::max(py0, static_cast<std::int64_t>(std::max(0.0, std::floor(top - reach))));
            const auto ty1 =
                std::min(py1, static_cast<std::int64_t>(std::min(imageHeight, std::ceil(bottom + reach))));
            if (ty1 <= ty0) continue;
            const int th = static_cast<int>(ty1 - ty0);
            // The samples are all clear between tiles (each tile clears what it set), so a tile
            // whose line crosses a few of its pixels costs those pixels, not the tile's.
            const std::size_t used = tw * static_cast<std::size_t>(th) + 8;
            if (samples_.size() < used) samples_.resize(used);
            groups_.assign(static_cast<std::size_t>(th), 0);
            for (std::size_t k = firstSegment; k < endSegment; ++k) {
                const std::size_t i = static_cast<std::size_t>(tileSegments_[k] >> 1);
                rasterSegment(points_[i], points_[i + 1], (tileSegments_[k] & 1) != 0, half, half2, tx0, tx1,
                              ty0, ty1, samples_.data(), groups_.data());
            }
            if (direct) {
                overCover(*direct, samples_.data(), groups_.data(), tx0, ty0, tw, th, coverRows);
                clearGroups(samples_.data(), groups_.data(), tw, th);
                continue;
            }
            const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, static_cast<int>(tw));
            cover_.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(th));
            (portableRoundLines.load(std::memory_order_relaxed) == 0 ? coverRows : coverRowsPortable)(
                samples_.data(), tw, th, cover_.data(), static_cast<std::size_t>(stride));
            cairo_surface_t* mask = cairo_image_surface_create_for_data(cover_.data(), CAIRO_FORMAT_A8,
                                                                        static_cast<int>(tw), th, stride);
            cairo_mask_surface(cr_, mask, static_cast<double>(tx0), static_cast<double>(ty0));
            cairo_surface_destroy(mask);
            std::memset(samples_.data(), 0, used * sizeof(std::uint32_t));
        }
        if (direct)
            cairo_surface_mark_dirty_rectangle(target, static_cast<int>(px0), static_cast<int>(py0),
                                               static_cast<int>(px1 - px0), static_cast<int>(py1 - py0));
        cairo_restore(cr_);
        return true;
    }

    // The pixels of an image surface that rasterRoundLines lays its cover over itself, with the
    // source colour as one premultiplied pixel and the clip's pixel rectangles.
    struct DirectTarget {
        std::uint8_t* pixels = nullptr;
        int stride = 0;
        std::uint32_t source = 0;
        std::vector<cairo_rectangle_int_t> clip;
    };

    // The target when laying a cover over it by hand gives the pixels cairo_mask_surface would:
    // OVER onto 32-bit pixels under the identity matrix (set by the caller), a clip of whole
    // pixels. Absent otherwise.
    std::optional<DirectTarget> directTarget(cairo_surface_t* target, const Colour& colour) {
        const cairo_format_t format = cairo_image_surface_get_format(target);
        if ((format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) ||
            cairo_get_operator(cr_) != CAIRO_OPERATOR_OVER)
            return std::nullopt;
        cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr_);
        DirectTarget direct;
        bool whole = list->status == CAIRO_STATUS_SUCCESS;
        for (int i = 0; whole && i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
                    r.height == std::floor(r.height) && std::abs(r.x) < kClipLimit &&
                    std::abs(r.y) < kClipLimit && r.width < kClipLimit && r.height < kClipLimit;
            if (whole && r.width > 0 && r.height > 0)
                direct.clip.push_back({static_cast<int>(r.x), static_cast<int>(r.y),
                                       static_cast<int>(r.width), static_cast<int>(r.height)});
        }
        cairo_rectangle_list_destroy(list);
        if (!whole) return std::nullopt;
        cairo_surface_flush(target);
        direct.pixels = cairo_image_surface_get_data(target);
        direct.stride = cairo_image_surface_get_stride(target);
        if (direct.pixels == nullptr) return std::nullopt;
        direct.source = solidPixel(colour, opacity_.back());
        return direct;
    }

    // Each run of groups of a tile's rows that may hold samples, with the row and the run's
    // pixels [c0, c1) from the tile's left, within [from, to).
    template <class Run>
    static void groupRuns(const PixelGroups* groups, std::int64_t row0, std::int64_t row1, std::int64_t from,
                          std::int64_t to, const Run& run) {
        for (std::int64_t y = row0; y < row1; ++y) {
            PixelGroups g = groups[y];
            while (g != 0) {
                const int first = __builtin_ctz(g);
                // The run of set groups from `first`: below 2^32, so its complement has a clear bit.
                const int count = __builtin_ctzll(~(std::uint64_t{g} >> first));
                const std::int64_t c0 = std::max<std::int64_t>(from, first * kGroupPixels);
                const std::int64_t c1 = std::min<std::int64_t>(to, (first + count) * kGroupPixels);
                if (c1 > c0) run(y, c0, c1);
                g = first + count >= kMaximumGroups ? 0 : g & (~PixelGroups{0} << (first + count));
            }
        }
    }

    // The tile's samples cleared where its groups say they may be set, and its groups.
    static void clearGroups(std::uint32_t* samples, PixelGroups* groups, std::size_t tw, int th) {
        groupRuns(groups, 0, th, 0, static_cast<std::int64_t>(tw),
                  [&](std::int64_t y, std::int64_t c0, std::int64_t c1) {
                      std::memset(samples + static_cast<std::size_t>(y) * tw + static_cast<std::size_t>(c0),
                                  0, static_cast<std::size_t>(c1 - c0) * sizeof(std::uint32_t));
                  });
        std::fill(groups, groups + th, PixelGroups{0});
    }

    // The cover of the samples of the tile at (tx0, ty0), tw x th pixels, laid over the target
    // in its clip: each pixel d becomes s x m + d x (1 - alpha(s) x m), in the rounding and
    // saturation of Cairo's image compositor. Only the groups of pixels that may hold samples
    // are read: a pixel without any keeps its value.
    void overCover(const DirectTarget& direct, const std::uint32_t* samples, const PixelGroups* groups,
                   std::int64_t tx0, std::int64_t ty0, std::size_t tw, int th, CoverRows coverRows) {
        const std::uint32_t s = direct.source;
        const std::uint32_t sa = s >> 24;
        cover_.resize(tw + 8);
        for (const cairo_rectangle_int_t& r : direct.clip) {
            const std::int64_t x0 = std::max<std::int64_t>(tx0, r.x);
            const std::int64_t x1 =
                std::min<std::int64_t>(tx0 + static_cast<std::int64_t>(tw), std::int64_t{r.x} + r.width);
            const std::int64_t y0 = std::max<std::int64_t>(ty0, r.y);
            const std::int64_t y1 = std::min<std::int64_t>(ty0 + th, std::int64_t{r.y} + r.height);
            if (x1 <= x0 || y1 <= y0) continue;
            groupRuns(
                groups, y0 - ty0, y1 - ty0, x0 - tx0, x1 - tx0,
                [&](std::int64_t row, std::int64_t c0, std::int64_t c1) {
                    const std::int64_t y = ty0 + row;
                    const auto columns = static_cast<std::size_t>(c1 - c0);
                    const std::uint32_t* in =
                        samples + static_cast<std::size_t>(row) * tw + static_cast<std::size_t>(c0);
                    coverRows(in, columns, 1, cover_.data(), columns);
                    auto* out =
                        reinterpret_cast<std::uint32_t*>(direct.pixels + y * direct.stride) + tx0 + c0;
                    const std::uint8_t* m = cover_.data();
                    std::size_t x = 0;
#if defined(__SSE2__)
                    // Four pixels at a time, each 8-bit product as the compositor's wide arithmetic
                    // makes it ((a x b + 128) x 257 >> 16, the same value), where any of eight
                    // pixels has cover.
                    const __m128i zero = _mm_setzero_si128();
                    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s)), zero);
                    const __m128i alpha = _mm_set1_epi16(static_cast<short>(sa));
                    const auto over4 = [&](std::size_t at) __attribute__((always_inline)) {
                        std::uint32_t four;
                        std::memcpy(&four, m + at, 4);
                        if (four == 0) return;
                        auto* p = reinterpret_cast<__m128i*>(out + at);
                        if (four == 0xFFFFFFFFu && sa == 255) {
                            _mm_storeu_si128(p, _mm_set1_epi32(static_cast<int>(s)));
                            return;
                        }
                        const auto times = [](__m128i a, __m128i b) {
                            return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80)),
                                                   _mm_set1_epi16(0x101));
                        };
                        __m128i covers = _mm_cvtsi32_si128(static_cast<int>(four));
                        covers = _mm_unpacklo_epi8(covers, covers);
                        covers = _mm_unpacklo_epi16(covers, covers);
                        const __m128i d = _mm_loadu_si128(p);
                        __m128i halves[2];
                        for (int h = 0; h < 2; ++h) {
                            const __m128i c =
                                h == 0 ? _mm_unpacklo_epi8(covers, zero) : _mm_unpackhi_epi8(covers, zero);
                            const __m128i dh =
                                h == 0 ? _mm_unpacklo_epi8(d, zero) : _mm_unpackhi_epi8(d, zero);
                            const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), times(alpha, c));
                            halves[h] = _mm_add_epi16(times(source, c), times(dh, rest));
                        }
                        _mm_storeu_si128(p, _mm_packus_epi16(halves[0], halves[1]));
                    };
                    for (; x + 8 <= columns; x += 8) {
                        std::uint64_t eight;
                        std::memcpy(&eight, m + x, 8);
                        if (eight == 0) continue;
                        over4(x);
                        over4(x + 4);
                    }
                    for (; x + 4 <= columns; x += 4) over4(x);
#endif
                    for (; x < columns; ++x)
                        if (m[x] != 0) out[x] = overPixel(s, sa, m[x], out[x]);
                });
        }
    }

    bool opaqueWhite(const Colour& c) const {
        return finiteOr(c.red, 0) >= 1 && finiteOr(c.green, 0) >= 1 && finiteOr(c.blue, 0) >= 1 &&
               finiteOr(c.alpha, 0) * opacity_.back() >= 1;
    }

    double parentOpacity() const {
        return opacity_.size() >= 2 ? opacity_[opacity_.size() - 2] : 1.0;
    }

    void setColour(const Colour& c) {
        cairo_set_source_rgba(cr_, std::clamp(finiteOr(c.red, 0), 0.0, 1.0),
                              std::clamp(finiteOr(c.green, 0), 0.0, 1.0),
                              std::clamp(finiteOr(c.blue, 0), 0.0, 1.0),
                              std::clamp(finiteOr(c.alpha, 0), 0.0, 1.0) * opacity_.back());
    }

    void setFont(const Font& font) {
        cairo_select_font_face(cr_, familyName(font.monospaced), CAIRO_FONT_SLANT_NORMAL,
                               cairoWeight(font.weight));
        cairo_set_font_size(cr_, font.size > 0 && std::isfinite(font.size) ? font.size : 1);
    }

    // Elements with a non-finite coordinate are left out, so one bad value never spoils a page.
    void setPath(const Path& path) {
        cairo_new_path(cr_);
        const auto ok = [](const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
        for (const Path::Element& e : path.elements()) {
            switch (e.verb) {
                case Path::Verb::move:
                    if (ok(e.points[0])) cairo_move_to(cr_, e.points[0].x, e.points[0].y);
                    break;
                case Path::Verb::line:
                    if (ok(e.points[0])) cairo_line_to(cr_, e.points[0].x, e.points[0].y);
                    break;
                case Path::Verb::curve:
                    if (ok(e.points[0]) && ok(e.points[1]) && ok(e.points[2]))
                        cairo_curve_to(cr_, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y,
                                       e.points[2].x, e.points[2].y);
                    break;
                case Path::Verb::close:
                    cairo_close_path(cr_);
                    break;
            }
        }
    }

    cairo_t* cr_;
    std::optional<std::array<double, 4>> visible_;
    bool white_;
    std::vector<double> opacity_;
    // The sub-paths of a fill kept by reachingSubpaths.
    Path kept_;
    // Scratch of rasterRoundLines.
    std::vector<Point> points_;
    std::vector<std::size_t> runEnds_;
    // Each tile's segments (index << 1 | joined to the one before), from tileStarts_[t].
    std::vector<std::size_t> tileStarts_, tileFill_;
    std::vector<std::uint64_t> tileSegments_;
    std::vector<std::uint32_t> samples_;  // all clear but while a tile is drawn
    std::vector<PixelGroups> groups_;
    std::vector<std::uint8_t> cover_;
};

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct ReadCursor {
    const std::string* bytes;
    std::size_t at = 0;
};

cairo_status_t readFromString(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->bytes->size() - cursor->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes->data() + cursor->at, length);
    cursor->at += length;
    return CAIRO_STATUS_SUCCESS;
}

bool validPage(double width, double height) {
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

// The pixels of an image surface as RGBA (alpha last, premultiplied).
Image imageOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Image out;
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    out.bytes.resize(static_cast<std::size_t>(out.width * out.height * 4));
    std::uint8_t* o = out.bytes.data();
    for (std::int64_t y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (std::int64_t x = 0; x < out.width; ++x) {
            const std::uint32_t p = row[x];
            *o++ = static_cast<std::uint8_t>(p >> 16);
            *o++ = static_cast<std::uint8_t>(p >> 8);
            *o++ = static_cast<std::uint8_t>(p);
            *o++ = format == CAIRO_FORMAT_RGB24 ? 255 : static_cast<std::uint8_t>(p >> 24);
        }
    }
    return out;
}

}  // namespace

double pngScale(double width, double height, double scale) {
    if (!validPage(width, height) || !std::isfinite(scale) || scale <= 0) return 0;
    const double limit = static_cast<double>(maximumPixelSide);
    double s = scale;
    if (std::ceil(width * s - 1e-9) > limit) s = limit / width;
    if (std::ceil(height * s - 1e-9) > limit) s = std::min(s, limit / height);
    return s;
}

std::int64_t pixelSide(double points, double scale) {
    const double v = std::ceil(points * scale - 1e-9);
    if (!std::isfinite(v) || v < 1) return 0;
    return std::min<std::int64_t>(static_cast<std::int64_t>(std::min(v, 1e15)), maximumPixelSide);
}

std::optional<std::string> renderPng(double width, double height, double scale, const Drawing& draw,
                                     bool opaque) {
    const double s = pngScale(width, height, scale);
    const std::int64_t pw = pixelSide(width, s);
    const std::int64_t ph = pixelSide(height, s);
    if (pw < 1 || ph < 1) return std::nullopt;
    cairo_surface_t* surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                          static_cast<int>(pw), static_cast<int>(ph));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    if (opaque) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    cairo_scale(cr, s, s);
    std::optional<std::string> out;
    try {
        CairoSurface drawing(cr, std::nullopt, opaque);
        draw(drawing);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (drawn && pngEncodingFailures.load() == 0) {
        cairo_surface_flush(surface);
        std::string bytes = encodePng(cairo_image_surface_get_data(surface), static_cast<int>(pw),
                                      static_cast<int>(ph), cairo_image_surface_get_stride(surface), !opaque);
        if (!bytes.empty()) out = std::move(bytes);
    }
    cairo_surface_destroy(surface);
    return out;
}

namespace {

// An opaque page drawn in bands of rows (see renderOpaquePngInBands): groups of rows, each a whole
// number of the encoder's bands, are each drawn in one band or more side by side and encoded as
// soon as their last band is drawn. Its bands may be drawn by the runs of another page's drawing
// too.
class BandedPage {
public:
    BandedPage(const Drawing& draw, double scale, std::int64_t width, std::int64_t height,
               std::int64_t groupRows, std::size_t bandsPerGroup, OpaquePngBands png)
        : png(std::move(png)),
          bands(static_cast<std::size_t>((height + groupRows - 1) / groupRows) * bandsPerGroup),
          drawn(bands, 0),
          failures(bands),
          draw_(draw),
          scale_(scale),
          width_(width),
          height_(height),
          groupRows_(groupRows),
          bandsPerGroup_(bandsPerGroup),
          stride_(cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, static_cast<int>(width))),
          groups_(static_cast<std::size_t>((height + groupRows - 1) / groupRows)),
          undrawn_(bands) {}

    // Draws band b (taken once, by one thread) as renderPng would draw its rows; the last band of
    // its group to end encodes the group.
    void drawBand(std::size_t b) {
        const std::size_t g = b / bandsPerGroup_;
        Scratch* scratch = nullptr;
        try {
            const std::lock_guard lock(mutex_);
            Group& group = groups_[g];
            if (!group.started) {
                // Its first band to come: the group's pixels (none when they cannot be had, and
                // no band of the group is drawn).
                group.started = true;
                group.left = bandsPerGroup_;
                std::unique_ptr<Scratch> pixels;
                if (!spare_.empty()) {
                    pixels = std::move(spare_.back());
                    spare_.pop_back();
                } else {
                    pixels = std::make_unique<Scratch>();
                }
                const std::int64_t g0 = static_cast<std::int64_t>(g) * groupRows_;
                const std::int64_t top = g0 > 0 ? g0 - 1 : 0;
                const std::int64_t g1 = std::min(height_, g0 + groupRows_);
                pixels->pixels.resize(static_cast<std::size_t>(g1 - top) * static_cast<std::size_t>(stride_));
                group.scratch = std::move(pixels);
            }
            scratch = group.scratch.get();
        } catch (...) {
            failures[b] = std::current_exception();
        }
        if (scratch) draw(b, *scratch);
        bool last = false;
        {
            const std::lock_guard lock(mutex_);
            Group& group = groups_[g];
            group.drawn = group.drawn && drawn[b] != 0;
            last = --group.left == 0;
        }
        if (last) {
            Group& group = groups_[g];
            if (group.scratch && group.drawn && pngEncodingFailures.load() == 0) encode(g, *group.scratch);
            const std::lock_guard lock(mutex_);
            if (group.scratch) spare_.push_back(std::move(group.scratch));
        }
        const std::lock_guard lock(mutex_);
        if (--undrawn_ == 0) drawnAll_.notify_all();
    }

    void waitUntilDrawn() {
        std::unique_lock lock(mutex_);
        drawnAll_.wait(lock, [&] { return undrawn_ == 0; });
    }

    OpaquePngBands png;
    const std::size_t bands;
    std::vector<char> drawn;
    std::vector<std::exception_ptr> failures;
    // The first band not yet taken, under bandedPagesMutex (once the page is listed there).
    std::size_t next = 0;

    // The pixels of the bands not yet taken, under bandedPagesMutex.
    std::int64_t untakenPixels() const {
        return next >= bands ? 0 : (height_ - bandRows(next).first) * width_;
    }

private:
    // A group's pixels (with the row above it, drawn again for the encoder's filter by its first
    // band) and the encoder's scratch.
    struct Scratch {
        std::vector<std::uint8_t> pixels;
        std::vector<std::uint8_t> encoder;
    };
    struct Group {
        bool started = false;
        std::unique_ptr<Scratch> scratch;
        std::size_t left = 0;  // bands not yet drawn
        bool drawn = true;     // every band drawn so far was drawn whole
    };

    // The rows [first, end) of band b: its group's rows shared out evenly.
    std::pair<std::int64_t, std::int64_t> bandRows(std::size_t b) const {
        const auto g = static_cast<std::int64_t>(b / bandsPerGroup_);
        const auto k = static_cast<std::int64_t>(b % bandsPerGroup_);
        const auto n = static_cast<std::int64_t>(bandsPerGroup_);
        const std::int64_t g0 = g * groupRows_;
        const std::int64_t rows = std::min(height_, g0 + groupRows_) - g0;
        return {g0 + rows * k / n, g0 + rows * (k + 1) / n};
    }

    void draw(std::size_t b, Scratch& scratch);
    void encode(std::size_t g, Scratch& scratch);

    const Drawing& draw_;
    const double scale_;
    const std::int64_t width_, height_, groupRows_;
    const std::size_t bandsPerGroup_;
    const int stride_;
    std::mutex mutex_;
    std::condition_variable drawnAll_;
    std::vector<Group> groups_;                    // under mutex_, but a group's pixels while drawn
    std::size_t undrawn_;                          // under mutex_
    std::vector<std::unique_ptr<Scratch>> spare_;  // under mutex_
};

// The pages being drawn in bands that have bands not yet taken, in the order they came, and
// whether a run of the helper threads is drawing them.
std::mutex bandedPagesMutex;
std::vector<BandedPage*> bandedPages;
bool bandRunUnderWay = false;
std::condition_variable bandRunEnded;

// The next band to draw: of the page with the most pixels in bands not yet taken (of two alike,
// the first that came), so pages drawn at the same time end at about the same time; none once
// all are taken.
std::pair<BandedPage*, std::size_t> takeBand() {
    const std::lock_guard lock(bandedPagesMutex);
    BandedPage* most = nullptr;
    for (BandedPage* page : bandedPages)
        if (page->next < page->bands && (most == nullptr || page->untakenPixels() > most->untakenPixels()))
            most = page;
    if (most == nullptr) return {nullptr, 0};
    return {most, most->next++};
}

void BandedPage::draw(std::size_t b, Scratch& scratch) {
    const auto [y0, y1] = bandRows(b);
    const std::int64_t g0 = static_cast<std::int64_t>(b / bandsPerGroup_) * groupRows_;
    const std::int64_t groupTop = g0 > 0 ? g0 - 1 : 0;
    // The group's first band also draws the row above the group.
    const std::int64_t top = y0 == g0 ? groupTop : y0;
    const std::int64_t rows = y1 - top;
    if (rows <= 0) {
        drawn[b] = 1;
        return;
    }
    cairo_surface_t* band = cairo_image_surface_create_for_data(
        scratch.pixels.data() + (top - groupTop) * stride_, CAIRO_FORMAT_RGB24, static_cast<int>(width_),
        static_cast<int>(rows), stride_);
    cairo_t* cr = cairo_create(band);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The band's rows of the page: the page's device space moved up by whole pixels.
    cairo_translate(cr, 0, -static_cast<double>(top));
    cairo_scale(cr, scale_, scale_);
    try {
        CairoSurface drawing(
            cr, std::array<double, 4>{0, 0, static_cast<double>(width_), static_cast<double>(rows)}, true);
        draw_(drawing);
        drawn[b] = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    } catch (...) {
        failures[b] = std::current_exception();
    }
    cairo_destroy(cr);
    cairo_surface_flush(band);
    cairo_surface_destroy(band);
}

void BandedPage::encode(std::size_t g, Scratch& scratch) {
    const std::int64_t y0 = static_cast<std::int64_t>(g) * groupRows_;
    const std::int64_t top = y0 > 0 ? y0 - 1 : 0;
    const std::uint8_t* first = scratch.pixels.data() + (y0 - top) * stride_;
    const auto firstPart = static_cast<std::size_t>(y0 / png.rowsPerBand());
    for (std::size_t part = firstPart;
         part < png.count() && static_cast<std::int64_t>(part) * png.rowsPerBand() < y0 + groupRows_; ++part)
        png.encode(part, first + (static_cast<std::int64_t>(part) * png.rowsPerBand() - y0) * stride_,
                   stride_, scratch.encoder);
}

}  // namespace

std::optional<std::string> renderOpaquePngInBands(double width, double height, double scale,
                                                  const Drawing& draw, std::int64_t maximumBandRows) {
    const double s = pngScale(width, height, scale);
    const std::int64_t pw = pixelSide(width, s);
    const std::int64_t ph = pixelSide(height, s);
    if (pw < 1 || ph < 1) return std::nullopt;
    OpaquePngBands png(static_cast<int>(pw), static_cast<int>(ph));
    // Rows per band: a whole number of the encoder's bands, so each band is encoded as soon as it
    // is drawn; about 512 rows or fewer, so a page whose costly part is a few hundred rows tall
    // still keeps several threads busy; of those, the height whose bands, taken eight at a time,
    // end soonest (a last round of one band leaves the other threads idle). The same whatever
    // the number of threads, so the file's bytes are too.
    const std::int64_t unit = png.rowsPerBand();
    std::int64_t bandRows = unit;
    std::int64_t soonest = std::numeric_limits<std::int64_t>::max();
    // (Of two heights that end as soon, the taller: fewer bands draw the page's paths fewer times.)
    // Under a cap, the heights up to it.
    const std::int64_t lowest = maximumBandRows > 0 ? 1 : std::max<std::int64_t>(1, (256 + unit - 1) / unit);
    const std::int64_t highest = maximumBandRows > 0 ? std::min<std::int64_t>(maximumBandRows, 560) : 560;
    for (std::int64_t k = lowest; k == lowest || k * unit <= highest; ++k) {
        const std::int64_t rows = k * unit;
        const std::int64_t rounds = ((ph + rows - 1) / rows + 7) / 8;
        if (rounds * rows <= soonest) {
            soonest = rounds * rows;
            bandRows = rows;
        }
    }
    // Under a cap below the encoder's band, each of its bands drawn in bands of rows no taller
    // than the cap.
    std::size_t bandsPerGroup = 1;
    if (maximumBandRows > 0 && maximumBandRows < unit)
        bandsPerGroup = static_cast<std::size_t>((unit + maximumBandRows - 1) / maximumBandRows);
    if ((ph <= bandRows && bandsPerGroup == 1) || png.count() == 0)
        return renderPng(width, height, scale, draw, true);
    BandedPage page(draw, s, pw, ph, bandRows, bandsPerGroup, std::move(png));
    FramePool& pool = FramePool::shared();
    if (FramePool::insideTask()) {
        // Inside a task of a run, whose runs are made in order on this thread: this page alone.
        for (; page.next < page.bands; ++page.next) page.drawBand(page.next);
    } else {
        // One run of the shared helper threads at a time draws the bands of every page drawn in
        // bands (the two figures of one export), as takeBand chooses, so a thread that ends its
        // band early finds another and the threads wait for each other only once all are
        // taken; a page that comes while such a run is under way has its bands drawn by it. The
        // run ends early, each thread after its band, when another caller (a viewer frame) waits
        // for the threads; the next run takes up the bands left.
        const std::function<void(std::size_t, unsigned)> task = [&](std::size_t index, unsigned) {
            // The first task takes a band whoever waits, so each run takes one at least.
            for (bool first = true; (first && index == 0) || !pool.othersWaiting(); first = false) {
                const auto [taken, band] = takeBand();
                if (taken == nullptr) return;
                taken->drawBand(band);
            }
        };
        std::unique_lock lock(bandedPagesMutex);
        bandedPages.push_back(&page);
        // Off the list however this ends, and a run it started ended for the others.
        struct Listed {
            std::unique_lock<std::mutex>& lock;
            BandedPage* page;
            ~Listed() {
                if (!lock.owns_lock()) lock.lock();
                std::erase(bandedPages, page);
            }
        } listed{lock, &page};
        while (page.next < page.bands) {
            if (bandRunUnderWay) {
                bandRunEnded.wait(lock);
                continue;
            }
            bandRunUnderWay = true;
            lock.unlock();
            struct RunEnd {
                std::unique_lock<std::mutex>& lock;
                ~RunEnd() {
                    if (!lock.owns_lock()) lock.lock();
                    bandRunUnderWay = false;
                    bandRunEnded.notify_all();
                }
            } runEnd{lock};
            pool.run(std::max<std::size_t>(pool.workers(), 1), task);
        }
    }
    // Bands taken by the runs of another page's drawing may still be drawn.
    page.waitUntilDrawn();
    std::optional<std::string> out;
    const auto failure =
        std::find_if(page.failures.begin(), page.failures.end(), [](const auto& f) { return f != nullptr; });
    const bool allDrawn = std::all_of(page.drawn.begin(), page.drawn.end(), [](char d) { return d != 0; });
    if (failure == page.failures.end() && allDrawn && pngEncodingFailures.load() == 0) {
        std::string bytes = page.png.png();
        if (!bytes.empty()) out = std::move(bytes);
    }
    if (failure != page.failures.end()) std::rethrow_exception(*failure);
    return out;
}

std::optional<std::string> renderPdf(double width, double height, const PdfInfo& info, const Drawing& draw) {
    if (!validPage(width, height)) return std::nullopt;
    std::string bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendToString, &bytes, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
    cairo_t* cr = cairo_create(surface);
    try {
        CairoSurface drawing(cr);
        draw(drawing);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!drawn || !finished || bytes.empty()) return std::nullopt;
    return bytes;
}

std::string_view fileExtension(FigureFormat format) {
    return format == FigureFormat::pdf ? "pdf" : "png";
}

void writeFigureFile(const std::filesystem::path& target, FigureFormat format, double width, double height,
                     double scale, const PdfInfo& info, const Drawing& draw) {
    const std::optional<std::string> bytes = format == FigureFormat::pdf
                                                 ? renderPdf(width, height, info, draw)
                                                 : renderPng(width, height, scale, draw);
    if (!bytes) throw ImportError(ImportError::Code::signalReadFailed);
    files::writeAtomically(target, *bytes);
}

struct Raster::State {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::unique_ptr<CairoSurface> drawing;
};

Raster::Raster(int pixelWidth, int pixelHeight, double scale) : state_(std::make_unique<State>()) {
    const bool usable = pixelWidth >= 1 && pixelHeight >= 1 && pixelWidth <= maximumPixelSide &&
                        pixelHeight <= maximumPixelSide && std::isfinite(scale) && scale > 0;
    state_->surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, usable ? pixelWidth : 0, usable ? pixelHeight : 0);
    state_->cr = cairo_create(state_->surface);
    if (usable) cairo_scale(state_->cr, scale, scale);
    state_->drawing = std::make_unique<CairoSurface>(state_->cr);
    width_ = cairo_image_surface_get_width(state_->surface);
    height_ = cairo_image_surface_get_height(state_->surface);
    stride_ = cairo_image_surface_get_stride(state_->surface);
}

Raster::~Raster() {
    state_->drawing.reset();
    cairo_destroy(state_->cr);
    cairo_surface_destroy(state_->surface);
}

Surface& Raster::surface() {
    return *state_->drawing;
}

const std::uint8_t* Raster::pixels() {
    cairo_surface_flush(state_->surface);
    return cairo_image_surface_get_data(state_->surface);
}

Image Raster::image() {
    return imageOf(state_->surface);
}

std::optional<Image> decodePng(const std::string& bytes) {
    ReadCursor cursor{&bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readFromString, &cursor);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    Image image = imageOf(surface);
    cairo_surface_destroy(surface);
    return image;
}

namespace testing {
ScopedPngEncodingFailure::ScopedPngEncodingFailure() {
    ++pngEncodingFailures;
}
ScopedPngEncodingFailure::~ScopedPngEncodingFailure() {
    --pngEncodingFailures;
}
ScopedPortableRoundLines::ScopedPortableRoundLines() {
    ++portableRoundLines;
}
ScopedPortableRoundLines::~ScopedPortableRoundLines() {
    --portableRoundLines;
}
}  // namespace testing

}  // namespace nevo::figures
