/*
 * Lays out the compact charts and emits them as fills, strokes, texts and images on a
 * PhoneChartSurface. Each draw works out its plot rectangle or columns, builds small functions
 * that map data values to points, then paints from back to front, so the order of calls decides
 * what covers what. Text widths come from PhoneChartFont, which lets label columns be sized before
 * anything is drawn. The bar chart takes another route: it fills a figure of the figure kit and
 * lets that draw through an adapter that turns its calls into chart calls. Drawing is const and
 * keeps nothing between calls.
 */
#include "compact/charts/PhoneCharts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/FramePool.h"
#include "base/Numbers.h"
#include "compact/charts/PhoneChartInk.h"
#include "figures/PowerSpectrumPlot.h"

namespace nevo::compact::charts {

namespace {

PhoneChartFont chartFontOf(const figures::ChartFont& font) {
    return {font.size, font.weight, font.monospacedDigits};
}

// A figures::Surface that draws on a PhoneChartSurface, for the figure kit's bar figure: fills,
// strokes, gradients and text go through; translations and scales are applied to the points.
// The bar figure neither clips nor draws images.
class FigureSurfaceOnChart final : public figures::Surface {
public:
    // The stack starts with one identity state, and restore() never removes the last one, so
    // states_.back() is valid in every method below.
    explicit FigureSurfaceOnChart(PhoneChartSurface& chart) : chart_(chart) { states_.push_back({}); }

    void save() override { states_.push_back(states_.back()); }
    // A restore without a matching save is ignored; popping the base state would leave the other
    // methods reading an empty vector.
    void restore() override {
        if (states_.size() > 1) states_.pop_back();
    }
    // The offset is multiplied by the scale in force, so transforms nest as on an ordinary canvas.
    // After scale(2, 2), translate(10, 0) adds 20 to tx, and a point at x = 5 then lands at 20 + 2
    // * 5 = 30.
    void translate(double dx, double dy) override {
        State& s = states_.back();
        s.tx += s.sx * dx;
        s.ty += s.sy * dy;
    }
    void scale(double sx, double sy) override {
        states_.back().sx *= sx;
        states_.back().sy *= sy;
    }
    void clip(const Rect&) override {}
    void clip(const Path&) override {}
    // Replaces the opacity of the current state rather than multiplying it; a nested save and
    // restore brings the earlier value back. It takes effect through faded(), when a colour is
    // handed on.
    void setOpacity(double opacity) override { states_.back().opacity = opacity; }
    // The figure passes colours that are already resolved for the light or dark look. Wrapping
    // them with DynamicColour::same gives both looks the same value, so the chart surface cannot
    // resolve them a second time.
    void fill(const Path& path, const Colour& colour) override {
        chart_.fill(mapped(path), DynamicColour::same(faded(colour)));
    }
    // The end points go through the same transform as the path, otherwise the gradient would slide
    // against the shape. Opacity is folded into every stop.
    void fillLinearGradient(const Path& path, Point start, Point end,
                            const std::vector<GradientStop>& stops) override {
        std::vector<PhoneGradientStop> gradient;
        for (const GradientStop& stop : stops)
            gradient.push_back({DynamicColour::same(faded(stop.colour)), stop.position});
        chart_.fill(mapped(path), gradient, mapped(start), mapped(end));
    }
    void stroke(const Path& path, const Colour& colour, const figures::StrokeStyle& style) override {
        figures::StrokeStyle scaled = style;
        // Points are mapped before they reach the chart, so the line width has to be scaled by
        // hand. The absolute value keeps it positive when the axis is mirrored.
        scaled.width *= std::fabs(states_.back().sx);
        chart_.stroke(mapped(path), DynamicColour::same(faded(colour)), scaled);
    }
    figures::FontMetrics metrics(const figures::Font& font) override { return measuring().metrics(font); }
    // Measures what is left after chartText(), so characters that a chart may not draw add no
    // width to the layout.
    figures::TextSize measure(std::string_view text, const figures::Font& font) override {
        return measuring().measure(chartText(text), font);
    }
    // The figure places text by the top left corner of its line box, the chart by its baseline.
    // Adding the font's ascent converts one to the other: with a top of 20 and an ascent of 9 the
    // baseline is 29, before the transform. The shadow is not passed on.
    void drawText(std::string_view text, Point topLeft, const figures::Font& font, const Colour& colour,
                  const std::optional<figures::TextShadow>&) override {
        const double ascent = measuring().metrics(font).ascent;
        chart_.text(text, {font.size, font.weight, font.monospaced}, DynamicColour::same(faded(colour)),
                    TextAnchor::leading, mapped({topLeft.x, topLeft.y + ascent}));
    }
    void drawImage(const Image& image, const Rect& destination, bool interpolate) override {
        // Two opposite corners are mapped and the size is taken from their difference, which
        // applies the scale to width and height without a separate calculation.
        const Point a = mapped(Point{destination.minX(), destination.minY()});
        const Point b = mapped(Point{destination.maxX(), destination.maxY()});
        chart_.image(image, {a.x, a.y, b.x - a.x, b.y - a.y}, interpolate);
    }

private:
    struct State {
        double tx = 0;
        double ty = 0;
        double sx = 1;
        double sy = 1;
        double opacity = 1;
    };
    static figures::Surface& measuring() { return measuringSurface(); }
    // Scale first, then offset; translate() relies on this order when it accumulates tx and ty.
    Point mapped(Point p) const {
        const State& s = states_.back();
        return {s.tx + s.sx * p.x, s.ty + s.sy * p.y};
    }
    // Rebuilds the path element by element. A curve carries three points, its two controls and its
    // end; since the transform is only a scale and an offset, mapping those points maps the whole
    // curve exactly.
    Path mapped(const Path& path) const {
        Path out;
        out.reserve(path.elements().size());
        for (const Path::Element& e : path.elements()) {
            switch (e.verb) {
                case Path::Verb::move:
                    out.moveTo(mapped(e.points[0]));
                    break;
                case Path::Verb::line:
                    out.lineTo(mapped(e.points[0]));
                    break;
                case Path::Verb::curve:
                    out.curveTo(mapped(e.points[0]), mapped(e.points[1]), mapped(e.points[2]));
                    break;
                case Path::Verb::close:
                    out.close();
                    break;
            }
        }
        return out;
    }
    // Multiplies the colour's own alpha by the current opacity, so a half transparent colour at
    // opacity 0.5 ends at 0.25.
    Colour faded(const Colour& c) const { return c.withAlpha(c.alpha * states_.back().opacity); }

