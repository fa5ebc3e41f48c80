#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <utility>

#include "base/Files.h"

// Fault injection into the file layer's flushes: records which folders were flushed to disk and
// fails the flushes of folders or of files when told to (with EIO).
namespace nevo::testing {

inline std::pair<dev_t, ino_t> fileIdentity(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {0, 0};
    return {st.st_dev, st.st_ino};
}

struct SyncProbe {
    std::set<std::pair<dev_t, ino_t>> syncedFolders;
    bool failFolders = false;
    bool failFiles = false;

    files::testing::SystemCalls calls() {
        return {.pread = {}, .fsync = [this](int fd) {
                    struct stat st {};
                    if (::fstat(fd, &st) != 0) return -1;
                    const bool folder = S_ISDIR(st.st_mode);
                    if ((folder && failFolders) || (!folder && failFiles)) {
                        errno = EIO;
                        return -1;
                    }
                    if (folder) syncedFolders.insert({st.st_dev, st.st_ino});
                    return ::fsync(fd);
                }};
    }
    bool synced(const std::filesystem::path& folder) const {
        return syncedFolders.contains(fileIdentity(folder));
    }
};

}  // namespace nevo::testing
