#include "signal/SampleDecoding.h"

#include <array>
#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define NEVO_DECODE_X86 1
#include <immintrin.h>
#endif

namespace nevo::sampledecoding {

static_assert(std::endian::native == std::endian::little, "sample decoding assumes a little-endian host");

namespace {

inline std::int32_t digital16(const unsigned char* bytes, std::size_t i) {
    std::int16_t d;
    std::memcpy(&d, bytes + 2 * i, 2);
    return d;
}

inline std::int32_t digital24(const unsigned char* bytes, std::size_t i) {
    const unsigned char* p = bytes + 3 * i;
    const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                              static_cast<std::uint32_t>(p[2]) << 16;
    return static_cast<std::int32_t>(raw << 8) >> 8;  // sign extension
}

// The one formula every set computes; the vector sets do the same four operations on whole
// registers, never fused into a multiply-add, so each lane rounds as this does.
[[gnu::always_inline]] inline double physical(std::int32_t d, const Calibration& c) {
    return c.physicalMin + c.physicalRange * (static_cast<double>(d) - c.digitalMin) / c.digitalRange;
}

// The reference: one sample at a time, with the compiler's vectoriser kept off.
#if defined(__GNUC__) && !defined(__clang__)
#define NEVO_SCALAR_LOOP __attribute__((optimize("no-tree-vectorize")))
#define NEVO_PORTABLE_LOOP __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#else
#define NEVO_SCALAR_LOOP
#define NEVO_PORTABLE_LOOP
#endif

NEVO_SCALAR_LOOP void scalar16(const unsigned char* bytes, std::size_t count, double* out,
                               const Calibration& c) {
    for (std::size_t i = 0; i < count; ++i) out[i] = physical(digital16(bytes, i), c);
}

NEVO_SCALAR_LOOP void scalar24(const unsigned char* bytes, std::size_t count, double* out,
                               const Calibration& c) {
    for (std::size_t i = 0; i < count; ++i) out[i] = physical(digital24(bytes, i), c);
}

// The portable set: the 16-bit loop left to the compiler's vectoriser for the baseline of the
// target (SSE2 on x86-64, NEON on 64-bit ARM), with its full cost model (the default for -O2 only
// takes loops that need no remainder handling). The 24-bit loop stays scalar: without a byte
// shuffle in the baseline, its vectorised form is slower than one sample at a time.
NEVO_PORTABLE_LOOP void portable16(const unsigned char* bytes, std::size_t count, double* out,
                                   const Calibration& c) {
    const double pmin = c.physicalMin, range = c.physicalRange, dmin = c.digitalMin, span = c.digitalRange;
    for (std::size_t i = 0; i < count; ++i)
        out[i] = pmin + range * (static_cast<double>(digital16(bytes, i)) - dmin) / span;
}

// Appending by growing the vector in steps small enough to stay in the first-level cache, each
// step decoded over its zeros while they are still there, so the vector's memory goes out to the
// rest of the memory system once.
template <DecodeFunction decode, std::size_t width>
void appendInSteps(const unsigned char* bytes, std::size_t count, std::vector<double>& out,
                   const Calibration& c) {
    constexpr std::size_t kStep = 128;
    while (count > 0) {
        const std::size_t n = std::min(count, kStep);
        const std::size_t at = out.size();
        out.resize(at + n);
        decode(bytes, n, out.data() + at, c);
        count -= n;
        bytes += n * width;
    }
}

// The 16-bit samples of a block read one at a time as physical values: an iterator to insert them
// into a vector from, which writes each new element once (no zeros first) in a loop the compiler
// vectorises. `Set` gives each decoder set a loop of its own, compiled for that set's processor.
// `byReciprocal` takes the quotient by the digital range as the product by its reciprocal: about
// 30 % less time than the division where the loop's data stay in the core's caches, and the
// formula's own bits under some calibrations, not all (appenderFor() checks each over every value).
template <class Set, bool byReciprocal = false>
class PhysicalSamples16 {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = double;
    using difference_type = std::ptrdiff_t;
    using pointer = const double*;
    using reference = double;

    PhysicalSamples16(const unsigned char* bytes, difference_type i, const Calibration& c)
        : bytes_(bytes),
          i_(i),
          physicalMin_(c.physicalMin),
          physicalRange_(c.physicalRange),
          digitalMin_(c.digitalMin),
          digitalRange_(c.digitalRange),
          reciprocal_(1 / c.digitalRange) {}

