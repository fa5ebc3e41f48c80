// A page step of the waveform viewer, from the key press to the finished frame: the window is
// read from a cache miss (sample reader, montage, display filter), every row's envelope is built
// by the rows item's worker and the frame is painted into an offscreen image with the item's own
// painting. Recordings: 64 and 256 channels at 512 Hz (plain EDF, generated under
// NEVOSCAN_BENCH_VIEWER_DIR, or the private temp folder when that is unset), 10 s and 30 s
// windows; and a page of the 64-channel recording with 10,000 annotations, whose visible marks
// are picked and laid out for the window as the screen does it: their bands and onset lines are
// drawn by the rows item with the traces, and the label boxes of the first eight (items of their
// own on the screen) are drawn over the frame with QPainter. With `original` every row also
// carries an underlay (a cleaned run's tab showing the run without its ICA in grey under each
// row): a second trace of the same length binned and drawn under the first.
// bench/compare.sh viewer runs this next to MNE's browser paging through the same files.
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "BenchEdf.h"
#include "base/Files.h"
#include "base/Uuid.h"
#include "model/recording/Recording.h"
#include "signal/EDFParser.h"
#include "signal/WaveformWindowCache.h"
#include "viewer/ViewerAnnotationOverlays.h"
#include "viewer/ViewerScreen.h"
#include "viewer/ui/WaveformRowsItem.h"

namespace {

constexpr int kRate = 512;
constexpr int kWidth = 1100;  // the trace area of a 1280-point window, points
constexpr int kHeight = 896;
constexpr int kAnnotations = 10000;

std::filesystem::path dataDir() {
    const char* env = std::getenv("NEVOSCAN_BENCH_VIEWER_DIR");
    return env && *env ? std::filesystem::path(env) : nevo::files::privateTempRoot() / "bench";
}

int recordsFor(int channels) {
    return channels > 64 ? 300 : 600;
}

std::filesystem::path recordingFile(int channels) {
    const std::filesystem::path path = dataDir() / ("viewer-" + std::to_string(channels) + "ch-512hz.edf");
    if (!std::filesystem::exists(path))
        nevo::bench::generateBenchEdf(path, {channels, kRate, recordsFor(channels), 11});
    return path;
}

// The annotations of the 10k recording: evenly over the recording, every tenth with a length.
nevo::Recording annotatedRecording(double seconds) {
    nevo::Recording recording;
    recording.annotations.reserve(kAnnotations);
    for (int i = 0; i < kAnnotations; ++i) {
        nevo::EDFAnnotation a;
        a.id = nevo::Uuid::random();
        a.onsetSeconds = seconds * i / kAnnotations;
        if (i % 10 == 0) a.durationSeconds = 0.5;
        a.text = "Event " + std::to_string(i);
        recording.annotations.push_back(std::move(a));
    }
    return recording;
}

struct Page {
    std::filesystem::path file;
    nevo::EDFHeader header;
    std::vector<std::int64_t> channels;
    nevo::Uuid recordingID = nevo::Uuid::random();
    double recorded = 0;

