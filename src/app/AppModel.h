#pragma once

// The one application model: it owns the library, the subjects and the research workspace that
// every screen reads, runs the launch recoveries, and carries out every change by writing first
// and publishing only what was written. It knows nothing of Qt: its stores, settings, executor
// and clock are injected, and a change of a published property is reported through onChange so
// that the Qt wrapper can notify its views.
//
// Single-threaded by contract: every call runs on the main thread; background work (export
// saves and verification) runs through the executor and comes back to the main thread before
// it changes anything.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/AppAppearance.h"
#include "app/AppServices.h"
#include "base/Cancellation.h"
#include "base/Executor.h"
#include "base/Settings.h"
#include "base/Subscription.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "export/engine/ResearchExportArtifact.h"
#include "export/handoff/UltimateBatchHandoff.h"
#include "import/AnonymizationService.h"
#include "import/CSVConversion.h"
#include "import/CSVImport.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/Recording.h"
#include "model/research/ResearchWorkspaceState.h"
#include "store/LibraryPatient.h"
#include "store/RecordingLibrary.h"
#include "store/ResearchWorkspaceStore.h"

namespace nevo {
class BackgroundTask;
}
namespace nevo::store {
class DurableExportStore;
}

namespace nevo::app {

// Everything the model is built from.
struct AppModelServices {
    std::filesystem::path documents;  // the application's Documents folder
    std::shared_ptr<store::RecordingPersisting> library;
    // Absent: library-patients.json beside the library when the library is a RecordingLibrary,
    // else subjects kept in memory.
    std::shared_ptr<store::LibraryPatientPersisting> patientStore;
    std::shared_ptr<store::WorkspacePersisting> workspaceStore;
    std::shared_ptr<RecordingFileRemoving> fileRemover;
    std::shared_ptr<RecordingFileURLResolving> recordingFileURLResolver;
    std::shared_ptr<RecordingDeletionJournalPersisting> deletionJournalStore;
    // Absent: no staged import to recover (a model without import service).
    std::shared_ptr<ImportRecovery> importRecovery;
    std::shared_ptr<Settings> settings;
    std::shared_ptr<Executor> executor;
    std::function<Timestamp()> clock;  // absent: Timestamp::now
    // The header reader of stored files; absent: EDFParser::parseHeader.
    std::function<EDFHeader(const std::filesystem::path&)> headerParser;
    // Freezes a preprocessing run's input against its recording (throws ScientificSignalError);
    // the standard one is requireReplayableRun. Absent: saving a preprocessing run is refused
    // (nothing unchecked is stored).
    std::function<PreprocessingRun(const PreprocessingRun&, const Recording&)> freezeInputContract;
    // Removes the CSV working folder at launch; absent: CSVImport::removeTemporaryFolder.
    std::function<void()> clearCSVWorkingFolder;
    // Empties the exports' temporary folder at launch; absent:
    // ResearchExportEngine::removeTemporaryExports.
    std::function<void()> clearExportsTemporaryFolder;
    // Empties the compact layout's share and figure folders at launch; absent:
    // kit::emptyPhoneTemporaryFolders.
    std::function<void()> clearPhoneTemporaryFolders;
    // The staged import on `documents`; absent: AnonymizationService on `documents`.
    std::shared_ptr<const AnonymizationService> anonymizationService;
    // The pause between a finished CSV conversion and the import of its output.
    double csvHandOverPauseSeconds = 0.6;
    // The folder the sample recording is written into; absent: the private temporary folder.
    std::optional<std::filesystem::path> sampleRecordingRoot;

