#pragma once

// The constant inputs of the user guide's drawing picture: a mock of the viewer in drawing mode
// built from the viewer's own views. The mode toolbar is the viewer's segment row with the pencil
// on, the strip of drawing tools is the viewer's, shown inert with fixed settings, the eight
// sample traces are the viewer's painted rows and the three strokes (a highlight, a loop round
// the blink and an arrow) are the viewer's drawing canvas fed with fixed strokes. Nothing here
// reads a recording, a screen or a setting; nothing writes.

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "viewer/ui/TraceDrawingCanvas.h"
#include "viewer/ui/WaveformRowsItem.h"

// What the viewer's drawing strip reads of its tools, fixed: the pen in red at the medium width,
// drawing with the finger off, undo available and drawings in the window. Its actions do nothing.
class UserGuideDrawingStripSettings : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariantList toolItems READ toolItems CONSTANT)
    Q_PROPERTY(QVariantList colorItems READ colorItems NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList widthItems READ widthItems CONSTANT)
    Q_PROPERTY(QString tool READ tool CONSTANT)
    Q_PROPERTY(QString color READ color CONSTANT)
    Q_PROPERTY(QString width READ width CONSTANT)
    Q_PROPERTY(bool canUndo READ canUndo CONSTANT)
    Q_PROPERTY(bool hasWindowDrawings READ hasWindowDrawings CONSTANT)
    Q_PROPERTY(bool drawWithFinger READ drawWithFinger CONSTANT)
    Q_PROPERTY(bool hasTouchScreen READ hasTouchScreen CONSTANT)

public:
    explicit UserGuideDrawingStripSettings(QObject* parent = nullptr);

    QVariantList toolItems() const;
    QVariantList colorItems() const;
    QVariantList widthItems() const;
    QString tool() const { return QStringLiteral("pen"); }
    QString color() const { return QStringLiteral("red"); }
    QString width() const { return QStringLiteral("Medium"); }
    bool canUndo() const { return true; }
    bool hasWindowDrawings() const { return true; }
    bool drawWithFinger() const { return false; }
    bool hasTouchScreen() const { return false; }

    Q_INVOKABLE void chooseColor(const QString&) {}
    Q_INVOKABLE void undoDrawing() {}
    Q_INVOKABLE void clearWindowDrawings() {}

signals:
    void appearanceChanged();
};

class UserGuideDrawingPictureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList modeSegments READ modeSegments CONSTANT)
    Q_PROPERTY(UserGuideDrawingStripSettings* strip READ strip CONSTANT)
    // "Fp1", "Fp2", "F3", "F4", "C3", "C4", "O1", "O2".
    Q_PROPERTY(QStringList labels READ labels CONSTANT)

public:
    explicit UserGuideDrawingPictureModel(QObject* parent = nullptr);

    QVariantList modeSegments() const;
    UserGuideDrawingStripSettings* strip() const { return strip_; }
    QStringList labels() const;

    // The traces area of `width` by `height`: plotX, plotY, plotWidth, plotHeight, rowHeight and
    // the loop's rectangle loopX, loopY, loopWidth, loopHeight.
    Q_INVOKABLE QVariantMap geometry(double width, double height) const;
    // The eight traces, for a rows item laid over the plot's width and the area's whole height.
    Q_INVOKABLE WaveformRowsContent traces(double width, double height, const QColor& ink) const;
    // The highlight, the loop and the arrow, for a canvas over the whole area: the highlighter in
    // yellow, the pen in red (the loop) and blue (the arrow), both at the medium width.
    Q_INVOKABLE TraceDrawingCanvasContent strokes(double width, double height) const;

private:
    UserGuideDrawingStripSettings* strip_;
};
