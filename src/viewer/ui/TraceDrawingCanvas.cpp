/*
 * Paints pen and highlighter strokes as rounded paths over the plot area. The setters store what
 * to paint, request a repaint with update() and emit contentChanged. paint() clips to the plot and
 * runs paintStrokes() once in the light appearance and twice in the dark one, where highlighters
 * and pens need different composition modes.
 */
#include "viewer/ui/TraceDrawingCanvas.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

TraceDrawingCanvas::TraceDrawingCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAntialiasing(true);
}

void TraceDrawingCanvas::setLabelWidth(double width) {
    if (width == labelWidth_) return;
    labelWidth_ = width;
    update();
    emit contentChanged();
}

void TraceDrawingCanvas::setDark(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    update();
    emit contentChanged();
}

// There is no comparison with the old content, so every call repaints and notifies, unlike
// setLabelWidth() and setDark().
void TraceDrawingCanvas::setContent(std::vector<nevo::TraceDrawingStroke> strokes,
                                    std::vector<nevo::TraceDrawingRow> rows, double plotWidth,
                                    double windowStart, double windowDuration) {
    strokes_ = std::move(strokes);
    rows_ = std::move(rows);
    plotWidth_ = plotWidth;
    windowStart_ = windowStart;
    windowDuration_ = windowDuration;
    update();
    emit contentChanged();
}

void TraceDrawingCanvas::setContent(const TraceDrawingCanvasContent& content) {
    setContent(content.strokes, content.rows, content.plotWidth, content.windowStart, content.windowDuration);
}

TraceDrawingCanvasContent TraceDrawingCanvas::content() const {
    return {strokes_, rows_, plotWidth_, windowStart_, windowDuration_};
}

void TraceDrawingCanvas::paintStrokes(QPainter* painter, bool highlighters, bool pens,
                                      double highlighterOpacity) const {
    for (const nevo::TraceDrawingStroke& stroke : strokes_) {
        const bool highlighter = stroke.tool == nevo::TraceDrawingStroke::Tool::highlighter;
        // Empty strokes must be skipped here, as the path below starts from points.front().
        if ((highlighter && !highlighters) || (!highlighter && !pens) || stroke.points.empty()) continue;
        const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const nevo::TraceDrawingRow& r) {
            return r.id == stroke.anchorTraceID;
        });
        // A stroke whose anchor row is not displayed is not painted, though strokeCount() still
        // includes it.
        if (row == rows_.end()) continue;
        // Time maps to x across the plot, and y is a fraction of the row's height. With label
        // width 104, plot width 1000 and a window of 10 from time 10, t = 15 gives x = 604; y =
        // 0.5 in a row with top 40 and height 60 gives 70.
        const auto place = [&](const nevo::TraceDrawingPoint& p) {
            return QPointF(labelWidth_ + plotWidth_ * (p.t - windowStart_) / windowDuration_,
                           row->top + row->height * p.y);
        };
        QPainterPath path(place(stroke.points.front()));
        if (stroke.points.size() == 1) path.lineTo(place(stroke.points.front()));  // the caps paint a dot
        for (std::size_t i = 1; i < stroke.points.size(); ++i) path.lineTo(place(stroke.points[i]));
        const nevo::DrawingRgb rgb = nevo::screenColor(stroke.color, dark_);
        QColor color =
            QColor::fromRgbF(static_cast<float>(rgb.r), static_cast<float>(rgb.g), static_cast<float>(rgb.b));
        // Only highlighters take the opacity; pens stay opaque whatever is passed.
        if (highlighter) color.setAlphaF(static_cast<float>(highlighterOpacity));
        QPen pen(color, nevo::paintedWidth(stroke), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
    }
}

void TraceDrawingCanvas::paint(QPainter* painter) {
    // Guards the division by windowDuration_ in paintStrokes(); the negated form also turns away
    // NaN.
    if (!(plotWidth_ > 0) || !(windowDuration_ > 0)) return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Strokes may run past the window's edges; the clip keeps them out of the label column.
    painter->setClipRect(QRectF(labelWidth_, 0, plotWidth_, height()));
    if (!dark_) {
        paintStrokes(painter, true, true, lightHighlighterOpacity);
        return;
    }
    // Dark appearance: the highlighters first, lightened onto what lies under them, then the pens.
    painter->setCompositionMode(QPainter::CompositionMode_Screen);
    // Two passes put every pen above every highlighter, whereas the single light pass keeps the
    // order of the list.
    paintStrokes(painter, true, false, darkHighlighterOpacity);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintStrokes(painter, false, true, 1);
}

#include "moc_TraceDrawingCanvas.cpp"
