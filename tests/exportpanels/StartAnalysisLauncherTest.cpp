/*
 * Checks the state, views and launch rules behind the Start Analysis launcher, without any user
 * interface. An opener that says where the launcher was opened from, together with the remembered
 * choices, yields an initial state; the tests then change that state through setters or directly
 * and ask for a view, a resolved scope or a launch context. Repair and channel reconciliation
 * bring a state back in line with the saved windows and runs that exist now, so they matter after
 * the state is made and before it is launched. Saved windows and runs are passed in as plain
 * lists, and the memory object is the one thing that lives across calls, keyed by recording.
 */
#include "exportpanels/StartAnalysisLauncher.h"

#include <gtest/gtest.h>

#include "support/RecordingFixture.h"

using namespace nevo;
using namespace nevo::exportpanels;
using nevo::testing::channel;
using nevo::testing::fixedId;
using K = ResearchScopeKind;
using M = ResearchAnalysisModule;
using Indexes = std::set<std::int64_t>;

namespace {

// Six voltage channels (0-5), a trigger (6), a flat channel (7), a 16-bit channel with a 24-bit
// digital maximum (8) and one in percent (9).
Recording launcherRecording(double duration) {
    Recording r = nevo::testing::minimalRecording();
    r.durationSeconds = duration;
    // The fixture's own channels are dropped so that positions and index values agree from 0 to 9,
    // which lets the tests use index sets as literals.
    r.channels.clear();
    for (int i = 0; i < 6; ++i) r.channels.push_back(channel(i, "E" + std::to_string(i)));
    EDFChannel trigger = channel(6, "Trig");
    trigger.isTriggerStatusChannel = true;
    EDFChannel flat = channel(7, "Flat");
    // Equal physical limits leave a range of zero, so this channel has no usable scale and must
    // not be offered for analysis.
    flat.physicalMax = flat.physicalMin;
    EDFChannel wide = channel(8, "Wide");
    // 40000 does not fit a signed 16-bit sample, whose largest value is 32767, so the channel must
    // be left out although its unit is a voltage.
    wide.digitalMax = 40000;
    EDFChannel percent = channel(9, "SpO2");
    percent.physicalDimension = "%";
    r.channels.insert(r.channels.end(), {trigger, flat, wide, percent});
    // The trigger is selected on purpose: the initial state keeps index 6, while a launch context
    // drops it, and the tests below pin both halves of that behaviour.
    r.selectedChannelIndexes = {0, 1, 6};
    return r;
}

PreprocessingRun run(int n, const Recording& recording, std::vector<std::int64_t> outputs) {
    PreprocessingRun r;
    // Runs take ids 61, 62 and so on, and saved windows 41, 42 and so on, so a literal such as
    // fixedId(61) always means run 1 and never meets a window's id. Ids 63 and 69 stand for runs
    // that a test has not created, unless it builds run 3 itself.
    r.id = fixedId(60 + n);
    r.recordingId = recording.id;
    r.name = "Run " + std::to_string(n);
    // An empty list leaves the input contract unset instead of storing a contract with no outputs.
    // This models a run that does not say which channels it produced, for which the launcher falls
    // back to the recording's own channels.
    if (!outputs.empty()) {
        r.inputContract.emplace();
        r.inputContract->outputChannelIndexes = std::move(outputs);
    }
    return r;
}

SavedResearchWindow saved(int n, const Recording& recording, double start, double duration,
                          std::vector<std::int64_t> channels) {
    SavedResearchWindow w;
    w.id = fixedId(40 + n);
    w.recordingId = recording.id;
    w.label = "Window " + std::to_string(n);
    w.start = start;
    w.duration = duration;
    w.channelIndexes = std::move(channels);
    return w;
}

// With nothing but the recording set, the opener behaves as the analysis tab: no viewer window, no
// viewer context, no preset module or data source. Tests add only the field whose effect they
// study.
LauncherOpener opener(const Recording& recording) {
    LauncherOpener o;
    o.recording = recording;
    return o;
}

// Keeps the order of the channels, so comparing the result with a vector literal also checks the
// order in which they are offered.
std::vector<std::int64_t> indexes(const std::vector<EDFChannel>& channels) {
    std::vector<std::int64_t> out;
    for (const auto& c : channels) out.push_back(c.index);
    return out;
}

}  // namespace

