/*
 * Sets text and axis decoration onto a surface for the figure panels. Text goes through
 * truncatedToWidth, which measures with the surface itself, so a cut depends on that surface's
 * font metrics. The axis and label routines build on drawTextInRect, which skips text the surface
 * reports as outside before doing any layout. Axis positions come from the caller's functions, so
 * ticks follow whatever mapping the curves use.
 */
#include "export/engine/AnalysisFigureStyle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Numbers.h"
#include "figures/FigureAxes.h"
#include "figures/FigureKit.h"

namespace nevo::ResearchExportEngine {

using figures::Colour;
using figures::Font;
using figures::Path;

namespace {

// Byte offsets where a UTF-8 character starts.
std::vector<std::size_t> characterStarts(std::string_view text) {
    // UTF-8 continuation bytes have 10 as their top two bits, and all other bytes count as a
    // start. The bytes 61 C3 A9 62 give offsets 0, 1 and 3, so a cut at an offset never splits the
    // two-byte character.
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
        // Rounds up so that the search ends: with lo = 2 and hi = 3 it tries 3, whereas rounding
        // down would try 2 again and leave lo unchanged.
        const std::size_t mid = (lo + hi + 1) / 2;
        // A count equal to the number of characters has no start offset of its own and stands for
        // the whole text.
        std::string candidate(text.substr(0, mid < starts.size() ? starts[mid] : text.size()));
        candidate += kEllipsis;
        if (surface.measure(candidate, font).width <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // If not even one character fits, lo is 0 and the ellipsis is returned alone, even where it is
    // wider than the width.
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
    // Its lines (a line at least) keep within a few points of the rectangle: where the surface
    // cannot show that (a band of the page), they are not even laid out.
    if (surface.outside(
            {rect.x - 8, rect.y - 8, rect.width + 16, std::max(rect.height + 0.5, lineHeight) + 16}))
        return;
    double y = rect.y;
    bool first = true;
    std::size_t begin = 0;
    // The comparison includes the end, so a final empty line still gets its pass; begin then moves
    // past the size and stops the loop.
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        // With a height of 18 and a line height of 12, the second line would end at 24, beyond
        // 18.5, and is dropped. The first line is exempt, so a low rectangle still shows
        // something.
        if (!first && y + lineHeight > rect.maxY() + 0.5) break;
        const std::string line = truncatedToWidth(surface, text.substr(begin, end - begin), rect.width, font);
        // An empty line draws nothing but still moves y down, which keeps blank lines as spacing.
        if (!line.empty()) {
            double x = rect.x;
            if (alignment != TextAlignment::natural) {
                // Measures the line after the cut, so the ellipsis counts towards centring and
                // right alignment.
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

void drawValueAxisTicks(figures::Surface& surface, const figures::Rect& panel, double lower, double upper,
                        const std::function<double(double)>& yOf, double gutter) {
    const Font font{10};
    const double line = surface.metrics(font).lineHeight;
    for (const double value : figures::roundTickValues(lower, upper, 6)) {
        const double y = yOf(value);
        // The half point of tolerance keeps a tick that rounding pushes just past the edge.
        // Non-finite positions are dropped, as they would pass both comparisons when NaN.
        if (!std::isfinite(y) || y < panel.minY() - 0.5 || y > panel.maxY() + 0.5) continue;
        surface.strokeLine({panel.minX(), y}, {panel.maxX(), y},
                           LightColours::separator.withAlpha(LightColours::separator.alpha * 0.45),
                           figures::StrokeStyle{0.6});
        // The box is centred on the tick's height and ends 6 points left of the panel: a gutter of
        // 56 gives a box 50 wide.
        drawTextInRect(surface, compactDecimalText(value),
                       {panel.minX() - gutter, y - line / 2, gutter - 6, line}, font,
                       LightColours::secondaryLabel, TextAlignment::right);
    }
}

void drawArgumentAxisTicks(figures::Surface& surface, const figures::Rect& panel, double lower, double upper,
                           const std::function<double(double)>& xOf) {
    const Font font{10};
    for (const double value : figures::roundTickValues(lower, upper, 8)) {
        const double x = xOf(value);
        if (!std::isfinite(x) || x < panel.minX() - 0.5 || x > panel.maxX() + 0.5) continue;
        drawTextInRect(surface, compactDecimalText(value), {x - 24, panel.maxY() + 2, 48, 16}, font,
                       LightColours::secondaryLabel, TextAlignment::centre);
    }
}

void drawSeriesLabels(figures::Surface& surface, const std::vector<std::string>& labels, double x, double top,
                      double width, std::size_t slots) {
    const bool crowded = labels.size() > slots;
    // When crowded, the last slot is given up for the count: 15 labels in 12 slots show 11 and
    // then "+ 4 more". The slot count must be at least 1, because the subtraction is unsigned.
    const std::size_t shown = crowded ? slots - 1 : labels.size();
    // The glyphs stay within a few points of their lines.
    const double lines = static_cast<double>(std::min(labels.size(), slots));
    if (surface.outside({x - 8, top - 8, width + 16, lines * 18 + 16})) return;
    // Position and colour both follow the index, so an empty label does not shift the ones after
    // it.
    for (std::size_t i = 0; i < shown; ++i)
        if (!labels[i].empty())
            drawTextInRect(surface, labels[i], {x, top + static_cast<double>(i) * 18, width, 16}, Font{10},
                           channelColor(i));
    if (crowded)
        drawTextInRect(
            surface, "+ " + numbers::integer(static_cast<std::int64_t>(labels.size() - shown)) + " more",
            {x, top + static_cast<double>(shown) * 18, width, 16}, Font{10}, LightColours::secondaryLabel);
}

Path circlePath(double cx, double cy, double r) {
    // Distance of the control points from each arc's ends, as a share of the radius, in the usual
    // cubic approximation of a quarter circle. For a radius of 3 it is about 1.66.
    constexpr double k = 0.5522847498;
    Path p;
    // Starts at the centre's right, and each arc begins where the previous one ended, so the
    // outline closes on its starting point.
    p.moveTo({cx + r, cy})
        .curveTo({cx + r, cy + k * r}, {cx + k * r, cy + r}, {cx, cy + r})
        .curveTo({cx - k * r, cy + r}, {cx - r, cy + k * r}, {cx - r, cy})
        .curveTo({cx - r, cy - k * r}, {cx - k * r, cy - r}, {cx, cy - r})
        .curveTo({cx + k * r, cy - r}, {cx + r, cy - k * r}, {cx + r, cy})
        .close();
    return p;
}

}  // namespace nevo::ResearchExportEngine
