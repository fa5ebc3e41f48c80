// The Analysis section on screen: a saved run shows "Verifying saved numerical result…" until
// its seal was checked off the GUI thread, then its result (or the seal's sentence); its files
// are exported into the store and offered once verified; a frozen handoff asked for twice leaves
// one page tab; a spectrogram's glance is drawn once verified; the history's Start Analysis pushes
// the recording picker; its Recording column names recordings as the library does.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "kit/ui/QtConversions.h"
#include "support/QtTestMain.h"
#include "support/TestExecutors.h"
#include "workspacepages/ui/FakePagesModel.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "store/LibraryPatient.h"
#include "workspacepages/WorkspacePagesFixture.h"
#include "workspacepages/analysis/RunGlance.h"
#include "workspacepages/analysis/SavedRunColumn.h"
#include "workspacepages/ui/AnalysisSectionModel.h"

namespace fs = std::filesystem;

namespace {

// Searches depth first, an item before its children, and follows the visual tree from a window's
// content item. The first match is returned even when it is hidden, which is why `shown` tests
// visibility separately.
QQuickItem* find(QObject* root, const QString& name) {
    if (auto* item = qobject_cast<QQuickItem*>(root); item && item->objectName() == name) return item;
    if (auto* window = qobject_cast<QQuickWindow*>(root))
        if (QQuickItem* found = find(window->contentItem(), name)) return found;
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

}  // namespace

// Each private slot is a test on the same object, with `init` and `cleanup` run around it. `init`
// fills the model, `open` puts the page on screen, and seal checks then wait in `executor_` until
// `checkRuns` lets them go. A test can therefore look at the state before a check, and after it,
// without depending on timing.
class AnalysisSectionTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    fs::path folder_;
    std::shared_ptr<nevo::testing::FakePagesModel> model_;
    std::shared_ptr<nevo::testing::QueuedExecutor> executor_;
    std::unique_ptr<QQuickWindow> window_;
    // Taken from the page inside `window_`, so it is usable only after `open()` succeeded and
    // while that window lives.
    AnalysisSectionModel* section_ = nullptr;
    nevo::Recording recording_;

