#pragma once

// What a window model is handed by the application when it is made: the application model's
// views for the window's shell and for each page family, and the executor background work runs
// on. The window passes each page's view-model just its part. A part left empty is a window
// without it: an empty library, and no page that needs the missing part.

#include <memory>

#include "base/Executor.h"
#include "workspace/ui/AnalysisPageMaker.h"
#include "workspace/ui/PreparePageMaker.h"
#include "workspace/WorkspaceLibrary.h"

namespace nevo {
class ActivityStripSource;
class ViewerAppModel;
}  // namespace nevo
namespace nevo::library {
class IntakeAppModel;
class LibraryAppModel;
}  // namespace nevo::library
namespace nevo::exportpanels {
class ExportPanelAppModel;
class ExportService;
}  // namespace nevo::exportpanels
namespace nevo::exportpanels::batch {
class BatchHandoffModel;
}  // namespace nevo::exportpanels::batch
namespace nevo::workspacepages {
class WorkspacePagesAppModel;
class WorkspaceAssetsAppModel;
}  // namespace nevo::workspacepages

struct WorkspaceWindowContext {
    // The shell's: recordings, subjects, the recording to present, recovery, the control style.
    std::shared_ptr<nevo::workspace::WorkspaceLibrary> library;
    // The library page's and its recording column's.
    std::shared_ptr<nevo::library::LibraryAppModel> libraryPages;
    // The file intake's and the naming and CSV panels'.
    std::shared_ptr<nevo::library::IntakeAppModel> intake;
    // Where the recordings' activity strips read.
    std::shared_ptr<nevo::ActivityStripSource> activityStrips;
    // The viewer screens' and the recording panels'.
    std::shared_ptr<nevo::ViewerAppModel> viewer;
    // Makes the analysis module pages.
    std::shared_ptr<AnalysisPageMaker> analysisPages;
    // The export panels' (Recording Files, Export Segment).
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exportPanels;
    // The Batch Handoff page's.
    std::shared_ptr<nevo::exportpanels::batch::BatchHandoffModel> batchHandoff;
    // The window's export runs, which its panels watch by id.
    std::shared_ptr<nevo::exportpanels::ExportService> exports;
    // Makes the Prepare Signal pages.
    std::shared_ptr<PreparePageMaker> preparePages;
    // The Analysis and Workspace sections' pages.
    std::shared_ptr<nevo::workspacepages::WorkspacePagesAppModel> workspacePages;
    // The Workspace section's overview and asset pages.
    std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> workspaceAssets;
    std::shared_ptr<nevo::Executor> executor;
};
