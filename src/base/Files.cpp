/*
 * Reads, replaces and moves files through POSIX calls, mostly turning a failure into a FileError
 * that carries a sentence for the user and the errno. A replacement goes through a temporary
 * sibling that is flushed and renamed over the target, after which the folder is flushed. Three
 * pieces of state are shared by the whole process: the injected call table, the identities of
 * temporary files still being written, which the sweep consults, and the lock descriptors of the
 * shared temporary folders. The last two are each guarded by a mutex.
 */
#include "base/Files.h"

#include "base/Uuid.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace nevo::files {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCouldNotOpen = "The file could not be opened.";
constexpr const char* kCouldNotRead = "The file could not be read.";
constexpr const char* kShorterThanExpected = "The file is shorter than expected.";
constexpr const char* kCouldNotWrite = "The file could not be written.";
constexpr const char* kCouldNotCreateFolder = "The folder could not be created.";
constexpr std::string_view kTempMark = ".tmp-";
// 32 hexadecimal digits and 4 hyphens.
constexpr std::size_t kUuidLength = 36;

// Null means the system's own calls. The table belongs to the ScopedSystemCalls that installed it;
// the acquire loads pair with its exchange, so a reader sees a fully built table.
std::atomic<const testing::SystemCalls*> injected{nullptr};

// An injected function must report failure as pread(2) does, with a negative result and errno set,
// because readAt() decides from errno whether to retry.
ssize_t positionedRead(int fd, void* into, std::size_t size, std::int64_t offset) {
    if (const testing::SystemCalls* calls = injected.load(std::memory_order_acquire); calls && calls->pread)
        return calls->pread(fd, into, size, offset);
    return ::pread(fd, into, size, static_cast<off_t>(offset));
}

int flushToDisk(int fd) {
    if (const testing::SystemCalls* calls = injected.load(std::memory_order_acquire); calls && calls->fsync)
        return calls->fsync(fd);
    return ::fsync(fd);
}

// The injected rename gate: 0 when the rename may happen, else the errno it fails with.
int renameRefusal(const fs::path& from, const fs::path& to) {
    if (const testing::SystemCalls* calls = injected.load(std::memory_order_acquire); calls && calls->rename)
        return calls->rename(from, to);
    return 0;
}

// Gives a descriptor the caller closes, or a negative value with errno set. An empty path, which
// parent_path() yields for a bare file name, stands for the current directory.
int openFolder(const fs::path& folder) {
    int fd;
    do fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The temporary files of this process's writers at work (device and inode), which a sweep leaves.
struct FileIdentity {
    // An inode number is unique only within its file system, so the device is part of the key. The
    // defaulted comparison orders the pairs for std::set.
    dev_t device;
    ino_t inode;
    auto operator<=>(const FileIdentity&) const = default;
};
// Held for each insert, erase and lookup in liveTemps().
std::mutex liveTempsMutex;
std::set<FileIdentity>& liveTemps() {
    static std::set<FileIdentity> temps;
    return temps;
}

std::optional<FileIdentity> identityOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

}  // namespace

// ---- reading -------------------------------------------------------------------------------

ReadOnlyFile::ReadOnlyFile(const fs::path& path) : path_(path) {
    do fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw FileError(kCouldNotOpen, errno);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

std::int64_t ReadOnlyFile::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw FileError(kCouldNotRead, errno);
    return static_cast<std::int64_t>(st.st_size);
}

