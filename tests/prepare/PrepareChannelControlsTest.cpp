/*
 * Checks what the channel list and the filter and reference controls show for a given state:
 * chips, texts, menu items, warnings and enabled flags. Each test fills a plain input or state,
 * calls the function that builds the section and compares the result. A section is a snapshot, so
 * the tests build it again after they change the state.
 */
#include <gtest/gtest.h>

#include "prepare/PrepareChannelList.h"
#include "prepare/PrepareFilterControls.h"
#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare {
namespace {

EDFChannel channel(std::int64_t index, const std::string& label, double rate) {
    EDFChannel c;
    c.index = index;
    c.label = label;
    c.sampleRate = rate;
    return c;
}

// The trace has no samples, yet its presence in the state is enough for it to count as loaded.
SignalTrace trace(int index, const std::string& label) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = label;
    t.sampleRate = 128;
    return t;
}

TEST(PrepareChannelList, ChipsIdentifiersAndMenus) {
    ChannelListInput input;
    // An annotation channel at file index 0 is not listed: identifiers follow the file index.
    input.channels = {channel(1, "Fp1", 128), channel(2, "Fp2", 128), channel(4, "O1", 128)};
    // The three sets give each chip a different mix: Fp1 is loaded and selected, Fp2 is loaded and
    // marked bad, and O1 is selected and marked bad without being loaded.
    input.loaded = {1, 2};
    input.selected = {1, 4};
    input.markedBad = {2, 4};
    const auto list = channelList(input);
    ASSERT_EQ(list.chips.size(), 3u);
    EXPECT_EQ(list.chips[0].identifier, "PrepareSignalChannel-1");
    // The third chip ends in 4, its file index, not in its position in the list.
    EXPECT_EQ(list.chips[2].identifier, "PrepareSignalChannel-4");
    EXPECT_EQ(list.countText, "2 of 3");
    EXPECT_EQ(list.countSpoken, "2 of 3 channels selected");
    EXPECT_FALSE(list.scrolls);
    // What each chip should show. An unmarked chip has no spoken value of its own, while a marked
    // one says whether it is selected as well. A marked channel offers to remove the marking even
    // when it is not loaded, but marking needs a loaded channel.
    struct Row {
        bool isOn, isMarkedBad;
        std::optional<std::string> spoken;
        std::optional<ChannelMenuItem> menu;
    };
    const Row rows[] = {
        {true, false, std::nullopt, ChannelMenuItem::markBad},                         // loaded
        {false, true, "not selected, marked bad", ChannelMenuItem::removeBadMarking},  // loaded, bad
        {true, true, "selected, marked bad", ChannelMenuItem::removeBadMarking},       // not loaded, bad
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list.chips[i].isOn, rows[i].isOn) << i;
        EXPECT_EQ(list.chips[i].isMarkedBad, rows[i].isMarkedBad) << i;
        EXPECT_EQ(list.chips[i].spokenValue, rows[i].spoken) << i;
        EXPECT_EQ(list.chips[i].menuItem, rows[i].menu) << i;
        // All three rates are equal, so no chip repeats its rate as a detail; the help text still
        // gives it.
        EXPECT_FALSE(list.chips[i].detail) << i;
    }
    EXPECT_EQ(list.chips[0].help, "Fp1, 128 Hz");
    // Not loaded and not marked: no menu at all.
    EXPECT_EQ(channelMenuItem(false, false), std::nullopt);
    EXPECT_EQ(channelMenuItemTitle(ChannelMenuItem::markBad), "Mark as Bad Channel");
    EXPECT_EQ(channelMenuItemTitle(ChannelMenuItem::removeBadMarking), "Remove Bad Marking");
}

