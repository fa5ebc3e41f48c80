#pragma once

// The PNG encoder of the figure files: the pixels of a rendered page as an 8-bit RGB image (or
// RGBA where some pixel is not opaque), each row filtered by its difference from the row above,
// the filtered rows compressed in bands of a fixed size side by side on the shared helper threads
// and joined into one zlib stream. The bands depend on the image alone, so the same pixels always
// give the same bytes; a decoder gets back exactly the pixels Cairo's own PNG writer would have
// written (colours un-premultiplied the way Cairo does it).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nevo::figures {

// `pixels`: `height` rows of `stride` bytes, each pixel a native-endian 32-bit word, alpha in the
// top byte (Cairo's ARGB32; with `alpha` false its RGB24, the top byte ignored). Empty for an
// image without pixels or larger than PNG allows.
std::string encodePng(const std::uint8_t* pixels, int width, int height, int stride, bool alpha);

// One band of rows, compressed.
struct PngBand {
    std::string deflated;
    unsigned long adler = 1;
    std::uint32_t crc = 0;   // of its IDAT chunk
    std::size_t length = 0;  // raw bytes
    bool failed = false;
    bool encoded = false;
};

// An opaque image (RGB24 words) encoded a band at a time, as its bands are drawn, in any order
// and on any threads (each band on one): the bands are those encodePng cuts the image into, so
// png() gives exactly encodePng's bytes for the same pixels.
class OpaquePngBands {
public:
    OpaquePngBands(int width, int height);
    int rowsPerBand() const { return rowsPerBand_; }
    // No bands for an image without pixels or larger than PNG allows.
    std::size_t count() const { return bands_.size(); }
    // `rows`: the band's first row, the others `stride` bytes apart; the row before it (the last
    // of the band above) must lie `stride` bytes before it, except for the first band.
    void encode(std::size_t band, const std::uint8_t* rows, int stride, std::vector<std::uint8_t>& scratch);
    // Empty unless every band was encoded.
    std::string png() const;

private:
    int width_;
    int height_;
    int rowsPerBand_;
    std::vector<PngBand> bands_;
};

}  // namespace nevo::figures
