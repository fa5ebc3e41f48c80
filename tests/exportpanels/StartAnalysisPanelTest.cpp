/*
 * Checks the panel form of the Start Analysis launcher: its module rows, its summary texts, the
 * footer and Analyze button, and the opening of the chosen module. The panel view is worked out
 * afresh from the state, the opener and the lists of windows and runs, so the tests change one of
 * these and ask again. Opening resolves the same choices into a launch context and then takes one
 * of two routes: it returns a page request, or it fills the state's opened fields for a pushed
 * page. Whether the choices are remembered depends on the route and on the opener, which is why
 * the tests use a separate memory for each.
 */
#include "exportpanels/StartAnalysisPanel.h"

#include <gtest/gtest.h>

#include "support/RecordingFixture.h"

using namespace nevo;
using namespace nevo::exportpanels;
using nevo::testing::channel;
using nevo::testing::fixedId;
using K = ResearchScopeKind;
using M = ResearchAnalysisModule;

namespace {

// Four voltage channels (0-3) and a trigger (4); 120 s.
Recording panelRecording() {
    Recording r = nevo::testing::minimalRecording();
    // The padding checks that the panel trims the name: its subtitle must read "Sleep 01".
    r.displayName = "  Sleep 01 ";
    r.durationSeconds = 120;
    r.channels.clear();
    for (int i = 0; i < 4; ++i) r.channels.push_back(channel(i, "E" + std::to_string(i)));
    EDFChannel trigger = channel(4, "Trig");
    trigger.isTriggerStatusChannel = true;
    r.channels.push_back(trigger);
    // The trigger, channel 4, is not selected here, but it is part of the recording, so the
    // channel grid must come out with four entries and not five.
    r.selectedChannelIndexes = {0, 1, 2, 3};
    return r;
}

PreprocessingRun run(const Recording& recording, std::string name) {
    PreprocessingRun r;
    // The id is the same for every run made here, whatever its name. Tests use fixedId(61) for a
    // run that does not exist, and make at most one run per list.
    r.id = fixedId(60);
    r.recordingId = recording.id;
    r.name = std::move(name);
    return r;
}

SavedResearchWindow savedWindow(const Recording& recording, std::vector<std::int64_t> channels) {
    SavedResearchWindow w;
    w.id = fixedId(40);
    w.recordingId = recording.id;
    w.label = "Baseline";
    // Runs from 10 to 30 s, which differs from the 10 to 40 s of the custom ranges below, so the
    // footer shows which of the two was used.
    w.start = 10;
    w.duration = 20;
    w.channelIndexes = std::move(channels);
    return w;
}

LauncherOpener openerFor(const Recording& recording) {
    LauncherOpener o;
    o.recording = recording;
    return o;
}

// Builds the state by hand instead of through the initial-state function, so neither memory nor
// the recording's selection plays a part. The data source is left at its default, which the texts
// below show as Raw.
StartAnalysisState customState(double start, double end, std::set<std::int64_t> channels) {
    StartAnalysisState s;
    s.choices.range.kind = K::customSegment;
    s.choices.range.customStart = start;
    s.choices.range.customEnd = end;
    s.choices.range.channelIndexes = std::move(channels);
    return s;
}

}  // namespace

