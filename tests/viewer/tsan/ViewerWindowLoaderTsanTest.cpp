#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "signal/WindowCacheFakes.h"
#include "viewer/ViewerWindowLoader.h"

namespace nevo {
namespace {

// Background work on a real pool; results queue for the test thread, which plays the GUI thread.
class PoolExecutor final : public Executor {
public:
    void postToMain(std::function<void()> job) override {
        {
            const std::lock_guard lock(mutex_);
            main_.push_back(std::move(job));
        }
        posted_.notify_one();
    }
    void runInBackground(std::function<void()> job) override { pool_.post(std::move(job)); }

    // Runs results on the calling thread until `done` holds after one of them.
    void runMainUntil(const std::function<bool()>& done) {
        while (!done()) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                posted_.wait(lock, [this] { return !main_.empty(); });
                job = std::move(main_.front());
                main_.pop_front();
            }
            job();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> main_;
    ThreadPool pool_{3};  // last: joined first, while the queue it posts to still exists
};

// A held page key: forty steps forward, faster than the reads, while loads and read-aheads run on
// three threads. Only the last window is shown, and no window is read twice.
TEST(ViewerWindowLoaderConcurrency, HeldPageKeyOnAThreadPool) {
    testing::CountingSource source;
    WaveformWindowCache cache{source.source()};
    const auto header = std::make_shared<const EDFHeader>(testing::fakeHeader(8, 512, 400));
    PoolExecutor executor;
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
        executor.runMainUntil([&] { return !loader.isLoading(); });
        ASSERT_FALSE(loader.traces().empty());
        EXPECT_EQ(*loader.traces().front().requestedStartTime, 390);
    }
    std::map<double, int> reads;
    for (const testing::WindowRead& r : source.reads()) ++reads[r.start];
    for (const auto& [start, count] : reads) EXPECT_EQ(count, 1) << start;
}

}  // namespace
}  // namespace nevo
