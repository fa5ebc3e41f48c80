/*
 * Runs BackgroundTask on a synchronous, a queued and a pool executor and checks what reaches the
 * main thread. A started task runs its work on the executor's background side; progress and the
 * final outcome come back as main-thread jobs that call the two callbacks. With the queued
 * executor the tests run each side by hand, so they can cancel, drop the owner or inspect the
 * queues between two steps. Callbacks and work often capture test locals by reference, so the
 * executor has to be run to the end before those locals go.
 */
#include "base/BackgroundTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "support/TestExecutors.h"

namespace nevo {
namespace {

using testing::PoolExecutor;
using testing::QueuedExecutor;

// One executor of each kind, and a way to run a task on it to its end.
struct Harness {
    std::string name;
    std::shared_ptr<Executor> executor;
    // Typed views of the object that `executor` owns. At most one is set, and both stay null for
    // the synchronous kind, which is how the other members tell the kinds apart.
    QueuedExecutor* queued = nullptr;
    PoolExecutor* pool = nullptr;

    static Harness make(int kind) {
        Harness h;
        if (kind == 0) {
            h.name = "synchronous";
            h.executor = std::make_shared<SynchronousExecutor>();
        } else if (kind == 1) {
            h.name = "queued";
            auto q = std::make_shared<QueuedExecutor>();
            h.queued = q.get();
            h.executor = q;
        } else {
            h.name = "pool";
            auto p = std::make_shared<PoolExecutor>();
            h.pool = p.get();
            h.executor = p;
        }
        return h;
    }
    Harness() = default;
    // Moving empties `executor` but only copies the raw pointers, so a moved-from pool harness
    // still has `pool` set. Declaring this also removes the copy constructor, so two harnesses
    // can't both release one pool.
    Harness(Harness&&) = default;
    // A pool executor goes only once its background jobs and the main-thread jobs they posted are
    // done with it (PoolExecutor::release).
    ~Harness() {
        // Testing `executor` as well as `pool` makes a moved-from harness do nothing here.
        if (!pool || !executor) return;
        // Shares ownership with `executor` while pointing at the derived type, so no cast is
        // needed. Resetting `executor` next leaves `self` as the only reference the harness holds
        // when the pool is released.
        std::shared_ptr<PoolExecutor> self(executor, pool);
        executor.reset();
        PoolExecutor::release(self);
    }
    // The queued kind ignores `ended` and drains both queues, looping because a job on either side
    // may post to the other. The pool kind runs main-thread jobs until `ended` holds. The
    // synchronous kind needs nothing, as its task is over when start returns.
    void runUntil(const std::function<bool()>& ended) {
        if (queued)
            while (!queued->background.empty() || !queued->main.empty()) {
                queued->runBackground();
                queued->runMain();
            }
        if (pool) pool->runMainUntil(ended);
    }
};

TEST(BackgroundTask, ResultProgressAndErrorsReachTheMainThreadOnEveryExecutor) {
    for (int kind = 0; kind < 3; ++kind) {
        Harness h = Harness::make(kind);
        const auto owner = std::make_shared<int>(0);
        // Only the synchronous run must deliver all 2000 values. Elsewhere a newer value may
        // replace one still waiting, so the checks ask for rising order and the last value, not
        // for a count.
        constexpr int kReports = 2000;

        // A result after progress: the values seen rise, and the last one reported is seen last.
        std::vector<int> seen;
        std::optional<TaskOutcome<std::string>> outcome;
        BackgroundTask task;
        task.start<std::string, int>(
            h.executor, owner,
            [](const std::function<void(int)>& report, const CancellationToken&) {
                for (int i = 1; i <= kReports; ++i) report(i);
                return std::string("window");
            },
            [&](const int& value) {
                // Progress delivered after the end would find `outcome` already set and fail here.
                EXPECT_FALSE(outcome) << h.name;
                seen.push_back(value);
            },
            [&](TaskOutcome<std::string> o) { outcome = std::move(o); });
        h.runUntil([&] { return outcome.has_value(); });
        ASSERT_TRUE(outcome) << h.name;
        EXPECT_EQ(outcome->result, "window") << h.name;
        EXPECT_FALSE(outcome->error || outcome->cancelled || outcome->stopped()) << h.name;
        ASSERT_FALSE(seen.empty()) << h.name;
        // is_sorted accepts equal neighbours, so adjacent_find rules those out: 1, 3, 7 passes and
        // 1, 3, 3 does not.
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()) &&
                    std::adjacent_find(seen.begin(), seen.end()) == seen.end())
            << h.name;
        EXPECT_EQ(seen.back(), kReports) << h.name;
        if (kind == 0) {
            EXPECT_EQ(seen.size(), std::size_t(kReports));  // nothing waits: each value is seen
        }

