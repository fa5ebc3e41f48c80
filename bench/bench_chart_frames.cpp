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
//
//   bench_chart_frames --compact [ROUNDS]
//
// times the compact result page instead: the test gallery's page of every chart kind (the fixture
// page nevoscan-shot --gallery results shows) in a 390 x 844 window at the screen's pixel ratio,
// each event from its delivery to the first frame presented after the scene showing its result
// was synchronised (and the longest single event on the GUI thread meanwhile):
//   pageTables, pageFigures
//            a tap on the page switch's Tables or Figures (in turn), to the frame showing that
//            page's content (every chart of the Figures page's cards made for the first frame
//            drawn: those below the visible part are made after it);
//   pageFiguresAllDrawn
//            the tap on Figures to every card of the page made and its chart drawn (not a frame);
//   reading  a step of a finger reading the spectrum (held, then moved 6 points), to the frame
//            showing the chart with the pill at the new place;
//   sheet    a tap on Export, to the first frame showing the export sheet (opened: when its
//            slide-in ends);
//   write    a tap on the sheet's PNG row, the longest GUI-thread event while the file is
//            written (written: to the file being there).
// Runs offscreen with the software renderer unless QT_QPA_PLATFORM / QT_QUICK_BACKEND say otherwise.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <vector>

#include "BenchEdf.h"
#include "BenchPages.h"
#include "analysispages/SpectrogramPage.h"
#include "analysispages/BandPowerTimelinePage.h"
#include "analysispages/ui/ChartItem.h"
#include "base/json/Json.h"
#include "compact/charts/PhoneChartSamples.h"
#include "compact/ui/analysis/PhoneFigurePageModel.h"
#include "figures/TimelineCharts.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/QmlEngineStack.h"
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

// ---- the compact result page ----

QQuickItem* shownItem(QQuickItem* root, const QString& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = shownItem(child, name)) return found;
    return nullptr;
}

void shownCharts(QQuickItem* root, std::vector<ChartItem*>& out) {
    if (!root || !root->isVisible()) return;
    if (auto* chart = qobject_cast<ChartItem*>(root)) out.push_back(chart);
    for (QQuickItem* child : root->childItems()) shownCharts(child, out);
}

QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

Clock::time_point lastAction;  // when the last timed action began (for the verbose frame lines)

// Times from an action to the first frame presented after a scene synchronised while `done`
// held; the longest event the application delivered meanwhile. 60 s when it never ends.
class FrameTimer {
public:
    FrameTimer(TimedApplication& app, QQuickWindow* window) : app_(app), window_(window) {
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [this] { syncedDone_ = armed_ && done_ && done_(); }, Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                if (armed_ && syncedDone_) {
                    elapsed_ = milliseconds(Clock::now() - start_);
                    armed_ = false;
                }
            },
            Qt::DirectConnection);
    }
    struct Result {
        double presented = 0, longest = 0;
    };
    Result time(const std::function<void()>& action, std::function<bool()> done) {
        app_.processEvents();
        done_ = std::move(done);
        syncedDone_ = false;
        elapsed_ = -1;
        armed_ = true;
        app_.longest = 0;
        start_ = Clock::now();
        lastAction = start_;
        action();
        const double acted = milliseconds(Clock::now() - start_);
        window_->requestUpdate();
        while (armed_ && milliseconds(Clock::now() - start_) < 60'000) {
            app_.processEvents(QEventLoop::WaitForMoreEvents, 5);
            if (armed_ && done_()) window_->update();  // a frame follows the result
        }
        armed_ = false;
        return {elapsed_ < 0 ? 60'000.0 : elapsed_, std::max(acted, app_.longest)};
    }

private:
    TimedApplication& app_;
    QQuickWindow* window_;
    std::function<bool()> done_;
    bool armed_ = false, syncedDone_ = false;
    double elapsed_ = -1;
    Clock::time_point start_;
};

void settle(TimedApplication& app, int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) app.processEvents(QEventLoop::AllEvents, 5);
}

