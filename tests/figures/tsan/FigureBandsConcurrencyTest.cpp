#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/FramePool.h"
#include "figures/FigureFiles.h"
#include "figures/Surface.h"

namespace nevo::figures {
namespace {

// Two pages drawn in bands at the same time share the pool's threads, whose runs make way for a
// third caller of the pool (as a viewer frame asks for it) and are taken up again: each page still
// gets the bytes it gets drawn alone, also one whose bands are pieces of the encoder's bands, and
// every band's writes reach the thread that asked for it.
TEST(FigureBandsConcurrency, PagesDrawnAtOnceBesideOtherRunsKeepTheirBytes) {
    const auto page = [](int seed) {
        return Drawing([seed](Surface& s) {
            for (int i = 0; i < 20; ++i) s.fillRect({0, i * 40.0, 200, 16}, {0.3 * seed, i / 20.0, 0.5, 1});
            Path path;
            path.moveTo({0, 0});
            for (int i = 1; i < 120; ++i) path.lineTo({i * 1.6, i * 6.5 + 10 * std::sin(i * seed)});
            s.strokeRoundLines(path, {0, 0, 1, 1}, 1.5);
        });
    };
    const std::array<Drawing, 2> pages = {page(1), page(2)};
    const std::array<double, 2> heights = {800, 1100};
    std::array<std::string, 2> alone;
    for (std::size_t k = 0; k < 2; ++k) {
        const auto png = renderOpaquePngInBands(200, heights[k], 2, pages[k]);
        ASSERT_TRUE(png);
        alone[k] = *png;
    }
    FramePool& pool = FramePool::shared();
    for (int round = 0; round < 3; ++round) {
        std::array<std::optional<std::string>, 2> together;
        std::atomic<bool> drawing{true};
        std::size_t frames = 0;
        std::vector<std::size_t> frame(pool.workers(), 0);
        std::thread viewer([&] {
            while (drawing.load()) {
                pool.run(frame.size(), [&](std::size_t i, unsigned) { frame[i] += i + 1; });
                ++frames;
                std::this_thread::yield();
            }
        });
        std::vector<std::thread> threads;
        // The second page in bands of a few rows, several to each of the encoder's bands.
        for (std::size_t k = 0; k < 2; ++k)
            threads.emplace_back([&, k] {
                together[k] = renderOpaquePngInBands(200, heights[k], 2, pages[k], k == 1 ? 29 : 0);
            });
        for (std::thread& t : threads) t.join();
        drawing = false;
        viewer.join();
        for (std::size_t k = 0; k < 2; ++k) EXPECT_TRUE(together[k] == alone[k]) << round << " " << k;
        for (std::size_t i = 0; i < frame.size(); ++i) EXPECT_EQ(frame[i], frames * (i + 1)) << round;
    }
}

}  // namespace
}  // namespace nevo::figures
