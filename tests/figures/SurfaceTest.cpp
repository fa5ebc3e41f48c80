#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/FramePool.h"
#include "figures/FigureFiles.h"
#include "figures/PngEncoder.h"
#include "figures/Surface.h"

namespace nevo::figures {
namespace {

// The "/Type /Page" objects of a PDF ("/Pages" not counted; blanks after "/Type" allowed).
int pdfPageCount(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type"); at != std::string::npos; at = pdf.find("/Type", at + 1)) {
        std::size_t p = at + 5;
        while (p < pdf.size() && (pdf[p] == ' ' || pdf[p] == '\n' || pdf[p] == '\r' || pdf[p] == '\t')) ++p;
        if (pdf.compare(p, 5, "/Page") == 0 && (p + 5 >= pdf.size() || pdf[p + 5] != 's')) ++pages;
    }
    return pages;
}

// The RGBA of pixel (x, y).
std::array<int, 4> pixel(const Image& image, std::int64_t x, std::int64_t y) {
    const std::size_t at = static_cast<std::size_t>((y * image.width + x) * 4);
    return {image.bytes[at], image.bytes[at + 1], image.bytes[at + 2], image.bytes[at + 3]};
}

TEST(FigureFiles, PngHasThePixelSizeOfItsScaleAndAnOpaqueWhitePage) {
    const auto png = renderPng(100, 50, 3, [](Surface& s) { s.fillRect({10, 10, 20, 10}, {1, 0, 0, 1}); });
    ASSERT_TRUE(png);
    EXPECT_EQ(png->substr(1, 3), "PNG");
    const auto image = decodePng(*png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 300);
    EXPECT_EQ(image->height, 150);
    EXPECT_EQ(pixel(*image, 0, 0), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(pixel(*image, 45, 45), (std::array<int, 4>{255, 0, 0, 255}));      // inside the fill
    EXPECT_EQ(pixel(*image, 95, 45), (std::array<int, 4>{255, 255, 255, 255}));  // just right of it
}

TEST(FigureFiles, ATallPageGetsALowerScaleInsteadOfARefusedImage) {
    EXPECT_DOUBLE_EQ(pngScale(1200, 212, 3), 3);
    const double s = pngScale(1200, 20000, 3);
    EXPECT_LT(s, 3);
    EXPECT_EQ(pixelSide(20000, s), maximumPixelSide);
    EXPECT_LE(pixelSide(1200, s), maximumPixelSide);
    EXPECT_EQ(pngScale(0, 10, 3), 0);
    EXPECT_EQ(pngScale(std::nan(""), 10, 3), 0);
    EXPECT_FALSE(renderPng(0, 10, 3, [](Surface&) {}));

    const auto png = renderPng(10, 12000, 3, [](Surface& s) {
        s.fillRect({0, 11990, 10, 10}, Colour::black());
    });
    ASSERT_TRUE(png);
    const auto image = decodePng(*png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->height, maximumPixelSide);
    EXPECT_EQ(pixel(*image, 5, image->height - 1)[0], 0);  // the page's foot is still drawn
}

TEST(FigureFiles, PdfIsOnePageWithItsTitleAndCreator) {
    const auto pdf = renderPdf(1200, 212, {.title = "Waveform test"}, [](Surface& s) {
        s.fillRect({0, 0, 10, 10}, Colour::black());
    });
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->substr(0, 5), "%PDF-");
    EXPECT_EQ(pdfPageCount(*pdf), 1);
    EXPECT_NE(pdf->find("/MediaBox [ 0 0 1200 212 ]"), std::string::npos);
    EXPECT_NE(pdf->find("(Waveform test)"), std::string::npos);
    EXPECT_NE(pdf->find("(EEG Nevoscan)"), std::string::npos);
}

TEST(FigureFiles, PngEncodingFailureGivesNoBytes) {
    testing::ScopedPngEncodingFailure failing;
    EXPECT_FALSE(renderPng(10, 10, 1, [](Surface&) {}));
}

TEST(FigureFiles, PngEncoderGivesBackThePixelsOfCairosOwnWriter) {
    // Every alpha level with colours up to it (premultiplied), a page with no transparent pixel
    // in the ARGB32 format and one in RGB24; tall enough for several bands of rows, narrow enough
    // for a row shorter than its band.
    cairo_status_t (*append)(void*, const unsigned char*,
                             unsigned int) = [](void* closure, const unsigned char* d, unsigned int n) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(d), n);
        return CAIRO_STATUS_SUCCESS;
    };
    struct Case {
        cairo_format_t format;
        bool translucent;
    };
    for (const Case c : {Case{CAIRO_FORMAT_ARGB32, true}, Case{CAIRO_FORMAT_ARGB32, false},
                         Case{CAIRO_FORMAT_RGB24, false}}) {
        const int width = 301, height = 2000;
        cairo_surface_t* surface = cairo_image_surface_create(c.format, width, height);
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t a =
                    c.translucent ? static_cast<std::uint32_t>(x * 7 + y * 13) % 256 : 255;
                const auto channel = [&](std::uint32_t k) {
                    return a == 0 ? 0 : (x * k + y * (k + 3)) % (a + 1);
                };
                const std::uint32_t v = a << 24 | channel(5) << 16 | channel(11) << 8 | channel(17);
                std::memcpy(data + y * stride + x * 4, &v, 4);
            }
        cairo_surface_mark_dirty(surface);
        std::string cairos;
        ASSERT_EQ(cairo_surface_write_to_png_stream(surface, append, &cairos), CAIRO_STATUS_SUCCESS);
        const std::string ours = encodePng(data, width, height, stride, c.format == CAIRO_FORMAT_ARGB32);
        // The same pixels give the same bytes.
        EXPECT_EQ(encodePng(data, width, height, stride, c.format == CAIRO_FORMAT_ARGB32), ours);
        cairo_surface_destroy(surface);
        ASSERT_FALSE(ours.empty());
        const auto expected = decodePng(cairos);
        const auto got = decodePng(ours);
        ASSERT_TRUE(expected && got) << c.format;
        EXPECT_EQ(got->width, width);
        EXPECT_EQ(got->height, height);
        EXPECT_TRUE(got->bytes == expected->bytes) << c.format << " " << c.translucent;
        // An opaque page is written without an alpha channel, as Cairo writes it.
        EXPECT_EQ(ours[25], cairos[25]) << "colour type";
    }
    EXPECT_EQ(encodePng(nullptr, 10, 10, 40, true), "");
}

