// The compact module pages in QML, offscreen at 390 x 844 over a real application model and the
// real page cores: for each module of the table, the state word, the Save title and enabling,
// filtered notices, the More menu, the export rows, print enabling and the help button; a figure
// file and a data file shared; a recording whose file is gone; a cancelled compute; the channel
// group windows' typed times; the overview's Annotations switch redrawing the map. With
// NEVOSCAN_SCREENSHOT_DIR set, each page's Figures and Tables in light and dark.
//
// A module's case is one row of `modules()`: its title, what its Figures page shows and which
// data files it offers.

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QStyleHints>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <memory>

#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/RecordingOverviewPage.h"
#include "analysispages/ui/AnalysisPageHostMaker.h"
#include "app/ui/AppModelObject.h"
#include "base/Settings.h"
#include "compact/analysis/PhoneModuleAppModelAdapter.h"
#include "compact/home/PhoneHomeAppModelAdapter.h"
#include "compact/ui/CompactTyping.h"
#include "compact/ui/CompactWindowModel.h"
#include "compact/ui/analysis/PhoneChannelGroupModuleModel.h"
#include "compact/ui/analysis/PhoneFigurePageModel.h"
#include "compact/ui/analysis/PhoneOverviewModuleModel.h"
#include "compact/ui/analysis/PhoneModulePageModel.h"
#include "compact/ui/guide/PhoneGuideModel.h"
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"
#include "compact/ui/sheets/PhoneHandoffSheetModel.h"
#include "exportpanels/ExportPanelAppModelAdapter.h"
#include "exportpanels/ExportService.h"
#include "figures/FigureFiles.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/KitPaletteObject.h"
#include "store/RecordingLibrary.h"
#include "support/EdfTestFile.h"
#include "support/QtTestMain.h"

namespace {

namespace ap = nevo::analysispages;

QQuickItem* findShown(QQuickItem* root, const QString& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findShown(child, name)) return found;
    return nullptr;
}

QPointF sceneCentre(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

struct ModuleCase {
    ap::ResearchAnalysisModule module;
    QStringList figures;       // the figure cards' titles
    QStringList figureTables;  // the tables the Figures page shows too
    QStringList files;         // the data rows' identifiers
    QStringList settings;      // the Parameters page's setting rows
    // The scope card's range and the start of its line (pages comparing windows say their own).
    QString rangeText = QStringLiteral("00:10 to 00:40");
    QString linePrefix = QStringLiteral("Night 1 | C3, C4, C5 | Original");
    bool showsChannelPicker = true;
};

QList<ModuleCase> modules() {
    return {
        {ap::ResearchAnalysisModule::timeDomain,
         {"Amplitude Summary", "Amplitude Range"},
         {"Signal Metrics"},
         {"TimeDomainExport-csv", "TimeDomainExport-json", "TimeDomainExport-all"},
         {}},
        {ap::ResearchAnalysisModule::spectrogram,
         {"C3", "C4", "C5"},
         {},
         {"SpectrogramExport-csv", "SpectrogramExport-all"},
         {"SpectrogramOverlap"}},
        {ap::ResearchAnalysisModule::aperiodicSpectralSlope,
         {"Log-log PSD Fit"},
         {"Slope, Offset and Fit Quality"},
         {"AperiodicExport-csv", "AperiodicExport-json", "AperiodicExport-all"},
         {"AperiodicFigureChannel", "AperiodicFitRange", "AperiodicOverlap"}},
        {ap::ResearchAnalysisModule::regionalBandPower,
         {"Grouped Bar Plot", "Channel Group x Band Matrix"},
         {},
         {"GroupExport-csv", "GroupExport-json", "GroupExport-all"},
         {"GroupBand", "GroupPower", "GroupOverlap"},
         QStringLiteral("2 windows"),
         QStringLiteral("A 00:10 | B 00:30 | 1 group"),
         false},
        {ap::ResearchAnalysisModule::bandPowerTimeline,
         {"Band Trend", "Band Timeline Heatmap"},
         {},
         {"TimelineExport-csv", "TimelineExport-json", "TimelineExport-all"},
         {"TimelinePower", "TimelineOverlap"}},
        {ap::ResearchAnalysisModule::timeFrequency,
         {"Time-Frequency Heatmap", "Band Summary Chart"},
         {},
         {"TimelineExport-csv", "TimelineExport-json", "TimelineExport-all"},
         {"TimelinePower", "TimelineOverlap"}},
        {ap::ResearchAnalysisModule::recordingOverview,
         {"Recording Overview", "Each channel"},
         {},
         {"OverviewExport-csv", "OverviewExport-all"},
         {"OverviewFrequency", "OverviewScale"},
         QStringLiteral("Full recording")},
    };
}

QString titleOf(ap::ResearchAnalysisModule module) {
    const auto title = ap::moduleTitle(module);
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

}  // namespace

class CompactModulePagesTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<CompactWindowModel> compact_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QObject> root_;
    QList<QQmlError> warnings_;
    nevo::Recording recording_;

    // A 60-s recording of three 128-Hz channels with a 10 Hz rhythm over a 1/f-like drift (and the
    // file annotations given), in a fresh library, and the window model over a real application
    // model.
    void makeApp(std::vector<nevo::EDFAnnotation> annotations = {}) {
        docs_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path root = docs_->path().toStdString();
        std::filesystem::create_directories(root / "Recordings");
        nevo::testing::EdfTestFile file;
        file.records = 60;
        for (int c = 0; c < 3; ++c) {
            nevo::testing::EdfTestSignal signal;
            signal.label = "C" + std::to_string(c + 3);
            signal.samplesPerRecord = 128;
            signal.digital = [c](std::int64_t i) {
                const double t = static_cast<double>(i) / 128.0;
                return static_cast<std::int64_t>(
                    std::lround(300 * std::sin(2 * M_PI * 10 * t) + 150 * std::sin(2 * M_PI * 3.1 * t + c) +
                                90 * std::sin(2 * M_PI * 21 * t) + 200 * (c + 1) * std::sin(0.07 * i)));
            };
            file.channels.push_back(signal);
        }
        nevo::Recording recording;
        recording.id = nevo::Uuid::random();
        recording.displayName = "Night 1";
        recording.anonymizedRecordingId = "QVR-00000031";
        recording.sandboxRelativePath = "Recordings/" + recording.id.text() + ".edf";
        recording.durationSeconds = 60;
        recording.channels = file.header().channels;
        recording.channelCount = 3;
        recording.selectedChannelIndexes = {0, 1, 2};
        recording.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'600);
        recording.annotations = std::move(annotations);
        file.write(root / recording.sandboxRelativePath);
        nevo::store::RecordingLibrary(root).save({recording});
        auto executor = std::make_shared<GuiThreadExecutor>();
        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(), executor);
        recording_ = app_->model().recordings().front();
        WorkspaceWindowContext context;
        context.executor = executor;
        context.exportPanels =
            std::make_shared<nevo::exportpanels::ExportPanelAppModelAdapter>(app_->model());
        context.exports = nevo::exportpanels::ExportService::make(executor, std::nullopt);
        context.analysisPages = std::make_shared<AnalysisPageHostMaker>(AnalysisPageHostContext{
            std::make_shared<ap::AnalysisPageAppModelAdapter>(app_->model()), executor});
        CompactAppParts parts;
        parts.modules = std::make_shared<nevo::compact::PhoneModuleAppModelAdapter>(app_->model());
        parts.home = std::make_shared<nevo::compact::PhoneHomeAppModelAdapter>(app_->model());
        compact_ = std::make_unique<CompactWindowModel>(std::move(context), std::move(parts));
        engine_.rootContext()->setContextProperty(QStringLiteral("testCompact"), compact_.get());
    }

    QString keepRoute(ap::ResearchAnalysisModule module) {
        nevo::compact::PhoneAnalysisRoute route;
        route.module = module;
        route.context.recording = recording_;
        route.context.origin = nevo::AnalysisLaunchOrigin::viewer;
        route.context.visibleStart = 10;
        route.context.visibleDuration = 30;
        return compact_->keepRoute(route);
    }

    // The page of the route on a navigation stack; its view-model.
    PhoneModulePageModel* showPage(const QString& routeId, const QString& runId = {},
                                   QSize size = {390, 844}) {
        warnings_.clear();
        root_.reset();
        window_->resize(size);
        QQmlComponent component(&engine_);
        component.setData(
            "import QtQuick\nimport Nevoscan.Compact\n"
            "PhoneNavigationStack { width: " +
                QByteArray::number(size.width()) + "; height: " + QByteArray::number(size.height()) +
                "\n"
                "initialItem: PhoneModuleShellPage { compact: testCompact; routeId: \"" +
                routeId.toUtf8() + "\"; runId: \"" + runId.toUtf8() + "\" } }",
            QUrl(QStringLiteral("qrc:/test/CompactModulePages.qml")));
        root_.reset(component.create());
        if (!root_) {
            qWarning() << component.errors();
            return nullptr;
        }
        auto* item = qobject_cast<QQuickItem*>(root_.get());
        item->setParentItem(window_->contentItem());
        QCoreApplication::processEvents();
        QQuickItem* page = shown(QStringLiteral("PhoneModuleShellPage"));
        return page ? page->property("model").value<PhoneModulePageModel*>() : nullptr;
    }
    QQuickItem* shown(const QString& name) {
        QQuickItem* found = findShown(window_->contentItem(), name);
        if (!found && window_->contentItem()->parentItem())
            found = findShown(window_->contentItem()->parentItem(), name);  // popups' items
        return found;
    }
    bool click(const QString& name) {
        QQuickItem* target = shown(name);
        if (!target) return false;
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, sceneCentre(target).toPoint());
        QCoreApplication::processEvents();
        return true;
    }
    // The share sheet the page raised is on screen; it is closed.
    void closeShareSheet() {
        QObject* activity = root_->findChild<QObject*>(QStringLiteral("PhoneShareActivity"));
        QVERIFY(activity);
        QTRY_VERIFY(activity->property("shown").toBool());
        activity->setProperty("shown", false);
        QTest::qWait(300);
    }
    static QStringList titles(const QVariantList& list) {
        QStringList out;
        for (const QVariant& v : list) out << v.toMap().value("title").toString();
        return out;
    }
    static QStringList keys(const QVariantList& list, const char* key) {
        QStringList out;
        for (const QVariant& v : list) out << v.toMap().value(key).toString();
        return out;
    }
    void screenshot(const QString& name) {
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (shots.isEmpty()) return;
        std::filesystem::create_directories(shots.toStdString());
        QTest::qWait(400);
        window_->grabWindow().save(shots + "/compact-module-" + name + ".png");
    }