    double operator*() const {
        const double t = physicalRange_ *
                         (static_cast<double>(digital16(bytes_, static_cast<std::size_t>(i_))) - digitalMin_);
        if constexpr (byReciprocal) return physicalMin_ + t * reciprocal_;
        return physicalMin_ + t / digitalRange_;
    }
    double operator[](difference_type n) const { return *(*this + n); }
    PhysicalSamples16& operator++() {
        ++i_;
        return *this;
    }
    PhysicalSamples16 operator++(int) {
        PhysicalSamples16 was = *this;
        ++i_;
        return was;
    }
    PhysicalSamples16& operator--() {
        --i_;
        return *this;
    }
    PhysicalSamples16 operator--(int) {
        PhysicalSamples16 was = *this;
        --i_;
        return was;
    }
    PhysicalSamples16& operator+=(difference_type n) {
        i_ += n;
        return *this;
    }
    PhysicalSamples16& operator-=(difference_type n) {
        i_ -= n;
        return *this;
    }
    friend PhysicalSamples16 operator+(PhysicalSamples16 a, difference_type n) { return a += n; }
    friend PhysicalSamples16 operator+(difference_type n, PhysicalSamples16 a) { return a += n; }
    friend PhysicalSamples16 operator-(PhysicalSamples16 a, difference_type n) { return a -= n; }
    friend difference_type operator-(const PhysicalSamples16& a, const PhysicalSamples16& b) {
        return a.i_ - b.i_;
    }
    friend bool operator==(const PhysicalSamples16& a, const PhysicalSamples16& b) { return a.i_ == b.i_; }
    friend std::strong_ordering operator<=>(const PhysicalSamples16& a, const PhysicalSamples16& b) {
        return a.i_ <=> b.i_;
    }

private:
    const unsigned char* bytes_;
    difference_type i_;
    double physicalMin_, physicalRange_, digitalMin_, digitalRange_, reciprocal_;
};

template <class Set, bool byReciprocal = false>
[[gnu::always_inline]] inline void insert16(const unsigned char* bytes, std::size_t count,
                                            std::vector<double>& out, const Calibration& c) {
    using Samples = PhysicalSamples16<Set, byReciprocal>;
    out.insert(out.end(), Samples(bytes, 0, c), Samples(bytes, static_cast<std::ptrdiff_t>(count), c));
}

// The appends' loops are vectorised with the full cost model too: under the default for -O2 the
// insert stays one sample (and one division) at a time, which took twice as long as the whole
// read of a file in the page cache.
struct PortableSet;
template <bool byReciprocal>
NEVO_PORTABLE_LOOP void portableAppend16(const unsigned char* bytes, std::size_t count,
                                         std::vector<double>& out, const Calibration& c) {
    insert16<PortableSet, byReciprocal>(bytes, count, out, c);
}

constexpr DecoderSet kScalar{"scalar", scalar16, scalar24, appendInSteps<scalar16, 2>,
                             appendInSteps<scalar24, 3>};
constexpr DecoderSet kPortable{"portable",
                               portable16,
                               scalar24,
                               portableAppend16<false>,
                               appendInSteps<scalar24, 3>,
                               portableAppend16<true>};

#ifdef NEVO_DECODE_X86
// AVX2 (without fused multiply-add): four doubles a register. The 16-bit samples are widened four
// at a time straight from memory; the 24-bit ones eight at a time from two overlapping 16-byte
// loads that end exactly at the eighth sample's last byte, each sample's three bytes moved to the
// top of a 32-bit lane and shifted back down with its sign.
#define NEVO_AVX2 __attribute__((target("avx2")))

// The helpers pass vectors by value only into functions they are always inlined into, so the
// calling convention the warning is about never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

// The stores are aligned (a store across two cache lines costs two): the samples before the first
// 32-byte boundary of the output are decoded one at a time.
inline bool aligned32(const double* p) {
    return (reinterpret_cast<std::uintptr_t>(p) & 31) == 0;
}

// The calibration in four lanes.
struct Calibration4 {
    __m256d physicalMin, physicalRange, digitalMin, digitalRange;
};

NEVO_AVX2 [[gnu::always_inline]] inline Calibration4 broadcast(const Calibration& c) {
    return {_mm256_set1_pd(c.physicalMin), _mm256_set1_pd(c.physicalRange), _mm256_set1_pd(c.digitalMin),
            _mm256_set1_pd(c.digitalRange)};
}

// Four digital values (32-bit lanes) in physical units.
NEVO_AVX2 [[gnu::always_inline]] inline __m256d physical4(__m128i d, const Calibration4& c) {
    const __m256d offset = _mm256_sub_pd(_mm256_cvtepi32_pd(d), c.digitalMin);
    return _mm256_add_pd(c.physicalMin,
                         _mm256_div_pd(_mm256_mul_pd(c.physicalRange, offset), c.digitalRange));
}

// Samples i ... i + 3 of a 16-bit block.
NEVO_AVX2 [[gnu::always_inline]] inline __m256d four16(const unsigned char* bytes, std::size_t i,
                                                       const Calibration4& c) {
    return physical4(_mm_cvtepi16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 2 * i))), c);
}

NEVO_AVX2 void avx2x16(const unsigned char* bytes, std::size_t count, double* out, const Calibration& c) {
    const Calibration4 c4 = broadcast(c);
    std::size_t i = 0;
    for (; i < count && !aligned32(out + i); ++i) out[i] = physical(digital16(bytes, i), c);
    for (; i + 16 <= count; i += 16) {
        _mm256_store_pd(out + i, four16(bytes, i, c4));
        _mm256_store_pd(out + i + 4, four16(bytes, i + 4, c4));
        _mm256_store_pd(out + i + 8, four16(bytes, i + 8, c4));
        _mm256_store_pd(out + i + 12, four16(bytes, i + 12, c4));
    }
    for (; i + 4 <= count; i += 4) _mm256_store_pd(out + i, four16(bytes, i, c4));
    for (; i < count; ++i) out[i] = physical(digital16(bytes, i), c);
}