TEST(Surface, TextMeasuresTheSameAtEveryScaleAndBoldIsWider) {
    double widths[2] = {};
    double heights[2] = {};
    double bold = 0;
    for (int i = 0; i < 2; ++i) {
        Raster raster(400, 100, i == 0 ? 1 : 3);
        const TextSize size = raster.surface().measure("Fp1-F7 00:10", {11, FontWeight::regular});
        widths[i] = size.width;
        heights[i] = size.height;
        if (i == 0) bold = raster.surface().measure("Fp1-F7 00:10", {11, FontWeight::semibold}).width;
    }
    EXPECT_GT(widths[0], 40);
    EXPECT_NEAR(widths[0], widths[1], 1e-6);
    EXPECT_NEAR(heights[0], heights[1], 1e-6);
    EXPECT_GT(heights[0], 11);
    EXPECT_GT(bold, widths[0]);
}

TEST(Surface, WrapsAtWordsAndBreaksAWordWiderThanTheBox) {
    Raster raster(10, 10, 1);
    Surface& s = raster.surface();
    const Font font{10};
    const double word = s.measure("alpha", font).width;
    const auto lines = s.wrapLines("alpha beta gamma\ndelta", word * 2.2, font);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "alpha beta");
    EXPECT_EQ(lines[1], "gamma");
    EXPECT_EQ(lines[2], "delta");
    const auto broken = s.wrapLines("abcdefghijklmnopqrstuvwxyz", word, font);
    ASSERT_GT(broken.size(), 2u);
    std::string joined;
    for (const auto& line : broken) {
        EXPECT_LE(s.measure(line, font).width, word + 1e-9);
        joined += line;
    }
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(s.wrapLines("", 50, font), std::vector<std::string>{""});
}

