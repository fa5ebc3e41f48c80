/*
 * Connects the batch wizard's model interface to the application model. Queries and job commands
 * pass straight through, while saving a draft, project links, subscriptions, failure lookup and
 * the preflight take a few more steps in the source file. It keeps no batch data of its own, so
 * answers reflect the model's contents at the time of the call.
 */
#pragma once

// The Batch Handoff wizard's view of the application model: the real clock, random identifiers
// and the engine's Check Before Export.

#include "app/AppModel.h"
#include "exportpanels/batch/BatchHandoffWizard.h"

namespace nevo::exportpanels::batch {

class BatchHandoffModelAdapter final : public BatchHandoffModel {
public:
    explicit BatchHandoffModelAdapter(app::AppModel& model) : model_(model) {}

    // Returned by reference into the model, so a caller that goes on to change the model should
    // copy what it still needs first.
    const std::vector<Recording>& recordings() const override { return model_.recordings(); }
    const std::vector<ResearchProject>& researchProjects() const override {
        return model_.researchProjects();
    }
    // Returned by value, as are the saved and excluded windows below, so the caller owns the list
    // and may keep it.
    std::vector<PreprocessingRun> preprocessingRuns(const Uuid& recording) const override {
        return model_.preprocessingRuns(recording);
    }
    std::vector<SavedResearchWindow> savedWindows(const Uuid& recording) const override {
        return model_.savedWindows(recording);
    }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& recording) const override {
        return model_.excludedWindows(recording);
    }
    std::optional<BatchHandoffDraft> batchHandoffDraft() const override { return model_.batchHandoffDraft(); }
    bool saveBatchHandoffDraft(const BatchHandoffDraft& draft) override;
    const std::vector<BatchHandoffJob>& batchJobs() const override { return model_.batchJobs(); }
    std::optional<std::string> batchRuntimeFailure(const Uuid& job) const override;
    bool isBatchWorkerRunning(const Uuid& job) const override { return model_.isBatchWorkerRunning(job); }
    bool isAnyBatchWorkerRunning() const override { return model_.isAnyBatchWorkerRunning(); }
    bool isCompletedBatchOutputMissing(const BatchHandoffJob& job) const override {
        return model_.isCompletedBatchOutputMissing(job);
    }
    BatchHandoffPreflightResult preflight(const std::vector<Recording>& recordings,
                                          const std::vector<BatchHandoffWindowDefinition>& windows) override;
    // An empty result means that no job was started; generate reports it as such.
    std::optional<Uuid> startBatchHandoffJob(const BatchHandoffDraft& draft,
                                             const std::vector<Recording>& recordings,
                                             const BatchHandoffPreflightResult& preflight) override {
        return model_.startBatchHandoffJob(draft, recordings, preflight);
    }
    void cancelBatchJob(const Uuid& job) override { model_.cancelBatchJob(job); }
    void retryBatchJob(const Uuid& job) override { model_.retryBatchJob(job); }
    void rebuildMissingBatchExport(const Uuid& job) override { model_.rebuildMissingBatchExport(job); }
    void addExportToProject(const Uuid& exportRecord, const Uuid& project) override;
    // The library, the workspace's records and the jobs.
    Subscription subscribe(std::function<void(bool planInputs)> listener) override;
    // Reads the clock on each call, unlike an evaluation snapshot, which keeps one fixed time.
    Timestamp now() const override { return Timestamp::now(); }
    Uuid newUuid() override { return Uuid::random(); }
    // Gives a whole group of identifiers in one call; planWindows asks for as many as a recording
    // has windows.
    std::vector<Uuid> newUuids(std::size_t count) override { return Uuid::randomMany(count); }

private:
    // Not owned: the model has to outlive this adapter.
    app::AppModel& model_;
};

}  // namespace nevo::exportpanels::batch
