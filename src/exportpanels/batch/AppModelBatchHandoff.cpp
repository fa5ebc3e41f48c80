/*
 * Forwards batch handoff requests to the application model: a draft is written through a workspace
 * update, a runtime failure is looked up by job id, and the check before export runs in the
 * engine, stamped with the current time.
 */
#include "exportpanels/batch/AppModelBatchHandoff.h"

#include "export/handoff/BatchPreflight.h"

namespace nevo::exportpanels::batch {

bool AppModelBatchHandoff::saveBatchHandoffDraft(const BatchHandoffDraft& draft) {
    return model_.updateWorkspace(
        [&](ResearchWorkspaceState& document) { document.batchHandoffDraft = draft; });
}

std::optional<std::string> AppModelBatchHandoff::batchRuntimeFailure(const Uuid& job) const {
    const auto& failures = model_.batchRuntimeFailures();
    const auto found = failures.find(job);
    // A job without an entry simply has no failure to report.
    if (found == failures.end()) return std::nullopt;
    return found->second;
}

BatchHandoffPreflightResult AppModelBatchHandoff::preflight(
    const std::vector<Recording>& recordings, const std::vector<BatchHandoffWindowDefinition>& windows) {
    return ResearchExportEngine::batchHandoffPreflight(recordings, windows, Timestamp::now());
}

}  // namespace nevo::exportpanels::batch
