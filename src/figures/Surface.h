#pragma once

// The one drawing interface of every figure and chart: paths, fills, strokes, text with font
// metrics, images, clips and transforms, in points with y growing downwards. A figure draws
// through a Surface and never knows whether the bytes become a PNG, a PDF or a screen image;
// FigureFiles.h turns a drawing into a file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevo::figures {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
};

// An RGB colour with opacity, each component in 0 ... 1 (not premultiplied).
struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const Colour&) const = default;

    static constexpr Colour grey(double white, double alpha = 1) { return {white, white, white, alpha}; }
    static constexpr Colour white() { return {1, 1, 1, 1}; }
    static constexpr Colour black() { return {0, 0, 0, 1}; }
    constexpr Colour withAlpha(double a) const { return {red, green, blue, a}; }
};

// A path of straight and cubic segments; each moveTo starts a sub-path.
class Path {
public:
    enum class Verb { move, line, curve, close };
    struct Element {
        Verb verb = Verb::move;
        Point points[3];  // move and line use points[0]; curve: control 1, control 2, end

        bool operator==(const Element&) const = default;
    };

    Path& moveTo(Point p);
    Path& lineTo(Point p);
    Path& curveTo(Point control1, Point control2, Point end);
    Path& close();
    Path& addRect(const Rect& r);
    // A rectangle with quarter-circle corners; the radius is limited to half the shorter side.
    Path& addRoundedRect(const Rect& r, double radius);
    // A line from a to b as its own sub-path.
    Path& addLine(Point a, Point b);

    bool empty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }
    void clear() { elements_.clear(); }
    void reserve(std::size_t n) { elements_.reserve(n); }

private:
    std::vector<Element> elements_;
};

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

struct StrokeStyle {
    double width = 1;
    LineCap cap = LineCap::butt;
    LineJoin join = LineJoin::miter;
    std::vector<double> dash = {};  // on, off, ... lengths; empty for a solid line
    double dashPhase = 0;
};

// The weights figures ask for. The bundled family (DejaVu Sans) has a book and a bold face only:
// regular and medium draw with the book face, semibold and bold with the bold face.
enum class FontWeight { regular, medium, semibold, bold };

struct Font {
    double size = 12;  // points
    FontWeight weight = FontWeight::regular;
    bool monospaced = false;  // the family's monospaced face (digits of equal width)

    bool operator==(const Font&) const = default;
};

// Vertical metrics of a font, in points: a line box is `lineHeight` tall with the baseline
// `ascent` below its top.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    double lineHeight = 0;
};

// The size of one line of text: its advance width and the font's line height.
struct TextSize {
    double width = 0;
    double height = 0;
};

// A soft shadow drawn under a text.
struct TextShadow {
    Colour colour = Colour::black();
    double blurRadius = 0;
    Point offset;
};

// An image of 8-bit RGBA pixels, alpha last and premultiplied, rows top to bottom without
// padding: `bytes` holds width x height x 4 values.
struct Image {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<std::uint8_t> bytes;

    bool operator==(const Image&) const = default;
    bool valid() const;  // both sizes at least 1 and exactly width x height x 4 bytes
};

class Surface {
public:
    virtual ~Surface() = default;

    // Graphics state: transform, clip and opacity are saved and restored together.
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(double dx, double dy) = 0;
    virtual void scale(double sx, double sy) = 0;
    // Intersects the clip with the rectangle or with the area the path encloses (non-zero rule).
    virtual void clip(const Rect& rect) = 0;
    virtual void clip(const Path& path) = 0;
    // Multiplies everything drawn until the next restore() by this opacity.
    virtual void setOpacity(double opacity) = 0;

    virtual void fill(const Path& path, const Colour& colour) = 0;
    // The current transform (translations and scales only) to the pixels drawn and back; the
    // identity on a surface without pixels.
    virtual Point userToDevice(Point p) { return p; }
    virtual Point deviceToUser(Point p) { return p; }
    // Fills the path with a linear gradient from `start` to `end` through the stops (positions in
    // 0 ... 1, ascending); beyond its ends the gradient keeps its end colours.
    struct GradientStop {
        double position = 0;
        Colour colour;
    };
    virtual void fillLinearGradient(const Path& path, Point start, Point end,
                                    const std::vector<GradientStop>& stops) = 0;
    virtual void stroke(const Path& path, const Colour& colour, const StrokeStyle& style) = 0;
    void fillRect(const Rect& rect, const Colour& colour);
    void strokeLine(Point a, Point b, const Colour& colour, const StrokeStyle& style);
    // Strokes the path's straight segments (each element's end point; a move starts a sub-path)
    // with round caps and joins. By default through stroke(), in pieces of a few dozen points each
    // starting where the one before ended: the stroker's cost grows much faster than the points of
    // one path, and with round caps an opaque line looks the same either way. A surface with
    // pixels may draw the union of the round-ended segments into them itself.
    virtual void strokeRoundLines(const Path& path, const Colour& colour, double width);
    // Whether nothing drawn within the rectangle can change a pixel here (a band of a page that
    // ends above it); false where that is not known.
    virtual bool outside(const Rect& rect);

    virtual FontMetrics metrics(const Font& font) = 0;
    // One line of UTF-8 text: its advance width and the font's line height.
    virtual TextSize measure(std::string_view text, const Font& font) = 0;
    // Draws one line of text with the top of its line box at `topLeft.y` and its first advance at
    // `topLeft.x` (the baseline lies metrics(font).ascent lower). Line breaks are not interpreted.
    virtual void drawText(std::string_view text, Point topLeft, const Font& font, const Colour& colour,
                          const std::optional<TextShadow>& shadow = std::nullopt) = 0;

    // Draws the image scaled to fill `destination`, its first pixel row at the top; without
    // interpolation each pixel becomes a sharp block (nearest neighbour). An image that is not
    // valid() draws nothing.
    virtual void drawImage(const Image& image, const Rect& destination, bool interpolate) = 0;

    // Text wrapped at word boundaries (spaces; "\n" forces a break; a word wider than the box is
    // broken between characters) into lines no wider than box.width, drawn from the box's top;
    // lines that would end below the box are left out, as a text box clips them.
    void drawWrappedText(std::string_view text, const Rect& box, const Font& font, const Colour& colour);
    // The lines drawWrappedText draws for a box of this width.
    std::vector<std::string> wrapLines(std::string_view text, double width, const Font& font);
};

// The multiples of `step` from step x ceil(from / step) up to `to` + 1e-9, as every axis of the
// figures ticks. Bounded: a range too long for its step (or beyond a double's whole numbers) gives
// at most `maximumCount` values, never an endless list.
std::vector<double> steppedValues(double step, double from, double to, std::size_t maximumCount = 10000);

}  // namespace nevo::figures
