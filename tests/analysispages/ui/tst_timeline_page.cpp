// The timeline page on screen for both of its modules, driven by objectNames: each module's
// figures and tables, an overlap change recomputing, the power and the trend band redrawing
// without computing, a wide data-source change showing the module's prompt, and a save and every
// export going into the application model's durable store.

#include <QImage>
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
#include "analysispages/ui/BandPowerTimelinePageModel.h"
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

namespace {

// The pixels of `chart` in a grab of its window that are darker than `gray`.
int pixelsDarkerThan(QQuickWindow* window, QQuickItem* chart, int gray) {
    // The whole window is grabbed and the chart's scene rectangle is then cut out of it, so
    // anything drawn over the chart counts as well.
    const QImage shot = window->grabWindow();
    // The intersection keeps the pixel reads inside the image when the chart reaches past the
    // window's edge. A chart wholly outside leaves an empty rectangle, whose bottom lies above its
    // top, so the loops do not run and the count is 0.
    const QRect area =
        chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height())).toRect() & shot.rect();
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive loops. A pixel exactly at `gray` is not counted.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += qGray(shot.pixel(x, y)) < gray;
    return count;
}

}  // namespace

// Each test calls start() to build the folder, application model, page and window, then works
// through item(), click() and page_. Qt Test runs cleanup() after each test function, so no state
// passes from one test to the next.
class BandPowerTimelinePageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickView> view_;
    // Not owning: cleanup() clears it together with owner_, the QObject handed to the page's
    // constructor.
    BandPowerTimelinePageModel* page_ = nullptr;
    std::unique_ptr<QObject> owner_;
    // Counts runs of the compute engine that start() wraps, including the one made on opening.
    // Tests compare it with an earlier value to tell a recompute from a mere redraw.
    int computes_ = 0;

    // A 120-s recording of three 128-Hz channels with a 10 Hz rhythm, opened as from the Analysis
    // tab on the module.
    void start(nevo::ResearchAnalysisKind module, QSize size = {1100, 760}) {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        nevo::testing::EdfTestFile file;
        file.records = 120;
        for (int c = 0; c < 3; ++c) {
            nevo::testing::EdfTestSignal signal;
            signal.label = "E" + std::to_string(c);
            signal.samplesPerRecord = 128;
            // The argument is a sample index, so 10 * i / 128.0 counts cycles of the 10 Hz rhythm.
            // The second, slower sine has amplitude 100, 200 or 300 by channel, which keeps the
            // three channels from being identical. c is captured by value because the function is
            // used after its loop pass has ended.
            signal.digital = [c](std::int64_t i) {
                return static_cast<std::int64_t>(std::lround(300 * std::sin(2 * M_PI * 10 * i / 128.0) +
                                                             100 * (c + 1) * std::sin(0.2 * i)));
            };
            file.channels.push_back(signal);
        }
        nevo::Recording recording = libraryRecording(file, "Timeline", "QVR-00000004", 120, 3);
        // The recording must be in the library before the application model is built on the same
        // folder. The recording count checked below confirms that the model found it.
        saveToLibrary(root, file, recording);

        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        QCOMPARE(app_->recordingCount(), 1);
        // The drawing checks count dark pixels, which means something only on a light background.
        // With a dark appearance the background itself could pass them.
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));

        computes_ = 0;
        auto engines = ap::BandPowerTimelinePageEngines::standard();
        // The capture takes its copy of the standard engine before the assignment replaces it, so
        // the wrapper calls the original and not itself.
        engines.compute = [this, compute = engines.compute](auto&&... args) {
            ++computes_;
            return compute(args...);
        };
        owner_ = std::make_unique<QObject>();
        page_ =
            new BandPowerTimelinePageModel(ap::analysisTabDefault(app_->model().recordings().front()), module,
                                           std::make_shared<ap::AnalysisPageAppModelAdapter>(app_->model()),
                                           std::make_shared<GuiThreadExecutor>(), owner_.get(), engines);
        // Keeps the QML engine from taking over the page and garbage-collecting it while the test
        // still holds page_.
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);

        engine_ = std::make_unique<QQmlEngine>();
        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        // An empty text means the page was shown; otherwise the text becomes the failure message.
        const QString shown = showPage(*view_, page_,
                                       nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.AnalysisPages"),
                                                              QStringLiteral("BandPowerTimelinePage.qml"))
                                           .toString(),
                                       size);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        // The page computes on opening, so a test begins with a finished result and a settled
        // computes_.
        waitUntilComputed();
    }

    void waitUntilComputed() {
        // Polls while running the event loop, for at most 60 s. The further 50 ms let queued
        // events reach the QML items before a test looks them up.
        QTRY_VERIFY_WITH_TIMEOUT(!page_->frame()->isComputing(), 60'000);
        QTest::qWait(50);
    }
    // Gives null when no visible item has the name, which the tests also use to prove that a
    // figure is absent.
    QQuickItem* item(const QString& name) { return findVisibleItem(view_->contentItem(), name); }
    void click(const QString& name) {
        QQuickItem* target = item(name);
        QVERIFY2(target, qPrintable(name));
        clickCentre(view_.get(), target);
    }
    // An absent status line reads as an empty text, so a polling comparison can go on until the
    // line appears.
    QString statusMessage() {
        QQuickItem* line = item(QStringLiteral("AnalysisStatusMessage"));
        return line ? line->property("text").toString() : QString();
    }

private slots:
    // Tears down from the users to the used: the view and its engine before the page they show,
    // the page before the application model its adapter refers to, and the folder last. A second
    // call finds empty pointers and does nothing, so a test may also call it itself.
    void cleanup() {
        view_.reset();
        engine_.reset();
        owner_.reset();
        page_ = nullptr;
        app_.reset();
        docs_.reset();
    }

    // Each module shows its own figures: Time-Frequency the heat map and the band summary with
    // bins of a tenth of the window, Band Power Timeline the trend and its heat map with bins of a
    // twelfth (neighbours overlapping by the overlap).
    void eachModuleShowsItsFigures() {
        start(nevo::ResearchAnalysisKind::timeFrequency);
        QCOMPARE(page_->frame()->statusKind(), QStringLiteral("upToDate"));
        QVERIFY(item(QStringLiteral("TimeFrequencyHeatmap")));
        QVERIFY(item(QStringLiteral("TimeFrequencyHeatmap"))->height() >= 260);
        // Drawn off the GUI thread: the grab waits for the image.
        QTRY_VERIFY(item(QStringLiteral("TimeFrequencyHeatmap"))->property("isDrawn").toBool());
        QVERIFY(pixelsDarkerThan(view_.get(), item(QStringLiteral("TimeFrequencyHeatmap")), 120) > 1000);
        QVERIFY(item(QStringLiteral("TimeFrequencyBandSummaryChart")));
        QVERIFY(!item(QStringLiteral("BandPowerTimelineTrendChart")));
        // A tenth of the 120-s window: 120 / 10 = 12 s.
        QCOMPARE(page_->page().analysis()->channelResults.front().bins.front().duration, 12.0);
        // start() replaces the folder and the application model first. Without this call they
        // would go while the earlier page and view still use them.
        cleanup();

        start(nevo::ResearchAnalysisKind::bandPowerTimeline);
        QVERIFY(item(QStringLiteral("BandPowerTimelineTrendChart")));
        QTRY_VERIFY(item(QStringLiteral("BandPowerTimelineTrendChart"))->property("isDrawn").toBool());
        QVERIFY(pixelsDarkerThan(view_.get(), item(QStringLiteral("BandPowerTimelineTrendChart")), 200) >
                100);
        QVERIFY(item(QStringLiteral("BandPowerTimelineHeatmap")));
        QVERIFY(!item(QStringLiteral("TimeFrequencyBandSummaryChart")));
        // A twelfth of the same window: 120 / 12 = 10 s.
        QCOMPARE(page_->page().analysis()->channelResults.front().bins.front().duration, 10.0);
        QCOMPARE(item(QStringLiteral("BandPowerTimelineYAxisTitle"))->property("text").toString(),
                 QStringLiteral("Absolute power (\u00B5V\u00B2) by time"));
        QCOMPARE(page_->tables()->rowCount(), 3);
    }

    // An overlap change recomputes; the power and the trend band redraw the shown result.
    void controlsRecomputeWhileThePowerAndTheTrendBandRedraw() {
        start(nevo::ResearchAnalysisKind::bandPowerTimeline);
        const int before = computes_;
        const nevo::Uuid shown = page_->page().analysis()->id;
        // A copy of the figure, so the later comparison sets the old drawing against the current
        // one.
        const ChartFigure trend = page_->trendChart();
        page_->setTrendBand(QStringLiteral("beta"));
        click(QStringLiteral("BandPowerTimelinePowerRelative"));
        QTRY_COMPARE(page_->displayMode(), QStringLiteral("Relative"));
        // The unchanged result id and compute count, together with a changed figure, show that the
        // shown result was only redrawn.
        QVERIFY(!page_->frame()->isComputing());
        QCOMPARE(page_->page().analysis()->id, shown);
        QVERIFY(!(page_->trendChart() == trend));
        QCOMPARE(page_->trendModeText(), QStringLiteral("Beta relative"));
        QCOMPARE(page_->tablesHeading(), QStringLiteral("Relative Band Power Timeline"));
        QCOMPARE(computes_, before);

        click(QStringLiteral("BandPowerTimelineOverlap25%"));
        waitUntilComputed();
        QCOMPARE(computes_, before + 1);
        QVERIFY(page_->page().analysis()->id != shown);
        // With start position 0, rfind can match only at the beginning, so this asks whether the
        // summary starts with 25%.
        QVERIFY(page_->page().analysis()->parameters.overlapSummary.rfind("25%", 0) == 0);
    }

    void aWideDataSourceChangeShowsThePrompt() {
        start(nevo::ResearchAnalysisKind::timeFrequency);
        const nevo::Uuid shown = page_->page().analysis()->id;
        page_->setDataSource(QStringLiteral("missing-run"));
        QTRY_VERIFY(item(QStringLiteral("AnalysisDataSourceDirtyPrompt")));
        QVERIFY(!page_->frame()->isComputing());
        // The earlier result stays on show until the user recomputes, and handing it off is
        // disabled meanwhile.
        QCOMPARE(page_->page().analysis()->id, shown);
        QCOMPARE(statusMessage(),
                 QStringLiteral("Data source changed. Recompute to update figures and tables."));
        QVERIFY(!page_->isHandoffEnabled());
    }

    void savesAndExportsReachTheDurableStore() {
        start(nevo::ResearchAnalysisKind::timeFrequency);
        const std::size_t runsBefore = app_->model().analysisRuns().size();
        click(QStringLiteral("SaveTimelineAnalysisRunButton"));
        QTRY_COMPARE(statusMessage(), QStringLiteral("Saved immutable completed result."));
        QCOMPARE(app_->model().analysisRuns().size(), runsBefore + 1);
        QCOMPARE(app_->model().analysisRuns().back().analysisModule,
                 nevo::ResearchAnalysisKind::timeFrequency);
        // Goes through the module's own list of kinds, so a kind added there is tested without a
        // change here.
        for (const auto kind : ap::timeline::kExportKinds) {
            const auto& texts = ap::timeline::exportKindTexts(kind);
            // Read anew on each pass, because every export before it has added a record.
            const std::size_t before = app_->model().exportRecords().size();
            page_->exportResult(nevo::qt::text(texts.key));
            QTRY_COMPARE_WITH_TIMEOUT(app_->model().exportRecords().size(), before + 1, 30'000);
            // From the second pass on, this text may still stand from the previous export. The
            // record count awaited above is what ties the wait to the present one.
            QTRY_COMPARE(statusMessage(), QStringLiteral("Saved durable export."));
            const auto& record = app_->model().exportRecords();
            const std::string type = "Time-Frequency Analysis" + std::string(texts.suffix);
            // Found by its type, so the test does not depend on where the model inserts a new
            // record.
            const auto found =
                std::find_if(record.begin(), record.end(),
                             [&](const nevo::LocalExportRecord& r) { return r.exportType == type; });
            QVERIFY2(found != record.end(), type.c_str());
            const auto location = app_->model().savedExportURL(*found);
            QVERIFY2(location && std::filesystem::exists(*location), type.c_str());
        }
    }
};

NEVOSCAN_QTEST_MAIN(BandPowerTimelinePageTest)
#include "tst_timeline_page.moc"
