#include "export/handoff/UltimateBatchHandoff.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/JsonExportRecords.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/ResearchHandoffErrors.h"
#include "export/handoff/BatchIndexFiles.h"
#include "export/handoff/BatchPreflight.h"
#include "export/handoff/HandoffIntegrity.h"
#include "export/handoff/HandoffScripts.h"

namespace nevo::ResearchExportEngine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPackageKind = "full-batch-child-handoff-package";
constexpr std::string_view kPartialPackageKind = "full-batch-child-handoff-package-partial";
constexpr std::string_view kWarningsTitle = "Ultimate Research Handoff Package warnings";
constexpr std::string_view kStagingPrefix = ".partial-";

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

void createFolders(const fs::path& folder) {
    files::createPrivateFolders(folder);
}

// Best effort: what is left behind is at worst an unlisted hidden folder or a temporary one.
void removeQuietly(const fs::path& path) {
    if (path.empty()) return;
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// What a run killed in this folder may leave behind when the temporary folder lies on another
// file system than the package (or what an older version left): temporary files of atomic writes
// beside the batch files and scripts, and the staging folders of children it was copying into
// bundles/. No other run writes here (a job's runs follow one another), so all of it can go.
void removeLeftovers(const fs::path& root) {
    (void)files::sweepStaleTempSiblings(root);
    (void)files::sweepStaleTempSiblings(root / kBatchScriptsFolder);
    std::error_code error;
    for (fs::directory_iterator it(root / kBatchBundlesFolder, error), end; !error && it != end;
         it.increment(error))
        if (it->path().filename().string().starts_with(kStagingPrefix)) removeQuietly(it->path());
}

// The run's working folder in the exports' temporary folder (under the private temp root). Each
// file of the package is written there whole and moved into the package with one rename, and a
// finished child folder is moved in the same way, so whatever stops the run, the package never
// holds a temporary file or a half-copied child. Only when the temporary folder lies on another
// file system does a move become a copy through a temporary file or staging folder beside its
// place (which the next run's removeLeftovers clears).
class PackageFiles {
public:
    explicit PackageFiles(fs::path root) : root_(std::move(root)), work_(makeBatchFolder("batch-work")) {}
    ~PackageFiles() { removeQuietly(work_); }
    PackageFiles(const PackageFiles&) = delete;
    PackageFiles& operator=(const PackageFiles&) = delete;

    // Where a writer writes the file that goes to `relative` in the package.
    fs::path draft(std::string_view relative) const {
        std::string name(relative);
        std::replace(name.begin(), name.end(), '/', '-');
        return work_ / name;
    }
    // Moves the draft of `relative` to its place in the package.
    void place(std::string_view relative) const { files::placeFile(draft(relative), root_ / relative); }
    void write(std::string_view relative, std::string_view bytes) const {
        files::writeAtomically(draft(relative), bytes);
        place(relative);
    }

    // Moves the finished child folder to `final`, replacing what is there. The folder it replaces
    // leaves the package whole (into the working folder) before it is removed.
    void placeFolder(const fs::path& child, const fs::path& final) const {
        std::error_code error;
        if (fs::symlink_status(final, error).type() != fs::file_type::not_found) {
            const fs::path replaced = work_ / ("replaced-" + Uuid::random().text());
            if (files::systemRename(final, replaced, false) != 0) {
                const int cause = errno;
                if (cause != EXDEV) throw files::FileError("The file could not be written.", cause);
                fs::remove_all(final, error);
                if (error) throw files::FileError("The file could not be written.", error.value());
            }
            removeQuietly(replaced);
        }
        if (files::systemRename(child, final, false) == 0) {
            files::syncFolder(final.parent_path());
            return;
        }
        const int cause = errno;
        if (cause != EXDEV) throw files::FileError("The file could not be written.", cause);
        const fs::path staging =
            final.parent_path() / (std::string(kStagingPrefix) + lowerAscii(Uuid::random().text()));
        try {
            copyItemReplacing(child, staging);
            fs::rename(staging, final, error);
            if (error) throw files::FileError("The file could not be written.", error.value());
        } catch (...) {
            removeQuietly(staging);
            throw;
        }
        removeQuietly(child);
    }

private:
    fs::path root_;
    fs::path work_;
};

// The folder name of a stored "bundles/<name>" path, empty for any other shape.
std::string bundleFolderName(const std::optional<std::string>& relative) {
    if (!relative) return {};
    const std::string prefix = std::string(kBatchBundlesFolder) + "/";
    if (!relative->starts_with(prefix)) return {};
    const std::string name = relative->substr(prefix.size());
    if (name.empty() || name.find('/') != std::string::npos || name.front() == '.') return {};
    return name;
}

bool confinedRelativePath(const std::string& relative) {
    return !relative.empty() && relative.find("..") == std::string::npos && relative.front() != '/' &&
           relative.find('\\') == std::string::npos && relative.find('\0') == std::string::npos;
}

// The walk over the windows of one run: every window settled into exactly one item, in order.
class BatchWalk {
public:
    BatchWalk(fs::path root, const PackageFiles& files,
              const std::vector<BatchResearchHandoffItem>& previousItems,
              const BatchHandoffPreflightResult& preflight, const ResearchHandoffBundleOptions& options,
              const BatchItemCheckpoint& checkpoint, const BatchWindowInputLoader& loadInput,
              const CancellationToken& cancel)
        : root_(std::move(root)),
          bundles_(root_ / kBatchBundlesFolder),
          files_(files),
          previous_(previousItems),
          preflight_(preflight),
          options_(options),
          checkpoint_(checkpoint),
          loadInput_(loadInput),
          cancel_(cancel) {}

    void process(const BatchHandoffWindowDefinition& window) {
        BatchResearchHandoffItem item = settle(window);
        items_.push_back(item);
        if (checkpoint_) checkpoint_(items_.back());
    }

    const std::vector<BatchResearchHandoffItem>& items() const { return items_; }
    const std::map<std::string, BatchResearchHandoffIndexSummary>& summaries() const { return summaries_; }
    bool cancellationSeen() const { return cancellationSeen_; }

private:
    const BatchResearchHandoffItem* earlierItem(const BatchHandoffWindowDefinition& window) const {
        for (const auto& item : previous_)
            if (isGeneratedItem(item, window)) return &item;
        return nullptr;
    }

    bool blocked(const BatchHandoffWindowDefinition& window) const {
        return std::any_of(preflight_.issues.begin(), preflight_.issues.end(), [&](const auto& issue) {
            return issue.severity == BatchHandoffIssueSeverity::blocked &&
                   preflightIssueMatchesWindow(issue, window);
        });
    }

    BatchResearchHandoffItem settle(const BatchHandoffWindowDefinition& window) {
        if (const BatchResearchHandoffItem* earlier = earlierItem(window);
            earlier && batchChildIsReusable(*earlier, root_, cancel_)) {
            if (const std::string name = bundleFolderName(earlier->bundleRelativePath); !name.empty())
                taken_.insert(lowerAscii(name));
            return *earlier;
        }
        if (window.status == BatchHandoffItemStatus::skipped)
            return batchItem(window, BatchHandoffItemStatus::skipped);
        if (blocked(window)) {
            BatchResearchHandoffItem item = batchItem(window, BatchHandoffItemStatus::skipped);
            item.warnings.emplace_back(kBatchBlockedWarning);
            return item;
        }
        if (cancellationSeen_ || cancel_.isCancelled()) {
            cancellationSeen_ = true;
            BatchResearchHandoffItem item = batchItem(window, BatchHandoffItemStatus::cancelled);
            item.warnings.emplace_back(kBatchNotStartedWarning);
            return item;
        }
        return generate(window);
    }

    // The final folder name of the window's child: its earlier child's name when no other child
    // of this run holds it (the new child replaces the old one), else a fresh name that neither
    // this run nor an earlier child of another window uses.
    std::string childFolderName(const BatchHandoffWindowDefinition& window,
                                const BatchResearchHandoffItem& item) {
        if (const BatchResearchHandoffItem* earlier = earlierItem(window)) {
            const std::string name = bundleFolderName(earlier->bundleRelativePath);
            if (!name.empty() && !taken_.contains(lowerAscii(name))) {
                taken_.insert(lowerAscii(name));
                return name;
            }
        }
        std::set<std::string> unavailable = taken_;
        for (const auto& other : previous_)
            if (other.recordingId != window.recordingId || other.windowId != window.windowId)
                if (const std::string name = bundleFolderName(other.bundleRelativePath); !name.empty())
                    unavailable.insert(lowerAscii(name));
        const std::string name = uniqueBatchChildFolderName(item, unavailable);
        taken_.insert(lowerAscii(name));
        return name;
    }

    BatchResearchHandoffItem generate(const BatchHandoffWindowDefinition& window) {
        // Whatever this child leaves behind when it does not finish.
        fs::path childOutput, placed;
        try {
            BatchResearchHandoffInput input = loadInput_(window, cancel_);
            cancel_.throwIfCancelled();
            if (input.recording.id != window.recordingId || input.window.windowId != window.windowId ||
                input.context.traces.empty())
                throw ResearchHandoffBundleError::missingSignalWindow();
            // A Raw window is built from the recording alone, whatever run the input carries.
            if (window.sourceMode == BatchHandoffSourceMode::raw) input.preprocessingRun.reset();

            ResearchHandoffBundleOptions childOptions = options_;
            childOptions.includeAnonymisedEDFCopy = false;
            const auto& comparability = batchComparabilityWarnings();
            childOptions.additionalWarnings.insert(childOptions.additionalWarnings.end(),
                                                   input.window.warnings.begin(),
                                                   input.window.warnings.end());
            childOptions.additionalWarnings.insert(childOptions.additionalWarnings.end(),
                                                   comparability.begin(), comparability.end());

            const ResearchExportArtifact child = generateBatchChild(input, childOptions, cancel_);
            childOutput = child.url;
            cancel_.throwIfCancelled();

            BatchResearchHandoffItem item = batchItem(window, BatchHandoffItemStatus::generated);
            BatchResearchHandoffItem named = item;
            named.recordingAnonymizedId = input.recording.anonymizedRecordingId;
            const std::string name = childFolderName(window, named);
            const fs::path final = bundles_ / name;
            std::error_code error;
            if (!fs::is_regular_file(childOutput / kResearchHandoffManifestPath, error) ||
                !fs::is_regular_file(childOutput / kResearchHandoffChecksumsPath, error))
                throw ResearchHandoffBundleError::missingSignalWindow();
            files_.placeFolder(childOutput, final);
            placed = final;

            item.bundleRelativePath = relativeBundlePath(final, root_);
            item.manifestRelativePath =
                *item.bundleRelativePath + "/" + std::string(kResearchHandoffManifestPath);
            item.checksum = sha256HexOfFile(final / kResearchHandoffManifestPath, cancel_);

            BatchResearchHandoffIndexSummary summary;
            summary.sampleRate = input.context.traces.front().sampleRate;
            std::vector<std::string> counts;
            for (const SignalTrace& trace : input.context.traces)
                counts.push_back(trace.label + ":" + std::to_string(trace.samples.size()));
            summary.sampleCounts = joined(counts, "; ");
            summaries_[batchItemKey(window.recordingId, window.windowId)] = std::move(summary);

            removeQuietly(childOutput);
            return item;
        } catch (const CancelledError&) {
            cleanUp(childOutput, placed);
            cancellationSeen_ = true;
            BatchResearchHandoffItem item = batchItem(window, BatchHandoffItemStatus::cancelled);
            item.warnings.emplace_back(kBatchChildCancelledWarning);
            return item;
        } catch (const std::exception& e) {
            cleanUp(childOutput, placed);
            BatchResearchHandoffItem item = batchItem(window, BatchHandoffItemStatus::failed);
            item.warnings.push_back(std::string(kBatchChildFailedPrefix) + e.what());
            return item;
        }
    }

    // A child whose item does not say generated leaves no folder behind: the batch index would
    // otherwise list files no item accounts for.
    static void cleanUp(const fs::path& childOutput, const fs::path& placed) {
        removeQuietly(childOutput);
        removeQuietly(placed);
    }

    fs::path root_;
    fs::path bundles_;
    const PackageFiles& files_;
    const std::vector<BatchResearchHandoffItem>& previous_;
    const BatchHandoffPreflightResult& preflight_;
    const ResearchHandoffBundleOptions& options_;
    const BatchItemCheckpoint& checkpoint_;
    const BatchWindowInputLoader& loadInput_;
    const CancellationToken& cancel_;

    std::vector<BatchResearchHandoffItem> items_;
    std::map<std::string, BatchResearchHandoffIndexSummary> summaries_;
    std::set<std::string> taken_;  // lower-cased child folder names of this run
    bool cancellationSeen_ = false;
};

std::int64_t countOf(const std::vector<BatchResearchHandoffItem>& items, BatchHandoffItemStatus status) {
    return std::count_if(items.begin(), items.end(),
                         [&](const BatchResearchHandoffItem& i) { return i.status == status; });
}

}  // namespace

