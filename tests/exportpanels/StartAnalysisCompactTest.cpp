/*
 * Checks the logic behind the compact start-analysis screen as plain functions and values. The
 * tests share a 100 s recording with three channels and a cleaned run that outputs one of them.
 * Typed bounds are written into a range choice; the scope summary and the launch check then read
 * the range together with the source id, so one test changes a single state step by step. The time
 * field holds typed text back and passes a number to a callback on submit or when focus is lost.
 */
#include "exportpanels/StartAnalysisCompact.h"

#include <gtest/gtest.h>

#include "support/RecordingFixture.h"

using namespace nevo;
using namespace nevo::exportpanels;
using nevo::testing::channel;
using nevo::testing::fixedId;
using K = ResearchScopeKind;
using M = ResearchAnalysisModule;

namespace {

Recording compactRecording() {
    Recording r = nevo::testing::minimalRecording();
    r.durationSeconds = 100;
    r.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "Cz")};
    r.selectedChannelIndexes = {0, 1, 2};
    return r;
}

PreprocessingRun cleanedRun(const Recording& recording) {
    PreprocessingRun r;
    r.id = fixedId(60);
    r.recordingId = recording.id;
    r.name = "Cleaned";
    r.inputContract.emplace();
    // With channel 2 as the one output, Fp1 and Fp2 are the channels reported as missing from this
    // source.
    r.inputContract->outputChannelIndexes = {2};
    return r;
}

}  // namespace

TEST(StartAnalysisCompact, ModuleOrderIsByCategory) {
    std::vector<M> order;
    for (const auto& item : compactModuleOrder()) order.push_back(item.module);
    EXPECT_EQ(order, (std::vector<M>{M::powerSpectrum, M::spectrogram, M::recordingOverview, M::timeDomain,
                                     M::timeFrequency, M::bandPowerTimeline, M::regionalBandPower,
                                     M::aperiodicSpectralSlope}));
    // Index 1 is the spectrogram in the order above, so a change of order moves this check too.
    EXPECT_EQ(compactModuleOrder()[1].symbol, "squareshape.split.3x3");
}

TEST(StartAnalysisCompact, RangeTiles) {
    const Recording recording = compactRecording();
    // With no viewer window and no saved window, those two tiles are disabled but stay in the
    // list, so the positions of the tiles do not shift.
    const auto without = phoneRangeTiles(recording, std::nullopt, 0);
    ASSERT_EQ(without.size(), 4u);
    EXPECT_EQ(without[0].line, "Open it in the Viewer");
    EXPECT_FALSE(without[0].isEnabled);
    EXPECT_EQ(without[1].line, "Start and end");
    EXPECT_EQ(without[2].line, "None saved");
    EXPECT_FALSE(without[2].isEnabled);
    EXPECT_EQ(without[3].line, "01:40");
    EXPECT_EQ(without[3].identifier, "AnalysisRange-Full");
    // 65 s reads 01:05 and 3725 s, which is 1 h 2 min 5 s, reads 1:02:05: hours appear when
    // needed. The window is shown as given, not cut to the 100 s recording.
    const auto with = phoneRangeTiles(recording, std::pair(65.0, 3725.0), 2);
    EXPECT_EQ(with[0].line, "01:05 to 1:02:05");
    EXPECT_TRUE(with[0].isEnabled);
    EXPECT_EQ(with[2].line, "2 saved");
    EXPECT_TRUE(with[2].isEnabled);
}

TEST(StartAnalysisCompact, TypedBoundsAreClamped) {
    struct Case {
        const char* name;
        bool isStart;
        double start, end, typed, length;
        double expectedStart, expectedEnd;
    };
    // A start stays between 0 and the end minus 0.1, and an end between the start plus 0.1 and the
    // length. When both limits cannot hold, the outer one wins: an end of 0.05 gives start 0, not
    // -0.05, and a start of 99.95 gives end 100, not 100.05. A negative length counts as 0.
    const Case cases[] = {
        {"start inside", true, 10, 40, 20, 100, 20, 40},
        {"start after the end", true, 10, 40, 50, 100, 39.9, 40},
        {"negative start", true, 10, 40, -5, 100, 0, 40},
        {"start with an end below 0.1", true, 0, 0.05, 3, 100, 0, 0.05},
        {"end inside", false, 10, 40, 60, 100, 10, 60},
        {"end before the start", false, 10, 40, 5, 100, 10, 10.1},
        {"end past the recording", false, 10, 40, 500, 100, 10, 100},
        {"start at the very end", false, 99.95, 100, 50, 100, 99.95, 100},
        {"negative length", false, 0, 1, 5, -3, 0, 0},
    };
    for (const Case& c : cases) {
        ResearchRangeChoice range;
        range.customStart = c.start;
        range.customEnd = c.end;
        if (c.isStart)
            commitCustomStart(range, c.typed);
        else
            commitCustomEnd(range, c.typed, c.length);
        // 40 - 0.1 has no exact binary form, so the comparison allows a tiny rounding difference.
        EXPECT_DOUBLE_EQ(range.customStart, c.expectedStart) << c.name;
        EXPECT_DOUBLE_EQ(range.customEnd, c.expectedEnd) << c.name;
    }
    ResearchRangeChoice moved;
    moved.customStart = 10;
    moved.customEnd = 40;
    // Moving keeps the length: 40 - 10 = 30 s, so a start of 25 gives an end of 55.
    moveCustomSegment(moved, 25);
    EXPECT_EQ(moved.customStart, 25);
    EXPECT_EQ(moved.customEnd, 55);
}

