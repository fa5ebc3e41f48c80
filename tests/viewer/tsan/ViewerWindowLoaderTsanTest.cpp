#include <gtest/gtest.h>

#include <map>

#include "signal/WindowCacheFakes.h"
#include "support/TestExecutors.h"
#include "viewer/ViewerWindowLoader.h"

namespace nevo {
namespace {

// A held page key: forty steps forward, faster than the reads, while loads and read-aheads run on
// three threads. Only the last window is shown, and no window is read twice.
TEST(ViewerWindowLoaderConcurrency, HeldPageKeyOnAThreadPool) {
    testing::CountingSource source;
    WaveformWindowCache cache{source.source()};
    const auto header = std::make_shared<const EDFHeader>(testing::fakeHeader(8, 512, 400));
    auto executor = std::make_shared<testing::PoolExecutor>(3);
    {
        ViewerWindowLoader loader(executor, cache);
        ViewerWindowSnapshot snapshot;
        snapshot.header = header;
        snapshot.fileURL = "/recordings/held.edf";
        snapshot.channelIndexes = {0, 1, 2, 3, 4, 5, 6, 7};
        snapshot.duration = 10;
        for (int step = 0; step < 40; ++step) {
            snapshot.start = step * 10.0;
            loader.loadWindow(snapshot);
        }
        executor->runMainUntil([&] { return !loader.isLoading(); });
        ASSERT_FALSE(loader.traces().empty());
        EXPECT_EQ(*loader.traces().front().requestedStartTime, 390);
    }
    // The superseded loads' ends and the read-aheads finish before the executor goes.
    testing::PoolExecutor::release(executor);
    std::map<double, int> reads;
    for (const testing::WindowRead& r : source.reads()) ++reads[r.start];
    for (const auto& [start, count] : reads) EXPECT_EQ(count, 1) << start;
}

}  // namespace
}  // namespace nevo
