/*
 * Decides from an export record and the files in its folder whether a handoff is still complete.
 * isAvailableHandoffBundle rejects on the record's own facts first, then either looks for the
 * single bundle's manifest or reads the batch manifest and judges the items of the record's
 * recording. The reader is passed in as a function, with readBatchManifestItems as the default.
 */
#include "store/HandoffAvailability.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "base/Files.h"
#include "base/json/Json.h"

namespace nevo {

// The comparison is exact, including case; a near match falls through to notHandoff.
HandoffExportKind handoffExportKind(std::string_view exportType) {
    if (exportType == "Research Handoff" || exportType == "Research Handoff Bundle")
        return HandoffExportKind::singleBundle;
    if (exportType == "Ultimate Research Handoff Package") return HandoffExportKind::batchPackage;
    return HandoffExportKind::notHandoff;
}

std::optional<std::vector<BatchManifestItemFacts>> readBatchManifestItems(std::string_view bytes) {
    static constexpr std::array<std::string_view, 7> statuses = {
        "ready", "warning", "blocked", "generated", "skipped", "failed", "cancelled"};
    try {
        // The creation date is read only to validate it; its value is discarded.
        const json::Json document = json::parse(bytes);
        const json::ObjectReader manifest(document);
        (void)manifest.optional<Timestamp>("createdAt");
        std::vector<BatchManifestItemFacts> facts;
        const json::Json* items = manifest.find("items");
        // A missing or null list is a valid empty manifest, whereas a list of another type makes
        // the document unreadable.
        if (!items || items->is_null()) return facts;
        if (!items->is_array()) return std::nullopt;
        for (const json::Json& item : *items) {
            const json::ObjectReader reader(item);
            BatchManifestItemFacts f;
            f.recordingId = reader.required<Uuid>("recordingId");
            const auto status = reader.required<std::string>("status");
            // One unknown status rejects the whole document, not just its item, so the caller
            // never judges a partial list.
            if (std::find(statuses.begin(), statuses.end(), status) == statuses.end()) return std::nullopt;
            f.isGenerated = status == "generated";
            f.hasBundleRelativePath = reader.optional<std::string>("bundleRelativePath").has_value();
            f.hasChecksum = reader.optional<std::string>("checksum").has_value();
            facts.push_back(f);
        }
        return facts;
    } catch (const json::DecodeError&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

std::optional<std::filesystem::path> confinedFile(const std::filesystem::path& folder,
                                                  std::string_view relative) {
    return files::resolveConfined(folder, relative);
}

}  // namespace

bool isAvailableHandoffBundle(const HandoffExportFacts& record, const BatchManifestItemsReader& readItems) {
    if (record.hasAvailabilityReason) return false;
    if (!record.isAssetAvailable) return false;
    const HandoffExportKind kind = handoffExportKind(record.exportType);
    if (kind == HandoffExportKind::notHandoff) return false;
    if (!record.resolvedFolder) return false;
    if (kind == HandoffExportKind::singleBundle) {
        const auto manifest = confinedFile(*record.resolvedFolder, kHandoffBundleManifestPath);
        std::error_code ec;
        // The error code overload makes a failed lookup count as a missing manifest instead of
        // throwing.
        return manifest && std::filesystem::exists(*manifest, ec);
    }
    // Batch items are matched by recording, so a record without one cannot be judged.
    if (!record.recordingId) return false;
    const auto manifestPath = confinedFile(*record.resolvedFolder, kBatchPackageManifestPath);
    if (!manifestPath) return false;
    const std::optional<std::string> bytes = files::readWholeFile(*manifestPath);
    if (!bytes || !readItems) return false;
    const auto items = readItems(*bytes);
    if (!items) return false;
    // Stays false when no item names the recording, so an empty manifest is not a handoff.
    bool kept = false;
    for (const BatchManifestItemFacts& item : *items) {
        if (item.recordingId != *record.recordingId) continue;
        kept = true;
        // With two items for the recording, one generated and one failed, the answer is false; a
        // failed item of another recording has no effect.
        if (!item.isGenerated || !item.hasBundleRelativePath || !item.hasChecksum) return false;
    }
    return kept;
}

}  // namespace nevo
