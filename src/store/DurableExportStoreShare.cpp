/*
 * Prepares a saved export for sharing: a single file is handed over as it is, while a folder is
 * packed into a zip archive in a fresh snapshot folder. prepareShare picks the temporary root,
 * runs makeShareSnapshot on a worker thread and waits for it; makeShareSnapshot checks the asset
 * and calls zipFolder for a folder. zipFolder lists the entries and registers a FileSource per
 * file, but the bytes are read only when zip_close writes the archive, so the sources must outlive
 * that call. A cancellation during a read surfaces as a failed zip_close and is turned back into
 * CancelledError.
 */
#include "store/DurableExportStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "base/Files.h"
#include "base/Uuid.h"
#include "store/IntegrityStorageError.h"

namespace nevo::store {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void failSymbolicLink() {
    throw IntegrityStorageError::unavailable(std::string(exportfailure::symbolicLink));
}

// Inspects the path itself, not the target of a link. A missing path comes back as not_found so
// that callers can choose their own error; other failures throw.
fs::file_status statusOf(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec && status.type() != fs::file_type::not_found)
        throw fs::filesystem_error("cannot inspect", path, ec);
    return status;
}

// One file of the archive, read when libzip writes the archive: in chunks of at most 1 MiB,
// checking the cancellation token before each, never following a symbolic link.
struct FileSource {
    fs::path path;
    CancellationToken cancel;
    int fd = -1;
    // Set when a read stops for cancellation, so that zipFolder can tell it from a real read
    // failure after zip_close has failed.
    bool cancelled = false;
    zip_error_t error{};
    time_t modified = 0;

    FileSource(fs::path p, CancellationToken c, time_t m)
        : path(std::move(p)), cancel(std::move(c)), modified(m) {
        zip_error_init(&error);
    }
    ~FileSource() {
        if (fd >= 0) ::close(fd);
        zip_error_fini(&error);
    }

    // libzip drives the source through these commands. A return of -1 reports failure, and libzip
    // then asks for the details with ZIP_SOURCE_ERROR, so each failing branch fills the error
    // first.
    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto* self = static_cast<FileSource*>(state);
        switch (command) {
            case ZIP_SOURCE_OPEN:
                self->fd = ::open(self->path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
                if (self->fd < 0) {
                    zip_error_set(&self->error, ZIP_ER_OPEN, errno);
                    return -1;
                }
                return 0;
            case ZIP_SOURCE_READ: {
                if (self->cancel.isCancelled()) {
                    self->cancelled = true;
                    zip_error_set(&self->error, ZIP_ER_CANCELLED, 0);
                    return -1;
                }
                // A request for 3 MiB is answered with at most 1 MiB; libzip asks again for the
                // rest, which brings the token check round before each chunk.
                const std::size_t wanted =
                    static_cast<std::size_t>(std::min<zip_uint64_t>(length, kExportChunkBytes));
                // A read interrupted by a signal is repeated. A result of 0 is passed on and means
                // the end of the file.
                for (;;) {
                    const ssize_t n = ::read(self->fd, data, wanted);
                    if (n >= 0) return n;
                    if (errno != EINTR) {
                        zip_error_set(&self->error, ZIP_ER_READ, errno);
                        return -1;
                    }
                }
            }
            case ZIP_SOURCE_CLOSE:
                if (self->fd >= 0) ::close(self->fd);
                self->fd = -1;
                return 0;
            // Only the modification time is marked valid; the size is left unreported, so libzip
            // finds it by reading to the end.
            case ZIP_SOURCE_STAT: {
                auto* st = static_cast<zip_stat_t*>(data);
                zip_stat_init(st);
                st->mtime = self->modified;
                st->valid |= ZIP_STAT_MTIME;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&self->error, data, length);
            // Nothing is released here, because the vector in zipFolder owns this object and not
            // libzip.
            case ZIP_SOURCE_FREE:
                return 0;
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default:
                zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }
};

[[noreturn]] void failArchive(const std::string& reason, const fs::path& archive) {
    throw files::FileError("The archive could not be written (" + reason + "): " + archive.string());
}

time_t modificationTime(const fs::path& path) {
    // lstat reads the item itself rather than a link's target; a failure yields 0 instead of
    // stopping the archive.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mtime;
}

// Writes the whole folder into a new zip archive at `archive`, each item under
// "<folder name>/<relative path>".
void zipFolder(const fs::path& folder, const fs::path& archive, const CancellationToken& cancel) {
    struct Entry {
        std::string name;
        fs::path path;
        bool isFolder;
    };
    // For a folder "Run" holding "b/c.txt" the names become "Run/", "Run/b/" and "Run/b/c.txt";
    // the trailing slash marks a folder.
    const std::string top = folder.filename().string();
    std::vector<Entry> entries{{top + "/", folder, true}};
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it) {
        cancel.throwIfCancelled();
        // A link aborts the whole archive before it is opened. Items that are neither folder nor
        // regular file, such as sockets, are left out.
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status)) failSymbolicLink();
        const std::string relative = top + "/" + it->path().lexically_relative(folder).generic_string();
        if (fs::is_directory(status))
            entries.push_back({relative + "/", it->path(), true});
        else if (fs::is_regular_file(status))
            entries.push_back({relative, it->path(), false});
    }
    // Gives an order independent of the directory listing, with each folder ahead of its contents
    // because its name is a prefix of theirs.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    int code = 0;
    // ZIP_EXCL makes this fail if the archive already exists, so no existing file is added to.
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        failArchive(text, archive);
    }
    // Holds the objects that libzip knows only by raw pointer. Each is allocated separately, so
    // growth of the vector does not move them.
    std::vector<std::unique_ptr<FileSource>> sources;
    const auto abandon = [&] { zip_discard(zip); };
    for (const Entry& entry : entries) {
        zip_int64_t index = -1;
        if (entry.isFolder) {
            index = zip_dir_add(zip, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            sources.push_back(std::make_unique<FileSource>(entry.path, cancel, modificationTime(entry.path)));
            zip_source_t* source = zip_source_function(zip, &FileSource::callback, sources.back().get());
            if (!source) {
                // The text is copied before abandon, since zip_discard frees the archive that
                // holds the error.
                const std::string text = zip_error_strerror(zip_get_error(zip));
                abandon();
                failArchive(text, archive);
            }
            index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
            // zip_file_add takes over the source only on success; after a failure it must be freed
            // here.
            if (index < 0) zip_source_free(source);
        }
        if (index < 0) {
            const std::string text = zip_error_strerror(zip_get_error(zip));
            abandon();
            failArchive(text, archive);
        }
        zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), modificationTime(entry.path), 0);
    }
    // This is where the files are read and the archive is written. On failure the archive stays
    // open and must still be discarded.
    if (zip_close(zip) != 0) {
        const bool cancelled =
            std::any_of(sources.begin(), sources.end(), [](const auto& s) { return s->cancelled; });
        // The two codes are copied out because zip_discard destroys the archive's own error.
        zip_error_t error;
        zip_error_init(&error);
        zip_error_set(&error, zip_error_code_zip(zip_get_error(zip)),
                      zip_error_code_system(zip_get_error(zip)));
        zip_discard(zip);
        if (cancelled || cancel.isCancelled()) {
            zip_error_fini(&error);
            throw CancelledError();
        }
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        failArchive(text, archive);
    }
}

