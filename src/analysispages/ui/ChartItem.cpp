#include "analysispages/ui/ChartItem.h"

#include <QMetaObject>
#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "base/BackgroundTask.h"
#include "figures/FigureFiles.h"
#include "kit/ui/GuiThreadExecutor.h"

namespace {

// The figure drawn into a raster of the given pixel size; the image keeps the raster's pixels and
// frees them with its last copy.
QImage drawnImage(const ChartFigure& figure, double width, int pixelWidth, int pixelHeight, double scale,
                  bool dark) {
    auto raster = std::make_unique<nevo::figures::Raster>(pixelWidth, pixelHeight, scale);
    figure.draw(raster->surface(), width, dark);
    const std::uint8_t* pixels = raster->pixels();
    if (!pixels || raster->width() <= 0) return {};
    nevo::figures::Raster* kept = raster.release();
    QImage image(
        pixels, kept->width(), kept->height(), kept->stride(), QImage::Format_ARGB32_Premultiplied,
        [](void* r) { delete static_cast<nevo::figures::Raster*>(r); }, kept);
    image.setDevicePixelRatio(scale);
    return image;
}

// The images items with `cachesImage` showed, by figure, width, pixel size, ratio and look, the least
// recently shown dropped past the budget. An entry holds its figure only weakly: once the figure is
// gone (a new result replaced it) the entry can never be asked for again and is dropped. Items paint
// during the scene graph's synchronisation, which may run on the render thread: hence the lock.
class ChartImageCache {
public:
    struct Key {
        const int* identity = nullptr;
        double width = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
        double scale = 1;
        bool dark = false;
        bool operator==(const Key&) const = default;
    };
    static ChartImageCache& shared() {
        static ChartImageCache cache;
        return cache;
    }
    QImage find(const Key& key) {
        std::lock_guard lock(mutex_);
        dropGone();
        for (Entry& e : entries_)
            if (e.key == key) {
                e.used = ++clock_;
                return e.image;
            }
        return {};
    }
    void store(const Key& key, const std::shared_ptr<const int>& identity, QImage image) {
        if (image.isNull() || !identity) return;
        std::lock_guard lock(mutex_);
        dropGone();
        std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
        entries_.push_back({key, identity, std::move(image), ++clock_});
        while (bytes() > budget && entries_.size() > 1)
            entries_.erase(std::min_element(entries_.begin(), entries_.end(),
                                            [](const Entry& a, const Entry& b) { return a.used < b.used; }));
    }
    std::pair<int, qsizetype> size() {
        std::lock_guard lock(mutex_);
        dropGone();
        return {int(entries_.size()), bytes()};
    }

private:
    static constexpr qsizetype budget = 48 * 1024 * 1024;
    struct Entry {
        Key key;
        std::weak_ptr<const int> identity;
        QImage image;
        quint64 used = 0;
    };
    void dropGone() {
        std::erase_if(entries_, [](const Entry& e) { return e.identity.expired(); });
    }
    qsizetype bytes() const {
        qsizetype n = 0;
        for (const Entry& e : entries_) n += e.image.sizeInBytes();
        return n;
    }
    std::mutex mutex_;
    std::vector<Entry> entries_;
    quint64 clock_ = 0;
};

ChartImageCache::Key cacheKey(const std::shared_ptr<const int>& identity, double width, int pixelWidth,
                              int pixelHeight, double scale, bool dark) {
    return {identity.get(), width, pixelWidth, pixelHeight, scale, dark};
}

}  // namespace

std::pair<int, qsizetype> ChartItem::cachedImages() {
    return ChartImageCache::shared().size();
}

void ChartItem::setCachesImage(bool caches) {
    if (cachesImage_ == caches) return;
    cachesImage_ = caches;
    emit cachesImageChanged();
}

ChartItem::ChartItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

ChartItem::~ChartItem() {
    if (running_) running_->cancel();
}

void ChartItem::setFigure(const ChartFigure& figure) {
    if (figure_ == figure) return;
    figure_ = figure;
    measure();
    update();
    changedLook();
    emit figureChanged();
}

void ChartItem::setDark(bool dark) {
    if (dark_ == dark) return;
    dark_ = dark;
    update();
    changedLook();
    emit darkChanged();
}

void ChartItem::setAsynchronous(bool asynchronous) {
    if (asynchronous_ == asynchronous) return;
    asynchronous_ = asynchronous;
    if (running_) running_->cancel();
    running_.reset();
    image_ = QImage();
    drawnKey_ = {};
    runningKey_ = {};
    update();
    changedLook();
    emit asynchronousChanged();
    noteDrawn();
}

void ChartItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width()) measure();
    if (newGeometry.size() != oldGeometry.size()) changedLook();
}

void ChartItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) changedLook();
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

double ChartItem::pixelRatio() const {
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

ChartItem::DrawKey ChartItem::currentKey() const {
    if (!figure_.draw || width() <= 0 || height() <= 0) return {};
    const double scale = pixelRatio();
    return {true,
            figure_.identity,
            width(),
            static_cast<int>(std::ceil(width() * scale)),
            static_cast<int>(std::ceil(height() * scale)),
            scale,
            dark_};
}

void ChartItem::setDrawnKey(DrawKey key) {
    drawnKey_ = std::move(key);
    noteDrawn();
}

void ChartItem::noteDrawn() {
    const bool drawn = isDrawn();
    if (drawn == drawnNoted_) return;
    drawnNoted_ = drawn;
    emit isDrawnChanged();
}

void ChartItem::changedLook() {
    if (!asynchronous_) return;
    // An image kept for the current key shows at once, in the next frame.
    if (cachesImage_ && !(drawnKey_ == currentKey()) && showCached(currentKey())) return;
    // isDrawn follows the current key at once; the drawing waits for the other changes of this turn
    // (a new figure usually brings a new implicit height, then a new height).
    noteDrawn();
    if (drawingQueued_) return;
    drawingQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            drawingQueued_ = false;
            startDrawing();
        },
        Qt::QueuedConnection);
}

bool ChartItem::showCached(const DrawKey& key) {
    if (!key.drawable) return false;
    QImage cached = ChartImageCache::shared().find(
        cacheKey(key.identity, key.width, key.pixelWidth, key.pixelHeight, key.scale, key.dark));
    if (cached.isNull()) return false;
    if (running_) running_->cancel();
    running_.reset();
    runningKey_ = {};
    image_ = std::move(cached);
    update();
    setDrawnKey(key);
    return true;
}

void ChartItem::startDrawing() {
    if (!asynchronous_) return;
    DrawKey key = currentKey();
    if (running_ && runningKey_ == key) return;
    if (running_) running_->cancel();
    running_.reset();
    runningKey_ = {};
    if (drawnKey_ == key) return;
    if (!key.drawable) {
        // Nothing to draw: nothing shows.
        image_ = QImage();
        update();
        setDrawnKey(std::move(key));
        return;
    }
    if (cachesImage_ && showCached(key)) return;
    if (!executor_) executor_ = std::make_shared<GuiThreadExecutor>();
    running_ = std::make_unique<nevo::BackgroundTask>();
    runningKey_ = key;
    running_->start<QImage>(
        executor_, alive_,
        [figure = figure_, key](const nevo::CancellationToken& cancel) {
            if (cancel.isCancelled()) return QImage();
            return drawnImage(figure, key.width, key.pixelWidth, key.pixelHeight, key.scale, key.dark);
        },
        [this, key](nevo::TaskOutcome<QImage> outcome) {
            // A drawing overtaken by a newer change was cancelled when that one started.
            if (outcome.cancelled || !(runningKey_ == key)) return;
            running_.reset();
            runningKey_ = {};
            image_ = outcome.result ? std::move(*outcome.result) : QImage();
            if (cachesImage_)
                ChartImageCache::shared().store(
                    cacheKey(key.identity, key.width, key.pixelWidth, key.pixelHeight, key.scale, key.dark),
                    key.identity, image_);
            update();
            setDrawnKey(key);
        });
}

void ChartItem::paint(QPainter* painter) {
    if (asynchronous_) {
        if (image_.isNull()) return;
        // Over the item's clear ground the image's own pixels are what blending would give; copied
        // as they are, they cost less.
        if (fillColor().alpha() == 0) painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(QPointF(0, 0), image_);
        return;
    }
    if (!figure_.draw || width() <= 0 || height() <= 0) return;
    const double scale = pixelRatio();
    const int pixelWidth = static_cast<int>(std::ceil(width() * scale));
    const int pixelHeight = static_cast<int>(std::ceil(height() * scale));
    if (cachesImage_) {
        // The image a drawing of this figure at this size and look gave, drawn now when no item
        // kept it.
        const auto key = cacheKey(figure_.identity, width(), pixelWidth, pixelHeight, scale, dark_);
        QImage image = ChartImageCache::shared().find(key);
        if (image.isNull()) {
            image = drawnImage(figure_, width(), pixelWidth, pixelHeight, scale, dark_);
            ChartImageCache::shared().store(key, figure_.identity, image);
        }
        if (!image.isNull()) painter->drawImage(QPointF(0, 0), image);
        return;
    }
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
