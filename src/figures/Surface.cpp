/*
 * Builds paths out of single segments and supplies the drawing helpers that surfaces share on top
 * of their own virtual operations. Path methods append to one element list and return the path so
 * calls can be chained. The Surface helpers pass their shapes to the virtual fill and stroke,
 * while wrapping relies on the virtual measure and metrics, so line breaks follow the surface's
 * own fonts. Drawing wrapped text uses the same lines that wrapLines returns to a caller. Axis
 * tick values are also computed here, without a surface.
 */
#include "figures/Surface.h"

#include <algorithm>
#include <cmath>

namespace nevo::figures {

Path& Path::moveTo(Point p) {
    elements_.push_back({Verb::move, {p, {}, {}}});
    return *this;
}

Path& Path::lineTo(Point p) {
    elements_.push_back({Verb::line, {p, {}, {}}});
    return *this;
}

Path& Path::curveTo(Point control1, Point control2, Point end) {
    elements_.push_back({Verb::curve, {control1, control2, end}});
    return *this;
}

Path& Path::close() {
    elements_.push_back({Verb::close, {}});
    return *this;
}

// The corners run the same way round as in addRoundedRect. Overlapping rectangles of positive size
// in one path therefore add up under the non-zero rule instead of cutting holes.
Path& Path::addRect(const Rect& r) {
    moveTo({r.minX(), r.minY()});
    lineTo({r.maxX(), r.minY()});
    lineTo({r.maxX(), r.maxY()});
    lineTo({r.minX(), r.maxY()});
    return close();
}

Path& Path::addRoundedRect(const Rect& r, double radius) {
    // A 40 by 10 rectangle asked for radius 8 gets 5, where the two arcs of a short side just
    // meet. The negated test below sends a zero, negative or NaN radius to the plain rectangle.
    const double k = std::clamp(radius, 0.0, std::min(std::fabs(r.width), std::fabs(r.height)) / 2);
    if (!(k > 0)) return addRect(r);
    // A quarter circle as one cubic: control points at 0.5523 of the radius from the corner's ends.
    const double c = k * (1 - 0.5522847498307936);
    // Along each edge, k is the distance from the corner to the arc's end and c the distance to
    // its control point: radius 2 gives c of about 0.895.
    const double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    moveTo({x0 + k, y0});
    lineTo({x1 - k, y0});
    curveTo({x1 - c, y0}, {x1, y0 + c}, {x1, y0 + k});
    lineTo({x1, y1 - k});
    curveTo({x1, y1 - c}, {x1 - c, y1}, {x1 - k, y1});
    lineTo({x0 + k, y1});
    curveTo({x0 + c, y1}, {x0, y1 - c}, {x0, y1 - k});
    lineTo({x0, y0 + k});
    curveTo({x0, y0 + c}, {x0 + c, y0}, {x0 + k, y0});
    return close();
}

Path& Path::addLine(Point a, Point b) {
    moveTo(a);
    return lineTo(b);
}

bool Image::valid() const {
    if (width < 1 || height < 1) return false;
    // Dividing avoids an overflowing product: past this test width x height is at most 2^30, so
    // the multiplication by 4 below fits in 64 bits.
    if (width > (std::int64_t{1} << 30) / height) return false;
    return bytes.size() == static_cast<std::size_t>(width * height * 4);
}

void Surface::fillRect(const Rect& rect, const Colour& colour) {
    Path p;
    p.addRect(rect);
    fill(p, colour);
}

void Surface::strokeLine(Point a, Point b, const Colour& colour, const StrokeStyle& style) {
    Path p;
    p.addLine(a, b);
    stroke(p, colour, style);
}

bool Surface::outside(const Rect&) {
    return false;
}

void Surface::strokeRoundLines(const Path& path, const Colour& colour, double width) {
    constexpr std::size_t kPiecePoints = 64;
    const StrokeStyle style{width, LineCap::round, LineJoin::round};
    const auto& elements = path.elements();
    Path piece;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Path::Element& e = elements[i];
        // A piece ends at a move or once it holds 64 elements. A move followed by 100 lines is
        // stroked as 63 segments and then 37.
        if (e.verb == Path::Verb::move || piece.elements().size() >= kPiecePoints) {
            if (piece.elements().size() > 1) stroke(piece, colour, style);
            // The previous element is read only when a piece is full, so at least 64 elements
            // precede this one and the index stays in range.
            const Point from = e.verb == Path::Verb::move ? e.points[0] : elements[i - 1].points[0];
            piece.clear();
            piece.moveTo(from);
            if (e.verb == Path::Verb::move) continue;
        }
        piece.lineTo(e.points[0]);
    }
    if (piece.elements().size() > 1) stroke(piece, colour, style);
}

