/*
 * Moves a recording's file aside, brings it back or deletes it, and builds the errors a deletion
 * reports. A stored relative path goes through prepareRemoval, which works out a pair of places
 * without moving anything, so the pair can be recorded before parkFile acts on it. From there
 * restoreParkedFile undoes the parking and removeTemporaryFile makes it final. They keep no state
 * between calls: each looks at the disk again through confinedPlace, which lets a step be repeated
 * after an interruption. Moves and removals are followed by a flush of the folders they changed.
 */
#include "store/RecordingDeletionJournal.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <system_error>
#include <vector>

#include "base/json/Json.h"

namespace nevo::store {

namespace fs = std::filesystem;

namespace {

// The switch has no default, so the return after it serves a value that is none of the
// enumerators.
const char* sentenceOf(RecordingFileError::Code code) {
    switch (code) {
        case RecordingFileError::Code::fileExists:
            return "The recording's file could not be moved back because a file with the same name already "
                   "exists.";
        case RecordingFileError::Code::noSuchFile:
            return "The recording's file doesn't exist.";
        case RecordingFileError::Code::couldNotMove:
            return "The recording's file could not be moved.";
        case RecordingFileError::Code::couldNotDelete:
            return "The recording's file could not be deleted.";
        case RecordingFileError::Code::couldNotCreateFolder:
            return "The folder for the recording's file could not be created.";
    }
    return "The recording's file could not be moved.";
}

// Whether anything (a symbolic link included, not followed) is at the path.
bool occupied(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    // A missing path, or a plain file where a folder was expected, means "nothing there". Other
    // errors, such as denied access, throw, because answering "free" would make a file that can't
    // be examined look absent to prepareRemoval.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw files::FileError("The file could not be found.");
    return fs::exists(status);
}

enum class Moved { done, sourceMissing };

// Moves `from` to `to` without ever replacing something at `to`.
Moved moveWithoutReplacing(const fs::path& from, const fs::path& to) {
    // With RENAME_NOREPLACE the kernel checks and moves in one step, so something that appears at
    // `to` at the last moment gives EEXIST instead of being overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Moved::done;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // A file system without the no-replace flag: check, then rename.
        if (occupied(to)) throw RecordingFileError(RecordingFileError::Code::fileExists);
        if (::rename(from.c_str(), to.c_str()) == 0) return Moved::done;
        // Replaces the EINVAL or ENOSYS of the first attempt, so the tests below judge the plain
        // rename.
        error = errno;
    }
    // ENOENT could also mean that the folder of `to` is missing. Both callers run createFolderFor
    // first, which is why it is read as a missing source; keep that order.
    if (error == ENOENT) return Moved::sourceMissing;
    if (error == EEXIST) throw RecordingFileError(RecordingFileError::Code::fileExists);
    // A move between file systems (EXDEV) ends here too, as nothing is copied: the trash folder
    // and the stored folder must share one file system.
    throw RecordingFileError(RecordingFileError::Code::couldNotMove);
}

void createFolderFor(const fs::path& place) {
    try {
        files::createFolderDurably(place.parent_path());
    } catch (const files::FileError&) {
        throw RecordingFileError(RecordingFileError::Code::couldNotCreateFolder);
    }
}

// Flushes the folders of the places a move or a removal changed, so the change outlives a crash;
// a failure is reported as the move's or removal's (the change itself is done).
void syncFoldersOf(std::initializer_list<fs::path> places, RecordingFileError::Code failure) {
    // Folders already flushed, so two places in one folder cost a single flush. Callers name the
    // destination first, which puts the new entry on disk before the old one's disappearance is
    // flushed.
    std::vector<fs::path> synced;
    for (const fs::path& place : places) {
        const fs::path folder = place.parent_path();
        if (std::find(synced.begin(), synced.end(), folder) != synced.end()) continue;
        try {
            files::syncFolder(folder);
        } catch (const files::FileError&) {
            throw RecordingFileError(failure);
        }
        synced.push_back(folder);
    }
}

}  // namespace

RecordingFileError::RecordingFileError(Code code) : files::FileError(sentenceOf(code)), code_(code) {}

