#pragma once

// The check of a saved run's seal away from the main thread. Each start supersedes the one
// before: only the outcome of the latest run reaches its callback, on the main thread, so a
// result that arrives after the column moved on to another run (or was cancelled) is dropped.

#include <functional>
#include <memory>
#include <optional>

#include "base/Executor.h"
#include "base/Uuid.h"
#include "workspacepages/analysis/SavedRunColumn.h"

namespace nevo {
class BackgroundTask;
}

namespace nevo::workspacepages {

class SavedRunCheck {
public:
    using Check = std::function<RunCheck(const AnalysisRunRecord&)>;

    explicit SavedRunCheck(std::shared_ptr<Executor> executor, Check check = checkRunSeal);
    ~SavedRunCheck();
    SavedRunCheck(const SavedRunCheck&) = delete;
    SavedRunCheck& operator=(const SavedRunCheck&) = delete;

    // Checks `run` in the background; `done` is called on the main thread with the outcome
    // unless start or cancel is called again first. A run without a snapshot is answered at
    // once as legacy.
    void start(std::shared_ptr<const AnalysisRunRecord> run, std::function<void(const RunCheck&)> done);
    // Drops the outcome of the check under way; nothing is reported for it.
    void cancel();
    // The run of the check whose outcome is still awaited.
    const std::optional<Uuid>& pendingRun() const { return pending_; }

private:
    std::shared_ptr<Executor> executor_;
    Check check_;
    std::shared_ptr<BackgroundTask> task_;  // the check under way
    std::optional<Uuid> pending_;
    std::shared_ptr<int> life_ = std::make_shared<int>();
};

}  // namespace nevo::workspacepages