namespace {

// The length of the UTF-8 sequence starting with this byte (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// Fills lines greedily, one paragraph at a time; runs of spaces between words shrink to one. Each
// paragraph gives at least one line, so empty text yields a single empty line and a trailing line
// break adds one.
std::vector<std::string> Surface::wrapLines(std::string_view text, double width, const Font& font) {
    std::vector<std::string> lines;
    const auto fits = [&](std::string_view s) { return measure(s, font).width <= width + 1e-9; };
    std::size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        std::size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
        const std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);

        std::string line;
        bool any = false;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            while (i < paragraph.size() && paragraph[i] == ' ') ++i;
            if (i >= paragraph.size()) break;
            std::size_t j = paragraph.find(' ', i);
            if (j == std::string_view::npos) j = paragraph.size();
            std::string_view word = paragraph.substr(i, j - i);
            i = j;
            if (!line.empty()) {
                const std::string joined = line + " " + std::string(word);
                if (fits(joined)) {
                    line = joined;
                    continue;
                }
                lines.push_back(line);
                line.clear();
            }
            // A word on a line of its own; one wider than the box is broken between characters.
            while (!fits(word)) {
                std::size_t cut = 0;
                std::size_t k = 0;
                while (k < word.size()) {
                    const std::size_t next = std::min(word.size(), k + sequenceLength(word[k]));
                    if (!fits(word.substr(0, next))) break;
                    cut = next;
                    k = next;
                }
                // If not even the first character fits, it is taken anyway; otherwise the word
                // would never get shorter and the loop would not end.
                if (cut == 0) cut = std::min(word.size(), sequenceLength(word[0]));
                // The last piece is not pushed here but becomes the open line, so the next word
                // can still join it.
                if (cut >= word.size()) break;
                lines.emplace_back(word.substr(0, cut));
                word = word.substr(cut);
            }
            line = std::string(word);
            any = true;
        }
        if (!line.empty() || !any) lines.push_back(line);
        if (paragraphEnd >= text.size()) break;
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

void Surface::drawWrappedText(std::string_view text, const Rect& box, const Font& font,
                              const Colour& colour) {
    const double lineHeight = metrics(font).lineHeight;
    double y = box.minY();
    for (const std::string& line : wrapLines(text, box.width, font)) {
        // The half point forgives rounding in the box height: with lines of 14 points, a box 41.6
        // tall still shows three.
        if (y + lineHeight > box.maxY() + 0.5) break;
        if (!line.empty()) drawText(line, {box.minX(), y}, font, colour);
        y += lineHeight;
    }
}

std::vector<double> steppedValues(double step, double from, double to, std::size_t maximumCount) {
    std::vector<double> values;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to)) return values;
    // Ticks are whole multiples of the step, not offsets from the start: step 0.25 from 0.3 to 1
    // begins at ceil(1.2) = 2 and gives 0.5, 0.75 and 1. Multiplying each time keeps rounding
    // errors from adding up.
    const double first = std::ceil(from / step);
    for (std::size_t k = 0; k < maximumCount; ++k) {
        const double v = (first + static_cast<double>(k)) * step;
        if (!(v <= to + 0.000000001)) break;
        // For very large multiples, adding 1 may no longer change the double; stopping here avoids
        // a run of equal ticks.
        if (!values.empty() && !(v > values.back())) break;
        values.push_back(v);
    }
    return values;
}

}  // namespace nevo::figures