int runCompact(TimedApplication& app, int rounds) {
    KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
    QTemporaryDir files;
    PhoneFigurePageModel figurePage;
    figurePage.setFolderRoot(files.path().toStdString());
    figurePage.setContent(nevo::compact::charts::samplePage());
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(390, 844);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/nevoscan-shot/ResultsGallery.qml")));
    std::unique_ptr<QObject> made(
        component.createWithInitialProperties({{"figurePage", QVariant::fromValue(&figurePage)}}));
    auto* gallery = qobject_cast<QQuickItem*>(made.get());
    if (!gallery) {
        std::cerr << "the gallery could not be made: " << component.errorString().toStdString() << "\n";
        return 1;
    }
    gallery->setParentItem(window.contentItem());
    gallery->setSize(QSizeF(390, 844));
    window.show();
    settle(app, 800);
    QQuickItem* root = window.contentItem();
    const auto overlayRoot = [&] { return root->parentItem() ? root->parentItem() : root; };
    FrameTimer timer(app, &window);
    // With NEVOSCAN_BENCH_VERBOSE set: each frame's stages on stderr (synchronising, rendering).
    if (qEnvironmentVariableIsSet("NEVOSCAN_BENCH_VERBOSE")) {
        auto stamps = std::make_shared<std::array<Clock::time_point, 4>>();
        const auto mark = [stamps](int i) {
            return [stamps, i] { (*stamps)[std::size_t(i)] = Clock::now(); };
        };
        QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, mark(0), Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::afterSynchronizing, &window, mark(1), Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::beforeRendering, &window, mark(2), Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::afterRendering, &window,
            [stamps] {
                const auto& t = *stamps;
                std::cerr << "  frame at " << milliseconds(t[0] - lastAction) << " ms: sync "
                          << milliseconds(t[1] - t[0]) << " ms, render " << milliseconds(Clock::now() - t[2])
                          << " ms\n";
            },
            Qt::DirectConnection);
    }
    std::map<std::string, std::vector<double>> presented, longest;
    const auto keep = [&](const std::string& name, FrameTimer::Result r) {
        presented[name].push_back(r.presented);
        longest[name].push_back(r.longest);
    };
    const auto tap = [&](QQuickItem* item) {
        QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(item));
    };

    // The page switch: Tables, then Figures, each to its content on screen.
    for (int round = -1; round < rounds; ++round) {
        for (const char* word : {"Tables", "Figures"}) {
            QQuickItem* target = shownItem(root, QStringLiteral("PhoneSwitch-") + word);
            if (!target) {
                std::cerr << "no page switch word " << word << "\n";
                return 1;
            }
            const QString page = QStringLiteral("AnalysisModulePage-") + word;
            const bool figures = std::string(word) == "Figures";
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
            Clock::time_point tapped;
            const auto r = timer.time(
                [&] {
                    tapped = Clock::now();
                    tap(target);
                },
                [&] {
                    QQuickItem* shown = shownItem(root, page);
                    if (!shown) return false;
                    if (!figures)
                        return shownItem(shown, QStringLiteral("AnalysisTable-Band power")) != nullptr;
                    std::vector<ChartItem*> charts;
                    shownCharts(shown, charts);
                    return !charts.empty() && std::all_of(charts.begin(), charts.end(),
                                                          [](ChartItem* c) { return c->isDrawn(); });
                });
            if (round >= 0) keep(figures ? "pageFigures" : "pageTables", r);
            // The cards below the visible part follow the first frame: to all of them made and drawn.
            while (figures && milliseconds(Clock::now() - tapped) < 10'000) {
                std::vector<ChartItem*> charts;
                if (QQuickItem* shown = shownItem(root, page)) shownCharts(shown, charts);
                if (qsizetype(charts.size()) >= figurePage.figures().size() &&
                    std::all_of(charts.begin(), charts.end(), [](ChartItem* c) { return c->isDrawn(); })) {
                    if (round >= 0)
                        presented["pageFiguresAllDrawn"].push_back(milliseconds(Clock::now() - tapped));
                    break;
                }
                app.processEvents(QEventLoop::WaitForMoreEvents, 5);
            }
            if (qEnvironmentVariableIsSet("NEVOSCAN_BENCH_VERBOSE"))
                std::cerr << word << ": " << r.presented << " ms\n";
        }
    }

    // The touch reading of the spectrum: held, then moved in steps of 6 points.
    settle(app, 300);
    QQuickItem* card = shownItem(root, QStringLiteral("AnalysisFigure-Power spectrum"));
    QQuickItem* chart = card ? shownItem(card, QStringLiteral("AnalysisFigureChart")) : nullptr;
    if (!chart) {
        std::cerr << "no spectrum chart\n";
        return 1;
    }
    const QPoint from = chart->mapToScene(QPointF(chart->width() * 0.25, chart->height() / 2)).toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    settle(app, 300);
    QPoint at = from;
    for (int round = -1; round < rounds; ++round) {
        const QString before = card->property("reading").toMap().value("text").toString();
        at += QPoint(6, 0);
        const auto r = timer.time(
            [&] { QTest::mouseMove(&window, at); },
            [&] {
                const QString now = card->property("reading").toMap().value("text").toString();
                return !now.isEmpty() && now != before && static_cast<ChartItem*>(chart)->isDrawn();
            });
        if (round >= 0) keep("reading", r);
    }
    QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
    settle(app, 300);

    // The export sheet, opened from the bottom bar and closed again untimed; its PNG row.
    QObject* sheet = gallery->findChild<QObject*>(QStringLiteral("ResultsExportSheet"));
    QQuickItem* exportButton = shownItem(root, QStringLiteral("AnalysisExportButton"));
    if (!sheet || !exportButton) {
        std::cerr << "no export sheet\n";
        return 1;
    }
    for (int round = -1; round < rounds; ++round) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        const auto shown = Clock::now();
        const auto r =
            timer.time([&] { tap(exportButton); }, [&] { return sheet->property("visible").toBool(); });
        while (!sheet->property("opened").toBool()) app.processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (round >= 0) {
            keep("sheet", r);
            presented["sheetOpened"].push_back(milliseconds(Clock::now() - shown));
        }
        if (round == rounds - 1) break;  // the last stays open for the PNG row
        QMetaObject::invokeMethod(sheet, "close");
        while (sheet->property("visible").toBool()) app.processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    settle(app, 200);
    QQuickItem* png = shownItem(overlayRoot(), QStringLiteral("GalleryExport-png"));
    if (!png) {
        std::cerr << "no PNG row\n";
        return 1;
    }
    for (int round = -1; round < rounds; ++round) {
        QSignalSpy written(&figurePage, &PhoneFigurePageModel::written);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        app.processEvents();
        app.longest = 0;
        const auto start = Clock::now();
        tap(png);
        while (written.isEmpty()) app.processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double ms = milliseconds(Clock::now() - start);
        if (round >= 0) {
            presented["written"].push_back(ms);
            longest["write"].push_back(app.longest);
        }
    }

    nevo::json::Json out = nevo::json::Json::object();
    out["scale"] = qgetenv("QT_SCALE_FACTOR").toStdString();
    out["window"] = "390x844";
    for (const auto& [name, values] : presented) {
        nevo::json::Json m = nevo::json::Json::object();
        m["presented"] = summary(values);
        if (longest.count(name)) m["guiLongest"] = summary(longest[name]);
        out[name] = m;
    }
    nevo::json::Json write = nevo::json::Json::object();
    write["guiLongest"] = summary(longest["write"]);
    out["write"] = write;
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool compact = argc >= 2 && std::string(argv[1]) == "--compact";
    if (argc < 3 && !compact) {
        std::cerr << "usage: bench_chart_frames TIMELINE_EDF SPECTROGRAM_EDF [ROUNDS]\n"
                     "       bench_chart_frames --compact [ROUNDS]\n";
        return 64;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    nevo::qt::prepareQmlEngineStack();
    const int rounds = compact ? (argc > 2 ? std::atoi(argv[2]) : 15) : argc > 3 ? std::atoi(argv[3]) : 5;
    int qtArgc = 1;
    TimedApplication app(qtArgc, argv);
    if (compact) return runCompact(app, rounds);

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