TEST(Surface, ImagesDrawWithoutInterpolationAsSharpBlocks) {
    // A 2 x 1 image, red then transparent, stretched over 20 x 10 points.
    Image image{2, 1, {255, 0, 0, 255, 0, 0, 0, 0}};
    Raster raster(20, 10, 1);
    raster.surface().fillRect({0, 0, 20, 10}, Colour::white());
    raster.surface().drawImage(image, {0, 0, 20, 10}, false);
    const Image out = raster.image();
    EXPECT_EQ(pixel(out, 9, 5), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(out, 10, 5), (std::array<int, 4>{255, 255, 255, 255}));  // the page shows through

    Image wrongSize{2, 2, {255, 0, 0, 255}};  // too few bytes: drawn as nothing
    EXPECT_FALSE(wrongSize.valid());
    raster.surface().drawImage(wrongSize, {0, 0, 20, 10}, false);
    EXPECT_EQ(pixel(raster.image(), 15, 5), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST(FigureFiles, RasterHoldsPremultipliedArgbForTheScreenAndRefusesOversizedImages) {
    Raster raster(4, 2, 2);  // 2 x 1 points at 2 pixels per point
    raster.surface().fillRect({0, 0, 1, 1}, {0, 0, 1, 0.5});
    ASSERT_EQ(raster.width(), 4);
    ASSERT_GE(raster.stride(), 16);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(raster.pixels());
    const std::uint32_t p = pixels[0];
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);   // alpha
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 1);  // blue, premultiplied
    EXPECT_EQ((p >> 8) & 0xFFFF, 0u);                 // no red or green
    EXPECT_EQ(pixels[2], 0u);                         // right of the square: transparent
    Raster tooTall(10, static_cast<int>(maximumPixelSide) + 1, 1);
    EXPECT_EQ(tooTall.width(), 0);
    tooTall.surface().fillRect({0, 0, 10, 10}, Colour::black());  // draws nothing, fails nothing
}

TEST(Surface, LinearGradientRunsBetweenItsPointsAndKeepsItsEndColours) {
    Raster raster(100, 4, 1);
    Path band;
    band.addRect({0, 0, 100, 4});
    raster.surface().fillLinearGradient(band, {20, 0}, {80, 0}, {{0, Colour::black()}, {1, Colour::white()}});
    const Image out = raster.image();
    EXPECT_EQ(pixel(out, 5, 2)[0], 0);
    EXPECT_NEAR(pixel(out, 50, 2)[0], 128, 4);
    EXPECT_EQ(pixel(out, 95, 2)[0], 255);
}

TEST(Surface, DashesClipsAndOpacity) {
    Raster raster(40, 10, 1);
    Surface& s = raster.surface();
    s.fillRect({0, 0, 40, 10}, Colour::white());
    s.strokeLine({0, 2.5}, {40, 2.5}, Colour::black(), {.width = 1, .dash = {4, 3}});
    s.save();
    s.clip(Rect{0, 5, 10, 5});
    s.setOpacity(0.5);
    s.fillRect({0, 0, 40, 10}, Colour::black());
    s.restore();
    const Image out = raster.image();
    EXPECT_LT(pixel(out, 1, 2)[0], 60);        // first dash
    EXPECT_GT(pixel(out, 5, 2)[0], 200);       // gap after 4 points
    EXPECT_NEAR(pixel(out, 5, 7)[0], 128, 2);  // half-opaque inside the clip
    EXPECT_EQ(pixel(out, 20, 7)[0], 255);      // outside the clip
}