    // The application's own choice: every store on `documents`.
    static AppModelServices standard(std::filesystem::path documents, std::shared_ptr<Settings> settings,
                                     std::shared_ptr<Executor> executor);
};

// Messages the model shows in its application-wide alert.
namespace messages {
inline constexpr std::string_view deletionRecoveryFailed = "Local deletion recovery could not be completed: ";
inline constexpr std::string_view workspaceLoadFailed =
    "Local workspace could not be loaded. Saving is disabled to preserve your data: ";
inline constexpr std::string_view libraryLoadFailed =
    "Could not load the local recording library. Saving is disabled: ";
inline constexpr std::string_view importRecoveryFailed =
    "An interrupted import could not be completed. Its files are preserved and new imports are paused until "
    "recovery succeeds: ";
inline constexpr std::string_view vanishedFileDeletionFinished =
    "An interrupted recording deletion was finished because the recording's file was already gone. The "
    "deletion record is preserved in Recovery: ";
inline constexpr std::string_view batchJobInterrupted =
    "The app stopped before completion. Review the frozen request and retry; verified successful children "
    "are "
    "reused.";
inline constexpr std::string_view legacyAssetMissing = "Legacy asset missing or unavailable: ";
inline constexpr std::string_view assetCleanupNeedsRetry =
    "Saved data loaded; unused asset cleanup needs retry: ";
inline constexpr std::string_view workspaceNeedsRecovery =
    "Workspace needs recovery before saving. Original data and its recovery copy are preserved.";
inline constexpr std::string_view changesNotSaved =
    "Changes were not saved. Your previous saved state is intact. Retry after freeing storage or restoring "
    "access: ";
inline constexpr std::string_view runNotSealed = "Completed result could not be sealed for saving: ";
inline constexpr std::string_view runImmutable =
    "A completed run is immutable. Recompute and save a new run to preserve the original result.";
inline constexpr std::string_view handoffFolderLeft =
    "The handoff is gone from the list; its folder is removed the next time the app opens: ";
inline constexpr std::string_view deletionCleanupNeedsRetry =
    "Recording deletion completed; unused saved asset cleanup will retry on launch: ";
inline constexpr std::string_view batchJobStartNotSaved = "Could not save job state; retry.";
inline constexpr std::string_view batchCancellationNotSaved =
    "Cancellation requested; checkpoint could not be saved. Retry when storage is available.";
inline constexpr std::string_view batchFinalStateNotSavedPrefix =
    "Worker stopped. Final checkpoint was not saved: ";
inline constexpr std::string_view batchFinalStateNotSavedSuffix = ". Free storage and retry the frozen job.";
inline constexpr std::string_view batchRetryMissingSourcesPrefix =
    "Cannot retry this frozen job. Restore the original recording(s) before retrying: ";
inline constexpr std::string_view batchRetryMissingSourcesSuffix =
    ". The job has not switched to another source.";
inline constexpr std::string_view batchCheckpointNotSaved = "could not save batch checkpoint";
inline constexpr std::string_view batchCompletionNotSaved =
    "batch output exists but completion metadata could not be saved; retry this job";
inline constexpr std::string_view batchJobUsesRecording =
    "cancel the running batch job before deleting its source recording";
inline constexpr std::string_view subjectsUnreadable =
    "The Library's subjects could not be read, so they are not changed. The file is preserved; the "
    "recordings are "
    "not affected.";
inline constexpr std::string_view subjectsNotSaved =
    "The change to the Library's subjects was not saved. Retry after freeing storage: ";
inline constexpr std::string_view recordingNeedsRecovery =
    "Recording data requires recovery before saving. Original files are preserved.";
inline constexpr std::string_view recordingNotSaved =
    "Recording was not saved. Retry after freeing storage or restoring access: ";
inline constexpr std::string_view recoverBeforeExport = "Recover the workspace before saving exports.";
inline constexpr std::string_view exportGeneratedNotSaved =
    "Export was generated but not saved. Retry saving: ";
inline constexpr std::string_view exportNotSavedPrefix = "Export was not saved: ";
inline constexpr std::string_view exportNotSaved = "Export was not saved.";
inline constexpr std::string_view uncommittedCleanup = " Uncommitted asset cleanup needs retry on launch: ";
inline constexpr std::string_view savedAssetUnavailable = "Saved asset is missing or unavailable.";
inline constexpr std::string_view savedDataStillUnreadable = "Saved data still cannot be loaded: ";
inline constexpr std::string_view recoveryIncomplete =
    "Recovery did not complete. Original data remains preserved: ";
inline constexpr std::string_view importsPausedForLibrary =
    "The local recording library needs recovery, so new imports are paused.";
inline constexpr std::string_view importsPausedForImportRecovery =
    "An interrupted import needs recovery, so new imports are paused.";
inline constexpr std::string_view importDidNotComplete = "Import did not complete: ";
inline constexpr std::string_view someFilesNotImported = "Some files were not imported:";
inline constexpr std::string_view couldNotRemoveUnfinishedImport = "Could not remove the unfinished import: ";
inline constexpr std::string_view recordingNameEmpty = "Enter a name for the recording before saving it.";
inline constexpr std::string_view csvNotImported = "The CSV was not imported: ";
inline constexpr std::string_view csvNotConverted = "The CSV was not converted: ";
inline constexpr std::string_view finishImportFirst =
    "Finish the current import first, then open the sample recording.";
inline constexpr std::string_view sampleNotCreated = "The sample recording could not be created: ";
}  // namespace messages

// The texts of importPhase besides the staged import's own phase texts.
namespace import_phases {
inline constexpr std::string_view saved = "Saved";
inline constexpr std::string_view cancelling = "Cancelling\xE2\x80\xA6";
inline constexpr std::string_view cancelled = "Cancelled";
inline constexpr std::string_view failed = "Failed \xE2\x80\x94 retry import";
inline constexpr std::string_view readingCSV = "Reading the CSV";
inline constexpr std::string_view chooseCSV = "Choose how to read the CSV";
}  // namespace import_phases

// The built-in sample's auto-save entry.
namespace sample_entry {
inline constexpr std::string_view displayName = "Sample | synthetic scalp EEG";
inline constexpr std::string_view note =
    "Computer-generated 10-20 scalp EEG for trying EEG Nevoscan: eyes closed and open, hyperventilation, "
    "blinks, muscle and ECG artefacts, 50 Hz line noise. Contains no real person's data.";
}  // namespace sample_entry

// The observable properties; onChange names the one that was assigned.
enum class Published {
    recordings,
    patients,
    selectedRecording,
    activeError,
    analysisRuns,
    analysisParameterPresets,
    regionPresets,
    preprocessingRuns,
    preprocessingPresets,
    excludedWindows,
    savedWindows,
    researchProjects,
    exportRecords,
    batchHandoffDraft,
    batchJobs,
    batchRuntimeFailures,
    workspaceRecoveryRequired,
    libraryRecoveryRequired,
    importRecoveryRequired,
    pendingDraft,
    isImporting,
    importPhase,
    importFraction,
    importFileName,
    importQueue,
    importBatchTotal,
    importBatchPosition,
    recordingToPresent,
    isPreparingSample,
    pendingCSVImport,
    isConvertingCSV,
    csvConversionProgress,
    csvConversionError,
    accent,
    appearance,
    controlStyle,
};

// Whether the property is one of the research workspace's record lists: the runs, presets,
// windows, projects, exports and batches kept beside the recordings.
constexpr bool isWorkspaceRecordList(Published which) {
    switch (which) {
        case Published::analysisRuns:
        case Published::analysisParameterPresets:
        case Published::regionPresets:
        case Published::preprocessingRuns:
        case Published::preprocessingPresets:
        case Published::excludedWindows:
        case Published::savedWindows:
        case Published::researchProjects:
        case Published::exportRecords:
        case Published::batchHandoffDraft:
        case Published::batchJobs:
        case Published::batchRuntimeFailures:
            return true;
        default:
            return false;
    }
}

class AppModel {
public:
    using WorkspaceChange = std::function<void(ResearchWorkspaceState&)>;

