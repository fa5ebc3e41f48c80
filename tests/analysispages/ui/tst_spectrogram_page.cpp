// The Spectrogram page on screen, driven by its objectNames: a heat map card per analysed
// channel, the overlap control recomputing, a new data source asking for a recompute with the
// spectrogram's prompt, and the save and the exports reaching the durable store.

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>

#include "PageTestSupport.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/ui/SpectrogramPageModel.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/WindowContexts.h"
#include "base/Settings.h"
#include "figures/SpectrogramHeatmap.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/QmlModuleFiles.h"
#include "kit/ui/QtConversions.h"
#include "kit/ui/KitPaletteObject.h"
#include "store/RecordingLibrary.h"
#include "support/EdfTestFile.h"
#include "support/QtTestMain.h"
#include "viewer/ui/ViewerUiFixture.h"

namespace ap = nevo::analysispages;
using nevo::testing::clickCentre;
using nevo::testing::findVisibleItem;
using nevo::testing::libraryRecording;
using nevo::testing::saveToLibrary;
using nevo::testing::showPage;

namespace {

// The pixels of `chart` in a grab of its window that are darker than `gray`.
int pixelsDarkerThan(QQuickWindow* window, QQuickItem* chart, int gray) {
    // Counts in window pixels: the chart's rectangle is mapped to the scene and cut to the grabbed
    // image, so pixel() is not asked for a point outside it. QRect's bottom and right are
    // inclusive, hence the <= in both loops; an empty area counts 0.
    const QImage shot = window->grabWindow();
    const QRect area =
        chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height())).toRect() & shot.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += qGray(shot.pixel(x, y)) < gray;
    return count;
}

// Opens while `open` is set; a compute waiting here can still be cancelled.
struct Gate {
    // Atomic because the test thread flips it while a compute may be polling it on another thread.
    // It starts open so that the first compute in start() passes straight through.
    std::atomic<bool> open{true};
    void wait(const nevo::CancellationToken& cancel) const {
        // Polling every 2 ms notices a cancellation without anyone having to signal the gate, so a
        // cancelled compute does not hang on a closed one.
        while (!open.load() && !cancel.isCancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};

}  // namespace

// QObject has to be the first base for moc. The document folder, app and workspace members come
// from the fixture, while the page model, its view and the gate are set up here by start and,
// except for the gate, released by finish.
class SpectrogramPageUiTest : public QObject, public nevo::testing::ViewerAppFixture {
    Q_OBJECT

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickView> view_;
    // Not owned here: the model is a child of owner_, so the pointer is cleared when owner_ goes.
    SpectrogramPageModel* page_ = nullptr;
    std::unique_ptr<QObject> owner_;
    std::shared_ptr<Gate> gate_;

    // A 60-s recording of four 128-Hz channels; the page opens on it as from the Analysis tab.
    void start(QSize size = {1100, 760}) {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        nevo::testing::EdfTestFile file;
        file.records = 60;
        for (int c = 0; c < 4; ++c) {
            nevo::testing::EdfTestSignal signal;
            signal.label = "E" + std::to_string(c);
            signal.samplesPerRecord = 128;
            // `c` is captured by value because the function outlives the loop step. Amplitudes are
            // 200, 400, 600 and 800, and 0.05 rad per sample at 128 samples per second is a sine
            // of about 1.02 Hz.
            signal.digital = [c](std::int64_t i) {
                return static_cast<std::int64_t>(std::lround(200 * (c + 1) * std::sin(0.05 * i)));
            };
            file.channels.push_back(signal);
        }
        nevo::Recording recording = libraryRecording(file, "Pages", "QVR-00000002", 60, 4);
        // The library has to be on disk before the app model opens the same root, or the count of
        // one recording below would fail.
        saveToLibrary(root, file, recording);

        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        QCOMPARE(app_->recordingCount(), 1);
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));

