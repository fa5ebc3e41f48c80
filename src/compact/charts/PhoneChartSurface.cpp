/*
 * Gives the charts one drawing interface with two back ends: one paints straight onto a figures
 * surface, the other collects SVG markup. Both pass text through chartText first, so measured,
 * painted and exported text contain the same characters. The SVG back end appends shapes to body_
 * and gradients and clip paths to definitions_, linking them by ids from one counter; document
 * joins the two buffers, so it belongs after the drawing. Clips and translations take a block and
 * end when it returns, which keeps them properly nested.
 */
#include "compact/charts/PhoneChartSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "base/Base64.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "figures/FigureFiles.h"
#include "figures/PngEncoder.h"

namespace nevo::compact::charts {

// The size is in drawing units and reaches the SVG unchanged as font-size. Changing an entry also
// changes what width returns for it, and so any layout based on that.
const PhoneChartFont PhoneChartFont::tick{9.5, FontWeight::regular, false};
const PhoneChartFont PhoneChartFont::label{9.5, FontWeight::semibold, false};
const PhoneChartFont PhoneChartFont::reading{10, FontWeight::semibold, false};
const PhoneChartFont PhoneChartFont::tag{10, FontWeight::semibold, false};
const PhoneChartFont PhoneChartFont::markLabel{9.5, FontWeight::bold, false};
const PhoneChartFont PhoneChartFont::matrixRow{12, FontWeight::semibold, false};
const PhoneChartFont PhoneChartFont::peak{10.5, FontWeight::semibold, false};
const PhoneChartFont PhoneChartFont::rowName{10.5, FontWeight::semibold, false};

namespace {

// The character ranges XML 1.0 permits. Tab, line feed and carriage return are the only control
// characters below U+0020 that pass; one forbidden character would make the whole SVG document
// ill-formed.
bool allowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

// A one-pixel raster whose surface only measures: the figures' font metrics, the same as the
// page rasters and the PDF use (unhinted, unrounded advances).
figures::Surface& measuringSurface() {
    // One raster per thread, created on first use, lets threads measure without a lock. The
    // returned reference belongs to the calling thread and must not be kept beyond it.
    thread_local figures::Raster raster(1, 1, 1);
    return raster.surface();
}

// Measures the cleaned text, as that is what gets drawn, and rounds up so that reserved space is
// not too narrow: 31.2 becomes 32. Text with nothing drawable left has width 0.
double PhoneChartFont::width(std::string_view text) const {
    const std::string clean = chartText(text);
    if (clean.empty()) return 0;
    return std::ceil(measuringSurface().measure(clean, font()).width);
}

// Regular leaves the switch for the final return, which also covers a value outside the
// enumeration. The SVG text method relies on 400 meaning that no attribute is needed.
int svgFontWeight(FontWeight weight) {
    switch (weight) {
        case FontWeight::medium:
            return 500;
        case FontWeight::semibold:
            return 600;
        case FontWeight::bold:
            return 700;
        case FontWeight::regular:
            break;
    }
    return 400;
}

// Decodes UTF-8 by hand and drops what is ill-formed or forbidden in XML, putting nothing in its
// place. The result is well-formed, and cleaning it again changes nothing. For the bytes 41 C3 28,
// C3 lacks its continuation byte and is dropped alone, leaving "A(".
std::string chartText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = bytes[i];
        char32_t c = 0;
        std::size_t length = 0;
        // The lead byte fixes the length and supplies the top bits. E2 82 AC starts with 2,
        // becomes 0x82 after the second byte and 0x20AC after the third. C0, C1 and F5 upwards
        // match no branch, since they could only begin overlong or too large forms.
        if (b < 0x80) {
            c = b;
            length = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            c = b & 0x1F;
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            c = b & 0x0F;
            length = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            c = b & 0x07;
            length = 4;
        } else {
            ++i;  // a stray continuation byte or a byte no UTF-8 has
            continue;
        }
        // Tested before the continuation bytes are read, so a sequence cut off at the end never
        // reads past the text. Only the lead byte is skipped, which lets a valid character after
        // it survive.
        if (i + length > n) {
            ++i;
            continue;
        }
        bool ok = true;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond U+10FFFF are ill-formed.
        if (ok && ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
                   (c >= 0xD800 && c <= 0xDFFF)))
            ok = false;
        // Moves on by one byte, not by the whole length, so the following bytes get their own
        // chance. The surrogate ED A0 80 still vanishes entirely, because A0 and 80 then count as
        // stray bytes.
        if (!ok) {
            ++i;
            continue;
        }
        // A well-formed but forbidden character is left out here, yet the index still passes over
        // all its bytes.
        if (allowedInXml(c)) text::appendUtf8(out, c);
        i += length;
    }
    return out;
}