// Without memory the range comes from the viewer window if there is one, else from the start of
// the recording up to 300 s: a 1000 s recording gives 0 to 300, a 120 s one gives 0 to 120. A
// viewer window under one second is widened to a second, so 10 to 10.4 becomes 10 to 11, but not
// past the end of the recording: 59.5 to 60 stays as it is because the recording ends at 60.
TEST(StartAnalysisLauncher, InitialChoicesWithoutMemory) {
    const AnalysisScopeLauncherMemory empty;
    struct Case {
        const char* name;
        double duration;
        // Start and end in seconds, not start and duration; no value means the launcher was not
        // opened from the compact viewer.
        std::optional<std::pair<double, double>> window;
        K kind;
        double start, end;
    };
    const Case cases[] = {
        {"analysis tab, long", 1000, std::nullopt, K::customSegment, 0, 300},
        {"analysis tab, short", 120, std::nullopt, K::customSegment, 0, 120},
        {"compact viewer, short window", 60, std::pair(10.0, 10.4), K::currentViewerWindow, 10, 11},
        {"compact viewer, at the end", 60, std::pair(59.5, 60.0), K::currentViewerWindow, 59.5, 60},
        {"compact viewer, long window", 60, std::pair(10.0, 40.0), K::currentViewerWindow, 10, 40},
    };
    for (const Case& c : cases) {
        LauncherOpener o = opener(launcherRecording(c.duration));
        o.phoneViewerWindow = c.window;
        const StartAnalysisState state = startAnalysisInitialState(o, empty);
        EXPECT_EQ(state.choices.range.kind, c.kind) << c.name;
        EXPECT_EQ(state.choices.range.customStart, c.start) << c.name;
        EXPECT_EQ(state.choices.range.customEnd, c.end) << c.name;
        // The selection's signal channels (the trigger stays: it is a usable signal channel).
        EXPECT_EQ(state.choices.range.channelIndexes, (Indexes{0, 1, 6})) << c.name;
        EXPECT_EQ(state.choices.dataSourceID, "raw") << c.name;
        EXPECT_EQ(state.choices.module, M::powerSpectrum) << c.name;
        EXPECT_FALSE(state.isChannelSelectionExpanded);
    }
}

TEST(StartAnalysisLauncher, MemoryIsReadOnlyForARawStartAndTheOpenersModuleWins) {
    const Recording recording = launcherRecording(1000);
    AnalysisScopeLauncherMemory memory;
    LauncherChoices remembered;
    // Each value differs from what a fresh state would hold (Custom Segment, 0 to 300, no window,
    // channels 0, 1 and 6), so a field that was not restored would show up in the comparison.
    remembered.range = {K::fullRecording, 5, 50, fixedId(41), {2, 3}};
    // Neither this run nor window 41 exists in any list here. The initial state is built from the
    // opener and the memory alone, so it brings both ids back unchecked; finding out that they are
    // gone is left to the later repair and availability checks.
    remembered.dataSourceID = fixedId(61).text();
    remembered.module = M::bandPowerTimeline;
    memory.remember(recording.id, remembered);

    LauncherOpener fromWorkspace = opener(recording);
    EXPECT_EQ(startAnalysisInitialState(fromWorkspace, memory).choices, remembered);

    LauncherOpener fromSpectrogram = opener(recording);
    // A module named by the opener replaces only the remembered module. The range and the data
    // source still come from the memory, which is why the expected value is a copy with one field
    // changed.
    fromSpectrogram.initialModule = M::spectrogram;
    LauncherChoices expected = remembered;
    expected.module = M::spectrogram;
    EXPECT_EQ(startAnalysisInitialState(fromSpectrogram, memory).choices, expected);

    // Opened with a saved run's id: the memory is ignored altogether.
    LauncherOpener fromPrepare = opener(recording);
    // A run id from the opener switches the memory off as a whole, not field by field: the range
    // is again 0 to 300 with the recording's selection, and the module is the default one instead
    // of the remembered timeline.
    fromPrepare.initialDataSourceID = fixedId(62).text();
    const LauncherChoices fresh = startAnalysisInitialState(fromPrepare, memory).choices;
    EXPECT_EQ(fresh.range, (ResearchRangeChoice{K::customSegment, 0, 300, std::nullopt, {0, 1, 6}}));
    EXPECT_EQ(fresh.dataSourceID, fixedId(62).text());
    EXPECT_EQ(fresh.module, M::powerSpectrum);
}

