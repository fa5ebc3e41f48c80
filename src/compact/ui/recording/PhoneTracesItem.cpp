/*
 * Paints a page's preview traces as stroked paths. A page swap, a `tracesChanged` from the current
 * page and a size change each only schedule a repaint, and `paint` reads the page's traces afresh
 * every time.
 */
#include "compact/ui/recording/PhoneTracesItem.h"

#include <QPainter>
#include <QPainterPath>

#include "compact/recording/PhoneRecordingPreview.h"

namespace preview = nevo::compact::preview;

PhoneTracesItem::PhoneTracesItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setOpaquePainting(false);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void PhoneTracesItem::setPage(PhoneRecordingPageModel* page) {
    if (page == page_) return;
    // The old page's connection goes before the pointer changes, so a replaced page no longer
    // triggers repaints here. With a null page no new one is made, and the next paint draws
    // nothing.
    disconnect(tracesConnection_);
    page_ = page;
    if (page_)
        tracesConnection_ =
            connect(page_, &PhoneRecordingPageModel::tracesChanged, this, [this] { update(); });
    emit pageChanged();
    update();
}

void PhoneTracesItem::paint(QPainter* painter) {
    int lines = 0;
    const auto traces = page_ ? page_->traces() : nullptr;
    if (traces && width() > 0 && height() > 0) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        for (const auto& line : preview::previewPolylines(*traces, page_->tracesStart(),
                                                          preview::kWindowSeconds, width(), height())) {
            if (line.xs.empty()) continue;
            QPainterPath path;
            path.moveTo(line.xs[0], line.ys[0]);
            for (std::size_t k = 1; k < line.xs.size(); ++k) path.lineTo(line.xs[k], line.ys[k]);
            QPen pen(QColor::fromRgb(preview::previewColour(line.colour)), 1.1);
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setCapStyle(Qt::RoundCap);
            painter->strokePath(path, pen);
            ++lines;
        }
    }
    // `drawn` is emitted only when the count differs from the last paint: three lines after three
    // stay silent. No page, no traces or a zero size counts as 0.
    if (lines != drawnLines_) {
        drawnLines_ = lines;
        emit drawn();
    }
}

#include "moc_PhoneTracesItem.cpp"