// Loops because pread may return less than asked before the end of the file. With a 10-byte file,
// offset 6 and room for 8, the first call gives 4 bytes, the next reads at offset 10 and gives 0,
// and the result is 4.
std::size_t ReadOnlyFile::readAt(std::int64_t offset, std::span<char> into) const {
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t n = positionedRead(fd_, into.data() + done, into.size() - done,
                                         offset + static_cast<std::int64_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(kCouldNotRead, errno);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::string ReadOnlyFile::readAt(std::int64_t offset, std::size_t bytes) const {
    std::string out(bytes, '\0');
    // Cuts the zero-filled string down to what was read, so no padding remains when the file ends
    // early.
    out.resize(readAt(offset, std::span<char>(out)));
    return out;
}

void ReadOnlyFile::readExactly(std::int64_t offset, std::span<char> into) const {
    // The end of the file is not a system error, so this FileError keeps errorNumber() at 0.
    if (readAt(offset, into) < into.size()) throw FileError(kShorterThanExpected);
}

// Reads in pieces of 65536 bytes until read() gives 0, without asking for the size first. A failed
// open and a failed read both give nullopt, while an empty file gives an empty string.
std::optional<std::string> readWholeFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

// ---- replacing -----------------------------------------------------------------------------

AtomicFileWriter::AtomicFileWriter(fs::path target) : target_(std::move(target)) {
    const std::string name = target_.filename().string();
    // A path such as "dir/" has an empty file name. These names cannot be the target of a rename,
    // so they are refused before a descriptor is opened.
    if (name.empty() || name == "." || name == "..") throw FileError(kCouldNotWrite, EINVAL);
    folderFd_ = openFolder(target_.parent_path());
    if (folderFd_ < 0) throw FileError(kCouldNotWrite, errno);

    // The permission bits of the file being replaced; a new file is private.
    mode_t mode = 0600;
    // Flag 0 follows a symbolic link, so the bits come from the file it points to. A regular file
    // of mode 0100644 gives 0644 after the mask.
    struct stat existing {};
    if (::fstatat(folderFd_, name.c_str(), &existing, 0) == 0 && S_ISREG(existing.st_mode))
        mode = existing.st_mode & 0777;

    // For the target "a.json" this gives ".a.json.tmp-" and a UUID. isTemporarySiblingName()
    // recognises exactly this shape, so the two must change together.
    const std::string tempName = "." + name + std::string(kTempMark) + Uuid::random().text();
    temp_ = target_.parent_path() / tempName;
    do
        fd_ =
            ::openat(folderFd_, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        // errno is saved before close(), which may overwrite it. The folder is closed by hand
        // because the destructor does not run when a constructor throws; the discard() after a
        // failed fchmod is there for the same reason.
        const int error = errno;
        ::close(folderFd_);
        folderFd_ = -1;
        throw FileError(kCouldNotWrite, error);
    }
    if (const auto identity = identityOf(fd_)) {
        std::lock_guard lock(liveTempsMutex);
        liveTemps().insert(*identity);
        // Kept so that forget() can rebuild the key after the descriptor has been closed.
        device_ = static_cast<std::uint64_t>(identity->device);
        inode_ = static_cast<std::uint64_t>(identity->inode);
        registered_ = true;
    }
    // The mode is set after creation so that the process's umask does not change it.
    if (::fchmod(fd_, mode) != 0) {
        const int error = errno;
        discard();
        throw FileError(kCouldNotWrite, error);
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

void AtomicFileWriter::forget() noexcept {
    if (!registered_) return;
    std::lock_guard lock(liveTempsMutex);
    liveTemps().erase(FileIdentity{static_cast<dev_t>(device_), static_cast<ino_t>(inode_)});
    registered_ = false;
}

// May run repeatedly: a closed descriptor becomes -1 and is skipped the next time. An open fd_
// also marks the temporary file as still to be unlinked, which needs folderFd_, so the folder is
// closed last.
void AtomicFileWriter::discard() noexcept {
    forget();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        ::unlinkat(folderFd_, temp_.filename().c_str(), 0);
    }
    if (folderFd_ >= 0) {
        ::close(folderFd_);
        folderFd_ = -1;
    }
    done_ = true;
}

void AtomicFileWriter::write(std::string_view bytes) {
    if (done_) throw FileError(kCouldNotWrite, EBADF);
    while (!bytes.empty()) {
        const ssize_t n = systemWrite(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(kCouldNotWrite, errno);
        }
        // A short write leaves the rest for the next round: 6 of 10 bytes written leaves 4.
        // written_ grows with each successful call, so it is exact when a later one throws.
        bytes.remove_prefix(static_cast<std::size_t>(n));
        written_ += static_cast<std::uint64_t>(n);
    }
}

void AtomicFileWriter::commit() {
    if (done_) throw FileError(kCouldNotWrite, EBADF);
    // A failed fsync is never retried (the kernel may have dropped the unwritten pages): the
    // temporary file goes and the target stays.
    if (flushToDisk(fd_) != 0) {
        const int error = errno;
        discard();
        throw FileError(kCouldNotWrite, error);
    }
    // Taking the descriptor out of fd_ keeps the later discard() from closing it a second time or
    // unlinking a name that the rename has already moved.
    const int fd = std::exchange(fd_, -1);
    const std::string tempName = temp_.filename().string();
    const int refused = renameRefusal(temp_, target_);
    if (refused != 0) errno = refused;
    // The order matters: the descriptor is closed first, and the rename is reached only if that
    // succeeded and no refusal was injected. Both names are resolved in the folder opened by the
    // constructor, so moving that folder meanwhile does not redirect the rename.
    if (::close(fd) != 0 || refused != 0 ||
        ::renameat(folderFd_, tempName.c_str(), folderFd_, target_.filename().c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folderFd_, tempName.c_str(), 0);
        discard();
        throw FileError(kCouldNotWrite, error);
    }
    // The rename changed the folder's entries, and this flush puts that change on disk. errno is
    // copied before discard() closes the folder, and is used only when the flush failed.
    const int synced = flushToDisk(folderFd_);
    const int error = errno;
    discard();
    if (synced != 0) throw FileError(kCouldNotWrite, error);
}

void writeAtomically(const fs::path& target,
                     const std::function<void(const std::function<void(std::string_view)>&)>& produce) {
    AtomicFileWriter writer(target);
    // The function given to `produce` refers to the local writer, so it must not be kept or called
    // after `produce` returns. If `produce` throws, the writer's destructor removes the temporary
    // file.
    produce([&writer](std::string_view chunk) { writer.write(chunk); });
    writer.commit();
}

void writeAtomically(const fs::path& target, std::string_view bytes) {
    AtomicFileWriter writer(target);
    writer.write(bytes);
    writer.commit();
}

// The shortest match has 1 + 1 + 5 + 36 = 43 characters, such as ".a.tmp-" and a UUID. Testing the
// length first keeps the subtractions below from wrapping round.
bool isTemporarySiblingName(std::string_view name) {
    // "." + at least one character + ".tmp-" + UUID
    if (name.size() < 1 + 1 + kTempMark.size() + kUuidLength || name.front() != '.') return false;
    const std::string_view uuid = name.substr(name.size() - kUuidLength);
    if (name.substr(name.size() - kUuidLength - kTempMark.size(), kTempMark.size()) != kTempMark)
        return false;
    const std::optional<Uuid> parsed = Uuid::parse(uuid);
    // Comparing with the text written back refuses a spelling that parses but differs from what
    // Uuid::text() produces, so a user's similar file name is less likely to match.
    return parsed && parsed->text() == uuid;
}

// Works in two passes, collecting names first and unlinking after the listing is closed, because
// POSIX does not say how readdir() treats entries removed during a scan.
std::size_t sweepStaleTempSiblings(const fs::path& folder) noexcept {
    const int folderFd = openFolder(folder);
    if (folderFd < 0) return 0;
    // The listing gets its own descriptor: closedir() closes it.
    const int listFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    DIR* listing = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!listing) {
        // When fdopendir() fails it has not taken over the descriptor, so it is still ours to
        // close.
        if (listFd >= 0) ::close(listFd);
        ::close(folderFd);
        return 0;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (!isTemporarySiblingName(name)) continue;
        struct stat st {};
        // Looks at the entry itself, so a symbolic link counts as a link, is not regular, and
        // stays.
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        {
            std::lock_guard lock(liveTempsMutex);
            if (liveTemps().contains(FileIdentity{st.st_dev, st.st_ino})) continue;
        }
        stale.emplace_back(name);
    }
    ::closedir(listing);
    std::size_t removed = 0;
    for (const std::string& name : stale)
        if (::unlinkat(folderFd, name.c_str(), 0) == 0) ++removed;
    ::close(folderFd);
    return removed;
}

// ---- folders -------------------------------------------------------------------------------

void syncFolder(const fs::path& folder) {
    const int fd = openFolder(folder);
    if (fd < 0) throw FileError(kCouldNotWrite, errno);
    const int synced = flushToDisk(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) throw FileError(kCouldNotWrite, error);
}

namespace {

void createFolders(const fs::path& given, bool durably) {
    // "a/b/" has no file name, and its parent path is "a/b". Without this step the same folder
    // would be listed twice as missing.
    const fs::path folder = given.has_filename() ? given : given.parent_path();
    if (folder.empty()) return;
    // The missing folders, deepest first.
    std::vector<fs::path> missing;
    // Climbs to the nearest existing ancestor. For "/x/a/b" with only "/x" present, the list is
    // "/x/a/b", "/x/a", and the loop below runs it backwards so that parents are made first. A
    // relative path ends the climb when its parent is empty.
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) throw FileError(kCouldNotCreateFolder, ENOTDIR);
            break;
        }
        if (errno != ENOENT) throw FileError(kCouldNotCreateFolder, errno);
        missing.push_back(p);
        // The root is its own parent, so without this the loop would not end.
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) == 0) {
            // The umask may have taken bits away: a new folder is exactly 0700.
            if (::chmod(it->c_str(), 0700) != 0) throw FileError(kCouldNotCreateFolder, errno);
        } else {
            const int error = errno;
            struct stat st {};
            // Made meanwhile by someone else: as good.
            if (!(error == EEXIST && ::stat(it->c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
                throw FileError(kCouldNotCreateFolder, error);
        }
        if (!durably) continue;
        // A new folder's entry lives in its parent, so the parent is what gets flushed. The error
        // is rethrown to replace syncFolder's sentence about a file while keeping its errno.
        try {
            syncFolder(it->parent_path());
        } catch (const FileError& e) {
            throw FileError(kCouldNotCreateFolder, e.errorNumber());
        }
    }
}

}  // namespace

