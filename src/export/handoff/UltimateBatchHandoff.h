#pragma once

// The Ultimate Research Handoff Package: one complete Research Handoff per window of a batch under
// bundles/, with the batch-level records beside them (batch-manifest.json, recordings.tsv,
// windows.tsv, batch_index.csv, README.md, warnings.txt, the scripts and batch-checksums.json).
//
// Windows are settled strictly one after another, each into exactly one item: an intact child of
// an earlier run is reused, a skipped or blocked window is skipped, a window met after a
// cancellation is not started, every other window is loaded and generated. A child that fails or
// is cancelled never stops the batch; the batch-level files are written whatever happened to the
// windows, and that completion is not cut short by cancellation, so a finished batch always has
// its checksum index.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cancellation.h"
#include "export/engine/ResearchExportArtifact.h"
#include "export/handoff/BatchFolder.h"
#include "model/recording/Recording.h"
#include "model/research/BatchHandoffRecords.h"
#include "model/research/BatchHandoffWindowMode.h"
#include "model/research/ResearchHandoffRecords.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view kUltimateBatchHandoffTitle = "Ultimate Research Handoff Package";
inline constexpr std::string_view kUltimateBatchFolderKind = "ultimate-research-handoff-package";
inline constexpr std::string_view kBatchManifestFile = "batch-manifest.json";
inline constexpr std::string_view kBatchIndexCSV = "batch_index.csv";
inline constexpr std::string_view kBatchReadmeFile = "README.md";
inline constexpr std::string_view kBatchBundlesFolder = "bundles";
inline constexpr std::string_view kBatchScriptsFolder = "scripts";

// The item warnings the generator appends.
inline constexpr std::string_view kBatchBlockedWarning =
    "Skipped because Check Before Export found a blocking issue for this item.";
inline constexpr std::string_view kBatchNotStartedWarning =
    "Not started because batch generation was cancelled.";
inline constexpr std::string_view kBatchChildCancelledWarning =
    "This Research Handoff was cancelled before its final folder was completed.";
inline constexpr std::string_view kBatchChildFailedPrefix = "Research Handoff generation failed: ";

// What batch_index.csv reports of a child generated in this run.
struct BatchResearchHandoffIndexSummary {
    double sampleRate = 0;     // Hz, of the first trace
    std::string sampleCounts;  // "<label>:<count>" per trace, joined by "; "

    bool operator==(const BatchResearchHandoffIndexSummary&) const = default;
};

// Called with every settled item, in window order, before the next window is started. An error
// it throws ends the batch with that error: no further window, no batch-level file.
using BatchItemCheckpoint = std::function<void(const BatchResearchHandoffItem&)>;
// Loads the recording, the window's signal and its saved preprocessing run for a window that is
// to be generated (never for a reused, skipped, blocked or not started one). It receives the
// batch's cancellation token; CancelledError marks the window cancelled, any other error failed.
using BatchWindowInputLoader =
    std::function<BatchResearchHandoffInput(const BatchHandoffWindowDefinition&, const CancellationToken&)>;

// Builds the batch into `outputFolder` (created with bundles/ and scripts/ when missing; files of
// an earlier run stay) or, when absent, into a new temporary folder of the kind
// "ultimate-research-handoff-package". `preflight` absent: Check Before Export is run over the
// recordings and windows. `previousItems`: the generated items of an earlier run of the same job,
// reused when their folders still verify. `checkpoint` may be empty. `cancel` is observed before
// each window and inside the running child; it never shortens the batch: later windows are
// recorded cancelled and every batch-level file is still written.
//
// Returns the artifact titled "Ultimate Research Handoff Package" whose url is the batch root.
// Throws files::FileError when a folder cannot be made or a batch-level file cannot be written,
// json::EncodeError when the manifest cannot be encoded, and the checkpoint's error unchanged.
ResearchExportArtifact generateUltimateBatchHandoff(
    const std::vector<Recording>& recordings, const std::vector<BatchHandoffWindowDefinition>& windows,
    BatchHandoffWindowMode windowMode, double defaultWindowStartSeconds, double defaultWindowDurationSeconds,
    BatchHandoffSourceMode sourceMode, BatchHandoffChannelMode channelMode,
    const std::optional<BatchHandoffPreflightResult>& preflight,
    const std::optional<std::filesystem::path>& outputFolder,
    const std::vector<BatchResearchHandoffItem>& previousItems, const ResearchHandoffBundleOptions& options,
    const BatchItemCheckpoint& checkpoint, const BatchWindowInputLoader& loadInput,
    const CancellationToken& cancel = {});

// Whether the earlier item's child below `root` can stand for its window again: a confined
// bundleRelativePath, a checksum equal to the digest of its metadata/manifest.json, and a child
// folder that verifies. Never throws.
bool batchChildIsReusable(const BatchResearchHandoffItem& item, const std::filesystem::path& root,
                          const CancellationToken& cancel = {});

// batch_index.csv: the header and one line per item, sample cells from the item's summary (keyed
// by batchItemKey) when it has one; no final line feed. Throws files::FileError.
void writeBatchIndexCSV(const std::vector<BatchHandoffWindowDefinition>& windows,
                        const std::vector<BatchResearchHandoffItem>& items,
                        const std::map<std::string, BatchResearchHandoffIndexSummary>& summaries,
                        const std::filesystem::path& destination);
// The batch README.md of the manifest; no final line feed. Throws files::FileError.
void writeBatchReadme(const BatchResearchHandoffManifest& manifest, const std::filesystem::path& destination);

}  // namespace nevo::ResearchExportEngine
