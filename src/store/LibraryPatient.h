#pragma once

// Library subjects: the value with its name rules and order, the subject document
// "library-patients.json" with its file store and in-memory twin, and the flat list of library
// rows (subject headers, recordings, the no-subject group) filtered by search and starred flag.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/recording/Recording.h"

namespace nevo::store {

inline constexpr std::string_view kLibraryPatientsFileName = "library-patients.json";
inline constexpr std::int64_t kLibraryPatientSchemaVersion = 1;

struct LibraryPatient {
    Uuid id;
    std::string name;  // cleaned by normalizedName
    Timestamp createdAt;
    std::optional<bool> isPinned;     // pinned subjects sort first; absent: not pinned
    std::optional<bool> isCollapsed;  // recordings hidden in the unfiltered list; absent: expanded

    // Absent flags equal only absent ones (absent differs from false).
    bool operator==(const LibraryPatient&) const = default;

    // White space runs (line breaks included) become one space, ends trimmed, at most 60
    // user-perceived characters; "New Subject" when nothing is left.
    static std::string normalizedName(std::string_view raw);
    // The name, or the name followed by " 2", " 3", ... : the first that differs, ignoring case,
    // from every existing subject's name.
    static std::string uniqueName(std::string_view name, const std::vector<LibraryPatient>& existing);
    // Pinned first, then names in natural order ignoring case (numbers by value), then creation
    // time, then the ids' texts.
    static bool libraryOrder(const LibraryPatient& a, const LibraryPatient& b);
};
void toJson(json::Json& out, const LibraryPatient& value);
void fromJson(const json::Json& in, LibraryPatient& value);

// The content of library-patients.json. Any schema version is accepted on read; 1 is written.
struct LibraryPatientDocument {
    std::int64_t schemaVersion = kLibraryPatientSchemaVersion;
    std::vector<LibraryPatient> patients;
    bool operator==(const LibraryPatientDocument&) const = default;
};
void toJson(json::Json& out, const LibraryPatientDocument& value);
void fromJson(const json::Json& in, LibraryPatientDocument& value);

// Builds the document and writes it through the verified writer.
void writeLibraryPatientDocument(std::int64_t schemaVersion, const std::vector<LibraryPatient>& patients,
                                 const std::filesystem::path& file);

class LibraryPatientPersisting {
public:
    virtual ~LibraryPatientPersisting() = default;
    virtual std::vector<LibraryPatient> load() = 0;
    virtual void save(const std::vector<LibraryPatient>& patients) = 0;
};

class LibraryPatientStore : public LibraryPatientPersisting {
public:
    // `directory` holds library-patients.json (the application's Documents folder).
    explicit LibraryPatientStore(std::filesystem::path directory) : directory_(std::move(directory)) {}
    std::filesystem::path fileURL() const;
    // No file: no subjects, nothing written. An unreadable file is preserved as "decode-failure"
    // and IntegrityStorageError recoveryRequired is thrown. The launch's first read of the folder,
    // so it first sweeps the temporary files of interrupted writes (sweepDocumentFolder).
    std::vector<LibraryPatient> load() override;
    void save(const std::vector<LibraryPatient>& patients) override;

private:
    std::filesystem::path directory_;
};

// The same without a file; neither operation fails.
class InMemoryLibraryPatientStore : public LibraryPatientPersisting {
public:
    InMemoryLibraryPatientStore() = default;
    explicit InMemoryLibraryPatientStore(std::vector<LibraryPatient> patients)
        : patients(std::move(patients)) {}
    std::vector<LibraryPatient> load() override { return patients; }
    void save(const std::vector<LibraryPatient>& list) override { patients = list; }

    std::vector<LibraryPatient> patients;
};

// One row of the library list.
struct LibraryRow {
    struct Patient {
        LibraryPatient patient;
        std::int64_t recordingCount = 0;  // its recordings shown under the current filter
        bool operator==(const Patient&) const = default;
    };
    struct RecordingEntry {
        Recording recording;
        std::optional<Uuid> patientID;  // the subject it is shown under; absent in the no-subject group
        bool operator==(const RecordingEntry&) const = default;
    };
    struct NoPatientHeader {
        std::int64_t recordingCount = 0;
        bool operator==(const NoPatientHeader&) const = default;
    };

    std::variant<Patient, RecordingEntry, NoPatientHeader> value;

    static LibraryRow patient(LibraryPatient subject, std::int64_t recordingCount);
    static LibraryRow recording(Recording recording, std::optional<Uuid> patientID);
    static LibraryRow noPatientHeader(std::int64_t recordingCount);

    // "patient-<UUID>", "recording-<UUID>" or "no-patient".
    std::string id() const;
    bool operator==(const LibraryRow&) const = default;

    // `recordings` in the caller's display order; `matchingRecordingIDs` absent when no search is
    // active.
    static std::vector<LibraryRow> buildRows(const std::vector<Recording>& recordings,
                                             const std::vector<LibraryPatient>& patients,
                                             const std::optional<std::set<Uuid>>& matchingRecordingIDs,
                                             std::string_view searchText, bool starredOnly);
    // The recording of the first recording row.
    static std::optional<Recording> firstRecording(const std::vector<LibraryRow>& rows);
};

// The same rows naming the subject or recording they show instead of holding a copy: pointers
// into the lists given to buildLibraryRowRefs, valid as long as those lists are. A list of
// thousands of recordings is rebuilt this way for every typed character.
struct LibraryRowRef {
    enum class Kind { patient, recording, noPatientHeader };
    Kind kind = Kind::recording;
    const LibraryPatient* patient = nullptr;  // a subject header's subject
    const Recording* recording = nullptr;     // a recording row's recording
    std::optional<Uuid> patientID;            // the subject a recording row is shown under
    std::int64_t recordingCount = 0;          // a header's count
};
// `recordings` in the caller's display order; `isMatch` absent when no search is active, else
// whether a recording's own texts match the search.
std::vector<LibraryRowRef> buildLibraryRowRefs(const std::vector<const Recording*>& recordings,
                                               const std::vector<LibraryPatient>& patients,
                                               const std::function<bool(const Recording&)>* isMatch,
                                               std::string_view searchText, bool starredOnly);

}  // namespace nevo::store
