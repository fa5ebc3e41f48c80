// bench_timedomain_frames: the GUI thread while the Time-Domain Signal Metrics page recomputes. The
// page's QML over its view-model, in a window that presents frame after frame (as while the page's
// progress indicator runs), on a generated recording of CHANNELS microvolt channels of SECONDS at
// RATE Hz opened over the whole recording. Each round presses Recompute and runs the event loop
// until the frame showing the new result; it records the time to that frame, the longest gap
// between two presented frames and the longest gap between the ticks of a 1 ms timer on the GUI
// thread. Before the rounds, the same gaps while nothing computes: the floor.
//
//   bench_timedomain_frames CHANNELS SECONDS RATE [ROUNDS]
//
// Prints one JSON line. Runs offscreen with the software renderer unless QT_QPA_PLATFORM /
// QT_QUICK_BACKEND say otherwise.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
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
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/ui/TimeDomainMetricsPageModel.h"
#include "app/ui/AppModelObject.h"
#include "base/Settings.h"
#include "base/json/Json.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/QmlModuleFiles.h"
#include "signal/EDFParser.h"
#include "store/RecordingLibrary.h"

using namespace nevo;
using nevo::bench::GapWatch;

int main(int argc, char* argv[]) {
    bench::prepareFrameBench();
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_timedomain_frames CHANNELS SECONDS RATE [ROUNDS]\n");
        return 64;
    }
    bench::BenchEdfLayout layout;
    layout.channels = std::atoi(argv[1]);
    layout.records = std::atoi(argv[2]);
    layout.rate = std::atoi(argv[3]);
    layout.distinctRecords = 97;
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;

    QTemporaryDir folder;
    const std::filesystem::path documents = folder.path().toStdString();
    const Recording recording = bench::storeBenchRecording(documents, layout);

    AppModelObject app(documents, std::make_shared<InMemorySettings>(),
                       std::make_shared<GuiThreadExecutor>());
    QObject owner;
    auto* page = new TimeDomainMetricsPageModel(
        analysispages::analysisTabDefault(app.model().recordings().front()),
        std::make_shared<analysispages::AnalysisPageAppModelAdapter>(app.model()),
        std::make_shared<GuiThreadExecutor>(), &owner);
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    QQmlEngine engine;
    QQuickView view(&engine, nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(page)}});
    view.setSource(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.AnalysisPages"),
                                          QStringLiteral("TimeDomainMetricsPage.qml")));
    if (view.status() != QQuickView::Ready) {
        std::fprintf(stderr, "the page's QML did not load\n");
        return 1;
    }
    view.resize(1100, 800);
    view.show();
    GapWatch watch(&view, [&] { return page->frame()->isComputing(); });
    const auto computed = [&] { return !page->frame()->isComputing(); };
    watch.runUntil(computed);
    page->setWindowPreset(QStringLiteral("Full Recording"));
    watch.runUntil(computed);
    if (!page->page().analysis() ||
        page->page().analysis()->channelResults.size() != static_cast<std::size_t>(layout.channels) ||
        page->page().analysis()->parameters.duration != layout.records) {
        std::fprintf(stderr, "the page did not compute the whole recording\n");
        return 1;
    }

    // The floor: frames and ticks while nothing computes, for as long as a round takes.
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
    json::Json computingTickGaps = json::Json::array();
    json::Json resultTimes = json::Json::array();
    for (int round = 0; round < rounds; ++round) {
        watch.reset();
        QElapsedTimer t;
        t.start();
        page->recompute();
        watch.runUntil(computed);
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e9);
        frameGaps.push_back(watch.longestFrameMs());
        tickGaps.push_back(watch.longestTickMs());
        computingTickGaps.push_back(watch.longestComputingTickMs());
        resultTimes.push_back(watch.doneMs());
    }
    out["rounds"] = times;
    out["longestFrameMs"] = frameGaps;
    out["longestTickMs"] = tickGaps;
    out["longestTickWhileComputingMs"] = computingTickGaps;
    out["resultAtMs"] = resultTimes;  // the result handed to the page, from the press
    std::printf("%s\n", json::serialize(out, json::Style::compact).c_str());
    return 0;
}
