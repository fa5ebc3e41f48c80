/*
 * Holds the calls that take more than a plain forward: finding a file through the model's
 * services, removing a run inside a workspace update, and filtering change news.
 */
#include "compact/analysis/PhoneModuleAppModelAdapter.h"

namespace nevo::compact {

std::optional<std::filesystem::path> PhoneModuleAppModelAdapter::recordingFile(
    const Recording& recording) const {
    return recording.fileURL(model_.services().documents);
}

bool PhoneModuleAppModelAdapter::deleteAnalysisRun(const Uuid& run) {
    return model_.updateWorkspace(
        [this, run](ResearchWorkspaceState& document) { model_.removeAnalysisRun(run, document); });
}

Subscription PhoneModuleAppModelAdapter::subscribe(std::function<void()> listener) {
    // Other kinds of news are dropped here, so pages do not rebuild for changes they cannot show.
    return model_.subscribe([listener = std::move(listener)](app::Published which) {
        if (app::isWorkspaceRecordList(which) || which == app::Published::recordings ||
            which == app::Published::activeError)
            listener();
    });
}

}  // namespace nevo::compact
