#pragma once

// The compact window strip's rules for QML (singleton `PhoneWindowStripRules`): where the window
// is drawn, the tick labels under the strip and the strip's accessibility value. The drag itself
// is the owner's (its model keeps a `window_strip::Drag`).

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class PhoneWindowStripRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PhoneWindowStripRules(QObject* parent = nullptr);

    // {pointsPerSecond, left, width} of the window on a strip `stripWidth` points wide.
    Q_INVOKABLE QVariantMap layout(double start, double duration, double total, double stripWidth) const;
    // [{x, text}] of the labels under a strip `stripWidth` wide: 00:00 at the left, the length at the
    // right and the ticks between, each centred on its x.
    Q_INVOKABLE QVariantList labels(double total, double stripWidth) const;
    // A drag of a strip whose page passes both ends: {part ("whole", "leading", "trailing"), from}
    // at its first change, from where it started (`x` on a strip `stripWidth` wide) and the ends.
    Q_INVOKABLE QVariantMap beginEdgeDrag(double x, double start, double end, double total,
                                          double stripWidth) const;
    // Every change of it: the ends {start, end} after `translation` points; the whole window moves
    // the start from `from` unrounded (the page keeps its length by its own rule), an edge moves
    // in tenths of a second and stays 0.1 s from the other, inside the recording.
    Q_INVOKABLE QVariantMap edgeDragged(const QVariantMap& drag, double translation, double start, double end,
                                        double total, double stripWidth) const;
    // "01:00 to 01:30 of 20:00".
    Q_INVOKABLE QString accessibilityValue(double start, double duration, double total) const;
};
