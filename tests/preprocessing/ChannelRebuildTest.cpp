/*
 * Checks the rebuilding of bad channels from good ones by spherical spline weights. Labels are
 * first placed on a unit sphere, from the recording's layout or from standard names; the weights
 * follow from these places, and a rebuilt channel is the weighted sum of its good neighbours. The
 * tests take these steps in that order and then cover the channels that cannot be rebuilt and the
 * notes that report them.
 */
#include "preprocessing/ChannelRebuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

using namespace nevo;

namespace {

// Adds a ramp whose slope grows with the index: channel 2 with value 3 gives 3, 3.3, 3.6 and so
// on. Channels thus differ in shape as well as in level, and a weight applied to the wrong source
// shows up.
SignalTrace trace(int index, std::string label, double value, double rate = 256, std::size_t n = 8) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = std::move(label);
    t.sampleRate = rate;
    t.unit = "uV";
    t.samples.assign(n, value);
    for (std::size_t i = 0; i < n; ++i) t.samples[i] += 0.1 * static_cast<double>(i * (index + 1));
    return t;
}

// Each trace's index equals its place in the list, which lets tests use one number for both.
std::vector<SignalTrace> montage() {
    return {trace(0, "Fp1", 1), trace(1, "Fp2", 2), trace(2, "C3", 3), trace(3, "C4", 4),
            trace(4, "Cz", 5),  trace(5, "O1", 6),  trace(6, "O2", 7)};
}

TEST(ChannelRebuild, SplineWeightsSumToOneAndNeedThreeSources) {
    const std::vector<UnitPosition> sources = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}};
    // Makes the target (s, s, s) a vector of length 1, as the places are points on the unit
    // sphere.
    const double s = 1 / std::sqrt(3.0);
    const auto w = splineWeights(sources, {{s, s, s}, {0, 0, 1}});
    ASSERT_TRUE(w.has_value());
    ASSERT_EQ(w->size(), 2u);
    // One row per target and one weight per source. A sum of 1 means that a value shared by all
    // sources passes through unchanged.
    for (const auto& row : *w) EXPECT_NEAR(std::accumulate(row.begin(), row.end(), 0.0), 1.0, 1e-12);
    // At a source, nearly that source alone (the 1e-5 smoothing keeps it from being exact).
    EXPECT_NEAR((*w)[1][2], 1.0, 1e-3);
    // Two sources are too few, and the result is empty instead of a poor fit.
    EXPECT_FALSE(splineWeights({{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}}).has_value());
}

TEST(ChannelRebuild, PlacesLabelsByLayoutOrStandardNames) {
    RecordingElectrodeLayout layout;
    layout.positions = {{"C3", -2, 0, 0, std::nullopt}, {"EOG1", 0, 3, 0, std::nullopt}};
    // The layout's point (-2, 0, 0) is scaled to length 1. Layout coordinates therefore need no
    // particular unit.
    EXPECT_EQ(scalpUnitPosition("C3", &layout, true), (UnitPosition{-1, 0, 0}));
    EXPECT_FALSE(scalpUnitPosition("EOG1", &layout, true));  // an auxiliary channel
    EXPECT_FALSE(scalpUnitPosition("Cz", &layout, true));    // not in the layout: no table fallback
    const auto cz = scalpUnitPosition("Cz", nullptr, true);
    ASSERT_TRUE(cz.has_value());
    EXPECT_NEAR((*cz)[2], 1.0, 1e-9);
    // The last argument allows the lookup by standard name; with neither a layout nor that
    // permission, even Cz has no place.
    EXPECT_FALSE(scalpUnitPosition("Cz", nullptr, false));
    EXPECT_FALSE(scalpUnitPosition("Banana", nullptr, true));
}

