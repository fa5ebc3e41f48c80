#include "exportpanels/CurrentViewExportPanel.h"

#include <algorithm>
#include <system_error>

#include "analysis/AnalysisDataSources.h"
#include "base/Errors.h"
#include "base/Numbers.h"

namespace nevo::exportpanels {

namespace cvt = current_view_texts;

const QuickExportControl& quickExportControl(ViewerQuickExport kind) {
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

std::string segmentEntryTitle(const Recording& recording) {
    return std::string("Export Segment as ") + (isBDF(recording.format) ? "BDF+" : "EDF+") + "\u2026";
}

std::string shareArtifactLabel(const ResearchExportArtifact& artifact) {
    return "Share " + artifact.title;
}

bool quickExportsEnabled(const CurrentViewExportState& state, const ExportWindowContext& context) {
    return !state.activeExport && !context.traces.empty();
}

bool showsStatusCard(const CurrentViewExportState& state) {
    return state.activeExport || state.status || state.artifact;
}

std::vector<CurrentViewTile> currentViewTiles(const CurrentViewExportState& state,
                                              const ExportWindowContext& context, bool hasPrint) {
    std::vector<CurrentViewTile> out;
    const bool enabled = quickExportsEnabled(state, context);
    for (const ViewerQuickExport kind : kAllViewerQuickExports) {
        const auto& control = quickExportControl(kind);
        const bool busy = state.activeExport == kind;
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

std::string currentViewListRowTitle(ViewerQuickExport kind, const CurrentViewExportState& state) {
    return std::string(state.activeExport == kind ? cvt::generatingTitle
                                                  : quickExportControl(kind).listRowTitle);
}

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

StartAnalysisState launcherStartFromCurrentView(const Recording& recording,
                                                const ExportWindowContext& context) {
    StartAnalysisState state = startAnalysisInitialState(launcherOpenerFromCurrentView(recording, context),
                                                         AnalysisScopeLauncherMemory{});
    // This panel's own start: exactly the displayed window and its displayed channels.
    auto& range = state.choices.range;
    range.kind = ResearchScopeKind::currentViewerWindow;
    range.customStart = context.startTime;
    range.customEnd =
        std::min(context.startTime + std::max(context.duration, 1.0), recording.durationSeconds);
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

// ---- the panel ------------------------------------------------------------------------------

CurrentViewExportPanel::CurrentViewExportPanel(std::shared_ptr<ExportService> service,
                                               QuickExportWriter writer, Recording recording,
                                               ExportWindowContext context)
    : service_(std::move(service)),
      writer_(std::move(writer)),
      recording_(std::move(recording)),
      context_(std::move(context)) {}

void CurrentViewExportPanel::startExport(ViewerQuickExport kind) {
    if (context_.traces.empty()) {
        state_.status = std::string(cvt::stillLoading);
        changes_.notify();
        return;
    }
    if (state_.activeExport) return;
    state_.activeExport = kind;
    state_.status = std::string(cvt::generatingStatus);
    const ExportRunID id = service_->begin(ExportRunKind::quickExport, state_.status);
    state_.run = id;
    runWatch_ = service_->watch(id, [this](const ExportRunState& run) { takeRun(run); });
    changes_.notify();

    const std::weak_ptr<ExportService> weak = service_;
    service_->runInBackground(
        id,
        [writer = writer_, kind, recording = recording_,
         context = context_](const CancellationToken& cancel) {
            cancel.throwIfCancelled();
            return std::any(writer(kind, recording, context, cancel));
        },
        [weak, id](TaskOutcome<std::any> outcome) {
            const auto service = weak.lock();
            if (!service) return;
            const auto* artifact =
                outcome.result ? std::any_cast<ResearchExportArtifact>(&*outcome.result) : nullptr;
            if (outcome.stopped() || service->token(id).isCancelled()) {
                // A file finished after the cancel was seen is not kept.
                if (artifact) {
                    std::error_code ignored;
                    std::filesystem::remove_all(artifact->url, ignored);
                }
                service->finish(id, [](ExportRunState& run) { run.status = CancelledError().what(); });
                return;
            }
            if (!artifact) {
                const std::string message = errorText(outcome.error);
                service->finish(id, [&](ExportRunState& run) { run.status = message; });
                return;
            }
            service->finish(id, [&](ExportRunState& run) {
                run.status = std::string(cvt::generated);
                run.outcome = *artifact;
            });
        });
}

void CurrentViewExportPanel::cancelExport() {
    state_.status = std::string(cvt::cancelling);
    if (state_.run) service_->cancel(*state_.run);
    changes_.notify();
}

void CurrentViewExportPanel::takeRun(const ExportRunState& run) {
    if (state_.run != run.id) return;
    if (run.running) return;  // the status of a running export is the panel's own
    state_.status = run.status;
    if (const auto* artifact = std::any_cast<ResearchExportArtifact>(&run.outcome))
        state_.artifact = *artifact;
    state_.activeExport.reset();
    state_.run.reset();
    runWatch_.reset();
    changes_.notify();
}

}  // namespace nevo::exportpanels