    // The launch sequence: finishes or rolls back an interrupted deletion, loads the workspace
    // document, clears old Inbox files and the CSV working folder, finishes an interrupted import,
    // loads the library and the subjects and sets the process-wide accent. Never throws: every
    // failing step raises its flag and message and the next step runs.
    explicit AppModel(AppModelServices services, std::function<void(Published)> onChange = {});
    // Background saves not yet written are written before the model goes, without telling anyone.
    ~AppModel();
    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    // Every published change, after the listener given at construction has heard it.
    Subscription subscribe(std::function<void(Published)> listener) {
        return changes_.subscribe(std::move(listener));
    }

    // ---- state ----
    const std::vector<Recording>& recordings() const { return recordings_; }
    // The list as the library writes still running or waiting will leave it; the published one
    // while none is.
    const std::vector<Recording>& recordingsAsked() const { return libraryList(); }
    const std::vector<store::LibraryPatient>& patients() const { return patients_; }
    const std::optional<Recording>& selectedRecording() const { return selectedRecording_; }
    void setSelectedRecording(std::optional<Recording> recording);
    const std::optional<std::string>& activeError() const { return activeError_; }
    void setActiveError(std::optional<std::string> message);

    const std::vector<AnalysisRunRecord>& analysisRuns() const { return analysisRuns_; }
    const std::vector<AnalysisParameterPreset>& analysisParameterPresets() const {
        return analysisParameterPresets_;
    }
    const std::vector<RegionPreset>& regionPresets() const { return regionPresets_; }
    const std::vector<PreprocessingRun>& preprocessingRuns() const { return preprocessingRuns_; }
    const std::vector<PreprocessingPreset>& preprocessingPresets() const { return preprocessingPresets_; }
    const std::vector<ExcludedAnalysisWindow>& excludedWindows() const { return excludedWindows_; }
    const std::vector<SavedResearchWindow>& savedWindows() const { return savedWindows_; }
    const std::vector<ResearchProject>& researchProjects() const { return researchProjects_; }
    const std::vector<LocalExportRecord>& exportRecords() const { return exportRecords_; }
    const std::optional<BatchHandoffDraft>& batchHandoffDraft() const { return batchHandoffDraft_; }
    const std::vector<BatchHandoffJob>& batchJobs() const { return batchJobs_; }
    // Failure messages of batch jobs raised since launch; never persisted.
    const std::map<Uuid, std::string>& batchRuntimeFailures() const { return batchRuntimeFailures_; }
    void setBatchRuntimeFailure(const Uuid& jobId, std::optional<std::string> message);

