// bench_app_frames: what a user waits for in the real application. Starts the application's root
// QML over a Documents folder holding two 64-channel recordings of an hour at 256 Hz with 1,000
// annotations each, drives it with synthetic events and times each from the moment the event is
// delivered to the frame that presents its result (QQuickWindow::frameSwapped after the scene
// holding the finished result was synchronised):
//   open      a recording tab opened from the library, to its first drawn traces;
//   page      the page-forward key (PageDown) in the viewer, to the next page drawn;
//   tab       Ctrl+Tab between the two recording tabs, to the other tab's traces drawn;
//   filter    a click on the filter panel's high-pass switch, to the refiltered page drawn.
// Beside them, the floor: a bare Qt Quick window of the same size whose one painted item shows a
// full-window image, timed from a key to the frame presenting the next image through the same
// renderer. Prints one line per case: its median, minimum and maximum in milliseconds.
// A --size that shows the compact layout (narrower than 900 or lower than 600 points, e.g.
// 390x844) times the compact cases instead, each to the first frame that shows its result:
//   tap       a click on a tab of the tab bar (Home and Settings in turn), to the tab on screen;
//   sheet     a compact sheet (a header, a label and a field) opened, to its first frame;
//   push      a click on the Settings tab's Privacy row, to the pushed page's first frame;
//   pop       a click on that page's Back button, to the Settings page's first frame again;
//   widen     the window widened to 1280 x 800, to the wide shell's first frame;
//   narrow    and narrowed back, to the compact tab view's first frame;
//   viewer    the first recording's full-window viewer opened from its page, to its first traces;
//   vpage     a click on the viewer's next-page arrow, to the next page drawn;
//   chip      a click on the Channels panel's None or All chip, to the rows drawn again;
//   panel     the More panel opened by its button, to its first frame;
//   row       a click on a library row on Home, to the recording's page pushed;
//   scrub     a scrub step on that page's preview, to the frame showing the new place;
//   scrubload and on to the frame showing the preview's traces of that place;
//   prepare   Prepare Signal opened from that page, to its first frame;
//   search    a keystroke in the library's search field leaving no row, to "no matches" drawn;
//   unsearch  the Backspace that brings the rows back, to them drawn;
//   naming    a small recording handed to the import, to its naming sheet's first frame;
//   guide     the user guide's cover opened from Home, to its first frame;
//   gsearch   a keystroke in the guide's search field, to its results drawn;
//   module    the Analysis tab's Spectrogram row tapped, to the first frame of the pushed module page;
//   garticle  a start shortcut of the guide's home tapped, to the first frame of the pushed article;
//   gbadge    a figure step of that article tapped, to the frame showing its badge lit;
//   modpage   on that page, a tap on the page switch (Tables, then Figures), to the page shown;
//   modexport its Export button, to the export sheet's first frame;
//   pstep     on Prepare Signal of the second recording: a step change, to the step shown;
//   pchip     a channel chip tapped, to the count changed on screen;
//   pdrag     a step of a drag of the preview window's strip, to the window moved on screen;
//   pprompt   the start's prompt asked for, to its field on screen;
//   pcomp     after a fit on the ICA step, a tap on a component's row, to its page's first frame;
// and then the Workspace tab's cases (see workspaceSeries).
//
// --pages (wide) times, instead, each analysis page of the Analysis section opened to its first
// result and Prepare Signal to its first preview (see pageSeries).
//
//   bench_app_frames [--rounds N] [--size WxH] [--floor-only] [--pages] [--viewer-only]
// --viewer-only (compact) times only the viewer's cases: viewer, vpage, chip and panel.
// NEVOSCAN_BENCH_VERBOSE set prints every event's time on stderr as it is measured, with its
// timeline: when the action returned, when an opened or switched-to screen reached each of its
// stages (tab selected, view-model found, rows listed, window read, frame made) and the frames
// presented meanwhile, and the CPU time the GUI thread and the whole process spent until the frame
// that ended it. Every case counts --rounds events (15 unless told).
// Runs offscreen with the software renderer unless QT_QPA_PLATFORM / QT_QUICK_BACKEND say
// otherwise (bench/compare.sh app also runs it under Xvfb).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSet>
#include <QUuid>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <deque>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FirstWindowSize.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "app/ui/RootViewModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/WaveformRowsItem.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "base/Settings.h"
#include "signal/EDFParser.h"
#include "store/RecordingLibrary.h"
#include "support/EdfTestFile.h"
#include "kit/ui/QmlEngineStack.h"

namespace {

using namespace nevo;

constexpr int kChannels = 64;
constexpr std::int64_t kSeconds = 3600;
constexpr int kRate = 256;
constexpr int kAnnotations = 1000;

// One recording's file under Recordings/ and its library entry, with kAnnotations notes spread
// over the hour.
Recording writeRecording(const std::filesystem::path& documents, const Uuid& id, const std::string& name,
                         std::int64_t importedAt) {
    testing::EdfTestFile file;
    file.records = kSeconds;
    for (int c = 0; c < kChannels; ++c) {
        testing::EdfTestSignal s;
        s.label = "E" + std::to_string(c);
        s.samplesPerRecord = kRate;
        s.digital = [c](std::int64_t i) {
            return static_cast<std::int64_t>(900 * std::sin(static_cast<double>(i) * (0.03 + 0.001 * c)) +
                                             300 * std::sin(static_cast<double>(i) * 0.7));
        };
        file.channels.push_back(s);
    }
    const std::filesystem::path path = documents / ("Recordings/" + id.text() + ".edf");
    file.write(path);
    const EDFHeader header = EDFParser::parseHeader(path);
    Recording r;
    r.id = id;
    r.displayName = name;
    r.anonymizedRecordingId = "QVR-" + id.text().substr(0, 8);
    r.sandboxRelativePath = "Recordings/" + id.text() + ".edf";
    r.durationSeconds = static_cast<double>(kSeconds);
    r.channels = header.channels;
    r.channelCount = static_cast<std::int64_t>(header.channels.size());
    for (const auto& c : header.channels) r.selectedChannelIndexes.push_back(c.index);
    r.importedAt = Timestamp::fromUnixSeconds(importedAt);
    for (int a = 0; a < kAnnotations; ++a) {
        EDFAnnotation note;
        note.id = Uuid::random();
        note.onsetSeconds = (static_cast<double>(a) + 0.37) * static_cast<double>(kSeconds) / kAnnotations;
        if (a % 3 == 0) note.durationSeconds = 1.5;
        note.text = "Note " + std::to_string(a);
        r.annotations.push_back(note);
    }
    r.annotationCount = static_cast<std::int64_t>(r.annotations.size());
    return r;
}

// Every object under `object` once, through both the object and the visual item trees.
void collect(QObject* object, const char* className, std::vector<QObject*>& found, QSet<QObject*>& seen) {
    if (seen.contains(object)) return;
    seen.insert(object);
    if (object->inherits(className)) found.push_back(object);
    for (QObject* child : object->children()) collect(child, className, found, seen);
    if (auto* item = qobject_cast<QQuickItem*>(object))
        for (QQuickItem* child : item->childItems()) collect(child, className, found, seen);
}

// The window's root item, above its content item where popups' items live too.
QQuickItem* sceneRoot(QQuickWindow* window) {
    return window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
}

// An item's centre in scene coordinates, where a synthetic click lands.
QPointF sceneCentre(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

std::vector<QObject*> objectsOf(QQuickWindow* window, const char* className) {
    std::vector<QObject*> found;
    QSet<QObject*> seen;
    collect(sceneRoot(window), className, found, seen);
    return found;
}

QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible()) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemNamed(child, name)) return found;
    return nullptr;
}

