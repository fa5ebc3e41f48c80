// The Power Spectral Analysis page on screen, driven by its objectNames: the plot's tap, band
// drag, wheel zoom, pan and reset; the five views, the power and the map scale re-rendering
// without a recompute; a preset and a run saved, and a CSV export in the durable store.

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "PageTestSupport.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/ui/PowerSpectrumPageModel.h"
#include "analysispages/ui/PsdPlotItem.h"
#include "app/ui/AppModelObject.h"
#include "base/Settings.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/QmlModuleFiles.h"
#include "support/EdfTestFile.h"
#include "support/QtTestMain.h"

namespace ap = nevo::analysispages;
using nevo::testing::clickCentre;
using nevo::testing::findVisibleItem;
using nevo::testing::libraryRecording;
using nevo::testing::saveToLibrary;
using nevo::testing::showPage;

// Puts the spectrum page in a real window over a throwaway document folder and works it with
// synthetic mouse and wheel events. Each test calls start() first, which writes a recording, opens
// the application model on it, shows the page and waits for the first result. Items are then found
// by objectName, and the outcome is read back from the plot, the page model or the application
// model rather than from pixels. Since input arrives through the event loop, most checks after a
// click poll with QTRY. cleanup() takes the stack down before the next start().
class PsdPageTest : public QObject {
    Q_OBJECT

private:
    // The folder has to outlive app_, which works on the files in it.
    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickView> view_;
    std::unique_ptr<QObject> owner_;
    // Handed to owner_, so the pointer is good from start() until cleanup() resets owner_; the
    // next start() assigns a new page.
    PowerSpectrumPageModel* page_ = nullptr;

    // 60 s of four (or `channels`) 128-Hz channels with a 10 Hz rhythm.
    void start(int channels = 4) {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        nevo::testing::EdfTestFile file;
        // 60 records of 128 samples make 7680 samples per channel; the duration and channel count
        // given to libraryRecording below must agree with this file.
        file.records = 60;
        for (int c = 0; c < channels; ++c) {
            nevo::testing::EdfTestSignal signal;
            // The list holds eight names, so channels may be at most 8. Their order matters: the
            // tests expect Fz first, Oz fourth, and "Fz, Cz, Pz and 5 more" for eight.
            signal.label = std::vector<std::string>{"Fz", "Cz", "Pz", "Oz", "F3", "F4", "C3", "C4"}[c];
            signal.samplesPerRecord = 128;
            // c is captured by value because the generator is called after this loop turn has
            // ended. The 10 Hz sine has amplitude 300 for Fz, 600 for Cz and 1200 for Oz, against
            // 80 for the 3 Hz one and a repeatable ripple of 0 to 16, so 10 Hz is the clear peak.
            // The eighth channel stays below 2500, well inside EDF's 16-bit samples.
            signal.digital = [c](std::int64_t i) {
                const double t = static_cast<double>(i) / 128.0;
                return static_cast<std::int64_t>(std::lround(300 * (c + 1) * std::sin(2 * M_PI * 10 * t) +
                                                             80 * std::sin(2 * M_PI * 3 * t + c) +
                                                             (i * 37 % 17)));
            };
            file.channels.push_back(signal);
        }
        nevo::Recording recording = libraryRecording(file, "Spectra", "QVR-00000003", 60, channels);
        // The recording has to be in the library before the application model is made on the same
        // folder, since its first recording is taken below.
        saveToLibrary(root, file, recording);
        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        owner_ = std::make_unique<QObject>();
        page_ = new PowerSpectrumPageModel(ap::analysisTabDefault(app_->model().recordings().front()),
                                           std::make_shared<ap::AnalysisPageAppModelAdapter>(app_->model()),
                                           std::make_shared<GuiThreadExecutor>(), owner_.get());
        // owner_ deletes the page; explicit C++ ownership keeps the QML engine's garbage collector
        // from deleting it as well.
        QQmlEngine::setObjectOwnership(page_, QQmlEngine::CppOwnership);
        engine_ = std::make_unique<QQmlEngine>();
        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        // showPage answers with an empty string on success, and otherwise with text that becomes
        // the failure message.
        const QString shown = showPage(*view_, page_,
                                       nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.AnalysisPages"),
                                                              QStringLiteral("PowerSpectrumPage.qml"))
                                           .toString(),
                                       QSize(1200, 900));
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        // Both conditions count: a result can be present while another computation runs, and the
        // tests take baselines such as computesStarted() right after start().
        QTRY_VERIFY_WITH_TIMEOUT(page_->hasResult() && !page_->frame()->isComputing(), 60'000);
        QTest::qWait(50);
    }