    PhoneChartSurface& chart_;
    std::vector<State> states_;
};

std::string fixedText(double value, int decimals) {
    return numbers::fixed(value, decimals);
}

const figures::FigureBarsLook& phoneLook() {
    return figures::FigureBarsLook::phone();
}

// An absent value, NaN and the infinities all count as missing, which gives the charts below one
// test for a gap.
bool finite(const std::optional<double>& v) {
    return v && std::isfinite(*v);
}

}  // namespace

std::string powerOfTenLabel(std::int64_t exponent) {
    // The smallest 64-bit integer has no positive counterpart in the type, so it is answered here
    // and never reaches the superscript formatting.
    if (exponent == std::numeric_limits<std::int64_t>::min()) return "10";
    return "10" + figures::superscriptExponentText(exponent);
}

// Three points on, three off. The vector is built once on first use and lives until the program
// ends, so callers may hold the reference.
const std::vector<double>& markDash() {
    static const std::vector<double> dash{3, 3};
    return dash;
}

// ---- spectrum ----

const std::array<PhoneSpectrumChart::Band, 5> PhoneSpectrumChart::bands = {{
    {0.5, 4, "\xCE\xB4"},
    {4, 8, "\xCE\xB8"},
    {8, 13, "\xCE\xB1"},
    {13, 30, "\xCE\xB2"},
    {30, 80, "\xCE\xB3"},
}};

// The y values are already powers of ten, so the range is in whole decades rounded outwards:
// values from -0.3 to 1.2 give -1 to 2. Only finite points within lower to upper count, the same
// test draw() uses, so hidden points cannot stretch the axis. With no such point the range is -1
// to 2.
std::pair<std::int64_t, std::int64_t> PhoneSpectrumChart::decadeRange() const {
    double smallest = std::numeric_limits<double>::infinity();
    double largest = -std::numeric_limits<double>::infinity();
    bool any = false;
    for (const PhoneSpectrumSeries& s : series) {
        for (const Point& p : s.points) {
            if (!(p.x >= lower && p.x <= upper) || !std::isfinite(p.y)) continue;
            any = true;
            smallest = std::min(smallest, p.y);
            largest = std::max(largest, p.y);
        }
    }
    if (!any) return {-1, 2};
    const auto lo = static_cast<std::int64_t>(std::floor(smallest));
    // A flat spectrum lying exactly on a power would give an empty range; forcing at least one
    // decade keeps the division by hi - lo in draw() valid. All values at 2 give 2 to 3.
    const auto hi = std::max(static_cast<std::int64_t>(std::ceil(largest)), lo + 1);
    return {lo, hi};
}

// Leaves 30 points on the left for power labels, 6 on the right and 18 below for frequency labels.
// The top margin grows from 8 to 18 when band letters stand above the plot. A 300 by 200 chart
// with bands gets x 30, y 18, width 264, height 164. Sizes never fall below 1, which frequencyAt()
// needs for its division.
Rect PhoneSpectrumChart::plot(Size size) const {
    const double top = showsBands ? 18 : 8;
    return {30, top, std::max(size.width - 30 - 6, 1.0), std::max(size.height - top - 18, 1.0)};
}

// The inverse of the x mapping in draw(), for turning a position into a reading. Positions beside
// the plot are held at its edges. With a width of 300 and a range of 0 to 80 Hz, x = 162 is (162 -
// 30) / 264 = 0.5 of the way, so 40 Hz.
double PhoneSpectrumChart::frequencyAt(double x, Size size) const {
    const Rect p = plot(size);
    const double t = std::clamp((x - p.minX()) / p.width, 0.0, 1.0);
    return lower + (upper - lower) * t;
}

// Takes the plot rectangle rather than the full size. It has to be the one plot() returns for that
// size, or the drawn reading line and frequencyAt() would disagree. Bands go down first, then grid
// and labels, marks, curves, and the reading on top.
void PhoneSpectrumChart::draw(PhoneChartSurface& surface, const Rect& plot,
                              std::optional<double> readingAt) const {
    const auto [lo, hi] = decadeRange();
    const double span = std::max(upper - lower, 1e-9);
    const auto X = [&](double f) { return plot.minX() + (f - lower) / span * plot.width; };
    const auto Y = [&, lo = lo, hi = hi](double y) {
        return plot.minY() + (1 - (y - double(lo)) / double(hi - lo)) * plot.height;
    };
    if (showsBands) {
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const Band& band = bands[i];
            // Strict comparisons drop a band that merely touches the visible range, which would
            // have no width. A band that is partly visible is cut to the range: from 1 to 40 Hz
            // the first band runs from 1 to 4 and the last from 30 to 40, with the letter centred
            // on the visible part.
            if (!(band.lower < upper && band.upper > lower)) continue;
            const double x0 = X(std::max(band.lower, lower));
            const double x1 = X(std::min(band.upper, upper));
            surface.fill(rectPath({x0, plot.minY(), x1 - x0, plot.height}),
                         i % 2 == 0 ? ink::bandEven() : ink::bandOdd());
            surface.text(band.letter, PhoneChartFont::label, ink::label(), TextAnchor::centre,
                         {(x0 + x1) / 2, plot.minY() - 6});
        }
    }
    const DynamicColour grid = ink::grid();
    const DynamicColour tick = ink::tick();
    for (std::int64_t e = lo; e <= hi; ++e) {
        const double y = Y(double(e));
        surface.stroke(linePath({plot.minX(), y}, {plot.maxX(), y}), grid, 1);
        surface.text(powerOfTenLabel(e), PhoneChartFont::tick, tick, TextAnchor::trailing,
                     {plot.minX() - 5, y + 3.2});
    }
    for (const double f : xTicks) {
        if (!(f >= lower && f <= upper)) continue;
        surface.text(figures::tickLabelText(f), PhoneChartFont::tick, tick, TextAnchor::centre,
                     {X(f), plot.maxY() + 13});
    }
    surface.stroke(linePath({plot.minX(), plot.maxY()}, {plot.maxX(), plot.maxY()}), ink::axis(), 1);
    for (const Mark& mark : marks) {
        const double x = X(mark.frequency);
        surface.stroke(linePath({x, plot.minY()}, {x, plot.maxY()}), mark.colour,
                       StrokeStyle{1, LineCap::butt, LineJoin::miter, markDash(), 0});
    }
    // The clip reaches 1.8 points above and below the plot, more than half the 1.3 line width, so
    // a curve running along the top or bottom edge keeps its full thickness.
    surface.clip(rectPath({plot.minX(), plot.minY() - 1.8, plot.width, plot.height + 3.6}),
                 [&](PhoneChartSurface& s) {
                     for (const PhoneSpectrumSeries& line : series) {
                         Path path;
                         path.reserve(line.points.size());
                         bool started = false;
                         for (const Point& p : line.points) {
                             // A rejected point is skipped without lifting the pen, so the line
                             // joins its neighbours directly. PhoneLineChart behaves differently
                             // and breaks its line at a missing value.
                             if (!(p.x >= lower && p.x <= upper) || !std::isfinite(p.y)) continue;
                             const Point at{X(p.x), Y(p.y)};
                             if (started) {
                                 path.lineTo(at);
                             } else {
                                 path.moveTo(at);
                                 started = true;
                             }
                         }
                         // A single usable point leaves only a move in the path, which has no
                         // segment to stroke.
                         if (path.elements().size() < 2) continue;
                         s.stroke(path, line.colour, StrokeStyle{1.3, LineCap::butt, LineJoin::round, {}, 0});
                     }
                 });
    if (readingAt && std::isfinite(*readingAt)) {
        const double r = *readingAt;
        const double x = X(r);
        surface.stroke(linePath({x, plot.minY()}, {x, plot.maxY()}), ink::reading(), 1);
        // The 60 point pill is centred on the line but pushed back inside the plot, while the line
        // stays at the true position. In a plot from 30 to 294, a reading at x = 40 puts the pill
        // at 30, and one at x = 290 puts it at 234.
        const double p = std::min(plot.maxX() - 60, std::max(plot.minX(), x - 30));
        surface.fill(roundedRectPath({p, plot.minY() + 2, 60, 17}, 5), ink::reading());
        surface.text(fixedText(r, 1) + " Hz", PhoneChartFont::reading, ink::readingText(), TextAnchor::centre,
                     {p + 30, plot.minY() + 14});
    }
}

