// The Recording Overview page on screen, driven by its objectNames: a tap on a row places one
// cursor across every row without repainting any, the Open Viewer button opens the recording's
// tab at the floored time, the group and colour-scale controls redraw without recomputing.

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <memory>

#include "PageTestSupport.h"
#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/ui/RecordingOverviewPageModel.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/QmlTypes.h"
#include "app/ui/WindowContexts.h"
#include "base/Settings.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/EdfTestFile.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ap = nevo::analysispages;
using nevo::testing::findVisibleItem;
using nevo::testing::libraryRecording;
using nevo::testing::saveToLibrary;
using nevo::testing::showPage;

// Shows the overview page in a real window over a temporary library and checks which actions
// repaint, which recompute and which reach the application model. start() builds the stack and
// puts two probes in the page: a counter around the streamed computation and a callback that notes
// requests to open the viewer. The tests compare those, the row figures and the image render count
// before and after an action. The last test instead lets a workspace window make the page, so that
// the request opens a real tab.
class RecordingOverviewPageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickView> view_;
    std::unique_ptr<QObject> owner_;
    RecordingOverviewPageModel* page_ = nullptr;
    // Filled by the page's open-viewer callback: the recording and the time asked for. No tab is
    // opened in the tests that use it.
    std::vector<std::pair<nevo::Uuid, double>> opened_;
    int streamedReads_ = 0;

    // 120 s of four 128-Hz channels, opened as from the library column: the whole recording.
    void start() {
        // One test object runs all the tests, so the probes are cleared for each start().
        streamedReads_ = 0;
        opened_.clear();
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        nevo::testing::EdfTestFile file;
        file.records = 120;
        for (int c = 0; c < 4; ++c) {
            nevo::testing::EdfTestSignal signal;
            signal.label = "E" + std::to_string(c);
            signal.samplesPerRecord = 128;
            // Every channel has its own sine, about 1.43 Hz times c + 1 at 128 samples a second,
            // plus a sawtooth of 0 to 120, so the rows differ from one another.
            signal.digital = [c](std::int64_t i) {
                return static_cast<std::int64_t>(
                    std::lround(300 * std::sin(0.07 * (c + 1) * i) + 20 * (i % 7)));
            };
            file.channels.push_back(signal);
        }
        nevo::Recording recording = libraryRecording(file, "Overview", "QVR-00000003", 120, 4);
        saveToLibrary(root, file, recording);

        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        auto engines = ap::RecordingOverviewPageEngines::standard();
        // The original function is copied into the capture before the member is replaced; calling
        // through the member instead would make the wrapper call itself.
        engines.computeStreamed = [this, stream = engines.computeStreamed](auto&&... args) {
            ++streamedReads_;
            return stream(args...);
        };
        owner_ = std::make_unique<QObject>();
        page_ = new RecordingOverviewPageModel(
            ap::analysisTabDefault(app_->model().recordings().front()),
            std::make_shared<ap::AnalysisPageAppModelAdapter>(app_->model()),
            std::make_shared<GuiThreadExecutor>(), owner_.get(),
            [this](const nevo::Uuid& id, double t) { opened_.emplace_back(id, t); }, engines);
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);

        engine_ = std::make_unique<QQmlEngine>();
        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        const QString shown =
            showPage(*view_, page_, QStringLiteral("qrc:/analysispages/ui/qml/RecordingOverviewPage.qml"),
                     QSize(1200, 900));
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QTRY_VERIFY_WITH_TIMEOUT(page_->hasResult() && !page_->frame()->isComputing(), 60'000);
        // The result can be there before its heat maps are. Waiting for a first image generation
        // keeps later snapshots from plots() and renderCount() from catching the initial drawing.
        QTRY_VERIFY(page_->page().images().generation() > 0);
        QTest::qWait(50);
    }

    QQuickItem* item(const QString& name) { return findVisibleItem(view_->contentItem(), name); }
    // Clicks at a fraction of the item's width, 10 points below its top edge. On a heat map the
    // fraction stands for a time.
    void clickAt(QQuickItem* target, double fraction) {
        QVERIFY(target);
        const QPoint at = target->mapToScene(QPointF(target->width() * fraction, 10)).toPoint();
        QTest::mouseClick(view_.get(), Qt::LeftButton, {}, at);
    }
    // Takes the figure of every row in model order, finding the role number by its name. Two such
    // lists compare equal when no row's figure changed.
    std::vector<ChartFigure> plots() const {
        std::vector<ChartFigure> out;
        auto* rows = page_->panelRows();
        const int role = rows->roleNames().key("plot");
        for (int r = 0; r < rows->rowCount(); ++r)
            out.push_back(rows->data(rows->index(r), role).value<ChartFigure>());
        return out;
    }

