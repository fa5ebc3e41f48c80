#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "base/Errors.h"

namespace nevo::files {

// The one error of the file layer: what() is the sentence shown to the user, errorNumber() the
// errno of the system call that failed (0 when none did, e.g. a file shorter than the data asked for).
class FileError : public UserFacingError {
public:
    explicit FileError(const std::string& sentence, int errorNumber = 0)
        : UserFacingError(sentence), errorNumber_(errorNumber) {}
    int errorNumber() const { return errorNumber_; }
    // The errno as an error code, for callers that report std::system_error.
    std::error_code code() const { return {errorNumber_, std::generic_category()}; }

private:
    int errorNumber_ = 0;
};

// ---- reading -------------------------------------------------------------------------------

// A file opened for positioned reads; closed when it goes out of scope (a close error is ignored,
// nothing was written). Reads never move a shared position, so one file may serve several
// threads at once. Every failure is a FileError.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& path);  // "The file could not be opened."
    ~ReadOnlyFile();
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The size now (the file may grow while it is open).
    std::int64_t size() const;

    // Reads up to into.size() bytes at `offset` and returns how many came back: fewer only where
    // the file ends (none at or past its end). Interrupted reads are resumed.
    std::size_t readAt(std::int64_t offset, std::span<char> into) const;
    std::size_t readAt(std::int64_t offset, std::span<unsigned char> into) const {
        return readAt(offset, std::span<char>(reinterpret_cast<char*>(into.data()), into.size()));
    }
    // The same into a new string of up to `bytes` bytes.
    std::string readAt(std::int64_t offset, std::size_t bytes) const;
    // Fills all of `into` or fails: a file that ends first is "The file is shorter than expected."
    void readExactly(std::int64_t offset, std::span<char> into) const;
    void readExactly(std::int64_t offset, std::span<unsigned char> into) const {
        readExactly(offset, std::span<char>(reinterpret_cast<char*>(into.data()), into.size()));
    }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// ---- replacing -----------------------------------------------------------------------------

// Replaces one file in a single step. The bytes go to a new hidden sibling ".<name>.tmp-<UUID>"
// (created 0600, then given the permission bits of the file it replaces, so rewriting a private
// document never widens it); commit() flushes it to disk, renames it over the target and flushes
// the folder. A writer that is destroyed without a successful commit removes its temporary file,
// and the target stays as it was. The folder is opened first, so a folder that cannot be opened
// fails the write before anything changes. Only a failure of the very last step, the flush of the
// folder after the rename, leaves the target fully replaced (never partly) while commit() throws.
// Every failure is a FileError ("The file could not be written.").
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Appends the bytes. After a failure, written() tells how many of them reached the file, so a
    // caller may write the rest again.
    void write(std::string_view bytes);
    std::uint64_t written() const { return written_; }
    // Makes the new content the target's. A writer commits once: after commit(), successful or not,
    // the temporary file is gone and write() or commit() fail.
    void commit();

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporaryPath() const { return temp_; }

private:
    void discard() noexcept;
    void forget() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int folderFd_ = -1;
    int fd_ = -1;
    std::uint64_t written_ = 0;
    bool done_ = false;
    // The temporary file's identity while a sweep must leave it.
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    bool registered_ = false;
};

// Replaces `target` through an AtomicFileWriter with these bytes.
void writeAtomically(const std::filesystem::path& target, std::string_view bytes);
// The same with the bytes produced by `produce`, which is handed a writer it may call many
// times (streamed writes of large files). An exception from `produce` aborts the replacement.
void writeAtomically(const std::filesystem::path& target,
                     const std::function<void(const std::function<void(std::string_view)>&)>& produce);

// Moves the finished file `from` over `to` in one rename and flushes `to`'s folder, so a file
// written elsewhere (in the private temp root, say) appears at `to` whole or not at all and leaves
// no temporary file beside it. When the two lie on different file systems, `to` is replaced
// through an AtomicFileWriter with `from`'s bytes instead and `from` is removed. FileError.
void placeFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Replaces `target` with these bytes, the temporary file written in the private temp root and
// placed with placeFile (beside the target only when the temp root is on another file system).
void writeAtomicallyFromTempRoot(const std::filesystem::path& target, std::string_view bytes);

// Whether the name is one of the temporary siblings an AtomicFileWriter makes:
// "." + name + ".tmp-" + an upper-case UUID, with a name that is not empty.
bool isTemporarySiblingName(std::string_view name);
// Removes the temporary siblings that writes interrupted by a crash or a killed process left in
// `folder`: regular files whose name passes isTemporarySiblingName, other than those of writers
// of this process still at work. Symbolic links (never followed), folders and every other name
// stay. Best effort: a folder that cannot be listed or an entry that cannot be removed is left as
// it is. Returns how many files were removed. Meant for a launch, before the folder's writers
// start: another running process's write in the same folder would lose its temporary file.
std::size_t sweepStaleTempSiblings(const std::filesystem::path& folder) noexcept;