bool batchChildIsReusable(const BatchResearchHandoffItem& item, const fs::path& root,
                          const CancellationToken& cancel) {
    if (!item.bundleRelativePath || !confinedRelativePath(*item.bundleRelativePath) || !item.checksum)
        return false;
    try {
        // The stored path is the job document's: it must name a folder inside the batch root, links
        // resolved, and not the root itself.
        std::error_code error;
        const fs::path base = fs::canonical(root, error);
        if (error) return false;
        const fs::path folder = fs::canonical(root / *item.bundleRelativePath, error);
        if (error || folder == base) return false;
        if (std::mismatch(base.begin(), base.end(), folder.begin(), folder.end()).first != base.end())
            return false;
        if (sha256HexOfFile(folder / kResearchHandoffManifestPath, cancel) != *item.checksum) return false;
        return verifyHandoffIntegrity(folder, cancel);
    } catch (const std::exception&) {
        return false;
    }
}

void writeBatchIndexCSV(const std::vector<BatchHandoffWindowDefinition>& windows,
                        const std::vector<BatchResearchHandoffItem>& items,
                        const std::map<std::string, BatchResearchHandoffIndexSummary>& summaries,
                        const fs::path& destination) {
    // The first definition of a key stands for it.
    std::map<std::string, const BatchHandoffWindowDefinition*> byKey;
    for (const auto& window : windows)
        byKey.emplace(batchItemKey(window.recordingId, window.windowId), &window);
    std::vector<std::string> lines{
        "recording_id,anonymized_id,window_id,start_seconds,duration_seconds,source,preprocessing_run_id,"
        "channels,sample_rate_hz,sample_count_per_channel,bundle_relative_path,status,warnings"};
    for (const auto& item : items) {
        const std::string key = batchItemKey(item.recordingId, item.windowId);
        const auto window = byKey.find(key);
        const auto summary = summaries.find(key);
        std::optional<Uuid> runId = item.preprocessingRunId;
        if (!runId && window != byKey.end()) runId = window->second->preprocessingRunId;
        const bool summarised = summary != summaries.end();
        lines.push_back(
            csvLine({item.recordingId.text(), item.recordingAnonymizedId, item.windowId,
                     g9(item.windowStartSeconds), g9(item.windowDurationSeconds),
                     std::string(enums::toRaw(item.sourceMode)), runId ? runId->text() : "",
                     joined(item.selectedChannels, "; "), summarised ? g9(summary->second.sampleRate) : "",
                     summarised ? summary->second.sampleCounts : "", item.bundleRelativePath.value_or(""),
                     std::string(enums::toRaw(item.status)), joined(item.warnings, " | ")}));
    }
    writeTextFile(destination, joinedLines(lines, false));
}

