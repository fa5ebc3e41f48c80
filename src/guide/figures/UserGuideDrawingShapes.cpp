/*
 * Computes the guide's sample traces and hand-drawn strokes as lists of points. A geometry
 * function first turns a picture size into a plot rectangle and row height; the path functions
 * then scale plot fractions and row numbers into that plot. The trace formulas and the strokes
 * share positions by plain numbers: the loop is placed round the blink at 0.24 and the arrow
 * points near the spike at 0.47, so moving one means moving the other. No state is kept between
 * calls.
 */
#include "guide/figures/UserGuideDrawingShapes.h"

#include <cmath>
#include <numbers>

namespace nevo::guide::figures {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// There is no factor of one half in the exponent, so `width` is the distance at which the bump has
// fallen to 1/e (about 0.37), not a standard deviation.
double gaussian(double x, double centre, double width) {
    const double u = (x - centre) / width;
    return std::exp(-u * u);
}

// X(f) and Y(k) of the stroke shapes: a fraction of the plot's width and a number of rows down.
struct PlotPoints {
    // Held by reference, so a PlotPoints must not outlive the plot it was made from.
    const PlotGeometry& plot;
    ShapePoint at(double f, double k) const {
        return {plot.rect.x + f * plot.rect.width, plot.rect.y + k * plot.rowHeight};
    }
};

// Appends points for t = 1/48 up to 1 and leaves out p0, which the caller must already have
// pushed. The points are taken by value because callers pass out.front(), a reference that would
// dangle if the vector grew.
void addCubic(Polyline& out, ShapePoint p0, ShapePoint c1, ShapePoint c2, ShapePoint p3) {
    for (int i = 1; i <= curveSegments; ++i) {
        const double t = static_cast<double>(i) / curveSegments;
        const double u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back({a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y});
    }
}

void addQuadratic(Polyline& out, ShapePoint p0, ShapePoint c, ShapePoint p2) {
    for (int i = 1; i <= curveSegments; ++i) {
        const double t = static_cast<double>(i) / curveSegments;
        const double u = 1 - t;
        const double a = u * u, b = 2 * u * t, d = t * t;
        out.push_back({a * p0.x + b * c.x + d * p2.x, a * p0.y + b * c.y + d * p2.y});
    }
}

}  // namespace

TraceValue traceValue(int row, double x) {
    const double r = row;
    double b = 0.2;
    double s = 0;
    if (row > 5)
        b = 0.4 * gaussian(x, 0.71, 0.11) + 0.3;
    else if (row == 5)
        s = 0.95 * gaussian(x, 0.47, 0.005) - 0.35 * gaussian(x, 0.481, 0.011);
    // The blink is subtracted below, so it dips downwards: at x = 0.24 row 0 is about -1.02 before
    // the ripple, which tracePath draws about 0.41 of a row below the centre.
    const double e = gaussian(x, 0.24, 0.022);
    const double k = row < 2 ? 1.05 : row < 4 ? 0.35 : 0;
    const double c =
        s + 0.25 * std::sin(twoPi * (1.6 * x + 0.31 * r)) + b * std::sin(twoPi * (12 * x + 0.13 * r)) - k * e;
    // Adding the whole number r shifts the phase by full turns, so the ripple is the same on every
    // row; the 0.31 and 0.13 factors above are what set the rows apart.
    return {c + 0.07 * std::sin(twoPi * (41 * x + r)), c};
}

Polyline tracePath(int row, const PlotGeometry& plot) {
    const double centre = plot.rect.y + (row + 0.5) * plot.rowHeight;
    const double amplitude = 0.4 * plot.rowHeight;
    constexpr int steps = tracePathPoints - 1;
    Polyline out;
    out.reserve(tracePathPoints);
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        out.push_back(
            {plot.rect.x + f * plot.rect.width, centre - amplitude * traceValue(row, f).withRipple});
    }
    return out;
}

Polyline strokeCurve(const PlotGeometry& plot) {
    const PlotPoints p{plot};
    Polyline out;
    out.reserve(curveSegments + 1);
    // The second coordinate counts rows from the plot's top edge, so 6.5 is the centre line of row
    // 6 and the curve weaves closely round it.
    out.push_back(p.at(0.585, 6.55));
    addCubic(out, out.front(), p.at(0.67, 6.43), p.at(0.76, 6.57), p.at(0.835, 6.46));
    return out;
}

