#pragma once

// The drawing interface of every compact chart. A chart is written once against PhoneChartSurface
// and drawn on two back ends: PhoneCanvasSurface, a thin adapter over a figures::Surface (the
// screen's raster, the PNG and the PDF of a figure page), and PhoneSVGSurface, which writes the same
// drawing as SVG text. Coordinates are points, origin top left, y downwards; a text's y is its
// baseline. Colours are light/dark pairs, resolved by the surface (an SVG file always takes the
// light values).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "figures/FigureKit.h"
#include "figures/Surface.h"

namespace nevo::compact::charts {

using figures::Colour;
using figures::DynamicColour;
using figures::FontWeight;
using figures::Image;
using figures::LineCap;
using figures::LineJoin;
using figures::Path;
using figures::Point;
using figures::Rect;
using figures::StrokeStyle;

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

// The font of chart text: the figure face at a size and weight.
struct PhoneChartFont {
    double size = 12;
    FontWeight weight = FontWeight::regular;
    bool monospacedDigits = false;

    bool operator==(const PhoneChartFont&) const = default;
    figures::Font font() const { return {size, weight, monospacedDigits}; }
    // The width of one line of the text in this font, rounded up to a whole point. Measured with
    // the figures' own font metrics whatever the surface, so every back end lays a chart out alike.
    double width(std::string_view text) const;

    static const PhoneChartFont tick;       // 9.5 regular
    static const PhoneChartFont label;      // 9.5 semibold
    static const PhoneChartFont reading;    // 10 semibold
    static const PhoneChartFont tag;        // 10 semibold
    static const PhoneChartFont markLabel;  // 9.5 bold
    static const PhoneChartFont matrixRow;  // 12 semibold
    static const PhoneChartFont peak;       // 10.5 semibold
    static const PhoneChartFont rowName;    // 10.5 semibold
};

// The surface every chart text is measured on (one per thread): the figures' own font metrics.
figures::Surface& measuringSurface();

// 100 ... 900 as CSS writes weights; 400 for regular.
int svgFontWeight(FontWeight weight);

enum class TextAnchor { leading, centre, trailing };

struct PhoneGradientStop {
    DynamicColour colour;
    double location = 0;
};

// A text a chart may draw: the characters XML allows, with every ill-formed UTF-8 sequence left
// out, so a label read from a file can spoil neither the drawing nor an SVG document.
std::string chartText(std::string_view text);

class PhoneChartSurface {
public:
    using Block = std::function<void(PhoneChartSurface&)>;
    virtual ~PhoneChartSurface() = default;

    // Non-zero winding, antialiased.
    virtual void fill(const Path& path, const DynamicColour& colour) = 0;
    virtual void stroke(const Path& path, const DynamicColour& colour, const StrokeStyle& style) = 0;
    // One line; leading: starts at x, trailing: ends at x, centre: centred on x; y is the baseline.
    virtual void text(std::string_view text, const PhoneChartFont& font, const DynamicColour& colour,
                      TextAnchor anchor, Point at) = 0;
    // The image stretched into the rectangle; smooth: interpolated, else hard pixel edges.
    virtual void image(const Image& image, const Rect& rect, bool smooth) = 0;
    // A linear gradient from `from` to `to`; beyond its ends the end colours continue.
    virtual void fill(const Path& path, const std::vector<PhoneGradientStop>& gradient, Point from,
                      Point to) = 0;
    // Runs the block; what it draws is clipped to the path.
    virtual void clip(const Path& path, const Block& block) = 0;
    // Runs the block with the origin moved by (x, y).
    virtual void translate(double x, double y, const Block& block) = 0;

    // Whether colours resolve to their dark values.
    virtual bool dark() const = 0;

    // A plain line: butt caps, miter joins (limit 10), no dash.
    void stroke(const Path& path, const DynamicColour& colour, double width);
};

// The screen, PNG and PDF back end: draws through a figures::Surface in the light or the dark
// look. The baseline of a text is the top of its line box plus the font's ascent.
class PhoneCanvasSurface final : public PhoneChartSurface {
public:
    PhoneCanvasSurface(figures::Surface& surface, bool dark) : surface_(surface), dark_(dark) {}

    void fill(const Path& path, const DynamicColour& colour) override;
    void stroke(const Path& path, const DynamicColour& colour, const StrokeStyle& style) override;
    void text(std::string_view text, const PhoneChartFont& font, const DynamicColour& colour,
              TextAnchor anchor, Point at) override;
    void image(const Image& image, const Rect& rect, bool smooth) override;
    void fill(const Path& path, const std::vector<PhoneGradientStop>& gradient, Point from,
              Point to) override;
    void clip(const Path& path, const Block& block) override;
    void translate(double x, double y, const Block& block) override;
    bool dark() const override { return dark_; }
    using PhoneChartSurface::stroke;

private:
    figures::Surface& surface_;
    bool dark_;
};

// The SVG back end: every operation appends an element to `body` (gradients and clip paths to
// `definitions`, numbered by one counter); document() wraps them into a complete SVG document.
// The colours resolve in the light look unless the surface is made dark.
class PhoneSVGSurface final : public PhoneChartSurface {
public:
    explicit PhoneSVGSurface(bool dark = false) : dark_(dark) {}

    void fill(const Path& path, const DynamicColour& colour) override;
    void stroke(const Path& path, const DynamicColour& colour, const StrokeStyle& style) override;
    void text(std::string_view text, const PhoneChartFont& font, const DynamicColour& colour,
              TextAnchor anchor, Point at) override;
    void image(const Image& image, const Rect& rect, bool smooth) override;
    void fill(const Path& path, const std::vector<PhoneGradientStop>& gradient, Point from,
              Point to) override;
    void clip(const Path& path, const Block& block) override;
    void translate(double x, double y, const Block& block) override;
    bool dark() const override { return dark_; }
    using PhoneChartSurface::stroke;

    // The whole document; reads the drawing and changes nothing. A title, when given, becomes the
    // document's title element (an empty one too).
    std::string document(double width, double height, const std::string* title = nullptr) const;

    const std::string& body() const { return body_; }
    const std::string& definitions() const { return definitions_; }
    std::int64_t nextID() const { return nextID_; }

    // Two decimals, halves away from zero; a whole result without a decimal point; "0" for a value
    // that is not finite.
    static std::string number(double value);
    // "#rrggbb" of the colour's components clamped to 0 ... 1, and its opacity.
    static std::pair<std::string, double> colour(const Colour& colour);
    static std::string pathData(const Path& path);
    // The text with "&", "<", ">" and '"' escaped ("&" first), after chartText().
    static std::string escaped(std::string_view text);

private:
    const Colour& resolved(const DynamicColour& colour) const { return colour.resolved(dark_); }
    void appendOpacity(std::string_view attribute, double opacity, std::string& out) const;

    std::string body_;
    std::string definitions_;
    std::int64_t nextID_ = 0;
    bool dark_;
};

// ---- shapes ----

Path rectPath(const Rect& rect);
Path roundedRectPath(const Rect& rect, double radius);
// The ellipse inside the rectangle, as four cubic arcs.
Path ellipsePath(const Rect& rect);
Path linePath(Point a, Point b);

}  // namespace nevo::compact::charts