    // Searches the live item tree on every call and gives null when no visible item has the name,
    // so tests also use it to prove that something is not shown.
    QQuickItem* item(const QString& name) { return findVisibleItem(view_->contentItem(), name); }
    void click(const QString& name) {
        QQuickItem* target = item(name);
        // Stops here with the missing name in the message, before clickCentre would be given a
        // null item.
        QVERIFY2(target, qPrintable(name));
        clickCentre(view_.get(), target);
    }
    // Null while the plot is not on screen, for example in a view without it, so at() may be used
    // only while the full spectrum is shown.
    PsdPlotItem* plot() {
        return qobject_cast<PsdPlotItem*>(item(QStringLiteral("PowerSpectrumPlotCanvas")));
    }
    // The scene point of a frequency on the plot (the plot area starts 38 pt in, 10 pt short of the end).
    QPoint at(double hz) {
        // The range is read from the plot at each call, so one frequency gives another point after
        // a zoom or pan. With 0 to 64 Hz visible and a width of 1048, 10 Hz falls at 38 + 10 / 64
        // * 1000 = 194.25. The height of 120 is just a fixed row inside the plot.
        PsdPlotItem* p = plot();
        const double x =
            38 + (hz - p->visibleLower()) / (p->visibleUpper() - p->visibleLower()) * (p->width() - 48);
        return p->mapToScene(QPointF(x, 120)).toPoint();
    }

private slots:
    // Qt Test runs this after every test. The order follows the dependencies: the view goes before
    // its engine, both before the page they show, the page before the application model its
    // adapter refers to, and the folder last.
    void cleanup() {
        view_.reset();
        engine_.reset();
        owner_.reset();
        app_.reset();
        docs_.reset();
    }

    // One plot carries its state through all the steps: the tap is replaced by the band, the band
    // survives the zoom and pan, and the reset comes last, so the steps can't be reordered freely.
    void thePlotReadsSelectsZoomsPansAndResets() {
        start();
        PsdPlotItem* p = plot();
        QVERIFY(p);
        // Sampling at 128 Hz puts the top bin at 64 Hz, below the limit of 80.
        QCOMPARE(p->visibleUpper(), 64.0);  // the largest bin in (0, 80]
        QVERIFY(!item(QStringLiteral("PowerSpectrumPlotResetButton"))->isEnabled());

        // A tap reads every channel near 10 Hz.
        QTest::mouseClick(view_.get(), Qt::LeftButton, {}, at(10));
        QTRY_VERIFY(item(QStringLiteral("PowerSpectrumPlotValueReadout")));
        // Only the start of the header is compared; the frequency printed after it is left open.
        QVERIFY(p->readoutHeader().startsWith(QStringLiteral("Tapped \u2248 ")));
        QVERIFY(item(QStringLiteral("PowerSpectrumPlotReadoutRow-Oz")));

        // A drag past 8 points selects the band; its peaks are the 10 Hz rhythm.
        QTest::mousePress(view_.get(), Qt::LeftButton, {}, at(7));
        QTest::mouseMove(view_.get(), at(9));
        QTest::mouseMove(view_.get(), at(13));
        QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, at(13));
        QTRY_VERIFY(item(QStringLiteral("PowerSpectrumPlotSelectionReadout")));
        // The band takes the place of the tap, so the tapped frequency must be gone.
        QVERIFY(!p->state().readoutFrequency);
        const QVariantList lines = p->readoutLines();
        QCOMPARE(lines.size(), 4);
        QVERIFY2(
            lines[0].toMap()[QStringLiteral("text")].toString().startsWith(QStringLiteral("Fz: peak 10 Hz")),
            qPrintable(lines[0].toMap()[QStringLiteral("text")].toString()));

