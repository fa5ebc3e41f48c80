// Recording deletion: the cascade over the workspace, the refusals, the journal's order, and a
// fault or a crash at every write step followed by a fresh launch on the same folder.

#include <unistd.h>

#include <cerrno>

#include "AppModelTestSupport.h"
#include "store/IntegrityStorageError.h"
#include "store/RecordingDeletionJournalStore.h"
#include "support/SharedData.h"

namespace nevo::app::testing {
namespace {

using store::RecordingDeletionError;
using Code = RecordingDeletionError::Code;

// Fails the n-th flush to disk of the file layer (files and folders alike).
struct NthSyncFails {
    // The counter is raised before it is compared, so flushes are numbered from 1 and the initial
    // 0 matches no call.
    int failAt = 0;
    int count = 0;
    // The returned hook captures this struct by pointer and counts in it, so the struct must
    // outlive the calls it hands out. Callers declare it before the object that installs them.
    files::testing::SystemCalls calls() {
        return {.pread = {}, .fsync = [this](int fd) {
                    if (++count == failAt) {
                        // A failed fsync reports through errno and -1, so both are set; the real
                        // flush is skipped for this one call.
                        errno = EIO;
                        return -1;
                    }
                    return ::fsync(fd);
                }};
    }
};

// Turns the outcome of a deletion into a comparable value: empty when deleteRecording returns
// normally, otherwise the code of its error. Another exception type is not caught here and ends
// the test as a failure.
std::optional<Code> deletionCode(AppModel& model, const Uuid& id) {
    try {
        model.deleteRecording(id);
    } catch (const RecordingDeletionError& e) {
        return e.code();
    }
    return std::nullopt;
}

// Two recordings with files on disk and a workspace in which each kind of record has an entry tied
// to the target, in most lists beside one that is not. The tied entries must go with the target
// and the others must stay, so a cascade that removes too little or too much shows.
class Deletion : public AppModelFolder {
protected:
    Recording target, other;
    // The workspace as SetUp wrote it. Tests look up ids by position: index 0 of the runs,
    // presets, exports and projects concerns the target, index 1 does not.
    ResearchWorkspaceState workspace;
    // Lies 1000 seconds before the test clock's start, so an entry whose updatedAt was touched by
    // a deletion can be told from one left alone.
    Timestamp old = Timestamp::fromUnixSeconds(kNow - 1000);

    void SetUp() override {
        fs::remove_all(docs);  // tables run SetUp again for each row
        // A new object drops the fault, counter and step list of an earlier row. A test therefore
        // sets its fault after calling SetUp, not before.
        faults = std::make_shared<StepFaults>();
        AppModelFolder::SetUp();
        target = storedRecording("target");
        other = storedRecording("other");
        writeLibrary({target, other});
        workspace = freshWorkspace();
        auto run = [&](const Recording& r) {
            AnalysisRunRecord a;
            a.id = Uuid::random();
            a.recordingId = r.id;
            a.title = r.displayName;
            return a;
        };
        workspace.analysisRuns = {run(target), run(other)};
        // The second preset names no recording, so it belongs to nobody and has to survive the
        // deletion of either one.
        RegionPreset ofTarget, general;
        ofTarget.id = Uuid::random();
        ofTarget.name = "of target";
        ofTarget.recordingId = target.id;
        general.id = Uuid::random();
        general.name = "general";
        workspace.regionPresets = {ofTarget, general};
        PreprocessingRun prep;
        prep.id = Uuid::random();
        prep.recordingId = target.id;
        workspace.preprocessingRuns = {prep};
        ExcludedAnalysisWindow excluded;
        excluded.id = Uuid::random();
        excluded.recordingId = target.id;
        workspace.excludedWindows = {excluded};
        SavedResearchWindow saved;
        saved.id = Uuid::random();
        saved.recordingId = target.id;
        saved.label = "w";
        workspace.savedWindows = {saved};
        // One export belongs to the target and one to no recording. Both have a real file under a
        // folder named after the record's id, since the cascade has to remove the folder as well
        // as the entry.
        LocalExportRecord exportOfTarget, looseExport;
        exportOfTarget.id = Uuid::random();
        exportOfTarget.recordingId = target.id;
        exportOfTarget.localPath = "ResearchExports/" + exportOfTarget.id.text() + "/t.csv";
        exportOfTarget.assetSchemaVersion = 2;
        looseExport.id = Uuid::random();
        looseExport.localPath = "ResearchExports/" + looseExport.id.text() + "/l.csv";
        looseExport.assetSchemaVersion = 2;
        put(docs / exportOfTarget.localPath, "t");
        put(docs / looseExport.localPath, "l");
        workspace.exportRecords = {exportOfTarget, looseExport};
        // The first project refers to both recordings and to a mix of records, so a deletion must
        // thin its lists out; the second refers to the other recording alone and must keep even
        // its timestamp.
        ResearchProject uses, untouched;
        uses.id = Uuid::random();
        uses.recordingIds = {other.id, target.id};
        uses.analysisRunIds = {workspace.analysisRuns[0].id, workspace.analysisRuns[1].id};
        uses.excludedWindowIds = {excluded.id};
        uses.exportRecordIds = {exportOfTarget.id, looseExport.id};
        // This id matches no preset in the workspace. It checks that the cascade drops references
        // to what it removed, not references it merely cannot resolve.
        uses.parameterPresetIds = {Uuid::random()};
        uses.createdAt = uses.updatedAt = old;
        untouched.id = Uuid::random();
        untouched.recordingIds = {other.id};
        untouched.createdAt = untouched.updatedAt = old;
        workspace.projects = {uses, untouched};
        BatchHandoffDraft draft;
        draft.selectedRecordingIds = {target.id, other.id};
        draft.updatedAt = old;
        workspace.batchHandoffDraft = draft;
        writeWorkspace(workspace);
    }

