/*
 * Tests how a stored montage preset is fitted to a channel selection and to the channels a
 * recording really has. Each table row gives a preset, a selection and a channel list, followed by
 * the selection, reference, hiding flag and pairs expected back from reconcileMontagePreset. One
 * loop runs the table and also checks that pair ids show whether pairs were kept or made anew, and
 * that id, mode and creation date survive. An empty channel list is a case of its own, in which
 * there is nothing to test the selection against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "signal/Montage.h"

namespace nevo {
namespace {

using Indexes = std::vector<std::int64_t>;

// Gives a channel with real physical and digital ranges, so it counts as valid until a test spoils
// one of them.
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
    // Each index equals its place in the list, so c[3] below is the channel with index 3. Keep it
    // that way when adding channels.
    std::vector<EDFChannel> c = {channel(0, "Fp1"),
                                 channel(1, "F7"),
                                 channel(2, "T3"),
                                 channel(3, "Flat"),
                                 channel(4, "EDF Annotations", ""),
                                 channel(5, "Status", ""),
                                 channel(6, "ECG", "mV"),
                                 channel(7, "SpO2", "%")};
    // Equal physical limits leave no range to scale to, which is what makes this channel invalid.
    c[3].physicalMax = c[3].physicalMin;
    c[4].isAnnotationChannel = true;
    // A status channel stays a valid choice for the selection but cannot be part of a bipolar
    // pair, as the cases below expect.
    c[5].isTriggerStatusChannel = true;
    return c;
}

MontagePreset preset(MontageMode mode) {
    MontagePreset p;
    p.id = Uuid::random();
    p.name = "Stored";
    p.mode = mode;
    // A fixed moment in the past, so the date set by the function under test is later and the
    // comparison at the end of the loop holds.
    p.createdAt = Timestamp::fromUnixSeconds(1'600'000'000);
    p.updatedAt = p.createdAt;
    return p;
}

BipolarPair pair(std::int64_t first, std::int64_t second, std::string label, std::int64_t order) {
    return BipolarPair{Uuid::random(), first, second, std::move(label), order};
}

// Sets the reference and the hiding flag for whatever mode is given, so a case can start from a
// stored flag that must be kept or changed.
MontagePreset with(MontageMode mode, std::optional<std::int64_t> reference, bool hide,
                   std::vector<BipolarPair> pairs = {}) {
    MontagePreset p = preset(mode);
    p.referenceChannelIndex = reference;
    p.hideReferenceChannel = hide;
    p.bipolarPairs = std::move(pairs);
    return p;
}

// Stored pairs of the bipolar cases, given out of order.
const std::vector<BipolarPair>& storedPairs() {
    // The static list is built once, so the random ids stay the same however often it is asked
    // for. The orders 7, 3, 1, 0 run against the list and have gaps, which makes both sorting and
    // renumbering visible.
    static const std::vector<BipolarPair> pairs = {pair(1, 2, "F7-T3", 7), pair(0, 1, "Fp1-F7", 3),
                                                   pair(0, 6, "Fp1-ECG", 1), pair(0, 5, "Fp1-Status", 0)};
    return pairs;
}

using PairRow = std::tuple<std::int64_t, std::int64_t, std::string>;  // first, second, label

// The first members after the name are the input and the rest is the expected result. In the table
// an empty channel list means that the channels are not known, not that the recording has none to
// offer.
struct ReconcileCase {
    std::string name;
    MontagePreset stored;
    Indexes selection;
    std::vector<EDFChannel> channels;
    Indexes selected;
    std::optional<std::int64_t> reference;
    bool hide;
    std::vector<PairRow> pairs;  // in their new order 0, 1, 2 ...
    // Compared with the pair ids: kept pairs have the id of a stored one, generated pairs do not.
    // It has no effect when no pairs are expected.
    bool freshPairs = false;     // generated afresh rather than kept
};

TEST(ReconcileMontagePreset, EveryDocumentedCase) {
    const auto& stored = storedPairs();
    // In the case that keeps pairs, Fp1-Status goes because a status channel is no voltage, and
    // the orders 1, 3, 7 become 0, 1, 2. In the case that generates them, the selection 1, 2, 0
    // still gives Fp1-F7 and F7-T3, so neighbours are taken in recording order. From the selection
    // 7, 2, 3, 0, 5, 42 the flat channel 3 and the unknown 42 are dropped, and the rest keeps the
    // user's order.
    const std::vector<ReconcileCase> cases = {
        {"only an annotation and a flat channel selected: nothing is left",
         with(MontageMode::referential, 1, false, {pair(0, 1, "Fp1-F7", 0)}),
         {4, 3},
         recording(),
         {},
         std::nullopt,
         false,
         {}},
        {"empty bipolar selection drops the pairs",
         with(MontageMode::bipolar, std::nullopt, false, stored),
         {},
         recording(),
         {},
         std::nullopt,
         false,
         {}},
        {"selection keeps valid channels in its own order",
         with(MontageMode::averageReference, 2, false),
         {7, 2, 3, 0, 5, 42},
         recording(),
         {7, 2, 0, 5},
         2,
         false,
         {}},
        {"without channels the selection stays as given",
         with(MontageMode::original, std::nullopt, false),
         {9, 3},
         {},
         {9, 3},
         std::nullopt,
         false,
         {}},
        {"invalid reference becomes the first selected channel",
         with(MontageMode::referential, 3, false),
         {2, 0},
         recording(),
         {2, 0},
         2,
         false,
         {}},
        {"unknown reference becomes the first selected channel, hiding untouched",
         with(MontageMode::referential, 99, true),
         {2, 0},
         recording(),
         {2, 0},
         2,
         true,
         {}},
        {"valid reference outside the selection is hidden",
         with(MontageMode::referential, 1, false),
         {0, 2},
         recording(),
         {0, 2},
         1,
         true,
         {}},
        {"selected reference keeps its row",
         with(MontageMode::referential, 1, false),
         {0, 1},
         recording(),
         {0, 1},
         1,
         false,
         {}},
        {"without channels an unselected reference is hidden",
         with(MontageMode::referential, 3, false),
         {0},
         {},
         {0},
         3,
         true,
         {}},
        {"surviving pairs kept, sorted by order and renumbered; mV counts as a voltage",
         with(MontageMode::bipolar, std::nullopt, false, stored),
         {0, 1, 2, 5, 6},
         recording(),
         {0, 1, 2, 5, 6},
         std::nullopt,
         false,
         {{0, 6, "Fp1-ECG"}, {0, 1, "Fp1-F7"}, {1, 2, "F7-T3"}}},
        {"no pair survives: generated afresh from the selected eligible channels",
         with(MontageMode::bipolar, std::nullopt, false, {stored[2], stored[3]}),
         {1, 2, 0, 5, 7},
         recording(),
         {1, 2, 0, 5, 7},
         std::nullopt,
         false,
         {{0, 1, "Fp1-F7"}, {1, 2, "F7-T3"}},
         true},
        {"nothing eligible selected: no pairs",
         with(MontageMode::bipolar, std::nullopt, false, {stored[3]}),
         {5, 7},
         recording(),
         {5, 7},
         std::nullopt,
         false,
         {}},
        {"without channels the pairs only have to be selected",
         with(MontageMode::bipolar, std::nullopt, false, stored),
         {0, 5},
         {},
         {0, 5},
         std::nullopt,
         false,
         {{0, 5, "Fp1-Status"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = reconcileMontagePreset(c.stored, c.selection, c.channels);
        // Stops the whole test if no preset comes back, because the lines below read through the
        // optional.
        ASSERT_TRUE(out);
        EXPECT_EQ(out->selectedChannelIndexes, c.selected);
        EXPECT_EQ(out->referenceChannelIndex, c.reference);
        // The flag turns true when a valid reference is not selected. A replaced reference is
        // itself selected, so the stored flag stays as it was.
        EXPECT_EQ(out->hideReferenceChannel, c.hide);
        std::vector<PairRow> pairs;
        for (std::size_t i = 0; i < out->bipolarPairs.size(); ++i) {
            const BipolarPair& p = out->bipolarPairs[i];
            pairs.emplace_back(p.firstChannelIndex, p.secondChannelIndex, p.outputLabel);
            // The new order has to match the position, whatever gaps the stored orders had.
            EXPECT_EQ(p.order, static_cast<std::int64_t>(i));
            // Looks for the id among the pairs this case started from. Labels would not do, since
            // a generated pair can have the same label as a stored one.
            const bool wasStored = std::any_of(c.stored.bipolarPairs.begin(), c.stored.bipolarPairs.end(),
                                               [&](const BipolarPair& s) { return s.id == p.id; });
            EXPECT_EQ(wasStored, !c.freshPairs);
        }
        // Also catches missing pairs, which the loop above cannot notice because it runs over the
        // pairs that came back.
        EXPECT_EQ(pairs, c.pairs);
        // Everything else is the stored preset, with a new date.
        EXPECT_GT(out->updatedAt, c.stored.updatedAt);
        EXPECT_EQ(out->id, c.stored.id);
        EXPECT_EQ(out->mode, c.stored.mode);
        EXPECT_EQ(out->createdAt, c.stored.createdAt);
    }
    // Without a stored preset there is nothing to fit, and none is made up even though the
    // selection and the channels are valid.
    EXPECT_EQ(reconcileMontagePreset(std::nullopt, {0, 1}, recording()), std::nullopt);
}

}  // namespace
}  // namespace nevo