void createFolderDurably(const fs::path& folder) {
    createFolders(folder, true);
}

void createPrivateFolders(const fs::path& folder) {
    createFolders(folder, false);
}

void makePrivate(const fs::path& path) noexcept {
    const auto tighten = [](const fs::path& p) {
        struct stat st {};
        // lstat() sees the link itself, which matches neither branch; chmod() would follow it and
        // change the file it points to.
        if (::lstat(p.c_str(), &st) != 0) return;
        if (S_ISDIR(st.st_mode))
            ::chmod(p.c_str(), 0700);
        else if (S_ISREG(st.st_mode))
            ::chmod(p.c_str(), 0600);
    };
    // A folder gets its owner bits before the walk enters it, both here and in the loop, where
    // increment() descends after tighten(). A folder that was unreadable to its owner can thus
    // still be walked.
    tighten(path);
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(path, error))) return;
    for (fs::recursive_directory_iterator it(path, fs::directory_options::none, error), end;
         !error && it != end; it.increment(error))
        tighten(it->path());
}

// The rename path flushes the folder of `to` but not the bytes of `from`, so the caller must have
// flushed those for them to survive a crash. writeAtomicallyFromTempRoot() gets that from
// writeAtomically().
void placeFile(const fs::path& from, const fs::path& to) {
    if (systemRename(from, to, false) == 0) {
        syncFolder(to.parent_path().empty() ? fs::path(".") : to.parent_path());
        return;
    }
    const int error = errno;
    // EXDEV means the paths lie on different file systems, where rename cannot work; other errors
    // are final. readWholeFile() reports no errno, so EIO is given when it fails.
    if (error != EXDEV) throw FileError(kCouldNotWrite, error);
    const std::optional<std::string> bytes = readWholeFile(from);
    if (!bytes) throw FileError(kCouldNotWrite, EIO);
    writeAtomically(to, *bytes);
    // The target is already complete here, so a leftover `from` is not reported as a failure.
    std::error_code ignored;
    fs::remove(from, ignored);
}