// One turn of the event loop as the application's own loop makes it. The bench never enters
// exec(), so the objects given to deleteLater() (a closed tab's page, a replaced delegate) would
// otherwise stay alive, listening to the models, for the rest of the run.
void pumpEvents(int milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// True while a frame is being made: a check then looks only at what it already found.
bool inFrame = false;

// Times from an action to the first frame presented after the scene was synchronised with
// `done` holding. A case that has not finished after 60 s counts as 60 s.
class FrameTimer {
public:
    explicit FrameTimer(QQuickWindow* window) : window_(window) {
        synced_ = QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [this] {
                inFrame = true;
                syncedDone_ = armed_ && done_ && done_();
                inFrame = false;
            },
            Qt::DirectConnection);
        swapped_ = QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                if (armed_) swaps_.push_back(timer_.nsecsElapsed() / 1e6);
                if (armed_ && syncedDone_) {
                    elapsed_ = timer_.nsecsElapsed() / 1e6;
                    cpu_ = cpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuStart_;
                    processCpu_ = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processCpuStart_;
                    armed_ = false;
                }
            },
            Qt::DirectConnection);
    }
    // The window outlives a timer (one per series): its frames must not reach a timer gone.
    ~FrameTimer() {
        QObject::disconnect(synced_);
        QObject::disconnect(swapped_);
    }
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    // `stage`, when given, is polled while waiting and says how far the result has got (0 to
    // 5: see stagesOf in main); with NEVOSCAN_BENCH_VERBOSE set, the time each stage was first
    // seen is printed with the event, beside the time the action returned and the frames
    // presented meanwhile.
    double time(const std::function<void()>& action, std::function<bool()> done,
                const std::function<int()>& stage = {}) {
        done_ = std::move(done);
        syncedDone_ = false;
        elapsed_ = -1;
        armed_ = true;
        cpuStart_ = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        processCpuStart_ = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        timer_.start();
        swaps_.clear();
        stages_.clear();
        action();
        const double acted = timer_.nsecsElapsed() / 1e6;
        window_->requestUpdate();
        while (armed_ && timer_.elapsed() < 60'000) {
            pumpEvents(5);
            if (stage && verbose_) {
                const int st = stage();
                while (static_cast<int>(stages_.size()) < st) stages_.push_back(timer_.nsecsElapsed() / 1e6);
            }
            if (armed_ && done_()) window_->update();  // make sure a frame follows the result
        }
        armed_ = false;
        const double ms = elapsed_ < 0 ? 60'000.0 : elapsed_;
        if (verbose_) {
            std::fprintf(stderr, "  %.1f ms (action %.1f; cpu %.1f, process %.1f; stages", ms, acted, cpu_,
                         processCpu_);
            for (double t : stages_) std::fprintf(stderr, " %.1f", t);
            std::fprintf(stderr, "; swaps");
            for (double t : swaps_) std::fprintf(stderr, " %.1f", t);
            std::fprintf(stderr, ")\n");
        }
        return ms;
    }

private:
    // CPU time of the GUI thread or of the whole process, ms: the verbose lines print both for
    // each event, which the machine's load changes far less than the wall-clock time.
    static double cpuMs(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    QQuickWindow* window_;
    QMetaObject::Connection synced_, swapped_;
    QElapsedTimer timer_;
    std::function<bool()> done_;
    bool armed_ = false;
    bool syncedDone_ = false;
    double elapsed_ = -1;
    double cpuStart_ = 0, processCpuStart_ = 0, cpu_ = -1, processCpu_ = -1;
    std::vector<double> swaps_, stages_;
    bool verbose_ = qEnvironmentVariableIsSet("NEVOSCAN_BENCH_VERBOSE");
};

void idle(int milliseconds) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds) pumpEvents(10);
}

void key(QQuickWindow* window, int code, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent press(QEvent::KeyPress, code, modifiers);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers);
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
}

void click(QQuickWindow* window, QPointF at) {
    QTest::mouseClick(window, Qt::LeftButton, {}, at.toPoint());
}

struct Series {
    const char* name;
    std::vector<double> ms;
    void print() const {
        if (ms.empty()) {
            std::printf("%-8s not measured\n", name);
            return;
        }
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        const double median = s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
        std::printf("%-8s median %8.1f ms  min %8.1f  max %8.1f  (%zu events)\n", name, median, s.front(),
                    s.back(), s.size());
    }
};

