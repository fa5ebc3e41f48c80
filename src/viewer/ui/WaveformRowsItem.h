#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "model/trace/SignalTrace.h"
#include "signal/TraceEnvelope.h"

// The traces of every visible viewer row, drawn by one painted item laid over the rows' trace
// area (the label column is not part of it). Each row's trace is binned into one envelope column
// per point of width on a worker thread, which also draws the frame into an image: a column's
// stroke is its first-min-max-last range with the joins to its neighbours, filled as one vertical
// span, and a polyline (fewer samples than columns) is stroked with QPainter. A large frame is
// split among the pool's threads, by rows for the envelopes and by bands of columns for the
// spans. The GUI thread only draws the finished image, so a long window of many channels never
// blocks a frame and a one-sample spike keeps its column. The frame after a change waits a few
// milliseconds at most for its image (the worker usually needs less): a short build is then on
// screen in that frame rather than the next; a longer one keeps the frame drawn before, and after
// a build slower than that the frames do not wait until one is quick again.
//
// A row's canvas is its band grown by `overflow` above and below: a trace runs into the
// neighbouring rows by that much and is held 1 point inside the grown canvas. Rows are painted in
// order, so a later row's trace lies over an earlier row's overflow.
//
// The window's annotation marks are drawn over the traces into the same image, each over the
// item's whole height: a band of the mark's colour at 16 % over its length, then its onset line,
// 1.5 points wide at 75 %. Marks are drawn in order, so a later mark lies over an earlier one.
// Painting them here rather than as one translucent item each keeps a page of many marks within
// a frame; their labels stay items of their own over this one.
//
// The helpers are the viewer's shared FramePool, started once; the worker keeps its envelope,
// path and stroke buffers from frame to frame, so a page step allocates only its image, and a
// change of the marks alone draws the kept strokes again without building their envelopes.
struct WaveformRowsContent;

class WaveformRowsItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // True once the frame on screen was built from the latest window, rows and width.
    Q_PROPERTY(bool frameCurrent READ frameCurrent NOTIFY frameChanged)
    // The window and the rows as one value: the viewer sets them from C++, a still picture (the
    // user guide's figures) binds this to constant rows instead.
    Q_PROPERTY(WaveformRowsContent content READ content WRITE setContent NOTIFY contentChanged)
public:
    struct Row {
        std::shared_ptr<const nevo::SignalTrace> trace;
        std::shared_ptr<const nevo::SignalTrace> underlay;  // drawn first, in `underlayColor`
        // The amplitude rules; the canvas height and inset are set from the geometry below.
        nevo::TraceVerticalScale::Row vertical;
        double top = 0;  // the row's band in item coordinates, points
        double height = 0;
        double overflow = 0;  // 0 or less keeps the trace inside the band
        QColor color{21, 82, 201};
        QColor underlayColor{133, 138, 149, 140};
        double lineWidth = 0.95;
    };

    struct AnnotationMark {
        double lineX = 0;             // the onset line's centre, item coordinates, points
        std::optional<double> bandX;  // the band over the mark's length, if it has one
        double bandWidth = 0;
        QColor color;  // the mark's kind

        bool operator==(const AnnotationMark&) const = default;
    };

    explicit WaveformRowsItem(QQuickItem* parent = nullptr);
    ~WaveformRowsItem() override;

    // The viewer's window on the recording's timeline, seconds.
    void setWindow(double startTime, double duration);
    // The visible rows, top to bottom; replaces the previous rows. The worker reads the traces
    // while it builds, so a trace is never changed once handed in.
    void setRows(std::vector<Row> rows);
    // The window's annotation marks, in drawing order; replaces the previous marks.
    void setAnnotationMarks(std::vector<AnnotationMark> marks);
    const std::vector<AnnotationMark>& annotationMarks() const { return marks_; }
    // The window and the rows at once.
    void setContent(const WaveformRowsContent& content);
    WaveformRowsContent content() const;

    bool frameCurrent() const { return frame_.generation == requested_; }
    void paint(QPainter* painter) override;

signals:
    void frameChanged();
    void contentChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    // A new window or screen may change the pixel ratio the frame's image is drawn at.
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    // Before the next frame is drawn: hands in the latest change and waits briefly for its image.
    void updatePolish() override;

private:
    struct Job {
        std::uint64_t generation = 0;
        std::uint64_t strokesGeneration = 0;  // changes with anything but the marks
        double startTime = 0;
        double duration = 0;
        double width = 0;
        double height = 0;
        double pixelRatio = 1;  // device pixels per point of the window shown in
        std::vector<Row> rows;
        std::vector<AnnotationMark> marks;
    };
    struct Stroke {
        std::vector<nevo::TracePathPoint> points;  // in the row's canvas, which starts at `top`
        std::vector<std::size_t> runStarts;
        double top = 0;  // item coordinates, points
        QColor color;
        double lineWidth = 1;
        bool columnForm = false;  // four points per column: first, minimum, maximum, last
        double columnWidth = 1;   // points
        bool used = false;        // false: nothing to draw for this slot in this frame
    };
    struct Frame {
        std::uint64_t generation = 0;
        QImage image;  // the strokes drawn, at the window's pixel ratio
    };
    // What one thread building strokes keeps between rows: once grown, a row allocates nothing.
    struct Scratch {
        nevo::TraceEnvelopeBuilder builder;
    };
    // The worker's buffers, kept from frame to frame: two strokes per row (underlay and trace)
    // and one scratch per pool worker.
    struct Buffers {
        std::vector<Stroke> strokes;
        std::vector<Scratch> scratch;
        std::uint64_t strokesGeneration = 0;  // of the strokes held; 0: none
    };

    // `strokes`: the change reaches the traces, so their envelopes are built again.
    void request(bool strokes = true);
    void submit();
    void work(std::stop_token stop);
    static void build(const Job& job, Frame& frame, Buffers& buffers);
    static void buildRow(const Job& job, std::size_t row, Stroke* strokes, Scratch& scratch);
    static void draw(const Job& job, Frame& frame, const std::vector<Stroke>& strokes, bool parallel);
    void accept(std::shared_ptr<Frame> frame);
    // The worker's finished frame, if one waits (GUI thread).
    void take();

    // GUI thread.
    double startTime_ = 0;
    double duration_ = 0;
    std::vector<Row> rows_;
    std::vector<AnnotationMark> marks_;
    std::uint64_t requested_ = 0;
    std::uint64_t strokesRequested_ = 0;
    bool submitQueued_ = false;
    Frame frame_;

    // Shared with the worker: the latest job waiting, or none; a newer job replaces an older one
    // that has not started.
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Job> pending_;
    // The worker's latest frame not yet taken by the GUI thread; a newer one replaces it.
    std::shared_ptr<Frame> finished_;
    std::condition_variable_any finishedWake_;
    std::atomic<bool> buildsQuickly_{true};  // the last build took no longer than a frame waits
    std::jthread worker_;
};

// What WaveformRowsItem draws besides its marks: the window on the timeline and the rows.
struct WaveformRowsContent {
    Q_GADGET
    QML_VALUE_TYPE(waveformRowsContent)

public:
    double windowStart = 0;
    double windowDuration = 0;
    std::vector<WaveformRowsItem::Row> rows;
};
Q_DECLARE_METATYPE(WaveformRowsContent)