// Round-capped, round-joined lines drawn straight into the pixels look as Cairo's stroke of the
// same path does: the same cover within an edge pixel's worth, no pixel far off, the same ink,
// under the clip and transform. Steep noise (one sample per pixel column), a slow wave, columns
// of four points on one x (the dense traces' envelope), a dot, a lone point and a gap.
TEST(Surface, RoundLinesInThePixelsMatchTheStrokedLine) {
    struct Case {
        const char* name;
        double scale;
        Point shift;
        Point squash;  // a scale after the translation
        double width;
    };
    std::uint64_t state = 11;
    const auto noise = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 40) / 16777216.0 - 0.5;
    };
    Path path;
    path.moveTo({4, 30});
    for (int i = 1; i < 180; ++i) path.lineTo({4 + 0.5 * i, 30 + 40 * noise()});
    path.moveTo({2, 80});
    for (int i = 1; i < 40; ++i) path.lineTo({2 + 2.4 * i, 80 + 12 * std::sin(i * 0.3)});
    for (int i = 0; i < 40; ++i) {
        const double x = 10 + 2 * i;
        if (i == 0) path.moveTo({x, 110 + 10 * noise()});
        for (int k = 0; k < 4; ++k) path.lineTo({x, 110 + 10 * noise()});
    }
    path.moveTo({60, 20}).lineTo({60, 20});  // a dot
    path.moveTo({70, 10});                   // a lone point draws nothing
    path.moveTo({75, 40}).lineTo({95, 40});
    const std::vector<Case> cases = {
        {"two pixels a point", 2, {0, 0}, {1, 1}, 1.4},
        {"fractional scale and shift", 1.5, {0.3, -0.7}, {1, 1}, 1.4},
        {"wide", 1, {0, 0}, {1, 1}, 6},
        {"thin (stroked)", 1, {0, 0}, {1, 1}, 0.8},
        {"uneven scale (stroked)", 2, {0, 0}, {1, 0.5}, 1.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<Image, 2> images;
        for (int k = 0; k < 2; ++k) {
            Raster raster(static_cast<int>(100 * c.scale), static_cast<int>(130 * c.scale), c.scale);
            Surface& s = raster.surface();
            s.save();
            s.clip(Rect{0, 0, 100, 100});
            s.translate(c.shift.x, c.shift.y);
            s.scale(c.squash.x, c.squash.y);
            if (k == 0)
                s.strokeRoundLines(path, {0, 0, 1, 1}, c.width);
            else
                s.Surface::strokeRoundLines(path, {0, 0, 1, 1}, c.width);
            s.restore();
            images[static_cast<std::size_t>(k)] = raster.image();
        }
        const Image& drawn = images[0];
        const Image& stroked = images[1];
        ASSERT_EQ(drawn.bytes.size(), stroked.bytes.size());
        double ink[2] = {0, 0};
        int worst = 0;
        std::size_t off = 0, inked = 0, outsideClip = 0;
        for (std::int64_t y = 0; y < drawn.height; ++y)
            for (std::int64_t x = 0; x < drawn.width; ++x) {
                const int a = pixel(drawn, x, y)[3];
                const int b = pixel(stroked, x, y)[3];
                ink[0] += a;
                ink[1] += b;
                inked += b > 0;
                off += std::abs(a - b) > 40;
                worst = std::max(worst, std::abs(a - b));
                if (static_cast<double>(y) >= 100 * c.scale && a != 0) ++outsideClip;
            }
        ASSERT_GT(inked, 500u);
        EXPECT_NEAR(ink[0] / ink[1], 1, 0.02);
        EXPECT_LE(worst, 128);
        EXPECT_LT(static_cast<double>(off), 0.01 * static_cast<double>(inked));
        EXPECT_EQ(outsideClip, 0u);
    }
}