    // ---- import pipeline ----
    // One file at a time: a CSV, TSV or TXT file is read into a CSV session, any other file is
    // staged and de-identified in the background and becomes the pending draft, which is saved
    // under the name the user gives it (or at once with the name of its auto-save entry). New
    // imports are refused while the library or an interrupted import needs recovery.
    struct AutoSaveEntry {
        std::string displayName;
        std::string note;
        bool openAfterSave = false;
        bool operator==(const AutoSaveEntry&) const = default;
    };
    const std::optional<PendingRecordingDraft>& pendingDraft() const { return pendingDraft_; }
    bool isImporting() const { return isImporting_; }
    const std::string& importPhase() const { return importPhase_; }
    const std::optional<double>& importFraction() const { return importFraction_; }
    const std::optional<std::string>& importFileName() const { return importFileName_; }
    const std::deque<std::filesystem::path>& importQueue() const { return importQueue_; }
    int importBatchTotal() const { return importBatchTotal_; }
    int importBatchPosition() const { return importBatchPosition_; }
    const std::vector<std::string>& importBatchFailures() const { return importBatchFailures_; }
    const std::optional<Uuid>& recordingToPresent() const { return recordingToPresent_; }
    void setRecordingToPresent(std::optional<Uuid> id);
    bool isPreparingSample() const { return isPreparingSample_; }
    const std::optional<CSVImportSession>& pendingCSVImport() const { return pendingCSVImport_; }
    const std::map<std::filesystem::path, AutoSaveEntry>& autoSaveBySource() const {
        return autoSaveBySource_;
    }
    // Puts (or replaces) the entry with which a file is saved without the naming step once staged.
    void setAutoSaveEntry(const std::filesystem::path& source, AutoSaveEntry entry);
    const AnonymizationService& anonymizationService() const { return *services_.anonymizationService; }

    // Queues files (absolute paths; others are left out) and starts the next one when idle.
    void importRecordings(const std::vector<std::filesystem::path>& urls);
    // Saves the pending draft; false when nothing was saved (the draft then stays pending, with the
    // reason in activeError).
    bool savePendingRecording(std::string_view displayName, std::string_view note, bool openAfterSave = false,
                              const std::optional<Uuid>& subjectID = std::nullopt);
    // Cancels the running import and discards the pending draft; with dropQueued also empties the
    // queue.
    void cancelImport(bool dropQueued = false);
    // Converts the pending CSV session in the background into an EDF+ (or BDF+) file and hands
    // that to the staged import; a failure keeps the session pending with csvConversionError.
    // Nothing happens without a session or while a conversion runs.
    void startCSVConversion(const std::vector<CSVImport::ChannelChoice>& choices, CSVImport::Unit unit,
                            bool includeDetections, double sampleRate);
    // Abandons the pending CSV session (and a running conversion): its working copy goes and the
    // next queued file starts.
    void cancelCSVImport();
    // Stops a running conversion and keeps the session with every choice: once the work has
    // stopped, isConvertingCSV is false again and no message is shown.
    void cancelCSVConversion();
    bool isConvertingCSV() const { return isConvertingCSV_; }
    double csvConversionProgress() const { return csvConversionProgress_; }
    const std::optional<std::string>& csvConversionError() const { return csvConversionError_; }

    // ---- sample recording ----
    // Opens the sample when the library has it; otherwise writes it and imports it with its
    // auto-save entry.
    void openSampleRecording();
    std::optional<Recording> existingSampleRecording() const;
    void markOpenedAndSelect(const Recording& recording);

    bool workspaceRecoveryRequired() const { return workspaceRecoveryRequired_; }
    bool libraryRecoveryRequired() const { return libraryRecoveryRequired_; }
    // An interrupted import could not be finished at launch: its journal and files are kept and
    // new imports wait until a recovery action succeeds. The library itself loaded.
    bool importRecoveryRequired() const { return importRecoveryRequired_; }
    bool patientsUnreadable() const { return patientsUnreadable_; }

    AppAccent accent() const { return accent_; }
    AppAppearance appearance() const { return appearance_; }
    AppControlStyle controlStyle() const { return controlStyle_; }
    // Assigning persists the new value; assigning the current value writes nothing.
    void setAccent(AppAccent accent);
    void setAppearance(AppAppearance appearance);
    void setControlStyle(AppControlStyle style);
    AppAccent effectiveAccent() const { return app::effectiveAccent(accent_); }

    const AppModelServices& services() const { return services_; }

    // ---- launch recovery (also run by the recovery actions) ----
    void finishInterruptedDeletion();
    void loadWorkspaceDocument();

