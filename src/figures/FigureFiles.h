#pragma once

// Turning a drawing into bytes: Cairo renders a page drawn through a Surface into a PNG, a
// single-page PDF or a raw raster (the screen's image). Text is set in DejaVu Sans through
// fontconfig, so files, screen images and test goldens share one rasteriser.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "figures/Surface.h"

namespace nevo::figures {

using Drawing = std::function<void(Surface& surface)>;

// Cairo refuses image surfaces with a side beyond this many pixels.
inline constexpr std::int64_t maximumPixelSide = 32767;

// The pixel scale a PNG of a page of `width` x `height` points gets when `scale` is asked for:
// `scale` itself, lowered just enough that neither side exceeds maximumPixelSide pixels (a very
// tall figure gets a smaller image, never a refused one). 0 for a page without a finite positive
// size.
double pngScale(double width, double height, double scale);
// The pixel size of that PNG: each side rounded up.
std::int64_t pixelSide(double points, double scale);

// The page (0, 0, width, height) in points, drawn by `draw` at pngScale(width, height, scale),
// encoded as PNG; opaque pages are white under the drawing and carry no alpha channel. Absent
// when the page cannot be rendered or the encoder gives no data.
std::optional<std::string> renderPng(double width, double height, double scale, const Drawing& draw,
                                     bool opaque = true);

// The same opaque PNG drawn in bands of rows side by side on the shared helper threads: `draw`
// runs once for each band (from several threads at once, so it must only read what it shares),
// each band's surface leaving out the strokes and fills that cannot reach its rows. The pixels are
// those renderPng gives. Pages drawn so at the same time (from several threads) share the
// threads band by band, a band of one page drawn on the thread that asked for another. For tall
// pages (the waveform figure of many channels). With
// `maximumBandRows` above 0 no band is taller than that many pixel rows: for a page whose cost
// lies in a few hundred rows, which bands of the usual height would leave to one or two threads.
// A cap below the encoder's own band has each of those drawn in several bands, encoded once
// the last of them is drawn; the bytes do not depend on the cap.
std::optional<std::string> renderOpaquePngInBands(double width, double height, double scale,
                                                  const Drawing& draw, std::int64_t maximumBandRows = 0);

struct PdfInfo {
    std::string title;
    std::string creator = "EEG Nevoscan";
};
// One PDF page of (0, 0, width, height) points with the document's title and creator. Absent
// when the page cannot be rendered.
std::optional<std::string> renderPdf(double width, double height, const PdfInfo& info, const Drawing& draw);

enum class FigureFormat { png, pdf };
// "png", "pdf".
std::string_view fileExtension(FigureFormat format);

// Renders the page in the format and replaces `target` with it atomically: a PNG at `scale`
// (see pngScale), opaque; a PDF of one page with `info`. A PNG or PDF that cannot be rendered or
// encoded is ImportError::signalReadFailed and nothing is written; a write that fails passes the
// file layer's FileError on, leaving any earlier file at `target` as it was.
void writeFigureFile(const std::filesystem::path& target, FigureFormat format, double width, double height,
                     double scale, const PdfInfo& info, const Drawing& draw);

// A raster the screen shows: premultiplied 32-bit pixels in the machine's ARGB order (what a
// QImage of Format_ARGB32_Premultiplied holds), `stride` bytes per row, transparent at first.
class Raster {
public:
    // A raster of the given pixel size whose surface draws in points at `scale` pixels per
    // point. Sizes below 1 or above maximumPixelSide give an empty raster that draws nothing.
    Raster(int pixelWidth, int pixelHeight, double scale);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    Surface& surface();
    // Finishes pending drawing; the pixels stay valid until the raster is destroyed.
    const std::uint8_t* pixels();
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return stride_; }

    // The pixels as 8-bit RGBA with alpha last (premultiplied), rows without padding.
    Image image();

private:
    struct State;
    std::unique_ptr<State> state_;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
};

// The PNG file's decoded pixels, for tests and tools: 8-bit RGBA, alpha last, premultiplied.
// Absent when the bytes are not a PNG Cairo reads.
std::optional<Image> decodePng(const std::string& bytes);

namespace testing {
// For tests only: while one lives, every PNG encoding gives no data.
class ScopedPngEncodingFailure {
public:
    ScopedPngEncodingFailure();
    ~ScopedPngEncodingFailure();
    ScopedPngEncodingFailure(const ScopedPngEncodingFailure&) = delete;
    ScopedPngEncodingFailure& operator=(const ScopedPngEncodingFailure&) = delete;
};
// For tests only: while one lives, round lines are drawn without the processor's wide
// arithmetic (the very pixels, the slower way).
class ScopedPortableRoundLines {
public:
    ScopedPortableRoundLines();
    ~ScopedPortableRoundLines();
    ScopedPortableRoundLines(const ScopedPortableRoundLines&) = delete;
    ScopedPortableRoundLines& operator=(const ScopedPortableRoundLines&) = delete;
};
}  // namespace testing

}  // namespace nevo::figures
