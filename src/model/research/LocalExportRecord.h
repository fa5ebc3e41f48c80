#pragma once

// One export the user kept: a file or folder written by an export page, the Research Handoff
// writer or a batch job and copied into the durable export store. A pending record (built for
// a freshly written temporary asset) has no schema and an absolute path; a committed record has
// schema 2, a path "ResearchExports/<id>/<name>" and the asset's integrity index. Records of
// older versions have no schema and keep the path they were written with.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo {

struct LocalExportRecord {
    Uuid id;
    std::optional<Uuid> recordingId;
    std::optional<Uuid> projectId;
    std::string title;
    std::string exportType;  // e.g. "Research Handoff", "Research Handoff Package"
    std::string localPath;
    Timestamp createdAt;
    std::optional<Uuid> provenanceId;
    std::optional<std::int64_t> assetSchemaVersion;  // 2 once committed
    // Relative path of every file of the asset ("/" between components; the file name for a
    // single file) to its lower-case hexadecimal SHA-256.
    std::optional<std::map<std::string, std::string>> integrity;
    std::optional<std::string> availabilityReason;  // present: the asset counts as unavailable
    std::optional<Uuid> batchJobId;

    bool operator==(const LocalExportRecord&) const = default;
};

// The schema of every record committed to the durable store.
inline constexpr std::int64_t kCommittedExportAssetSchemaVersion = 2;

// Records the outcome of verifying `verified`'s asset on every record that shares its asset:
// the same `localPath` and the same `assetSchemaVersion`. A failure (`failure` present) sets
// that text as `availabilityReason`; a success clears it. Returns how many records changed.
std::size_t applyVerificationOutcome(std::vector<LocalExportRecord>& records,
                                     const LocalExportRecord& verified,
                                     const std::optional<std::string>& failure);

void toJson(json::Json& out, const LocalExportRecord& value);
void fromJson(const json::Json& in, LocalExportRecord& value);

}  // namespace nevo
