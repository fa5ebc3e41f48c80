// The batch job runner: freezing a checked batch request into a job of the workspace document,
// its one worker (generation and the durable save in the background, every state change back on
// the main thread), its checkpoints, cancellation, retry and the rebuild of a missing export.

#include <algorithm>
#include <optional>
#include <variant>

#include "app/AppModel.h"
#include "base/BackgroundTask.h"
#include "app/BatchWindowInput.h"
#include "base/Files.h"
#include "base/json/Json.h"
#include "export/handoff/BatchSetupPackage.h"
#include "model/research/LocalExportRecord.h"
#include "store/DurableExportStore.h"
#include "store/HandoffAvailability.h"
#include "store/IntegrityStorageError.h"

namespace nevo::app {

namespace fs = std::filesystem;

namespace {

// Written into the job folder before generation starts, so a folder on disk can be matched to its
// job id.
inline constexpr std::string_view kBatchJobIdFile = "batch-job-id.txt";
// Compared with the request's outputMode; a different value takes the folder route, with a
// checkpoint per item and reuse of earlier results.
inline constexpr std::string_view kPackageOutputMode = "package";

// The pointer leads into the given vector and is valid only until that vector changes, so callers
// use it inside a single workspace edit. Null when no job has the id.
BatchHandoffJob* findJob(std::vector<BatchHandoffJob>& jobs, const Uuid& id) {
    const auto it =
        std::find_if(jobs.begin(), jobs.end(), [&](const BatchHandoffJob& j) { return j.id == id; });
    return it == jobs.end() ? nullptr : &*it;
}

// The states that keep startBatchHandoffJob from adding another job. Completed, partial, failed
// and cancelled jobs do not count.
bool isActive(BatchJobStatus status) {
    return status == BatchJobStatus::queued || status == BatchJobStatus::running ||
           status == BatchJobStatus::cancelling;
}

// Decides in stopBatchRun whether a stopped job still has something to keep and so ends as
// partial.
bool hasGeneratedItem(const BatchHandoffJob& job) {
    return std::any_of(job.items.begin(), job.items.end(), [](const BatchResearchHandoffItem& i) {
        return i.status == BatchHandoffItemStatus::generated;
    });
}

// Runs `work` on the main thread and waits there for its value, from the worker. No value when
// the posted job was dropped without running (the executor shut down).
template <class T>
std::optional<T> waitForMain(Executor& executor, const std::function<std::optional<T>()>& work) {
    // An empty result has two possible causes, the dropped job and work itself returning nothing;
    // callers handle both alike.
    std::optional<T> value;
    if (!runOnMainAndWait(executor, [&] { value = work(); })) return std::nullopt;
    return value;
}

}  // namespace

// Copies all that the run needs into the job, so later edits of the draft or the library do not
// change it. The job is saved before its worker starts. The returned id says that the job exists,
// not that its worker could start; a failed start is reported through the batch runtime failure.
std::optional<Uuid> AppModel::startBatchHandoffJob(const BatchHandoffDraft& draft,
                                                   const std::vector<Recording>& recordings,
                                                   const BatchHandoffPreflightResult& preflight) {
    // A second request while a job is active adds nothing and gets the id of the active job, so
    // the caller ends up at the job already under way.
    for (const auto& job : batchJobs_)
        if (isActive(job.status)) return job.id;

    BatchHandoffJob job;
    job.id = Uuid::random();
    job.schemaVersion = kBatchHandoffJobSchemaVersion;
    job.createdAt = now();
    job.updatedAt = job.createdAt;
    job.request = draft;
    job.recordings = recordings;
    // Only the runs that some window refers to are frozen: with three runs in the workspace and
    // every window naming the second, the job holds one.
    for (const auto& run : preprocessingRuns_)
        if (std::any_of(
                draft.windowDefinitions.begin(), draft.windowDefinitions.end(),
                [&](const BatchHandoffWindowDefinition& w) { return w.preprocessingRunId == run.id; }))
            job.preprocessingRuns.push_back(run);
    job.preflight = preflight;
    job.status = BatchJobStatus::queued;
    // Kept relative so that the saved job does not hold the place of the documents folder;
    // runBatchWorker joins the two on each launch.
    job.outputRelativePath = "BatchJobs/" + job.id.text();

    // New jobs go to the front, which latestBatchJob relies on when two jobs have the same
    // creation time.
    if (!updateWorkspace([&](ResearchWorkspaceState& d) { d.batchJobs.insert(d.batchJobs.begin(), job); }))
        return std::nullopt;
    // Has to follow the save, because launchBatchWorker looks the job up by id in batchJobs_ and
    // does nothing if it is not there.
    launchBatchWorker(job.id);
    return job.id;
}

std::optional<BatchHandoffJob> AppModel::latestBatchJob() const {
    std::vector<BatchHandoffJob> sorted = batchJobs_;
    // Newest first. The stable sort leaves jobs with equal times in list order, so the one
    // inserted last wins the tie.
    std::stable_sort(sorted.begin(), sorted.end(), [](const BatchHandoffJob& a, const BatchHandoffJob& b) {
        return b.createdAt < a.createdAt;
    });
    if (sorted.empty()) return std::nullopt;
    return sorted.front();
}

// Only requests the stop: the job is saved as cancelling and its token is set. The final state
// comes later, from stopBatchRun or completeBatchRun, once the background work has ended.
void AppModel::cancelBatchJob(const Uuid& requested) {
    // A copy: the caller may pass the id of a job in batchJobs_, which the save below replaces.
    const Uuid id = requested;
    // Without a live worker nobody would move the job on from cancelling, so the request is
    // ignored.
    if (!batchTasks_.count(id)) return;
    const bool saved = updateWorkspace([&](ResearchWorkspaceState& d) {
        if (BatchHandoffJob* job = findJob(d.batchJobs, id)) {
            job->status = BatchJobStatus::cancelling;
            job->updatedAt = now();
        }
    });
    if (!saved) setBatchRuntimeFailure(id, std::string(messages::batchCancellationNotSaved));
    // Reached even when the save failed, so a storage error does not hold back the stop. The entry
    // is searched for again because the save ran in between.
    if (const auto it = batchTasks_.find(id); it != batchTasks_.end()) it->second->cancel();
}

void AppModel::retryBatchJob(const Uuid& requested) {
    // A copy: the caller may pass the id of a job in batchJobs_, which the save below replaces.
    const Uuid id = requested;
    // A live worker of any job blocks a retry, not just one of this job.
    if (!batchTasks_.empty()) return;
    const auto it = std::find_if(batchJobs_.begin(), batchJobs_.end(),
                                 [&](const BatchHandoffJob& j) { return j.id == id; });
    if (it == batchJobs_.end()) return;
    const BatchHandoffJob job = *it;
    // The status is tested first because canRetryBatchJob may show an error. Completed jobs are
    // left to rebuildMissingBatchExport.
    if (job.status != BatchJobStatus::completed && canRetryBatchJob(job)) launchBatchWorker(id);
}

// Runs a completed job again under the same id and in the same folder, provided that its export is
// missing and its source recordings are still there.
void AppModel::rebuildMissingBatchExport(const Uuid& requested) {
    // A copy: the caller may pass the id of a job in batchJobs_, which the save below replaces.
    const Uuid id = requested;
    if (!batchTasks_.empty()) return;
    const auto it = std::find_if(batchJobs_.begin(), batchJobs_.end(),
                                 [&](const BatchHandoffJob& j) { return j.id == id; });
    if (it == batchJobs_.end()) return;
    const BatchHandoffJob job = *it;
    if (isCompletedBatchOutputMissing(job) && canRetryBatchJob(job)) launchBatchWorker(id);
}

// True only for a completed job that names an export record. A record that is gone or already
// carries an availability reason counts as missing without asking the store; otherwise the store
// checks the asset itself.
bool AppModel::isCompletedBatchOutputMissing(const BatchHandoffJob& job) const {
    if (job.status != BatchJobStatus::completed || !job.exportRecordId) return false;
    const auto record = std::find_if(exportRecords_.begin(), exportRecords_.end(),
                                     [&](const LocalExportRecord& r) { return r.id == *job.exportRecordId; });
    if (record == exportRecords_.end() || record->availabilityReason) return true;
    return !store::DurableExportStore(services_.documents).isAssetAvailable(*record);
}

// More than a query: when sources are missing it sets the active error naming them. Each frozen
// recording must still be in the library and its file must exist.
bool AppModel::canRetryBatchJob(const BatchHandoffJob& job) {
    std::vector<std::string> missing;
    for (const auto& frozen : job.recordings) {
        bool gone = std::none_of(recordings_.begin(), recordings_.end(),
                                 [&](const Recording& r) { return r.id == frozen.id; });
        if (!gone) {
            try {
                // With the error code, a failed lookup does not throw but counts as gone, as does
                // an exception from the resolver. A source that cannot be checked therefore blocks
                // the retry.
                std::error_code error;
                gone = !fs::exists(services_.recordingFileURLResolver->fileURL(frozen), error) || error;
            } catch (const std::exception&) {
                gone = true;
            }
        }
        if (gone) missing.push_back(frozen.anonymizedRecordingId);
    }
    if (missing.empty()) return true;
    std::string names;
    // Joins with a comma between names only: A1 and B2 become "A1, B2".
    for (std::size_t i = 0; i < missing.size(); ++i) names += (i ? ", " : "") + missing[i];
    setActiveError(std::string(messages::batchRetryMissingSourcesPrefix) + names +
                   std::string(messages::batchRetryMissingSourcesSuffix));
    return false;
}

// The common entry for a new job, a retry and a rebuild. It saves the job as running, registers
// its cancellation source and then starts the worker; if the save fails, no worker starts.
void AppModel::launchBatchWorker(const Uuid& requested) {
    // A copy: the caller may pass the id of a job in batchJobs_, which the save below replaces.
    const Uuid id = requested;
    if (batchTasks_.count(id)) return;
    const auto it = std::find_if(batchJobs_.begin(), batchJobs_.end(),
                                 [&](const BatchHandoffJob& j) { return j.id == id; });
    if (it == batchJobs_.end()) return;
    const BatchHandoffJob found = *it;
    const bool saved = updateWorkspace([&](ResearchWorkspaceState& d) {
        if (BatchHandoffJob* job = findJob(d.batchJobs, id)) {
            job->status = BatchJobStatus::running;
            job->failure.reset();
            // Results of windows that did not succeed are dropped so that this attempt can record
            // them anew. Of five items with three generated, those three stay.
            std::erase_if(job->items, [](const BatchResearchHandoffItem& i) {
                return i.status != BatchHandoffItemStatus::generated;
            });
            job->updatedAt = now();
        }
    });
    if (!saved) {
        // Kept outside the workspace, since it was the workspace save that failed. The active
        // error, if there is one, is preferred to the general message.
        setBatchRuntimeFailure(id,
                               activeError_ ? *activeError_ : std::string(messages::batchJobStartNotSaved));
        return;
    }
    if (batchRuntimeFailures_.count(id)) setBatchRuntimeFailure(id, std::nullopt);
    // The worker takes the job as it was found: its generated items are the ones a retry reuses.
    const auto task = std::make_shared<CancellationSource>();
    // Registered before the worker starts, so that cancelBatchJob can find it and a failure while
    // the folder is being prepared can remove it through stopBatchRun.
    batchTasks_[id] = task;
    runBatchWorker(id, found, task);
}

// Runs on the main thread, called through the checkpoint that runBatchWorker builds. Saving after
// each item is what lets a run that stops halfway end as partial and be continued by a retry.
void AppModel::saveBatchCheckpoint(const Uuid& jobId, const BatchResearchHandoffItem& item) {
    const bool saved = updateWorkspace([&](ResearchWorkspaceState& d) {
        BatchHandoffJob* job = findJob(d.batchJobs, jobId);
        if (!job) return;
        // Recording and window together identify an item. Removing the old entry first keeps one
        // item per pair when a window is reported again.
        std::erase_if(job->items, [&](const BatchResearchHandoffItem& i) {
            return i.recordingId == item.recordingId && i.windowId == item.windowId;
        });
        job->items.push_back(item);
        job->updatedAt = now();
    });
    if (!saved)
        throw store::IntegrityStorageError::unavailable(std::string(messages::batchCheckpointNotSaved));
}

// The returned loader owns copies of the job and the services, because it is called on the worker
// long after this method has returned.
ResearchExportEngine::BatchWindowInputLoader AppModel::loadBatchHandoffInput(
    const BatchHandoffJob& job) const {
    BatchWindowInputServices services;
    services.fileURLs = services_.recordingFileURLResolver;
    services.headerParser = services_.headerParser;
    // The default is read on the main thread, where the settings live, for every window.
    const auto executor = services_.executor;
    const auto settings = services_.settings;
    const std::weak_ptr<int> alive = lifetime_;
    services.polarityDefault = [executor, settings, alive]() -> std::optional<std::string> {
        if (!settings) return std::nullopt;
        // The outer optional says whether the setting could be read at all, the inner one whether
        // it has a value. Both empty cases end as no default.
        const std::optional<std::optional<std::string>> read = waitForMain<std::optional<std::string>>(
            *executor, [settings, alive]() -> std::optional<std::optional<std::string>> {
                // Checked on the main thread just before the read, so a job posted by the worker
                // does nothing once the model is gone.
                if (alive.expired()) return std::nullopt;
                return settings->stringValue(kViewerPolarityDefault);
            });
        return read ? *read : std::nullopt;
    };
    return [job, services](const BatchHandoffWindowDefinition& window, const CancellationToken& cancel) {
        return loadBatchWindowInput(job, window, services, cancel);
    };
}

// Prepares the job folder, picks one of two generators and runs it in the background. Its outcome
// comes back to the main thread and goes to storeBatchOutput or stopBatchRun.
void AppModel::runBatchWorker(const Uuid& id, const BatchHandoffJob& job,
                              const std::shared_ptr<CancellationSource>& task) {
    const fs::path folder = services_.documents / job.outputRelativePath;
    try {
        files::createFolderDurably(folder);
        // Written in the private temp root and moved in whole: the job folder never holds a temporary file.
        files::writeAtomicallyFromTempRoot(folder / kBatchJobIdFile,
                                           "EEG Nevoscan Batch Job " + job.id.text() + "\n");
    } catch (...) {
        stopBatchRun(id, std::current_exception());
        return;
    }

    const bool package = job.request.outputMode == kPackageOutputMode;
    // Refers to the caller's job, which is gone once the launch returns. The generators below
    // therefore capture job by value and take the request from their own copy.
    const BatchHandoffDraft& draft = job.request;
    // The start of the first window, or 0 without windows: windows starting at 12.5 and 40 seconds
    // give 12.5.
    const double defaultStart =
        draft.windowDefinitions.empty() ? 0 : draft.windowDefinitions.front().startSeconds;
    std::function<ResearchExportArtifact()> generate;
    if (package) {
        generate = [job, defaultStart, task] {
            // The package generator is given no token, so a cancellation is noticed here, before
            // it begins, or from the outcome after it ends.
            task->token().throwIfCancelled();
            const BatchHandoffDraft& d = job.request;
            return ResearchExportEngine::generateBatchHandoffPackage(
                job.recordings, d.windowDefinitions, d.windowMode, d.sourceMode, d.channelMode, d.includePSD,
                job.preflight, defaultStart, d.segmentLengthSeconds);
        };
    } else {
        ResearchHandoffBundleOptions options;
        options.includePSDAnalysis = draft.includePSD;
        options.includeAnonymisedEDFCopy = false;
        // Taken from the job as it was before launch, these items are handed to the generator as
        // the results of earlier runs.
        std::vector<BatchResearchHandoffItem> previous;
        for (const auto& item : job.items)
            if (item.status == BatchHandoffItemStatus::generated) previous.push_back(item);
        const auto executor = services_.executor;
        const std::weak_ptr<int> alive = lifetime_;
        // Called on the worker, which waits until the main thread has saved the item before it
        // goes on.
        ResearchExportEngine::BatchItemCheckpoint checkpoint = [this, executor, alive,
                                                                id](const BatchResearchHandoffItem& item) {
            const std::optional<bool> saved =
                waitForMain<bool>(*executor, [this, alive, id, item]() -> std::optional<bool> {
                    if (alive.expired()) return std::nullopt;
                    saveBatchCheckpoint(id, item);
                    return true;
                });
            // No value means that the model is gone or the executor has shut down. The run ends as
            // cancelled, as nothing more could be recorded.
            if (!saved) throw CancelledError();
        };
        generate = [job, defaultStart, folder, previous, options, checkpoint,
                    loader = loadBatchHandoffInput(job), task] {
            const BatchHandoffDraft& d = job.request;
            return ResearchExportEngine::generateUltimateBatchHandoff(
                job.recordings, d.windowDefinitions, d.windowMode, defaultStart, d.segmentLengthSeconds,
                d.sourceMode, d.channelMode, job.preflight, folder, previous, options, checkpoint, loader,
                task->token());
        };
    }

    BackgroundTask worker(task->token());
    worker.start<ResearchExportArtifact>(
        services_.executor, lifetime_, [generate](const CancellationToken&) { return generate(); },
        [this, id, package, task](TaskOutcome<ResearchExportArtifact> outcome) {
            if (outcome.error) return stopBatchRun(id, outcome.error);
            // A cancelled package is dropped whole. In folder mode a cancelled run that still
            // returns a result goes on to be stored, so the windows already generated are kept.
            if (package && outcome.cancelled)
                return stopBatchRun(id, std::make_exception_ptr(CancelledError()));
            storeBatchOutput(id, package, task, *outcome.result);
        });
}

// Second background step: the artifact is handed to the durable store under a new record tied to
// the job. The record that the store returns, not the one built here, is passed on to
// completeBatchRun.
void AppModel::storeBatchOutput(const Uuid& id, bool package, const std::shared_ptr<CancellationSource>& task,
                                const ResearchExportArtifact& artifact) {
    LocalExportRecord record;
    record.id = Uuid::random();
    record.title = artifact.title;
    record.exportType = artifact.title;
    record.localPath = artifact.url.string();
    record.createdAt = now();
    record.batchJobId = id;
    BackgroundTask saving(task->token());
    saving.start<LocalExportRecord>(
        services_.executor, lifetime_,
        [artifact, record, documents = services_.documents](const CancellationToken& cancel) {
            // The package is a folder the program has just produced, in the temporary folder or in
            // the job folder, so it is handed to the store by its location.
            return store::DurableExportStore(documents).saveProduced(record, artifact.url, cancel);
        },
        [this, id, package, task, artifact](TaskOutcome<LocalExportRecord> outcome) {
            if (outcome.error) return stopBatchRun(id, outcome.error);
            completeBatchRun(id, package, task, artifact, *outcome.result);
        });
}

// Last step of a run that produced output. The job's items and final status come from the manifest
// inside the artifact, so an unreadable manifest ends the run through stopBatchRun although the
// export has been stored.
void AppModel::completeBatchRun(const Uuid& id, bool package, const std::shared_ptr<CancellationSource>& task,
                                const ResearchExportArtifact& artifact, const LocalExportRecord& stored) {
    BatchResearchHandoffManifest manifest;
    try {
        const std::optional<std::string> text =
            files::readWholeFile(artifact.url / kBatchPackageManifestPath);
        if (!text) throw files::FileError("The file could not be read.");
        manifest = json::decode<BatchResearchHandoffManifest>(json::parse(*text));
    } catch (...) {
        return stopBatchRun(id, std::current_exception());
    }
    const auto isGenerated = [](const BatchResearchHandoffItem& i) {
        return i.status == BatchHandoffItemStatus::generated;
    };
    const bool anyGenerated = std::any_of(manifest.items.begin(), manifest.items.end(), isGenerated);
    // A package that gets this far counts as done whatever its items say. In folder mode one item
    // that is not generated is enough to prevent completed.
    const bool allDone = package || std::all_of(manifest.items.begin(), manifest.items.end(), isGenerated);
    const bool cancelled = task->token().isCancelled();
    // The worker is done before the job's last state is published: whoever hears of it sees a
    // finished job (a job page offers Retry), not one whose worker still runs.
    batchTasks_.erase(id);
    const bool saved = updateWorkspace([&](ResearchWorkspaceState& d) {
        BatchHandoffJob* job = findJob(d.batchJobs, id);
        if (!job) return;
        // The order matters. Three of four windows generated gives partial even after a
        // cancellation; none of four gives cancelled if the token was set and failed if not.
        job->status = allDone        ? BatchJobStatus::completed
                      : anyGenerated ? BatchJobStatus::partial
                      : cancelled    ? BatchJobStatus::cancelled
                                     : BatchJobStatus::failed;
        job->items = manifest.items;
        job->exportRecordId = stored.id;
        job->updatedAt = now();
        // Added in the same edit as the job's exportRecordId, so both are saved together and the
        // job does not point to a record that is not in the list.
        d.exportRecords.insert(d.exportRecords.begin(), stored);
        if (package) return;
        // Also listed under each recording all of whose windows were generated.
        for (const auto& recording : job->recordings) {
            // If recording A has one generated and one failed window and B has one generated, only
            // B gets an entry. A recording without items is skipped too, which is why listed is
            // tracked beside all.
            bool listed = false;
            bool all = true;
            for (const auto& item : manifest.items) {
                if (item.recordingId != recording.id) continue;
                listed = true;
                all = all && isGenerated(item);
            }
            if (!listed || !all) continue;
            LocalExportRecord copy = stored;
            // A separate record with its own id, but otherwise a copy of the stored one, so it
            // points to the same export.
            copy.id = Uuid::random();
            copy.recordingId = recording.id;
            d.exportRecords.insert(d.exportRecords.begin(), copy);
        }
    });
    // The finished state was not saved, so stopBatchRun tries to save an ending with this error
    // instead. Its own erase of the task then finds nothing, which is harmless.
    if (!saved)
        return stopBatchRun(id, std::make_exception_ptr(store::IntegrityStorageError::unavailable(
                                    std::string(messages::batchCompletionNotSaved))));
}

// The common end for errors and cancellations, from preparing the folder to the final save. It
// runs on the main thread.
void AppModel::stopBatchRun(const Uuid& id, const std::exception_ptr& error) {
    const std::string description = errorText(error);
    const bool cancelled = isCancellation(error);
    // As in completeBatchRun: the worker is gone before the job's last state is published.
    batchTasks_.erase(id);
    const bool saved = updateWorkspace([&](ResearchWorkspaceState& d) {
        BatchHandoffJob* job = findJob(d.batchJobs, id);
        if (!job) return;
        // Looks at the items saved in the job, including checkpoints of this run and results kept
        // from earlier ones. Two saved windows followed by an error or a cancellation give
        // partial.
        job->status = hasGeneratedItem(*job) ? BatchJobStatus::partial
                      : cancelled            ? BatchJobStatus::cancelled
                                             : BatchJobStatus::failed;
        job->failure = description;
        job->updatedAt = now();
    });
    // The workspace still holds the job's earlier status, so the reason for the stop is shown
    // through the runtime failure, which needs no save.
    if (!saved)
        setBatchRuntimeFailure(id, std::string(messages::batchFinalStateNotSavedPrefix) + description +
                                       std::string(messages::batchFinalStateNotSavedSuffix));
}

}  // namespace nevo::app
