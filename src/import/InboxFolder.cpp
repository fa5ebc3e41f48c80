/*
 * Deletes left-over copies from one folder and tells whether a path lies inside it. The stale
 * clean-up works through an opened folder descriptor: the listing reads the names, then each entry
 * is examined and unlinked by name relative to that descriptor, so replacing the folder's path
 * meanwhile doesn't redirect it. Removing a single picked file works on fully resolved paths
 * instead.
 */
#include "import/InboxFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <system_error>

namespace nevo {
namespace {

namespace fs = std::filesystem;

class PosixListing final : public InboxListing {
public:
    explicit PosixListing(int fd) : fd_(fd) {}
    ~PosixListing() override { ::close(fd_); }
    PosixListing(const PosixListing&) = delete;
    PosixListing& operator=(const PosixListing&) = delete;

    std::vector<std::string> entryNames() override {
        std::vector<std::string> names;
        // closedir also closes the descriptor given to fdopendir, so the stream gets a duplicate
        // and fd_ stays usable for status and removeFile. Duplicates share one read position,
        // which is why the stream is rewound before reading; otherwise a second call would start
        // at the end.
        const int listFd = ::dup(fd_);
        if (listFd < 0) return names;
        DIR* dir = ::fdopendir(listFd);
        if (!dir) {
            ::close(listFd);
            return names;
        }
        ::rewinddir(dir);
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            names.push_back(name);
        }
        ::closedir(dir);
        return names;
    }

    std::optional<InboxEntryStatus> status(const std::string& name) override {
        if (!isPlainName(name)) return std::nullopt;
        struct stat st {};
        // With AT_SYMLINK_NOFOLLOW a link reports its own type, so it doesn't count as a regular
        // file even when it leads to one.
        if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
        InboxEntryStatus status;
        status.isRegularFile = S_ISREG(st.st_mode);
        status.contentModified = FileTime(std::chrono::duration_cast<FileTime::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        return status;
    }

    bool removeFile(const std::string& name) override {
        if (!isPlainName(name)) return false;
        // Without AT_REMOVEDIR a folder is refused; a symbolic link is removed itself.
        return ::unlinkat(fd_, name.c_str(), 0) == 0;
    }

private:
    // A slash or ".." would let the calls relative to fd_ reach outside the opened folder.
    static bool isPlainName(const std::string& name) {
        return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
    }
    int fd_;
};

class PosixFileManager final : public InboxFileManager {
public:
    std::unique_ptr<InboxListing> open(const fs::path& folder) const override {
        // The folder itself must be a folder, not a link to one elsewhere.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return nullptr;
        return std::make_unique<PosixListing>(fd);
    }
};

// The path need not exist: weakly_canonical resolves links in the existing leading part and keeps
// the rest as written. Relative paths are refused, since they would depend on the working
// directory.
std::optional<fs::path> resolvedAbsolute(const fs::path& path) {
    if (path.empty() || !path.is_absolute()) return std::nullopt;
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path.lexically_normal(), ec);
    if (ec) return std::nullopt;
    return resolved;
}

}  // namespace

const InboxFileManager& defaultInboxFileManager() {
    static const PosixFileManager manager;
    return manager;
}

std::optional<fs::path> inboxDirectory(const std::optional<fs::path>& documents) {
    if (!documents || documents->empty()) return std::nullopt;
    return *documents / std::string(kInboxFolderName);
}

int removeStaleInboxFiles(FileTime now, const std::optional<fs::path>& inbox,
                          const InboxFileManager& fileManager, double olderThanSeconds) {
    if (!inbox) return 0;
    std::unique_ptr<InboxListing> listing = fileManager.open(*inbox);
    if (!listing) return 0;
    int removed = 0;
    // The names are collected in full before the first removal, so deleting doesn't disturb the
    // directory reading.
    for (const std::string& name : listing->entryNames()) {
        const std::optional<InboxEntryStatus> status = listing->status(name);
        if (!status || !status->isRegularFile) continue;
        bool stale = true;  // no date: the distant past
        if (status->contentModified) {
            const double age = std::chrono::duration<double>(now - *status->contentModified).count();
            // An age of exactly the limit is stale; a date in the future gives a negative age and
            // keeps the file under the default limit.
            stale = age >= olderThanSeconds;
        }
        if (stale && listing->removeFile(name)) ++removed;
    }
    return removed;
}

bool isInInbox(const fs::path& file, const std::optional<fs::path>& inbox) {
    if (!inbox) return false;
    const auto resolvedFile = resolvedAbsolute(file);
    const auto resolvedInbox = resolvedAbsolute(*inbox);
    if (!resolvedFile || !resolvedInbox) return false;
    std::string folder = resolvedInbox->string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The closing slash makes the match end at a folder boundary: "/d/Inbox" must not match
    // "/d/Inbox2/a.csv".
    const std::string prefix = folder == "/" ? folder : folder + "/";
    const std::string path = resolvedFile->string();
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

bool removeIfInInbox(const fs::path& file, const std::optional<fs::path>& inbox) {
    if (!isInInbox(file, inbox)) return false;
    const auto resolved = resolvedAbsolute(file);
    if (!resolved) return false;
    struct stat st {};
    // Resolving succeeds for missing files too, so a file that is already gone ends here.
    if (::lstat(resolved->c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) return false;
    return ::unlink(resolved->c_str()) == 0;
}

}  // namespace nevo
