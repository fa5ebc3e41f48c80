// The Workspace section's view-models: the overview (widths, tiles, the recent rows with their
// handoff files read from the cache, navigation with the item kept behind a destination,
// choosing the section again, the recovery card), the asset pages (presets created, renamed,
// deleted and reset, a refused save, projects with all recordings, a vanished choice), the
// windows editor (saves, edits, deletes by card and by offsets) and verify-then-share over a
// real export store.

#include <QTest>
#include <fstream>
#include <memory>

#include "app/AppModel.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "kit/ui/QtConversions.h"
#include "store/DurableExportStore.h"
#include "workspacepages/WorkspaceAssetsAppModelAdapter.h"
#include "workspacepages/WorkspacePagesFixture.h"
#include "workspacepages/ui/FakeAssetsModel.h"
#include "workspacepages/ui/VerifiedShareModel.h"
#include "workspacepages/ui/WindowEditorModel.h"
#include "workspacepages/ui/WorkspaceAssetPageModel.h"
#include "workspacepages/ui/WorkspaceOverviewModel.h"
#include "support/QtTestMain.h"

namespace fs = std::filesystem;
using nevo::qt::text;

namespace {

// The title is built before the path is moved into the record; the other way round it would be
// made from a moved-from string. The path "ResearchExports/A/h" gives the title "Handoff
// ResearchExports/A/h". The random id matters because the fake's map of present files is keyed by
// it.
nevo::LocalExportRecord handoffRecord(const nevo::Recording& recording, std::string path, std::int64_t at) {
    nevo::LocalExportRecord r;
    r.id = nevo::Uuid::random();
    r.recordingId = recording.id;
    r.title = "Handoff " + path;
    r.exportType = "Research Handoff";
    r.localPath = std::move(path);
    r.createdAt = nevo::Timestamp::fromUnixSeconds(at);
    return r;
}

// The single bad-channel mark is what the bad channel page later counts as "1 manual decision", so
// a second mark here would change that expectation.
nevo::PreprocessingRun prepRun(const nevo::Recording& recording, std::string name, std::int64_t at) {
    nevo::PreprocessingRun run;
    run.recordingId = recording.id;
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.name = std::move(name);
    run.createdAt = run.updatedAt = nevo::Timestamp::fromUnixSeconds(at);
    run.inputContract = nevo::PreprocessingInputContract{};
    nevo::BadChannelMark mark;
    mark.channelLabel = "Fp1";
    run.badChannels = {mark};
    return run;
}

// Gives one entry per row even where the key is missing, as an empty string, so comparing the
// whole list checks the number and order of rows as well as their values.
QStringList column(const QVariantList& rows, const char* key) {
    QStringList out;
    for (const auto& r : rows) out << r.toMap().value(key).toString();
    return out;
}

// Finds the role by its name, so the tests do not depend on role numbers. Values come back as
// text, so a boolean reads "true", and an unknown role gives an empty string instead of a failure.
QString recentRole(RecordListModel* rows, int row, const char* role) {
    const auto names = rows->roleNames();
    for (auto it = names.begin(); it != names.end(); ++it)
        if (it.value() == role) return rows->data(rows->index(row), it.key()).toString();
    return {};
}

}  // namespace

class WorkspaceSectionTest : public QObject {
    Q_OBJECT

    std::shared_ptr<nevo::testing::FakeAssetsModel> model_;
    // The tests read results straight after each call without waiting, which needs an executor
    // that has done its work by the time the call returns. It is shared by all slots, as is
    // recording_, while model_ is made anew in init().
    std::shared_ptr<nevo::SynchronousExecutor> executor_ = std::make_shared<nevo::SynchronousExecutor>();
    nevo::Recording recording_ = nevo::testing::sectionRecording(1, "Sleep A", 120, 0);

private slots:
    // The three saved items are dated 100, 200 and 300 s, so the recent list reads handoff,
    // preprocessing run, analysis run. Tests that use row 0 or row 1 depend on these dates. All
    // three belong to Sleep A; Sleep B has nothing saved.
    void init() {
        model_ = std::make_shared<nevo::testing::FakeAssetsModel>();
        model_->recordingList = {recording_, nevo::testing::sectionRecording(2, "Sleep B", 60, 0)};
        auto run = nevo::testing::sealedSpectrumRun(recording_, {0}, 1);
        run.savedAt = nevo::Timestamp::fromUnixSeconds(100);
        model_->runs = {run};
        model_->preprocessing = {prepRun(recording_, "Cleaned", 200)};
        model_->exports = {handoffRecord(recording_, "ResearchExports/A/h", 300)};
    }

