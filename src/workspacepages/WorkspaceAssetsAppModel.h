#pragma once

// What the Workspace section's overview and asset pages use of the application model: the
// saved runs, exports, presets, windows and projects with the library's recordings; the two
// recovery flags and their actions; the saves and deletes of those pages; the verified location
// of a saved export; the store's presence check; the model's error text; news of changes.
// The application's own is WorkspaceAssetsAppModelAdapter; tests and tools may give a fake.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "base/Subscription.h"
#include "base/Uuid.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/ChannelGroups.h"
#include "model/preprocessing/PreprocessingPresets.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/LocalExportRecord.h"
#include "model/research/ResearchProject.h"
#include "model/research/ResearchScope.h"

namespace nevo::workspacepages {

class WorkspaceAssetsAppModel {
public:
    virtual ~WorkspaceAssetsAppModel() = default;

    virtual const std::vector<Recording>& recordings() const = 0;
    virtual const std::vector<AnalysisRunRecord>& analysisRuns() const = 0;
    virtual const std::vector<PreprocessingRun>& preprocessingRuns() const = 0;
    virtual const std::vector<LocalExportRecord>& exportRecords() const = 0;
    virtual const std::vector<AnalysisParameterPreset>& parameterPresets() const = 0;
    virtual const std::vector<PreprocessingPreset>& preprocessingPresets() const = 0;
    virtual const std::vector<RegionPreset>& regionPresets() const = 0;
    virtual const std::vector<SavedResearchWindow>& savedWindows() const = 0;
    virtual const std::vector<ExcludedAnalysisWindow>& excludedWindows() const = 0;
    virtual const std::vector<ResearchProject>& projects() const = 0;
    virtual std::string activeError() const = 0;
    virtual void setActiveError(const std::string& message) = 0;

    // ---- recovery ----
    virtual bool workspaceRecoveryRequired() const = 0;
    virtual bool libraryRecoveryRequired() const = 0;
    virtual void retryLoadingSavedData() = 0;
    virtual void restorePreviousKnownGoodBackup() = 0;

    // ---- saves and deletes; false when nothing was saved (the active error then says why) ----
    virtual bool saveParameterPreset(const AnalysisParameterPreset& preset) = 0;  // a new one goes first
    virtual bool deleteParameterPreset(const Uuid& id) = 0;
    virtual bool restoreDefaultParameterPresets() = 0;
    virtual bool savePreprocessingPreset(const PreprocessingPreset& preset) = 0;
    virtual bool deletePreprocessingPreset(const Uuid& id) = 0;
    virtual bool deleteRegionPreset(const Uuid& id) = 0;
    // A preset named like a stored one (in any letter case) replaces it, keeping its id.
    virtual bool saveRegionPreset(const RegionPreset& preset) = 0;
    virtual bool saveSavedWindow(const SavedResearchWindow& window) = 0;
    virtual bool deleteSavedWindow(const Uuid& id) = 0;
    virtual bool saveExcludedWindow(const ExcludedAnalysisWindow& window) = 0;
    virtual bool deleteExcludedWindow(const Uuid& id) = 0;
    virtual bool deletePreprocessingRun(const Uuid& id) = 0;
    virtual bool saveProject(const ResearchProject& project) = 0;
    virtual bool deleteProject(const Uuid& id) = 0;
    virtual bool addRecordingToProject(const Uuid& recordingID, const Uuid& projectID) = 0;
    // The record leaves the list and the projects; its folder goes through the export store.
    virtual bool deleteExportRecord(const Uuid& id) = 0;

    // ---- saved exports ----
    virtual bool saveExportRecord(const LocalExportRecord& record) = 0;
    virtual std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) = 0;
    // Hashes the asset in the background; `done` on the main thread (marks the record on failure).
    virtual void verifiedExportURL(const LocalExportRecord& record, const CancellationToken& cancel,
                                   std::function<void(std::optional<std::filesystem::path>)> done) = 0;
    // The store's presence check of the record's files (file system access: not on a binding).
    virtual bool isAssetAvailable(const LocalExportRecord& record) const = 0;

    // Called after any of the lists, the flags or the error text changed.
    virtual Subscription subscribe(std::function<void()> listener) = 0;
};

}  // namespace nevo::workspacepages
