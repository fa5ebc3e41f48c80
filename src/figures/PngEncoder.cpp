#include "figures/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "base/FramePool.h"
#include "figures/RunDeflate.h"

namespace nevo::figures {

namespace {

// Raw (filtered) bytes per band: enough for the compressor to find its repeats, small enough that
// a page of a few rows still spreads over the helper threads.
constexpr std::size_t kBandBytes = std::size_t{1} << 20;
// Bands handed to the helper threads per run, so a long encoding lets other runs (a viewer
// frame) in between.
constexpr std::size_t kBandsPerRun = 32;
// The most bytes a chunk may hold.
constexpr std::size_t kChunkBytes = (std::size_t{1} << 31) - 1;

void putBig32(std::string& out, std::uint32_t v) {
    const std::array<char, 4> b{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                                static_cast<char>(v >> 8), static_cast<char>(v)};
    out.append(b.data(), b.size());
}

void putChunk(std::string& out, const char (&type)[5], const char* data, std::size_t size) {
    putBig32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.append(type, 4);
    if (size > 0) out.append(data, size);
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(size + 4));
    putBig32(out, static_cast<std::uint32_t>(crc));
}

// Row y's bytes (R, G, B[, A]) as Cairo's writer gives them: colours un-premultiplied, rounded.
void unpackRow(const std::uint8_t* pixels, int width, bool alpha, std::uint8_t* out) {
    const auto* p = reinterpret_cast<const std::uint32_t*>(pixels);
    if (!alpha) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = p[x];
            out[0] = static_cast<std::uint8_t>(v >> 16);
            out[1] = static_cast<std::uint8_t>(v >> 8);
            out[2] = static_cast<std::uint8_t>(v);
            out += 3;
        }
        return;
    }
    for (int x = 0; x < width; ++x) {
        const std::uint32_t v = p[x];
        const std::uint32_t a = v >> 24;
        if (a == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
        } else if (a == 255) {
            out[0] = static_cast<std::uint8_t>(v >> 16);
            out[1] = static_cast<std::uint8_t>(v >> 8);
            out[2] = static_cast<std::uint8_t>(v);
            out[3] = 255;
        } else {
            out[0] = static_cast<std::uint8_t>((((v >> 16) & 0xff) * 255 + a / 2) / a);
            out[1] = static_cast<std::uint8_t>((((v >> 8) & 0xff) * 255 + a / 2) / a);
            out[2] = static_cast<std::uint8_t>(((v & 0xff) * 255 + a / 2) / a);
            out[3] = static_cast<std::uint8_t>(a);
        }
        out += 4;
    }
}

bool opaque(const std::uint8_t* pixels, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        const auto* p =
            reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint32_t all = 0xff000000u;
        for (int x = 0; x < width; ++x) all &= p[x];
        if ((all >> 24) != 0xff) return false;
    }
    return true;
}

// The Up filter of the first pixels of an opaque row `c` under row `p`: each colour byte's
// difference from the one above (R, G, B), written from `out` on, up to four bytes beyond them.
// Gives the pixels done, the rest left to the caller.
using UpRow = int (*)(const std::uint32_t* c, const std::uint32_t* p, int width, std::uint8_t* out);

int upRowNone(const std::uint32_t*, const std::uint32_t*, int, std::uint8_t*) {
    return 0;
}

#if defined(__GNUC__) && defined(__x86_64__)
// Eight pixels at a time: the bytes' differences at once, each half's four pixels packed into
// twelve bytes.
__attribute__((target("avx2"))) int upRowAvx2(const std::uint32_t* c, const std::uint32_t* p, int width,
                                              std::uint8_t* out) {
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6,
                                           5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i cc = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + x));
        const __m256i pp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x));
        const __m256i d = _mm256_shuffle_epi8(_mm256_sub_epi8(cc, pp), order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm256_extracti128_si256(d, 1));
        out += 24;
    }
    return x;
}

UpRow upRowForThisProcessor() {
    return __builtin_cpu_supports("avx2") ? upRowAvx2 : upRowNone;
}
#else
UpRow upRowForThisProcessor() {
    return upRowNone;
}
#endif