// The floor: one painted item over the whole window showing one of two full-window images.
class FloorItem : public QQuickPaintedItem {
public:
    FloorItem() {
        setFlag(ItemHasContents, true);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    void make(QSize size) {
        for (int i = 0; i < 2; ++i) {
            images_[i] = QImage(size, QImage::Format_ARGB32_Premultiplied);
            images_[i].fill(i ? QColor(250, 250, 252) : QColor(245, 246, 250));
            QPainter p(&images_[i]);
            p.setPen(QColor(40, 60, 120));
            for (int y = 20; y < size.height(); y += 14)
                for (int x = 0; x + 4 < size.width(); x += 4)
                    p.drawLine(x, y + static_cast<int>(5 * std::sin((x + 37 * i) * 0.05)), x + 4,
                               y + static_cast<int>(5 * std::sin((x + 4 + 37 * i) * 0.05)));
        }
    }
    void next() {
        shown_ = 1 - shown_;
        update();
    }
    int shown() const { return shown_; }
    int painted() const { return painted_; }
    void paint(QPainter* painter) override {
        painter->drawImage(0, 0, images_[shown_]);
        painted_ = shown_;
    }

private:
    QImage images_[2];
    int shown_ = 0;
    int painted_ = -1;
};

Series floorSeries(QSize size, int rounds) {
    QQuickWindow window;
    window.resize(size);
    auto* item = new FloorItem;
    item->setParentItem(window.contentItem());
    item->setSize(size);
    item->make(size);
    window.show();
    idle(500);
    FrameTimer timer(&window);
    Series s{"floor", {}};
    for (int i = 0; i < rounds; ++i) {
        const int want = 1 - item->shown();
        s.ms.push_back(timer.time([&] { item->next(); }, [&] { return item->painted() == want; }));
        idle(30);
    }
    return s;
}

// The compact layout's cases over the window on screen (see the top of this file).
// `viewerOnly` times the viewer's cases alone (viewer, vpage, chip and panel).
std::vector<Series> compactSeries(EEG_NevoscanApp& app, QQuickWindow* window, QSize size, int rounds,
                                  bool viewerOnly) {
    FrameTimer timer(window);
    const int shellRounds = viewerOnly ? 0 : rounds;
    const auto root = [window] { return sceneRoot(window); };
    const auto named = [&](const char* name) { return itemNamed(root(), QString::fromLatin1(name)); };
    const auto centre = sceneCentre;
    Series tap{"tap", {}}, sheet{"sheet", {}}, push{"push", {}}, pop{"pop", {}}, widen{"widen", {}},
        narrow{"narrow", {}};

    for (int i = 0; i < shellRounds; ++i) {
        const bool toSettings = i % 2 == 0;
        QQuickItem* button = named(toSettings ? "MainTab-settings" : "MainTab-home");
        if (!button) break;
        const char* page = toSettings ? "PhoneSettingsPage" : "MainTabPage-home";
        tap.ms.push_back(
            timer.time([&] { click(window, centre(button)); }, [&] { return named(page) != nullptr; }));
        idle(150);
    }
    // On the Settings tab: push Privacy, pop back.
    if (QQuickItem* settingsTab = named("MainTab-settings")) click(window, centre(settingsTab));
    idle(400);
    for (int i = 0; i < shellRounds; ++i) {
        QQuickItem* row = named("SettingsPrivacy");
        if (!row) break;
        push.ms.push_back(timer.time([&] { click(window, centre(row)); },
                                     [&] { return named("PhonePrivacyPage") != nullptr; }));
        idle(700);  // the slide ends and the swipe back may start
        QQuickItem* back = named("PhoneBack");
        if (!back) break;
        pop.ms.push_back(timer.time([&] { click(window, centre(back)); },
                                    [&] { return named("SettingsPrivacy") != nullptr; }));
        idle(700);
    }
    // A sheet of the kit over the window.
    QQmlComponent component(&app.engine());
    component.setData(R"(
import QtQuick
import Nevoscan.Compact
PhoneSheet {
    objectName: "BenchSheet"
    PhoneSheetHeader { title: "Rename Window"; cancelTitle: "Cancel"; confirmTitle: "Save"; hasConfirm: true }
    PhoneFieldLabel { title: "Name" }
    PhoneTextField { label: "Name"; text: "Eyes closed" }
    Item { width: 1; height: 16 }
}
)",
                      QUrl(QStringLiteral("qrc:/bench/BenchSheet.qml")));
    std::unique_ptr<QObject> made(
        component.createWithInitialProperties({{"parent", QVariant::fromValue(root())}}));
    if (made) {
        for (int i = 0; i < shellRounds; ++i) {
            sheet.ms.push_back(timer.time([&] { QMetaObject::invokeMethod(made.get(), "open"); },
                                          [&] { return named("PhoneSheetGrabber") != nullptr; }));
            idle(500);
            QMetaObject::invokeMethod(made.get(), "close");
            idle(400);
        }
    }
    // The switch between the layouts.
    for (int i = 0; i < shellRounds; ++i) {
        widen.ms.push_back(timer.time([&] { window->resize(QSize(1280, 800)); },
                                      [&] { return named("WorkspaceShellLoader") != nullptr; }));
        idle(600);
        narrow.ms.push_back(
            timer.time([&] { window->resize(size); }, [&] { return named("MainTabView") != nullptr; }));
        idle(600);
    }
    // The full-window viewer of the first recording, from its page on Home.
    Series viewer{"viewer", {}}, vpage{"vpage", {}}, chip{"chip", {}}, panel{"panel", {}};
    if (QQuickItem* homeTab = named("MainTab-home")) click(window, centre(homeTab));
    idle(400);
    const auto viewerModel = [&]() -> ViewerModel* {
        QQuickItem* host = named("PhoneViewerHost");
        QObject* model = host ? host->property("model").value<QObject*>() : nullptr;
        return model ? model->property("viewer").value<ViewerModel*>() : nullptr;
    };
    const auto drawn = [&](double start) {
        ViewerModel* v = viewerModel();
        WaveformRowsItem* rows = v ? v->findChild<WaveformRowsItem*>() : nullptr;
        rows = v && v->rowsItem() ? v->rowsItem() : rows;
        return v && rows && !v->paging()->isLoading() && rows->frameCurrent() && v->rowCount() > 0 &&
               (start < 0 || std::abs(v->paging()->windowStart() - start) < 1e-6);
    };
    for (int i = 0; i < rounds; ++i) {
        app.appModel()->model().setRecordingToPresent(*Uuid::parse("A0000000-0000-4000-8000-000000000001"));
        idle(800);
        QQuickItem* pageHost = named("PhoneRecordingPageHost");
        QObject* page = pageHost ? pageHost->property("model").value<QObject*>() : nullptr;
        if (!page) break;
        viewer.ms.push_back(
            timer.time([&] { QMetaObject::invokeMethod(page, "openViewer"); }, [&] { return drawn(-1); }));
        idle(400);
        if (QQuickItem* next = named("ViewerNextPage")) {
            const double start =
                viewerModel()->paging()->windowStart() + viewerModel()->paging()->windowDuration();
            vpage.ms.push_back(
                timer.time([&] { click(window, centre(next)); }, [&] { return drawn(start); }));
            idle(300);
        }
        if (QQuickItem* more = named("ViewerMoreButton")) {
            panel.ms.push_back(timer.time([&] { click(window, centre(more)); },
                                          [&] { return named("ViewerMorePanel") != nullptr; }));
            idle(300);
            click(window, centre(more));
            idle(300);
        }
        QQuickItem* host = named("PhoneViewerHost");
        QObject* compactModel = host ? host->property("model").value<QObject*>() : nullptr;
        if (compactModel) {
            QMetaObject::invokeMethod(compactModel, "showPanel", Q_ARG(QString, QStringLiteral("channels")));
            idle(400);
            // The chips change the rows of the screen on show: its view-model is looked up once,
            // not by a walk of the window's items at every check (which would take the GUI
            // thread's time from the frame being timed).
            const QPointer<ViewerModel> shown = viewerModel();
            for (const char* name : {"ViewerChannelsQuick-None", "ViewerChannelsQuick-All"}) {
                QQuickItem* quick = named(name);
                if (!quick || !shown) continue;
                const bool none = std::string(name).find("None") != std::string::npos;
                chip.ms.push_back(timer.time(
                    [&] { click(window, centre(quick)); },
                    [&] {
                        ViewerModel* v = shown;
                        if (!v) return false;
                        WaveformRowsItem* rows =
                            v->rowsItem() ? v->rowsItem() : v->findChild<WaveformRowsItem*>();
                        if (none) return v->rowCount() == 0;
                        return rows && !v->paging()->isLoading() && rows->frameCurrent() && v->rowCount() > 0;
                    }));
                idle(300);
            }
            QMetaObject::invokeMethod(compactModel, "closePanel");
        }
        if (QQuickItem* back = named("ViewerBackButton")) click(window, centre(back));
        idle(600);
        if (QQuickItem* pageBack = named("RecordingBack")) click(window, centre(pageBack));
        idle(600);
    }

    if (viewerOnly) return {viewer, vpage, chip, panel};

