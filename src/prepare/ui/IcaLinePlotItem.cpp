/*
 * Draws a series of numbers as a thin line inside a QML item. Setters store the input, signal the
 * change and ask for a repaint; paint() then has the strokes worked out for the current size.
 * Nothing is cached between paints, which is why a resize needs only update().
 */
#include "prepare/ui/IcaLinePlotItem.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

#include "prepare/PrepareICAReview.h"

IcaLinePlotItem::IcaLinePlotItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void IcaLinePlotItem::setValues(const QVariantList& values) {
    values_ = values;
    numbers_.clear();
    numbers_.reserve(static_cast<std::size_t>(values.size()));
    for (const auto& v : values) {
        bool ok = false;
        const double x = v.toDouble(&ok);
        // An unreadable entry becomes NaN instead of being dropped, so [1, "x", 3] still has 3 at
        // index 2 and the line breaks between.
        numbers_.push_back(ok ? x : std::numeric_limits<double>::quiet_NaN());
    }
    emit valuesChanged();
    update();
}

void IcaLinePlotItem::setColor(const QColor& color) {
    // An unchanged value emits nothing, which spares bindings and repaints.
    if (color_ == color) return;
    color_ = color;
    emit styleChanged();
    update();
}

void IcaLinePlotItem::setHasRange(bool on) {
    if (hasRange_ == on) return;
    hasRange_ = on;
    emit styleChanged();
    update();
}

void IcaLinePlotItem::setRangeLower(double v) {
    if (lower_ == v) return;
    lower_ = v;
    emit styleChanged();
    update();
}

void IcaLinePlotItem::setRangeUpper(double v) {
    if (upper_ == v) return;
    upper_ = v;
    emit styleChanged();
    update();
}

void IcaLinePlotItem::paint(QPainter* painter) {
    std::optional<nevo::prepare::ICAPlotRange> range;
    // An empty range leaves the fitting to the values.
    if (hasRange_) range = nevo::prepare::ICAPlotRange{lower_, upper_};
    const auto strokes = nevo::prepare::icaLinePlotStrokes(numbers_, width(), height(), range);
    QPen pen(color_, 1);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    for (const auto& stroke : strokes) {
        // One point has no segment to draw, so a lone value between two gaps stays invisible.
        if (stroke.size() < 2) continue;
        QPainterPath path(QPointF(stroke[0].x, stroke[0].y));
        for (std::size_t i = 1; i < stroke.size(); ++i) path.lineTo(stroke[i].x, stroke[i].y);
        painter->drawPath(path);
    }
}

#include "moc_IcaLinePlotItem.cpp"
