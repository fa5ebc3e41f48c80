/*
 * Checks the rules that settle what an analysis starts with (window, channels, data source) and
 * the texts and table cells shown around it. The tests call free functions and small value types
 * directly and compare what comes back, so no page or executor takes part. recordingWith builds a
 * recording and contextFor wraps it in a launch context for the window and preset rules, while
 * other tests pass the recording straight in. Nothing is shared between tests. Where a test alters
 * a recording, link or table, the checks below read the altered copy, so the order of lines inside
 * a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisSetupControls.h"
#include "support/RecordingFixture.h"

namespace nevo::analysispages {
namespace {

using nevo::testing::channel;

// Fp1 ... as 256 Hz microvolt channels at the given indexes.
Recording recordingWith(const std::vector<std::int64_t>& indexes, double seconds = 600) {
    Recording r = nevo::testing::minimalRecording();
    // The padding and line break are deliberate: expected texts such as "Sleep 01 | 0 channels"
    // hold only if the title is trimmed before use.
    r.displayName = "  Sleep 01\n";
    r.durationSeconds = seconds;
    r.channels.clear();
    for (const auto i : indexes) r.channels.push_back(channel(i, "C" + std::to_string(i)));
    // Channels and selection list the same indexes, so a test that needs them to differ must
    // change one of them afterwards.
    r.selectedChannelIndexes = indexes;
    return r;
}

// Callers that leave out the window get 0 to 30 s. The resolver table passes its own start but
// keeps the 30 s, which is where the expected {100, 30} for the viewer's visible window comes
// from.
AnalysisLaunchContext contextFor(const Recording& r, AnalysisLaunchOrigin origin, double start = 0,
                                 double duration = 30) {
    AnalysisLaunchContext c;
    c.recording = r;
    c.origin = origin;
    c.visibleStart = start;
    c.visibleDuration = duration;
    return c;
}

TEST(AnalysisWindowResolver, NeverClampsAndRefusesWithTheFirstSentenceThatApplies) {
    using P = AnalysisWindowPreset;
    // The three refusal texts are copied into strings so that the table can hold them as the
    // message of an expected range. A refused range has duration 0. It keeps its start when the
    // window lies outside the recording (200 + 600 is past 700, giving {200, 0}), but reports
    // start 0 when the numbers themselves are refused.
    const std::string outside(texts::rangeOutsideRecording);
    const std::string custom(texts::customDurationNotPositive);
    const std::string invalid(texts::startOrDurationInvalid);
    struct Case {
        const char* name;
        double recording;
        AnalysisLaunchOrigin origin;
        double visibleStart;
        P preset;
        double customStart, customDuration;
        AnalysisWindowRange range;
    };
    const auto tab = AnalysisLaunchOrigin::analysisTab;
    const auto viewer = AnalysisLaunchOrigin::viewer;
    // From the tab, the visible window ignores the context's 30 s and takes the recording up to
    // 300 s: 3 h gives 300, 90 s gives 90. From the viewer, presets are anchored at the visible
    // start, so 100 + 600 just fits in 700. The end has a small tolerance: 590 + 10.0000005 passes
    // and keeps its unrounded duration, while 590 + 10.000002 is refused. When both the duration
    // is 0 and the start is negative, the duration's sentence wins.
    const Case cases[] = {
        {"5 minutes on 240 s", 240, tab, 0, P::fiveMinutes, 0, 0, {0, 0, outside}},
        {"visible window from the tab, 3 h", 10800, tab, 0, P::currentVisible, 0, 0, {0, 300, std::nullopt}},
        {"visible window from the tab, 90 s", 90, tab, 0, P::currentVisible, 0, 0, {0, 90, std::nullopt}},
        {"visible window from the viewer",
         1000,
         viewer,
         100,
         P::currentVisible,
         0,
         0,
         {100, 30, std::nullopt}},
        {"10 minutes from the viewer", 700, viewer, 100, P::tenMinutes, 0, 0, {100, 600, std::nullopt}},
        {"late anchor runs past the end", 700, viewer, 200, P::tenMinutes, 0, 0, {200, 0, outside}},
        {"custom ends at the end", 600, tab, 0, P::custom, 590, 10, {590, 10, std::nullopt}},
        {"custom under a microsecond past",
         600,
         tab,
         0,
         P::custom,
         590,
         10.0000005,
         {590, 10.0000005, std::nullopt}},
        {"custom two microseconds past", 600, tab, 0, P::custom, 590, 10.000002, {590, 0, outside}},
        {"custom duration 0, negative start", 600, tab, 0, P::custom, -5, 0, {0, 0, custom}},
        {"negative start", 600, tab, 0, P::custom, -5, 10, {0, 0, invalid}},
        {"not a number", 600, tab, 0, P::custom, NAN, 10, {0, 0, invalid}},
        {"full recording", 600, tab, 0, P::fullRecording, 0, 0, {0, 600, std::nullopt}},
        {"full recording of nothing", 0, tab, 0, P::fullRecording, 0, 0, {0, 0, invalid}},
    };
    // The whole range is compared, message included, so a case fails if the right refusal comes
    // with the wrong start. The NaN case can be compared this way because its refused range holds
    // plain zeros, and NaN would not equal itself.
    for (const auto& c : cases) {
        const auto context = contextFor(recordingWith({0}, c.recording), c.origin, c.visibleStart);
        EXPECT_EQ(resolveAnalysisRange(context, c.preset, c.customStart, c.customDuration), c.range)
            << c.name;
    }
    // A discontinuous recording: inside one segment, or across the gap.
    Recording d = recordingWith({0}, 100);
    // The two segments leave a hole from 40 to 60 s in a 100 s recording. A window of 60 to 90 s
    // lies within the second segment and is usable, while 30 to 70 s starts in the first and ends
    // in the second.
    d.recordedSegments = std::vector<RecordedSegment>{{0, 40, 0, 40}, {40, 40, 60, 40}};
    const auto context = contextFor(d, tab);
    EXPECT_TRUE(resolveAnalysisRange(context, P::custom, 60, 30).usable());
    const auto gap = resolveAnalysisRange(context, P::custom, 30, 40);
    EXPECT_FALSE(gap.usable());
    // The gap text takes a start and an end, whereas the resolver takes a start and a duration: 30
    // with a duration of 40 becomes 30 and 70.
    EXPECT_EQ(gap.message, describeGapCrossing(*d.recordedSegments, 30, 70));
}

TEST(AnalysisLaunchRules, InitialPresetsTabDefaultAndTheRecordingsChannels) {
    using P = AnalysisWindowPreset;
    // Five minutes is the turning point for the tab, and it counts as short: 300 s opens on the
    // full recording, 301 s on the five-minute preset. From the viewer the length no longer
    // decides, and the visible window is used.
    auto context = contextFor(recordingWith({0}, 300), AnalysisLaunchOrigin::analysisTab);
    EXPECT_EQ(initialWindowPreset(context), P::fullRecording);
    context.recording.durationSeconds = 301;
    EXPECT_EQ(initialWindowPreset(context), P::fiveMinutes);
    context.origin = AnalysisLaunchOrigin::viewer;
    EXPECT_EQ(initialWindowPreset(context), P::currentVisible);
    // A scope kind decides the preset ahead of the origin. The context still says viewer here, yet
    // a full-recording scope gives fullRecording. A saved window and a custom segment both open as
    // custom.
    for (const auto& [kind, preset] : std::vector<std::pair<ResearchScopeKind, P>>{
             {ResearchScopeKind::currentViewerWindow, P::currentVisible},
             {ResearchScopeKind::customSegment, P::custom},
             {ResearchScopeKind::savedWindow, P::custom},
             {ResearchScopeKind::fullRecording, P::fullRecording}}) {
        context.scopeKind = kind;
        EXPECT_EQ(initialWindowPreset(context), preset);
    }

    // The tab's default window is kept between limits: a recording of length 0 still gets 10 s,
    // and 1000 s is cut to 300 s.
    const auto empty = analysisTabDefault(recordingWith({0, 1}, 0));
    EXPECT_EQ(empty.visibleDuration, 10);
    EXPECT_EQ(empty.initialChannelIndexes, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(analysisTabDefault(recordingWith({0}, 1000)).visibleDuration, 300);
    EXPECT_EQ(analysisTitle(recordingWith({0})), "Sleep 01");
    // A name made of blanks and line breaks is empty once trimmed, so the title falls back to the
    // anonymized id and is never blank.
    Recording blank = recordingWith({0});
    blank.displayName = " \n ";
    EXPECT_EQ(analysisTitle(blank), blank.anonymizedRecordingId);

    // One channel for each way to pass or fail. Channel 0 is the plain microvolt case and channel
    // 5 shows that mV is accepted too. Channel 3 fails by its unit and channel 4 by its trigger
    // flag, although its unit is a voltage.
    Recording r = recordingWith({0, 1, 2, 3, 4, 5});
    r.channels[1].bytesPerSample = 3;  // 24-bit limits on a 3-byte channel: calibrated
    r.channels[1].digitalMin = -8388608;
    r.channels[1].digitalMax = 8388607;
    r.channels[2].digitalMin = -8388608;  // the same on a 2-byte channel: not
    r.channels[2].digitalMax = 8388607;
    r.channels[3].physicalDimension = "%";
    r.channels[4].isTriggerStatusChannel = true;
    r.channels[5].physicalDimension = "mV";
    EXPECT_EQ(calibratedChannelIndexSet(r), (std::set<std::int64_t>{0, 1, 5}));
    std::vector<std::int64_t> left;
    for (const auto& c : notAnalyzedSignalChannels(r)) left.push_back(c.index);
    EXPECT_EQ(left, (std::vector<std::int64_t>{3, 4}));  // the 2-byte channel is in neither list
    // The optional title becomes a prefix. C4 is listed with its uV unit because the trigger flag,
    // not the unit, put it there. C2 is missing from the note, just as it is from the list above.
    EXPECT_EQ(nonVoltageChannelsNote(r, std::string("Night")),
              "Night: Not analyzed: C3 (%), C4 (uV). Analyses use only channels measured in V, mV or "
              "\xC2\xB5V; the "
              "Viewer still shows these channels as recorded.");
    // With no channel left out there is no note at all, whereas noAnalyzableChannelsNote has a
    // general sentence for the case where it has no channel to name.
    EXPECT_FALSE(nonVoltageChannelsNote(recordingWith({0})));
    EXPECT_EQ(noAnalyzableChannelsNote(recordingWith({0})), "No eligible signal channels are available.");
}

TEST(AnalysisLaunchRules, ScopeSummaryAndTheHandoffLinksSeed) {
    const Recording r = recordingWith({0, 1, 2, 3}, 7200);
    // The summary joins the parts it has. Times gain an hour field from 3600 s on, and one channel
    // is written in the singular. A range with a refusal message is dropped, as a missing one is,
    // while a count of 0 is still written.
    EXPECT_EQ(analysisScopeSummary(r, AnalysisWindowRange{0, 90, std::nullopt}, 4),
              "Sleep 01 | 00:00 to 01:30 | 4 channels");
    EXPECT_EQ(analysisScopeSummary(r, AnalysisWindowRange{3600, 30, std::nullopt}, 1),
              "Sleep 01 | 01:00:00 to 01:00:30 | 1 channel");
    EXPECT_EQ(analysisScopeSummary(r, AnalysisWindowRange{10, 0, "refused"}, std::nullopt), "Sleep 01");
    EXPECT_EQ(analysisScopeSummary(r, std::nullopt, 0), "Sleep 01 | 0 channels");

    // The link's end, 7500, lies beyond the 7200 s recording and channel 2 is about to be ruled
    // out, so that the page start below has something to cut in both time and channels.
    ResultHandoffLink link;
    link.recording = r;
    link.startSeconds = 7000;
    link.endSeconds = 7500;
    link.channelIndexes = {0, 2};
    EXPECT_FALSE(link.isEnabled());  // no recipe
    // Only this copy is changed. Since r keeps channel 2 as a signal channel, comparing the page
    // inputs with the snapshot proves that they come from the completed recipe and not from the
    // link's own recording.
    Recording snapshot = r;
    snapshot.channels[2].isTriggerStatusChannel = true;  // no longer analysable in the snapshot
    PreprocessingRun run;
    run.id = nevo::testing::fixedId(9);
    link.completedRecipe = CompletedAnalysisRecipe{1, snapshot, run, FilterSettings::defaults};
    EXPECT_TRUE(link.isEnabled());
    const auto inputs = link.pageInputs();
    EXPECT_EQ(inputs.recording, snapshot);
    EXPECT_TRUE(inputs.sourceIsFrozen);
    EXPECT_EQ(inputs.frozenPreprocessingRun->id, run.id);
    EXPECT_EQ(link.dataSourceID(), run.id.text());
    // The page start turns the link into a custom segment. The start of 7000 is kept, the end of
    // 7500 becomes 7200, and channels {0, 2} shrink to {0} because the snapshot marks channel 2 as
    // a trigger channel.
    const auto start = workspace::researchHandoffPageStart({}, inputs);
    EXPECT_EQ(start.scopeKind, ResearchScopeKind::customSegment);
    EXPECT_EQ(start.customStart, 7000);
    EXPECT_EQ(start.customEnd, 7200);  // cut at the snapshot's end
    EXPECT_EQ(start.channelIndexes, (std::set<std::int64_t>{0}));
    EXPECT_EQ(start.dataSourceID, run.id.text());

    const std::vector<std::function<void(ResultHandoffLink&)>> breaks{
        [](ResultHandoffLink& l) { l.isDisabled = true; },
        [](ResultHandoffLink& l) { l.channelIndexes.clear(); },
        [](ResultHandoffLink& l) { l.endSeconds = l.startSeconds; }};
    // Each round starts from a fresh copy of the enabled link, so a disabled result can be blamed
    // on that one change: the flag, no channels, or an end equal to the start.
    for (const auto& broken : breaks) {
        ResultHandoffLink changed = link;
        broken(changed);
        EXPECT_FALSE(changed.isEnabled());
    }
    // The data source id follows the run stored in the recipe. Without one the result came from
    // the raw data, and the id is the word "raw" instead of a run's id.
    link.completedRecipe->preprocessingRunSnapshot.reset();
    EXPECT_EQ(link.dataSourceID(), "raw");
}

TEST(AnalysisChannelControl, RestrictionCountsAndRates) {
    const Recording r = recordingWith({1, 2, 3});
    const std::optional<std::set<std::int64_t>> available = std::set<std::int64_t>{1, 2, 3};
    // A selection is first cut to the available channels. If nothing is left, as with {9}, it
    // falls back to the available ones. Without an available set it passes unchanged, even though
    // the recording has no channel 9. When neither available channel (7, 8) is in the recording
    // there is nothing to fall back to, so {9} stays.
    EXPECT_EQ(restrictSelection({1, 2, 9}, available, r), (std::set<std::int64_t>{1, 2}));
    EXPECT_EQ(restrictSelection({9}, available, r), (std::set<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(restrictSelection({1, 2, 9}, std::nullopt, r), (std::set<std::int64_t>{1, 2, 9}));
    EXPECT_EQ(restrictSelection({9}, std::set<std::int64_t>{7, 8}, r), (std::set<std::int64_t>{9}));
    EXPECT_EQ(toggledSelection({1}, 1), (std::set<std::int64_t>{}));  // the last one may go
    EXPECT_EQ(toggledSelection({1}, 2), (std::set<std::int64_t>{1, 2}));

    // Channel 1 exists but is not available, so two of the three are shown. The "all" action is
    // enabled while a shown channel is still unselected: not for {2, 3}, but for {2}.
    const auto chooser = channelChooser(r, std::set<std::int64_t>{2, 3});
    EXPECT_EQ(chooser.shown.size(), 2U);
    EXPECT_EQ(chooser.countText({1, 2, 9}), "3 of 2");  // every selected index counts
    EXPECT_EQ(chooser.countAccessibilityLabel({2}), "1/2 selected");
    EXPECT_FALSE(chooser.allEnabled({2, 3}));
    EXPECT_TRUE(chooser.allEnabled({2}));
    EXPECT_EQ(chooser.sampleRateFootnote(), "Sample rate of every channel: 256 Hz");
    EXPECT_EQ(chooser.chipDetails, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(channelChipIdentifier(12), "AnalysisChannel-12");

    // The rate is written in one place or the other. If the channels agree, a footnote states it
    // and the chips stay empty. One channel at 128 Hz removes the footnote and puts a rate on
    // every chip.
    Recording mixed = r;
    mixed.channels[0].sampleRate = 128;
    const auto rates = channelChooser(mixed, std::nullopt);
    EXPECT_FALSE(rates.sampleRateFootnote());
    EXPECT_EQ(rates.chipDetails, (std::vector<std::string>{"128 Hz", "256 Hz", "256 Hz"}));
    const auto none = channelChooser(r, std::set<std::int64_t>{7});
    EXPECT_TRUE(none.shown.empty());
    EXPECT_FALSE(none.allEnabled({}));
}

TEST(AnalysisDataSourceAndWindowControls, ChoicesTitlesAndRangeTexts) {
    const Recording r = recordingWith({0});
    // With no saved run, raw data is the single choice, so there is nothing to pick from and the
    // option list stays empty.
    const auto alone = dataSourceControl(r, {}, "raw");
    EXPECT_EQ(alone.choices.size(), 1U);
    EXPECT_TRUE(alone.options.empty());
    EXPECT_EQ(alone.currentTitle, "Raw | Original Recording Data");

    PreprocessingRun run;
    run.id = nevo::testing::fixedId(5);
    run.recordingId = r.id;
    run.name = "Cleaned";
    run.warnings = {"w1", "w2", "w3"};
    // Id 6 belongs to no run in the list. The title falls back to Raw, but no option is marked, so
    // the menu does not claim that the user picked raw data.
    const auto gone = dataSourceControl(r, {run}, nevo::testing::fixedId(6).text());
    EXPECT_EQ(gone.currentTitle, "Raw | Original Recording Data");  // a deleted run shows Raw
    ASSERT_EQ(gone.options.size(), 2U);
    EXPECT_FALSE(gone.options[0].isSelected || gone.options[1].isSelected);
    EXPECT_EQ(gone.options[1].identifier, "AnalysisProcessedDataSourceOption");
    // The run carries three warnings, and the control may pass on two at most.
    const auto chosen = dataSourceControl(r, {run}, run.id.text());
    EXPECT_EQ(chosen.currentTitle, "Saved Preprocessing Run | Cleaned");
    EXPECT_LE(chosen.warnings.size(), 2U);
    EXPECT_TRUE(chosen.options[1].isSelected);

    EXPECT_EQ(windowPresetMenuTitle(AnalysisWindowPreset::currentVisible), "Selected Range / Viewer Window");
    EXPECT_EQ(windowPresetMenuTitle(AnalysisWindowPreset::custom), "Custom Segment");
    EXPECT_EQ(windowPresetMenuTitle(AnalysisWindowPreset::tenMinutes), "10 minutes");
    const AnalysisWindowRange range{90, 30, std::nullopt};
    EXPECT_EQ(windowRangeText(range), "01:30 to 02:00 | 30 s");
    EXPECT_EQ(windowRangeAccessibilityLabel(range), "Window: 90.0s - 120.0s, Duration 30 s");
    // This text does not pad the hour (2:30:00), unlike the scope summary (01:00:00). The unit of
    // the duration depends on its size: 9000 s reads as 2.5 h and 150 s as 2 min, though that is
    // two and a half minutes.
    EXPECT_EQ(windowRangeText({0, 9000, std::nullopt}), "00:00 to 2:30:00 | 2.5 h");
    EXPECT_EQ(windowRangeText({0, 150, std::nullopt}), "00:00 to 02:30 | 2 min");
    EXPECT_EQ(windowRangeText({5, 0, std::nullopt}), "00:05 to 00:05 | 0 s");
}

TEST(AnalysisResultTableCells, PlainTurnedAndTones) {
    // Fp2 has one value for two columns, which drives the checks below: the plain grid simply has
    // a shorter line, while the turned grid must fill the place with an empty string to keep its
    // values under the right headings.
    AnalysisResultTable table;
    table.rowTitle = "Channel";
    table.turnedTitle = "Metric";
    table.columns = {{"RMS", std::nullopt, false}, {"Flag", "detail", true}};
    table.rows = {{"Fp1", std::nullopt, {"1.0", "Flagged"}}, {"Fp2", "note", {"2.0"}}};
    table.cautionValues = {"Unavailable"};

    const auto plain = plainTableGrid(table);
    ASSERT_EQ(plain.headings.size(), 3U);
    EXPECT_TRUE(plain.headings[0].isLeading);
    EXPECT_FALSE(plain.headings[1].isLeading);    // a number column
    EXPECT_TRUE(plain.headings[2].isLeading);     // a text column
    EXPECT_EQ(plain.lines[1].values.size(), 1U);  // fewer values: fewer cells
    EXPECT_EQ(plain.lines[1].note, "note");

    // Turning swaps the roles: rows become headings and columns become lines. The corner heading
    // changes from rowTitle to turnedTitle, and a column's detail moves to its line.
    const auto turned = turnedTableGrid(table);
    ASSERT_EQ(turned.headings.size(), 3U);
    EXPECT_EQ(turned.headings[0].title, "Metric");
    EXPECT_EQ(turned.headings[2].detail, "note");  // row notes become heading details
    EXPECT_FALSE(turned.headings[2].isLeading);
    EXPECT_EQ(turned.lines[1].name, "Flag");
    EXPECT_EQ(turned.lines[1].detail, "detail");
    EXPECT_EQ(turned.lines[1].values, (std::vector<std::string>{"Flagged", ""}));

    // The table's own caution list is asked before the built-in treatment of "Unavailable". That
    // built-in match is case-sensitive, so the lowercase word gets the ordinary tone.
    EXPECT_EQ(tableValueTone(table, "Unavailable"), TableValueTone::caution);  // a caution first
    table.cautionValues.clear();
    EXPECT_EQ(tableValueTone(table, "Unavailable"), TableValueTone::secondary);
    EXPECT_EQ(tableValueTone(table, "unavailable"), TableValueTone::primary);

    // The grid as cells: headings on row 0, each line's rule spanning every column above it, a
    // value's tone from the cautions, extra values beyond the columns left out.
    table.cautionValues = {"Flagged"};
    table.rows.push_back({"Cz", std::nullopt, {"3.0", "Flagged", "extra"}});
    const auto cells = tableGridCells(plainTableGrid(table), table);
    using Kind = TableCell::Kind;
    // The tuple holds position, text and alignment. Tone, note and detail are left out and checked
    // one by one afterwards.
    std::vector<std::tuple<Kind, int, int, int, std::string, bool>> shape;
    for (const auto& c : cells)
        shape.emplace_back(c.kind, c.row, c.column, c.columnSpan, c.text, c.isLeading);
    // Line n, counted from 0, has its rule on row 2n + 1 and its cells on row 2n + 2, so Cz (n =
    // 2) uses rows 5 and 6. Fp2 gets no cell in column 2, and Cz loses its third value because the
    // table has two value columns.
    const std::vector<std::tuple<Kind, int, int, int, std::string, bool>> expected{
        {Kind::heading, 0, 0, 1, "Channel", true}, {Kind::heading, 0, 1, 1, "RMS", false},
        {Kind::heading, 0, 2, 1, "Flag", true},    {Kind::rule, 1, 0, 3, "", false},
        {Kind::name, 2, 0, 1, "Fp1", true},        {Kind::value, 2, 1, 1, "1.0", false},
        {Kind::value, 2, 2, 1, "Flagged", true},   {Kind::rule, 3, 0, 3, "", false},
        {Kind::name, 4, 0, 1, "Fp2", true},        {Kind::value, 4, 1, 1, "2.0", false},
        {Kind::rule, 5, 0, 3, "", false},          {Kind::name, 6, 0, 1, "Cz", true},
        {Kind::value, 6, 1, 1, "3.0", false},      {Kind::value, 6, 2, 1, "Flagged", true}};
    EXPECT_EQ(shape, expected);
    // These indexes follow the expected list above: 6 is Fp1's "Flagged", 8 is the name Fp2 and 2
    // is the heading "Flag". Adding a cell to the table shifts them.
    EXPECT_EQ(cells[6].tone, TableValueTone::caution);
    EXPECT_EQ(cells[8].note, "note");
    EXPECT_EQ(cells[2].detail, "detail");
    // No rows: the heading row alone; no columns: the row-name column alone.
    EXPECT_EQ(tableGridCells(plainTableGrid(AnalysisResultTable{"Channel", {}, {}, {}, {}}), table).size(),
              1U);

    const ChartAxisSummary axis{"Channel", "label", "Amplitude", "\xC2\xB5V", "  ", {"", "remark"}, "P"};
    EXPECT_EQ(axisSummaryCaption(axis), "Channel (label) | Amplitude (\xC2\xB5V)");
    // The legend is two spaces and the first remark is empty, so one line survives. Its id joins
    // the summary's last field, "P", with a number that still counts the blanks, so an id does not
    // change when a line before it is blank.
    const auto notes = axisSummaryNotes(axis);
    ASSERT_EQ(notes.size(), 1U);  // a blank legend hands up nothing; blank lines keep their number
    EXPECT_EQ(notes[0].id, "PAxisSummaryLine4");
}

}  // namespace
}  // namespace nevo::analysispages
