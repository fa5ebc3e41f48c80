/*
 * Checks that subtracting a shared reference from a set of traces gives the right samples, labels
 * and units, and that a set which cannot be referenced as a whole gives an empty result, not a
 * partial one. The tests build short traces whose results can be worked out by hand. The reference
 * is the mean of all traces, the mean of chosen ones, or an array passed in directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "signal/Rereference.h"
#include "signal/TraceFixtures.h"

namespace nevo {
namespace {

using testing::labelsOf;
using testing::makeTrace;
using Samples = std::vector<double>;

TEST(CommonAverageRereference, SubtractsTheMeanOfAllTraces) {
    // The mean is (1 + 3) / 2 = 2 at every sample, which leaves -1 and 1. Index 3 in second place
    // shows that a trace keeps its own channel index, not its position.
    const std::vector<SignalTrace> input = {makeTrace(0, "Fp1", "uV", {1, 1, 1}),
                                            makeTrace(3, "Cz", "uV", {3, 3, 3})};
    const auto out = commonAverageRereference(input);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(labelsOf(out), (std::vector<std::string>{"Fp1-Avg", "Cz-Avg"}));
    EXPECT_EQ(out[0].samples, (Samples{-1, -1, -1}));
    EXPECT_EQ(out[1].samples, (Samples{1, 1, 1}));
    // Only samples and label change; the identity key still finds the raw trace.
    EXPECT_EQ(out[1].id(), input[1].id());
    EXPECT_EQ(out[1].channelIndex, 3);
    EXPECT_EQ(out[1].firstSampleIndex, 0);
}

TEST(CommonAverageRereference, ConvertsToMicrovoltsFirst) {
    const auto out =
        commonAverageRereference({makeTrace(0, "A", "mV", {0.002, 0.004}), makeTrace(1, "B", "uV", {0, 0}),
                                  makeTrace(2, "C", "V", {0, 0})});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].unit, "uV");
    EXPECT_EQ(out[0].originalUnit, "mV");
    EXPECT_EQ(out[0].unitScaleToMicrovolts, 1000.0);
    // 0.004 mV is 4 uV and the other traces are 0, so the mean is 4/3.
    EXPECT_NEAR(out[0].samples[1], 4.0 - 4.0 / 3.0, 1e-12);
    EXPECT_NEAR(out[2].samples[1], -4.0 / 3.0, 1e-12);
}

TEST(Rereference, RefusesWhatCannotRunAsAWhole) {
    const auto a = makeTrace(0, "A", "uV", {1, 2});
    const auto b = makeTrace(1, "B", "uV", {3, 4});
    const auto late = makeTrace(2, "R", "uV", {0, 0}, 256, 1.0);
    const auto status = makeTrace(3, "Status", "", {0, 1});
    const auto broken = makeTrace(4, "N", "uV", {std::nan(""), 0});
    const auto shorter = makeTrace(5, "S", "uV", {1});
    EXPECT_TRUE(commonAverageRereference({a}).empty());
    EXPECT_TRUE(commonAverageRereference({}).empty());
    EXPECT_TRUE(commonAverageRereference({a, status}).empty());
    EXPECT_TRUE(commonAverageRereference({a, broken}).empty());
    EXPECT_TRUE(commonAverageRereference({a, shorter}).empty());
    EXPECT_TRUE(rereferenceToMean({a, b}, {}).empty());
    EXPECT_TRUE(rereferenceToMean({a, b}, {late}).empty());
    // The unusable trace is a target here and the reference is good; a is still not returned on
    // its own.
    EXPECT_TRUE(rereferenceToMean({a, status}, {b}).empty());
    EXPECT_TRUE(rereferenceToMean({a, b}, {broken}).empty());
}

TEST(Rereference, MeanOfSelectedChannelsIncludesTheReferencesThemselves) {
    const std::vector<SignalTrace> traces = {makeTrace(0, "C3", "uV", {10, 20}),
                                             makeTrace(1, "A1", "uV", {2, 4}),
                                             makeTrace(2, "A2", "mV", {0.004, 0.008})};
    // A2 counts as {4, 8} uV, so the reference is {3, 6}: C3 gives 10 - 3 = 7 and 20 - 6 = 14.
    const auto out = rereferenceToMean(traces, {traces[1], traces[2]});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(labelsOf(out), (std::vector<std::string>{"C3-Ref", "A1-Ref", "A2-Ref"}));
    EXPECT_EQ(out[0].samples, (Samples{7, 14}));
    EXPECT_EQ(out[1].samples, (Samples{-1, -2}));
    EXPECT_EQ(out[2].samples, (Samples{1, 2}));
    EXPECT_EQ(out[2].unit, "uV");
}

TEST(Rereference, SubtractReferenceEmptiesMismatchedTraces) {
    auto derived = makeTrace(0, "X", "uV", {5, 6});
    derived.derivedChannelID = "PAIR";
    // Y has three samples against the reference's two: it keeps its place and gets the new label,
    // but its samples are dropped.
    const auto out = subtractReference({derived, makeTrace(1, "Y", "uV", {1, 2, 3})}, {1, 1}, "-Ref");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].samples, (Samples{4, 5}));
    EXPECT_EQ(out[0].id(), "PAIR");
    EXPECT_EQ(out[1].label, "Y-Ref");
    EXPECT_TRUE(out[1].samples.empty());
}

}  // namespace
}  // namespace nevo
