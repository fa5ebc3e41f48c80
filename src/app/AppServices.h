#pragma once

// The services the application model persists and moves files through, each behind a small
// interface so that tests (and the application) can inject their own.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "model/recording/Recording.h"
#include "model/research/ResearchWorkspaceState.h"
#include "store/RecordingDeletionJournal.h"
#include "store/RecordingLibrary.h"

namespace nevo::app {

// The deletion journal over the library's records and the workspace document.
using RecordingDeletionJournal = store::BasicRecordingDeletionJournal<Recording, ResearchWorkspaceState>;

// Reads, writes and clears the deletion journal.
class RecordingDeletionJournalPersisting {
public:
    virtual ~RecordingDeletionJournalPersisting() = default;
    virtual std::filesystem::path journalURL() const = 0;
    // The launch's read: nothing when there is no journal; read and decoding errors are thrown.
    virtual std::optional<RecordingDeletionJournal> load() const = 0;
    virtual void save(const RecordingDeletionJournal& journal) const = 0;
    virtual void clear() const = 0;
};

// recording-deletion-transaction.json in one folder (the application's Documents folder).
class RecordingDeletionJournalStore : public RecordingDeletionJournalPersisting {
public:
    explicit RecordingDeletionJournalStore(std::filesystem::path directory)
        : directory_(std::move(directory)) {}
    std::filesystem::path journalURL() const override;
    std::optional<RecordingDeletionJournal> load() const override;
    void save(const RecordingDeletionJournal& journal) const override;
    void clear() const override;

private:
    std::filesystem::path directory_;
};

// Parks a recording's stored file during its deletion and deletes or restores it afterwards.
// The places of a RecordingRemovalRecovery are relative to the remover's root.
class RecordingFileRemoving {
public:
    virtual ~RecordingFileRemoving() = default;
    // The parking record for a stored file that exists; nothing when there is no file.
    virtual std::optional<store::RecordingRemovalRecovery> prepareRemoval(
        std::string_view storedRelativePath) const = 0;
    virtual void parkFile(const store::RecordingRemovalRecovery& recovery) const = 0;
    virtual void removeParkedFile(const store::RecordingRemovalRecovery& recovery) const = 0;
    virtual void restoreParkedFile(const store::RecordingRemovalRecovery& recovery) const = 0;
    // Whether a file is at the stored or at the parking place (true when that cannot be found out).
    virtual bool hasFile(const store::RecordingRemovalRecovery& recovery) const = 0;
};

class FileSystemRecordingFileRemover : public RecordingFileRemoving {
public:
    explicit FileSystemRecordingFileRemover(std::filesystem::path root) : remover_(std::move(root)) {}
    std::optional<store::RecordingRemovalRecovery> prepareRemoval(
        std::string_view storedRelativePath) const override;
    void parkFile(const store::RecordingRemovalRecovery& recovery) const override;
    void removeParkedFile(const store::RecordingRemovalRecovery& recovery) const override;
    void restoreParkedFile(const store::RecordingRemovalRecovery& recovery) const override;
    bool hasFile(const store::RecordingRemovalRecovery& recovery) const override;

private:
    store::FileSystemRecordingFileRemover remover_;
};

// Turns a recording's stored relative path into the location of its file.
class RecordingFileURLResolving {
public:
    virtual ~RecordingFileURLResolving() = default;
    // Throws files::FileError when the stored path does not lead to a place inside the root.
    virtual std::filesystem::path fileURL(const Recording& recording) const = 0;
};

// The stored copy under the Documents folder (Recording::fileURL).
class SandboxRecordingFileURLResolver : public RecordingFileURLResolving {
public:
    explicit SandboxRecordingFileURLResolver(std::filesystem::path documents)
        : documents_(std::move(documents)) {}
    std::filesystem::path fileURL(const Recording& recording) const override;

private:
    std::filesystem::path documents_;
};

// What the launch and the recovery actions need of the staged import: finishing a commit that
// a crash interrupted. The application wires it to AnonymizationService with the library.
class ImportRecovery {
public:
    virtual ~ImportRecovery() = default;
    // The launch's step: the interrupted commit is finished and staged leftovers are swept.
    virtual void recoverInterruptedImport() = 0;
    // The recovery actions' step: the interrupted commit is finished, or, when nothing of it is
    // left to finish, its journal is kept as evidence and ended with the library as it is.
    virtual void concludeInterruptedImport() = 0;
};

// The staged import's own recovery over the library file in the Documents folder.
class AnonymizationImportRecovery : public ImportRecovery {
public:
    AnonymizationImportRecovery(std::filesystem::path documents,
                                std::shared_ptr<const store::RecordingLibrary> library)
        : documents_(std::move(documents)), library_(std::move(library)) {}
    void recoverInterruptedImport() override;
    void concludeInterruptedImport() override;

private:
    std::filesystem::path documents_;
    std::shared_ptr<const store::RecordingLibrary> library_;
};

}  // namespace nevo::app
