// The import pipeline: the queue, the staging of one file at a time in the background, the
// pending draft and its save, cancelling, the reading of a CSV file into a conversion session, and
// the start of the built-in sample recording.
//
// Inbox copies (files another application handed over through Documents/Inbox) are removed only
// once the recording made from them is in the library: its stored copy is in place and the library
// lists it. Until then the Inbox copy may be the only copy on this device, so a failed or
// cancelled staging, a discarded draft, a failed save and a crash all leave it where it is; the
// launch's sweep of old Inbox files removes what was never saved. A refused import (the library or
// an interrupted import needs recovery) removes it at once, since nothing will be made from it.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <variant>

#include "app/AppModel.h"
#include "base/BackgroundTask.h"
#include "base/Text.h"
#include "import/InboxFolder.h"
#include "import/SampleRecording.h"
#include "model/edf/IdentifyingText.h"
#include "model/recording/RecordingName.h"

namespace nevo::app {

namespace fs = std::filesystem;

namespace {

bool isCSVRoute(const fs::path& url) {
    std::string extension = url.extension().string();
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "csv" || extension == "tsv" || extension == "txt";
}

void removeQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

// A CSV session's source is the import's own working copy: it is removed only where such copies
// live (the CSV working folder or the Inbox), so a session naming any other file leaves it alone.
void removeCSVWorkingCopy(const fs::path& file, const fs::path& documents) {
    if (removeIfInInbox(file, CSVImport::temporaryFolder())) return;
    if (!documents.empty()) (void)removeIfInInbox(file, inboxDirectory(documents));
}

// What a task's failure says; none when it ended well or stopped for a cancel.
std::optional<std::string> failureOf(const std::exception_ptr& error) {
    if (!error || isCancellation(error)) return std::nullopt;
    return errorText(error);
}

}  // namespace

// ---- state ---------------------------------------------------------------------------------

void AppModel::setRecordingToPresent(std::optional<Uuid> id) {
    assign(recordingToPresent_, std::move(id), Published::recordingToPresent);
}

void AppModel::setAutoSaveEntry(const fs::path& source, AutoSaveEntry entry) {
    autoSaveBySource_[source] = std::move(entry);
}

void AppModel::setImportPhase(std::string_view phase) {
    assign(importPhase_, std::string(phase), Published::importPhase);
}

void AppModel::setImportFraction(std::optional<double> fraction) {
    assign(importFraction_, fraction, Published::importFraction);
}

void AppModel::setIsImporting(bool value) {
    assign(isImporting_, value, Published::isImporting);
}

bool AppModel::isCurrentImport(const std::optional<Uuid>& identity) const {
    if (activeImportID_ != identity) return false;
    return !(importTask_ && importTask_->token().isCancelled());
}

void AppModel::removeInboxCopy(const fs::path& url) const {
    if (services_.documents.empty()) return;
    (void)removeIfInInbox(url, inboxDirectory(services_.documents));
}

// ---- queue ---------------------------------------------------------------------------------

void AppModel::importRecordings(const std::vector<fs::path>& urls) {
    std::vector<fs::path> kept;
    for (const auto& url : urls)
        if (url.is_absolute()) kept.push_back(url);
    if (kept.empty()) return;

    if (refusesNewImports()) {
        for (const auto& url : kept) {
            autoSaveBySource_.erase(url);
            removeInboxCopy(url);
        }
        setActiveError(std::string(libraryRecoveryRequired_ ? messages::importsPausedForLibrary
                                                            : messages::importsPausedForImportRecovery));
        return;
    }
    if (importBatchTotal_ == 0) {
        assign(importBatchPosition_, 0, Published::importBatchPosition);
        importBatchFailures_.clear();
    }
    importQueue_.insert(importQueue_.end(), kept.begin(), kept.end());
    notify(Published::importQueue);
    assign(importBatchTotal_, importBatchTotal_ + static_cast<int>(kept.size()), Published::importBatchTotal);
    importNext();
}

void AppModel::importNext() {
    if (isImporting_ || pendingDraft_ || pendingCSVImport_ || isHandingOverCSV_) return;
    if (importQueue_.empty()) {
        finishImportBatch();
        return;
    }
    const fs::path url = importQueue_.front();
    importQueue_.pop_front();
    notify(Published::importQueue);
    assign(importBatchPosition_, importBatchPosition_ + 1, Published::importBatchPosition);
    if (isCSVRoute(url))
        startCSVReading(url);
    else
        startImport(url);
}

void AppModel::finishImportBatch() {
    const std::vector<std::string> failures = std::move(importBatchFailures_);
    importBatchFailures_.clear();
    assign(importBatchTotal_, 0, Published::importBatchTotal);
    assign(importBatchPosition_, 0, Published::importBatchPosition);
    if (failures.empty()) return;
    std::string text(messages::someFilesNotImported);
    for (const auto& failure : failures) text += "\n" + failure;
    setActiveError(std::move(text));
}

// ---- staging -------------------------------------------------------------------------------

void AppModel::startImport(const fs::path& url) {
    if (isImporting_ || pendingDraft_ || pendingCSVImport_ || refusesNewImports()) return;
    const bool temporary = temporaryImportFiles_.count(url) > 0;
    setIsImporting(true);
    std::string name = url.filename().string();
    if (const auto entry = autoSaveBySource_.find(url); entry != autoSaveBySource_.end())
        name = entry->second.displayName;
    else if (const auto converted = convertedSourceNames_.find(url); converted != convertedSourceNames_.end())
        name = converted->second;
    assign(importFileName_, std::optional<std::string>(std::move(name)), Published::importFileName);
    setImportPhase(toRaw(ImportProgress::Phase::validatingHeader));
    setImportFraction(0.0);
    const Uuid identity = Uuid::random();
    activeImportID_ = identity;
    setActiveError(std::nullopt);

    // The handle is in place before the work starts: an executor may run it to its end at once.
    const auto task = std::make_shared<BackgroundTask>();
    importTask_ = task;
    task->start<PendingRecordingDraft, ImportProgress>(
        services_.executor, lifetime_,
        [url, temporary, service = services_.anonymizationService](
            const std::function<void(ImportProgress)>& progress, const CancellationToken& cancel) {
            // A file the application made for this import (a converted CSV) has served its purpose
            // once staged or refused; the picked file itself, Inbox copy included, stays (see the top).
            try {
                auto draft = service->stageImport(url, progress, cancel);
                if (temporary) removeQuietly(url);
                return draft;
            } catch (...) {
                if (temporary) removeQuietly(url);
                throw;
            }
        },
        [this, identity](const ImportProgress& report) {
            if (!isCurrentImport(identity)) return;
            setImportPhase(toRaw(report.phase));
            setImportFraction(report.fraction);
        },
        [this, url](TaskOutcome<PendingRecordingDraft> outcome) {
            std::optional<PendingRecordingDraft> draft = std::move(outcome.result);
            std::optional<std::string> failure = failureOf(outcome.error);
            if (draft && outcome.cancelled) {
                // Staged, but cancelled before it was published: the copy goes, no draft appears.
                // The phase stays "Cancelling…".
                try {
                    services_.anonymizationService->discardStagedCopy(*draft);
                } catch (const std::exception& e) {
                    failure = e.what();
                }
                draft.reset();
            }
            finishStaging(url, std::move(draft), std::move(failure), isCancellation(outcome.error));
        });
}

void AppModel::finishStaging(const fs::path& url, std::optional<PendingRecordingDraft> draft,
                             std::optional<std::string> failure, bool cancelled) {
    const auto entry = autoSaveBySource_.find(url);
    const std::optional<AutoSaveEntry> autoSave =
        entry == autoSaveBySource_.end() ? std::nullopt : std::optional<AutoSaveEntry>(entry->second);
    autoSaveBySource_.erase(url);

    if (draft) {
        if (const auto note = conversionNotes_.find(url); note != conversionNotes_.end())
            draft->recording.conversionNote = note->second;
        if (const auto hp = conversionHighPassHz_.find(url); hp != conversionHighPassHz_.end())
            draft->recording.viewerHighPassHz = hp->second;
        pendingDraftSource_ = url;
        assign(pendingDraft_, std::move(draft), Published::pendingDraft);
        setImportPhase(toRaw(ImportProgress::Phase::ready));
        if (autoSave)
            (void)savePendingRecording(autoSave->displayName, autoSave->note, autoSave->openAfterSave,
                                       std::nullopt);
    } else if (cancelled) {
        setImportPhase(import_phases::cancelled);
    } else if (failure) {
        reportImportFailure(messages::importDidNotComplete, *failure);
    }

    setIsImporting(false);
    activeImportID_.reset();
    importTask_.reset();
    temporaryImportFiles_.erase(url);
    conversionNotes_.erase(url);
    conversionHighPassHz_.erase(url);
    if (!pendingDraft_) importNext();
}

// ---- the draft -----------------------------------------------------------------------------

bool AppModel::savePendingRecording(std::string_view displayName, std::string_view note, bool openAfterSave,
                                    const std::optional<Uuid>& subjectID) {
    if (!pendingDraft_) return false;
    const std::string name = cleanedRecordingName(displayName);
    if (name.empty()) {
        setActiveError(std::string(messages::recordingNameEmpty));
        return false;
    }
    // Refused before the commit: a library that cannot be read could not be rolled back into.
    if (libraryRecoveryRequired_) {
        setActiveError(std::string(messages::recordingNeedsRecovery));
        return false;
    }
    const PendingRecordingDraft draft = *pendingDraft_;
    Recording recording = draft.recording;
    recording.displayName = name;
    recording.researchNote = safeDisplayText(text::nfc(note), "");
    if (openAfterSave) recording.lastOpenedAt = now();
    if (subjectID && std::any_of(patients_.begin(), patients_.end(),
                                 [&](const store::LibraryPatient& p) { return p.id == *subjectID; }))
        recording.patientID = *subjectID;

    // The commit and its roll back read the library file: the changes before it are written first.
    finishLibraryWrites();
    const AnonymizationService& service = *services_.anonymizationService;
    try {
        service.commitDraft(draft, recording);
    } catch (const std::exception& e) {
        setActiveError(std::string(e.what()));
        // The commit stopped part way: its journal (and a copy it had moved) is rolled back, so
        // only the staged copy of the pending draft remains. Should that fail too, cancelling the
        // draft ends the journal with its copy.
        try {
            if (service.journalNames(draft.id)) (void)service.rollBackCommit(draft, *services_.library);
        } catch (const std::exception&) {
        }
        return false;
    }
    if (!upsertRecording(recording, LibrarySave::now)) {
        // The library-aware roll back: when the failed save had in fact replaced the library
        // document (only its folder flush failed), the stored copy stays beside its row and the
        // recording counts as saved; the model then shows the library as it is on disk.
        bool rolledBack = true;
        try {
            rolledBack = service.rollBackCommit(draft, *services_.library);
            if (!rolledBack) assign(recordings_, services_.library->load(), Published::recordings);
        } catch (const std::exception& e) {
            setActiveError(std::string(e.what()));
            return false;
        }
        if (rolledBack) return false;
        setActiveError(std::nullopt);
    }

    const std::optional<fs::path> source = std::move(pendingDraftSource_);
    pendingDraftSource_.reset();
    assign(pendingDraft_, std::optional<PendingRecordingDraft>(), Published::pendingDraft);
    // The recording and its stored copy are in the library: its Inbox copy is no longer needed.
    if (source) removeInboxCopy(*source);
    try {
        service.removeCompletionJournal();
    } catch (const std::exception& e) {
        setActiveError(std::string(e.what()));
        return true;
    }
    setImportPhase(import_phases::saved);
    if (openAfterSave) {
        setSelectedRecording(recording);
        setRecordingToPresent(recording.id);
    }
    importNext();
    return true;
}

void AppModel::cancelImport(bool dropQueued) {
    if (dropQueued) {
        for (const auto& url : importQueue_) autoSaveBySource_.erase(url);
        importQueue_.clear();
        notify(Published::importQueue);
    }
    if (importTask_) importTask_->cancel();
    if (isImporting_) setImportPhase(import_phases::cancelling);
    if (pendingDraft_) {
        finishLibraryWrites();
        try {
            services_.anonymizationService->discardDraft(*pendingDraft_, *services_.library);
            pendingDraftSource_.reset();
            assign(pendingDraft_, std::optional<PendingRecordingDraft>(), Published::pendingDraft);
        } catch (const std::exception& e) {
            setActiveError(std::string(messages::couldNotRemoveUnfinishedImport) + e.what());
        }
    }
    if (!isImporting_) importNext();
}

// ---- CSV reading ---------------------------------------------------------------------------

void AppModel::startCSVReading(const fs::path& url) {
    if (isImporting_ || pendingDraft_ || pendingCSVImport_ || refusesNewImports()) return;
    setIsImporting(true);
    assign(importFileName_, std::optional<std::string>(url.filename().string()), Published::importFileName);
    setImportPhase(import_phases::readingCSV);
    setImportFraction(0.0);
    const Uuid identity = Uuid::random();
    activeImportID_ = identity;
    setActiveError(std::nullopt);

    const auto task = std::make_shared<BackgroundTask>();
    importTask_ = task;
    task->start<CSVImportSession, double>(
        services_.executor, lifetime_,
        [url](const std::function<void(double)>& progress, const CancellationToken& cancel) {
            // The picked file stays where it is; the working copy is the import's own.
            const fs::path copy = CSVImport::makeWorkingCopy(url);
            try {
                return CSVImportSession{Uuid::random(), copy, CSVImport::inspect(copy, progress, cancel)};
            } catch (...) {
                removeQuietly(copy);
                throw;
            }
        },
        [this, identity](const double& fraction) {
            if (isCurrentImport(identity)) setImportFraction(fraction);
        },
        [this](TaskOutcome<CSVImportSession> outcome) {
            std::optional<CSVImportSession> session = std::move(outcome.result);
            bool cancelled = isCancellation(outcome.error);
            if (session && outcome.cancelled) {
                // Read, but cancelled before it arrived: the copy goes and the reading ends as
                // cancelled, not stuck at "Cancelling…" with nothing left to wait for.
                removeQuietly(session->sourceURL);
                session.reset();
                cancelled = true;
            }
            finishCSVReading(std::move(session), failureOf(outcome.error), cancelled);
        });
}

void AppModel::reportImportFailure(std::string_view prefix, const std::string& failure) {
    if (importBatchTotal_ < 2)
        setActiveError(std::string(prefix) + failure);
    else
        importBatchFailures_.push_back("File " + std::to_string(importBatchPosition_) + ": " + failure);
    setImportPhase(import_phases::failed);
}

void AppModel::finishCSVReading(std::optional<CSVImportSession> session, std::optional<std::string> failure,
                                bool cancelled) {
    if (session) {
        assign(pendingCSVImport_, std::move(session), Published::pendingCSVImport);
        setImportPhase(import_phases::chooseCSV);
    } else if (cancelled) {
        setImportPhase(import_phases::cancelled);
    } else if (failure) {
        reportImportFailure(messages::csvNotImported, *failure);
    }
    setIsImporting(false);
    activeImportID_.reset();
    importTask_.reset();
    if (!pendingCSVImport_ && !pendingDraft_) importNext();
}

void AppModel::startCSVConversion(const std::vector<CSVImport::ChannelChoice>& choices, CSVImport::Unit unit,
                                  bool includeDetections, double sampleRate) {
    if (!pendingCSVImport_ || csvConversionTask_) return;
    const CSVImportSession session = *pendingCSVImport_;
    std::vector<CSVImport::ColumnSummary> summaries;
    for (const auto& choice : choices)
        if (choice.columnIndex >= 0 &&
            static_cast<std::size_t>(choice.columnIndex) < session.inspection.columns.size())
            summaries.push_back(session.inspection.columns[static_cast<std::size_t>(choice.columnIndex)]);
    fs::path output;
    try {
        output =
            CSVImport::outputURL(CSVImport::needsBDF(summaries) ? EDFPlusFileWriter::SampleFormat::bdf24
                                                                : EDFPlusFileWriter::SampleFormat::edf16);
    } catch (const std::exception& e) {
        assign(csvConversionError_,
               std::optional<std::string>(std::string(messages::csvNotConverted) + e.what()),
               Published::csvConversionError);
        return;
    }
    assign(isConvertingCSV_, true, Published::isConvertingCSV);
    assign(csvConversionProgress_, 0.0, Published::csvConversionProgress);
    assign(csvConversionError_, std::optional<std::string>(), Published::csvConversionError);

    const auto task = std::make_shared<BackgroundTask>();
    csvConversionTask_ = task;
    task->start<CSVImport::Report, double>(
        services_.executor, lifetime_,
        [session, choices, unit, includeDetections, sampleRate, output](
            const std::function<void(double)>& progress, const CancellationToken& cancel) {
            return CSVImport::convert(session.sourceURL, session.inspection, choices, unit, includeDetections,
                                      sampleRate, output, progress, cancel);
        },
        [this, task](const double& fraction) {
            if (!isConvertingCSV_ || csvConversionTask_ != task) return;
            assign(csvConversionProgress_, fraction, Published::csvConversionProgress);
        },
        [this, session, output](TaskOutcome<CSVImport::Report> outcome) {
            const bool stopped = outcome.stopped();
            finishCSVConversion(session, output, stopped ? std::nullopt : outcome.result,
                                failureOf(outcome.error), stopped);
        });
}

void AppModel::finishCSVConversion(const CSVImportSession& session, const fs::path& output,
                                   const std::optional<CSVImport::Report>& report,
                                   const std::optional<std::string>& failure, bool cancelled) {
    csvConversionTask_.reset();
    if (!report) {
        removeQuietly(output);
        assign(isConvertingCSV_, false, Published::isConvertingCSV);
        if (!cancelled)
            assign(csvConversionError_,
                   std::optional<std::string>(std::string(messages::csvNotConverted) + failure.value_or("")),
                   Published::csvConversionError);
        return;  // the session stays pending for other choices or a cancel
    }
    const bool isMuse = std::holds_alternative<CSVImport::Muse>(session.inspection.kind);
    removeCSVWorkingCopy(session.sourceURL, services_.documents);
    temporaryImportFiles_.insert(output);
    if (importFileName_) convertedSourceNames_[output] = *importFileName_;
    conversionNotes_[output] = CSVImport::conversionNoteText(*report, isMuse);
    if (isMuse) conversionHighPassHz_[output] = 0.5;
    assign(isConvertingCSV_, false, Published::isConvertingCSV);
    isHandingOverCSV_ = true;
    assign(pendingCSVImport_, std::optional<CSVImportSession>(), Published::pendingCSVImport);

    // The converted file is the next import, after a short pause in which the queue waits (a
    // timer of the main thread's).
    const double pause = std::max(0.0, services_.csvHandOverPauseSeconds);
    const std::weak_ptr<int> alive = lifetime_;
    services_.executor->postToMainAfter(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(pause)),
        [this, output, alive] {
            if (alive.expired()) return;
            isHandingOverCSV_ = false;
            startImport(output);
        });
}

