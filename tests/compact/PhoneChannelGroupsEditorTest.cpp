// The compact channel groups editor: add, open, rename, delete, chip toggles with and without
// shared membership, loading a preset, the prompts, and what Done hands back.

#include <gtest/gtest.h>

#include "compact/analysis/PhoneChannelGroupsEditor.h"
#include "support/RecordingFixture.h"

namespace nevo::compact {
namespace {

using nevo::testing::channel;
using nevo::testing::fixedId;

// Each channel's index is its place in the list, so the ids used below line up with the labels:
// "channel-0" is the first label and "channel-3" the fourth. The count is set again at the end
// because the fixture's own channels were cleared.
Recording recordingOf(const std::vector<std::string>& labels) {
    Recording r = nevo::testing::minimalRecording();
    r.channels.clear();
    for (std::size_t i = 0; i < labels.size(); ++i)
        r.channels.push_back(channel(static_cast<std::int64_t>(i), labels[i]));
    r.channelCount = static_cast<std::int64_t>(labels.size());
    return r;
}

// Leaving out ids builds a group that knows its members by index only. The editor then has to work
// the ids out from the indexes, which is a different path from a group that carries an id list,
// even an empty one.
RegionDefinition group(int id, std::string name, std::vector<std::int64_t> indexes,
                       std::optional<std::vector<std::string>> ids = std::nullopt) {
    return {fixedId(id), std::move(name), std::move(indexes), std::move(ids), std::nullopt};
}

// The fixed id 50 and the name "Working" matter to the save-as test, which expects the name as the
// prompt's first text and the id unchanged on the copy handed back.
RegionPreset presetOf(std::vector<RegionDefinition> groups, bool shared = false) {
    RegionPreset p;
    p.id = fixedId(50);
    p.name = "Working";
    p.regions = std::move(groups);
    p.allowsChannelsInMultipleRegions = shared;
    return p;
}

// Shared by the tests and never changed. Its options are channel-0 to channel-3, so channel-9
// stands for a channel the recording lacks wherever it appears.
const Recording kFour = recordingOf({"Fp1", "Fp2", "O1", "O2"});

TEST(PhoneChannelGroupsEditor, RowsShowPresentMembersOnlyAndNoChannels) {
    // Group B names channel 9, which this recording lacks, and a bipolar id that is no option.
    PhoneChannelGroupsEditor editor(
        kFour,
        presetOf({group(1, "A", {2, 0}),
                  group(2, "B", {9}, std::vector<std::string>{"channel-9", "channel-3", "XYZ"}),
                  group(3, "C", {})}),
        {}, {});
    // Group A has no ids, so its row comes from the indexes {2, 0}. Group B has both, and its ids
    // decide: of "channel-9", "channel-3" and "XYZ" only "channel-3" is an option, which gives
    // "O2" and a count of 1.
    const auto rows = editor.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].members, "Fp1 O1");  // option order, not the group's
    EXPECT_EQ(rows[0].count, 2);
    EXPECT_EQ(rows[0].identifier, "ChannelGroup-A");
    EXPECT_EQ(rows[1].members, "O2");
    EXPECT_EQ(rows[1].count, 1);
    EXPECT_EQ(rows[2].members, "No channels");
    EXPECT_EQ(rows[2].count, 0);
    EXPECT_FALSE(rows[0].isOpen);
    // Chips belong to the open group, and a new editor has none open.
    EXPECT_TRUE(editor.chips().empty());
}

