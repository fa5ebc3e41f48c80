/*
 * Checks what the current-view export page shows and starts, and the service that carries its
 * runs. The first tests turn a recording and a displayed window into texts, launcher choices,
 * handoff scopes and page keys. The panel test sets the panel's state directly and reads the tiles
 * and status card derived from it, without starting an export. The service tests begin runs by id,
 * observe them through watches and tokens, and replace the runner to control when work is
 * delivered.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ExportPanelsFakes.h"
#include "exportpanels/CurrentViewExportPanel.h"
#include "exportpanels/ExportService.h"
#include "exportpanels/ResearchHandoffPanel.h"
#include "exportpanels/StartAnalysisLauncher.h"
#include "support/TestExecutors.h"

namespace nevo::exportpanels {
namespace {

namespace fs = std::filesystem;

// Builds a displayed window with one trace per listed channel, in the order given. Each index must
// exist in the recording's channels, because the label is read without a bounds check. An empty
// list gives a window without traces, which the quick export panel treats as still loading.
ExportWindowContext window(const Recording& recording, double start, double duration,
                           std::vector<std::int64_t> channels) {
    ExportWindowContext context;
    context.startTime = start;
    context.duration = duration;
    for (std::int64_t index : channels) {
        SignalTrace trace;
        trace.channelIndex = static_cast<int>(index);
        trace.label = recording.channels[static_cast<std::size_t>(index)].label;
        trace.sampleRate = 256;
        context.traces.push_back(trace);
    }
    return context;
}

TEST(CurrentViewExportTexts, LinesAndTitles) {
    Recording recording = testing::handoffRecording();
    const auto context = window(recording, 12, 10, {2, 0, 1});
    // The end is start plus duration, 12 + 10 = 22. The channel order does not matter here, as
    // only the number of traces is shown.
    EXPECT_EQ(currentViewHeaderLine(context), "12.00 to 22.00 s, 3 displayed channels");
    EXPECT_EQ(currentViewWindowLine(context), "12.00-22.00 s | 10.00 s | 3 displayed channels");
    EXPECT_EQ(viewerDisplayLine(recording, FilterSettings::defaults),
              "Viewer display | Raw | downsample None | original reference");
    // Only the downsampling and the montage are changed, so the new line shows that each replaces
    // its own default text while "Raw" stays.
    FilterSettings filter;
    filter.downsample = DownsampleOption::hz10;
    MontagePreset montage;
    montage.name = "Average reference";
    recording.montagePreset = montage;
    EXPECT_EQ(viewerDisplayLine(recording, filter),
              "Viewer display | Raw | downsample 10 Hz | Average reference");

    for (const auto& [format, title] : std::vector<std::pair<RecordingFormat, std::string>>{
             {RecordingFormat::bdf, "Export Segment as BDF+\u2026"},
             {RecordingFormat::bdfPlus, "Export Segment as BDF+\u2026"},
             {RecordingFormat::edf, "Export Segment as EDF+\u2026"},
             {RecordingFormat::edfPlus, "Export Segment as EDF+\u2026"}}) {
        recording.format = format;
        EXPECT_EQ(segmentEntryTitle(recording), title);
        // The segment row is the last of the rows and takes its title from the same format rule,
        // so plain and plus variants of a format read alike in both places.
        EXPECT_EQ(anotherRangeRows(recording).back(),
                  (CurrentViewLinkRow{title, "scissors", "ExportSegmentFromViewerButton", true}));
    }
    EXPECT_EQ(shareArtifactLabel(ResearchExportArtifact::make("Waveform Figure PDF", "/t/f.pdf")),
              "Share Waveform Figure PDF");
}

TEST(CurrentViewExportTexts, Destinations) {
    Recording recording = testing::handoffRecording();
    recording.durationSeconds = 20;
    // The launcher pushed from here: the viewer's window (widened to 1 s, inside the recording), the
    // displayed channels, Raw and Power Spectral Analysis; no remembered choices.
    LauncherChoices remembered;
    remembered.range.kind = ResearchScopeKind::fullRecording;
    // The choices go into the memory shared by the whole process, to show that opening from the
    // current view ignores them. It is cleared below so that later tests do not inherit them.
    AnalysisScopeLauncherMemory::shared().remember(recording.id, remembered);
    const auto opener = launcherOpenerFromCurrentView(recording, window(recording, 19.5, 0.25, {1, 0}));
    EXPECT_EQ(opener.pageAnchorRecordingID, recording.id);
    EXPECT_FALSE(opener.hasPanelClose);
    const auto launcher =
        launcherStartFromCurrentView(recording, window(recording, 19.5, 0.25, {1, 0})).choices;
    AnalysisScopeLauncherMemory::shared().clear();
    EXPECT_EQ(launcher.range.kind, ResearchScopeKind::currentViewerWindow);
    EXPECT_EQ(launcher.range.customStart, 19.5);
    // The 0.25 s window is widened to 1 s, which would end at 20.5, and is then cut at the
    // recording's 20 s. Starting at 2 there is room, so the end is the full 3.
    EXPECT_EQ(launcher.range.customEnd, 20);
    EXPECT_EQ(launcher.range.channelIndexes, (std::set<std::int64_t>{0, 1}));
    EXPECT_EQ(launcher.dataSourceID, "raw");
    EXPECT_EQ(launcher.module, ResearchAnalysisModule::powerSpectrum);
    EXPECT_EQ(
        launcherStartFromCurrentView(recording, window(recording, 2, 0.25, {0})).choices.range.customEnd, 3);

    // The handoff panel pushed from here: the window, its analysable traces, Raw.
    const auto handoff = ResearchHandoffPanel::startFromViewer(recording, window(recording, 5, 4, {0, 3, 2}));
    EXPECT_EQ(handoff.scopeKind, ResearchScopeKind::currentViewerWindow);
    EXPECT_EQ(handoff.customStart, 5);
    EXPECT_EQ(handoff.customEnd, 9);
    // Channel 3 is displayed but cannot be analysed, so it is left out. The window end is 5 + 4 =
    // 9.
    EXPECT_EQ(handoff.channelIndexes, (std::set<std::int64_t>{0, 2}));
    EXPECT_EQ(handoff.dataSourceID, "raw");
    // A negative duration counts as zero, so the end stays at the start, 5, instead of falling to
    // 2. With no displayed traces the channels fall back to {0, 1, 2}.
    EXPECT_EQ(ResearchHandoffPanel::startFromViewer(recording, window(recording, 5, -3, {})).customEnd, 5);
    EXPECT_EQ(ResearchHandoffPanel::startFromViewer(recording, window(recording, 5, -3, {})).channelIndexes,
              (std::set<std::int64_t>{0, 1, 2}));

    const auto context = window(recording, 12, 10, {2, 0});
    // Without an explicit selection the displayed channels are used in their display order, 2
    // before 0. An explicit selection replaces them entirely.
    EXPECT_EQ(segmentChannelsFromCurrentView({}, context), (std::vector<std::int64_t>{2, 0}));
    EXPECT_EQ(segmentChannelsFromCurrentView({1}, context), (std::vector<std::int64_t>{1}));

    const auto page = researchHandoffPageFromCurrentView(recording, context);
    // The window enters the key as start plus duration with three decimals, and the channels are
    // sorted, so 2 and 0 on screen become "0,2". The same channels displayed in another order
    // therefore give the same key.
    EXPECT_EQ(page.key, "handoff|" + recording.id.text() + "|-|12.000+10.000|0,2|-|-|-|live");
    EXPECT_EQ(page.recordingID, recording.id);
    EXPECT_EQ(page.anchorRecordingID, recording.id);
}

TEST(CurrentViewExportPanelTest, TilesAndStatusCard) {
    const Recording recording = testing::handoffRecording();
    ExportPanelContext host;
    host.executor = std::make_shared<SynchronousExecutor>();
    const auto service = ExportService::make(host.executor);

    // A window still loading: every control off, printing too.
    QuickExportPanel loading(host, service, recording, window(recording, 0, 10, {}));
    EXPECT_FALSE(showsStatusCard(loading));
    for (const auto& tile : currentViewTiles(loading, true)) EXPECT_FALSE(tile.enabled);

    // While the PDF figure is generated: its tile busy, every quick export off, printing on.
    QuickExportPanel panel(host, service, recording, window(recording, 0, 10, {0}));
    panel.activeExport = ViewerQuickExport::figurePDF;
    const auto tiles = currentViewTiles(panel, true);
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_EQ(tiles[3].title, "Generating\u2026");
    EXPECT_TRUE(tiles[3].busy);
    EXPECT_EQ(tiles[3].identifier, "ExportFigurePDFButton");
    EXPECT_EQ(tiles[3].tint, ExportTileTint::purple);
    // Indexes 0 to 3 are the quick exports and 4 is printing. One running export disables all
    // four, including the three that are not busy.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(tiles[static_cast<std::size_t>(i)].enabled);
    EXPECT_EQ(tiles[4],
              (CurrentViewTile{std::nullopt, "Print\u2026", "The figure, on one page", "printer",
                               ExportTileTint::grey, false, true, "Print\u2026", "ExportPrintButton"}));
    EXPECT_EQ(currentViewListRowTitle(ViewerQuickExport::figurePDF, panel), "Generating\u2026");
    EXPECT_EQ(currentViewListRowTitle(ViewerQuickExport::figurePNG, panel), "Export Figure PNG");
    EXPECT_TRUE(showsStatusCard(panel));
    // Without a print action there is no print tile.
    EXPECT_EQ(currentViewTiles(panel, false).size(), 4u);
    panel.activeExport.reset();
    // The card depends on two things: a running export or a status text. With the export reset and
    // no status it is hidden, and a status alone brings it back below.
    EXPECT_FALSE(showsStatusCard(panel));
    EXPECT_TRUE(currentViewTiles(panel, false)[0].enabled);
    panel.status = "Generated locally.";
    EXPECT_TRUE(showsStatusCard(panel));
}

TEST(ExportServiceTest, ClosingCancelsOnlyASegmentRun) {
    auto service = ExportService::make(std::make_shared<SynchronousExecutor>());
    for (const auto kind : {ExportRunKind::quickExport, ExportRunKind::recordingFiles, ExportRunKind::segment,
                            ExportRunKind::researchHandoff}) {
        const ExportRunID id = service->begin(kind);
        // Counts the calls to the watcher. Closing must notify it once for a segment run and not
        // at all for the other kinds, whose work goes on without a panel.
        int told = 0;
        auto watch = service->watch(id, [&](const ExportRunState&) { ++told; });
        service->panelClosed(id);
        const bool cancels = kind == ExportRunKind::segment;
        EXPECT_EQ(service->token(id).isCancelled(), cancels);
        EXPECT_EQ(service->run(id)->cancelRequested, cancels);
        EXPECT_EQ(told, cancels ? 1 : 0);
        // The watch is dropped before the run finishes, so the unchanged count shows that a
        // released watch receives nothing more.
        watch.reset();
        service->finish(id, {});
        EXPECT_EQ(told, cancels ? 1 : 0);
        EXPECT_FALSE(service->isRunning(id));
    }
    // No run has this id. The service answers with a token that is already cancelled and an empty
    // watch, so work that asks for it stops instead of running unobserved.
    EXPECT_TRUE(service->token(999).isCancelled());
    EXPECT_FALSE(service->watch(999, [](const ExportRunState&) {}));
}

TEST(ExportServiceTest, RunsThroughTheInjectedRunnerAndNotAfterTheServiceIsGone) {
    std::vector<std::function<void()>> pending;
    // Stands in for background execution by storing each job until the test calls it. The token,
    // the work and the callback are captured by copy because they must outlive this call; only the
    // list is captured by reference.
    ExportRunner runner = [&](const CancellationToken& cancel, ExportWork work, ExportWorkDone done) {
        pending.push_back([cancel, work, done] {
            done(TaskOutcome<std::any>{std::optional<std::any>(work(cancel)), nullptr, false});
        });
    };
    auto service = ExportService::make(std::make_shared<SynchronousExecutor>(), runner);
    const ExportRunID id = service->begin(ExportRunKind::quickExport);
    int delivered = 0;
    service->runInBackground(
        id, [](const CancellationToken&) { return std::any(7); },
        [&](TaskOutcome<std::any> outcome) {
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // wrong result would leave `delivered` at 0 and fail the check below.
            if (const int* value = std::any_cast<int>(&outcome.result.value())) delivered = *value;
        });
    ASSERT_EQ(pending.size(), 1u);
    pending[0]();
    EXPECT_EQ(delivered, 7);

    service->runInBackground(
        id, [](const CancellationToken&) { return std::any(8); },
        [&](TaskOutcome<std::any>) { delivered = -1; });
    // The second job is already queued when the service goes. Running it afterwards must not reach
    // the callback, which would set `delivered` to -1, so the value stays at 7 from the first job.
    service.reset();
    pending[1]();
    EXPECT_EQ(delivered, 7);
}

}  // namespace
}  // namespace nevo::exportpanels
