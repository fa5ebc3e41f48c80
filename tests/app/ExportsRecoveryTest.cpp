// Saved exports (commit, record, open, verify and the availability marks) and the two recovery
// actions.

#include "AppModelTestSupport.h"
#include "export/engine/RecordingExports.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/handoff/HandoffFixture.h"
#include "export/handoff/ResearchHandoff.h"
#include "store/DurableExportStore.h"
#include "store/VerifiedDocuments.h"
#include "support/FileFaults.h"

namespace nevo::app::testing {
namespace {

// Holds background jobs until run() is called, so a caller can cancel in between; run() goes on
// until no job is left (a saved export's workspace write is a job of its own).
struct ManualExecutor : Executor {
    std::vector<std::function<void()>> background;
    // Runs the job at once on the caller's stack, so whatever a background job posts back has
    // happened by the time run() returns.
    void postToMain(std::function<void()> job) override { job(); }
    void runInBackground(std::function<void()> job) override { background.push_back(std::move(job)); }
    void run() {
        while (!background.empty()) {
            // The queue is moved out before it is run because a job may queue another one, and
            // growing the vector under the loop would invalidate its iterators. New jobs land in
            // the emptied queue and are taken by the next round.
            auto jobs = std::move(background);
            background.clear();
            for (auto& j : jobs) j();
        }
    }
    // A job never run holds a share of this executor (it posts its end through it): dropping
    // them at the end of a test breaks that circle.
    void drop() { std::vector<std::function<void()>>().swap(background); }
};

// A model whose background work stands still until the test calls run(). Between a call and run()
// a test can look at what is already visible in memory, cancel, or destroy the model.
class Exports : public AppModelFolder {
protected:
    std::unique_ptr<AppModel> model = nullptr;
    std::shared_ptr<ManualExecutor> manual = std::make_shared<ManualExecutor>();
    // Initialised from docs, which belongs to the base class and is therefore already constructed.
    fs::path produced = docs / "Produced" / "figure.png";  // the store copies from inside its folder

