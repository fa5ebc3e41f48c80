/*
 * Pins the ordering rules of bipolar pairs and the stored form of a montage preset. Pairs are
 * built with a small tag hidden in their id, so a test can state an expected sequence as a short
 * list of tags and check the order numbers separately. The JSON tests start from one fully filled
 * sample, take it through a round trip and then damage one key at a time. A failure must name the
 * path of the value at fault, including the index inside a list.
 */
#include <gtest/gtest.h>

#include "base/json/Json.h"
#include "model/trace/MontageRecords.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

namespace {

// The tag goes into the last byte of the id and also shapes the other fields, so pair(2, 1) has
// the values 2 and 3, the label "P2" and order 1.
BipolarPair pair(std::uint8_t tag, std::int64_t order) {
    std::array<std::uint8_t, 16> bytes{};
    bytes[15] = tag;
    return BipolarPair{Uuid(bytes), tag, tag + 1, "P" + std::to_string(tag), order};
}

// Reads back the id byte that pair() set, which identifies a pair whatever its order number has
// become.
std::vector<std::uint8_t> tags(const std::vector<BipolarPair>& pairs) {
    std::vector<std::uint8_t> out;
    for (const auto& p : pairs) out.push_back(p.id.bytes()[15]);
    return out;
}

std::vector<std::int64_t> orders(const std::vector<BipolarPair>& pairs) {
    std::vector<std::int64_t> out;
    for (const auto& p : pairs) out.push_back(p.order);
    return out;
}

// Sets the optional reference and two pairs, so the failure cases can damage both entries of the
// list.
MontagePreset sampleMontage() {
    MontagePreset m;
    m.id = *Uuid::parse("0F8A2B3C-1D2E-4F50-8A6B-7C8D9E0F1A2B");
    m.name = "Longitudinal bipolar";
    m.mode = MontageMode::bipolar;
    m.referenceChannelIndex = 3;
    m.hideReferenceChannel = true;
    m.bipolarPairs = {pair(1, 0), pair(2, 1)};
    m.selectedChannelIndexes = {0, 1, 2, 5};
    m.createdAt = *Timestamp::parse("2025-01-31T09:05:00Z");
    m.updatedAt = *Timestamp::parse("2025-02-01T10:00:00Z");
    return m;
}

}  // namespace

TEST(BipolarPair, RenumberedSortsStablyThenNumbersFromZero) {
    // Orders 4, 1, 1, 9 sort to tags 2, 3, 1, 4. Tags 2 and 3 share order 1 and keep their input
    // sequence, and the numbers are then rewritten as 0 to 3.
    const auto sorted = BipolarPair::renumbered({pair(1, 4), pair(2, 1), pair(3, 1), pair(4, 9)});
    EXPECT_EQ(tags(sorted), (std::vector<std::uint8_t>{2, 3, 1, 4}));
    EXPECT_EQ(orders(sorted), (std::vector<std::int64_t>{0, 1, 2, 3}));
    const auto negative = BipolarPair::renumbered({pair(1, 9), pair(2, -4)});
    EXPECT_EQ(tags(negative), (std::vector<std::uint8_t>{2, 1}));
    EXPECT_EQ(orders(negative), (std::vector<std::int64_t>{0, 1}));
    EXPECT_TRUE(BipolarPair::renumbered({}).empty());
}

TEST(BipolarPair, MovingPair) {
    // The gaps in 10, 20, 30 make the renumbering visible: each case ends with orders 0, 1, 2,
    // even when nothing moves or the id is unknown.
    const std::vector<BipolarPair> pairs{pair(1, 10), pair(2, 20), pair(3, 30)};
    struct Case {
        std::uint8_t moved;
        std::int64_t offset;
        std::vector<std::uint8_t> expected;
    };
    // An offset counts positions and is clamped to the list. In the case with the largest offset,
    // adding it to index 1 would overflow a signed 64-bit value, so the limit has to be applied
    // without forming that sum.
    const Case cases[] = {
        {1, -1, {1, 2, 3}},  // already first
        {2, 5, {1, 3, 2}},   // capped at the end
        {2, 0, {1, 2, 3}},
        {3, -1, {1, 3, 2}},
        {3, -7, {3, 1, 2}},  // below the start moves to the front
        {1, 1, {2, 1, 3}},
        {9, 1, {1, 2, 3}},  // unknown pair
        {2, std::numeric_limits<std::int64_t>::max(), {1, 3, 2}},
        {2, std::numeric_limits<std::int64_t>::min(), {2, 1, 3}},
    };
    for (const Case& c : cases) {
        // Rebuilds the id just as pair() does; 9 matches no pair in the list.
        std::array<std::uint8_t, 16> bytes{};
        bytes[15] = c.moved;
        const auto moved = BipolarPair::movingPair(pairs, Uuid(bytes), c.offset);
        EXPECT_EQ(tags(moved), c.expected) << int(c.moved) << " by " << c.offset;
        EXPECT_EQ(orders(moved), (std::vector<std::int64_t>{0, 1, 2}));
    }
}

