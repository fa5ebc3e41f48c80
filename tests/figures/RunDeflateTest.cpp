#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "figures/FigureFiles.h"
#include "figures/PngEncoder.h"
#include "figures/RunDeflate.h"

namespace nevo::figures {
namespace {

std::uint64_t nextRandom(std::uint64_t& state) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 33;
}

// Raw deflate data inflated by zlib; empty with `ok` false where zlib refuses it or it does not
// end the stream.
std::vector<std::uint8_t> inflated(const std::string& packed, std::size_t expected, bool& ok) {
    std::vector<std::uint8_t> out(expected + 1024);
    z_stream z{};
    ok = inflateInit2(&z, -15) == Z_OK;
    if (!ok) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    ok = inflate(&z, Z_FINISH) == Z_STREAM_END && z.avail_in == 0;
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// zlib's own run-length deflate of the bytes, the size to measure against.
std::size_t zlibRunLengthSize(const std::vector<std::uint8_t>& data) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_RLE);
    std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())) + 64);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    const std::size_t size = z.total_out;
    deflateEnd(&z);
    return size;
}

// Inputs of every shape the filtered rows of a page take: nothing, one byte, runs around the
// longest copy (258) and its remainders, long blank stretches, noise (stored), stripes, sparse
// ink, and all of one byte but zero.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> inputs() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"one byte", {7}});
    for (const std::size_t n : {2, 3, 4, 5, 258, 259, 260, 261, 262, 516, 517, 518, 519})
        cases.push_back({"zeros " + std::to_string(n), std::vector<std::uint8_t>(n, 0)});
    cases.push_back({"blank megabyte", std::vector<std::uint8_t>(std::size_t{1} << 20, 0)});
    cases.push_back({"all 255", std::vector<std::uint8_t>(300000, 255)});
    std::uint64_t state = 11;
    std::vector<std::uint8_t> noise(400000);
    for (auto& b : noise) b = static_cast<std::uint8_t>(nextRandom(state));
    cases.push_back({"noise", noise});
    std::vector<std::uint8_t> stripes(500000);
    for (std::size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = (i / 37) % 3 == 0 ? 0 : static_cast<std::uint8_t>(i / 37);
    cases.push_back({"stripes", stripes});
    std::vector<std::uint8_t> ink(700000, 0);
    for (std::size_t i = 0; i < ink.size(); i += 1 + nextRandom(state) % 900) {
        ink[i] = static_cast<std::uint8_t>(1 + nextRandom(state) % 255);
        if (i + 2 < ink.size() && nextRandom(state) % 2) ink[i + 1] = ink[i + 2] = ink[i];
    }
    cases.push_back({"sparse ink", ink});
    // Dense ink of a few values: long stretches of bytes each unlike the next, pairs and short
    // runs among them, coded (not stored) and crossing the blocks' ends.
    std::vector<std::uint8_t> dense;
    while (dense.size() < 300000) {
        const auto value = static_cast<std::uint8_t>(0x80 + nextRandom(state) % 6);
        const std::size_t repeat = nextRandom(state) % 9 == 0 ? 1 + nextRandom(state) % 5 : 1;
        if (!dense.empty() && dense.back() == value && repeat == 1) continue;
        dense.insert(dense.end(), repeat, value);
    }
    cases.push_back({"dense ink", dense});
    // A row of a wide page: a filter byte, then differences with runs of equal nonzero bytes.
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < 200; ++y) {
        rows.push_back(2);
        for (int x = 0; x < 3 * 999; ++x)
            rows.push_back(y % 5 == 0 && x % 300 < 40 ? static_cast<std::uint8_t>(x % 300 < 20 ? 0x30 : 0xD0)
                                                      : 0);
    }
    cases.push_back({"rows", rows});
    return cases;
}

