#pragma once

// The quick exports of the current viewer window (the traces as drawn, the displayed samples, a
// clean figure as PNG or PDF) and the state of the panel that runs them: one status line, the
// export running and the last one that succeeded. A run goes on when the panel's view closes (only
// a cancel or the state's end stops it); its writer runs through the cancellable runner.
//
// Single-threaded by contract: every call runs on the main thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "export/engine/ResearchExportArtifact.h"
#include "exportpanels/CancellableExport.h"
#include "exportpanels/ExportPanelContext.h"
#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"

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

class QuickExportPanel {
public:
    QuickExportPanel(ExportPanelContext context, Recording recording, ExportWindowContext window);

    // ---- state ----
    std::optional<ViewerQuickExport> activeExport;
    std::optional<std::string> status;
    std::optional<ResearchExportArtifact> artifact;
    ExportWindowContext window;  // the viewer's window; copied when an export starts

    // Starts one export; a window without traces only says it is still loading.
    void startExport(ViewerQuickExport kind);
    void cancelExport();
    // Every control is off while one runs and while the window has no traces.
    bool canExport() const { return !activeExport && !window.traces.empty(); }

    // Called after a success with the new file, to offer the user a copy of it.
    std::function<void(const ResearchExportArtifact&)> offerSaveCopy;

private:
    ExportPanelContext context_;
    Recording recording_;
    CancellableExport run_;
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace nevo::exportpanels
