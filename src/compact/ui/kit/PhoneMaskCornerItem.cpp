/*
 * Fills the area between a square's corner and a quarter arc, and repaints when the radius or
 * colour really changes.
 */
#include "compact/ui/kit/PhoneMaskCornerItem.h"

#include <QPainter>
#include <QPainterPath>

PhoneMaskCornerItem::PhoneMaskCornerItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void PhoneMaskCornerItem::setRadius(double radius) {
    if (radius == radius_) return;
    radius_ = radius;
    emit radiusChanged();
    update();
}

void PhoneMaskCornerItem::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    emit colorChanged();
    update();
}

void PhoneMaskCornerItem::paint(QPainter* painter) {
    const double r = radius_;
    // Nothing would be visible, so the path is not built.
    if (r <= 0 || color_.alpha() == 0) return;
    // From the corner along the top edge, the arc of the round corner back to the left edge.
    QPainterPath corner;
    corner.moveTo(0, 0);
    corner.lineTo(r, 0);
    // Angles run counter-clockwise from three o'clock: with r = 20 the arc goes from (20, 0) to
    // (0, 20).
    corner.arcTo(QRectF(0, 0, 2 * r, 2 * r), 90, 90);
    corner.closeSubpath();
    painter->setRenderHint(QPainter::Antialiasing, antialiasing());
    painter->fillPath(corner, color_);
}

#include "moc_PhoneMaskCornerItem.cpp"
