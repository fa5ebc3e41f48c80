#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "kit/ui/QtConversions.h"
#include "signal/WindowCacheFakes.h"
#include "viewer/ViewerPrint.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerCommands.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "workspace/WorkspaceLibraryAdapter.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/QtTestMain.h"

namespace {

using nevo::testing::CountingSource;
using nevo::testing::findItem;
using nevo::testing::StepClock;
using nevo::testing::ViewerPageHost;
using nevo::testing::waitFor;

// Background jobs and results for the GUI thread in queues the test runs by hand.
class QueuedExecutor final : public nevo::Executor {
public:
    void postToMain(std::function<void()> job) override { main.push_back(std::move(job)); }
    void runInBackground(std::function<void()> job) override { background.push_back(std::move(job)); }
    static void run(std::deque<std::function<void()>>& queue, bool back = false) {
        auto job = back ? std::move(queue.back()) : std::move(queue.front());
        back ? queue.pop_back() : queue.pop_front();
        job();
    }
    std::deque<std::function<void()>> background;
    std::deque<std::function<void()>> main;
};

nevo::Uuid recordingId(int n) {
    return nevo::Uuid::parse("5A000000-0000-4000-8000-00000000000" + std::to_string(n)).value();
}

// Four 256 Hz channels over 60 s; channel 1 holds a one-sample spike at 12.5 s.
nevo::testing::EdfTestFile smallFile() {
    auto file = nevo::testing::sineChannels(4);
    auto sine = file.channels[1].digital;
    file.channels[1].digital = [sine](std::int64_t i) { return i == 3200 ? 30000 : sine(i); };
    return file;
}

// Two EDF+D pieces, 0-20 s and 30-70 s, of two 128 Hz channels.
nevo::testing::EdfTestFile discontinuousFile() {
    nevo::testing::EdfTestFile file;
    file.reserved = "EDF+D";
    file.records = 60;
    std::vector<std::string> onsets;
    for (int k = 0; k < 60; ++k) onsets.push_back("+" + std::to_string(k < 20 ? k : k + 10));
    for (int c = 0; c < 2; ++c) {
        nevo::testing::EdfTestSignal s;
        s.label = c == 0 ? "Fz" : "Cz";
        s.samplesPerRecord = 128;
        s.digital = [c](std::int64_t i) {
            return static_cast<std::int64_t>(300 * std::sin(static_cast<double>(i) * 0.2 + c));
        };
        file.channels.push_back(s);
    }
    file.channels.push_back(nevo::testing::annotationSignal(30, false, onsets));
    return file;
}

nevo::Recording recordingFor(const nevo::EDFHeader& header, int n, double duration) {
    return nevo::testing::recordingOf(header, recordingId(n), "Recording " + std::to_string(n),
                                      "QVR-0000000" + std::to_string(n), duration, 1'735'689'600 + n);
}

}  // namespace

class ViewerPageTest : public QObject, nevo::testing::ViewerAppFixture {
    Q_OBJECT

    // Recording 2 claims 64 channels at 2 kHz over 600 s, more than a 300-s window may hold.
    nevo::EDFHeader bigHeader_ = nevo::testing::fakeHeader(64, 2000, 600);

    static QString tabKey(int n) { return nevo::testing::recordingTabKey(recordingId(n)); }

    nevo::Recording stored(int n) const { return storedRecording(recordingId(n)); }

    std::unique_ptr<ViewerModel> viewer(std::shared_ptr<nevo::Executor> executor,
                                        nevo::WaveformWindowCache& cache, const nevo::ViewerClock& clock,
                                        int n = 1) {
        auto model = std::make_unique<ViewerModel>(executor, cache, clock);
        model->setApplication(viewerApp());
        model->setWorkspace(workspace_.get());
        model->setTabKey(tabKey(n));
        return model;
    }

private slots:

