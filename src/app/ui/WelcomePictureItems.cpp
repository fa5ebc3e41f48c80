/*
 * Paints two pictures with QPainter, both recomputed from the item's current size on each paint.
 * The traces item asks for ready-made point lists in item coordinates and strokes them one by one.
 * The spectrum item draws in a fixed coordinate space of its own and lets the painter's transform
 * fit it to the item. Size and colour changes only schedule a repaint through update(), so no
 * geometry is kept between paints.
 */
#include "app/ui/WelcomePictureItems.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/WelcomePictures.h"

namespace wp = nevo::app::welcome_pictures;

WelcomeTracesItem::WelcomeTracesItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // update() schedules a paint instead of painting at once, so a resize that changes width and
    // height together needs just one.
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void WelcomeTracesItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    for (const wp::Trace& trace : wp::traces(width(), height())) {
        // front() below is undefined on an empty list, so a trace without points must be left out
        // first.
        if (trace.points.empty()) continue;
        QPainterPath path;
        path.moveTo(trace.points.front().x, trace.points.front().y);
        for (std::size_t i = 1; i < trace.points.size(); ++i)
            path.lineTo(trace.points[i].x, trace.points[i].y);
        const wp::Color& c = wp::traceColors[trace.colorIndex];
        QPen pen(QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                                  static_cast<float>(trace.opacity)));
        pen.setWidthF(1.15);
        painter->strokePath(path, pen);
    }
}

WelcomeSpectrumItem::WelcomeSpectrumItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void WelcomeSpectrumItem::setBlue(const QColor& color) {
    // Setting the same colour again emits nothing and repaints nothing. Both colours share
    // colorsChanged, so a real change makes QML bindings on either one read again.
    if (blue_ == color) return;
    blue_ = color;
    emit colorsChanged();
    update();
}

void WelcomeSpectrumItem::setGreen(const QColor& color) {
    if (green_ == color) return;
    green_ = color;
    emit colorsChanged();
    update();
}

void WelcomeSpectrumItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const wp::Placement place = wp::spectrumPlacement(width(), height());
    // The offset has to come before the scale, so that it stays in item units: with dx 10 and
    // scale 2, x 20 lands at 10 + 2 * 20 = 50. In the other order it would land at 60.
    painter->translate(place.dx, place.dy);
    painter->scale(place.scale, place.scale);

    const auto withAlpha = [](QColor c, double a) {
        c.setAlphaF(static_cast<float>(a));
        return c;
    };
    painter->fillRect(QRectF(122, 18, 70, 150), withAlpha(green_, 0.10));

    QPainterPath line;
    line.moveTo(20, 40);
    line.cubicTo(60, 70, 90, 120, 120, 130);
    line.cubicTo(135, 135, 145, 60, 160, 62);
    line.cubicTo(175, 64, 182, 140, 200, 148);
    line.cubicTo(240, 158, 280, 165, 322, 170);
    // The area is a copy, so the edges that close it down to y 180 are filled but never stroked
    // with the curve.
    QPainterPath area = line;
    area.lineTo(322, 180);
    area.lineTo(20, 180);
    area.closeSubpath();
    painter->fillPath(area, withAlpha(blue_, 0.10));
    QPen pen(blue_);
    pen.setWidthF(2.4);
    painter->strokePath(line, pen);

    QFont font;
    font.setPixelSize(11);  // 11.5 pt: whole pixels only
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    const struct {
        const char* text;
        double x;
        bool alpha;
    } labels[] = {{"Delta", 40, false}, {"Theta", 95, false}, {"Alpha", 145, true}, {"Beta", 220, false}};
    for (const auto& label : labels) {
        painter->setPen(label.alpha ? green_ : QColor(133, 139, 150));
        painter->drawText(QPointF(label.x, 200), QString::fromLatin1(label.text));  // on the baseline
    }
}

#include "moc_WelcomePictureItems.cpp"