    // ---- workspace saves ----
    // Applies the change to the document and publishes it at once; the background writer writes
    // it (one write in flight; saves made meanwhile are written together by the next one, built
    // on the document as it stands), so the main thread never waits for the file. False (with the
    // message, nothing changed) while the workspace needs recovery, or when the write has already
    // run and failed (a synchronous executor runs it before this returns). A write that fails
    // later gives the message and takes back every change published since the last good write.
    // `written`, when given, hears the write's outcome (false at once for a refusal).
    bool updateWorkspace(const WorkspaceChange& change, std::function<void(bool)> written = {});
    // A save whose change is made when its turn at the writer comes, for work that finishes on
    // the background side (a saved export): the change is published once written and `done`
    // hears whether it was. The change is kept until then, so it must capture by value.
    void updateWorkspaceInBackground(WorkspaceChange change, std::function<void(bool)> done);
    // Finishes every background save still waiting or in flight, on the calling thread (the
    // deletion, the launch steps and the recovery actions read or write the document themselves).
    void finishWorkspaceWrites();
    // Finishes the library write in flight and the one waiting, on the calling thread (the
    // import's commit, the deletion, the launch steps and the recovery actions read or write the
    // library file themselves).
    void finishLibraryWrites();
    // Whether a library write is in flight (and perhaps another waits): `recordings()` is then
    // older than the list last asked for.
    bool libraryWritesPending() const { return libraryWrite_ != nullptr; }
    ResearchWorkspaceState workspaceDocument() const;
    void publishWorkspace(const ResearchWorkspaceState& document);

    // Seals the run on the background side and stores it when sealed (true until then: the
    // outcome of a refusal is the message); a run already stored is equal or refused as changed.
    bool saveAnalysisRun(const AnalysisRunRecord& run);
    // The same; `stored` hears, on the main thread, whether the run was sealed and written.
    void saveAnalysisRun(const AnalysisRunRecord& run, std::function<void(bool)> stored);
    // The run sealed and stored before this returns, on the calling thread (a compact page reads
    // its state back from the stored run at once): the stored form, or none when it was refused
    // (the active error then says why). The file write follows as for any workspace change.
    std::optional<AnalysisRunRecord> saveAnalysisRunNow(const AnalysisRunRecord& run);
    bool renameAnalysisRun(const Uuid& id, std::string_view title);
    bool duplicateAnalysisRun(const Uuid& id);
    void removeAnalysisRun(const Uuid& id, ResearchWorkspaceState& document) const;
    void clearAnalysisHistory(const std::optional<Uuid>& recordingID, ResearchWorkspaceState& document) const;
    bool saveParameterPreset(const AnalysisParameterPreset& preset);
    void removeParameterPreset(const Uuid& id, ResearchWorkspaceState& document) const;
    bool restoreDefaultParameterPresets();
    bool saveRegionPreset(const RegionPreset& preset);
    static void removeRegionPreset(const Uuid& id, ResearchWorkspaceState& document);
    bool removeHandoffRecord(const Uuid& id);
    std::vector<PreprocessingRun> preprocessingRuns(const Uuid& recordingID) const;

    // ---- workspace records ----
    bool savePreprocessingRun(const PreprocessingRun& run);
    bool renamePreprocessingRun(const Uuid& id, std::string_view name);
    bool duplicatePreprocessingRun(const Uuid& id);
    bool deletePreprocessingRun(const Uuid& id);
    bool savePreprocessingPreset(const PreprocessingPreset& preset);
    bool deletePreprocessingPreset(const Uuid& id);
    bool saveExcludedWindow(const ExcludedAnalysisWindow& window);
    void removeExcludedWindow(const Uuid& id, ResearchWorkspaceState& document) const;
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& recordingID) const;
    bool saveResearchWindow(const SavedResearchWindow& window);
    static void removeSavedWindow(const Uuid& id, ResearchWorkspaceState& document);
    std::vector<SavedResearchWindow> savedWindows(const Uuid& recordingID) const;
    bool saveProject(const ResearchProject& project);
    static void removeProject(const Uuid& id, ResearchWorkspaceState& document);
    void addRecordingToProject(const Uuid& recordingID, const Uuid& projectID,
                               ResearchWorkspaceState& document) const;
    void addExportToProject(const Uuid& exportID, const Uuid& projectID,
                            ResearchWorkspaceState& document) const;

    // ---- recordings ----
    // How a library change reaches the file; either way the list is published only once it is
    // written, so `recordings()` is always what the file holds. `inBackground` leaves the write to
    // the background library writer and publishes the list when it has landed (a write that
    // fails gives the message and drops what was asked since the last good write); `now` writes
    // it, after the writes before it, before returning, for a caller that acts on the file next.
    // A change builds on the newest list asked for, a recording given whole included: the members
    // its copy changed from the recording as shown are carried onto that list, so a change asked
    // while an earlier one is still being written keeps both. False (with the message) when the
    // write failed, in the background case only when it has already run (a synchronous executor
    // runs it before this returns).
    enum class LibrarySave { inBackground, now };
    bool upsertRecording(const Recording& recording, LibrarySave save = LibrarySave::inBackground);
    bool updateRecording(const Recording& recording);
    // The same for a copy a screen changed from `madeFrom`, a copy of its own that may be ahead
    // of the recording shown (a screen that shows its edits while they are being written, such
    // as the viewer's drawings): the members changed from that copy are carried onto the newest
    // list asked for. `written` hears on the main thread whether the write holding the change
    // succeeded, and is not called when the change is refused at once.
    bool updateRecording(const Recording& recording, const Recording& madeFrom,
                         std::function<void(bool)> written);
    // The parsed header of a stored recording's file, parsed again only when the file's size or
    // modification time changed. Throws the error of locating or parsing the file.
    EDFHeader header(const Recording& recording);
    // "<path>|<size>|<modification time in seconds since 2001-01-01>"; -1 and -1.0 when unknown.
    static std::string fileSignature(const std::filesystem::path& file);