private slots:
    // Runs once, before the first test, so that the QML types are registered when the first page
    // is loaded.
    void initTestCase() { registerNevoscanQmlTypes(); }
    void cleanup() {
        view_.reset();
        engine_.reset();
        owner_.reset();
        // owner_ has just deleted the page, so the pointer is cleared with it.
        page_ = nullptr;
        app_.reset();
        docs_.reset();
    }

    void aTapPlacesOneCursorAcrossEveryRowAndOpensTheViewerThere() {
        start();
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));
        // 120 s reads as 02:00.
        QCOMPARE(page_->headline(), QStringLiteral("Full recording, 02:00, average of 4 channels"));
        // An average row and its four channels, each with its heat map.
        QCOMPARE(page_->panelRows()->rowCount(), 5);
        QVERIFY(item(QStringLiteral("RecordingOverviewRowName-average")));
        // There is no line until something is tapped, so the one found below comes from the tap.
        QVERIFY(!item(QStringLiteral("RecordingOverviewCursor")));
        const auto before = plots();

        QQuickItem* heatmap = item(QStringLiteral("RecordingOverviewHeatmap-E2"));
        clickAt(heatmap, 0.25);
        QTRY_VERIFY(item(QStringLiteral("RecordingOverviewCursor")));
        // A quarter of 120 s is 30 s. The tap lands on a whole pixel, hence the half second of
        // tolerance.
        QVERIFY(std::abs(page_->cursorTime() - 30) < 0.5);
        // The line spans the rows from the top one to the last.
        QQuickItem* cursor = item(QStringLiteral("RecordingOverviewCursor"));
        QQuickItem* first = item(QStringLiteral("RecordingOverviewRowName-average"));
        const QPointF top = cursor->mapToScene(QPointF(0, 0));
        const QPointF bottom = cursor->mapToScene(QPointF(0, cursor->height()));
        // The line must begin above the top label and end below the tapped heat map, which shows
        // that it is not confined to the row that took the tap.
        QVERIFY(top.y() < first->mapToScene(QPointF(0, 0)).y());
        QVERIFY(bottom.y() > heatmap->mapToScene(QPointF(0, heatmap->height())).y());
        // No row was drawn again: every heat map is the figure it was.
        QCOMPARE(plots(), before);

        QQuickItem* button = item(QStringLiteral("RecordingOverviewOpenViewerButton"));
        QVERIFY(button);
        QTest::mouseClick(view_.get(), Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QTRY_COMPARE(opened_.size(), std::size_t(1));
        QCOMPARE(opened_[0].first, app_->model().recordings().front().id);
        // Worked out from the cursor's actual time, not from 30, because the tap may land slightly
        // to one side; a cursor at 30.07 gives 30.0.
        QCOMPARE(opened_[0].second, std::floor(page_->cursorTime() * 10) / 10);
    }

    void groupAndScaleRedrawWithoutRecomputing() {
        start();
        // The first result took one streamed computation; the count must still be 1 at the end.
        QCOMPARE(streamedReads_, 1);
        const auto computedAt = page_->page().analysis()->computedAt;
        // Closing the group while every channel shows leaves the summary row alone.
        clickAt(item(QStringLiteral("RecordingOverviewRowName-average")), 0.5);
        // Closed, just the average row is left; opening it again brings back the four channels.
        QTRY_COMPARE(page_->panelRows()->rowCount(), 1);
        QVERIFY(!item(QStringLiteral("RecordingOverviewHeatmap-E0")));
        clickAt(item(QStringLiteral("RecordingOverviewRowName-average")), 0.5);
        QTRY_COMPARE(page_->panelRows()->rowCount(), 5);

        // Taken after the group is open again, so that the difference belongs to the colour scale
        // alone.
        const auto renders = page_->page().images().renderCount();
        const auto before = plots();
        clickAt(item(QStringLiteral("RecordingOverviewColourScalePerRow")), 0.5);
        QTRY_VERIFY(page_->perRowScale());
        // The setting changes first and the images follow, so the count is read once rendering has
        // stopped: exactly one more render for the switch.
        QTRY_VERIFY(!page_->page().images().isRendering());
        QCOMPARE(page_->page().images().renderCount(), renders + 1);
        QVERIFY(plots() != before);
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));
        // An unchanged time of computation shows that the result itself was kept and merely drawn
        // differently.
        QCOMPARE(page_->page().analysis()->computedAt, computedAt);
        QCOMPARE(streamedReads_, 1);
    }

    // Saving seals the typed overview into the workspace document; the exports are written by the
    // engines and committed to the durable store, the page offering the stored copy.
    void saveAndExportIntoTheDurableStore() {
        start();
        page_->save();  // sealed and written on the background side, then said
        // Saving ends in the background, so the status text is the signal that the run can be
        // read.
        QTRY_COMPARE(page_->page().actionStatus(),
                     std::optional<std::string>("Saved immutable completed overview."));
        const auto& runs = app_->model().analysisRuns();
        QCOMPARE(runs.size(), std::size_t(1));
        QVERIFY(runs[0].completedSnapshotSHA256.has_value());
        // std::get throws if the snapshot holds another kind of result, so this checks the type as
        // well as the content.
        QCOMPARE(std::get<nevo::RecordingOverviewAnalysis>(runs[0].completedSnapshot->result()),
                 *page_->page().analysis());
        for (const char* kind : {"csv", "png", "allResults"}) {
            // Counted afresh for each kind, so every export must add exactly one record.
            const auto before = app_->model().exportRecords().size();
            page_->exportResult(QString::fromLatin1(kind));
            // This ends whether the export worked or not; the record count decides, and the page's
            // status text explains a failure.
            QTRY_VERIFY_WITH_TIMEOUT(!page_->page().isExporting(), 60'000);
            QVERIFY2(app_->model().exportRecords().size() == before + 1,
                     page_->page().actionStatus().value_or("").c_str());
            QVERIFY(page_->page().exportArtifact());
            QVERIFY(std::filesystem::exists(page_->page().exportArtifact()->url));
        }
        // The status left over is that of the last kind in the list.
        QCOMPARE(page_->page().actionStatus(),
                 std::optional<std::string>("Saved durable export: Recording Overview All Results."));
    }

    // The page of a page tab, made by the window as the library column opens it: Open Viewer
    // opens the recording's tab at the cursor's time floored to a tenth of a second.
    void aPageTabOpensTheRecordingTabAtTheCursor() {
        start();
        // The first page is no longer needed on screen; the window below makes another over the
        // same application model.
        view_.reset();
        const nevo::Recording recording = app_->model().recordings().front();
        WorkspaceWindowModel window(windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>()));
        window.openPage(nevo::workspace::WorkspacePageRequest::module(
            nevo::ResearchAnalysisKind::recordingOverview, ap::analysisTabDefault(recording)));
        QCOMPARE(window.core().pageTabs().size(), std::size_t(1));
        const auto tab = nevo::workspace::WorkspaceTab::page(window.core().pageTabs().front().id);
        // Declared after the window, so it is destroyed first and takes the page with it while the
        // window still exists.
        QObject owner;
        auto* made = qobject_cast<RecordingOverviewPageModel*>(
            window.makeAnalysisPage(&owner, QString::fromStdString(tab.key())));
        QVERIFY(made);
        // No view shows this page, so the test calls appear() itself before waiting for the
        // result.
        made->appear();
        QTRY_VERIFY_WITH_TIMEOUT(made->hasResult() && !made->frame()->isComputing(), 60'000);
        // 83.37 * 10 floors to 833, so the session must stand at 83.3.
        made->page().placeCursor(83.37);
        made->openViewerAtCursor();
        QCOMPARE(window.core().selectedTab(), nevo::workspace::WorkspaceTab::recording(recording.id));
        QCOMPARE(window.core().session(recording.id)->currentTime, 83.3);
    }
};

QTEST_MAIN(RecordingOverviewPageTest)
#include "tst_recording_overview_page.moc"
