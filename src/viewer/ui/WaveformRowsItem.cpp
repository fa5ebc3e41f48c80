#include "viewer/ui/WaveformRowsItem.h"

#include <QMetaObject>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

namespace {

// Below this many samples in a frame one thread builds it faster than several can start.
constexpr std::size_t parallelSamples = 1 << 18;
constexpr unsigned maximumThreads = 8;

}  // namespace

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
    Scratch scratch;
    while (!stop.stop_requested()) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return pending_.has_value(); })) return;
            job = std::move(*pending_);
            pending_.reset();
        }
        auto frame = std::make_shared<Frame>();
        build(job, *frame, scratch);
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            this, [this, frame = std::move(frame)]() mutable { accept(std::move(frame)); },
            Qt::QueuedConnection);
    }
}

void WaveformRowsItem::build(const Job& job, Frame& frame, Scratch& scratch) {
    frame.generation = job.generation;
    if (!std::isfinite(job.width) || job.width < 1) return;
    const std::size_t rows = job.rows.size();
    std::size_t samples = 0;
    for (const Row& row : job.rows) {
        if (row.trace) samples += row.trace->samples.size();
        if (row.underlay) samples += row.underlay->samples.size();
    }
    // A large frame is split into blocks of consecutive rows, one per thread; the blocks' strokes
    // are then put together in row order, so rows still paint top to bottom.
    unsigned blocks = 1;
    if (samples >= parallelSamples)
        blocks = static_cast<unsigned>(std::min<std::size_t>(
            {std::max(1u, std::thread::hardware_concurrency()), maximumThreads, rows}));
    if (blocks <= 1) {
        buildRows(job, 0, rows, frame.strokes, scratch);
        return;
    }
    std::vector<std::vector<Stroke>> parts(blocks);
    const auto first = [&](unsigned b) { return rows * b / blocks; };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(blocks - 1);
        for (unsigned b = 1; b < blocks; ++b)
            helpers.emplace_back([&, b] {
                Scratch own;
                buildRows(job, first(b), first(b + 1), parts[b], own);
            });
        buildRows(job, 0, first(1), parts[0], scratch);
    }
    std::size_t strokes = 0;
    for (const auto& part : parts) strokes += part.size();
    frame.strokes.reserve(strokes);
    for (auto& part : parts)
        for (Stroke& stroke : part) frame.strokes.push_back(std::move(stroke));
}

void WaveformRowsItem::buildRows(const Job& job, std::size_t begin, std::size_t end,
                                 std::vector<Stroke>& strokes, Scratch& scratch) {
    // One envelope column per point of width; the last column may be a part of a point wide.
    const int columns = static_cast<int>(std::ceil(job.width));
    const double xScale = job.width / columns;
    strokes.reserve((end - begin) * 2);
    for (std::size_t i = begin; i < end; ++i) {
        const Row& row = job.rows[i];
        if (!row.trace || !(row.height > 0)) continue;
        const double inset = row.overflow > 0 ? row.overflow : 0;
        nevo::TraceVerticalScale::Row vertical = row.vertical;
        vertical.canvasHeight = row.height + 2 * inset;
        vertical.inset = inset;
        // The underlay takes the trace's scale: its own peak is not considered.
        const nevo::TraceVerticalScale scale = nevo::TraceVerticalScale::forRow(*row.trace, vertical);
        const double canvasTop = row.top - inset;
        auto addStroke = [&](const nevo::SignalTrace& trace, const QColor& color) {
            tracePath(scratch.builder.build(trace, job.startTime, job.duration, columns), scale, xScale,
                      scratch.points, scratch.runStarts);
            if (scratch.points.empty()) return;
            Stroke& stroke = strokes.emplace_back();
            stroke.color = color;
            stroke.lineWidth = row.lineWidth;
            stroke.runStarts = scratch.runStarts;
            stroke.points.reserve(scratch.points.size());
            for (const nevo::TracePathPoint& p : scratch.points) stroke.points.emplace_back(p.x, canvasTop + p.y);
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
