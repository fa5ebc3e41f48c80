/*
 * Answers travel one way: refresh asks the model about each record on the executor, its completion
 * merges the results into present_, and available reads that map without touching the model.
 */
#include "workspacepages/ui/AssetAvailabilityCache.h"

namespace nevo::workspacepages {

// Construction goes through a shared pointer because refresh calls weak_from_this, which needs a
// shared owner.
std::shared_ptr<AssetAvailabilityCache> AssetAvailabilityCache::make(
    std::shared_ptr<WorkspaceAssetsAppModel> model, std::shared_ptr<Executor> executor) {
    return std::shared_ptr<AssetAvailabilityCache>(
        new AssetAvailabilityCache(std::move(model), std::move(executor)));
}

void AssetAvailabilityCache::refresh(std::vector<LocalExportRecord> records) {
    if (!model_ || !executor_) return;
    // A newer request replaces the running one, and the completion below drops a cancelled outcome
    // whole.
    if (task_) task_->cancel();
    task_ = std::make_unique<BackgroundTask>();
    using Answers = std::unordered_map<Uuid, bool>;
    task_->start<Answers>(
        executor_, std::weak_ptr<const void>(weak_from_this()),
        [model = model_, records = std::move(records)](const CancellationToken& cancel) {
            Answers answers;
            for (const auto& r : records) {
                if (cancel.isCancelled()) break;
                if (!r.availabilityReason) answers[r.id] = model->isAssetAvailable(r);
            }
            return answers;
        },
        [this](TaskOutcome<Answers> outcome) {
            if (!outcome.result || outcome.cancelled) return;
            // Merged, not replaced: an id absent from this round keeps its earlier answer.
            for (const auto& [id, present] : *outcome.result) present_[id] = present;
            if (updated) updated();
        });
}

bool AssetAvailabilityCache::available(const LocalExportRecord& record) const {
    if (record.availabilityReason) return false;
    const auto found = present_.find(record.id);
    return found == present_.end() || found->second;
}

}  // namespace nevo::workspacepages