// Round lines give the very pixels with the processor's wide arithmetic (the samples of steep
// segments, the ends and runs of every other segment, the cover of the samples) as without it:
// steep noise across tile edges (256 pixels) and the raster's sides, rising and falling, upright
// columns, a level run and a dot, under a fractional shift, and wide enough that a pixel row's
// samples reach beyond eight pixels.
TEST(Surface, RoundLinesGiveThePixelsOfThePortableArithmetic) {
    struct Case {
        const char* name;
        double scale;
        Point shift;
        double width;
        double amplitude;
    };
    const std::vector<Case> cases = {
        {"dense trace", 2, {0, 0}, 1.4, 60},
        {"fractional shift", 1.5, {0.37, -0.61}, 1.4, 80},
        {"wide", 1, {0.2, 0.1}, 9, 90},
        {"shallow and steep", 2, {0, 0.25}, 2.2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t state = 3;
        const auto noise = [&] {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            return static_cast<double>(state >> 40) / 16777216.0 - 0.5;
        };
        Path path;
        path.moveTo({-3, 60});
        for (int i = 1; i < 700; ++i) path.lineTo({-3 + 0.46 * i, 60 + c.amplitude * noise()});
        // Columns of four points on one x (a dense trace's envelope), a level run and a dot.
        for (int i = 0; i < 60; ++i) {
            const double x = 20 + 1.5 * i;
            if (i == 0) path.moveTo({x, 100 + 8 * noise()});
            for (int k = 0; k < 4; ++k) path.lineTo({x, 100 + 8 * noise()});
        }
        path.moveTo({150, 20.3}).lineTo({260, 20.3});
        path.moveTo({280, 30.6}).lineTo({280, 30.6});
        std::array<Image, 2> images;
        for (int k = 0; k < 2; ++k) {
            std::optional<testing::ScopedPortableRoundLines> portable;
            if (k == 1) portable.emplace();
            Raster raster(static_cast<int>(300 * c.scale), static_cast<int>(120 * c.scale), c.scale);
            Surface& s = raster.surface();
            s.translate(c.shift.x, c.shift.y);
            s.strokeRoundLines(path, {0, 0, 1, 1}, c.width);
            images[static_cast<std::size_t>(k)] = raster.image();
        }
        ASSERT_EQ(images[0].bytes.size(), images[1].bytes.size());
        std::size_t differing = 0, inked = 0;
        for (std::size_t i = 3; i < images[0].bytes.size(); i += 4) {
            differing += images[0].bytes[i] != images[1].bytes[i];
            inked += images[1].bytes[i] != 0;
        }
        EXPECT_GT(inked, 1000u);
        EXPECT_EQ(differing, 0u);
    }
}

// Round lines laid over a page give the very pixels Cairo's own masking gives: over a noisy
// page (opaque, and translucent on a raster), in translucent and opaque colours, under an
// opacity, inside a clip of whole pixels (the line crossing it) and one of fractional pixels.
TEST(Surface, RoundLinesOverAPageGiveThePixelsOfCairosMask) {
    std::uint64_t state = 11;
    const auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state >> 33);
    };
    const auto background = [&](bool opaque) {
        Image image{120, 80, {}};
        for (std::int64_t i = 0; i < image.width * image.height; ++i) {
            const std::uint8_t a = opaque ? 255 : static_cast<std::uint8_t>(next() % 256);
            for (int c = 0; c < 3; ++c)
                image.bytes.push_back(static_cast<std::uint8_t>(a ? next() % (a + 1u) : 0));
            image.bytes.push_back(a);
        }
        return image;
    };
    const Image opaquePage = background(true);
    const Image translucentPage = background(false);
    Path path;
    path.moveTo({-2, 40});
    for (int i = 1; i < 260; ++i)
        path.lineTo({-2 + 0.5 * i, 40 + 35 * std::sin(i * 0.37) + (next() % 100) / 25.0});
    const std::vector<Colour> colours = {
        {0.1, 0.4, 0.9, 1}, {0.8, 0.2, 0.3, 0.55}, {1, 1, 1, 0.3}, {0, 0, 0, 0.013}};
    struct Case {
        const char* name;
        double opacity;
        std::optional<Rect> clip;
    };
    const std::vector<Case> cases = {
        {"unclipped", 1, std::nullopt},
        {"faded", 0.7, std::nullopt},
        {"clip of whole pixels", 1, Rect{20, 15, 60, 40}},
        {"clip of fractional pixels", 0.9, Rect{20.3, 15.6, 60.2, 40}},
    };
    const auto draw = [&](Surface& s, const Image& page, const Case& c) {
        s.drawImage(page, {0, 0, 120, 80}, false);
        s.save();
        if (c.clip) s.clip(*c.clip);
        s.setOpacity(c.opacity);
        for (std::size_t k = 0; k < colours.size(); ++k) {
            s.save();
            s.translate(0.3 * static_cast<double>(k), 2.5 * static_cast<double>(k));
            s.strokeRoundLines(path, colours[k], 1.2 + 0.6 * static_cast<double>(k));
            s.restore();
        }
        s.restore();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<Image, 2> raster, png;
        for (int k = 0; k < 2; ++k) {
            std::optional<testing::ScopedPortableRoundLines> portable;
            if (k == 1) portable.emplace();
            Raster r(240, 160, 2);
            draw(r.surface(), translucentPage, c);
            raster[static_cast<std::size_t>(k)] = r.image();
            const auto bytes = renderPng(120, 80, 2, [&](Surface& s) { draw(s, opaquePage, c); });
            ASSERT_TRUE(bytes);
            const auto decoded = decodePng(*bytes);
            ASSERT_TRUE(decoded);
            png[static_cast<std::size_t>(k)] = *decoded;
        }
        for (const auto& images : {raster, png}) {
            ASSERT_EQ(images[0].bytes.size(), images[1].bytes.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < images[0].bytes.size(); ++i)
                differing += images[0].bytes[i] != images[1].bytes[i];
            EXPECT_EQ(differing, 0u);
        }
        // The lines changed the page.
        const auto page = renderPng(120, 80, 2, [&](Surface& s) {
            s.drawImage(opaquePage, {0, 0, 120, 80}, false);
        });
        ASSERT_TRUE(page);
        EXPECT_NE(decodePng(*page)->bytes, png[0].bytes);
    }
}

