#pragma once

// The check of a saved run's seal away from the main thread. Each start supersedes the one
// before: only the outcome of the latest run reaches its callback, on the main thread, so a
// result that arrives after the column moved on to another run (or was cancelled) is dropped.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/Executor.h"
#include "base/Uuid.h"
#include "workspacepages/analysis/SavedRunColumn.h"

namespace nevo::workspacepages {

class SavedRunCheck {
public:
    using Check = std::function<RunCheck(const AnalysisRunRecord&)>;

    explicit SavedRunCheck(Executor& executor, Check check = checkRunSeal);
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
    struct Shared {
        std::atomic<std::uint64_t> generation{0};
    };
    Executor& executor_;
    Check check_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::optional<Uuid> pending_;
};

}  // namespace nevo::workspacepages