TEST(StartAnalysisLauncher, RememberingSkipsAViewerContextAndReplacesTheEntry) {
    const Recording recording = launcherRecording(1000);
    AnalysisScopeLauncherMemory memory;
    LauncherOpener fromViewer = opener(recording);
    // An empty context is enough, because only its presence counts here: it stops the choices from
    // being remembered and changes the launcher's title.
    fromViewer.viewerContext = ExportWindowContext{};
    StartAnalysisState state = startAnalysisInitialState(opener(recording), memory);
    rememberLauncherChoices(state, fromViewer, memory);
    EXPECT_EQ(memory.size(), 0u);

    // Two calls for the same recording must leave one entry. The second is made after the module
    // and the end of the range have changed, so comparing the stored choices with the state shows
    // that the newer ones replaced the older.
    rememberLauncherChoices(state, opener(recording), memory);
    state.choices.module = M::timeDomain;
    state.choices.range.customEnd = 20;
    rememberLauncherChoices(state, opener(recording), memory);
    EXPECT_EQ(memory.size(), 1u);
    EXPECT_EQ(memory.choices(recording.id), state.choices);
    // A recording that was never remembered gives no value, not a default set of choices.
    EXPECT_FALSE(memory.choices(fixedId(9)));

    EXPECT_EQ(launcherTitle(fromViewer), "Analyze Another Segment");
    EXPECT_EQ(launcherTitle(opener(recording)), "Start Analysis");
}

TEST(StartAnalysisLauncher, RepairDropsAGoneSavedWindowAndKeepsAGoneRun) {
    const Recording recording = launcherRecording(1000);
    const std::vector<SavedResearchWindow> windows = {saved(1, recording, 0, 10, {0})};
    struct Case {
        K kind;
        std::optional<Uuid> window;
        K repairedKind;
        std::optional<Uuid> repairedWindow;
    };
    // Only an id that is set and cannot be found is repaired. Window 49 does not exist, so the id
    // is cleared, and the range falls back to Custom Segment only if it was using the saved
    // window; Full Recording keeps its kind. Window 41 exists and stays. Saved Window with no id
    // yet is left alone, since the user has not picked one.
    const Case cases[] = {
        {K::savedWindow, fixedId(49), K::customSegment, std::nullopt},
        {K::fullRecording, fixedId(49), K::fullRecording, std::nullopt},
        {K::savedWindow, fixedId(41), K::savedWindow, fixedId(41)},
        {K::savedWindow, std::nullopt, K::savedWindow, std::nullopt},
    };
    for (const Case& c : cases) {
        StartAnalysisState state;
        state.choices.range.kind = c.kind;
        state.choices.range.savedWindowID = c.window;
        state.choices.range.channelIndexes = {0};
        repairOnAppearance(state, recording, windows, {});
        EXPECT_EQ(state.choices.range.kind, c.repairedKind);
        EXPECT_EQ(state.choices.range.savedWindowID, c.repairedWindow);
    }

    // A deleted run stays chosen, with its caution, and the launch is blocked by its sentence.
    StartAnalysisState state = startAnalysisInitialState(opener(recording), AnalysisScopeLauncherMemory{});
    // Run 69 is not in the list, which holds only run 61. Switching silently to raw would analyse
    // other data than the user chose, so the id has to survive the repair and block the launch
    // instead.
    state.choices.dataSourceID = fixedId(69).text();
    repairOnAppearance(state, recording, windows, {run(1, recording, {})});
    EXPECT_EQ(state.choices.dataSourceID, fixedId(69).text());
    const LauncherListView view =
        launcherListView(state, opener(recording), windows, {run(1, recording, {})});
    EXPECT_TRUE(view.showsUnavailableRunCaution);
    EXPECT_FALSE(view.canLaunch);
    EXPECT_EQ(view.blockingMessage, "The exact preprocessing run is unavailable. Raw was not substituted.");
    // The launch context and the view's canLaunch must agree, so a caller that skips the view
    // still gets nothing to launch.
    EXPECT_FALSE(launcherLaunchContext(state, opener(recording), windows, {run(1, recording, {})}));
}

