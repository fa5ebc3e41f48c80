/*
 * Checks where electrode positions come from and how they are offered for a recording. Built-in
 * caps are read through a bundle, saved layouts through a store on disk, and both are matched
 * against the channel labels to give a ranked list of candidates, from which one is chosen as
 * best. The helpers at the top build label lists, recordings and layouts, so that each test states
 * only the names and coordinates it depends on. The order of candidates matters as much as their
 * content, since the tests compare whole lists of ids.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Files.h"
#include "electrodes/BuiltInElectrodeLayout.h"
#include "electrodes/ElectrodePlacementCandidate.h"
#include "store/IntegrityStorageError.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

using Candidate = ElectrodePlacementCandidate;
using Position = RecordingElectrodeLayout::Position;

// Both ends are included: numbered("A", 1, 32) gives A1 to A32.
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// Joins two label lists in order. It has to be visible from this namespace, because
// argument-dependent lookup for vectors of strings searches only std. The left list is taken by
// value, so the caller's copy is not changed.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Replaces the channels of the minimal recording with one for each label. Ids run from 0 in label
// order, so a test that appends channels goes on from labels.size().
Recording recordingWith(const std::vector<std::string>& labels) {
    Recording r = testing::minimalRecording();
    r.channels.clear();
    for (std::size_t i = 0; i < labels.size(); ++i)
        r.channels.push_back(testing::channel(static_cast<std::int64_t>(i), labels[i]));
    return r;
}

std::vector<std::string> ids(const std::vector<Candidate>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.id);
    return out;
}

TEST(BuiltInCapsTest, EveryCapReadsFromTheProgram) {
    const auto bundle = mainElectrodeBundle();
    for (const auto cap : enums::allCases<BuiltInElectrodeLayout>()) {
        const auto positions = BuiltInCaps::positions(cap, bundle);
        ASSERT_TRUE(positions) << toRaw(cap);
        // The comparison relies on the order of the enum, with the HydroCel nets after the BioSemi
        // caps. A HydroCel net of 128 electrodes therefore has 128 + 3 = 131 positions.
        const std::size_t extra = cap >= BuiltInElectrodeLayout::hydroCel32 ? 3 : 0;  // Cz, E<n+1>, VREF
        EXPECT_EQ(positions->size(), static_cast<std::size_t>(BuiltInCaps::electrodeCount(cap)) + extra)
            << toRaw(cap);
        for (const Position& p : *positions)
            EXPECT_NEAR(p.x * p.x + p.y * p.y + p.z * p.z, 1, 1e-9) << p.label;
    }
    const auto b64 = *BuiltInCaps::positions(BuiltInElectrodeLayout::biosemi64, bundle);
    // BioSemi labels run in banks of 32: index 31 is A32 and index 32 starts the next bank with
    // B1. The position also carries a 10-20 name where the cap has one; the 128 cap gives none for
    // A1.
    EXPECT_EQ(b64[0].label, "A1");
    EXPECT_EQ(b64[0].name, "Fp1");
    EXPECT_EQ(b64[31].label, "A32");
    EXPECT_EQ(b64[32].label, "B1");
    EXPECT_EQ(b64[63].label, "B32");
    const auto b128 = *BuiltInCaps::positions(BuiltInElectrodeLayout::biosemi128, bundle);
    EXPECT_EQ(b128[0].label, "A1");
    EXPECT_FALSE(b128[0].name);

    const auto h128 = *BuiltInCaps::positions(BuiltInElectrodeLayout::hydroCel128, bundle);
    // Pointers into h128, which is const and outlives them. Three labels stand for the one vertex
    // electrode, so a recording can call it Cz, E129 or VREF and still be placed.
    std::vector<const Position*> vertex;
    for (const Position& p : h128) {
        EXPECT_NE(p.label.rfind("Fid", 0), 0u) << "landmark " << p.label;
        if (p.name == "Cz") vertex.push_back(&p);
    }
    ASSERT_EQ(vertex.size(), 3u);
    EXPECT_EQ(vertex[0]->label, "Cz");
    EXPECT_EQ(vertex[1]->label, "E129");
    EXPECT_EQ(vertex[2]->label, "VREF");
    EXPECT_EQ(vertex[0]->x, vertex[1]->x);
    EXPECT_GT(vertex[0]->z, 0.99);  // the landmarks set the axes: the vertex is on top

    // Without a bundle, or with a text that holds no positions, the cap gives no value at all, not
    // an empty list.
    EXPECT_FALSE(BuiltInCaps::positions(BuiltInElectrodeLayout::biosemi16, {}));
    EXPECT_FALSE(BuiltInCaps::positions(BuiltInElectrodeLayout::biosemi16, [](std::string_view) {
        return std::optional<std::string>("nothing\n");
    }));
}

TEST(BuiltInCapsTest, MatchingAGuess) {
    EXPECT_EQ(BuiltInCaps::matching(ElectrodeNamingGuess::guess(numbered("A", 1, 32) + numbered("B", 1, 32))),
              BuiltInElectrodeLayout::biosemi64);
    // E1 to E129 still means the 128 net, because E129 is its vertex.
    EXPECT_EQ(BuiltInCaps::matching(ElectrodeNamingGuess::guess(numbered("E", 1, 129))),
              BuiltInElectrodeLayout::hydroCel128);
    // Only the title is set here, so the cap is found from the size named in it. A title with 96
    // matches no built-in cap, and plain 10-20 names do not point to a cap.
    ElectrodeNamingGuess g;
    g.title = "Looks like a BioSemi 160 (ABC) cap";
    EXPECT_EQ(BuiltInCaps::matching(g), BuiltInElectrodeLayout::biosemi160);
    g.title = "Looks like a BioSemi 96 (ABC) cap";
    EXPECT_FALSE(BuiltInCaps::matching(g));
    EXPECT_FALSE(BuiltInCaps::matching(ElectrodeNamingGuess::guess({"Fp1", "Fz", "Cz", "Pz"})));
}

// Makes a saved layout whose n sets both the id and the saving time, so a higher n is a later
// layout. The x of Fp1 is the one coordinate that varies, which lets a test make layouts with the
// same title but different positions.
SavedElectrodeLayout layout(const std::string& title, double x, int n = 1) {
    SavedElectrodeLayout l;
    l.id = testing::fixedId(n);
    l.title = title;
    l.savedAt = Timestamp::fromUnixSeconds(1'700'000'000 + n);
    l.positions = {{"Fp1", x, 1, 0, std::nullopt}, {"A1", 0, 0, 1, std::string("Cz")}};
    return l;
}

TEST(SavedElectrodeLayoutStoreTest, SaveKeepsOneCopyAndAtMostForty) {
    const auto folder = files::makePrivateTempDirectory("layouts");
    const SavedElectrodeLayoutStore store(folder);
    EXPECT_EQ(store.fileURL(), folder / "electrode-layouts.json");
    EXPECT_TRUE(store.load().empty());
    SavedElectrodeLayout first = layout("Cap", 0.5, 1);
    first.fileName = "cap.sfp";
    first.mirrored = true;
    store.save(first);
    store.save(layout("Other", 0.5, 2));
    store.save(layout("Cap", 0.5, 3));  // same title and positions: replaces the first
    auto list = store.load();
    ASSERT_EQ(list.size(), 2u);
    // The replaced layout had a file name and was mirrored, the new one has neither: title and
    // positions alone decide what counts as the same layout.
    EXPECT_EQ(list[0], layout("Cap", 0.5, 3));
    store.save(layout("Cap", 0.7, 4));  // same title, other positions: both stay
    EXPECT_EQ(store.load().size(), 3u);
    // Saving over an existing document leaves an earlier one beside it under this name.
    EXPECT_TRUE(std::filesystem::exists(folder / "electrode-layouts.json.previous"));

    // Forty more saves, L10 to L49, fill the limit of 40 exactly and push out the three layouts
    // already there. The newest comes first.
    for (int i = 10; i < 50; ++i) store.save(layout("L" + std::to_string(i), 0, i));
    list = store.load();
    ASSERT_EQ(list.size(), 40u);
    EXPECT_EQ(list.front().title, "L49");
    EXPECT_EQ(list.back().title, "L10");

    // Optional fields round-trip; absent ones are left out of the document.
    const SavedElectrodeLayoutStore other(files::makePrivateTempDirectory("layouts"));
    other.save(first);
    EXPECT_EQ(other.load(), std::vector<SavedElectrodeLayout>{first});
    std::ifstream in(other.fileURL());
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"mirrored\""), std::string::npos);
    // These two fields were not set in the saved layout, so not even their keys may appear.
    EXPECT_EQ(text.find("\"axesTurned\""), std::string::npos);
    EXPECT_EQ(text.find("\"fileFormat\""), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(SavedElectrodeLayoutStoreTest, AnUndecodableDocumentIsKept) {
    const auto folder = files::makePrivateTempDirectory("layouts");
    const SavedElectrodeLayoutStore store(folder);
    // A title that is a number is valid JSON but cannot be decoded as a layout. The temporary
    // stream closes at the end of the statement, so the text is on disk before the load.
    std::ofstream(store.fileURL()) << "{\"layouts\": [{\"title\": 3}]}";
    // Loading gives an empty list without an error, while saving refuses. If save took the empty
    // list at its word, it would overwrite a document that might still be recovered.
    EXPECT_TRUE(store.load().empty());
    try {
        store.save(layout("Cap", 0.5));
        ADD_FAILURE();
    } catch (const store::IntegrityStorageError& e) {
        EXPECT_EQ(e.code(), store::IntegrityStorageError::Code::recoveryRequired);
    }
    std::ifstream in(store.fileURL());
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "{\"layouts\": [{\"title\": 3}]}");
    // A store with an empty path loads nothing and fails only on saving, with a file error and not
    // an integrity error.
    EXPECT_TRUE(SavedElectrodeLayoutStore({}).load().empty());
    EXPECT_THROW(SavedElectrodeLayoutStore({}).save(layout("Cap", 0.5)), files::FileError);
    std::filesystem::remove_all(folder);
}

TEST(ElectrodePlacementTest, ElectrodeChannelLabels) {
    Recording r = recordingWith({"Fp1", "ECG", "EOG L", "Status", "C3", "C3"});
    // The six labels above have ids 0 to 5, so the added channels start at 6. Each one but the
    // last has a single property that rules it out.
    r.channels.push_back(testing::channel(6, "Cz"));
    r.channels.back().isAnnotationChannel = true;
    r.channels.push_back(testing::channel(7, "Pz"));
    // Equal physical limits leave no range to scale samples to, so the channel is not counted as
    // an electrode.
    r.channels.back().physicalMax = r.channels.back().physicalMin;
    r.channels.push_back(testing::channel(8, "Oz"));
    r.channels.back().digitalMax = 40000;  // beyond 16 bits
    r.channels.push_back(testing::channel(9, "O1"));
    r.channels.back().digitalMax = 40000;
    // With three bytes a sample, 40000 is within range, so O1 stays while Oz drops out. The
    // expected list also keeps both C3 channels.
    r.channels.back().bytesPerSample = 3;
    EXPECT_EQ(electrodeChannelLabels(r.channels), (std::vector<std::string>{"Fp1", "C3", "C3", "O1"}));
    EXPECT_TRUE(
        Candidate::candidates(recordingWith({"ECG", "EOG", "EMG"}), {}, mainElectrodeBundle()).empty());
}

TEST(ElectrodePlacementTest, MatchLabelsByLabelThenName) {
    const std::vector<Position> positions = {
        {"FP1", 1, 0, 0, std::nullopt}, {"A1", 0, 1, 0, std::string("Fp1")}, {"A1", 9, 9, 9, std::nullopt}};
    // Case and the EEG prefix are ignored. Fp1 takes the position labelled FP1 at (1, 0, 0)
    // although A1 is named Fp1, because labels go before names. Of the two positions labelled A1
    // the first wins. One position may serve several labels, as Fp1 and fp1 show.
    const auto m = Candidate::matchLabels(positions, {"Fp1", "EEG A1", "Cz", "fp1"});
    EXPECT_EQ(m.placedLabels, (std::vector<std::string>{"Fp1", "EEG A1", "fp1"}));
    EXPECT_EQ(m.unplacedLabels, std::vector<std::string>{"Cz"});
    // The result carries the recording's own spelling of the label, not that of the layout.
    EXPECT_EQ(m.positions[0], (Position{"Fp1", 1, 0, 0, std::nullopt}));
    EXPECT_EQ(m.positions[1], (Position{"EEG A1", 0, 1, 0, std::string("Fp1")}));
    // Against a BioSemi 64 position labelled A1 and named Fp1: the name table places Fp1.
    const auto b = Candidate::matchLabels({{"A1", 0, 1, 0, std::string("Fp1")}}, {"A1", "Fp1"});
    EXPECT_EQ(b.positions[1], (Position{"Fp1", 0, 1, 0, std::string("Fp1")}));
    // No labels gives an empty match, whatever positions there are.
    EXPECT_EQ(Candidate::matchLabels(positions, {}), Candidate::Match{});
}

TEST(ElectrodePlacementTest, CandidatesForStandardNames) {
    const std::vector<std::string> labels = {"Fp1", "Fp2", "F3", "F4", "C3", "C4",
                                             "P3",  "P4",  "O1", "O2", "Fz", "Cz"};
    const auto list = Candidate::candidates(recordingWith(labels), {}, mainElectrodeBundle());
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].id, "names");
    EXPECT_EQ(list[0].title, "From the names (10-20)");
    EXPECT_EQ(list[0].placedCountText(), "12 of 12 channels");
    // Positions derived from the names give no layout to store with the recording.
    EXPECT_FALSE(list[0].recordingLayout(Timestamp::fromUnixSeconds(5)));
    // The small BioSemi caps name their electrodes with these names and are offered too; a
    // HydroCel net places only its Cz.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[1].id, "builtin-biosemi16");
    EXPECT_EQ(list[1].placedCountText(), "12 of 12 channels");
    EXPECT_EQ(list[1].positions[0].name, "Fp1");
    // One placed label of 12 is below the half that a cap needs to be offered.
    for (const auto& c : list) EXPECT_NE(c.id, "builtin-hydroCel32");
    const auto best = Candidate::best(list);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->id, "names");  // a cap placing as many loses to the names
}

TEST(ElectrodePlacementTest, CandidatesForABioSemiCap) {
    const auto labels = numbered("A", 1, 32) + numbered("B", 1, 32);
    const auto list = Candidate::candidates(recordingWith(labels), {}, mainElectrodeBundle());
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].id, "builtin-biosemi64");
    EXPECT_EQ(list[0].placedCountText(), "64 of 64 channels");
    // The matched cap first, then by size: BioSemi 16 places fewer than half, BioSemi 32 exactly
    // half, the HydroCel nets none.
    EXPECT_EQ(ids(list),
              (std::vector<std::string>{"builtin-biosemi64", "builtin-biosemi32", "builtin-biosemi128",
                                        "builtin-biosemi160", "builtin-biosemi256"}));
    EXPECT_EQ(Candidate::best(list)->id, "builtin-biosemi64");
}

TEST(ElectrodePlacementTest, CurrentComesFirstAndIsSelected) {
    Recording r = recordingWith({"X1", "X2"});
    RecordingElectrodeLayout stored;
    stored.fileName = "cap.sfp";
    stored.positions = {{"Q", 0, 0, 1, std::nullopt}};
    r.electrodeLayout = stored;
    SavedElectrodeLayout saved = layout("Mine", 0.5);
    saved.positions = {{"X1", 0, 0, 1, std::nullopt}};
    const auto list = Candidate::candidates(r, {saved}, mainElectrodeBundle());
    // The saved layout places X1 only, 1 of 2, which is just enough to be offered.
    EXPECT_EQ(ids(list), (std::vector<std::string>{"current", "saved-" + saved.id.text()}));
    EXPECT_EQ(list[0].title, "cap.sfp");
    EXPECT_EQ(list[0].placedCountText(), "0 of 2 channels");
    // The recording's own layout leads and is chosen even though it places none of the channels;
    // the count of placed labels does not outrank it.
    EXPECT_EQ(Candidate::best(list)->id, "current");
    EXPECT_FALSE(Candidate::best({}));
}

TEST(ElectrodePlacementTest, HalfTheLabelsAndTheElectrodeCount) {
    // Saved layouts are offered when they place at least half of the labels.
    SavedElectrodeLayout half = layout("Half", 0, 1);
    half.positions = {{"X1", 0, 0, 1, std::nullopt}, {"X2", 1, 0, 0, std::nullopt}};
    SavedElectrodeLayout less = layout("Less", 0, 2);
    less.positions = {{"X1", 0, 0, 1, std::nullopt}};
    const auto list =
        Candidate::candidates(recordingWith({"X1", "X2", "X3", "X4"}), {half, less}, mainElectrodeBundle());
    // Half places 2 of 4 labels and is listed; Less places 1 of 4 and is not.
    EXPECT_EQ(ids(list), std::vector<std::string>{"saved-" + half.id.text()});
}

TEST(ElectrodePlacementTest, CountTextAndStoredLayout) {
    Candidate c;
    EXPECT_EQ(c.placedCountText(), "0 of 0 channels");
    c.unplacedLabels = {"Fp1"};
    // The total is placed plus unplaced labels, and it alone decides between channel and channels:
    // 0 of 1 is singular, 0 of 0 plural.
    EXPECT_EQ(c.placedCountText(), "0 of 1 channel");
    c.placedLabels = {"Fp1"};
    c.unplacedLabels.clear();
    EXPECT_EQ(c.placedCountText(), "1 of 1 channel");
    // A built-in cap has no file, yet its stored layout has positionFile as the source, with the
    // candidate's title as the cap name.
    c.source = Candidate::BuiltIn{BuiltInElectrodeLayout::biosemi32};
    c.title = "BioSemi 32 (ABC)";
    c.positions = {{"Fp1", 0, 1, 0, std::nullopt}};
    auto stored = c.recordingLayout(Timestamp::fromUnixSeconds(7));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->capName, "BioSemi 32 (ABC)");
    EXPECT_EQ(stored->source, RecordingElectrodeLayout::Source::positionFile);
    EXPECT_FALSE(stored->mirrored);
    EXPECT_FALSE(stored->axesTurned);
    // The time of confirmation is the one passed in, so the result does not depend on the clock.
    EXPECT_EQ(stored->confirmedAt, Timestamp::fromUnixSeconds(7));
    c.mirrored = true;
    EXPECT_EQ(c.recordingLayout(Timestamp{})->mirrored, true);
}

}  // namespace
}  // namespace nevo
