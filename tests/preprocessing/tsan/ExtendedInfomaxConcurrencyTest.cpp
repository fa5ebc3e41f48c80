#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "preprocessing/ExtendedInfomax.h"
#include "preprocessing/ICATestSources.h"

namespace nevo {
namespace {

// A fit sums its kurtosis samples on the shared helper threads. Fits running at once (two ICA
// tabs) share those helpers, and each still learns what it learns alone, to the last bit.
TEST(ExtendedInfomaxConcurrency, FitsAtOnceLearnWhatEachLearnsAlone) {
    constexpr std::int64_t n = 3000, m = 4;
    const std::vector<float> data =
        icatest::sampleMajor(icatest::sources(n, m) * icatest::mixingMatrix(m, m));
    ExtendedInfomax::Settings settings;
    settings.maxPasses = 6;
    settings.kurtosisSampleSize = 1000;  // below n: drawn rows, summed in several pieces
    const auto fit = [&](std::uint64_t seed) { return ExtendedInfomax::fit(data, n, m, m, seed, settings); };
    const ExtendedInfomax::Result aloneA = fit(3), aloneB = fit(4);

    ExtendedInfomax::Result a, b;
    std::thread other([&] { b = fit(4); });
    a = fit(3);
    other.join();
    EXPECT_EQ(a, aloneA);
    EXPECT_EQ(b, aloneB);
}

}  // namespace
}  // namespace nevo
