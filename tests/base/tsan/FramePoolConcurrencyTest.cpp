#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <vector>

#include "base/FramePool.h"

namespace nevo {
namespace {

// The calling thread's first task shares its inner runs with the helpers that finish the outer
// tasks, while a second caller runs on the same pool: every slot a task writes (plainly, no
// atomics) is seen whole by the thread that asked for the run once the run returns.
TEST(FramePoolConcurrency, InnerRunsSharedFromTheCallersTaskHandTheirWritesBack) {
    FramePool pool(3);
    const auto caller = [&](bool share) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::size_t> outer(24, 0);
            std::vector<std::size_t> inner(3 * 32, 0);
            std::size_t innerSum = 0;
            bool shared = false;
            pool.run(outer.size(), [&](std::size_t i, unsigned worker) {
                if (share && worker == 0 && !shared) {
                    shared = true;
                    const FramePool::SharedInnerRuns sharing(pool);
                    for (std::size_t r = 0; r < 3; ++r) {
                        pool.run(32, [&](std::size_t j, unsigned) { inner[r * 32 + j] = r * 32 + j + 1; });
                        for (std::size_t j = 0; j < 32; ++j) innerSum += inner[r * 32 + j];
                    }
                }
                std::this_thread::yield();
                outer[i] = i + 1;
            });
            for (std::size_t i = 0; i < outer.size(); ++i) EXPECT_EQ(outer[i], i + 1);
            // (Unless the helpers took every task before the caller took one.)
            if (shared) {
                EXPECT_EQ(innerSum, inner.size() * (inner.size() + 1) / 2);
            }
        }
    };
    std::thread other([&] { caller(false); });
    caller(true);
    other.join();
}

}  // namespace
}  // namespace nevo