    void SetUp() override {
        AppModelFolder::SetUp();
        put(produced, "png bytes");
        auto s = standardServices();
        s.executor = manual;
        model = launch(std::move(s));
    }
    // The model goes first, then the jobs that were not run, and the base class cleans up last.
    // The jobs have to be dropped by hand because they and the executor keep each other alive.
    void TearDown() override {
        model.reset();
        manual->drop();
        AppModelFolder::TearDown();
    }
    // A record as it looks before saving: a new id on every call, the absolute path of the
    // produced file, and no schema version or integrity data. Two calls therefore give two
    // separate exports of the same file.
    LocalExportRecord pending() const {
        LocalExportRecord r;
        r.id = Uuid::random();
        r.title = "Figure";
        r.exportType = "Figure";
        r.localPath = produced.string();
        r.createdAt = Timestamp::fromUnixSeconds(kNow);
        return r;
    }
    // Lists the folders on disk, so a test can tell a copy left behind from a record that is
    // merely missing in the model.
    std::vector<std::string> exportFolders() const { return namesIn(docs / "ResearchExports"); }
};

TEST_F(Exports, ASavedExportIsCommittedAndRecordedAtTheFront) {
    const LocalExportRecord first = pending();
    ASSERT_TRUE(model->saveExportRecord(first));
    ASSERT_TRUE(model->saveExportRecord(pending()));
    ASSERT_EQ(model->exportRecords().size(), 2u);
    // Index 1 is the first export, since the later one was put in front of it.
    const LocalExportRecord durable = model->exportRecords()[1];
    EXPECT_EQ(durable.id, first.id);
    EXPECT_EQ(durable.assetSchemaVersion, 2);
    // Saving replaces the absolute source path by one relative to the Documents folder, built from
    // the record's id and the file's own name.
    EXPECT_EQ(durable.localPath, "ResearchExports/" + first.id.text() + "/figure.png");
    manual->run();  // the document's write, on the background side
    EXPECT_EQ(store::ResearchWorkspaceStore(docs).load().exportRecords, model->exportRecords());

    // The same id again replaces that record and moves it to the front.
    LocalExportRecord again = first;
    // Starts from the unsaved form, which still points at the produced file, and not from the
    // durable record. The count stays at 2 and the entry moves from index 1 to 0.
    again.title = "Figure, again";
    ASSERT_TRUE(model->saveExportRecord(again));
    ASSERT_EQ(model->exportRecords().size(), 2u);
    EXPECT_EQ(model->exportRecords()[0].id, first.id);
}

// The engines write their exports under the private temporary export folder and hand over that
// location: a file (a table) and a folder (a Research Handoff) are committed from there, in both
// kinds of save. A location anywhere else outside the Documents folder stays refused, and so does
// one that leaves the export folder through a symbolic link.
TEST_F(Exports, WhatTheEnginesProduceIsSavedFromTheirTemporaryFolder) {
    namespace engine = ResearchExportEngine;
    // Builds the record from what the engine reports, with the artifact's absolute temporary path
    // as the source.
    const auto recordOf = [](const ResearchExportArtifact& artifact) {
        LocalExportRecord r;
        r.id = Uuid::random();
        r.title = artifact.title;
        r.exportType = artifact.title;
        r.localPath = artifact.url.string();
        r.createdAt = Timestamp::fromUnixSeconds(kNow);
        return r;
    };
    const ResearchExportArtifact table = engine::exportAnnotationCSV(nevo::testing::handoffRecording());
    const LocalExportRecord tableRecord = recordOf(table);
    ASSERT_TRUE(model->saveExportRecord(tableRecord)) << model->activeError().value_or("");
    const LocalExportRecord savedTable = model->exportRecords()[0];
    EXPECT_EQ(savedTable.localPath,
              "ResearchExports/" + tableRecord.id.text() + "/" + table.url.filename().string());
    // verify returns the location of the files it checked, which has to be the copy inside the
    // Documents folder and not the engine's temporary file.
    EXPECT_EQ(fs::path(docs / savedTable.localPath), store::DurableExportStore(docs).verify(savedTable));

    const ResearchExportArtifact handoff = engine::generateResearchHandoff(
        nevo::testing::handoffRecording(), nevo::testing::handoffWindow(), {});
    // Optional, so a callback that was not called differs from one that reported false.
    std::optional<bool> saved;
    model->saveExportRecordInBackground(recordOf(handoff), {}, [&](bool ok) { saved = ok; });
    manual->run();
    ASSERT_EQ(saved, true) << model->activeError().value_or("");
    const LocalExportRecord savedHandoff = model->exportRecords()[0];
    ASSERT_TRUE(savedHandoff.integrity);
    // The handoff is a folder, and its integrity data has one entry per file, keyed by the path
    // inside that folder.
    EXPECT_TRUE(savedHandoff.integrity->contains("metadata/manifest.json"));
    EXPECT_NO_THROW(store::DurableExportStore(docs).verify(savedHandoff));

    const fs::path elsewhere = temp.path() / "elsewhere.csv";
    put(elsewhere, "a,b\n");
    const fs::path link = engine::temporaryDirectory() / ("link-" + Uuid::random().text() + ".csv");
    // The link's own path lies inside the export folder while its target does not. A check of the
    // path's text would let it through, so it has to be resolved before the decision.
    fs::create_symlink(elsewhere, link);
    for (const fs::path& refused : {elsewhere, link}) {
        LocalExportRecord r = tableRecord;
        // A new id for each attempt keeps it from counting as a replacement of the table saved
        // above.
        r.id = Uuid::random();
        r.localPath = refused.string();
        EXPECT_FALSE(model->saveExportRecord(r)) << refused;
        EXPECT_EQ(model->activeError()->rfind(messages::exportGeneratedNotSaved, 0), 0u) << refused;
    }
    fs::remove(link);
    EXPECT_EQ(model->exportRecords().size(), 2u);
    // The two accepted exports account for both folders, so the refused ones left nothing on disk.
    EXPECT_EQ(exportFolders().size(), 2u);
}

TEST_F(Exports, NoExportIsSavedWhileTheWorkspaceNeedsRecovery) {
    // The workspace is damaged before a second model is launched on the folder; the fixture's own
    // model was loaded earlier and is not blocked.
    put(workspaceFile(), "{");
    const auto blocked = launch();
    EXPECT_FALSE(blocked->saveExportRecord(pending()));
    EXPECT_EQ(blocked->activeError(), std::string(messages::recoverBeforeExport));
    // Starts as true, so the false checked below proves that the refusal reached the callback.
    bool result = true;
    blocked->saveExportRecordInBackground(pending(), {}, [&](bool saved) { result = saved; });
    EXPECT_FALSE(result);
    EXPECT_TRUE(exportFolders().empty());
}

TEST_F(Exports, AFailedWorkspaceWriteRemovesTheNewFolderAgain) {
    const LocalExportRecord r = pending();
    // Only the workspace write fails, after the store committed the copy.
    auto s = standardServices();
    // This model gets the standard services without the manual executor, and the failed write
    // shows directly in the return value of the save.
    s.workspaceStore = std::make_shared<FaultyWorkspace>(docs, faults);
    faults->failAt = 1;
    const auto failing = launch(std::move(s));
    EXPECT_FALSE(failing->saveExportRecord(r));
    EXPECT_EQ(failing->activeError()->rfind(messages::changesNotSaved, 0), 0u);
    // The copy had been committed before the write failed. Both the folder and the record in
    // memory must be withdrawn, otherwise the disk would keep an asset that no record names.
    EXPECT_TRUE(exportFolders().empty());
    EXPECT_TRUE(failing->exportRecords().empty());
}

TEST_F(Exports, AProducedAssetOutsideTheDocumentsIsCopiedInAndRemovedAgainWhenNotRecorded) {
    const fs::path outside = temp.path() / "Temporary" / "rec-time-domain.csv";
    put(outside, "csv bytes");
    LocalExportRecord r = pending();
    // The file lies beside the Documents folder and not under the engines' temporary folder, so
    // neither accepted source covers it. saveProducedExport takes the location as an argument of
    // its own.
    r.localPath = outside.string();
    EXPECT_FALSE(model->saveExportRecord(r));  // the plain save reads only inside the Documents
    ASSERT_TRUE(model->saveProducedExport(r, outside));
    EXPECT_EQ(model->exportRecords().front().localPath,
              "ResearchExports/" + r.id.text() + "/rec-time-domain.csv");
    EXPECT_EQ(bytesOf(docs / model->exportRecords().front().localPath), "csv bytes");

    auto s = standardServices();
    s.workspaceStore = std::make_shared<FaultyWorkspace>(docs, faults);
    faults->failAt = 1;
    const auto failing = launch(std::move(s));
    LocalExportRecord again = pending();
    EXPECT_FALSE(failing->saveProducedExport(again, outside));
    // Looks at the folder of this id alone, because the export saved above still has its own.
    EXPECT_FALSE(fs::exists(docs / "ResearchExports" / again.id.text()));
}

// The cancellation arrives after the job was queued and before it runs. The save ends with false
// and a message naming the cancellation, and it leaves neither a folder nor a record.
TEST_F(Exports, ABackgroundSaveCancelledAfterTheCopyIsNotRecorded) {
    CancellationSource caller;
    std::optional<bool> result;
    model->saveExportRecordInBackground(pending(), caller.token(), [&](bool saved) { result = saved; });
    ASSERT_EQ(manual->background.size(), 1u);
    caller.cancel();  // the store sees it before its first chunk
    manual->run();
    EXPECT_EQ(result, false);
    EXPECT_EQ(model->activeError(), std::string(messages::exportNotSavedPrefix) + CancelledError().what());
    EXPECT_TRUE(exportFolders().empty());
    EXPECT_TRUE(model->exportRecords().empty());

    // A cancelled save must not spoil the next one: the same model saves a new export normally
    // with a token that is not cancelled.
    model->setActiveError(std::nullopt);
    result.reset();
    model->saveExportRecordInBackground(pending(), {}, [&](bool saved) { result = saved; });
    manual->run();
    EXPECT_EQ(result, true);
    EXPECT_EQ(model->exportRecords().size(), 1u);
}

// Both jobs are queued while the model lives and run after it is gone. They must not reach into
// the destroyed model, and their callbacks stay silent.
TEST_F(Exports, ABackgroundSaveOrCheckEndsQuietlyOnceTheModelIsGone) {
    ASSERT_TRUE(model->saveExportRecord(pending()));
    manual->run();
    const LocalExportRecord saved = model->exportRecords()[0];
    int calls = 0;
    model->saveExportRecordInBackground(pending(), {}, [&](bool) { ++calls; });
    model->verifiedExportURL(saved, {}, [&](std::optional<fs::path>) { ++calls; });
    ASSERT_EQ(manual->background.size(), 2u);
    model.reset();
    manual->run();
    EXPECT_EQ(calls, 0);
}

TEST_F(Exports, OpeningAndVerifyingMarkEveryRecordSharingTheFiles) {
    ASSERT_TRUE(model->saveExportRecord(pending()));
    LocalExportRecord durable = model->exportRecords()[0];
    // Three records with the same path: the saved one, a second that also shares its schema
    // version, and a third without a version. The third shows that an equal path alone does not
    // make a record share the asset.
    LocalExportRecord sharing = durable;
    sharing.id = Uuid::random();
    LocalExportRecord unrelated = durable;
    unrelated.id = Uuid::random();
    unrelated.assetSchemaVersion.reset();
    ASSERT_TRUE(model->updateWorkspace([&](ResearchWorkspaceState& d) {
        d.exportRecords.push_back(sharing);
        d.exportRecords.push_back(unrelated);
    }));
    // No record carries a mark yet, so opening gives the absolute path of the copy.
    EXPECT_EQ(model->savedExportURL(durable), docs / durable.localPath);

    // A changed asset: every record sharing it is marked with the store's reason.
    put(docs / durable.localPath, "changed");
    // The outer optional says whether the callback ran, the inner one whether a usable location
    // came with it. A plain optional would mix up "not called" and "refused".
    std::optional<std::optional<fs::path>> url;
    model->verifiedExportURL(durable, {}, [&](std::optional<fs::path> u) { url = u; });
    manual->run();
    ASSERT_TRUE(url);
    EXPECT_FALSE(*url);
    const auto& marked = model->exportRecords();
    // The user sees the same text that is stored in the record as its mark.
    EXPECT_EQ(model->activeError(), marked[0].availabilityReason);
    EXPECT_NE(marked[0].availabilityReason.value_or("").find(store::exportfailure::checksumDiffers),
              std::string::npos)
        << marked[0].availabilityReason.value_or("");
    EXPECT_EQ(marked[1].availabilityReason, marked[0].availabilityReason);
    // The record without a schema version keeps its state, although its path points at the changed
    // file.
    EXPECT_FALSE(marked[2].availabilityReason);

    // Marked: opening refuses even when the files are back; verification clears every mark.
    put(docs / durable.localPath, "png bytes");
    model->setActiveError(std::nullopt);
    // Opening goes by the mark and does not check the files again; that is left to verification,
    // which alone lifts the mark here.
    EXPECT_FALSE(model->savedExportURL(marked[0]));
    EXPECT_EQ(model->activeError(), std::string(messages::savedAssetUnavailable));
    url.reset();
    model->verifiedExportURL(marked[0], {}, [&](std::optional<fs::path> u) { url = u; });
    manual->run();
    ASSERT_TRUE(url && *url);
    EXPECT_EQ(**url, docs / durable.localPath);
    for (const auto& r : model->exportRecords()) EXPECT_FALSE(r.availabilityReason);
    // The lifted marks must also be on disk, or the next launch would bring them back.
    EXPECT_EQ(store::ResearchWorkspaceStore(docs).load().exportRecords, model->exportRecords());
}

TEST_F(Exports, ACancelledVerificationChangesNothing) {
    ASSERT_TRUE(model->saveExportRecord(pending()));
    const auto before = model->exportRecords();
    // The changed file would normally earn the record a mark, so an unchanged list shows that the
    // cancelled check was really dropped.
    put(docs / before[0].localPath, "changed");
    CancellationSource caller;
    std::optional<std::optional<fs::path>> url;
    model->verifiedExportURL(before[0], caller.token(), [&](std::optional<fs::path> u) { url = u; });
    caller.cancel();
    manual->run();
    // The caller still gets its answer, an empty location, and no error is shown for a
    // cancellation it asked for itself.
    ASSERT_TRUE(url);
    EXPECT_FALSE(*url);
    EXPECT_EQ(model->exportRecords(), before);
    EXPECT_FALSE(model->activeError());
}

// ---- recovery actions ----------------------------------------------------------------------

class Recovery : public AppModelFolder {};

TEST_F(Recovery, RetryKeepsTheFlagsWhileTheLibraryStillCannotBeRead) {
    put(libraryFile(), "{bad");
    put(workspaceFile(), "{bad");
    const auto model = launch();
    ASSERT_TRUE(model->libraryRecoveryRequired() && model->workspaceRecoveryRequired());
    // A missing workspace file is no error and loads as a fresh workspace, so from here on the
    // library alone stands in the way.
    fs::remove(workspaceFile());
    model->retryLoadingSavedData();
    // The flags fall together: the workspace part of the retry succeeded, yet its flag stays up
    // until the library can be read as well.
    EXPECT_TRUE(model->libraryRecoveryRequired());
    EXPECT_TRUE(model->workspaceRecoveryRequired());
    ASSERT_TRUE(model->activeError());
    EXPECT_EQ(model->activeError()->rfind(messages::savedDataStillUnreadable, 0), 0u);
    EXPECT_EQ(model->analysisParameterPresets().size(), 1u);  // the workspace step stays done

    fs::remove(libraryFile());  // the writer refuses to replace an unreadable document
    writeLibrary({storedRecording("back")});
    model->retryLoadingSavedData();
    EXPECT_FALSE(model->libraryRecoveryRequired());
    EXPECT_FALSE(model->workspaceRecoveryRequired());
    EXPECT_FALSE(model->activeError());
    EXPECT_EQ(model->recordings().size(), 1u);
}

TEST_F(Recovery, RestoreReplacesOnlyADocumentThatFailsToDecode) {
    const Recording older = storedRecording("older");
    const Recording newer = storedRecording("newer");
    writeLibrary({older});
    writeLibrary({older, newer});  // recordings.json.previous holds only the older list
    ResearchWorkspaceState w = freshWorkspace();
    writeWorkspace(w);
    // The last write has one project, and its .previous copy has none. An empty project list after
    // the restore therefore identifies the backup as the source.
    w.projects = {ResearchProject{}};
    writeWorkspace(w);
    put(workspaceFile(), "{damaged");
    put(journalFile(), "{");  // both flags, though recordings.json is readable
    const auto model = launch();
    ASSERT_TRUE(model->libraryRecoveryRequired() && model->workspaceRecoveryRequired());
    // A journal takes precedence over the backups in this action, as the last test shows, so the
    // unreadable one is removed before the restore.
    fs::remove(journalFile());

    model->restorePreviousKnownGoodBackup();
    EXPECT_FALSE(model->libraryRecoveryRequired());
    EXPECT_FALSE(model->workspaceRecoveryRequired());
    EXPECT_FALSE(model->activeError());
    EXPECT_EQ(model->recordings().size(), 2u);       // the readable library was kept, not its older copy
    EXPECT_TRUE(model->researchProjects().empty());  // the damaged workspace came from .previous
    // Restoring must not destroy the damaged document: its bytes are kept in the Recovery folder
    // under a name that tells which action put them there.
    bool keptDamaged = false;
    for (const auto& name : namesIn(docs / "Recovery"))
        if (name.rfind("research_workspace.json.before-explicit-restore.", 0) == 0)
            keptDamaged = bytesOf(docs / "Recovery" / name) == "{damaged";
    EXPECT_TRUE(keptDamaged);
}

// With no backup to fall back on, the restore changes nothing: the flag stays up, the unreadable
// file keeps its bytes, and the message gives the reason.
TEST_F(Recovery, RestoreWithoutAPreviousCopyReportsIt) {
    put(libraryFile(), "{bad");
    const auto model = launch();
    model->restorePreviousKnownGoodBackup();
    EXPECT_TRUE(model->libraryRecoveryRequired());
    EXPECT_EQ(model->activeError(), std::string(messages::recoveryIncomplete) + "Saved asset unavailable: " +
                                        std::string(store::kNoPreviousBackupSentence));
    EXPECT_EQ(bytesOf(libraryFile()), "{bad");
}

TEST_F(Recovery, RestoreWithAPendingJournalFinishesTheDeletionInstead) {
    const Recording r = storedRecording("r");
    writeLibrary({r});
    // The second write leaves a .previous library with one row. If the restore took the backup,
    // the model would show 1 recording in the end and not 2.
    writeLibrary({r, storedRecording("s")});
    put(workspaceFile(), "{damaged");
    const auto model = launch();
    ASSERT_TRUE(model->workspaceRecoveryRequired());
    // A committed journal that deletes nothing but rewrites the workspace.
    RecordingDeletionJournal journal;
    // The journal is saved after the launch, because a launch would have finished it on its own.
    // Its recordingId matches no row, so completing it leaves the library as it is.
    journal.id = Uuid::random();
    journal.recordingId = Uuid::random();
    // The committed phase makes recovery go forward to the new documents instead of back to the
    // old ones, and that writes a readable workspace in place of the damaged one.
    journal.phase = store::RecordingDeletionJournalPhase::committed;
    journal.oldRecordings = journal.newRecordings = store::RecordingLibrary(docs).load();
    journal.oldWorkspace = journal.newWorkspace = freshWorkspace();
    journal.createdAt = Timestamp::fromUnixSeconds(kNow);
    fs::remove(workspaceFile());  // the verified writer refuses to write over a damaged file
    RecordingDeletionJournalStore(docs).save(journal);
    model->restorePreviousKnownGoodBackup();
    EXPECT_FALSE(model->workspaceRecoveryRequired());
    EXPECT_FALSE(fs::exists(journalFile()));
    EXPECT_EQ(model->recordings().size(), 2u);
    EXPECT_FALSE(fs::exists(workspaceFile().string() + ".previous"));  // no backup was restored
}

}  // namespace
}  // namespace nevo::app::testing