    // One long walk through a single overview: the width, the selection and the return count set
    // in one step are still in force in the next, so the steps cannot be reordered freely.
    void overviewWidthsTilesAndRows() {
        // Set before setApplication(), because the overview asks for the handoff's files as soon
        // as it gets the model, and the status of the first row is read straight afterwards.
        model_->present[model_->exports[0].id] = false;
        WorkspaceOverviewModel overview;
        overview.setApplication(model_, executor_);
        // Appearing selects the newest item: the handoff, whose files the cache found missing.
        QCOMPARE(overview.shown(), QStringLiteral("overview"));
        QCOMPARE(overview.recentCount(), 3);
        QCOMPARE(recentRole(overview.recent(), 0, "kind"), QStringLiteral("handoff"));
        QCOMPARE(recentRole(overview.recent(), 0, "status"), QStringLiteral("Missing / Unavailable"));
        QCOMPARE(recentRole(overview.recent(), 0, "selected"), QStringLiteral("true"));
        QCOMPARE(recentRole(overview.recent(), 1, "identifier"),
                 "WorkspaceRecent-preprocessing-" + text(model_->preprocessing[0].id.text()));
        QCOMPARE(overview.selected().value("columnKind").toString(), QStringLiteral("handoff"));
        const auto chips = overview.selected().value("chips").toList();
        QCOMPARE(chips.back().toMap().value("text").toString(), QStringLiteral("Missing"));

        // Before a width is set the detail column has its widest value and the page width is -1.
        // The figures below fit 46% of the width held between 300 and 372: 600 would give 276 and
        // gets 300, 700 gives 322, and 1000 would give 460 and gets 372.
        QCOMPARE(overview.detailColumnWidth(), 372.0);
        QCOMPARE(overview.pageWidth(), -1.0);
        QCOMPARE(overview.boxesPerRow(), 3);
        overview.setWidth(600);
        QCOMPARE(overview.detailColumnWidth(), 300.0);
        overview.setWidth(700);
        QCOMPARE(overview.detailColumnWidth(), 322.0);
        overview.setWidth(1000);
        // What the detail column leaves over: 1000 minus 372 minus 1 is 627. That narrower page
        // holds two boxes in a row instead of three.
        QCOMPARE(overview.pageWidth(), 627.0);
        QCOMPARE(overview.boxesPerRow(), 2);
        QCOMPARE(overview.summaryColumns(), 4);

        const auto& tiles = overview.tileRows();
        // Tile 2 is the handoff tile, marked because the item selected on appearing is a handoff.
        QCOMPARE(tiles[2].isChosen, true);
        QCOMPARE(tiles[0].count, 1);
        QCOMPARE(tiles[2].identifier, QStringLiteral("HandoffBundlesEntry"));
        const auto& boxes = overview.boxRows();
        QCOMPARE(boxes[1].rows[2].toMap().value("value").toString(), QStringLiteral("1"));

        // Saved Windows from a box row and back: the same item is selected again.
        overview.selectRecentItem(recentRole(overview.recent(), 1, "itemId"));
        overview.openDestination("savedWindows");
        QCOMPARE(overview.shown(), QStringLiteral("destination"));
        QCOMPARE(overview.destination(), QStringLiteral("savedWindows"));
        // A destination has no detail column beside it, so it gets the full 1000 instead of 627.
        QCOMPARE(overview.pageWidth(), 1000.0);
        overview.goBack();
        QCOMPARE(overview.shown(), QStringLiteral("overview"));
        QCOMPARE(overview.selected().value("columnKind").toString(), QStringLiteral("preprocessing"));
        QCOMPARE(overview.selected().value("facts").toList()[0].toMap().value("value").toString(),
                 QStringLiteral("None"));

        // Choosing the section again: nothing on the overview, back from an item page.
        overview.setReturnCount(0);
        overview.setReturnCount(1);
        QCOMPARE(overview.shown(), QStringLiteral("overview"));
        overview.openItemPage();
        QCOMPARE(overview.shown(), QStringLiteral("itemPage"));
        QCOMPARE(overview.openedItem().value("kind").toString(), QStringLiteral("preprocessing"));
        QCOMPARE(overview.openedItem().value("sourceExists").toBool(), true);
        // The run deleted while its page is open: the page says so, with the kind's title.
        const auto keptRuns = model_->preprocessing;
        // The runs are copied beforehand and put back afterwards, because the last step of this
        // test needs the selected run to exist so that it can be deleted once more, that time from
        // the overview. The opened item keeps its kind although its source is gone, which is where
        // the title comes from.
        model_->preprocessing.clear();
        model_->publish();
        QCOMPARE(overview.openedItem().value("sourceExists").toBool(), false);
        QCOMPARE(overview.openedItem().value("unavailableTitle").toString(),
                 QStringLiteral("Preprocessing Run Unavailable"));
        model_->preprocessing = keptRuns;
        model_->publish();
        overview.setReturnCount(2);
        QCOMPARE(overview.shown(), QStringLiteral("overview"));

        // The selected run deleted: the column turns into "No Longer Saved".
        model_->preprocessing.clear();
        model_->publish();
        QCOMPARE(overview.selected().value("columnKind").toString(), QStringLiteral("noLongerSaved"));
    }