void AppModel::cancelCSVConversion() {
    if (csvConversionTask_) csvConversionTask_->cancel();
}

void AppModel::cancelCSVImport() {
    if (csvConversionTask_) csvConversionTask_->cancel();
    if (pendingCSVImport_) removeCSVWorkingCopy(pendingCSVImport_->sourceURL, services_.documents);
    assign(pendingCSVImport_, std::optional<CSVImportSession>(), Published::pendingCSVImport);
    assign(csvConversionError_, std::optional<std::string>(), Published::csvConversionError);
    setImportPhase(import_phases::cancelled);
    importNext();
}

// ---- sample recording ----------------------------------------------------------------------

std::optional<Recording> AppModel::existingSampleRecording() const {
    const std::string hash = sha256Hex(kSampleRecordingFileName);
    for (const auto& recording : recordings_)
        if (recording.originalFileNameHash == hash) return recording;
    return std::nullopt;
}

void AppModel::markOpenedAndSelect(const Recording& recording) {
    Recording opened = recording;
    opened.lastOpenedAt = now();
    if (!upsertRecording(opened)) return;
    // The selection is the recording as written; it follows the list once the mark is.
    const auto it = std::find_if(recordings_.begin(), recordings_.end(),
                                 [&](const Recording& r) { return r.id == recording.id; });
    setSelectedRecording(it != recordings_.end() ? *it : opened);
}

void AppModel::openSampleRecording() {
    if (const auto existing = existingSampleRecording()) {
        markOpenedAndSelect(*existing);
        setRecordingToPresent(existing->id);
        return;
    }
    if (isPreparingSample_) return;
    if (isImporting_ || pendingDraft_ || importBatchTotal_ != 0) {
        setActiveError(std::string(messages::finishImportFirst));
        return;
    }
    assign(isPreparingSample_, true, Published::isPreparingSample);
    BackgroundTask sample;
    sample.start<fs::path>(
        services_.executor, lifetime_,
        [root = services_.sampleRecordingRoot](const CancellationToken&) {
            return writeSampleRecording(root);
        },
        [this](TaskOutcome<fs::path> written) {
            if (written.result) {
                setAutoSaveEntry(*written.result, AutoSaveEntry{std::string(sample_entry::displayName),
                                                                std::string(sample_entry::note), true});
                importRecordings({*written.result});
            } else {
                setActiveError(std::string(messages::sampleNotCreated) + errorText(written.error));
            }
            assign(isPreparingSample_, false, Published::isPreparingSample);
        });
}

}  // namespace nevo::app