// Pages drawn in bands at the same time from several threads share the helper threads: each
// page gets the bytes it gets alone, and a drawing that fails in one of its bands fails only its
// own page.
TEST(FigureFiles, PagesDrawnInBandsAtOnceEachGetTheirOwnBytesAndFailure) {
    const auto page = [](int seed) {
        return Drawing([seed](Surface& s) {
            for (int i = 0; i < 40; ++i) s.fillRect({0, i * 30.0, 300, 12}, {0.3 * seed, i / 40.0, 0.5, 1});
            Path path;
            path.moveTo({0, 0});
            for (int i = 1; i < 200; ++i) path.lineTo({i * 1.5, i * 6.0 + 10 * std::sin(i * seed)});
            s.strokeRoundLines(path, {0, 0, 1, 1}, 1.5);
        });
    };
    const std::array<Drawing, 2> pages = {page(1), page(2)};
    const std::array<double, 2> heights = {1200, 1700};
    std::array<std::string, 2> alone;
    for (std::size_t k = 0; k < 2; ++k) {
        const auto png = renderOpaquePngInBands(300, heights[k], 2, pages[k]);
        ASSERT_TRUE(png);
        alone[k] = *png;
        const auto whole = renderPng(300, heights[k], 2, pages[k]);
        ASSERT_TRUE(whole);
        EXPECT_EQ(decodePng(*whole)->bytes, decodePng(alone[k])->bytes);
        // Bands far shorter than the encoder's (each of its bands drawn in pieces): the same bytes.
        EXPECT_EQ(renderOpaquePngInBands(300, heights[k], 2, pages[k], 37), alone[k]) << k;
    }
    EXPECT_NE(alone[0], alone[1]);
    const Drawing failing = [&](Surface& s) {
        pages[0](s);
        if (!s.outside({0, 1000, 300, 10})) throw std::runtime_error("band");
    };
    for (int round = 0; round < 6; ++round) {
        std::array<std::optional<std::string>, 2> together;
        bool failed = false;
        std::vector<std::thread> threads;
        // In turns with bands in pieces, the failing page too.
        const std::int64_t cap = round % 2 == 0 ? 0 : 37;
        for (std::size_t k = 0; k < 2; ++k)
            threads.emplace_back(
                [&, k] { together[k] = renderOpaquePngInBands(300, heights[k], 2, pages[k], cap); });
        threads.emplace_back([&] {
            try {
                renderOpaquePngInBands(300, 1200, 2, failing, cap);
            } catch (const std::runtime_error&) {
                failed = true;
            }
        });
        for (std::thread& t : threads) t.join();
        for (std::size_t k = 0; k < 2; ++k) EXPECT_TRUE(together[k] == alone[k]) << round << " " << k;
        EXPECT_TRUE(failed) << round;
    }
    // Inside the tasks of a run of the shared threads (pages of a parallel export), each page is
    // drawn on its own task's thread, with the same bytes.
    std::array<std::optional<std::string>, 2> inside;
    FramePool::shared().run(2, [&](std::size_t k, unsigned) {
        inside[k] = renderOpaquePngInBands(300, heights[k], 2, pages[k]);
    });
    for (std::size_t k = 0; k < 2; ++k) EXPECT_TRUE(inside[k] == alone[k]) << k;
}

