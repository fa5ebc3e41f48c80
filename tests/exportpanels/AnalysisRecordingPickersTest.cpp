/*
 * Checks how a recording chosen from a picker becomes a page, a panel start or a launcher opener.
 * The first tests cover the picker's table, rows and page descriptions, then the requests and
 * starting scopes built from a picked recording. The later ones feed a launcher opener and an
 * AnalysisScopeLauncherMemory to startAnalysisInitialState, which gives defaults until choices are
 * remembered under that recording's id. Each test builds its own memory object, so nothing
 * remembered in one test reaches another.
 */
#include "exportpanels/AnalysisRecordingPickers.h"

#include <gtest/gtest.h>

#include "support/RecordingFixture.h"

using namespace nevo;
using namespace nevo::exportpanels;
using nevo::testing::channel;
using nevo::testing::fixedId;
using K = ResearchScopeKind;
using M = ResearchAnalysisModule;

namespace {

// Builds a recording with three channels, the last flagged as a trigger channel but still
// selected. That selection of 0 and 2 lets a test tell "the selected channels" ({0, 2}) from "the
// selected channels that can be analysed" ({0}). The number n gives both the fixed id and the
// anonymised id, so recordings that must stay distinct need different numbers.
Recording pickerRecording(int n, std::string name, double duration) {
    Recording r = nevo::testing::minimalRecording();
    r.id = fixedId(n);
    r.displayName = std::move(name);
    r.anonymizedRecordingId = "QVR-" + std::to_string(n);
    r.durationSeconds = duration;
    r.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "Trig")};
    r.channels[2].isTriggerStatusChannel = true;
    r.channelCount = 3;
    r.selectedChannelIndexes = {0, 2};
    return r;
}

}  // namespace

TEST(AnalysisRecordingPickers, TableColumnsAndRows) {
    // The wide layout begins at exactly 520, so the boundary value itself counts as wide. The
    // narrow table drops only the anonymised id column.
    EXPECT_FALSE(isWideRecordingTable(519.9));
    EXPECT_TRUE(isWideRecordingTable(520));
    EXPECT_EQ(
        recordingTableColumns(true),
        (std::vector<RecordingTableColumn>{
            {"NAME", std::nullopt}, {"ANONYMISED ID", std::nullopt}, {"DURATION", 76}, {"CHANNELS", 70}}));
    EXPECT_EQ(recordingTableColumns(false), (std::vector<RecordingTableColumn>{
                                                {"NAME", std::nullopt}, {"DURATION", 76}, {"CHANNELS", 70}}));

    EXPECT_TRUE(recordingPickerRows({}, "AnalysisRecording").empty());
    // The padded name shows that spaces are trimmed before the name enters the identifier. 3725 s
    // is 1 h, 2 min and 5 s, hence "01:02:05", while 90 s has no hours part and reads "01:30".
    const auto rows = recordingPickerRows(
        {pickerRecording(1, " Sleep 01 ", 3725), pickerRecording(2, "   ", 90)}, "AnalysisRecording");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].identifier, "AnalysisRecording-Sleep 01");
    EXPECT_EQ(rows[0].duration, "01:02:05");
    EXPECT_EQ(rows[0].channels, "3");
    EXPECT_EQ(rows[0].detail, "Anonymised ID: QVR-1");
    EXPECT_FALSE(rows[0].isLast);
    // A blank name: titled and identified by the anonymised id.
    EXPECT_EQ(rows[1].title, "QVR-2");
    EXPECT_EQ(rows[1].identifier, "AnalysisRecording-QVR-2");
    EXPECT_EQ(rows[1].duration, "01:30");
    EXPECT_TRUE(rows[1].isLast);
}

TEST(AnalysisRecordingPickers, PagesAndWhatAPickedRowOpens) {
    EXPECT_EQ(recordingPickerPage(RecordingPicker::analysis).title, "Start Analysis");
    EXPECT_EQ(recordingPickerPage(RecordingPicker::analysis, M::spectrogram).title, "Spectrogram");
    EXPECT_EQ(recordingPickerPage(RecordingPicker::analysis).identifier, "AnalysisRecordingPickerPage");
    const RecordingPickerPage handoff = recordingPickerPage(RecordingPicker::researchHandoff);
    EXPECT_EQ(handoff.title, "Research Handoff");
    // The two pickers use different row prefixes, so the same recording gets a different row
    // identifier in each.
    EXPECT_EQ(handoff.rowPrefix, "AnalysisExportRecording");
    EXPECT_EQ(handoff.identifier, "AnalysisHandoffRecordingPickerPage");

    const Recording longOne = pickerRecording(1, "Long", 1000);
    const Recording shortOne = pickerRecording(2, "Short", 12);
    const auto request = pickedHandoffRequest(longOne);
    // With nothing but a recording picked, the window, channel and remaining slots of the key are
    // dashes. No anchor recording is set either, unlike a handoff opened from the viewer.
    EXPECT_EQ(request.key, "handoff|" + longOne.id.text() + "|-|-|-|-|-|live");
    EXPECT_EQ(request.recordingID, longOne.id);
    EXPECT_FALSE(request.anchorRecordingID);

    // The handoff panel: 0 to min(duration, 30), the analysable selected channels, Raw.
    for (const auto& [recording, end] : {std::pair(longOne, 30.0), std::pair(shortOne, 12.0)}) {
        // The end is min(1000, 30) = 30 for the long recording and min(12, 30) = 12 for the short
        // one. Both recordings select channels 0 and 2, and the trigger channel 2 is dropped,
        // which leaves {0}.
        const auto start = pickedHandoffStart({longOne, shortOne}, recording);
        EXPECT_EQ(start.scopeKind, K::customSegment);
        EXPECT_EQ(start.customStart, 0);
        EXPECT_EQ(start.customEnd, end);
        EXPECT_EQ(start.channelIndexes, (std::set<std::int64_t>{0}));
        EXPECT_EQ(start.dataSourceID, "raw");
        EXPECT_FALSE(start.sourceIsFrozen);
    }

    // A picker with a module opens that module's page on the first five minutes.
    const auto module = pickedModuleRequest(longOne, M::spectrogram);
    EXPECT_EQ(module.kind, workspace::WorkspacePageKind::analysisModule(ResearchAnalysisKind::spectrogram));
    // std::get throws if the content holds another alternative, so this line also checks that the
    // page carries module inputs.
    const auto& inputs = std::get<workspace::ModulePageInputs>(module.content);
    EXPECT_EQ(inputs.context.visibleDuration, 300);
    EXPECT_EQ(inputs.context.origin, AnalysisLaunchOrigin::analysisTab);
}

