#pragma once

// The recording library: every stored recording in one document, "recordings.json", written
// through the verified writer. The oldest form (schema 1, a bare list) is read and migrated.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/json/JsonFwd.h"
#include "model/recording/Recording.h"

namespace nevo::store {

inline constexpr std::string_view kRecordingLibraryFileName = "recordings.json";
inline constexpr std::int64_t kRecordingLibrarySchemaVersion = 2;

// The content of recordings.json: {"recordings": [...], "schemaVersion": 2}. Reading also
// accepts a bare list of recordings (schema 1, never written). Every other schema version, and
// any recording whose storageSchemaVersion is present and not 2, fails the whole document.
struct RecordingLibraryDocument {
    std::int64_t schemaVersion = kRecordingLibrarySchemaVersion;
    std::vector<Recording> recordings;
    bool operator==(const RecordingLibraryDocument&) const = default;
};
void toJson(json::Json& out, const RecordingLibraryDocument& value);
void fromJson(const json::Json& in, RecordingLibraryDocument& value);

// Builds the document and writes it through the verified writer.
void writeRecordingLibraryDocument(std::int64_t schemaVersion, const std::vector<Recording>& recordings,
                                   const std::filesystem::path& file);
// The explicit restore of the library from its ".previous" copy, written back as stored.
void restoreLibraryFromPrevious(const std::filesystem::path& file);

// What the application model needs of the library.
class RecordingPersisting {
public:
    virtual ~RecordingPersisting() = default;
    virtual std::filesystem::path fileURL() const = 0;
    virtual std::vector<Recording> load() const = 0;
    virtual void save(const std::vector<Recording>& recordings) const = 0;
    virtual void restoreFromPrevious() const = 0;
};

class RecordingLibrary : public RecordingPersisting {
public:
    // `directory` holds recordings.json (the application's Documents folder).
    explicit RecordingLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}
    const std::filesystem::path& directory() const { return directory_; }

    std::filesystem::path fileURL() const override;
    // No file: an empty library, nothing written. An unreadable file is preserved as
    // "decode-failure" and IntegrityStorageError recoveryRequired is thrown. A schema 1 file is
    // preserved as "before-schema-migration" and rewritten as schema 2 (its bytes kept as the
    // ".previous" copy); a failed migration fails the load. The launch's first read of the
    // folder, so it first sweeps the temporary files of interrupted writes (sweepDocumentFolder).
    std::vector<Recording> load() const override;
    // Always writes schema 2.
    void save(const std::vector<Recording>& recordings) const override;
    void restoreFromPrevious() const override;

private:
    std::filesystem::path directory_;
};

}  // namespace nevo::store
