/*
 * Tests the decisions behind the phone viewer: which tools fit on the rail, what the chips and
 * sheets say, how typed times parse, and how channel, montage and filter edits change a recording.
 * Nearly all of it calls plain functions with fixed values and compares what they return, so no
 * screen is needed. Edits follow a two-step path: one function works out a new selection or
 * setting, another returns a changed copy of the recording, and tests chain those copies to
 * imitate a run of taps. The export tests differ because they hold state: a flight must be started
 * before it is finished, and closing the panel in between changes the ending. ViewExportHarness
 * puts that flight on a queue the test drains by hand, so "while it runs" is a fixed moment rather
 * than a race.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "compact/viewer/PhoneViewerAnnotations.h"
#include "compact/viewer/PhoneViewerChrome.h"
#include "compact/viewer/PhoneViewerGoTo.h"
#include "compact/viewer/PhoneViewerRecords.h"
#include "compact/viewer/PhoneViewerSignal.h"
#include "compact/viewer/PhoneViewExport.h"
#include "base/Files.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace nevo::compact {
namespace {

using testing::channel;
using testing::fixedId;
using testing::minimalRecording;
namespace fs = std::filesystem;

// ---- tools, rail, More -------------------------------------------------------------------------

TEST(PhoneViewerChrome, ToolsHaveTheirTitlesAndOnlyExactRawValuesParse) {
    EXPECT_EQ(phoneViewerToolTitle(PhoneViewerTool::electrodes), "Electrodes");
    EXPECT_EQ(phoneViewerToolIdentifier(PhoneViewerTool::annotate), "ViewerTool-Annotate");
    EXPECT_EQ(phoneViewerToolFromText("montage"), PhoneViewerTool::montage);
    // Matching is exact: neither letter case nor surrounding blanks are forgiven, so a damaged
    // stored value gives no tool instead of a guessed one.
    EXPECT_EQ(phoneViewerToolFromText("Montage"), std::nullopt);
    EXPECT_EQ(phoneViewerToolFromText(" montage"), std::nullopt);
    EXPECT_EQ(phoneViewerToolFromText(""), std::nullopt);
}

TEST(PhoneViewerChrome, TopGroupGrowsUpwardsFromItsEnd) {
    // A group of n tools is n buttons of 36 with n - 1 gaps of 8, so three take 124. An empty
    // group must be 0 and not -8, which the bare formula would give.
    EXPECT_EQ(phoneRailGroupHeight(0), 0);
    EXPECT_EQ(phoneRailGroupHeight(3), 3 * 36 + 2 * 8);
    // The second argument is where the group ends, and the start is that end minus the height: 200
    // - 124 = 76 for three tools, 200 - 36 = 164 for one.
    EXPECT_EQ(phoneRailTopGroupStart(3, 200), 76);
    EXPECT_EQ(phoneRailTopGroupStart(1, 200), 164);
}

TEST(PhoneViewerChrome, RailSendsWhatDoesNotFitToMoreBottomGroupFirst) {
    using T = PhoneViewerTool;
    // Each height sits on or one below a threshold. Dropping a tool saves 36 + 8 = 44, so the
    // first step down is at 260 - 44 = 216. Once the bottom group is empty its 24 separation goes
    // too, which leaves 32 + 80 = 112 for the two top tools. A height that is not a number must
    // yield an empty rail.
    struct Case {
        double height;
        std::vector<T> top, bottom;
    };
    // Both groups: 32 of edges + 24 between + 80 + 124 = 260.
    const Case cases[] = {
        {600, {T::annotate, T::draw}, {T::channels, T::montage, T::electrodes}},
        {260, {T::annotate, T::draw}, {T::channels, T::montage, T::electrodes}},
        {259, {T::annotate, T::draw}, {T::channels, T::montage}},
        {216, {T::annotate, T::draw}, {T::channels, T::montage}},
        {215, {T::annotate, T::draw}, {T::channels}},
        {112, {T::annotate, T::draw}, {}},
        {111, {T::annotate}, {}},
        {10, {}, {}},
        {std::numeric_limits<double>::quiet_NaN(), {}, {}},
    };
    for (const auto& c : cases) {
        const auto rail = phoneViewerRailLayout(c.height);
        EXPECT_EQ(rail.top, c.top) << c.height;
        EXPECT_EQ(rail.bottom, c.bottom) << c.height;
        const auto more = phoneToolsInMore(rail);
        // The rail and More together must account for all six tools at any height; a tool dropped
        // from the rail and not listed in More could not be reached.
        EXPECT_EQ(more.size() + rail.top.size() + rail.bottom.size(), 6u) << c.height;
        // Measure has no place on the rail in any of these cases, and it stays last in More
        // however many tools overflow in front of it.
        EXPECT_EQ(more.back(), T::measure) << c.height;
    }
    const auto rail = phoneViewerRailLayout(600);
    // Both groups keep 16 from their edge: the top one ends at 16 + 80 = 96, the bottom one starts
    // at 600 - 16 - 124 = 460.
    EXPECT_EQ(rail.topEnd, 16 + 80);
    EXPECT_EQ(rail.bottomStart, 600 - 16 - 124);
}

TEST(PhoneViewerChrome, MoreListsChannelsAndMontageUnderSignalOnlyOffTheRail) {
    const auto titles = [](const PhoneViewerMoreGroup& g) {
        std::vector<std::string> out;
        for (const auto& c : g.cells) out.push_back(c.title);
        return out;
    };
    PhoneViewerMoreInputs in;
    // At 600 all five rail tools fit, so Measure is the one tool left over for More, and the ruler
    // cell follows it.
    const auto full = phoneViewerRailLayout(600);
    in.toolsInMore = phoneToolsInMore(full);
    in.toolsOnRail = {PhoneViewerTool::annotate, PhoneViewerTool::draw, PhoneViewerTool::channels,
                      PhoneViewerTool::montage, PhoneViewerTool::electrodes};
    auto groups = phoneViewerMoreGroups(in);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].title, "Tools");
    EXPECT_EQ(titles(groups[0]), (std::vector<std::string>{"Measure", "Ruler"}));
    EXPECT_EQ(titles(groups[1]), (std::vector<std::string>{"Filter", "Negative Up"}));
    EXPECT_EQ(titles(groups[2]), (std::vector<std::string>{"Save Window", "Exclude", "Preprocess", "Go To"}));
    EXPECT_EQ(titles(groups[3]), (std::vector<std::string>{"Export View", "Print", "Details", "Drawings"}));
    EXPECT_TRUE(groups[0].cells[1].isDisabled);  // no fixed scale: no ruler
    EXPECT_EQ(groups[3].cells[2].identifier, "ViewerMore-Details");

    // Now the rail holds a single tool. Channels and Montage are no longer on it, so they must
    // turn up ahead of Filter in the second group, which in the first half of the test began with
    // Filter.
    in.toolsOnRail = {PhoneViewerTool::annotate};
    in.toolsInMore = {PhoneViewerTool::draw, PhoneViewerTool::channels, PhoneViewerTool::montage,
                      PhoneViewerTool::electrodes, PhoneViewerTool::measure};
    in.rulerAvailable = true;
    in.showsRuler = true;
    in.negativeUp = true;
    groups = phoneViewerMoreGroups(in);
    EXPECT_EQ(titles(groups[1]), (std::vector<std::string>{"Channels", "Montage", "Filter", "Negative Up"}));
    // The ruler stays the last cell of its group and Negative Up the last of the next, so back()
    // finds both toggles whatever tools come before them.
    EXPECT_TRUE(groups[0].cells.back().isOn);
    EXPECT_TRUE(groups[1].cells.back().isOn);
}

TEST(PhoneViewerChrome, ChipAxisAndBarTexts) {
    EXPECT_EQ(phoneWindowChipText(10), "10 s");
    EXPECT_EQ(phoneWindowChipText(2.5), "2.5 s");
    EXPECT_EQ(phoneScaleChipText(100.0), "100 µV");
    EXPECT_EQ(phoneScaleChipText(std::nullopt), "Auto");
    // From 1000 µV the text changes unit, so the chip reads 1 mV and not 1000 µV.
    EXPECT_EQ(phoneScaleChipText(1000.0), "1 mV");
    EXPECT_EQ(phoneRowsChipText(8), "8 rows");
    // Zero rows means there is no chip at all, which is different from a chip with an empty text.
    EXPECT_EQ(phoneRowsChipText(0), std::nullopt);
    // The speed is shown in whole seconds, and 2.5 reads as 2: a half is not rounded up here.
    EXPECT_EQ(phonePagingSpeedText(2.5), "2 s a page");
    EXPECT_EQ(phoneSelectedRowsText(1), "1 row");
    EXPECT_EQ(phoneSelectedRowsText(0), "0 rows");
    EXPECT_EQ(phoneDrawingWidthLabel("thick"), "Width, Thick");
    EXPECT_EQ(phoneDrawingColourLabel("red"), "Red");
    // The scrub fraction is not limited; what it draws and asks for is.
    EXPECT_DOUBLE_EQ(phoneScrubFraction(-20, 200), -0.1);
    // A drag past either end keeps its true fraction, 300 / 200 = 1.5 and -20 / 200 = -0.1. The
    // limit is applied later, by phoneScrubProgress and phoneScrubStart.
    EXPECT_DOUBLE_EQ(phoneScrubFraction(300, 200), 1.5);
    // A width of 0, as before the first layout, must not divide by zero; it acts as a width of 1,
    // so 5 stays 5.
    EXPECT_DOUBLE_EQ(phoneScrubFraction(5, 0), 5);
    EXPECT_DOUBLE_EQ(phoneScrubProgress(1.5, 200), 200);
    // A fraction that is not a number draws no progress, so it cannot reach the drawing code as a
    // width.
    EXPECT_DOUBLE_EQ(phoneScrubProgress(std::nan(""), 200), 0);
    // The fraction runs over the possible window starts, not over the whole length: a 10 s window
    // in 110 s can start between 0 and 100, and half of that is 50.
    EXPECT_DOUBLE_EQ(phoneScrubStart(0.5, 10, 110), 50);
    EXPECT_DOUBLE_EQ(phoneScrubStart(-1, 10, 110), 0);
    EXPECT_DOUBLE_EQ(phoneAxisFraction(50, 10, 110), 0.5);
    // When the window is longer than the recording, 10 s against 5 s, there is no room to move and
    // the fraction is held at 0 instead of turning negative.
    EXPECT_DOUBLE_EQ(phoneAxisFraction(0, 10, 5), 0);
    // Having no fixed scale is an option of its own, at position 3, so it lights a segment. A
    // window of 20 s is not among the options and lights none.
    EXPECT_EQ(phoneChosenSegment(phoneScaleOptions(), std::nullopt), 3u);
    EXPECT_EQ(phoneChosenSegment(phoneWindowOptions(), 15.0), 2u);
    EXPECT_EQ(phoneChosenSegment(phoneWindowOptions(), 20.0), std::nullopt);
}

// ---- go to ---------------------------------------------------------------------------------------

TEST(PhoneViewerGoTo, ParsesEveryPieceAndRefusesTheUnreadable) {
    struct Case {
        std::string_view text;
        std::optional<double> seconds;
    };
    // Pieces are read from the left, each step multiplying the sum so far by 60, with no limit on
    // their number: 1:2:3:4 is 216000 + 7200 + 180 + 4 = 223384. Blanks around a piece are
    // dropped, and empty pieces count as zero as long as one piece holds a number, so ::5 is 5 but
    // a lone colon is refused. Fractions may stand in any piece: 0.5:30 is 30 + 30 = 60. Values
    // that are not finite, hexadecimal or too large for a double are refused.
    const Case cases[] = {
        {"90", 90},
        {" 1:30 ", 90},
        {"1:02:03", 3723},
        {"1:2:3:4", 223384},
        {"::5", 5},
        {"1: 30", 90},
        {"-1:00", -60},
        {"0.5:30", 60},
        {"1.5", 1.5},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {":", std::nullopt},
        {"1:x", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parsePhoneGoToText(c.text), c.seconds) << c.text;
}

TEST(PhoneViewerGoTo, PrefillLengthAndSteps) {
    EXPECT_EQ(phoneGoToPrefill(3723.4), "01:02:03");
    EXPECT_EQ(phoneGoToPrefill(2700), "00:45:00");
    // A negative or infinite position prefills as zero, so the field opens with text that parses.
    EXPECT_EQ(phoneGoToPrefill(-5), "00:00:00");
    EXPECT_EQ(phoneGoToPrefill(std::numeric_limits<double>::infinity()), "00:00:00");
    // The length drops the hours when there are none, unlike the prefill, which pads to three
    // pairs of digits.
    EXPECT_EQ(phoneGoToLengthText(2700), "of 45:00");
    // The onsets are deliberately out of order, 10, 30, 20, so a step has to look for the nearest
    // onset in time and not the neighbour in the list.
    std::vector<ReviewAnnotation> list(3);
    list[0].onsetSeconds = 10;
    list[1].onsetSeconds = 30;
    list[2].onsetSeconds = 20;
    // The comparison is strict: standing on 10 and going forward gives 20, never 10 again, so
    // repeated presses move on. Past the last onset there is no answer, and it does not wrap
    // round.
    EXPECT_EQ(phoneAnnotationStep(list, 10, true), 20);
    EXPECT_EQ(phoneAnnotationStep(list, 20, false), 10);
    EXPECT_EQ(phoneAnnotationStep(list, 30, true), std::nullopt);
    list[0].text = "Spike";
    list[0].onsetSeconds = 3725.9;
    // The identifier cuts the onset to whole seconds, 3725.9 to 3725, and does not round it.
    EXPECT_EQ(phoneGoToLines(list)[0].identifier, "ViewerGoTo-Spike-3725");
}

// ---- channels, montage, filter ---------------------------------------------------------------------

Recording tenTwenty(std::vector<std::string> labels) {
    // Each label becomes a channel whose index equals its position, and all are selected. The
    // channels, the selection and channelCount are replaced together, since a recording where they
    // disagree would upset the counts checked below.
    Recording r = minimalRecording();
    r.channels.clear();
    r.selectedChannelIndexes.clear();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        r.channels.push_back(channel(static_cast<std::int64_t>(i), labels[i]));
        r.selectedChannelIndexes.push_back(static_cast<std::int64_t>(i));
    }
    r.channelCount = static_cast<std::int64_t>(labels.size());
    return r;
}

TEST(PhoneViewerSignal, DefaultReferenceIsTheFirstCzLabel) {
    struct Case {
        std::vector<std::string> labels;
        std::optional<std::int64_t> index;
    };
    // A label counts as Cz with or without the EEG prefix and in any letter case, and the first
    // such channel wins, so EEG Cz at 1 comes before Cz at 2. Fp1-Cz is a derivation and does not
    // count: with a real Cz beside it the answer is 1, and with none the choice falls back to the
    // first channel, 0. An empty recording has no reference.
    const Case cases[] = {
        {{"Fp1", "cz", "Pz"}, 1}, {{"Fp1", "EEG Cz", "Cz"}, 1}, {{"Fp1-Cz", "Pz"}, 0},
        {{"Fp1-Cz", "Cz"}, 1},    {{"EEG CZ-REF"}, 0},          {{"eeg cz"}, 0},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        const Recording r = tenTwenty(c.labels);
        EXPECT_EQ(phoneDefaultReferenceIndex(phoneReferenceCandidates(r)), c.index) << c.labels.size();
    }
    Recording r = tenTwenty({"Fp1", "Cz"});
    EXPECT_EQ(phoneReferenceLabel(r), "Cz");
    // With no channel to name, the label falls back to a phrase that still reads well inside a
    // sentence such as the one on the montage option.
    EXPECT_EQ(phoneReferenceLabel(tenTwenty({})), "the first channel");
}

TEST(PhoneViewerSignal, AppliedSelectionIsSortedDeduplicatedAndSignalOnly) {
    Recording r = tenTwenty({"Fp1", "Fp2", "C3", "C4"});
    // Index 4 exists in the recording but carries annotations, while 99 does not exist at all;
    // both must be dropped, for different reasons.
    EDFChannel notes = channel(4, "EDF Annotations");
    notes.isAnnotationChannel = true;
    r.channels.push_back(notes);
    // The request holds a repeated 3 and is out of order. What comes back is ascending with each
    // index once, and "3 of 4" leaves the annotation channel out of both numbers.
    const Recording out = phoneAppliedSelection(r, {3, 1, 3, 4, 99, 0});
    EXPECT_EQ(out.selectedChannelIndexes, (std::vector<std::int64_t>{0, 1, 3}));
    EXPECT_EQ(phoneChannelCountText(out), "3 of 4");
}

// A channel switched off under a bipolar montage takes every pair it is part of with it; pairs of
// channels still shown stay as they were, and the montage's own selection follows. Switched on
// again, the channel adds no pair by itself.
TEST(PhoneViewerSignal, AppliedSelectionDropsTheBipolarPairsThatLostAChannel) {
    Recording r = tenTwenty({"Fp1", "F3", "C3", "P3"});
    MontagePreset montage;
    montage.id = fixedId(40);
    montage.mode = MontageMode::bipolar;
    montage.selectedChannelIndexes = {0, 1, 2, 3};
    const auto pair = [](int n, std::int64_t a, std::int64_t b, std::string label) {
        return BipolarPair{fixedId(50 + n), a, b, std::move(label), n};
    };
    // The pairs form a chain, so F3 at index 1 is the second half of one pair and the first half
    // of the next. Switching it off has to remove both, which a check of one side would miss.
    montage.bipolarPairs = {pair(0, 0, 1, "Fp1-F3"), pair(1, 1, 2, "F3-C3"), pair(2, 2, 3, "C3-P3")};
    r.montagePreset = montage;

    const auto labels = [](const Recording& recording) {
        std::vector<std::string> out;
        for (const auto& p : recording.montagePreset->bipolarPairs) out.push_back(p.outputLabel);
        return out;
    };
    // phoneChannelToggled only works out the new list of indexes; the montage is not touched until
    // phoneAppliedSelection gets that list.
    const Recording off = phoneAppliedSelection(r, phoneChannelToggled(r, 1, false));
    EXPECT_EQ(off.selectedChannelIndexes, (std::vector<std::int64_t>{0, 2, 3}));
    ASSERT_TRUE(off.montagePreset);
    EXPECT_EQ(off.montagePreset->mode, MontageMode::bipolar);
    EXPECT_EQ(off.montagePreset->selectedChannelIndexes, (std::vector<std::int64_t>{0, 2, 3}));
    EXPECT_EQ(labels(off), (std::vector<std::string>{"C3-P3"}));
    ASSERT_EQ(off.montagePreset->bipolarPairs.size(), 1u);
    // The surviving pair keeps its id, so it is the same pair carried over and not one built anew
    // from the labels.
    EXPECT_EQ(off.montagePreset->bipolarPairs[0].id, montage.bipolarPairs[2].id);

    const Recording on = phoneAppliedSelection(off, phoneChannelToggled(off, 1, true));
    ASSERT_TRUE(on.montagePreset);
    EXPECT_EQ(labels(on), (std::vector<std::string>{"C3-P3"}));
    // A recording without a montage gets none.
    EXPECT_FALSE(phoneAppliedSelection(tenTwenty({"Fp1", "F3"}), {0}).montagePreset);
}

TEST(PhoneViewerSignal, ChipsFollowTheSearch) {
    std::vector<std::string> labels;
    // Twenty numbered channels and one ECG give 21, more than the 12 that the third chip offers,
    // and make "EEG 1" match several labels.
    for (int i = 0; i < 20; ++i) labels.push_back("EEG " + std::to_string(i));
    labels.push_back("ECG");
    Recording r = tenTwenty(labels);
    auto chips = phoneChannelChips(r, "");
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[2].title, "First 12");
    // The first chip is lit because tenTwenty selects all channels.
    EXPECT_TRUE(chips[0].lit);
    EXPECT_EQ(phoneChannelChipSelection(r, "", PhoneChannelChipAction::first).size(), 12u);
    chips = phoneChannelChips(r, "ecg");
    // Typing a search changes what the chips do: they now act on the matching channels, and
    // matching ignores letter case.
    EXPECT_EQ(chips[0].identifier, "ViewerChannelsQuick-Only These");
    r = phoneAppliedSelection(r, phoneChannelChipSelection(r, "ecg", PhoneChannelChipAction::onlyThese));
    EXPECT_EQ(r.selectedChannelIndexes, (std::vector<std::int64_t>{20}));
    // The chip is lit when the selection is exactly the set of matches, here the ECG channel
    // alone.
    EXPECT_TRUE(phoneChannelChips(r, "ECG")[0].lit);
    r = phoneAppliedSelection(r, phoneChannelChipSelection(r, "EEG 1", PhoneChannelChipAction::addThese));
    EXPECT_EQ(phoneChannelCountText(r), "12 of 21");  // EEG 1, 10-19 and ECG
    // Toggling returns a list and leaves r as it was: 12 selected less the ECG channel is 11.
    EXPECT_EQ(phoneChannelToggled(r, 20, false).size(), 11u);
}

TEST(PhoneViewerSignal, MontageOptionsAndTaps) {
    Recording r = tenTwenty({"Fp1", "F3", "C3", "P3", "O1", "Cz"});
    auto options = phoneMontageOptions(r);
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].line, "Each channel against Cz");
    EXPECT_FALSE(options[0].lit);
    // The reference is not passed in. It is found from the labels, so Cz at index 5 is stored in
    // the preset.
    const Recording applied =
        phoneAppliedMontage(r, MontageMode::referential, Timestamp::fromUnixSeconds(5), fixedId(9));
    ASSERT_TRUE(applied.montagePreset);
    EXPECT_EQ(applied.montagePreset->referenceChannelIndex, 5);
    EXPECT_EQ(applied.montagePreset->id, fixedId(9));
    EXPECT_TRUE(phoneMontageOptions(applied)[0].lit);
    // Tapping the montage that is already on turns it off, back to the original signal; tapping
    // another one selects that.
    EXPECT_EQ(phoneMontageTapMode(applied, MontageMode::referential), MontageMode::original);
    EXPECT_EQ(phoneMontageTapMode(applied, MontageMode::bipolar), MontageMode::bipolar);
    // The second call passes a new id and a later time, but the recording already has a preset, so
    // its id and creation time stay. Changing the mode edits the preset and does not make a second
    // one.
    const Recording again =
        phoneAppliedMontage(applied, MontageMode::bipolar, Timestamp::fromUnixSeconds(9), fixedId(10));
    EXPECT_EQ(again.montagePreset->id, fixedId(9));
    EXPECT_EQ(again.montagePreset->createdAt, Timestamp::fromUnixSeconds(5));
    // Labels that name no known sites give no pairs, and zero takes the plural.
    EXPECT_EQ(phoneBipolarSummary(tenTwenty({"A", "B"})), "0 pairs");
}

TEST(PhoneViewerSignal, FilterSteppers) {
    const auto hp = phoneFilterSteps(true);
    struct Case {
        double value;
        bool off;
        bool up;
        std::optional<PhoneFilterChange> change;
    };
    // A change holds the new cut-off and whether the filter is off. Stepping goes to the next
    // listed value on that side, so 0.4 goes down to 0.3 or up to 0.5. The small excess in 0.3 +
    // 1e-10 counts as being on 0.3, otherwise the press would seem to do nothing. Down from the
    // lowest step or below switches off and keeps the value. Up from off starts at the lowest
    // step, 0.1, whatever was stored. At the top or beyond there is no change.
    const Case cases[] = {
        {0.5, false, false, PhoneFilterChange{0.3, false}},
        {0.4, false, false, PhoneFilterChange{0.3, false}},
        {0.3 + 1e-10, false, false, PhoneFilterChange{0.1, false}},
        {0.1, false, false, PhoneFilterChange{0.1, true}},
        {0.05, false, false, PhoneFilterChange{0.05, true}},
        {0.5, true, false, std::nullopt},
        {0.5, true, true, PhoneFilterChange{0.1, false}},
        {0.4, false, true, PhoneFilterChange{0.5, false}},
        {5, false, true, std::nullopt},
        {9, false, true, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got =
            c.up ? phoneFilterStepUp(c.value, c.off, hp) : phoneFilterStepDown(c.value, c.off, hp);
        EXPECT_EQ(got, c.change) << c.value << (c.up ? " up" : " down");
    }
    EXPECT_EQ(phoneFilterValueText(0.1, false), "0.1 Hz");
    EXPECT_EQ(phoneFilterValueText(15, false), "15 Hz");
    EXPECT_EQ(phoneFilterValueText(15, true), "Off");
}

TEST(PhoneViewerSignal, FirstEditOfKindOnlySettingsMakesThemExplicit) {
    // Settings in this form say everything through kind and leave the separate switches unset. The
    // first edit has to write out all of them, or the filters that were not edited would lose the
    // meaning kind gave them.
    FilterSettings s;
    s.kind = PreviewFilterKind::notch50;
    ASSERT_TRUE(s.isLegacyMode());
    // Read before the edit, as it is the effective state, not a stored switch, that must survive
    // the conversion.
    const bool lowWasOn = s.isLowPassOn();
    const FilterSettings out = phoneHighPassChanged(s, {0.5, false});
    EXPECT_FALSE(out.isLegacyMode());
    EXPECT_EQ(out.highPassEnabled, true);
    EXPECT_EQ(out.lowPassEnabled, lowWasOn);
    EXPECT_EQ(out.notchHz, 50.0);
    EXPECT_DOUBLE_EQ(out.highPassHz, 0.5);
    EXPECT_EQ(phoneNotchChoice(s), 50.0);
    const FilterSettings off = phoneNotchChosen(out, std::nullopt);
    EXPECT_EQ(off.notchHz, std::nullopt);
    EXPECT_EQ(phoneNotchChoice(off), std::nullopt);
    EXPECT_TRUE(phoneDownsampleOn(phoneDownsampleSet(off, true)));
    // The change asks for off at 40. The 40 is not stored, so switching on again can return to the
    // earlier cut-off.
    const FilterSettings lowOff = phoneLowPassChanged(out, {40, true});
    // value_or(true) makes an unset switch fail here: the edit must write an explicit off.
    EXPECT_FALSE(lowOff.lowPassEnabled.value_or(true));
    EXPECT_DOUBLE_EQ(lowOff.lowPassHz, out.lowPassHz);  // switching off keeps the cut-off
}

// A stepper's press on stored settings: the off switch reads as no value, the other filter and
// the line-noise choice are kept, the top step and an off minus change nothing.
TEST(PhoneViewerSignal, SteppedSettings) {
    FilterSettings s;  // the defaults: both off, 0.5 / 70 Hz
    ASSERT_FALSE(s.isHighPassOn());
    // The second argument picks the high-pass, the third the direction. From off, plus goes to the
    // lowest step, 0.1, and ignores the stored 0.5.
    const auto up = phoneFilterStepped(s, true, 1);
    ASSERT_TRUE(up);
    EXPECT_TRUE(up->isHighPassOn());
    EXPECT_DOUBLE_EQ(up->highPassHz, 0.1);
    EXPECT_FALSE(up->isLowPassOn());
    EXPECT_EQ(phoneFilterStepped(s, true, -1), std::nullopt);
    // This continues from the previous result, so the test can see that stepping the low-pass
    // leaves the high-pass on at 0.1.
    const auto low = phoneFilterStepped(*up, false, 1);
    ASSERT_TRUE(low);
    EXPECT_TRUE(low->isLowPassOn());
    EXPECT_DOUBLE_EQ(low->lowPassHz, 15);
    EXPECT_TRUE(low->isHighPassOn());
    EXPECT_DOUBLE_EQ(low->highPassHz, 0.1);
    FilterSettings top = *low;
    top.highPassHz = 5;
    EXPECT_EQ(phoneFilterStepped(top, true, 1), std::nullopt);
    const auto offAgain = phoneFilterStepped(*up, true, -1);
    ASSERT_TRUE(offAgain);
    EXPECT_FALSE(offAgain->isHighPassOn());
    EXPECT_DOUBLE_EQ(offAgain->highPassHz, 0.1);  // the cut-off kept
}

// ---- annotations -----------------------------------------------------------------------------------

ReviewAnnotation note(int id, double onset, std::string text, ReviewAnnotation::Origin origin) {
    ReviewAnnotation a;
    a.id = fixedId(id);
    a.onsetSeconds = onset;
    a.text = std::move(text);
    a.origin = origin;
    return a;
}

TEST(PhoneViewerAnnotations, RowsScopesAndSearch) {
    using O = ReviewAnnotation::Origin;
    // The index sorts by onset, so the order inside is 2, 3, 1. The numbers that matches returns
    // and row takes are positions in that sorted list, not in the list handed over.
    const PhoneAnnotationIndex index({note(1, 3725.9, "Spike", O::file), note(2, 10, "Eyes closed", O::added),
                                      note(3, 10, "ÉVÉNEMENT", O::fileEdited)});
    // An annotation from the file that was edited still counts as from the file, hence 2 there and
    // 1 added, which sum to All.
    EXPECT_EQ(phoneAnnotationScopeTitles(index.counts()),
              (std::vector<std::string>{"All 3", "From File 2", "Added 1"}));
    EXPECT_EQ(index.matches(PhoneAnnotationScope::all, ""), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(index.annotations()[0].id, fixedId(2));  // equal onsets keep their order
    EXPECT_EQ(index.matches(PhoneAnnotationScope::added, ""), (std::vector<std::size_t>{0}));
    // Letter case is ignored for accented letters as well, which a plain ASCII lowering would not
    // do.
    EXPECT_EQ(index.matches(PhoneAnnotationScope::file, "événement"), (std::vector<std::size_t>{1}));
    // The search text is used as typed: the trailing blank is part of it, and "Spike" has none.
    EXPECT_EQ(index.matches(PhoneAnnotationScope::all, "spike "), (std::vector<std::size_t>{}));
    const auto row = index.row(2, {fixedId(1)});
    // The time shown is rounded, 3725.9 to 3726 or 1:02:06, while the identifier cuts the same
    // onset to 3725. The two can differ by a second.
    EXPECT_EQ(row.timeText, "1:02:06");
    EXPECT_EQ(row.identifier, "ViewerAnnotation-Spike-3725");
    EXPECT_EQ(row.badge, "File");
    // Hidden is looked up by annotation id, so it stays with the annotation when sorting moves it.
    EXPECT_TRUE(row.hidden);
    EXPECT_EQ(index.row(1, {}).badge, "Edited");
    EXPECT_EQ(phoneAnnotationDeleteTitle(index.annotations()[2]), "Delete \"Spike\"?");
    EXPECT_EQ(phoneAnnotationToggleTitle(true), "Show on the Traces");
    EXPECT_TRUE(PhoneAnnotationIndex().matches(PhoneAnnotationScope::all, "").empty());
}

TEST(PhoneViewerAnnotations, DeletedSectionShowsUnderAllButAdded) {
    EDFAnnotation a;
    a.id = fixedId(4);
    a.onsetSeconds = 61;
    a.text = "Arousal";
    // Annotations removed from the file become rows of their own, each with an identifier that
    // names the restore action.
    const auto deleted = phoneDeletedAnnotations({a});
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].identifier, "Restore Arousal");
    EXPECT_TRUE(phoneShowsDeletedSection(deleted, PhoneAnnotationScope::file));
    // Deleted rows come from the file, so they have no place under Added; and with nothing deleted
    // the section is not shown under any scope.
    EXPECT_FALSE(phoneShowsDeletedSection(deleted, PhoneAnnotationScope::added));
    EXPECT_FALSE(phoneShowsDeletedSection({}, PhoneAnnotationScope::all));
}

// ---- export, windows, details ------------------------------------------------------------------------

TEST(PhoneViewerRecords, ExportRunsOnceAndAClosedPanelSharesNothing) {
    using K = exportpanels::ViewerQuickExport;
    PhoneExportFlight flight;
    // A start with false is refused and leaves the flight idle, which the successful start right
    // after it shows.
    EXPECT_FALSE(flight.start(K::waveformPNG, false));
    ASSERT_TRUE(flight.start(K::figurePDF, true));
    EXPECT_FALSE(flight.start(K::displayedWindowCSV, true));
    // Only the row of the running export changes its title; the picture row keeps its usual one.
    EXPECT_EQ(flight.rowTitles().figure, "Making the Figure\u2026");
    EXPECT_EQ(flight.rowTitles().picture, "Waveform Picture");
    // The ending depends on two things, whether the file was made and whether the panel is still
    // open: made and open shares, made and closed removes the file, failed and open shows the
    // failure, failed and closed does nothing.
    EXPECT_EQ(flight.finish(true), PhoneExportFlight::Ending::share);
    ASSERT_TRUE(flight.start(K::displayedWindowCSV, true));
    flight.panelClosed();
    EXPECT_EQ(flight.finish(true), PhoneExportFlight::Ending::removeFile);
    ASSERT_TRUE(flight.start(K::displayedWindowCSV, true));
    // The panel was closed during the previous flight, yet this failure is shown: starting a new
    // flight clears that mark.
    EXPECT_EQ(flight.finish(false), PhoneExportFlight::Ending::showFailure);
    ASSERT_TRUE(flight.start(K::waveformPNG, true));
    flight.panelClosed();
    EXPECT_EQ(flight.finish(false), PhoneExportFlight::Ending::nothing);
    EXPECT_FALSE(flight.running());
}

TEST(PhoneViewerChrome, SwitchOpensFiveSecondsBeforeTheLastView) {
    // The start is the last position less 5 s, held at 0: 125 gives 120, while 3 would give -2 and
    // becomes 0. With no last view there is no start to suggest.
    EXPECT_EQ(phoneSwitchStart(3.0), 0.0);
    EXPECT_EQ(phoneSwitchStart(125.0), 120.0);
    EXPECT_EQ(phoneSwitchStart(std::nullopt), std::nullopt);
}

// A slow writer: each export waits in the queue until the test runs the background side.
struct ViewExportHarness {
    // The order of the members matters. Members are initialised from top to bottom, and run takes
    // the executor in its initialiser, so executor must come before it. The callbacks hold a
    // pointer to this harness, so it must not be copied or moved after it is built.
    files::ScopedTempDirectory dir{"view-export"};
    std::shared_ptr<nevo::testing::QueuedExecutor> executor =
        std::make_shared<nevo::testing::QueuedExecutor>();
    std::vector<fs::path> shared;
    std::vector<std::string> failures;
    int made = 0;
    bool throws = false;
    std::shared_ptr<PhoneViewExport> run = PhoneViewExport::make(
        executor,
        [this](exportpanels::ViewerQuickExport, const Recording&, const ExportWindowContext&,
               const CancellationToken&) {
            // The throw comes before the counter goes up, so a failed export leaves no file and
            // uses no number.
            if (throws) throw std::runtime_error("no room");
            // Numbered names let a test ask for one particular export by its file, such as
            // export-2.png for the second.
            const fs::path file = dir.path() / ("export-" + std::to_string(++made) + ".png");
            std::ofstream(file) << "png";
            return ResearchExportArtifact::make("Waveform PNG", file);
        },
        {[this](const ResearchExportArtifact& a) { shared.push_back(a.url); },
         [this](std::string_view text) { failures.emplace_back(text); }, nullptr});
    // One empty trace is enough for the window to count as having something to export; a context
    // without traces is refused.
    ExportWindowContext window = [] {
        ExportWindowContext w;
        w.traces.resize(1);
        return w;
    }();
    void settle() {
        // The background side goes first because it makes the result that the main side then hands
        // to the callbacks. In the other order the callbacks would still be waiting when settle
        // returns.
        executor->runBackground();
        executor->runMain();
    }
};

TEST(PhoneViewExport, OneFlightSharesItsFileAndAClosedPanelDeletesALateOne) {
    using K = exportpanels::ViewerQuickExport;
    ViewExportHarness h;
    const Recording r = minimalRecording();
    EXPECT_FALSE(h.run->start(K::waveformPNG, r, ExportWindowContext{}));
    ASSERT_TRUE(h.run->start(K::waveformPNG, r, h.window));
    EXPECT_FALSE(h.run->start(K::waveformPNG, r, h.window));  // a second tap while it runs
    h.settle();
    // One file shows that the refused second tap was dropped and not queued behind the first.
    EXPECT_EQ(h.made, 1);
    ASSERT_EQ(h.shared.size(), 1u);
    EXPECT_TRUE(fs::exists(h.shared[0]));
    EXPECT_FALSE(h.run->flight().isRunning());

    ASSERT_TRUE(h.run->start(K::displayedWindowCSV, r, h.window));
    // The panel closes while the export is still in the queue, since nothing runs before settle.
    // Afterwards nothing more was shared and no file is left behind.
    h.run->panelClosed();
    h.settle();
    EXPECT_EQ(h.shared.size(), 1u);
    EXPECT_FALSE(fs::exists(h.dir.path() / "export-2.png"));
    EXPECT_TRUE(h.failures.empty());

    h.run->panelOpened();
    h.throws = true;
    ASSERT_TRUE(h.run->start(K::figurePDF, r, h.window));
    h.settle();
    // The person sees the fixed text and not the exception's own "no room".
    EXPECT_EQ(h.failures, (std::vector<std::string>{std::string(phoneExportFailed)}));
    ASSERT_TRUE(h.run->start(K::figurePDF, r, h.window));
    h.run->panelClosed();
    h.settle();
    EXPECT_EQ(h.failures.size(), 1u);  // a closed panel reports nothing
}

TEST(PhoneViewerRecords, WindowCardStepsClampAndRecords) {
    PhoneWindowCard card;
    card.duration = 30;
    card.start = 0.5;
    card.end = 12.5;
    card.channelIndexes = {3, 1, 3};
    card.stepStart(-1);
    // Steps are held inside the recording: 0.5 - 1 stops at 0, and further down 29.5 + 1 stops at
    // the duration, 30.
    EXPECT_DOUBLE_EQ(card.start, 0);
    card.stepEnd(1);
    EXPECT_DOUBLE_EQ(card.end, 13.5);
    card.end = 29.5;
    card.stepEnd(1);
    EXPECT_DOUBLE_EQ(card.end, 30);
    EXPECT_TRUE(card.canSave());
    EXPECT_EQ(card.lengthText(), "30.0 s");
    // A label of blanks counts as empty and gets the default name, and the channel list is stored
    // sorted with the repeated 3 once.
    const auto saved = phoneSavedWindow(card, fixedId(1), "  ", fixedId(2), Timestamp::fromUnixSeconds(1));
    EXPECT_EQ(saved.label, "Saved Window");
    EXPECT_EQ(saved.channelIndexes, (std::vector<std::int64_t>{1, 3}));
    card.channelIndexes.clear();
    // Saving a window needs at least one channel. Excluding one does not, as the next check with
    // the same empty list shows, and its detail text gives the length alone.
    EXPECT_FALSE(card.canSave());
    card.mode = PhoneWindowMode::exclude;
    EXPECT_TRUE(card.canSave());
    EXPECT_EQ(card.detailText(), "30.0 s");
    const auto excluded =
        phoneExcludedWindow(card, fixedId(1), "", " typed ", fixedId(3), Timestamp::fromUnixSeconds(1));
    EXPECT_EQ(excluded.title, "Manual excluded window");
    // An empty title gets a default, but the note is kept exactly as typed, blanks included.
    EXPECT_EQ(excluded.note, " typed ");
    // A window of no length cannot be saved in either mode's interest; here the mode is exclude,
    // so the missing channels are not the cause.
    card.start = card.end;
    EXPECT_FALSE(card.canSave());
}

TEST(PhoneViewerRecords, DetailRows) {
    Recording r = minimalRecording();
    // The length is rounded to whole seconds before it is split, so 86399.6 reads 24:00:00.
    // Rounding the seconds alone could give 60 in the last place.
    r.durationSeconds = 86399.6;
    // The time zone is passed in, so the date in the last group does not depend on the machine
    // that runs the test.
    const auto groups = phoneViewerDetails(r, std::nullopt, "UTC");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0][0].value, "QVR-AB000000");
    EXPECT_EQ(groups[1][0].value, "None");
    EXPECT_EQ(groups[1][1].value, "24:00:00");
    EXPECT_EQ(groups[1][3].value, "256 Hz");
    EXPECT_EQ(groups[2][0].value, "None");
    EXPECT_EQ(groups[2][4].value, "1 Jan 25");
}

}  // namespace
}  // namespace nevo::compact
