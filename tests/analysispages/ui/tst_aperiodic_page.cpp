// The Aperiodic / Spectral Slope page on screen, driven by objectNames: its two charts and the
// slope table, a fit-range change recomputing over the normalised range, the knee request
// recomputing nothing, and a save and the PNG export reaching the durable store.

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "PageTestSupport.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/ui/AperiodicSpectralSlopePageModel.h"
#include "app/ui/AppModelObject.h"
#include "base/Settings.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/QmlModuleFiles.h"
#include "kit/ui/QtConversions.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/EdfTestFile.h"
#include "support/QtTestMain.h"

namespace ap = nevo::analysispages;
using nevo::testing::clickCentre;
using nevo::testing::findVisibleItem;
using nevo::testing::libraryRecording;
using nevo::testing::saveToLibrary;
using nevo::testing::showPage;

// Each test builds its own library, app, page and window through start(), and Qt Test runs
// cleanup() after every test function, so no state passes from one test to the next.
class AperiodicSpectralSlopePageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickView> view_;
    // Not a smart pointer because owner_ is handed to the page as its owner; cleanup() releases
    // owner_ and then only clears this pointer.
    AperiodicSpectralSlopePageModel* page_ = nullptr;
    std::unique_ptr<QObject> owner_;
    // Counts calls to the wrapped fit engine since start(), which lets a test prove that an action
    // caused no recomputation.
    int computes_ = 0;

    // A 120-s recording of three 128-Hz channels with a 10 Hz rhythm, opened as from the Analysis
    // tab on the module.
    void start(QSize size = {1100, 760}) {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        nevo::testing::EdfTestFile file;
        file.records = 120;
        for (int c = 0; c < 3; ++c) {
            nevo::testing::EdfTestSignal signal;
            signal.label = "E" + std::to_string(c);
            signal.samplesPerRecord = 128;
            // All channels share the 10 Hz sine of amplitude 300. The second sine advances 0.2 rad
            // per sample, about 4.1 Hz at 128 Hz, with amplitude 100, 200 or 300, so the channels
            // differ and no sample exceeds 600. The channel index is captured by value because the
            // lambda outlives the loop pass.
            signal.digital = [c](std::int64_t i) {
                return static_cast<std::int64_t>(std::lround(300 * std::sin(2 * M_PI * 10 * i / 128.0) +
                                                             100 * (c + 1) * std::sin(0.2 * i)));
            };
            file.channels.push_back(signal);
        }
        nevo::Recording recording = libraryRecording(file, "Aperiodic", "QVR-00000004", 120, 3);
        saveToLibrary(root, file, recording);

        // The recording must be in the library before this point: the count is checked right after
        // construction, with no later reload.
        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        QCOMPARE(app_->recordingCount(), 1);
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));

        computes_ = 0;
        auto engines = ap::AperiodicSpectralSlopePageEngines::standard();
        // The capture copies the standard fit before the assignment replaces it. Calling
        // engines.fit inside the lambda instead would make the wrapper call itself.
        engines.fit = [this, fit = engines.fit](auto&&... args) {
            ++computes_;
            return fit(args...);
        };
        owner_ = std::make_unique<QObject>();
        page_ = new AperiodicSpectralSlopePageModel(
            ap::analysisTabDefault(app_->model().recordings().front()),
            std::make_shared<ap::AnalysisPageAppModelAdapter>(app_->model()),
            std::make_shared<GuiThreadExecutor>(), owner_.get(), engines);
        // Keeps the QML engine from garbage-collecting the page, which would leave page_ dangling
        // and clash with its release through owner_.
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);

        engine_ = std::make_unique<QQmlEngine>();
        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        const QString shown =
            showPage(*view_, page_,
                     nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.AnalysisPages"),
                                            QStringLiteral("AperiodicSpectralSlopePage.qml"))
                         .toString(),
                     size);
        // An empty string means the page loaded; otherwise the text becomes the failure message.
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        waitUntilComputed();
    }

    // Call this only once the computation has been marked as running, since the condition passes
    // at once when it is already false. The extra 50 ms of event processing lets the scene catch
    // up with the result.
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
    // Returns an empty string while no status line is visible, so polling comparisons keep
    // retrying instead of dereferencing null.
    QString statusMessage() {
        QQuickItem* line = item(QStringLiteral("AnalysisStatusMessage"));
        return line ? line->property("text").toString() : QString();
    }

private slots:
    // Teardown runs from user to used: the view, its engine, the page, then the app whose model
    // the page's adapter was built on, and last the temporary directory holding the library.
    void cleanup() {
        view_.reset();
        engine_.reset();
        owner_.reset();
        page_ = nullptr;
        app_.reset();
        docs_.reset();
    }

    void theFitRangeRecomputesAndTheKneeRequestWaits() {
        start();
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));
        QVERIFY(item(QStringLiteral("AperiodicLogLogFitPlot")));
        QVERIFY(item(QStringLiteral("AperiodicResidualPeakPlot")));
        const int before = computes_;
        const nevo::Uuid shown = page_->page().analysis()->id;
        click(QStringLiteral("AperiodicKneeModelToggle"));
        QTRY_VERIFY(page_->usesKneeModel());
        // Gives an unwanted recomputation time to start; without the pause the unchanged count and
        // id would prove little.
        QTest::qWait(50);
        QCOMPARE(computes_, before);
        QCOMPARE(page_->page().analysis()->id, shown);
        // The bounds are entered reversed, 30 then 2, so the analysis must come back with 2 to 30.
        page_->setFitLowerHz(30);
        page_->setFitUpperHz(2);
        waitUntilComputed();
        const auto& range = page_->page().analysis()->parameters.fitRange;
        QCOMPARE(range.lowerHz, 2.0);
        QCOMPARE(range.upperHz, 30.0);
        // The knee choice made earlier is applied by this recomputation.
        QVERIFY(range.usesKneeModel);
        QCOMPARE(page_->fitLowerHz(), 30.0);  // the controls keep what was entered
    }

    void saveAndThePlotReachTheDurableStore() {
        start();
        click(QStringLiteral("AperiodicSaveAnalysisRunButton"));
        QTRY_COMPARE(statusMessage(), QStringLiteral("Saved immutable completed result."));
        // The range was never touched here, so the summary shows the page's initial 1.0 to 45.0
        // Hz.
        QCOMPARE(app_->model().analysisRuns().back().summary, std::string("E0, E1, E2 - 1.0-45.0 Hz"));
        const std::size_t before = app_->model().exportRecords().size();
        page_->exportResult(QStringLiteral("png"));
        QTRY_COMPARE_WITH_TIMEOUT(app_->model().exportRecords().size(), before + 1, 30'000);
        // Polled separately because the status line still holds the earlier save message until the
        // export reports its own.
        QTRY_COMPARE(statusMessage(), QStringLiteral("Saved durable export."));
        QCOMPARE(app_->model().exportRecords().back().exportType,
                 std::string("Aperiodic Spectral Slope PNG"));
    }
};

NEVOSCAN_QTEST_MAIN(AperiodicSpectralSlopePageTest)
#include "tst_aperiodic_page.moc"