TEST(ChannelRebuild, RebuildsChosenBadChannelsAndNotesTheOthers) {
    const auto traces = montage();
    struct Case {
        const char* name;
        std::set<std::int64_t> bad;
        std::vector<std::int64_t> rebuild;
        std::vector<std::int64_t> outIndexes;
        std::vector<std::string> notes;
    };
    // A good channel listed for rebuilding is passed through as it is, with no note. A bad channel
    // that is not listed is left out of the result: with 2 bad and 5 listed, 2 disappears and 5
    // stays.
    const Case cases[] = {
        {"no bad channel", {}, {2}, {0, 1, 2, 3, 4, 5, 6}, {}},
        {"bad but not chosen", {2}, {5}, {0, 1, 3, 4, 5, 6}, {}},
        {"two rebuilt",
         {2, 3},
         {2, 3},
         {0, 1, 2, 3, 4, 5, 6},
         {"Interpolated from the good channels: C3, C4."}},
    };
    for (const auto& c : cases) {
        const auto r = interpolateBadChannels(traces, c.bad, c.rebuild, nullptr);
        std::vector<std::int64_t> indexes;
        for (const auto& t : r.traces) indexes.push_back(t.channelIndex);
        EXPECT_EQ(indexes, c.outIndexes) << c.name;
        EXPECT_EQ(r.notes, c.notes) << c.name;
    }
    const auto none = interpolateBadChannels(traces, {}, {}, nullptr);
    // With nothing bad, the traces must come back equal in every compared field.
    EXPECT_EQ(none.traces, traces);

    // A rebuilt channel is the weighted sum of the five good ones (never the other bad channel);
    // only its samples change.
    const auto r = interpolateBadChannels(traces, {2, 3}, {2, 3}, nullptr);
    // Works out the expected samples independently, from the same placement and weight functions.
    std::vector<UnitPosition> places;
    for (const char* label : {"Fp1", "Fp2", "Cz", "O1", "O2"})
        places.push_back(*scalpUnitPosition(label, nullptr, true));
    const auto w = splineWeights(places, {*scalpUnitPosition("C3", nullptr, true)});
    ASSERT_TRUE(w.has_value());
    // These rows must stand in the same order as the labels above, because weight j belongs to
    // place j.
    const int good[] = {0, 1, 4, 5, 6};
    for (std::size_t i = 0; i < 8; ++i) {
        double want = 0;
        for (std::size_t j = 0; j < 5; ++j)
            want += (*w)[0][j] * traces[static_cast<std::size_t>(good[j])].samples[i];
        EXPECT_NEAR(r.traces[2].samples[i], want, 1e-12);
    }
    EXPECT_EQ(r.traces[2].label, "C3");
    EXPECT_EQ(r.traces[2].unit, "uV");
}

TEST(ChannelRebuild, FailureNotesComeBeforeTheSummary) {
    auto traces = montage();
    // C4 on another grid: only the bad C3 shares it, so it has no good neighbours.
    traces[3] = trace(3, "C4", 4, 512, 16);
    traces.push_back(trace(7, "EOG left", 0));
    RecordingElectrodeLayout layout;
    for (const char* label : {"Fp1", "Fp2", "C3", "C4", "Cz", "O1", "O2"}) {
        // Copies the standard places into an explicit layout, so the scalp channels can be found
        // while a layout is in use.
        const auto p = *scalpUnitPosition(label, nullptr, true);
        layout.positions.push_back({label, p[0], p[1], p[2], std::nullopt});
    }
    // The layout does give this channel a point, but it is an auxiliary channel and is still
    // treated as having no place on the head.
    layout.positions.push_back({"EOG left", 0, 1, 0, std::nullopt});
    // The channels are asked for as 7, 3, 2, yet the notes follow channel order, with C4 (3)
    // before EOG left (7) and the summary of successes last.
    const auto r = interpolateBadChannels(traces, {2, 3, 7}, {7, 3, 2}, &layout);
    EXPECT_EQ(r.notes,
              (std::vector<std::string>{"C4 was not rebuilt: too few good channels share its time grid.",
                                        "EOG left was not rebuilt: its place on the head is not known.",
                                        "Interpolated from the good channels: C3."}));
    // Of eight traces, the two bad ones that could not be rebuilt are removed, and C3 stays with
    // its new samples.
    ASSERT_EQ(r.traces.size(), 6u);

    // Neighbours that all carry one constant give that constant.
    std::vector<SignalTrace> flat;
    for (const auto& t : montage()) {
        auto copy = t;
        std::fill(copy.samples.begin(), copy.samples.end(), 12.5);
        flat.push_back(copy);
    }
    // The weights sum to 1, so 12.5 in each neighbour must give 12.5 in Cz, whatever the single
    // weights are.
    const auto rebuilt = interpolateBadChannels(flat, {4}, {4}, nullptr);
    for (const double v : rebuilt.traces[4].samples) EXPECT_NEAR(v, 12.5, 1e-9);
}

}  // namespace
