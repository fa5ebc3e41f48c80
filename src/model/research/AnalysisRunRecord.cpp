/*
 * Converts saved analysis runs to and from JSON, and seals and checks their results. Sealing and
 * verifying both go through the same checksum, which hashes the compact JSON text of the payload,
 * so a seal holds only while the payload yields exactly the same bytes.
 */
#include "model/research/AnalysisRunRecord.h"

#include "base/json/JsonFields.h"
#include "base/Sha256.h"

namespace nevo {

namespace {
// The last five keys are optional so that older runs, which have only a summary or no seal, can
// still be read.
constexpr auto kAnalysisRunRecordFields =
    json::fields(json::required("id", &AnalysisRunRecord::id),
                 json::required("recordingId", &AnalysisRunRecord::recordingId),
                 json::required("recordingDisplayLabel", &AnalysisRunRecord::recordingDisplayLabel),
                 json::required("recordingAnonymizedId", &AnalysisRunRecord::recordingAnonymizedId),
                 json::required("analysisModule", &AnalysisRunRecord::analysisModule),
                 json::required("title", &AnalysisRunRecord::title),
                 json::required("summary", &AnalysisRunRecord::summary),
                 json::required("savedAt", &AnalysisRunRecord::savedAt),
                 json::required("provenance", &AnalysisRunRecord::provenance),
                 json::required("warnings", &AnalysisRunRecord::warnings),
                 json::optional("completedSnapshot", &AnalysisRunRecord::completedSnapshot),
                 json::optional("snapshotSchemaVersion", &AnalysisRunRecord::snapshotSchemaVersion),
                 json::optional("completedFigureSettings", &AnalysisRunRecord::completedFigureSettings),
                 json::optional("completedSnapshotSHA256", &AnalysisRunRecord::completedSnapshotSHA256),
                 json::optional("completedRecipe", &AnalysisRunRecord::completedRecipe));
}  // namespace

void toJson(json::Json& out, const AnalysisRunRecord& value) {
    out = json::writeFields(value, kAnalysisRunRecordFields);
}

void fromJson(const json::Json& in, AnalysisRunRecord& value) {
    json::readFields(in, value, kAnalysisRunRecordFields);
}

namespace completed_snapshot_integrity {

namespace {
const char* sentenceFor(IntegrityError::Code code) {
    switch (code) {
        case IntegrityError::Code::missingSnapshot:
            return "Legacy summary only: the original numerical result was not saved.";
        case IntegrityError::Code::legacyUnverified:
            return "Legacy snapshot has no checksum; its integrity has not been verified.";
        case IntegrityError::Code::checksumMismatch:
            return "Saved result checksum mismatch. Preserve the file and recover from backup; do not "
                   "present it "
                   "as a verified result.";
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return "";
}
}  // namespace

IntegrityError::IntegrityError(Code code) : UserFacingError(sentenceFor(code)), code_(code) {}

// Only what is put here is sealed: title, summary, warnings and provenance can differ without
// breaking the seal. The checksum itself is left out, as it can't cover its own value. Renaming a
// key, even figureSettings, which differs from the record's own completedFigureSettings, would
// change the hash and make earlier seals fail.
json::Json payload(const AnalysisRunRecord& run) {
    if (!run.completedSnapshot) throw IntegrityError(IntegrityError::Code::missingSnapshot);
    return json::ObjectWriter()
        .put("snapshotSchemaVersion", run.snapshotSchemaVersion.value_or(kCompletedSnapshotSchemaVersion))
        .put("completedSnapshot", *run.completedSnapshot)
        .put("figureSettings", run.completedFigureSettings)
        .put("completedRecipe", run.completedRecipe)
        .take();
}

std::string checksum(const AnalysisRunRecord& run) {
    return Sha256::hex(json::serialize(payload(run), json::Style::compact));
}

AnalysisRunRecord seal(AnalysisRunRecord run) {
    if (!run.completedSnapshot) return run;
    // The version is part of the payload, so it must be set before the checksum is taken; set
    // afterwards, a run that held another version would fail its own verification.
    run.snapshotSchemaVersion = kCompletedSnapshotSchemaVersion;
    run.completedSnapshotSHA256 = checksum(run);
    return run;
}

// The tests run from the least saved to the most: no snapshot, then a snapshot without a checksum,
// then a checksum that differs. An older unsealed run is therefore reported as unverified and not
// as a mismatch. Returning normally means the seal matches.
void verify(const AnalysisRunRecord& run) {
    if (!run.completedSnapshot) throw IntegrityError(IntegrityError::Code::missingSnapshot);
    if (!run.completedSnapshotSHA256) throw IntegrityError(IntegrityError::Code::legacyUnverified);
    if (checksum(run) != *run.completedSnapshotSHA256)
        throw IntegrityError(IntegrityError::Code::checksumMismatch);
}

}  // namespace completed_snapshot_integrity

}  // namespace nevo