public slots:
    // The desktop's handler of file links while a test stands in for it.
    void openedOnTheDesktop(const QUrl& url) { opened_ << url; }

private:
    QList<QUrl> opened_;

private slots:
    void initTestCase() {
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        connect(&engine_, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& w) { warnings_ << w; });
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(390, 844);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void init() { makeApp(); }
    void cleanup() {
        const QList<QQmlError> seen = warnings_;
        root_.reset();
        compact_.reset();
        app_.reset();
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        QVERIFY2(seen.isEmpty(), qPrintable(seen.isEmpty() ? QString() : seen.first().toString()));
    }
    void cleanupTestCase() { window_.reset(); }

    // A figure file shared and its Save a Copy cancelled in the file dialog: nothing is written
    // where the dialog proposed, nothing says a copy was saved and no error is shown; the file made
    // for the share stays in the temporary folder until the next launch empties it, while the kept
    // export stays.
    void aCancelledSaveACopyWritesNothingAndTheLaunchSweepsTheFile() {
        PhoneModulePageModel* page = showPage(keepRoute(ap::ResearchAnalysisModule::timeDomain));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult() && page->resultState() == "none", 30'000);
        page->setShareDelay(0);
        QSignalSpy shared(page, &PhoneModulePageModel::shareRequested);
        QVERIFY(click(QStringLiteral("AnalysisExportButton")));
        QTRY_COMPARE(page->sheet(), QStringLiteral("export"));
        QTRY_VERIFY(shown(QStringLiteral("ModuleExport-figure-png")));
        QVERIFY(click(QStringLiteral("ModuleExport-figure-png")));
        QTRY_COMPARE(shared.count(), 1);
        const std::filesystem::path made = page->lastFile().toStdString();
        const std::filesystem::path kept = shared.at(0).at(0).toString().toStdString();
        QVERIFY(std::filesystem::exists(made));
        QVERIFY(std::filesystem::exists(kept));

        // The page's share popup (the page holds others, for its sheets): the one that shows.
        QObject* activity = nullptr;
        const auto shownActivity = [&] {
            for (QObject* a : root_->findChildren<QObject*>(QStringLiteral("PhoneShareActivity")))
                if (a->property("shown").toBool()) activity = a;
            return activity != nullptr;
        };
        QTRY_VERIFY(shownActivity());
        QObject* presenter = activity->parent();
        QVERIFY(presenter && presenter->property("lastActivity").isValid());
        QSignalSpy copied(activity, SIGNAL(copySaved(QUrl)));
        QTest::qWait(300);  // the popup's opening
        QVERIFY(click(QStringLiteral("VerifiedShareSaveCopy")));
        QObject* picker = activity->findChild<QObject*>(QStringLiteral("ExportSaveAsPicker"));
        QVERIFY(picker);
        QTRY_VERIFY(picker->property("visible").toBool());
        const QString proposed = picker->property("selectedFile").toUrl().toLocalFile();
        QCOMPARE(QFileInfo(proposed).fileName(), QString::fromStdString(kept.filename().string()));
        const bool wasThere = QFileInfo::exists(proposed);
        QMetaObject::invokeMethod(picker, "reject");
        QTRY_VERIFY(!picker->property("visible").toBool());
        QCOMPARE(QFileInfo::exists(proposed), wasThere);
        QVERIFY(!shown(QStringLiteral("ExportSaveAsAlert")));
        QCOMPARE(copied.count(), 0);
        QCOMPARE(presenter->property("lastActivity").toString(), QString());
        QVERIFY(click(QStringLiteral("VerifiedShareClose")));
        QTRY_VERIFY(!activity->property("shown").toBool());
        QCOMPARE(presenter->property("lastActivity").toString(), QString());
        QVERIFY(page->exportError().isEmpty());
        QVERIFY(!app_->model().activeError());
        QVERIFY(std::filesystem::exists(made));
        QVERIFY(std::filesystem::exists(kept));

        // The next launch empties the temporary folder; the kept export is still there.
        root_.reset();
        compact_.reset();
        const std::filesystem::path documents = docs_->path().toStdString();
        app_ = std::make_unique<AppModelObject>(documents, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        QVERIFY(!std::filesystem::exists(made));
        QVERIFY(std::filesystem::exists(kept));
    }

    // On a desktop that opens nothing (the offscreen platform has no handler for files), Print and
    // the share popup's Show in Folder say so on screen: the page's error in the window's alert,
    // the folder's in the popup; a desktop that opens files gets the folder holding the share.
    void printAndShowInFolderSayWhenNothingOpensThem() {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("needs a platform that opens no file");
        PhoneModulePageModel* page = showPage(keepRoute(ap::ResearchAnalysisModule::timeDomain));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult() && page->resultState() == "none", 30'000);
        page->setShareDelay(0);

        QStringList printed;
        page->figurePage()->setPrintOpener([&printed](const QString& file) {
            printed << file;
            return false;
        });
        QVERIFY(click(QStringLiteral("AnalysisExportButton")));
        QTRY_VERIFY(shown(QStringLiteral("ModuleExport-print")));
        QVERIFY(click(QStringLiteral("ModuleExport-print")));
        const QString notPrinted =
            QStringLiteral("The page could not be printed: no application on this computer opens PDF files.");
        QTRY_COMPARE(page->exportError(), notPrinted);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(QString::fromStdString(app_->model().activeError().value_or("")), notPrinted);
        app_->model().setActiveError(std::nullopt);

        QSignalSpy shared(page, &PhoneModulePageModel::shareRequested);
        QTRY_COMPARE(page->sheet(), QString());
        QVERIFY(click(QStringLiteral("AnalysisExportButton")));
        QTRY_VERIFY(shown(QStringLiteral("ModuleExport-figure-png")));
        QVERIFY(click(QStringLiteral("ModuleExport-figure-png")));
        QTRY_COMPARE(shared.count(), 1);
        QObject* activity = nullptr;
        QTRY_VERIFY([&] {
            for (QObject* a : root_->findChildren<QObject*>(QStringLiteral("PhoneShareActivity")))
                if (a->property("shown").toBool()) activity = a;
            return activity != nullptr;
        }());
        QTest::qWait(300);  // the popup's opening
        QVERIFY(click(QStringLiteral("VerifiedShareShowInFolder")));
        QTRY_COMPARE(
            activity->property("note").toString(),
            QStringLiteral("The folder could not be shown: no file manager is set up on this computer."));
        QVERIFY(activity->property("shown").toBool());

        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedOnTheDesktop");
        QVERIFY(click(QStringLiteral("VerifiedShareShowInFolder")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(opened_.size(), 1);
        const QString kept = shared.at(0).at(0).toString();
        QCOMPARE(opened_.front().toLocalFile(), QFileInfo(kept).absolutePath());
        QTRY_COMPARE(activity->property("note").toString(), QString());
        QVERIFY(click(QStringLiteral("VerifiedShareClose")));
        QTRY_VERIFY(!activity->property("shown").toBool());
        QCOMPARE(activity->parent()->property("lastActivity").toString(), QStringLiteral("showInFolder"));
    }

    // At 320 x 568 the export sheet's rows scroll under its header, so "All Results" and "Print"
    // come fully into view, and the share popup fits the window with its three buttons, light and
    // dark.
    void theExportSheetAndTheSharePopupReachEveryRowAtTheLeastWindow() {
        for (const bool dark : {false, true}) {
            KitPaletteObject::instance()->setAppearance(dark ? nevo::app::AppAppearance::dark
                                                             : nevo::app::AppAppearance::light);
            PhoneModulePageModel* page =
                showPage(keepRoute(ap::ResearchAnalysisModule::timeDomain), {}, {320, 568});
            QVERIFY(page);
            QTRY_VERIFY_WITH_TIMEOUT(page->hasResult() && page->resultState() == "none", 30'000);
            page->setShareDelay(0);
            const QRectF window(0, 0, 320, 568);
            const auto inWindow = [&](QQuickItem* item) {
                return item && window.contains(QRectF(item->mapToScene(QPointF(0, 0)), item->size()));
            };
            QVERIFY(click(QStringLiteral("AnalysisExportButton")));
            QTRY_VERIFY(shown(QStringLiteral("ModuleExport-print")));
            QObject* sheet = root_->findChild<QObject*>(QStringLiteral("ModuleExportSheet"));
            QTRY_VERIFY(sheet && sheet->property("opened").toBool());
            QVERIFY(!inWindow(shown(QStringLiteral("ModuleExport-print"))));
            auto* rows = qobject_cast<QQuickItem*>(shown(QStringLiteral("AnalysisExportRows")));
            QVERIFY(rows);
            rows->setProperty("contentY", rows->property("contentHeight").toReal() - rows->height());
            for (const char* name : {"TimeDomainExport-all", "ModuleExport-print"})
                QTRY_VERIFY2(inWindow(shown(QString::fromLatin1(name))), name);
            QVERIFY(click(QStringLiteral("ModuleExport-print")));
            QTRY_COMPARE(page->sheet(), QString());
            QTRY_VERIFY(sheet && !sheet->property("visible").toBool());

            QSignalSpy shared(page, &PhoneModulePageModel::shareRequested);
            QVERIFY(click(QStringLiteral("AnalysisExportButton")));
            QTRY_VERIFY(shown(QStringLiteral("ModuleExport-figure-png")));
            QVERIFY(click(QStringLiteral("ModuleExport-figure-png")));
            QTRY_COMPARE(shared.count(), 1);
            QQuickItem* done = nullptr;
            QTRY_VERIFY((done = shown(QStringLiteral("VerifiedShareClose"))));
            QTest::qWait(300);  // the popup's opening
            for (const char* name :
                 {"VerifiedShareSaveCopy", "VerifiedShareShowInFolder", "VerifiedShareClose"})
                QVERIFY2(inWindow(shown(QString::fromLatin1(name))), name);
            QVERIFY(click(QStringLiteral("VerifiedShareClose")));
            QTRY_VERIFY(!shown(QStringLiteral("VerifiedShareClose")));
            app_->model().setActiveError(std::nullopt);
            root_.reset();
        }
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
    }

    void everyPageShowsItsResultSavesAndExports_data() {
        QTest::addColumn<int>("row");
        const auto all = modules();
        for (int i = 0; i < all.size(); ++i) QTest::newRow(titleOf(all[i].module).toUtf8().constData()) << i;
    }
    void everyPageShowsItsResultSavesAndExports() {
        QFETCH(int, row);
        const ModuleCase c = modules()[row];
        const QString title = titleOf(c.module);
        PhoneModulePageModel* page = showPage(keepRoute(c.module));
        QVERIFY(page);
        QVERIFY(page->isAvailable());
        QCOMPARE(page->title(), title);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult() && page->resultState() == "none", 30'000);

        // A fresh result: no status word, "Save Run" enabled, the scope line on screen.
        QVERIFY(!shown(QStringLiteral("AnalysisStatusNone")));
        QQuickItem* save = shown(QStringLiteral("SaveAnalysisRunButton"));
        QVERIFY(save);
        QCOMPARE(save->property("text").toString(), QStringLiteral("Save Run"));
        QVERIFY(save->isEnabled());
        QVERIFY2(page->lineText().startsWith(c.linePrefix), qPrintable(page->lineText()));
        QCOMPARE(page->rangeText(), c.rangeText);
        QCOMPARE(titles(page->figurePage()->figures()), c.figures);
        QCOMPARE(titles(page->figureTables()), c.figureTables);
        for (const QString& table : c.figureTables)
            QVERIFY2(shown("AnalysisFigureTable-" + table), qPrintable(table));
        screenshot(QStringLiteral("%1-figures-light").arg(row));

        // The help button shows only when the guide has the module's article, and opens it.
        const QVariantMap article = PhoneGuideModel::moduleArticleKey(title);
        const bool known = !article.isEmpty() && PhoneGuideModel::hasEntry(article.value("mode").toString(),
                                                                           article.value("title").toString());
        QCOMPARE(shown(QStringLiteral("PageUserGuide")) != nullptr, known);
        if (known) {
            QVERIFY(click(QStringLiteral("PageUserGuide")));
            QTRY_VERIFY(shown(QStringLiteral("PhoneGuideStack")));
            QObject* cover = window_->findChild<QObject*>(QStringLiteral("PhoneGuideCover"));
            if (!cover) cover = root_->findChild<QObject*>(QStringLiteral("PhoneGuideCover"));
            QVERIFY(cover);
            QMetaObject::invokeMethod(cover, "close");
            QTRY_VERIFY(!shown(QStringLiteral("PhoneGuideStack")));
        }

        // The Parameters page: the recompute line, the module's setting rows, the channel picker.
        page->setPage(2);
        QTRY_VERIFY(shown(QStringLiteral("ModuleParametersPage")));
        QVERIFY(shown(QStringLiteral("AnalysisRecomputeLine")));
        QCOMPARE(keys(page->settings(), "identifier"), c.settings);
        for (const QString& setting : c.settings) QVERIFY2(shown(setting), qPrintable(setting));
        QCOMPARE(shown(QStringLiteral("ModuleChannels")) != nullptr, c.showsChannelPicker);
        if (c.showsChannelPicker) QCOMPARE(page->channelCountText(), QStringLiteral("3 of 3"));
        page->setPage(1);
        QTRY_VERIFY(shown(QStringLiteral("ModuleTablesPage")));
        screenshot(QStringLiteral("%1-tables-light").arg(row));
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::dark);
        screenshot(QStringLiteral("%1-tables-dark").arg(row));
        page->setPage(0);
        QTRY_VERIFY(shown(QStringLiteral("ModuleFiguresPage")));
        screenshot(QStringLiteral("%1-figures-dark").arg(row));
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);

        // The export sheet: PNG, PDF and SVG, the module's files, then Print, enabled.
        QVERIFY(click(QStringLiteral("AnalysisExportButton")));
        QTRY_COMPARE(page->sheet(), QStringLiteral("export"));
        QStringList rows{"ModuleExport-figure-png", "ModuleExport-figure-pdf", "ModuleExport-figure-svg"};
        rows << c.files << "ModuleExport-print";
        QCOMPARE(keys(page->exportRows(), "identifier"), rows);
        for (const QString& id : rows) QTRY_VERIFY2(shown(id), qPrintable(id));
        QVERIFY(shown(QStringLiteral("ModuleExport-print"))->isEnabled());
        QVERIFY(page->canPrint());

        // A figure file: written under the recording's stem, kept as an export record, shared.
        page->setShareDelay(0);
        QSignalSpy shared(page, &PhoneModulePageModel::shareRequested);
        QVERIFY(click(QStringLiteral("ModuleExport-figure-svg")));
        QTRY_COMPARE(page->sheet(), QString());
        QTRY_COMPARE(shared.count(), 1);
        QVERIFY(page->lastFile().endsWith(QStringLiteral(".svg")));
        QVERIFY(QFileInfo(page->lastFile()).fileName().startsWith(QStringLiteral("QVR-00000031-")));
        QCOMPARE(shared.at(0).at(1).toString(), title + " figures SVG");
        QVERIFY(std::filesystem::exists(shared.at(0).at(0).toString().toStdString()));
        bool recorded = false;
        for (const auto& record : app_->model().exportRecords())
            recorded |= record.title == (title + " figures SVG").toStdString();
        QVERIFY(recorded);
        closeShareSheet();

        // A data file from the sheet is shared once the page offers it; the token then clears.
        page->runExport(QStringLiteral("csv"));
        QVERIFY(page->awaitsExport());
        QTRY_VERIFY_WITH_TIMEOUT(shared.count() == 2, 30'000);
        QVERIFY(!page->awaitsExport());
        QVERIFY(shared.at(1).at(0).toString().size() > 0);
        closeShareSheet();

        // Saving: the stored run at once, "Up to date", no Save button, the saved run's actions;
        // the success sentence is not a notice.
        QVERIFY(click(QStringLiteral("SaveAnalysisRunButton")));
        QTRY_COMPARE(page->resultState(), QStringLiteral("upToDate"));
        QVERIFY(page->isSavedRun());
        QVERIFY(shown(QStringLiteral("AnalysisStatusUpToDate")));
        QVERIFY(!shown(QStringLiteral("SaveAnalysisRunButton")));
        QVERIFY(page->subtitle().startsWith(QStringLiteral("Saved today, ")));
        for (const QString& notice : page->notices())
            QVERIFY2(!notice.startsWith("Saved "), qPrintable(notice));
        QStringList menu{"rename", "duplicate", "delete", "viewer", "change", "history", "handoff"};
        if (!page->safetyNotices().isEmpty()) menu << "notices";  // the result's warnings, each once
        QCOMPARE(keys(page->menu(), "key"), menu);
        for (const QVariant& entry : page->menu())
            if (entry.toMap().value("key") == "handoff") QVERIFY(entry.toMap().value("isEnabled").toBool());

        // "Create Research Handoff…": the result's own handoff, its source frozen, over the
        // result's range and channels; closing it clears the flag.
        page->runMenu(QStringLiteral("handoff"));
        QTRY_VERIFY(shown(QStringLiteral("ResearchHandoffSheet")));
        {
            QObject* sheet = root_->findChild<QObject*>(QStringLiteral("ModuleHandoffSheet"));
            QVERIFY(sheet);
            auto* handoff = sheet->property("model").value<PhoneHandoffSheetModel*>();
            QVERIFY(handoff);
            if (row == 0) {
                screenshot(QStringLiteral("handoff-light"));
                KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::dark);
                screenshot(QStringLiteral("handoff-dark"));
                KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
            }
            QVERIFY(!handoff->sourcePickerEnabled());
            QCOMPARE(handoff->scopeKind(), QStringLiteral("Custom Segment"));
            if (c.rangeText == QStringLiteral("00:10 to 00:40")) {
                QCOMPARE(handoff->customStart(), 10.0);
                QCOMPARE(handoff->customEnd(), 40.0);
            } else {
                QVERIFY(handoff->customEnd() > handoff->customStart());
            }
            QMetaObject::invokeMethod(sheet, "close");
        }
        QTRY_VERIFY(!page->showsHandoff());
        QTRY_VERIFY(!shown(QStringLiteral("ResearchHandoffSheet")));
        QCOMPARE(page->safetyNotices().removeDuplicates(), 0);
        QVERIFY(click(QStringLiteral("AnalysisModuleMoreMenu")));
        QTRY_VERIFY(shown(QStringLiteral("SavedRunRename")));
        QVERIFY(shown(QStringLiteral("PhoneMenuDelete")));
        QVERIFY(click(QStringLiteral("SavedRunRename")));
        QTRY_VERIFY(page->isRenaming());
        page->rename(QStringLiteral("  Evening  "));
        QTRY_VERIFY(page->subtitle().startsWith(QStringLiteral("Evening, saved today, ")));
        QCOMPARE(page->saveTitle(), QStringLiteral("Save as New Run"));
    }

    // The shell at the other compact sizes: the header, the scope card, the page switcher and the
    // figures all fit; the export sheet opens. Screenshots of each (light and dark).
    void otherSizesLayOut_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("module");
        QTest::newRow("844x390 time-domain")
            << QSize(844, 390) << int(ap::ResearchAnalysisModule::timeDomain);
        QTest::newRow("320x568 time-domain")
            << QSize(320, 568) << int(ap::ResearchAnalysisModule::timeDomain);
        QTest::newRow("844x390 channel groups")
            << QSize(844, 390) << int(ap::ResearchAnalysisModule::regionalBandPower);
        QTest::newRow("320x568 band power timeline")
            << QSize(320, 568) << int(ap::ResearchAnalysisModule::bandPowerTimeline);
    }
    void otherSizesLayOut() {
        QFETCH(QSize, size);
        QFETCH(int, module);
        PhoneModulePageModel* page =
            showPage(keepRoute(static_cast<ap::ResearchAnalysisModule>(module)), {}, size);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult() && page->resultState() == "none", 30'000);
        QQuickItem* frame = shown(QStringLiteral("AnalysisModulePhonePage"));
        QVERIFY(frame);
        QCOMPARE(frame->width(), qreal(size.width()));
        QTRY_VERIFY(shown(QStringLiteral("ModuleFiguresPage")));
        // Every control of the header and the card lies inside the window.
        for (const char* name : {"AnalysisExportButton", "SaveAnalysisRunButton", "AnalysisModuleMoreMenu",
                                 "PhoneSwitch-Parameters"}) {
            QQuickItem* item = shown(QString::fromLatin1(name));
            QVERIFY2(item, name);
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(box.left() >= 0 && box.right() <= size.width() + 0.5 && box.top() >= 0, name);
        }
        // The range and its length are shown whole; the state word gives way first.
        for (const char* name : {"AnalysisScopeRange", "AnalysisScopeLength"}) {
            QQuickItem* text = shown(QString::fromLatin1(name));
            QVERIFY2(text, name);
            QVERIFY2(text->width() + 0.5 >= text->implicitWidth(), name);
        }
        const QString tag = QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(module);
        screenshot(tag + QStringLiteral("-light"));
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::dark);
        screenshot(tag + QStringLiteral("-dark"));
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        QVERIFY(click(QStringLiteral("AnalysisExportButton")));
        QTRY_VERIFY(shown(QStringLiteral("ModuleExport-figure-png")));
        screenshot(tag + QStringLiteral("-export"));
        page->setSheet({});
        window_->resize(390, 844);
    }

    // "Analyze Another Segment…" starts from the page's range and module, not the recording's
    // resume window; its Analyze re-runs the page on the chosen segment.
    void theChangeSheetStartsFromThePagesRange() {
        PhoneModulePageModel* page = showPage(keepRoute(ap::ResearchAnalysisModule::aperiodicSpectralSlope));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult(), 30'000);
        PhoneStartAnalysisModel* sheet = page->makeChangeSheet(page);
        QVERIFY(sheet);
        QCOMPARE(sheet->kind(), QStringLiteral("Current Viewer Window"));
        QCOMPARE(sheet->stripStart(), 10.0);
        QCOMPARE(sheet->stripDuration(), 30.0);
        QCOMPARE(sheet->moduleTitle(), page->title());
        sheet->chooseKind(QStringLiteral("Custom Segment"));
        sheet->commitStart(QStringLiteral("0:20"));
        sheet->commitEnd(QStringLiteral("0:50"));
        QVERIFY(sheet->analyze());
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult() && page->resultState() != "computing", 30'000);
        QCOMPARE(page->rangeText(), QStringLiteral("00:20 to 00:50"));
        QCOMPARE(page->title(), titleOf(ap::ResearchAnalysisModule::aperiodicSpectralSlope));
    }

    // A compute cancelled partway keeps the previous result, marked "Settings changed".
    void aCancelledComputeKeepsThePreviousResult() {
        PhoneModulePageModel* page = showPage(keepRoute(ap::ResearchAnalysisModule::spectrogram));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult() && page->resultState() == "none", 30'000);
        const QVariantList before = page->figurePage()->figures();
        page->toggleChannel(2);
        QCOMPARE(page->resultState(), QStringLiteral("computing"));
        page->cancelCompute();
        QTRY_COMPARE(page->resultState(), QStringLiteral("changed"));
        QVERIFY(page->hasResult());
        QCOMPARE(titles(page->figurePage()->figures()), titles(before));
        QVERIFY(shown(QStringLiteral("AnalysisStatusChanged")));
        QVERIFY(page->canSave());  // the shown result is still the unsaved one
    }

    // A recording whose file is gone: the page says why; a run saved before still opens.
    void aRecordingWhoseFileIsGoneSaysWhyAndItsSavedRunsOpen() {
        PhoneModulePageModel* page = showPage(keepRoute(ap::ResearchAnalysisModule::timeDomain));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult(), 30'000);
        page->save();
        const QString runId = page->shownRunId();
        QVERIFY(!runId.isEmpty());
        root_.reset();
        std::filesystem::remove(std::filesystem::path(docs_->path().toStdString()) /
                                recording_.sandboxRelativePath);

        page = showPage(keepRoute(ap::ResearchAnalysisModule::timeDomain));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notices().isEmpty(), 30'000);
        QVERIFY(!page->hasResult());
        QVERIFY(shown(QStringLiteral("AnalysisNotice-0")));
        QVERIFY(!page->canExport());

        page = showPage(keepRoute(ap::ResearchAnalysisModule::timeDomain), runId);
        QVERIFY(page);
        QVERIFY(page->hasResult());
        QCOMPARE(page->resultState(), QStringLiteral("upToDate"));
        QVERIFY(page->isSavedRun());
        QCOMPARE(titles(page->figurePage()->figures()),
                 (QStringList{"Amplitude Summary", "Amplitude Range"}));
    }

    // The channel-group page's "Channel Groups" row opens the editor sheet over the page's groups;
    // Done hands the edited groups back, the sheet closes and the page recomputes with them; a
    // second showing starts afresh and Cancel leaves the groups as they were.
    void theChannelGroupPageEditsItsGroups() {
        PhoneModulePageModel* page = showPage(keepRoute(ap::ResearchAnalysisModule::regionalBandPower));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult(), 30'000);
        page->setPage(2);
        QTRY_VERIFY(shown(QStringLiteral("ChannelGroupsEdit")));
        QVERIFY(shown(QStringLiteral("GroupWindow0-Start")));
        QVERIFY(shown(QStringLiteral("GroupWindow1-Length")));
        QVERIFY(!shown(QStringLiteral("ModuleChannels")));
        screenshot(QStringLiteral("groups-parameters-light"));
        QVERIFY(click(QStringLiteral("ChannelGroupsEdit")));
        auto* module = qobject_cast<PhoneChannelGroupModuleModel*>(page->moduleModel());
        QVERIFY(module);
        QTRY_VERIFY(module->groupsEditor());
        PhoneChannelGroupsEditorModel* editor = module->groupsEditor();
        QTRY_VERIFY(shown(QStringLiteral("ChannelGroupAdd")));
        screenshot(QStringLiteral("groups-editor-on-page-light"));
        QVERIFY(click(QStringLiteral("ChannelGroupAdd")));
        QCOMPARE(editor->rows()->rowCount(), 2);
        editor->toggleChip(QStringLiteral("channel-2"));
        editor->finish();
        QTRY_VERIFY(!module->groupsEditor());
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult() && !page->resultState().startsWith("comput"), 30'000);
        QTRY_VERIFY_WITH_TIMEOUT(page->lineText().endsWith(QStringLiteral("2 groups")), 30'000);
        QCOMPARE(module->groupsValue(), QStringLiteral("2"));

        // Cancel: nothing handed back.
        module->openGroupsEditor();
        QTRY_VERIFY(module->groupsEditor());
        QCOMPARE(module->groupsEditor()->rows()->rowCount(), 2);
        module->groupsEditor()->addGroup();
        module->cancelGroupsEditing();
        QTRY_VERIFY(!module->groupsEditor());
        QCOMPARE(module->groupsValue(), QStringLiteral("2"));
    }

    // A window's typed Start and Length show the page's value once submitted or left: a time past
    // the recording clamped, a text that is no time refused; no commit logs an error. At 320 points
    // the values are shown whole.
    void theChannelGroupWindowsShowTheirValueOnceTyped() {
        PhoneModulePageModel* page = showPage(keepRoute(ap::ResearchAnalysisModule::regionalBandPower));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult(), 30'000);
        auto* module = qobject_cast<PhoneChannelGroupModuleModel*>(page->moduleModel());
        QVERIFY(module);
        page->setPage(2);
        QTRY_VERIFY(shown(QStringLiteral("GroupWindow0-Start")));
        window_->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const auto shownText = [&](int window, const char* key) {
            return module->windows().at(window).toMap().value(QString::fromLatin1(key)).toString();
        };
        const struct {
            const char* field;
            const char* typed;
            bool submits;  // Return; else the field is left
            const char* key;
            const char* expected;
        } cases[] = {
            {"GroupWindow0-Start", "99:99", true, "startText", "00:30.0"},  // its 30 s end at the end
            {"GroupWindow0-Length", "abc", false, "lengthText", "00:30.0"},
            {"GroupWindow1-Start", "0:05", true, "startText", "00:05.0"},
            {"GroupWindow1-Length", "20:00", false, "lengthText", "00:55.0"},
        };
        for (const auto& c : cases) {
            QQuickItem* field = shown(QString::fromLatin1(c.field));
            QVERIFY2(field, c.field);
            nevo::compact::testing::typeInto(window_.get(), field, QString::fromLatin1(c.typed));
            QCOMPARE(field->property("text").toString(), QString::fromLatin1(c.typed));
            if (c.submits)
                QTest::keyClick(window_.get(), Qt::Key_Return);
            else
                shown(QStringLiteral("ChannelGroupsEdit"))->forceActiveFocus();
            QCoreApplication::processEvents();
            const int window = c.field[11] - '0';
            QCOMPARE(shownText(window, c.key), QString::fromLatin1(c.expected));
            QTRY_COMPARE(shown(QString::fromLatin1(c.field))->property("text").toString(),
                         QString::fromLatin1(c.expected));
            QVERIFY2(warnings_.isEmpty(),
                     qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
        }
        // In the narrowest window each time is shown whole; the titles give way.
        page = showPage(keepRoute(ap::ResearchAnalysisModule::regionalBandPower), {}, QSize(320, 568));
        QVERIFY(page);
        page->setPage(2);
        for (const char* name : {"GroupWindow0-Start", "GroupWindow0-Length", "GroupWindow1-Length"}) {
            QQuickItem* field = nullptr;
            QTRY_VERIFY(field = shown(QString::fromLatin1(name)));
            QVERIFY2(field->property("contentWidth").toDouble() <= field->width() + 0.5, name);
        }
        window_->resize(390, 844);
    }

    // The Annotations switch redraws the map on the page, as it does in the figure files: its
    // marks above the top row go when it is off and come back when it is on.
    void theOverviewAnnotationsSwitchRedrawsTheMap() {
        root_.reset();
        compact_.reset();
        app_.reset();
        std::vector<nevo::EDFAnnotation> annotations;
        for (const double onset : {20.0, 42.0}) {
            nevo::EDFAnnotation a;
            a.id = nevo::Uuid::random();
            a.onsetSeconds = onset;
            a.text = "Eyes closed";
            annotations.push_back(a);
        }
        makeApp(annotations);
        PhoneModulePageModel* page = showPage(keepRoute(ap::ResearchAnalysisModule::recordingOverview));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult(), 30'000);
        auto* overview = qobject_cast<PhoneOverviewModuleModel*>(page->moduleModel());
        QVERIFY(overview);
        QVERIFY(overview->showAnnotations());
        // Pixels in the annotation ink in the band above the map's top row, where its marks stand.
        const QColor ink(0x8A, 0x4F, 0xD6);
        const auto marked = [&](const QImage& image) {
            int count = 0;
            for (int y = 5; y < 10; ++y)
                for (int x = 31; x < image.width() - 4; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
                            std::abs(c.blue() - ink.blue()) <
                        40)
                        ++count;
                }
            return count;
        };
        const auto onScreen = [&] {
            QQuickItem* chart = shown(QStringLiteral("AnalysisFigureChart"));
            if (!chart || !chart->property("isDrawn").toBool()) return -1;
            const QRectF area = chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height()));
            return marked(window_->grabWindow().copy(area.toRect()));
        };
        // What the figure files draw: the page's map figure at the chart's width.
        const auto inFiles = [&] {
            QQuickItem* chart = shown(QStringLiteral("AnalysisFigureChart"));
            const ChartFigure figure =
                page->figurePage()->figures().value(0).toMap().value("figure").value<ChartFigure>();
            const double w = chart->width();
            const auto png = nevo::figures::renderPng(
                w, chart->height(), 1,
                [&](nevo::figures::Surface& surface) { figure.draw(surface, w, false); });
            const auto drawn = png ? nevo::figures::decodePng(*png) : std::nullopt;
            if (!drawn) return -1;
            const QImage image(drawn->bytes.data(), int(drawn->width), int(drawn->height),
                               QImage::Format_RGBA8888);
            return marked(image);
        };
        QTRY_VERIFY_WITH_TIMEOUT(onScreen() > 0, 10'000);
        QVERIFY(inFiles() > 0);

        page->setPage(2);
        QTRY_VERIFY(shown(QStringLiteral("OverviewAnnotations")));
        QVERIFY(click(QStringLiteral("OverviewAnnotations")));
        QTRY_VERIFY(!overview->showAnnotations());
        page->setPage(0);
        QTRY_COMPARE_WITH_TIMEOUT(onScreen(), 0, 10'000);
        QCOMPARE(inFiles(), 0);

        overview->setShowAnnotations(true);
        QTRY_VERIFY_WITH_TIMEOUT(onScreen() > 0, 10'000);
        QVERIFY(inFiles() > 0);
    }

    // The overview's map: its rows drawn once their pictures are ready; a tap places the cursor and,
    // however often it is tapped meanwhile, asks once for the viewer at the last tapped time.
    void theOverviewMapTapsOpenTheViewerOnce() {
        PhoneModulePageModel* page = showPage(keepRoute(ap::ResearchAnalysisModule::recordingOverview));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult(), 30'000);
        auto* module = qobject_cast<PhoneOverviewModuleModel*>(page->moduleModel());
        QVERIFY(module);
        const auto core = module->page();
        QTRY_VERIFY_WITH_TIMEOUT(core->images().images() && !core->images().images()->empty(), 30'000);
        QTest::qWait(1500);  // the heavy figures are drawn off the GUI thread
        screenshot(QStringLiteral("overview-map-light"));
        QQuickItem* map = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((map = shown(QStringLiteral("RecordingOverviewMap"))) != nullptr, 30'000);
        // The figures come again (their cards made anew, the map's layer going with its chart): the
        // new map is tapped the same.
        QPointer<QQuickItem> before = map;
        page->figurePage()->setContent(page->figurePage()->content());
        QTRY_VERIFY(!before);
        QTRY_VERIFY_WITH_TIMEOUT((map = shown(QStringLiteral("RecordingOverviewMap"))) != nullptr, 30'000);
        const QPointF left = map->mapToScene(QPointF(60, map->height() / 3));
        const QPointF right = map->mapToScene(QPointF(map->width() - 10, map->height() / 3));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, left.toPoint());
        QTest::qWait(80);  // well inside the 0.35 s before the viewer opens
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, right.toPoint());
        QVERIFY(core->cursorTime());
        const double last = *core->cursorTime();
        QVERIFY(last > 50);
        QTRY_VERIFY(core->viewerRequest().has_value());
        const auto first = *core->viewerRequest();
        QCOMPARE(first.time, std::floor(last * 10) / 10);
        QTest::qWait(500);
        QCOMPARE(*core->viewerRequest(), first);  // one opening, not two
        // The page presents it: the viewer cover at that time. The cursor stays on the map, drawn
        // over every row with its time on the first.
        QCOMPARE(page->sheet(), QStringLiteral("viewer"));
        QCOMPARE(page->viewerStart(), first.time);
        const QVariantMap cursor = module->cursor().toMap();
        QVERIFY(!cursor.isEmpty());
        QVERIFY(cursor.value("fraction").toDouble() > 0.8);
        QCOMPARE(cursor.value("label").toString(), QString::fromStdString(nevo::kit::phoneClockText(last)));
        QVERIFY(!cursor.value("rows").toList().isEmpty());
        page->setSheet({});
        QTRY_VERIFY(shown(QStringLiteral("RecordingOverviewCursor-0")));
        QCOMPARE(shown(QStringLiteral("RecordingOverviewCursorLabel"))->property("text").toString(),
                 cursor.value("label").toString());
        screenshot(QStringLiteral("overview-cursor-light"));
        // "Open in Viewer" opens it at the cursor as well.
        module->openInViewer();
        QCOMPARE(page->sheet(), QStringLiteral("viewer"));
        page->setSheet({});
    }

    // The saved run's history is pushed and comes back; "Analyze Another Segment…" opens the launcher.
    void theMenuPushesTheHistoryAndOpensTheChangeSheet() {
        PhoneModulePageModel* page = showPage(keepRoute(ap::ResearchAnalysisModule::timeDomain));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult(), 30'000);
        page->save();
        QCOMPARE(page->resultState(), QStringLiteral("upToDate"));
        page->runMenu(QStringLiteral("history"));
        QTRY_VERIFY(shown(QStringLiteral("PhoneProvenancePage")));
        QQmlExpression(qmlContext(root_.get()), root_.get(), QStringLiteral("pop()")).evaluate();
        QTRY_VERIFY(!shown(QStringLiteral("PhoneProvenancePage")));
        QTRY_VERIFY(shown(QStringLiteral("AnalysisModulePhonePage")));
        page->runMenu(QStringLiteral("change"));
        QTRY_VERIFY(shown(QStringLiteral("PhoneStartAnalysis")));
        page->setSheet({});
        QTRY_VERIFY(!shown(QStringLiteral("PhoneStartAnalysis")));
        QTest::qWait(600);  // the sheet's closing transition ends before the page goes
    }

    // "Delete Run…" in the More menu only asks: the alert names the run, Cancel keeps it, and the
    // alert's "Delete Run" removes it and asks the page to leave.
    void deleteRunAsksBeforeItDeletes() {
        PhoneModulePageModel* page = showPage(keepRoute(ap::ResearchAnalysisModule::timeDomain));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasResult() && page->resultState() == "none", 30'000);
        page->save();
        QCOMPARE(page->resultState(), QStringLiteral("upToDate"));
        QCOMPARE(app_->model().analysisRuns().size(), std::size_t(1));
        QSignalSpy dismissed(page, &PhoneModulePageModel::dismissRequested);
        QObject* alert = root_->findChild<QObject*>(QStringLiteral("ModuleDeleteAlert"));
        QVERIFY(alert);
        const auto pressDelete = [&] {
            QVERIFY(click(QStringLiteral("AnalysisModuleMoreMenu")));
            QObject* menu =
                shown(QStringLiteral("AnalysisModuleMoreMenu"))->property("menu").value<QObject*>();
            QVERIFY(menu);
            QTRY_VERIFY(menu->property("opened").toBool());  // in its place, its entries too
            QVERIFY(click(QStringLiteral("PhoneMenuDelete")));
        };
        pressDelete();
        QTRY_VERIFY(alert->property("opened").toBool());
        QCOMPARE(app_->model().analysisRuns().size(), std::size_t(1));
        QCOMPARE(alert->property("title").toString(), page->deleteTitle());
        QVERIFY(click(QStringLiteral("PhoneConfirmCancel")));
        QTRY_VERIFY(!alert->property("visible").toBool());
        QCOMPARE(app_->model().analysisRuns().size(), std::size_t(1));
        QCOMPARE(dismissed.count(), 0);

        pressDelete();
        QTRY_VERIFY(alert->property("opened").toBool());
        QCOMPARE(app_->model().analysisRuns().size(), std::size_t(1));
        QVERIFY(click(QStringLiteral("PhoneConfirmDelete")));
        QTRY_VERIFY(app_->model().analysisRuns().empty());
        QTRY_COMPARE(dismissed.count(), 1);
    }

    void anUnknownRouteIsAnUnavailablePage() {
        PhoneModulePageModel* page = showPage(QStringLiteral("not-a-route"));
        QVERIFY(page);
        QVERIFY(!page->isAvailable());
        QVERIFY(!shown(QStringLiteral("AnalysisModulePhonePage")));
        QVERIFY(shown(QStringLiteral("ModuleUnavailable")));
        QVERIFY(!shown(QStringLiteral("PhonePlaceholderPage")));
        screenshot(QStringLiteral("unavailable-light"));
    }
};

NEVOSCAN_QTEST_MAIN(CompactModulePagesTest)
#include "tst_compact_module_pages.moc"