// A fill of many sub-paths drawn in bands gives the pixels of the whole page: slanted tips
// spread down the page, and fractional level boxes (upright and level edges alone) in rows of
// their own, in one path and in paths of their own.
TEST(FigureFiles, FillsOfManySubPathsInBandsGiveTheWholePagesPixels) {
    const Drawing draw = [](Surface& s) {
        Path mixed, boxes;
        for (int i = 0; i < 60; ++i) {
            const double y = 10 + i * 13.7;
            const double x = 20 + i;
            mixed.moveTo({x, y}).lineTo({x + 14, y + 5.3}).lineTo({x + 2, y + 9.1}).close();
            boxes.addRect({150.3, y + 0.4, 40.45, 6.2});
        }
        for (int i = 0; i < 30; ++i) mixed.addRect({80.6, 500 + i * 11.3, 30.2, 4.7});
        s.fill(mixed, {0.8, 0.1, 0.2, 0.9});
        s.fill(boxes, {0.1, 0.3, 0.7, 0.6});
    };
    const auto whole = renderPng(300, 840, 2, draw);
    const auto banded = renderOpaquePngInBands(300, 840, 2, draw, 64);
    ASSERT_TRUE(whole && banded);
    const auto a = decodePng(*whole);
    const auto b = decodePng(*banded);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->bytes == b->bytes);
}

// An opaque page encoded band by band, in any order, gives encodePng's bytes for the same
// pixels: noise, unchanged (blank) rows and a last band shorter than the others; a band left
// out gives nothing.
TEST(FigureFiles, PngBandsEncodedOneByOneGiveTheWholeImagesBytes) {
    const int width = 301;
    const OpaquePngBands probe(width, 1);
    const int height = 3 * probe.rowsPerBand() + 17;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                     0xFFFFFFFFu);
    std::uint64_t state = 5;
    for (int y = 0; y < height; ++y) {
        if (y % 7 < 3) continue;  // runs of unchanged white rows
        for (int x = 0; x < width; ++x) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            words[static_cast<std::size_t>(y * width + x)] =
                x < 100 ? static_cast<std::uint32_t>(state >> 32)
                        : 0xFF000000u | static_cast<std::uint32_t>(x * y);
        }
    }
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(words.data());
    const int stride = width * 4;
    OpaquePngBands bands(width, height);
    ASSERT_EQ(bands.count(), 4u);
    std::vector<std::uint8_t> scratch;
    for (std::size_t b = bands.count(); b-- > 1;)
        bands.encode(b, pixels + static_cast<std::ptrdiff_t>(b) * bands.rowsPerBand() * stride, stride,
                     scratch);
    EXPECT_TRUE(bands.png().empty());
    bands.encode(0, pixels, stride, scratch);
    const std::string png = bands.png();
    EXPECT_FALSE(png.empty());
    EXPECT_TRUE(png == encodePng(pixels, width, height, stride, false));
    const auto image = decodePng(png);
    ASSERT_TRUE(image);
    std::size_t wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t w = words[static_cast<std::size_t>(y * width + x)];
            const auto p = pixel(*image, x, y);
            wrong += p[0] != static_cast<int>((w >> 16) & 0xFF) ||
                     p[1] != static_cast<int>((w >> 8) & 0xFF) || p[2] != static_cast<int>(w & 0xFF) ||
                     p[3] != 255;
        }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(OpaquePngBands(0, 5).count(), 0u);
}

}  // namespace
}  // namespace nevo::figures
