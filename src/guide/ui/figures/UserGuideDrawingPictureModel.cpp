/*
 * Supplies the mock of the viewer in drawing mode: mode buttons, tool strip, traces and three
 * sample drawings. The toolbar and the trace rows come from the helpers shared with the
 * annotation-mode picture, and the strip's items from the viewer's tools model. geometry, traces
 * and strokes each recompute the plot from drawingPlot, so they line up only when called with the
 * same width and height.
 */
#include "guide/ui/figures/UserGuideDrawingPictureModel.h"

#include "guide/figures/UserGuideDrawingShapes.h"
#include "guide/ui/figures/UserGuideAnnotationModePictureModel.h"
#include "kit/ui/KitPaletteObject.h"
#include "viewer/tools/TraceDrawing.h"
#include "viewer/ui/ViewerToolsModel.h"

namespace figures = nevo::guide::figures;

// Passes the palette's appearance change on as this object's own signal. With this as the
// receiver, Qt drops the connection when the object is destroyed.
UserGuideDrawingStripSettings::UserGuideDrawingStripSettings(QObject* parent) : QObject(parent) {
    connect(KitPaletteObject::instance(), &KitPaletteObject::appearanceChanged, this,
            &UserGuideDrawingStripSettings::appearanceChanged);
}

QVariantList UserGuideDrawingStripSettings::toolItems() const {
    return ViewerToolsModel::toolItems();
}

QVariantList UserGuideDrawingStripSettings::colorItems() const {
    return ViewerToolsModel::colorItems();
}

QVariantList UserGuideDrawingStripSettings::widthItems() const {
    return ViewerToolsModel::widthItems();
}

// The strip settings are a child of this model, so they are deleted with it and must not be
// deleted separately.
UserGuideDrawingPictureModel::UserGuideDrawingPictureModel(QObject* parent)
    : QObject(parent), strip_(new UserGuideDrawingStripSettings(this)) {}

QVariantList UserGuideDrawingPictureModel::modeSegments() const {
    return userGuideModeToolbar(true);
}

QStringList UserGuideDrawingPictureModel::labels() const {
    return {QStringLiteral("Fp1"), QStringLiteral("Fp2"), QStringLiteral("F3"), QStringLiteral("F4"),
            QStringLiteral("C3"),  QStringLiteral("C4"),  QStringLiteral("O1"), QStringLiteral("O2")};
}

// The loop's rectangle comes from the same call that strokes uses for the red loop, so anything
// placed by these values matches the drawn line.
QVariantMap UserGuideDrawingPictureModel::geometry(double width, double height) const {
    const figures::PlotGeometry plot = figures::drawingPlot(width, height);
    const figures::ShapeRect loop = figures::drawingLoopRect(plot);
    return {{QStringLiteral("plotX"), plot.rect.x},
            {QStringLiteral("plotY"), plot.rect.y},
            {QStringLiteral("plotWidth"), plot.rect.width},
            {QStringLiteral("plotHeight"), plot.rect.height},
            {QStringLiteral("rowHeight"), plot.rowHeight},
            {QStringLiteral("loopX"), loop.x},
            {QStringLiteral("loopY"), loop.y},
            {QStringLiteral("loopWidth"), loop.width},
            {QStringLiteral("loopHeight"), loop.height}};
}

WaveformRowsContent UserGuideDrawingPictureModel::traces(double width, double height,
                                                         const QColor& ink) const {
    const figures::PlotGeometry plot = figures::drawingPlot(width, height);
    // Stops before any path is made for a panel without a usable size; NaN fails these comparisons
    // too.
    if (!(plot.rect.width > 0) || !(plot.rowHeight > 0)) return {};
    std::vector<figures::Polyline> rows;
    for (int i = 0; i < figures::drawingRows; ++i) rows.push_back(figures::tracePath(i, plot));
    // An item top of 0 means the rows item starts at the panel's top edge, so each row's top still
    // includes the plot's own offset.
    return userGuideTraceRows(rows, plot, 0, ink);
}

TraceDrawingCanvasContent UserGuideDrawingPictureModel::strokes(double width, double height) const {
    const figures::PlotGeometry plot = figures::drawingPlot(width, height);
    TraceDrawingCanvasContent content;
    // Both sizes are divisors in the point conversion below, so an empty plot returns content
    // without rows or strokes.
    if (!(plot.rect.width > 0) || !(plot.rect.height > 0)) return content;
    // One row over the whole plot and a window of 1 s across it: a point's time is its fraction
    // of the plot's width and its y its fraction of the plot's height.
    content.rows = {{"plot", plot.rect.y, plot.rect.height}};
    content.plotWidth = plot.rect.width;
    content.windowStart = 0;
    content.windowDuration = 1;
    const double medium = nevo::strokeWidth(nevo::TraceDrawingWidth::medium);
    // Appends one stroke, turning panel coordinates into fractions of the plot. With the plot at x
    // 50 and 400 wide, a point at x 150 gets the time (150 - 50) / 400 = 0.25.
    const auto stroke = [&](nevo::TraceDrawingStroke::Tool tool, const char* colour,
                            const figures::Polyline& line) {
        nevo::TraceDrawingStroke s;
        s.tool = tool;
        s.color = colour;
        s.width = medium;
        // Must be the same name as the single row above, since it ties the stroke to that row.
        s.anchorTraceID = "plot";
        s.points.reserve(line.size());
        for (const figures::ShapePoint& p : line)
            s.points.push_back(
                {(p.x - plot.rect.x) / plot.rect.width, (p.y - plot.rect.y) / plot.rect.height});
        content.strokes.push_back(std::move(s));
    };
    using Tool = nevo::TraceDrawingStroke::Tool;
    stroke(Tool::highlighter, "yellow", figures::strokeCurve(plot));
    stroke(Tool::pen, "red", figures::strokeLoop(figures::drawingLoopRect(plot)));
    // The arrow comes as several polylines. Each becomes a stroke of its own, because joining them
    // would draw a line from the end of one piece to the start of the next.
    for (const figures::Polyline& piece : figures::strokeArrow(plot)) stroke(Tool::pen, "blue", piece);
    return content;
}

#include "moc_UserGuideDrawingPictureModel.cpp"