// ---- folders -------------------------------------------------------------------------------

// Flushes the folder's entries to disk; "The file could not be written." when it cannot be
// opened or flushed.
void syncFolder(const std::filesystem::path& folder);
// Creates the folder and its missing parents, flushing each new folder's entry in its parent, so
// a folder made for a write is still there after a crash. Nothing to do when it exists. Fails
// with "The folder could not be created." (also when something else than a folder is there).
// Every folder it makes is private (0700), whatever the umask.
void createFolderDurably(const std::filesystem::path& folder);
// The same without the flushes, for folders whose content is itself temporary or flushed later.
void createPrivateFolders(const std::filesystem::path& folder);
// Gives every folder at and below `path` mode 0700 and every regular file 0600 (links are left
// alone): for a copy of something, which takes its source's modes. Best effort.
void makePrivate(const std::filesystem::path& path) noexcept;

// ---- writes through a caller's own descriptor ------------------------------------------------

// The file layer's write, flush and rename system calls for code that keeps a descriptor or a move
// of its own, so that the faults tests inject (testing::SystemCalls) reach every write. Each is
// one system call with errno set as the system sets it.
// write(2) at the file position when `offset` is negative, else pwrite(2) at `offset`.
long systemWrite(int fd, const void* data, std::size_t size, std::int64_t offset = -1);
int systemFsync(int fd);
// rename(2); with `noReplace`, renameat2 with RENAME_NOREPLACE (EEXIST when `to` is taken; on a file
// system without the flag it checks first, then renames).
int systemRename(const std::filesystem::path& from, const std::filesystem::path& to, bool noReplace);

// ---- confined paths ------------------------------------------------------------------------

// Resolves a path read from a document under `root`. The text must be relative, use "/" as
// separator, and hold no empty, "." or ".." segment; after resolving symbolic links the result
// must still lie inside `root`. Anything else gives no path: callers treat it as a missing file.
std::optional<std::filesystem::path> resolveConfined(const std::filesystem::path& root,
                                                     std::string_view relative);
bool isConfinedRelativePath(std::string_view relative);

// ---- private temporary folders -------------------------------------------------------------

// The private folder for temporary files of this user (mode 0700), created on first use.
std::filesystem::path privateTempRoot();
// A new, empty folder (0700) under the private temp root.
std::filesystem::path makePrivateTempDirectory(std::string_view prefix);

// A working folder (0700) under the private temp root that every running instance of the program
// shares, such as the exports' temporary folder. The process holds a shared lock on
// "<name>.lock" beside it from its first use to its end, so that another instance's launch never
// empties it under this one's half-written files. Throws FileError when it cannot be made.
std::filesystem::path sharedTempFolder(std::string_view name);
// Removes everything in that folder, keeping the folder, when no other running process holds
// it; otherwise leaves it as it is (its files are another instance's work). Afterwards this
// process holds it. True when it was emptied. Best effort: errors leave what could not go.
bool emptySharedTempFolder(std::string_view name) noexcept;

// Removes the folder and everything in it when it goes out of scope.
class ScopedTempDirectory {
public:
    explicit ScopedTempDirectory(std::string_view prefix = "tmp") : path_(makePrivateTempDirectory(prefix)) {}
    ~ScopedTempDirectory();
    ScopedTempDirectory(const ScopedTempDirectory&) = delete;
    ScopedTempDirectory& operator=(const ScopedTempDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// ---- fault injection -----------------------------------------------------------------------

namespace testing {
// For tests only: while a ScopedSystemCalls lives, the file layer's positioned reads, writes and
// fsync calls go through these functions (an empty one keeps the system's call), and each rename
// it makes asks `rename` first. Install one only while no other thread does file work.
struct SystemCalls {
    std::function<long(int fd, void* into, std::size_t size, std::int64_t offset)> pread = {};
    std::function<int(int fd)> fsync = {};
    // `offset` negative: a write(2) at the file position, else a pwrite(2).
    std::function<long(int fd, const void* data, std::size_t size, std::int64_t offset)> write = {};
    // Asked before each rename: 0 lets it happen, anything else fails it with that errno.
    std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)> rename = {};
};
class ScopedSystemCalls {
public:
    explicit ScopedSystemCalls(SystemCalls calls);
    ~ScopedSystemCalls();
    ScopedSystemCalls(const ScopedSystemCalls&) = delete;
    ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;

private:
    SystemCalls calls_;
    const SystemCalls* previous_ = nullptr;
};
}  // namespace testing

}  // namespace nevo::files
