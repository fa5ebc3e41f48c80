// The common workspace save and every change that goes through it: analysis runs, parameter and
// channel-group presets, handoff records, preprocessing runs and presets, excluded and saved
// windows and projects.

#include <algorithm>
#include <exception>
#include <set>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "app/AppModel.h"
#include "app/StoreWrite.h"
#include "base/BackgroundTask.h"
#include "base/Text.h"
#include "base/json/Json.h"
#include "model/trace/ScientificSignalError.h"
#include "store/DurableExportStore.h"

namespace nevo::app {

namespace {

// A record whose id is listed replaces that element in place; a new one goes to the front.
template <class T>
void upsertFront(std::vector<T>& list, const T& record) {
    // The search is by id alone, so a caller that wants to replace an entry must hand in that
    // entry's id. The replaced element keeps its position: saving B again in A, B, C leaves the
    // order A, B, C.
    const auto it = std::find_if(list.begin(), list.end(), [&](const T& r) { return r.id == record.id; });
    if (it != list.end())
        *it = record;
    else
        list.insert(list.begin(), record);
}

template <class T>
void removeId(std::vector<T>& list, const Uuid& id) {
    // An id that is not in the list is no error and changes nothing, so the removals built on this
    // still go through a full save when there was nothing to remove.
    std::erase_if(list, [&](const T& r) { return r.id == id; });
}

// Two records with different ids can point at the same exported folder. Path and asset schema
// version must both match; removeHandoffRecord uses this to decide whether the folder may go.
bool sharesFiles(const LocalExportRecord& a, const LocalExportRecord& b) {
    return a.localPath == b.localPath && a.assetSchemaVersion == b.assetSchemaVersion;
}

}  // namespace

// ---- the common save -----------------------------------------------------------------------
//
// Every save goes through one background writer: one write in flight, later ones waiting in order.
// A save's change is published at once (the main thread only builds the document, whose saved
// results are shared, not copied) and written by the next write, which writes the document as it
// stands when its turn comes, so saves made while a write runs share the next one. A write that
// fails drops what was published since the last write that succeeded, with the message. A change
// made on the background side (a saved export) is published once written.

bool AppModel::updateWorkspace(const WorkspaceChange& change, std::function<void(bool)> heard) {
    // While the stored workspace needs recovery nothing is published or queued. The caller hears
    // false both through the callback and as the return value.
    if (workspaceRecoveryRequired_) {
        setActiveError(std::string(messages::workspaceNeedsRecovery));
        if (heard) heard(false);
        return false;
    }
    ResearchWorkspaceState document = workspaceDocument();
    // The fallback is taken before the change runs and only if none is held. With saves 1, 2 and 3
    // all unwritten it stays the state before save 1, which is what a failed write goes back to.
    if (!unwrittenFrom_) unwrittenFrom_ = document;
    // The change runs exactly once here, before this method returns, so callers may capture their
    // arguments by reference. The callback outlives the call when the executor is asynchronous and
    // has to own what it uses.
    change(document);
    // A write already in flight carries the older number, and concludeWorkspaceWrite sees from the
    // difference that its document lacks this change.
    ++workspaceRevision_;
    publishWorkspace(document);
    // Absent until the write has run; with a synchronous executor it runs before this returns.
    auto written = std::make_shared<std::optional<bool>>();
    // An empty change means the write takes whatever is published when its turn comes, which
    // already includes this save.
    queueWorkspaceWrite({}, [written, heard = std::move(heard)](bool saved) {
        *written = saved;
        if (heard) heard(saved);
    });
    // True can mean merely published and queued. Only the callback tells whether the document
    // reached the store; false here means a refusal or a write that has already failed.
    return written->value_or(true);
}

// ---- the background save ------------------------------------------------------------------

// One document on its way to the store. Whoever comes first writes it: the background job, or
// the main thread when a read of the document cannot wait (it then waits for a write already
// running). Either way it is written once.
struct AppModel::WorkspaceWrite : StoreWrite {
    // Shared ownership keeps the store alive for as long as the job holds this write.
    std::shared_ptr<store::WorkspacePersisting> store;
    // The write's own copy, so the main thread can publish further changes while the store saves
    // this one.
    ResearchWorkspaceState document;
    WorkspaceChange change;      // the background change it carries; empty: the document as it stood
    std::uint64_t revision = 0;  // the published revision the document was built on
    // Several saves can share one write, and each of them hears the same result.
    std::vector<std::function<void(bool)>> done;

protected:
    void save() override { store->save(document); }
};

// Unlike updateWorkspace, this publishes nothing beforehand. The change is kept until its turn, so
// it must own its captures. It can also run twice, once on the document being written and again on
// a newer published one, so it must give the same result each time.
void AppModel::updateWorkspaceInBackground(WorkspaceChange change, std::function<void(bool)> done) {
    queueWorkspaceWrite(std::move(change), std::move(done));
}

void AppModel::queueWorkspaceWrite(WorkspaceChange change, std::function<void(bool)> done) {
    // A write of the document as it stands waiting already will write this save too.
    if (!change && !waitingWorkspaceChanges_.empty() && !waitingWorkspaceChanges_.back().change) {
        if (done) waitingWorkspaceChanges_.back().done.push_back(std::move(done));
        return;
    }
    WaitingWorkspaceChange waiting{std::move(change), {}};
    if (done) waiting.done.push_back(std::move(done));
    waitingWorkspaceChanges_.push_back(std::move(waiting));
    // With a write in flight the entry just waits; concludeWorkspaceWrite starts the next one.
    if (!workspaceWrite_) startNextWorkspaceWrite();
}

void AppModel::startNextWorkspaceWrite() {
    // Both the end of a write and its callbacks can lead here, so a second call while a write is
    // in flight must do nothing.
    if (workspaceWrite_ || waitingWorkspaceChanges_.empty()) return;
    WaitingWorkspaceChange waiting = std::move(waitingWorkspaceChanges_.front());
    waitingWorkspaceChanges_.pop_front();
    // Recovery can become necessary after a change was queued. Each waiting entry is then taken
    // off and told false, one per recursive call, until the queue is empty.
    if (workspaceRecoveryRequired_) {
        setActiveError(std::string(messages::workspaceNeedsRecovery));
        for (const auto& done : waiting.done) done(false);
        return startNextWorkspaceWrite();
    }
    auto write = std::make_shared<WorkspaceWrite>();
    write->store = services_.workspaceStore;
    // The document is built now, not when the save was requested, so it includes everything
    // published in between. The revision on the next line is read together with it and must
    // describe this same state.
    write->document = workspaceDocument();
    write->revision = workspaceRevision_;
    write->change = std::move(waiting.change);
    // Applied to the write's copy only. The published lists don't show a background change until
    // the store has accepted it.
    if (write->change) write->change(write->document);
    write->done = std::move(waiting.done);
    // Set before the job starts, because a synchronous executor can conclude the write inside
    // startStoreWrite, and the conclusion compares against this pointer.
    workspaceWrite_ = write;
    startStoreWrite(services_.executor, lifetime_, write, [this, write] { concludeWorkspaceWrite(write); });
}

// Settles one finished write: it adjusts the published state and the fallback first, then tells
// the callbacks, then starts the next write. Callbacks therefore see the final lists, which
// removeHandoffRecord relies on when it looks for other users of a folder.
void AppModel::concludeWorkspaceWrite(const std::shared_ptr<WorkspaceWrite>& write) {
    // Already concluded by a read that could not wait for it.
    if (workspaceWrite_ != write) return;
    // Cleared before the callbacks run, so a callback that saves again can start a write straight
    // away instead of finding this one still in place.
    workspaceWrite_.reset();
    const std::exception_ptr error = write->error();
    if (error) {
        setActiveError(std::string(messages::changesNotSaved) + errorText(error));
        // What was published since the last good write never reached the file: it goes.
        if (unwrittenFrom_) {
            publishWorkspace(*unwrittenFrom_);
            unwrittenFrom_.reset();
            // The rollback is itself a change of the published state, so it gets a new revision
            // number like any save.
            ++workspaceRevision_;
        }
    } else {
        // Equal numbers mean nothing was published while the write ran. Example: built at revision
        // 4, and two saves meanwhile make it 6; the file then holds revision 4 and the published
        // lists are ahead of it.
        const bool current = write->revision == workspaceRevision_;
        if (write->change) {
            // Published now; saves published meanwhile keep their changes beside it.
            if (current) {
                publishWorkspace(write->document);
            } else {
                // The written document lacks the newer saves, so publishing it would undo them.
                // The change is applied again on top of the current state instead.
                ResearchWorkspaceState document = workspaceDocument();
                write->change(document);
                publishWorkspace(document);
            }
        }
        // When the lists have moved on, the document just written becomes the new fallback. In the
        // example of revisions 4 and 6, a failure of the next write takes back 5 and 6 but keeps 4
        // and this write's background change.
        if (current)
            unwrittenFrom_.reset();
        else
            unwrittenFrom_ = write->document;
    }
    // The error was copied out earlier, so each callback gets the same answer: true only if the
    // store took the document.
    for (const auto& done : write->done) done(!error);
    startNextWorkspaceWrite();
}

// Brings the store up to date before returning, for callers that cannot wait for the background
// job. Concluding a write starts the next waiting one, so the loop ends when the queue is empty.
// The job's own completion may still arrive later and is ignored, because its write is no longer
// the current one.
void AppModel::finishWorkspaceWrites() {
    while (const auto write = workspaceWrite_) {
        write->run();
        concludeWorkspaceWrite(write);
    }
}

// Folds all outstanding changes into one document and saves it at most once more. Callbacks of
// unfinished saves are not called, and the published lists are left alone.
AppModel::~AppModel() {
    finishLibraryWritesBeforeClosing();
    // Nothing on screen is left to hear these saves, but the document must hold every change.
    if (workspaceRecoveryRequired_) return;
    ResearchWorkspaceState document = workspaceDocument();
    // A fallback still being held means that published changes may not have been confirmed as
    // written.
    bool pending = unwrittenFrom_.has_value();
    if (workspaceWrite_) {
        workspaceWrite_->run();
        // The document was built from the published lists, which don't yet contain the running
        // write's background change, so it is added here. Without this a further save would
        // overwrite the file without it. If that write failed, its change is left out, as in
        // concludeWorkspaceWrite.
        if (!workspaceWrite_->error() && workspaceWrite_->change) {
            workspaceWrite_->change(document);
            // If nothing newer was published, the write that just succeeded already holds this
            // change, and it alone gives no reason to save again.
            pending = pending || workspaceWrite_->revision != workspaceRevision_;
        }
    }
    // Applied in queue order, since a later change can build on an earlier one. Plain saves have
    // no change to apply: theirs is already in the published lists.
    for (auto& waiting : waitingWorkspaceChanges_) {
        if (waiting.change) waiting.change(document);
        pending = true;
    }
    if (!pending) return;
    try {
        services_.workspaceStore->save(document);
    } catch (const std::exception&) {
        // The changes are lost as a failed save would lose them; the file stays whole.
    }
}

// Gathers the published lists into one document and is the counterpart of publishWorkspace. A list
// has to appear in both: left out here it would not be saved, left out there a change to it would
// never reach the screen state.
ResearchWorkspaceState AppModel::workspaceDocument() const {
    ResearchWorkspaceState d;
    d.schemaVersion = 2;
    d.batchJobs = batchJobs_;
    d.analysisRuns = analysisRuns_;
    d.parameterPresets = analysisParameterPresets_;
    // The saved document always offers at least one parameter preset. The default enters the
    // published list as soon as a document built here is published.
    if (d.parameterPresets.empty()) d.parameterPresets = {AnalysisParameterPreset::defaultWelch50(now())};
    d.regionPresets = regionPresets_;
    d.preprocessingRuns = preprocessingRuns_;
    d.preprocessingPresets = preprocessingPresets_;
    if (d.preprocessingPresets.empty()) d.preprocessingPresets = PreprocessingPreset::builtIn(now());
    d.excludedWindows = excludedWindows_;
    d.projects = researchProjects_;
    d.exportRecords = exportRecords_;
    d.savedWindows = savedWindows_;
    d.batchHandoffDraft = batchHandoffDraft_;
    return d;
}

// Takes over each list of the document, both for new changes and for rollbacks. It touches neither
// the revision nor the fallback; the callers keep those in step.
void AppModel::publishWorkspace(const ResearchWorkspaceState& d) {
    assign(analysisRuns_, d.analysisRuns, Published::analysisRuns);
    assign(analysisParameterPresets_, d.parameterPresets, Published::analysisParameterPresets);
    assign(regionPresets_, d.regionPresets, Published::regionPresets);
    assign(preprocessingRuns_, d.preprocessingRuns, Published::preprocessingRuns);
    assign(preprocessingPresets_, d.preprocessingPresets, Published::preprocessingPresets);
    assign(excludedWindows_, d.excludedWindows, Published::excludedWindows);
    assign(savedWindows_, d.savedWindows, Published::savedWindows);
    assign(researchProjects_, d.projects, Published::researchProjects);
    assign(exportRecords_, d.exportRecords, Published::exportRecords);
    assign(batchHandoffDraft_, d.batchHandoffDraft, Published::batchHandoffDraft);
    assign(batchJobs_, d.batchJobs, Published::batchJobs);
}

// ---- analysis runs -------------------------------------------------------------------------

bool AppModel::saveAnalysisRun(const AnalysisRunRecord& run) {
    // Absent until the run is stored or refused; a synchronous executor does both before this returns.
    auto stored = std::make_shared<std::optional<bool>>();
    // The answer is known on return only if sealing and writing both ran synchronously. Otherwise
    // true means the run was taken on, and a later failure shows up as the active error.
    saveAnalysisRun(run, [stored](bool saved) { *stored = saved; });
    return stored->value_or(true);
}

// Works in two stages: the run is copied into the background job, sealed and normalised there, and
// storeSealedRun then looks for its id and saves it. The run is not in the published list until
// the second stage.
void AppModel::saveAnalysisRun(const AnalysisRunRecord& run, std::function<void(bool)> stored) {
    // The seal encodes the whole result (megabytes for a spectrogram): on the background side.
    BackgroundTask sealing;
    sealing.start<AnalysisRunRecord>(
        services_.executor, lifetime_,
        [run](const CancellationToken&) {
            // Compared and kept in its stored form (fields a document fills in when absent), so
            // the same run saved again after a relaunch compares equal to the one read back.
            return json::decode<AnalysisRunRecord>(json::encode(completed_snapshot_integrity::seal(run)));
        },
        [this, stored = std::move(stored)](TaskOutcome<AnalysisRunRecord> outcome) {
            if (!outcome.result) {
                setActiveError(std::string(messages::runNotSealed) + errorText(outcome.error));
                if (stored) stored(false);
                return;
            }
            storeSealedRun(*outcome.result, stored);
        });
}

// Seals on the calling thread, for callers that need the sealed run at once. The result says the
// run is in the published list, not that it has been written.
std::optional<AnalysisRunRecord> AppModel::saveAnalysisRunNow(const AnalysisRunRecord& run) {
    AnalysisRunRecord sealed;
    try {
        sealed = json::decode<AnalysisRunRecord>(json::encode(completed_snapshot_integrity::seal(run)));
    } catch (...) {
        setActiveError(std::string(messages::runNotSealed) + errorText(std::current_exception()));
        return std::nullopt;
    }
    storeSealedRun(sealed, {});
    // The list is read again because storeSealedRun can refuse the run, and a synchronous write
    // that fails has already rolled it back. A stored run with the same id but other content also
    // gives nothing.
    for (const auto& stored : analysisRuns_)
        if (stored.id == sealed.id) {
            if (stored != sealed) return std::nullopt;
            return stored;
        }
    return std::nullopt;
}

void AppModel::storeSealedRun(const AnalysisRunRecord& sealed, const std::function<void(bool)>& stored) {
    const auto it = std::find_if(analysisRuns_.begin(), analysisRuns_.end(),
                                 [&](const AnalysisRunRecord& r) { return r.id == sealed.id; });
    // A stored run is never overwritten. Saving identical content again succeeds without a new
    // write; different content under the same id is refused with a message and reported as false.
    if (it != analysisRuns_.end()) {
        if (*it != sealed) setActiveError(std::string(messages::runImmutable));
        if (stored) stored(*it == sealed);
        return;
    }
    (void)updateWorkspace(
        [&](ResearchWorkspaceState& d) { d.analysisRuns.insert(d.analysisRuns.begin(), sealed); }, stored);
}

bool AppModel::renameAnalysisRun(const Uuid& id, std::string_view title) {
    // An owned, trimmed copy: "  Rest 1 " is stored as "Rest 1", and a title of blanks alone is
    // refused before any save. An unknown id is not refused; it leads to a save with nothing
    // changed.
    const std::string trimmed(text::trimmedWhitespace(title));
    if (trimmed.empty()) return false;
    return updateWorkspace([&](ResearchWorkspaceState& d) {
        for (auto& r : d.analysisRuns)
            if (r.id == id) {
                r.title = trimmed;
                break;
            }
    });
}

bool AppModel::duplicateAnalysisRun(const Uuid& id) {
    return updateWorkspace([&](ResearchWorkspaceState& d) {
        const auto it = std::find_if(d.analysisRuns.begin(), d.analysisRuns.end(),
                                     [&](const AnalysisRunRecord& r) { return r.id == id; });
        // Leaving the change early does not cancel the save: the unchanged document is still
        // written, and the method can return true for an unknown id.
        if (it == d.analysisRuns.end()) return;
        // The copy is complete before the insertion, which would invalidate the iterator. It gets
        // a new id and is not added to the projects that list the original.
        AnalysisRunRecord copy = *it;
        copy.id = Uuid::random();
        copy.title += " Copy";
        copy.savedAt = now();
        d.analysisRuns.insert(d.analysisRuns.begin(), copy);
    });
}

// Edits only the document it is given, so it has no effect until the caller passes it through a
// workspace save. The run's id is taken out of the projects as well, so that none of them refers
// to a missing run. Each project gets the new time, whether it listed the run or not.
void AppModel::removeAnalysisRun(const Uuid& id, ResearchWorkspaceState& d) const {
    removeId(d.analysisRuns, id);
    const Timestamp at = now();
    for (auto& p : d.projects) {
        std::erase(p.analysisRunIds, id);
        p.updatedAt = at;
    }
}

// Without a recording the whole history goes; with one, only the runs made from it. Like
// removeAnalysisRun it edits the given document and leaves saving to the caller.
void AppModel::clearAnalysisHistory(const std::optional<Uuid>& recordingID, ResearchWorkspaceState& d) const {
    const Timestamp at = now();
    if (!recordingID) {
        d.analysisRuns.clear();
        for (auto& p : d.projects) {
            p.analysisRunIds.clear();
            p.updatedAt = at;
        }
        return;
    }
    // Projects hold run ids, not recordings, so the ids have to be collected before the runs are
    // erased. Afterwards nothing would tell which ids belonged to the recording.
    std::set<Uuid> removed;
    for (const auto& r : d.analysisRuns)
        if (r.recordingId == *recordingID) removed.insert(r.id);
    std::erase_if(d.analysisRuns, [&](const AnalysisRunRecord& r) { return r.recordingId == *recordingID; });
    for (auto& p : d.projects) {
        std::erase_if(p.analysisRunIds, [&](const Uuid& runId) { return removed.contains(runId); });
        p.updatedAt = at;
    }
}

// ---- presets -------------------------------------------------------------------------------

bool AppModel::saveParameterPreset(const AnalysisParameterPreset& preset) {
    return updateWorkspace([&](ResearchWorkspaceState& d) { upsertFront(d.parameterPresets, preset); });
}

void AppModel::removeParameterPreset(const Uuid& id, ResearchWorkspaceState& d) const {
    removeId(d.parameterPresets, id);
    // Deleting the last preset puts the default back, so the list never ends up empty.
    if (d.parameterPresets.empty()) d.parameterPresets = {AnalysisParameterPreset::defaultWelch50(now())};
}

bool AppModel::restoreDefaultParameterPresets() {
    return updateWorkspace([&](ResearchWorkspaceState& d) {
        // Replaces the entire list, including presets the user has saved.
        d.parameterPresets = {AnalysisParameterPreset::defaultWelch50(now())};
    });
}

bool AppModel::saveRegionPreset(const RegionPreset& preset) {
    // Stays null when the preset names no recording or the recording is not in the library; the
    // label step receives that null.
    const Recording* recording = nullptr;
    if (preset.recordingId)
        for (const auto& r : recordings_)
            if (r.id == *preset.recordingId) {
                recording = &r;
                break;
            }
    RegionPreset resolved = RegionPreset::withChannelLabels(preset, recording);
    // Names are compared by Unicode case folding, not byte by byte. Saving "FRONTAL" while
    // "Frontal" exists takes over the existing id and creation time, so the save replaces that
    // entry in place instead of adding a second one. Surrounding spaces are not trimmed and make
    // names differ.
    const icu::UnicodeString name = text::unicode(resolved.name);
    for (const auto& existing : regionPresets_) {
        // The preset's own stored version must not count as a name clash, or an ordinary edit
        // would be treated as one.
        if (existing.id == resolved.id) continue;
        if (text::unicode(existing.name).caseCompare(name, U_FOLD_CASE_DEFAULT) == 0) {
            resolved.id = existing.id;
            resolved.createdAt = existing.createdAt;
            break;
        }
    }
    return updateWorkspace([&](ResearchWorkspaceState& d) { upsertFront(d.regionPresets, resolved); });
}

void AppModel::removeRegionPreset(const Uuid& id, ResearchWorkspaceState& d) {
    removeId(d.regionPresets, id);
}

// ---- handoff records -----------------------------------------------------------------------

bool AppModel::removeHandoffRecord(const Uuid& id) {
    const auto it = std::find_if(exportRecords_.begin(), exportRecords_.end(),
                                 [&](const LocalExportRecord& r) { return r.id == id; });
    if (it == exportRecords_.end()) return false;
    // A copy, because the published list is replaced before the callback runs and the iterator
    // would then point at nothing valid.
    const LocalExportRecord removed = *it;
    // The folder goes once the document without the record is written, unless another record
    // still uses it.
    return updateWorkspace(
        [&](ResearchWorkspaceState& d) {
            removeId(d.exportRecords, id);
            const Timestamp at = now();
            for (auto& p : d.projects)
                if (std::erase(p.exportRecordIds, id) > 0) p.updatedAt = at;
        },
        [this, removed](bool saved) {
            // After a failed write the record is back in the list, so its files must stay.
            if (!saved) return;
            // The list is read after the write, so a record that was added in the meantime and
            // uses the same folder also keeps it.
            for (const auto& r : exportRecords_)
                if (sharesFiles(r, removed)) return;
            try {
                store::DurableExportStore(services_.documents).deleteFolder(removed);
            } catch (const std::exception& e) {
                // The record stays removed even if the folder cannot be deleted; the user is only
                // told that files were left behind.
                setActiveError(std::string(messages::handoffFolderLeft) + e.what());
            }
        });
}

std::vector<PreprocessingRun> AppModel::preprocessingRuns(const Uuid& recordingID) const {
    std::vector<PreprocessingRun> runs;
    for (const auto& r : preprocessingRuns_)
        if (r.recordingId == recordingID) runs.push_back(r);
    // Newest first. Runs created at the same time keep their order in the workspace list.
    std::stable_sort(runs.begin(), runs.end(), [](const PreprocessingRun& a, const PreprocessingRun& b) {
        return a.createdAt > b.createdAt;
    });
    return runs;
}

// ---- preprocessing runs and presets --------------------------------------------------------

bool AppModel::savePreprocessingRun(const PreprocessingRun& run) {
    PreprocessingRun frozen;
    try {
        const auto it = std::find_if(recordings_.begin(), recordings_.end(),
                                     [&](const Recording& r) { return r.id == run.recordingId; });
        // A missing recording, a missing check and a failed check all end in the same handler,
        // which shows the text and leaves the workspace untouched.
        if (it == recordings_.end()) throw ScientificSignalError::missingInput("recording unavailable");
        if (!services_.freezeInputContract)
            throw UserFacingError("The preprocessing run could not be checked against its recording.");
        frozen = services_.freezeInputContract(run, *it);
    } catch (const std::exception& e) {
        setActiveError(std::string(e.what()));
        return false;
    }
    return updateWorkspace([&](ResearchWorkspaceState& d) { upsertFront(d.preprocessingRuns, frozen); });
}

bool AppModel::renamePreprocessingRun(const Uuid& id, std::string_view name) {
    return updateWorkspace([&](ResearchWorkspaceState& d) {
        for (auto& r : d.preprocessingRuns) {
            if (r.id != id) continue;
            // A blank name keeps the old one, though the update time still moves. Trimming serves
            // only this test; the name is stored with its spaces.
            if (!text::trimmedWhitespace(name).empty()) r.name = std::string(name);
            r.updatedAt = now();
            // The provenance carries its own copy of the name, which has to follow the run's name.
            r.provenance.preprocessingRunName = r.name;
            break;
        }
    });
}

bool AppModel::duplicatePreprocessingRun(const Uuid& id) {
    return updateWorkspace([&](ResearchWorkspaceState& d) {
        const auto it = std::find_if(d.preprocessingRuns.begin(), d.preprocessingRuns.end(),
                                     [&](const PreprocessingRun& r) { return r.id == id; });
        if (it == d.preprocessingRuns.end()) return;
        PreprocessingRun copy = *it;
        // Read once, so that the copy's creation and update times are equal.
        const Timestamp at = now();
        copy.id = Uuid::random();
        copy.name = it->name + " Copy";
        copy.createdAt = at;
        copy.updatedAt = at;
        // The provenance has to name the copy itself, while the source data names the run it was
        // copied from. Both are set before the insertion, which invalidates the iterator.
        copy.provenance.preprocessingRunId = copy.id;
        copy.provenance.preprocessingRunName = copy.name;
        copy.sourceData.preprocessingRunId = it->id;
        d.preprocessingRuns.insert(d.preprocessingRuns.begin(), copy);
    });
}

bool AppModel::deletePreprocessingRun(const Uuid& id) {
    return updateWorkspace([&](ResearchWorkspaceState& d) { removeId(d.preprocessingRuns, id); });
}

bool AppModel::savePreprocessingPreset(const PreprocessingPreset& preset) {
    return updateWorkspace([&](ResearchWorkspaceState& d) { upsertFront(d.preprocessingPresets, preset); });
}

bool AppModel::deletePreprocessingPreset(const Uuid& id) {
    return updateWorkspace([&](ResearchWorkspaceState& d) {
        removeId(d.preprocessingPresets, id);
        // Removing the last preset brings back the built-in set, the same fallback
        // workspaceDocument uses for an empty list.
        if (d.preprocessingPresets.empty()) d.preprocessingPresets = PreprocessingPreset::builtIn(now());
    });
}

// ---- windows -------------------------------------------------------------------------------

bool AppModel::saveExcludedWindow(const ExcludedAnalysisWindow& window) {
    return updateWorkspace([&](ResearchWorkspaceState& d) { upsertFront(d.excludedWindows, window); });
}

// Edits the given document for the caller to save. The id is dropped from the projects too, so
// that no project lists a window that is gone.
void AppModel::removeExcludedWindow(const Uuid& id, ResearchWorkspaceState& d) const {
    removeId(d.excludedWindows, id);
    const Timestamp at = now();
    for (auto& p : d.projects) {
        std::erase(p.excludedWindowIds, id);
        p.updatedAt = at;
    }
}

std::vector<ExcludedAnalysisWindow> AppModel::excludedWindows(const Uuid& recordingID) const {
    std::vector<ExcludedAnalysisWindow> windows;
    for (const auto& w : excludedWindows_)
        if (w.recordingId == recordingID) windows.push_back(w);
    // Ordered by start time; windows that start together keep their list order.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const ExcludedAnalysisWindow& a, const ExcludedAnalysisWindow& b) {
                         return a.startTime < b.startTime;
                     });
    return windows;
}