    // The Home tab's library, the naming sheet of an import, Prepare Signal and the guide.
    Series row{"row", {}}, scrub{"scrub", {}}, scrubLoad{"scrubload", {}}, search{"search", {}},
        unsearch{"unsearch", {}}, naming{"naming", {}}, prepare{"prepare", {}}, guide{"guide", {}},
        gsearch{"gsearch", {}};
    if (QQuickItem* homeTab = named("MainTab-home")) click(window, centre(homeTab));
    idle(400);
    QObject* homeView = named("PhoneHomeView");
    QObject* home = homeView ? homeView->property("home").value<QObject*>() : nullptr;
    if (home) home->setProperty("page", 1);  // the library
    idle(400);
    const auto rowNamed = [&](const QString& text) -> QQuickItem* {
        std::vector<QQuickItem*> stack{root()};
        while (!stack.empty()) {
            QQuickItem* item = stack.back();
            stack.pop_back();
            if (item->objectName() == QLatin1String("LibraryRowName") && item->isVisible() &&
                item->property("text").toString() == text)
                return item;
            for (QQuickItem* child : item->childItems()) stack.push_back(child);
        }
        return nullptr;
    };
    const auto recordingPageShown = [&] { return named("PhoneRecordingPage") != nullptr; };
    // Back to the library, however many pages are pushed.
    const auto backHome = [&] {
        for (int tries = 0; tries < 6; ++tries) {
            QQuickItem* back = named("PhoneBack");
            back = back ? back : named("RecordingBack");
            if (!back) break;
            click(window, centre(back));
            idle(700);
        }
    };
    backHome();
    for (int i = 0; i < rounds; ++i) {
        QQuickItem* name = rowNamed(QStringLiteral("Second hour"));
        if (!name) break;
        row.ms.push_back(timer.time([&] { click(window, centre(name)); }, recordingPageShown));
        idle(700);
        if (i == 0) {
            // Scrub steps along the page's preview: to the frame showing the new place, and to the
            // one showing the preview's traces of it.
            QQuickItem* scrubHost = named("PhoneRecordingPageHost");
            QObject* scrubbed = scrubHost ? scrubHost->property("model").value<QObject*>() : nullptr;
            for (int j = 0; scrubbed && j < rounds; ++j) {
                const double before = scrubbed->property("place").toDouble();
                const double x = 40.0 + 300.0 * ((j * 7) % 10) / 10.0 + 5.0;
                scrub.ms.push_back(timer.time(
                    [&] {
                        QMetaObject::invokeMethod(scrubbed, "scrub", Q_ARG(double, x), Q_ARG(double, 390.0));
                    },
                    [&] { return scrubbed->property("place").toDouble() != before; }));
                scrubLoad.ms.push_back(
                    timer.time([] {}, [&] { return !scrubbed->property("isLoadingPreview").toBool(); }));
                idle(200);
            }
            // Prepare Signal from the recording's page, to the page's first frame.
            for (int j = 0; j < rounds; ++j) {
                QQuickItem* pageHost = named("PhoneRecordingPageHost");
                QObject* page = pageHost ? pageHost->property("model").value<QObject*>() : nullptr;
                if (!page) break;
                prepare.ms.push_back(timer.time([&] { QMetaObject::invokeMethod(page, "openPreprocess"); },
                                                [&] { return named("PreprocessSignalPhone") != nullptr; }));
                idle(700);
                if (QQuickItem* back = named("PhoneBack")) click(window, centre(back));
                idle(700);
            }
        }
        backHome();
    }
    // A keystroke in the library's search field that leaves no row, and the one that brings them back.
    if (QQuickItem* field = named("HomeSearch")) {
        click(window, centre(field));
        idle(300);
        for (int i = 0; i < rounds; ++i) {
            // The field is made again with the list: give it the focus before each keystroke.
            if (QQuickItem* again = named("HomeSearch")) click(window, centre(again));
            idle(200);
            search.ms.push_back(timer.time([&] { QTest::keyClick(window, Qt::Key_Z); },
                                           [&] { return named("HomeRecordingsNoMatches") != nullptr; }));
            idle(200);
            if (QQuickItem* again = named("HomeSearch")) click(window, centre(again));
            idle(200);
            unsearch.ms.push_back(timer.time(
                [&] { QTest::keyClick(window, Qt::Key_Backspace); },
                [&] { return !named("HomeRecordingsNoMatches") && rowNamed(QStringLiteral("First hour")); }));
            idle(200);
        }
        if (QQuickItem* clear = named("HomeSearch-Clear")) click(window, centre(clear));
        window->contentItem()->forceActiveFocus();
        idle(300);
    }
    // The naming sheet of an import of a small recording, from the files handed in to its first
    // frame; the import is cancelled after each.
    {
        QTemporaryDir incoming;
        testing::EdfTestFile small;
        small.records = 10;
        for (int c = 0; c < 4; ++c) {
            testing::EdfTestSignal signal;
            signal.label = "C" + std::to_string(c);
            signal.samplesPerRecord = 128;
            signal.digital = [c](std::int64_t i) { return static_cast<std::int64_t>((i * (c + 3)) % 500); };
            small.channels.push_back(signal);
        }
        const std::filesystem::path file =
            std::filesystem::path(incoming.path().toStdString()) / "Small night.edf";
        small.write(file);
        for (int i = 0; home && i < rounds; ++i) {
            const QList<QUrl> files{QUrl::fromLocalFile(QString::fromStdString(file.string()))};
            naming.ms.push_back(
                timer.time([&] { QMetaObject::invokeMethod(home, "importFiles", Q_ARG(QList<QUrl>, files)); },
                           [&] { return named("NameRecordingPanel") != nullptr; }));
            idle(500);
            QObject* model = nullptr;
            for (QObject* popup : objectsOf(window, "QQuickPopup"))
                if (popup->objectName() == QLatin1String("PhoneNameRecordingSheet"))
                    model = popup->property("naming").value<QObject*>();
            if (model) QMetaObject::invokeMethod(model, "cancelAll");
            idle(800);
            if (named("NameRecordingPanel")) {
                std::fprintf(stderr, "the naming sheet stayed after Cancel All\n");
                break;
            }
        }
        // The guide's cover from Home, and a keystroke in its search field.
        for (int i = 0; home && i < rounds; ++i) {
            guide.ms.push_back(timer.time([&] { home->setProperty("showsGuide", true); },
                                          [&] { return named("PhoneGuidePage") != nullptr; }));
            idle(600);
            if (QQuickItem* field = named("GuideSearch")) {
                click(window, centre(field));
                idle(200);
                gsearch.ms.push_back(timer.time([&] { QTest::keyClick(window, Qt::Key_I); },
                                                [&] { return named("GuideResultsHeader") != nullptr; }));
                idle(200);
            }
            home->setProperty("showsGuide", false);
            idle(600);
        }
    }
    // The Analysis tab: a module row to its pushed page (the route kept, the page made and drawn).
    Series module{"module", {}};
    // Through the tab model: the recording page left on Home hides the tab bar.
    QQuickItem* tabView = named("MainTabView");
    if (QObject* tabModel = tabView ? tabView->property("tabModel").value<QObject*>() : nullptr)
        QMetaObject::invokeMethod(tabModel, "select", Q_ARG(QString, QStringLiteral("analysis")));
    idle(600);
    const auto pushedModule = [&] {
        QQuickItem* tab = named("PhoneAnalysisTab");
        QQuickItem* stack = tab ? tab->property("stack").value<QQuickItem*>() : nullptr;
        QQuickItem* top = stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
        return top && !top->property("routeId").toString().isEmpty() && top->isVisible();
    };
    for (int i = 0; i < rounds; ++i) {
        QQuickItem* row = named("AnalysisModule-Spectrogram");
        if (!row) break;
        module.ms.push_back(timer.time([&] { click(window, centre(row)); }, pushedModule));
        idle(700);
        QQuickItem* back = named("PhoneBack");
        if (!back) break;
        click(window, centre(back));
        idle(700);
    }
    // On a module page: the page switch (Figures to Tables and back) and the export sheet.
    Series modulePage{"modpage", {}};
    Series moduleExport{"modexport", {}};
    if (QQuickItem* row = named("AnalysisModule-Spectrogram")) {
        click(window, centre(row));
        for (int i = 0; i < 200 && !named("ModuleFiguresPage"); ++i) idle(50);
        idle(1500);  // the first result and its figures
        for (int i = 0; i < rounds; ++i) {
            for (const char* word : {"Tables", "Figures"}) {
                QQuickItem* target = named(("PhoneSwitch-" + std::string(word)).c_str());
                if (!target) break;
                const QString shown = QStringLiteral("AnalysisModulePage-") + QLatin1String(word);
                modulePage.ms.push_back(timer.time([&] { click(window, centre(target)); },
                                                   [&] { return itemNamed(root(), shown) != nullptr; }));
                idle(300);
            }
        }
        QQuickItem* shell = named("PhoneModuleShellPage");
        QObject* model = shell ? shell->property("model").value<QObject*>() : nullptr;
        for (int i = 0; i < rounds && model; ++i) {
            QQuickItem* button = named("AnalysisExportButton");
            if (!button) break;
            moduleExport.ms.push_back(
                timer.time([&] { click(window, centre(button)); },
                           [&] { return named("ModuleExport-figure-png") != nullptr; }));
            idle(500);
            model->setProperty("sheet", QString());
            idle(500);
        }
        if (QQuickItem* back = named("PhoneBack")) click(window, centre(back));
        idle(700);
    }
    // The guide: an article pushed from a start shortcut of its home, then a figure step's tap to
    // its badge lit (the first figure step of the article, brought into view first).
    Series garticle{"garticle", {}}, gbadge{"gbadge", {}};
    const auto firstFigureStep = [&]() -> QQuickItem* {
        std::vector<QQuickItem*> stack{root()};
        while (!stack.empty()) {
            QQuickItem* item = stack.back();
            stack.pop_back();
            const QString name = item->objectName();
            if (item->isVisible() && name.startsWith(QLatin1String("GuideFigureStep-")) &&
                name.endsWith(QLatin1String("-1")))
                return item;
            for (QQuickItem* child : item->childItems()) stack.push_back(child);
        }
        return nullptr;
    };
    if (QObject* tabModel = tabView ? tabView->property("tabModel").value<QObject*>() : nullptr)
        QMetaObject::invokeMethod(tabModel, "select", Q_ARG(QString, QStringLiteral("home")));
    idle(600);
    for (int i = 0; home && i < rounds; ++i) {
        home->setProperty("showsGuide", true);
        idle(600);
        QQuickItem* start = named("GuideStart-Clean with bad channels and ICA");
        if (!start) start = named("GuideStart-Analyze a stretch");
        if (!start) break;
        garticle.ms.push_back(timer.time([&] { click(window, centre(start)); },
                                         [&] { return named("PhoneGuideArticle") != nullptr; }));
        idle(600);
        QQuickItem* scroll = named("GuideArticleScroll");
        QQuickItem* step = firstFigureStep();
        if (scroll && step) {
            const double y = step->mapToItem(scroll, QPointF(0, 0)).y();
            scroll->setProperty("contentY", scroll->property("contentY").toDouble() + y - 300);
            idle(300);
            gbadge.ms.push_back(timer.time([&] { click(window, centre(step)); },
                                           [&] {
                                               QQuickItem* lit = named("GuideFigureHighlight-1");
                                               return lit && lit->isVisible();
                                           }));
            idle(200);
            click(window, centre(step));
            idle(200);
        }
        home->setProperty("showsGuide", false);
        idle(600);
    }
    return {tap,    sheet, push,    pop,    widen,      narrow,       viewer,   vpage,
            chip,   panel, row,     scrub,  scrubLoad,  prepare,      search,   unsearch,
            naming, guide, gsearch, module, modulePage, moduleExport, garticle, gbadge};
}

