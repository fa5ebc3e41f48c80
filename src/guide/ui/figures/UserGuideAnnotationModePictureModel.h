#pragma once

// The constant inputs of the user guide's annotation-mode picture: a mock of the viewer in
// annotation mode built from the viewer's own views. The mode toolbar is the viewer's segment row
// fed with the mode buttons of this state, the traces are the viewer's painted rows fed with the
// six sample rows, the notice and the quick-annotation bubble are the viewer's, shown with a fixed
// text and a fixed draft. Nothing here reads a recording, a screen or a setting; nothing writes.

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "guide/figures/UserGuideDrawingShapes.h"
#include "viewer/ui/WaveformRowsItem.h"

// The viewer's mode buttons as the annotation-mode and drawing pictures show them: annotation
// mode on ("tag.fill", the target of `annotateButton`) or drawing mode on ("pencil.tip", the
// target of `drawButton`), every other button off. The maps are those of the viewer's toolbar.
QVariantList userGuideModeToolbar(bool drawing);

// Sample rows, each a polyline across `plot` (one row per row of the plot, top to bottom), as
// painted rows of the viewer: every point's height above its row's centre is a sample, drawn at
// one point per unit with positive values up, so each trace is drawn through its points. The
// rows item lies over the plot's width (its x 0 is plot.rect.x) from `itemTop` down.
WaveformRowsContent userGuideTraceRows(const std::vector<nevo::guide::figures::Polyline>& rows,
                                       const nevo::guide::figures::PlotGeometry& plot, double itemTop,
                                       const QColor& ink);

class UserGuideAnnotationModePictureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList modeSegments READ modeSegments CONSTANT)
    // "Fp1", "Fp2", "C3", "C4", "O1", "O2".
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    // The notice's text.
    Q_PROPERTY(QString hintText READ hintText CONSTANT)
    // The bubble's fixed draft: "Blink", an artefact of 1.6 s at 21.2 s, with three recent texts.
    Q_PROPERTY(QVariantMap draft READ draft CONSTANT)

public:
    explicit UserGuideAnnotationModePictureModel(QObject* parent = nullptr);

    QVariantList modeSegments() const { return userGuideModeToolbar(false); }
    QStringList labels() const;
    QString hintText() const;
    QVariantMap draft() const;

    // The viewer panel of `width` by `height`: plotX, plotY, plotWidth, plotHeight, rowHeight,
    // stretchStart, stretchEnd, markerX.
    Q_INVOKABLE QVariantMap geometry(double width, double height) const;
    // The six traces for a panel of that size, for a rows item laid over the plot's width and the
    // panel's whole height.
    Q_INVOKABLE WaveformRowsContent traces(double width, double height, const QColor& ink) const;
};
