// Many viewers and read-aheads asking one window cache at once, for the same and different
// windows, with stores, evictions, cancellations and look-ups interleaved.

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "signal/WaveformWindowCache.h"
#include "signal/WindowCacheFakes.h"

namespace nevo {
namespace {

using testing::CountingSource;
using testing::fakeHeader;
using testing::fakeValue;

// Each thread runs 60 rounds: 9 averaged and filtered loads, 5 of them with a token cancelled
// beforehand, 11 prefetches and 40 plain loads whose result is checked. Failures are counted in an
// atomic and asserted once after the join.
TEST(WaveformWindowCacheTsanTest, ConcurrentLoadsOfSameAndDifferentWindows) {
    // Declared before the cache, so it is destroyed after it; the cache's source points into this
    // object.
    CountingSource reads;
    WaveformWindowCache cache(reads.source());
    const EDFHeader header = fakeHeader(4, 100, 200);
    EDFHeader gapped = header;
    gapped.discontinuousSegments = std::vector<RecordedSegment>{{0, 100, 0, 100}, {100, 100, 120, 100}};
    const Uuid recording = Uuid::random();
    const std::filesystem::path file = "/data/recording.edf";
    MontagePreset average;
    average.mode = MontageMode::averageReference;
    FilterSettings filter;
    filter.setHighPassEnabled(true);

    constexpr int threads = 8;
    constexpr int rounds = 60;
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < rounds; ++i) {
                // Nine distinct windows, more than the cache holds, so stores evict while others read.
                const double start = 10.0 * ((t + i) % 9);
                // Both orders name the same two channels, and the check below expects channel 1
                // first whichever was asked.
                const std::vector<std::int64_t> channels =
                    i % 2 ? std::vector<std::int64_t>{3, 1} : std::vector<std::int64_t>{1, 3};
                const auto load = [&](const EDFHeader& h, double from, double length,
                                      const std::optional<MontagePreset>& montage, const FilterSettings& f) {
                    return WaveformWindowLoad{.recordingID = recording,
                                              .fileURL = file,
                                              .header = h,
                                              .channelIndexes = channels,
                                              .start = from,
                                              .duration = length,
                                              .montage = montage,
                                              .filter = f};
                };
                try {
                    // Tested before the prefetch case, so round 31, which fits both, is a
                    // cancelled load.
                    if (i % 7 == 3) {
                        CancellationSource cancel;
                        if (i % 2) cancel.cancel();
                        cache.loadWindow(load(header, start, 10, average, filter), cancel.token());
                    } else if (i % 5 == 1) {
                        cache.prefetchWindow(load(gapped, 90, 40, std::nullopt, filter));
                    } else {
                        const WaveformWindow w =
                            cache.loadWindow(load(header, start, 10, std::nullopt, FilterSettings::defaults));
                        // A window starting at 20 s must begin at position 2000 of channel 1,
                        // value 1002; another window's data would differ.
                        if (w->size() != 2 || (*w)[0].channelIndex != 1 ||
                            (*w)[0].samples.front() != fakeValue(1, static_cast<std::int64_t>(start * 100)))
                            ++wrong;
                    }
                } catch (const CancelledError&) {
                }
                // Checked while other threads store, so the limits must hold at each moment a
                // caller can look, not just once the work has settled.
                if (cache.keyOrder().size() > WaveformWindowCache::maximumWindows) ++wrong;
                if (cache.storedBytes() > WaveformWindowCache::maximumBytes) ++wrong;
            }
        });
    }
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(wrong.load(), 0);
    // How many loads share a read depends on timing, so only a lower bound can be asserted.
    EXPECT_GT(reads.count(), 0u);
    EXPECT_LE(cache.keyOrder().size(), WaveformWindowCache::maximumWindows);
}

// Tests first use only as long as nothing else in the process has called shared() before; the test
// above builds its own cache for that reason or not, but leaves the shared one untouched.
TEST(WaveformWindowCacheTsanTest, SharedCacheIsMadeOnceUnderConcurrentFirstUse) {
    std::vector<std::thread> workers;
    std::vector<WaveformWindowCache*> seen(6, nullptr);
    for (std::size_t i = 0; i < seen.size(); ++i)
        workers.emplace_back([&, i] { seen[i] = &WaveformWindowCache::shared(); });
    for (std::thread& w : workers) w.join();
    for (WaveformWindowCache* cache : seen) EXPECT_EQ(cache, seen.front());
}

}  // namespace
}  // namespace nevo
