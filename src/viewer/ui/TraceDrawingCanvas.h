#pragma once

#include <QQuickPaintedItem>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "model/viewer/ViewerRecords.h"
#include "viewer/tools/TraceDrawing.h"

// What the canvas paints, as one value: the strokes in order, the displayed rows, the plot's width
// and the window.
struct TraceDrawingCanvasContent {
    Q_GADGET
    QML_VALUE_TYPE(traceDrawingCanvasContent)

public:
    std::vector<nevo::TraceDrawingStroke> strokes;
    std::vector<nevo::TraceDrawingRow> rows;
    double plotWidth = 0;
    double windowStart = 0;
    double windowDuration = 0;

    bool operator==(const TraceDrawingCanvasContent&) const = default;
};
Q_DECLARE_METATYPE(TraceDrawingCanvasContent)

// The strokes of the visible window painted over the traces, a layer of its own so that a live
// stroke repaints only this item and never the waveform rows below. It covers the whole trace
// area (the label column included) and paints only inside the plot, right of `labelWidth`. Rows
// are given in item coordinates (already moved by the rows' scroll offset), so a stroke stays on
// its row when the rows scroll. It takes no input and is hidden from assistive technologies.
// The viewer's tools hand it the window's strokes; a still picture (the user guide's figures)
// binds `content` to constant strokes instead.
class TraceDrawingCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double labelWidth READ labelWidth WRITE setLabelWidth NOTIFY contentChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY contentChanged)
    Q_PROPERTY(TraceDrawingCanvasContent content READ content WRITE setContent NOTIFY contentChanged)
    // Strokes painted by the last paint, for tests and tools.
    Q_PROPERTY(int strokeCount READ strokeCount NOTIFY contentChanged)
public:
    explicit TraceDrawingCanvas(QQuickItem* parent = nullptr);

    double labelWidth() const { return labelWidth_; }
    void setLabelWidth(double width);
    bool dark() const { return dark_; }
    void setDark(bool dark);
    int strokeCount() const { return static_cast<int>(strokes_.size()); }

    // What to paint: the strokes in order, the displayed rows, the plot's width and the window.
    void setContent(std::vector<nevo::TraceDrawingStroke> strokes, std::vector<nevo::TraceDrawingRow> rows,
                    double plotWidth, double windowStart, double windowDuration);
    void setContent(const TraceDrawingCanvasContent& content);
    TraceDrawingCanvasContent content() const;

    void paint(QPainter* painter) override;

    static constexpr double lightHighlighterOpacity = 0.38;
    static constexpr double darkHighlighterOpacity = 0.65;

signals:
    void contentChanged();

private:
    void paintStrokes(QPainter* painter, bool highlighters, bool pens, double highlighterOpacity) const;

    std::vector<nevo::TraceDrawingStroke> strokes_;
    std::vector<nevo::TraceDrawingRow> rows_;
    double labelWidth_ = 104;
    double plotWidth_ = 0;
    double windowStart_ = 0;
    double windowDuration_ = 0;
    bool dark_ = false;
};
