/*
 * Paints the ground in three passes, back to front: a flat fill, a radial glow and a masked grid.
 * The measures are fractions of the item's current width and height, so the picture stretches with
 * the item.
 */
#include "compact/ui/kit/PhoneDarkGroundItem.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "compact/kit/PhoneDrawings.h"

PhoneDarkGroundItem::PhoneDarkGroundItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

void PhoneDarkGroundItem::paint(QPainter* painter) {
    const double w = width();
    const double h = height();
    // An empty item must stop here, as the scales below divide by lengths derived from the width.
    if (w <= 0 || h <= 0) return;
    const QColor base(7, 11, 24);
    painter->fillRect(QRectF(0, 0, w, h), base);

    // The glow: an ellipse centred at (0.72 w, 0.3 h), 1.2 w across and 0.95 h high.
    {
        painter->save();
        const double d = 1.2 * w;
        painter->translate(0.72 * w, 0.3 * h);
        // Squeezes or stretches the circle into an ellipse: at 400 x 800, d is 480 and the scale
        // 760 / 480, so the radius is 480 across and 760 down.
        painter->scale(1, 0.95 * h / d);
        QRadialGradient glow(QPointF(0, 0), d);
        glow.setColorAt(0, QColor(22, 38, 77));
        glow.setColorAt(0.55, QColor(11, 20, 48));
        glow.setColorAt(1, base);
        // Beyond its radius the gradient continues in its last colour, the base, so the oversized
        // rectangle leaves no visible edge.
        painter->fillRect(QRectF(-4 * d, -4 * d, 8 * d, 8 * d), glow);
        painter->restore();
    }

    // The grid in a layer of its own, masked by an ellipse centred at (0.6 w, 0.5 h).
    QImage layer(QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    layer.fill(Qt::transparent);
    {
        // The scope ends this painter before the layer is drawn.
        QPainter grid(&layer);
        const QColor line(110, 150, 255,
                          static_cast<int>(std::round(255 * nevo::compact::phoneDarkGroundGridOpacity)));
        for (const double x : nevo::compact::phoneDarkGroundGridLines(w))
            grid.fillRect(QRectF(x, 0, 1, h), line);
        for (const double y : nevo::compact::phoneDarkGroundGridLines(h))
            grid.fillRect(QRectF(0, y, w, 1), line);
        // Keeps what is already drawn in proportion to the alpha painted next; the mask's colour
        // has no effect.
        grid.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        const double r = 0.9 * w;
        grid.translate(0.6 * w, 0.5 * h);
        grid.scale(1, 0.85 * h / r);
        QRadialGradient mask(QPointF(0, 0), r);
        mask.setColorAt(0, Qt::black);
        mask.setColorAt(1, Qt::transparent);
        grid.fillRect(QRectF(-4 * r, -4 * r, 8 * r, 8 * r), mask);
    }
    painter->drawImage(QPointF(0, 0), layer);
}

#include "moc_PhoneDarkGroundItem.cpp"