bool AppModel::saveResearchWindow(const SavedResearchWindow& window) {
    SavedResearchWindow copy = window;
    copy.label = sanitizedWindowLabel(window.label);
    // Sorting comes first because unique only drops equal neighbours: 5, 2, 5 becomes 2, 5, 5 and
    // then 2, 5. The same selection is thus stored the same way whatever order it was picked in.
    std::sort(copy.channelIndexes.begin(), copy.channelIndexes.end());
    copy.channelIndexes.erase(std::unique(copy.channelIndexes.begin(), copy.channelIndexes.end()),
                              copy.channelIndexes.end());
    copy.updatedAt = now();
    return updateWorkspace([&](ResearchWorkspaceState& d) { upsertFront(d.savedWindows, copy); });
}

void AppModel::removeSavedWindow(const Uuid& id, ResearchWorkspaceState& d) {
    removeId(d.savedWindows, id);
}

std::vector<SavedResearchWindow> AppModel::savedWindows(const Uuid& recordingID) const {
    std::vector<SavedResearchWindow> windows;
    for (const auto& w : savedWindows_)
        if (w.recordingId == recordingID) windows.push_back(w);
    std::stable_sort(windows.begin(), windows.end(),
                     [](const SavedResearchWindow& a, const SavedResearchWindow& b) {
                         // Windows with the same start are ordered by creation time, oldest first.
                         if (a.start != b.start) return a.start < b.start;
                         return a.createdAt < b.createdAt;
                     });
    return windows;
}