// Rows [y0, y1) filtered ("Up" after the first row of the image, which has no row above) and
// compressed as raw deflate data: the last band finishes the stream, every other ends on a byte
// boundary without closing it, so the bands joined in order are one stream. `rows` is row y0,
// `above` row y0 - 1 (unused for the first row of the image).
void encodeBand(const std::uint8_t* rows, const std::uint8_t* above, int width, int stride, bool alpha,
                int y0, int y1, bool last, PngBand& band, std::vector<std::uint8_t>& scratch) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
    const std::size_t filtered = (rowBytes + 1) * static_cast<std::size_t>(y1 - y0);
    scratch.resize(filtered + 2 * rowBytes);
    std::uint8_t* previous = scratch.data() + filtered;
    std::uint8_t* current = previous + rowBytes;
    std::uint8_t* out = scratch.data();
    if (!alpha) {
        // Opaque: each row's difference from the row above taken straight from the two rows'
        // words, a byte per colour at a time, and an unchanged row (a blank stretch) all zero.
        for (int y = y0; y < y1; ++y) {
            const auto* c =
                reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y - y0) * stride);
            if (y == 0) {
                *out++ = 0;  // None
                unpackRow(reinterpret_cast<const std::uint8_t*>(c), width, false, out);
                out += rowBytes;
                continue;
            }
            const auto* p = reinterpret_cast<const std::uint32_t*>(
                y == y0 ? above : rows + static_cast<std::ptrdiff_t>(y - y0 - 1) * stride);
            *out++ = 2;  // Up
            if (std::memcmp(c, p, static_cast<std::size_t>(width) * 4) == 0) {
                std::memset(out, 0, rowBytes);
                out += rowBytes;
                continue;
            }
            // Eight pixels at a time where the processor can; then two at a time, each byte's
            // difference from the one above at once, the six bytes (R, G, B of each) written as
            // eight (the scratch runs on past the rows); where both are as above (most of a row of
            // sparse ink), six zero bytes.
            static const UpRow upRow = upRowForThisProcessor();
            int x = upRow(c, p, width, out);
            out += 3 * x;
            for (; x + 2 <= width; x += 2) {
                std::uint64_t cc, pp;
                std::memcpy(&cc, c + x, 8);
                std::memcpy(&pp, p + x, 8);
                std::uint64_t packed = 0;
                if (((cc ^ pp) & 0x00FFFFFF00FFFFFFull) != 0) {
                    constexpr std::uint64_t high = 0x8080808080808080ull;
                    const std::uint64_t d = ((cc | high) - (pp & ~high)) ^ ((cc ^ ~pp) & high);
                    packed = std::uint64_t{__builtin_bswap32(static_cast<std::uint32_t>(d)) >> 8} |
                             std::uint64_t{__builtin_bswap32(static_cast<std::uint32_t>(d >> 32)) >> 8} << 24;
                }
                std::memcpy(out, &packed, 8);
                out += 6;
            }
            for (; x < width; ++x) {
                constexpr std::uint32_t high = 0x80808080u;
                const std::uint32_t d = ((c[x] | high) - (p[x] & ~high)) ^ ((c[x] ^ ~p[x]) & high);
                out[0] = static_cast<std::uint8_t>(d >> 16);
                out[1] = static_cast<std::uint8_t>(d >> 8);
                out[2] = static_cast<std::uint8_t>(d);
                out += 3;
            }
        }
    }
    if (y0 > 0 && alpha) unpackRow(above, width, alpha, previous);
    for (int y = alpha ? y0 : y1; y < y1; ++y) {
        unpackRow(rows + static_cast<std::ptrdiff_t>(y - y0) * stride, width, alpha, current);
        if (y == 0) {
            *out++ = 0;  // None
            std::memcpy(out, current, rowBytes);
        } else {
            *out++ = 2;  // Up
            for (std::size_t i = 0; i < rowBytes; ++i)
                out[i] = static_cast<std::uint8_t>(current[i] - previous[i]);
        }
        out += rowBytes;
        std::swap(previous, current);
    }
    band.length = filtered;

    // The copies' tokens: held by each thread, so a band allocates nothing once its thread has
    // encoded one.
    thread_local std::vector<std::uint16_t> tokens;
    band.deflated.clear();
    band.adler = deflateRuns(scratch.data(), filtered, last, band.deflated, tokens);
    // Its own IDAT chunk's checksum, taken here on the band's thread.
    const uLong typeCrc = crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4);
    band.crc = static_cast<std::uint32_t>(
        crc32_z(typeCrc, reinterpret_cast<const Bytef*>(band.deflated.data()), band.deflated.size()));
    band.failed = false;
}

