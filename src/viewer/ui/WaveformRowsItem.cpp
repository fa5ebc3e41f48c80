#include "viewer/ui/WaveformRowsItem.h"

#include <QMetaObject>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <utility>

WaveformRowsItem::WaveformRowsItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    worker_ = std::jthread([this](std::stop_token stop) { work(std::move(stop)); });
}

WaveformRowsItem::~WaveformRowsItem() {
    // No frame is posted once the worker has stopped; one posted before is dropped with the item.
    worker_.request_stop();
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void WaveformRowsItem::setWindow(double startTime, double duration) {
    if (startTime == startTime_ && duration == duration_) return;
    startTime_ = startTime;
    duration_ = duration;
    request();
}

void WaveformRowsItem::setRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    request();
}

void WaveformRowsItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width()) request();
}

void WaveformRowsItem::request() {
    const bool wasCurrent = frameCurrent();
    Job job;
    job.generation = ++requested_;
    job.startTime = startTime_;
    job.duration = duration_;
    job.width = width();
    job.rows = rows_;  // the traces are shared, not copied
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(job);
    }
    wake_.notify_one();
    if (wasCurrent) emit frameChanged();
}

void WaveformRowsItem::work(std::stop_token stop) {
    // The builder and the path buffers live as long as the worker: once grown to the rows' size,
    // building the next window allocates only the finished frame.
    nevo::TraceEnvelopeBuilder builder;
    std::vector<nevo::TracePathPoint> points;
    std::vector<std::size_t> runStarts;
    while (!stop.stop_requested()) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return pending_.has_value(); })) return;
            job = std::move(*pending_);
            pending_.reset();
        }
        auto frame = std::make_shared<Frame>();
        build(job, *frame, builder, points, runStarts);
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            this, [this, frame = std::move(frame)]() mutable { accept(std::move(frame)); },
            Qt::QueuedConnection);
    }
}

void WaveformRowsItem::build(const Job& job, Frame& frame, nevo::TraceEnvelopeBuilder& builder,
                             std::vector<nevo::TracePathPoint>& points, std::vector<std::size_t>& runStarts) {
    frame.generation = job.generation;
    if (!std::isfinite(job.width) || job.width < 1) return;
    // One envelope column per point of width; the last column may be a part of a point wide.
    const int columns = static_cast<int>(std::ceil(job.width));
    const double xScale = job.width / columns;
    frame.strokes.reserve(job.rows.size() * 2);
    for (const Row& row : job.rows) {
        if (!row.trace || !(row.height > 0)) continue;
        const double inset = row.overflow > 0 ? row.overflow : 0;
        nevo::TraceVerticalScale::Row vertical = row.vertical;
        vertical.canvasHeight = row.height + 2 * inset;
        vertical.inset = inset;
        // The underlay takes the trace's scale: its own peak is not considered.
        const nevo::TraceVerticalScale scale = nevo::TraceVerticalScale::forRow(*row.trace, vertical);
        const double canvasTop = row.top - inset;
        auto addStroke = [&](const nevo::SignalTrace& trace, const QColor& color) {
            tracePath(builder.build(trace, job.startTime, job.duration, columns), scale, xScale, points,
                      runStarts);
            if (points.empty()) return;
            Stroke& stroke = frame.strokes.emplace_back();
            stroke.color = color;
            stroke.lineWidth = row.lineWidth;
            stroke.runStarts = runStarts;
            stroke.points.reserve(points.size());
            for (const nevo::TracePathPoint& p : points) stroke.points.emplace_back(p.x, canvasTop + p.y);
        };
        if (row.underlay) addStroke(*row.underlay, row.underlayColor);
        addStroke(*row.trace, row.color);
    }
}

void WaveformRowsItem::accept(std::shared_ptr<Frame> frame) {
    // A frame for a window, rows or width that has since changed is dropped: a newer one follows.
    if (frame->generation != requested_) return;
    frame_ = std::move(*frame);
    update();
    emit frameChanged();
}

void WaveformRowsItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (const Stroke& stroke : frame_.strokes) {
        QPen pen(stroke.color, stroke.lineWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        for (std::size_t r = 0; r < stroke.runStarts.size(); ++r) {
            const std::size_t begin = stroke.runStarts[r];
            const std::size_t end =
                r + 1 < stroke.runStarts.size() ? stroke.runStarts[r + 1] : stroke.points.size();
            if (end <= begin) continue;
            if (end - begin == 1)
                painter->drawPoint(stroke.points[begin]);  // a lone sample between gaps
            else
                painter->drawPolyline(stroke.points.data() + begin, static_cast<int>(end - begin));
        }
    }
}
