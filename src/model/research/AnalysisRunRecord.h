#pragma once

// One saved analysis run: identity and labels, provenance, the completed snapshot with the
// figure settings in force and the recipe, sealed together by a SHA-256 checksum. A saved run
// never changes; older runs may lack the snapshot (summary only) or the seal.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/research/CompletedAnalysisSnapshot.h"

namespace nevo {

inline constexpr std::int64_t kCompletedSnapshotSchemaVersion = 2;

struct AnalysisRunRecord {
    Uuid id = Uuid::random();
    Uuid recordingId;
    std::string recordingDisplayLabel;
    std::string recordingAnonymizedId;
    ResearchAnalysisKind analysisModule = ResearchAnalysisKind::powerSpectrum;
    std::string title;
    std::string summary;
    Timestamp savedAt;
    AnalysisProvenance provenance;
    std::vector<std::string> warnings;
    std::optional<CompletedAnalysisSnapshot> completedSnapshot;  // absent: summary-only older run
    std::optional<std::int64_t> snapshotSchemaVersion;
    std::optional<std::map<std::string, std::string>> completedFigureSettings;
    std::optional<std::string> completedSnapshotSHA256;
    std::optional<CompletedAnalysisRecipe> completedRecipe;

    bool operator==(const AnalysisRunRecord&) const = default;
};

void toJson(json::Json& out, const AnalysisRunRecord& value);
void fromJson(const json::Json& in, AnalysisRunRecord& value);

// The seal of a run's snapshot, figure settings and recipe.
namespace completed_snapshot_integrity {

class IntegrityError : public UserFacingError {
public:
    enum class Code { missingSnapshot, legacyUnverified, checksumMismatch };
    explicit IntegrityError(Code code);
    Code code() const { return code_; }

private:
    Code code_;
};

// The sealed content: {"snapshotSchemaVersion", "completedSnapshot", "figureSettings"?,
// "completedRecipe"?}, written compact with sorted keys.
json::Json payload(const AnalysisRunRecord& run);
// SHA-256 of the compact payload as 64 lower-case hexadecimal characters. Throws
// IntegrityError(missingSnapshot) without a snapshot and json::EncodeError for a value that
// can't be written.
std::string checksum(const AnalysisRunRecord& run);
// Sets snapshotSchemaVersion to 2 and the checksum; a run without a snapshot comes back as is.
AnalysisRunRecord seal(AnalysisRunRecord run);
// Throws IntegrityError when the run is summary-only, unsealed or no longer matches its seal.
void verify(const AnalysisRunRecord& run);

}  // namespace completed_snapshot_integrity

}  // namespace nevo
