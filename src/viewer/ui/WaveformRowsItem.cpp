#include "viewer/ui/WaveformRowsItem.h"

#include <QMetaObject>
#include <QPainter>
#include <QPen>
#include <QQuickWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "base/FramePool.h"

namespace {

// Below this many samples in a frame one thread builds it faster than several can start.
constexpr std::size_t parallelSamples = 1 << 18;
// How long the frame after a change waits for its image: a quarter of a 60 Hz frame.
constexpr std::chrono::microseconds frameWait{4000};
// The pieces a parallel frame is cut into: enough to keep every thread busy when some start late.
constexpr std::size_t rowsPerBlock = 4;
constexpr int columnsPerBand = 64;

// x / 255 rounded for two products of bytes at once, one in each 16-bit lane of `x`
// (0x00PP00QQ before the products): the sum never carries into the next lane, so each lane is
// exactly (p + 128 + ((p + 128) >> 8)) >> 8.
inline quint32 div255Lanes(quint32 x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Lane sums of at most 510 held at 255.
inline quint32 saturateLanes(quint32 x) {
    const quint32 over = x & 0x01000100u;
    return (x | (over - (over >> 8))) & 0x00ff00ffu;
}

// A premultiplied colour laid over one pixel of a premultiplied ARGB32 image with a coverage of
// 0 ... 255: each channel min(255, source x coverage / 255 + target x (255 - alpha) / 255), alpha
// the colour's alpha x coverage / 255, two channels at a time.
inline void blend(QRgb& pixel, QRgb color, int coverage) {
    const auto cover = static_cast<quint32>(coverage);
    const quint32 alpha = div255Lanes((color >> 24) * cover);
    const quint32 keep = 255 - alpha;
    const quint32 redBlue =
        saturateLanes(div255Lanes((color & 0x00ff00ffu) * cover) + div255Lanes((pixel & 0x00ff00ffu) * keep));
    const quint32 alphaGreen = saturateLanes(div255Lanes(((color >> 8) & 0x00ff00ffu) * cover) +
                                             div255Lanes(((pixel >> 8) & 0x00ff00ffu) * keep));
    pixel = redBlue | (alphaGreen << 8);
}

// A premultiplied colour laid wholly over a premultiplied pixel, `keep` being 255 - its alpha:
// the colour plus the pixel x keep / 255 (the sum stays within 255). A transparent pixel takes
// the colour as it is.
inline QRgb over(QRgb pixel, QRgb color, quint32 keep) {
    const quint32 redBlue = div255Lanes((pixel & 0x00ff00ffu) * keep);
    const quint32 alphaGreen = div255Lanes(((pixel >> 8) & 0x00ff00ffu) * keep);
    return color + (redBlue | (alphaGreen << 8));
}

// The pixels of the frame's image, taken once: QImage's own accessors check for sharing on every
// call.
struct Pixels {
    QRgb* bits = nullptr;
    qsizetype stride = 0;  // pixels per line
    int height = 0;
};

// Line `line`'s pixels x0 ... x1 - 1, of which `covered` (0 ... 1) is under the span.
inline void coverLine(QRgb* line, int x0, int x1, double covered, QRgb color, bool opaque) {
    const int coverage = static_cast<int>(covered * 255 + 0.5);
    if (coverage <= 0) return;
    if (coverage >= 255 && opaque) {
        if (x1 - x0 == 1)
            line[x0] = color;  // opaque ink over the whole pixel
        else
            std::fill(line + x0, line + x1, color);
    } else {
        for (int x = x0; x < x1; ++x) blend(line[x], color, coverage);
    }
}

// The pixels x0 ... x1 - 1 covered vertically from `top` to `bottom` (device pixels, fractional
// ends partly covered).
inline void fillSpan(const Pixels& image, int x0, int x1, double top, double bottom, QRgb color) {
    top = std::max(top, 0.0);
    bottom = std::min(bottom, static_cast<double>(image.height));
    if (!(bottom > top) || x1 <= x0) return;
    const int first = static_cast<int>(top);
    const int last = std::min(static_cast<int>(bottom), image.height - 1);
    const bool opaque = qAlpha(color) == 255;
    QRgb* line = image.bits + first * image.stride;
    coverLine(line, x0, x1, std::min(bottom, first + 1.0) - std::max(top, static_cast<double>(first)), color,
              opaque);
    if (last == first) return;
    // The pixels between the two ends are wholly covered.
    for (int y = first + 1; y < last; ++y) {
        line += image.stride;
        if (!opaque)
            for (int x = x0; x < x1; ++x) blend(line[x], color, 255);
        else if (x1 - x0 == 1)
            line[x0] = color;
        else
            std::fill(line + x0, line + x1, color);
    }
    coverLine(image.bits + last * image.stride, x0, x1,
              std::min(bottom, last + 1.0) - std::max(top, static_cast<double>(last)), color, opaque);
}

// The column strokes' spans that fall in the device columns [bandBegin, bandEnd).
void fillColumnStroke(const Pixels& image, const std::vector<nevo::TracePathPoint>& path, double top,
                      const std::vector<std::size_t>& runStarts, QRgb color, double lineWidth,
                      double columnWidth, double ratio, int bandBegin, int bandEnd) {
    // The path's points in item coordinates: its canvas starts `top` points down the item.
    struct Point {
        const nevo::TracePathPoint& p;
        double top;
        double x() const { return p.x; }
        double y() const { return top + p.y; }
    };
    struct Points {
        const std::vector<nevo::TracePathPoint>& path;
        double top;
        Point operator[](std::size_t i) const { return {path[i], top}; }
        std::size_t size() const { return path.size(); }
    } points{path, top};
    const double half = lineWidth / 2;
    // Column indices of points at column centres, far from the column edges: a multiply by the
    // inverse gives the same index as the division.
    const double inverseWidth = 1 / columnWidth;
    const auto deviceX = [&](double x) { return static_cast<int>(x * ratio + 0.5); };  // x >= 0
    const auto fill = [&](int column, double lo, double hi) {
        const int x0 = std::max(deviceX(column * columnWidth), bandBegin);
        const int x1 = std::min(std::max(deviceX((column + 1) * columnWidth), x0 + 1), bandEnd);
        if (x1 <= x0) return;
        fillSpan(image, x0, x1, (lo - half) * ratio, (hi + half) * ratio, color);
    };
    // The y of the join from (xa, ya) to (xb, yb) at x.
    const auto along = [](double xa, double ya, double xb, double yb, double x) {
        return xb > xa ? ya + (yb - ya) * (x - xa) / (xb - xa) : yb;
    };
    for (std::size_t r = 0; r < runStarts.size(); ++r) {
        const std::size_t begin = runStarts[r];
        const std::size_t end = r + 1 < runStarts.size() ? runStarts[r + 1] : points.size();
        // The first column whose join to the next one can reach the band.
        const double bandX = bandBegin / ratio - columnWidth;
        const std::size_t count = (end - begin) / 4;
        if (count == 0) continue;
        // The first column j whose successor lies at or after bandX. Columns rise by at least
        // one per entry, so the offset from the run's first column is a close guess, stepped to
        // the exact entry (a search over the whole run would miss the cache at every probe).
        const auto beforeBand = [&](std::size_t j) {
            return j + 1 < count && points[begin + 4 * (j + 1)].x() < bandX;
        };
        const double guess = (bandX - points[begin].x()) * inverseWidth;
        std::size_t j0 = !(guess > 0)                              ? 0
                         : guess >= static_cast<double>(count - 1) ? count - 1
                                                                   : static_cast<std::size_t>(guess);
        while (j0 > 0 && !beforeBand(j0 - 1)) --j0;
        while (beforeBand(j0)) ++j0;
        for (std::size_t i = begin + 4 * j0; i + 3 < end; i += 4) {
            const double x = points[i].x();
            const int column = static_cast<int>(x * inverseWidth);
            // Columns rise along a run: pass those whose stroke and join end before the band, and
            // stop at the first that starts after it.
            if (deviceX(column * columnWidth) >= bandEnd) break;
            const int reach = i + 4 < end ? static_cast<int>(points[i + 4].x() * inverseWidth) : column + 1;
            if (deviceX(reach * columnWidth) <= bandBegin) continue;
            double lo = std::min({points[i].y(), points[i + 1].y(), points[i + 2].y(), points[i + 3].y()});
            double hi = std::max({points[i].y(), points[i + 1].y(), points[i + 2].y(), points[i + 3].y()});
            if (i >= begin + 4) {  // the half of the join from the column before
                const Point before = points[i - 1];
                const double y = along(before.x(), before.y(), x, points[i].y(), column * columnWidth);
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
            if (i + 4 < end) {  // the half of the join to the next column, and the columns it crosses
                const Point next = points[i + 4];
                const double xa = x, ya = points[i + 3].y();
                const int nextColumn = static_cast<int>(next.x() * inverseWidth);
                const double y = along(xa, ya, next.x(), next.y(), (column + 1) * columnWidth);
                lo = std::min(lo, y);
                hi = std::max(hi, y);
                for (int k = column + 1; k < nextColumn; ++k) {
                    const double y0 = along(xa, ya, next.x(), next.y(), k * columnWidth);
                    const double y1 = along(xa, ya, next.x(), next.y(), (k + 1) * columnWidth);
                    fill(k, std::min(y0, y1), std::max(y0, y1));
                }
            }
            fill(column, lo, hi);
        }
    }
}

// Lays [left, right) (device pixels, the end columns partly covered as a fractional edge is) of
// `color` over the columns of `columns`, which starts at device column `begin`.
void coverColumns(std::vector<QRgb>& columns, int begin, double left, double right, QRgb color) {
    const int end = begin + static_cast<int>(columns.size());
    left = std::max(left, static_cast<double>(begin));
    right = std::min(right, static_cast<double>(end));
    if (!(right > left)) return;
    const int first = static_cast<int>(left);
    const int last = std::min(static_cast<int>(std::ceil(right)), end) - 1;
    for (int x = first; x <= last; ++x) {
        const double covered = std::min(right, x + 1.0) - std::max(left, static_cast<double>(x));
        const int coverage = static_cast<int>(covered * 255 + 0.5);
        if (coverage > 0) blend(columns[static_cast<std::size_t>(x - begin)], color, coverage);
    }
}

// The marks' bands and onset lines in the device columns [bandBegin, bandEnd), each mark's band
// and then its line, in the marks' order. Every mark covers whole columns, so the marks are first
// laid over each other once per column and that one colour is then laid over each pixel of the
// column: a page of many marks costs one blend per covered pixel however many marks overlap.
void fillMarks(const Pixels& image, const std::vector<WaveformRowsItem::AnnotationMark>& marks, double ratio,
               int bandBegin, int bandEnd) {
    if (marks.empty() || bandEnd <= bandBegin) return;
    constexpr double lineWidth = 1.5;
    // Kept from frame to frame by each thread.
    thread_local std::vector<QRgb> columns;
    thread_local std::vector<quint32> keeps;
    thread_local std::vector<std::pair<int, int>> runs;
    columns.assign(static_cast<std::size_t>(bandEnd - bandBegin), 0);
    keeps.resize(columns.size());
    for (const WaveformRowsItem::AnnotationMark& mark : marks) {
        QColor band = mark.color, line = mark.color;
        band.setAlphaF(mark.color.alphaF() * 0.16f);
        line.setAlphaF(mark.color.alphaF() * 0.75f);
        if (mark.bandX && std::isfinite(*mark.bandX) && std::isfinite(mark.bandWidth) && mark.bandWidth > 0)
            coverColumns(columns, bandBegin, *mark.bandX * ratio, (*mark.bandX + mark.bandWidth) * ratio,
                         qPremultiply(band.rgba()));
        if (std::isfinite(mark.lineX))
            coverColumns(columns, bandBegin, (mark.lineX - lineWidth / 2) * ratio,
                         (mark.lineX + lineWidth / 2) * ratio, qPremultiply(line.rgba()));
    }
    // The runs of covered columns, each column's colour and what it keeps of the pixel under it.
    runs.clear();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        keeps[i] = 255 - (columns[i] >> 24);
        if (columns[i] == 0) continue;
        if (!runs.empty() && runs.back().second == static_cast<int>(i))
            ++runs.back().second;
        else
            runs.emplace_back(static_cast<int>(i), static_cast<int>(i) + 1);
    }
    const QRgb* colors = columns.data();
    const quint32* keep = keeps.data();
    for (int y = 0; y < image.height; ++y) {
        QRgb* pixels = image.bits + y * image.stride + bandBegin;
        for (const auto& [begin, end] : runs)
            for (int x = begin; x < end; ++x) pixels[x] = over(pixels[x], colors[x], keep[x]);
    }
}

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
    emit contentChanged();
}

void WaveformRowsItem::setRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    request();
    emit contentChanged();
}