    // QVERIFY returns only from the function it stands in, so a failure here does not stop the
    // calling test. That is why callers ask `currentTestFailed()` straight after `open()`.
    void open() {
        QQmlComponent component(&engine_);
        component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\n"
                                            "import Nevoscan.WorkspacePages\n"
                                            "Window { width: 1300; height: 900; visible: true\n"
                                            "  AnalysisSectionPage { anchors.fill: parent } }"),
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        QQuickItem* page = find(window_.get(), QStringLiteral("AnalysisSectionPage"));
        QVERIFY(page);
        section_ = page->property("model").value<AnalysisSectionModel*>();
        QVERIFY(section_);
        section_->setDateContext({nevo::Timestamp::fromUnixSeconds(1'767'000'000), "UTC", "en_US"});
        // Takes the place of the real exporter, so a test needs no recording data on disk. The
        // temporary stream closes at the end of its statement, which puts the "{}" in the file
        // before the artifact is made from it. The file lies beside the store, not in it, so a
        // copy in the store must come from `saveExportRecord`.
        section_->setRunExporter([this](const nevo::Recording&, const nevo::AnalysisRunRecord&) {
            const fs::path file = folder_ / "saved-run.json";
            std::ofstream(file) << "{}";
            return nevo::ResearchExportArtifact::make("Saved Analysis Run", file);
        });
        // Comes after the date context and the exporter, so both are in place when the section
        // first gets the model and its executor.
        section_->setApplication(model_, executor_);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    bool shown(const char* name) {
        QQuickItem* found = find(window_.get(), QString::fromLatin1(name));
        return found && found->isVisible();
    }
    // Sends a real mouse click to the item's centre, so an item that is covered or disabled does
    // not react as it would to a direct call. A missing or hidden item fails the test under its
    // own name.
    void click(const char* name) {
        QQuickItem* target = find(window_.get(), QString::fromLatin1(name));
        QVERIFY2(target && target->isVisible(), name);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    // Background jobs run first because they queue the results that `runMain` then delivers; the
    // events after that let the page catch up with the section's new state.
    void checkRuns() {
        executor_->runBackground();
        executor_->runMain();
        QCoreApplication::processEvents();
    }
    QString runText(const char* key) const { return section_->runColumn().value(key).toString(); }

private slots:
    // The test object is shared by all tests, so the model, executor and folder are made afresh
    // here and no edit or queued job passes from one test to the next. The random folder name also
    // keeps simultaneous runs apart.
    void init() {
        folder_ = fs::temp_directory_path() / ("nevoscan-section-" + nevo::Uuid::random().text());
        // The store has to exist beforehand, since copying a file does not create its folder.
        fs::create_directories(folder_ / "store");
        model_ = std::make_shared<nevo::testing::FakePagesModel>();
        model_->store = folder_ / "store";
        recording_ = nevo::testing::sectionRecording(1, "Sleep A", 600, 0);
        model_->recordingList = {recording_};
        // This run's seal still fits its numbers; the next run is sealed first and has one
        // spectrum value changed afterwards, so its stored checksum no longer fits.
        auto intact = nevo::testing::sealedSpectrumRun(recording_, {0, 2}, 1);
        auto broken = nevo::testing::sealedSpectrumRun(recording_, {1}, 2);
        std::get<nevo::PowerSpectrumAnalysis>(broken.completedSnapshot->mutableResult())
            .channelResults[0]
            .powerSpectralDensity[1] = 0.35;
        // Makes the broken run a minute older, so the intact one is the newer of the two as well
        // as the first in the list. Tests rely on that: `runs[0]` verifies, `runs[1]` does not.
        broken.savedAt = intact.savedAt.addingSeconds(-60);
        model_->runs = {intact, broken};
        executor_ = std::make_shared<nevo::testing::QueuedExecutor>();
    }
    void cleanup() {
        // The window goes before the folder, so the page is gone by the time its exported files
        // are removed.
        window_.reset();
        fs::remove_all(folder_);
    }

    // The Continue table lists both runs; choosing one checks it before its numbers show.
    void verifiesBeforeShowingTheResult() {
        open();
        if (QTest::currentTestFailed()) return;
        // The page names its rows with the id in upper case, so the id is converted before it
        // becomes part of an object name.
        const QString intact = nevo::qt::text(model_->runs[0].id.text()).toUpper();
        QVERIFY(shown(qPrintable("ContinueAnalysisRun-" + intact)));
        click(qPrintable("ContinueAnalysisRun-" + intact));
        QTRY_VERIFY(shown("AnalysisRunVerifying"));
        // The check is still queued at this point, so the verifying state holds for as long as the
        // test looks at it: no export and no glance before `checkRuns`.
        QCOMPARE(runText("savedResultText"), QString::fromUtf8("Verifying saved numerical result\u2026"));
        QVERIFY(!section_->runColumn().value("exportEnabled").toBool());
        QVERIFY(!shown("AnalysisRunGlance"));
        checkRuns();
        QTRY_VERIFY(!shown("AnalysisRunVerifying"));
        QTRY_VERIFY(shown("SavedAnalysisCompletedSnapshot"));
        QVERIFY(shown("AnalysisRunGlance"));
        QCOMPARE(section_->checkState(), QStringLiteral("verified"));
    }

    // A verified spectrogram run's glance is its first channel's heat map, 150 points high,
    // drawn off the GUI thread; the spectrum plot stays hidden.
    void aSpectrogramGlanceIsDrawnOnceVerified() {
        auto run = nevo::testing::sealedSpectrumRun(recording_, {0}, 3);
        run.analysisModule = nevo::ResearchAnalysisKind::spectrogram;
        nevo::SpectrogramAnalysis spectrogram;
        // Two channels, so that the note can tell the first from the rest: Fz is drawn and the
        // text reads "Fz, first of 2 channels". The limits of -20 and 0 are the smallest and
        // largest values in the grid.
        for (const std::string label : {"Fz", "Cz"}) {
            nevo::SpectrogramChannelResult c;
            c.channelLabel = label;
            c.times = {0.5, 1.5, 2.5};
            c.frequencies = {0, 10, 20};
            c.powerDB = {{-20, -10, 0}, {-10, 0, -20}, {0, -20, -10}};
            c.minDB = -20;
            c.maxDB = 0;
            spectrogram.channelResults.push_back(c);
        }
        run.completedSnapshot = nevo::CompletedAnalysisSnapshot{spectrogram};
        // Sealed again after the result was replaced; the seal made for the spectrum would not fit
        // the spectrogram, and the run would show the caution instead of a glance.
        run = nevo::completed_snapshot_integrity::seal(run);
        model_->runs.push_back(run);
        open();
        if (QTest::currentTestFailed()) return;
        section_->selectRun(nevo::qt::text(run.id.text()));
        QVERIFY(!shown("AnalysisRunGlanceFigure"));
        checkRuns();
        QTRY_VERIFY(shown("AnalysisRunGlanceFigure"));
        QVERIFY(!shown("AnalysisRunGlanceSpectrum"));
        QQuickItem* figure = find(window_.get(), QStringLiteral("AnalysisRunGlanceFigure"));
        QCOMPARE(figure->height(), nevo::workspacepages::kGlanceSpectrogramHeight);
        // The figure can be visible before its picture is ready, so the test waits for the drawing
        // separately.
        QTRY_VERIFY(figure->property("isDrawn").toBool());
        QCOMPARE(find(window_.get(), QStringLiteral("AnalysisRunGlanceNote"))->property("text").toString(),
                 QStringLiteral("Fz, first of 2 channels"));
    }

    // A changed digit: the seal's sentence, no glance, no export, no handoff.
    void aChangedDigitShowsTheSealsSentence() {
        open();
        if (QTest::currentTestFailed()) return;
        // Selects the run whose value was altered after sealing.
        section_->selectRun(nevo::qt::text(model_->runs[1].id.text()));
        checkRuns();
        QTRY_VERIFY(shown("AnalysisRunSavedResultCaution"));
        QVERIFY(runText("savedResultText").startsWith(QStringLiteral("Saved result checksum mismatch.")));
        QVERIFY(!shown("AnalysisRunGlance"));
        QVERIFY(!section_->runColumn().value("exportEnabled").toBool());
        QVERIFY(shown("AnalysisRunHandoffCaution"));
        QVERIFY(!shown("SavedAnalysisRunCreateResearchHandoffButton"));
    }

    // A run switched while its check is under way shows only the new run's state.
    void aSwitchedRunShowsOnlyItsOwnState() {
        open();
        if (QTest::currentTestFailed()) return;
        section_->selectRun(nevo::qt::text(model_->runs[1].id.text()));  // the broken one, slowed
        // Takes the first run's queued check out of the executor, so the next `checkRuns`
        // completes only the second run's.
        auto slowed = std::move(executor_->background);
        // A moved-from container is valid but its content is unspecified, so it is emptied before
        // new jobs are queued.
        executor_->background.clear();
        section_->selectRun(nevo::qt::text(model_->runs[0].id.text()));
        checkRuns();
        QCOMPARE(section_->checkState(), QStringLiteral("verified"));
        // The slowed check of the earlier run ends last; its outcome is dropped.
        for (auto& job : slowed) job();
        // The slowed jobs were run by hand, which may leave their results waiting for the main
        // thread. Only this second pass delivers them, so without it the test would not show that
        // a late outcome is dropped.
        checkRuns();
        QCOMPARE(section_->checkState(), QStringLiteral("verified"));
        QCOMPARE(runText("runId"), nevo::qt::text(model_->runs[0].id.text()).toUpper());
    }

    // Follows an export from the button to the model's record, then repeats it with the recording
    // gone. Exporting is enabled only by the check, so the test waits for that before it clicks.
    void exportsIntoTheStoreOnceVerified() {
        open();
        if (QTest::currentTestFailed()) return;
        section_->selectRun(nevo::qt::text(model_->runs[0].id.text()));
        checkRuns();
        QTRY_VERIFY(section_->runColumn().value("exportEnabled").toBool());
        click("ExportAnalysisRunBundleButton");
        QTRY_COMPARE(section_->exportResult().value("status").toString(),
                     QStringLiteral("Saved locally and verified."));
        QCOMPARE(model_->exports.size(), std::size_t(1));
        QCOMPARE(model_->exports[0].exportType, std::string("Saved Analysis Run Files"));

        // The list is emptied without `publish()`, so the section can notice only by reading the
        // model's recordings at the time of the export. The refusal is expected at once, hence the
        // plain comparison without waiting.
        model_->recordingList.clear();  // the recording left the library
        section_->exportRunFiles();
        QCOMPARE(section_->exportResult().value("status").toString(),
                 QStringLiteral("Recording is no longer available locally."));
    }

    // The history's Start Analysis pushes the recording picker over it and the picker's back
    // returns; a recording's own history offers no Start Analysis.
    void historyStartAnalysisPushesThePicker() {
        open();
        if (QTest::currentTestFailed()) return;
        section_->showHistory();
        QTRY_VERIFY(shown("AnalysisHistoryPage"));
        QVERIFY(!shown("AnalysisRecordingPickerPage"));
        click("AnalysisHistoryStartButton");
        QTRY_VERIFY(shown("AnalysisRecordingPickerPage"));
        click("WorkspaceColumnPageBack");
        QTRY_VERIFY(!shown("AnalysisRecordingPickerPage"));
        QVERIFY(shown("AnalysisHistoryPage"));
        // The same page is now limited to one recording, where picking another would make no sense
        // of the list; the button has to go.
        section_->showRecordingHistory(nevo::qt::quuid(recording_.id));
        QTRY_VERIFY(!shown("AnalysisHistoryStartButton"));
    }

    // In a window: Analyse opens the module's page tab on the chosen recording, the frozen
    // handoff opens once however often it is asked for, and its key opens the same tab again.
    void opensPageTabsInItsWindow() {
        // The interface returns references, so the lists live in the object itself; `none` is
        // there so that `patients()` has an empty list to refer to.
        struct Library final : nevo::workspace::WorkspaceLibrary {
            std::vector<nevo::Recording> list;
            std::vector<nevo::store::LibraryPatient> none;
            const std::vector<nevo::Recording>& recordings() const override { return list; }
            const std::vector<nevo::store::LibraryPatient>& patients() const override { return none; }
        };
        auto library = std::make_shared<Library>();
        library->list = model_->recordingList;
        WorkspaceWindowContext context;
        context.library = library;
        context.workspacePages = model_;
        context.executor = executor_;
        WorkspaceWindowModel window(context);
        // A section without a page on screen: it is given no application directly and works
        // through the window's context, whose model and executor the test also holds. Declared
        // after `window`, it is destroyed first, while the window it points to still exists.
        AnalysisSectionModel section;
        section.setWorkspace(&window);
        section.selectModule(QStringLiteral("Spectrogram"));
        section.openModulePage();
        QCOMPARE(window.pageTabs()->rowCount(), 1);
        QVERIFY(window.selectedTabKind() == QStringLiteral("page"));

        section.selectRun(nevo::qt::text(model_->runs[0].id.text()));
        // The handoff is asked for only after the check has passed; a run that has not been
        // verified offers none.
        checkRuns();
        QCOMPARE(section.checkState(), QStringLiteral("verified"));
        section.createHandoffFromRecipe();
        section.createHandoffFromRecipe();
        // The module page is one tab and the handoff the second; the repeated request adds
        // nothing, so the count is 2 and not 3.
        QCOMPARE(window.pageTabs()->rowCount(), 2);
        // The key is worked out anew from the same run and recipe, not read from the open tab. It
        // can find that tab only because equal input gives an equal key.
        const auto key =
            nevo::workspacepages::frozenHandoffRequest(model_->runs[0], *model_->runs[0].completedRecipe).key;
        QVERIFY(window.openPageKey(nevo::qt::text(key)));
        QCOMPARE(window.pageTabs()->rowCount(), 2);
    }

    // The history's table asks before a row's run goes: Cancel keeps it, the destructive button
    // removes it. Its columns give way in a narrow window, the Saved run column never.
    void historyRowDeleteAsksFirst() {
        // Titles are set before `open()` because the table's rows carry them in their object
        // names, as in "AnalysisRun-Beta run".
        model_->runs[0].title = "Alpha run";
        model_->runs[1].title = "Beta run";
        open();
        if (QTest::currentTestFailed()) return;
        section_->showHistory();
        QTRY_VERIFY(shown("AnalysisHistoryPage"));
        // Goes the way a user does: right click on the row, Delete in its menu, then the
        // confirmation. A failed check leaves only this lambda, so callers test
        // `currentTestFailed()` after it.
        const auto askToDelete = [&](const char* row) {
            QQuickItem* cells = find(window_.get(), QString::fromLatin1(row));
            QVERIFY2(cells && cells->isVisible(), row);
            const QPointF centre = cells->mapToScene(QPointF(cells->width() / 2, cells->height() / 2));
            QTest::mouseClick(window_.get(), Qt::RightButton, {}, centre.toPoint());
            QQuickItem* item = find(window_.get(), QStringLiteral("WorkspaceListRowDeleteItem"));
            QTRY_VERIFY(item && item->isVisible());
            click("WorkspaceListRowDeleteItem");
            QTRY_VERIFY(shown("WorkspaceDeleteConfirm"));
        };
        askToDelete("AnalysisRun-Beta run");
        if (QTest::currentTestFailed()) return;
        QObject* alert = nullptr;
        // Looked up through the QObject tree because `find` returns only visual items. Several
        // objects may bear this name, so the visible one is taken.
        for (QObject* o : window_->findChildren<QObject*>(QStringLiteral("WorkspaceListTableConfirmation")))
            if (o->property("visible").toBool()) alert = o;
        QVERIFY(alert);
        QCOMPARE(alert->property("title").toString(), QString::fromUtf8("Delete \u201CBeta run\u201D?"));
        // Asking alone removes nothing; both runs are there until the alert is answered.
        QCOMPARE(model_->runs.size(), std::size_t(2));
        click("WorkspaceDeleteCancel");
        QTRY_VERIFY(!shown("WorkspaceDeleteConfirm"));
        QCOMPARE(model_->runs.size(), std::size_t(2));

        askToDelete("AnalysisRun-Beta run");
        if (QTest::currentTestFailed()) return;
        click("WorkspaceDeleteConfirm");
        QTRY_COMPARE(model_->runs.size(), std::size_t(1));
        QCOMPARE(model_->runs[0].title, std::string("Alpha run"));
        // The row has to leave the tree altogether, not just be hidden, hence `find` and not
        // `shown`.
        QTRY_VERIFY(!find(window_.get(), QStringLiteral("AnalysisRun-Beta run")));

        // 700 points leave the table about 350: Recording and Module give way, Saved stays.
        const auto columnIds = [](QQuickItem* t) {
            QStringList ids;
            for (const auto& c : t->property("visibleColumns").toList())
                ids << c.toMap().value("id").toString();
            return ids;
        };
        window_->setWidth(700);
        QQuickItem* table = find(window_.get(), QStringLiteral("AnalysisHistoryTable"));
        QVERIFY(table);
        // Waits, because the table picks its columns only after the new width has reached it.
        // Widening the window again must bring the two dropped columns back, from 2 to 4.
        QTRY_COMPARE(columnIds(table), (QStringList{"run", "saved"}));
        window_->setWidth(1300);
        QTRY_COMPARE(table->property("visibleColumns").toList().size(), 4);
    }

    // The history's Recording column reads the library's name of the run's recording (a renamed
    // one by its new name, one without a name by its anonymised id), and the anonymised id once
    // the recording left the library.
    void historyNamesRecordingsAsTheLibraryDoes() {
        // A name of one space counts as no name, so this recording is expected under "QVR-2". The
        // next one is never put in the model's list: only its run exists, which is the case of a
        // recording that has left the library.
        nevo::Recording unnamed = nevo::testing::sectionRecording(2, " ", 300, 0);
        nevo::Recording gone = nevo::testing::sectionRecording(3, "Deleted B", 300, 0);
        model_->recordingList = {recording_, unnamed};
        // Only the model's copy is renamed. The runs were made from `recording_` while it was
        // still "Sleep A", so the new name can come only from the library.
        model_->recordingList[0].displayName = "Sleep A, renamed";
        model_->runs[0].title = "Alpha run";
        model_->runs[1].title = "Beta run";
        auto third = nevo::testing::sealedSpectrumRun(unnamed, {0}, 3);
        third.title = "Gamma run";
        auto fourth = nevo::testing::sealedSpectrumRun(gone, {0}, 4);
        fourth.title = "Delta run";
        model_->runs.push_back(third);
        model_->runs.push_back(fourth);
        open();
        if (QTest::currentTestFailed()) return;
        section_->showHistory();
        QTRY_VERIFY(shown("AnalysisHistoryTable"));
        // Gathers the texts visible in a row, whatever items hold them, so the test does not
        // depend on how the cells are built. A hidden item is skipped with everything below it. An
        // absent row gives an empty list, which lets the first check below wait for the table to
        // fill.
        const auto texts = [&](const char* row) {
            QStringList out;
            std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
                if (!item->isVisible()) return;
                if (const QVariant t = item->property("text"); t.isValid() && !t.toString().isEmpty())
                    out << t.toString();
                for (QQuickItem* child : item->childItems()) collect(child);
            };
            if (QQuickItem* cells = find(window_.get(), QString::fromLatin1(row))) collect(cells);
            return out;
        };
        QTRY_VERIFY(texts("AnalysisRun-Alpha run").contains("Sleep A, renamed"));
        QVERIFY(!texts("AnalysisRun-Alpha run").contains("QVR-1"));
        QVERIFY(texts("AnalysisRun-Beta run").contains("Sleep A, renamed"));
        QVERIFY2(texts("AnalysisRun-Gamma run").contains("QVR-2"),
                 qPrintable(texts("AnalysisRun-Gamma run").join("|")));
        QVERIFY2(texts("AnalysisRun-Delta run").contains("QVR-3"),
                 qPrintable(texts("AnalysisRun-Delta run").join("|")));
        // Runs only when the variable names a folder; otherwise no picture is written. The wait
        // for all four columns keeps the picture from being taken halfway through the resize.
        if (const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !shots.isEmpty()) {
            window_->resize(1440, 900);
            QTRY_COMPARE(find(window_.get(), QStringLiteral("AnalysisHistoryTable"))
                             ->property("visibleColumns")
                             .toList()
                             .size(),
                         4);
            window_->grabWindow().save(shots + QStringLiteral("/analysis-history-names.png"));
        }
    }

    // The history's detail is the run's own panel: its identifiers, Open Run once the seal passed,
    // and Delete Run, which asks first as the table's row does: Cancel (and Escape) keep the run,
    // the alert's Delete Run removes it.
    void historyDetailDeletesTheShownRun() {
        open();
        if (QTest::currentTestFailed()) return;
        section_->showHistory();
        // No run is selected by the test: the history shows the first one by itself, and its check
        // is already queued, so it is seen verifying before it can be opened.
        QTRY_VERIFY(shown("AnalysisHistoryRunDetail"));
        QVERIFY(shown("AnalysisHistoryRunVerifying"));
        QVERIFY(!shown("AnalysisHistoryOpenRunButton"));
        checkRuns();
        QTRY_VERIFY(shown("AnalysisHistoryOpenRunButton"));
        QVERIFY(shown("AnalysisHistoryRunGlance"));
        QVERIFY(shown("SavedAnalysisRunProvenanceButton"));
        QVERIFY(shown("ExportAnalysisRunBundleButton"));
        QQuickItem* facts = find(window_.get(), QStringLiteral("AnalysisHistoryRunFacts"));
        QVERIFY(facts);
        QStringList labels;
        for (const auto& f : facts->property("facts").toList()) labels << f.toMap().value("label").toString();
        // Compares the whole list, so the order of the facts counts as well as their presence.
        QCOMPARE(labels, (QStringList{"Module", "Channels", "Overlap", "DSP", "Anonymised ID", "Saved"}));
        QQuickItem* button = find(window_.get(), QStringLiteral("AnalysisHistoryDeleteRunButton"));
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->property("foregroundColor").value<QColor>(),
                 QColor(0xFF, 0x3B, 0x30));  // the light red
        // Copied now, because after the deletion `runs[0]` is the other run.
        const auto shownId = model_->runs[0].id;
        // The question is up once the alert has fully opened with the run's title.
        const auto asked = [&] {
            QObject* alert =
                window_->findChild<QObject*>(QStringLiteral("AnalysisHistoryDeleteRunConfirmation"));
            QQuickItem* title = find(window_.get(), QStringLiteral("WorkspaceDeleteTitle"));
            return alert && alert->property("opened").toBool() && title && title->isVisible() &&
                   title->property("text").toString() ==
                       QString::fromUtf8("Delete \u201C%1\u201D?")
                           .arg(QString::fromStdString(model_->runs[0].title));
        };
        click("AnalysisHistoryDeleteRunButton");
        QTRY_VERIFY(asked());
        QCOMPARE(find(window_.get(), QStringLiteral("WorkspaceDeleteMessage"))->property("text").toString(),
                 QStringLiteral("The saved run and its results are removed from this device. The recording "
                                "and its other runs stay."));
        QCOMPARE(model_->runs.size(), std::size_t(2));
        click("WorkspaceDeleteCancel");
        // Waits for the alert to close before the next click, which would otherwise meet the
        // closing alert and not the page's button.
        QTRY_VERIFY(!shown("WorkspaceDeleteCancel"));
        QCOMPARE(model_->runs.size(), std::size_t(2));
        click("AnalysisHistoryDeleteRunButton");
        QTRY_VERIFY(asked());
        // Escape has to act as Cancel does: the alert closes and both runs remain.
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QTRY_VERIFY(!shown("WorkspaceDeleteCancel"));
        QCOMPARE(model_->runs.size(), std::size_t(2));
        click("AnalysisHistoryDeleteRunButton");
        QTRY_VERIFY(asked());
        click("WorkspaceDeleteConfirm");
        QTRY_COMPARE(model_->runs.size(), std::size_t(1));
        QVERIFY(model_->runs[0].id != shownId);
    }

    // Tests the window alone, with no section and no page: two requests built separately from one
    // run are different objects, yet must lead to the same tab.
    void frozenHandoffTwiceLeavesOneTab() {
        const auto run = model_->runs[0];
        auto request = nevo::workspacepages::frozenHandoffRequest(run, *run.completedRecipe);
        WorkspaceWindowModel window;
        window.openPage(request);
        window.openPage(nevo::workspacepages::frozenHandoffRequest(run, *run.completedRecipe));
        QCOMPARE(window.pageTabs()->rowCount(), 1);
    }
};

// The test class stands in this source file, so the code that moc makes for its Q_OBJECT is
// included right below; without it the class would not link.
NEVOSCAN_QTEST_MAIN(AnalysisSectionTest)
#include "tst_analysis_section.moc"