// The compact Prepare Signal page's own cases, on the second recording's page pushed from Home:
// a step change, a channel chip toggled, a step of a drag of the preview window's strip and a
// prompt (the start's) raised, each to the frame that shows it.
std::vector<Series> compactPrepareSeries(QQuickWindow* window, int rounds) {
    FrameTimer timer(window);
    const auto root = [window] { return sceneRoot(window); };
    const auto named = [&](const QString& name) { return itemNamed(root(), name); };
    const auto centre = sceneCentre;
    Series pstep{"pstep", {}}, pchip{"pchip", {}}, pdrag{"pdrag", {}}, pprompt{"pprompt", {}},
        pcomp{"pcomp", {}};
    QQuickItem* tabView = named(QStringLiteral("MainTabView"));
    if (QObject* tabModel = tabView ? tabView->property("tabModel").value<QObject*>() : nullptr)
        QMetaObject::invokeMethod(tabModel, "select", Q_ARG(QString, QStringLiteral("home")));
    idle(600);
    QQuickItem* homeView = named(QStringLiteral("PhoneHomeView"));
    if (QObject* home = homeView ? homeView->property("home").value<QObject*>() : nullptr)
        home->setProperty("page", 1);
    idle(400);
    QQuickItem* rowName = nullptr;
    std::vector<QQuickItem*> stack{root()};
    while (!stack.empty() && !rowName) {
        QQuickItem* item = stack.back();
        stack.pop_back();
        if (item->objectName() == QLatin1String("LibraryRowName") && item->isVisible() &&
            item->property("text").toString() == QLatin1String("Second hour"))
            rowName = item;
        for (QQuickItem* child : item->childItems()) stack.push_back(child);
    }
    if (!rowName) return {pstep, pchip, pdrag, pprompt, pcomp};
    click(window, centre(rowName));
    idle(900);
    QQuickItem* pageHost = named(QStringLiteral("PhoneRecordingPageHost"));
    QObject* recordingPage = pageHost ? pageHost->property("model").value<QObject*>() : nullptr;
    if (recordingPage) QMetaObject::invokeMethod(recordingPage, "openPreprocess");
    idle(900);
    QQuickItem* prepareItem = named(QStringLiteral("PreprocessSignalPhone"));
    QObject* prepare = prepareItem ? prepareItem->property("model").value<QObject*>() : nullptr;
    if (!prepare) return {pstep, pchip, pdrag, pprompt, pcomp};
    const auto windowValue = [&](const char* key) {
        return prepare->property("windowStep").toMap().value(QLatin1String(key));
    };
    for (int tries = 0;
         tries < 600 && (windowValue("isLoading").toBool() || !windowValue("hasTraces").toBool()); ++tries)
        idle(100);
    // Between Bad Channels and Filters and back.
    for (int i = 0; i < rounds; ++i) {
        const int step = i % 2 == 0 ? 1 : 2;
        const QString shown = QStringLiteral("PreprocessStepContent-") +
                              (step == 1 ? QStringLiteral("Bad Channels") : QStringLiteral("Filters"));
        pstep.ms.push_back(
            timer.time([&] { prepare->setProperty("step", step); }, [&] { return named(shown) != nullptr; }));
        idle(300);
    }
    prepare->setProperty("step", 0);
    idle(600);
    // The first channel's chip toggled, off and on again, as its tap does.
    const QVariantList chips = windowValue("channels").toList();
    const qint64 firstChannel = chips.isEmpty() ? -1 : chips.front().toMap().value("index").toLongLong();
    for (int i = 0; firstChannel >= 0 && i < rounds; ++i) {
        const QString before = windowValue("channelCount").toString();
        pchip.ms.push_back(timer.time(
            [&] { QMetaObject::invokeMethod(prepare, "toggleChannel", Q_ARG(qint64, firstChannel)); },
            [&] { return windowValue("channelCount").toString() != before; }));
        idle(200);
    }
    // One drag of the strip, timed step by step (its end reads the window again).
    QMetaObject::invokeMethod(prepare, "stripDragBegan", Q_ARG(double, 2.0), Q_ARG(double, 358.0));
    for (int i = 0; i < rounds; ++i) {
        const double before = windowValue("start").toDouble();
        pdrag.ms.push_back(timer.time(
            [&] { QMetaObject::invokeMethod(prepare, "stripDragMoved", Q_ARG(double, 3.0 * (i + 1))); },
            [&] { return windowValue("start").toDouble() != before; }));
        idle(50);
    }
    QMetaObject::invokeMethod(prepare, "stripDragEnded");
    idle(600);
    // The start's prompt, raised and cancelled.
    for (int i = 0; i < rounds; ++i) {
        pprompt.ms.push_back(timer.time([&] { QMetaObject::invokeMethod(prepare, "askStart"); },
                                        [&] { return named(QStringLiteral("PhoneNameField")) != nullptr; }));
        idle(300);
        QMetaObject::invokeMethod(prepare, "cancelEdit");
        idle(400);
    }
    // The component page. The fit runs on sixteen channels (the others marked bad by hand, so it
    // takes seconds, not the minutes of all 64); the components are shown as the list's rows,
    // each tapped in turn, to the pushed page's first frame, and the page is popped again.
    prepare->setProperty("step", 3);
    idle(600);
    const auto icaValue = [&](const char* key) {
        return prepare->property("icaStep").toMap().value(QLatin1String(key));
    };
    const QVariantList manual = prepare->property("badChannelsStep").toMap().value("manualChoices").toList();
    for (int c = 16; c < manual.size(); ++c)
        QMetaObject::invokeMethod(prepare, "toggleMarkedBad",
                                  Q_ARG(qint64, manual[c].toMap().value("index").toLongLong()));
    QMetaObject::invokeMethod(prepare, "setComponentGrid", Q_ARG(bool, false));
    QMetaObject::invokeMethod(prepare, "runICA");
    for (int tries = 0;
         tries < 3000 && (icaValue("running").toBool() || icaValue("componentCount").toInt() < 2); ++tries)
        idle(100);
    idle(600);
    const int components = icaValue("componentCount").toInt();
    for (int i = 0; components > 1 && i < rounds; ++i) {
        const QString name =
            QStringLiteral("ICAComponentRow-IC%1").arg(i % std::min(components, 4), 2, 10, QLatin1Char('0'));
        QQuickItem* row = named(name);
        if (!row) break;
        pcomp.ms.push_back(
            timer.time([&] { click(window, centre(row)); },
                       [&] { return named(QStringLiteral("ICAComponentDetail")) != nullptr; }));
        idle(600);
        QQuickItem* detail = named(QStringLiteral("ICAComponentDetail"));
        if (QQuickItem* back = detail ? itemNamed(detail, QStringLiteral("PhoneBack")) : nullptr)
            click(window, centre(back));
        idle(600);
    }
    return {pstep, pchip, pdrag, pprompt, pcomp};
}