        // Zoom / Pan: a wheel notch zooms by 1.25 about the centre; dragging right moves lower.
        click(QStringLiteral("PowerSpectrumPlotMode-Zoom / Pan"));
        QTRY_COMPARE(p->mode(), QStringLiteral("zoom"));
        // 32 Hz is the middle of 0 to 64, so zooming about the pointer and about the centre come
        // to the same.
        const QPointF where = at(32);
        // An angle delta of 120 is one notch of an ordinary wheel; the empty pixel delta keeps it
        // from looking like a trackpad scroll.
        QWheelEvent wheel(where, view_->mapToGlobal(where), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view_.get(), &wheel);
        // 64 / 1.25 is 51.2 Hz; centred on 32 that shows 6.4 to 57.6 Hz, which leaves spectrum
        // below the view for the pan to bring in.
        QTRY_COMPARE(p->visibleUpper() - p->visibleLower(), 64.0 / 1.25);
        const double lower = p->visibleLower();
        // at(30) is worked out again for each event from the range visible at that moment, so the
        // points can drift as the pan moves the range. The check therefore asks for the direction
        // and not for a distance.
        QTest::mousePress(view_.get(), Qt::LeftButton, {}, at(30));
        QTest::mouseMove(view_.get(), at(30) + QPoint(50, 0));
        QTest::mouseMove(view_.get(), at(30) + QPoint(100, 0));
        QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, at(30) + QPoint(100, 0));
        QTRY_VERIFY(p->visibleLower() < lower);
        QVERIFY(p->state().selection);  // the zoom is independent of the picks

        click(QStringLiteral("PowerSpectrumPlotResetButton"));
        // canReset() turns false although the mode is still zoom, so the mode does not count as
        // something to reset.
        QTRY_VERIFY(!p->canReset());
        QCOMPARE(p->visibleUpper(), 64.0);
        QCOMPARE(p->mode(), QStringLiteral("zoom"));  // the mode stays
    }

    void viewsPowerAndScaleRedrawWithoutRecomputing() {
        start();
        // The count and the result's id are the baselines for the whole test. Together they show
        // that no computation was started and that the shown result was not swapped for another.
        const int computes = page_->computesStarted();
        const nevo::Uuid shown = page_->page().analysis()->id;
        QVERIFY(item(QStringLiteral("PowerSpectrumBandPowerChart")));
        // A copy of the figure as drawn in the first power mode; the chart must hold a different
        // one after the switch.
        const auto bars = item(QStringLiteral("PowerSpectrumBandPowerChart"))->property("figure");
        click(QStringLiteral("PowerSpectrumPowerPicker-Relative"));
        QTRY_COMPARE(page_->displayMode(), QStringLiteral("Relative"));
        QVERIFY(item(QStringLiteral("PowerSpectrumBandPowerChart"))->property("figure") != bars);
        QVERIFY(page_->bandPowerCaption().contains(QStringLiteral("Relative band power")));

        // The two lists are paired by index. The full spectrum, where the page starts, comes last,
        // so every click is a real change. The band power chart is already visible at the start,
        // so for the first entry it is page_->view() that proves the switch.
        const QStringList views{"Band Power Breakdown", "Peak Frequency Rhythm", "Band Ratio Analysis",
                                "Scalp Topography", "Full Spectrum Overview"};
        const QStringList shows{"PowerSpectrumBandPowerChart", "PowerSpectrumPeakFrequencyChart",
                                "PowerSpectrumBandRatioChart", "ScalpTopographyCard",
                                "PowerSpectrumPlotCanvas"};
        for (int i = 0; i < views.size(); ++i) {
            click(QStringLiteral("PowerSpectrumSubanalysis-") + views[i]);
            QTRY_COMPARE(page_->view(), views[i]);
            QTRY_VERIFY2(item(shows[i]), qPrintable(shows[i]));
            QCOMPARE(page_->frame()->title(), QStringLiteral("Power Spectral Analysis"));
        }
        // The loop ended on the full spectrum, so the map has to be brought back before its scale
        // control can be found.
        click(QStringLiteral("PowerSpectrumSubanalysis-Scalp Topography"));
        QTRY_VERIFY(item(QStringLiteral("ScalpTopographyColourScale-Shared")));
        click(QStringLiteral("ScalpTopographyColourScale-Shared"));
        QTRY_VERIFY(page_->topographySharedScale());
        QCOMPARE(page_->computesStarted(), computes);
        QCOMPARE(page_->page().analysis()->id, shown);

        // A method change does recompute.
        click(QStringLiteral("PowerSpectrumOverlapSelector-75%"));
        // Any rise in the count will do. The wait after it lets the computation finish before
        // cleanup() takes the page down.
        QTRY_VERIFY(page_->computesStarted() > computes);
        QTRY_VERIFY_WITH_TIMEOUT(!page_->frame()->isComputing(), 60'000);
    }

    // Eight channels with the same three cautions each: three lines naming the first three
    // channels and how many more, not twenty-four; a line opens to name every channel.
    void repeatedNoticesAreOneLineEach() {
        start(8);
        QQuickItem* group = item(QStringLiteral("AnalysisSafetyNotices"));
        QVERIFY(group);
        QList<QQuickItem*> lines;
        // A std::function, because the lambda calls itself by name. It visits an item before its
        // children, so the lines come out in tree order; a notice line is known by its spokenText
        // property, and hidden ones are left out.
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* i) {
            if (i->inherits("QQuickItem") && i->property("spokenText").isValid() && i->isVisible())
                lines << i;
            for (QQuickItem* c : i->childItems()) collect(c);
        };
        collect(group);
        QStringList texts;
        for (QQuickItem* l : lines) texts << l->property("text").toString().left(60);
        // Must hold before lines[1] is used below. On failure the message shows the first 60
        // characters of every line found.
        QVERIFY2(lines.size() == 3, qPrintable(texts.join(" | ")));
        const QString first = lines[1]->property("text").toString();
        QVERIFY(first.startsWith(QStringLiteral("Selected window or frequency resolution limits infraslow")));
        // Eight channels less the three named leaves 5.
        QVERIFY2(first.endsWith(QStringLiteral(": Fz, Cz, Pz and 5 more channels.")), qPrintable(first));
        QVERIFY(!item(QStringLiteral("SafetyNoticesMore")));
        // Into view, then a click opens the line on every channel.
        for (QQuickItem* p = group; p; p = p->parentItem())
            if (p->inherits("QQuickFlickable")) {
                // Clicks go by window position, so the group must be scrolled into sight. Its
                // position is taken in the flickable's content, less a margin of 20 and held at 0
                // or more: 900 scrolls to 880, while 15 stays at 0. The nearest flickable is the
                // one moved.
                auto* content = p->property("contentItem").value<QQuickItem*>();
                p->setProperty("contentY", std::max(0.0, group->mapToItem(content, QPointF(0, 0)).y() - 20));
                break;
            }
        QTest::qWait(50);
        clickCentre(view_.get(), lines[1]);
        // The same item is read again: opening a line changes its text in place.
        QTRY_VERIFY(lines[1]->property("text").toString().endsWith(
            QStringLiteral(": Fz, Cz, Pz, Oz, F3, F4, C3 and C4.")));
    }

    void presetRunAndExportReachTheApplicationModel() {
        start();
        const auto presets = app_->model().analysisParameterPresets().size();
        click(QStringLiteral("PowerSpectrumSavePresetButton"));
        QTRY_COMPARE(app_->model().analysisParameterPresets().size(), presets + 1);
        // A new preset is read from the front of its list, while a new run and a new export below
        // are read from the back of theirs.
        QCOMPARE(app_->model().analysisParameterPresets().front().name,
                 std::string("Full Spectrum Overview 50%"));
        const auto runs = app_->model().analysisRuns().size();
        // The footer's save and the channel section's footnote sit in their named containers.
        QQuickItem* primary = item(QStringLiteral("PowerSpectrumSaveAnalysisRunPrimaryButton"));
        QVERIFY(primary);
        // Searching from the container instead of the window proves that the button sits inside
        // it.
        QVERIFY(nevo::testing::findVisibleItem(primary, QStringLiteral("SaveAnalysisRunButton")));
        QQuickItem* analyzed = item(QStringLiteral("SpectrumChannelSectionAnalyzedChannels"));
        QVERIFY(analyzed);
        QVERIFY(nevo::testing::findVisibleItem(analyzed, QStringLiteral("SpectrumAnalyzedChannels")));
        click(QStringLiteral("SaveAnalysisRunButton"));
        QTRY_COMPARE(app_->model().analysisRuns().size(), runs + 1);
        // The run records the view that was showing when it was saved.
        QCOMPARE(app_->model().analysisRuns().back().completedFigureSettings->at("view"),
                 std::string("Full Spectrum Overview"));
        const auto exports = app_->model().exportRecords().size();
        // The footer's Export menu: a choice exports and closes the menu.
        click(QStringLiteral("AnalysisExportMenu"));
        QObject* menu = item(QStringLiteral("AnalysisExportMenu"))->property("menu").value<QObject*>();
        QVERIFY(menu);
        // Entries are looked for only once the menu reports itself opened, and their position is
        // measured after that.
        QTRY_VERIFY(menu->property("opened").toBool());
        QTRY_VERIFY(item(QStringLiteral("PowerSpectrumExportCSVButton")));
        // The pointer comes to the entry, presses and releases it.
        QQuickItem* csv = item(QStringLiteral("PowerSpectrumExportCSVButton"));
        const QPoint centre = csv->mapToScene(QPointF(csv->width() / 2, csv->height() / 2)).toPoint();
        // (A press that comes while the menu is still settling is not taken: it is tried again.)
        QVERIFY(QTest::qWaitFor([&] {
            // One try: move, press, then ask whether the entry went down. If it did, the button is
            // left held for the release after the loop, so the entry is clicked once; if not, the
            // press is undone and qWaitFor tries again after handling events.
            QTest::mouseMove(view_.get(), centre);
            QTest::mousePress(view_.get(), Qt::LeftButton, {}, centre);
            if (csv->property("down").toBool()) return true;
            QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, centre);
            return false;
        }));
        QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, centre);
        // The release above completes the click, and the export is waited for by its record.
        QTRY_COMPARE_WITH_TIMEOUT(app_->model().exportRecords().size(), exports + 1, 30'000);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTRY_VERIFY(page_->frame()->hasArtifact());
        QCOMPARE(app_->model().exportRecords().back().exportType, std::string("Generate PSD CSV"));
        // The history of the shown result opens over the page.
        click(QStringLiteral("ViewPowerSpectrumProvenanceButton"));
        // Either sign is enough here, the sheet in the window or a title in the page model, but
        // the detail itself must be filled in by then.
        QTRY_VERIFY(item(QStringLiteral("PowerSpectrumProvenanceSheet")) ||
                    page_->provenanceDetail().title != QString());
        QVERIFY(!page_->provenanceDetail().isEmpty);
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in this source file.
NEVOSCAN_QTEST_MAIN(PsdPageTest)
#include "tst_psd_page.moc"
