#include "base/FramePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace nevo {
namespace {

TEST(FramePoolTest, EveryIndexRunsOnceAndNoWorkerRunsTwoAtATime) {
    for (unsigned helpers : {0u, 1u, 3u}) {
        FramePool pool(helpers);
        ASSERT_EQ(pool.workers(), helpers + 1);
        for (std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(500)}) {
            std::vector<std::atomic<int>> calls(count);
            std::vector<std::atomic<int>> busy(pool.workers());
            std::atomic<bool> overlapped{false};
            pool.run(count, [&](std::size_t index, unsigned worker) {
                if (worker >= busy.size() || busy[worker].fetch_add(1) != 0) overlapped = true;
                calls[index].fetch_add(1);
                if (index % 50 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
                busy[worker].fetch_sub(1);
            });
            for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i].load(), 1) << helpers << " " << i;
            EXPECT_FALSE(overlapped) << helpers;
        }
    }
}

TEST(FramePoolTest, RunsOfTwoCallersTakeTurnsAndEachFinishes) {
    // The two sides of a comparison build their frames at the same time: each run sees only
    // its own indexes, each once, with scratch per worker never shared between two calls.
    FramePool pool(3);
    std::vector<std::vector<std::atomic<int>>> calls(2);
    for (auto& c : calls) c = std::vector<std::atomic<int>>(300);
    std::vector<std::atomic<int>> busy(pool.workers());
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> callers;
    for (int side = 0; side < 2; ++side)
        callers.emplace_back([&, side] {
            for (int round = 0; round < 20; ++round)
                pool.run(15, [&](std::size_t index, unsigned worker) {
                    if (busy[worker].fetch_add(1) != 0) overlapped = true;
                    calls[side][round * 15 + index].fetch_add(1);
                    busy[worker].fetch_sub(1);
                });
        });
    for (auto& t : callers) t.join();
    for (const auto& side : calls)
        for (const auto& c : side) EXPECT_EQ(c.load(), 1);
    EXPECT_FALSE(overlapped);
}

TEST(FramePoolTest, ARunFromInsideATaskRunsInOrderOnItsThread) {
    // A task whose work shares itself out again (a figure encoded inside a parallel export)
    // would wait forever for the run it is part of; its inner run calls every index on its own
    // thread, in order, as worker 0.
    FramePool pool(3);
    std::vector<std::atomic<int>> calls(8 * 5);
    std::atomic<bool> outOfOrder{false};
    pool.run(8, [&](std::size_t outer, unsigned) {
        const std::thread::id self = std::this_thread::get_id();
        std::size_t expected = 0;
        pool.run(5, [&](std::size_t inner, unsigned worker) {
            if (inner != expected++ || worker != 0 || std::this_thread::get_id() != self) outOfOrder = true;
            calls[outer * 5 + inner].fetch_add(1);
        });
    });
    for (const auto& c : calls) EXPECT_EQ(c.load(), 1);
    EXPECT_FALSE(outOfOrder);
}

TEST(FramePoolTest, ARunSharedFromTheCallersTaskRunsEachIndexOnceAndNoWorkerTwiceAtATime) {
    // Worker 0's first task shares its inner runs: the helpers take them up as they finish the
    // outer tasks, so no worker is ever in two tasks at once; the inner runs of other tasks, and
    // the runs inside a shared one, still run in order on their own thread.
    FramePool pool(3);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::atomic<int>> busy(pool.workers());
        std::vector<std::atomic<int>> outerCalls(40), innerCalls(3 * 64);
        std::atomic<bool> overlap{false}, outOfOrder{false};
        const auto enter = [&](unsigned worker) {
            if (busy[worker].fetch_add(1) != 0) overlap = true;
        };
        bool shared = false;
        pool.run(outerCalls.size(), [&](std::size_t outer, unsigned worker) {
            const std::thread::id self = std::this_thread::get_id();
            if (worker == 0 && !shared) {
                shared = true;
                const FramePool::SharedInnerRuns sharing(pool);
                for (std::size_t r = 0; r < 3; ++r)
                    pool.run(64, [&](std::size_t inner, unsigned w) {
                        // Worker 0 is the outer task's own thread, already counted busy.
                        if (w != 0) enter(w);
                        innerCalls[r * 64 + inner].fetch_add(1);
                        const std::thread::id here = std::this_thread::get_id();
                        std::size_t expected = 0;
                        pool.run(3, [&](std::size_t i, unsigned innermost) {
                            if (i != expected++ || innermost != 0 || std::this_thread::get_id() != here)
                                outOfOrder = true;
                        });
                        if (w != 0) busy[w].fetch_sub(1);
                    });
            } else {
                std::size_t expected = 0;
                pool.run(4, [&](std::size_t i, unsigned inner) {
                    if (i != expected++ || inner != 0 || std::this_thread::get_id() != self)
                        outOfOrder = true;
                });
            }
            enter(worker);
            outerCalls[outer].fetch_add(1);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            busy[worker].fetch_sub(1);
        });
        for (const auto& c : outerCalls) EXPECT_EQ(c.load(), 1);
        for (const auto& c : innerCalls) EXPECT_EQ(c.load(), 1);
        EXPECT_FALSE(overlap);
        EXPECT_FALSE(outOfOrder);
    }
}

TEST(FramePoolTest, ATaskThatThrowsLetsTheOthersRunAndItsExceptionReachesTheCaller) {
    FramePool pool(3);
    std::vector<std::atomic<int>> calls(200);
    try {
        pool.run(calls.size(), [&](std::size_t index, unsigned) {
            calls[index].fetch_add(1);
            if (index == 150 || index == 40) throw std::runtime_error("task " + std::to_string(index));
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "task 40");  // the lowest failing index
    }
    for (const auto& c : calls) EXPECT_EQ(c.load(), 1);
    // The pool runs on afterwards.
    std::atomic<int> after{0};
    pool.run(10, [&](std::size_t, unsigned) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 10);
}

TEST(FramePoolTest, ARunUnderWaySeesAnotherCallerWaitAndTasksKnowTheyRunInside) {
    // A long run whose tasks take work piece by piece stops when a viewer frame waits: here a
    // task that ends only once the other caller waits, which then has its run.
    FramePool pool(2);
    EXPECT_FALSE(FramePool::insideTask());
    EXPECT_FALSE(pool.othersWaiting());
    std::atomic<bool> started{false};
    std::atomic<int> inside{0};
    std::thread longRun([&] {
        pool.run(1, [&](std::size_t, unsigned) {
            inside += FramePool::insideTask() ? 1 : 0;
            started = true;
            while (!pool.othersWaiting()) std::this_thread::yield();
        });
    });
    while (!started) std::this_thread::yield();
    std::atomic<int> calls{0};
    pool.run(4, [&](std::size_t, unsigned) {
        inside += FramePool::insideTask() ? 1 : 0;
        ++calls;
    });
    longRun.join();
    EXPECT_EQ(calls.load(), 4);
    EXPECT_EQ(inside.load(), 5);
    EXPECT_FALSE(pool.othersWaiting());
}

}  // namespace
}  // namespace nevo
