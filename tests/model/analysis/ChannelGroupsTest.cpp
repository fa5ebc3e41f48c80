/*
 * Exercises channel groups from their creation to their reuse on another recording. Default groups
 * are built from a recording's selection or its usable channels, labels are written into a preset
 * while its own recording is at hand, and loading matches those labels against the members of the
 * target recording. Ids and indexes only have meaning within one recording, so labels are what
 * carries a group across; a preset without them needs its source recording to be loaded. The
 * remaining tests pin the stored form, the user-facing summary texts and equality.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/json/Json.h"
#include "model/analysis/ChannelGroups.h"
#include "support/RecordingFixture.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;
using nevo::testing::channel;
using nevo::testing::fixedId;

using nevo::testing::keysOf;

namespace {

// Each channel's index equals its position, so "channel-2" is the third label given. The channel
// list, the count and the selection are set together to keep the recording consistent, whatever
// the minimal recording held before.
Recording recordingWithChannels(const std::vector<std::string>& labels) {
    Recording r = nevo::testing::minimalRecording();
    r.channels.clear();
    for (std::size_t i = 0; i < labels.size(); ++i)
        r.channels.push_back(channel(static_cast<std::int64_t>(i), labels[i]));
    r.channelCount = static_cast<std::int64_t>(labels.size());
    // An empty selection makes the default preset fall back to the usable channels, so tests that
    // want a selection set it afterwards.
    r.selectedChannelIndexes.clear();
    return r;
}

std::vector<std::string> numberedLabels(int n) {
    std::vector<std::string> labels;
    for (int i = 0; i < n; ++i) labels.push_back("E" + std::to_string(i));
    return labels;
}

// Sets labels only: the ids stay absent and the indexes empty, so loading such a group can succeed
// through its labels alone.
RegionDefinition labelGroup(int id, std::string name, std::vector<std::string> labels) {
    RegionDefinition g;
    g.id = fixedId(id);
    g.name = std::move(name);
    g.channelLabels = std::move(labels);
    return g;
}

// Uses fixed ids and times so that whole presets can be compared. The two times differ by 600 s,
// and multiple membership is switched on where the default preset has it off, so a load that reset
// any of these would be noticed.
RegionPreset presetOf(std::vector<RegionDefinition> groups, std::string name = "Frontal") {
    RegionPreset p;
    p.id = fixedId(50);
    p.name = std::move(name);
    // The recording the preset was saved on. A test that supplies a source recording gives it this
    // same id.
    p.recordingId = fixedId(51);
    p.regions = std::move(groups);
    p.allowsChannelsInMultipleRegions = true;
    p.createdAt = Timestamp::fromUnixSeconds(1'700'000'000);
    p.updatedAt = Timestamp::fromUnixSeconds(1'700'000'600);
    return p;
}

// The two integers in the middle are the indexes of the first and second channel; the last
// argument is the position in which the pair is to be shown.
BipolarPair pair(int id, std::int64_t first, std::int64_t second, std::string label, std::int64_t order) {
    return BipolarPair{fixedId(id), first, second, std::move(label), order};
}

}  // namespace

// At most eight candidates are used, the first four in group A and the rest in group B. Candidates
// come from the selection in its own order, or from the usable channels if the selection names
// none that exists.
TEST(RegionPresetDefault, GroupsFromSelectionOrUsableChannels) {
    struct Case {
        const char* name;
        int channels;
        std::vector<std::int64_t> selected;
        std::vector<std::vector<std::int64_t>> groups;
    };
    // With twelve channels and no selection, channels 8 to 11 are left out. Six selected channels
    // split as 9, 2, 7, 0 and then 11, 5. Three leave nothing for B, which then repeats A instead
    // of being empty. Repeats in the selection are kept and take up places, so 1, 1, 2, 2 fill A.
    // Index 40 does not exist among five channels, so all five are used.
    const Case cases[] = {
        {"twelve usable, none selected", 12, {}, {{0, 1, 2, 3}, {4, 5, 6, 7}}},
        {"six selected, selection order", 12, {9, 2, 7, 0, 11, 5}, {{9, 2, 7, 0}, {11, 5}}},
        {"three selected: B repeats A", 12, {3, 1, 2}, {{3, 1, 2}, {3, 1, 2}}},
        {"repeated selection stays", 12, {1, 1, 2, 2, 3}, {{1, 1, 2, 2}, {3}}},
        {"selection naming no channel falls back", 5, {40}, {{0, 1, 2, 3}, {4}}},
    };
    const Timestamp at = Timestamp::fromUnixSeconds(1'750'000'000);
    for (const auto& c : cases) {
        Recording r = recordingWithChannels(numberedLabels(c.channels));
        r.selectedChannelIndexes = c.selected;
        const RegionPreset p = RegionPreset::defaultPreset(r, at);
        // An assertion and not an expectation, because the loop below indexes the groups and must
        // not run past the end.
        ASSERT_EQ(p.regions.size(), c.groups.size()) << c.name;
        for (std::size_t i = 0; i < c.groups.size(); ++i) {
            EXPECT_EQ(p.regions[i].name, i == 0 ? "Channel Group A" : "Channel Group B") << c.name;
            EXPECT_EQ(p.regions[i].channelIndexes, c.groups[i]) << c.name;
            // Default groups hold indexes only. Ids and labels are absent, not empty, and the
            // difference matters, since an empty id list takes precedence over the indexes when
            // labels are written.
            EXPECT_FALSE(p.regions[i].channelIDs) << c.name;
            EXPECT_FALSE(p.regions[i].channelLabels) << c.name;
        }
        EXPECT_EQ(p.name, "Default Channel Groups");
        EXPECT_EQ(p.recordingId, r.id);
        EXPECT_FALSE(p.allowsChannelsInMultipleRegions);
        EXPECT_EQ(p.createdAt, at);
        EXPECT_EQ(p.updatedAt, at);
    }
}

TEST(RegionPresetDefault, NoCandidateGivesOneEmptyGroupAndIdentitiesAreNew) {
    Recording r = recordingWithChannels({"EDF Annotations", "Broken"});
    r.channels[0].isAnnotationChannel = true;
    // Equal physical limits leave a range of zero, which makes the channel unusable for grouping.
    r.channels[1].physicalMax = r.channels[1].physicalMin;
    // Both channels are selected, so the empty result shows that being selected is not enough: a
    // channel must also be usable.
    r.selectedChannelIndexes = {0, 1};
    const RegionPreset p = RegionPreset::defaultPreset(r);
    // A preset without any group can't be loaded, so even this case gives one group, although it
    // is empty.
    ASSERT_EQ(p.regions.size(), 1u);
    EXPECT_EQ(p.regions[0].name, "All Selected Channels");
    EXPECT_TRUE(p.regions[0].channelIndexes.empty());
    EXPECT_FALSE(p.regions[0].channelIDs);

    const Recording twelve = recordingWithChannels(numberedLabels(12));
    const RegionPreset a = RegionPreset::defaultPreset(twelve);
    const RegionPreset b = RegionPreset::defaultPreset(twelve);
    // Two calls on the same recording give new ids for the preset and for each group, so default
    // presets never compare equal, even with the same channels in them.
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.regions[0].id, b.regions[0].id);
    EXPECT_NE(a.regions[0].id, a.regions[1].id);
    EXPECT_NE(a, b);
}

// An absent list and an empty one are different states: an absent list writes no key, an empty one
// writes an empty array, and the two groups are unequal.
TEST(RegionDefinitionJson, OptionalListsAbsentOrEmpty) {
    // The id is given in lower case and is still read as the same id, but it is written back in
    // upper case.
    const Json bare = json::parse(R"({"id":"ab000000-0000-4000-8000-000000000007","name":"Frontal",)"
                                  R"("channelIndexes":[0,2]})");
    const auto group = json::decode<RegionDefinition>(bare);
    EXPECT_EQ(group.id, fixedId(7));
    EXPECT_FALSE(group.channelIDs);
    EXPECT_FALSE(group.channelLabels);
    EXPECT_EQ(keysOf(json::encode(group)), (std::set<std::string>{"id", "name", "channelIndexes"}));
    EXPECT_EQ(json::encode(group)["id"], "AB000000-0000-4000-8000-000000000007");

    RegionDefinition empty = group;
    // Calling emplace without arguments makes the optional hold an empty list, which is not the
    // same as resetting it.
    empty.channelIDs.emplace();
    empty.channelLabels.emplace();
    const Json written = json::encode(empty);
    EXPECT_EQ(written["channelIDs"], Json::array());
    EXPECT_EQ(written["channelLabels"], Json::array());
    EXPECT_EQ(json::decode<RegionDefinition>(written), empty);
    EXPECT_NE(empty, group);

    for (const char* key : {"id", "name", "channelIndexes"}) {
        Json broken = json::encode(group);
        broken.erase(key);
        EXPECT_THROW(json::decode<RegionDefinition>(broken), json::DecodeError) << key;
    }
}

// The recording id is the one optional key of a preset. The others are required, and the error for
// a lacking key has to name its path.
TEST(RegionPresetJson, RoundTripWithExactKeysAndRequiredMembers) {
    RegionDefinition g = labelGroup(1, "Frontal", {"Fp1", "Fp2"});
    g.channelIndexes = {0, 1};
    g.channelIDs = std::vector<std::string>{"channel-0", "channel-1"};
    const RegionPreset p = presetOf({g});
    const Json j = json::encode(p);
    EXPECT_EQ(keysOf(j),
              (std::set<std::string>{"id", "name", "recordingId", "regions",
                                     "allowsChannelsInMultipleRegions", "createdAt", "updatedAt"}));
    EXPECT_EQ(j["createdAt"], "2023-11-14T22:13:20Z");
    // Goes through text and not only through the Json object, so the formatting of numbers, ids
    // and times is covered too.
    EXPECT_EQ(json::decode<RegionPreset>(json::parse(json::serialize(j))), p);

    RegionPreset unbound = p;
    // A preset need not belong to a recording. The key is then left out, and on reading a null
    // counts the same as no key.
    unbound.recordingId.reset();
    Json withoutRecording = json::encode(unbound);
    EXPECT_FALSE(withoutRecording.contains("recordingId"));
    EXPECT_EQ(json::decode<RegionPreset>(withoutRecording), unbound);
    withoutRecording["recordingId"] = nullptr;
    EXPECT_FALSE(json::decode<RegionPreset>(withoutRecording).recordingId);

    for (const char* key :
         {"id", "name", "regions", "allowsChannelsInMultipleRegions", "createdAt", "updatedAt"}) {
        Json broken = j;
        broken.erase(key);
        // Caught by hand because the kind and the path of the error are checked, which a plain
        // check for the exception type would not do. Reaching the line after the decode means that
        // nothing was thrown, and is reported as a failure.
        try {
            json::decode<RegionPreset>(broken);
            ADD_FAILURE() << key;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.kind(), json::DecodeError::Kind::keyMissing) << key;
            EXPECT_EQ(e.pathText(), key);
        }
    }
    Json badGroup = j;
    badGroup["regions"][0].erase("name");
    try {
        json::decode<RegionPreset>(badGroup);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        // The path leads through the array with the position of the group, so a broken entry in a
        // long preset can be found.
        EXPECT_EQ(e.pathText(), "regions[0].name");
    }
}

// Without pairs the members are the usable channels; with pairs they are the derivations instead,
// and the single channels are no longer offered.
TEST(RegionMember, ChannelsThatCanBeGroupedAndDerivations) {
    Recording r =
        recordingWithChannels({"Fp1", "EDF Annotations", "Status", "Flat", "Resp", "Fz", "Wide", "Cz"});
    // Each change below is one reason to leave a channel out or to keep it in: annotation and
    // status channels, a zero range and a pressure unit are out, while units of voltage stay in,
    // even with spaces around them.
    r.channels[1].isAnnotationChannel = true;
    r.channels[2].isTriggerStatusChannel = true;
    r.channels[3].physicalMax = r.channels[3].physicalMin;
    r.channels[4].physicalDimension = "mmHg";
    r.channels[5].physicalDimension = " mV ";
    r.channels[6].digitalMax = 40000;  // outside the 16-bit range
    r.channels[7].physicalDimension = "nV";
    EXPECT_EQ(
        RegionMember::members(r, {}),
        (std::vector<RegionMember>{{"channel-0", "Fp1", 0}, {"channel-5", "Fz", 5}, {"channel-7", "Cz", 7}}));

    // With three bytes per sample the digital maximum of 40000 is within range, so "Wide" joins
    // the three members found before.
    r.channels[6].bytesPerSample = 3;  // fits the 24-bit range
    EXPECT_EQ(RegionMember::members(r, {}).size(), 4u);

    // Members are sorted by the last number, so the pair with 2 comes last although it is listed
    // first. The two pairs with 1 appear in the order they are listed.
    const std::vector<BipolarPair> pairs = {pair(10, 5, 7, "Fz-Cz", 2), pair(11, 0, 5, "Fp1-Fz", 1),
                                            pair(12, 0, 7, "Fp1-Cz", 1)};
    // A derivation is identified by the id of its pair, and its index is that of the pair's first
    // channel: 0 for both that start at Fp1, 5 for the one that starts at Fz.
    EXPECT_EQ(RegionMember::members(r, pairs), (std::vector<RegionMember>{{fixedId(11).text(), "Fp1-Fz", 0},
                                                                          {fixedId(12).text(), "Fp1-Cz", 0},
                                                                          {fixedId(10).text(), "Fz-Cz", 5}}));
}

// Labels are looked up through the id list if there is one, and through the indexes only if it is
// absent. What can't be resolved is left out without an error, and labels stored before are
// replaced.
TEST(RegionPresetLabels, LabelsWrittenFromIdsOrIndexes) {
    Recording r = recordingWithChannels(numberedLabels(32));
    r.channels[3].label = "Fz";
    MontagePreset montage;
    montage.mode = MontageMode::bipolar;
    montage.bipolarPairs = {pair(20, 3, 4, "Fz-E4", 0)};
    r.montagePreset = montage;

    RegionDefinition ids;
    ids.id = fixedId(1);
    // Two of the five resolve: channel 3 and pair 20. The others are not a number, not a pair of
    // this montage, and a channel number beyond the 32 present.
    ids.channelIDs = std::vector<std::string>{"channel-3", "channel-x", fixedId(20).text(),
                                              fixedId(21).text(), "channel-99"};
    ids.channelLabels = std::vector<std::string>{"old"};
    RegionDefinition emptyIds;
    emptyIds.id = fixedId(2);
    // These indexes exist in the recording but must not be used, because the id list is present,
    // though empty. The group ends up with an empty label list and not with E0 and E1.
    emptyIds.channelIndexes = {0, 1};
    emptyIds.channelIDs.emplace();
    RegionDefinition indexes;
    indexes.id = fixedId(3);
    indexes.channelIndexes = {0, 99};

    const RegionPreset before = presetOf({ids, emptyIds, indexes});
    // Without a recording there is nothing to look labels up in, so the preset comes back as it
    // was, including the old labels.
    EXPECT_EQ(RegionPreset::withChannelLabels(before, nullptr), before);
    const RegionPreset after = RegionPreset::withChannelLabels(before, &r);
    EXPECT_EQ(after.regions[0].channelLabels, (std::vector<std::string>{"Fz", "Fz-E4"}));
    EXPECT_EQ(after.regions[1].channelLabels, std::vector<std::string>{});
    EXPECT_EQ(after.regions[2].channelLabels, std::vector<std::string>{"E0"});
    // Only the labels are written. Ids, indexes and the update time keep their values, so adding
    // labels does not count as an edit of the preset.
    EXPECT_EQ(after.regions[0].channelIDs, before.regions[0].channelIDs);
    EXPECT_EQ(after.regions[2].channelIndexes, before.regions[2].channelIndexes);
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.updatedAt, before.updatedAt);

    // A lower-case derivation id is not the stored upper-case form.
    std::string lower = fixedId(20).text();
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and a plain char may be negative.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(RegionPreset::labelForChannelID(lower, r), std::nullopt);
    // The label of a derivation is found through the recording's montage, so without one the same
    // id that resolved above gives nothing.
    r.montagePreset.reset();
    EXPECT_EQ(RegionPreset::labelForChannelID(fixedId(20).text(), r), std::nullopt);
    EXPECT_EQ(RegionPreset::labelForChannelIndex(31, r), "E31");
    // The indexes of 32 channels end at 31, so 32 is the first one outside.
    EXPECT_EQ(RegionPreset::labelForChannelIndex(32, r), std::nullopt);
}

// Matching folds case fully, not letter by letter: "STRASSE" finds "Straße", which differs in
// length as well as in case.
TEST(RegionPresetLoad, FindsByLabelIgnoringCaseAndReportsMissing) {
    const Recording target = recordingWithChannels({"FP1", "FP2", "Cz", "Straße"});
    const auto members = RegionMember::members(target, {});

    // Case is ignored, duplicates in a group are placed once, two groups may share a member.
    const RegionPreset preset = presetOf({labelGroup(1, "Front", {"Fp1", "fp2", "FP1"}),
                                          labelGroup(2, "Mid", {"cz", "fp1", "O1", "T3"}),
                                          labelGroup(3, "Back", {"O1", "STRASSE", "o1"})});
    const auto loaded = RegionPreset::load(preset, target, members, nullptr);
    ASSERT_TRUE(loaded);
    // Two are placed in the first group, where FP1 repeats Fp1, two in the second and one in the
    // third. A channel placed in two groups counts twice.
    EXPECT_EQ(loaded->found, 5);
    // Labels not found are listed once each in the order met, but compared as written: the second
    // "O1" is dropped while "o1" is kept as a separate entry.
    EXPECT_EQ(loaded->missing, (std::vector<std::string>{"O1", "T3", "o1"}));
    const auto& groups = loaded->preset.regions;
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].channelIDs, (std::vector<std::string>{"channel-0", "channel-1"}));
    EXPECT_EQ(groups[0].channelIndexes, (std::vector<std::int64_t>{0, 1}));
    // The labels have served their purpose once the ids of the target recording are known, so the
    // loaded group has none.
    EXPECT_FALSE(groups[0].channelLabels);
    EXPECT_EQ(groups[1].channelIDs, (std::vector<std::string>{"channel-2", "channel-0"}));
    // The ids keep the order of the labels, Cz before Fp1, while the indexes are sorted, so the
    // two lists must not be paired up by position.
    EXPECT_EQ(groups[1].channelIndexes, (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(groups[2].channelIDs, std::vector<std::string>{"channel-3"});
    EXPECT_EQ(groups[2].id, fixedId(3));
    EXPECT_EQ(groups[2].name, "Back");
    // The loaded preset now belongs to the target recording, but it keeps its own id, name and
    // times.
    EXPECT_EQ(loaded->preset.recordingId, target.id);
    EXPECT_EQ(loaded->preset.id, preset.id);
    EXPECT_EQ(loaded->preset.name, preset.name);
    EXPECT_TRUE(loaded->preset.allowsChannelsInMultipleRegions);
    EXPECT_EQ(loaded->preset.createdAt, preset.createdAt);
    EXPECT_EQ(loaded->preset.updatedAt, preset.updatedAt);
    EXPECT_EQ(loaded->summary(),
              "Loaded \u201CFrontal\u201D: 3 groups, 5 channels. O1, T3 and o1 are not in this "
              "recording.");
    EXPECT_EQ(loaded->compactSummary(), "3 groups, 5 channels here, 3 not");

    // A group that finds nothing stays, empty.
    const auto partly = RegionPreset::load(presetOf({labelGroup(1, "A", {"cz"}), labelGroup(2, "B", {"Pz"})}),
                                           target, members, nullptr);
    ASSERT_TRUE(partly);
    EXPECT_EQ(partly->preset.regions.size(), 2u);
    // The id list is present and empty, not absent, which marks the group as resolved with no
    // channels in it.
    EXPECT_EQ(partly->preset.regions[1].channelIDs, std::vector<std::string>{});
    EXPECT_TRUE(partly->preset.regions[1].channelIndexes.empty());
}

// Both derivations start at channel 0, so the index list holds one entry for two members. Only the
// ids tell them apart, and the count of found channels follows the members, not the indexes.
TEST(RegionPresetLoad, BipolarDerivationsSharingTheirFirstChannel) {
    Recording target = recordingWithChannels({"Fp1", "F3", "F7"});
    const std::vector<BipolarPair> pairs = {pair(30, 0, 1, "Fp1-F3", 0), pair(31, 0, 2, "Fp1-F7", 1)};
    const auto members = RegionMember::members(target, pairs);
    const auto loaded =
        RegionPreset::load(presetOf({labelGroup(1, "Left", {"fp1-f3", "FP1-F7"})}), target, members, nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->preset.regions[0].channelIndexes, std::vector<std::int64_t>{0});
    EXPECT_EQ(loaded->preset.regions[0].channelIDs,
              (std::vector<std::string>{fixedId(30).text(), fixedId(31).text()}));
    EXPECT_EQ(loaded->found, 2);
    EXPECT_TRUE(loaded->missing.empty());
    EXPECT_EQ(loaded->summary(), "Loaded \u201CFrontal\u201D: 1 group, 2 channels.");
}

TEST(RegionPresetLoad, GroupsWithoutLabelsNeedTheSourceRecording) {
    Recording source = recordingWithChannels({"Fp1", "Fp2", "O1"});
    // Matches the recording id in presetOf, as the source is the recording the preset was saved
    // on.
    source.id = fixedId(51);
    // The same labels sit at other positions than in the source, so ids or indexes copied straight
    // across would pick the wrong channels.
    const Recording target = recordingWithChannels({"O1", "fp1"});
    const auto members = RegionMember::members(target, {});

    RegionDefinition byIds;
    byIds.id = fixedId(1);
    byIds.name = "Ids";
    // Read in the source, channel-0 is Fp1, which the target has as "fp1" at position 1. The
    // source has no channel 7 and no such pair, so the other two are dropped.
    byIds.channelIDs = std::vector<std::string>{"channel-0", "channel-7", fixedId(99).text()};
    RegionDefinition byIndexes;
    byIndexes.id = fixedId(2);
    byIndexes.name = "Indexes";
    // Index 2 is O1 in the source and channel-0 in the target. Index 1 is Fp2, which the target
    // lacks, so it is reported. Index 40 does not exist in the source and is dropped.
    byIndexes.channelIndexes = {2, 1, 40};
    const RegionPreset idsOnly = presetOf({byIds, byIndexes});

    // Saved on a recording that has since been deleted: nothing to read the labels from.
    EXPECT_FALSE(RegionPreset::load(idsOnly, target, members, nullptr));

    // Unresolvable ids and indexes are dropped silently: neither found nor missing.
    const auto viaSource = RegionPreset::load(idsOnly, target, members, &source);
    ASSERT_TRUE(viaSource);
    EXPECT_EQ(viaSource->found, 2);
    EXPECT_EQ(viaSource->missing, std::vector<std::string>{"Fp2"});
    EXPECT_EQ(viaSource->preset.regions[0].channelIDs, std::vector<std::string>{"channel-1"});
    EXPECT_EQ(viaSource->preset.regions[1].channelIDs, std::vector<std::string>{"channel-0"});
    EXPECT_EQ(viaSource->summary(),
              "Loaded \u201CFrontal\u201D: 2 groups, 2 channels. Fp2 is not in this recording.");
    EXPECT_EQ(viaSource->compactSummary(), "2 groups, 2 channels here, 1 not");

    // The same preset once its labels were written loads without the source.
    const RegionPreset labelled = RegionPreset::withChannelLabels(idsOnly, &source);
    const auto viaLabels = RegionPreset::load(labelled, target, members, nullptr);
    ASSERT_TRUE(viaLabels);
    // The whole results are equal, since loading clears the labels and the way they were obtained
    // leaves no trace in the preset.
    EXPECT_EQ(*viaLabels, *viaSource);
}

// Loading gives no result, instead of a preset of empty groups, when not a single label is
// matched: no groups, an unknown label, a group with an empty label list, or a target without
// members.
TEST(RegionPresetLoad, GivesNothingWithoutGroupsOrMatches) {
    const Recording target = recordingWithChannels({"Fp1"});
    const auto members = RegionMember::members(target, {});
    EXPECT_FALSE(RegionPreset::load(presetOf({}), target, members, nullptr));
    EXPECT_FALSE(RegionPreset::load(presetOf({labelGroup(1, "A", {"O1"})}), target, members, nullptr));
    EXPECT_FALSE(RegionPreset::load(presetOf({labelGroup(1, "A", {})}), target, members, nullptr));
    EXPECT_FALSE(RegionPreset::load(presetOf({labelGroup(1, "A", {"Fp1"})}), target, {}, nullptr));
}

TEST(RegionPresetLoaded, SummaryTexts) {
    // The groups are left blank, since the texts use only their number, the preset's name and the
    // two results set here.
    const auto loadedWith = [](std::size_t groups, std::int64_t found, std::vector<std::string> missing) {
        RegionPreset::Loaded l;
        l.preset = presetOf(std::vector<RegionDefinition>(groups));
        l.found = found;
        l.missing = std::move(missing);
        return l;
    };
    struct Case {
        std::size_t groups;
        std::int64_t found;
        std::vector<std::string> missing;
        const char* summary;
        const char* compact;
    };
    // The cases cover the singular and plural of groups, channels and the verb. With nothing
    // missing, the second sentence is left out and the compact form drops "here".
    const Case cases[] = {
        {2,
         5,
         {"Fp1", "Fp2"},
         "Loaded \u201CFrontal\u201D: 2 groups, 5 channels. Fp1 and Fp2 are not in this recording.",
         "2 groups, 5 channels here, 2 not"},
        {1, 1, {}, "Loaded \u201CFrontal\u201D: 1 group, 1 channel.", "1 group, 1 channel"},
        {3,
         4,
         {"A"},
         "Loaded \u201CFrontal\u201D: 3 groups, 4 channels. A is not in this recording.",
         "3 groups, 4 channels here, 1 not"},
        {1,
         2,
         {"A", "B", "C", "D", "E", "F"},
         "Loaded \u201CFrontal\u201D: 1 group, 2 channels. A, B, C and 3 more are not in this recording.",
         "1 group, 2 channels here, 6 not"},
    };
    for (const auto& c : cases) {
        const auto l = loadedWith(c.groups, c.found, c.missing);
        EXPECT_EQ(l.summary(), c.summary);
        EXPECT_EQ(l.compactSummary(), c.compact);
    }

    // Up to four labels are written out in full. From five on, the first three are followed by a
    // count, so 5 labels give "2 more" and the text never has to say "1 more".
    const std::pair<std::vector<std::string>, const char*> lists[] = {
        {{}, ""},
        {{"A"}, "A"},
        {{"A", "B"}, "A and B"},
        {{"A", "B", "C"}, "A, B and C"},
        {{"A", "B", "C", "D"}, "A, B, C and D"},
        {{"A", "B", "C", "D", "E"}, "A, B, C and 2 more"},
    };
    for (const auto& [labels, text] : lists) EXPECT_EQ(labelListText(labels), text);
}

TEST(RegionPresetLoaded, EqualityCoversPresetCountAndMissing) {
    RegionPreset::Loaded a;
    a.preset = presetOf({labelGroup(1, "A", {"Fp1"})});
    a.found = 1;
    a.missing = {"O1"};
    RegionPreset::Loaded b = a;
    EXPECT_EQ(a, b);
    b.found = 2;
    EXPECT_NE(a, b);
    // Starts again from an equal copy before each change, so every inequality below is caused by
    // one difference alone.
    b = a;
    // Missing labels are compared exactly, even though labels are matched to channels without
    // regard to case.
    b.missing = {"o1"};
    EXPECT_NE(a, b);
    b = a;
    b.preset.recordingId.reset();
    EXPECT_NE(a, b);
}
