/*
 * Tests the scope editor by feeding a recording, an optional viewer window, saved windows and the
 * current choice into one view-building function, then reading the finished tiles, facts, cards
 * and flags. The helpers build a recording whose channels differ in unit, flags and calibration,
 * so that one fixture serves the filtering, estimate and text tests. Several tests change the same
 * choice step by step and build the view again, so the order of their statements matters. Others
 * call the helper functions for estimates, locale numbers and field widths directly.
 */
#include "exportpanels/ResearchScopeEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "exportpanels/PanelNumberTexts.h"
#include "support/RecordingFixture.h"

using namespace nevo;
using namespace nevo::exportpanels;
using nevo::testing::channel;
using nevo::testing::fixedId;

namespace {

// Fp1 (uV, 256 Hz), Fp2 (mV, 128 Hz), then channels the editor must not offer, then a nV channel.
Recording editorRecording() {
    Recording r = nevo::testing::minimalRecording();
    r.displayName = "Sleep 01";
    // The half second keeps the sample estimates exact: 256 Hz gives 25728 samples and 128 Hz
    // gives 12864.
    r.durationSeconds = 100.5;
    EDFChannel fp2 = channel(1, "Fp2");
    fp2.physicalDimension = "mV";
    fp2.sampleRate = 128;
    EDFChannel status = channel(2, "Status");
    // This channel keeps its uV unit, so the flag alone must keep it out of the offered channels.
    status.isTriggerStatusChannel = true;
    EDFChannel resp = channel(3, "Resp");
    resp.physicalDimension = "%";
    EDFChannel annotations = channel(4, "EDF Annotations");
    annotations.isAnnotationChannel = true;
    EDFChannel flat = channel(5, "Flat");
    // Equal digital limits leave a span of zero, and EDF scaling divides by that span, so this
    // channel has no usable calibration.
    flat.digitalMax = flat.digitalMin;
    EDFChannel nano = channel(6, "Nano");
    nano.physicalDimension = "nV";
    EDFChannel unitless = channel(7, "Aux");
    unitless.physicalDimension = "";
    // Each channel sits at the position equal to its index. The estimate test relies on this when
    // it edits channels[6] and then selects index 6.
    r.channels = {channel(0, "Fp1"), fp2, status, resp, annotations, flat, nano, unitless};
    r.selectedChannelIndexes = {0, 1};
    return r;
}

SavedResearchWindow savedWindow(int n, std::string label, double start, double duration,
                                std::vector<std::int64_t> channels) {
    SavedResearchWindow w;
    // Window n gets the id fixedId(40 + n), so fixedId(41) and fixedId(42) elsewhere match windows
    // 1 and 2, while fixedId(99) matches none.
    w.id = fixedId(40 + n);
    w.label = std::move(label);
    w.start = start;
    w.duration = duration;
    w.channelIndexes = std::move(channels);
    return w;
}

ExportWindowContext viewerWindow(double start, double duration, std::size_t traces) {
    ExportWindowContext context;
    context.startTime = start;
    context.duration = duration;
    // The traces stay default-constructed because the tests use just their number, which becomes
    // the "Channels" fact.
    context.traces.resize(traces);
    return context;
}

std::vector<std::int64_t> indexes(const std::vector<EDFChannel>& channels) {
    std::vector<std::int64_t> out;
    for (const auto& c : channels) out.push_back(c.index);
    return out;
}

double measure(std::string_view text, const Font&) {
    // Seven units a character, whatever the font, makes the width sums exact on every machine:
    // "Start" is 35 and "End" is 21.
    return 7.0 * static_cast<double>(text.size());
}

}  // namespace

TEST(ResearchScopeEditor, OffersTheViewerWindowOnlyWithAViewerContext) {
    using K = ResearchScopeKind;
    EXPECT_EQ(offeredScopeKinds(false), (std::vector<K>{K::customSegment, K::savedWindow, K::fullRecording}));
    EXPECT_EQ(offeredScopeKinds(true),
              (std::vector<K>{K::currentViewerWindow, K::customSegment, K::savedWindow, K::fullRecording}));

    // A kind already set to the viewer window without one: no tile selected, no strip, no card,
    // no facts; the grid still names it.
    const Recording recording = editorRecording();
    ResearchRangeChoice choice;
    choice.kind = K::currentViewerWindow;
    // The null pointer means there is no viewer window, and the empty braces mean no saved
    // windows.
    const auto view = researchScopeEditorView(recording, nullptr, {}, choice, {"Analysis Range"});
    EXPECT_EQ(view.tiles.size(), 3u);
    for (const auto& tile : view.tiles) EXPECT_FALSE(tile.isSelected);
    EXPECT_FALSE(view.stripRange);
    EXPECT_EQ(view.card, ScopeKindCard::none);
    EXPECT_TRUE(view.listFacts.empty());
    EXPECT_EQ(view.kindGridValue, "Current Viewer Window selected");
}

