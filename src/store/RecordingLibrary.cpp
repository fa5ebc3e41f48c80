/*
 * Turns the recording list into a stored document and back, and migrates the oldest form as it is
 * loaded. The shape of the JSON decides how it is read: a bare array is schema 1, and an object
 * must name the current schema. Both directions run on every write, because the verified writer
 * decodes its own output before it touches the file, so toJson and fromJson must stay in step. The
 * class itself holds only the folder.
 */
#include "store/RecordingLibrary.h"

#include "store/VerifiedDocuments.h"

namespace nevo::store {

namespace fs = std::filesystem;

namespace {

// Stops at the first record with a foreign version; a record without one passes. The error path is
// built from the inside out, index first and then key, so a bad fourth record is reported under
// index 3 of "recordings" in an object, and under index 3 alone in a bare list, which has no such
// key.
void checkStorageSchemas(const std::vector<Recording>& recordings, bool inObject) {
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        const auto& version = recordings[i].storageSchemaVersion;
        if (version && *version != kRecordingLibrarySchemaVersion) {
            json::DecodeError error(json::DecodeError::Kind::dataCorrupted,
                                    "Unsupported per-record storage schema");
            error.prependIndex(i);
            if (inObject) error.prependKey("recordings");
            throw error;
        }
    }
}

}  // namespace

void toJson(json::Json& out, const RecordingLibraryDocument& value) {
    // Schema 1 has only the bare list: written as an object, it would not read back.
    if (value.schemaVersion == 1) {
        out = json::encode(value.recordings);
        return;
    }
    out = json::ObjectWriter()
              .put("schemaVersion", value.schemaVersion)
              .put("recordings", value.recordings)
              .take();
}

void fromJson(const json::Json& in, RecordingLibraryDocument& value) {
    if (in.is_array()) {
        value.schemaVersion = 1;
        value.recordings = json::decode<std::vector<Recording>>(in);
        checkStorageSchemas(value.recordings, false);
        return;
    }
    const json::ObjectReader r(in);
    value.schemaVersion = r.required<std::int64_t>("schemaVersion");
    // Checked before the recordings are decoded, so a document in another schema fails for its
    // version and not for some field that its records lack.
    if (value.schemaVersion != kRecordingLibrarySchemaVersion)
        json::ObjectReader::fail(
            json::DecodeError::Kind::dataCorrupted, "schemaVersion",
            "Unsupported recording library schema " + std::to_string(value.schemaVersion));
    r.required("recordings", value.recordings);
    checkStorageSchemas(value.recordings, true);
}

// A schemaVersion other than 1 or 2 never reaches the file: the writer's decoding of the new bytes
// runs into the version check in fromJson and throws.
void writeRecordingLibraryDocument(std::int64_t schemaVersion, const std::vector<Recording>& recordings,
                                   const fs::path& file) {
    writeJSONKeepingPrevious(RecordingLibraryDocument{schemaVersion, recordings}, file);
}

void restoreLibraryFromPrevious(const fs::path& file) {
    restoreFromPrevious<RecordingLibraryDocument>(file);
}

fs::path RecordingLibrary::fileURL() const {
    return directory_ / kRecordingLibraryFileName;
}

std::vector<Recording> RecordingLibrary::load() const {
    sweepDocumentFolder(directory_);
    const fs::path file = fileURL();
    auto document = loadVerified<RecordingLibraryDocument>(file);
    if (!document) return {};
    if (document->schemaVersion == 1) {
        // The copy must come first, while the file still holds the schema 1 bytes. If it throws,
        // nothing has been rewritten and the next load tries the migration again.
        preserveRecoveryCopy(file, RecoveryReason::beforeSchemaMigration);
        writeRecordingLibraryDocument(kRecordingLibrarySchemaVersion, document->recordings, fileURL());
    }
    // The list is a member of a local, which a plain return would copy; the move avoids
    // duplicating the whole library.
    return std::move(document->recordings);
}

void RecordingLibrary::save(const std::vector<Recording>& recordings) const {
    writeRecordingLibraryDocument(kRecordingLibrarySchemaVersion, recordings, fileURL());
}

void RecordingLibrary::restoreFromPrevious() const {
    restoreLibraryFromPrevious(fileURL());
}

}  // namespace nevo::store
