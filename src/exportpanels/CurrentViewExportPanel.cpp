/*
 * Turns the quick-export panel's state and the displayed window into the texts, tiles and rows the
 * panel shows, and into the starting states of the panels reached from it. The fixed wording of
 * each quick export sits in one table, from which both the tiles and the list rows read, so the
 * two layouts agree. Whatever depends on a running export is worked out from the panel state on
 * each call. The functions keep no state between calls.
 */
#include "exportpanels/CurrentViewExportPanel.h"

#include <algorithm>
#include <system_error>

#include "analysis/AnalysisDataSources.h"
#include "base/Errors.h"
#include "base/Numbers.h"

namespace nevo::exportpanels {

namespace cvt = current_view_texts;

const QuickExportControl& quickExportControl(ViewerQuickExport kind) {
    // The entries must stand in the order of the ViewerQuickExport enumerators, because the enum
    // value is the array index: figurePNG has the value 2 and takes the third entry. A new
    // enumerator needs its entry here and a larger array.
    static const std::array<QuickExportControl, 4> controls{{
        {"Waveform PNG", "The traces as they are drawn", "photo", ExportTileTint::blue, "Export Waveform PNG",
         "Export Waveform PNG", "ExportWaveformPNGButton"},
        {"Displayed Window CSV", "The displayed samples as a table", "tablecells", ExportTileTint::green,
         "Export Displayed Window CSV", "Export Displayed Window CSV", "ExportDisplayedWindowCSVButton"},
        {"Figure PNG", "For papers and slides", "photo.on.rectangle.angled", ExportTileTint::orange,
         "Export Figure PNG", "Export Figure PNG", "ExportFigurePNGButton"},
        {"Figure PDF", "For papers and slides, vector", "doc.richtext", ExportTileTint::purple,
         "Export Figure PDF", "Export Figure PDF", "ExportFigurePDFButton"},
    }};
    return controls[static_cast<std::size_t>(kind)];
}

namespace {

std::string count(const ExportWindowContext& context) {
    return numbers::integer(static_cast<std::int64_t>(context.traces.size()));
}

}  // namespace

std::string currentViewHeaderLine(const ExportWindowContext& context) {
    const double start = context.startTime;
    return numbers::fixed(start, 2) + " to " + numbers::fixed(start + context.duration, 2) + " s, " +
           count(context) + " displayed channels";
}

std::string currentViewWindowLine(const ExportWindowContext& context) {
    const double start = context.startTime;
    return numbers::fixed(start, 2) + "-" + numbers::fixed(start + context.duration, 2) + " s | " +
           numbers::fixed(context.duration, 2) + " s | " + count(context) + " displayed channels";
}

std::string_view downsampleLabel(DownsampleOption option) {
    return toRaw(option);
}

std::string viewerDisplayLine(const Recording& recording, const FilterSettings& filter) {
    return "Viewer display | " + filter.shortLabel() + " | downsample " +
           std::string(downsampleLabel(filter.downsample)) + " | " +
           (recording.montagePreset ? recording.montagePreset->name : std::string("original reference"));
}

std::string shareArtifactLabel(const ResearchExportArtifact& artifact) {
    return "Share " + artifact.title;
}

bool showsStatusCard(const QuickExportPanel& panel) {
    return panel.activeExport || panel.status || panel.artifact;
}

std::vector<CurrentViewTile> currentViewTiles(const QuickExportPanel& panel, bool hasPrint) {
    std::vector<CurrentViewTile> out;
    const auto& context = panel.window;
    // Asked once, so the four quick-export tiles are enabled or disabled together.
    const bool enabled = panel.canExport();
    for (const ViewerQuickExport kind : kViewerQuickExports) {
        const auto& control = quickExportControl(kind);
        // An empty activeExport compares unequal to every kind, so no tile is busy while nothing
        // runs. A busy tile changes its title only; its accessibility label and identifier stay
        // the same.
        const bool busy = panel.activeExport == kind;
        out.push_back({kind, std::string(busy ? cvt::generatingTitle : control.tileTitle),
                       std::string(control.tileDetail), std::string(control.symbol), control.tint, busy,
                       enabled, std::string(control.accessibilityLabel), std::string(control.identifier)});
    }
    // A running export leaves printing alone; only a window still loading disables it.
    if (hasPrint)
        out.push_back({std::nullopt, "Print\u2026", "The figure, on one page", "printer",
                       ExportTileTint::grey, false, !context.traces.empty(), "Print\u2026",
                       "ExportPrintButton"});
    return out;
}

std::string currentViewListRowTitle(ViewerQuickExport kind, const QuickExportPanel& panel) {
    // Uses the same test as the tiles, so a list row and its tile switch to the running title
    // together.
    return std::string(panel.activeExport == kind ? cvt::generatingTitle
                                                  : quickExportControl(kind).listRowTitle);
}

// Only the third row is marked last, so a row added after it must take over that mark. The title
// of that row depends on the recording, while the other two are fixed.
std::vector<CurrentViewLinkRow> anotherRangeRows(const Recording& recording) {
    return {
        {"Analyze Another Segment\u2026", "chart.xyaxis.line", "AnalyzeAnotherSegmentButton", false},
        {"Create Research Handoff\u2026", "shippingbox.fill", "CreateResearchHandoffFromViewerButton", false},
        {segmentEntryTitle(recording), "scissors", "ExportSegmentFromViewerButton", true}};
}

LauncherOpener launcherOpenerFromCurrentView(const Recording& recording, const ExportWindowContext& context) {
    LauncherOpener opener;
    opener.recording = recording;
    opener.viewerContext = context;
    opener.pageAnchorRecordingID = recording.id;
    return opener;
}

// Builds the general initial state first and then overwrites the choices this panel dictates, so
// fields not named below keep what startAnalysisInitialState gave them. The empty launcher memory
// keeps remembered choices out.
StartAnalysisState launcherStartFromCurrentView(const Recording& recording,
                                                const ExportWindowContext& context) {
    StartAnalysisState state = startAnalysisInitialState(launcherOpenerFromCurrentView(recording, context),
                                                         AnalysisScopeLauncherMemory{});
    // This panel's own start: exactly the displayed window and its displayed channels.
    auto& range = state.choices.range;
    range.kind = ResearchScopeKind::currentViewerWindow;
    range.customStart = context.startTime;
    // The range is at least one second long, but the recording's end has the last word. A window
    // at 12 s lasting 0.4 s ends at 13 s; in a recording of 12.5 s it ends at 12.5 s. The limit is
    // applied last so that the widening cannot run past the recording.
    range.customEnd =
        std::min(context.startTime + std::max(context.duration, 1.0), recording.durationSeconds);
    // The saved window and the channels are emptied first, because the initial state may already
    // hold some and the range must describe the displayed window alone.
    range.savedWindowID.reset();
    range.channelIndexes.clear();
    for (const auto& trace : context.traces) range.channelIndexes.insert(trace.channelIndex);
    state.choices.dataSourceID = std::string(kRawDataSource);
    state.choices.module = ResearchAnalysisModule::powerSpectrum;
    state.isChannelSelectionExpanded = false;
    return state;
}

std::vector<std::int64_t> segmentChannelsFromCurrentView(
    const std::vector<std::int64_t>& segmentChannelIndexes, const ExportWindowContext& context) {
    // The opener's channels win as a whole and are not merged with the displayed ones. With an
    // empty list the traces' indexes are taken in drawing order, so a window without traces gives
    // an empty result.
    if (!segmentChannelIndexes.empty()) return segmentChannelIndexes;
    std::vector<std::int64_t> out;
    for (const auto& trace : context.traces) out.push_back(trace.channelIndex);
    return out;
}

workspace::WorkspacePageRequest researchHandoffPageFromCurrentView(const Recording& recording,
                                                                   const ExportWindowContext& context) {
    return workspace::WorkspacePageRequest::researchHandoff(recording, context, std::nullopt, std::nullopt,
                                                            recording.id);
}

}  // namespace nevo::exportpanels
