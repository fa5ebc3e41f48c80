#include "analysispages/ui/ChartItem.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

#include "figures/FigureFiles.h"

ChartItem::ChartItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void ChartItem::setFigure(const ChartFigure& figure) {
    if (figure_ == figure) return;
    figure_ = figure;
    measure();
    update();
    emit figureChanged();
}

void ChartItem::setDark(bool dark) {
    if (dark_ == dark) return;
    dark_ = dark;
    update();
    emit darkChanged();
}

void ChartItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width()) measure();
}

void ChartItem::measure() {
    setImplicitWidth(std::max(0.0, figure_.contentWidth));
    if (!figure_.height || width() <= 0) {
        setImplicitHeight(0);
        return;
    }
    // Text metrics need a surface; a one-pixel raster gives one.
    nevo::figures::Raster probe(1, 1, 1);
    setImplicitHeight(std::max(0.0, figure_.height(probe.surface(), width())));
}

void ChartItem::paint(QPainter* painter) {
    if (!figure_.draw || width() <= 0 || height() <= 0) return;
    const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int pixelWidth = static_cast<int>(std::ceil(width() * scale));
    const int pixelHeight = static_cast<int>(std::ceil(height() * scale));
    nevo::figures::Raster raster(pixelWidth, pixelHeight, scale);
    figure_.draw(raster.surface(), width(), dark_);
    const std::uint8_t* pixels = raster.pixels();
    if (!pixels || raster.width() <= 0) return;
    QImage image(pixels, raster.width(), raster.height(), raster.stride(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    painter->drawImage(QPointF(0, 0), image);
}

#include "moc_ChartItem.cpp"
