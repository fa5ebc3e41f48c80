#pragma once

// The dark-blue ground with a faint grid drawn behind signal traces (`PhoneDarkGround` of
// Nevoscan.Compact): the base colour, a glow to the upper right, and lines every 24 points that
// fade out from a point left of the middle. Takes no input and is hidden from accessibility.

#include <QQuickPaintedItem>
#include <QtQml/qqml.h>

class PhoneDarkGroundItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhoneDarkGround)

public:
    explicit PhoneDarkGroundItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};