int rowsPerBandOf(int width, bool alpha) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (alpha ? 4 : 3) + 1;
    return static_cast<int>(std::max<std::size_t>(1, kBandBytes / rowBytes));
}

std::string joinedPng(int width, int height, bool alpha, const std::vector<PngBand>& bands) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig32(header, static_cast<std::uint32_t>(width));
    putBig32(header, static_cast<std::uint32_t>(height));
    header += std::string{8, static_cast<char>(alpha ? 6 : 2), 0, 0, 0};
    putChunk(out, "IHDR", header.data(), header.size());
    // A white background, as Cairo's writer names.
    const char background[6] = {0, static_cast<char>(0xff), 0, static_cast<char>(0xff),
                                0, static_cast<char>(0xff)};
    putChunk(out, "bKGD", background, sizeof background);

    // The zlib stream in chunks: its header, each band's data in a chunk of its own (whose
    // checksum the band brings), and the stream's checksum.
    std::size_t total = out.size() + 3 * 12 + 6;
    for (const PngBand& band : bands) total += band.deflated.size() + 12;
    out.reserve(total);
    putChunk(out, "IDAT", "\x78\x01", 2);
    uLong adler = adler32(0, nullptr, 0);
    for (const PngBand& band : bands) {
        if (band.failed || band.deflated.size() > kChunkBytes) return {};
        putBig32(out, static_cast<std::uint32_t>(band.deflated.size()));
        out.append("IDAT", 4);
        out += band.deflated;
        putBig32(out, band.crc);
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    std::string checksum;
    putBig32(checksum, static_cast<std::uint32_t>(adler));
    putChunk(out, "IDAT", checksum.data(), checksum.size());
    putChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace

std::string encodePng(const std::uint8_t* pixels, int width, int height, int stride, bool alpha) {
    if (pixels == nullptr || width < 1 || height < 1) return {};
    alpha = alpha && !opaque(pixels, width, height, stride);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (alpha ? 4 : 3) + 1;
    if (rowBytes * static_cast<std::size_t>(height) > (std::size_t{1} << 32) - 1) return {};
    const int rowsPerBand = rowsPerBandOf(width, alpha);
    const std::size_t bandCount = (static_cast<std::size_t>(height) + rowsPerBand - 1) / rowsPerBand;
    std::vector<PngBand> bands(bandCount);
    FramePool& pool = FramePool::shared();
    std::vector<std::vector<std::uint8_t>> scratch(pool.workers());
    for (std::size_t first = 0; first < bandCount; first += kBandsPerRun) {
        const std::size_t count = std::min(kBandsPerRun, bandCount - first);
        pool.run(count, [&](std::size_t i, unsigned worker) {
            const std::size_t b = first + i;
            const int y0 = static_cast<int>(b) * rowsPerBand;
            const int y1 = std::min(height, y0 + rowsPerBand);
            const std::uint8_t* rows = pixels + static_cast<std::ptrdiff_t>(y0) * stride;
            encodeBand(rows, y0 > 0 ? rows - stride : nullptr, width, stride, alpha, y0, y1,
                       b + 1 == bandCount, bands[b], scratch[worker]);
        });
    }
    return joinedPng(width, height, alpha, bands);
}

OpaquePngBands::OpaquePngBands(int width, int height)
    : width_(width), height_(height), rowsPerBand_(width >= 1 ? rowsPerBandOf(width, false) : 1) {
    const bool usable = width >= 1 && height >= 1 &&
                        (static_cast<std::size_t>(width) * 3 + 1) * static_cast<std::size_t>(height) <=
                            (std::size_t{1} << 32) - 1;
    if (usable) bands_.resize((static_cast<std::size_t>(height) + rowsPerBand_ - 1) / rowsPerBand_);
}

void OpaquePngBands::encode(std::size_t band, const std::uint8_t* rows, int stride,
                            std::vector<std::uint8_t>& scratch) {
    if (band >= bands_.size()) return;
    const int y0 = static_cast<int>(band) * rowsPerBand_;
    const int y1 = std::min(height_, y0 + rowsPerBand_);
    encodeBand(rows, band > 0 ? rows - stride : nullptr, width_, stride, false, y0, y1,
               band + 1 == bands_.size(), bands_[band], scratch);
    bands_[band].encoded = true;
}

std::string OpaquePngBands::png() const {
    if (bands_.empty()) return {};
    for (const PngBand& band : bands_)
        if (!band.encoded) return {};
    return joinedPng(width_, height_, false, bands_);
}

}  // namespace nevo::figures
