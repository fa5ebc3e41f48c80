#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "signal/BipolarChains.h"
#include "signal/ScalpLabels.h"

namespace nevo {
namespace {

// The word lists and compiled patterns are made on first use; first uses from several threads
// at once must neither race nor disagree.
TEST(ScalpLabelsConcurrency, FirstUseFromManyThreads) {
    std::vector<EDFChannel> channels;
    for (const char* label : {"EEG Fp1-REF", "EEG F7-REF", "EEG T3-REF", "LA1", "LA2"}) {
        EDFChannel c;
        c.index = static_cast<std::int64_t>(channels.size());
        c.label = label;
        c.physicalDimension = "uV";
        c.physicalMin = -100;
        c.physicalMax = 100;
        c.digitalMin = -32768;
        c.digitalMax = 32767;
        c.sampleRate = 256;
        channels.push_back(c);
    }
    constexpr int kThreads = 8;
    std::vector<std::size_t> pairCounts(kThreads);
    std::vector<std::string> names(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const auto known = standardScalpLabelSet();
            names[t] = ScalpLabelResolution::resolve("C3 AVG REF", known).canonicalLabel.value_or("");
            pairCounts[t] = detectBipolarPairs(channels).size();
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(names[t], "C3");
        EXPECT_EQ(pairCounts[t], 3u);  // Fp1-F7, F7-T3, LA1-LA2
    }
}

}  // namespace
}  // namespace nevo