std::optional<fs::path> confinedPlace(const fs::path& root, std::string_view relative) {
    if (!files::isConfinedRelativePath(relative)) return std::nullopt;
    const fs::path path{std::string(relative)};
    const std::string folder = path.parent_path().generic_string();
    std::optional<fs::path> resolvedFolder;
    // A bare name such as "x.edf" has no folder part, so the root itself is resolved. For
    // "Recordings/x.edf" the folder "Recordings" is resolved and "x.edf" is appended unresolved.
    if (folder.empty()) {
        std::error_code ec;
        resolvedFolder = fs::weakly_canonical(root, ec);
        if (ec) return std::nullopt;
    } else {
        resolvedFolder = files::resolveConfined(root, folder);
        if (!resolvedFolder) return std::nullopt;
    }
    return *resolvedFolder / path.filename();
}

void toJson(json::Json& out, const RecordingRemovalRecovery& value) {
    out = json::ObjectWriter()
              .put("originalURL", value.originalURL)
              .put("temporaryURL", value.temporaryURL)
              .take();
}

// The texts are taken as they stand; they are checked against the root when confinedPlace turns
// them into places.
void fromJson(const json::Json& in, RecordingRemovalRecovery& value) {
    const json::ObjectReader r(in);
    r.required("originalURL", value.originalURL);
    r.required("temporaryURL", value.temporaryURL);
}

std::optional<RecordingRemovalRecovery> FileSystemRecordingFileRemover::prepareRemoval(
    std::string_view storedRelativePath) const {
    const auto stored = confinedPlace(root_, storedRelativePath);
    if (!stored || !occupied(*stored)) return std::nullopt;
    // The folder above the recording's folder ("Recordings/x.edf" parks in ".recording-trash/").
    const fs::path above = fs::path(std::string(storedRelativePath)).parent_path().parent_path();
    // "a/Recordings/x.edf" gives "a/.recording-trash/<UUID>.edf", and a bare "x.edf" gives
    // ".recording-trash/<UUID>.edf" directly under the root. The stored name survives only in
    // originalURL, so the pair is needed to restore the file.
    const fs::path parking =
        above / std::string(kRecordingTrashFolderName) / (Uuid::random().text() + ".edf");
    return RecordingRemovalRecovery{std::string(storedRelativePath), parking.generic_string()};
}

void FileSystemRecordingFileRemover::parkFile(const RecordingRemovalRecovery& recovery) const {
    const auto parking = confinedPlace(root_, recovery.temporaryURL);
    if (!parking) throw RecordingFileError(RecordingFileError::Code::couldNotMove);
    // Tested before the stored place: if both are taken nothing moves, and restoreParkedFile later
    // reports the clash as fileExists.
    if (occupied(*parking)) return;  // already parked
    const auto stored = confinedPlace(root_, recovery.originalURL);
    if (!stored || !occupied(*stored)) return;  // nothing to park
    // Created after the checks above, so a call with nothing to park leaves no empty trash folder
    // behind.
    createFolderFor(*parking);
    // Gone meanwhile: as good as parked.
    if (moveWithoutReplacing(*stored, *parking) == Moved::done)
        syncFoldersOf({*parking, *stored}, RecordingFileError::Code::couldNotMove);
}

void RecordingRemovalRecovery::restoreParkedFile(const fs::path& root) const {
    const auto stored = confinedPlace(root, originalURL);
    const auto parked = confinedPlace(root, temporaryURL);
    const bool storedTaken = stored && occupied(*stored);
    const bool parkedTaken = parked && occupied(*parked);
    // The file was never parked or an earlier rollback already moved it back, so a repeated
    // rollback succeeds here.
    if (storedTaken && !parkedTaken) return;
    if (storedTaken && parkedTaken) throw RecordingFileError(RecordingFileError::Code::fileExists);
    // A stored place outside the root is never written to.
    if (!parkedTaken || !stored) throw RecordingFileError(RecordingFileError::Code::noSuchFile);
    createFolderFor(*stored);
    // Unlike in parkFile, a source that vanished is an error: the stored place was empty too, so
    // the file is at neither place.
    if (moveWithoutReplacing(*parked, *stored) == Moved::sourceMissing)
        throw RecordingFileError(RecordingFileError::Code::noSuchFile);
    syncFoldersOf({*stored, *parked}, RecordingFileError::Code::couldNotMove);
}

