/*
 * Checks how chosen ICA components are taken out of recorded traces, using a small hand-made
 * decomposition whose results can be worked out on paper. One test pins the cleaning matrix
 * itself, the next applies it to traces after the decomposition's channels are put on their common
 * average, and the last goes through inputs for which no cleaned traces come back. All three start
 * from the same decomposition().
 */
#include "preprocessing/ICARemoval.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nevo;

namespace {

// Three channels (indexes 4, 5, 6), two components.
ICADecomposition decomposition() {
    ICADecomposition d;
    d.channelIndexes = {4, 5, 6};
    d.channelLabels = {"Fp1", "Cz", "O1"};
    d.unmixing = {{1, 0.5, -0.5}, {0, 1, 2}};
    // Rows are channels and columns are components, the transpose of the layout of unmixing. The 0
    // for channel 5 in component 1 serves the zero-entry check below. The two matrices are not
    // exact inverses: unmixing row 0 times mixing column 0 gives 0.8 + 0.1 + 0.2 = 1.1, so
    // cleaning twice differs from cleaning once.
    d.mixing = {{0.8, 0.1}, {0.2, 0}, {-0.4, 0.3}};
    d.varianceShare = {0.6, 0.4};
    d.scores.resize(2);
    return d;
}

SignalTrace trace(int index, std::vector<double> samples, double rate = 100) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = "E" + std::to_string(index);
    t.sampleRate = rate;
    t.unit = "uV";
    t.samples = std::move(samples);
    return t;
}

TEST(ICARemoval, CleaningMatrixSubtractsEachRemovedComponentOnce) {
    const auto d = decomposition();
    EXPECT_EQ(icaCleaningMatrix(d, {}), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    // I - mixing column 0 x unmixing row 0; indexes -1 and 2 (the component count) are skipped.
    const std::vector<double> want = {1 - 0.8, -0.4, 0.4, -0.2, 1 - 0.1, 0.1, 0.4, 0.2, 1 - 0.2};
    const auto p = icaCleaningMatrix(d, {-1, 0, 2});
    ASSERT_EQ(p.size(), want.size());
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i], want[i], 1e-15) << i;
    // A zero mixing entry adds nothing to its row.
    const auto q = icaCleaningMatrix(d, {1});
    // Row 1 of the 3 by 3 matrix starts at index 3, and its identity values must come back
    // exactly.
    EXPECT_EQ(q[3], 0.0);
    EXPECT_EQ(q[4], 1.0);
}

TEST(ICARemoval, CleansTheDecompositionChannelsOnTheirCommonAverage) {
    const auto d = decomposition();
    // Channels 4, 5 and 6 sit at positions 2, 3 and 1, so they have to be matched by channelIndex
    // and not by position.
    const std::vector<SignalTrace> traces = {trace(9, {7, 7}), trace(6, {3, 0}), trace(4, {0, 3}),
                                             trace(5, {6, 6}), trace(4, {100, 100})};
    // Nothing removed: the three channels on their average (3 at both samples), the rest as it was.
    const auto same = icaCleanedTraces({1, d, {}}, traces);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ((*same)[0], traces[0]);
    EXPECT_EQ((*same)[1].samples, (std::vector<double>{0, -3}));
    EXPECT_EQ((*same)[2].samples, (std::vector<double>{-3, 0}));
    EXPECT_EQ((*same)[3].samples, (std::vector<double>{3, 3}));
    EXPECT_EQ((*same)[4], traces[4]);  // a second trace of channel 4 is left alone
    EXPECT_EQ((*same)[2].label, "E4");

    // Removing component 0 twice counts once: x - a0 (w0 . x) per sample, x on the average.
    const auto cleaned = icaCleanedTraces({1, d, {0, 0}}, traces);
    ASSERT_TRUE(cleaned.has_value());
    // On the average, channels 4, 5, 6 read -3, 3, 0 at sample 0 and 0, 3, -3 at sample 1, so s0 =
    // -1.5 and s1 = 3. Channel 4 then becomes -3 + 1.2 = -1.8 at sample 0.
    const double s0 = 1 * -3 + 0.5 * 3 - 0.5 * 0, s1 = 1 * 0 + 0.5 * 3 - 0.5 * -3;
    EXPECT_NEAR((*cleaned)[2].samples[0], -3 - 0.8 * s0, 1e-12);
    EXPECT_NEAR((*cleaned)[3].samples[1], 3 - 0.2 * s1, 1e-12);
    EXPECT_NEAR((*cleaned)[1].samples[1], -3 + 0.4 * s1, 1e-12);
}

TEST(ICARemoval, NotApplicableGivesNothing) {
    const auto d = decomposition();
    const std::vector<SignalTrace> good = {trace(4, {1, 2}), trace(5, {3, 4}), trace(6, {5, 6})};
    struct Case {
        const char* name;
        ICADecomposition decomposition;
        std::vector<SignalTrace> traces;
    };
    ICADecomposition damaged = d;
    damaged.mixing[1].pop_back();
    ICADecomposition wideUnmixing = d;
    wideUnmixing.unmixing[0].push_back(1);
    ICADecomposition noChannels;
    const Case cases[] = {
        {"a channel missing", d, {good[0], good[1]}},
        {"lengths differ", d, {good[0], good[1], trace(6, {5})}},
        {"rates differ", d, {good[0], good[1], trace(6, {5, 6}, 200)}},
        {"empty traces", d, {trace(4, {}), trace(5, {}), trace(6, {})}},
        {"mixing rows of the wrong length", damaged, good},
        {"unmixing rows of the wrong length", wideUnmixing, good},
        {"no channels", noChannels, good},
    };
    for (const auto& c : cases) EXPECT_FALSE(icaCleanedTraces({1, c.decomposition, {0}}, c.traces)) << c.name;
    // With a mixing row too short for the component count, the matrix is the same as when nothing
    // is removed.
    EXPECT_EQ(icaCleaningMatrix(damaged, {0}), icaCleaningMatrix(damaged, {}));
}

}  // namespace