void WaveformRowsItem::setContent(const WaveformRowsContent& content) {
    setWindow(content.windowStart, content.windowDuration);
    setRows(content.rows);
}

WaveformRowsContent WaveformRowsItem::content() const {
    return {startTime_, duration_, rows_};
}

void WaveformRowsItem::setAnnotationMarks(std::vector<AnnotationMark> marks) {
    if (marks == marks_) return;
    marks_ = std::move(marks);
    request(false);
}

void WaveformRowsItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) request();
}

void WaveformRowsItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) request();
}

void WaveformRowsItem::request(bool strokes) {
    // Every change makes the frame on screen stale at once; the job itself is handed to the
    // worker once the changes of this turn of the event loop are in (a new window and its rows
    // arrive one after the other), so one page step builds one frame.
    const bool wasCurrent = frameCurrent();
    ++requested_;
    if (strokes) strokesRequested_ = requested_;
    if (!submitQueued_) {
        submitQueued_ = true;
        QMetaObject::invokeMethod(this, &WaveformRowsItem::submit, Qt::QueuedConnection);
    }
    polish();
    if (wasCurrent) emit frameChanged();
}

void WaveformRowsItem::submit() {
    // The queued call after a polish that already handed this turn's job in has nothing to add.
    if (!submitQueued_) return;
    submitQueued_ = false;
    Job job;
    job.generation = requested_;
    job.strokesGeneration = strokesRequested_;
    job.startTime = startTime_;
    job.duration = duration_;
    job.width = width();
    job.height = height();
    job.pixelRatio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    job.rows = rows_;  // the traces are shared, not copied
    job.marks = marks_;
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(job);
    }
    wake_.notify_one();
}

