#pragma once

// What the frame benchmarks share: the application's heap settings and offscreen defaults, the
// generated recording stored in a library, and the watch over a Qt Quick window that presents frame
// after frame and a 1 ms timer on the GUI thread, keeping the longest gaps between them.

#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickView>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <filesystem>
#include <utility>

#include "BenchEdf.h"
#include "model/recording/Recording.h"
#include "signal/EDFParser.h"
#include "store/RecordingLibrary.h"

namespace nevo::bench {

// Before the QGuiApplication: the application's heap settings (src/app/ui/main.cpp), and the
// offscreen platform with the software renderer unless QT_QPA_PLATFORM / QT_QUICK_BACKEND say
// otherwise.
inline void prepareFrameBench() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
}

// The generated recording of `layout` written into `documents` and stored in its library, every
// channel selected.
inline Recording storeBenchRecording(const std::filesystem::path& documents, const BenchEdfLayout& layout) {
    Recording recording;
    recording.id = Uuid::random();
    recording.displayName = "Bench";
    recording.anonymizedRecordingId = "BENCH-0001";
    recording.sandboxRelativePath = "Recordings/" + recording.id.text() + ".edf";
    generateBenchEdf(documents / recording.sandboxRelativePath, layout);
    const EDFHeader header = EDFParser::parseHeader(documents / recording.sandboxRelativePath);
    recording.durationSeconds = layout.records;
    recording.channels = header.channels;
    recording.channelCount = layout.channels;
    for (const auto& c : header.channels) recording.selectedChannelIndexes.push_back(c.index);
    recording.importedAt = Timestamp::fromUnixSeconds(1'735'689'600);
    store::RecordingLibrary(documents).save({recording});
    return recording;
}

// The longest gaps between presented frames and between timer ticks since the last reset; the
// window is asked for the next frame as soon as one is presented. A tick gap while the export
// runs lay wholly inside the run.
class GapWatch {
public:
    // `computing` says whether the work being measured runs (its tick gaps are kept apart).
    GapWatch(QQuickView* view, std::function<bool()> computing)
        : view_(view), computing_(std::move(computing)) {
        QObject::connect(view, &QQuickWindow::frameSwapped, view, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longestFrame_ = std::max(longestFrame_, now - lastFrame_);
            lastFrame_ = now;
            ++frames_;
            view_->update();
        });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longestTick_ = std::max(longestTick_, now - lastTick_);
            if (computing_()) longestComputingTick_ = std::max(longestComputingTick_, now - lastTick_);
            lastTick_ = now;
        });
        clock_.start();
        timer_.start();
    }

    explicit GapWatch(QQuickView* view) : GapWatch(view, [] { return false; }) {}

    void reset() {
        start_ = lastFrame_ = lastTick_ = clock_.nsecsElapsed();
        longestFrame_ = longestTick_ = longestComputingTick_ = 0;
        frames_ = 0;
    }
    // Runs the event loop until `done` holds and one more frame was presented after it.
    void runUntil(const std::function<bool()>& done) {
        while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        doneAt_ = clock_.nsecsElapsed() - start_;
        const int after = frames_;
        view_->update();
        while (frames_ <= after) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    static double ms(qint64 ns) { return static_cast<double>(ns) / 1e6; }
    double longestFrameMs() const { return ms(longestFrame_); }
    double longestTickMs() const { return ms(longestTick_); }
    double longestComputingTickMs() const { return ms(longestComputingTick_); }
    // When `done` first held in the last runUntil, from the reset.
    double doneMs() const { return ms(doneAt_); }
    int frames() const { return frames_; }

private:
    QQuickView* view_;
    std::function<bool()> computing_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 start_ = 0;
    qint64 lastFrame_ = 0;
    qint64 lastTick_ = 0;
    qint64 longestFrame_ = 0;
    qint64 longestTick_ = 0;
    qint64 longestComputingTick_ = 0;
    qint64 doneAt_ = 0;
    int frames_ = 0;
};

}  // namespace nevo::bench