TEST(StartAnalysisPanel, ModuleRowsInDeclarationOrderWithTheirTextsAndIdentifiers) {
    const auto rows = startAnalysisModuleRows(M::bandPowerTimeline);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.front().title, "Power Spectral Analysis");
    EXPECT_EQ(rows.back().module, M::recordingOverview);
    // Exactly the final row may carry the last mark and exactly the chosen module may be on;
    // checking each row against both conditions also catches a second row that is marked by
    // mistake.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].isLast, i + 1 == rows.size()) << rows[i].title;
        EXPECT_EQ(rows[i].isOn, rows[i].module == M::bandPowerTimeline) << rows[i].title;
    }
    // The identifier contains the module's title, spaces included, so rewording that title also
    // changes what interface tests look up.
    EXPECT_EQ(rows[4].identifier, "AnalysisScopeModule-Band Power Timeline");
    EXPECT_EQ(rows[1].systemImage, "waveform.path.ecg");
    EXPECT_EQ(rows[1].trailingDetail, "RMS, peak-to-peak, variance");
    // Pointer wording: the overview's line says click on the desktop, tap elsewhere.
    EXPECT_EQ(
        rows.back().detail,
        "Time \u00D7 frequency power of the whole recording at a glance; click a time to open the Viewer "
        "there.");
    // The second argument turns the pointer wording off. Only the verb is checked, because the
    // rest of the sentence is covered above.
    EXPECT_NE(startAnalysisModuleRows(M::powerSpectrum, false).back().detail.find("tap a time"),
              std::string::npos);
}

TEST(StartAnalysisPanel, SummaryTexts) {
    const Recording recording = panelRecording();
    const std::vector<PreprocessingRun> runs = {run(recording, "Cleaned 1")};
    struct Case {
        double start, duration;
        std::size_t channels;
        std::string source;
        const char* expected;
    };
    // The unit follows the length: 30 s stays in seconds, 90 s is cut to 1 min, and 3600 s becomes
    // 1.0 h with an hour field in the end time. One channel takes the singular. Run 61 is not in
    // the list, so the text falls back to a general name instead of showing an id.
    const Case cases[] = {
        {10, 30, 19, "raw", "00:10 to 00:40 | 30 s | 19 channels | Raw"},
        {0, 5, 1, "raw", "00:00 to 00:05 | 5 s | 1 channel | Raw"},
        {0, 90, 2, "raw", "00:00 to 01:30 | 1 min | 2 channels | Raw"},
        {0, 3600, 2, "raw", "00:00 to 1:00:00 | 1.0 h | 2 channels | Raw"},
        {0, 10, 2, fixedId(60).text(), "00:00 to 00:10 | 10 s | 2 channels | Cleaned 1"},
        {0, 10, 2, fixedId(61).text(), "00:00 to 00:10 | 10 s | 2 channels | Saved Preprocessing Run"},
    };
    for (const Case& c : cases) {
        AnalysisLaunchContext context;
        context.recording = recording;
        // The recording lasts 120 s, yet the row of 3600 s is formatted as given: the summary only
        // describes a context and does not check it against the recording.
        context.visibleStart = c.start;
        context.visibleDuration = c.duration;
        // Only the number of channels enters the text, so the same index repeated is enough.
        context.initialChannelIndexes.assign(c.channels, 0);
        context.initialDataSourceID = c.source;
        EXPECT_EQ(scopeSummaryText(context, runs), c.expected);
    }
    // A run of another recording does not name this one's source.
    PreprocessingRun foreign = run(recording, "Other");
    // The id still matches the one asked for; the recording alone differs. Without that second
    // check the name of another recording's run would appear.
    foreign.recordingId = fixedId(9);
    EXPECT_EQ(dataSourceName(fixedId(60).text(), recording.id, {foreign}), "Saved Preprocessing Run");
}

