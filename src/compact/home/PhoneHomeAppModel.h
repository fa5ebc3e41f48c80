#pragma once

// What the compact Home tab and the pages on its stack (a recording's page, a saved run's pages)
// use of the application model: the library, its subjects and the workspace records the activity
// lists read, the import's state, the recording to present, and the edits these screens make.
// Every screen reads the lists afresh on each change and keeps only ids. The application's own
// is PhoneHomeAppModelAdapter; tests give a fake.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Settings.h"
#include "base/Subscription.h"
#include "base/Uuid.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/LocalExportRecord.h"
#include "model/research/ResearchScope.h"
#include "store/LibraryPatient.h"

namespace nevo::compact {

enum class PhoneHomeChange {
    recordings,
    patients,
    workspaceRecords,
    importState,
    recordingToPresent,
    recovery
};

class PhoneHomeAppModel {
public:
    virtual ~PhoneHomeAppModel() = default;

    // ---- what the screens show ----
    virtual const std::vector<Recording>& recordings() const = 0;
    virtual const std::vector<store::LibraryPatient>& patients() const = 0;
    virtual const std::vector<AnalysisRunRecord>& analysisRuns() const = 0;
    virtual const std::vector<PreprocessingRun>& preprocessingRuns() const = 0;
    virtual const std::vector<LocalExportRecord>& exportRecords() const = 0;
    virtual const std::vector<SavedResearchWindow>& savedWindows() const = 0;
    virtual const std::vector<ExcludedAnalysisWindow>& excludedWindows() const = 0;

    virtual bool isImporting() const = 0;
    virtual std::string importPhase() const = 0;
    virtual std::optional<std::string> importFileName() const = 0;
    virtual std::optional<double> importFraction() const = 0;
    virtual int importBatchTotal() const = 0;
    virtual int importBatchPosition() const = 0;
    virtual std::size_t importQueueLength() const = 0;
    virtual bool isPreparingSample() const = 0;
    virtual bool libraryRecoveryRequired() const = 0;

    virtual std::optional<Uuid> recordingToPresent() const = 0;
    virtual void setRecordingToPresent(const std::optional<Uuid>& recording) = 0;

    // The user's settings (the Home tab keeps the no-subject group's fold there).
    virtual std::shared_ptr<Settings> settings() const = 0;

    // The stored copy of a recording; none when it cannot be located.
    virtual std::optional<std::filesystem::path> recordingFile(const Recording& recording) const = 0;

    // ---- edits; false when nothing was saved (the model says why in its alert) ----
    virtual bool setRecordingStarred(const Uuid& recording, bool starred) = 0;
    virtual bool setRecordingPinned(const Uuid& recording, bool pinned) = 0;
    virtual bool renameRecording(const Uuid& recording, std::string_view name) = 0;
    virtual bool markRecordingReviewed(const Uuid& recording) = 0;
    virtual bool moveRecording(const Uuid& recording, const std::optional<Uuid>& patient) = 0;
    virtual bool setViewerFilter(const Uuid& recording, const FilterSettings& filter) = 0;
    // The deletion's error sentence; none when the recording was deleted.
    virtual std::optional<std::string> deleteRecording(const Uuid& recording) = 0;
    // The new subject (the model cleans the name; none: "New Subject", numbered when taken); none
    // when it was not saved.
    virtual std::optional<store::LibraryPatient> createPatient(const std::optional<std::string>& name) = 0;
    virtual bool renamePatient(const Uuid& patient, std::string_view name) = 0;
    virtual bool setPatientPinned(const Uuid& patient, bool pinned) = 0;
    virtual bool setPatientCollapsed(const Uuid& patient, bool collapsed) = 0;
    virtual bool deletePatient(const Uuid& patient) = 0;
    // Removes the saved analysis run from the workspace and from every project.
    virtual bool deleteAnalysisRun(const Uuid& run) = 0;

    // ---- imports and the alert ----
    virtual void importRecordings(const std::vector<std::filesystem::path>& files) = 0;
    virtual void cancelImport(bool dropQueued) = 0;
    virtual void openSampleRecording() = 0;
    virtual void showError(const std::string& message) = 0;

    virtual Subscription subscribe(std::function<void(PhoneHomeChange)> listener) = 0;
};

}  // namespace nevo::compact
