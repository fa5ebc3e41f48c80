#pragma once

// Whether one saved export stands for a Research Handoff that is still complete on disk: a
// single bundle with its manifest, or a batch package whose manifest lists only generated,
// checksummed bundles for the recording. Every file or decoding failure counts as "not a
// handoff"; nothing here throws.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"

namespace nevo {

enum class HandoffExportKind { singleBundle, batchPackage, notHandoff };

// "Research Handoff" and "Research Handoff Bundle" are single bundles, "Ultimate Research
// Handoff Package" a batch package; every other export type, "Research Handoff Package"
// included, is not a handoff.
HandoffExportKind handoffExportKind(std::string_view exportType);

inline constexpr std::string_view kHandoffBundleManifestPath = "metadata/manifest.json";
inline constexpr std::string_view kBatchPackageManifestPath = "batch-manifest.json";

// What the check reads of one item of a batch package manifest.
struct BatchManifestItemFacts {
    Uuid recordingId;
    bool isGenerated = false;  // status `generated`
    bool hasBundleRelativePath = false;
    bool hasChecksum = false;
};

// The items of a batch manifest document, or absent when it can't be decoded.
using BatchManifestItemsReader =
    std::function<std::optional<std::vector<BatchManifestItemFacts>>(std::string_view)>;

// Reads the "items" list of a batch manifest: each item needs a "recordingId" identifier and a
// known "status"; "bundleRelativePath" and "checksum" are texts when present; a
// "createdAt" present must be a date. A missing list reads as empty.
std::optional<std::vector<BatchManifestItemFacts>> readBatchManifestItems(std::string_view bytes);

// What the check reads of one export record, after the export store has said whether the asset
// is available and where its folder lies.
struct HandoffExportFacts {
    std::string exportType;
    bool hasAvailabilityReason = false;
    std::optional<Uuid> recordingId;
    bool isAssetAvailable = false;                        // the store's verdict
    std::optional<std::filesystem::path> resolvedFolder;  // absent when resolving failed
};

// The files inside the folder are looked up confined to it: a link that leads out of the
// folder counts as missing.
bool isAvailableHandoffBundle(const HandoffExportFacts& record,
                              const BatchManifestItemsReader& readItems = readBatchManifestItems);

}  // namespace nevo