// Shorthand for a solid line with butt caps and mitred corners; the back end's own stroke does the
// work.
void PhoneChartSurface::stroke(const Path& path, const DynamicColour& colour, double width) {
    stroke(path, colour, StrokeStyle{width, LineCap::butt, LineJoin::miter, {}, 0});
}

// ---- the canvas back end ----

void PhoneCanvasSurface::fill(const Path& path, const DynamicColour& colour) {
    surface_.fill(path, colour.resolved(dark_));
}

void PhoneCanvasSurface::stroke(const Path& path, const DynamicColour& colour, const StrokeStyle& style) {
    surface_.stroke(path, colour.resolved(dark_), style);
}

// The point lies on the baseline. Half the measured width is taken off for centred text and all of
// it for trailing text: with x = 50 and width 20, the text starts at 40 or 30. The width is not
// rounded here, unlike in PhoneChartFont::width.
void PhoneCanvasSurface::text(std::string_view text, const PhoneChartFont& font, const DynamicColour& colour,
                              TextAnchor anchor, Point at) {
    const std::string clean = chartText(text);
    if (clean.empty()) return;
    const figures::Font f = font.font();
    double x = at.x;
    if (anchor != TextAnchor::leading) {
        const double width = surface_.measure(clean, f).width;
        x -= anchor == TextAnchor::centre ? width / 2 : width;
    }
    // drawText is given the top of the line, so the ascent is subtracted: a baseline at 100 with
    // an ascent of 9 gives 91.
    surface_.drawText(clean, {x, at.y - surface_.metrics(f).ascent}, f, colour.resolved(dark_));
}

void PhoneCanvasSurface::image(const Image& image, const Rect& rect, bool smooth) {
    surface_.drawImage(image, rect, smooth);
}

void PhoneCanvasSurface::fill(const Path& path, const std::vector<PhoneGradientStop>& gradient, Point from,
                              Point to) {
    std::vector<figures::Surface::GradientStop> stops;
    // The stops are resolved now because the surface below takes plain colours, not light/dark
    // pairs.
    stops.reserve(gradient.size());
    for (const PhoneGradientStop& stop : gradient)
        stops.push_back({stop.location, stop.colour.resolved(dark_)});
    surface_.fillLinearGradient(path, from, to, stops);
}

void PhoneCanvasSurface::clip(const Path& path, const Block& block) {
    // Saving before the clip and restoring after the block confines the clip to what the block
    // draws. The block gets this same surface, so clips can be nested.
    surface_.save();
    surface_.clip(path);
    block(*this);
    surface_.restore();
}

void PhoneCanvasSurface::translate(double x, double y, const Block& block) {
    // The shift ends with the block, and nested shifts add up: 5 inside 10 moves the drawing by
    // 15.
    surface_.save();
    surface_.translate(x, y);
    block(*this);
    surface_.restore();
}

// ---- the SVG back end ----

std::string PhoneSVGSurface::number(double value) {
    // NaN and infinity have no valid spelling in an SVG attribute, so they become 0. The second
    // test is needed because multiplying by 100 can itself overflow, as it does for 1e307.
    if (!std::isfinite(value)) return "0";
    const double rounded = std::round(value * 100) / 100;
    if (!std::isfinite(rounded)) return "0";
    const double whole = std::round(rounded);
    // Whole results are written without decimals: 12.004 becomes 12, while 12.346 becomes 12.35. A
    // tiny negative such as −0.001 rounds to negative zero, which the integer route writes as 0.
    if (std::fabs(rounded - whole) < 1e-9) {
        // The bound keeps the conversion to a 64-bit integer in range; larger values are formatted
        // as floating point without decimals.
        if (std::fabs(whole) < 9.0e15) return numbers::integer(static_cast<std::int64_t>(whole));
        return numbers::fixed(whole, 0);
    }
    return numbers::fixed(rounded, 2);
}