TEST(StartAnalysisCompact, SourceNameNotInSourceLineAndSummary) {
    const Recording recording = compactRecording();
    const std::vector<PreprocessingRun> runs = {cleanedRun(recording)};
    EXPECT_EQ(phoneSourceShortName("raw", recording, runs), "Original");
    EXPECT_EQ(phoneSourceShortName(fixedId(60).text(), recording, runs), "Cleaned");
    // An id without a run still gets the original's name. The name alone therefore does not show
    // that the run is gone; the launch check further down does.
    EXPECT_EQ(phoneSourceShortName(fixedId(61).text(), recording, runs), "Original");
    EXPECT_EQ(notInSourceLine(recording, fixedId(60).text(), runs), "Not in this cleaned signal: Fp1, Fp2.");
    EXPECT_FALSE(notInSourceLine(recording, "raw", runs));

    LauncherOpener opener;
    opener.recording = recording;
    StartAnalysisState state;
    state.choices.range = {K::customSegment, 10, 40, std::nullopt, {0, 1}};
    EXPECT_EQ(phoneScopeSummary(state, opener, {}, runs), "00:10 to 00:40 | 30 s | 2 channels | Original");
    EXPECT_TRUE(phoneAnalyzeEnabled(state, opener, {}, runs));
    // 135 s lies past the 100 s recording. The range is left as typed, the summary gives the
    // reason instead, and launching is off.
    state.choices.range.customEnd = 135;
    EXPECT_EQ(
        phoneScopeSummary(state, opener, {}, runs),
        "The selected range is outside this recording. EEG Nevoscan does not silently shorten or adjust it.");
    EXPECT_FALSE(phoneAnalyzeEnabled(state, opener, {}, runs));
    // A run that has gone: no launch, but the summary stands with the original name.
    state.choices.range.customEnd = 100;
    state.choices.dataSourceID = fixedId(61).text();
    EXPECT_EQ(phoneScopeSummary(state, opener, {}, runs),
              "00:10 to 01:40 | 1 min 30 s | 2 channels | Original");
    EXPECT_FALSE(phoneAnalyzeEnabled(state, opener, {}, runs));

    SavedResearchWindow window;
    window.id = fixedId(40);
    window.recordingId = recording.id;
    window.start = 5;
    window.duration = 60;
    window.channelIndexes = {2};
    EXPECT_EQ(phoneSavedWindowLine(window), "00:05 to 01:05 | 1 min | 1 channel");
    state.choices.range.savedWindowID = window.id;
    // The count comes from the window found by its id, which has one channel, not from the two
    // channels in the range. If no window matches, it is 0.
    EXPECT_EQ(phoneSavedWindowChannelsNote(state, {window}), "From the window: 1");
    EXPECT_EQ(phoneSavedWindowChannelsNote(state, {}), "From the window: 0");
}

TEST(StartAnalysisCompact, TimeBoxCommitsOnlyOnSubmitOrFocusLossAndNeverOverwritesTyping) {
    std::vector<double> committed;
    const auto commit = [&](double x) { committed.push_back(x); };
    struct Case {
        const char* typed;
        std::optional<double> passed;
    };
    // Parts are read from the right as seconds, minutes and hours, and seconds may exceed 59: 1:75
    // is 60 + 75 = 135. Blanks around the text are ignored. Words, a negative number, an empty
    // field or a fourth part commit nothing.
    const Case cases[] = {{"90", 90},  {"1:30", 90}, {"1:00:00", 3600}, {"1:75", 135},  {" 0:01:05.5 ", 65.5},
                          {"abc", {}}, {"-5", {}},   {"", {}},          {"1:2:3:4", {}}};
    for (const Case& c : cases) {
        committed.clear();
        PhoneTimeBox box(12);
        box.setTyping(true, commit);
        box.type(c.typed);
        box.commitTypedText(commit);
        EXPECT_EQ(committed.empty(), !c.passed) << c.typed;
        if (c.passed && !committed.empty()) {
            EXPECT_DOUBLE_EQ(committed.front(), *c.passed) << c.typed;
        }
        // The field shows the value it held, whatever was typed.
        EXPECT_EQ(box.text(), "00:12.0") << c.typed;
    }

    // An owner change while typing leaves the text; focus loss commits, then the new value shows.
    committed.clear();
    PhoneTimeBox box(10);
    box.setTyping(true, commit);
    box.type("20");
    box.ownerChanged(11);
    EXPECT_EQ(box.text(), "20");
    box.setTyping(false, commit);
    EXPECT_EQ(committed, (std::vector<double>{20}));
    // The box shows the owner's 11, not the typed 20. Committing just reports the number; the
    // owner has to answer with ownerChanged before the box shows it.
    EXPECT_EQ(box.text(), "00:11.0");
    box.ownerChanged(20);
    EXPECT_EQ(box.text(), "00:20.0");
}