void WaveformRowsItem::work(std::stop_token stop) {
    // The builders, path buffers and strokes live as long as the worker: once grown to the rows'
    // size, building the next window allocates only the finished image.
    Buffers buffers;
    buffers.scratch.resize(nevo::FramePool::shared().workers());
    while (!stop.stop_requested()) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return pending_.has_value(); })) return;
            job = std::move(*pending_);
            pending_.reset();
        }
        auto frame = std::make_shared<Frame>();
        const auto started = std::chrono::steady_clock::now();
        build(job, *frame, buffers);
        buildsQuickly_ = std::chrono::steady_clock::now() - started <= frameWait;
        if (stop.stop_requested()) return;
        {
            std::lock_guard lock(mutex_);
            finished_ = std::move(frame);
        }
        finishedWake_.notify_all();
        QMetaObject::invokeMethod(this, &WaveformRowsItem::take, Qt::QueuedConnection);
    }
}

void WaveformRowsItem::updatePolish() {
    QQuickPaintedItem::updatePolish();
    // The changes of this turn are all in: the job goes now rather than after the frame.
    if (submitQueued_) submit();
    if (frameCurrent() || !buildsQuickly_) return;
    std::shared_ptr<Frame> frame;
    {
        std::unique_lock lock(mutex_);
        finishedWake_.wait_for(lock, frameWait,
                               [this] { return finished_ && finished_->generation == requested_; });
        frame = std::move(finished_);
    }
    if (frame) accept(std::move(frame));
}

