#include "workspacepages/analysis/SavedRunCheck.h"

namespace nevo::workspacepages {

SavedRunCheck::SavedRunCheck(Executor& executor, Check check)
    : executor_(executor), check_(std::move(check)) {}

SavedRunCheck::~SavedRunCheck() {
    cancel();
}

void SavedRunCheck::start(std::shared_ptr<const AnalysisRunRecord> run,
                          std::function<void(const RunCheck&)> done) {
    const std::uint64_t generation = ++shared_->generation;
    pending_.reset();
    if (!run) return;
    if (!run->completedSnapshot) {
        done({RunCheckState::legacy, std::nullopt});
        return;
    }
    pending_ = run->id;
    executor_.runInBackground([this, &executor = executor_, shared = shared_, generation, run,
                               done = std::move(done), check = check_] {
        if (shared->generation.load() != generation) return;  // superseded before it began
        const RunCheck outcome = check(*run);
        // `this` is touched only while the generation is current, which the destructor ends.
        executor.postToMain([this, shared, generation, outcome, done] {
            if (shared->generation.load() != generation) return;
            pending_.reset();
            done(outcome);
        });
    });
}

void SavedRunCheck::cancel() {
    ++shared_->generation;
    pending_.reset();
}

}  // namespace nevo::workspacepages