    // ---- subjects and library edits ----
    bool savePatients(const std::vector<store::LibraryPatient>& patients);
    std::optional<store::LibraryPatient> createPatient(const std::optional<std::string>& name = std::nullopt);
    bool renamePatient(const Uuid& id, std::string_view name);
    bool setPatientPinned(const Uuid& id, bool pinned);
    bool setPatientCollapsed(const Uuid& id, bool collapsed);
    bool deletePatient(const Uuid& id);
    bool updateRecordings(const std::vector<Recording>& changed);
    bool moveRecording(const Uuid& recordingID, const std::optional<Uuid>& patientID);
    bool setRecordingPinned(const Uuid& recordingID, bool pinned);
    bool setRecordingStarred(const Uuid& recordingID, bool starred);
    bool renameRecording(const Uuid& recordingID, std::string_view name);
    void markRecordingOpened(const Recording& recording);
    bool markRecordingReviewed(const Recording& recording);
    bool setViewerFilter(const FilterSettings& filter, const Uuid& recordingID);
    void setLastViewedSeconds(double seconds, const Uuid& recordingID);

    // ---- deletion ----
    // One journalled transaction over the library, the workspace document and the stored file.
    // Throws RecordingDeletionError (or IntegrityStorageError unavailable while a running batch job
    // uses the recording); an unknown id does nothing.
    void deleteRecording(const Uuid& id);

    // ---- exports and saved-data recovery ----
    bool saveExportRecord(const LocalExportRecord& record);
    // The same for an asset a page wrote outside the Documents folder (its private temporary
    // folder): `asset` is copied into the durable store under the record's id.
    bool saveProducedExport(const LocalExportRecord& record, const std::filesystem::path& asset);
    // The store's copy runs in the background; `done` is called on the main thread.
    void saveExportRecordInBackground(const LocalExportRecord& record, const CancellationToken& cancel,
                                      std::function<void(bool)> done);
    void discardUncommittedExport(const LocalExportRecord& durable);
    static void insertExportRecord(const LocalExportRecord& record, ResearchWorkspaceState& document);
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record);
    // Hashes the asset in the background; `done` gets the verified location (or nothing) on the
    // main thread.
    void verifiedExportURL(const LocalExportRecord& record, const CancellationToken& cancel,
                           std::function<void(std::optional<std::filesystem::path>)> done);
    static void markExportUnavailable(const LocalExportRecord& record, const std::string& reason,
                                      ResearchWorkspaceState& document);
    static void clearExportUnavailable(const LocalExportRecord& record, ResearchWorkspaceState& document);
    void retryLoadingSavedData();
    void restorePreviousKnownGoodBackup();

    // ---- batch handoff jobs ----
    // At most one job is active (queued, running or cancelling) and one worker runs at a time. A
    // job freezes its request, recordings and referenced preprocessing runs when it is created;
    // every change of a job is written to the workspace document before it is published.
    //
    // The new job's id once saved and launched; the active job's id instead when there is one (the
    // draft is then not used); none when the new job could not be saved (activeError says why).
    std::optional<Uuid> startBatchHandoffJob(const BatchHandoffDraft& draft,
                                             const std::vector<Recording>& recordings,
                                             const BatchHandoffPreflightResult& preflight);
    // The job created last (stable for equal times); none without jobs.
    std::optional<BatchHandoffJob> latestBatchJob() const;
    // Only a job whose worker runs: marks it cancelling and cancels the worker.
    void cancelBatchJob(const Uuid& id);
    // Runs a stopped job again (any status but completed) while no worker runs, when its sources
    // are still there; its generated items are reused.
    void retryBatchJob(const Uuid& id);
    // Runs a completed job again under a new export id when its saved export is missing.
    void rebuildMissingBatchExport(const Uuid& id);
    bool isCompletedBatchOutputMissing(const BatchHandoffJob& job) const;
    // False, with the reason in activeError, when a frozen recording is gone from the library or
    // its stored file is missing.
    bool canRetryBatchJob(const BatchHandoffJob& job);
    void launchBatchWorker(const Uuid& id);
    // Whether the job's worker runs; whether any does.
    bool isBatchWorkerRunning(const Uuid& id) const { return batchTasks_.count(id) != 0; }
    bool isAnyBatchWorkerRunning() const { return !batchTasks_.empty(); }
    // Writes a settled item into the job (replacing the item of the same window). Throws
    // IntegrityStorageError unavailable when the document could not be saved.
    void saveBatchCheckpoint(const Uuid& jobId, const BatchResearchHandoffItem& item);
    // The window loader of one job, bound to the job as it is now; callable from any thread.
    ResearchExportEngine::BatchWindowInputLoader loadBatchHandoffInput(const BatchHandoffJob& job) const;