    // The card has to survive both ways of failing, each with its own opening sentence. Only the
    // start is compared because the reason is appended after it. A retry that succeeds hides the
    // card and also clears the error left by the failed attempts.
    void recoveryCard() {
        model_->workspaceRecovery = true;
        model_->recoveryFails = true;
        WorkspaceOverviewModel overview;
        overview.setApplication(model_, executor_);
        QVERIFY(overview.recoveryShown());
        overview.retryLoadingSavedData();
        QVERIFY(overview.recoveryShown());
        QVERIFY(overview.activeError().startsWith("Saved data still cannot be loaded: "));
        overview.restorePreviousKnownGoodBackup();
        QVERIFY(overview.recoveryShown());
        QVERIFY(overview.activeError().startsWith(
            "Recovery did not complete. Original data remains preserved: "));
        model_->recoveryFails = false;
        overview.retryLoadingSavedData();
        QVERIFY(!overview.recoveryShown());
        QCOMPARE(overview.activeError(), QString());
    }

    void parameterPresets() {
        WorkspaceAssetPageModel page;
        page.setApplication(model_, executor_);
        page.setDestination("analysisParameterPresets");
        QCOMPARE(page.newName(), QStringLiteral("Research Welch 50%"));
        // A name made only of spaces and line breaks counts as empty, so the preset is saved under
        // the default name. That is why "Research Welch 50%" appears below although it was not
        // typed.
        page.setNewName(" \n ");
        page.savePreset();
        page.setNewName("Alpha");
        page.savePreset();
        QCOMPARE(column(page.rowRecords(), "name"),
                 (QStringList{"Alpha", "Research Welch 50%"}));  // new first
        QCOMPARE(page.newName(), QStringLiteral("Alpha"));
        // The id is taken before the renames and stays valid through them. Each rename adds "
        // Updated" to the current name, so two of them give "Alpha Updated Updated".
        const auto alpha = page.rowRecords()[0].toMap().value("id").toString();
        page.renamePreset(alpha);
        page.renamePreset(alpha);
        QCOMPARE(page.rowRecords()[0].toMap().value("name").toString(),
                 QStringLiteral("Alpha Updated Updated"));
        QCOMPARE(page.rowRecords()[0].toMap().value("summary").toString(),
                 QStringLiteral("Overlap 50%, Welch PSD, 5 minutes"));
        page.deleteRow(alpha);
        // Deleting the last preset does not leave the list empty: a default one takes its place,
        // so one row is expected here and again after the reset.
        page.deleteRow(page.rowRecords()[0].toMap().value("id").toString());
        QCOMPARE(column(page.rowRecords(), "name"), (QStringList{"Default Welch 50%"}));
        QCOMPARE(page.rows()->count(), 1);  // the table's list follows the rows
        page.savePreset();
        page.savePreset();
        page.resetPresets();
        QCOMPARE(page.rowRecords().size(), 1);

        // From here the fake turns saves down. The row count has to stay at 1, so a refused preset
        // must not appear in the list even though the page asked for it.
        model_->refuses = true;
        page.savePreset();
        QCOMPARE(page.rowRecords().size(), 1);
        QCOMPARE(page.activeError(),
                 QStringLiteral("Workspace needs recovery before saving. Original data and its "
                                "recovery copy are preserved."));
    }