std::string PhoneSpectrumChart::accessibleName() const {
    return "Spectra of " + std::to_string(series.size()) + " channels";
}

std::string PhoneSpectrumChart::accessibleValue() const {
    return figures::tickLabelText(lower) + " to " + figures::tickLabelText(upper) + " Hz";
}

// ---- line ----

Rect PhoneLineChart::plot(Size size) const {
    return {left, 8, std::max(size.width - left - 6, 1.0), std::max(size.height - 8 - 18, 1.0)};
}

void PhoneLineChart::draw(PhoneChartSurface& surface, Size size) const {
    const Rect p = plot(size);
    // Equal limits would divide by zero in Y; the tiny floor keeps the result finite.
    const double range = std::max(maximum - minimum, 1e-9);
    const auto Y = [&](double v) { return p.minY() + p.height * (1 - (v - minimum) / range); };
    const DynamicColour grid = ink::grid();
    const DynamicColour tick = ink::tick();
    for (const double v : yTicks) {
        const double y = Y(v);
        surface.stroke(linePath({p.minX(), y}, {p.maxX(), y}), grid, 1);
        surface.text(format ? format(v) : figures::tickLabelText(v), PhoneChartFont::tick, tick,
                     TextAnchor::trailing, {p.minX() - 5, y + 3.2});
    }
    for (const Tick& t : xTicks) {
        // Labels at the two ends are aligned inwards, so they do not stick out past the plot as
        // centred ones would.
        const TextAnchor anchor = t.position <= 0.01   ? TextAnchor::leading
                                  : t.position >= 0.99 ? TextAnchor::trailing
                                                       : TextAnchor::centre;
        surface.text(t.label, PhoneChartFont::tick, tick, anchor,
                     {p.minX() + t.position * p.width, p.maxY() + 13});
    }
    surface.stroke(linePath({p.minX(), p.maxY()}, {p.maxX(), p.maxY()}), ink::axis(), 1);
    for (const Shade& shade : shades) {
        const double x0 = p.minX() + shade.from * p.width;
        // A shade whose end lies before its start gets zero width instead of a negative rectangle.
        const double w = std::max(p.minX() + shade.to * p.width - x0, 0.0);
        surface.fill(rectPath({x0, p.minY(), w, p.height}), shade.colour);
    }
    for (const PhoneLineSeries& s : series) {
        // Values are spread evenly from the left edge to the right edge, so the step is the width
        // divided by the count less one: of five values, index 2 falls in the middle. Treating the
        // count as at least 2 avoids dividing by zero for a single value.
        const double n = double(std::max<std::size_t>(s.values.size(), 2) - 1);
        std::vector<Point> run;
        // Draws the points gathered so far and empties the list, so every stretch between gaps
        // becomes its own line. The area, closed down to the bottom of the plot, is filled first
        // so that the line stays on top of it. A run of one point draws nothing but is still
        // cleared, or it would be joined to the next stretch.
        const auto drawRun = [&] {
            if (run.size() >= 2) {
                if (s.area) {
                    Path area;
                    area.moveTo(run.front());
                    for (std::size_t i = 1; i < run.size(); ++i) area.lineTo(run[i]);
                    area.lineTo({run.back().x, p.maxY()});
                    area.lineTo({run.front().x, p.maxY()});
                    area.close();
                    surface.fill(area, s.colour.withAlpha(0.1));
                }
                Path line;
                line.moveTo(run.front());
                for (std::size_t i = 1; i < run.size(); ++i) line.lineTo(run[i]);
                surface.stroke(line, s.colour,
                               StrokeStyle{s.width, LineCap::butt, LineJoin::round,
                                           s.dashed ? markDash() : std::vector<double>{}, 0});
            }
            run.clear();
        };
        for (std::size_t j = 0; j < s.values.size(); ++j) {
            if (finite(s.values[j])) {
                run.push_back({p.minX() + p.width * double(j) / n, Y(*s.values[j])});
            } else {
                drawRun();
            }
        }
        // The last run has no gap after it to trigger drawing, so it is finished here; for a
        // series that ends in a gap the list is already empty.
        drawRun();
    }
    for (const Mark& mark : marks) {
        const double x = p.minX() + mark.position * p.width;
        surface.stroke(linePath({x, p.minY()}, {x, p.maxY()}), mark.colour,
                       StrokeStyle{1, LineCap::butt, LineJoin::miter, markDash(), 0});
    }
}