TEST(StartAnalysisPanel, FooterAnalyzeAndColumnsFollowTheChoices) {
    const Recording recording = panelRecording();
    const std::vector<SavedResearchWindow> windows = {savedWindow(recording, {0, 1, 2})};
    const std::vector<PreprocessingRun> runs = {run(recording, "Cleaned 1")};
    const LauncherOpener tab = openerFor(recording);

    struct Case {
        const char* name;
        StartAnalysisState state;
        bool failure;
        std::string footer;
        bool missingNote, emptyWarning;
    };
    // Range and channels are valid here, so the missing run is the only thing that can block the
    // launch.
    StartAnalysisState missingRun = customState(10, 40, {0, 1});
    missingRun.choices.dataSourceID = fixedId(61).text();
    StartAnalysisState cleaned = customState(10, 40, {0});
    cleaned.choices.dataSourceID = fixedId(60).text();
    // Footer, identifiers and button have to change together: a failure replaces the summary by a
    // sentence, switches the identifier and disables Analyze. The note on a missing run and the
    // warning on empty channels are separate flags, so each is on in its own row only; the
    // reversed range, 40 to 10, sets neither.
    const Case cases[] = {
        {"fresh", customState(10, 40, {0, 1}), false, "00:10 to 00:40 | 30 s | 2 channels | Raw", false,
         false},
        {"saved run", cleaned, false, "00:10 to 00:40 | 30 s | 1 channel | Cleaned 1", false, false},
        {"end before start", customState(40, 10, {0, 1}), true,
         "Start must be 0 or later and end must be greater than start.", false, false},
        {"no channel", customState(10, 40, {}), true, "Select at least one valid signal channel.", false,
         true},
        {"missing run", missingRun, true, "Choose a valid Analysis Range.", true, false},
    };
    for (const Case& c : cases) {
        const StartAnalysisPanelView view = startAnalysisPanelView(c.state, tab, false, windows, runs);
        EXPECT_EQ(view.footer.isFailure, c.failure) << c.name;
        EXPECT_EQ(view.footer.text, c.footer) << c.name;
        EXPECT_EQ(view.footer.identifier, c.failure ? "AnalysisScopeRangeError" : "AnalysisScopeSummary")
            << c.name;
        EXPECT_EQ(view.analyze.isEnabled, !c.failure) << c.name;
        EXPECT_EQ(view.analyze.identifier,
                  c.failure ? "AnalyzeSelectedScopeButton-Disabled" : "AnalyzeSelectedScopeButton")
            << c.name;
        EXPECT_EQ(view.showsMissingRunNote, c.missingNote) << c.name;
        EXPECT_EQ(view.showsEmptyChannelsWarning, c.emptyWarning) << c.name;
        EXPECT_EQ(view.title, "Start Analysis") << c.name;
        EXPECT_EQ(view.subtitle, "Sleep 01") << c.name;
    }
    // The missing run keeps its id: the panel never falls back to Raw.
    EXPECT_EQ(missingRun.choices.dataSourceID, fixedId(61).text());

    // The grid offers the analysable channels only; a Saved Window shows its stored count.
    StartAnalysisState state = customState(10, 40, {0, 1});
    state.choices.module = M::spectrogram;
    StartAnalysisPanelView view = startAnalysisPanelView(state, tab, false, windows, runs);
    EXPECT_EQ(view.channels.size(), 4u);
    EXPECT_FALSE(view.showsSavedWindowChannels);
    EXPECT_EQ(view.analyze.systemImage, "rectangle.split.3x3");
    EXPECT_EQ(view.moduleTitle, "Spectrogram");
    // A saved window decides its own channels, so the grid gives way to the stored count. The
    // footer follows too: 10 to 30 s and 3 channels, although the state still holds 10 to 40 s and
    // two channels.
    state.choices.range.kind = K::savedWindow;
    state.choices.range.savedWindowID = windows[0].id;
    view = startAnalysisPanelView(state, tab, false, windows, runs);
    EXPECT_TRUE(view.showsSavedWindowChannels);
    EXPECT_TRUE(view.channels.empty());
    EXPECT_EQ(view.savedWindowChannelCount, "3");
    EXPECT_EQ(view.footer.text, "00:10 to 00:30 | 20 s | 3 channels | Raw");
    // The chosen window is missing from the empty list. The count then reads 0, and the view is
    // still built.
    EXPECT_EQ(startAnalysisPanelView(state, tab, false, {}, runs).savedWindowChannelCount, "0");

    // Title by the viewer context; Cancel only while presented with a close action.
    LauncherOpener fromViewer = tab;
    fromViewer.viewerContext = ExportWindowContext{};
    // Cancel needs both a close action and the panel being presented. The three checks below take
    // away one condition at a time, so neither can replace the other.
    fromViewer.hasPanelClose = true;
    EXPECT_EQ(startAnalysisPanelView(state, fromViewer, false, windows, runs).title,
              "Analyze Another Segment");
    EXPECT_FALSE(startAnalysisPanelView(state, fromViewer, false, windows, runs).showsCancel);
    EXPECT_TRUE(startAnalysisPanelView(state, fromViewer, true, windows, runs).showsCancel);
    EXPECT_FALSE(startAnalysisPanelView(state, tab, true, windows, runs).showsCancel);
}

