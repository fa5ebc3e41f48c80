/*
 * Copies exported files or folders into one folder per record id and later checks them against an
 * index of SHA-256 digests. A save copies into a staging folder, hashes both the copy and the
 * source, and then renames the staging folder to its final name, so that name appears only with a
 * complete copy. The record it returns carries the relative path and the index that later checks,
 * deletion and the sweep of unreferenced folders work from. Stored paths are first confined to the
 * base folder, and symbolic links below it are refused. Failures are thrown, except that the
 * availability test answers false.
 */
#include "store/DurableExportStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "base/Files.h"
#include "base/Sha256.h"
#include "base/Uuid.h"
#include "store/IntegrityStorageError.h"

namespace nevo::store {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(std::string_view text) {
    throw IntegrityStorageError::unavailable(std::string(text));
}

// Reads errno, so no other call that could change it may come between the failed system call and
// this one.
[[noreturn]] void failErrno(const char* what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// An open descriptor, closed in every case.
class Descriptor {
public:
    // Takes ownership of the descriptor. A negative value is accepted, so the result of open can
    // be wrapped first and tested through get(), as copyTree does.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor number twice, the second time perhaps after it was
    // reused for another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int openForReading(const fs::path& file) {
    // O_NOFOLLOW makes the open fail if the last path component is a symbolic link, even one put
    // there after an earlier status check.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) failErrno("cannot open for reading", file);
    return fd;
}

// Reads up to one chunk; 0 at the end of the file.
std::size_t readChunk(int fd, std::vector<char>& buffer, const fs::path& file) {
    // An interrupted read is tried again. A read may return less than a full buffer, so callers
    // loop until 0; the buffer must not be empty, or its 0 would look like the end of the file.
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) failErrno("cannot read", file);
    }
}

