#pragma once

// The staged, de-identified import of one EDF, EDF+, BDF or BDF+ file: the picked file is copied
// into ImportStaging/, the copy is de-identified in place and its annotations are read; a commit
// journals the new recording and moves the copy under Recordings/; the next launch finishes a
// commit that a crash interrupted and sweeps staged leftovers. The picked file is never modified.
//
// Folder layout under the base folder B (the application's Documents folder):
//     B/ImportStaging/<ID>.edf     staged copies
//     B/Recordings/<ID>.edf        stored de-identified copies
//     B/import-completion.json     the completion journal while a commit is in flight
// <ID> is the recording's UUID in upper case; copies always end in ".edf", BDF content included.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cancellation.h"
#include "base/EnumTable.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/Annotations.h"
#include "model/recording/Recording.h"
#include "store/RecordingLibrary.h"

namespace nevo {

struct ImportProgress {
    enum class Phase { validatingHeader, copying, anonymising, readingAnnotations, ready };

    Phase phase = Phase::validatingHeader;
    std::optional<double> fraction;  // 0 to 1; absent while copying a file of unknown size
    std::int64_t copiedBytes = 0;    // 0 outside the copy phase
    std::int64_t totalBytes = 0;     // 0 outside the copy phase or when the size is unknown

    bool operator==(const ImportProgress&) const = default;
};

NEVO_ENUM_TEXTS(ImportProgress::Phase,
                {ImportProgress::Phase::validatingHeader, "Validating the EDF / BDF header and timing"},
                {ImportProgress::Phase::copying, "Copying recording into local staging"},
                {ImportProgress::Phase::anonymising, "De-identifying header, labels and annotation text"},
                {ImportProgress::Phase::readingAnnotations, "Reading local annotations"},
                {ImportProgress::Phase::ready, "Ready to name and save"});

// A staged import waiting for the user to name it.
struct PendingRecordingDraft {
    Uuid id;                        // = recording.id; names the staged file
    Recording recording;            // the prepared library entry
    std::filesystem::path fileURL;  // B/ImportStaging/<ID>.edf
    EDFHeader header;               // the parsed header with the identifying fields replaced

    bool operator==(const PendingRecordingDraft&) const = default;
};

struct AnonymizationService {
    // The journal of a commit in flight: B/import-completion.json.
    struct CompletionJournal {
        std::int64_t schemaVersion = 1;
        Recording recording;
        std::string stagingPath;  // last path component of the staged copy: "<ID>.edf"
        bool operator==(const CompletionJournal&) const = default;
    };

    using ProgressCallback = std::function<void(const ImportProgress&)>;

    std::filesystem::path directory;  // the base folder B (the application's Documents folder)
    double copyChunkDelay = 0;        // seconds slept after each copied chunk when above 0 (tests only)

    // Stage: validates the header, copies the picked file into ImportStaging/, de-identifies the
    // copy, reads its annotations and prepares the Recording. Throws ImportError (unsupportedFile
    // for a file of the wrong kind, the header reader's errors), FileError / std::system_error and
    // CancelledError; any failure removes the staged copy. Progress is reported on the caller's
    // thread.
    PendingRecordingDraft stageImport(const std::filesystem::path& picked,
                                      const ProgressCallback& progress = {},
                                      const CancellationToken& cancel = {}) const;

    // Writes the journal, then moves the staged copy to Recordings/<ID>.edf (left alone when a file
    // is already there). `recording` is the draft's recording after naming (same id and stored
    // path; another one is refused with std::invalid_argument before anything is written).
    void commitDraft(const PendingRecordingDraft& draft, const Recording& recording) const;
    // Undoes a commit whose library save failed: moves the stored copy back and removes the journal.
    void rollBackCommit(const PendingRecordingDraft& draft) const;
    // The same, safe also after a save that failed only once the library document had been
    // replaced (the flush of its folder): when the library already lists the draft's id, the stored
    // copy stays where that row expects it and only the journal goes. Returns whether it rolled
    // back. A library that cannot be read throws and leaves everything, the journal included.
    bool rollBackCommit(const PendingRecordingDraft& draft, const store::RecordingPersisting& library) const;
    // Deletes the journal if present; called once the library save succeeded.
    void removeCompletionJournal() const;
    // Deletes the draft's staged file if it exists.
    void discardStagedCopy(const PendingRecordingDraft& draft) const;
    // Whether B/import-completion.json is the journal of the recording `id` (false when there is
    // none or it does not decode). Throws FileError when it cannot be read.
    bool journalNames(const Uuid& id) const;
    // Ends a draft that will not be saved: a commit of it that stopped part way is rolled back
    // first (rollBackCommit with the library), then the staged copy goes, so neither its journal
    // nor its copy outlives it.
    void discardDraft(const PendingRecordingDraft& draft, const store::RecordingPersisting& library) const;

    // Launch recovery: finishInterruptedImport, then the sweep of ImportStaging/.
    void recoverInterruptedImport(const store::RecordingLibrary& library) const;
    // Finishes (or completes the library row of) a commit interrupted between journal and library
    // save. Throws IntegrityStorageError::unavailable for a newer journal or a lost staged copy
    // (the journal names a staged copy other than the recording's own "<ID>.edf", or that copy
    // and the stored one are both missing); the journal is kept whenever this throws.
    void finishInterruptedImport(const store::RecordingLibrary& library) const;
    // The same for a recovery the user asks for: a journal with nothing left to finish (where
    // finishInterruptedImport reports a lost staged copy) is kept under Recovery/ as evidence
    // (reason "file-missing") and removed, the library as it is; returns that copy's path. Every
    // other failure is thrown as by finishInterruptedImport.
    std::optional<std::filesystem::path> concludeInterruptedImport(
        const store::RecordingLibrary& library) const;

    std::filesystem::path stagingFolder() const;                // B/ImportStaging
    std::filesystem::path storedCopyURL(const Uuid& id) const;  // B/Recordings/<ID>.edf
    std::filesystem::path completionJournalURL() const;         // B/import-completion.json

    // Annotation reading over a de-identified copy. None of these throws: a file problem or a
    // cancellation gives an empty list, so an import never fails because of annotations.
    static std::vector<EDFAnnotation> readFileAnnotations(const std::filesystem::path& file,
                                                          const EDFHeader& header,
                                                          const CancellationToken& cancel = {});
    static std::vector<EDFAnnotation> parseAnnotationRecord(std::string_view bytes);
    static std::optional<EDFAnnotation> parseTAL(std::string_view tal);
    static std::vector<EDFAnnotation> sortedUniqueAnnotations(std::vector<EDFAnnotation> annotations);
    static std::vector<EDFAnnotation> readStatusTriggers(const std::filesystem::path& file,
                                                         const EDFHeader& header,
                                                         const CancellationToken& cancel = {});

private:
    std::optional<std::filesystem::path> finishJournal(const store::RecordingLibrary& library,
                                                       bool endWithoutCopy) const;
};

void toJson(json::Json& out, const AnonymizationService::CompletionJournal& value);
void fromJson(const json::Json& in, AnonymizationService::CompletionJournal& value);

// A stored recording's file: `documents` joined with its sandboxRelativePath, confined to
// `documents` (a stored path that escapes it is refused with FileError).
std::filesystem::path recordingFileURL(const std::filesystem::path& documents, const Recording& recording);

}  // namespace nevo
