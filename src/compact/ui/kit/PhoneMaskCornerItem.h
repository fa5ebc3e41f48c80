#pragma once

// One corner of `PhoneCornerMask` (`PhoneMaskCorner` of Nevoscan.Compact): a square `radius`
// points wide painted in `color` except for the quarter disc of that radius centred on its lower
// right corner, so that the round corner of what lies under it shows through. The mask turns
// each of its four into place. Painted rather than drawn as a Shape: in Qt 6.4 a Shape that leaves
// the window and comes back (a sheet's content on every close) can crash the next frame. Takes
// no input and is hidden from accessibility.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqml.h>

class PhoneMaskCornerItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhoneMaskCorner)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit PhoneMaskCornerItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    double radius() const { return radius_; }
    void setRadius(double radius);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

signals:
    void radiusChanged();
    void colorChanged();

private:
    double radius_ = 20;
    QColor color_ = Qt::transparent;
};
