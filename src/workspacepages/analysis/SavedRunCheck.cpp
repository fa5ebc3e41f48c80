/*
 * Runs a saved run's check on an executor and recognises the current one by comparing the
 * completion's own task with `task_`, which is set and cleared together with `pending_`.
 */
#include "workspacepages/analysis/SavedRunCheck.h"

#include "base/BackgroundTask.h"

namespace nevo::workspacepages {

SavedRunCheck::SavedRunCheck(std::shared_ptr<Executor> executor, Check check)
    : executor_(std::move(executor)), check_(std::move(check)) {}

SavedRunCheck::~SavedRunCheck() {
    cancel();
}

void SavedRunCheck::start(std::shared_ptr<const AnalysisRunRecord> run,
                          std::function<void(const RunCheck&)> done) {
    // Comes before the null test, so a null run still drops the check under way.
    cancel();
    if (!run) return;
    if (!run->completedSnapshot) {
        done({RunCheckState::legacy, std::nullopt});
        return;
    }
    pending_ = run->id;
    const auto task = std::make_shared<BackgroundTask>();
    task_ = task;
    task->start<RunCheck>(
        executor_, life_,
        [run, check = check_](const CancellationToken& cancel) {
            cancel.throwIfCancelled();  // superseded before it began
            return check(*run);
        },
        [this, task, done = std::move(done)](TaskOutcome<RunCheck> outcome) {
            if (task_ != task || outcome.stopped()) return;
            // Both are cleared before `done` runs, so a callback that calls start again keeps its
            // new task and run id.
            task_.reset();
            pending_.reset();
            done(outcome.result ? *outcome.result
                                : RunCheck{RunCheckState::failed, errorText(outcome.error)});
        });
}

void SavedRunCheck::cancel() {
    if (task_) task_->cancel();
    task_.reset();
    pending_.reset();
}

}  // namespace nevo::workspacepages
