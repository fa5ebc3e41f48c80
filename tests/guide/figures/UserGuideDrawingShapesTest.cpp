// The guide pictures' hand-drawn shapes: the sample trace's blink and spike against values
// computed independently in Python, the point counts whatever the geometry, the strokes' ends and
// the degenerate loop.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "guide/figures/UserGuideDrawingShapes.h"

using namespace nevo::guide::figures;

namespace {

struct ValueCase {
    int row;
    double x;
    double withRipple;     // Python's value of the full formula
    double withoutRipple;  // and without the ripple term
    double baseline;       // without the ripple and without the blink or spike term
    double event;          // what the blink (negative: a dip) or the spike adds, by the formula's numbers
};

// The eye blink at x = 0.24 dips rows 0 and 1 by 1.05 and rows 2 and 3 by 0.35 and leaves the rest;
// the spike of row 5 at x = 0.47 adds 0.95 - 0.35 / e.
const std::vector<ValueCase> valueCases = {
    {0, 0.24, -1.079509409112316, -1.020406454327175, 0.029593545672825, -1.05},
    {1, 0.24, -1.3312283152927473, -1.2721253605076062, -0.2221253605076062, -1.05},
    {2, 0.24, -0.24871778236914902, -0.18961482758400805, 0.16038517241599195, -0.35},
    {3, 0.24, 0.019377947319221975, 0.0784809021043632, 0.4284809021043632, -0.35},
    {4, 0.24, -0.11720839677635866, -0.0581054419912177, -0.0581054419912177, 0},
    {5, 0.24, -0.19730582663070137, -0.13820287184556013, -0.13820287184556013, 0},
    {6, 0.24, -0.06257896825671533, -0.003476013471574335, -0.003476013471574335, 0},
    {7, 0.24, -0.432882793821474, -0.3737798390363327, -0.3737798390363327, 0},
    {5, 0.47, 1.321181433156421, 1.2517334040644075, 0.4304912084744124, 0.95 - 0.35 / std::exp(1.0)},
};

}  // namespace

TEST(UserGuideDrawingShapes, TraceValueCarriesTheBlinkOnTheFrontRowsAndTheSpikeOnRowFive) {
    for (const ValueCase& c : valueCases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " at " << c.x);
        const TraceValue v = traceValue(c.row, c.x);
        EXPECT_NEAR(v.withRipple, c.withRipple, 1e-12);
        EXPECT_NEAR(v.withoutRipple, c.withoutRipple, 1e-12);
        EXPECT_NEAR(v.withoutRipple - c.baseline, c.event, 1e-12);
    }
}

TEST(UserGuideDrawingShapes, PointCountsDoNotFollowTheGeometry) {
    for (const double width : {0.0, 1.0, 300.0, 784.0, 100000.0}) {
        SCOPED_TRACE(width);
        const PlotGeometry plot{{44, 12, width, 276}, 34.5};
        for (int row = 0; row < drawingRows; ++row)
            EXPECT_EQ(tracePath(row, plot).size(), static_cast<std::size_t>(tracePathPoints));
        for (int row = 0; row < annotationRows; ++row)
            EXPECT_EQ(annotationTracePath(row, plot).size(), static_cast<std::size_t>(annotationTracePoints));
        EXPECT_EQ(strokeLoop({10, 10, width, 40}).size(), static_cast<std::size_t>(strokeLoopPoints));
        EXPECT_EQ(strokeCurve(plot).size(), static_cast<std::size_t>(curveSegments + 1));
        const auto arrow = strokeArrow(plot);
        ASSERT_EQ(arrow.size(), 2u);
        EXPECT_EQ(arrow[0].size(), static_cast<std::size_t>(curveSegments + 2));
        EXPECT_EQ(arrow[1].size(), 2u);
    }
}

TEST(UserGuideDrawingShapes, TracePathSpansThePlotWithPositiveValuesUp) {
    const PlotGeometry plot{{44, 12, 784, 276}, 34.5};
    const Polyline path = tracePath(0, plot);
    EXPECT_DOUBLE_EQ(path.front().x, 44);
    EXPECT_DOUBLE_EQ(path.back().x, 44 + 784);
    EXPECT_DOUBLE_EQ(path[210].x, 44 + 392);
    // x = 0.24 is step 100.8: step 101 lies in the blink, which pulls row 0 down below its centre.
    const double centre = 12 + 0.5 * 34.5;
    EXPECT_DOUBLE_EQ(path[0].y, centre - 0.4 * 34.5 * traceValue(0, 0).withRipple);
    EXPECT_DOUBLE_EQ(path[101].y, centre - 0.4 * 34.5 * traceValue(0, 101.0 / 420).withRipple);
    EXPECT_GT(path[101].y, centre + 0.3 * 34.5);
    // Row 5's spike rises above its centre at x = 0.47 (step 197.4).
    const Polyline spiked = tracePath(5, plot);
    EXPECT_LT(spiked[197].y, 12 + 5.5 * 34.5 - 0.2 * 34.5);
}