    // The recording is either fully there (row, file, its records) or fully gone.
    void expectPresent(const AppModel& model, bool present) {
        // Reads the folder through new store objects, so the result comes from disk and is then
        // compared with the model. It expects the other recording to be still there: with one run
        // stored for each recording, the count is 2 when the target is present and 1 when it is
        // gone.
        const auto rows = store::RecordingLibrary(docs).load();
        const bool listed =
            std::any_of(rows.begin(), rows.end(), [&](const Recording& r) { return r.id == target.id; });
        EXPECT_EQ(listed, present);
        EXPECT_EQ(fs::exists(docs / target.sandboxRelativePath), present);
        for (const auto& r : rows) EXPECT_TRUE(fs::exists(docs / r.sandboxRelativePath)) << r.displayName;
        const auto w = store::ResearchWorkspaceStore(docs).load();
        EXPECT_EQ(w.analysisRuns.size(), present ? 2u : 1u);
        EXPECT_EQ(model.recordings(), rows);
        EXPECT_EQ(model.analysisRuns(), w.analysisRuns);
        // Whichever way the deletion ended, nothing of it may linger: a leftover journal would
        // block the next deletion, and a leftover parked file would mean the move was neither
        // undone nor completed.
        EXPECT_FALSE(fs::exists(journalFile()));
        EXPECT_TRUE(namesIn(docs / ".recording-trash").empty());
    }
};

// Deleting an id that is not in the library returns without an error and without touching the
// folder.
TEST_F(Deletion, AnUnknownIdWritesNothing) {
    const auto model = launch();
    const std::string library = bytesOf(libraryFile());
    const std::string ws = bytesOf(workspaceFile());
    model->deleteRecording(Uuid::random());
    EXPECT_EQ(bytesOf(libraryFile()), library);
    EXPECT_EQ(bytesOf(workspaceFile()), ws);
    EXPECT_FALSE(fs::exists(journalFile()));
    // Equal bytes alone would not reveal a rewrite with the same content. The writer keeps the
    // replaced file as .previous, and SetUp wrote the library once, so such a copy would betray a
    // second write.
    EXPECT_FALSE(fs::exists(libraryFile().string() + ".previous"));
}

TEST_F(Deletion, TheCascadeRemovesEveryRecordOfTheRecordingAndNothingElse) {
    const auto model = launch();
    model->setSelectedRecording(other);
    // Moves the clock between launch and deletion, so the timestamps checked below can come from
    // the deletion alone.
    clockSeconds = kNow + 5;
    model->deleteRecording(target.id);
    const Timestamp at = Timestamp::fromUnixSeconds(kNow + 5);

    EXPECT_EQ(model->recordings(), std::vector<Recording>{other});
    EXPECT_EQ(model->selectedRecording(), other);
    ASSERT_EQ(model->analysisRuns().size(), 1u);
    EXPECT_EQ(model->analysisRuns()[0].recordingId, other.id);
    ASSERT_EQ(model->regionPresets().size(), 1u);
    EXPECT_EQ(model->regionPresets()[0].name, "general");
    EXPECT_TRUE(model->preprocessingRuns().empty());
    EXPECT_TRUE(model->excludedWindows().empty());
    EXPECT_TRUE(model->savedWindows().empty());
    ASSERT_EQ(model->exportRecords().size(), 1u);
    EXPECT_EQ(model->exportRecords()[0].id, workspace.exportRecords[1].id);

    const auto& uses = model->researchProjects()[0];
    EXPECT_EQ(uses.recordingIds, std::vector<Uuid>{other.id});
    EXPECT_EQ(uses.analysisRunIds, std::vector<Uuid>{workspace.analysisRuns[1].id});
    EXPECT_TRUE(uses.excludedWindowIds.empty());
    EXPECT_EQ(uses.exportRecordIds, std::vector<Uuid>{workspace.exportRecords[1].id});
    EXPECT_EQ(uses.parameterPresetIds, workspace.projects[0].parameterPresetIds);
    EXPECT_EQ(uses.updatedAt, at);
    // The second project lost no reference, so its timestamp stays at the old value although the
    // workspace around it was rewritten.
    EXPECT_EQ(model->researchProjects()[1].updatedAt, old);
    ASSERT_TRUE(model->batchHandoffDraft());
    EXPECT_EQ(model->batchHandoffDraft()->selectedRecordingIds, std::vector<Uuid>{other.id});
    EXPECT_EQ(model->batchHandoffDraft()->updatedAt, at);

    // The disk holds exactly what the model shows; the export folder of the recording went with
    // it, the other stayed.
    EXPECT_EQ(store::ResearchWorkspaceStore(docs).load(), model->workspaceDocument());
    expectPresent(*model, false);
    EXPECT_FALSE(fs::exists(docs / "ResearchExports" / workspace.exportRecords[0].id.text()));
    EXPECT_TRUE(fs::exists(docs / workspace.exportRecords[1].localPath));
    EXPECT_TRUE(fs::exists(docs / other.sandboxRelativePath));

    // Deleting the target above left the selection on the other recording; deleting the selected
    // recording itself has to clear it.
    model->setSelectedRecording(other);
    model->deleteRecording(other.id);
    EXPECT_FALSE(model->selectedRecording());
}

// With no file to move, the sequence has seven steps instead of nine: "park" and "remove parked"
// drop out, and the rest keep their order. The missing file is no reason to refuse the deletion.
TEST_F(Deletion, ARecordingWhoseFileIsAlreadyMissingIsDeletedWithoutParking) {
    fs::remove(docs / target.sandboxRelativePath);
    const auto model = launch(faultyServices());
    model->deleteRecording(target.id);
    EXPECT_EQ(faults->steps, (std::vector<std::string>{"library", "workspace", "journal prepared", "library",
                                                       "workspace", "journal committed", "journal clear"}));
    EXPECT_EQ(model->recordings(), std::vector<Recording>{other});
}

// The numbers used as failAt in the tests below count along this list: 1 and 2 write the old
// documents, 3 the prepared journal, 4 parks the file, 5 and 6 write the new documents, 7 marks
// the journal committed, 8 removes the parked file and 9 clears the journal. Inserting or moving a
// step shifts those tables.
TEST_F(Deletion, TheStepsRunInTheJournalsOrder) {
    const auto model = launch(faultyServices());
    model->deleteRecording(target.id);
    EXPECT_EQ(faults->steps,
              (std::vector<std::string>{"library", "workspace", "journal prepared", "park", "library",
                                        "workspace", "journal committed", "remove parked", "journal clear"}));
}

TEST_F(Deletion, ARunningBatchJobProtectsItsRecordings) {
    // Covers the three statuses that block a deletion and the five that do not. Each row starts
    // from a new folder, because the non-blocking ones really delete the target.
    for (auto status : {BatchJobStatus::queued, BatchJobStatus::running, BatchJobStatus::cancelling,
                        BatchJobStatus::completed, BatchJobStatus::partial, BatchJobStatus::failed,
                        BatchJobStatus::cancelled, BatchJobStatus::interrupted}) {
        SetUp();
        BatchHandoffJob job;
        job.status = status;
        job.recordings = {target};
        ResearchWorkspaceState w = workspace;
        w.batchJobs = {job};
        writeWorkspace(w);
        const auto model = launch();
        // The launch marks jobs that were running as interrupted: put the status back in memory.
        ResearchWorkspaceState live = model->workspaceDocument();
        live.batchJobs[0].status = status;
        model->publishWorkspace(live);
        const bool active = status == BatchJobStatus::queued || status == BatchJobStatus::running ||
                            status == BatchJobStatus::cancelling;
        if (active) {
            // This refusal is an IntegrityStorageError and carries no deletion code, so
            // deletionCode would not catch it and the message is compared instead.
            try {
                model->deleteRecording(target.id);
                ADD_FAILURE() << toRaw(status);
            } catch (const store::IntegrityStorageError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Saved asset unavailable: cancel the running batch job before deleting its source "
                          "recording");
            }
            EXPECT_EQ(model->recordings().size(), 2u);
        } else {
            model->deleteRecording(target.id);
            EXPECT_EQ(model->recordings().size(), 1u) << toRaw(status);
            // A job that no longer runs keeps its own copy of the recording: the cascade leaves
            // the job history alone.
            EXPECT_EQ(model->batchJobs()[0].recordings, std::vector<Recording>{target});
        }
    }
}

TEST_F(Deletion, AnEmptyPresetListIsWrittenAsTheDefaultPreset) {
    const auto model = launch();
    ResearchWorkspaceState w = model->workspaceDocument();
    // The empty list exists in the model's state while the file still holds what SetUp wrote, so
    // the presets read back below come from the deletion's own writes.
    w.parameterPresets.clear();
    model->publishWorkspace(w);
    model->deleteRecording(target.id);
    const auto onDisk = store::ResearchWorkspaceStore(docs).load();
    ASSERT_EQ(onDisk.parameterPresets.size(), 1u);
    EXPECT_EQ(onDisk.parameterPresets[0].name, "Default Welch 50%");
    // The deletion writes the workspace twice, first the old state and then the new one, so
    // .previous holds the first of these. It must carry the default preset too, not the empty
    // list.
    const auto previous =
        store::decodeDocument<ResearchWorkspaceState>(bytesOf(workspaceFile().string() + ".previous"));
    ASSERT_EQ(previous.parameterPresets.size(), 1u);  // the old workspace written before the commit
}

TEST_F(Deletion, RefusalsChangeNothing) {
    {
        // An unreadable journal found at launch puts the model into recovery, and deletions are
        // refused from then on. The inner block destroys that model before the next launch.
        put(journalFile(), "{");
        const auto blocked = launch();
        EXPECT_EQ(deletionCode(*blocked, target.id), Code::recoveryPending);
        fs::remove(journalFile());
    }
    const auto model = launch();
    // Here the launch saw a clean folder and the journal appears afterwards. The refusal then has
    // the same code as a fault at step 3, where the deletion saves its own journal.
    put(journalFile(), "{");
    EXPECT_EQ(deletionCode(*model, target.id), Code::journalPersistenceFailed);
    fs::remove(journalFile());

    Recording escaping = target;
    // The path climbs out of the Documents folder. Updating the recording accepts it, so the
    // deletion itself has to refuse, and it does so before a journal exists.
    escaping.sandboxRelativePath = "../../elsewhere.edf";
    ASSERT_TRUE(model->updateRecording(escaping));
    EXPECT_EQ(deletionCode(*model, target.id), Code::fileResolutionFailed);
    EXPECT_EQ(model->recordings().size(), 2u);
    EXPECT_FALSE(fs::exists(journalFile()));
}

// A fault at one write step, reported by its own error; the model stays as it was, and a fresh
// launch on the folder shows the recording either whole or gone.
TEST_F(Deletion, AFaultAtEveryStepIsRolledBackOrFinished) {
    // Steps 1 to 3 fail with the code of the document being written. From 4 to 8 the single fault
    // leaves the rollback able to run, even at 8 where the journal already says committed, and the
    // recording stays. At 9 only the clearing of the journal is left, so the deletion counts as
    // done.
    const std::vector<std::pair<int, Code>> table = {
        {1, Code::libraryPersistenceFailed},
        {2, Code::workspacePersistenceFailed},
        {3, Code::journalPersistenceFailed},
        {4, Code::commitFailed},
        {5, Code::commitFailed},
        {6, Code::commitFailed},
        {7, Code::commitFailed},
        {8, Code::commitFailed},
        {9, Code::committedRecoveryPending},
    };
    for (const auto& [step, code] : table) {
        SetUp();
        faults->failAt = step;
        faults->count = 0;
        // The launch through the faulty services adds no step of its own, so counting from zero
        // here makes step 1 the deletion's first write.
        faults->steps.clear();
        const auto model = launch(faultyServices());
        EXPECT_EQ(deletionCode(*model, target.id), code) << step;
        const bool committed = code == Code::committedRecoveryPending;
        EXPECT_EQ(model->recordings().size(), committed ? 1u : 2u) << step;
        if (committed) {
            // The target has already left the model, and an unknown id would normally return
            // without an error. The refusal shows that the pending journal is checked before the
            // id is looked up.
            EXPECT_EQ(deletionCode(*model, target.id), Code::recoveryPending);
        }
        faults->failAt = 0;
        const auto relaunched = launch();
        EXPECT_FALSE(relaunched->libraryRecoveryRequired()) << step;
        EXPECT_FALSE(relaunched->workspaceRecoveryRequired()) << step;
        SCOPED_TRACE(step);
        expectPresent(*relaunched, !committed);
    }
}

// A crash at one write step: nothing after it reaches the disk, not even the rollback, and the
// next launch finishes a committed journal or rolls a prepared one back.
TEST_F(Deletion, ACrashAtEveryStepIsFinishedOrRolledBackAtTheNextLaunch) {
    // Codes 4 to 8 differ from the table above because the rollback runs into the same dead disk
    // and fails as well. The error no longer tells how the deletion will end; the journal's phase
    // on disk decides that.
    const std::vector<std::pair<int, Code>> table = {
        {1, Code::libraryPersistenceFailed}, {2, Code::workspacePersistenceFailed},
        {3, Code::journalPersistenceFailed}, {4, Code::rollbackFailed},
        {5, Code::rollbackFailed},           {6, Code::rollbackFailed},
        {7, Code::rollbackFailed},           {8, Code::rollbackFailed},
        {9, Code::committedRecoveryPending},
    };
    for (const auto& [step, code] : table) {
        SetUp();
        faults->failAt = step;
        // Sticky keeps failing after the chosen step, which is what makes the fault act like a
        // crash instead of a single error.
        faults->sticky = true;
        faults->count = 0;
        const auto model = launch(faultyServices());
        EXPECT_EQ(deletionCode(*model, target.id), code) << step;
        const auto relaunched = launch();
        EXPECT_FALSE(relaunched->libraryRecoveryRequired()) << step;
        EXPECT_FALSE(relaunched->activeError()) << step;
        SCOPED_TRACE(step);
        // At step 7 the committed phase did not reach the disk, so the prepared journal is rolled
        // back and the recording returns. At step 8 it did, so the launch completes the deletion.
        // Up to step 3 no journal was written and there is nothing to undo.
        expectPresent(*relaunched, step < 8);
    }
}

// The same over the real stores: the n-th flush to disk fails, for every n the deletion reaches.
TEST_F(Deletion, AFailedFlushAtEveryWriteLeavesAWholeState) {
    // The number of flushes is not known beforehand, so n grows until a deletion gets through
    // without an exception; that round ends the loop.
    for (int n = 1;; ++n) {
        SetUp();
        const auto model = launch();
        NthSyncFails sync;
        sync.failAt = n;
        bool failed = false;
        {
            // The failing flush is installed for the deletion alone. The inner block ends before
            // the relaunch, whose recovery needs working flushes.
            files::testing::ScopedSystemCalls faults(sync.calls());
            try {
                model->deleteRecording(target.id);
            } catch (const std::exception&) {
                failed = true;
            }
        }
        const auto relaunched = launch();
        SCOPED_TRACE(n);
        const auto rows = store::RecordingLibrary(docs).load();
        // Whether the recording survives depends on which flush failed, so the test takes the
        // answer from the disk and demands that everything else agrees with it.
        const bool present =
            std::any_of(rows.begin(), rows.end(), [&](const Recording& r) { return r.id == target.id; });
        expectPresent(*relaunched, present);
        if (!failed) {
            EXPECT_FALSE(present);
            // At least nine different flushes must have failed before this round; a hook that is
            // not reached would let n = 1 pass and prove nothing.
            EXPECT_GT(n, 9);
            break;
        }
        // Bounds the loop, which would otherwise run on if the deletion failed for every n.
        ASSERT_LT(n, 200);
    }
}

// A file that vanished while its deletion was prepared (at neither place) does not lock the
// application at every launch: the deletion is finished and the journal kept as evidence.
TEST_F(Deletion, AVanishedFileFinishesThePreparedDeletionWithANote) {
    faults->failAt = 6;  // the new workspace: the file is parked, the journal prepared
    faults->sticky = true;
    {
        const auto model = launch(faultyServices());
        EXPECT_EQ(deletionCode(*model, target.id), Code::rollbackFailed);
    }
    ASSERT_TRUE(fs::exists(journalFile()));
    const std::string journalBytes = bytesOf(journalFile());
    // Emptying the trash while the original place is vacant leaves the recording's file nowhere,
    // so the prepared journal can no longer be rolled back.
    for (const auto& name : namesIn(docs / ".recording-trash")) fs::remove(docs / ".recording-trash" / name);
    ASSERT_FALSE(fs::exists(docs / target.sandboxRelativePath));

    const auto relaunched = launch();
    EXPECT_FALSE(relaunched->libraryRecoveryRequired());
    EXPECT_FALSE(relaunched->workspaceRecoveryRequired());
    ASSERT_TRUE(relaunched->activeError());
    // rfind with position 0 matches at the start only, so this checks that the message begins with
    // the note and leaves the rest of its text open.
    EXPECT_EQ(relaunched->activeError()->rfind(messages::vanishedFileDeletionFinished, 0), 0u);
    expectPresent(*relaunched, false);
    std::vector<std::string> evidence;
    for (const auto& name : namesIn(docs / "Recovery"))
        if (name.rfind("recording-deletion-transaction.json.file-missing.", 0) == 0) evidence.push_back(name);
    ASSERT_EQ(evidence.size(), 1u);
    // The evidence is the journal byte for byte as the crash left it, while expectPresent has just
    // confirmed that the journal itself is gone.
    EXPECT_EQ(bytesOf(docs / "Recovery" / evidence[0]), journalBytes);

    // The note is given once: with the journal out of the way, the following launch has nothing to
    // report.
    const auto again = launch();
    EXPECT_FALSE(again->activeError());
}

TEST_F(Deletion, AJournalLeftBehindRefusesTheNextDeletionUntilRelaunch) {
    // Not sticky: the deletion is complete except for its journal, and the refusal of the second
    // deletion comes from that leftover, not from another fault.
    faults->failAt = 9;  // clearing the journal
    const auto model = launch(faultyServices());
    EXPECT_EQ(deletionCode(*model, target.id), Code::committedRecoveryPending);
    EXPECT_EQ(model->recordings(), std::vector<Recording>{other});
    EXPECT_EQ(deletionCode(*model, other.id), Code::recoveryPending);
    EXPECT_EQ(model->recordings(), std::vector<Recording>{other});
}

// The recordings nobody here wrote: each is read through the header cache, then a crash at every
// step of its deletion leaves it byte for byte in place or gone, never a row without its file.
TEST_F(Deletion, ExternalRecordingsSurviveACrashAtEveryStepByteForByte) {
    NEVOSCAN_REQUIRE_EXTERNAL();
    int files = 0;
    for (const auto& entry : fs::directory_iterator(nevo::testing::externalDir())) {
        const std::string ext = entry.path().extension().string();
        // The comparison is case-sensitive, so a file ending in .EDF is passed over.
        if (ext != ".edf" && ext != ".bdf") continue;
        ++files;
        const std::string original = bytesOf(entry.path());
        for (int step = 1; step <= 9; ++step) {
            SetUp();
            // Puts the external file in the place of the target's stored one before the launch,
            // under the same name, so library and workspace need no change.
            fs::copy_file(entry.path(), docs / target.sandboxRelativePath,
                          fs::copy_options::overwrite_existing);
            faults->failAt = step;
            faults->sticky = true;
            {
                const auto model = launch(faultyServices());
                const EDFHeader header = model->header(target);
                EXPECT_GT(header.numberOfSignals, 0) << entry.path();
                // Any exception will do here; the codes for each step are pinned by the crash test
                // above.
                EXPECT_ANY_THROW(model->deleteRecording(target.id));
            }
            const auto relaunched = launch();
            SCOPED_TRACE(entry.path().filename().string() + " step " + std::to_string(step));
            expectPresent(*relaunched, step < 8);
            if (step < 8) {
                // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole
                // recordings, which EXPECT_EQ would do.
                EXPECT_TRUE(bytesOf(docs / target.sandboxRelativePath) == original);
            }
        }
    }
    // A folder without a matching file would skip the whole loop, and the test would pass without
    // having checked anything.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace nevo::app::testing
