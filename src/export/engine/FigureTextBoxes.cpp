/*
 * Fits one line of text to a given width and draws it at the top left of its rectangle. The
 * drawing call skips empty text and sends the rest through the truncation, which measures with the
 * same surface and font that then draw it. Only the rectangle's width limits the text; its height
 * is not read.
 */
#include "export/engine/FigureTextBoxes.h"

#include <algorithm>
#include <vector>

namespace nevo::ResearchExportEngine {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string tailTruncated(figures::Surface& surface, std::string_view text, double width,
                          const figures::Font& font) {
    std::string line(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    if (surface.measure(line, font).width <= width) return line;
    // Binary search over character boundaries for the longest start that fits with the ellipsis.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (!isContinuationByte(line[i])) cuts.push_back(i);
    // The search relies on the measured width growing with the length. When not even one character
    // fits, lo stays 0 and the result is the ellipsis alone, whatever its width.
    std::size_t lo = 0;
    std::size_t hi = cuts.size();  // a start of k characters is cuts[k] bytes long (k < cuts.size())
    while (lo < hi) {
        // Rounding up makes the loop end: with lo 0 and hi 1, rounding down would give mid 0 and
        // change nothing whenever that start fits.
        const std::size_t mid = (lo + hi + 1) / 2;
        const std::size_t length = mid < cuts.size() ? cuts[mid] : line.size();
        if (surface.measure(line.substr(0, length) + std::string(kEllipsis), font).width <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    const std::size_t length = lo < cuts.size() ? cuts[lo] : line.size();
    std::string out = line.substr(0, length);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + std::string(kEllipsis);
}

void drawTextLine(figures::Surface& surface, std::string_view text, const figures::Rect& rect,
                  const figures::Font& font, const figures::Colour& colour) {
    if (text.empty()) return;
    surface.drawText(tailTruncated(surface, text, rect.width, font), {rect.x, rect.y}, font, colour);
}

}  // namespace nevo::ResearchExportEngine
