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
    // "01:00 to 01:30 of 20:00".
    Q_INVOKABLE QString accessibilityValue(double start, double duration, double total) const;
};
