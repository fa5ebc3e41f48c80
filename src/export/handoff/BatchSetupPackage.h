#pragma once

// The setup-only batch output, "Research Handoff Package": what a batch of Research Handoffs would
// hold, without any signal data. One folder with batch-manifest.json (one planned item per window
// and the check results), recordings.tsv, windows.tsv, parameters.json and warnings.txt; no
// bundles, scripts, README, batch index or checksum index.

#include <optional>
#include <string_view>
#include <vector>

#include "export/engine/ResearchExportArtifact.h"
#include "model/recording/Recording.h"
#include "model/research/BatchHandoffRecords.h"
#include "model/research/BatchHandoffWindowMode.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view kBatchSetupPackageTitle = "Research Handoff Package";
inline constexpr std::string_view kBatchSetupFolderKind = "research-handoff-package";
inline constexpr std::string_view kBatchSetupPackageKind = "lightweight-manifest-index";
inline constexpr std::string_view kBatchParametersFile = "parameters.json";
inline constexpr std::string_view kBatchSetupWarningsTitle = "Research Handoff Package warnings";

// Builds the package in a new temporary folder. `preflight` absent: Check Before Export is run over
// the recordings and windows, and that result is the one recorded. Synchronous, never checks for
// cancellation. Throws files::FileError when the folder or a file cannot be written and
// json::EncodeError when a record cannot be encoded; the files written before stay in the folder.
ResearchExportArtifact generateBatchHandoffPackage(
    const std::vector<Recording>& recordings, const std::vector<BatchHandoffWindowDefinition>& windows,
    BatchHandoffWindowMode windowMode, BatchHandoffSourceMode sourceMode, BatchHandoffChannelMode channelMode,
    bool includePSD, const std::optional<BatchHandoffPreflightResult>& preflight,
    double defaultWindowStartSeconds, double defaultWindowDurationSeconds);

}  // namespace nevo::ResearchExportEngine