        // A failure, and a stop, arrive as errors without a result.
        struct Case {
            std::function<int(const CancellationToken&)> work;
            std::string message;
            bool stopped;
        };
        // The thrown int is no std::exception and carries no text, so the outcome must fall back
        // to a general message.
        const Case cases[] = {
            {[](const CancellationToken&) -> int { throw UserFacingError("The file ended early."); },
             "The file ended early.", false},
            {[](const CancellationToken&) -> int { throw CancelledError(); }, CancelledError().what(), true},
            {[](const CancellationToken&) -> int { throw 3; }, "Unknown error.", false},
        };
        for (const auto& c : cases) {
            std::optional<TaskOutcome<int>> failed;
            BackgroundTask failing;
            failing.start<int>(h.executor, owner, c.work, [&](TaskOutcome<int> o) { failed = std::move(o); });
            h.runUntil([&] { return failed.has_value(); });
            ASSERT_TRUE(failed) << h.name;
            EXPECT_FALSE(failed->result) << h.name;
            ASSERT_TRUE(failed->error) << h.name;
            EXPECT_EQ(errorText(failed->error), c.message) << h.name;
            EXPECT_EQ(failed->stopped(), c.stopped) << h.name;
            // Nobody called cancel(), so this stays false even for the work that threw
            // CancelledError; there stopped() is true because of the error alone.
            EXPECT_FALSE(failed->cancelled) << h.name;
        }
    }
}

TEST(BackgroundTask, OnlyTheNewestProgressWaitsForTheMainThread) {
    const auto executor = std::make_shared<QueuedExecutor>();
    const auto owner = std::make_shared<int>(0);
    std::vector<double> seen;
    bool ended = false;
    std::function<void(double)> kept;
    auto inProgress = std::make_shared<int>(0);
    // Watches the progress callback's lifetime: once the test drops its own reference, only the
    // callback's copy keeps the int alive.
    const std::weak_ptr<int> progressHeld = inProgress;
    BackgroundTask task;
    task.start<int, double>(
        executor, owner,
        [&](const std::function<void(double)>& report, const CancellationToken&) {
            for (double f : {0.1, 0.2, 0.3}) report(f);
            // Runs main-thread jobs from inside the work, standing in for a main thread that gets
            // its turn between two reports. One job delivers 0.3, as 0.1 and 0.2 were replaced
            // before it ran.
            executor->runMain();  // the main thread takes 0.3; what follows is posted anew
            for (double f : {0.6, 0.9}) report(f);
            kept = report;
            return 1;
        },
        [&, inProgress](const double& f) { seen.push_back(f); }, [&](TaskOutcome<int>) { ended = true; });
    inProgress.reset();
    executor->runBackground();
    EXPECT_EQ(executor->main.size(), 2u);  // one progress job holding 0.9, then the end
    // Runs the front job by hand instead of calling runMain, so the state between the last
    // progress and the end can be checked.
    executor->main.front()();
    executor->main.pop_front();
    EXPECT_EQ(seen, (std::vector<double>{0.3, 0.9}));
    EXPECT_FALSE(ended);
    executor->runMain();
    EXPECT_TRUE(ended);

    // A report kept past the end reaches nothing; the progress callback went with the end.
    EXPECT_TRUE(progressHeld.expired());
    kept(1.0);
    executor->runMain();
    EXPECT_EQ(seen.size(), 2u);
}

