/*
 * Stores saved analysis runs as JSON and guards their numerical results with a SHA-256 checksum.
 * seal stamps the schema version and the checksum on a run before it is saved; verify later
 * rebuilds the same payload, hashes it again and compares. Both go through payload and checksum,
 * so whatever payload puts in decides what a stored checksum covers. Failures are reported as
 * IntegrityError, whose code picks the sentence shown to the user.
 */
#include "model/analysis/AnalysisRunRecord.h"

#include "base/Sha256.h"

namespace nevo {

void toJson(json::Json& out, const AnalysisRunRecord& value) {
    out = json::ObjectWriter()
              .put("id", value.id)
              .put("recordingId", value.recordingId)
              .put("recordingDisplayLabel", value.recordingDisplayLabel)
              .put("recordingAnonymizedId", value.recordingAnonymizedId)
              .put("analysisModule", value.analysisModule)
              .put("title", value.title)
              .put("summary", value.summary)
              .put("savedAt", value.savedAt)
              .put("provenance", value.provenance)
              .put("warnings", value.warnings)
              .put("completedSnapshot", value.completedSnapshot)
              .put("snapshotSchemaVersion", value.snapshotSchemaVersion)
              .put("completedFigureSettings", value.completedFigureSettings)
              .put("completedSnapshotSHA256", value.completedSnapshotSHA256)
              .put("completedRecipe", value.completedRecipe)
              .take();
}

void fromJson(const json::Json& in, AnalysisRunRecord& value) {
    const json::ObjectReader reader(in);
    AnalysisRunRecord v;
    reader.required("id", v.id);
    reader.required("recordingId", v.recordingId);
    reader.required("recordingDisplayLabel", v.recordingDisplayLabel);
    reader.required("recordingAnonymizedId", v.recordingAnonymizedId);
    reader.required("analysisModule", v.analysisModule);
    reader.required("title", v.title);
    reader.required("summary", v.summary);
    reader.required("savedAt", v.savedAt);
    reader.required("provenance", v.provenance);
    reader.required("warnings", v.warnings);
    // These five are optional so that runs saved with only a summary, or without a checksum, still
    // load. Reading does not verify anything; verify is a separate call.
    reader.optional("completedSnapshot", v.completedSnapshot);
    reader.optional("snapshotSchemaVersion", v.snapshotSchemaVersion);
    reader.optional("completedFigureSettings", v.completedFigureSettings);
    reader.optional("completedSnapshotSHA256", v.completedSnapshotSHA256);
    reader.optional("completedRecipe", v.completedRecipe);
    value = std::move(v);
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
    // Reached only for a code that no case names.
    return "";
}
}  // namespace

// The sentence is chosen from the parameter, not from code_, because the base class is constructed
// before the member is set.
IntegrityError::IntegrityError(Code code) : UserFacingError(sentenceFor(code)), code_(code) {}

// Covers the snapshot, its schema version, the figure settings and the recipe. The title, summary,
// warnings and provenance are left out, so changing them does not alter the checksum.
json::Json payload(const AnalysisRunRecord& run) {
    if (!run.completedSnapshot) throw IntegrityError(IntegrityError::Code::missingSnapshot);
    // The key names and the fallback version are part of the hashed text: changing any of them
    // makes checksums already stored stop matching.
    return json::ObjectWriter()
        .put("snapshotSchemaVersion", run.snapshotSchemaVersion.value_or(kCompletedSnapshotSchemaVersion))
        .put("completedSnapshot", *run.completedSnapshot)
        .put("figureSettings", run.completedFigureSettings)
        .put("completedRecipe", run.completedRecipe)
        .take();
}

std::string checksum(const AnalysisRunRecord& run) {
    // The style is fixed to compact because the hash is taken over the exact text; other spacing
    // would give another checksum for the same data.
    return Sha256::hex(json::serialize(payload(run), json::Style::compact));
}

AnalysisRunRecord seal(AnalysisRunRecord run) {
    // A run without a snapshot has nothing to hash, and checksum would throw for it, so it is
    // returned unchanged.
    if (!run.completedSnapshot) return run;
    // The version must be set before hashing, since it is in the payload. An earlier checksum is
    // not in the payload, so sealing again simply replaces it.
    run.snapshotSchemaVersion = kCompletedSnapshotSchemaVersion;
    run.completedSnapshotSHA256 = checksum(run);
    return run;
}

void verify(const AnalysisRunRecord& run) {
    // Checked before the checksum, so a run that has neither is reported as a missing snapshot
    // rather than as an unverified one.
    if (!run.completedSnapshot) throw IntegrityError(IntegrityError::Code::missingSnapshot);
    if (!run.completedSnapshotSHA256) throw IntegrityError(IntegrityError::Code::legacyUnverified);
    if (checksum(run) != *run.completedSnapshotSHA256)
        throw IntegrityError(IntegrityError::Code::checksumMismatch);
}

}  // namespace completed_snapshot_integrity

}  // namespace nevo