TEST(StartAnalysisLauncher, UnavailableRunTest) {
    const Recording recording = launcherRecording(100);
    Recording other = recording;
    // The copy differs in its id alone, so run 2 is told apart by the recording it belongs to and
    // by nothing else.
    other.id = fixedId(2);
    const std::vector<PreprocessingRun> runs = {run(1, recording, {}), run(2, other, {})};
    struct Case {
        std::string id;
        bool unavailable;
    };
    // Raw needs no run and is available in any case. Other ids must parse, match a run and belong
    // to this recording. The match is made on the id's value, not its text: 61 is 3d in
    // hexadecimal, so the lower-case spelling still finds run 1.
    const Case cases[] = {
        {"raw", false},
        {fixedId(61).text(), false},
        {"ab000000-0000-4000-8000-00000000003d", false},  // the same id in lower case
        {fixedId(62).text(), true},                       // another recording's run
        {fixedId(63).text(), true},
        {"not a run", true},
        {"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSelectedRunUnavailable(c.id, recording.id, runs), c.unavailable) << c.id;
}

TEST(StartAnalysisLauncher, ChannelsFollowTheDataSource) {
    const Recording recording = launcherRecording(100);
    // The three runs cover the three cases of channel offering: outputs that can be analysed (3,
    // 4, 5), no declared outputs, and outputs that are both unusable, since 8 has digital limits
    // too wide for its samples and 9 is in percent.
    const std::vector<PreprocessingRun> runs = {run(1, recording, {3, 4, 5}), run(2, recording, {}),
                                                run(3, recording, {8, 9})};
    const std::string withOutputs = fixedId(61).text();
    const std::string noOutputs = fixedId(62).text();
    const std::string onlyIneligible = fixedId(63).text();

    // Of the ten channels, the trigger, the flat, the wide and the percent one fall out, which
    // leaves 0 to 5.
    EXPECT_EQ(indexes(analysableChannels(recording, "raw", runs)),
              (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(channelsMissingFromSource(recording, "raw", runs).empty());
    EXPECT_EQ(indexes(analysableChannels(recording, withOutputs, runs)),
              (std::vector<std::int64_t>{3, 4, 5}));
    // The missing channels are the analysable ones that the run does not contain: 0 to 5 less 3 to
    // 5 gives 0 to 2. Channels that could not be analysed in the first place are not reported as
    // missing.
    EXPECT_EQ(indexes(channelsMissingFromSource(recording, withOutputs, runs)),
              (std::vector<std::int64_t>{0, 1, 2}));
    // When none of a run's outputs is usable, the six channels of the recording are offered
    // instead of an empty list, and nothing is reported missing, so the two answers do not
    // contradict each other.
    EXPECT_EQ(analysableChannels(recording, onlyIneligible, runs).size(), 6u);
    EXPECT_TRUE(channelsMissingFromSource(recording, onlyIneligible, runs).empty());
    EXPECT_EQ(analysableChannels(recording, noOutputs, runs).size(), 6u);

    struct Case {
        Indexes selection;
        std::string source;
        Indexes after;
    };
    // Changing the source keeps the part of the selection that the new source offers: {1, 3}
    // becomes {3}. If nothing is left, as with {1, 2}, the whole offer is selected, giving {3, 4,
    // 5}, so the change never ends in an empty selection here. The other two runs offer all six
    // channels, so {1, 2} stays.
    const Case cases[] = {
        {{1, 3}, withOutputs, {3}},
        {{1, 2}, withOutputs, {3, 4, 5}},
        {{1, 2}, noOutputs, {1, 2}},
        {{1, 2}, onlyIneligible, {1, 2}},
    };
    for (const Case& c : cases) {
        StartAnalysisState state;
        state.choices.range.channelIndexes = c.selection;
        setLauncherDataSource(state, c.source, recording, runs);
        EXPECT_EQ(state.choices.range.channelIndexes, c.after) << c.source;
    }
    // Back to raw: the selection stays as the run left it.
    StartAnalysisState state;
    state.choices.range.channelIndexes = {1, 2};
    setLauncherDataSource(state, withOutputs, recording, runs);
    // Raw offers 0 to 5, which contains 3, 4 and 5, so there is nothing to drop. The earlier
    // selection {1, 2} is not kept anywhere and does not come back.
    setLauncherDataSource(state, "raw", recording, runs);
    EXPECT_EQ(state.choices.range.channelIndexes, (Indexes{3, 4, 5}));
    // Setting the same source again does not reconcile.
    state.choices.range.channelIndexes = {0};
    // The id is written directly, past the setter, so the next setter call sees no change of
    // source and leaves channel 0 selected although the run does not offer it. An explicit
    // reconcile is then needed.
    state.choices.dataSourceID = withOutputs;
    setLauncherDataSource(state, withOutputs, recording, runs);
    EXPECT_EQ(state.choices.range.channelIndexes, (Indexes{0}));
    // The result tells whether the selection was changed. The second call returns false, which
    // shows that one pass is enough and that a repeat does no harm.
    EXPECT_TRUE(reconcileLauncherChannels(state, recording, runs));
    EXPECT_EQ(state.choices.range.channelIndexes, (Indexes{3, 4, 5}));
    EXPECT_FALSE(reconcileLauncherChannels(state, recording, runs));
}

TEST(StartAnalysisLauncher, LaunchContextAndBlockingMessages) {
    const Recording recording = launcherRecording(60);
    const std::vector<SavedResearchWindow> windows = {saved(1, recording, 5, 10, {4, 5, 9})};

    // From the compact viewer, 10 to 40 s: origin viewer, the window as the visible range.
    LauncherOpener compact = opener(recording);
    // The pair holds start and end, while the launch context holds start and duration: 10 to 40
    // comes out as a visible start of 10 and a duration of 30.
    compact.phoneViewerWindow = std::pair(10.0, 40.0);
    compact.hasPhoneLaunch = true;
    StartAnalysisState state = startAnalysisInitialState(compact, AnalysisScopeLauncherMemory{});
    state.choices.range.channelIndexes = {0, 6};
    auto context = launcherLaunchContext(state, compact, windows, {});
    ASSERT_TRUE(context);
    EXPECT_EQ(context->origin, AnalysisLaunchOrigin::viewer);
    EXPECT_EQ(context->visibleStart, 10);
    EXPECT_EQ(context->visibleDuration, 30);
    EXPECT_EQ(context->scopeKind, K::currentViewerWindow);
    EXPECT_EQ(context->filterSettings, FilterSettings::defaults);
    EXPECT_EQ(context->initialChannelIndexes, (std::vector<std::int64_t>{0}));  // the trigger left out
    EXPECT_EQ(context->initialDataSourceID, "raw");
    EXPECT_FALSE(context->openViewerAt);
    // The first argument wins: when it is true the workspace panel is used even for an opener with
    // a compact launch. When it is false, the compact launch decides between the compact panel and
    // the list.
    EXPECT_EQ(launcherLayout(false, compact), LauncherLayout::compactPanel);
    EXPECT_EQ(launcherLayout(true, compact), LauncherLayout::workspacePanel);

    // A saved window resolves its own channels.
    state.choices.range.kind = K::savedWindow;
    // The state still has {0, 6} selected, but a saved window brings its own channels {4, 5, 9}.
    // The launch uses 4 and 5, as 9 is in percent, while the view shows the stored count of 3.
    state.choices.range.savedWindowID = windows[0].id;
    context = launcherLaunchContext(state, compact, windows, {});
    ASSERT_TRUE(context);
    EXPECT_EQ(context->initialChannelIndexes, (std::vector<std::int64_t>{4, 5}));
    EXPECT_EQ(context->visibleStart, 5);
    const LauncherListView savedView = launcherListView(state, compact, windows, {});
    EXPECT_TRUE(savedView.showsSavedWindowChannels);
    EXPECT_EQ(savedView.savedWindowChannelCount, "3");
    EXPECT_FALSE(savedView.showsEmptyChannelsWarning);

    // From the analysis tab the viewer window does not exist.
    const LauncherOpener tab = opener(recording);
    // The kind can be left over from an earlier opener, so it has to be refused when this opener
    // has no viewer window, with a sentence that gives the reason.
    state.choices.range.kind = K::currentViewerWindow;
    EXPECT_FALSE(launcherLaunchContext(state, tab, windows, {}));
    EXPECT_EQ(resolveLauncherScope(state, tab, windows).errorMessage,
              "Current Viewer Window is available only when this workflow was opened from Viewer.");
    EXPECT_EQ(launcherLayout(false, tab), LauncherLayout::list);

    // Turning the last channel off: the warning, and the resolver's sentence blocks the launch.
    state.choices.range.kind = K::customSegment;
    state.choices.range.channelIndexes.clear();
    state.isChannelSelectionExpanded = true;
    const LauncherListView view = launcherListView(state, tab, windows, {});
    EXPECT_TRUE(view.showsEmptyChannelsWarning);
    EXPECT_FALSE(view.canLaunch);
    EXPECT_EQ(view.blockingMessage, "Select at least one valid signal channel.");
    EXPECT_EQ(view.channelDisclosureValue, "Expanded, 0 selected");
    // The switches come from the data source and not from the selection. They must stay complete
    // when nothing is selected, or the user could not turn a channel on again.
    EXPECT_EQ(indexes(view.channelSwitches), (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));

    // One valid channel is enough to lift the block; the range was already usable.
    state.choices.range.channelIndexes = {2};
    const LauncherListView ready = launcherListView(state, tab, windows, {});
    EXPECT_TRUE(ready.canLaunch);
    EXPECT_FALSE(ready.blockingMessage);
    EXPECT_EQ(ready.launchSymbol, "chart.xyaxis.line");
    EXPECT_EQ(ready.modules.size(), 8u);
    EXPECT_EQ(ready.modules.front(), M::powerSpectrum);
    EXPECT_EQ(ready.modules.back(), M::recordingOverview);
    context = launcherLaunchContext(state, tab, windows, {});
    ASSERT_TRUE(context);
    EXPECT_EQ(context->origin, AnalysisLaunchOrigin::analysisTab);
}

TEST(StartAnalysisLauncher, LaunchingRemembersOutsideTheViewerOnly) {
    const Recording recording = launcherRecording(600);
    struct Case {
        const char* name;
        LauncherLayout layout;
        bool workspaceActions;
        bool fromViewer;
        bool returnsLaunch;
        bool remembers;
        bool pushesPage;
    };
    // A viewer start changes one thing only: the launch is made but not remembered. A workspace
    // panel without actions has nobody to hand the launch to, so it pushes a page, returns nothing
    // and remembers nothing. The list returns no launch here even with actions available, and
    // leaves memory and state alone.
    const Case cases[] = {
        {"wide with actions", LauncherLayout::workspacePanel, true, false, true, true, false},
        {"wide with actions, viewer", LauncherLayout::workspacePanel, true, true, true, false, false},
        {"wide without actions", LauncherLayout::workspacePanel, false, false, false, false, true},
        {"compact", LauncherLayout::compactPanel, false, false, true, true, false},
        {"compact, viewer", LauncherLayout::compactPanel, false, true, true, false, false},
        {"list", LauncherLayout::list, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        AnalysisScopeLauncherMemory memory;
        LauncherOpener o = opener(recording);
        // The anchor differs from the recording's own id, so the check below can tell that it was
        // passed on. Only a launch from the workspace panel carries it; a compact launch leaves it
        // out.
        o.pageAnchorRecordingID = fixedId(7);
        if (c.fromViewer) {
            o.viewerContext.emplace();
            o.viewerContext->startTime = 30;
            o.viewerContext->duration = 10;
        }
        StartAnalysisState state = startAnalysisInitialState(o, memory);
        // Forces the same kind of range for each row, so the results differ by layout, actions and
        // opener and not by how the range is resolved.
        state.choices.range.kind = K::customSegment;
        state.choices.module = M::aperiodicSpectralSlope;
        const auto launch = startLauncherAnalysis(state, o, c.layout, c.workspaceActions, {}, {}, memory);
        EXPECT_EQ(launch.has_value(), c.returnsLaunch) << c.name;
        EXPECT_EQ(memory.size(), c.remembers ? 1u : 0u) << c.name;
        EXPECT_EQ(state.openedWorkspaceModule.has_value(), c.pushesPage) << c.name;
        EXPECT_EQ(state.openedWorkspaceContext.has_value(), c.pushesPage) << c.name;
        if (launch) {
            EXPECT_EQ(launch->module, M::aperiodicSpectralSlope);
            EXPECT_EQ(launch->pageAnchorRecordingID.has_value(), c.layout == LauncherLayout::workspacePanel);
        }
    }
    // Without a context nothing happens.
    AnalysisScopeLauncherMemory memory;
    StartAnalysisState state = startAnalysisInitialState(opener(recording), memory);
    // Clearing the channels leaves the scope unresolved. The launch must stop before it touches
    // the memory, or a selection that cannot run would be offered again next time.
    state.choices.range.channelIndexes.clear();
    EXPECT_FALSE(
        startLauncherAnalysis(state, opener(recording), LauncherLayout::compactPanel, false, {}, {}, memory));
    EXPECT_EQ(memory.size(), 0u);
}
