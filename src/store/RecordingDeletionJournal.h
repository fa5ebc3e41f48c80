#pragma once

// A recording deletion changes the library, the workspace document and the recording's stored
// file. It is made one recoverable transaction by a journal, "recording-deletion-transaction.json",
// that holds the complete old and new library and workspace and where the file is parked (moved
// aside under ".recording-trash/") until the new state is on disk. A journal left behind is
// rolled back ("prepared") or finished ("committed") at the next launch.
//
// Places read from a journal are confined to the application's root folder: they are relative
// texts, their folders must resolve inside the root, and a place that does not is treated as
// missing. Nothing outside the root is ever moved or deleted.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo::store {

inline constexpr std::string_view kRecordingDeletionJournalFileName = "recording-deletion-transaction.json";
inline constexpr std::string_view kRecordingTrashFolderName = ".recording-trash";

enum class RecordingDeletionJournalPhase { prepared, committed };
NEVO_ENUM_TEXTS(RecordingDeletionJournalPhase, {RecordingDeletionJournalPhase::prepared, "prepared"},
                {RecordingDeletionJournalPhase::committed, "committed"});

// A failure to move, restore or delete a recording's file.
class RecordingFileError : public files::FileError {
public:
    enum class Code {
        fileExists,      // the stored place is taken: nothing is overwritten
        noSuchFile,      // neither place holds the file (or the place lies outside the root)
        couldNotMove,    // the move itself failed
        couldNotDelete,  // the parked copy could not be deleted
        couldNotCreateFolder,
    };
    explicit RecordingFileError(Code code);
    Code code() const { return code_; }

private:
    Code code_;
};

// Where a recording's file is parked during its deletion. Both places are "/"-separated paths
// relative to the application's root folder (JSON keys "originalURL" and "temporaryURL").
struct RecordingRemovalRecovery {
    std::string originalURL;   // the stored place, normally under Recordings/
    std::string temporaryURL;  // the parking place: ".recording-trash/<UUID>.edf" beside Recordings/

    bool operator==(const RecordingRemovalRecovery&) const = default;

    // Moves a parked file back to its stored place: nothing to do when it is there and the
    // parking place is empty; a file at both places fails with fileExists (nothing overwritten);
    // neither fails with noSuchFile.
    void restoreParkedFile(const std::filesystem::path& root) const;
    // Deletes the parked file when there is one.
    void removeTemporaryFile(const std::filesystem::path& root) const;
};
void toJson(json::Json& out, const RecordingRemovalRecovery& value);
void fromJson(const json::Json& in, RecordingRemovalRecovery& value);

// Prepares and parks recordings' files under one root folder.
class FileSystemRecordingFileRemover {
public:
    explicit FileSystemRecordingFileRemover(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // For a stored file that exists (`storedRelativePath` as the recording keeps it): the stored
    // place and a new parking place, the folder above the recording's folder, then
    // ".recording-trash", then a new UUID and ".edf". Nothing when no file is there or the path
    // does not stay inside the root. Touches nothing on disk.
    std::optional<RecordingRemovalRecovery> prepareRemoval(std::string_view storedRelativePath) const;
    // Moves the file to its parking place; nothing to do when it is already parked or no longer
    // at its stored place.
    void parkFile(const RecordingRemovalRecovery& recovery) const;

private:
    std::filesystem::path root_;
};

// The place a journal names under the root, with its folder resolved inside the root; the last
// component is not followed (a symbolic link there is moved or deleted as itself). Nothing when
// the text is not a confined relative path or its folder resolves outside the root.
std::optional<std::filesystem::path> confinedPlace(const std::filesystem::path& root,
                                                   std::string_view relative);

// ---- the journal ---------------------------------------------------------------------------

// The whole content of the journal file, over the library's record type and the workspace
// document type.
template <class RecordingT, class WorkspaceT>
struct BasicRecordingDeletionJournal {
    Uuid id;           // new for each deletion
    Uuid recordingId;  // the recording being deleted
    RecordingDeletionJournalPhase phase = RecordingDeletionJournalPhase::prepared;
    std::vector<RecordingT> oldRecordings;
    std::vector<RecordingT> newRecordings;
    WorkspaceT oldWorkspace{};
    WorkspaceT newWorkspace{};
    std::optional<RecordingRemovalRecovery> fileRecovery;  // absent when the recording had no file
    Timestamp createdAt;

