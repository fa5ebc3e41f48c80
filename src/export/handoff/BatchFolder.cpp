/*
 * Turns planned windows into items and child bundles, and a finished batch folder into its
 * checksum index. A window is copied into an item, and its child bundle comes from the same
 * generator that serves a single handoff. Once the files are on disk, the listing feeds the
 * checksum entries and the entries feed the index, so the index describes the folder at the moment
 * of the call plus the content the caller announces. No state is kept between calls, so files
 * added after the index is written are missing from it unless they were announced.
 */
#include "export/handoff/BatchFolder.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "base/Files.h"
#include "base/Sha256.h"
#include "base/json/Json.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/handoff/HandoffIntegrity.h"
#include "export/handoff/ResearchHandoff.h"

namespace nevo::ResearchExportEngine {

namespace fs = std::filesystem;

BatchResearchHandoffItem batchItem(const BatchHandoffWindowDefinition& window,
                                   BatchHandoffItemStatus status) {
    BatchResearchHandoffItem item;
    // Two items built from one window differ in id, which is why isGeneratedItem compares
    // recording and window ids instead.
    item.id = Uuid::random();
    item.recordingId = window.recordingId;
    item.recordingAnonymizedId = window.recordingAnonymizedId;
    item.windowId = window.windowId;
    item.windowLabel = window.windowLabel;
    item.windowStartSeconds = window.startSeconds;
    item.windowDurationSeconds = window.durationSeconds;
    item.sourceMode = window.sourceMode;
    item.channelMode = window.channelMode;
    item.selectedChannels = window.selectedChannels;
    item.selectedChannelIndexes = window.selectedChannelIndexes;
    item.status = status;
    item.warnings = window.warnings;
    item.bundleRelativePath = window.bundleRelativePath;
    item.manifestRelativePath = window.manifestRelativePath;
    item.checksum = window.checksum;
    item.savedWindowId = window.savedWindowId;
    item.preprocessingRunId = window.preprocessingRunId;
    item.preprocessingRunName = window.preprocessingRunName;
    item.exclusionDisposition = window.exclusionDisposition;
    return item;
}

bool isGeneratedItem(const BatchResearchHandoffItem& item, const BatchHandoffWindowDefinition& window) {
    // The status is part of the test: an item of the same window that ended blocked or failed does
    // not count as its child.
    return item.recordingId == window.recordingId && item.windowId == window.windowId &&
           item.status == BatchHandoffItemStatus::generated;
}

std::string itemWarningLine(std::string_view text, const BatchResearchHandoffItem& item) {
    return item.recordingAnonymizedId + "/" + item.windowId + ": " + std::string(text);
}

ResearchExportArtifact generateBatchChild(const BatchResearchHandoffInput& input,
                                          const ResearchHandoffBundleOptions& options,
                                          const CancellationToken& cancel) {
    // The planned window itself is not handed on; the generator gets the context, the run and the
    // options.
    ResearchHandoffInputs inputs;
    inputs.preprocessingRun = input.preprocessingRun;
    inputs.options = options;
    return generateResearchHandoff(input.recording, input.context, inputs, cancel);
}

std::vector<fs::path> batchFileURLs(const fs::path& root) {
    // The relative path is kept beside each path so that sorting compares ready strings instead of
    // deriving them again for each comparison.
    std::vector<std::pair<std::string, fs::path>> found;
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::none, error);
    // A root that cannot be opened looks like an empty folder to the caller, while an error met
    // later during the walk throws.
    if (error) return {};
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) throw files::FileError("The file could not be read.", error.value());
        const std::string name = it->path().filename().string();
        if (!name.empty() && name.front() == '.') {
            // Skipping the entry alone would still descend into the hidden folder and list what it
            // holds.
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        // The link itself is examined, not its target, so a link to a regular file has another
        // type and drops out below.
        const fs::file_status status = it->symlink_status(error);
        if (error) throw files::FileError("The file could not be read.", error.value());
        if (status.type() == fs::file_type::regular)
            found.emplace_back(relativeBundlePath(it->path(), root), it->path());
    }
    // A failed increment moves the iterator to the end, so the loop stops with the error still
    // set. Without this check a partial listing would pass for a complete one.
    if (error) throw files::FileError("The file could not be read.", error.value());
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<fs::path> files;
    files.reserve(found.size());
    for (auto& [relative, path] : found) files.push_back(std::move(path));
    return files;
}

std::vector<ResearchHandoffChecksumEntry> batchChecksumEntries(const fs::path& root,
                                                               const CancellationToken& cancel) {
    std::vector<ResearchHandoffChecksumEntry> entries;
    for (const fs::path& file : batchFileURLs(root)) {
        const std::string relative = relativeBundlePath(file, root);
        // The whole relative path is compared, so a file of the same name in a subfolder is still
        // listed.
        if (relative == kBatchChecksumsPath) continue;
        entries.push_back(checksumEntry(relative, root, cancel));
    }
    return sortedChecksumEntries(std::move(entries));
}

void writeBatchChecksumIndex(const fs::path& root, const CancellationToken& cancel,
                             const std::vector<std::pair<std::string, std::string>>& toBeWritten,
                             const fs::path& destination) {
    ResearchHandoffChecksumIndex index;
    std::vector<ResearchHandoffChecksumEntry> entries = batchChecksumEntries(root, cancel);
    for (const auto& written : toBeWritten) {
        const std::string& relative = written.first;
        const std::string& bytes = written.second;
        // The entry of the file now on disk goes first, so the path appears once. If warnings.txt
        // holds 10 bytes and 25 are announced, the index says 25; if a path is announced twice,
        // the later content wins.
        std::erase_if(entries, [&](const ResearchHandoffChecksumEntry& e) { return e.path == relative; });
        entries.push_back({relative, Sha256::hex(bytes), static_cast<std::int64_t>(bytes.size())});
    }
    // Announced files were appended at the end, so the order has to be restored.
    index.files = sortedChecksumEntries(std::move(entries));
    index.createdAt = Timestamp::now();
    index.note = kBatchChecksumNote;
    json::writeDocument((destination.empty() ? root / kBatchChecksumsPath : destination).string(),
                        json::encode(index));
}

}  // namespace nevo::ResearchExportEngine