TEST(PrepareChannelList, RatesInfoAndScrolling) {
    struct Case {
        std::vector<double> rates;
        bool recognition;
        std::string info;
        std::optional<std::string> firstDetail;
    };
    // This hint closes the info text in every case, and is all of it when there is nothing else to
    // say.
    const std::string click =
        "A click chooses a channel for the preview window; a right-click on a loaded channel marks it bad.";
    // A rate shared by all channels is stated once in the info text. Mixed rates move to the
    // chips, so 256 and 500 appear there and the info leaves them out. Whole rates have no
    // decimals and 250.5 is written 250.50. The recognition sentence comes before the hint.
    const Case cases[] = {
        {{128, 128}, false, "All channels are sampled at 128 Hz. " + click, std::nullopt},
        {{250.5, 250.5}, false, "All channels are sampled at 250.50 Hz. " + click, std::nullopt},
        {{256, 500}, false, click, "256 Hz"},
        {{256, 500}, true, "Known channel labels: 1 recognized, 2 skipped. " + click, "256 Hz"},
    };
    for (const auto& c : cases) {
        ChannelListInput input;
        for (std::size_t i = 0; i < c.rates.size(); ++i)
            input.channels.push_back(
                channel(static_cast<std::int64_t>(i), "C" + std::to_string(i), c.rates[i]));
        if (c.recognition) {
            input.recognition = ScalpLayoutRecognitionResult{};
            // Only the sizes of the two lists reach the text: one position reads as 1 recognized,
            // two unknown labels as 2 skipped.
            input.recognition->recognizedPositions.resize(1);
            input.recognition->unknownLabels = {"X1", "X2"};
        }
        const auto list = channelList(input);
        EXPECT_EQ(list.info, c.info);
        EXPECT_EQ(list.chips.front().detail, c.firstDetail);
        if (c.firstDetail) {
            EXPECT_EQ(list.chips.back().detail, "500 Hz");
        }
    }
    // The limit lies between these two cases: 30 channels fit without scrolling and 31 do not.
    for (const auto& [count, scrolls] : std::vector<std::pair<int, bool>>{{30, false}, {31, true}}) {
        ChannelListInput input;
        for (int i = 0; i < count; ++i) input.channels.push_back(channel(i, "C" + std::to_string(i), 128));
        input.nonVoltageNote = "note";
        EXPECT_EQ(channelList(input).scrolls, scrolls) << count;
        EXPECT_EQ(channelList(input).nonVoltageNote, "note");
    }
    // No listed channel: the reason, and neither the grid nor the non-voltage note.
    ChannelListInput none;
    // Both notes are set, so the checks can show that an empty list keeps the reason and drops the
    // non-voltage note. The info is then the hint alone, without a rate, and the count reads "0 of
    // 0".
    none.noChannelsNote = "why";
    none.nonVoltageNote = "note";
    const auto empty = channelList(none);
    EXPECT_TRUE(empty.chips.empty());
    EXPECT_EQ(empty.noChannelsNote, "why");
    EXPECT_FALSE(empty.nonVoltageNote);
    EXPECT_EQ(empty.info, click);
    EXPECT_EQ(empty.countText, "0 of 0");
}

