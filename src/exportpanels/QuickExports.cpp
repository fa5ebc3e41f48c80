/*
 * Takes a viewer window through writing, saving and reporting one quick export. `startQuickExport`
 * begins a run whose work writes a file in the background; the continuation builds a record, has
 * the model save it, then finishes the run with the location of the stored copy. The written file
 * is only an intermediate, removed by the save callback whether or not the save succeeded.
 * QuickExportPanel watches the run by id and copies its final state into its own fields, while the
 * closures hold the service weakly so that they do not prolong its life.
 */
#include "exportpanels/QuickExports.h"

#include <any>
#include <filesystem>

#include "analysis/AnalysisDataSources.h"
#include "base/Errors.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/SignalCsvExports.h"
#include "export/engine/ViewStateTexts.h"
#include "export/engine/WaveformExport.h"
#include "exportpanels/CancellableExport.h"
#include "figures/FigureFiles.h"
#include "figures/WaveformFigure.h"
#include "model/common/ModelTexts.h"

namespace nevo::exportpanels {

std::string quickFigureTitle(const Recording& recording, const ExportWindowContext& context) {
    // The end is computed from the window: a start of 60 and a duration of 10 give the clock texts
    // of 60 and 70.
    return recordingAnalysisLabel(recording) + " | " + clockText(context.startTime) + "\xE2\x80\x93" +
           clockText(context.startTime + context.duration);
}

std::string quickFigureFooter(const Recording& recording, const ExportWindowContext& context) {
    std::string footer;
    // Every part brings its own trailing separator, so a window without notes yields the fixed
    // last part alone.
    for (const std::string& part : ResearchExportEngine::waveformFigureNote(recording, context))
        footer += part + " | ";
    return footer + std::string(texts::quickFigureFooterEnd);
}

std::string_view quickExportTitle(ViewerQuickExport kind) {
    switch (kind) {
        case ViewerQuickExport::waveformPNG:
            return "Current Waveform PNG";
        case ViewerQuickExport::displayedWindowCSV:
            return "Displayed Window CSV";
        case ViewerQuickExport::figurePNG:
            return "Waveform Figure PNG";
        case ViewerQuickExport::figurePDF:
            return "Waveform Figure PDF";
    }
    return {};
}

// Only the CSV writer receives the token. The other kinds run to their end, and a cancel during
// them is noticed by the check that `startQuickExport` makes after writing.
ResearchExportArtifact makeQuickExport(ViewerQuickExport kind, const Recording& recording,
                                       const ExportWindowContext& context, const CancellationToken& cancel) {
    switch (kind) {
        case ViewerQuickExport::waveformPNG:
            return ResearchExportEngine::exportWaveformPNG(recording, context);
        case ViewerQuickExport::displayedWindowCSV:
            return ResearchExportEngine::exportDisplayedWindowCSV(recording, context, cancel);
        case ViewerQuickExport::figurePNG:
        case ViewerQuickExport::figurePDF: {
            const auto format = kind == ViewerQuickExport::figurePNG ? figures::FigureFormat::png
                                                                     : figures::FigureFormat::pdf;
            figures::WaveformFigureExporter exporter;
            exporter.title = quickFigureTitle(recording, context);
            exporter.footer = quickFigureFooter(recording, context);
            const auto url =
                ResearchExportEngine::exportFileURL(recording, "figure", figures::fileExtension(format));
            exporter.write(context, format, url);
            return ResearchExportArtifact::make(std::string(quickExportTitle(kind)), url);
        }
    }
    // Reached only by a value outside the enumeration.
    throw std::logic_error("unknown quick export");
}

ExportRunID startQuickExport(const ExportPanelContext& context, const std::shared_ptr<ExportService>& service,
                             ViewerQuickExport kind, const Recording& recording,
                             const ExportWindowContext& window) {
    const ExportRunID id =
        service->begin(ExportRunKind::quickExport, std::string(texts::generatingCurrentView));
    const std::weak_ptr<ExportService> weak = service;
    // Every ending reached in the continuation goes through this helper. Without `saved` the run's
    // outcome stays empty, which is how `takeRun` tells a failure from a success.
    const auto finish = [weak, id](std::string status, std::optional<QuickExportSaved> saved = std::nullopt) {
        if (const auto s = weak.lock())
            s->finish(id, [&](ExportRunState& run) {
                run.status = std::move(status);
                if (saved) run.outcome = std::move(*saved);
            });
    };
    // Everything is captured by value because the work may start after the caller's references are
    // gone.
    ExportWork work = [writers = context.writers ? context.writers : researchExportWriters(), kind, recording,
                       window, weak](const CancellationToken& cancel) -> std::any {
        cancel.throwIfCancelled();
        ResearchExportArtifact written = writers->quickExport(kind, recording, window, cancel);
        // A window closed meanwhile takes its service along: nobody is left to record the file.
        if (cancel.isCancelled() || weak.expired()) {
            // Has to happen before the throw: the exception carries no artifact, so later steps
            // could not find the file.
            removeExportFiles(exportFiles(written));
            throw CancelledError();
        }
        return written;
    };
    service->runInBackground(
        id, std::move(work),
        [weak, id, finish, model = context.model, recordingID = recording.id,
         clock = context.clock](TaskOutcome<std::any> outcome) {
            const auto s = weak.lock();
            if (!s) return;
            // The pointer form of any_cast gives null for a missing or differently typed value
            // instead of throwing, so both cases end as a failure below.
            const auto* written =
                outcome.result ? std::any_cast<ResearchExportArtifact>(&*outcome.result) : nullptr;
            // The token is asked again because a cancel can arrive after the work's last check but
            // before this step runs on the main thread.
            if (written && (outcome.cancelled || s->token(id).isCancelled())) {
                // Finished after the cancel: the file goes and nothing is recorded.
                removeExportFiles(exportFiles(*written));
                return finish(CancelledError().what());
            }
            if (!written) return finish(errorText(outcome.error));
            const LocalExportRecord record =
                exportRecordFor(*written, recordingID, clock ? clock() : Timestamp::now());
            // `written` points into `outcome`, which ends with this call, so the callback takes a
            // copy of the artifact.
            model->saveExportRecordInBackground(
                record, s->token(id),
                [weak, finish, model, written = *written, recordID = record.id](bool saved) {
                    // Committed, the file was copied into the store; not committed, it is of no use.
                    removeExportFiles(exportFiles(written));
                    if (!weak.lock()) return;
                    std::optional<LocalExportRecord> stored;
                    std::optional<std::filesystem::path> location;
                    // A reported save is not enough: the record must be found again and its
                    // location resolved. If either fails, `location` stays empty and the run ends
                    // with the model's error, or the general text when there is none.
                    if (saved) stored = model->exportRecord(recordID);
                    if (stored) location = model->savedExportURL(*stored);
                    if (!location) return finish(model->activeError().value_or(std::string(texts::notSaved)));
                    // The published artifact takes the stored record's id and location, since the
                    // file the writer made has just been removed.
                    finish(std::string(texts::generatedLocally),
                           QuickExportSaved{{stored->id, written.title, *location}, *stored});
                });
        });
    return id;
}

QuickExportPanel::QuickExportPanel(ExportPanelContext context, std::shared_ptr<ExportService> service,
                                   Recording recording, ExportWindowContext w)
    : window(std::move(w)),
      context_(std::move(context)),
      service_(std::move(service)),
      recording_(std::move(recording)) {}

QuickExportPanel::~QuickExportPanel() {
    // The watch goes first, so a change announced by `panelClosed` cannot call `takeRun` on a
    // panel being destroyed.
    runWatch_.reset();
    if (exportRun) service_->panelClosed(*exportRun);
}

// Relies on the caller honouring `canExport`, as a second start would replace the id and the watch
// of the first run.
void QuickExportPanel::startExport(ViewerQuickExport kind) {
    if (window.traces.empty()) {
        status = std::string(texts::viewerStillLoading);
        return;
    }
    activeExport = kind;
    status = std::string(texts::generatingCurrentView);
    const ExportRunID id = startQuickExport(context_, service_, kind, recording_, window);
    // Set before any state is taken, because `takeRun` ignores a run whose id is not the one kept
    // here.
    exportRun = id;
    runWatch_ = service_->watch(id, [this](const ExportRunState& run) { takeRun(run); });
    // A run whose steps all ran at once has ended before it could be watched.
    if (const ExportRunState* run = service_->run(id); run && !run->running) takeRun(*run);
}

void QuickExportPanel::takeRun(const ExportRunState& run) {
    // Changes announced while the run goes on, such as a cancel request, are passed over; only the
    // final state is taken.
    if (!exportRun || run.id != *exportRun || run.running) return;
    if (const auto* saved = std::any_cast<QuickExportSaved>(&run.outcome)) {
        artifact = saved->artifact;
        savedExport = saved->savedExport;
    }
    if (run.status) status = *run.status;
    // The panel is made idle before the callbacks, so they see `canExport` true again and may
    // start the next export. `run` outlives the dropped watch: it is the service's snapshot or the
    // entry still in its map.
    activeExport.reset();
    exportRun.reset();
    runWatch_.reset();
    // `artifact` may stem from an earlier success, so the outcome of this run is tested again
    // before a copy is offered.
    if (artifact && std::any_cast<QuickExportSaved>(&run.outcome) && offerSaveCopy) offerSaveCopy(*artifact);
    if (context_.onChange) context_.onChange();
}

void QuickExportPanel::cancelExport() {
    // This text stays until the run really ends, when `takeRun` replaces it with the run's own
    // status.
    status = std::string(texts::cancelling);
    if (exportRun) service_->cancel(*exportRun);
}

}  // namespace nevo::exportpanels
