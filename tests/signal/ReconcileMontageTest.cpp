#include <gtest/gtest.h>

#include <optional>

#include "signal/Montage.h"

namespace nevo {
namespace {

using Indexes = std::vector<std::int64_t>;

EDFChannel channel(std::int64_t index, std::string label, std::string unit = "uV") {
    EDFChannel c;
    c.id = Uuid::random();
    c.index = index;
    c.label = std::move(label);
    c.physicalDimension = std::move(unit);
    c.physicalMin = -3200;
    c.physicalMax = 3200;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    c.samplesPerDataRecord = 256;
    c.sampleRate = 256;
    return c;
}

// Fp1, F7, T3, a flat (invalid) channel, the annotation signal, a status channel, ECG in mV and
// a percentage.
std::vector<EDFChannel> recording() {
    std::vector<EDFChannel> c = {channel(0, "Fp1"),
                                 channel(1, "F7"),
                                 channel(2, "T3"),
                                 channel(3, "Flat"),
                                 channel(4, "EDF Annotations", ""),
                                 channel(5, "Status", ""),
                                 channel(6, "ECG", "mV"),
                                 channel(7, "SpO2", "%")};
    c[3].physicalMax = c[3].physicalMin;
    c[4].isAnnotationChannel = true;
    c[5].isTriggerStatusChannel = true;
    return c;
}

MontagePreset preset(MontageMode mode) {
    MontagePreset p;
    p.id = Uuid::random();
    p.name = "Stored";
    p.mode = mode;
    p.createdAt = Timestamp::fromUnixSeconds(1'600'000'000);
    p.updatedAt = p.createdAt;
    return p;
}

BipolarPair pair(std::int64_t first, std::int64_t second, std::string label, std::int64_t order) {
    return BipolarPair{Uuid::random(), first, second, std::move(label), order};
}

TEST(ReconcileMontagePreset, AbsentStaysAbsentPresentGetsANewDate) {
    EXPECT_EQ(reconcileMontagePreset(std::nullopt, {0, 1}, recording()), std::nullopt);
    const MontagePreset stored = preset(MontageMode::original);
    const auto out = reconcileMontagePreset(stored, {0, 1}, recording());
    ASSERT_TRUE(out);
    EXPECT_GT(out->updatedAt, stored.updatedAt);
    MontagePreset expected = stored;
    expected.selectedChannelIndexes = {0, 1};
    expected.updatedAt = out->updatedAt;
    EXPECT_EQ(*out, expected);
}

TEST(ReconcileMontagePreset, SelectionKeepsValidChannelsInItsOwnOrder) {
    MontagePreset stored = preset(MontageMode::referential);
    stored.referenceChannelIndex = 1;
    stored.bipolarPairs = {pair(0, 1, "Fp1-F7", 0)};
    // Only the annotation channel and the flat channel: nothing is left.
    const auto emptied = reconcileMontagePreset(stored, {4, 3}, recording());
    ASSERT_TRUE(emptied);
    EXPECT_TRUE(emptied->selectedChannelIndexes.empty());
    EXPECT_EQ(emptied->referenceChannelIndex, std::nullopt);
    EXPECT_TRUE(emptied->bipolarPairs.empty());

    const auto kept =
        reconcileMontagePreset(preset(MontageMode::averageReference), {7, 2, 3, 0, 5, 42}, recording());
    EXPECT_EQ(kept->selectedChannelIndexes, (Indexes{7, 2, 0, 5}));
    // Without channels the selection stays as given.
    EXPECT_EQ(reconcileMontagePreset(preset(MontageMode::original), {9, 3}, {})->selectedChannelIndexes,
              (Indexes{9, 3}));
}

TEST(ReconcileMontagePreset, ReferentialReference) {
    struct Case {
        std::string name;
        std::int64_t reference;
        bool hide;
        Indexes selection;
        std::vector<EDFChannel> channels;
        std::int64_t expectedReference;
        bool expectedHide;
    };
    const std::vector<Case> cases = {
        {"invalid reference becomes the first selected channel", 3, false, {2, 0}, recording(), 2, false},
        {"unknown reference becomes the first selected channel", 99, true, {2, 0}, recording(), 2, true},
        {"valid reference outside the selection is hidden", 1, false, {0, 2}, recording(), 1, true},
        {"selected reference keeps its row", 1, false, {0, 1}, recording(), 1, false},
        {"without channels an unselected reference is hidden", 3, false, {0}, {}, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MontagePreset stored = preset(MontageMode::referential);
        stored.referenceChannelIndex = c.reference;
        stored.hideReferenceChannel = c.hide;
        const auto out = reconcileMontagePreset(stored, c.selection, c.channels);
        EXPECT_EQ(out->referenceChannelIndex, c.expectedReference);
        EXPECT_EQ(out->hideReferenceChannel, c.expectedHide);
    }
}

TEST(ReconcileMontagePreset, BipolarPairsFollowTheSelection) {
    MontagePreset stored = preset(MontageMode::bipolar);
    stored.bipolarPairs = {pair(1, 2, "F7-T3", 7), pair(0, 1, "Fp1-F7", 3), pair(0, 6, "Fp1-ECG", 1),
                           pair(0, 5, "Fp1-Status", 0)};
    // Surviving pairs are kept, sorted by order and renumbered; ECG (mV) counts as a voltage.
    const auto kept = reconcileMontagePreset(stored, {0, 1, 2, 5, 6}, recording());
    ASSERT_EQ(kept->bipolarPairs.size(), 3u);
    EXPECT_EQ(kept->bipolarPairs[0].outputLabel, "Fp1-ECG");
    EXPECT_EQ(kept->bipolarPairs[1].outputLabel, "Fp1-F7");
    EXPECT_EQ(kept->bipolarPairs[2].outputLabel, "F7-T3");
    EXPECT_EQ(kept->bipolarPairs[2].id, stored.bipolarPairs[0].id);
    for (std::int64_t i = 0; i < 3; ++i) EXPECT_EQ(kept->bipolarPairs[static_cast<std::size_t>(i)].order, i);

    // None survives: new pairs from the selected eligible channels, numbered from 0.
    MontagePreset stale = stored;
    stale.bipolarPairs = {stored.bipolarPairs[2], stored.bipolarPairs[3]};
    const auto fresh = reconcileMontagePreset(stale, {1, 2, 0, 5, 7}, recording());
    ASSERT_EQ(fresh->bipolarPairs.size(), 2u);
    EXPECT_EQ(fresh->bipolarPairs[0].outputLabel, "Fp1-F7");
    EXPECT_EQ(fresh->bipolarPairs[1].outputLabel, "F7-T3");
    EXPECT_EQ(fresh->bipolarPairs[0].order, 0);
    EXPECT_EQ(fresh->bipolarPairs[1].order, 1);
    EXPECT_EQ(fresh->bipolarPairs[1].firstChannelIndex, 1);
    EXPECT_EQ(fresh->bipolarPairs[1].secondChannelIndex, 2);

    // Nothing eligible is selected: the (empty) kept list stays.
    EXPECT_TRUE(reconcileMontagePreset(stale, {5, 7}, recording())->bipolarPairs.empty());
    // Without channels the pairs only have to be selected.
    const auto blind = reconcileMontagePreset(stored, {0, 5}, {});
    ASSERT_EQ(blind->bipolarPairs.size(), 1u);
    EXPECT_EQ(blind->bipolarPairs[0].outputLabel, "Fp1-Status");
    EXPECT_EQ(blind->bipolarPairs[0].order, 0);
}

}  // namespace
}  // namespace nevo