void writeAll(int fd, const char* data, std::size_t size, const fs::path& file) {
    // One write may take only part of the data: if 4 of 10 bytes are accepted, the pointer moves
    // on by 4 and the loop offers the other 6.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            failErrno("cannot write", file);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// What lies at the path itself, without following a final symbolic link; a missing item is
// not_found, any other failure to look is thrown.
fs::file_status statusOf(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    // The error code can be set for a missing item too, so the type decides whether this is an
    // answer or a failure.
    if (ec && status.type() != fs::file_type::not_found)
        throw fs::filesystem_error("cannot inspect", path, ec);
    return status;
}

bool existsAt(const fs::path& path) {
    return statusOf(path).type() != fs::file_type::not_found;
}

bool isLink(const fs::path& path) {
    return fs::is_symlink(statusOf(path));
}

// Every item from below `root` down to `location` (both spelled from `root`): whether one of
// them is a symbolic link.
bool linkOnTheWay(const fs::path& root, const fs::path& location) {
    fs::path step = root;
    // For root /d and location /d/a/b this looks at /d/a, then /d/a/b; the root itself is not
    // tested. A missing step ends the walk, since nothing can lie below it.
    for (const auto& part : location.lexically_relative(root)) {
        step /= part;
        const fs::file_status status = statusOf(step);
        if (status.type() == fs::file_type::not_found) return false;
        if (fs::is_symlink(status)) return true;
    }
    return false;
}

// Sets `rest` only on success. For folder /a/b, the path /a/b/c gives "c", /a/b/ is refused
// because nothing follows the slash, and /a/bcd is refused because the folder name does not end
// there.
bool startsWithFolder(const std::string& path, const std::string& folder, std::string& rest) {
    if (folder.empty() || path.size() <= folder.size() + 1) return false;
    if (path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/') return false;
    rest = path.substr(folder.size() + 1);
    return true;
}

// An absolute path of an older record, spelled relative to the base folder: it must lie below
// the base folder as written or below the base folder's resolved form.
std::optional<std::string> relativeToRoot(const fs::path& root, const std::string& absolute) {
    std::string rest;
    // Normalising can keep a trailing slash, which would push the separator test one character too
    // far, so it is stripped below; a lone "/" is kept.
    std::string folder = root.lexically_normal().generic_string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (startsWithFolder(absolute, folder, rest)) return rest;
    std::error_code ec;
    std::string real = fs::weakly_canonical(root, ec).generic_string();
    if (!ec && startsWithFolder(absolute, real, rest)) return rest;
    return std::nullopt;
}

// Removes the staging folder when commit leaves, by return or by exception. After a successful
// rename the path no longer exists and the removal does nothing.
struct StagingGuard {
    fs::path folder;
    ~StagingGuard() { DurableExportStore::removeStaging(folder); }
};

}  // namespace

// Hashes the file chunk by chunk, so memory use does not grow with its size. Cancellation is
// checked before each chunk and leaves by exception.
std::string sha256FileHex(const fs::path& file, const CancellationToken& cancel) {
    Descriptor fd(openForReading(file));
    Sha256 sha;
    std::vector<char> buffer(kExportChunkBytes);
    for (;;) {
        cancel.throwIfCancelled();
        const std::size_t n = readChunk(fd.get(), buffer, file);
        if (n == 0) break;
        sha.update(buffer.data(), n);
    }
    return sha.finishHex();
}

// Turns the stored path into one below the base folder, without testing that anything exists
// there. A record with a schema version must have the committed one and a relative path; only a
// record without a version may hold an absolute path, which is first rewritten relative to the
// base folder.
fs::path DurableExportStore::resolveAssetURL(const LocalExportRecord& record) const {
    if (record.assetSchemaVersion && *record.assetSchemaVersion != kCommittedExportAssetSchemaVersion)
        fail(exportfailure::unsupportedSchema);
    std::string relative = record.localPath;
    if (!relative.empty() && relative.front() == '/') {
        if (record.assetSchemaVersion) fail(exportfailure::absolutePathInSchema2);
        auto below = relativeToRoot(directory_, relative);
        if (!below) fail(exportfailure::pathEscapes);
        relative = std::move(*below);
    }
    if (!files::resolveConfined(directory_, relative)) fail(exportfailure::pathEscapes);
    // The path as spelled below the base folder, so that a symbolic link on the way stays visible.
    return directory_ / fs::path(relative);
}

// Maps relative paths to digests: a single file is keyed by its own name, a folder's files by
// their path below it. The keys do not depend on where the tree lies, which lets commit compare
// source and copy directly. Empty subfolders leave no entry, and a folder that yields no file at
// all is an error.
IntegrityIndex DurableExportStore::integrityIndex(const fs::path& location, const CancellationToken& cancel) {
    const fs::file_status status = statusOf(location);
    if (fs::is_symlink(status)) fail(exportfailure::symbolicLink);
    if (status.type() == fs::file_type::not_found) fail(location.filename().string());
    IntegrityIndex index;
    if (!fs::is_directory(status)) {
        index.emplace(location.filename().string(), sha256FileHex(location, cancel));
        return index;
    }
    std::error_code ec;
    fs::directory_iterator top(location, ec);
    if (ec) fail(exportfailure::cannotEnumerate);
    // Depth first, one listing per folder on the way down. A folder that cannot be opened or read
    // further is passed over and the walk goes on with the rest; what the walk reaches is read,
    // and a failure to read it is passed on.
    struct Listing {
        fs::directory_iterator at;
        bool visited = false;  // `at` is the entry handled last: step past it first
    };
    std::vector<Listing> pending;
    pending.push_back({std::move(top)});
    while (!pending.empty()) {
        Listing& listing = pending.back();
        // The step is delayed until the listing is on top again, so a parent moves past a
        // subfolder only after that subfolder has been walked.
        if (listing.visited) listing.at.increment(ec);
        listing.visited = true;
        if (ec || listing.at == fs::directory_iterator()) {
            pending.pop_back();
            ec.clear();
            continue;
        }
        const fs::path item = listing.at->path();
        const fs::file_status itemStatus = statusOf(item);
        if (fs::is_symlink(itemStatus)) fail(exportfailure::symbolicLink);
        if (fs::is_directory(itemStatus)) {
            std::error_code opened;
            fs::directory_iterator inner(item, opened);
            // The push can move the vector's elements and leave `listing` dangling, so the loop
            // continues at once without touching it.
            if (!opened) pending.push_back({std::move(inner)});
            continue;
        }
        // Pipes, sockets and devices are passed over; opening a pipe for reading could block.
        if (!fs::is_regular_file(itemStatus)) continue;
        index.emplace(item.lexically_relative(location).generic_string(), sha256FileHex(item, cancel));
    }
    if (index.empty()) fail(exportfailure::emptyFolder);
    return index;
}

// Recreates a file or a whole tree under `destination`, calling itself for each child. File
// contents are flushed as each file ends, and a folder is synced only after its children are in
// it. An existing destination file is truncated, and a link met on the way stops the copy, leaving
// what was already written to the caller.
void DurableExportStore::copyTree(const fs::path& source, const fs::path& destination,
                                  const CancellationToken& cancel) {
    cancel.throwIfCancelled();
    const fs::file_status status = statusOf(source);
    if (fs::is_symlink(status)) fail(exportfailure::symbolicLink);
    if (status.type() == fs::file_type::not_found)
        throw fs::filesystem_error("cannot copy", source,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    if (fs::is_directory(status)) {
        files::createPrivateFolders(destination);
        for (const auto& child : fs::directory_iterator(source))
            copyTree(child.path(), destination / child.path().filename(), cancel);
        files::syncFolder(destination);
        return;
    }
    files::createPrivateFolders(destination.parent_path());
    Descriptor in(openForReading(source));
    Descriptor out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (out.get() < 0) failErrno("cannot create", destination);
    std::vector<char> buffer(kExportChunkBytes);
    for (;;) {
        cancel.throwIfCancelled();
        const std::size_t n = readChunk(in.get(), buffer, source);
        if (n == 0) break;
        writeAll(out.get(), buffer.data(), n, destination);
    }
    // The data must reach the disk before commit renames the folder, or a power loss could leave a
    // final name over incomplete files.
    if (files::systemFsync(out.get()) != 0) failErrno("cannot flush", destination);
}

// Ignores errors because it also runs from a destructor, possibly while another exception is under
// way. A missing folder is not an error.
void DurableExportStore::removeStaging(const fs::path& folder) noexcept {
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// A record already in committed form is only verified and returned unchanged, so saving it again
// makes no new copy. Others are resolved, checked for links and committed.
LocalExportRecord DurableExportStore::save(const LocalExportRecord& record,
                                           const CancellationToken& cancel) const {
    if (record.assetSchemaVersion == kCommittedExportAssetSchemaVersion) {
        (void)verify(record, cancel);
        return record;
    }
    const fs::path source = resolveAssetURL(record);
    if (!existsAt(source)) fail(source.filename().string() + std::string(exportfailure::missingSuffix));
    if (linkOnTheWay(directory_, source)) fail(exportfailure::symbolicLink);
    return commit(record, source, cancel);
}

// The asset is taken at the path given, with no confinement to the base folder; commit still
// refuses a link at the asset itself or inside it.
LocalExportRecord DurableExportStore::saveProduced(const LocalExportRecord& record, const fs::path& asset,
                                                   const CancellationToken& cancel) const {
    if (!existsAt(asset)) fail(asset.filename().string() + std::string(exportfailure::missingSuffix));
    return commit(record, asset, cancel);
}

LocalExportRecord DurableExportStore::commit(const LocalExportRecord& record, const fs::path& source,
                                             const CancellationToken& cancel) const {
    const fs::path exports = exportsFolder();
    if (isLink(exports)) fail(exportfailure::symbolicLink);
    const std::string id = record.id.text();
    const fs::path final = exports / id;
    // Staging lies beside the final folder, so the rename stays in one directory and does not turn
    // into a copy between file systems.
    const fs::path staging = exports / (std::string(kExportStagingPrefix) + id);
    const fs::path name = source.filename();

    // A staging folder left by an interrupted save would mix into this copy.
    removeStaging(staging);
    // Set up before the folder is created, so a copy that fails or is cancelled halfway is cleaned
    // up too.
    StagingGuard guard{staging};
    files::createFolderDurably(staging);
    copyTree(source, staging / name, cancel);
    files::syncFolder(staging);
    const IntegrityIndex staged = integrityIndex(staging / name, cancel);
    // The source is hashed after the copy was made; a file added, removed or altered meanwhile
    // makes the two indexes differ and stops the save.
    if (integrityIndex(source, cancel) != staged) fail(exportfailure::sourceChanged);

    // A folder from an earlier save of the same id is never overwritten. If its content matches,
    // it is kept and the new copy dropped, so a save can be repeated with the same result.
    if (existsAt(final)) {
        if (isLink(final)) fail(exportfailure::symbolicLink);
        if (integrityIndex(final / name, cancel) != staged) fail(exportfailure::earlierSaveDiffers);
    } else {
        fs::rename(staging, final);
        // The rename itself must outlive a power loss, or the saved export vanishes with it.
        files::syncFolder(exports);
    }

    LocalExportRecord durable = record;
    durable.localPath = std::string(kResearchExportsFolderName) + "/" + id + "/" + name.string();
    durable.assetSchemaVersion = kCommittedExportAssetSchemaVersion;
    durable.integrity = staged;
    durable.availabilityReason.reset();
    return durable;
}

// With an index the asset is hashed again in full and must match key for key. Without one, a
// record that has a schema version is refused, while an older record passes on existence alone.
fs::path DurableExportStore::verify(const LocalExportRecord& record, const CancellationToken& cancel) const {
    const fs::path location = resolveAssetURL(record);
    if (!existsAt(location)) fail(exportfailure::missingAsset);
    if (linkOnTheWay(directory_, location)) fail(exportfailure::symbolicLink);
    if (record.integrity) {
        if (integrityIndex(location, cancel) != *record.integrity) fail(exportfailure::checksumDiffers);
        return location;
    }
    if (record.assetSchemaVersion) fail(exportfailure::missingIndex);
    return location;
}

// A quick test that reads no file contents: it checks that the indexed names exist, not that their
// digests match. An exception from any step counts as unavailable.
bool DurableExportStore::isAssetAvailable(const LocalExportRecord& record) const noexcept {
    try {
        const fs::path location = resolveAssetURL(record);
        if (!existsAt(location) || linkOnTheWay(directory_, location)) return false;
        if (!record.integrity) return !record.assetSchemaVersion;
        if (!fs::is_directory(statusOf(location))) return true;
        for (const auto& [key, digest] : *record.integrity) {
            (void)digest;
            if (!files::resolveConfined(location, key) || !existsAt(location / fs::path(key))) return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

void DurableExportStore::deleteFolder(const LocalExportRecord& record) const {
    if (record.assetSchemaVersion != kCommittedExportAssetSchemaVersion) return;
    const fs::path folder = resolveAssetURL(record).parent_path();
    // The parent folder is deleted only if it bears the record's id. A path naming a file directly
    // in the exports folder would otherwise take that whole folder with it.
    if (folder.filename() != record.id.text()) return;
    const fs::file_status status = statusOf(folder);
    if (!fs::is_directory(status) || linkOnTheWay(directory_, folder)) return;
    fs::remove_all(folder);
}

// Deletes folders named by a UUID that no committed record in `records` points to. The list must
// therefore be complete: a saved export whose record is left out is removed.
void DurableExportStore::removeUnreferencedFolders(const std::vector<LocalExportRecord>& records) const {
    const fs::path exports = exportsFolder();
    const fs::file_status status = statusOf(exports);
    // A link in place of the store folder could lead outside the base folder: nothing is swept.
    if (!fs::is_directory(status)) return;

    std::vector<std::string> referenced;
    for (const auto& record : records) {
        if (record.assetSchemaVersion != kCommittedExportAssetSchemaVersion) continue;
        std::vector<std::string> parts;
        std::string_view path = record.localPath;
        // Splits the path at slashes and skips empty parts, so a//b/c gives a, b, c; the second
        // part is the export's folder name.
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            if (!part.empty()) parts.emplace_back(part);
            if (slash == std::string_view::npos) break;
            path.remove_prefix(slash + 1);
        }
        if (parts.size() >= 2 && parts[0] == kResearchExportsFolderName) referenced.push_back(parts[1]);
    }

    // Collected first and deleted after the listing ends, so the folder does not change while it
    // is being iterated.
    std::vector<fs::path> unreferenced;
    for (const auto& child : fs::directory_iterator(exports)) {
        const std::string name = child.path().filename().string();
        if (!Uuid::parse(name)) continue;
        if (std::find(referenced.begin(), referenced.end(), name) != referenced.end()) continue;
        unreferenced.push_back(child.path());
    }
    for (const auto& folder : unreferenced) fs::remove_all(folder);
}

}  // namespace nevo::store