// The hex text has no place for alpha, so opacity is returned beside it. A non-finite component
// becomes 0, but a non-finite alpha becomes 1, which keeps the shape visible.
std::pair<std::string, double> PhoneSVGSurface::colour(const Colour& colour) {
    const auto component = [](double v) {
        const double clamped = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
        return static_cast<unsigned>(std::round(clamped * 255));
    };
    // Exactly enough for the hash sign, six digits and the terminator. This relies on the clamping
    // above: 0.5 becomes 128, written as 80, and no component needs a third digit.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", component(colour.red), component(colour.green),
                  component(colour.blue));
    const double alpha = std::isfinite(colour.alpha) ? std::clamp(colour.alpha, 0.0, 1.0) : 1.0;
    return {text, alpha};
}

// Writes absolute commands separated by single spaces, such as "M0 0 L10 5 Z". An empty path gives
// an empty string.
std::string PhoneSVGSurface::pathData(const Path& path) {
    std::string out;
    const auto point = [&](const Point& p) {
        out += number(p.x);
        out += ' ';
        out += number(p.y);
    };
    for (const Path::Element& e : path.elements()) {
        if (!out.empty()) out += ' ';
        switch (e.verb) {
            case Path::Verb::move:
                out += 'M';
                point(e.points[0]);
                break;
            case Path::Verb::line:
                out += 'L';
                point(e.points[0]);
                break;
            case Path::Verb::curve:
                out += 'C';
                point(e.points[0]);
                out += ' ';
                point(e.points[1]);
                out += ' ';
                point(e.points[2]);
                break;
            case Path::Verb::close:
                out += 'Z';
                break;
        }
    }
    return out;
}