TEST(MontageJson, RoundTripWithAndWithoutReference) {
    const MontagePreset m = sampleMontage();
    const Json j = json::encode(m);
    EXPECT_EQ(j["mode"], "Bipolar");
    EXPECT_EQ(j["id"], "0F8A2B3C-1D2E-4F50-8A6B-7C8D9E0F1A2B");
    EXPECT_EQ(j["createdAt"], "2025-01-31T09:05:00Z");
    EXPECT_EQ(j.size(), 9u);
    EXPECT_EQ(j["bipolarPairs"][0].size(), 5u);
    EXPECT_EQ(json::decode<MontagePreset>(j), m);

    MontagePreset noReference = m;
    noReference.referenceChannelIndex.reset();
    noReference.mode = MontageMode::averageReference;
    const Json k = json::encode(noReference);
    EXPECT_FALSE(k.contains("referenceChannelIndex"));
    EXPECT_EQ(k["mode"], "Average Reference");
    EXPECT_EQ(json::decode<MontagePreset>(k), noReference);
    EXPECT_EQ(json::serialize(json::encode(json::decode<MontagePreset>(k))), json::serialize(k));
    // The eight required keys and the one optional key add up to the nine counted above, so a new
    // field has to be added to one of these lists.
    nevo::testing::expectRecordContract<MontagePreset>(
        {.sample = m,
         .required = {"id", "name", "mode", "hideReferenceChannel", "bipolarPairs", "selectedChannelIndexes",
                      "createdAt", "updatedAt"},
         .optional = {"referenceChannelIndex"},
         .minimal = noReference});

    // Takes each mode to its stored text and back. fromRaw reports success by its return value and
    // delivers the mode through its argument.
    for (const MontageMode mode : allMontageModes) {
        MontageMode back{};
        ASSERT_TRUE(fromRaw(toRaw(mode), back));
        EXPECT_EQ(back, mode);
    }
}

TEST(MontageJson, FailuresNameTheKey) {
    struct Case {
        const char* path;
        void (*damage)(Json&);
    };
    // Mode texts are case-sensitive, so "bipolar" fails where "Bipolar" reads. A fractional
    // channel index is refused, not rounded.
    const Case cases[] = {
        {"bipolarPairs", [](Json& j) { j.erase("bipolarPairs"); }},
        {"mode", [](Json& j) { j["mode"] = "bipolar"; }},
        {"mode", [](Json& j) { j["mode"] = "Laplacian"; }},
        {"selectedChannelIndexes", [](Json& j) { j.erase("selectedChannelIndexes"); }},
        {"hideReferenceChannel", [](Json& j) { j.erase("hideReferenceChannel"); }},
        {"updatedAt", [](Json& j) { j["updatedAt"] = "2025-02-01 10:00"; }},
        {"bipolarPairs[1].order", [](Json& j) { j["bipolarPairs"][1].erase("order"); }},
        {"bipolarPairs[0].outputLabel", [](Json& j) { j["bipolarPairs"][0]["outputLabel"] = 3; }},
        {"referenceChannelIndex", [](Json& j) { j["referenceChannelIndex"] = 1.5; }},
        {"id", [](Json& j) { j["id"] = "not-an-id"; }},
    };
    for (const Case& c : cases) {
        Json j = json::encode(sampleMontage());
        c.damage(j);
        try {
            json::decode<MontagePreset>(j);
            ADD_FAILURE() << c.path << " decoded";
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.pathText(), c.path);
        }
    }

    // Without its key the reference reads as unset, while the wrong value in the table above is an
    // error: optional means it may be absent, not malformed.
    Json missingReference = json::encode(sampleMontage());
    missingReference.erase("referenceChannelIndex");
    EXPECT_EQ(json::decode<MontagePreset>(missingReference).referenceChannelIndex, std::nullopt);
    Json lowerCaseId = json::encode(sampleMontage());
    // Ids are read in either letter case and compare equal to the upper-case form that is written.
    lowerCaseId["id"] = "0f8a2b3c-1d2e-4f50-8a6b-7c8d9e0f1a2b";
    EXPECT_EQ(json::decode<MontagePreset>(lowerCaseId), sampleMontage());
}