std::string PhoneLineChart::accessibleName() const {
    return std::to_string(series.size()) + " lines over time";
}

// ---- bars ----

figures::FigureBars PhoneBarChart::figure() const {
    figures::FigureBars bars;
    bars.groups = groups;
    for (const PhoneBarSeries& s : series) bars.series.push_back({s.colour, s.values, std::nullopt});
    bars.scale = scale;
    bars.barWidth = barWidth;
    bars.look = phoneLook();
    bars.valueLabel = valueLabel ? valueLabel : figures::figureValueText;
    return bars;
}

// Lets a caller draw with figure kit calls on a chart surface. The adapter lives only for this
// call, so the callback must not keep the reference it receives.
void drawFigureKit(PhoneChartSurface& surface, const std::function<void(figures::Surface&)>& draw) {
    FigureSurfaceOnChart adapter(surface);
    draw(adapter);
}

void PhoneBarChart::draw(PhoneChartSurface& surface, Size size) const {
    FigureSurfaceOnChart adapter(surface);
    // The figure chooses its own light or dark colours, so it has to be told which look the target
    // surface uses.
    figure().draw(adapter, size.width, size.height, surface.dark());
}

std::string PhoneBarChart::accessibleName() const {
    std::string out;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) out += ", ";
        out += groups[i];
    }
    return out;
}

// ---- row bars ----

double PhoneRowBarChart::nameColumn() const {
    if (rows.empty()) return 34;
    double widest = 0;
    for (const PhoneRowBar& row : rows) widest = std::max(widest, PhoneChartFont::label.width(row.name));
    return std::max(34.0, widest + 6);
}

// Room right of the bars for the value texts, so a bar at full length still has space for its
// number. Rows with an upper value print no number and are left out of the measure. The sum is the
// 5 point gap before the text plus 1 to spare.
double PhoneRowBarChart::valueRoom() const {
    const PhoneChartFont valueFont = chartFontOf(phoneLook().valueFont);
    double widest = 0;
    for (const PhoneRowBar& row : rows)
        if (!row.upper) widest = std::max(widest, valueFont.width(valueText(row.value)));
    return std::max(34.0, widest + 5 + 1);
}

// Ticks that were given win, even an empty list. Otherwise they follow from the largest finite
// value, with the upper ends of ranges included; with no finite value the scale is made for 1.
std::vector<double> PhoneRowBarChart::scaleTicks() const {
    if (ticks) return *ticks;
    double largest = -std::numeric_limits<double>::infinity();
    bool any = false;
    for (const PhoneRowBar& row : rows) {
        for (const std::optional<double> v : {std::optional<double>(row.value), row.upper}) {
            if (finite(v)) {
                largest = std::max(largest, *v);
                any = true;
            }
        }
    }
    return figures::niceTickValues(any ? largest : 1);
}

