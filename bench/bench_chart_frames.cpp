// The GUI thread while the heavy charts take a new result: the Band Power Timeline's heat map and
// trend (700 points wide) and the Spectrogram's eight heat maps (900 points wide), each a ChartItem
// in a Qt Quick window at the screen's pixel ratio (QT_SCALE_FACTOR, 2 unless set), given new figure
// values of a computed result and timed to the frame that presents their images. Each chart set
// runs drawn inside paint() and drawn asynchronously; for each the longest single piece of GUI-thread
// work (an event delivered, or the figures' hand-over) and the time to the presented frame, the
// median and the largest of the rounds, in milliseconds, one JSON line.
//
//   bench_chart_frames TIMELINE_EDF SPECTROGRAM_EDF [ROUNDS]
//
// generates the files when missing: 19 channels of 8 hours and 8 channels of 30 minutes, at 256 Hz.
// Runs offscreen with the software renderer unless QT_QPA_PLATFORM / QT_QUICK_BACKEND say otherwise.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "BenchEdf.h"
#include "BenchPages.h"
#include "analysispages/SpectrogramPage.h"
#include "analysispages/BandPowerTimelinePage.h"
#include "analysispages/ui/ChartItem.h"
#include "base/json/Json.h"
#include "figures/TimelineCharts.h"
#include "signal/EDFParser.h"

namespace {

using nevo::bench::BenchModel;
using Clock = std::chrono::steady_clock;
namespace pages = nevo::analysispages;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Times every event the application delivers from its event loop (nested deliveries count in the
// outer one); the longest since the last reset.
class TimedApplication final : public QGuiApplication {
public:
    using QGuiApplication::QGuiApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_++ > 0) {
            const bool handled = QGuiApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        const auto t = Clock::now();
        const bool handled = QGuiApplication::notify(receiver, event);
        longest = std::max(longest, milliseconds(Clock::now() - t));
        --depth_;
        return handled;
    }
    double longest = 0;

private:
    int depth_ = 0;
};

struct Opened {
    nevo::AnalysisLaunchContext context;
    pages::AnalysisPageContext host;
};

Opened open(const std::filesystem::path& file, int channels, int seconds) {
    nevo::bench::BenchEdfLayout layout;
    layout.channels = channels;
    layout.records = seconds;
    layout.rate = 256;
    layout.distinctRecords = 97;
    if (!std::filesystem::exists(file)) nevo::bench::generateBenchEdf(file, layout);
    const nevo::EDFHeader header = nevo::EDFParser::parseHeader(file);
    Opened out;
    out.context.recording = nevo::bench::benchRecording(header);
    out.context.origin = nevo::AnalysisLaunchOrigin::analysisTab;
    out.context.scopeKind = nevo::ResearchScopeKind::fullRecording;
    for (const auto& c : header.channels) out.context.initialChannelIndexes.push_back(c.index);
    out.host.model = std::make_shared<BenchModel>(file, header);
    out.host.executor = std::make_shared<nevo::SynchronousExecutor>();
    return out;
}

// One chart set: a function making fresh figure values (a new result's), the width they are shown at.
struct ChartSet {
    std::string name;
    double width = 0;
    std::function<std::vector<ChartFigure>()> figures;
};

struct Timing {
    std::vector<double> longest, presented;
};

// Hands `set`'s figures to its items `rounds` times, each timed to the frame presenting them.
Timing run(TimedApplication& app, const ChartSet& set, bool asynchronous, int rounds) {
    QQuickWindow window;
    window.resize(static_cast<int>(set.width) + 20, 900);
    std::vector<ChartItem*> items;
    int frames = 0;
    int lastDrawn = 0;  // the frames presented when an item last showed its image
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    window.show();
    Timing timing;
    for (int round = -1; round < rounds; ++round) {  // round -1 warms up
        std::vector<ChartFigure> figures = set.figures();
        while (items.size() < figures.size()) {
            auto* item = new ChartItem(window.contentItem());
            item->setWidth(set.width);
            item->setAsynchronous(asynchronous);
            QObject::connect(item, &ChartItem::isDrawnChanged, [&frames, &lastDrawn] { lastDrawn = frames; });
            items.push_back(item);
        }
        app.processEvents();
        app.longest = 0;
        const auto start = Clock::now();
        double y = 0;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            items[i]->setFigure(figures[i]);
            items[i]->setHeight(items[i]->implicitHeight());
            items[i]->setY(y);
            y += items[i]->height() + 12;
        }
        const double handOver = milliseconds(Clock::now() - start);
        // The frame after every item shows its image (drawn in paint(), the next frame).
        lastDrawn = frames;
        while (true) {
            app.processEvents(QEventLoop::WaitForMoreEvents, 5);
            const bool drawn = std::all_of(items.begin(), items.end(), [](auto* i) { return i->isDrawn(); });
            if (drawn && frames > lastDrawn) break;
        }
        if (round < 0) continue;
        timing.longest.push_back(std::max(handOver, app.longest));
        timing.presented.push_back(milliseconds(Clock::now() - start));
    }
    for (auto* item : items) delete item;
    return timing;
}