NEVO_AVX2 void avx2x24(const unsigned char* bytes, std::size_t count, double* out, const Calibration& c) {
    const Calibration4 c4 = broadcast(c);
    // Lane 0 holds bytes 0-15 of the eight samples, lane 1 bytes 8-23; -1 makes a zero byte.
    const __m256i spread = _mm256_setr_epi8(-1, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11,  //
                                            -1, 4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15);
    std::size_t i = 0;
    for (; i < count && !aligned32(out + i); ++i) out[i] = physical(digital24(bytes, i), c);
    for (; i + 8 <= count; i += 8) {
        const unsigned char* p = bytes + 3 * i;
        const __m256i raw = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)), 1);
        const __m256i d = _mm256_srai_epi32(_mm256_shuffle_epi8(raw, spread), 8);
        _mm256_store_pd(out + i, physical4(_mm256_castsi256_si128(d), c4));
        _mm256_store_pd(out + i + 4, physical4(_mm256_extracti128_si256(d, 1), c4));
    }
    for (; i < count; ++i) out[i] = physical(digital24(bytes, i), c);
}

struct Avx2Set;
template <bool byReciprocal>
NEVO_AVX2 NEVO_PORTABLE_LOOP void avx2Append16(const unsigned char* bytes, std::size_t count,
                                               std::vector<double>& out, const Calibration& c) {
    insert16<Avx2Set, byReciprocal>(bytes, count, out, c);
}

constexpr DecoderSet kAvx2{
    "avx2", avx2x16, avx2x24, avx2Append16<false>, appendInSteps<avx2x24, 3>, avx2Append16<true>};
#endif

}  // namespace

const DecoderSet& scalarDecoders() {
    return kScalar;
}

std::span<const DecoderSet> availableDecoders() {
#ifdef NEVO_DECODE_X86
    static const std::array<DecoderSet, 2> all{kPortable, kAvx2};
    __builtin_cpu_init();
    static const std::size_t usable = __builtin_cpu_supports("avx2") ? 2 : 1;
    return {all.data(), usable};
#else
    static const std::array<DecoderSet, 1> all{kPortable};
    return all;
#endif
}

const DecoderSet& decoders() {
    static const DecoderSet& chosen = availableDecoders().back();
    return chosen;
}

namespace {

// Whether `append` gives the bits of `decode` for every 16-bit value under `c`, in blocks that
// stay in the first-level cache.
bool appendsAsDecoded16(AppendFunction append, DecodeFunction decode, const Calibration& c) {
    constexpr std::size_t kBlock = 1024;
    std::array<unsigned char, 2 * kBlock> bytes;
    std::array<double, kBlock> expected;
    std::vector<double> got;
    got.reserve(kBlock);
    for (std::uint32_t first = 0; first < 65536; first += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            const auto value = static_cast<std::uint16_t>(first + i);
            bytes[2 * i] = static_cast<unsigned char>(value);
            bytes[2 * i + 1] = static_cast<unsigned char>(value >> 8);
        }
        decode(bytes.data(), kBlock, expected.data(), c);
        got.clear();
        append(bytes.data(), kBlock, got, c);
        if (std::memcmp(got.data(), expected.data(), sizeof expected) != 0) return false;
    }
    return true;
}

}  // namespace

AppendFunction appenderFor(const DecoderSet& set, SampleFormat format, const Calibration& c) {
    if (format != SampleFormat::int16LittleEndian || !set.appendInt16ByReciprocal) return set.append(format);
    // The answers by the calibration's bits (so a NaN field is a key like any other) and the set,
    // a few thousand at most: past that, they are forgotten and checked again as asked for.
    using Key = std::array<std::uint64_t, 5>;
    static std::mutex mutex;
    static std::map<Key, bool> checked;
    const Key key{std::bit_cast<std::uint64_t>(c.physicalMin), std::bit_cast<std::uint64_t>(c.physicalRange),
                  std::bit_cast<std::uint64_t>(c.digitalMin), std::bit_cast<std::uint64_t>(c.digitalRange),
                  reinterpret_cast<std::uintptr_t>(set.appendInt16ByReciprocal)};
    const auto chosen = [&](bool exact) {
        return exact ? set.appendInt16ByReciprocal : set.appendInt16LittleEndian;
    };
    {
        const std::lock_guard lock(mutex);
        if (const auto found = checked.find(key); found != checked.end()) return chosen(found->second);
    }
    const bool exact = appendsAsDecoded16(set.appendInt16ByReciprocal, set.int16LittleEndian, c);
    const std::lock_guard lock(mutex);
    if (checked.size() >= 4096) checked.clear();
    checked.emplace(key, exact);
    return chosen(exact);
}

}  // namespace nevo::sampledecoding