// A new group's number is the count of groups plus one, not the highest number used so far. After
// three adds and one delete two groups remain, so the next is again "Channel Group 3". Code that
// must tell groups apart has to use the id, because neither the name nor the row identifier built
// from it is unique.
TEST(PhoneChannelGroupsEditor, AddNamesByCountOpensTheNewGroupAndRepeatsNamesAfterADelete) {
    PhoneChannelGroupsEditor editor(kFour, presetOf({}), {}, {});
    for (int i = 0; i < 3; ++i) editor.addGroup();
    auto rows = editor.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Channel Group 1");
    EXPECT_EQ(rows[2].name, "Channel Group 3");
    EXPECT_EQ(editor.open(), rows[2].id);
    // A new group starts with an id list that is present but empty. That differs from no list at
    // all, which would mean the members are to be read from the indexes.
    EXPECT_TRUE(editor.preset().regions[2].channelIDs.has_value());
    EXPECT_TRUE(editor.preset().regions[2].channelIDs->empty());
    EXPECT_FALSE(editor.preset().regions[2].channelLabels.has_value());
    EXPECT_EQ(editor.chips().size(), 4u);

    // The rows were read before the delete, so rows[0].id still names the first group. The list
    // has to be read again afterwards to see the new names.
    editor.remove(rows[0].id);
    editor.addGroup();
    rows = editor.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].name, "Channel Group 3");
    EXPECT_EQ(rows[2].name, "Channel Group 3");
    EXPECT_EQ(rows[2].identifier, "ChannelGroup-Channel Group 3");

    // Opening: one at a time; tapping the open one closes it; a delete leaves `open` as it was.
    editor.toggleOpen(rows[0].id);
    EXPECT_EQ(editor.open(), rows[0].id);
    editor.toggleOpen(rows[0].id);
    EXPECT_FALSE(editor.open().has_value());
    // Nothing is open at this point, so this tap opens the group. Deleting it then leaves `open`
    // holding an id that matches no group, and chips() has to answer that with an empty list.
    editor.toggleOpen(rows[1].id);
    editor.remove(rows[1].id);
    EXPECT_EQ(editor.open(), rows[1].id);
    EXPECT_TRUE(editor.chips().empty());
}