TEST(StartAnalysisPanel, OpeningTheChosenModuleAsATabOrAPush) {
    const Recording recording = panelRecording();
    LauncherOpener tab = openerFor(recording);
    tab.pageAnchorRecordingID = recording.id;
    AnalysisScopeLauncherMemory memory;

    // Without a context nothing opens and nothing is remembered, in either route.
    StartAnalysisState blocked = customState(40, 10, {0});
    EXPECT_FALSE(openChosenModule(blocked, tab, true, {}, {}, memory));
    EXPECT_FALSE(openChosenModule(blocked, tab, false, {}, {}, memory));
    EXPECT_FALSE(blocked.openedWorkspaceContext);
    EXPECT_EQ(memory.size(), 0u);

    // A page tab: the module's request with the anchor, and the choices remembered.
    StartAnalysisState state = customState(10, 40, {0, 1, 4});
    state.choices.module = M::timeDomain;
    const auto request = openChosenModule(state, tab, true, {}, {}, memory);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, workspace::WorkspacePageKind::analysisModule(ResearchAnalysisKind::timeDomain));
    EXPECT_EQ(request->anchorRecordingID, recording.id);
    // Asking for the module inputs by type also checks the kind of content: std::get throws if the
    // request holds another one, and the test fails.
    const auto& inputs = std::get<workspace::ModulePageInputs>(request->content);
    EXPECT_EQ(inputs.context.visibleStart, 10);
    EXPECT_EQ(inputs.context.initialChannelIndexes, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(memory.choices(recording.id), state.choices);

    // From a viewer: the tab opens, nothing is remembered.
    AnalysisScopeLauncherMemory viewerMemory;
    LauncherOpener fromViewer = tab;
    fromViewer.viewerContext = ExportWindowContext{};
    // The context gets a real range, 10 s for 30 s, although the launch uses the custom segment;
    // what is tested is that the mere presence of a viewer keeps the memory empty.
    fromViewer.viewerContext->startTime = 10;
    fromViewer.viewerContext->duration = 30;
    EXPECT_TRUE(openChosenModule(state, fromViewer, true, {}, {}, viewerMemory));
    EXPECT_EQ(viewerMemory.size(), 0u);

    // A push: the opened fields hold the page, nothing is returned or remembered; popping clears.
    AnalysisScopeLauncherMemory pushMemory;
    // An empty result is not a failure on this route: the page is handed over through the two
    // opened fields of the state, so a caller has to look there and not at the return value alone.
    EXPECT_FALSE(openChosenModule(state, tab, false, {}, {}, pushMemory));
    EXPECT_EQ(state.openedWorkspaceModule, M::timeDomain);
    ASSERT_TRUE(state.openedWorkspaceContext);
    EXPECT_EQ(state.openedWorkspaceContext->visibleDuration, 30);
    EXPECT_EQ(pushMemory.size(), 0u);
    // Both fields are cleared together, since a module without its context, or the reverse, would
    // describe a page that cannot be shown.
    closePushedModule(state);
    EXPECT_FALSE(state.openedWorkspaceModule);
    EXPECT_FALSE(state.openedWorkspaceContext);
}
