// bench_handoff_panel: the GUI thread while the Research Handoff panel generates a handoff of a
// whole recording. The panel's QML over its view-model, in a window that presents frame after
// frame, on a generated recording of CHANNELS microvolt channels of SECONDS at RATE Hz in the
// application's own library, saved into its durable store. Each round chooses "Full Recording",
// presses Generate and runs the event loop until the generation has ended; it records the time
// to the end, the longest gap between two presented frames and the longest gap between the ticks
// of a 1 ms timer on the GUI thread, the longest job posted to the GUI thread and the time of the
// Generate call itself. Before the rounds, the same gaps while nothing runs: the
// floor.
//
//   bench_handoff_panel CHANNELS SECONDS RATE [ROUNDS]
//
// Prints one JSON line. Runs offscreen with the software renderer unless QT_QPA_PLATFORM /
// QT_QUICK_BACKEND say otherwise.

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
#include "base/Settings.h"
#include "base/json/Json.h"
#include "exportpanels/ExportPanelAppModelAdapter.h"
#include "exportpanels/ui/ResearchHandoffPanelModel.h"
#include "exportpanels/ui/ResearchScopeEditorModel.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/QmlModuleFiles.h"
#include "signal/EDFParser.h"
#include "store/RecordingLibrary.h"

namespace {

using nevo::bench::GapWatch;

using namespace nevo;

// The application's executor, timing each job it runs on the GUI thread.
class TimedExecutor final : public Executor {
public:
    void postToMain(std::function<void()> job) override {
        inner_.postToMain([this, job = std::move(job)] {
            QElapsedTimer t;
            t.start();
            job();
            longestJob = std::max(longestJob, t.nsecsElapsed());
        });
    }
    void runInBackground(std::function<void()> job) override { inner_.runInBackground(std::move(job)); }
    qint64 longestJob = 0;

private:
    GuiThreadExecutor inner_;
};

}  // namespace

int main(int argc, char* argv[]) {
    bench::prepareFrameBench();
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_handoff_panel CHANNELS SECONDS RATE [ROUNDS]\n");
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

    auto executor = std::make_shared<TimedExecutor>();
    AppModelObject app(documents, std::make_shared<InMemorySettings>(), executor);
    QQmlEngine engine;
    QQuickView view(&engine, nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.ExportPanels"),
                                          QStringLiteral("ResearchHandoffPanel.qml")));
    if (view.status() != QQuickView::Ready) {
        std::fprintf(stderr, "the panel's QML did not load\n");
        return 1;
    }
    auto* panel = view.rootObject()->property("model").value<ResearchHandoffPanelModel*>();
    panel->setApplication(std::make_shared<exportpanels::ExportPanelAppModelAdapter>(app.model()), executor,
                          exportpanels::standardHandoffEngine());
    workspace::ResearchHandoffPageInputs inputs;
    inputs.recording = app.model().recordings().front();
    panel->setPageInputs(inputs);
    if (!panel->found()) {
        std::fprintf(stderr, "the panel did not open\n");
        return 1;
    }
    view.resize(1280, 800);
    view.show();
    GapWatch watch(&view);
    panel->editor()->chooseKind(QStringLiteral("Full Recording"));
    watch.runUntil([] { return true; });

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

    json::Json times = json::Json::array();
    json::Json frameGaps = json::Json::array();
    json::Json tickGaps = json::Json::array();
    json::Json statuses = json::Json::array();
    json::Json jobs = json::Json::array();
    json::Json generateCalls = json::Json::array();
    for (int round = 0; round < rounds; ++round) {
        watch.reset();
        executor->longestJob = 0;
        QElapsedTimer t;
        t.start();
        panel->generate();
        generateCalls.push_back(GapWatch::ms(t.nsecsElapsed()));
        watch.runUntil([&] { return !panel->isGenerating(); });
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e9);
        frameGaps.push_back(watch.longestFrameMs());
        tickGaps.push_back(watch.longestTickMs());
        statuses.push_back(panel->status().toString().toStdString());
        jobs.push_back(GapWatch::ms(executor->longestJob));
    }
    out["rounds"] = times;
    out["longestFrameMs"] = frameGaps;
    out["longestTickMs"] = tickGaps;
    out["longestMainJobMs"] = jobs;         // the longest job posted to the GUI thread
    out["generateCallMs"] = generateCalls;  // Generate itself, on the GUI thread
    out["status"] = statuses;
    std::printf("%s\n", json::serialize(out, json::Style::compact).c_str());
    return 0;
}