        gate_ = std::make_shared<Gate>();
        auto engines = ap::SpectrogramPageEngines::standard();
        // Wraps the standard loader so that a test can hold a compute. `load` copies the original
        // function before the assignment replaces it, so the wrapper does not call itself. The
        // cancellation token must stay the last parameter, since it is picked by position. Sharing
        // the gate keeps it alive for a compute that is still running.
        engines.loadWindow = [gate = gate_, load = engines.loadWindow](auto&&... args) {
            gate->wait(std::get<sizeof...(args) - 1>(std::forward_as_tuple(args...)));
            return load(args...);
        };
        owner_ = std::make_unique<QObject>();
        page_ = new SpectrogramPageModel(ap::analysisTabDefault(app_->model().recordings().front()),
                                         std::make_shared<ap::AnalysisPageAppModelAdapter>(app_->model()),
                                         std::make_shared<GuiThreadExecutor>(), owner_.get(), engines);
        // The model already has a C++ parent, and the explicit setting keeps the QML engine from
        // deleting it too.
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);

        engine_ = std::make_unique<QQmlEngine>();
        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        // showPage returns an error text, and an empty one means the page is up.
        const QString shown = showPage(*view_, page_,
                                       nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.AnalysisPages"),
                                                              QStringLiteral("SpectrogramPage.qml"))
                                           .toString(),
                                       size);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        waitUntilComputed();
    }

    // Users go before what they use: the view before its engine, the page model before the app
    // model its adapter was built on, and the folder last. Resetting an empty pointer does
    // nothing, so this also serves tests that stopped early or did not call start.
    void finish() {
        view_.reset();
        engine_.reset();
        owner_.reset();
        page_ = nullptr;
        workspace_.reset();
        app_.reset();
        docs_.reset();
    }

    // Returns after the short wait if no compute has begun, so a test that must see a new one
    // waits for isComputing first. The extra 50 ms let the view catch up with the model.
    void waitUntilComputed() {
        QTRY_VERIFY_WITH_TIMEOUT(!page_->frame()->isComputing(), 60'000);
        QTest::qWait(50);
    }

    QQuickItem* item(const QString& name) { return findVisibleItem(view_->contentItem(), name); }
    void click(const QString& name) {
        QQuickItem* target = item(name);
        QVERIFY2(target, qPrintable(name));
        clickCentre(view_.get(), target);
    }
    // Gives an empty string when the line is not on screen, so a comparison fails with a readable
    // difference and no null is dereferenced.
    QString statusMessage() {
        QQuickItem* line = item(QStringLiteral("AnalysisStatusMessage"));
        return line ? line->property("text").toString() : QString();
    }

private slots:
    void cleanup() { finish(); }

    // Four channels open selected; each gets its heat map card, 236 points tall, with its axis
    // summary. Choosing 75 % recomputes with that overlap.
    void theOverlapControlRecomputesEveryHeatmap() {
        start();
        QCOMPARE(page_->page().analysis()->channelResults.size(), std::size_t(4));
        QCOMPARE(page_->heatmaps()->rowCount(), 4);
        QQuickItem* chart = item(QStringLiteral("SpectrogramHeatmap-E0"));
        QVERIFY(chart);
        QCOMPARE(chart->height(), nevo::figures::SpectrogramHeatmapFigure::kHeight);
        // Drawn off the GUI thread: the grab waits for the image.
        QTRY_VERIFY(chart->property("isDrawn").toBool());
        // More than 1000 dark pixels in the light appearance show that the heat map was painted
        // and not just laid out.
        QVERIFY(pixelsDarkerThan(view_.get(), chart, 80) > 1000);
        QCOMPARE(page_->page().analysis()->parameters.requestedOverlap, std::string("50%"));
        QCOMPARE(item(QStringLiteral("SpectrogramWindowPicker"))->property("displayText").toString(),
                 QStringLiteral("Full Recording"));
        QVERIFY(!item(QStringLiteral("SpectrogramSelectAllChannels"))->isEnabled());  // all four on
        // The closed gate holds the next compute in its loading step. Without it the run could end
        // before the checks for the computing state and its card get to look.
        gate_->open = false;
        click(QStringLiteral("SpectrogramOverlap-75%"));
        QTRY_VERIFY(page_->frame()->isComputing());
        QVERIFY(item(QStringLiteral("AnalysisWorkspaceComputingCard")));
        gate_->open = true;
        waitUntilComputed();
        QCOMPARE(page_->page().analysis()->parameters.requestedOverlap, std::string("75%"));
        QVERIFY(item(QStringLiteral("SpectrogramHeatmap-E3")));
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));

        // Clearing the selection swaps which of the two buttons is enabled and brings up the
        // warning, but leaves the computed heat maps alone.
        click(QStringLiteral("SpectrogramClearChannels"));
        QTRY_VERIFY(item(QStringLiteral("SpectrogramNoChannelsWarning")));
        QCOMPARE(page_->heatmaps()->rowCount(), 4);  // the shown result stays
        QVERIFY(item(QStringLiteral("SpectrogramSelectAllChannels"))->isEnabled());
        QVERIFY(!item(QStringLiteral("SpectrogramClearChannels"))->isEnabled());
    }

    // A new data source only asks: the spectrogram's prompt, the result kept, save and the
    // handoff off until the recompute.
    void aDataSourceChangeShowsTheSpectrogramPrompt() {
        start();
        // Set on the model and not through a control, as the test is about the reaction: the page
        // turns dirty and waits for the user.
        page_->setDataSource(QStringLiteral("raw-missing"));
        QTRY_VERIFY(item(QStringLiteral("AnalysisDataSourceDirtyPrompt")));
        QCOMPARE(statusMessage(),
                 QStringLiteral("Data source changed. Recompute to update the spectrogram."));
        QVERIFY(!page_->canSave());
        QVERIFY(!page_->isHandoffEnabled());
        QVERIFY(!item(QStringLiteral("SpectrogramSaveAnalysisRunButton"))->isEnabled());
        QCOMPARE(page_->heatmaps()->rowCount(), 4);
        // Going back to the first source does not take the prompt away: the click on the next line
        // needs its button to be visible still.
        page_->setDataSource(QStringLiteral("raw"));
        click(QStringLiteral("AnalysisDirtyRecomputeButton"));
        waitUntilComputed();
        QVERIFY(page_->canSave());
    }

    // The save and every export end in the durable store, each with its own sentence.
    void savesAndExportsReachTheDurableStore() {
        start();
        const std::size_t runsBefore = app_->model().analysisRuns().size();
        click(QStringLiteral("SpectrogramSaveAnalysisRunButton"));
        QTRY_COMPARE(statusMessage(), QStringLiteral("Saved immutable completed spectrogram."));
        QCOMPARE(app_->model().analysisRuns().size(), runsBefore + 1);
        const auto& run = app_->model().analysisRuns().back();
        QVERIFY(run.completedFigureSettings);
        // Figure settings are saved as text, so the ceiling is compared as "80.0", decimal
        // included.
        QCOMPARE(run.completedFigureSettings->at("frequencyCeilingHz"), std::string("80.0"));
        for (const auto kind : ap::spectrogram::kExportKinds) {
            const auto& texts = ap::spectrogram::exportKindTexts(kind);
            const std::size_t before = app_->model().exportRecords().size();
            // The texts are passed with their explicit length because a view's data need not end
            // in a null character.
            page_->exportResult(QString::fromUtf8(texts.key.data(), static_cast<int>(texts.key.size())));
            QTRY_COMPARE(app_->model().exportRecords().size(), before + 1);  // written in the background
            // The sentence is waited for separately, as it need not appear at the same moment as
            // the record.
            QTRY_COMPARE(statusMessage(),
                         QString::fromUtf8(texts.status.data(), static_cast<int>(texts.status.size())));
            const auto& records = app_->model().exportRecords();
            // Looked up by type, so the test does not depend on where the store puts a new record.
            const auto record = std::find_if(
                records.begin(), records.end(),
                [&](const nevo::LocalExportRecord& r) { return r.exportType == texts.exportType; });
            QVERIFY(record != records.end());
            // A record alone is not enough: it has to lead to a location, and a file must exist
            // there.
            const auto location = app_->model().savedExportURL(*record);
            QVERIFY(location && std::filesystem::exists(*location));
        }
    }
    // Pushed on a viewer's inspector, the Spectrogram opens beside the traces for the window on
    // screen and the first four rows, and each heat map is there.
    void theInspectorShowsTheSpectrogramBesideTheTraces() {
        // This test builds its own app and window through the fixture and does not call start, so
        // page_ and view_ stay null and the item and click helpers cannot be used here.
        makeDocuments();
        const nevo::Uuid id = nevo::Uuid::random();
        // Six channels, two more than the analysis should take, so the expected count of four
        // proves the limit to the first rows.
        const nevo::Recording recording = writeRecording(nevo::testing::sineChannels(6), id, "Inspector",
                                                         "QVR-00000004", 60, 1'735'689'600);
        nevo::store::RecordingLibrary(documents()).save({recording});
        openApp();
        workspace_ = std::make_unique<WorkspaceWindowModel>(
            windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>()));
        QVERIFY(workspace_->openRecordingTab(nevo::qt::quuid(id)));
        auto host = nevo::testing::ViewerPageHost::open(app_.get(), workspace_.get(),
                                                        nevo::testing::recordingTabKey(id), {1300, 800});
        QVERIFY(host);
        QVERIFY(host->settle(6));
        QQuickItem* inspector = nevo::testing::findItem(host->page, QStringLiteral("ViewerInspector"));
        QVERIFY(inspector);
        // The tab is set before the module through the inspector's properties, which stands in for
        // the clicks.
        inspector->setProperty("tab", QStringLiteral("Analysis"));
        inspector->setProperty("analysisModule", QStringLiteral("Spectrogram"));
        QQuickItem* pageItem = nullptr;
        // The page item appears some time after the module is chosen, so the lookup is repeated,
        // and the lambda stores the item it finds for use below.
        QVERIFY(nevo::testing::waitFor([&] {
            return (pageItem =
                        nevo::testing::findItem(inspector, QStringLiteral("AnalysisModuleWorkspacePage")));
        }));
        auto* model = pageItem->property("model").value<SpectrogramPageModel*>();
        QVERIFY(model);
        // Both conditions are needed: "not computing" also holds before the first compute has
        // begun.
        QVERIFY(nevo::testing::waitFor([&] { return model->hasResult() && !model->frame()->isComputing(); }));
        QCOMPARE(model->frame()->title(), QStringLiteral("Spectrogram"));
        QCOMPARE(model->page().analysis()->parameters.startTime, 0.0);
        // Compared with the viewer's own window length, so the check follows the viewer if its
        // default window changes.
        QCOMPARE(model->page().analysis()->parameters.duration, host->model->paging()->windowDuration());
        QCOMPARE(model->page().analysis()->channelResults.size(), std::size_t(4));
        QCOMPARE(model->heatmaps()->rowCount(), 4);
        // The host was opened on the app and the workspace, so it is released before the app
        // closes.
        host.reset();
        closeApp();
    }
};

NEVOSCAN_QTEST_MAIN(SpectrogramPageUiTest)
#include "tst_spectrogram_page.moc"