// The last tick is taken as the end of the scale, so ticks must be in ascending order. The result
// is always positive, which x() depends on when it divides by it.
double PhoneRowBarChart::scaleTop(const std::vector<double>& t) const {
    if (t.empty()) return 1;
    return std::max(t.back(), 1e-9);
}

// Maps a value onto the track that starts at o and is t long, where c is the value at its end.
// With o = 40, t = 200 and c = 50, a value of 30 gives 40 + 200 * 0.6 = 160, and 70 is held at the
// end, 240.
double PhoneRowBarChart::x(double value, double o, double t, double c) const {
    double v = value;
    if (!(v > 0))
        v = 0;  // at or below zero, and NaN, stand at the start
    else if (v > c)
        v = c;
    return o + t * (v / c);
}

std::string PhoneRowBarChart::valueText(double value) const {
    return format ? format(value) : fixedText(value, 2);
}

void PhoneRowBarChart::draw(PhoneChartSurface& surface, double width) const {
    const figures::FigureBarsLook& look = phoneLook();
    const double o = nameColumn();
    const double t = std::max(width - o - valueRoom(), 0.0);
    const std::vector<double> tickValues = scaleTicks();
    const double c = scaleTop(tickValues);
    const double n = static_cast<double>(rows.size());
    const auto X = [&](double v) { return x(v, o, t, c); };
    // The tracks are drawn in a pass of their own, so that the grid lines lie over them and the
    // bars, drawn last, lie over both. Rows showing a range have no track.
    for (std::size_t j = 0; j < rows.size(); ++j) {
        if (rows[j].upper) continue;
        const double yc = (double(j) + 0.5) * kPitch;
        surface.fill(roundedRectPath({o, yc - 5, t, 10}, 5), look.panel);
    }
    for (const double v : tickValues) {
        const double xv = X(v);
        surface.stroke(linePath({xv, 0}, {xv, n * kPitch}), look.grid,
                       StrokeStyle{1, LineCap::butt, LineJoin::miter, look.dash, 0});
        surface.text(figures::tickLabelText(v), PhoneChartFont::tick, ink::tick(), TextAnchor::centre,
                     {xv, n * kPitch + 13});
    }
    const PhoneChartFont valueFont = chartFontOf(look.valueFont);
    for (std::size_t j = 0; j < rows.size(); ++j) {
        const PhoneRowBar& row = rows[j];
        const double yc = (double(j) + 0.5) * kPitch;
        surface.text(row.name, PhoneChartFont::label, ink::label(), TextAnchor::trailing, {o - 6, yc + 3.3});
        if (!row.upper) {
            // A bar is at least as long as it is high, 10 points, so its rounded ends of radius 5
            // stay whole; a value of zero therefore shows as a round dot at the start.
            const double w = std::max(X(row.value) - o, 10.0);
            surface.fill(roundedRectPath({o, yc - 5, w, 10}, 5),
                         {{row.colour.withAlpha(look.fade), 0}, {row.colour, 1}}, {o, yc}, {o + w, yc});
            surface.text(valueText(row.value), valueFont, row.colour, TextAnchor::leading,
                         {o + w + 5, yc + 3.3});
        } else {
            const double x0 = X(row.value);
            const double x1 = X(*row.upper);
            // With the ends in reverse order the connecting strip has no width, but both end dots
            // are still drawn at their own values.
            surface.fill(roundedRectPath({x0, yc - 3, std::max(x1 - x0, 0.0), 6}, 3),
                         row.colour.withAlpha(0.85));
            surface.fill(ellipsePath({x0 - 2.5, yc - 2.5, 5, 5}), row.colour);
            surface.fill(ellipsePath({x1 - 2.5, yc - 2.5, 5, 5}), row.colour);
        }
    }
}

std::string PhoneRowBarChart::accessibleName() const {
    std::string out;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        if (j > 0) out += ", ";
        out += rows[j].name + " " + valueText(rows[j].value);
        if (rows[j].upper) out += " to " + valueText(*rows[j].upper);
    }
    return out;
}

// ---- heat map ----

std::optional<Image> heatMapImage(const std::vector<std::vector<std::optional<double>>>& rows,
                                  const PhoneColourFunction& colour) {
    // The longest row sets the width. Shorter rows are allowed, and their missing cells on the
    // right stay transparent like any other gap.
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    if (rows.empty() || width == 0) return std::nullopt;
    const std::size_t height = rows.size();
    Image image;
    image.width = static_cast<std::int64_t>(width);
    image.height = static_cast<std::int64_t>(height);
    // All bytes start at zero, so a pixel that is never painted has alpha 0 and shows what lies
    // under the picture.
    image.bytes.assign(width * height * 4, 0);
    // Maps 0 to 1 onto 0 to 255 with rounding, so 0.5 becomes 127.5 and then 128. A component that
    // is not finite becomes 0, since converting it to an integer would have no defined result.
    const auto byte = [](double component) {
        const double c = std::isfinite(component) ? std::clamp(component, 0.0, 1.0) : 0.0;
        return static_cast<std::uint8_t>(std::lround(c * 255));
    };
    const auto paintRow = [&](std::size_t k) {
        std::uint8_t* line = image.bytes.data() + (height - 1 - k) * width * 4;
        const auto& row = rows[k];
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (!finite(row[i])) continue;
            const std::array<double, 3> rgb = colour(std::clamp(*row[i], 0.0, 1.0));
            std::uint8_t* px = line + i * 4;
            px[0] = byte(rgb[0]);
            px[1] = byte(rgb[1]);
            px[2] = byte(rgb[2]);
            px[3] = 255;
        }
    };
    // A big picture is coloured in bands of rows on the shared helper threads.
    constexpr std::size_t kBandPixels = 32768;
    if (width * height < 2 * kBandPixels) {
        for (std::size_t k = 0; k < height; ++k) paintRow(k);
    } else {
        // Each band holds about 32768 pixels in whole rows, and at least one row when a row alone
        // is wider. For 1000 by 100 pixels that is 32 rows a band and, rounded up, 4 bands, the
        // last with 4 rows.
        const std::size_t bandRows = std::max<std::size_t>(1, kBandPixels / width);
        const std::size_t bands = (height + bandRows - 1) / bandRows;
        // Bands write to separate rows of the image, so they need no lock. The colour function may
        // be called from several threads at once and must allow that. The block refers to local
        // variables, so it depends on run() returning only after every band is done.
        FramePool::shared().run(bands, [&](std::size_t band, unsigned) {
            for (std::size_t k = band * bandRows; k < std::min(height, (band + 1) * bandRows); ++k)
                paintRow(k);
        });
    }
    return image;
}