nevo::json::Json summary(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    nevo::json::Json out = nevo::json::Json::object();
    out["median"] = values.empty() ? 0.0 : values[values.size() / 2];
    out["max"] = values.empty() ? 0.0 : values.back();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: bench_chart_frames TIMELINE_EDF SPECTROGRAM_EDF [ROUNDS]\n";
        return 64;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    int qtArgc = 1;
    TimedApplication app(qtArgc, argv);

    // The timeline's result, computed once; its heat map prepared as the compute prepares it.
    Opened timeline = open(argv[1], 19, 28800);
    auto timelinePage = pages::BandPowerTimelinePage::make(
        timeline.context, nevo::ResearchAnalysisKind::bandPowerTimeline, std::nullopt, timeline.host);
    timelinePage->recompute();
    const auto prepared = timelinePage->preparedFigures();
    if (!timelinePage->analysis() || !prepared) {
        std::cerr << "the timeline computed nothing\n";
        return 1;
    }
    auto trend = nevo::figures::BandPowerTrendChart::of(*timelinePage->analysis(),
                                                        nevo::PowerSpectrumFrequencyBand::alpha,
                                                        nevo::PowerSpectrumDisplayMode::absolute);
    trend.ticks = [](int count, double start, double end) {
        std::vector<nevo::figures::TrendTick> out;
        for (const auto& t : nevo::FigureTimeAxis::ticks(count, start, end)) out.push_back({t.time, t.label});
        return out;
    };
    const ChartSet timelineCharts{"timeline", 700, [&] {
                                      return std::vector<ChartFigure>{
                                          chartFigureOf(*prepared->heatmap, QStringLiteral("heat map")),
                                          chartFigureOf(trend, QStringLiteral("trend"))};
                                  }};

    Opened spectrogram = open(argv[2], 8, 1800);
    auto spectrogramPage = pages::SpectrogramPage::make(spectrogram.context, std::nullopt, spectrogram.host);
    std::set<std::int64_t> every(spectrogram.context.initialChannelIndexes.begin(),
                                 spectrogram.context.initialChannelIndexes.end());
    spectrogramPage->setSelectedChannels(every);
    const auto heatmaps = spectrogramPage->preparedFigures();
    if (!spectrogramPage->analysis() || !heatmaps) {
        std::cerr << "the spectrogram computed nothing\n";
        return 1;
    }
    const ChartSet spectrogramCharts{"spectrogram", 900, [&] {
                                         std::vector<ChartFigure> out;
                                         for (const auto& h : heatmaps->heatmaps)
                                             out.push_back(chartFigureOf(*h, QStringLiteral("heat map")));
                                         return out;
                                     }};

    nevo::json::Json out = nevo::json::Json::object();
    out["scale"] = qgetenv("QT_SCALE_FACTOR").toStdString();
    for (const ChartSet* set : {&timelineCharts, &spectrogramCharts}) {
        nevo::json::Json modes = nevo::json::Json::object();
        for (const bool asynchronous : {false, true}) {
            const Timing t = run(app, *set, asynchronous, rounds);
            nevo::json::Json m = nevo::json::Json::object();
            m["guiLongest"] = summary(t.longest);
            m["presented"] = summary(t.presented);
            modes[asynchronous ? "asynchronous" : "inPaint"] = m;
        }
        out[set->name] = modes;
    }
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}