// Cleans before escaping, so the result can stand in element text or in a double-quoted attribute;
// apostrophes are not escaped. Going byte by byte is sound because the bytes of a multi-byte UTF-8
// character never equal these ASCII signs.
std::string PhoneSVGSurface::escaped(std::string_view text) {
    const std::string clean = chartText(text);
    std::string out;
    out.reserve(clean.size());
    for (const char c : clean) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Full opacity is the SVG default and is left out. The buffer is a parameter because gradient
// stops go to definitions_ and shapes to body_. Rounding to two decimals turns 0.004 into 0.
void PhoneSVGSurface::appendOpacity(std::string_view attribute, double opacity, std::string& out) const {
    if (opacity >= 1) return;
    out += ' ';
    out += attribute;
    out += "=\"";
    out += number(opacity);
    out += '"';
}

void PhoneSVGSurface::fill(const Path& path, const DynamicColour& colour) {
    // The qualified name is needed because the parameter colour hides the method of the same name.
    const auto [text, opacity] = PhoneSVGSurface::colour(resolved(colour));
    body_ += "<path d=\"";
    body_ += pathData(path);
    body_ += "\" fill=\"";
    body_ += text;
    body_ += '"';
    appendOpacity("fill-opacity", opacity, body_);
    body_ += "/>\n";
}

void PhoneSVGSurface::stroke(const Path& path, const DynamicColour& colour, const StrokeStyle& style) {
    const auto [text, opacity] = PhoneSVGSurface::colour(resolved(colour));
    body_ += "<path d=\"";
    body_ += pathData(path);
    // Without fill="none" SVG would fill the outline with black.
    body_ += "\" fill=\"none\" stroke=\"";
    body_ += text;
    body_ += "\" stroke-width=\"";
    body_ += number(style.width);
    body_ += '"';
    appendOpacity("stroke-opacity", opacity, body_);
    if (!style.dash.empty()) {
        body_ += " stroke-dasharray=\"";
        for (std::size_t i = 0; i < style.dash.size(); ++i) {
            if (i > 0) body_ += ' ';
            body_ += number(style.dash[i]);
        }
        body_ += '"';
    }
    // Butt caps and mitred joins are the SVG defaults, so only the other styles are written.
    if (style.cap == LineCap::round) body_ += " stroke-linecap=\"round\"";
    if (style.cap == LineCap::square) body_ += " stroke-linecap=\"square\"";
    if (style.join == LineJoin::round) body_ += " stroke-linejoin=\"round\"";
    if (style.join == LineJoin::bevel) body_ += " stroke-linejoin=\"bevel\"";
    body_ += "/>\n";
}

// SVG also places text by its baseline, so no ascent is subtracted as on the canvas. Alignment is
// left to the viewer through text-anchor, as its font may differ in width from the one measured
// here.
void PhoneSVGSurface::text(std::string_view text, const PhoneChartFont& font, const DynamicColour& colour,
                           TextAnchor anchor, Point at) {
    const auto [fill, opacity] = PhoneSVGSurface::colour(resolved(colour));
    body_ += "<text x=\"";
    body_ += number(at.x);
    body_ += "\" y=\"";
    body_ += number(at.y);
    body_ += "\" font-size=\"";
    body_ += number(font.size);
    body_ += "\" text-anchor=\"";
    body_ += anchor == TextAnchor::leading ? "start" : anchor == TextAnchor::trailing ? "end" : "middle";
    body_ += "\" fill=\"";
    body_ += fill;
    body_ += '"';
    if (const int weight = svgFontWeight(font.weight); weight != 400) {
        body_ += " font-weight=\"";
        body_ += std::to_string(weight);
        body_ += '"';
    }
    if (font.monospacedDigits) body_ += " font-variant-numeric=\"tabular-nums\"";
    appendOpacity("fill-opacity", opacity, body_);
    body_ += '>';
    body_ += escaped(text);
    body_ += "</text>\n";
}

void PhoneSVGSurface::image(const Image& image, const Rect& rect, bool smooth) {
    // The side limit is checked before the sizes are narrowed to int and multiplied for the row
    // length.
    if (!image.valid() || image.width > figures::maximumPixelSide || image.height > figures::maximumPixelSide)
        return;
    // RGBA (premultiplied) to the encoder's native-endian ARGB words.
    const auto width = static_cast<int>(image.width);
    const auto height = static_cast<int>(image.height);
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Built with shifts, the word has the right value on any byte order: opaque red, bytes FF 00
    // 00 FF, becomes 0xFFFF0000.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint8_t* p = &image.bytes[i * 4];
        words[i] =
            (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    const std::string png = figures::encodePng(reinterpret_cast<const std::uint8_t*>(words.data()), width,
                                               height, width * 4, true);
    if (png.empty()) return;  // an image that cannot be encoded is left out
    body_ += "<image x=\"";
    body_ += number(rect.minX());
    body_ += "\" y=\"";
    body_ += number(rect.minY());
    body_ += "\" width=\"";
    body_ += number(rect.width);
    body_ += "\" height=\"";
    body_ += number(rect.height);
    // Stretches the image over the whole rectangle on both axes, even if its pixel proportions
    // differ, so heat-map cells line up with the plot.
    body_ += "\" preserveAspectRatio=\"none\"";
    if (!smooth) body_ += " style=\"image-rendering:pixelated\" image-rendering=\"optimizeSpeed\"";
    // The pixels are embedded in the document, so it needs no second file. The xlink prefix is
    // declared on the root element in document.
    body_ += " xlink:href=\"data:image/png;base64,";
    body_ += base64::encode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    body_ += "\"/>\n";
}

void PhoneSVGSurface::fill(const Path& path, const std::vector<PhoneGradientStop>& gradient, Point from,
                           Point to) {
    // Gradients and clips share the counter, so ids start at 1 and never repeat within one
    // surface, for instance g1 followed by c2.
    const std::string id = "g" + std::to_string(++nextID_);
    definitions_ += "<linearGradient id=\"";
    definitions_ += id;
    // Makes the two end points drawing coordinates, as on the canvas; by default SVG would read
    // them as fractions of the shape's bounding box. They follow the coordinate system of the
    // shape using the gradient, so translated groups work too.
    definitions_ += "\" gradientUnits=\"userSpaceOnUse\" x1=\"";
    definitions_ += number(from.x);
    definitions_ += "\" y1=\"";
    definitions_ += number(from.y);
    definitions_ += "\" x2=\"";
    definitions_ += number(to.x);
    definitions_ += "\" y2=\"";
    definitions_ += number(to.y);
    definitions_ += "\">";
    for (const PhoneGradientStop& stop : gradient) {
        const auto [text, opacity] = PhoneSVGSurface::colour(resolved(stop.colour));
        definitions_ += "<stop offset=\"";
        definitions_ += number(stop.location);
        definitions_ += "\" stop-color=\"";
        definitions_ += text;
        definitions_ += '"';
        appendOpacity("stop-opacity", opacity, definitions_);
        definitions_ += "/>";
    }
    definitions_ += "</linearGradient>";
    body_ += "<path d=\"";
    body_ += pathData(path);
    body_ += "\" fill=\"url(#";
    body_ += id;
    body_ += ")\"/>\n";
}

// The outline goes to the definitions while the group wraps whatever the block appends to body_. A
// clip inside another is narrowed by both, because the groups nest.
void PhoneSVGSurface::clip(const Path& path, const Block& block) {
    const std::string id = "c" + std::to_string(++nextID_);
    definitions_ += "<clipPath id=\"";
    definitions_ += id;
    definitions_ += "\"><path d=\"";
    definitions_ += pathData(path);
    definitions_ += "\"/></clipPath>";
    body_ += "<g clip-path=\"url(#";
    body_ += id;
    body_ += ")\">\n";
    block(*this);
    body_ += "</g>\n";
}

// The block must run between the two tags, since its output lands wherever body_ currently ends.
void PhoneSVGSurface::translate(double x, double y, const Block& block) {
    body_ += "<g transform=\"translate(";
    body_ += number(x);
    body_ += ' ';
    body_ += number(y);
    body_ += ")\">";
    block(*this);
    body_ += "</g>\n";
}

// Only reads the buffers, so it can be called again after further drawing. A null title leaves the
// element out. The view box equals the width and height, so one drawing unit is one SVG pixel.
std::string PhoneSVGSurface::document(double width, double height, const std::string* title) const {
    std::string out;
    out.reserve(body_.size() + definitions_.size() + 512);
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"";
    out += number(width);
    out += "\" height=\"";
    out += number(height);
    out += "\" viewBox=\"0 0 ";
    out += number(width);
    out += ' ';
    out += number(height);
    out +=
        "\" font-family=\"-apple-system, BlinkMacSystemFont, 'Helvetica Neue', Helvetica, Arial, "
        "sans-serif\">\n";
    if (title) {
        out += "<title>";
        out += escaped(*title);
        out += "</title>";
    }
    out += "<defs>";
    out += definitions_;
    out += "</defs>\n";
    // Comes before the body because SVG paints in document order; later it would cover the chart.
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out += body_;
    out += "</svg>";
    return out;
}

// ---- shapes ----

Path rectPath(const Rect& rect) {
    Path p;
    p.addRect(rect);
    return p;
}

Path roundedRectPath(const Rect& rect, double radius) {
    Path p;
    p.addRoundedRect(rect, radius);
    return p;
}

Path ellipsePath(const Rect& r) {
    // The usual factor for approximating a quarter circle with one cubic curve, here scaled by
    // each radius. In a 20 by 10 rectangle the control points lie about 5.52 across and 2.76 down
    // from the ends of the arc. The four curves start at the right edge and pass through bottom,
    // left and top, with y pointing down.
    constexpr double k = 0.5522847498307936;
    const double cx = r.midX();
    const double cy = r.midY();
    const double rx = r.width / 2;
    const double ry = r.height / 2;
    Path p;
    p.moveTo({cx + rx, cy});
    p.curveTo({cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry});
    p.curveTo({cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy});
    p.curveTo({cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry});
    p.curveTo({cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy});
    p.close();
    return p;
}

// An open path without area, so it shows only when stroked.
Path linePath(Point a, Point b) {
    Path p;
    p.moveTo(a);
    p.lineTo(b);
    return p;
}

}  // namespace nevo::compact::charts