    void projectsAndChoices() {
        WorkspaceAssetPageModel page;
        // The third argument stands in for the writer of project records. It returns an artifact
        // without touching the disk, and the tests that export no project leave it out.
        page.setApplication(model_, executor_, [](const nevo::ResearchProject&) {
            return nevo::ResearchExportArtifact{nevo::Uuid::random(), "Project Record JSON", "/tmp/p.json"};
        });
        page.setDestination("projectWorkspace");
        page.setProjectName("   ");
        page.createProject();
        QCOMPARE(column(page.rowRecords(), "name"), (QStringList{"Research Project"}));
        QCOMPARE(page.projectName(), QStringLiteral("Research Project"));
        // Creating the project has already saved, so only the difference counts. The two
        // recordings in the model give two saves.
        const int before = model_->saves;
        page.addAllRecordings();
        QCOMPARE(model_->saves - before, 2);  // one save per recording
        QCOMPARE(page.rowRecords()[0].toMap().value("summary").toString(),
                 QStringLiteral("2 recordings, 0 runs, 0 exports"));
        QCOMPARE(page.detail().value("note").toString(), QStringLiteral("Local research project"));
        page.exportProjectRecord();
        QCOMPARE(page.detail().value("result").toMap().value("status").toString(),
                 QStringLiteral("Saved locally and verified."));
        // The new record goes in front of the handoff that init() put there. The project's own
        // export count still reads 0 afterwards, so exporting a project's record does not add it
        // to that project.
        QCOMPARE(model_->exports.front().exportType, std::string("Project Record"));
        QCOMPARE(page.rowRecords()[0].toMap().value("exports").toString(), QStringLiteral("0"));

        // A chosen row that vanishes falls back to the first.
        page.setProjectName("Second");
        page.createProject();
        // A new project stands first, so row 1 is now the older "Research Project". It is selected
        // and then deleted, which leaves "Second" as the only row to fall back to.
        page.selectRow(page.rowRecords()[1].toMap().value("id").toString());
        QCOMPARE(page.detail().value("title").toString(), QStringLiteral("Research Project"));
        page.deleteRow(page.rowRecords()[1].toMap().value("id").toString());
        QCOMPARE(page.detail().value("title").toString(), QStringLiteral("Second"));

        page.setDestination("badChannelDecisions");
        QCOMPARE(column(page.rowRecords(), "countText"), (QStringList{"1 manual decision"}));
        page.setDestination("researchHandoffs");
        // By now the exports hold two records, the handoff and the project record made above; only
        // the handoff belongs on this page.
        QCOMPARE(page.rowRecords().size(), 1);
        QCOMPARE(page.rowRecords()[0].toMap().value("recording").toString(), QStringLiteral("QVR-1"));
    }

    void windowEditors() {
        WindowEditorModel editor;
        editor.setApplication(model_);
        editor.setKind("excluded");
        editor.setRecordingId(text(recording_.id.text()));
        QCOMPARE(editor.heading(), QStringLiteral("Add Excluded Window"));
        QCOMPARE(editor.endText(), QStringLiteral("10.00 s"));
        editor.setStart(-5);
        // Start -5 plus 10 s ends at 5. On saving, the part before zero is cut off, so the window
        // is stored as start 0 and duration 5, not as 10 s moved to begin at zero.
        editor.setDuration(10);
        QCOMPARE(editor.endText(), QStringLiteral("5.00 s"));
        QVERIFY(editor.save());
        QCOMPARE(model_->excluded.front().startTime, 0.0);
        QCOMPARE(model_->excluded.front().duration, 5.0);
        editor.setStart(12.5);
        editor.setDuration(5.25);
        QVERIFY(editor.save());
        QCOMPARE(editor.windowRows()[1].detail, QStringLiteral("12.50-17.75 s"));
        // The id is passed as a copy, so the argument does not hang on the row list while edit()
        // runs.
        editor.edit(QString(editor.windowRows()[1].id));
        QCOMPARE(editor.saveTitle(), QStringLiteral("Save Excluded Window"));
        QVERIFY(!editor.returnPressed());  // not a panel
        editor.setIsPanel(true);
        // The result tells whether the Return key was used for saving. Saving an edited window
        // replaces it, which is why there are still two windows afterwards and not three.
        QVERIFY(editor.returnPressed());
        QCOMPARE(model_->excluded.size(), std::size_t(2));
        editor.setDuration(0);
        QVERIFY(!editor.canSave());
        const QString first = editor.windowRows()[0].id;
        editor.edit(first);
        // Deleting the window that is open in the form also ends the editing, so a later save
        // cannot refer to a window that is gone.
        editor.deleteWindow(first);
        QVERIFY(!editor.editing());
        QCOMPARE(model_->excluded.size(), std::size_t(1));

        // Saved windows: a refused save keeps the form and shows the error; two swiped rows are two saves.
        WindowEditorModel saved;
        saved.setApplication(model_);
        saved.setKind("saved");
        saved.setRecordingId(text(recording_.id.text()));
        saved.setStart(0);
        // This kind is entered by its end instead of its duration. The recording lasts 120 s, so
        // 119.9 fits, while 120.000002 further down lies past the end by two millionths of a
        // second and already blocks saving.
        saved.setEnd(119.9);
        QVERIFY(saved.save());
        saved.setStart(10);
        saved.setEnd(20);
        QVERIFY(saved.save());
        QCOMPARE(saved.windows()->count(), 2);
        saved.setEnd(120.000002);
        QVERIFY(!saved.canSave());
        saved.setEnd(30);
        model_->refuses = true;
        QVERIFY(!saved.save());
        QCOMPARE(saved.end(), 30.0);
        QVERIFY(saved.validationMessage().startsWith("Workspace needs recovery"));
        model_->refuses = false;
        const int before = model_->saves;
        // Both offsets refer to the rows as they stand before the call. Removing row 0 moves the
        // other row up to 0, so the empty list afterwards shows that the second deletion still met
        // the right window.
        saved.deleteOffsets({0, 1});
        QCOMPARE(model_->saves - before, 2);
        QCOMPARE(saved.windows()->count(), 0);
    }