void writeBatchReadme(const BatchResearchHandoffManifest& manifest, const fs::path& destination) {
    std::string text = "# EEG Nevoscan " + manifest.exportType;
    text +=
        "\n\nThis folder is a local Batch Handoff for multiple recordings and windows. It contains one "
        "complete Research Handoff for every successfully generated window, plus the Batch file and "
        "settings record, file integrity checks, recording/window lists, and static loader scripts."
        "\n\n## Contents\n\n"
        "- batch-manifest.json\n"
        "- batch-checksums.json\n"
        "- recordings.tsv\n"
        "- windows.tsv\n"
        "- batch_index.csv\n"
        "- scripts/load_all_mne.py\n"
        "- scripts/verify_checksums.py\n"
        "- bundles/<recording>_<window>/"
        "\n\nEach generated Handoff folder in bundles/ uses the same standard Research Handoff generator "
        "as a single-recording export. It includes signal data, metadata, data and processing history, "
        "parameters, file integrity checks, optional PSD outputs, figures, warnings, README, and static "
        "MNE / EEGLAB loader scripts."
        "\n\n## Loader Scripts\n\n"
        "scripts/load_all_mne.py and each generated Handoff's scripts/load_mne.py / scripts/load_eeglab.m "
        "are static helper files for external research tools. The app does not execute these "
        "scripts, does not download executable code, and does not upload recordings, single Handoffs, "
        "Batch Handoff folders, or file/settings records to developer servers by default."
        "\n\n## Comparability\n\n";
    std::vector<std::string> lines;
    for (const auto& issue : manifest.preflight.issues) lines.push_back("- " + issue.message);
    for (const auto& warning : manifest.comparabilityWarnings) lines.push_back("- " + warning);
    text += lines.empty() ? std::string("- No additional warnings recorded.") : joined(lines, "\n");
    text += "\n\n## Safety Boundary\n\n";
    text += kResearchHandoffDisclaimer;
    writeTextFile(destination, text);
}