// Every case taps a chip for group C, which starts empty, so each tap is an add. The cases differ
// in whether sharing is on and in whether another group already holds the tapped channel.
TEST(PhoneChannelGroupsEditor, ToggleMovesAChannelUnlessMembersMayShare) {
    struct Case {
        const char* name;
        bool shared;
        std::string tapped;
        // An empty optional here means the group must still have no id list. Group A starts that
        // way, so the sharing case shows that an add with sharing on does not even write out A's
        // ids.
        std::optional<std::vector<std::string>> a, b, c;  // the groups' ids afterwards
    };
    // A holds channel-0 and (twice: a shared preset) channel-1; B holds channel-1 and a missing id.
    const std::vector<Case> cases = {
        {"adding takes it from every other group", false, "channel-1", std::vector<std::string>{"channel-0"},
         std::vector<std::string>{"channel-9"}, std::vector<std::string>{"channel-1"}},
        {"adding with sharing on leaves the others untouched", true, "channel-1", std::nullopt,
         std::vector<std::string>{"channel-1", "channel-9"}, std::vector<std::string>{"channel-1"}},
        {"adding a free channel rewrites the others with ids", false, "channel-3",
         std::vector<std::string>{"channel-0", "channel-1"},
         std::vector<std::string>{"channel-1", "channel-9"}, std::vector<std::string>{"channel-3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhoneChannelGroupsEditor editor(
            kFour,
            presetOf(
                {group(1, "A", {0, 1}),
                 group(2, "B", {1}, std::vector<std::string>{"channel-1", "channel-9"}), group(3, "C", {})},
                c.shared),
            {}, {});
        // With sharing off, the add goes over the other groups and writes their ids back even when
        // nothing is taken away. Tapping channel-3 turns A's indexes {0, 1} into "channel-0" and
        // "channel-1", though A never held channel-3.
        editor.toggle(c.tapped, fixedId(3));
        const auto& g = editor.preset().regions;
        EXPECT_EQ(g[0].channelIDs, c.a);
        EXPECT_EQ(g[1].channelIDs, c.b);
        EXPECT_EQ(g[2].channelIDs, c.c);
        // The indexes follow the ids that are options, ascending, without the missing channel 9.
        EXPECT_EQ(g[1].channelIndexes, editor.channelIndexes(*g[1].channelIDs));
        // The missing channel stays in B's id list but gets no index. An edit made on this
        // recording therefore does not erase a member that another recording may have.
        EXPECT_EQ(std::find(g[1].channelIndexes.begin(), g[1].channelIndexes.end(), 9),
                  g[1].channelIndexes.end());
    }
}

TEST(PhoneChannelGroupsEditor, ToggleRemovesAChosenChipAndAppendsItAgainAtTheEnd) {
    PhoneChannelGroupsEditor editor(kFour, presetOf({group(1, "A", {2, 0, 1})}), {}, {});
    // The group has indexes but no ids, so the first tap has to derive the ids before it can take
    // one out. What is written back is the shortened id list, and the indexes are brought into
    // step with it.
    editor.toggle("channel-2", fixedId(1));
    EXPECT_EQ(editor.preset().regions[0].channelIDs, (std::vector<std::string>{"channel-0", "channel-1"}));
    editor.toggle("channel-2", fixedId(1));
    EXPECT_EQ(editor.preset().regions[0].channelIDs,
              (std::vector<std::string>{"channel-0", "channel-1", "channel-2"}));
    EXPECT_EQ(editor.preset().regions[0].channelIndexes, (std::vector<std::int64_t>{0, 1, 2}));

    // Turning sharing off later leaves memberships as they are.
    const RegionPreset before = editor.preset();
    editor.setAllowsChannelsInMultipleGroups(true);
    editor.setAllowsChannelsInMultipleGroups(false);
    EXPECT_EQ(editor.preset().regions, before.regions);

    // Ids that are no option, and groups that are gone, change nothing.
    editor.toggle("channel-9", fixedId(1));
    // Group 1 holds channel-0 and sharing is off. An add to a group that does not exist must stop
    // before the channel is taken from the others, or group 1 would lose it for nothing.
    editor.toggle("channel-0", fixedId(7));
    editor.rename(fixedId(7), "Gone");
    editor.remove(fixedId(7));
    EXPECT_EQ(editor.preset().regions, before.regions);
}

TEST(PhoneChannelGroupsEditor, ChipsOfTheOpenGroupAndBipolarOptions) {
    BipolarPair second{fixedId(21), 2, 3, "O1-O2", 2};
    BipolarPair first{fixedId(20), 0, 1, "Fp1-Fp2", 1};
    // The pairs are passed in reverse, yet the options come out with "Fp1-Fp2" first, so the order
    // does not depend on how they arrive. With pairs given there are exactly two options: the four
    // single channels are no longer offered. A pair's id is the text of its own id, which is what
    // the group stores.
    PhoneChannelGroupsEditor editor(
        kFour, presetOf({group(1, "A", {}, std::vector<std::string>{fixedId(21).text()})}), {second, first},
        {});
    ASSERT_EQ(editor.options().size(), 2u);
    EXPECT_EQ(editor.options()[0].label, "Fp1-Fp2");
    editor.toggleOpen(fixedId(1));
    const auto chips = editor.chips();
    ASSERT_EQ(chips.size(), 2u);
    EXPECT_FALSE(chips[0].chosen);
    EXPECT_TRUE(chips[1].chosen);
    EXPECT_EQ(chips[1].identifier, "GroupChip-O1-O2");
    EXPECT_EQ(editor.rows()[0].members, "O1-O2");
    // A pair's channel index is its first channel.
    EXPECT_EQ(editor.channelIndexes({fixedId(20).text(), fixedId(21).text()}),
              (std::vector<std::int64_t>{0, 2}));
}

TEST(PhoneChannelGroupsEditor, LoadReplacesTheCopyClosesTheOpenGroupAndShowsTheLine) {
    RegionPreset saved = presetOf({group(4, "Occipital", {2, 3})});
    saved.id = fixedId(60);
    saved.name = "Back";
    RegionPreset::Loaded loaded{saved, 2, {"Oz"}};
    PhoneChannelGroupsEditor editor(kFour, presetOf({group(1, "A", {0})}), {}, {loaded});
    editor.toggleOpen(fixedId(1));
    // The saved preset is in the list but has not been taken yet, so isLoaded turns true only
    // after load(0).
    EXPECT_FALSE(editor.isLoaded(0));
    editor.load(0);
    EXPECT_EQ(editor.preset(), saved);
    EXPECT_FALSE(editor.open().has_value());
    EXPECT_EQ(editor.loadedLine(), loaded.summary());
    EXPECT_TRUE(editor.isLoaded(0));
    // The list has one entry, so index 3 is out of range. The call has to leave the working copy
    // as the earlier load left it.
    editor.load(3);  // no such entry
    EXPECT_EQ(editor.preset(), saved);
}

TEST(PhoneChannelGroupsEditor, PromptsRenameAsTypedAndSaveAsHandsTheNamedCopyBack) {
    PhoneChannelGroupsEditor editor(kFour, presetOf({group(1, "A", {0})}), {}, {});
    editor.requestRename(fixedId(1));
    ASSERT_TRUE(editor.nameRequest());
    EXPECT_EQ(editor.nameRequest()->title, "Rename Group");
    EXPECT_EQ(editor.nameRequest()->actionTitle, "Rename");
    EXPECT_EQ(editor.nameRequest()->initial, "A");
    // The last entry is an em space, so the check for blank names has to know Unicode spaces and
    // not only the ASCII ones. A refused name keeps the prompt open for another try.
    for (const std::string blank : {"", "   ", "\t\n", "\u2003"}) {
        EXPECT_FALSE(PhoneChannelGroupsEditor::canConfirm(blank));
        EXPECT_FALSE(editor.confirmNameRequest(blank));
        EXPECT_TRUE(editor.nameRequest());
    }
    // Long and right-to-left names are kept whole, with their spaces, and need not be unique.
    const std::string long10k(10'000, 'x');
    const std::string rtl = "  \u05E7\u05D1\u05D5\u05E6\u05D4 \u0627\u0644\u0641\u0635 ";
    // A rename hands nothing back even when it succeeds; only a save-as returns a preset. Whether
    // a rename was taken shows in the closed prompt and the new name, not in the return value.
    EXPECT_FALSE(editor.confirmNameRequest(long10k));
    EXPECT_EQ(editor.preset().regions[0].name, long10k);
    EXPECT_FALSE(editor.nameRequest());
    editor.requestRename(fixedId(1));
    editor.confirmNameRequest(rtl);
    EXPECT_EQ(editor.preset().regions[0].name, rtl);
    EXPECT_EQ(editor.rows()[0].identifier, "ChannelGroup-" + rtl);

    editor.requestSaveAsPreset();
    EXPECT_EQ(editor.nameRequest()->title, "Save as Preset");
    EXPECT_EQ(editor.nameRequest()->actionTitle, "Save");
    EXPECT_EQ(editor.nameRequest()->initial, "Working");
    // The copy handed back carries the new name but keeps the id of the preset being edited.
    // Giving it an id of its own is not done here.
    const auto handed = editor.confirmNameRequest("Frontal pair");
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->name, "Frontal pair");
    EXPECT_EQ(handed->id, fixedId(50));
    EXPECT_EQ(handed->regions[0].name, rtl);

    editor.requestRename(fixedId(1));
    editor.cancelNameRequest();
    EXPECT_FALSE(editor.nameRequest());
    // Done gives the same preset that the save-as handed out, so the new name was also taken into
    // the editor's working copy, and the cancelled rename changed nothing.
    EXPECT_EQ(editor.finish(), *handed);
}

}  // namespace
}  // namespace nevo::compact