Rect PhoneHeatMap::picture(Size size) const {
    return {left, top, std::max(size.width - left - 4, 1.0), std::max(size.height - top - bottom, 1.0)};
}

void PhoneHeatMap::draw(PhoneChartSurface& surface, Size size) const {
    const Rect r = picture(size);
    // Drawn without interpolation, so each value stays a sharp cell and does not blend with its
    // neighbours or with transparent gaps.
    if (image && image->valid()) surface.image(*image, r, false);
    if (tag) {
        const double t = PhoneChartFont::tag.width(*tag);
        const Rect pill{r.minX() + 6, r.minY() + 6, t + 12, 16};
        surface.fill(roundedRectPath(pill, 8), ink::tagFill());
        surface.text(*tag, PhoneChartFont::tag, DynamicColour::same(Colour::white()), TextAnchor::leading,
                     {pill.minX() + 6, pill.midY() + 10 * 0.36});
    }
    // Position 0 is at the bottom and 1 at the top, matching heatMapImage(), which places row 0
    // lowest.
    for (const Tick& t : yTicks) {
        surface.text(t.label, strongY ? PhoneChartFont::label : PhoneChartFont::tick,
                     strongY ? ink::label() : ink::tick(), TextAnchor::trailing,
                     {r.minX() - 5, r.minY() + (1 - t.position) * r.height + 3.2});
    }
    for (const Tick& t : xTicks) {
        const TextAnchor anchor = t.position >= 0.99   ? TextAnchor::trailing
                                  : t.position <= 0.01 ? TextAnchor::leading
                                                       : TextAnchor::centre;
        surface.text(t.label, PhoneChartFont::tick, ink::tick(), anchor,
                     {r.minX() + t.position * r.width, r.maxY() + 13});
    }
    for (const Note& note : notes) {
        // The small bar starts 4 points above the picture and is 6 high, so it overlaps the upper
        // edge by 2 points.
        surface.fill(roundedRectPath({r.minX() + note.position * r.width - 1, r.minY() - 4, 2.5, 6}, 1),
                     note.colour);
    }
    for (const Mark& mark : marks) {
        const double x = r.minX() + mark.position * r.width;
        surface.stroke(linePath({x, r.minY()}, {x, r.maxY()}), mark.colour, 1.4);
        if (mark.label) {
            const Rect pill{x - 20, r.minY() + 3, 40, 15};
            surface.fill(roundedRectPath(pill, 4), mark.colour);
            surface.text(*mark.label, PhoneChartFont::markLabel, DynamicColour::same(Colour::white()),
                         TextAnchor::centre, {pill.midX(), pill.minY() + 11});
        }
    }
}

// ---- colour bar ----

void PhoneColourBar::draw(PhoneChartSurface& surface, double width) const {
    const Rect strip{0, topSpacing, std::max(width, 1.0), height};
    surface.fill(roundedRectPath(strip, 3), gradient, {strip.minX(), strip.midY()},
                 {strip.maxX(), strip.midY()});
    const PhoneChartFont font{10, FontWeight::regular, true};
    // The labels' baseline is the strip's lower edge plus a gap of 3 and the font size of 10.
    const double baseline = strip.maxY() + 3 + 10;
    const DynamicColour faint = ink::faintText();
    surface.text(low, font, faint, TextAnchor::leading, {0, baseline});
    if (middle) surface.text(*middle, font, faint, TextAnchor::centre, {width / 2, baseline});
    surface.text(high, font, faint, TextAnchor::trailing, {width, baseline});
}

// ---- matrix ----

double PhoneMatrixChart::labelColumn() const {
    double widest = 0;
    for (const std::string& row : rows) widest = std::max(widest, PhoneChartFont::matrixRow.width(row));
    return rows.empty() ? 62 : std::max(62.0, widest + 6);
}

// Tolerates a matrix with too few rows or with rows of unequal length: a place outside it reads as
// missing, just like a value that is not finite. The drawing and the accessible name both go
// through here, so they agree on what is missing.
std::optional<double> PhoneMatrixChart::value(std::size_t row, std::size_t column) const {
    if (row >= values.size() || column >= values[row].size()) return std::nullopt;
    const std::optional<double> v = values[row][column];
    if (!finite(v)) return std::nullopt;
    return v;
}