// The compact Workspace tab over twenty saved windows of the first recording:
//   wtile     a tap on a home tile (the four in turn), to the first frame of the pushed page;
//   wkey      a keystroke in the windows page's search leaving no row, to "No Results" drawn;
//   wunkey    the Backspace that brings the rows back, to them drawn;
//   wswipe    a step of a horizontal drag on a window row, to the frame showing the row moved;
//   wmenu     a right click on a window row, to its menu's first frame (the first one makes it);
//   wsheet    the menu's "Edit…" (the page's editing id set), to the editor sheet's first frame
//             (its Length row drawn).
std::vector<Series> workspaceSeries(EEG_NevoscanApp& app, QQuickWindow* window, int rounds) {
    FrameTimer timer(window);
    const auto root = [window] { return sceneRoot(window); };
    const auto named = [&](const QString& name) { return itemNamed(root(), name); };
    const auto centre = sceneCentre;
    Series tile{"wtile", {}}, keyed{"wkey", {}}, unkeyed{"wunkey", {}}, swipe{"wswipe", {}},
        menu{"wmenu", {}}, sheet{"wsheet", {}};
    const Uuid recording = *Uuid::parse("A0000000-0000-4000-8000-000000000001");
    std::vector<Uuid> windows;
    for (int i = 0; i < 20; ++i) {
        SavedResearchWindow w;
        w.id = Uuid::random();
        w.recordingId = recording;
        w.label = "Window " + std::to_string(i + 1);
        w.start = 30.0 * i;
        w.duration = 20;
        w.channelIndexes = {0, 1, 2, 3};
        w.createdAt = w.updatedAt = Timestamp::now();
        if (app.appModel()->model().saveResearchWindow(w)) windows.push_back(w.id);
    }
    if (windows.empty()) return {tile, keyed, unkeyed, swipe, menu, sheet};
    QQuickItem* tabView = named(QStringLiteral("MainTabView"));
    if (QObject* tabModel = tabView ? tabView->property("tabModel").value<QObject*>() : nullptr)
        QMetaObject::invokeMethod(tabModel, "select", Q_ARG(QString, QStringLiteral("workspace")));
    idle(800);
    const auto back = [&] {
        if (QQuickItem* b = named(QStringLiteral("PhoneBack"))) click(window, centre(b));
        idle(700);
    };
    const std::pair<const char*, const char*> tiles[] = {
        {"WorkspaceTile-Analysis", "PhoneAnalysisHistoryPage"},
        {"WorkspaceTile-Preprocessing", "PhonePreprocessingRunsPage"},
        {"WorkspaceTile-Handoffs", "PhoneWorkspaceHandoffsPage"},
        {"WorkspaceTile-Windows", "PhoneWorkspaceWindowsPage"},
    };
    for (int i = 0; i < rounds; ++i) {
        const auto& [tileName, pageName] = tiles[i % 4];
        QQuickItem* button = named(QString::fromLatin1(tileName));
        if (!button) break;
        tile.ms.push_back(timer.time([&] { click(window, centre(button)); },
                                     [&] { return named(QString::fromLatin1(pageName)) != nullptr; }));
        idle(700);
        back();
    }
    // The windows page: its search, a row's swipe, menu and editor.
    if (QQuickItem* button = named(QStringLiteral("WorkspaceTile-Windows"))) click(window, centre(button));
    idle(900);
    QQuickItem* page = named(QStringLiteral("PhoneWorkspaceWindowsPage"));
    if (!page) return {tile, keyed, unkeyed, swipe, menu, sheet};
    const QString firstRow =
        QStringLiteral("WorkspaceWindow-") + QString::fromStdString(windows.front().text());
    const auto rowShown = [&] { return named(firstRow) != nullptr; };
    // The swipe row around the first window's row.
    const auto swipeRow = [&]() -> QQuickItem* {
        for (QQuickItem* item = named(firstRow); item; item = item->parentItem())
            if (item->property("rowID").isValid() && item->property("drag").isValid()) return item;
        return nullptr;
    };
    if (QQuickItem* toggle = named(QStringLiteral("WorkspaceWindowsSearch"))) {
        click(window, centre(toggle));
        idle(500);
        for (int i = 0; i < rounds; ++i) {
            if (QQuickItem* field = named(QStringLiteral("WorkspaceWindowsSearchField")))
                click(window, centre(field));
            idle(200);
            keyed.ms.push_back(
                timer.time([&] { QTest::keyClick(window, Qt::Key_Z); },
                           [&] { return named(QStringLiteral("WorkspaceWindowsEmpty")) != nullptr; }));
            idle(200);
            unkeyed.ms.push_back(
                timer.time([&] { QTest::keyClick(window, Qt::Key_Backspace); },
                           [&] { return !named(QStringLiteral("WorkspaceWindowsEmpty")) && rowShown(); }));
            idle(200);
        }
        if (QQuickItem* again = named(QStringLiteral("WorkspaceWindowsSearch"))) click(window, centre(again));
        window->contentItem()->forceActiveFocus();
        idle(500);
    }
    for (int i = 0; i < rounds; ++i) {
        QQuickItem* row = swipeRow();
        if (!row) break;
        const QPointF start = centre(row);
        QTest::mousePress(window, Qt::LeftButton, {}, start.toPoint());
        // Past the drag threshold first, then timed steps of 8 points each.
        for (int step = 1; step <= 3; ++step) {
            QTest::mouseMove(window, (start - QPointF(8.0 * step, 0)).toPoint());
            idle(20);
        }
        for (int step = 4; step <= 9; ++step) {
            const double before = row->property("drag").toDouble();
            const QPoint to = (start - QPointF(8.0 * step, 0)).toPoint();
            swipe.ms.push_back(timer.time([&] { QTest::mouseMove(window, to); },
                                          [&] { return row->property("drag").toDouble() != before; }));
            idle(20);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, (start - QPointF(72, 0)).toPoint());
        idle(500);
        page->setProperty("openRow", QString());
        idle(500);
    }
    for (int i = 0; i < rounds; ++i) {
        QQuickItem* row = swipeRow();
        if (!row) break;
        // The row makes its menu when it first opens (the first round times that too).
        const auto rowMenu = [row]() -> QObject* { return row->property("contextMenu").value<QObject*>(); };
        menu.ms.push_back(
            timer.time([&] { QTest::mouseClick(window, Qt::RightButton, {}, centre(row).toPoint()); },
                       [&] { return rowMenu() && rowMenu()->property("opened").toBool(); }));
        idle(300);
        if (!rowMenu()) break;
        QMetaObject::invokeMethod(rowMenu(), "close");
        idle(400);
        const QString id = QString::fromStdString(windows.front().text());
        sheet.ms.push_back(timer.time([&] { page->setProperty("editing", id); },
                                      [&] {
                                          // The sheet is a popup: its first row stands for it.
                                          return named(QStringLiteral("EditWindowLength")) != nullptr;
                                      }));
        idle(500);
        page->setProperty("editing", QString());
        idle(600);
    }
    back();
    return {tile, keyed, unkeyed, swipe, menu, sheet};
}

}  // namespace

