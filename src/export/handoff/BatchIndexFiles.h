#pragma once

// The plain-text index files at the root of a batch folder (recordings.tsv, windows.tsv,
// warnings.txt) and the small operations batch generation keys and builds its items with: the
// item key, the item of a planned window under a preflight result, which preflight findings belong
// to a window, the order of listed files, the membership test of a checksum index, and unique
// child folder names.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "model/recording/Recording.h"
#include "model/research/BatchHandoffRecords.h"
#include "model/research/ResearchHandoffRecords.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view kBatchRecordingsTSV = "recordings.tsv";
inline constexpr std::string_view kBatchWindowsTSV = "windows.tsv";
inline constexpr std::string_view kBatchWarningsFile = "warnings.txt";

// One line per recording, ordered by anonymised id (stable), after the header line; no final line
// feed. Throws files::FileError; the destination then keeps its previous content.
void writeBatchRecordingsTSV(const std::vector<Recording>& recordings,
                             const std::filesystem::path& destination);
// One line per item in the given order, after the header line; no final line feed.
void writeBatchWindowsTSV(const std::vector<BatchResearchHandoffItem>& items,
                          const std::filesystem::path& destination);
// The title, an empty line, the handoff disclaimer, an empty line, then "- <warning>" for each
// distinct warning in ascending order; no final line feed.
void writeWarningsFile(std::string_view title, const std::vector<std::string>& warnings,
                       const std::filesystem::path& destination);

// "<recording UUID>|<window id>", "batch" standing in for either part when it is absent.
std::string batchItemKey(const std::optional<Uuid>& recordingId, const std::optional<std::string>& windowId);

// A finding without recording and window concerns the whole batch and matches every window; one
// naming only a window matches none; otherwise the recording must be the window's and the window,
// when named, too.
bool preflightIssueMatchesWindow(const BatchHandoffPreflightIssue& issue,
                                 const BatchHandoffWindowDefinition& window);

// A new item for the window: skipped stays skipped, else generated when `generated`, else blocked,
// warning or ready from the window's findings and own warnings. The findings' messages follow the
// window's own warnings.
BatchResearchHandoffItem batchItemForWindow(const BatchHandoffWindowDefinition& window,
                                            const BatchHandoffPreflightResult& preflight, bool generated);

// Whether the first file's path relative to `root` sorts before the second's.
bool relativeBundlePathPrecedes(const std::filesystem::path& a, const std::filesystem::path& b,
                                const std::filesystem::path& root);

// Whether the index lists an entry with the same path, digest and size.
bool checksumIndexContainsEntry(const ResearchHandoffChecksumEntry& entry,
                                const ResearchHandoffChecksumIndex& index);

// The folder name of the item's child below bundles/: "<anonymised id>_<window id>" cleaned for a
// file name, with "-2", "-3", ... appended while the name (ignoring letter case, as a
// case-insensitive volume would) is in `taken`. The chosen name is added to `taken`, so two windows
// of one batch never share a folder.
std::string uniqueBatchChildFolderName(const BatchResearchHandoffItem& item, std::set<std::string>& taken);

}  // namespace nevo::ResearchExportEngine