TEST(PrepareFilterControls, RowsChoicesAndWarning) {
    // A default state has no loaded trace and no filter switched on, which leaves the preview
    // disabled.
    PrepareSignalState state;
    auto section = filtersSection(state);
    EXPECT_FALSE(section.previewEnabled);
    // The cutoff row is missing while the high-pass is off, although the section already carries
    // the cutoff value of 0.5.
    EXPECT_EQ(section.rows, (std::vector<std::string>{"Detrend", "High-pass preview", "Line-noise notch"}));
    EXPECT_FALSE(section.showsInfraslowWarning);
    EXPECT_EQ(section.detrendValue, "None");
    EXPECT_EQ(section.notchValue, "Off");
    EXPECT_EQ(section.cutoff, 0.5);
    ASSERT_EQ(section.headingNotes.size(), 4u);
    EXPECT_EQ(section.headingNotes[1].id, "A spectrum of the recording shows a sharp peak at the right one.");
    // The titles are compared in order, because notchOfChoice() below turns a position in the
    // notch list into a frequency.
    std::vector<std::string> detrends, notches;
    for (const auto& c : section.detrendChoices) detrends.push_back(c.title);
    for (const auto& c : section.notchChoices) notches.push_back(c.title);
    EXPECT_EQ(detrends, (std::vector<std::string>{"None", "Linear", "Polynomial", "Robust moving median"}));
    EXPECT_EQ(notches, (std::vector<std::string>{"Off", "50 Hz", "60 Hz"}));
    EXPECT_TRUE(section.notchChoices[0].isChosen);

    // A detrend alone never warns; the switch brings the cutoff row and the warning.
    state.detrendMethod = DetrendMethod::movingMedian;
    EXPECT_FALSE(filtersSection(state).showsInfraslowWarning);
    // Three settings change before the section is built again: the high-pass adds the cutoff row
    // and the warning, 60 Hz selects the third notch choice, and a loaded trace is there for the
    // preview.
    state.highPassEnabled = true;
    state.notchHz = 60;
    state.rawTraces = {trace(0, "Fp1")};
    section = filtersSection(state);
    EXPECT_TRUE(section.previewEnabled);
    EXPECT_TRUE(section.showsInfraslowWarning);
    EXPECT_EQ(section.rows,
              (std::vector<std::string>{"Detrend", "High-pass preview", "Cutoff", "Line-noise notch"}));
    EXPECT_EQ(section.detrendValue, "Robust moving median");
    EXPECT_EQ(section.notchValue, "60 Hz");
    EXPECT_TRUE(section.notchChoices[2].isChosen);
    // A frequency that is not among the choices still gets a readable text, with its decimal kept.
    EXPECT_EQ(notchValueText(49.5), "49.5 Hz");
    // Position 0 is "Off" and gives no frequency; 1 and 2 give 50 and 60 Hz.
    EXPECT_EQ(notchOfChoice(0), std::nullopt);
    EXPECT_EQ(notchOfChoice(1), 50);
    EXPECT_EQ(notchOfChoice(2), 60);
}

TEST(PrepareReferenceControls, MethodsAndChannelChips) {
    PrepareSignalState state;
    auto section = referenceSection(state);
    EXPECT_EQ(section.methodValue, "Keep current reference");
    EXPECT_FALSE(section.showsChannels);
    EXPECT_FALSE(section.previewEnabled);
    ASSERT_EQ(section.methodChoices.size(), 4u);
    EXPECT_EQ(section.methodChoices[3].title, "Linked mastoids / custom pair");

    // A method that needs channels shows their area even before anything is loaded, with a hint in
    // place of the chips.
    state.referenceMethod = PreprocessingReferenceMethod::selectedChannels;
    section = referenceSection(state);
    EXPECT_TRUE(section.showsChannels);
    EXPECT_EQ(section.emptyText, "Load a preview window to choose reference channels.");
    EXPECT_TRUE(section.chips.empty());

    // Every loaded trace, in load order; a chosen index without a trace keeps no chip.
    state.rawTraces = {trace(3, "Fp1"), trace(1, "Fp2"), trace(7, "A1"), trace(8, "A2")};
    // Index 20 is chosen but has no trace, so there are four chips for the four traces, and only 7
    // and 8 are on.
    state.referenceChannelIndexes = {7, 8, 20};
    state.referenceMethod = PreprocessingReferenceMethod::linkedMastoids;
    section = referenceSection(state);
    EXPECT_FALSE(section.emptyText);
    ASSERT_EQ(section.chips.size(), 4u);
    // Channel 3 comes first because it was loaded first. The identifier ends in the label here,
    // unlike the channel list, where it ends in the file index.
    EXPECT_EQ(section.chips[0], (ReferenceChip{3, "Fp1", false, "PrepareSignalReference-Fp1"}));
    EXPECT_TRUE(section.chips[2].isOn && section.chips[3].isOn);
    // Hiding the chips keeps the chosen set.
    state.referenceMethod = PreprocessingReferenceMethod::commonAverage;
    EXPECT_TRUE(referenceSection(state).chips.empty());
    // Building the section leaves the state alone: even index 20, which never had a chip, is still
    // in the chosen set.
    EXPECT_EQ(state.referenceChannelIndexes, (std::set<std::int64_t>{7, 8, 20}));
}

}  // namespace
}  // namespace nevo::prepare