// Each input as one stream and cut into pieces (joined in order, only the last closing the
// stream) inflates with zlib to its own bytes, with zlib's checksum, and is never much larger
// than zlib's run-length deflate of the same bytes.
TEST(RunDeflate, EveryInputInflatesWithZlibToItsBytesWholeOrInPieces) {
    std::vector<std::uint16_t> tokens;
    for (const auto& [name, data] : inputs()) {
        for (const std::size_t pieces : {std::size_t{1}, std::size_t{3}}) {
            std::string packed;
            uLong adler = adler32(0, nullptr, 0);
            const std::size_t step = data.size() / pieces + 1;
            for (std::size_t k = 0; k < pieces; ++k) {
                const std::size_t from = std::min(data.size(), k * step);
                const std::size_t to = k + 1 == pieces ? data.size() : std::min(data.size(), from + step);
                const std::uint32_t sum =
                    deflateRuns(data.data() + from, to - from, k + 1 == pieces, packed, tokens);
                EXPECT_EQ(sum,
                          adler32(adler32(0, nullptr, 0), data.data() + from, static_cast<uInt>(to - from)))
                    << name;
                adler = adler32_combine(adler, sum, static_cast<z_off_t>(to - from));
            }
            bool ok = false;
            const std::vector<std::uint8_t> back = inflated(packed, data.size(), ok);
            EXPECT_TRUE(ok) << name << " in " << pieces;
            EXPECT_TRUE(back == data) << name << " in " << pieces;
            EXPECT_EQ(adler, adler32(adler32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size())));
            if (pieces == 1) {
                EXPECT_LE(packed.size(), zlibRunLengthSize(data) + zlibRunLengthSize(data) / 20 + 16) << name;
            }
        }
    }
}

// Images of every kind, RGB24 and ARGB32, encoded and decoded by Cairo: each pixel back as it
// was (opaque: the colour; translucent: as Cairo's own writer gives it back).
TEST(RunDeflate, PngsOfEveryKindOfImageDecodeToTheirPixels) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::function<std::uint32_t(int, int, std::uint64_t&)> pixel;
    };
    const std::vector<Case> cases{
        {"blank", 3200, 700, [](int, int, std::uint64_t&) { return 0xFFFFFFFFu; }},
        {"noise", 301, 900,
         [](int, int, std::uint64_t& s) { return 0xFF000000u | static_cast<std::uint32_t>(nextRandom(s)); }},
        {"stripes", 1003, 1200,
         [](int x, int y, std::uint64_t&) { return (x / 3 + y / 5) % 2 ? 0xFFFFFFFFu : 0xFF1060F0u; }},
        {"single ink pixels", 517, 2100,
         [](int x, int y, std::uint64_t&) {
             return (x * 7 + y * 13) % 4099 == 0 ? 0xFF2050A0u : 0xFFFFFFFFu;
         }},
        {"one pixel wide", 1, 30000,
         [](int, int y, std::uint64_t&) { return y % 97 == 0 ? 0xFF000000u : 0xFFFFFFFFu; }},
        {"one row", 9001, 1,
         [](int x, int, std::uint64_t&) { return x % 11 == 0 ? 0xFF808080u : 0xFFFFFFFFu; }},
    };
    for (const Case& c : cases) {
        for (const cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}) {
            cairo_surface_t* surface = cairo_image_surface_create(format, c.width, c.height);
            cairo_surface_flush(surface);
            unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            std::uint64_t state = 3;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    std::uint32_t v = c.pixel(x, y, state);
                    if (format == CAIRO_FORMAT_ARGB32 && (x + y) % 5 == 0) v = 0x40102030u;  // translucent
                    std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &v, 4);
                }
            cairo_surface_mark_dirty(surface);
            std::string cairos;
            cairo_surface_write_to_png_stream(
                surface,
                [](void* closure, const unsigned char* d, unsigned int n) {
                    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(d), n);
                    return CAIRO_STATUS_SUCCESS;
                },
                &cairos);
            const std::string ours =
                encodePng(data, c.width, c.height, stride, format == CAIRO_FORMAT_ARGB32);
            cairo_surface_destroy(surface);
            const auto expected = decodePng(cairos);
            const auto got = decodePng(ours);
            ASSERT_TRUE(expected && got) << c.name << " " << format;
            EXPECT_EQ(got->width, c.width);
            EXPECT_EQ(got->height, c.height);
            EXPECT_TRUE(got->bytes == expected->bytes) << c.name << " " << format;
        }
    }
}

}  // namespace
}  // namespace nevo::figures
