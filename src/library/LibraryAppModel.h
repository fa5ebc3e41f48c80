#pragma once

// What the library page and its recording column use of the application model: the library and
// its subjects, what the workspace records hold for a recording, the import's state, and the
// library's edits. The application's own is LibraryAppModelAdapter; tests may give a fake.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Subscription.h"
#include "base/Uuid.h"
#include "model/recording/Recording.h"
#include "store/LibraryPatient.h"

namespace nevo::library {

// What changed, for the screens that follow the application model.
enum class LibraryChange { recordings, patients, workspaceRecords, importState, recovery };

// The workspace records kept for one recording.
struct RecordingWorkRecords {
    std::int64_t analysisRuns = 0;
    std::int64_t preprocessingRuns = 0;
    std::int64_t excludedWindows = 0;
    std::int64_t savedWindows = 0;
    bool hasExports = false;
    bool operator==(const RecordingWorkRecords&) const = default;
};

class LibraryAppModel {
public:
    virtual ~LibraryAppModel() = default;

    // ---- what the screens show ----
    virtual const std::vector<Recording>& recordings() const = 0;
    virtual const std::vector<store::LibraryPatient>& patients() const = 0;
    virtual RecordingWorkRecords workRecords(const Uuid& recording) const = 0;
    // The name of the first research project; none without projects.
    virtual std::optional<std::string> firstProjectName() const = 0;
    // The Documents folder the stored copies live under.
    virtual std::filesystem::path documents() const = 0;
    virtual bool isImporting() const = 0;
    virtual std::optional<double> importFraction() const = 0;
    virtual std::string importPhase() const = 0;
    virtual int importBatchTotal() const = 0;
    virtual int importBatchPosition() const = 0;
    virtual bool isPreparingSample() const = 0;
    virtual bool libraryRecoveryRequired() const = 0;

    // ---- edits; false when nothing was saved (the reason is then the active error) ----
    virtual bool setRecordingStarred(const Uuid& recording, bool starred) = 0;
    virtual bool setRecordingPinned(const Uuid& recording, bool pinned) = 0;
    virtual bool markRecordingReviewed(const Recording& recording) = 0;
    virtual bool renameRecording(const Uuid& recording, std::string_view name) = 0;
    virtual bool moveRecording(const Uuid& recording, const std::optional<Uuid>& patient) = 0;
    // The deletion's error sentence; none when the recording was deleted.
    virtual std::optional<std::string> deleteRecording(const Uuid& recording) = 0;
    // The new subject's id; none when it was not saved.
    virtual std::optional<Uuid> createPatient() = 0;
    virtual bool renamePatient(const Uuid& patient, std::string_view name) = 0;
    virtual bool setPatientPinned(const Uuid& patient, bool pinned) = 0;
    virtual bool setPatientCollapsed(const Uuid& patient, bool collapsed) = 0;
    virtual bool deletePatient(const Uuid& patient) = 0;
    // Adds the recording to the first research project (once); false without a project or when
    // the workspace was not saved.
    virtual bool addRecordingToFirstProject(const Uuid& recording) = 0;

    // ---- the import and the alert ----
    virtual void cancelImport(bool dropQueued) = 0;
    virtual void openSampleRecording() = 0;
    // Shows the sentence in the window's alert.
    virtual void showError(const std::string& message) = 0;

    virtual Subscription subscribe(std::function<void(LibraryChange)> listener) = 0;
};

}  // namespace nevo::library