// Used while another exception is on its way, so a failed removal is ignored rather than replacing
// the real cause.
void removeQuietly(const fs::path& folder) noexcept {
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace

PreparedExportShare DurableExportStore::makeShareSnapshot(const fs::path& asset,
                                                          const CancellationToken& cancel,
                                                          const fs::path& temporaryRoot) {
    cancel.throwIfCancelled();
    const fs::file_status status = statusOf(asset);
    if (fs::is_symlink(status)) failSymbolicLink();
    if (status.type() == fs::file_type::not_found)
        throw fs::filesystem_error("cannot share", asset,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    // A single file needs no snapshot, and the absent temporary folder tells the receiver that
    // there is nothing to remove.
    if (!fs::is_directory(status)) return {asset, std::nullopt};

    // The random UUID keeps snapshots apart, so two shares of the same folder do not collide on
    // the archive name.
    const fs::path snapshot = temporaryRoot / kShareSnapshotsFolderName / Uuid::random().text();
    files::createPrivateFolders(snapshot);
    try {
        const fs::path archive = snapshot / (asset.filename().string() + ".zip");
        zipFolder(asset, archive, cancel);
        cancel.throwIfCancelled();
        if (statusOf(archive).type() == fs::file_type::not_found)
            throw IntegrityStorageError::unavailable(std::string(kSharePreparationFailed));
        return {archive, snapshot};
    } catch (...) {
        // Covers cancellation as well as errors, so no partial archive stays behind.
        removeQuietly(snapshot);
        throw;
    }
}

PreparedExportShare DurableExportStore::prepareShare(const fs::path& asset, const CancellationToken& cancel,
                                                     const std::optional<fs::path>& temporaryRoot) {
    const fs::path root = temporaryRoot ? *temporaryRoot : files::privateTempRoot();
    // The work's own source follows the caller's cancellation.
    const CancellationSource work(cancel);
    // The lambda copies the paths and holds its own token, so it does not depend on the caller's
    // references.
    auto result = std::async(std::launch::async, [asset, root, token = work.token()] {
        return makeShareSnapshot(asset, token, root);
    });
    // Blocks until the worker is done and rethrows whatever it threw.
    PreparedExportShare share = result.get();
    // A cancellation may arrive after the worker's last check; the finished snapshot is then
    // removed, since no caller will receive it.
    if (cancel.isCancelled()) {
        if (share.temporaryDirectory) removeQuietly(*share.temporaryDirectory);
        throw CancelledError();
    }
    return share;
}

}  // namespace nevo::store
