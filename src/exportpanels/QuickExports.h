#pragma once

// The quick exports of the current viewer window (the traces as drawn, the displayed samples, a
// clean figure as PNG or PDF) and the state of the panel that runs them: one status line, the
// export running and the last one that succeeded. Each export is a run of the window's export
// service: the writer off the main thread, then the file committed to the durable store and
// looked up again. The run goes on when the panel closes (only a cancel stops it) and is still
// recorded; a result that arrives after a cancel is deleted and never recorded.
//
// Single-threaded by contract: every call runs on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Subscription.h"
#include "export/engine/ResearchExportArtifact.h"
#include "exportpanels/ExportPanelContext.h"
#include "exportpanels/ExportService.h"
#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"
#include "model/research/LocalExportRecord.h"

namespace nevo::exportpanels {

namespace texts {
inline constexpr std::string_view viewerStillLoading = "The current Viewer window is still loading.";
inline constexpr std::string_view generatingCurrentView = "Generating a local current-view file…";
inline constexpr std::string_view generatedLocally = "Generated locally.";
inline constexpr std::string_view quickFigureFooterEnd =
    "EEG Nevoscan, for research and education, not a medical device";
}  // namespace texts

// The figure's title line: the analysis label, " | ", and the window's clock times joined by an
// en dash.
std::string quickFigureTitle(const Recording& recording, const ExportWindowContext& context);
// The window's note parts and the fixed last part, joined by " | ".
std::string quickFigureFooter(const Recording& recording, const ExportWindowContext& context);
// The artifact title of each export.
std::string_view quickExportTitle(ViewerQuickExport kind);

// The work of one export (any thread): the engine's writer, or the figure without brand. Throws
// the writer's failure unchanged.
ResearchExportArtifact makeQuickExport(ViewerQuickExport kind, const Recording& recording,
                                       const ExportWindowContext& context,
                                       const CancellationToken& cancel = {});

// What a quick export's run publishes once its file is saved: the stored record and the artifact
// of its durable copy (the record's id, the writer's title, the location in the store).
struct QuickExportSaved {
    ResearchExportArtifact artifact;
    LocalExportRecord savedExport;
};

// Starts one quick export as a run of `service` over copies of the recording and the window; the
// run's status ends as "Generated locally." with a QuickExportSaved outcome, or as the failure's
// text (the model's error when the save fails, the cancellation's after a cancel).
ExportRunID startQuickExport(const ExportPanelContext& context, const std::shared_ptr<ExportService>& service,
                             ViewerQuickExport kind, const Recording& recording,
                             const ExportWindowContext& window);

class QuickExportPanel {
public:
    QuickExportPanel(ExportPanelContext context, std::shared_ptr<ExportService> service, Recording recording,
                     ExportWindowContext window);
    ~QuickExportPanel();
    QuickExportPanel(const QuickExportPanel&) = delete;
    QuickExportPanel& operator=(const QuickExportPanel&) = delete;

    // ---- state ----
    std::optional<ViewerQuickExport> activeExport;
    std::optional<std::string> status;
    std::optional<ResearchExportArtifact> artifact;  // the durable copy of the last saved export
    std::optional<LocalExportRecord> savedExport;
    std::optional<ExportRunID> exportRun;  // the running export's run
    ExportWindowContext window;            // the viewer's window; copied when an export starts

    const Recording& recording() const { return recording_; }
    // Starts one export; a window without traces only says it is still loading.
    void startExport(ViewerQuickExport kind);
    void cancelExport();
    // Every control is off while one runs and while the window has no traces.
    bool canExport() const { return !activeExport && !window.traces.empty(); }

    // Called after a success with the saved file, to offer the user a copy of it.
    std::function<void(const ResearchExportArtifact&)> offerSaveCopy;

private:
    void takeRun(const ExportRunState& run);

    ExportPanelContext context_;
    std::shared_ptr<ExportService> service_;
    Recording recording_;
    Subscription runWatch_;
};

}  // namespace nevo::exportpanels
