// The model's construction, its settings, the launch sequence, the loading of the saved state and
// the two recovery actions.

#include "app/AppModel.h"

#include "kit/PhoneTemporaryFolders.h"

#include <chrono>

#include "export/engine/ResearchExportEngine.h"
#include "import/CSVImport.h"
#include "import/InboxFolder.h"
#include "signal/EDFParser.h"
#include "signal/InputContract.h"
#include "store/DurableExportStore.h"
#include "store/IntegrityStorageError.h"
#include "store/RecordingDeletionJournalStore.h"
#include "store/VerifiedDocuments.h"

namespace nevo::app {

namespace fs = std::filesystem;

AppModelServices AppModelServices::standard(fs::path documents, std::shared_ptr<Settings> settings,
                                            std::shared_ptr<Executor> executor) {
    AppModelServices s;
    auto library = std::make_shared<store::RecordingLibrary>(documents);
    s.library = library;
    s.importRecovery = std::make_shared<AnonymizationImportRecovery>(documents, std::move(library));
    s.workspaceStore = std::make_shared<store::ResearchWorkspaceStore>(documents);
    s.fileRemover = std::make_shared<FileSystemRecordingFileRemover>(documents);
    s.recordingFileURLResolver = std::make_shared<SandboxRecordingFileURLResolver>(documents);
    s.deletionJournalStore = std::make_shared<RecordingDeletionJournalStore>(documents);
    // A run is stored only when the recording still provides the input its contract froze.
    s.freezeInputContract = [](const PreprocessingRun& run, const Recording& recording) {
        return requireReplayableRun(run, recording);
    };
    s.settings = std::move(settings);
    s.executor = std::move(executor);
    s.documents = std::move(documents);
    return s;
}

AppModel::AppModel(AppModelServices services, std::function<void(Published)> onChange)
    : services_(std::move(services)), onChange_(std::move(onChange)) {
    if (!services_.settings) services_.settings = std::make_shared<InMemorySettings>();
    if (!services_.executor) services_.executor = std::make_shared<SynchronousExecutor>();
    if (!services_.headerParser)
        services_.headerParser = [](const fs::path& file) { return EDFParser::parseHeader(file); };
    if (!services_.clearCSVWorkingFolder)
        services_.clearCSVWorkingFolder = [] { CSVImport::removeTemporaryFolder(); };
    if (!services_.clearExportsTemporaryFolder)
        services_.clearExportsTemporaryFolder = [] { ResearchExportEngine::removeTemporaryExports(); };
    if (!services_.clearPhoneTemporaryFolders)
        services_.clearPhoneTemporaryFolders = [] { kit::emptyPhoneTemporaryFolders(); };
    if (!services_.anonymizationService)
        services_.anonymizationService =
            std::make_shared<const AnonymizationService>(AnonymizationService{services_.documents});
    if (!services_.patientStore) {
        if (const auto* library = dynamic_cast<const store::RecordingLibrary*>(services_.library.get()))
            services_.patientStore = std::make_shared<store::LibraryPatientStore>(library->directory());
        else
            services_.patientStore = std::make_shared<store::InMemoryLibraryPatientStore>();
    }
    accent_ = readAccent(*services_.settings);
    appearance_ = readAppearance(*services_.settings);
    controlStyle_ = readControlStyle(*services_.settings);
    launch();
}

Timestamp AppModel::now() const {
    return services_.clock ? services_.clock() : Timestamp::now();
}

// ---- state ---------------------------------------------------------------------------------

void AppModel::setSelectedRecording(std::optional<Recording> recording) {
    assign(selectedRecording_, std::move(recording), Published::selectedRecording);
}

void AppModel::setActiveError(std::optional<std::string> message) {
    assign(activeError_, std::move(message), Published::activeError);
}

void AppModel::setBatchRuntimeFailure(const Uuid& jobId, std::optional<std::string> message) {
    if (message)
        batchRuntimeFailures_[jobId] = std::move(*message);
    else
        batchRuntimeFailures_.erase(jobId);
    notify(Published::batchRuntimeFailures);
}

void AppModel::setAccent(AppAccent accent) {
    if (toRaw(accent) == toRaw(accent_)) return;
    // Stored and in effect before anyone hears of it: the palette reads the process-wide accent
    // when told, and would otherwise show the previous one until the next change.
    accent_ = accent;
    saveAccentToDefaults(accent, *services_.settings);
    setStoredAccent(effectiveAccent());
    notify(Published::accent);
}

void AppModel::setAppearance(AppAppearance appearance) {
    if (toRaw(appearance) == toRaw(appearance_)) return;
    // Stored first: the palette reads the settings when told.
    appearance_ = appearance;
    services_.settings->setValue(std::string(settings_keys::appearance), std::string(toRaw(appearance)));
    notify(Published::appearance);
}

void AppModel::setControlStyle(AppControlStyle style) {
    if (toRaw(style) == toRaw(controlStyle_)) return;
    controlStyle_ = style;
    services_.settings->setValue(std::string(settings_keys::controlStyle), std::string(toRaw(style)));
    notify(Published::controlStyle);
}

// ---- launch --------------------------------------------------------------------------------

void AppModel::launch() {
    // 1. Deletion journal.
    try {
        finishInterruptedDeletion();
    } catch (const std::exception& e) {
        assign(workspaceRecoveryRequired_, true, Published::workspaceRecoveryRequired);
        assign(libraryRecoveryRequired_, true, Published::libraryRecoveryRequired);
        setActiveError(std::string(messages::deletionRecoveryFailed) + e.what());
    }
    // 2. Workspace document, unless the deletion recovery already failed.
    if (!workspaceRecoveryRequired_) {
        try {
            loadWorkspaceDocument();
        } catch (const std::exception& e) {
            assign(workspaceRecoveryRequired_, true, Published::workspaceRecoveryRequired);
            setActiveError(std::string(messages::workspaceLoadFailed) + e.what());
        }
    }
    // 3. Old Inbox files, the CSV working folder and what exports and the compact layout's shares
    // left in their temporary folders (a saved export was copied into the store, a killed one is
    // half made, a shared copy was handed on); nothing is reported.
    if (!services_.documents.empty()) {
        try {
            removeStaleInboxFiles(std::chrono::system_clock::now(), inboxDirectory(services_.documents));
        } catch (...) {
        }
    }
    try {
        services_.clearCSVWorkingFolder();
    } catch (...) {
    }
    try {
        services_.clearExportsTemporaryFolder();
    } catch (...) {
    }
    try {
        services_.clearPhoneTemporaryFolders();
    } catch (...) {
    }
    // 4. The interrupted import and the library. An import journal that cannot be finished is
    // reported on its own and keeps new imports waiting; the library still loads, so an intact
    // library is never shown empty because of it.
    if (services_.importRecovery) {
        try {
            services_.importRecovery->recoverInterruptedImport();
        } catch (const std::exception& e) {
            assign(importRecoveryRequired_, true, Published::importRecoveryRequired);
            setActiveError(std::string(messages::importRecoveryFailed) + e.what());
        }
    }
    try {
        assign(recordings_, services_.library->load(), Published::recordings);
    } catch (const std::exception& e) {
        assign(libraryRecoveryRequired_, true, Published::libraryRecoveryRequired);
        setActiveError(std::string(messages::libraryLoadFailed) + e.what());
    }
    // 5. Subjects: a failure sets patientsUnreadable and no message.
    loadSubjects();
    // 6. The process-wide accent.
    setStoredAccent(effectiveAccent());
}

void AppModel::loadSubjects() {
    try {
        assign(patients_, services_.patientStore->load(), Published::patients);
        patientsUnreadable_ = false;
    } catch (const std::exception&) {
        patientsUnreadable_ = true;
        assign(patients_, {}, Published::patients);
    }
}

void AppModel::reloadSubjectsIfUnreadable() {
    if (patientsUnreadable_) loadSubjects();
}

// ---- the deletion journal at launch --------------------------------------------------------

void AppModel::finishInterruptedDeletion() {
    finishWorkspaceWrites();
    finishLibraryWrites();
    const auto journal = services_.deletionJournalStore->load();
    if (!journal) return;
    const auto& library = *services_.library;
    const auto& workspace = *services_.workspaceStore;
    const auto& remover = *services_.fileRemover;
    if (journal->phase == store::RecordingDeletionJournalPhase::committed) {
        library.save(journal->newRecordings);
        workspace.save(journal->newWorkspace);
        if (journal->fileRecovery) remover.removeParkedFile(*journal->fileRecovery);
        services_.deletionJournalStore->clear();
        return;
    }
    if (journal->fileRecovery && !remover.hasFile(*journal->fileRecovery)) {
        // The file is at neither place: rolling back would list a recording without its file,
        // and the failed restore would keep the journal (and both recovery flags) at every later
        // launch. The deletion is finished instead; the journal, which holds the complete old
        // library and workspace, is preserved as evidence before it is cleared.
        library.save(journal->newRecordings);
        workspace.save(journal->newWorkspace);
        const fs::path evidence = store::preserveRecoveryCopy(services_.deletionJournalStore->journalURL(),
                                                              store::RecoveryReason::fileMissing);
        services_.deletionJournalStore->clear();
        setActiveError(std::string(messages::vanishedFileDeletionFinished) + evidence.string());
        return;
    }
    rollBackDeletion(*journal);
}

void AppModel::rollBackDeletion(const RecordingDeletionJournal& journal) {
    std::vector<std::string> failures;
    try {
        services_.library->save(journal.oldRecordings);
    } catch (const std::exception& e) {
        failures.push_back(std::string("library: ") + e.what());
    }
    try {
        services_.workspaceStore->save(journal.oldWorkspace);
    } catch (const std::exception& e) {
        failures.push_back(std::string("workspace: ") + e.what());
    }
    if (journal.fileRecovery) {
        try {
            services_.fileRemover->restoreParkedFile(*journal.fileRecovery);
        } catch (const std::exception& e) {
            failures.push_back(std::string("EDF restore: ") + e.what());
        }
    }
    if (!failures.empty()) {
        std::string text;
        for (const auto& f : failures) text += (text.empty() ? "" : "; ") + f;
        throw store::RecordingDeletionRecoveryError::rollbackIncomplete(text);
    }
    services_.deletionJournalStore->clear();
}

std::optional<RecordingDeletionJournal> AppModel::readDeletionJournal() const {
    const fs::path url = services_.deletionJournalStore->journalURL();
    if (!store::fileExists(url)) return std::nullopt;
    return store::decodeDocument<RecordingDeletionJournal>(store::readFileBytes(url));
}

// ---- the workspace document at launch ------------------------------------------------------

bool AppModel::exportCleanupApplies() const {
    const auto* fileStore =
        dynamic_cast<const store::ResearchWorkspaceStore*>(services_.workspaceStore.get());
    return fileStore && fileStore->directory() == services_.documents;
}

void AppModel::loadWorkspaceDocument() {
    finishWorkspaceWrites();
    ResearchWorkspaceState document = services_.workspaceStore->load();
    bool needsSaving = document.schemaVersion < 2;
    document.schemaVersion = 2;
    for (auto& job : document.batchJobs) {
        if (job.status == BatchJobStatus::queued || job.status == BatchJobStatus::running ||
            job.status == BatchJobStatus::cancelling) {
            job.status = BatchJobStatus::interrupted;
            job.failure = std::string(messages::batchJobInterrupted);
            needsSaving = true;
        }
    }
    const store::DurableExportStore exports(services_.documents);
    for (auto& record : document.exportRecords) {
        if (record.assetSchemaVersion) continue;
        try {
            record = exports.save(record);
        } catch (const std::exception& e) {
            record.availabilityReason = std::string(messages::legacyAssetMissing) + e.what();
        }
        needsSaving = true;
    }
    if (needsSaving) services_.workspaceStore->save(document);
    publishWorkspace(document);
    if (!exportCleanupApplies()) return;
    try {
        exports.removeUnreferencedFolders(exportRecords_);
    } catch (const std::exception& e) {
        setActiveError(std::string(messages::assetCleanupNeedsRetry) + e.what());
    }
}

// ---- recovery actions ----------------------------------------------------------------------

namespace {

// Whether a document is in place and does not decode: only such a document is replaced by its
// ".previous" copy. A readable document is never replaced by an older one.
template <class Document>
bool failsToDecode(const fs::path& file) {
    if (!store::fileExists(file)) return false;
    return !store::decodesAs<Document>(store::readFileBytes(file));
}

}  // namespace

void AppModel::recoverySucceeded() {
    assign(workspaceRecoveryRequired_, false, Published::workspaceRecoveryRequired);
    assign(libraryRecoveryRequired_, false, Published::libraryRecoveryRequired);
    assign(importRecoveryRequired_, false, Published::importRecoveryRequired);
    setActiveError(std::nullopt);
    reloadSubjectsIfUnreadable();
}

void AppModel::retryLoadingSavedData() {
    try {
        finishInterruptedDeletion();
        if (services_.importRecovery) services_.importRecovery->concludeInterruptedImport();
        loadWorkspaceDocument();
        assign(recordings_, services_.library->load(), Published::recordings);
    } catch (const std::exception& e) {
        setActiveError(std::string(messages::savedDataStillUnreadable) + e.what());
        return;
    }
    recoverySucceeded();
}

void AppModel::restorePreviousKnownGoodBackup() {
    finishWorkspaceWrites();
    finishLibraryWrites();
    try {
        const auto journal = readDeletionJournal();
        if (journal) {
            finishInterruptedDeletion();
        } else {
            if (workspaceRecoveryRequired_ &&
                failsToDecode<ResearchWorkspaceState>(services_.workspaceStore->fileURL()))
                services_.workspaceStore->restoreFromPrevious();
            if (libraryRecoveryRequired_ &&
                failsToDecode<store::RecordingLibraryDocument>(services_.library->fileURL()))
                services_.library->restoreFromPrevious();
        }
        if (importRecoveryRequired_ && services_.importRecovery)
            services_.importRecovery->concludeInterruptedImport();
        loadWorkspaceDocument();
        assign(recordings_, services_.library->load(), Published::recordings);
    } catch (const std::exception& e) {
        setActiveError(std::string(messages::recoveryIncomplete) + e.what());
        return;
    }
    recoverySucceeded();
}

}  // namespace nevo::app