TEST(UserGuideDrawingShapes, StrokesStartAndEndWhereTheirNumbersPutThem) {
    const PlotGeometry plot{{44, 12, 784, 276}, 34.5};
    const auto X = [&](double f) { return 44 + f * 784; };
    const auto Y = [&](double k) { return 12 + k * 34.5; };
    const Polyline curve = strokeCurve(plot);
    EXPECT_DOUBLE_EQ(curve.front().x, X(0.585));
    EXPECT_DOUBLE_EQ(curve.front().y, Y(6.55));
    EXPECT_NEAR(curve.back().x, X(0.835), 1e-9);
    EXPECT_NEAR(curve.back().y, Y(6.46), 1e-9);
    // The cubic's middle, B(1/2) = (p0 + 3 c1 + 3 c2 + p3) / 8.
    EXPECT_NEAR(curve[curveSegments / 2].x, (X(0.585) + 3 * X(0.67) + 3 * X(0.76) + X(0.835)) / 8, 1e-9);
    EXPECT_NEAR(curve[curveSegments / 2].y, (Y(6.55) + 3 * Y(6.43) + 3 * Y(6.57) + Y(6.46)) / 8, 1e-9);

    const auto arrow = strokeArrow(plot);
    const Polyline& shaft = arrow[0];
    EXPECT_DOUBLE_EQ(shaft.front().x, X(0.385));
    EXPECT_DOUBLE_EQ(shaft.front().y, Y(4.15));
    const ShapePoint tip = shaft[shaft.size() - 2];
    EXPECT_NEAR(tip.x, X(0.462), 1e-9);
    EXPECT_NEAR(tip.y, Y(4.88), 1e-9);
    EXPECT_DOUBLE_EQ(shaft.back().x, X(0.447));
    EXPECT_DOUBLE_EQ(shaft.back().y, Y(4.62));
    EXPECT_EQ(arrow[1].front(), (ShapePoint{X(0.462), Y(4.88)}));
    EXPECT_EQ(arrow[1].back(), (ShapePoint{X(0.438), Y(4.86)}));
}

TEST(UserGuideDrawingShapes, LoopSpiralsOutPastItsStartAndCollapsesWhenItHasNoSize) {
    // Python: the points for i = 0 and 140 of a 40 by 60 rectangle centred at (100, 50).
    const Polyline loop = strokeLoop({80, 20, 40, 60});
    EXPECT_NEAR(loop.front().x, 86.70981187938388, 1e-12);
    EXPECT_NEAR(loop.front().y, 27.68816023129029, 1e-12);
    EXPECT_NEAR(loop.back().x, 96.54080175899408, 1e-12);
    EXPECT_NEAR(loop.back().y, 18.5899719308487, 1e-12);

    const Polyline collapsed = strokeLoop({30, 40, 0, 0});
    ASSERT_EQ(collapsed.size(), static_cast<std::size_t>(strokeLoopPoints));
    for (const ShapePoint& p : collapsed) EXPECT_EQ(p, (ShapePoint{30, 40}));
}

TEST(UserGuideDrawingShapes, PanelGeometriesPlaceThePlotTheLoopAndTheStretch) {
    const PlotGeometry plot = drawingPlot(808, 300);
    EXPECT_EQ(plot.rect, (ShapeRect{44, 12, 752, 276}));
    EXPECT_DOUBLE_EQ(plot.rowHeight, 34.5);
    const ShapeRect loop = drawingLoopRect(plot);
    EXPECT_DOUBLE_EQ(loop.midX(), 44 + 0.24 * 752);
    EXPECT_DOUBLE_EQ(loop.midY(), 12 + 34.5);  // the boundary between the first two rows
    EXPECT_DOUBLE_EQ(loop.width, 0.09 * 752);
    EXPECT_DOUBLE_EQ(loop.height, 2.15 * 34.5);

    const AnnotationPanelGeometry panel = annotationPanelGeometry(628, 320);
    EXPECT_EQ(panel.plot.rect, (ShapeRect{34, 72, 594, 240}));
    EXPECT_DOUBLE_EQ(panel.plot.rowHeight, 40);
    EXPECT_DOUBLE_EQ(panel.stretchStart, 34 + 0.13 * 594);
    EXPECT_DOUBLE_EQ(panel.stretchEnd, 34 + 0.32 * 594);
    EXPECT_DOUBLE_EQ(panel.markerX, 34 + 0.86 * 594);
    // The blink of the two frontal rows (x = 0.245) lies inside the stretch, and pulls them down.
    const Polyline fp1 = annotationTracePath(0, panel.plot);
    const ShapePoint blink = fp1[64];  // x = 64 / 260 = 0.246
    EXPECT_GT(blink.x, panel.stretchStart);
    EXPECT_LT(blink.x, panel.stretchEnd);
    EXPECT_GT(blink.y, 72 + 20 + 0.42 * 40 * 0.5);
    EXPECT_DOUBLE_EQ(fp1.back().x, 34 + 594);
}
