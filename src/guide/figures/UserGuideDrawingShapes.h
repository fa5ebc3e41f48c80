#pragma once

// The hand-drawn look of the guide's viewer pictures as point lists: the sample trace rows of the
// drawing picture with their three strokes (a highlight, a loop and an arrow) and the six trace
// rows of the annotation-mode picture, with the panel geometry both pictures lay them out in.
// Every shape is a pure function of its inputs; coordinates are picture points, y downwards.
//
// A shape is a list of polylines, each a sub-path that starts at its first point and runs in
// straight lines through the others. The curved pieces (the highlight's cubic and the arrow's
// quadratic shaft) are flattened here into `curveSegments` straight segments each, evenly spaced
// in the curve parameter: the strokes are painted like any freehand stroke of the viewer, which is
// a polyline of points.

#include <vector>

namespace nevo::guide::figures {

struct ShapePoint {
    double x = 0;
    double y = 0;

    bool operator==(const ShapePoint&) const = default;
};

using Polyline = std::vector<ShapePoint>;

struct ShapeRect {
    double x = 0;  // minimum x
    double y = 0;  // minimum y
    double width = 0;
    double height = 0;

    bool operator==(const ShapeRect&) const = default;
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
};

// The plot of a row-based shape: row r (from 0 at the top) is centred at
// rect.y + (r + 0.5) x rowHeight.
struct PlotGeometry {
    ShapeRect rect;
    double rowHeight = 0;

    bool operator==(const PlotGeometry&) const = default;
};

// Straight segments per flattened curve piece.
inline constexpr int curveSegments = 48;
// Points of one trace row of the drawing picture, of the loop and of one annotation-mode row.
inline constexpr int tracePathPoints = 421;
inline constexpr int strokeLoopPoints = 141;
inline constexpr int annotationTracePoints = 261;

struct TraceValue {
    double withRipple = 0;
    double withoutRipple = 0;

    bool operator==(const TraceValue&) const = default;
};

// The sample trace of row `row` at x in 0 ... 1: slow waves on every row, a burst of fast activity
// round x = 0.71 below row 5, a spike with an after-dip at x = 0.47 on row 5, an eye blink at
// x = 0.24 on rows 0 to 3 (deep on rows 0 and 1, shallow on 2 and 3), and a fine ripple on top.
TraceValue traceValue(int row, double x);

// Row `row`'s trace across the plot: 421 points whatever the width, x from the plot's left edge to
// its right edge in 420 equal steps, y = centre - 0.4 x rowHeight x value (with ripple), so
// positive values go up.
Polyline tracePath(int row, const PlotGeometry& plot);

// The highlight: one open cubic curve across rows 6 and 7, flattened (curveSegments + 1 points).
Polyline strokeCurve(const PlotGeometry& plot);

// An open, slightly spiralling loop round the rectangle's centre: 141 points that turn 1.09 times
// and end 5 % further out than they start. A rectangle of no size gives 141 copies of its centre.
Polyline strokeLoop(const ShapeRect& rect);

// The arrow: the curved shaft ending in the tip with the first barb (curveSegments + 2 points),
// then the second barb from the tip (2 points).
std::vector<Polyline> strokeArrow(const PlotGeometry& plot);

// ---- the drawing picture's traces area ----

// Rows of the drawing picture's traces area.
inline constexpr int drawingRows = 8;
// The plot of a traces area of `width` by `height`: x 44, y 12, width - 56 by height - 24, eight
// rows (34.5 points each at the 300-point height).
PlotGeometry drawingPlot(double width, double height);
// Where the loop goes: 0.09 of the plot's width by 2.15 rows, centred on the boundary between the
// first two rows at 0.24 of the plot's width (round the blink).
ShapeRect drawingLoopRect(const PlotGeometry& plot);

// ---- the annotation-mode picture's viewer panel ----

inline constexpr int annotationRows = 6;
struct AnnotationPanelGeometry {
    PlotGeometry plot;        // x 34, y 72, width - 34 by height - 80, six rows
    double stretchStart = 0;  // 0.13 of the plot's width
    double stretchEnd = 0;    // 0.32 of the plot's width
    double markerX = 0;       // 0.86 of the plot's width

    bool operator==(const AnnotationPanelGeometry&) const = default;
};
AnnotationPanelGeometry annotationPanelGeometry(double width, double height);

// Row `row`'s trace of the annotation-mode picture: 261 points across the plot, a blink at
// x = 0.245 on rows 0 and 1 (inside the dragged stretch) and a stronger 10-cycle rhythm on rows
// 4 and 5, at 0.42 of the row height per unit, positive up.
Polyline annotationTracePath(int row, const PlotGeometry& plot);

}  // namespace nevo::guide::figures