    void init() {
        const std::filesystem::path root = makeDocuments();
        QVERIFY(docs_->isValid());
        const nevo::Recording small =
            writeRecording(smallFile(), recordingId(1), "Recording 1", "QVR-00000001", 60, 1'735'689'601);
        nevo::Recording big = recordingFor(bigHeader_, 2, 600);
        const auto pieces = discontinuousFile();
        nevo::Recording gapped = recordingFor(pieces.header(), 3, 70);
        pieces.write(root / gapped.sandboxRelativePath);
        gapped.format = nevo::RecordingFormat::edfPlus;
        gapped.recordedSegments = std::vector<nevo::RecordedSegment>{{0, 20, 0, 20}, {20, 40, 30, 40}};
        gapped.selectedChannelIndexes = {0, 1};
        nevo::store::RecordingLibrary(root).save({small, big, gapped});

        const nevo::EDFHeader bigHeader = bigHeader_;
        openApp([bigHeader](nevo::app::AppModelServices& services) {
            services.headerParser = [bigHeader](const std::filesystem::path& path) {
                if (path.filename().string().rfind(recordingId(2).text(), 0) == 0) return bigHeader;
                return nevo::EDFParser::parseHeader(path);
            };
        });
        QCOMPARE(app_->recordingCount(), 3);
    }

    void cleanup() { closeApp(); }

    // Two page steps before the first window arrived: whatever order the reads finish in, only
    // the newest load fills the rows.
    void aStaleLoadNeverOverwritesANewerOne() {
        CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<QueuedExecutor>();
        StepClock clock;
        auto model = viewer(executor, cache, clock);
        model->appear();
        model->paging()->setWindowStart(10);
        model->paging()->setWindowStart(20);
        QCOMPARE(model->paging()->loadCount(), 3);
        QVERIFY(model->paging()->isLoading());
        QCOMPARE(executor->background.size(), std::size_t(3));
        // The newest read finishes first, then the two older ones.
        QueuedExecutor::run(executor->background, true);
        QueuedExecutor::run(executor->main);
        QCOMPARE(model->paging()->loadedWindowStart().toDouble(), 20.0);
        QVERIFY(!model->paging()->isLoading());
        while (!executor->background.empty()) QueuedExecutor::run(executor->background);
        while (!executor->main.empty()) QueuedExecutor::run(executor->main);
        QCOMPARE(model->paging()->loadedWindowStart().toDouble(), 20.0);
        QVERIFY(!model->paging()->isLoading());
        QCOMPARE(model->rowCount(), 4);
    }

    // A screen shown in a window takes its application from the window's context; the
    // application's alert lays itself over the screen, which takes the keys back when it goes.
    void aScreenFollowsItsWindowsApplicationAndItsAlert() {
        CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        StepClock clock;
        const auto window = windowOverApp();
        ViewerModel model(executor, cache, clock);
        model.setWorkspace(window.get());
        model.setTabKey(tabKey(1));
        model.appear();
        QVERIFY(model.recordingAvailable());
        QCOMPARE(model.recordingName(), QStringLiteral("Recording 1"));
        QVERIFY(!model.isPresentingModal());
        QVERIFY(model.keyboardActive());
        const int token = model.keyboardRequestToken();
        QSignalSpy modes(&model, &ViewerModel::modesChanged);

        app_->setActiveError(QStringLiteral("The file could not be read."));
        QVERIFY(model.isPresentingModal());
        QVERIFY(!model.keyboardActive());
        QVERIFY(modes.count() > 0);
        app_->clearActiveError();
        QVERIFY(!model.isPresentingModal());
        QCOMPARE(model.keyboardRequestToken(), token + 1);

        // A load failure is the application's alert.
        model.reportLoadError(QStringLiteral("The window could not be loaded."));
        QCOMPARE(app_->activeError(), QStringLiteral("The window could not be loaded."));
        model.disappear();
    }

    // Page Down held to the end and Page Up back: every window is read from the file once (the
    // read-ahead fills the cache before the key repeats).
    void pagingWithAHeldKeyReadsEachWindowOnce() {
        CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        StepClock clock;
        auto model = viewer(executor, cache, clock);
        model->appear();
        for (int i = 0; i < 7; ++i) model->paging()->pageForward();  // two more than there are pages
        QCOMPARE(model->paging()->windowStart(), 50.0);
        for (int i = 0; i < 7; ++i) model->paging()->pageBackward();
        QCOMPARE(model->paging()->windowStart(), 0.0);
        std::map<double, int> reads;
        for (const auto& r : source.reads()) ++reads[r.start];
        const std::map<double, int> once{{0, 1}, {10, 1}, {20, 1}, {30, 1}, {40, 1}, {50, 1}};
        QCOMPARE(reads, once);
        // A step at the end of the recording starts no load at all.
        const int loads = model->paging()->loadCount();
        model->paging()->jumpToStart();
        QCOMPARE(model->paging()->loadCount(), loads);
    }

    // Only a change of what the window is read from reloads it; the session keeps the window.
    void reloadsOnlyForChannelsSelectionMontageFileOrSegments() {
        CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        StepClock clock;
        auto model = viewer(executor, cache, clock);
        model->appear();  // marking the recording opened edits it, and loads once
        QCOMPARE(model->paging()->loadCount(), 1);
        nevo::Recording edited = stored(1);
        edited.displayName = "Renamed";
        edited.isStarred = true;
        QVERIFY(app_->model().updateRecording(edited));
        landWrites();
        QCOMPARE(model->paging()->loadCount(), 1);
        QCOMPARE(model->recordingName(), QStringLiteral("Renamed"));
        edited.selectedChannelIndexes = {0, 2};
        QVERIFY(app_->model().updateRecording(edited));
        landWrites();
        QCOMPARE(model->paging()->loadCount(), 2);
        QCOMPARE(model->rowCount(), 2);

        model->paging()->setWindowDuration(30);
        model->paging()->setWindowStart(25);
        model->setRowsPerScreen(-1);
        model->disappear();
        auto again = viewer(executor, cache, clock);
        again->appear();
        QCOMPARE(again->paging()->windowDuration(), 30.0);
        QCOMPARE(again->paging()->windowStart(), 25.0);
        QCOMPARE(again->rowsPerScreen(), -1);
    }

    // The rows list the page shows changes in place: a tap changes one row, new heights change
    // every row, a smaller channel selection removes rows; nothing resets it.
    void theRowsListChangesRowsInPlace() {
        CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        StepClock clock;
        auto model = viewer(executor, cache, clock);
        model->setTraceAreaSize(QSizeF(900, 600));
        model->appear();
        QAbstractItemModel* rows = model->rowsModel();
        QCOMPARE(rows->rowCount(), 4);
        QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
        QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        const auto changedRows = [&] {
            QList<int> list;
            for (const auto& notice : changed) list.append(notice.at(0).toModelIndex().row());
            changed.clear();
            return list;
        };
        const QVariantList before = nevo::testing::listRows(rows);
        model->tapRowLabel(before[1].toMap().value("traceId").toString(), false);
        QCOMPARE(changedRows(), QList<int>{1});
        QVERIFY(nevo::testing::listRows(rows)[1].toMap().value("isSelected").toBool());
        model->setRowsPerScreen(2);
        QCOMPARE(changedRows(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(nevo::testing::listRows(rows)[3].toMap().value("top").toDouble(), 900.0);
        nevo::Recording edited = stored(1);
        edited.selectedChannelIndexes = {0, 2};
        QVERIFY(app_->model().updateRecording(edited));
        landWrites();
        QCOMPARE(removed.size(), 2);
        QStringList ids;
        for (const QVariant& row : nevo::testing::listRows(rows))
            ids << row.toMap().value("traceId").toString();
        QCOMPARE(ids, (QStringList{before[0].toMap().value("traceId").toString(),
                                   before[2].toMap().value("traceId").toString()}));
        QVERIFY(reset.isEmpty());
    }

    // Row heights in a 600-point trace area, and the focused row.
    void rowHeightsFollowRowsPerScreenAndFocus() {
        CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        StepClock clock;
        auto model = viewer(executor, cache, clock);
        model->setTraceAreaSize(QSizeF(900, 600));
        model->appear();
        QCOMPARE(model->rowCount(), 4);
        struct Case {
            int rowsPerScreen;
            double height;
        };
        // Automatic: four rows take the preferred sixth of the area, at most 72; -1 shares it;
        // 200 rows per screen would be 3 points, held at 12.
        for (const Case& c : {Case{0, 72}, Case{-1, 150}, Case{2, 300}, Case{200, 12}}) {
            model->setRowsPerScreen(c.rowsPerScreen);
            QCOMPARE(model->rowHeight(), c.height);
        }
        model->setRowsPerScreen(2);
        model->setFocusedChannel(1);
        const QVariantList rows = nevo::testing::listRows(model->rowsModel());
        QCOMPARE(rows.at(1).toMap().value("height").toDouble(), 540.0);
        QCOMPARE(rows.at(2).toMap().value("top").toDouble(), 840.0);
        QCOMPARE(model->contentHeight(), 1440.0);
    }

    // Too large a window shows the limit card's values; its offer loads the shorter window.
    void aWindowOverTheLimitOffersAShorterOne() {
        CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        StepClock clock;
        auto model = viewer(executor, cache, clock, 2);
        model->appear();
        model->paging()->setWindowDuration(300);
        QVERIFY(model->paging()->hasWindowLimit());
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(app_->activeError().isEmpty());
        const QVariantMap limit = model->paging()->windowLimit();
        QCOMPARE(limit.value("title").toString(), QStringLiteral("This window is too large to draw"));
        QVERIFY(limit.value("message").toString().startsWith(QStringLiteral("64 channels for ")));
        const double fitting = limit.value("fittingDurationSeconds").toDouble();
        QCOMPARE(fitting, 30.0);
        QCOMPARE(limit.value("offerTitle").toString(), QStringLiteral("Show 30 s"));
        const std::size_t before = source.count();
        model->paging()->showShorter(fitting);
        QCOMPARE(model->paging()->windowDuration(), 30.0);
        QVERIFY(!model->paging()->hasWindowLimit());
        QCOMPARE(model->rowCount(), 64);
        QVERIFY(source.count() > before);
    }

    // What the toolbar, the menus and the commands ask of the view-model by name.
    void theHooksTheCommandsCall() {
        nevo::Recording annotated = stored(1);
        nevo::EDFAnnotation late, early;
        late.id = nevo::Uuid::parse("5A000000-0000-4000-8000-0000000000A1").value();
        late.onsetSeconds = 30;
        late.text = "Late";
        early.id = nevo::Uuid::parse("5A000000-0000-4000-8000-0000000000A2").value();
        early.onsetSeconds = 4;
        early.text = "Early";
        annotated.annotations = {late, early};
        QVERIFY(app_->model().updateRecording(annotated));
        landWrites();

        CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        StepClock clock;
        auto model = viewer(executor, cache, clock);
        model->setTraceAreaSize(QSizeF(1104, 600));
        model->appear();

        // The go-to list by onset; a jump centres the time, closes the panel and reveals the
        // annotation there.
        const auto list = model->annotations()->goToAnnotations();
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(list[0].text, std::string("Early"));
        QCOMPARE(list[1].onsetSeconds, 30.0);
        model->setShowGoTo(true);
        model->paging()->jumpTo(30);
        QVERIFY(!model->showGoTo());
        QCOMPARE(model->paging()->windowStart(), 25.0);
        QCOMPARE(model->annotations()->visibleAnnotationIDs(), std::set<nevo::Uuid>{late.id});

        // Counts and names of the toolbar.
        QCOMPARE(model->channelsShown(), 4);
        QCOMPARE(model->drawableChannelCount(), 4);
        QCOMPARE(model->montageName(), QStringLiteral("As recorded"));
        QVERIFY(model->cleanedRunId().isNull());
        QVERIFY(!model->display()->showsOriginal());
        QCOMPARE(model->compareCandidatesModel()->count(), 2);

        // The picker stores its choice as the default of new screens; the zoom steps do not.
        ViewerCommands& commands = *model->commands();
        QVERIFY(commands.run(QStringLiteral("setRowsPerScreen"), 2));
        QCOMPARE(model->rowsPerScreen(), 2);
        model->zoomRowsOut();
        QVERIFY(model->rowsPerScreen() != 2);
        QCOMPARE(nevo::ViewerDisplaySettings::load(*settings_).rowsPerScreenDefault, 2);

        // Keyboard row scrolling keeps the row in view: 300-point rows in a 600-point area.
        model->setRowsPerScreen(2);
        for (const auto& [step, offset] :
             std::vector<std::pair<int, double>>{{1, 0}, {1, 300}, {1, 600}, {1, 600}, {-2, 300}, {-1, 0}}) {
            model->scrollRows(step);
            QCOMPARE(model->scrollOffset(), offset);
        }

        // Row taps: a label toggles its row and anchors it, Shift extends to the tapped row; a
        // double tap focuses the channel and a second one unfocuses it.
        QStringList ids;
        for (const QVariant& row : nevo::testing::listRows(model->rowsModel()))
            ids.append(row.toMap().value("traceId").toString());
        model->tapRowLabel(ids[1], false);
        QCOMPARE(model->selectedTraceIds(), QStringList{ids[1]});
        model->tapRowLabel(ids[3], true);
        QCOMPARE(model->selectedTraceIds().size(), 3);
        model->tapRowLabel(ids[3], false);
        QCOMPARE(model->selectedTraceIds().size(), 2);
        model->doubleTapRow(2);
        QCOMPARE(model->focusedChannel().toLongLong(), 2);
        model->doubleTapRow(2);
        QVERIFY(!model->focusedChannel().isValid());
        model->deselectRows();

        // Drawing, the electrode map and the panels other parts of the screen own.
        QSignalSpy panel(model->annotations(), &ViewerAnnotationsModel::annotationsPanelRequested);
        QSignalSpy draft(model->annotations(), &ViewerAnnotationsModel::newAnnotationRequested);
        QVERIFY(commands.run(QStringLiteral("showAnnotations")));
        QVERIFY(commands.run(QStringLiteral("newAnnotation")));
        QCOMPARE(panel.count(), 1);
        QCOMPARE(draft.count(), 1);
        QVERIFY(commands.run(QStringLiteral("toggleDrawingMode")));
        QVERIFY(model->tools()->drawingOn());
        QVERIFY(model->commands()->flags().value().isDrawing);
        QVERIFY(commands.run(QStringLiteral("toggleZoomArea")));  // arming ends drawing
        QVERIFY(!model->tools()->drawingOn());
        QVERIFY(model->tools()->isZoomAreaArmed());
        QVERIFY(commands.run(QStringLiteral("toggleElectrodeMap")));
        QVERIFY(model->showElectrodeMap());

        // Zoom to area: the left half of the plot over the top row is a 5-s window of one row,
        // one step back in the history; too small a rectangle zooms nowhere.
        model->setScrollOffset(0);
        QVERIFY(!model->tools()->zoomToArea(10, 10, 8, 8));
        QVERIFY(model->tools()->zoomToArea(0, 0, 500, 300));
        QVERIFY(!model->tools()->isZoomAreaArmed());
        QCOMPARE(model->paging()->windowStart(), 25.0);
        QCOMPARE(model->paging()->windowDuration(), 5.0);
        QCOMPARE(model->rowsPerScreen(), 1);
        QCOMPARE(model->paging()->zoomHistoryCount(), 1);
        model->paging()->zoomBack();
        QCOMPARE(model->paging()->windowDuration(), 10.0);
        QCOMPARE(model->rowsPerScreen(), 2);

        // The hover readout over the spike of channel 1 at 12.5 s, in the second row.
        model->paging()->setWindowStart(10);
        model->tools()->hoverAt(250, 310);
        QVERIFY(
            model->tools()->hover().value("text").toString().startsWith(QStringLiteral("00:12.50   E1   ")));
        QVERIFY(model->tools()->hover().value("text").toString().contains(QStringLiteral("µV")));
        model->tools()->hoverAt(-5, 310);
        QVERIFY(model->tools()->hover().isEmpty());
    }

    // The pages the commands request open in the screen's window, seeded by its session.
    void pageRequestsOpenTheirTabs() {
        WorkspaceWindowModel window(std::make_shared<nevo::workspace::WorkspaceLibraryAdapter>(app_->model()),
                                    nullptr);
        CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        StepClock clock;
        auto model = std::make_unique<ViewerModel>(executor, cache, clock);
        model->setApplication(viewerApp());
        model->setWorkspace(&window);
        QVERIFY(window.openRecordingTab(nevo::qt::quuid(recordingId(1))));
        model->setTabKey(tabKey(1));
        model->appear();
        const QStringList two{
            nevo::testing::listRows(model->rowsModel())[0].toMap().value("traceId").toString(),
            nevo::testing::listRows(model->rowsModel())[2].toMap().value("traceId").toString()};
        struct Case {
            QVariantMap request;
            bool opens;
            QString kind;
        };
        const QString other = QString::fromStdString(recordingId(3).text());
        const std::vector<Case> cases = {
            {{{"kind", "selection"}, {"traceIds", two}}, true, "selection"},
            {{{"kind", "selection"}, {"traceIds", QStringList{}}}, false, ""},
            {{{"kind", "comparison"}, {"otherRecordingId", other}}, true, "compare"},
            {{{"kind", "comparison"}, {"otherRecordingId", model->recordingId()}}, false, ""},
            {{{"kind", "preprocess"}}, true, "page"},
            {{{"kind", "module"}, {"module", "Power Spectral Analysis"}, {"dataSource", "raw"}},
             true,
             "page"},
            {{{"kind", "module"}, {"module", "noSuchModule"}}, false, ""},
            {{{"kind", "elsewhere"}}, false, ""},
        };
        for (const Case& c : cases) {
            window.selectTab(tabKey(1));
            const int before = window.tabCount();
            QCOMPARE(model->openRequestedPage(c.request), c.opens);
            QCOMPARE(window.tabCount(), before + (c.opens ? 1 : 0));
            if (c.opens) QCOMPARE(window.selectedTabKind(), c.kind);
        }
        model->disappear();
    }

    // A caliper range's analysis opens in a workspace tab as a page tab over that range, with the
    // selected rows; outside a workspace tab it opens the viewer's analysis sheet.
    void aCaliperAnalysisOpensAPageTabOverItsRange() {
        WorkspaceWindowModel window(std::make_shared<nevo::workspace::WorkspaceLibraryAdapter>(app_->model()),
                                    nullptr);
        CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        StepClock clock;
        auto model = std::make_unique<ViewerModel>(executor, cache, clock);
        model->setApplication(viewerApp());
        model->setWorkspace(&window);
        QVERIFY(window.openRecordingTab(nevo::qt::quuid(recordingId(1))));
        model->setTabKey(tabKey(1));
        model->appear();
        model->tapRowLabel(nevo::testing::listRows(model->rowsModel())[2].toMap().value("traceId").toString(),
                           false);

        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Nevoscan.Viewer
            ViewerPanelSheets { width: 1200; height: 800 })",
                          QUrl(QStringLiteral("qrc:/test/RangeSheetsHost.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> sheets(
            component.createWithInitialProperties({{"viewer", QVariant::fromValue(model.get())}}));
        QVERIFY(sheets);
        QQuickWindow host;
        qobject_cast<QQuickItem*>(sheets.get())->setParentItem(host.contentItem());
        const auto openRange = [&](const char* module) {
            QMetaObject::invokeMethod(sheets.get(), "openRange", Q_ARG(QVariant, QStringLiteral("analyse")),
                                      Q_ARG(QVariant, QString::fromLatin1(module)), Q_ARG(QVariant, 12.0),
                                      Q_ARG(QVariant, 4.0), Q_ARG(QVariant, 60.0));
        };

        const int before = window.tabCount();
        openRange("Spectrogram");
        QCOMPARE(window.tabCount(), before + 1);
        QCOMPARE(window.selectedTabKind(), QStringLiteral("page"));
        const auto& page = window.core().pageTabs().back();
        QVERIFY2(page.key.rfind("module|Spectrogram|", 0) == 0, page.key.c_str());
        // The range, not the 0-10 s window, and only the selected row's channel.
        const std::string scope =
            "|12.000|4.000|" +
            std::to_string(
                nevo::testing::listRows(model->rowsModel())[2].toMap().value("channelIndex").toInt()) +
            "|";
        QVERIFY2(page.key.find(scope) != std::string::npos, page.key.c_str());
        QVERIFY(!model->modalFlag(QStringLiteral("hasSelectedAnalysisModule")));
        QVERIFY(sheets->property("ranges").value<QObject*>()->property("rangeOverride").isNull());

        // Outside a workspace tab the module waits in the viewer's sheet over the range.
        window.selectTab(tabKey(1));
        sheets->setProperty("inWorkspaceTab", false);
        openRange("Time-Domain Signal Metrics");
        QCOMPARE(window.tabCount(), before + 1);
        QVERIFY(model->modalFlag(QStringLiteral("hasSelectedAnalysisModule")));
        auto* ranges = sheets->property("ranges").value<QObject*>();
        QCOMPARE(ranges->property("analysisModule").toString(), QStringLiteral("Time-Domain Signal Metrics"));
        QCOMPARE(ranges->property("rangeOverride").toMap().value("start").toDouble(), 12.0);
        model->setModalFlag(QStringLiteral("hasSelectedAnalysisModule"), false);
        model->disappear();
    }

    // The page itself, offscreen: rows, strips and timeline; keys through the focus scope but
    // never from a text field; screenshots in light and dark.
private:
    std::unique_ptr<ViewerPageHost> openPage(int n, QSize size) {
        return ViewerPageHost::open(app_.get(), workspace_.get(), tabKey(n), size);
    }

    static void save(ViewerPageHost& h, const QString& name) {
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        for (const char* appearance : {"light", "dark"}) {
            KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(appearance));
            waitFor([&] { return h.rows->frameCurrent(); });
            QTest::qWait(50);
            h.view.grabWindow().save(dir + "/" + name + "-" + appearance + ".png");
        }
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
    }

private slots:
    // A window over the limit shows the card, not rows; a window across an EDF+D gap shows the
    // gap's band and tag over both pieces.
    void theLimitCardAndAGapBand() {
        auto session = workspace_->core().session(recordingId(2));
        session->currentTime = 0;
        session->windowDuration = 300;
        auto big = openPage(2, {940, 600});
        QVERIFY(waitFor(
            [&] { return big->model->paging()->hasWindowLimit() && !big->model->paging()->isLoading(); }));
        QVERIFY(
            waitFor([&] { return findItem(big->page, QStringLiteral("ViewerWindowLimitCard")) != nullptr; }));
        QVERIFY(findItem(big->page, QStringLiteral("ViewerWindowLimitShorten"))->isVisible());
        save(*big, QStringLiteral("viewer-limit-card"));
        big.reset();

        auto gapSession = workspace_->core().session(recordingId(3));
        gapSession->currentTime = 15;
        gapSession->windowDuration = 10;
        auto gapped = openPage(3, {1280, 600});
        QVERIFY(waitFor([&] {
            return (gapped->model->rowCount() == 2 || app_->hasActiveError()) &&
                   !gapped->model->paging()->isLoading();
        }));
        QVERIFY2(!app_->hasActiveError(), qPrintable(app_->activeError()));
        QCOMPARE(gapped->model->rowCount(), 2);
        const QVariantList bands = nevo::testing::listRows(gapped->model->paging()->gapOverlays());
        QCOMPARE(bands.size(), 1);
        QCOMPARE(bands.front().toMap().value("tag").toString(), QStringLiteral("No data, 10 s"));
        QVERIFY(findItem(gapped->page, QStringLiteral("RecordingGap-20")));
        save(*gapped, QStringLiteral("viewer-gap"));
    }

    // A comparison tab: the header names both recordings over two loaded viewers; choosing
    // another recording for a side shows it there, and End Comparison closes the tab.
    void aComparisonShowsItsHeaderOverTwoViewers() {
        const auto windowModel = windowOverApp();
        WorkspaceWindowModel& window = *windowModel;
        const QString id1 = QString::fromStdString(recordingId(1).text());
        const QString id3 = QString::fromStdString(recordingId(3).text());
        const QString key =
            QStringLiteral("compare:") +
            window.openComparisonTab(nevo::qt::quuid(recordingId(1)), nevo::qt::quuid(recordingId(3)));
        QVERIFY(key.size() > 8);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Nevoscan.Viewer
            ViewerTabContent { width: 1280; height: 700 })",
                          QUrl(QStringLiteral("qrc:/test/ViewerCompareHost.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQuickView view(&engine, nullptr);
        std::unique_ptr<QObject> root(component.createWithInitialProperties(
            {{"workspace", QVariant::fromValue<QObject*>(&window)}, {"tabKey", key}}));
        auto* content = qobject_cast<QQuickItem*>(root.get());
        QVERIFY(content);
        content->setParentItem(view.contentItem());
        view.resize(1280, 700);
        view.show();
        const auto viewerOf = [&](const char* name) -> ViewerModel* {
            QQuickItem* page = findItem(content, QString::fromLatin1(name));
            return page ? page->property("viewer").value<ViewerModel*>() : nullptr;
        };
        QVERIFY(waitFor([&] {
            auto* left = viewerOf("ViewerCompareLeft");
            auto* right = viewerOf("ViewerCompareRight");
            return left && right && left->rowCount() == 4 && right->rowCount() == 2 &&
                   !left->paging()->isLoading() && !right->paging()->isLoading();
        }));
        auto* leftMenu = findItem(content, QStringLiteral("CompareLeftRecordingMenu"));
        auto* rightMenu = findItem(content, QStringLiteral("CompareRightRecordingMenu"));
        QVERIFY(leftMenu && rightMenu);
        QCOMPARE(leftMenu->property("value").toString(), QStringLiteral("Recording 1"));
        QCOMPARE(rightMenu->property("value").toString(), QStringLiteral("Recording 3"));
        // Paging the left side moves the right one with it while sync is on.
        viewerOf("ViewerCompareLeft")->paging()->pageForward();
        QCOMPARE(viewerOf("ViewerCompareRight")->paging()->windowStart(), 10.0);
        if (const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(waitFor([&] {
                auto* left = viewerOf("ViewerCompareLeft");
                auto* right = viewerOf("ViewerCompareRight");
                return !left->paging()->isLoading() && !right->paging()->isLoading() &&
                       left->rowsItem()->frameCurrent() && right->rowsItem()->frameCurrent();
            }));
            QTest::qWait(50);
            view.grabWindow().save(dir + QStringLiteral("/viewer-compare-light.png"));
        }

        // Another recording on the right side: that side shows it.
        viewerOf("ViewerCompareLeft")->replaceCompareSide(true, nevo::qt::quuid(recordingId(2)));
        QVERIFY(waitFor([&] {
            auto* right = viewerOf("ViewerCompareRight");
            return right && right->recordingName() == QStringLiteral("Recording 2");
        }));
        QCOMPARE(rightMenu->property("value").toString(), QStringLiteral("Recording 2"));

        // End Comparison closes the tab and goes back to the recording at the left.
        QVERIFY(QMetaObject::invokeMethod(findItem(content, QStringLiteral("WorkspaceCompareView")),
                                          "endRequested"));
        QCOMPARE(window.selectedTabKey(), QStringLiteral("recording:") + id1);
        QVERIFY(!window.core().compareTab(nevo::Uuid::parse(key.mid(8).toStdString()).value()));
        // The sides that went (recording 3 replaced, then both closed) keep no place with their
        // recordings: the window's posted edits have all run once a later one has.
        root.reset();
        bool settled = false;
        QTimer::singleShot(0, &window, [&] { settled = true; });
        QVERIFY(waitFor([&] { return settled; }));
        for (int n : {1, 2, 3}) QVERIFY(!stored(n).lastViewedSeconds);
    }

    void thePageShowsTheWindowAndTakesTheViewerKeys() {
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        auto h = openPage(1, {1280, 760});
        QVERIFY(h && h->settle(4));
        QQuickView& view = h->view;
        QQuickItem* page = h->page;
        ViewerModel* model = h->model;
        WaveformRowsItem* rows = h->rows;
        for (const char* name : {"ViewerTimeStrip", "ViewerTimeAxis", "WaveformPlotArea", "ViewerBottomBar"})
            QVERIFY2(findItem(page, QString::fromLatin1(name)), name);
        QVERIFY(model->paging()->rulerLabels()->count() > 0);

        // The spike of channel 1 at 12.5 s shows in the 10-20 s window as a tall stroke.
        QTest::keyClick(&view, Qt::Key_PageDown);
        QCOMPARE(model->paging()->windowStart(), 10.0);
        QVERIFY(waitFor([&] { return !model->paging()->isLoading() && rows->frameCurrent(); }));
        const QImage grab = view.grabWindow();
        const QPointF origin = rows->mapToScene(QPointF(0, 0));
        const int spikeX = static_cast<int>(origin.x() + rows->width() * 0.25);
        const QVariantMap spikeRow = nevo::testing::listRows(model->rowsModel()).at(1).toMap();
        int inkedRows = 0;
        const int top = static_cast<int>(origin.y() + spikeRow.value("top").toDouble());
        for (int y = top; y < top + static_cast<int>(spikeRow.value("height").toDouble()); ++y) {
            bool ink = false;
            for (int x = spikeX - 2; x <= spikeX + 2; ++x) ink = ink || qGray(grab.pixel(x, y)) < 200;
            inkedRows += ink ? 1 : 0;
        }
        QVERIFY2(inkedRows > 40, qPrintable(QString::number(inkedRows)));

        for (const auto& [key, start] : std::vector<std::pair<Qt::Key, double>>{{Qt::Key_End, 50},
                                                                                {Qt::Key_Left, 49},
                                                                                {Qt::Key_Home, 0},
                                                                                {Qt::Key_Right, 1},
                                                                                {Qt::Key_PageUp, 0}}) {
            QTest::keyClick(&view, key);
            QCOMPARE(model->paging()->windowStart(), start);
        }
        // Space switches automatic paging; a second press inside 0.25 s does not flutter.
        StepClock clock;
        model->setClock(clock);
        QTest::keyClick(&view, Qt::Key_Space);
        clock.t += 0.25;
        QTest::keyClick(&view, Qt::Key_Space);
        QVERIFY(model->paging()->isAutoPaging());
        clock.t += 0.01;
        QTest::keyClick(&view, Qt::Key_Space);
        QVERIFY(!model->paging()->isAutoPaging());

        // A text field keeps its keys.
        QQuickItem* field = h->field;
        field->forceActiveFocus();
        QTest::keyClick(&view, Qt::Key_PageDown);
        QTest::keyClick(&view, Qt::Key_Space);
        QCOMPARE(model->paging()->windowStart(), 0.0);
        QVERIFY(!model->paging()->isAutoPaging());
        QCOMPARE(field->property("text").toString(), QStringLiteral(" "));

        // The pointer over the second row shows the cursor line and the readout beside it.
        const QVariantMap second = nevo::testing::listRows(model->rowsModel()).at(1).toMap();
        QTest::mouseMove(&view, (origin + QPointF(300, second.value("top").toDouble() + 10)).toPoint());
        QVERIFY(waitFor([&] { return !model->tools()->hover().isEmpty(); }));
        QVERIFY(model->tools()->hover().value("text").toString().contains(QStringLiteral("   E1   ")));
        QVERIFY(findItem(page, QStringLiteral("ViewerHoverLabel"))->isVisible());

        // Hiding the controls keeps the menu's command (the window's menu bar owns its key):
        // "toggleControls" brings them back with the toolbar hidden.
        model->setControlsVisible(false);
        QVERIFY(!findItem(page, QStringLiteral("ViewerWorkspaceToolbar"))->isVisible());
        QVERIFY(model->commands()->run(QStringLiteral("toggleControls")));
        QVERIFY(model->controlsVisible());
        QVERIFY(findItem(page, QStringLiteral("ViewerWorkspaceToolbar"))->isVisible());
        QVERIFY(model->commands()->run(QStringLiteral("toggleControls")));
        QVERIFY(!model->controlsVisible());
        model->setControlsVisible(true);

        // Screenshots for the reader of the test run.
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            view.grabWindow().save(dir + QStringLiteral("/viewer-page-light.png"));
            KitPaletteObject::instance()->setAppearanceText(QStringLiteral("dark"));
            QVERIFY(waitFor([&] { return rows->frameCurrent(); }));
            QTest::qWait(50);
            view.grabWindow().save(dir + QStringLiteral("/viewer-page-dark.png"));
            KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        }
        model->disappear();
    }
    // "Open Selected Viewer" opens a tab while the window can and a displayed row is selected,
    // else the enlarged rows cover: the selected rows in display order, 88 points each, drawn
    // over the viewer's window; "Done" closes it and leaves the selection as it was.
    void theSelectedRowsCover() {
        auto h = openPage(1, {1280, 760});
        QVERIFY(h && h->settle(4));
        QStringList ids;
        for (const QVariant& row : nevo::testing::listRows(h->model->rowsModel()))
            ids.append(row.toMap().value("traceId").toString());
        ViewerCommands& commands = *h->model->commands();
        QSignalSpy pages(&commands, &ViewerCommands::pageRequested);
        struct Case {
            QStringList selected;
            bool opensTab;
        };
        // The command needs a selection; one that is not displayed (a channel the rows leave out) opens
        // the cover's empty state.
        for (const Case& c : {Case{{ids[3], ids[1]}, true}, Case{{"channel-99"}, false}}) {
            h->model->setModalFlag("showSelectedTraceViewer", false);
            h->model->setSelectedTraceIds(c.selected);
            pages.clear();
            QVERIFY(commands.run(QStringLiteral("openSelectedRows")));
            QCOMPARE(pages.size(), c.opensTab ? 1 : 0);
            QCOMPARE(h->model->modalFlag("showSelectedTraceViewer"), !c.opensTab);
        }
        // Nothing selected is displayed: the empty state and the count 0.
        QCOMPARE(h->model->selectedRowsSheet().value("count").toInt(), 0);
        QQuickItem* cover = nullptr;
        QVERIFY(
            waitFor([&] { return (cover = findItem(h->view.contentItem(), "ViewerSelectedRowsCount")); }));
        QCOMPARE(cover->property("text").toString(), QStringLiteral("0"));

        h->model->setModalFlag("showSelectedTraceViewer", false);
        h->model->setSelectedTraceIds({ids[3], ids[1]});
        h->model->setModalFlag("showSelectedTraceViewer", true);
        const QVariantMap sheet = h->model->selectedRowsSheet();
        QCOMPARE(sheet.value("count").toInt(), 2);
        QCOMPARE(sheet.value("scaleLabel").toString(), QStringLiteral("100 uV"));
        const QVariantList rows = sheet.value("rows").toList();
        QCOMPARE(rows[0].toMap().value("label").toString(), QStringLiteral("E1"));  // display order
        QCOMPARE(rows[1].toMap().value("top").toDouble(), 88.0);
        QVERIFY(waitFor([&] {
            return findItem(h->view.contentItem(), "ViewerSelectedRowsCount")->property("text").toString() ==
                   "2";
        }));
        auto* traces =
            qobject_cast<WaveformRowsItem*>(findItem(h->view.contentItem(), "ViewerSelectedRowsTraces"));
        QVERIFY(traces);
        // The one-sample spike of E1 at 12.5 s, in the first 88-point row of the 10-20 s window.
        h->model->paging()->setWindowStart(10);
        QVERIFY(waitFor([&] {
            return !h->model->paging()->isLoading() && traces->frameCurrent() && traces->width() > 0;
        }));
        QTest::qWait(50);
        const QImage grab = h->view.grabWindow();
        const QPointF origin = traces->mapToScene(QPointF(0, 0));
        const int spikeX = static_cast<int>(origin.x() + traces->width() * 0.25);
        int inked = 0;
        for (int y = static_cast<int>(origin.y()); y < static_cast<int>(origin.y()) + 88; ++y) {
            bool ink = false;
            for (int x = spikeX - 2; x <= spikeX + 2; ++x) ink = ink || qGray(grab.pixel(x, y)) < 200;
            inked += ink ? 1 : 0;
        }
        QVERIFY2(inked > 40, qPrintable(QString::number(inked)));
        if (const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            grab.save(dir + QStringLiteral("/viewer-selected-rows-light.png"));
        }
        auto* done = findItem(h->view.contentItem(), "ViewerSelectedRowsDone");
        QVERIFY(done);
        QTest::mouseClick(&h->view, Qt::LeftButton, {},
                          done->mapToScene(QPointF(done->width() / 2, done->height() / 2)).toPoint());
        QVERIFY(waitFor([&] { return !h->model->modalFlag("showSelectedTraceViewer"); }));
        QCOMPARE(h->model->selectedTraceIds().size(), 2);
        QCOMPARE(h->model->paging()->windowStart(), 10.0);
    }

    // A tab switched to another recording never shows the first one's traces under the other
    // one's name: its rows are empty from the switch until the new window has been read.
    void aSwitchedTabNeverShowsTheOtherRecordingsTraces() {
        auto h = openPage(1, {1280, 600});
        QVERIFY(h);
        QVERIFY(waitFor([&] {
            return !h->rows->content().rows.empty() && !h->model->paging()->isLoading() &&
                   h->rows->frameCurrent();
        }));
        const auto labelsShown = [&] {
            QStringList labels;
            for (const auto& row : h->rows->content().rows)
                labels << QString::fromStdString(row.trace->label);
            return labels;
        };
        QVERIFY(!labelsShown().isEmpty());
        h->page->setProperty("tabKey", tabKey(3));
        QCOMPARE(labelsShown(), QStringList());
        QCoreApplication::processEvents();  // the new screen appears and starts its read
        QVERIFY(h->model->paging()->isLoading() || !labelsShown().isEmpty());
        QVERIFY(waitFor([&] { return !labelsShown().isEmpty() && !h->model->paging()->isLoading(); }));
        QCOMPARE(h->model->recordingId(), nevo::qt::quuid(recordingId(3)));
    }

    // A tab switched to another recording keeps the row items the two share (the rows stay listed,
    // undrawn, from the switch until the other window is read, then change in place): a switch
    // does not make its label column anew.
    void aSwitchedTabKeepsItsRowItems() {
        auto h = openPage(1, {1280, 600});
        QVERIFY(h);
        const auto shown = [&](int n) {
            return h->model->recordingId() == nevo::qt::quuid(recordingId(n)) && h->model->rowCount() > 0 &&
                   !h->model->paging()->isLoading() && h->rows->frameCurrent();
        };
        QVERIFY(waitFor([&] { return shown(1); }));
        const QPointer<QQuickItem> label = findItem(h->page, QStringLiteral("ViewerRowLabel-channel-0"));
        QVERIFY(label);
        h->page->setProperty("tabKey", tabKey(3));
        QVERIFY(waitFor([&] { return shown(3); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(label);
        QCOMPARE(findItem(h->page, QStringLiteral("ViewerRowLabel-channel-0")), label.data());
    }

    // From the moment a tab is switched to another recording, no label of the first one is
    // listed or drawn under it: the rows the switch keeps are blank until the other window is
    // read, then take the other recording's labels.
    void aSwitchedTabNeverShowsTheOtherRecordingsLabels() {
        auto h = openPage(1, {1280, 600});
        QVERIFY(h && h->settle(4));
        const QStringList first{"E0", "E1", "E2", "E3"};
        const auto listed = [](const QAbstractItemModel* list) {
            QStringList labels;
            for (const QVariant& row : nevo::testing::listRows(list))
                labels << row.toMap().value(QStringLiteral("label")).toString();
            return labels;
        };
        const std::function<void(QQuickItem*, QStringList&)> drawn = [&](QQuickItem* item, QStringList& out) {
            if (!item->isVisible()) return;
            if (item->objectName() == QLatin1String("ViewerRowLabelText"))
                out << item->property("text").toString();
            for (QQuickItem* child : item->childItems()) drawn(child, out);
        };
        QCOMPARE(listed(h->model->rowsModel()), first);
        // The lists as the switch leaves them, then the lists and the labels of every frame made
        // (each frame's items as they are synchronised into it).
        QStringList leaked;
        const auto look = [&](const QString& where, const QStringList& labels) {
            for (const QString& label : labels)
                if (first.contains(label)) leaked << where + QLatin1Char(' ') + label;
        };
        const auto lookAtLists = [&](const QString& when) {
            look(when + QStringLiteral(" rows"), listed(h->model->rowsModel()));
            look(when + QStringLiteral(" rowsInView"), listed(h->model->rowsInViewModel()));
        };
        QObject watcher;
        int frames = 0;
        connect(&h->view, &QQuickWindow::afterAnimating, &watcher, [&] {
            const QString when = QStringLiteral("frame %1:").arg(++frames);
            lookAtLists(when);
            QStringList labels;
            drawn(h->page, labels);
            look(when + QStringLiteral(" drawn"), labels);
        });
        // With NEVOSCAN_SCREENSHOT_DIR set, the first frames after the switch, one a turn of the
        // event loop.
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!shots.isEmpty()) QDir().mkpath(shots);
        int shot = 0;
        h->page->setProperty("tabKey", tabKey(3));
        lookAtLists(QStringLiteral("switched:"));
        QVERIFY(waitFor([&] {
            if (!shots.isEmpty() && shot < 8)
                h->view.grabWindow().save(shots +
                                          QStringLiteral("/viewer-tab-switch-frame-%1.png").arg(shot++));
            return listed(h->model->rowsModel()) == QStringList({"Fz", "Cz"}) &&
                   !h->model->paging()->isLoading() && h->rows->frameCurrent();
        }));
        QVERIFY(frames > 0);
        QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join(QStringLiteral(", "))));
    }

    // The trace area makes the items of the rows near the view only: a row scrolled far away
    // loses its label, one scrolled in gets its label at its place under the scroll.
    void makesRowItemsOnlyNearTheView() {
        auto h = openPage(1, {1280, 600});
        QVERIFY(h);
        QVERIFY(waitFor([&] { return h->model->rowCount() == 4 && !h->model->paging()->isLoading(); }));
        const auto label = [&](int channel) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return findItem(h->page, QStringLiteral("ViewerRowLabel-channel-%1").arg(channel));
        };
        // One row per screen: the first two rows reach the view, the last two do not.
        h->model->setRowsPerScreen(1);
        QVERIFY(waitFor([&] { return label(0) && label(1) && !label(2) && !label(3); }));
        const double rowHeight = h->model->rowHeight();
        h->model->setScrollOffset(3 * rowHeight);
        QCOMPARE(h->model->scrollOffset(), 3 * rowHeight);
        QVERIFY(waitFor([&] { return !label(0) && !label(1) && label(2) && label(3); }));
        QVERIFY(label(3)->isVisible());
        QCOMPARE(label(3)->y(), 0.0);
        QCOMPARE(label(3)->height(), rowHeight);
        QCOMPARE(h->model->rowsModel()->rowCount(), 4);
    }

    // Showing a recording marks it opened (once its first traces were presented); a screen
    // closed before that was opened all the same.
    void aShownScreenMarksItsRecordingOpened() {
        const auto openedAt = [&](int n) {
            for (const nevo::Recording& r : app_->model().recordings())
                if (r.id == recordingId(n)) return r.lastOpenedAt;
            return std::optional<nevo::Timestamp>();
        };
        QVERIFY(!openedAt(1) && !openedAt(2));
        auto shown = openPage(1, {1280, 760});
        QVERIFY(shown);
        QVERIFY(waitFor([&] { return openedAt(1).has_value(); }));

        auto closed = openPage(2, {940, 600});
        QVERIFY(closed);
        QVERIFY(waitFor([&] { return closed->model->hasAppeared(); }));
        closed.reset();
        QVERIFY(waitFor([&] { return openedAt(2).has_value(); }));  // written right after
    }

    // Where a recording's tab was left, switched away from or closed, stays with the recording
    // and reaches the library's file.
    void aRecordingTabKeepsWhereItWasLeft() {
        const auto viewedAt = [&](int n) { return stored(n).lastViewedSeconds; };
        // The application the window's screens share, which outlives the page (as a window's does).
        const std::shared_ptr<nevo::ViewerAppModel> application = viewerApp();
        auto h = ViewerPageHost::open(app_.get(), workspace_.get(), tabKey(1), {1280, 600}, application);
        QVERIFY(h && h->settle(4));
        QVERIFY(!viewedAt(1) && !viewedAt(3));
        h->model->paging()->setWindowStart(12.5);
        h->page->setProperty("tabKey", tabKey(3));
        QVERIFY(waitFor([&] { return viewedAt(1) == 12.5; }));
        QVERIFY(h->settle(2));
        h->model->paging()->setWindowStart(31);
        h.reset();
        QVERIFY(waitFor([&] { return viewedAt(3) == 31.0; }));
        // A relaunch reads them back from recordings.json.
        openApp();
        for (const nevo::Recording& r : nevo::store::RecordingLibrary(documents()).load())
            QCOMPARE(r.lastViewedSeconds, r.id == recordingId(1)   ? std::optional(12.5)
                                          : r.id == recordingId(3) ? std::optional(31.0)
                                                                   : std::nullopt);
        QCOMPARE(viewedAt(1), 12.5);
    }

    // Printing (the menu's Ctrl+P) writes the current view's figure as a PDF named for the print job and
    // hands it to the desktop's viewer; with no row displayed it does nothing.
    void printingWritesTheCurrentViewAndOpensIt() {
        auto h = openPage(1, {1280, 760});
        QVERIFY(h && h->settle(4));
        QStringList opened;
        h->model->setPrintOpener([&](const QString& file) {
            opened.append(file);
            return true;
        });
        QVERIFY(h->model->commands()->run(QStringLiteral("printCurrentView")));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(QFileInfo(opened[0]).fileName(), QStringLiteral("EEG Nevoscan | Recording 1.pdf"));
        QFile pdf(opened[0]);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // Four 72-point rows and the brand line: 66 + 288 + 34 + 40 + 26 points.
        QVERIFY(bytes.contains("/MediaBox [ 0 0 1200 454 ]"));
        QVERIFY(!app_->hasActiveError());
        // The same page as an image, for the reader of the test run.
        if (const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            const auto context = h->model->currentViewContext();
            nevo::currentViewFigure(stored(1), context)
                .write(context, nevo::figures::FigureFormat::png,
                       (dir + "/viewer-print-page.png").toStdString());
        }

        nevo::Recording none = stored(1);
        none.selectedChannelIndexes.clear();
        QVERIFY(app_->model().updateRecording(none));
        QVERIFY(waitFor([&] { return h->model->rowCount() == 0 && !h->model->paging()->isLoading(); }));
        QVERIFY(h->model->printCurrentView().isEmpty());
        QCOMPARE(opened.size(), 1);
    }

    // The inspector's analysis page computes the live spectrum of the selected rows from the
    // stored file; the heading counts the selection; the details panel lists the gaps.
    void theInspectorAndItsPanels() {
        // The screen at 10-20 s with its first two rows selected.
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        StepClock clock;
        auto screen = viewer(executor, nevo::WaveformWindowCache::shared(), clock);
        screen->appear();
        screen->paging()->setWindowStart(10);
        const QVariantList shown = nevo::testing::listRows(screen->rowsModel());
        QCOMPARE(shown.size(), 4);
        screen->setSelectedTraceIds(
            {shown[0].toMap().value("traceId").toString(), shown[1].toMap().value("traceId").toString()});
        QQmlEngine engine;
        QQuickView view(&engine, nullptr);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Nevoscan.Viewer
            Rectangle {
                width: 360; height: 760
                property alias inspector: inspector
                ViewerInspector { id: inspector; anchors.fill: parent }
            })",
                          QUrl(QStringLiteral("qrc:/test/InspectorHost.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> root(component.create());
        auto* host = qobject_cast<QQuickItem*>(root.get());
        QVERIFY(host);
        auto* inspector = host->property("inspector").value<QQuickItem*>();
        inspector->setProperty("viewer", QVariant::fromValue(screen.get()));
        inspector->setProperty("tab", QStringLiteral("Analysis"));
        host->setParentItem(view.contentItem());
        view.resize(360, 760);
        view.show();

        auto* texts = inspector->property("model").value<QObject*>();
        QCOMPARE(texts->property("headingText").toString(), QStringLiteral("Run on Selected Channels"));
        QCOMPARE(texts->property("headingTrailing").toString(), QStringLiteral("2 rows"));
        QCOMPARE(texts->property("toggleHelp").toString(), QStringLiteral("Wide Inspector"));
        QQuickItem* card = nullptr;
        QVERIFY(
            waitFor([&] { return (card = findItem(inspector, QStringLiteral("ViewerLiveSpectrumCard"))); }));
        auto* spectrum = card->property("model").value<QObject*>();
        QVERIFY(waitFor([&] {
            return spectrum->property("hasChart").toBool() ||
                   !spectrum->property("message").toString().isEmpty();
        }));
        QVERIFY2(spectrum->property("hasChart").toBool(),
                 qPrintable(spectrum->property("message").toString()));
        QCOMPARE(spectrum->property("summary").toString(),
                 QStringLiteral("00:10 to 00:20 | Welch 2 s | Original Raw Data"));
        const QVariantList legend =
            nevo::testing::listRows(spectrum->property("legend").value<QAbstractItemModel*>());
        QCOMPARE(legend.size(), 2);
        // The rows are sines of 0.05 rad per sample at 256 Hz: 2.04 Hz, on the 0.5-Hz grid 2.0.
        QCOMPARE(legend.front().toMap().value("peak").toString(), QStringLiteral("peak 2.0 Hz"));
        QVERIFY(findItem(card, QStringLiteral("ViewerLiveSpectrumLegend-") +
                                   legend.front().toMap().value("seriesId").toString()));
        QVERIFY(findItem(inspector, QStringLiteral("ViewerInspectorModule-Recording Overview")));
        QTest::qWait(50);
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            view.grabWindow().save(dir + QStringLiteral("/inspector-analysis.png"));
        }

        // The electrode map: the channels E0 to E3 are the contacts of one shaft, listed under the
        // head; a tap on its row selects all four rows in the viewer, a second tap takes them away.
        inspector->setProperty("tab", QStringLiteral("Electrodes"));
        QQuickItem* shaft = nullptr;
        QVERIFY(
            waitFor([&] { return (shaft = findItem(inspector, QStringLiteral("ElectrodeMapShaft-E"))); }));
        QVERIFY(!findItem(inspector, QStringLiteral("ViewerInspectorElectrodesPlaceholder")));
        screen->deselectRows();
        const QPointF shaftCentre = shaft->mapToScene(QPointF(shaft->width() / 2, shaft->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, shaftCentre.toPoint());
        QVERIFY(waitFor([&] { return screen->selectedTraceIds().size() == 4; }));
        QVERIFY(waitFor([&] {  // the row is shown selected (the list is made anew)
            shaft = findItem(inspector, QStringLiteral("ElectrodeMapShaft-E"));
            return shaft && shaft->property("color").value<QColor>().alpha() > 0;
        }));
        QTest::qWait(50);
        if (!dir.isEmpty()) view.grabWindow().save(dir + QStringLiteral("/inspector-electrodes.png"));
        // The row's press action, as assistive technologies use it.
        QMetaObject::invokeMethod(findItem(inspector, QStringLiteral("ViewerInspectorElectrodes"))
                                      ->property("model")
                                      .value<QObject*>(),
                                  "tapListRow", Q_ARG(QString, QStringLiteral("shaft")), Q_ARG(int, 0));
        QVERIFY(waitFor([&] { return screen->selectedTraceIds().isEmpty(); }));
        inspector->setProperty("tab", QStringLiteral("Recording"));
        QVERIFY(waitFor([&] { return findItem(inspector, QStringLiteral("WorkspaceRecordingColumn")); }));
        QTest::qWait(50);
        if (!dir.isEmpty()) view.grabWindow().save(dir + QStringLiteral("/inspector-recording.png"));

        // No selection: the card asks for rows and computes nothing.
        inspector->setProperty("tab", QStringLiteral("Analysis"));
        screen->deselectRows();
        QCOMPARE(texts->property("headingText").toString(), QStringLiteral("Run on the Rows on Screen"));
        QVERIFY(!texts->property("headingTrailing").isValid());

        // The details panel of the recording with a gap, outside a viewer: its window gives it the
        // app.
        const auto detailsWindow = windowOverApp();
        QQmlComponent details(&engine);
        details.setData(R"(
            import QtQuick
            import Nevoscan.Viewer
            RecordingDetailsPanel { width: 560; height: 500 })",
                        QUrl(QStringLiteral("qrc:/test/DetailsHost.qml")));
        QVERIFY2(details.isReady(), qPrintable(details.errorString()));
        std::unique_ptr<QObject> panelObject(details.createWithInitialProperties(
            {{QStringLiteral("workspace"), QVariant::fromValue<QObject*>(detailsWindow.get())},
             {QStringLiteral("recordingId"), QString::fromStdString(recordingId(3).text())}}));
        auto* panel = qobject_cast<QQuickItem*>(panelObject.get());
        QVERIFY(panel);
        auto* detailsModel = panel->property("model").value<QObject*>();
        QStringList labels;
        for (const auto& row :
             nevo::testing::listRows(detailsModel->property("basicRows").value<QAbstractItemModel*>()))
            labels << row.toMap().value("rowLabel").toString();
        QCOMPARE(labels, (QStringList{"Name", "Anonymised ID", "Format", "Duration", "Gaps", "Channels",
                                      "Annotations", "Start time"}));
        host->setVisible(false);
        panel->setParentItem(view.contentItem());
        view.resize(560, 500);
        QTest::qWait(50);
        if (!dir.isEmpty()) view.grabWindow().save(dir + QStringLiteral("/panel-recording-details.png"));
    }
    // Each sheet follows its modal flag; its panel's close clears the flag. Pages whose screens
    // come later show the placeholder page.
    void theViewerSheetsFollowTheModalFlags() {
        CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        StepClock clock;
        auto screen = viewer(executor, cache, clock);
        screen->appear();
        QQmlEngine engine;
        QQuickView view(&engine, nullptr);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Nevoscan.Kit
            import Nevoscan.Viewer
            Item {
                width: 1200; height: 800
                property alias sheets: sheets
                ViewerPanelSheets { id: sheets; anchors.fill: parent }
                Component.onCompleted: KitMetrics.workspaceWindowSize = Qt.size(width, height)
            })",
                          QUrl(QStringLiteral("qrc:/test/SheetsHost.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> root(component.create());
        auto* host = qobject_cast<QQuickItem*>(root.get());
        QVERIFY(host);
        auto* sheets = host->property("sheets").value<QQuickItem*>();
        sheets->setProperty("viewer", QVariant::fromValue(screen.get()));
        host->setParentItem(view.contentItem());
        view.resize(1200, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const auto flag = [&](const char* name) { return screen->modalFlag(QString::fromLatin1(name)); };
        const auto set = [&](const char* name) { screen->setModalFlag(QString::fromLatin1(name), true); };
        // Four signal channels: the channel sheet is 620 x 400.
        set("showChannels");
        QQuickItem* panel = nullptr;
        QVERIFY(
            waitFor([&] { return (panel = findItem(view.contentItem(), QStringLiteral("ChannelsPanel"))); }));
        QVERIFY(waitFor([&] { return panel->width() == 620 && panel->height() == 400; }));
        QTest::qWait(50);
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) view.grabWindow().save(dir + QStringLiteral("/viewer-sheet-channels.png"));
        QTest::mouseClick(
            &view, Qt::LeftButton, {},
            findItem(panel, QStringLiteral("ChannelsPanelClose"))->mapToScene(QPointF(8, 8)).toPoint());
        QVERIFY(waitFor([&] { return !flag("showChannels"); }));

        set("showSpectrum");
        QVERIFY(waitFor([&] { return findItem(view.contentItem(), QStringLiteral("WorkspacePanelClose")); }));
        QTest::qWait(50);
        {
            // A panel without a subtitle keeps its title centred in the header and its close
            // button at the far end.
            auto* header = findItem(view.contentItem(), QStringLiteral("WorkspacePanelHeader"));
            auto* title = findItem(header, QStringLiteral("WorkspacePanelTitle"));
            auto* closer = findItem(header, QStringLiteral("WorkspacePanelClose"));
            QVERIFY(header && title && closer);
            const QPointF titleCentre = title->mapToItem(header, QPointF(0, title->height() / 2));
            QVERIFY(std::abs(titleCentre.y() - header->height() / 2) <= 1);
            const QPointF closeEnd = closer->mapToItem(header, QPointF(closer->width(), 0));
            QVERIFY(header->width() - closeEnd.x() <= 16);
        }
        if (!dir.isEmpty()) view.grabWindow().save(dir + QStringLiteral("/viewer-sheet-unavailable.png"));
        screen->setModalFlag(QStringLiteral("showSpectrum"), false);

        set("showReview");
        QQuickItem* done = nullptr;
        QVERIFY(waitFor([&] {
            return (done = findItem(view.contentItem(), QStringLiteral("ViewerAnnotationsPanelDone")));
        }));
        QTest::qWait(50);
        if (!dir.isEmpty()) view.grabWindow().save(dir + QStringLiteral("/viewer-sheet-annotations.png"));
        QTest::mouseClick(&view, Qt::LeftButton, {},
                          done->mapToScene(QPointF(done->width() / 2, done->height() / 2)).toPoint());
        QVERIFY(waitFor([&] { return !flag("showReview"); }));
    }
};

NEVOSCAN_QTEST_MAIN(ViewerPageTest)
#include "tst_viewer_page.moc"