// Covers a cancel before the work runs, one between its return and the delivery of its end, and
// one passed down from a caller's token.
TEST(BackgroundTask, CancellingReachesTheWorkAndMarksTheOutcome) {
    const auto executor = std::make_shared<QueuedExecutor>();
    const auto owner = std::make_shared<int>(0);
    std::optional<TaskOutcome<int>> outcome;
    const auto done = [&](TaskOutcome<int> o) { outcome = std::move(o); };

    // Cancelled before it ran: the work sees it; a work that returns anyway still ends cancelled,
    // with its result for the owner to release.
    bool sawCancel = false;
    BackgroundTask early;
    early.start<int>(
        executor, owner,
        [&](const CancellationToken& cancel) {
            sawCancel = cancel.isCancelled();
            return 7;
        },
        done);
    // The cancel falls between start and the first background step. The work is still called, not
    // skipped, and has to look at its token itself.
    early.cancel();
    executor->runBackground();
    executor->runMain();
    EXPECT_TRUE(sawCancel);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->result, 7);
    EXPECT_TRUE(outcome->cancelled && outcome->stopped());

    // Cancelled after the work returned, before its end reached the main thread.
    outcome.reset();
    BackgroundTask late;
    late.start<int>(
        executor, owner, [](const CancellationToken&) { return 8; }, done);
    executor->runBackground();
    // The work has already returned 8, so the mark can't come from the work's side: the cancel
    // state counts up to the moment the end is delivered.
    late.cancel();
    executor->runMain();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->cancelled);

    // A task made from a caller's token is cancelled with it.
    CancellationSource caller;
    BackgroundTask child(caller.token());
    EXPECT_FALSE(child.isCancelled());
    caller.cancel();
    EXPECT_TRUE(child.isCancelled() && child.token().isCancelled());
}

TEST(BackgroundTask, NothingReachesAGoneOwnerAndEveryPartIsReleased) {
    const auto executor = std::make_shared<QueuedExecutor>();
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    std::weak_ptr<int> result;
    {
        auto inWork = std::make_shared<int>(1), inProgress = std::make_shared<int>(2),
             inDone = std::make_shared<int>(3);
        // Each weak pointer tells whether one part of the task is still held: the work, the
        // progress callback or the done callback.
        const std::weak_ptr<int> work = inWork, progress = inProgress, done = inDone;
        BackgroundTask task;
        task.start<std::shared_ptr<int>, int>(
            executor, owner,
            [inWork, &result](const std::function<void(int)>& report, const CancellationToken&) {
                report(1);
                auto made = std::make_shared<int>(4);
                result = made;
                return made;
            },
            [inProgress, &calls](const int&) { ++calls; },
            [inDone, &calls](TaskOutcome<std::shared_ptr<int>>) { ++calls; });
        inWork.reset();
        inProgress.reset();
        inDone.reset();
        executor->runBackground();
        EXPECT_TRUE(work.expired());  // released where it ran
        // One progress report and the end are still waiting for the main thread, and they keep
        // both callbacks and the result alive.
        EXPECT_FALSE(progress.expired() || done.expired() || result.expired());

        // The owner goes after both jobs were posted, so it must be checked when a job runs, not
        // when it is posted. The jobs still run, and release what they hold without calling
        // anything.
        owner.reset();
        executor->runMain();
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(progress.expired() && done.expired() && result.expired());
    }
    EXPECT_TRUE(executor->main.empty() && executor->background.empty());

    // The same on a pool, the owner leaving while the work runs.
    auto pool = std::make_shared<PoolExecutor>();
    owner = std::make_shared<int>(0);
    std::mutex mutex;
    std::condition_variable changed;
    // A two-way handshake, guarded by `mutex`: `reported` tells the test that the work is midway,
    // and `left` lets the work go on once the owner is gone.
    bool left = false, reported = false;
    std::weak_ptr<int> doneHeld;
    {
        auto inDone = std::make_shared<int>(5);
        doneHeld = inDone;
        BackgroundTask task;
        task.start<int, int>(
            pool, owner,
            [&](const std::function<void(int)>& report, const CancellationToken&) {
                report(1);
                {
                    std::unique_lock lock(mutex);
                    reported = true;
                    changed.notify_all();
                    // Waiting on the flag, not on the bare notification, covers spurious wakeups
                    // and a `left` that was set before the wait began.
                    changed.wait(lock, [&] { return left; });
                }
                report(2);
                return 3;
            },
            [&calls](const int&) { ++calls; }, [inDone, &calls](TaskOutcome<int>) { ++calls; });
    }
    {
        std::unique_lock lock(mutex);
        // Without this wait the owner could go before the work had started, and the test would not
        // cover an owner leaving midway.
        changed.wait(lock, [&] { return reported; });
    }
    owner.reset();
    {
        const std::lock_guard lock(mutex);
        left = true;
    }
    changed.notify_all();
    // No callback may run, so none can signal the end. The release of the done callback, seen
    // through `doneHeld`, stands for it.
    pool->runMainUntil([&] { return doneHeld.expired(); });
    EXPECT_EQ(calls, 0);
    // The work uses `mutex`, `changed` and the flags by reference, so the pool must be finished
    // with before they go out of scope.
    PoolExecutor::release(pool);
}

}  // namespace
}  // namespace nevo