TEST(AnalysisRecordingPickers, TheStartAnalysisPanelStartsFromDefaultsOrTheMemory) {
    const Recording recording = pickerRecording(1, "Long", 1000);
    AnalysisScopeLauncherMemory memory;
    // The second argument only decides whether the opener has a panel close; the viewer context
    // and the page anchor stay empty for a picked recording.
    const LauncherOpener alone = pickedLauncherOpener(recording, true);
    EXPECT_TRUE(alone.hasPanelClose);
    EXPECT_FALSE(pickedLauncherOpener(recording, false).hasPanelClose);
    EXPECT_FALSE(alone.viewerContext);
    EXPECT_FALSE(alone.pageAnchorRecordingID);

    // The memory is still empty here, so these are the defaults. The range ends at min(1000, 300)
    // = 300, and the trigger channel 2 stays in the selection, which the handoff start would have
    // removed.
    const StartAnalysisState fresh = startAnalysisInitialState(alone, memory);
    EXPECT_EQ(fresh.choices.range.kind, K::customSegment);
    EXPECT_EQ(fresh.choices.range.customStart, 0);
    EXPECT_EQ(fresh.choices.range.customEnd, 300);
    EXPECT_FALSE(fresh.choices.range.savedWindowID);
    EXPECT_EQ(fresh.choices.range.channelIndexes, (std::set<std::int64_t>{0, 2}));
    EXPECT_EQ(fresh.choices.dataSourceID, "raw");
    EXPECT_EQ(fresh.choices.module, M::powerSpectrum);
    EXPECT_FALSE(fresh.openedWorkspaceContext);

    LauncherChoices remembered;
    // The bounds 5 and 50 are kept beside a full-recording kind on purpose: the whole
    // LauncherChoices value is compared below, so remembered bounds must come back untouched even
    // when the kind does not call for them.
    remembered.range = {K::fullRecording, 5, 50, std::nullopt, {1}};
    remembered.dataSourceID = fixedId(60).text();
    remembered.module = M::aperiodicSpectralSlope;
    memory.remember(recording.id, remembered);
    EXPECT_EQ(startAnalysisInitialState(alone, memory).choices, remembered);
}

// The module picker's panel reads only the context's recording: a context over another window,
// channels and source still starts from the defaults, and the memory replaces them all.
TEST(AnalysisRecordingPickers, TheModulePickerPanelTakesOnlyTheContextsRecording) {
    AnalysisLaunchContext context;
    context.recording = pickerRecording(2, "Short", 120);
    context.origin = AnalysisLaunchOrigin::viewer;
    // The window, channel and source set here all differ from the defaults, so a value leaking
    // from the context into the panel would fail the checks below.
    context.visibleStart = 40;
    context.visibleDuration = 20;
    context.initialChannelIndexes = {1};
    context.initialDataSourceID = fixedId(61).text();
    AnalysisScopeLauncherMemory memory;

    const LauncherOpener inStack = modulePickerLauncherOpener(context, false);
    EXPECT_FALSE(inStack.hasPanelClose);
    EXPECT_TRUE(modulePickerLauncherOpener(context, true).hasPanelClose);
    EXPECT_FALSE(inStack.viewerContext);
    EXPECT_FALSE(inStack.pageAnchorRecordingID);
    EXPECT_FALSE(inStack.initialModule);
    EXPECT_EQ(inStack.recording, context.recording);

    const LauncherChoices fresh = startAnalysisInitialState(inStack, memory).choices;
    EXPECT_EQ(fresh.range.kind, K::customSegment);
    EXPECT_EQ(fresh.range.customStart, 0);
    EXPECT_EQ(fresh.range.customEnd, 120);  // shorter than 300 s
    EXPECT_EQ(fresh.range.channelIndexes, (std::set<std::int64_t>{0, 2}));
    EXPECT_EQ(fresh.dataSourceID, "raw");
    EXPECT_EQ(fresh.module, M::powerSpectrum);

    LauncherChoices remembered;
    remembered.range = {K::customSegment, 10, 20, std::nullopt, {0}};
    remembered.module = M::spectrogram;
    // The memory is filled only after the default state has been read, because an earlier entry
    // for this recording id would have replaced the defaults. The same opener is then used again,
    // so the memory alone accounts for the change.
    memory.remember(context.recording.id, remembered);
    EXPECT_EQ(startAnalysisInitialState(inStack, memory).choices, remembered);
}