TEST(ResearchScopeEditor, OffersVoltageChannelsWithUsableCalibrationOnly) {
    const Recording recording = editorRecording();
    EXPECT_EQ(indexes(offeredScopeChannels(recording, std::nullopt)), (std::vector<std::int64_t>{0, 1, 6}));
    // The allowed set narrows the offer but cannot widen it: index 2 is allowed here, yet it is
    // the status channel and stays out.
    EXPECT_EQ(indexes(offeredScopeChannels(recording, std::set<std::int64_t>{0, 2})),
              (std::vector<std::int64_t>{0}));

    // The note lists the calibrated channels analyses leave out.
    ResearchRangeChoice choice;
    const auto view = researchScopeEditorView(recording, nullptr, {}, choice, {"Data Range", true});
    // A fatal check is needed here, because the next lines dereference the optional.
    ASSERT_TRUE(view.nonVoltageNote);
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test that leaves the rest of the sentence free to change. Flat and the annotation channel
    // are absent from the note, as is Nano, whose nV unit counts as a voltage.
    EXPECT_EQ(view.nonVoltageNote->rfind(
                  "Not analyzed: Status (uV), Resp (%), Aux (no unit). Analyses use only", 0),
              0u)
        << *view.nonVoltageNote;
}

TEST(ResearchScopeEditor, FactsOfACustomSegment) {
    Recording recording = editorRecording();
    ResearchRangeChoice choice;
    choice.customStart = 12.3;
    choice.customEnd = 42.5;
    // Index 9 does not exist in the recording, yet the "Channels" fact below says 3: it counts the
    // choice as it stands, not the channels found.
    choice.channelIndexes = {0, 1, 9};
    const auto view = researchScopeEditorView(recording, nullptr, {}, choice, {"Analysis Range"});
    EXPECT_EQ(view.listFacts, (std::vector<ScopeFact>{{"Recording", "Sleep 01"},
                                                      {"Start / End", "12.30 / 42.50 s"},
                                                      {"Duration", "30.2 s"},
                                                      {"Channels", "3"}}));
    // The panel card: the fields, then "Duration" and "Recording" only.
    EXPECT_EQ(view.card, ScopeKindCard::customSegment);
    EXPECT_EQ(view.panelFacts, (std::vector<ScopeFact>{{"Duration", "30.2 s"}, {"Recording", "Sleep 01"}}));
    EXPECT_TRUE(view.stripIsDraggable);
    EXPECT_EQ(view.stripRange, std::pair(12.3, 42.5));

    struct Case {
        double start, end;
        const char* duration;
        bool hasStrip;
    };
    // Durations switch unit by size, and minutes are cut, not rounded: 119.9 s reads "1 min". Ends
    // past the 100.5 s recording still give a strip. Equal or reversed bounds read "0 s" and give
    // none.
    const Case cases[] = {
        {0, 59.9, "59.9 s", true}, {0, 119.9, "1 min", true},  {0, 5400, "1.5 h", true},
        {10, 10, "0 s", false},    {42.5, 12.3, "0 s", false},
    };
    for (const Case& c : cases) {
        choice.customStart = c.start;
        choice.customEnd = c.end;
        const auto v = researchScopeEditorView(recording, nullptr, {}, choice, {"Analysis Range"});
        // Position 2 is "Duration", after "Recording" and "Start / End" in the list order checked
        // above.
        EXPECT_EQ(v.listFacts[2].value, c.duration) << c.end;
        EXPECT_EQ(v.stripRange.has_value(), c.hasStrip) << c.end;
    }
    // The start is still 42.5 from the last case, so the bounds are in order here and the strip is
    // missing because the end is not finite.
    choice.customEnd = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(researchScopeEditorView(recording, nullptr, {}, choice, {"Analysis Range"}).stripRange);

    // A name made of spaces counts as no name, so a different text has to stand in for it.
    recording.displayName = "   ";
    EXPECT_EQ(recordingFactValue(recording), "QVR-AB000000");
}

