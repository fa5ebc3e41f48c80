#include "store/ResearchWorkspaceStore.h"

#include <sys/stat.h>

#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "base/Executor.h"
#include "base/Timestamp.h"
#include "store/VerifiedDocuments.h"

namespace nevo::store {

namespace fs = std::filesystem;

namespace {

// What tells one file in place from another: a document replaced by renaming has another inode,
// one changed where it lies another modification or status-change time.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FileIdentity> identityOf(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

struct ReadDocument {
    FileIdentity identity;
    ResearchWorkspaceState document;
};

struct Prefetch {
    fs::path file;
    std::future<std::optional<ReadDocument>> result;
};

std::mutex& prefetchMutex() {
    static std::mutex mutex;
    return mutex;
}

// The one prefetch of the process (a launch's); taken by the first load of its file.
std::optional<Prefetch>& pendingPrefetch() {
    static std::optional<Prefetch> pending;
    return pending;
}

std::optional<ReadDocument> readIfUnchanged(const fs::path& file) {
    try {
        const auto before = identityOf(file);
        if (!before) return std::nullopt;
        const MappedFile mapped(file);
        ResearchWorkspaceState document = decodeDocument<ResearchWorkspaceState>(mapped.bytes());
        if (identityOf(file) != before) return std::nullopt;
        return ReadDocument{*before, std::move(document)};
    } catch (...) {
        return std::nullopt;  // load() reads it again and reports what is wrong
    }
}

std::optional<ResearchWorkspaceState> takePrefetched(const fs::path& file) {
    std::optional<Prefetch> prefetch;
    {
        const std::lock_guard lock(prefetchMutex());
        auto& pending = pendingPrefetch();
        if (!pending || pending->file != file) return std::nullopt;
        prefetch = std::move(pending);
        pending.reset();
    }
    std::optional<ReadDocument> read = prefetch->result.get();
    if (!read || identityOf(file) != read->identity) return std::nullopt;
    return std::move(read->document);
}

}  // namespace

void prefetchWorkspaceDocument(const fs::path& directory, Executor& executor) {
    fs::path file = directory / kResearchWorkspaceFileName;
    auto promise = std::make_shared<std::promise<std::optional<ReadDocument>>>();
    {
        const std::lock_guard lock(prefetchMutex());
        pendingPrefetch() = Prefetch{file, promise->get_future()};
    }
    executor.runInBackground([promise, file] { promise->set_value(readIfUnchanged(file)); });
}

void restoreWorkspaceFromPrevious(const fs::path& file) {
    restoreFromPrevious<ResearchWorkspaceState>(file);
}

fs::path ResearchWorkspaceStore::fileURL() const {
    return directory_ / kResearchWorkspaceFileName;
}

ResearchWorkspaceState ResearchWorkspaceStore::load() const {
    const Timestamp now = Timestamp::now();
    std::optional<ResearchWorkspaceState> document = takePrefetched(fileURL());
    if (!document) document = loadVerified<ResearchWorkspaceState>(fileURL());
    if (!document) return ResearchWorkspaceState::newDocument(now);
    if (document->parameterPresets.empty())
        document->parameterPresets = {AnalysisParameterPreset::defaultWelch50(now)};
    return std::move(*document);
}

void ResearchWorkspaceStore::save(const ResearchWorkspaceState& workspace) const {
    writeJSONKeepingPrevious(workspace, fileURL());
}

void ResearchWorkspaceStore::restoreFromPrevious() const {
    restoreWorkspaceFromPrevious(fileURL());
}

}  // namespace nevo::store