// ---- projects ------------------------------------------------------------------------------

bool AppModel::saveProject(const ResearchProject& project) {
    return updateWorkspace([&](ResearchWorkspaceState& d) { upsertFront(d.projects, project); });
}

void AppModel::removeProject(const Uuid& id, ResearchWorkspaceState& d) {
    // Only the project goes; the recordings, runs, windows and exports it listed stay in the
    // workspace.
    removeId(d.projects, id);
}

void AppModel::addRecordingToProject(const Uuid& recordingID, const Uuid& projectID,
                                     ResearchWorkspaceState& d) const {
    const auto it = std::find_if(d.projects.begin(), d.projects.end(),
                                 [&](const ResearchProject& p) { return p.id == projectID; });
    if (it == d.projects.end()) return;
    // Adding a recording twice changes nothing, not even the project's update time. The id is not
    // checked against the library here.
    if (std::find(it->recordingIds.begin(), it->recordingIds.end(), recordingID) != it->recordingIds.end())
        return;
    it->recordingIds.push_back(recordingID);
    it->updatedAt = now();
}

void AppModel::addExportToProject(const Uuid& exportID, const Uuid& projectID,
                                  ResearchWorkspaceState& d) const {
    // The record must already be in this document. A change that adds an export and links it to a
    // project has to insert the record first, or the link is silently skipped.
    const bool known = std::any_of(d.exportRecords.begin(), d.exportRecords.end(),
                                   [&](const LocalExportRecord& r) { return r.id == exportID; });
    const auto it = std::find_if(d.projects.begin(), d.projects.end(),
                                 [&](const ResearchProject& p) { return p.id == projectID; });
    if (!known || it == d.projects.end()) return;
    if (std::find(it->exportRecordIds.begin(), it->exportRecordIds.end(), exportID) !=
        it->exportRecordIds.end())
        return;
    it->exportRecordIds.push_back(exportID);
    it->updatedAt = now();
}

}  // namespace nevo::app
