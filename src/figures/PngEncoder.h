#pragma once

// The PNG encoder of the figure files: the pixels of a rendered page as an 8-bit RGB image (or
// RGBA where some pixel is not opaque), each row filtered by its difference from the row above,
// the filtered rows compressed in bands of a fixed size side by side on the shared helper threads
// and joined into one zlib stream. The bands depend on the image alone, so the same pixels always
// give the same bytes; a decoder gets back exactly the pixels Cairo's own PNG writer would have
// written (colours un-premultiplied the way Cairo does it).

#include <cstdint>
#include <string>

namespace nevo::figures {

// `pixels`: `height` rows of `stride` bytes, each pixel a native-endian 32-bit word, alpha in the
// top byte (Cairo's ARGB32; with `alpha` false its RGB24, the top byte ignored). Empty for an
// image without pixels or larger than PNG allows.
std::string encodePng(const std::uint8_t* pixels, int width, int height, int stride, bool alpha);

}  // namespace nevo::figures
