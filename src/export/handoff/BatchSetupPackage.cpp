/*
 * Plans a batch without exporting any signal: one check result and one list of planned items feed
 * every file written into a new folder. The items are built first, because the manifest and the
 * windows table are both written from that same list. The skipped and estimated counts come from
 * the status of the windows themselves, and the messages of the check end up in the warnings file.
 * The artifact is made last, so a failed write returns none.
 */
#include "export/handoff/BatchSetupPackage.h"

#include <algorithm>
#include <string>

#include "base/Files.h"
#include "base/Timestamp.h"
#include "base/json/Json.h"
#include "export/engine/JsonExportRecords.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/handoff/BatchFolder.h"
#include "export/handoff/BatchIndexFiles.h"
#include "export/handoff/BatchPreflight.h"
#include "model/research/ResearchHandoffRecords.h"
#include "store/HandoffAvailability.h"

namespace nevo::ResearchExportEngine {

namespace fs = std::filesystem;

ResearchExportArtifact generateBatchHandoffPackage(
    const std::vector<Recording>& recordings, const std::vector<BatchHandoffWindowDefinition>& windows,
    BatchHandoffWindowMode windowMode, BatchHandoffSourceMode sourceMode, BatchHandoffChannelMode channelMode,
    bool includePSD, const std::optional<BatchHandoffPreflightResult>& preflight,
    double defaultWindowStartSeconds, double defaultWindowDurationSeconds) {
    const fs::path folder = makeBatchFolder(kBatchSetupFolderKind);
    // A result that is passed in is recorded as it stands and is not compared with the recordings
    // and windows given here, so a caller that has changed either since the check should pass
    // none.
    const BatchHandoffPreflightResult check =
        preflight ? *preflight : batchHandoffPreflight(recordings, windows);

    std::vector<BatchResearchHandoffItem> items;
    items.reserve(windows.size());
    for (const auto& window : windows) items.push_back(batchItemForWindow(window, check, false));

    const auto skipped = static_cast<std::int64_t>(std::count_if(
        windows.begin(), windows.end(),
        [](const BatchHandoffWindowDefinition& w) { return w.status == BatchHandoffItemStatus::skipped; }));
    // Every window is either skipped or counted as estimated, so the two numbers add up to the
    // window count: five windows with two skipped give an estimate of 3.
    const auto estimated = static_cast<std::int64_t>(windows.size()) - skipped;

    BatchResearchHandoffManifest manifest;
    manifest.id = Uuid::random();
    manifest.schemaVersion = "1.1";
    manifest.createdAt = Timestamp::now();
    manifest.product = std::string(productName);
    manifest.exportType = std::string(kBatchSetupPackageTitle);
    manifest.packageKind = std::string(kBatchSetupPackageKind);
    manifest.windowMode = windowMode;
    manifest.sourceMode = sourceMode;
    manifest.channelMode = channelMode;
    manifest.includePSD = includePSD;
    manifest.defaultWindowStartSeconds = defaultWindowStartSeconds;
    manifest.defaultWindowDurationSeconds = defaultWindowDurationSeconds;
    manifest.selectedRecordingsCount = static_cast<std::int64_t>(recordings.size());
    // No child bundle is produced here, so the three outcome counts are fixed at zero; only the
    // estimated and skipped counts carry information.
    manifest.generatedChildBundleCount = 0;
    manifest.failedChildBundleCount = 0;
    manifest.cancelledChildBundleCount = 0;
    manifest.estimatedChildBundleCount = estimated;
    manifest.skippedChildBundleCount = skipped;
    manifest.nonClinicalDisclaimer = std::string(kResearchHandoffDisclaimer);
    manifest.comparabilityWarnings = batchComparabilityWarnings();
    manifest.preflight = check;
    // Copied rather than moved, because the windows table below still reads the list.
    manifest.items = items;
    files::writeAtomically(folder / kBatchPackageManifestPath,
                           json::serialize(json::encode(manifest), json::Style::pretty));

    writeBatchRecordingsTSV(recordings, folder / kBatchRecordingsTSV);
    writeBatchWindowsTSV(items, folder / kBatchWindowsTSV);

    BatchParametersExport parameters;
    parameters.exportType = std::string(kBatchSetupPackageTitle);
    parameters.windowMode = windowMode;
    parameters.defaultWindowStartSeconds = defaultWindowStartSeconds;
    parameters.defaultWindowDurationSeconds = defaultWindowDurationSeconds;
    parameters.sourceMode = sourceMode;
    parameters.channelMode = channelMode;
    parameters.includePSD = includePSD;
    parameters.estimatedChildBundleCount = estimated;
    parameters.comparabilityWarnings = batchComparabilityWarnings();
    files::writeAtomically(folder / kBatchParametersFile, encodeExportRecord(parameters));

    // Messages of the check come first and the general comparability warnings after them; repeated
    // texts are not merged at this point.
    std::vector<std::string> warnings;
    for (const auto& issue : check.issues) warnings.push_back(issue.message);
    for (const auto& w : batchComparabilityWarnings()) warnings.push_back(w);
    writeWarningsFile(kBatchSetupWarningsTitle, warnings, folder / kBatchWarningsFile);

    return ResearchExportArtifact::make(std::string(kBatchSetupPackageTitle), folder);
}

}  // namespace nevo::ResearchExportEngine
