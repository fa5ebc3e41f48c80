/*
 * Checks how a list of channel labels is sorted into groups for display: by side of the head for
 * scalp names, by electrode shaft for names such as LA1, or not at all. The first test compares
 * whole results of group(); the second checks the label rules beneath it, the shaft name and the
 * left-right position.
 */
#include "preprocessing/ChannelGrouping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nevo;
namespace G = nevo::ChannelGrouping;

namespace {

using Members = std::vector<std::int64_t>;

TEST(ChannelGrouping, GroupsByHemisphereByShaftOrNotAtAll) {
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        G::Result result;
    };
    // Group members and the final list of ungrouped channels are positions in the label list, not
    // channel indexes. Fp1-Fp2 lies between its two electrodes and so goes to the midline, while
    // Fp1-F7 has both on the left. In the last case with labels, LA has a single contact and is
    // not kept, which leaves one shaft and so no grouping.
    const Case cases[] = {
        {"scalp names",
         {"Fp1", "Fp2", "Fz", "C3", "C4"},
         {G::Kind::hemisphere,
          {{"left", "Left hemisphere", {0, 3}},
           {"right", "Right hemisphere", {1, 4}},
           {"midline", "Midline", {2}}},
          {}}},
        {"bipolar pairs and an unknown label",
         {"Fp1-Fp2", "Fp1-F7", "Banana"},
         {G::Kind::hemisphere, {{"left", "Left hemisphere", {1}}, {"midline", "Midline", {0}}}, {2}}},
        {"shafts with a never-shaft prefix",
         {"LA1", "LA2", "LA3", "LH1", "LH2", "EKG1-EKG2"},
         {G::Kind::shaft, {{"shaft-LA", "LA", {0, 1, 2}}, {"shaft-LH", "LH", {3, 4}}}, {5}}},
        {"two scalp names of five fall to the shaft rule",
         {"Fp1", "C3", "X'1", "X'2", "EEG LB1", "LB2"},
         {G::Kind::shaft, {{"shaft-X'", "X'", {2, 3}}, {"shaft-LB", "LB", {4, 5}}}, {0, 1}}},
        {"one kept shaft is not enough", {"LA1", "HC1", "HC2", "HC3"}, {G::Kind::none, {}, {0, 1, 2, 3}}},
        {"no labels", {}, {G::Kind::none, {}, {}}},
    };
    for (const auto& c : cases) EXPECT_EQ(G::group(c.labels), c.result) << c.name;
}

TEST(ChannelGrouping, ShaftNamesAndLateralPositions) {
    struct Case {
        const char* label;
        std::optional<std::string> shaft;
    };
    // A shaft name is what stands before the closing digits, so LA1a and a bare LA have none. A
    // pair on one shaft counts as that shaft, and eog2 and Resp1 are refused although they have
    // the right form.
    for (const Case& c : {Case{"LAH12", "LAH"}, Case{"  EEG LA1 ", "LA"}, Case{"A'1", "A'"},
                          Case{"LA1-LA2", "LA"}, Case{"LA1a", std::nullopt}, Case{"1LA", std::nullopt},
                          Case{"LA", std::nullopt}, Case{"eog2", std::nullopt}, Case{"Resp1", std::nullopt}})
        EXPECT_EQ(G::shaftName(c.label), c.shaft) << c.label;
    ASSERT_TRUE(G::lateralPosition("C3").has_value());
    EXPECT_LT(*G::lateralPosition("C3"), 0);
    EXPECT_GT(*G::lateralPosition("T8"), 0);
    // The two sides cancel out, so a pair across the head counts as central. Left is negative and
    // right positive.
    EXPECT_NEAR(*G::lateralPosition("Fp1-Fp2"), 0, 1e-12);
    EXPECT_FALSE(G::lateralPosition("C3-C4-Cz"));
    EXPECT_FALSE(G::lateralPosition("Banana"));
    EXPECT_EQ(G::kindFromRaw("shaft"), G::Kind::shaft);
    // Raw names must match in case.
    EXPECT_FALSE(G::kindFromRaw("Shaft"));
}

}  // namespace