Polyline strokeLoop(const ShapeRect& rect) {
    const double cx = rect.midX(), cy = rect.midY();
    const double rx = rect.width / 2, ry = rect.height / 2;
    constexpr int steps = strokeLoopPoints - 1;
    Polyline out;
    out.reserve(strokeLoopPoints);
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        // Starts at -2.3 radians, the upper left since y runs down, and turns clockwise on screen.
        // The extra 0.09 of a turn, about 32 degrees, makes the end overlap the start.
        const double t = f * twoPi * 1.09 - 2.3;
        // The radius grows by 0.05 over the whole path, while the two sine terms add a wobble of
        // at most 0.055 either way.
        const double rho = f * 0.05 + 1 + 0.035 * std::sin(3 * t) + 0.02 * std::sin(5 * t + 1);
        out.push_back({cx + rx * std::cos(t) * rho, cy + ry * std::sin(t) * rho});
    }
    return out;
}

std::vector<Polyline> strokeArrow(const PlotGeometry& plot) {
    const PlotPoints p{plot};
    const ShapePoint tip = p.at(0.462, 4.88);
    Polyline shaft;
    shaft.reserve(curveSegments + 2);
    shaft.push_back(p.at(0.385, 4.15));
    addQuadratic(shaft, shaft.front(), p.at(0.43, 4.2), tip);
    // The first barb continues the shaft's polyline from the tip. The second needs its own
    // polyline starting at the tip, or a line would join the two barb ends.
    shaft.push_back(p.at(0.447, 4.62));
    return {shaft, Polyline{tip, p.at(0.438, 4.86)}};
}

PlotGeometry drawingPlot(double width, double height) {
    const ShapeRect rect{44, 12, width - 56, height - 24};
    // 0.125 is one eighth, so it has to change together with drawingRows.
    return {rect, rect.height * 0.125};
}

ShapeRect drawingLoopRect(const PlotGeometry& plot) {
    const double width = 0.09 * plot.rect.width;
    // Centred one row down, the loop reaches 0.075 of a row above row 0 and as far below row 1.
    const double height = 2.15 * plot.rowHeight;
    const double cx = plot.rect.x + 0.24 * plot.rect.width;
    const double cy = plot.rect.y + plot.rowHeight;
    return {cx - width / 2, cy - height / 2, width, height};
}

AnnotationPanelGeometry annotationPanelGeometry(double width, double height) {
    const ShapeRect rect{34, 72, width - 34, height - 80};
    AnnotationPanelGeometry g;
    g.plot = {rect, rect.height / annotationRows};
    // These are picture coordinates with the plot's left edge included: at width 534 the plot is
    // 500 wide, the stretch runs from 99 to 194 and the marker stands at 464.
    g.stretchStart = rect.x + 0.13 * rect.width;
    g.stretchEnd = rect.x + 0.32 * rect.width;
    g.markerX = rect.x + 0.86 * rect.width;
    return g;
}

Polyline annotationTracePath(int row, const PlotGeometry& plot) {
    const double n = row;
    // Phase offsets in turns, which keep neighbouring rows from drawing the same waves.
    const double a = 0.13 * n, b = 0.31 * n;
    const double f = 0.42 * plot.rowHeight;
    const double u = row < 4 ? 0.25 : 0.55;
    const double centre = plot.rect.y + (n + 0.5) * plot.rowHeight;
    constexpr int steps = annotationTracePoints - 1;
    Polyline out;
    out.reserve(annotationTracePoints);
    for (int k = 0; k <= steps; ++k) {
        const double x = static_cast<double>(k) / steps;
        const double blink = row < 2 ? 0.9 * gaussian(x, 0.245, 0.025) : 0;
        const double v = 0.08 * std::sin(twoPi * (37 * x + n)) + u * std::sin(twoPi * (a + 10 * x)) +
                         0.3 * std::sin(twoPi * (b + 1.7 * x)) - blink;
        out.push_back({plot.rect.x + x * plot.rect.width, centre - f * v});
    }
    return out;
}

}  // namespace nevo::guide::figures