// The wide layout's analysis pages and Prepare Signal (--pages): each module of the Analysis
// section's catalogue opened for the first recording, from the call that opens its page to the
// first frame after its first result (the page's view-model has a result and computes no more);
// Prepare Signal from its opening to the first frame after its preview is ready. Each page is
// closed again between events.
std::vector<Series> pageSeries(QQuickWindow* window, QObject* workspace, const QString& recordingId,
                               int rounds) {
    static std::deque<std::string> names;  // the series' names outlive the series
    std::vector<Series> out;
    FrameTimer timer(window);
    QMetaObject::invokeMethod(workspace, "showHomeSection", Q_ARG(QString, QStringLiteral("Analysis")));
    idle(1500);
    const std::vector<QObject*> sections = objectsOf(window, "AnalysisSectionModel");
    if (sections.empty()) {
        std::fprintf(stderr, "no Analysis section on screen\n");
        return out;
    }
    QObject* section = sections.front();
    const QUuid recording = QUuid::fromString(recordingId);
    // The page view-models found by the last walk; walked again only outside a frame.
    std::vector<QPointer<QObject>> found;
    const auto pageWith = [&](const char* className, const std::function<bool(QObject*)>& ready) -> bool {
        for (const QPointer<QObject>& p : found)
            if (p && ready(p)) return true;
        if (inFrame) return false;
        found.clear();
        for (QObject* o : objectsOf(window, className)) found.emplace_back(o);
        for (const QPointer<QObject>& p : found)
            if (p && ready(p)) return true;
        return false;
    };
    const auto closeShown = [&] {
        QMetaObject::invokeMethod(workspace, "closeSelectedTab");
        found.clear();
        idle(400);
        QMetaObject::invokeMethod(workspace, "showHomeSection", Q_ARG(QString, QStringLiteral("Analysis")));
        idle(300);
    };
    QStringList titles;
    for (const QVariant& group : section->property("catalogue").toList())
        for (const QVariant& module : group.toMap().value(QStringLiteral("modules")).toList())
            titles.append(module.toMap().value(QStringLiteral("title")).toString());
    for (const QString& title : titles) {
        names.push_back(title.toStdString());
        Series series{names.back().c_str(), {}};
        for (int i = 0; i < rounds; ++i) {
            QMetaObject::invokeMethod(section, "selectModule", Q_ARG(QString, title));
            idle(100);
            series.ms.push_back(timer.time(
                [&] { QMetaObject::invokeMethod(section, "openModulePage", Q_ARG(QUuid, recording)); },
                [&] {
                    return pageWith("AnalysisModulePageModel",
                                    [](QObject* page) { return page->property("hasResult").toBool(); });
                }));
            closeShown();
            if (series.ms.back() >= 60'000) break;  // a page that computes nothing until asked
        }
        out.push_back(std::move(series));
    }
    Series prepare{"Prepare Signal", {}};
    for (int i = 0; i < rounds; ++i) {
        prepare.ms.push_back(timer.time(
            [&] {
                QMetaObject::invokeMethod(workspace, "openPreprocessPage", Q_ARG(QUuid, recording),
                                          Q_ARG(QUuid, QUuid()));
            },
            [&] {
                return pageWith("PrepareFiguresPart",
                                [](QObject* figures) { return figures->property("hasPreview").toBool(); });
            }));
        closeShown();
    }
    out.push_back(std::move(prepare));
    return out;
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    nevo::qt::prepareQmlEngineStack();
    QGuiApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int rounds = 15;
    QSize size(1440, 900);
    bool floorOnly = false;
    bool pagesOnly = false;
    bool viewerOnly = false;
    const QStringList args = QGuiApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size()) {
            rounds = std::max(1, args[++i].toInt());
        } else if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
        } else if (args[i] == QLatin1String("--floor-only")) {
            floorOnly = true;
        } else if (args[i] == QLatin1String("--pages")) {
            pagesOnly = true;
        } else if (args[i] == QLatin1String("--viewer-only")) {
            viewerOnly = true;
        } else {
            std::fprintf(stderr,
                         "usage: bench_app_frames [--rounds N] [--size WxH] [--floor-only] [--pages] "
                         "[--viewer-only]\n");
            return 2;
        }
    }
    std::printf("platform %s, backend %s, window %dx%d\n", qPrintable(QGuiApplication::platformName()),
                qPrintable(QQuickWindow::sceneGraphBackend()), size.width(), size.height());
    const Series floor = floorSeries(size, rounds * 2);
    floor.print();
    if (floorOnly) return 0;

    QTemporaryDir folder;
    const std::filesystem::path documents = folder.path().toStdString();
    std::filesystem::create_directories(documents / "Recordings");
    const Uuid firstId = *Uuid::parse("A0000000-0000-4000-8000-000000000001");
    const Uuid secondId = *Uuid::parse("A0000000-0000-4000-8000-000000000002");
    const bool compact = !nevo::app::usesWorkspaceLayout(size.width(), size.height());
    store::RecordingLibrary(documents).save(
        {writeRecording(documents, firstId, "First hour", 1'700'000'000),
         writeRecording(documents, secondId, "Second hour", 1'700'000'100)});

    EEG_NevoscanApp::Options options;
    options.documents = documents;
    options.settings = std::make_shared<InMemorySettings>();
    options.arguments = QStringList{QStringLiteral("bench_app_frames"), QStringLiteral("--ui-testing")};
    EEG_NevoscanApp app(options);
    if (!app.load()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(app.engine().rootObjects().value(0));
    if (!window) return 1;
    window->resize(size);
    window->show();
    window->requestActivate();
    idle(1500);
    if (compact) {
        for (const Series& s : compactSeries(app, window, size, rounds, viewerOnly)) s.print();
        if (viewerOnly) return 0;
        for (const Series& s : compactPrepareSeries(window, rounds)) s.print();
        for (const Series& s : workspaceSeries(app, window, rounds)) s.print();
        return 0;
    }
    QObject* workspace = app.rootModel()->workspaceModel();
    if (pagesOnly) {
        for (const Series& s : pageSeries(window, workspace, QString::fromStdString(firstId.text()), rounds))
            s.print();
        return 0;
    }
    FrameTimer timer(window);

    // The viewer on screen showing the recording: its rows item is visible in the window.
    // The view-models found by the last walk of the window's objects: the walk is only made
    // again when none of them is the one looked for, so the lookup costs no frame its time.
    std::vector<QPointer<QObject>> viewers;
    double slowestWalk = 0;
    // A view-model found for the recording that has no rows yet is the one still loading: the
    // walk is not made again for it (walking the whole window at every poll would take the GUI
    // thread's time from the event being timed).
    const auto viewerAmong = [&](const QString& recordingId, bool* found) -> QObject* {
        for (const QPointer<QObject>& v : viewers) {
            // The view-model's id is a QUuid, whose text has braces.
            if (!v || v->property("recordingId").toUuid() != QUuid(recordingId)) continue;
            auto* rows = v->property("rowsItem").value<QQuickItem*>();
            if (!rows || rows->window() != window) continue;
            if (found) *found = true;
            if (rows->isVisible() && v->property("rowCount").toInt() > 0) return v;
        }
        return nullptr;
    };
    const auto viewerOf = [&](const QString& recordingId) -> QObject* {
        bool found = false;
        if (QObject* v = viewerAmong(recordingId, &found)) return v;
        if (inFrame || found) return nullptr;
        QElapsedTimer walk;
        walk.start();
        viewers.clear();
        for (QObject* v : objectsOf(window, "ViewerModel")) viewers.emplace_back(v);
        slowestWalk = std::max(slowestWalk, walk.nsecsElapsed() / 1e6);
        return viewerAmong(recordingId, nullptr);
    };
    // The view-model's parts: the window and its loading, and the display settings.
    const auto partOf = [](QObject* viewer, const char* part) {
        return viewer ? viewer->property(part).value<QObject*>() : nullptr;
    };
    const auto windowStartOf = [&](QObject* viewer) {
        QObject* paging = partOf(viewer, "paging");
        return paging ? paging->property("windowStart").toDouble() : -1.0;
    };
    const auto filterLabelOf = [&](QObject* viewer) {
        QObject* display = partOf(viewer, "display");
        return display ? display->property("filterLabel").toString() : QString();
    };
    const auto drawn = [&](QObject* viewer) {
        QObject* paging = partOf(viewer, "paging");
        if (!paging || paging->property("isLoading").toBool()) return false;
        auto* rows = viewer->property("rowsItem").value<QQuickItem*>();
        return rows && rows->property("frameCurrent").toBool();
    };
    const QString first = QString::fromStdString(firstId.text());
    const QString second = QString::fromStdString(secondId.text());
    const auto openTab = [&](const QString& id) {
        QMetaObject::invokeMethod(workspace, "openRecordingTab", Q_ARG(QUuid, QUuid::fromString(id)),
                                  Q_ARG(QVariant, QVariant()));
    };
    const auto closeTab = [&](const QString& id) {
        QMetaObject::invokeMethod(workspace, "closeTab", Q_ARG(QString, QStringLiteral("recording:") + id));
    };

    Series open{"open", {}}, page{"page", {}}, tab{"tab", {}}, filter{"filter", {}};
    // How far a recording's screen has got, for the verbose timeline: 1 its tab selected, 2 its
    // view-model found, 3 its rows listed, 4 its window read, 5 its frame made.
    const auto stagesOf = [&](const QString& id) {
        return [&, id]() -> int {
            if (!workspace->property("selectedTabKey").toString().endsWith(id, Qt::CaseInsensitive)) return 0;
            QObject* v = nullptr;
            for (const QPointer<QObject>& p : viewers)
                if (p && p->property("recordingId").toUuid() == QUuid(id)) v = p;
            if (!v) {
                viewerOf(id);
                return 1;
            }
            if (v->property("rowCount").toInt() <= 0) return 2;
            QObject* paging = partOf(v, "paging");
            if (!paging || paging->property("isLoading").toBool()) return 3;
            auto* rows = v->property("rowsItem").value<QQuickItem*>();
            return rows && rows->property("frameCurrent").toBool() ? 5 : 4;
        };
    };
    for (int i = 0; i < rounds; ++i) {
        open.ms.push_back(
            timer.time([&] { openTab(first); }, [&] { return drawn(viewerOf(first)); }, stagesOf(first)));
        idle(300);
        closeTab(first);
        idle(300);
    }
    openTab(first);
    timer.time([] {}, [&] { return drawn(viewerOf(first)); });
    openTab(second);
    timer.time([] {}, [&] { return drawn(viewerOf(second)); });
    idle(500);

    // Paging in the second tab.
    for (int i = 0; i < rounds; ++i) {
        QObject* viewer = viewerOf(second);
        if (!viewer) break;
        const double from = windowStartOf(viewer);
        page.ms.push_back(timer.time([&] { key(window, Qt::Key_PageDown); },
                                     [&] {
                                         QObject* v = viewerOf(second);
                                         return v && windowStartOf(v) > from && drawn(v);
                                     }));
        idle(60);
    }
    // Switching between the two recording tabs (Home, first, second in the bar): back to the first
    // with Ctrl+Shift+Tab, on to the second with Ctrl+Tab.
    for (int i = 0; i < rounds; ++i) {
        const QString before = workspace->property("selectedTabKey").toString();
        const bool toFirst = before.endsWith(second, Qt::CaseInsensitive);
        const QString target = toFirst ? first : second;
        const Qt::KeyboardModifiers modifiers =
            toFirst ? Qt::ControlModifier | Qt::ShiftModifier : Qt::KeyboardModifiers(Qt::ControlModifier);
        tab.ms.push_back(timer.time([&] { key(window, toFirst ? Qt::Key_Backtab : Qt::Key_Tab, modifiers); },
                                    [&] {
                                        return workspace->property("selectedTabKey")
                                                   .toString()
                                                   .endsWith(target, Qt::CaseInsensitive) &&
                                               drawn(viewerOf(target));
                                    },
                                    stagesOf(target)));
        idle(100);
    }
    // The high-pass switch of the filter panel of the viewer on screen.
    const QString shownTab = workspace->property("selectedTabKey").toString();
    const QString shownId = shownTab.section(QLatin1Char(':'), 1);
    if (QObject* viewer = viewerOf(shownId)) {
        QMetaObject::invokeMethod(viewer, "setModalFlag", Q_ARG(QString, QStringLiteral("showFilters")),
                                  Q_ARG(bool, true));
        idle(800);
        if (!qEnvironmentVariableIsEmpty("NEVOSCAN_BENCH_GRAB"))
            window->grabWindow().save(qEnvironmentVariable("NEVOSCAN_BENCH_GRAB"));
        for (int i = 0; i < rounds; ++i) {
            // Sheets are popups on the window's overlay, beside the content item.
            QQuickItem* root = window->contentItem()->parentItem() ? window->contentItem()->parentItem()
                                                                   : window->contentItem();
            QQuickItem* toggle = itemNamed(root, QStringLiteral("FilterHighPassToggle"));
            if (!toggle) break;
            const QString label = filterLabelOf(viewer);
            const QPointF centre = toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2));
            filter.ms.push_back(timer.time([&] { click(window, centre); },
                                           [&] { return filterLabelOf(viewer) != label && drawn(viewer); }));
            idle(100);
        }
    }
    std::fprintf(stderr, "view-models alive at the end: %zu; slowest walk of the window's objects %.1f ms\n",
                 objectsOf(window, "ViewerModel").size(), slowestWalk);
    for (const Series* s : {&open, &page, &tab, &filter}) s->print();
    return 0;
}
