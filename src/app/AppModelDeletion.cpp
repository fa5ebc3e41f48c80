// Deleting a stored recording: one journalled transaction over recordings.json, the workspace
// document and the recording's file. Nothing is removed before a journal holding the complete
// old and new state is on disk; the file is parked until the new state is written; a failure on
// the way is rolled back at once from the journal, and a crash is finished or rolled back by the
// next launch (finishInterruptedDeletion).

#include <algorithm>
#include <set>

#include "app/AppModel.h"
#include "store/DurableExportStore.h"
#include "store/IntegrityStorageError.h"

namespace nevo::app {

namespace {

using store::RecordingDeletionError;

// The workspace without every record of the deleted recording.
ResearchWorkspaceState cascade(ResearchWorkspaceState d, const Uuid& id, Timestamp at) {
    d.schemaVersion = 2;
    // The ids are gathered before anything is erased, because projects refer to runs, windows and
    // exports by id alone. Once the records are gone, nothing would show which of those ids
    // belonged to the recording.
    std::set<Uuid> runIds, windowIds, exportIds;
    for (const auto& r : d.analysisRuns)
        if (r.recordingId == id) runIds.insert(r.id);
    for (const auto& w : d.excludedWindows)
        if (w.recordingId == id) windowIds.insert(w.id);
    for (const auto& e : d.exportRecords)
        if (e.recordingId == id) exportIds.insert(e.id);
    std::erase_if(d.analysisRuns, [&](const AnalysisRunRecord& r) { return r.recordingId == id; });
    std::erase_if(d.regionPresets, [&](const RegionPreset& p) { return p.recordingId == id; });
    std::erase_if(d.preprocessingRuns, [&](const PreprocessingRun& r) { return r.recordingId == id; });
    std::erase_if(d.excludedWindows, [&](const ExcludedAnalysisWindow& w) { return w.recordingId == id; });
    std::erase_if(d.exportRecords, [&](const LocalExportRecord& e) { return e.recordingId == id; });
    std::erase_if(d.savedWindows, [&](const SavedResearchWindow& w) { return w.recordingId == id; });
    for (auto& p : d.projects) {
        // Each erase returns how many entries it dropped, and the sum decides whether the project
        // counts as changed. A project listing the recording and two of its runs gets 1 + 2 = 3
        // and the new timestamp; one that loses nothing keeps its old one.
        std::size_t lost = std::erase(p.recordingIds, id);
        lost += std::erase_if(p.analysisRunIds, [&](const Uuid& x) { return runIds.contains(x); });
        lost += std::erase_if(p.excludedWindowIds, [&](const Uuid& x) { return windowIds.contains(x); });
        lost += std::erase_if(p.exportRecordIds, [&](const Uuid& x) { return exportIds.contains(x); });
        if (lost > 0) p.updatedAt = at;
    }
    if (d.batchHandoffDraft) d.batchHandoffDraft = d.batchHandoffDraft->removingRecording(id, at);
    return d;
}

// Any status whose raw text is not one of these three counts as inactive and does not block a
// deletion.
bool isActive(BatchJobStatus status) {
    const std::string_view raw = toRaw(status);
    return raw == "queued" || raw == "running" || raw == "cancelling";
}

}  // namespace

// Runs the whole transaction in the calling thread and reports failure by throwing. Checks and the
// building of both states come first, then the journal, then the commit, and only then do the
// lists in memory change. An exception does not by itself mean that the recording still exists:
// committedRecoveryPending is thrown after the deletion has taken effect.
void AppModel::deleteRecording(const Uuid& recordingID) {
    // A copy: the caller's id may live in the list that the writes finished below publish anew.
    const Uuid id = recordingID;
    // Earlier writes must finish first, since the recovery flags, the recordings and the workspace
    // document read below form the old state that a rollback would restore.
    finishWorkspaceWrites();
    finishLibraryWrites();
    // 1-3. Refusals.
    if (workspaceRecoveryRequired_ || libraryRecoveryRequired_)
        throw RecordingDeletionError::recoveryPending();
    for (const auto& job : batchJobs_) {
        if (!isActive(job.status)) continue;
        if (std::any_of(job.recordings.begin(), job.recordings.end(),
                        [&](const Recording& r) { return r.id == id; }))
            throw store::IntegrityStorageError::unavailable(std::string(messages::batchJobUsesRecording));
    }
    std::optional<RecordingDeletionJournal> pending;
    try {
        pending = readDeletionJournal();
    } catch (const RecordingDeletionError&) {
        // A deletion error keeps its own kind; other exceptions are wrapped as journal failures.
        throw;
    } catch (const std::exception& e) {
        throw RecordingDeletionError::journalPersistenceFailed(e.what());
    }
    // A journal still present belongs to an unresolved deletion, so a second one is refused before
    // it saves a journal of its own.
    if (pending) throw RecordingDeletionError::recoveryPending();

    // 4-5. The recording and its file.
    const auto it =
        std::find_if(recordings_.begin(), recordings_.end(), [&](const Recording& r) { return r.id == id; });
    // An unknown id is not an error, so deleting the same recording again ends quietly here.
    if (it == recordings_.end()) return;
    const Recording recording = *it;
    try {
        (void)services_.recordingFileURLResolver->fileURL(recording);
    } catch (const std::exception& e) {
        throw RecordingDeletionError::fileResolutionFailed(e.what());
    }

    // 6. Old and new state from the same current content.
    const Timestamp at = now();
    const std::vector<Recording> oldLibrary = recordings_;
    std::vector<Recording> newLibrary = recordings_;
    std::erase_if(newLibrary, [&](const Recording& r) { return r.id == id; });
    const ResearchWorkspaceState oldWorkspace = workspaceDocument();
    const ResearchWorkspaceState newWorkspace = cascade(oldWorkspace, id, at);

    // 7. The parking record.
    std::optional<store::RecordingRemovalRecovery> parking;
    try {
        // The result may be empty; both file steps of the commit are then skipped and the journal
        // carries no file recovery.
        parking = services_.fileRemover->prepareRemoval(recording.sandboxRelativePath);
    } catch (const std::exception& e) {
        throw RecordingDeletionError::fileRemovalFailed(e.what());
    }

    // 8-10. The old state, then the prepared journal.
    try {
        // Both stores are first written with the current content, so that what is on disk matches
        // the old state the journal will describe. A failure in either save needs no rollback, as
        // the file has not been parked and no new state has been written.
        services_.library->save(oldLibrary);
    } catch (const std::exception& e) {
        throw RecordingDeletionError::libraryPersistenceFailed(e.what());
    }
    try {
        services_.workspaceStore->save(oldWorkspace);
    } catch (const std::exception& e) {
        throw RecordingDeletionError::workspacePersistenceFailed(e.what());
    }
    RecordingDeletionJournal journal;
    journal.id = Uuid::random();
    journal.recordingId = id;
    journal.phase = store::RecordingDeletionJournalPhase::prepared;
    journal.oldRecordings = oldLibrary;
    journal.newRecordings = newLibrary;
    journal.oldWorkspace = oldWorkspace;
    journal.newWorkspace = newWorkspace;
    journal.fileRecovery = parking;
    journal.createdAt = at;
    try {
        services_.deletionJournalStore->save(journal);
    } catch (const std::exception& e) {
        throw RecordingDeletionError::journalPersistenceFailed(e.what());
    }

    // 11. The commit; the first failure is rolled back from the journal.
    try {
        if (parking) services_.fileRemover->parkFile(*parking);
        services_.library->save(newLibrary);
        services_.workspaceStore->save(newWorkspace);
        journal.phase = store::RecordingDeletionJournalPhase::committed;
        services_.deletionJournalStore->save(journal);
        // The parked file goes last, after both stores and the committed journal are saved,
        // because until then a rollback may still need it.
        if (parking) services_.fileRemover->removeParkedFile(*parking);
    } catch (const std::exception& failure) {
        const std::string operation = failure.what();
        // The failure may have come after the phase was set to committed, for example while
        // removing the parked file. The journal is saved as prepared again before the rollback
        // starts, so a crash in between does not leave one that claims a finished commit.
        journal.phase = store::RecordingDeletionJournalPhase::prepared;
        try {
            services_.deletionJournalStore->save(journal);
        } catch (const std::exception& s) {
            // Without a saved prepared journal the rollback is not attempted; the error carries
            // both the first failure and this one.
            throw RecordingDeletionError::rollbackFailed(operation, s.what());
        }
        try {
            rollBackDeletion(journal);
        } catch (const std::exception& r) {
            throw RecordingDeletionError::rollbackFailed(operation, r.what());
        }
        // The rollback succeeded, yet the caller still gets an error, since the recording was not
        // deleted.
        throw RecordingDeletionError::commitFailed(operation);
    }

    // 12. Clear the journal and adopt the new state either way.
    std::optional<std::string> clearFailure;
    // Both stores already hold the new state, so a failure to clear the journal is kept back until
    // the lists in memory have been brought in line, and thrown only then.
    try {
        services_.deletionJournalStore->clear();
    } catch (const std::exception& e) {
        clearFailure = e.what();
    }
    applyCompletedDeletion(id, newLibrary, newWorkspace);
    if (clearFailure) throw RecordingDeletionError::committedRecoveryPending(*clearFailure);
}

void AppModel::applyCompletedDeletion(const Uuid& id, const std::vector<Recording>& newLibrary,
                                      const ResearchWorkspaceState& w) {
    assign(recordings_, newLibrary, Published::recordings);
    // A selection of another recording is left alone.
    if (selectedRecording_ && selectedRecording_->id == id) setSelectedRecording(std::nullopt);
    assign(analysisRuns_, w.analysisRuns, Published::analysisRuns);
    assign(preprocessingRuns_, w.preprocessingRuns, Published::preprocessingRuns);
    assign(excludedWindows_, w.excludedWindows, Published::excludedWindows);
    assign(savedWindows_, w.savedWindows, Published::savedWindows);
    assign(regionPresets_, w.regionPresets, Published::regionPresets);
    assign(exportRecords_, w.exportRecords, Published::exportRecords);
    assign(researchProjects_, w.projects, Published::researchProjects);
    assign(batchHandoffDraft_, w.batchHandoffDraft, Published::batchHandoffDraft);
    if (!exportCleanupApplies()) return;
    try {
        // This relies on exportRecords_ having been replaced above: folders of the deleted
        // recording's exports count as unreferenced only once their records are gone.
        store::DurableExportStore(services_.documents).removeUnreferencedFolders(exportRecords_);
    } catch (const std::exception& e) {
        // The deletion is already complete, so a failed cleanup is shown as the active error
        // instead of being thrown.
        setActiveError(std::string(messages::deletionCleanupNeedsRetry) + e.what());
    }
}

}  // namespace nevo::app
