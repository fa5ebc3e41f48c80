/*
 * Google Test cases that pin down the viewer panels' logic without drawing anything. Small helpers
 * build recordings and channels. The tests then pass them to free functions or to panel state
 * objects and compare the returned values, texts and layout numbers. The state objects are edited
 * in place, and several expectations depend on the edits made before them in the same test. Saving
 * or applying hands back a new recording built from the caller's current copy. The map loading
 * test puts a recording loader and a fake header source in place of file access, so it can check
 * which time pieces are requested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "support/RecordingFixture.h"
#include "viewer/panels/ChannelSelectionPanel.h"
#include "viewer/panels/FilterPanel.h"
#include "viewer/panels/LiveSpectrum.h"
#include "viewer/panels/MapChannelLoading.h"
#include "viewer/panels/MontagePanel.h"
#include "viewer/panels/RecordingDetails.h"
#include "viewer/panels/ViewerInspector.h"
#include "viewer/panels/ViewerSheets.h"

using namespace nevo;
using namespace nevo::panels;
using nevo::testing::channel;

namespace {

// Leaves every field except `kind` at its default, which stands for settings stored before the
// separate switches were added.
FilterSettings legacy(PreviewFilterKind kind) {
    FilterSettings s;
    s.kind = kind;
    return s;
}

// A channel whose physical and digital ranges are both 0 to 0. The panels treat such a channel as
// an empty placeholder: it can't be selected and is listed apart from the real ones.
EDFChannel placeholder(std::int64_t index, std::string label) {
    EDFChannel c = channel(index, std::move(label));
    c.physicalMin = c.physicalMax = 0;
    c.digitalMin = c.digitalMax = 0;
    return c;
}

// Selects every channel given, including annotation, trigger and placeholder channels, so a test
// can check that a panel filters them out itself. The selection follows the order of the list and
// holds channel indexes, not positions. A test that needs a narrower selection overwrites it
// afterwards.
Recording recordingWith(std::vector<EDFChannel> channels) {
    Recording r = nevo::testing::minimalRecording();
    r.channels = std::move(channels);
    r.selectedChannelIndexes.clear();
    for (const auto& c : r.channels) r.selectedChannelIndexes.push_back(c.index);
    r.channelCount = static_cast<std::int64_t>(r.channels.size());
    return r;
}

// Keeps the input order, so comparing the result also checks the order of the channels.
std::vector<std::string> labels(const std::vector<EDFChannel>& channels) {
    std::vector<std::string> out;
    for (const auto& c : channels) out.push_back(c.label);
    return out;
}

}  // namespace

// ---- display filter panel ----------------------------------------------------------------

// Settings stored before the switches existed carry only `kind`; the first change through the
// panel writes the switches and the notch that were in force, then applies the change.
TEST(FilterPanel, LegacyKindsBecomeExplicitOnTheFirstChange) {
    // One row per stored kind: first what the panel shows before a change, then what the settings
    // hold once the low-pass is switched off.
    struct Case {
        PreviewFilterKind kind;
        bool highShown, lowShown;
        // Here 0 means that no notch is shown, whereas the stored value further down is an empty
        // optional.
        double notchShown;
        // after switching the low-pass off:
        bool high;
        std::optional<double> notch;
        // Switching the low-pass off leaves a kind that matches what is still on: band-pass
        // becomes high-pass, low-pass becomes off, and the two notch kinds stay as they are.
        PreviewFilterKind after;
    };
    // Take bandPass: the panel shows both switches on and no notch. After the low-pass is switched
    // off, the high-pass is stored as on, the notch stays empty and the kind is highPass.
    const Case cases[] = {
        {PreviewFilterKind::off, false, false, 0, false, std::nullopt, PreviewFilterKind::off},
        {PreviewFilterKind::highPass, true, false, 0, true, std::nullopt, PreviewFilterKind::highPass},
        {PreviewFilterKind::lowPass, false, true, 0, false, std::nullopt, PreviewFilterKind::off},
        {PreviewFilterKind::bandPass, true, true, 0, true, std::nullopt, PreviewFilterKind::highPass},
        {PreviewFilterKind::notch50, false, false, 50, false, 50.0, PreviewFilterKind::notch50},
        {PreviewFilterKind::notch60, false, false, 60, false, 60.0, PreviewFilterKind::notch60},
    };
    for (const auto& c : cases) {
        // Names the kind in a failure message, since the rows share the same assertions.
        SCOPED_TRACE(std::string(enums::toRaw(c.kind)));
        const FilterSettings s = legacy(c.kind);
        const FilterPanelView view = filterPanelView(s);
        EXPECT_EQ(view.highPassOn, c.highShown);
        EXPECT_EQ(view.lowPassOn, c.lowShown);
        EXPECT_EQ(notchChoice(s), c.notchShown);
        EXPECT_EQ(view.notchOn, c.notchShown > 0);

        // The low-pass is already off for four of the six kinds. The call must still write both
        // switches and the notch explicitly, because any change through the panel converts the old
        // form.
        const FilterSettings out = withLowPassEnabled(s, false);
        EXPECT_EQ(out.highPassEnabled, c.high);
        EXPECT_EQ(out.lowPassEnabled, false);
        EXPECT_EQ(out.notchHz, c.notch);
        EXPECT_EQ(out.kind, c.after);
        // Flipping a switch must leave the cutoffs alone, so that switching the filter back on
        // finds the same frequency.
        EXPECT_EQ(out.highPassHz, s.highPassHz);
        EXPECT_EQ(out.lowPassHz, s.lowPassHz);
    }
}

TEST(FilterPanel, NotchChoiceAndQuality) {
    // An old 60 Hz notch: switching the high-pass on keeps the notch as an explicit 60 Hz.
    FilterSettings s = withHighPassEnabled(legacy(PreviewFilterKind::notch60), true);
    // The kind moves from notch60 to highPass, so `kind` no longer tells of the notch. Without the
    // explicit 60 in `notchHz` the first change would lose it.
    EXPECT_EQ(s.notchHz, 60.0);
    EXPECT_EQ(s.highPassEnabled, true);
    EXPECT_EQ(s.lowPassEnabled, false);
    EXPECT_EQ(s.kind, PreviewFilterKind::highPass);

    // 60 Hz with both filters on stays band-pass, and the subtitle names both.
    FilterSettings both = withNotchChoice(legacy(PreviewFilterKind::bandPass), 60);
    EXPECT_EQ(both.kind, PreviewFilterKind::bandPass);
    EXPECT_EQ(both.notchHz, 60.0);
    EXPECT_NE(filterPanelView(both).subtitle.find("Band-pass"), std::string::npos);
    EXPECT_NE(filterPanelView(both).subtitle.find("60"), std::string::npos);

    // A notch without a stored factor shows 30; steps clamp to 5...100; Off keeps the factor.
    FilterSettings notch = withNotchChoice(FilterSettings{}, 50);
    EXPECT_EQ(filterPanelView(notch).notchQText, "30");
    // Each call returns a changed copy, so both checks start from the same `notch`: 1 is raised to
    // 5 and 250 is lowered to 100.
    EXPECT_EQ(withNotchQ(notch, 1).notchQ, 5.0);
    EXPECT_EQ(withNotchQ(notch, 250).notchQ, 100.0);
    notch = withNotchQ(notch, 35);
    // Choice 0 stands for Off and clears `notchHz` instead of storing a frequency of 0.
    const FilterSettings off = withNotchChoice(notch, 0);
    EXPECT_FALSE(off.notchHz.has_value());
    EXPECT_FALSE(filterPanelView(off).notchOn);
    EXPECT_EQ(off.notchQ, 35.0);
    EXPECT_EQ(off.kind, PreviewFilterKind::off);
}

TEST(FilterPanel, TurnAllOffKeepsCutoffsFactorAndRate) {
    FilterSettings s = withNotchQ(withNotchChoice(FilterSettings{}, 50), 40);
    s.highPassHz = 1.5;
    s.lowPassHz = 35;
    s.downsample = DownsampleOption::hz10;
    // The button is enabled here with the notch on; once everything is off, the view built from
    // `out` has it disabled.
    EXPECT_TRUE(filterPanelView(s).turnAllOffEnabled);
    const FilterSettings out = withAllFiltersOff(s);
    EXPECT_EQ(out.kind, PreviewFilterKind::off);
    EXPECT_FALSE(out.notchHz.has_value());
    EXPECT_EQ(out.highPassHz, 1.5);
    EXPECT_EQ(out.lowPassHz, 35);
    EXPECT_EQ(out.notchQ, 40.0);
    EXPECT_EQ(out.downsample, DownsampleOption::hz10);
    const FilterPanelView view = filterPanelView(out);
    EXPECT_FALSE(view.turnAllOffEnabled);
    EXPECT_EQ(view.subtitle, "Raw");
    // Cutoff texts show two decimals for a fractional value and none for a whole one: 1.5 gives
    // "1.50 Hz" and 35 gives "35 Hz".
    EXPECT_EQ(view.highPassCutoffText, "1.50 Hz");
    EXPECT_EQ(view.lowPassCutoffText, "35 Hz");
    EXPECT_EQ(view.previewRateTitle, "10 Hz");
}

// ---- channel selection panel -------------------------------------------------------------

TEST(ChannelSelectionPanel, SelectionOperationsAndSubtitle) {
    std::vector<EDFChannel> channels;
    for (int i = 0; i < 64; ++i) channels.push_back(channel(i, "EEG " + std::to_string(i + 1)));
    EDFChannel annotations = channel(64, "EDF Annotations");
    annotations.isAnnotationChannel = true;
    channels.push_back(annotations);
    channels.push_back(placeholder(65, "EEG G2-G2"));
    Recording r = recordingWith(channels);
    // Twelve real channels plus the annotation channel 64 and the placeholder 65. The total in the
    // subtitle is 64 for the same reason: of the 66 channels, those two can't be selected.
    r.selectedChannelIndexes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 64, 65};

    ChannelSelectionState state(r);
    // The annotation channel and the placeholder never enter the working selection.
    EXPECT_EQ(state.subtitle(), "12 of 64 selected");
    state.selectFirstTwenty();
    EXPECT_EQ(state.selected.size(), 20u);
    // The set is ordered, so 20 entries with 19 as the largest must be exactly the indexes 0 to
    // 19.
    EXPECT_EQ(*state.selected.rbegin(), 19);
    state.searchText = "EEG 6";  // the search never limits what the buttons select
    state.selectAll();
    EXPECT_EQ(state.subtitle(), "64 of 64 selected");
    state.selectNone();
    EXPECT_EQ(state.subtitle(), "0 of 64 selected");
    // Toggling a placeholder is ignored, so the selection stays empty.
    state.toggleChannel(65);
    EXPECT_TRUE(state.selected.empty());
    state.toggleChannel(7);
    state.toggleChannel(2);
    state.toggleChannel(5);
    // Channels toggled in the order 7, 2, 5 are saved in ascending order.
    EXPECT_EQ(state.savedRecording(r).selectedChannelIndexes, (std::vector<std::int64_t>{2, 5, 7}));
    // Reset selects all 64 selectable channels. It doesn't go back to the twelve that the
    // recording had selected when the panel opened.
    state.resetSelection();
    EXPECT_EQ(state.selected.size(), 64u);

    // Twelve selectable channels: First 20 takes them all.
    std::vector<EDFChannel> twelve(channels.begin(), channels.begin() + 12);
    ChannelSelectionState small(recordingWith(twelve));
    small.selectNone();
    small.selectFirstTwenty();
    EXPECT_EQ(small.subtitle(), "12 of 12 selected");
}

TEST(ChannelSelectionPanel, SearchAndPrefix) {
    Recording r =
        recordingWith({channel(0, "aH1"), channel(1, "AH2"), channel(2, " ah3"), channel(3, "EEG aH1"),
                       channel(4, "Fp1"), channel(5, "EEG Fp1"), placeholder(6, "EEG G2-G2")});
    ChannelSelectionState state(r);

    // Text made of spaces doesn't count as a search, so the six real channels are all visible; the
    // placeholder is listed separately.
    state.searchText = "   ";
    EXPECT_FALSE(state.isSearching());
    EXPECT_EQ(state.visibleChannels().size(), 6u);
    // The leading space takes part in the match: " Fp" is found inside "EEG Fp1" but not in "Fp1".
    // Trimming the search text would change this result.
    state.searchText = " Fp";
    EXPECT_EQ(labels(state.visibleChannels()), (std::vector<std::string>{"EEG Fp1"}));
    // The search ignores case and looks anywhere in the label. Placeholders go through the same
    // search but come back in a list of their own.
    state.searchText = "eeg";
    EXPECT_EQ(labels(state.visibleChannels()), (std::vector<std::string>{"EEG aH1", "EEG Fp1"}));
    EXPECT_EQ(labels(state.placeholderChannels()), (std::vector<std::string>{"EEG G2-G2"}));
    state.searchText = "zz";
    EXPECT_TRUE(state.visibleChannels().empty());
    EXPECT_TRUE(state.placeholderChannels().empty());
    EXPECT_EQ(state.noMatchText(), "No channels match \"zz\".");

    EXPECT_EQ(
        state.prefixFooterText(),
        "Prefix: Only keeps just the channels whose label starts with it; Add adds them to the selection.");
    // Unlike the search text, the prefix is trimmed, and so are the labels it is compared with:
    // "ah" finds "aH1", "AH2" and " ah3". "EEG aH1" contains the letters but doesn't start with
    // them. The footer quotes the trimmed prefix.
    state.prefixText = "  ah ";
    EXPECT_EQ(labels(state.prefixMatches()), (std::vector<std::string>{"aH1", "AH2", " ah3"}));
    EXPECT_EQ(state.prefixFooterText(), "3 channels start with \u201Cah\u201D.");
    state.selectAll();
    // Only replaces the selection, so the six channels selected before shrink to the three
    // matches.
    state.selectOnlyPrefix();
    EXPECT_EQ(state.selected, (std::set<std::int64_t>{0, 1, 2}));
    state.prefixText = "Fp";
    // Add forms a union: channel 4 joins 0, 1 and 2, while "EEG Fp1" stays out because it doesn't
    // start with the prefix.
    state.addPrefix();
    EXPECT_EQ(state.selected, (std::set<std::int64_t>{0, 1, 2, 4}));
    state.prefixText = "Cz";
    EXPECT_EQ(state.prefixFooterText(), "No channel starts with \u201CCz\u201D.");
    // The number shown counts from 1, so index 6 reads "Channel 7".
    EXPECT_EQ(ChannelSelectionState::placeholderDetail(r.channels[6]), "Channel 7, empty");
}

TEST(ChannelSelectionPanel, RatesOnChipsAndSaveReconcilesTheMontage) {
    EDFChannel status = channel(2, "Status");
    status.isTriggerStatusChannel = true;
    Recording r = recordingWith({channel(0, "Fp1"), channel(1, "Cz"), status});
    ChannelSelectionState state(r);
    // While the channels share one rate, it is shown once for the whole panel and the chips carry
    // no rate. The trigger channel's chip names its role instead.
    EXPECT_EQ(state.sharedSampleRateLabel(), "256 Hz");
    EXPECT_EQ(state.chipDetail(r.channels[0]), std::nullopt);
    EXPECT_EQ(state.chipDetail(status), "Status triggers");

    // One differing rate is enough to remove the shared label, and then the chips show their own
    // rates. The state is given the changed recording through setRecording before the labels are
    // read again.
    r.channels[1].sampleRate = 256.5;
    state.setRecording(r);
    EXPECT_EQ(state.sharedSampleRateLabel(), std::nullopt);
    EXPECT_EQ(state.chipDetail(r.channels[0]), "256 Hz");
    EXPECT_EQ(state.chipDetail(r.channels[1]), "256.50 Hz");

    // Save starts from the model's copy at the time of saving and changes only the selection and
    // the montage that depends on it.
    MontagePreset preset;
    // The montage refers to channel 1 as its reference and lists all three channels. Saving the
    // selection {0} therefore has to narrow the montage's list as well, and the reference, no
    // longer selected, ends up hidden.
    preset.mode = MontageMode::referential;
    preset.referenceChannelIndex = 1;
    preset.selectedChannelIndexes = {0, 1, 2};
    Recording current = r;
    current.displayName = "Renamed elsewhere";
    current.montagePreset = preset;
    state.selected = {0};
    const Recording saved = state.savedRecording(current);
    EXPECT_EQ(saved.displayName, "Renamed elsewhere");
    EXPECT_EQ(saved.selectedChannelIndexes, (std::vector<std::int64_t>{0}));
    ASSERT_TRUE(saved.montagePreset);
    EXPECT_EQ(saved.montagePreset->selectedChannelIndexes, (std::vector<std::int64_t>{0}));
    EXPECT_TRUE(saved.montagePreset->hideReferenceChannel);
}

// ---- montage panel -----------------------------------------------------------------------

TEST(MontagePanel, OpensFromNoPresetWithDetectedPairs) {
    // Detected pairs for a few label sets, as the panel shows them before Generate is pressed.
    struct Case {
        // Channel labels in recording order, and the output labels of the pairs expected from
        // them.
        std::vector<std::string> labels;
        std::vector<std::string> pairs;
    };
    // Neighbours along a chain are paired, so n labels in one chain give n - 1 pairs: the five
    // labels of the first case give four pairs.
    const Case cases[] = {
        {{"Fp1", "F7", "T3", "T5", "O1"}, {"Fp1-F7", "F7-T3", "T3-T5", "T5-O1"}},
        {{"Fz", "Cz", "Pz"}, {"Fz-Cz", "Cz-Pz"}},
        {{"LA1", "LA2", "LA3"}, {"LA1-LA2", "LA2-LA3"}},
    };
    for (const auto& c : cases) {
        std::vector<EDFChannel> channels;
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            channels.push_back(channel(static_cast<std::int64_t>(i), c.labels[i]));
        MontagePanelState state(recordingWith(channels));
        EXPECT_EQ(state.mode, MontageMode::original);
        EXPECT_EQ(state.presetName, "Research Montage");
        EXPECT_EQ(state.referenceIndex, 0);
        std::vector<std::string> got;
        // Pairs are read through sortedPairs, so the comparison covers their order as well as
        // their labels.
        for (const auto& p : state.sortedPairs()) got.push_back(p.outputLabel);
        EXPECT_EQ(got, c.pairs) << c.labels.front();
    }
}

TEST(MontagePanel, ChannelsNotesAndManualPairs) {
    EDFChannel mv = channel(1, "C3");
    // The unit is matched without regard to case or surrounding spaces, so " MV " still counts as
    // a voltage and C3 remains a montage channel.
    mv.physicalDimension = " MV ";
    EDFChannel status = channel(2, "Status");
    status.isTriggerStatusChannel = true;
    EDFChannel ecg = channel(3, "Resp");
    ecg.physicalDimension = "Ohm";
    EDFChannel unselected = channel(4, "O2");
    Recording r = recordingWith({channel(0, "Fp1"), mv, status, ecg, unselected, placeholder(5, "Empty")});
    // Leaves out channel 4, O2, so the state sees a usable voltage channel that isn't selected.
    r.selectedChannelIndexes = {0, 1, 2, 3, 5};
    MontagePanelState state(r);
    // Of the six channels, four drop out for different reasons: Status is a trigger channel, Resp
    // is in ohms, O2 isn't selected and Empty is a placeholder.
    EXPECT_EQ(labels(state.montageChannels()), (std::vector<std::string>{"Fp1", "C3"}));
    ASSERT_TRUE(state.nonVoltageNote());
    // `rfind` with position 0 tests for a prefix, which leaves the wording after the list of
    // channels free to change.
    EXPECT_EQ(state.nonVoltageNote()->rfind("Status (uV), Resp (Ohm): no voltage unit", 0), 0u)
        << *state.nonVoltageNote();
    // An index that no channel has still gets a label, built from the number itself.
    EXPECT_EQ(state.channelLabel(99), "Ch 99");
    // An unselected channel is offered nowhere, but a stored reference to it stays valid.
    EXPECT_TRUE(validReferenceIndex(4, r));
    // Channel 2 is the trigger channel. It is refused although it is selected, so validity depends
    // on the type of channel and not on the selection.
    EXPECT_FALSE(validReferenceIndex(2, r));

    // Removes the detected pairs so that the counts below cover manual pairs alone.
    state.generatedPairs.clear();
    EXPECT_TRUE(state.canAddManualPair());
    state.addManualPair();
    state.addManualPair();  // no duplicate check
    ASSERT_EQ(state.sortedPairs().size(), 2u);
    EXPECT_EQ(state.sortedPairs()[1].outputLabel, "Fp1-C3");
    // Both pairs have the same label, so the id is what tells them apart when one is moved or
    // deleted.
    const Uuid first = state.sortedPairs()[0].id;
    state.movePair(first, 1);
    EXPECT_EQ(state.sortedPairs()[1].id, first);
    state.deletePair(first);
    state.deletePair(state.sortedPairs()[0].id);
    EXPECT_TRUE(state.sortedPairs().empty());
    // A pair needs two different channels; with the same one on both sides the button is disabled.
    state.manualSecondIndex = state.manualFirstIndex;
    EXPECT_FALSE(state.canAddManualPair());

    // One montage channel: A and B both start on it and no pair can be added.
    MontagePanelState one(recordingWith({channel(3, "Cz")}));
    // The manual choices hold channel indexes, not list positions: the sole channel has index 3,
    // so both read 3.
    EXPECT_EQ(one.manualFirstIndex, 3);
    EXPECT_EQ(one.manualSecondIndex, 3);
    EXPECT_FALSE(one.canAddManualPair());
    // None: the reference menu shows channel 0's label, or "Ch 0".
    MontagePanelState none(recordingWith({}));
    EXPECT_EQ(none.channelLabel(none.shownReferenceIndex()), "Ch 0");
}

TEST(MontagePanel, ApplyReplacesOnlyTheMontageOfTheCurrentRecording) {
    Recording r = recordingWith({channel(0, "Fp1"), channel(1, "F7"), channel(2, "Cz")});
    // A stored preset with a known id and creation time, so the test can tell whether editing
    // keeps the identity of the montage or starts a new one.
    MontagePreset stored;
    stored.id = nevo::testing::fixedId(9);
    stored.name = "Mine";
    stored.mode = MontageMode::bipolar;
    stored.createdAt = Timestamp::fromUnixSeconds(100);
    r.montagePreset = stored;
    MontagePanelState state(r);

    state.mode = MontageMode::averageReference;
    state.hideReference = true;
    // A blank name is replaced by the name of the mode, here "Average Reference". A name with
    // visible text is kept exactly as typed, spaces included, as " Night " shows further down.
    state.presetName = "   ";
    const Timestamp now = Timestamp::fromUnixSeconds(5000);
    const MontagePreset p = state.pendingPreset(now);
    EXPECT_EQ(p.id, stored.id);
    EXPECT_EQ(p.name, "Average Reference");
    // An average reference uses neither a single reference channel nor bipolar pairs, so both are
    // left empty in the preset. Hiding the reference is still carried over.
    EXPECT_FALSE(p.referenceChannelIndex);
    EXPECT_TRUE(p.bipolarPairs.empty());
    EXPECT_TRUE(p.hideReferenceChannel);
    // Editing keeps the id and creation time of the stored preset and moves just the update time
    // to `now`.
    EXPECT_EQ(p.createdAt, stored.createdAt);
    EXPECT_EQ(p.updatedAt, now);
    state.presetName = " Night ";
    EXPECT_EQ(state.pendingPreset(now).name, " Night ");

    // The model's copy changed while the panel was open (a rename, new notes): Apply keeps them.
    Recording current = r;
    current.displayName = "Renamed";
    current.selectedChannelIndexes = {0, 1};
    LocalNote note;
    note.text = "added meanwhile";
    current.localNotes.push_back(note);
    const Recording applied = state.appliedRecording(current, now);
    // Expected is the current copy with nothing but the montage replaced. Comparing whole
    // recordings catches any other field that Apply might overwrite with the panel's older copy.
    Recording expected = current;
    expected.montagePreset = state.pendingPreset(now);
    EXPECT_EQ(applied, expected);
}

// ---- recording details -------------------------------------------------------------------

TEST(RecordingDetailsPanel, Rows) {
    Recording r = nevo::testing::minimalRecording();
    r.displayName = "Night";
    // Durations are rounded to whole seconds before formatting: 3599.6 becomes 3600 and reads
    // "01:00:00".
    r.durationSeconds = 3599.6;
    r.channelCount = 3;
    r.annotationCount = 7;
    // Even with this flag set, the Start time row for this recording reads "Relative time only".
    r.exactStartDateRetained = true;
    RecordingDetails d = recordingDetails(r);
    std::vector<std::string> names;
    for (const auto& row : d.basicRows) names.push_back(row.label);
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Anonymised ID", "Format", "Duration", "Channels",
                                               "Annotations", "Start time"}));
    EXPECT_EQ(d.basicRows[2].value, "EDF");
    EXPECT_EQ(d.basicRows[3].value, "01:00:00");
    EXPECT_EQ(d.basicRows[6].value, "Relative time only");
    EXPECT_FALSE(d.skippedRecordsNote);
    EXPECT_EQ(d.anonymisationRows.size(), 3u);

    // Rounds to 59 and reads "00:59"; the hours are left out below one hour.
    r.durationSeconds = 59.4;
    r.format = RecordingFormat::bdfPlus;
    // The second segment starts at 15 s although the first ends at 10 s, which leaves a gap of 5
    // s. That adds a Gaps row between Duration and Channels, making eight rows, and the format
    // reads "BDF+D".
    r.recordedSegments = std::vector<RecordedSegment>{{0, 10, 0, 10}, {10, 10, 15, 10}};
    r.skippedRecordCount = 1;
    d = recordingDetails(r);
    ASSERT_EQ(d.basicRows.size(), 8u);
    EXPECT_EQ(d.basicRows[2].value, "BDF+D (24-bit)");
    EXPECT_EQ(d.basicRows[3].value, "00:59");
    EXPECT_EQ(d.basicRows[4].label, "Gaps");
    EXPECT_EQ(d.basicRows[5].label, "Channels");
    EXPECT_TRUE(d.skippedRecordsNote);
    // A count of zero gives no note, just like a count that was never set.
    r.skippedRecordCount = 0;
    EXPECT_FALSE(recordingDetails(r).skippedRecordsNote);
}

// ---- inspector and its analysis page ----------------------------------------------------

TEST(ViewerInspector, TabsToggleAndHeading) {
    // The raw text must match exactly. A different case or a leading space gives no tab instead of
    // a near match.
    EXPECT_EQ(viewerInspectorTabFromRaw("Electrodes"), ViewerInspectorTab::electrodes);
    EXPECT_EQ(viewerInspectorTabFromRaw("electrodes"), std::nullopt);
    EXPECT_EQ(viewerInspectorTabFromRaw(" Analysis"), std::nullopt);
    // Icon and texts describe what pressing the button will do, not the present width: a narrow
    // inspector offers "Wide Inspector".
    EXPECT_EQ(inspectorWidthToggle(false), (InspectorWidthToggle{"arrow.up.left.and.arrow.down.right",
                                                                 "Wide Inspector", "Wide inspector"}));
    EXPECT_EQ(inspectorWidthToggle(true).help, "Narrow Inspector");

    // The number is the count of selected rows. Zero means the analysis runs on the rows on
    // screen, so the heading changes and no count is shown; 1 uses the singular.
    EXPECT_EQ(analysisHeading(0).text, "Run on the Rows on Screen");
    EXPECT_FALSE(analysisHeading(0).trailing);
    EXPECT_EQ(analysisHeading(1).trailing, "1 row");
    EXPECT_EQ(analysisHeading(3).text, "Run on Selected Channels");
    EXPECT_EQ(analysisHeading(3).trailing, "3 rows");

    // Stops the test if the list is shorter, since entries 3 and 7 are read by position next.
    ASSERT_EQ(inspectorModuleRows().size(), 8u);
    EXPECT_EQ(inspectorModuleRows()[3].identifier, "ViewerInspectorModule-Recording Overview");
    EXPECT_EQ(inspectorModuleRows()[7].identifier,
              "ViewerInspectorModule-Aperiodic / Spectral Slope Analysis");
}

TEST(ViewerInspector, WindowsAndChannels) {
    // The window is cut at the end of the recording: from 100 s, 10 s would reach 110 s, but the
    // recording ends at 105 s, leaving 5 s. A start beyond the end gives 0 rather than a negative
    // length.
    EXPECT_EQ(liveSpectrumDuration(100, 10, 105), 5);
    EXPECT_EQ(liveSpectrumDuration(110, 10, 105), 0);
    EXPECT_EQ(liveSpectrumDuration(0, 10, 105), 10);
    // The middle of the window would be 105 s, past the end at 102 s, so the end is returned. The
    // next call stays inside and gives 10 + 5 = 15.
    EXPECT_EQ(windowCentre(100, 10, 102), 102);
    EXPECT_EQ(windowCentre(10, 10, 102), 15);

    EDFChannel status = channel(3, "Status");
    status.isTriggerStatusChannel = true;
    Recording r = recordingWith({channel(0, "Fp1"), channel(1, "F7"), channel(2, "Cz"), status});
    // The rows are deliberately not in index order, so the results below show that channels follow
    // the order on screen.
    const std::vector<InspectorRow> rows{{"channel-2", 2}, {"channel-0", 0}, {"channel-3", 3}};
    // The order comes from the rows, not from the set of selected ids. "channel-9" has no row and
    // is ignored.
    EXPECT_EQ(selectedChannelList(rows, {"channel-0", "channel-2", "channel-9"}),
              (std::vector<std::int64_t>{2, 0}));
    // With nothing selected the rows on screen are used, minus the trigger channel 3, which can't
    // be analysed.
    EXPECT_EQ(inspectorInitialChannels(rows, {}, r), (std::vector<std::int64_t>{2, 0}));
    EXPECT_EQ(inspectorInitialChannels(rows, {"channel-0"}, r), (std::vector<std::int64_t>{0}));
    // A saved window keeps the trigger channel 3, unlike the lists meant for an analysis.
    EXPECT_EQ(savedWindowChannelIndexes(rows, {}), (std::vector<std::int64_t>{2, 0, 3}));
    EXPECT_EQ(savedWindowChannelIndexes(rows, {"channel-3", "channel-2"}), (std::vector<std::int64_t>{2, 3}));
    // Channels passed in explicitly win over the rows: channel 1 is kept although it has no row,
    // and trigger channel 3 is dropped. An empty list falls back to the rows.
    EXPECT_EQ(analysisInitialChannels({3, 1}, rows, r), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(analysisInitialChannels({}, rows, r), (std::vector<std::int64_t>{2, 0}));
}

TEST(ViewerInspector, ModulePagesStartFromTheWindowAndOnlyTheOverviewMovesTheViewer) {
    Recording r = recordingWith({channel(0, "Fp1"), channel(1, "F7"), channel(2, "Cz")});
    const std::vector<InspectorRow> rows{{"channel-2", 2}, {"channel-0", 0}};
    const FilterSettings filter = legacy(PreviewFilterKind::highPass);
    // Starts at a value the callback never receives, so the final check proves that it ran.
    double moved = -1;
    for (const auto& row : inspectorModuleRows()) {
        const auto c = inspectorLaunchContext(row.module, r, 30, 10, filter, rows, {"channel-0"},
                                              [&](double t) { moved = t; });
        EXPECT_EQ(c.recording, r);
        EXPECT_EQ(c.origin, AnalysisLaunchOrigin::viewer);
        EXPECT_EQ(c.visibleStart, 30);
        EXPECT_EQ(c.visibleDuration, 10);
        EXPECT_EQ(c.filterSettings, filter);
        EXPECT_EQ(c.initialChannelIndexes, (std::vector<std::int64_t>{0}));
        EXPECT_EQ(c.scopeKind, ResearchScopeKind::currentViewerWindow);
        EXPECT_EQ(c.initialDataSourceID, "raw");
        EXPECT_EQ(static_cast<bool>(c.openViewerAt), row.module == ResearchAnalysisKind::recordingOverview)
            << row.title;
        // The guard is needed because the other modules get an empty function, and calling an
        // empty std::function throws.
        if (c.openViewerAt) c.openViewerAt(42);
    }
    EXPECT_EQ(moved, 42);
    // Without a selection: every row on screen.
    EXPECT_EQ(inspectorLaunchContext(ResearchAnalysisKind::powerSpectrum, r, 0, 10, filter, rows, {}, {})
                  .initialChannelIndexes,
              (std::vector<std::int64_t>{2, 0}));
}

// ---- sheets ------------------------------------------------------------------------------

TEST(ViewerSheets, ChannelsSheetHeight) {
    struct Case {
        int valid;
        double height;
    };
    // Between the limits the height grows by 37 for every five channels: 25 give 421, 30 give 458
    // and 50 give 606. At 20 the same step would give 384, which is raised to 400; at 51 it would
    // give 643, which is capped at 640.
    for (const Case c : {Case{3, 400}, Case{20, 400}, Case{25, 421}, Case{30, 458}, Case{50, 606},
                         Case{51, 640}, Case{0, 400}}) {
        std::vector<EDFChannel> channels;
        for (int i = 0; i < c.valid; ++i) channels.push_back(channel(i, "C" + std::to_string(i)));
        // The annotation channel and six placeholders must add nothing to the height, which
        // depends on the valid channels alone.
        EDFChannel annotations = channel(c.valid, "EDF Annotations");
        annotations.isAnnotationChannel = true;
        channels.push_back(annotations);
        for (int i = 0; i < 6; ++i) channels.push_back(placeholder(c.valid + 1 + i, "Empty"));
        const auto size = viewerChannelsSheetSize(recordingWith(channels));
        EXPECT_EQ(size, kit::MacSheetSize::customSize(620, c.height)) << c.valid;
    }
}

TEST(ViewerSheets, ElectrodeMapRoutingAndExportTraces) {
    // A width of 0 still chooses the panel. Otherwise the panel needs at least 700, so 699 is
    // refused, and with the first flag set even 1200 gives no panel.
    EXPECT_TRUE(electrodeMapAsPanel(false, 0));
    EXPECT_TRUE(electrodeMapAsPanel(false, 700));
    EXPECT_FALSE(electrodeMapAsPanel(false, 699));
    EXPECT_FALSE(electrodeMapAsPanel(true, 1200));
    // The sheet is the other side of this choice: it appears where the panel is ruled out,
    // provided its own first flag is set.
    EXPECT_TRUE(electrodeMapSheetShown(true, true, 1200));
    EXPECT_FALSE(electrodeMapSheetShown(false, true, 1200));
    // Widening from 900 to 1000 moves the map into the inspector; staying wide does nothing.
    EXPECT_TRUE(electrodeMapMovesToInspector(900, 1000, true, true, true));
    // The move is tied to crossing the limit upwards, not to being wide, so later resizes don't
    // repeat it. The last two flags must also both be true, as the two final calls show.
    EXPECT_FALSE(electrodeMapMovesToInspector(1000, 1100, true, true, true));
    EXPECT_FALSE(electrodeMapMovesToInspector(1000, 900, true, true, true));
    EXPECT_FALSE(electrodeMapMovesToInspector(900, 1000, true, true, false));
    EXPECT_FALSE(electrodeMapMovesToInspector(900, 1000, true, false, true));
    EXPECT_EQ(viewerSheetSize(ViewerSheet::electrodeMap, Recording{}, true),
              kit::MacSheetSize::of(kit::MacSheetSizeClass::dialog));

    // The export of the view carries the rows on screen, not a reference channel loaded for the
    // montage or rows outside a row filter.
    std::vector<SignalTrace> loaded(3);
    for (int i = 0; i < 3; ++i) loaded[i].channelIndex = i;
    // The result follows the requested rows, not the loading order. Channel 7 has no loaded trace
    // and is skipped; channel 1 is loaded but isn't requested, so it is left out.
    const auto traces = exportContextTraces(loaded, {2, 0, 7});
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].channelIndex, 2);
    EXPECT_EQ(traces[1].channelIndex, 0);
}

// ---- live spectrum -----------------------------------------------------------------------

TEST(ViewerSheets, CaliperRangesOpenTheirFlowsAndClosingDropsThem) {
    using Case = CaliperRangeAction::Case;
    // Turns a range from `a` to `b` into the effect that routeRangeAction takes. The result is
    // dereferenced without a check, so callers must pass a range that yields an effect, as 12 to
    // 16 does. `module` matters for the analyse case and keeps its default for the others.
    const auto effect = [](Case kind, double a, double b, ResearchAnalysisKind module = {}) {
        CaliperRangeAction action;
        action.kind = kind;
        action.module = module;
        return *viewerRangeAction(action, a, b, 600);
    };
    // An override holds start and length, so the range from 12 to 16 is {12, 4}.
    const ViewerRangeOverride range{12, 4};
    // Says which sheet a kind opens and which of the two range fields it fills; the annotation
    // editor fills neither.
    struct Route {
        Case kind;
        ViewerSheet sheet;
        bool overridesWindow;
        bool exportsSegment;
    };
    for (const Route& c : std::vector<Route>{{Case::saveWindow, ViewerSheet::saveWindow, true, false},
                                             {Case::exclude, ViewerSheet::excludedWindows, true, false},
                                             {Case::exportSegment, ViewerSheet::segmentExport, false, true},
                                             {Case::annotate, ViewerSheet::annotationEditor, false, false}}) {
        ViewerRangeSheets state;
        EXPECT_EQ(routeRangeAction(state, effect(c.kind, 12, 16), {1}), c.sheet);
        EXPECT_EQ(state.rangeOverride, c.overridesWindow ? std::optional(range) : std::nullopt);
        EXPECT_EQ(state.segmentExportRange, c.exportsSegment ? std::optional(range) : std::nullopt);
        EXPECT_FALSE(state.selectedAnalysisModule);
        // Closing the sheet drops what it read; closing another sheet leaves it.
        const ViewerRangeSheets opened = state;
        // The metadata sheet doesn't own the range, so closing it must leave the state as it was.
        rangeSheetClosed(state, ViewerSheet::metadata);
        EXPECT_EQ(state, opened);
        rangeSheetClosed(state, c.sheet);
        EXPECT_EQ(state, ViewerRangeSheets{});
    }

    // An analysis starts on the selected displayed channels over the range.
    ViewerRangeSheets state;
    EXPECT_EQ(
        routeRangeAction(state, effect(Case::analyse, 12, 16, ResearchAnalysisKind::spectrogram), {3, 1}),
        ViewerSheet::analysisModule);
    EXPECT_EQ(state.rangeOverride, range);
    EXPECT_EQ(state.selectedAnalysisModule, ResearchAnalysisKind::spectrogram);
    EXPECT_EQ(state.selectedAnalysisInitialChannelIndexes, (std::vector<std::int64_t>{3, 1}));
    rangeSheetClosed(state, ViewerSheet::analysisModule);
    EXPECT_EQ(state, ViewerRangeSheets{});

    // A workspace tab opens the analysis as a page tab: the page carries the range, so no module
    // waits for a sheet and no override outlives the hand-over; every other range keeps its sheet.
    state.rangeOverride = ViewerRangeOverride{0, 10};
    EXPECT_EQ(
        routeRangeAction(state, effect(Case::analyse, 12, 16, ResearchAnalysisKind::timeDomain), {3}, true),
        ViewerSheet::analysisPage);
    // An override of {0, 10} was in place before the call, so an empty field here proves that
    // routing cleared it, not merely that it never wrote one.
    EXPECT_FALSE(state.rangeOverride);
    EXPECT_FALSE(state.selectedAnalysisModule);
    // The channels stay in the state even for a page tab, while the module and the range don't.
    EXPECT_EQ(state.selectedAnalysisInitialChannelIndexes, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(routeRangeAction(state, effect(Case::saveWindow, 12, 16), {3}, true), ViewerSheet::saveWindow);
    EXPECT_EQ(state.rangeOverride, range);
}

TEST(LiveSpectrum, KeySummaryAndPeak) {
    Recording r = nevo::testing::minimalRecording();
    // Takes the first four in the order given, without sorting.
    EXPECT_EQ(plottedChannelIndexes({5, 1, 9, 3, 7}), (std::vector<std::int64_t>{5, 1, 9, 3}));
    const std::string key = liveSpectrumComputationKey(r, {5, 1, 9, 3, 7}, 10, 20);
    EXPECT_NE(key.find("|[5, 1, 9, 3]|"), std::string::npos);
    EXPECT_NE(key.find("recorded"), std::string::npos);
    // The fifth channel isn't plotted, so swapping 7 for 8 leaves the key unchanged and calls for
    // no new computation.
    EXPECT_EQ(key, liveSpectrumComputationKey(r, {5, 1, 9, 3, 8}, 10, 20));
    MontagePreset preset;
    preset.updatedAt = Timestamp::fromUnixSeconds(1);
    r.montagePreset = preset;
    const std::string withPreset = liveSpectrumComputationKey(r, {5}, 10, 20);
    // Editing a montage changes its update time, which must change the key, or a spectrum computed
    // with the old montage would pass as current.
    r.montagePreset->updatedAt = Timestamp::fromUnixSeconds(2);
    EXPECT_NE(withPreset, liveSpectrumComputationKey(r, {5}, 10, 20));

    PowerSpectrumAnalysis analysis;
    PowerSpectrumChannelResult result;
    result.sampleRate = 256;
    // The Welch length in the summary is samples divided by rate: 512 / 256 = 2 s.
    result.welchSegmentLengthSamples = 512;
    result.peakFrequency = 10.04;
    analysis.channelResults.push_back(result);
    EXPECT_EQ(liveSpectrumSummary(10, 20, &analysis, 9),
              "00:10 to 00:30 | Welch 2 s | Original Raw Data | first 4 of 9 rows");
    // 300 / 256 = 1.171875, shown as "1.17 s". With two rows every row is plotted, so the "first 4
    // of" part is left out.
    analysis.channelResults[0].welchSegmentLengthSamples = 300;
    EXPECT_EQ(liveSpectrumSummary(0, 5, &analysis, 2), "00:00 to 00:05 | Welch 1.17 s | Original Raw Data");
    // With a rate of 0 no length in seconds can be worked out, so the Welch part is dropped
    // instead of dividing by zero.
    analysis.channelResults[0].sampleRate = 0;
    EXPECT_EQ(liveSpectrumSummary(0, 5, &analysis, 2), "00:00 to 00:05 | Original Raw Data");
    EXPECT_EQ(liveSpectrumSummary(0, 0, nullptr, 1), "00:00 to 00:00 | Original Raw Data");
    EXPECT_EQ(liveSpectrumPeakText(result), "peak 10.0 Hz");
    result.peakFrequency.reset();
    EXPECT_EQ(liveSpectrumPeakText(result), std::nullopt);
    EXPECT_EQ(liveSpectrumEmptyResultMessage(PowerSpectrumAnalysis{}), "No spectrum for this window.");
}

TEST(LiveSpectrum, SeriesDropBadPowersAndTheRangeSpansWholeDecibels) {
    PowerSpectrumChannelResult a;
    a.frequencies = {0.5, 1, 2, 10, 45, 46};
    // Two points survive. 0.5 Hz lies below the plotted range, 0 has no logarithm, NaN is dropped
    // and 46 Hz has no power to go with it. Power 10 at 1 Hz gives 10 * log10(10) = 10 dB, and
    // 1000 at 45 Hz gives 30 dB.
    a.powerSpectralDensity = {100, 10, 0, std::nan(""), 1000};  // shorter list decides
    PowerSpectrumChannelResult zeros;
    zeros.frequencies = {1, 2};
    zeros.powerSpectralDensity = {0, -1};
    const auto s = liveSpectrumSeries({a, zeros});
    ASSERT_EQ(s.series.size(), 2u);
    EXPECT_EQ(s.series[0], (std::vector<SpectrumPoint>{{1, 10}, {45, 30}}));
    // A channel without usable points keeps an empty series, so positions still line up with the
    // channel results.
    EXPECT_TRUE(s.series[1].empty());
    EXPECT_EQ(s.lowDb, 10);
    EXPECT_EQ(s.highDb, 30);

    const auto none = liveSpectrumSeries({zeros});
    // With no points at all the range falls back to 0 to 1, which keeps it from being empty.
    EXPECT_EQ(none.lowDb, 0);
    EXPECT_EQ(none.highDb, 1);
    PowerSpectrumChannelResult flat;
    flat.frequencies = {1, 2, 3};
    flat.powerSpectralDensity = {2.0, 2.01, 2.02};  // about 3.0 dB throughout
    const auto f = liveSpectrumSeries({flat});
    // The values lie between 3.01 and 3.06 dB, so rounding outwards to whole decibels gives a span
    // of 1 and leaves something to scale by.
    EXPECT_EQ(f.highDb - f.lowDb, 1);

    // The margins take 36 from the width and 20 from the height. The plot starts at x = 30 and y =
    // 4, so 1 Hz falls on 30 and 45 Hz on 30 + 300 = 330.
    const PlotRect rect = liveSpectrumPlotRect(336, 150);
    EXPECT_EQ(rect.width, 300);
    EXPECT_EQ(rect.height, 130);
    EXPECT_EQ(liveSpectrumX(rect, 1), 30);
    EXPECT_EQ(liveSpectrumX(rect, 45), 330);
    // Screen y grows downwards, so the lowest level sits at the bottom, 4 + 130 = 134, and the
    // highest at the top, 4.
    EXPECT_EQ(liveSpectrumY(rect, 10, 10, 30), 134);
    EXPECT_EQ(liveSpectrumY(rect, 30, 10, 30), 4);
    // A view smaller than the margins would give 10 - 36 = -26; the width is held at 1 instead.
    EXPECT_EQ(liveSpectrumPlotRect(10, 10).width, 1);
}

// ---- electrode map window ----------------------------------------------------------------

namespace {

// The arguments of one call to the fake loader.
struct MapCall {
    std::vector<std::int64_t> channels;
    double start;
    double duration;
};

// What loadMapChannels asked for and what it returned, kept together so a test can check both.
struct MapRun {
    std::vector<MapCall> calls;
    std::vector<SignalTrace> result;
};

// Runs loadMapChannels against fakes and records the requests. `cleaned` is passed straight on;
// `failingHeader` makes the header source throw as an unreadable file would.
MapRun runMap(const Recording& r, const EDFHeader& header, double start, double duration,
              bool cleaned = false, bool failingHeader = false) {
    MapRun run;
    // Captures `run` by reference and appends to it, so the calls are recorded in the order they
    // are made.
    auto loader = [&run](const std::vector<std::int64_t>& channels, double s, double d) {
        run.calls.push_back({channels, s, d});
        std::vector<SignalTrace> traces;
        for (auto c : channels) {
            SignalTrace t;
            t.channelIndex = static_cast<int>(c);
            t.label = "C" + std::to_string(c);
            t.sampleRate = 10;
            t.startTime = s;
            t.unit = "uV";
            // At 10 samples per second the number of samples tells how many seconds were loaded: 5
            // s gives 50.
            t.samples.assign(static_cast<std::size_t>(std::lround(d * 10)), 1.0);
            traces.push_back(t);
        }
        return traces;
    };
    auto headerSource = [&]() -> EDFHeader {
        if (failingHeader) throw std::runtime_error("unreadable");
        return header;
    };
    run.result = loadMapChannels(r, cleaned, headerSource, loader, start, duration);
    return run;
}

}  // namespace

TEST(MapChannelLoading, PiecesGapsAndFailures) {
    EDFChannel annotations = channel(2, "EDF Annotations");
    annotations.isAnnotationChannel = true;
    // Channels 1 and 2, a placeholder and an annotation channel, must never be requested, which is
    // why the calls below expect {0, 3}.
    const Recording r =
        recordingWith({channel(0, "Fp1"), placeholder(1, "Empty"), annotations, channel(3, "Cz")});
    EDFHeader continuous;
    continuous.numberOfDataRecords = 100;
    continuous.durationOfDataRecord = 1;
    EDFHeader gapped = continuous;
    gapped.numberOfDataRecords = 50;
    // The recorded data covers 10 to 30 s and 40 to 70 s on the recording's time line, with a gap
    // from 30 to 40 s.
    gapped.discontinuousSegments = std::vector<RecordedSegment>{{0, 20, 10, 20}, {20, 30, 40, 30}};

    struct Case {
        const char* name;
        const EDFHeader* header;
        double start, duration;
        std::vector<std::pair<double, double>> calls;
        std::size_t traces;
    };
    // A window is cut to the recorded parts: 25 to 45 s becomes 25 to 30 and 40 to 45. A window
    // wholly inside the gap still loads the half second before it, 29.5 to 30, to obtain the
    // traces' details. Before the first segment there is nothing to load, so no call is made. With
    // a continuous header the window goes to the loader unchanged, even where it starts below zero
    // or runs past the end.
    const Case cases[] = {
        {"continuous", &continuous, -5, 500, {{-5, 500}}, 2},
        {"inside one segment", &gapped, 12, 5, {{12, 5}}, 2},
        {"across the gap", &gapped, 25, 20, {{25, 5}, {40, 5}}, 2},
        {"in the gap", &gapped, 32, 4, {{29.5, 0.5}}, 2},
        {"before the first segment", &gapped, 0, 5, {}, 0},
        {"start below zero", &gapped, -10, 25, {{10, 5}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MapRun run = runMap(r, *c.header, c.start, c.duration);
        // Must stop the case on a mismatch, because the loop below indexes both lists with the
        // same counter.
        ASSERT_EQ(run.calls.size(), c.calls.size());
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            EXPECT_EQ(run.calls[i].channels, (std::vector<std::int64_t>{0, 3}));
            EXPECT_DOUBLE_EQ(run.calls[i].start, c.calls[i].first);
            EXPECT_DOUBLE_EQ(run.calls[i].duration, c.calls[i].second);
        }
        EXPECT_EQ(run.result.size(), c.traces);
    }

    // Across the gap: one trace per channel holding both pieces; in the gap: no samples, the
    // window as the requested range.
    const MapRun across = runMap(r, gapped, 25, 20);
    ASSERT_EQ(across.result.size(), 2u);
    // Two pieces of 5 s at 10 samples per second are joined into 100 samples.
    EXPECT_EQ(across.result[0].samples.size(), 100u);
    const MapRun gap = runMap(r, gapped, 32, 4);
    ASSERT_EQ(gap.result.size(), 2u);
    EXPECT_TRUE(gap.result[1].samples.empty());
    // "C3" is the label the fake loader makes up, while the recording calls this channel "Cz". The
    // details therefore come from the half second loaded before the gap, whose samples are then
    // dropped.
    EXPECT_EQ(gap.result[1].label, "C3");
    // The requested range is the window asked for, 32 to 36 s, and not the half second that was
    // loaded.
    EXPECT_EQ(gap.result[1].requestedStartTime, 32.0);
    EXPECT_EQ(gap.result[1].requestedEndTime, 36.0);
    EXPECT_FALSE(gap.result[1].firstSampleIndex);

    // With `cleaned` set, nothing is requested from the loader and the result is empty.
    EXPECT_TRUE(runMap(r, continuous, 0, 10, true).calls.empty());
    EXPECT_TRUE(runMap(r, continuous, 0, 10, true).result.empty());
    // An exception from the header source doesn't reach the caller; it ends in an empty result.
    EXPECT_TRUE(runMap(r, continuous, 0, 10, false, true).result.empty());
}