    void verifyThenShareOverARealStore() {
        // Declared first, so the folders are removed last, after the app and the share model that
        // work in them are gone.
        nevo::files::ScopedTempDirectory documents("vm-docs"), source("vm-src"), temporary("vm-tmp");
        auto app = std::make_unique<nevo::app::AppModel>(nevo::app::AppModelServices::standard(
            documents.path(), std::make_shared<nevo::InMemorySettings>(), executor_));
        const auto assets = std::make_shared<nevo::workspacepages::WorkspaceAssetsAppModelAdapter>(*app);
        const fs::path folder = source.path() / "handoff";
        fs::create_directories(folder / "metadata");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the export is saved.
        std::ofstream(folder / "metadata" / "manifest.json") << "{}";
        std::ofstream(folder / "signal.csv") << "t,Fp1\n0,1\n";
        nevo::LocalExportRecord record;
        record.id = nevo::Uuid::random();
        record.title = "Research Handoff";
        record.exportType = "Research Handoff";
        record.localPath = folder.string();
        record.createdAt = nevo::Timestamp::now();
        QVERIFY(app->saveProducedExport(record, folder));

        QUrl opened;
        bool opens = true;
        VerifiedShareModel share;
        share.setApplication(assets, executor_, temporary.path(), [&](const QUrl& url) {
            if (opens) opened = url;
            return opens;
        });
        share.setRecordId(text(record.id.text()));
        QCOMPARE(share.identifier(), "VerifySavedExport-" + text(record.id.text()));
        QCOMPARE(share.buttonTitle(), QStringLiteral("Verify & Share Saved Files"));
        share.verifyAndShare();
        QVERIFY(share.sharing());
        QVERIFY(share.shareUrl().toLocalFile().endsWith(".zip"));
        // The zip lies in a folder of its own, and it is this folder that is shown to the user and
        // that closeShare() removes again. The share address is no longer usable after closing.
        const fs::path snapshot = fs::path(share.shareUrl().toLocalFile().toStdString()).parent_path();
        QVERIFY(fs::exists(snapshot));
        QCOMPARE(share.showInFolder(), QString());
        QCOMPARE(opened, QUrl::fromLocalFile(text(snapshot.string())));
        // A desktop without a file manager: the popup gets the sentence to show.
        opens = false;
        QCOMPARE(
            share.showInFolder(),
            QStringLiteral("The folder could not be shown: no file manager is set up on this computer."));
        share.closeShare();
        QVERIFY(!share.sharing());
        QVERIFY(!fs::exists(snapshot));

        // One changed byte: no share, the model's message, the record marked.
        const fs::path stored =
            nevo::store::DurableExportStore(documents.path()).resolveAssetURL(app->exportRecords().front());
        // The change is made in the store's files, not in the source folder they came from. The
        // new content is exactly as long as the old, with only a 1 turned into a 2, so comparing
        // file sizes would not notice it.
        std::ofstream(stored / "signal.csv", std::ios::trunc) << "t,Fp1\n0,2\n";
        share.verifyAndShare();
        QVERIFY(!share.sharing());
        QVERIFY(!share.verifying());
        QVERIFY(!assets->activeError().empty());
        // The failed check leaves its mark on the app's own record as well as in the error text,
        // so the reason is still there after the share attempt has ended.
        QVERIFY(app->exportRecords().front().availabilityReason.has_value());
    }
};

NEVOSCAN_QTEST_MAIN(WorkspaceSectionTest)
#include "tst_workspace_overview.moc"
