#pragma once

// The small pieces a batch of Research Handoffs shares: its fresh output folder, the item of a
// planned window, the test for an already generated child, one child's generation, the batch-level
// form of an item's warning, and the listing and checksum entries of a finished batch folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Cancellation.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/BatchHandoffRecords.h"
#include "model/research/ExportWindowContext.h"
#include "model/research/ResearchHandoffRecords.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view kBatchChecksumsPath = "batch-checksums.json";
inline constexpr std::string_view kBatchChecksumNote =
    "batch-checksums.json excludes its own file hash to avoid a circular checksum.";

// What one child generation needs.
struct BatchResearchHandoffInput {
    Recording recording;
    BatchHandoffWindowDefinition window;
    ExportWindowContext context;
    std::optional<PreprocessingRun> preprocessingRun;
};

// A new item (new id) for the planned window, with the given status.
BatchResearchHandoffItem batchItem(const BatchHandoffWindowDefinition& window, BatchHandoffItemStatus status);
// Whether the item is the generated child of the window (same recording and window id, generated).
bool isGeneratedItem(const BatchResearchHandoffItem& item, const BatchHandoffWindowDefinition& window);
// "<anonymised id>/<window id>: <text>".
std::string itemWarningLine(std::string_view text, const BatchResearchHandoffItem& item);

// One child handoff of the input's window: no spectrum or provenance given, the input's run, no
// de-identified copy. Errors and cancellation pass on unchanged.
ResearchExportArtifact generateBatchChild(const BatchResearchHandoffInput& input,
                                          const ResearchHandoffBundleOptions& options,
                                          const CancellationToken& cancel = {});

// The regular files below the root (hidden files and folders skipped, links left out), ordered by
// their path relative to the root; empty when the root cannot be listed. Throws files::FileError
// when an entry's type cannot be read.
std::vector<std::filesystem::path> batchFileURLs(const std::filesystem::path& root);
// Every listed file but the root's own batch-checksums.json, hashed and measured. Throws
// files::FileError or CancelledError.
std::vector<ResearchHandoffChecksumEntry> batchChecksumEntries(const std::filesystem::path& root,
                                                               const CancellationToken& cancel = {});
// The index of batch-checksums.json over the root, written atomically at `destination` (the
// root's batch-checksums.json when empty). `toBeWritten` holds files (relative path, content) the
// caller writes after the index: they are listed with the digest and size of that content,
// whatever is at their place now.
void writeBatchChecksumIndex(const std::filesystem::path& root, const CancellationToken& cancel = {},
                             const std::vector<std::pair<std::string, std::string>>& toBeWritten = {},
                             const std::filesystem::path& destination = {});

}  // namespace nevo::ResearchExportEngine
