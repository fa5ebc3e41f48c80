#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/BackgroundTask.h"
#include "support/TestExecutors.h"

namespace nevo {
namespace {

constexpr int kTasks = 12;
constexpr int kReports = 5000;

// Twelve tasks on four threads report progress as fast as they can while the main thread takes
// it, cancels a third of them and lets the owners of another third go. Each task with an owner
// left ends once, after its progress; the others deliver nothing once their owner is gone.
TEST(BackgroundTaskConcurrency, ProgressCancelsAndOwnersLeavingWhileTasksRun) {
    auto executor = std::make_shared<testing::PoolExecutor>(4);
    struct Watch {
        std::shared_ptr<int> owner = std::make_shared<int>(0);
        std::weak_ptr<int> held;  // captured by the end callback: expired once the end was handled
        std::vector<int> seen;
        int ends = 0;
        bool cancelled = false;
        bool progressAfterEnd = false;
        bool deliveredAfterLeaving = false;
    };
    std::vector<Watch> watches(kTasks);
    std::vector<std::unique_ptr<BackgroundTask>> tasks;
    for (int t = 0; t < kTasks; ++t) {
        Watch& w = watches[static_cast<std::size_t>(t)];
        auto held = std::make_shared<int>(t);
        w.held = held;
        auto task = std::make_unique<BackgroundTask>();
        task->start<int, int>(
            executor, w.owner,
            [](const std::function<void(int)>& report, const CancellationToken& cancel) {
                for (int i = 1; i <= kReports && !cancel.isCancelled(); ++i) report(i);
                cancel.throwIfCancelled();
                return kReports;
            },
            [&w, t, &tasks, &watches](const int& value) {
                if (w.ends) w.progressAfterEnd = true;
                if (!w.owner) w.deliveredAfterLeaving = true;
                w.seen.push_back(value);
                // At its first progress, a task of the second third is cancelled, of the last
                // third loses its owner.
                if (w.seen.size() == 1 && t % 3 == 1) tasks[static_cast<std::size_t>(t)]->cancel();
                if (w.seen.size() == 1 && t % 3 == 2) watches[static_cast<std::size_t>(t)].owner.reset();
            },
            [&w, held](TaskOutcome<int> outcome) {
                if (!w.owner) w.deliveredAfterLeaving = true;
                ++w.ends;
                w.cancelled = outcome.stopped();
                if (!outcome.stopped()) {
                    EXPECT_EQ(outcome.result, kReports);
                }
            });
        tasks.push_back(std::move(task));
    }
    executor->runMainUntil([&] {
        for (const auto& w : watches)
            if (!w.held.expired()) return false;
        return true;
    });
    for (int t = 0; t < kTasks; ++t) {
        const Watch& w = watches[static_cast<std::size_t>(t)];
        EXPECT_FALSE(w.progressAfterEnd || w.deliveredAfterLeaving) << t;
        EXPECT_TRUE(std::is_sorted(w.seen.begin(), w.seen.end())) << t;
        if (t % 3 == 2) {
            EXPECT_EQ(w.ends, 0) << t;
            EXPECT_EQ(w.seen.size(), 1u) << t;
        } else {
            EXPECT_EQ(w.ends, 1) << t;
            EXPECT_EQ(w.cancelled, t % 3 == 1) << t;
            if (t % 3 == 0) {
                EXPECT_EQ(w.seen.back(), kReports) << t;
            }
        }
    }
    testing::PoolExecutor::release(executor);
}

}  // namespace
}  // namespace nevo