void writeAtomicallyFromTempRoot(const fs::path& target, std::string_view bytes) {
    const fs::path temp = privateTempRoot() / ("placed-" + Uuid::random().text());
    try {
        writeAtomically(temp, bytes);
        placeFile(temp, target);
    } catch (...) {
        // writeAtomically() can throw after its rename, when the folder flush fails, and
        // placeFile() can leave its source behind, so the file is removed here before the
        // exception goes on.
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
}

// ---- writes through a caller's own descriptor ------------------------------------------------

long systemWrite(int fd, const void* data, std::size_t size, std::int64_t offset) {
    if (const testing::SystemCalls* calls = injected.load(std::memory_order_acquire); calls && calls->write)
        return calls->write(fd, data, size, offset);
    // pwrite() leaves the file position where it was. Short counts and EINTR go back to the
    // caller, which has to loop as AtomicFileWriter::write() does.
    return offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, static_cast<off_t>(offset));
}

int systemFsync(int fd) {
    return flushToDisk(fd);
}

int systemRename(const fs::path& from, const fs::path& to, bool noReplace) {
    if (const int refused = renameRefusal(from, to); refused != 0) {
        errno = refused;
        return -1;
    }
    if (!noReplace) return ::rename(from.c_str(), to.c_str());
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL comes from a file system without the flag, ENOSYS from a kernel without the call.
    // Other errors, EEXIST among them, are the answer.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the no-replace flag: check, then rename.
    struct stat st {};
    // lstat() also finds a symbolic link whose target is missing, so such a name counts as taken.
    // After a failed lstat(), only ENOENT shows that the name is free.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    if (errno != ENOENT) return -1;
    return ::rename(from.c_str(), to.c_str());
}

