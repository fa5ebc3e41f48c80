// bench_segment_export_frames: the GUI thread while the Export Segment panel cuts a segment. The
// panel's QML over its model in a window that presents frame after frame, on a generated
// recording of CHANNELS microvolt channels of SECONDS at RATE Hz stored in a real application
// over a temporary folder; the panel covers the whole recording and every channel. Each round
// presses Export and runs the event loop until the panel reports the saved segment (written by
// the engine, committed to the durable store); it records the time to that, the longest gap
// between two presented frames and the longest gap between the ticks of a 1 ms timer on the GUI
// thread. Before the rounds, the same gaps while nothing runs: the floor.
//
//   bench_segment_export_frames CHANNELS SECONDS RATE [ROUNDS]
//
// Prints one JSON line. Runs offscreen with the software renderer unless QT_QPA_PLATFORM /
// QT_QUICK_BACKEND say otherwise. The recording and the saved segments live in the temporary
// folder and go with it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BenchEdf.h"
#include "BenchFrameGaps.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/WindowContexts.h"
#include "base/Settings.h"
#include "base/json/Json.h"
#include "exportpanels/ui/SegmentExportPanelModel.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/QmlModuleFiles.h"
#include "kit/ui/QtConversions.h"
#include "signal/EDFParser.h"
#include "store/RecordingLibrary.h"
#include "workspace/ui/WorkspaceWindowModel.h"

using namespace nevo;
using nevo::bench::GapWatch;

int main(int argc, char* argv[]) {
    bench::prepareFrameBench();
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_segment_export_frames CHANNELS SECONDS RATE [ROUNDS]\n");
        return 64;
    }
    bench::BenchEdfLayout layout;
    layout.channels = std::atoi(argv[1]);
    layout.records = std::atoi(argv[2]);
    layout.rate = std::atoi(argv[3]);
    layout.distinctRecords = 97;
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;

    QTemporaryDir folder;
    const std::filesystem::path documents = folder.path().toStdString();
    const Recording recording = bench::storeBenchRecording(documents, layout);

    AppModelObject app(documents, std::make_shared<InMemorySettings>(),
                       std::make_shared<GuiThreadExecutor>());
    WorkspaceWindowModel window(windowContextOver(app.model(), std::make_shared<GuiThreadExecutor>()));
    QVariantList channels;
    for (const auto& c : recording.channels) channels.append(static_cast<qint64>(c.index));
    QQmlEngine engine;
    QQuickView view(&engine, nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{QStringLiteral("workspace"), QVariant::fromValue<QObject*>(&window)},
                               {QStringLiteral("recordingId"), qt::idText(recording.id)}});
    view.setSource(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.ExportPanels"),
                                          QStringLiteral("SegmentExportPanel.qml")));
    if (view.status() != QQuickView::Ready) {
        std::fprintf(stderr, "the panel's QML did not load\n");
        return 1;
    }
    auto* panel = view.rootObject()->property("model").value<SegmentExportPanelModel*>();
    panel->setInitialChannels(channels);
    panel->setInitialEnd(layout.records);
    view.resize(1100, 800);
    view.show();
    GapWatch watch(&view, [&] { return panel->isExporting(); });
    watch.runUntil([&] { return panel->summaryCard() == QStringLiteral("lines"); });
    if (!panel->canExport() || panel->lengthText().isEmpty()) {
        std::fprintf(stderr, "the panel cannot export the whole recording\n");
        return 1;
    }

    // The floor: frames and ticks while nothing runs.
    watch.reset();
    QElapsedTimer idle;
    idle.start();
    watch.runUntil([&] { return idle.elapsed() >= 1000; });
    json::Json out = json::Json::object();
    out["channels"] = layout.channels;
    out["seconds"] = layout.records;
    out["rate"] = layout.rate;
    out["platform"] = QGuiApplication::platformName().toStdString();
    out["idleLongestFrameMs"] = watch.longestFrameMs();
    out["idleLongestTickMs"] = watch.longestTickMs();
    out["idleFrames"] = watch.frames();

    json::Json times = json::Json::array();
    json::Json frameGaps = json::Json::array();
    json::Json tickGaps = json::Json::array();
    json::Json runningTickGaps = json::Json::array();
    for (int round = 0; round < rounds; ++round) {
        watch.reset();
        QElapsedTimer t;
        t.start();
        panel->startExport();
        watch.runUntil([&] { return !panel->isExporting(); });
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e9);
        frameGaps.push_back(watch.longestFrameMs());
        tickGaps.push_back(watch.longestTickMs());
        runningTickGaps.push_back(watch.longestComputingTickMs());
        const QString status = panel->status().toString();
        if (!status.startsWith(QStringLiteral("Saved locally: "))) {
            std::fprintf(stderr, "the export did not save: %s\n", qPrintable(status));
            return 1;
        }
    }
    out["rounds"] = times;
    out["longestFrameMs"] = frameGaps;
    out["longestTickMs"] = tickGaps;
    out["longestTickWhileExportingMs"] = runningTickGaps;
    std::printf("%s\n", json::serialize(out, json::Style::compact).c_str());
    return 0;
}