void WaveformRowsItem::take() {
    std::shared_ptr<Frame> frame;
    {
        std::lock_guard lock(mutex_);
        frame = std::move(finished_);
    }
    if (frame) accept(std::move(frame));
}

void WaveformRowsItem::build(const Job& job, Frame& frame, Buffers& buffers) {
    frame.generation = job.generation;
    if (!std::isfinite(job.width) || job.width < 1) return;
    const std::size_t rows = job.rows.size();
    std::size_t samples = 0;
    for (const Row& row : job.rows) {
        if (row.trace) samples += row.trace->samples.size();
        if (row.underlay) samples += row.underlay->samples.size();
    }
    const bool parallel = samples >= parallelSamples && nevo::FramePool::shared().workers() > 1;
    // Only the marks changed since the strokes held were built: they are drawn again as they are.
    if (job.strokesGeneration == buffers.strokesGeneration && buffers.strokes.size() == 2 * rows) {
        draw(job, frame, buffers.strokes, parallel);
        return;
    }
    buffers.strokesGeneration = job.strokesGeneration;
    // Two stroke slots per row, underlay then trace, so the strokes keep the rows' order
    // whichever thread builds them.
    buffers.strokes.resize(2 * rows);
    if (!parallel) {
        for (std::size_t i = 0; i < rows; ++i) buildRow(job, i, &buffers.strokes[2 * i], buffers.scratch[0]);
    } else {
        // Small blocks of rows, taken by whichever thread is free.
        const std::size_t blocks = (rows + rowsPerBlock - 1) / rowsPerBlock;
        nevo::FramePool::shared().run(blocks, [&](std::size_t block, unsigned worker) {
            const std::size_t end = std::min(rows, (block + 1) * rowsPerBlock);
            for (std::size_t i = block * rowsPerBlock; i < end; ++i)
                buildRow(job, i, &buffers.strokes[2 * i], buffers.scratch[worker]);
        });
    }
    draw(job, frame, buffers.strokes, parallel);
}