// ---- confined paths ------------------------------------------------------------------------

bool isConfinedRelativePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    // System calls take the path as a C string and would stop at the zero byte, using a different
    // path from the one checked.
    if (relative.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "a/", start becomes 2, equal to the
    // size, and the empty last segment is refused. For "a/b", start ends at 4, past the size of 3.
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

// Compares whole components, so "/data/ab" is not inside "/data/a" although the text begins the
// same. A path equal to the root counts as inside; resolveConfined() excludes it separately.
static bool isInside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // trailing separator of the root
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

std::optional<fs::path> resolveConfined(const fs::path& root, std::string_view relative) {
    if (!isConfinedRelativePath(relative)) return std::nullopt;
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    // weakly_canonical resolves links in the part that exists and normalises the rest, so a file
    // that does not exist yet still gets a path. The root is resolved the same way first, or a
    // root reached through a link would not match.
    const fs::path resolved = fs::weakly_canonical(realRoot / fs::path(std::string(relative)), ec);
    if (ec) return std::nullopt;
    if (resolved == realRoot || !isInside(realRoot, resolved)) return std::nullopt;
    return resolved;
}

fs::path privateTempRoot() {
    static std::mutex mutex;
    static fs::path root;
    std::lock_guard lock(mutex);
    // The root is chosen once and reused while it exists; if it has been removed, the choice below
    // is made again. The mutex covers the check and the choice, so threads agree on one root.
    if (!root.empty() && fs::is_directory(root)) return root;

    const char* env = std::getenv("TMPDIR");
    const fs::path base = env && *env ? fs::path(env) : fs::path("/tmp");
    const fs::path wanted = base / ("eeg-nevoscan-" + std::to_string(::getuid()));
    ::mkdir(wanted.c_str(), 0700);
    // The mkdir result is not consulted, since the folder may already exist; the lstat below
    // decides. Mode 0700 & 0077 is 0 and passes, while 0750 & 0077 is 0050 and does not.
    struct stat st {};
    // Use the per-user folder only when it is a real folder of ours that nobody else can enter;
    // otherwise (a squatted name, a symbolic link) make a fresh private one.
    if (::lstat(wanted.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 0077) == 0) {
        root = wanted;
        return root;
    }
    // mkdtemp() replaces the six X characters in place and creates the folder with mode 0700, so
    // afterwards the string holds the real name.
    std::string pattern = (base / "eeg-nevoscan-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw FileError("A private temporary folder could not be made.");
    root = pattern;
    return root;
}

fs::path makePrivateTempDirectory(std::string_view prefix) {
    // mkdtemp() creates just the last component, so a prefix containing "/" would need its folder
    // to exist already.
    std::string pattern = (privateTempRoot() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw FileError("A private temporary folder could not be made.");
    return pattern;
}

namespace {

// The lock files of the shared folders this process has used, each open for the process's life.
struct SharedFolderLocks {
    std::mutex mutex;
    // Closing a descriptor would drop its flock, so entries stay open. std::less<> allows lookup
    // by string_view without building a string.
    std::map<std::string, int, std::less<>> descriptors;
};

SharedFolderLocks& sharedFolderLocks() {
    static SharedFolderLocks* locks = new SharedFolderLocks;  // left to the process's end
    return *locks;
}

// The open lock file of `name` (-1 when it cannot be opened); the caller holds the mutex.
int sharedFolderLock(SharedFolderLocks& locks, std::string_view name) {
    // An flock belongs to the open file description. Opening the file a second time would make
    // this process a rival of itself, so emptySharedTempFolder() could not get the exclusive lock;
    // one descriptor per name avoids that.
    if (const auto found = locks.descriptors.find(name); found != locks.descriptors.end())
        return found->second;
    const fs::path path = privateTempRoot() / (std::string(name) + ".lock");
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A failed open is not remembered, so the next call tries again.
    if (fd >= 0) locks.descriptors.emplace(std::string(name), fd);
    return fd;
}

}  // namespace

fs::path sharedTempFolder(std::string_view name) {
    const fs::path folder = privateTempRoot() / std::string(name);
    {
        SharedFolderLocks& locks = sharedFolderLocks();
        std::lock_guard lock(locks.mutex);
        const int fd = sharedFolderLock(locks, name);
        // Taking a shared lock the process already holds (or holds alone) changes nothing.
        if (fd >= 0) {
            // Waits while another instance holds the exclusive lock, that is, while it empties the
            // folder. The folder is created or checked after that.
            while (::flock(fd, LOCK_SH) != 0 && errno == EINTR) {
            }
        }
    }
    if (::mkdir(folder.c_str(), 0700) == 0) return folder;
    const int error = errno;
    if (error == EEXIST && fs::is_directory(folder)) return folder;
    throw FileError("The folder could not be created.", error);
}

bool emptySharedTempFolder(std::string_view name) noexcept {
    try {
        SharedFolderLocks& locks = sharedFolderLocks();
        std::lock_guard lock(locks.mutex);
        const int fd = sharedFolderLock(locks, name);
        if (fd < 0) return false;
        // Converts this process's own shared lock if it has one. It fails at once, without
        // waiting, when another process holds the lock.
        const bool alone = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (alone) {
            std::error_code ec;
            const fs::path folder = privateTempRoot() / std::string(name);
            // A folder that does not exist sets ec and skips the loop, so the result is still
            // true. Errors on single entries go to `ignored` and do not stop the walk.
            for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
                std::error_code ignored;
                fs::remove_all(it->path(), ignored);
            }
        }
        // Goes back to shared so that other instances can proceed. It also runs after a failed
        // attempt, because converting an flock first drops the old lock and may lose it.
        while (::flock(fd, LOCK_SH) != 0 && errno == EINTR) {
        }
        return alone;
    } catch (...) {
        return false;
    }
}

ScopedTempDirectory::~ScopedTempDirectory() {
    std::error_code ec;
    // The error_code form is used because an exception must not leave a destructor.
    fs::remove_all(path_, ec);
}

// ---- fault injection -----------------------------------------------------------------------

namespace testing {

// calls_ is declared before previous_ and so is built before its address is published by the
// exchange. The previous table is kept for nesting, which requires scopes to end in reverse order
// of creation.
ScopedSystemCalls::ScopedSystemCalls(SystemCalls calls)
    : calls_(std::move(calls)), previous_(injected.exchange(&calls_, std::memory_order_acq_rel)) {}

ScopedSystemCalls::~ScopedSystemCalls() {
    injected.store(previous_, std::memory_order_release);
}

}  // namespace testing

}  // namespace nevo::files