TEST(ResearchScopeEditor, FullRecordingEstimateCountsEachChosenChannelRoundedUp) {
    Recording recording = editorRecording();
    EXPECT_EQ(estimatedFullRecordingSamples(recording, {0, 1}), 25728 + 12864);
    // Index 99 matches no channel and adds nothing to the sum.
    EXPECT_EQ(estimatedFullRecordingSamples(recording, {0, 1, 99}), 38592);
    EXPECT_EQ(estimatedFullRecordingSamples(recording, {}), 0);
    // Works on a copy, because the view further down needs the original duration and rates.
    // Channel 0 gives 250 * 10.001 = 2500.25, rounded up to 2501, while the NaN and the negative
    // rate add nothing.
    Recording odd = recording;
    odd.durationSeconds = 10.001;
    odd.channels[0].sampleRate = 250;
    odd.channels[1].sampleRate = std::nan("");
    odd.channels[6].sampleRate = -5;
    EXPECT_EQ(estimatedFullRecordingSamples(odd, {0, 1, 6}), 2501);

    // At 52 bytes a sample this is 38592 * 52 = 2,006,784 bytes, shown as 2 MB in decimal units.
    EXPECT_EQ(fullRecordingEstimateText(38592, "en_US"),
              "Estimated 38,592 samples | about 2 MB. This long task is not truncated.");
    EXPECT_EQ(fullRecordingEstimateText(38592, "de_DE"),
              "Estimated 38.592 samples | about 2 MB. This long task is not truncated.");
    // 52 bytes a sample: 28,000 samples are 1,456,000 bytes (at 51 they would read "1.4 MB").
    EXPECT_EQ(fullRecordingEstimateText(28'000, "en_US"),
              "Estimated 28,000 samples | about 1.5 MB. This long task is not truncated.");
    // This count does not fit in 32 bits, so the whole path needs 64-bit arithmetic:
    // 20,000,000,000 * 52 is 1.04 * 10^12 bytes. Terabytes show two decimals here where megabytes
    // show one.
    EXPECT_EQ(fullRecordingEstimateText(20'000'000'000, "en_US"),
              "Estimated 20,000,000,000 samples | about 1.04 TB. This long task is not truncated.");
    EXPECT_EQ(localeByteCountText(1'500'000, "en_US"), "1.5 MB");
    EXPECT_EQ(localeByteCountText(1'500'000, "de_DE"), "1,5 MB");

    // Shown for the full recording whatever the channel part shows, counting the choice as it is.
    ResearchRangeChoice choice;
    choice.kind = ResearchScopeKind::fullRecording;
    choice.channelIndexes = {0, 1};
    const auto view = researchScopeEditorView(recording, nullptr, {}, choice, {"Analysis Range"}, "en_US");
    EXPECT_EQ(view.card, ScopeKindCard::fullRecording);
    EXPECT_EQ(view.estimatedSamples, 38592);
    ASSERT_TRUE(view.estimateText);
    EXPECT_EQ(view.estimateText->rfind("Estimated 38,592 samples", 0), 0u);
    EXPECT_EQ(view.panelFacts, (std::vector<ScopeFact>{{"Duration", "1 min"}, {"Recording", "Sleep 01"}}));
    // Same recording and channels, but the estimate belongs to the full recording kind and goes
    // away with it.
    choice.kind = ResearchScopeKind::customSegment;
    EXPECT_FALSE(researchScopeEditorView(recording, nullptr, {}, choice, {"Analysis Range"}).estimateText);
}

TEST(ResearchScopeEditor, KindTileDetails) {
    Recording recording = editorRecording();
    // Shorter than the viewer window below, which ends at 65 + 3660 = 3725 s. The tile text is not
    // cut to the recording: 3725 s is 1 h 2 min 5 s and reads "1:02:05".
    recording.durationSeconds = 1800;
    const ExportWindowContext viewer = viewerWindow(65, 3660, 4);
    const std::vector<SavedResearchWindow> three = {
        savedWindow(1, "A", 0, 10, {0}), savedWindow(2, "B", 0, 10, {0}), savedWindow(3, "C", 0, 10, {0})};
    using K = ResearchScopeKind;
    EXPECT_EQ(scopeKindDetail(K::currentViewerWindow, recording, &viewer, three), "01:05 to 1:02:05");
    EXPECT_EQ(scopeKindDetail(K::customSegment, recording, &viewer, three), "start and end");
    EXPECT_EQ(scopeKindDetail(K::savedWindow, recording, &viewer, three), "3 saved");
    // An empty list gets its own words instead of "0 saved".
    EXPECT_EQ(scopeKindDetail(K::savedWindow, recording, &viewer, {}), "none saved");
    EXPECT_EQ(scopeKindDetail(K::fullRecording, recording, &viewer, three), "30:00");

    ResearchRangeChoice choice;
    choice.kind = K::currentViewerWindow;
    const auto view = researchScopeEditorView(recording, &viewer, three, choice, {"Data Range"});
    ASSERT_EQ(view.tiles.size(), 4u);
    EXPECT_EQ(view.tiles[0].title, "Viewer Window");
    EXPECT_TRUE(view.tiles[0].isSelected);
    EXPECT_EQ(view.tiles[0].identifier, "ResearchScopeMode-Current Viewer Window");
    // The viewer window's facts count its traces, in the panel order.
    EXPECT_EQ(view.panelFacts[0], (ScopeFact{"Start / End", "65.00 / 3725.00 s"}));
    EXPECT_EQ(view.panelFacts[2].label, "Recording");
    // The choice names no channels in this test, so the 4 can come from the viewer's traces alone.
    EXPECT_EQ(view.panelFacts[3], (ScopeFact{"Channels", "4"}));
    EXPECT_FALSE(view.stripIsDraggable);
}

TEST(ResearchScopeEditor, SavedWindowCarriesItsOwnChannels) {
    const Recording recording = editorRecording();
    const std::vector<SavedResearchWindow> windows = {savedWindow(1, "Baseline", 20, 30, {0, 1, 6}),
                                                      savedWindow(2, "Task", 60, 5, {0})};
    EXPECT_EQ(savedWindowRowText(windows[0]), "Baseline | 30 s");
    EXPECT_EQ(savedWindowIdentifier(windows[0].id), "ResearchScopeSavedWindow-" + windows[0].id.text());
    // The expected identifier above is built from the same id text, so a change of letter case
    // would slip through there. This line pins it: no lower-case a to f.
    EXPECT_EQ(windows[0].id.text().find_first_of("abcdef"), std::string::npos);

    ResearchRangeChoice choice;
    choice.kind = ResearchScopeKind::savedWindow;
    choice.savedWindowID = windows[0].id;
    // Differs on purpose from the window's three channels, so the count of 3 below shows that the
    // window's own list is used.
    choice.channelIndexes = {0};
    const ResearchScopeEditorSetup setup{"Data Range", true, std::nullopt,
                                         ResearchScopeWorkspacePart::channels};
    const auto view = researchScopeEditorView(recording, nullptr, windows, choice, setup);
    EXPECT_EQ(view.savedWindowSummary, "Baseline | 30 s");
    // The facts follow the picker row while a window is found. Without one the facts are empty and
    // the row becomes the last, as the missing case below checks.
    EXPECT_FALSE(view.savedWindowRowIsLast);
    EXPECT_TRUE(view.savedWindows[0].isChosen);
    EXPECT_FALSE(view.savedWindows[1].isChosen);
    EXPECT_EQ(view.listFacts[3], (ScopeFact{"Channels", "3"}));
    // No channel part for a saved window: with only the channel part asked for, nothing at all.
    EXPECT_FALSE(view.showsChannelPart);
    EXPECT_FALSE(view.panelShowsRangePart);
    EXPECT_FALSE(view.panelShowsChannelPart);

    // The resolver gets the window's own channels, a missing window none, another kind the
    // chosen channels sorted.
    EXPECT_EQ(
        scopeSelection(choice, recording.id, windows, ResearchScopeEntryContext::handoff).channelIndexes,
        (std::vector<std::int64_t>{0, 1, 6}));
    // No window has this id. The summary goes back to the prompt, and the selection comes out
    // empty instead of falling back to the choice's own channel 0.
    choice.savedWindowID = fixedId(99);
    const auto missing = researchScopeEditorView(recording, nullptr, windows, choice, setup);
    EXPECT_EQ(missing.savedWindowSummary, "Choose a Saved Window");
    EXPECT_TRUE(missing.listFacts.empty());
    EXPECT_TRUE(missing.savedWindowRowIsLast);
    EXPECT_TRUE(scopeSelection(choice, recording.id, windows, ResearchScopeEntryContext::handoff)
                    .channelIndexes.empty());
    choice.kind = ResearchScopeKind::customSegment;
    choice.channelIndexes = {6, 0, 1};
    const auto selection = scopeSelection(choice, recording.id, windows, ResearchScopeEntryContext::analysis);
    EXPECT_EQ(selection.channelIndexes, (std::vector<std::int64_t>{0, 1, 6}));
    // The old window id is passed on even though the kind is now a custom segment, so a filled id
    // does not mean that a saved window is in use.
    EXPECT_EQ(selection.savedWindowId, fixedId(99));
    EXPECT_EQ(selection.entryContext, ResearchScopeEntryContext::analysis);

    EXPECT_EQ(researchScopeEditorView(recording, nullptr, {}, choice, setup).card,
              ScopeKindCard::customSegment);
    // With no windows at all, the card depends on the kind: the same empty list gave the custom
    // segment card just above.
    choice.kind = ResearchScopeKind::savedWindow;
    EXPECT_EQ(researchScopeEditorView(recording, nullptr, {}, choice, setup).card,
              ScopeKindCard::noSavedWindows);
}

TEST(ResearchScopeEditor, ListLookFlagsAndKindChangesKeepTheOtherChoices) {
    // Which lists are open lives in this state, apart from the choice, so opening or closing a
    // list does not alter the range itself.
    ResearchScopeListState state;
    ResearchRangeChoice choice;
    choice.kind = ResearchScopeKind::fullRecording;
    choice.customStart = 5;
    choice.customEnd = 9;
    choice.savedWindowID = fixedId(41);
    choice.channelIndexes = {1};
    EXPECT_EQ(rangeTypeAccessibilityValue(state, choice.kind), "Collapsed, Full Recording selected");
    state.isScopeModeExpanded = true;
    EXPECT_EQ(rangeTypeAccessibilityValue(state, choice.kind), "Expanded, Full Recording selected");
    EXPECT_EQ(disclosureSymbol(true), "chevron.up");

    chooseScopeKind(state, choice, ResearchScopeKind::customSegment);
    EXPECT_FALSE(state.isScopeModeExpanded);
    ResearchRangeChoice expected = choice;
    expected.kind = ResearchScopeKind::customSegment;
    EXPECT_EQ(choice, expected);

    state.isSavedWindowExpanded = true;
    EXPECT_EQ(savedWindowPickerAccessibilityValue(state, "Choose a Saved Window"),
              "Expanded, Choose a Saved Window");
    // Picking a window closes its list and replaces the id, but does not copy the window's
    // channels into the choice, which keeps channel 1.
    chooseSavedWindow(state, choice, fixedId(42));
    EXPECT_FALSE(state.isSavedWindowExpanded);
    EXPECT_EQ(choice.savedWindowID, fixedId(42));
    EXPECT_EQ(choice.channelIndexes, (std::set<std::int64_t>{1}));

    const Recording recording = editorRecording();
    choice.channelIndexes = {0, 1};
    // With no workspace part given, the panel shows both the range and the channel part. Naming
    // one part, as in the next view, hides the other.
    const auto view = researchScopeEditorView(recording, nullptr, {}, choice,
                                              {"Data Range", true, std::nullopt, std::nullopt});
    EXPECT_EQ(view.channelsDisclosureTitle, "Channels (2)");
    EXPECT_TRUE(view.panelShowsRangePart);
    EXPECT_TRUE(view.panelShowsChannelPart);
    const auto rangeOnly =
        researchScopeEditorView(recording, nullptr, {}, choice,
                                {"Data Range", true, std::nullopt, ResearchScopeWorkspacePart::range});
    EXPECT_FALSE(rangeOnly.panelShowsChannelPart);
}

TEST(ResearchScopeEditor, CustomBoundsInTheLocaleAndTheirArrangement) {
    EXPECT_EQ(customBoundText(12.3, "en_US"), "12.30");
    EXPECT_EQ(customBoundText(12.3, "de_DE"), "12,30");
    EXPECT_EQ(customBoundText(0, "de_DE"), "0,00");
    struct Parse {
        const char* text;
        const char* locale;
        std::optional<double> value;
    };
    // Spaces around a number are accepted, and the en_US comma groups digits while the de_DE comma
    // marks decimals. Trailing text rejects the whole input, so "12.5s" does not become 12.5, and
    // empty text gives no value instead of 0.
    const Parse parses[] = {
        {"12.5", "en_US", 12.5},        {"12,5", "de_DE", 12.5},          {" 7 ", "de_DE", 7.0},
        {"1,234.5", "en_US", 1234.5},   {"12.5s", "en_US", std::nullopt}, {"", "en_US", std::nullopt},
        {"abc", "de_DE", std::nullopt},
    };
    // Exact comparison works because 12.5, 7 and 1234.5 are all exact in binary floating point.
    for (const Parse& p : parses) EXPECT_EQ(parseLocaleNumber(p.text, p.locale), p.value) << p.text;
    // 11 + "Start" 35 + 8 + 8 + 84 + 8 + 6 + "End" 21 + 8 + 8 + 84 + 11 = 292.
    EXPECT_TRUE(customFieldsFitOneLine(292, measure));
    // One unit less no longer fits, so the limit of 292 is inclusive.
    EXPECT_FALSE(customFieldsFitOneLine(291, measure));
}
