/*
 * Draws generated sample traces as thin polylines over a transparent background. The setters
 * ignore an equal value and otherwise emit the one shared changed() signal, which schedules a
 * repaint. paint() then computes the rows afresh from the fields and the item's current size, so
 * no geometry is kept that could go stale.
 */
#include "compact/ui/guide/PGTracesItem.h"

#include <QPainter>
#include <QPainterPath>

#include "compact/guide/PhoneGuideTraces.h"

PGTracesItem::PGTracesItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setOpaquePainting(false);
    setAcceptedMouseButtons(Qt::NoButton);
    // One connection serves all four properties, so a new property that emits changed() is
    // repainted without further wiring.
    connect(this, &PGTracesItem::changed, this, [this] { update(); });
}

void PGTracesItem::setRows(int rows) {
    if (rows_ == rows) return;
    rows_ = rows;
    emit changed();
}

void PGTracesItem::setSeed(int seed) {
    if (seed_ == seed) return;
    seed_ = seed;
    emit changed();
}

void PGTracesItem::setAmplitude(double amplitude) {
    if (amplitude_ == amplitude) return;
    amplitude_ = amplitude;
    emit changed();
}

void PGTracesItem::setInk(const QColor& ink) {
    if (ink_ == ink) return;
    ink_ = ink;
    emit changed();
}

void PGTracesItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen(ink_);
    pen.setWidthF(1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    for (const auto& row : nevo::compact::pgTraceRows(
             width(), height(), {.rows = rows_, .seed = seed_, .amplitude = amplitude_})) {
        // A line needs two points, and front() on an empty row would be undefined.
        if (row.size() < 2) continue;
        QPainterPath path(QPointF(row.front().x, row.front().y));
        for (std::size_t k = 1; k < row.size(); ++k) path.lineTo(row[k].x, row[k].y);
        painter->drawPath(path);
    }
}

#include "moc_PGTracesItem.cpp"
