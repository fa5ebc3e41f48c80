/*
 * Serves the asset pages from the live app::AppModel, so that they depend on the abstract
 * interface alone. Reads pass on the model's own lists. Writes go to the model method that does
 * the job, or, for several deletes and for adding a recording to a project, hand an edit of
 * ResearchWorkspaceState to updateWorkspace, whose bool becomes the page's answer. The presence
 * check of an export's files goes past the model to a store built on the documents path. News
 * comes back through subscribe, which filters what the model publishes; the page then reads the
 * lists again.
 */
#pragma once

// The Workspace section's overview and asset pages' view of the application model.

#include "app/AppModel.h"
#include "store/DurableExportStore.h"
#include "workspacepages/WorkspaceAssetsAppModel.h"

namespace nevo::workspacepages {

// Keeps no copy of the lists, flags or error text, so two adapters on one model show the same
// data.
class WorkspaceAssetsAppModelAdapter final : public WorkspaceAssetsAppModel {
public:
    // The documents path is copied here, once; a later change of it in the services would not
    // reach isAssetAvailable.
    explicit WorkspaceAssetsAppModelAdapter(app::AppModel& model)
        : model_(model), documents_(model.services().documents) {}

    // This and the list getters below pass on the model's reference without copying. A page should
    // read the list again after a change rather than keep iterators or element pointers into it.
    const std::vector<Recording>& recordings() const override { return model_.recordings(); }
    const std::vector<AnalysisRunRecord>& analysisRuns() const override { return model_.analysisRuns(); }
    const std::vector<PreprocessingRun>& preprocessingRuns() const override {
        return model_.preprocessingRuns();
    }
    const std::vector<LocalExportRecord>& exportRecords() const override { return model_.exportRecords(); }
    const std::vector<AnalysisParameterPreset>& parameterPresets() const override {
        return model_.analysisParameterPresets();
    }
    const std::vector<PreprocessingPreset>& preprocessingPresets() const override {
        return model_.preprocessingPresets();
    }
    const std::vector<RegionPreset>& regionPresets() const override { return model_.regionPresets(); }
    const std::vector<SavedResearchWindow>& savedWindows() const override { return model_.savedWindows(); }
    const std::vector<ExcludedAnalysisWindow>& excludedWindows() const override {
        return model_.excludedWindows();
    }
    const std::vector<ResearchProject>& projects() const override { return model_.researchProjects(); }
    // No error and an empty error text look the same to a page: both arrive as "".
    std::string activeError() const override { return model_.activeError().value_or(""); }
    void setActiveError(const std::string& message) override { model_.setActiveError(message); }

    bool workspaceRecoveryRequired() const override { return model_.workspaceRecoveryRequired(); }
    bool libraryRecoveryRequired() const override { return model_.libraryRecoveryRequired(); }
    void retryLoadingSavedData() override { model_.retryLoadingSavedData(); }
    void restorePreviousKnownGoodBackup() override { model_.restorePreviousKnownGoodBackup(); }

    bool saveParameterPreset(const AnalysisParameterPreset& preset) override {
        return model_.saveParameterPreset(preset);
    }
    bool deleteParameterPreset(const Uuid& id) override {
        // The edit captures id by reference, as do the other edits in this class, so it must have
        // run by the time this call returns.
        return model_.updateWorkspace(
            [&](ResearchWorkspaceState& d) { model_.removeParameterPreset(id, d); });
    }
    bool restoreDefaultParameterPresets() override { return model_.restoreDefaultParameterPresets(); }
    bool savePreprocessingPreset(const PreprocessingPreset& preset) override {
        return model_.savePreprocessingPreset(preset);
    }
    bool deletePreprocessingPreset(const Uuid& id) override { return model_.deletePreprocessingPreset(id); }
    bool deleteRegionPreset(const Uuid& id) override {
        // The removal is a static function: it gets the id and the state to edit, but no model
        // object.
        return model_.updateWorkspace(
            [&](ResearchWorkspaceState& d) { app::AppModel::removeRegionPreset(id, d); });
    }
    bool saveRegionPreset(const RegionPreset& preset) override { return model_.saveRegionPreset(preset); }
    bool saveSavedWindow(const SavedResearchWindow& window) override {
        return model_.saveResearchWindow(window);
    }
    bool deleteSavedWindow(const Uuid& id) override {
        return model_.updateWorkspace(
            [&](ResearchWorkspaceState& d) { app::AppModel::removeSavedWindow(id, d); });
    }
    bool saveExcludedWindow(const ExcludedAnalysisWindow& window) override {
        return model_.saveExcludedWindow(window);
    }
    bool deleteExcludedWindow(const Uuid& id) override {
        return model_.updateWorkspace([&](ResearchWorkspaceState& d) { model_.removeExcludedWindow(id, d); });
    }
    bool deletePreprocessingRun(const Uuid& id) override { return model_.deletePreprocessingRun(id); }
    bool saveProject(const ResearchProject& project) override { return model_.saveProject(project); }
    bool deleteProject(const Uuid& id) override {
        return model_.updateWorkspace(
            [&](ResearchWorkspaceState& d) { app::AppModel::removeProject(id, d); });
    }
    bool addRecordingToProject(const Uuid& recordingID, const Uuid& projectID) override {
        // Both ids go to the model along with the state, so the change is made on the state being
        // edited and not on the list that projects() returns.
        return model_.updateWorkspace(
            [&](ResearchWorkspaceState& d) { model_.addRecordingToProject(recordingID, projectID, d); });
    }
    // Unlike the deletes that edit the state here, this one is left whole to the model, because a
    // record's files have to be dealt with too.
    bool deleteExportRecord(const Uuid& id) override { return model_.removeHandoffRecord(id); }

    bool saveExportRecord(const LocalExportRecord& record) override {
        return model_.saveExportRecord(record);
    }
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        return model_.savedExportURL(record);
    }
    void verifiedExportURL(const LocalExportRecord& record, const CancellationToken& cancel,
                           std::function<void(std::optional<std::filesystem::path>)> done) override {
        model_.verifiedExportURL(record, cancel, std::move(done));
    }
    bool isAssetAvailable(const LocalExportRecord& record) const override {
        // A store is built for each call from the kept path; the model takes no part in this
        // check.
        return store::DurableExportStore(documents_).isAssetAvailable(record);
    }

    Subscription subscribe(std::function<void()> listener) override {
        // The closure owns the listener and does not capture this, so a notification does not
        // touch the adapter. The Subscription goes straight to the caller; nothing here holds on
        // to it.
        return model_.subscribe([listener = std::move(listener)](app::Published what) {
            using P = app::Published;
            // Workspace lists count as a group, less the three batch items, for which the
            // interface has no getter. A change to batchJobs therefore does not wake a page, while
            // one to activeError does. The listener is not told which item changed.
            if (what == P::recordings || what == P::activeError || what == P::workspaceRecoveryRequired ||
                what == P::libraryRecoveryRequired ||
                (app::isWorkspaceRecordList(what) && what != P::batchJobs &&
                 what != P::batchRuntimeFailures && what != P::batchHandoffDraft))
                listener();
        });
    }

private:
    // Borrowed: the model must outlive the adapter.
    app::AppModel& model_;
    std::filesystem::path documents_;
};

}  // namespace nevo::workspacepages
