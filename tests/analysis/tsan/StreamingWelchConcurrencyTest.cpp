/*
 * Checks that Welch estimates accumulated chunk by chunk stay the same when several threads work
 * at once. For each channel count the test makes a plan, draws noise, computes one estimate alone
 * as the reference, then repeats it on two threads while a third keeps the shared pool busy. The
 * signal and the plan are shared and only read; the accumulated state belongs to each run.
 */
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/StreamingWelch.h"
#include "base/FramePool.h"

namespace nevo {
namespace {

// Two streamed estimates whose chunks are summed on the shared helper threads, and a third
// caller of those threads, at once: each estimate gives what it gives alone. Six channels are
// shared out by blocks of segments, twenty by whole channels.
TEST(StreamingWelchConcurrency, ChunksOfTwoRunsShareTheHelperThreads) {
    for (const std::size_t count : {std::size_t{6}, std::size_t{20}}) {
        const double fs = 128;
        const std::int64_t t = 128 * 120;
        const auto n = static_cast<std::int64_t>(count);
        const auto plan = makeStreamingWelchPlan(fs, t, n, 48 * n * 4000, PowerSpectrumOverlapOption::fifty,
                                                 PowerSpectrumSegmentStrategy::balanced);
        // Leaves the test before the plan is dereferenced, and before a thread exists that would
        // have to be joined.
        ASSERT_TRUE(plan);
        std::vector<std::vector<double>> x(count);
        // The fixed seed is set again for each channel count, so repeated executions work on the
        // same noise.
        std::mt19937 rng(3);
        std::normal_distribution<double> d(0, 10);
        for (auto& channel : x) {
            channel.resize(static_cast<std::size_t>(t));
            for (double& v : channel) v = d(rng);
        }
        const auto run = [&] {
            std::map<std::string, StreamingWelchChannel> channels;
            std::vector<std::string> order;
            // Chunks go in by ascending index, and channels and order carry the state from one
            // call to the next.
            for (std::int64_t k = 0; k < plan->chunkCount(); ++k) {
                const auto [a, b] = plan->chunkRange(k);
                std::vector<SignalTrace> traces(x.size());
                for (std::size_t c = 0; c < x.size(); ++c) {
                    traces[c].channelIndex = static_cast<int>(c);
                    traces[c].label = "E" + std::to_string(c);
                    traces[c].sampleRate = fs;
                    traces[c].unit = "uV";
                    // The range is half-open: a chunk takes b - a samples from each channel,
                    // starting at a.
                    traces[c].samples.assign(x[c].begin() + a, x[c].begin() + b);
                }
                accumulateWelchChunk(*plan, k, traces, channels, order);
            }
            return channels;
        };
        const auto alone = run();
        std::map<std::string, StreamingWelchChannel> first, second;
        std::thread a([&] { first = run(); });
        std::thread b([&] { second = run(); });
        std::thread other([] {
            std::vector<int> touched(64, 0);
            // Plain ints are enough within a round because each index touches its own element;
            // across rounds this relies on run returning only when its work is done.
            for (int round = 0; round < 20; ++round)
                FramePool::shared().run(touched.size(), [&](std::size_t i, unsigned) { touched[i] += 1; });
        });
        a.join();
        b.join();
        other.join();
        EXPECT_EQ(first, alone) << count;
        EXPECT_EQ(second, alone) << count;
    }
}

}  // namespace
}  // namespace nevo