Colour PhoneMatrixChart::cellColour(double v) {
    constexpr std::array<double, 3> blue{0.13, 0.40, 0.67};
    constexpr std::array<double, 3> white{0.97, 0.97, 0.97};
    constexpr std::array<double, 3> red{0.70, 0.09, 0.17};
    const double t = (v - 1) / 3.2 + 0.5;
    const auto mix = [](const std::array<double, 3>& a, const std::array<double, 3>& b, double s) {
        return Colour{a[0] + s * (b[0] - a[0]), a[1] + s * (b[1] - a[1]), a[2] + s * (b[2] - a[2]), 1};
    };
    if (t <= 0) return mix(blue, blue, 0);
    if (t < 0.5) return mix(blue, white, 2 * t);
    if (t <= 1) return mix(white, red, 2 * (t - 0.5));
    return mix(red, red, 0);
}

void PhoneMatrixChart::draw(PhoneChartSurface& surface, double width) const {
    const double L = labelColumn();
    // The width left after the names is shared equally; counting at least one column avoids
    // dividing by zero. A width of 302 with names of 62 and three columns gives 80 each, of which
    // a cell fills 77 and leaves 1.5 free on either side.
    const double C = (width - L) / double(std::max<std::size_t>(columns.size(), 1));
    const PhoneChartFont headFont{10.5, FontWeight::semibold, false};
    const PhoneChartFont valueFont{12, FontWeight::semibold, true};
    const DynamicColour faint = ink::faintText();
    for (std::size_t j = 0; j < columns.size(); ++j)
        surface.text(columns[j], headFont, faint, TextAnchor::centre, {L + C * (double(j) + 0.5), 19});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double top = 33.0 * double(i) + 33;
        surface.text(rows[i], PhoneChartFont::matrixRow, ink::strongText(), TextAnchor::leading,
                     {0, top + 15 + 12 * 0.36});
        for (std::size_t j = 0; j < columns.size(); ++j) {
            const Rect cell{L + C * double(j) + 1.5, top, C - 3, 30};
            const std::optional<double> v = value(i, j);
            if (!v) {
                surface.fill(roundedRectPath(cell, 6), ink::card());
                continue;
            }
            surface.fill(roundedRectPath(cell, 6), DynamicColour::same(cellColour(*v)));
            const DynamicColour text =
                std::fabs(*v - 1) > 0.9 ? DynamicColour::same(Colour::white()) : ink::cellText();
            surface.text(fixedText(*v, 2), valueFont, text, TextAnchor::centre,
                         {cell.midX(), cell.midY() + 4});
        }
    }
}

std::string PhoneMatrixChart::accessibleName() const {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out += "; ";
        out += rows[i] + ": ";
        for (std::size_t j = 0; j < columns.size(); ++j) {
            if (j > 0) out += ", ";
            const std::optional<double> v = value(i, j);
            out += columns[j] + " " + (v ? fixedText(*v, 2) : std::string("none"));
        }
    }
    return out;
}

// ---- log-log ----

std::vector<Point> PhoneLogLogChart::visiblePoints() const {
    std::vector<Point> out;
    for (const Point& p : points)
        if (p.x >= 1 && p.x <= upper && std::isfinite(p.y)) out.push_back(p);
    return out;
}

std::optional<std::pair<double, double>> PhoneLogLogChart::powerRange() const {
    // An upper limit of 1 or less, or NaN, would make the axis length log10(upper) zero, negative
    // or undefined, so there is no range and draw() paints nothing.
    if (!(upper > 1)) return std::nullopt;
    const std::vector<Point> visible = visiblePoints();
    if (visible.empty()) return std::nullopt;
    double smallest = visible.front().y;
    double largest = visible.front().y;
    for (const Point& p : visible) {
        smallest = std::min(smallest, p.y);
        largest = std::max(largest, p.y);
    }
    // Rounds outwards to a multiple of 0.2 and adds another 0.2 as margin, which keeps dots off
    // the edges and the range above zero even for one point. Values from 0.5 to 1.3 become 0.4 and
    // 1.4, then 0.2 and 1.6.
    return std::pair{std::floor(smallest / 0.2) * 0.2 - 0.2, std::ceil(largest / 0.2) * 0.2 + 0.2};
}