void RecordingRemovalRecovery::removeTemporaryFile(const fs::path& root) const {
    const auto parked = confinedPlace(root, temporaryURL);
    if (!parked) return;
    std::error_code ec;
    // remove returns false without an error when nothing is there, so finishing a committed
    // deletion a second time passes and skips the flush.
    const bool removed = fs::remove(*parked, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        throw RecordingFileError(RecordingFileError::Code::couldNotDelete);
    if (removed) syncFoldersOf({*parked}, RecordingFileError::Code::couldNotDelete);
}

void removeDeletionJournalFile(const fs::path& url) {
    constexpr const char* failure = "The deletion recovery record could not be removed.";
    std::error_code ec;
    const bool removed = fs::remove(url, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) throw files::FileError(failure, ec.value());
    if (!removed) return;
    // Until the folder is flushed, a crash could bring the journal back and the next launch would
    // act on it again.
    try {
        files::syncFolder(url.parent_path());
    } catch (const files::FileError& e) {
        throw files::FileError(failure, e.errorNumber());
    }
}

RecordingDeletionError RecordingDeletionError::fileResolutionFailed(const std::string& detail) {
    return {Code::fileResolutionFailed,
            "Could not locate the recording's file to delete, so nothing was removed: " + detail};
}
RecordingDeletionError RecordingDeletionError::fileRemovalFailed(const std::string& detail) {
    return {Code::fileRemovalFailed,
            "Could not delete the recording's file, so nothing was removed: " + detail};
}
// The sentence states that the file was restored, so this error fits only after the parked file is
// back in place.
RecordingDeletionError RecordingDeletionError::libraryPersistenceFailed(const std::string& detail) {
    return {
        Code::libraryPersistenceFailed,
        "Could not update the recording library; the recording was not deleted and its file was restored: " +
            detail};
}
RecordingDeletionError RecordingDeletionError::workspacePersistenceFailed(const std::string& detail) {
    return {
        Code::workspacePersistenceFailed,
        "Could not update the local workspace; the recording was not deleted and prior changes were rolled "
        "back: " +
            detail};
}
RecordingDeletionError RecordingDeletionError::journalPersistenceFailed(const std::string& detail) {
    return {Code::journalPersistenceFailed,
            "Could not create the deletion recovery record, so nothing was removed: " + detail};
}
RecordingDeletionError RecordingDeletionError::commitFailed(const std::string& detail) {
    return {
        Code::commitFailed,
        "The recording was not deleted; the file and local metadata were restored after an error: " + detail};
}
// Takes two descriptions, the error that stopped the deletion and the one that stopped its
// undoing, and shows both.
RecordingDeletionError RecordingDeletionError::rollbackFailed(const std::string& operation,
                                                              const std::string& rollback) {
    return {
        Code::rollbackFailed,
        "Deletion could not finish and recovery is still pending. Do not re-import or modify this recording "
        "until the app retries recovery. Operation error: " +
            operation + ". Recovery error: " + rollback};
}
// Here the deletion stands; what failed is the clean-up after it, so the text must not suggest
// that the recording is back.
RecordingDeletionError RecordingDeletionError::committedRecoveryPending(const std::string& detail) {
    return {
        Code::committedRecoveryPending,
        "The recording was deleted, but its recovery marker could not be cleared. The app will verify and "
        "finish cleanup on next launch: " +
            detail};
}
RecordingDeletionError RecordingDeletionError::recoveryPending() {
    return {Code::recoveryPending,
            "A previous recording deletion still has recovery work pending. Restart the app so it can retry "
            "recovery before deleting another recording."};
}

// The list is passed twice: bare for failures(), and inside the sentence for the user. "library:
// disk full" ends the sentence as "...on next launch: library: disk full". The promised retry
// relies on rollBackDeletion throwing this before it clears the journal.
RecordingDeletionRecoveryError RecordingDeletionRecoveryError::rollbackIncomplete(
    const std::string& failures) {
    return {failures, "Deletion rollback remains pending and will be retried on next launch: " + failures};
}

}  // namespace nevo::store
