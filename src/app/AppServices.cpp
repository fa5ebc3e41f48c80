/*
 * Thin adapters that put the storage layer and the anonymization import behind the application's
 * interfaces. The adapters hold only folders, a file remover or the library pointer, and each call
 * is forwarded with that state. A deletion is driven from outside in order: prepareRemoval yields
 * the recovery record, parkFile takes it, and the same record later goes to removal or restoring.
 * Errors from the layers below pass through, except in hasFile.
 */
#include "app/AppServices.h"

#include "base/Files.h"
#include "import/AnonymizationService.h"
#include "store/RecordingDeletionJournalStore.h"
#include "store/VerifiedDocuments.h"

namespace nevo::app {

namespace {
// A fresh store is built for each call, so the adapter keeps no journal content of its own between
// calls.
store::BasicRecordingDeletionJournalStore<RecordingDeletionJournal> journalFile(
    const std::filesystem::path& directory) {
    return store::BasicRecordingDeletionJournalStore<RecordingDeletionJournal>(directory);
}
}  // namespace

std::filesystem::path RecordingDeletionJournalStore::journalURL() const {
    return journalFile(directory_).journalURL();
}

std::optional<RecordingDeletionJournal> RecordingDeletionJournalStore::load() const {
    return journalFile(directory_).load();
}

void RecordingDeletionJournalStore::save(const RecordingDeletionJournal& journal) const {
    journalFile(directory_).save(journal);
}

void RecordingDeletionJournalStore::clear() const {
    journalFile(directory_).clear();
}

std::optional<store::RecordingRemovalRecovery> FileSystemRecordingFileRemover::prepareRemoval(
    std::string_view storedRelativePath) const {
    return remover_.prepareRemoval(storedRelativePath);
}

void FileSystemRecordingFileRemover::parkFile(const store::RecordingRemovalRecovery& recovery) const {
    remover_.parkFile(recovery);
}

// The record carries relative places, so it does the work itself once given the root; it must be
// the root the record was prepared against.
void FileSystemRecordingFileRemover::removeParkedFile(const store::RecordingRemovalRecovery& recovery) const {
    recovery.removeTemporaryFile(remover_.root());
}

void FileSystemRecordingFileRemover::restoreParkedFile(
    const store::RecordingRemovalRecovery& recovery) const {
    recovery.restoreParkedFile(remover_.root());
}

bool FileSystemRecordingFileRemover::hasFile(const store::RecordingRemovalRecovery& recovery) const {
    try {
        for (const auto& place : {recovery.originalURL, recovery.temporaryURL}) {
            // A place that confinedPlace does not resolve is skipped and so counts as absent,
            // while an exception counts as present.
            const auto resolved = store::confinedPlace(remover_.root(), place);
            if (resolved && store::fileExists(*resolved)) return true;
        }
    } catch (const std::exception&) {
        return true;  // unknown counts as present: nothing is given up on a guess
    }
    return false;
}

std::filesystem::path SandboxRecordingFileURLResolver::fileURL(const Recording& recording) const {
    const auto url = recording.fileURL(documents_);
    // The model reports an unusable path as an empty result; here it becomes an exception, so
    // callers never receive an empty location.
    if (!url) throw files::FileError("The recording's file lies outside the application's storage.");
    return *url;
}

void AnonymizationImportRecovery::recoverInterruptedImport() {
    AnonymizationService{documents_}.recoverInterruptedImport(*library_);
}

// The service's result is dropped because the interface returns nothing; only an exception can
// tell the caller of a failure. library_ must not be null.
void AnonymizationImportRecovery::concludeInterruptedImport() {
    (void)AnonymizationService{documents_}.concludeInterruptedImport(*library_);
}

}  // namespace nevo::app