void WaveformRowsItem::draw(const Job& job, Frame& frame, const std::vector<Stroke>& strokes, bool parallel) {
    const double ratio = std::isfinite(job.pixelRatio) && job.pixelRatio > 0 ? job.pixelRatio : 1.0;
    const int width = static_cast<int>(std::ceil(job.width * ratio));
    const int height = std::isfinite(job.height) ? static_cast<int>(std::ceil(job.height * ratio)) : 0;
    if (width < 1 || height < 1) return;
    frame.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    frame.image.setDevicePixelRatio(ratio);
    const Pixels image{reinterpret_cast<QRgb*>(frame.image.bits()), frame.image.bytesPerLine() / 4, height};
    const bool allColumns = std::all_of(strokes.begin(), strokes.end(), [](const Stroke& stroke) {
        return !stroke.used || stroke.columnForm;
    });
    // Bands clear their own pixels, so the clearing is shared out too.
    const bool bandsClear = allColumns && parallel;
    if (!bandsClear) frame.image.fill(Qt::transparent);
    const auto fillBand = [&](int begin, int end) {
        if (bandsClear)
            for (int y = 0; y < height; ++y)
                std::fill(image.bits + y * image.stride + begin, image.bits + y * image.stride + end,
                          QRgb(0));
        for (const Stroke& stroke : strokes)
            if (stroke.used)
                fillColumnStroke(image, stroke.points, stroke.top, stroke.runStarts,
                                 qPremultiply(stroke.color.rgba()), stroke.lineWidth, stroke.columnWidth,
                                 ratio, begin, end);
        fillMarks(image, job.marks, ratio, begin, end);
    };
    if (allColumns) {
        // Bands of columns touch disjoint pixels, and each band draws the rows in order.
        if (!parallel) {
            fillBand(0, width);
            return;
        }
        const int bands = (width + columnsPerBand - 1) / columnsPerBand;
        nevo::FramePool::shared().run(static_cast<std::size_t>(bands), [&](std::size_t band, unsigned) {
            const int begin = static_cast<int>(band) * columnsPerBand;
            fillBand(begin, std::min(width, begin + columnsPerBand));
        });
        return;
    }
    // Some rows are polylines: all rows in order on this thread, spans and strokes into one image.
    QPainter painter(&frame.image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    std::vector<QPointF> points;
    for (const Stroke& stroke : strokes) {
        if (!stroke.used) continue;
        if (stroke.columnForm) {
            fillColumnStroke(image, stroke.points, stroke.top, stroke.runStarts,
                             qPremultiply(stroke.color.rgba()), stroke.lineWidth, stroke.columnWidth, ratio,
                             0, width);
            continue;
        }
        points.resize(stroke.points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = QPointF(stroke.points[i].x, stroke.top + stroke.points[i].y);
        QPen pen(stroke.color, stroke.lineWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        for (std::size_t r = 0; r < stroke.runStarts.size(); ++r) {
            const std::size_t begin = stroke.runStarts[r];
            const std::size_t end = r + 1 < stroke.runStarts.size() ? stroke.runStarts[r + 1] : points.size();
            if (end <= begin) continue;
            if (end - begin == 1)
                painter.drawPoint(points[begin]);  // a lone sample between gaps
            else
                painter.drawPolyline(points.data() + begin, static_cast<int>(end - begin));
        }
    }
    painter.end();
    fillMarks(image, job.marks, ratio, 0, width);
}

void WaveformRowsItem::buildRow(const Job& job, std::size_t index, Stroke* strokes, Scratch& scratch) {
    // One envelope column per point of width; the last column may be a part of a point wide.
    const int columns = static_cast<int>(std::ceil(job.width));
    const double xScale = job.width / columns;
    strokes[0].used = strokes[1].used = false;
    const Row& row = job.rows[index];
    if (!row.trace || !(row.height > 0)) return;
    const double inset = row.overflow > 0 ? row.overflow : 0;
    nevo::TraceVerticalScale::Row vertical = row.vertical;
    vertical.canvasHeight = row.height + 2 * inset;
    vertical.inset = inset;
    // The underlay takes the trace's scale: its own peak is not considered.
    const nevo::TraceVerticalScale scale = nevo::TraceVerticalScale::forRow(*row.trace, vertical);
    const double canvasTop = row.top - inset;
    auto addStroke = [&](const nevo::SignalTrace& trace, const QColor& color, Stroke& stroke) {
        const nevo::TraceEnvelope& envelope =
            scratch.builder.build(trace, job.startTime, job.duration, columns);
        // Straight into the stroke's own buffers, kept from frame to frame.
        tracePath(envelope, scale, xScale, stroke.points, stroke.runStarts);
        if (stroke.points.empty()) return;
        stroke.used = true;
        stroke.color = color;
        stroke.lineWidth = row.lineWidth;
        stroke.columnForm = envelope.form == nevo::TraceEnvelope::Form::columns;
        stroke.columnWidth = xScale;
        stroke.top = canvasTop;
    };
    if (row.underlay) addStroke(*row.underlay, row.underlayColor, strokes[0]);
    addStroke(*row.trace, row.color, strokes[1]);
}

void WaveformRowsItem::accept(std::shared_ptr<Frame> frame) {
    // A frame for a window, rows or width that has since changed is dropped: a newer one follows.
    if (frame->generation != requested_) return;
    frame_ = std::move(*frame);
    update();
    emit frameChanged();
}

void WaveformRowsItem::paint(QPainter* painter) {
    if (!frame_.image.isNull()) painter->drawImage(QPointF(0, 0), frame_.image);
}

#include "moc_WaveformRowsItem.cpp"
