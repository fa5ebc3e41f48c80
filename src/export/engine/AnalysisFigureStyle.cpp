#include "export/engine/AnalysisFigureStyle.h"

#include <algorithm>
#include <vector>

namespace nevo::ResearchExportEngine {

using figures::Colour;
using figures::Path;

namespace {

// Byte offsets where a UTF-8 character starts.
std::vector<std::size_t> characterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

}  // namespace

std::string truncatedToWidth(figures::Surface& surface, std::string_view text, double width,
                             const figures::Font& font) {
    if (surface.measure(text, font).width <= width) return std::string(text);
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    const std::vector<std::size_t> starts = characterStarts(text);
    // The longest prefix that still fits with the ellipsis: binary search over character counts.
    std::size_t lo = 0;
    std::size_t hi = starts.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        std::string candidate(text.substr(0, mid < starts.size() ? starts[mid] : text.size()));
        candidate += kEllipsis;
        if (surface.measure(candidate, font).width <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    std::string out(text.substr(0, lo < starts.size() ? starts[lo] : text.size()));
    out += kEllipsis;
    return out;
}

void drawTextLine(figures::Surface& surface, std::string_view text, const figures::Rect& rect,
                  const figures::Font& font, const Colour& colour) {
    if (text.empty()) return;
    std::string line(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    surface.drawText(truncatedToWidth(surface, line, rect.width, font), {rect.x, rect.y}, font, colour);
}

void drawTextInRect(figures::Surface& surface, std::string_view text, const figures::Rect& rect,
                    const figures::Font& font, const Colour& colour, TextAlignment alignment) {
    const double lineHeight = surface.metrics(font).lineHeight;
    double y = rect.y;
    bool first = true;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        if (!first && y + lineHeight > rect.maxY() + 0.5) break;
        const std::string line = truncatedToWidth(surface, text.substr(begin, end - begin), rect.width, font);
        if (!line.empty()) {
            double x = rect.x;
            if (alignment != TextAlignment::natural) {
                const double w = surface.measure(line, font).width;
                x = alignment == TextAlignment::centre ? rect.midX() - w / 2 : rect.maxX() - w;
            }
            surface.drawText(line, {x, y}, font, colour);
        }
        first = false;
        y += lineHeight;
        begin = end + 1;
    }
}

Path circlePath(double cx, double cy, double r) {
    constexpr double k = 0.5522847498;
    Path p;
    p.moveTo({cx + r, cy})
        .curveTo({cx + r, cy + k * r}, {cx + k * r, cy + r}, {cx, cy + r})
        .curveTo({cx - k * r, cy + r}, {cx - r, cy + k * r}, {cx - r, cy})
        .curveTo({cx - r, cy - k * r}, {cx - k * r, cy - r}, {cx, cy - r})
        .curveTo({cx + k * r, cy - r}, {cx + r, cy - k * r}, {cx + r, cy})
        .close();
    return p;
}

}  // namespace nevo::ResearchExportEngine