ResearchExportArtifact generateUltimateBatchHandoff(
    const std::vector<Recording>& recordings, const std::vector<BatchHandoffWindowDefinition>& windows,
    BatchHandoffWindowMode windowMode, double defaultWindowStartSeconds, double defaultWindowDurationSeconds,
    BatchHandoffSourceMode sourceMode, BatchHandoffChannelMode channelMode,
    const std::optional<BatchHandoffPreflightResult>& preflight, const std::optional<fs::path>& outputFolder,
    const std::vector<BatchResearchHandoffItem>& previousItems, const ResearchHandoffBundleOptions& options,
    const BatchItemCheckpoint& checkpoint, const BatchWindowInputLoader& loadInput,
    const CancellationToken& cancel) {
    const fs::path root = outputFolder ? *outputFolder : makeBatchFolder(kUltimateBatchFolderKind);
    createFolders(root / kBatchBundlesFolder);
    createFolders(root / kBatchScriptsFolder);
    removeLeftovers(root);
    const BatchHandoffPreflightResult check =
        preflight ? *preflight : batchHandoffPreflight(recordings, windows);
    const PackageFiles files(root);

    const auto manifestOf = [&](const std::vector<BatchResearchHandoffItem>& items, bool partial) {
        BatchResearchHandoffManifest manifest;
        manifest.id = Uuid::random();
        manifest.schemaVersion = "1.1";
        manifest.createdAt = Timestamp::now();
        manifest.product = std::string(productName);
        manifest.exportType = std::string(kUltimateBatchHandoffTitle);
        manifest.packageKind = std::string(partial ? kPartialPackageKind : kPackageKind);
        manifest.windowMode = windowMode;
        manifest.defaultWindowStartSeconds = defaultWindowStartSeconds;
        manifest.defaultWindowDurationSeconds = defaultWindowDurationSeconds;
        manifest.selectedRecordingsCount = static_cast<std::int64_t>(recordings.size());
        manifest.generatedChildBundleCount = countOf(items, BatchHandoffItemStatus::generated);
        manifest.analysisModule.reset();
        manifest.parameterPresetName.reset();
        manifest.sourceMode = sourceMode;
        manifest.channelMode = channelMode;
        manifest.outputFolder.clear();
        manifest.nonClinicalDisclaimer = std::string(kResearchHandoffDisclaimer);
        manifest.comparabilityWarnings = batchComparabilityWarnings();
        manifest.preflight = check;
        manifest.items = items;
        manifest.includePSD = options.includePSDAnalysis;
        manifest.estimatedChildBundleCount =
            std::count_if(windows.begin(), windows.end(), [](const BatchHandoffWindowDefinition& w) {
                return w.status != BatchHandoffItemStatus::skipped;
            });
        manifest.skippedChildBundleCount = countOf(items, BatchHandoffItemStatus::skipped);
        manifest.failedChildBundleCount = countOf(items, BatchHandoffItemStatus::failed);
        manifest.cancelledChildBundleCount = countOf(items, BatchHandoffItemStatus::cancelled);
        return manifest;
    };

    // The run changes the package from here on. First the index of an earlier run goes, and its
    // removal reaches the disk, for it would no longer cover the folder; only then does the package
    // say it is partial (listing the children the job kept). Stopped anywhere after, the folder
    // holds a package without an index until the run's own index is in place.
    if (std::error_code error; fs::remove(root / kBatchChecksumsPath, error)) files::syncFolder(root);
    files.write(kBatchManifestFile, json::serialize(json::encode(manifestOf(previousItems, true))));

    BatchWalk walk(root, files, previousItems, check, options, checkpoint, loadInput, cancel);
    for (const auto& window : windows) walk.process(window);

    // The completion is not cancelled: a batch that got this far always ends with its index.
    const std::vector<BatchResearchHandoffItem>& items = walk.items();
    const BatchResearchHandoffManifest manifest = manifestOf(items, walk.cancellationSeen());

    // Each file is written whole in the working folder first. The index, which lists the manifest
    // with the digest of the bytes about to be placed, is made before either moves in; then the
    // manifest goes in, and the index last. A run stopped anywhere before leaves no index, and one
    // stopped between the two leaves the finished package without its index: a folder never holds
    // an index that does not cover it.
    const std::string manifestBytes = json::serialize(json::encode(manifest));
    writeBatchRecordingsTSV(recordings, files.draft(kBatchRecordingsTSV));
    writeBatchWindowsTSV(items, files.draft(kBatchWindowsTSV));
    writeBatchIndexCSV(windows, items, walk.summaries(), files.draft(kBatchIndexCSV));
    writeBatchReadme(manifest, files.draft(kBatchReadmeFile));

    std::vector<std::string> warnings;
    for (const auto& issue : check.issues) warnings.push_back(issue.message);
    const auto& comparability = batchComparabilityWarnings();
    warnings.insert(warnings.end(), comparability.begin(), comparability.end());
    for (const auto& item : items)
        for (const auto& warning : item.warnings) warnings.push_back(itemWarningLine(warning, item));
    writeWarningsFile(kWarningsTitle, warnings, files.draft(kBatchWarningsFile));

    const std::string scripts = std::string(kBatchScriptsFolder) + "/";
    writeBatchMNELoader(files.draft(scripts + "load_all_mne.py"));
    writeBatchVerifier(files.draft(scripts + "verify_checksums.py"));
    writeBatchRequirements(files.draft(scripts + "requirements.txt"));
    for (const std::string& relative :
         {std::string(kBatchRecordingsTSV), std::string(kBatchWindowsTSV), std::string(kBatchIndexCSV),
          std::string(kBatchReadmeFile), std::string(kBatchWarningsFile), scripts + "load_all_mne.py",
          scripts + "verify_checksums.py", scripts + "requirements.txt"})
        files.place(relative);
    files::writeAtomically(files.draft(kBatchManifestFile), manifestBytes);
    writeBatchChecksumIndex(root, {}, {{std::string(kBatchManifestFile), manifestBytes}},
                            files.draft(kBatchChecksumsPath));
    files.place(kBatchManifestFile);
    files.place(kBatchChecksumsPath);

    return ResearchExportArtifact::make(std::string(kUltimateBatchHandoffTitle), root);
}

}  // namespace nevo::ResearchExportEngine