void PhoneLogLogChart::draw(PhoneChartSurface& surface, Size size) const {
    const auto range = powerRange();
    if (!range) return;
    const std::vector<Point> visible = visiblePoints();
    const auto [lo, hi] = *range;
    const double span = std::max(hi - lo, 1e-9);
    const Rect p{34, 10, std::max(size.width - 34 - 8, 1.0), std::max(size.height - 10 - 20, 1.0)};
    const double decades = std::log10(upper);
    // Equal ratios take equal distances: with upper = 100 there are two decades, and 10 stands in
    // the middle. Frequencies below 1 are held at the left edge.
    const auto X = [&](double f) { return p.minX() + p.width * std::log10(std::max(f, 1.0)) / decades; };
    const auto Y = [&](double v) { return p.minY() + (1 - (v - lo) / span) * p.height; };
    const DynamicColour grid = ink::grid();
    const DynamicColour tick = ink::tick();
    // Whole powers inside [lo, hi] only: a tick outside the range would stand off the plot.
    for (double k = std::ceil(lo); k <= std::floor(hi); k += 1) {
        const double y = Y(k);
        surface.stroke(linePath({p.minX(), y}, {p.maxX(), y}), grid, 1);
        surface.text(powerOfTenLabel(static_cast<std::int64_t>(k)), PhoneChartFont::tick, tick,
                     TextAnchor::trailing, {p.minX() - 5, y + 3.2});
    }
    for (const double f : {1.0, 2.0, 5.0, 10.0, 20.0, 40.0, 80.0}) {
        if (f > upper) continue;
        surface.text(fixedText(f, 0), PhoneChartFont::tick, tick, TextAnchor::centre, {X(f), p.maxY() + 13});
    }
    surface.stroke(linePath({p.minX(), p.maxY()}, {p.maxX(), p.maxY()}), ink::axis(), 1);
    const auto dots = [&] {
        for (const Point& q : visible)
            surface.fill(ellipsePath({X(q.x) - 1.6, Y(q.y) - 1.6, 3.2, 3.2}), colour);
    };
    // The peak is drawn relative to the fitted line, so without a fit the chart ends with the dots
    // even when a peak is set.
    if (!fit) {
        dots();
        return;
    }
    // The fit is a straight line in these axes: the power exponent falls by fit->exponent for
    // every tenfold frequency. With offset 2 and exponent 1.5 it is 2 at 1 Hz and 0.5 at 10 Hz.
    const auto line = [&](double f) { return fit->offset - fit->exponent * std::log10(f); };
    const double bandX0 = X(fit->lower);
    surface.fill(rectPath({bandX0, p.minY(), X(fit->upper) - bandX0, p.height}), ink::fitBand());
    std::vector<Point> window;
    if (peak) {
        // The window is open at both ends and reaches a little further up than down: for a peak at
        // 10 it takes frequencies between 6.8 and 13.8.
        for (const Point& q : visible)
            if (q.x > peak->frequency - 3.2 && q.x < peak->frequency + 3.8) window.push_back(q);
        if (window.size() >= 2) {
            Path shape;
            shape.moveTo({X(window.front().x), Y(window.front().y)});
            for (std::size_t i = 1; i < window.size(); ++i) shape.lineTo({X(window[i].x), Y(window[i].y)});
            // The outline runs forward along the measured points and back along the fitted line,
            // enclosing the area between them. This needs the points in order of frequency. The
            // test before the decrement lets the unsigned index reach 0 without wrapping round.
            for (std::size_t i = window.size(); i-- > 0;)
                shape.lineTo({X(window[i].x), Y(line(window[i].x))});
            shape.close();
            surface.fill(shape, colour.withAlpha(0.16));
        }
    }
    dots();
    surface.stroke(linePath({X(fit->lower), Y(line(fit->lower))}, {X(fit->upper), Y(line(fit->upper))}),
                   ink::fitLine(), StrokeStyle{1.5, LineCap::butt, LineJoin::miter, {5, 3}, 0});
    if (peak) {
        // The label starts 0.62 of a decade above the fitted line and rises further if a point in
        // the window is higher, so it does not sit on the dots. The limit below keeps it from
        // leaving the plot at the top.
        double v = line(peak->frequency) + 0.62;
        for (const Point& q : window) v = std::max(v, q.y);
        surface.text(peak->label, PhoneChartFont::peak, colour, TextAnchor::centre,
                     {X(peak->frequency), std::max(p.minY() + 10.5, Y(v) - 4)});
    }
}

// ---- share bars ----

void PhoneShareBars::draw(PhoneChartSurface& surface, double width) const {
    double widest = 24;
    for (const Row& row : rows) widest = std::max(widest, PhoneChartFont::rowName.width(row.name));
    const double x0 = widest + 8;
    // What remains after the names is the bar, less a gap of 8 and 30 points for the percentage at
    // the right edge.
    const double b = std::max(width - x0 - 8 - 30, 1.0);
    const PhoneChartFont percentFont{11, FontWeight::regular, true};
    const DynamicColour label = ink::label();
    for (std::size_t j = 0; j < rows.size(); ++j) {
        const Row& row = rows[j];
        const double top = double(j) * kPitch + 2;
        // The middle of the 12 point bar plus 0.35 of the 10.5 point name font, which centres the
        // letters on the bar by eye.
        const double baseline = top + 6 + 3.675;
        surface.text(row.name, PhoneChartFont::rowName, label, TextAnchor::leading, {0, baseline});
        // Shares are weights and need not add up to 1: 2, 1 and 1 fill a half and two quarters.
        // Negative and non-finite ones count as nothing both here and when drawn. The floor on the
        // total leaves a row without any positive share empty instead of dividing by zero.
        double total = 0;
        for (const Share& s : row.shares) total += std::isfinite(s.share) && s.share > 0 ? s.share : 0;
        total = std::max(total, 1e-9);
        // The segments are plain rectangles laid end to end; clipping them to one rounded shape
        // rounds the outer corners only and leaves the inner joints straight.
        surface.clip(roundedRectPath({x0, top, b, 12}, 4), [&](PhoneChartSurface& clipped) {
            double x = x0;
            for (const Share& s : row.shares) {
                const double part = std::isfinite(s.share) && s.share > 0 ? s.share / total : 0;
                const double w = part * b;
                clipped.fill(rectPath({x, top, w, 12}), s.colour);
                x += w;
            }
        });
        // alpha is a fraction, so 0.42 is shown as 42%. It is printed as given and is not derived
        // from the shares.
        if (row.alpha && std::isfinite(*row.alpha))
            surface.text(fixedText(*row.alpha * 100, 0) + "%", percentFont, label, TextAnchor::trailing,
                         {width, baseline});
    }
}

}  // namespace nevo::compact::charts
