/*
 * Carries out the adapter's less direct requests on the application model. Changes to stored data
 * go through updateWorkspace, which hands the callback the document to edit. Model notifications
 * are reduced to one flag that tells a listener whether the inputs of the window plan may have
 * changed.
 */
#include "exportpanels/batch/BatchHandoffModelAdapter.h"

#include "export/handoff/BatchPreflight.h"

namespace nevo::exportpanels::batch {

bool BatchHandoffModelAdapter::saveBatchHandoffDraft(const BatchHandoffDraft& draft) {
    return model_.updateWorkspace(
        [&](ResearchWorkspaceState& document) { document.batchHandoffDraft = draft; });
}

void BatchHandoffModelAdapter::addExportToProject(const Uuid& exportRecord, const Uuid& project) {
    (void)model_.updateWorkspace([&](ResearchWorkspaceState& document) {
        // The document being edited is passed along, so the new link becomes part of this same
        // update.
        model_.addExportToProject(exportRecord, project, document);
    });
}

Subscription BatchHandoffModelAdapter::subscribe(std::function<void(bool planInputs)> listener) {
    return model_.subscribe([listener = std::move(listener)](app::Published what) {
        switch (what) {
            case app::Published::recordings:
            case app::Published::preprocessingRuns:
            case app::Published::excludedWindows:
            case app::Published::savedWindows:
            case app::Published::researchProjects:
                // These lists feed the window plan, so a cached evaluation has to be made again.
                listener(true);
                break;
            case app::Published::exportRecords:
            case app::Published::batchHandoffDraft:
            case app::Published::batchJobs:
            case app::Published::batchRuntimeFailures:
                // Drafts, jobs, records and failures change what is displayed but not the plan.
                listener(false);
                break;
            // Other notifications do not reach the listener.
            default:
                break;
        }
    });
}

std::optional<std::string> BatchHandoffModelAdapter::batchRuntimeFailure(const Uuid& job) const {
    const auto& failures = model_.batchRuntimeFailures();
    const auto found = failures.find(job);
    if (found == failures.end()) return std::nullopt;
    return found->second;
}

BatchHandoffPreflightResult BatchHandoffModelAdapter::preflight(
    const std::vector<Recording>& recordings, const std::vector<BatchHandoffWindowDefinition>& windows) {
    return ResearchExportEngine::batchHandoffPreflight(recordings, windows, Timestamp::now());
}

}  // namespace nevo::exportpanels::batch