private:
    // Commits an export through `commit` and records it; on a failed workspace save the committed
    // copy goes again.
    bool keepExport(const std::function<LocalExportRecord(const store::DurableExportStore&)>& commit);
    template <class T>
    void assign(T& member, T value, Published which) {
        member = std::move(value);
        notify(which);
    }
    void notify(Published which) const {
        if (onChange_) onChange_(which);
        changes_.notify(which);
    }
    Timestamp now() const;
    bool exportCleanupApplies() const;
    void launch();
    void loadSubjects();
    std::optional<RecordingDeletionJournal> readDeletionJournal() const;
    void rollBackDeletion(const RecordingDeletionJournal& journal);
    void applyCompletedDeletion(const Uuid& id, const std::vector<Recording>& newLibrary,
                                const ResearchWorkspaceState& newWorkspace);
    void reloadSubjectsIfUnreadable();
    // After a recovery action worked: the recovery flags and the message cleared, the subjects
    // loaded again if they were unreadable.
    void recoverySucceeded();
    bool changePatient(const Uuid& id, const std::function<void(store::LibraryPatient&)>& edit);
    bool changeRecording(const Uuid& id, const std::function<void(Recording&)>& edit);
    bool refusesNewImports() const { return libraryRecoveryRequired_ || importRecoveryRequired_; }
    void importNext();
    void finishImportBatch();
    void startImport(const std::filesystem::path& url);
    void startCSVReading(const std::filesystem::path& url);
    void finishStaging(const std::filesystem::path& url, std::optional<PendingRecordingDraft> draft,
                       std::optional<std::string> failure, bool cancelled);
    void finishCSVReading(std::optional<CSVImportSession> session, std::optional<std::string> failure,
                          bool cancelled);
    void finishCSVConversion(const CSVImportSession& session, const std::filesystem::path& output,
                             const std::optional<CSVImport::Report>& report,
                             const std::optional<std::string>& failure, bool cancelled);
    bool isCurrentImport(const std::optional<Uuid>& identity) const;
    void setImportPhase(std::string_view phase);
    // A failed file: alone in its batch, the message at once (after `prefix`); in a larger batch,
    // a "File N: " line for the list shown when the queue is done. Either way the failed phase.
    void reportImportFailure(std::string_view prefix, const std::string& failure);
    void setImportFraction(std::optional<double> fraction);
    void setIsImporting(bool value);
    void removeInboxCopy(const std::filesystem::path& url) const;
    void runBatchWorker(const Uuid& id, const BatchHandoffJob& job,
                        const std::shared_ptr<CancellationSource>& task);
    void storeBatchOutput(const Uuid& id, bool package, const std::shared_ptr<CancellationSource>& task,
                          const ResearchExportArtifact& artifact);
    void completeBatchRun(const Uuid& id, bool package, const std::shared_ptr<CancellationSource>& task,
                          const ResearchExportArtifact& artifact, const LocalExportRecord& stored);
    // The final state after a stopping error; the worker's last act.
    void stopBatchRun(const Uuid& id, const std::exception_ptr& error);

    AppModelServices services_;
    std::function<void(Published)> onChange_;
    Notifier<Published> changes_;

    std::vector<Recording> recordings_;
    std::vector<store::LibraryPatient> patients_;
    std::optional<Recording> selectedRecording_;
    std::optional<std::string> activeError_;
    std::vector<AnalysisRunRecord> analysisRuns_;
    std::vector<AnalysisParameterPreset> analysisParameterPresets_;
    std::vector<RegionPreset> regionPresets_;
    std::vector<PreprocessingRun> preprocessingRuns_;
    std::vector<PreprocessingPreset> preprocessingPresets_;
    std::vector<ExcludedAnalysisWindow> excludedWindows_;
    std::vector<SavedResearchWindow> savedWindows_;
    std::vector<ResearchProject> researchProjects_;
    std::vector<LocalExportRecord> exportRecords_;
    std::optional<BatchHandoffDraft> batchHandoffDraft_;
    std::vector<BatchHandoffJob> batchJobs_;
    std::map<Uuid, std::string> batchRuntimeFailures_;
    // The cancellation of each running batch worker; an entry exists exactly while it runs.
    std::map<Uuid, std::shared_ptr<CancellationSource>> batchTasks_;
    bool workspaceRecoveryRequired_ = false;
    bool libraryRecoveryRequired_ = false;
    bool importRecoveryRequired_ = false;
    AppAccent accent_ = AppAccent::blue;
    AppAppearance appearance_ = AppAppearance::system;
    AppControlStyle controlStyle_ = AppControlStyle::solid;

    struct CachedHeader {
        std::string signature;
        EDFHeader header;
    };
    std::map<Uuid, CachedHeader> headerCache_;
    bool patientsUnreadable_ = false;

    std::optional<PendingRecordingDraft> pendingDraft_;
    // The picked file the pending draft came from: its Inbox copy is removed once the draft is saved.
    std::optional<std::filesystem::path> pendingDraftSource_;
    bool isImporting_ = false;
    std::string importPhase_;
    std::optional<double> importFraction_;
    std::optional<std::string> importFileName_;
    std::deque<std::filesystem::path> importQueue_;
    int importBatchTotal_ = 0;
    int importBatchPosition_ = 0;
    std::vector<std::string> importBatchFailures_;
    std::map<std::filesystem::path, AutoSaveEntry> autoSaveBySource_;
    std::optional<Uuid> activeImportID_;
    std::shared_ptr<BackgroundTask> importTask_;
    std::optional<Uuid> recordingToPresent_;
    bool isPreparingSample_ = false;
    std::optional<CSVImportSession> pendingCSVImport_;
    bool isHandingOverCSV_ = false;
    bool isConvertingCSV_ = false;
    double csvConversionProgress_ = 0;
    std::optional<std::string> csvConversionError_;
    std::shared_ptr<BackgroundTask> csvConversionTask_;
    std::set<std::filesystem::path> temporaryImportFiles_;
    std::map<std::filesystem::path, std::string> conversionNotes_;
    std::map<std::filesystem::path, double> conversionHighPassHz_;
    std::map<std::filesystem::path, std::string> convertedSourceNames_;
    // The background workspace saves: the one in flight and those waiting their turn (a write of
    // the document as it stands has no change of its own and hears every save it writes).
    struct WorkspaceWrite;
    struct WaitingWorkspaceChange {
        WorkspaceChange change;
        std::vector<std::function<void(bool)>> done;
    };
    void queueWorkspaceWrite(WorkspaceChange change, std::function<void(bool)> done);
    void startNextWorkspaceWrite();
    void concludeWorkspaceWrite(const std::shared_ptr<WorkspaceWrite>& write);
    void storeSealedRun(const AnalysisRunRecord& sealed, const std::function<void(bool)>& stored);
    std::shared_ptr<WorkspaceWrite> workspaceWrite_;
    std::deque<WaitingWorkspaceChange> waitingWorkspaceChanges_;
    // Counts every publication of a save's change, so a write knows whether it wrote the latest.
    std::uint64_t workspaceRevision_ = 0;
    // The document as last written (or as it stood before the first change not yet written);
    // absent while every published change is written.
    std::optional<ResearchWorkspaceState> unwrittenFrom_;
    // The background library writer: the write in flight, whether a newer list waits for the
    // next one, the revision of the newest list asked for, the failed writes so far, that list
    // (absent while every list asked for is written and shown) and the callers waiting to hear
    // the next write's outcome.
    struct LibraryWrite;
    bool saveLibrary(std::vector<Recording> list, LibrarySave save, std::function<void(bool)> written = {});
    // The list a change builds on: the newest asked for, or the one shown.
    const std::vector<Recording>& libraryList() const;
    // What a changed recording was copied from: the recording as shown (a caller's copy, whose
    // changed members are carried onto the newest list asked for) or as last asked for (the
    // model's own edits, which replace it).
    enum class ChangeBase { shown, asked };
    // Saves the list asked for with each of `changed` in place of the recording of its id (one the
    // list lacks is appended when `appendNew`, else ignored); `written` hears the write's outcome.
    // With `madeFrom`, the recording of its id was changed from that copy instead of the one shown.
    bool storeRecordings(const std::vector<Recording>& changed, ChangeBase base, LibrarySave save,
                         bool appendNew, std::function<void(bool)> written = {},
                         const Recording* madeFrom = nullptr);
    void startLibraryWrite();
    void concludeLibraryWrite(const std::shared_ptr<LibraryWrite>& write);
    void finishLibraryWritesBeforeClosing();
    void followSelectedRecording();
    std::shared_ptr<LibraryWrite> libraryWrite_;
    bool libraryWriteWaiting_ = false;
    std::uint64_t libraryRevision_ = 0;
    std::uint64_t failedLibraryWrites_ = 0;
    std::optional<std::vector<Recording>> libraryAsked_;
    std::vector<std::function<void(bool)>> libraryWaitingCallers_;
    // Background work holds this weakly: a result that arrives after the model is gone is dropped.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace nevo::app