    bool operator==(const BasicRecordingDeletionJournal&) const = default;
};

// Removes the journal file when there is one; the removal error is thrown.
void removeDeletionJournalFile(const std::filesystem::path& url);

// ---- errors --------------------------------------------------------------------------------

// The failures of a recording deletion; each payload is the description of the underlying error.
class RecordingDeletionError : public UserFacingError {
public:
    enum class Code {
        fileResolutionFailed,
        fileRemovalFailed,
        libraryPersistenceFailed,
        workspacePersistenceFailed,
        journalPersistenceFailed,
        commitFailed,
        rollbackFailed,
        committedRecoveryPending,
        recoveryPending,
    };
    static RecordingDeletionError fileResolutionFailed(const std::string& detail);
    static RecordingDeletionError fileRemovalFailed(const std::string& detail);
    static RecordingDeletionError libraryPersistenceFailed(const std::string& detail);
    static RecordingDeletionError workspacePersistenceFailed(const std::string& detail);
    static RecordingDeletionError journalPersistenceFailed(const std::string& detail);
    static RecordingDeletionError commitFailed(const std::string& detail);
    static RecordingDeletionError rollbackFailed(const std::string& operation, const std::string& rollback);
    static RecordingDeletionError committedRecoveryPending(const std::string& detail);
    static RecordingDeletionError recoveryPending();

    Code code() const { return code_; }

private:
    RecordingDeletionError(Code code, const std::string& sentence) : UserFacingError(sentence), code_(code) {}
    Code code_;
};

class RecordingDeletionRecoveryError : public UserFacingError {
public:
    enum class Code { rollbackIncomplete };
    // `failures`: the failed rollback steps, "library: ", "workspace: " or "EDF restore: " each
    // followed by its error's description, joined by "; ".
    static RecordingDeletionRecoveryError rollbackIncomplete(const std::string& failures);
    Code code() const { return Code::rollbackIncomplete; }
    const std::string& failures() const { return failures_; }

private:
    RecordingDeletionRecoveryError(std::string failures, const std::string& sentence)
        : UserFacingError(sentence), failures_(std::move(failures)) {}
    std::string failures_;
};

// ---- rollback and finishing ----------------------------------------------------------------
//
// `library` and `workspace` are the stores the deletion wrote through (anything with
// save(recordings) and save(workspace)); `journals` the journal store; `fileRoot` the root the
// recovery's places are relative to.

// Writes the old library and the old workspace back and moves the parked file back. Every step
// runs even when an earlier one failed; when any failed, RecordingDeletionRecoveryError
// rollbackIncomplete lists them and the journal stays for the next launch. Otherwise the journal
// is cleared (its error thrown).
template <class Journal, class LibraryStore, class WorkspaceStore, class JournalStore>
void rollBackDeletion(const Journal& journal, const LibraryStore& library, const WorkspaceStore& workspace,
                      const JournalStore& journals, const std::filesystem::path& fileRoot) {
    std::vector<std::string> failures;
    try {
        library.save(journal.oldRecordings);
    } catch (const std::exception& e) {
        failures.push_back(std::string("library: ") + e.what());
    }
    try {
        workspace.save(journal.oldWorkspace);
    } catch (const std::exception& e) {
        failures.push_back(std::string("workspace: ") + e.what());
    }
    if (journal.fileRecovery) {
        try {
            journal.fileRecovery->restoreParkedFile(fileRoot);
        } catch (const std::exception& e) {
            failures.push_back(std::string("EDF restore: ") + e.what());
        }
    }
    if (!failures.empty()) {
        std::string text;
        for (const auto& f : failures) text += (text.empty() ? "" : "; ") + f;
        throw RecordingDeletionRecoveryError::rollbackIncomplete(text);
    }
    journals.clear();
}

// At launch, before anything is loaded: no journal, nothing to do; "prepared" is rolled back;
// "committed" is finished (new library and workspace written again, the parked file deleted,
// the journal cleared). The first failure is thrown and the journal stays.
template <class JournalStore, class LibraryStore, class WorkspaceStore>
void finishInterruptedDeletion(const JournalStore& journals, const LibraryStore& library,
                               const WorkspaceStore& workspace, const std::filesystem::path& fileRoot) {
    const auto journal = journals.load();
    if (!journal) return;
    if (journal->phase == RecordingDeletionJournalPhase::prepared) {
        rollBackDeletion(*journal, library, workspace, journals, fileRoot);
        return;
    }
    library.save(journal->newRecordings);
    workspace.save(journal->newWorkspace);
    if (journal->fileRecovery) journal->fileRecovery->removeTemporaryFile(fileRoot);
    journals.clear();
}

}  // namespace nevo::store