    explicit Page(int channelCount)
        : file(recordingFile(channelCount)), header(nevo::EDFParser::parseHeader(file)) {
        for (const auto& c : header.signalChannels()) channels.push_back(c.index);
        recorded = nevo::recordingEndSeconds(header);
    }
};

// Waits on the GUI thread for the rows item's frame of the latest rows.
void waitForFrame(WaveformRowsItem& item) {
    while (!item.frameCurrent()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void pageSteps(benchmark::State& state) {
    const int channelCount = static_cast<int>(state.range(0));
    const double seconds = static_cast<double>(state.range(1));
    const bool annotated = state.range(2) != 0;
    const bool underlaid = state.range(3) != 0;
    const Page page(channelCount);
    const nevo::Recording recording = annotatedRecording(page.recorded);
    std::set<nevo::Uuid> visible;
    nevo::ViewerAnnotationOverlays overlayCache;  // the screen's, kept between its pages
    if (annotated)
        for (const auto& a : recording.annotations) visible.insert(a.id);

    // A private cache, as cold as the shared one is after a jump: every step below is a miss.
    nevo::WaveformWindowCache cache;
    WaveformRowsItem item;
    item.setSize(QSizeF(kWidth, kHeight));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QFont labelFont;
    labelFont.setPixelSize(11);
    labelFont.setWeight(QFont::DemiBold);
    const QFontMetricsF labelMetrics(labelFont);
    const QColor kindColor(175, 82, 222);  // the file annotations' kind, an event
    const double rowHeight = static_cast<double>(kHeight) / channelCount;
    const int pages = static_cast<int>(page.recorded / seconds);
    int next = 1;  // page 0 is drawn once before timing, to grow the buffers
    std::size_t marks = 0;
    // Where the time goes, summed over the timed steps: load, envelopes, painting.
    using Clock = std::chrono::steady_clock;
    double loadSeconds = 0, frameSeconds = 0, paintSeconds = 0;
    const auto since = [](Clock::time_point t) {
        return std::chrono::duration<double>(Clock::now() - t).count();
    };

    const auto step = [&](int index) {
        const double start = index * seconds;
        Clock::time_point t = Clock::now();
        const nevo::WaveformWindow window = nevo::loadViewerWindow(
            cache, nevo::WaveformWindowLoad{page.recordingID, page.file, page.header, page.channels, start,
                                            seconds, std::nullopt, nevo::FilterSettings::defaults});
        loadSeconds += since(t);
        t = Clock::now();
        std::vector<WaveformRowsItem::Row> rows(window->size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].trace = std::shared_ptr<const nevo::SignalTrace>(window, &(*window)[i]);
            rows[i].top = static_cast<double>(i) * rowHeight;
            rows[i].height = rowHeight;
            rows[i].overflow = rowHeight / 2;
            if (underlaid) rows[i].underlay = rows[i].trace;
        }
        item.setWindow(start, seconds);
        item.setRows(std::move(rows));
        std::vector<nevo::ViewerAnnotationMark> layout;
        if (annotated) {
            layout = nevo::viewerAnnotationMarks(overlayCache.overlays(recording, visible, start, seconds),
                                                 start, seconds, kWidth);
            std::vector<WaveformRowsItem::AnnotationMark> painted;
            painted.reserve(layout.size());
            for (const auto& m : layout) painted.push_back({m.lineX, m.bandX, m.bandWidth, kindColor});
            item.setAnnotationMarks(std::move(painted));
        }
        waitForFrame(item);
        frameSeconds += since(t);
        t = Clock::now();
        image.fill(Qt::white);
        QPainter painter(&image);
        item.paint(&painter);
        if (annotated) {
            // The label boxes: white text on a rounded box of the kind's colour.
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setFont(labelFont);
            for (const auto& m : layout) {
                if (!m.hasLabel) continue;
                const QString text = QString::fromStdString(m.label);
                const QRectF box(m.labelX, m.labelY, labelMetrics.horizontalAdvance(text) + 12,
                                 labelMetrics.height() + 4);
                painter.setPen(Qt::NoPen);
                painter.setBrush(kindColor);
                painter.drawRoundedRect(box, 4, 4);
                painter.setPen(Qt::white);
                painter.drawText(box, Qt::AlignCenter, text);
            }
            marks += layout.size();
        }
        painter.end();
        paintSeconds += since(t);
    };

    step(0);
    loadSeconds = frameSeconds = paintSeconds = 0;
    for (auto _ : state) {
        step(next);
        next = next + 1 < pages ? next + 1 : 1;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadSeconds * 1e3 / steps;
    state.counters["envelope_ms"] = frameSeconds * 1e3 / steps;
    state.counters["paint_ms"] = paintSeconds * 1e3 / steps;
    state.counters["rows"] = channelCount;
    state.counters["width_px"] = kWidth;  // the image painted, in pixels
    state.counters["height_px"] = kHeight;
    state.counters["marks_per_page"] =
        annotated ? static_cast<double>(marks) / static_cast<double>(state.iterations()) : 0;
}

BENCHMARK(pageSteps)
    ->Name("BM_PageStep")
    ->ArgNames({"ch", "s", "annotations", "original"})
    ->Args({64, 10, 0, 0})
    ->Args({64, 30, 0, 0})
    ->Args({256, 10, 0, 0})
    ->Args({256, 30, 0, 0})
    ->Args({64, 10, 1, 0})
    ->Args({64, 10, 0, 1})
    ->Args({256, 30, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    // The heap settings the application starts with, so freed window buffers are reused.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
