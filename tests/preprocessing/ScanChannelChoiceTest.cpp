/*
 * Checks which channels of a recording are chosen for a scan and which bad ones can be rebuilt
 * from their neighbours. The helpers make channel headers and electrode positions in memory, so no
 * file is read. The choice drops unsuitable channels, groups the rest by sample rate and explains
 * in notes what was left out, while the rebuild plan works on labels, marked indexes and places on
 * the head.
 */
#include "preprocessing/ScanChannelChoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace nevo;

namespace {

EDFChannel channel(std::int64_t index, std::string label, double rate = 256, std::string unit = "uV") {
    EDFChannel c;
    c.index = index;
    c.label = std::move(label);
    c.physicalDimension = std::move(unit);
    c.physicalMin = -3200;
    c.physicalMax = 3200;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    c.sampleRate = rate;
    return c;
}

const char* const kTen[] = {"Fp1", "Fp2", "F3", "F4", "C3", "C4", "P3", "P4", "O1", "O2"};

// Labels repeat after ten channels. The first index can be shifted so that two groups in one list
// do not share indexes.
std::vector<EDFChannel> scalp(int count, double rate = 256, std::int64_t first = 0) {
    std::vector<EDFChannel> out;
    for (int i = 0; i < count; ++i) out.push_back(channel(first + i, kTen[i % 10], rate));
    return out;
}

TEST(ScanChannelChoice, ChoosesTheLargestRateGroupAndNotesTheRest) {
    auto channels = scalp(8);
    EDFChannel annotation = channel(20, "EDF Annotations", 256, "");
    annotation.isAnnotationChannel = true;
    EDFChannel flat = channel(21, "Cz");
    // Equal physical limits leave the channel without a range. Like the annotation channel, it is
    // dropped without a note.
    flat.physicalMax = flat.physicalMin;
    EDFChannel trigger = channel(22, "Status", 256, "V");
    // The unit is V, yet the expected note says that it is not a voltage unit, so the trigger flag
    // decides here and not the unit text.
    trigger.isTriggerStatusChannel = true;
    for (const auto& c : {annotation, flat, trigger, channel(23, "EOG left"), channel(24, "Pz", 250.5),
                          channel(25, "Resp", 256, "mmHg")})
        channels.push_back(c);
    const auto choice = scanChannels(channels, nullptr);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->channelIndexes, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(choice->sampleRate, 256);
    // Notes on unit and type come first, in channel order; those on the sample rate follow. That
    // puts Pz last although it stands before Resp in the list.
    EXPECT_EQ(choice->notes,
              (std::vector<std::string>{"Status: not in a voltage unit", "EOG left: not a scalp channel",
                                        "Resp: not in a voltage unit", "Pz: sampled at 250.50 Hz"}));
    EXPECT_EQ(choice->positions.size(), 8u);
    EXPECT_EQ(usableScalpChannelCount(channels), 8);

    // Seven at the common rate are not enough; the count still tells how many there are.
    const auto seven = scalp(7);
    EXPECT_FALSE(scanChannels(seven, nullptr));
    EXPECT_EQ(usableScalpChannelCount(seven), 7);
    EXPECT_EQ(usableScalpChannelCount({}), 0);

    // Equal groups: the higher rate wins, the other rate's channels are noted as whole numbers.
    auto both = scalp(8, 256);
    // Both groups have eight channels, so size cannot decide. The indexes start at 10 to keep them
    // apart from the first group.
    for (const auto& c : scalp(8, 512, 10)) both.push_back(c);
    const auto higher = scanChannels(both, nullptr);
    ASSERT_TRUE(higher.has_value());
    EXPECT_EQ(higher->sampleRate, 512);
    EXPECT_EQ(higher->notes.front(), "Fp1: sampled at 256 Hz");
    EXPECT_EQ(higher->notes.size(), 8u);
    EXPECT_EQ(groupBySampleRate(both).at(256).size(), 8u);

    // Numbered cap labels without a layout: no positions.
    std::vector<EDFChannel> numbered;
    for (int i = 0; i < 32; ++i) numbered.push_back(channel(i, "A" + std::to_string(i + 1)));
    const auto abc = scanChannels(numbered, nullptr);
    ASSERT_TRUE(abc.has_value());
    EXPECT_TRUE(abc->positions.empty());
}

TEST(ScanChannelChoice, RebuildPlanNeedsThreeGoodNeighboursAndAtMostAFifthMarked) {
    std::vector<std::pair<std::int64_t, std::string>> ten;
    for (int i = 0; i < 10; ++i) ten.emplace_back(i, kTen[i]);
    EXPECT_EQ(planChannelRebuild(ten, {}, nullptr), ChannelRebuildPlan{});
    // Three of ten is 30 %, over the limit of a fifth. The plan is refused as a whole, without
    // notes on single channels.
    const auto refused = planChannelRebuild(ten, {0, 1, 2}, nullptr);
    EXPECT_EQ(refused.refusal, "3 of 10 channels are bad, more than 20%, so none is rebuilt");
    EXPECT_TRUE(refused.notes.empty());
    EXPECT_TRUE(refused.rebuildable.empty());

    // Exactly three good places within 0.8 (40 degrees away, a chord of 0.68; the
    // others lie 90 degrees or more away) make a channel
    // rebuildable, two do not.
    const double in = 40 * std::numbers::pi / 180;
    RecordingElectrodeLayout placed;
    // Places an electrode on the unit sphere, theta radians from the pole and phi around it. A
    // pole of -1 mirrors it to the lower half, which keeps the two clusters far apart.
    const auto at = [&](int i, double theta, double phi, double pole) {
        placed.positions.push_back({"L" + std::to_string(i), std::sin(theta) * std::cos(phi),
                                    std::sin(theta) * std::sin(phi), pole * std::cos(theta), std::nullopt});
    };
    at(0, 0, 0, 1);
    for (int i = 1; i <= 3; ++i) at(i, in, 2.0 * i, 1);
    at(4, 0, 0, -1);
    for (int i = 5; i <= 6; ++i) at(i, in, 2.0 * i, -1);
    for (int i = 7; i <= 9; ++i) at(i, std::numbers::pi / 2, 2.0 * i, 1);
    std::vector<std::pair<std::int64_t, std::string>> labels;
    for (int i = 0; i < 10; ++i) labels.emplace_back(i, "L" + std::to_string(i));
    // Two marked channels of ten are exactly a fifth, which is still allowed. L0 has L1, L2 and L3
    // close by, while L4 has just L5 and L6.
    const auto plan = planChannelRebuild(labels, {0, 4}, &placed);
    EXPECT_EQ(plan.rebuildable, std::vector<std::int64_t>{0});
    EXPECT_EQ(plan.notes, std::vector<std::string>{"L4: fewer than 3 good channels near it"});
    EXPECT_FALSE(plan.refusal);

    RecordingElectrodeLayout layout;
    layout.positions = {{"Fp1", 0, 1, 0, std::nullopt}};
    // Index 4 is C3, and the layout places Fp1 alone, so there is no position from which to look
    // for neighbours.
    const auto unknown = planChannelRebuild(ten, {4}, &layout);
    EXPECT_EQ(unknown.notes, std::vector<std::string>{"C3: its place on the head is not known"});
}

}  // namespace
