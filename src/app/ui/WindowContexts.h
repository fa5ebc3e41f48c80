/*
 * Assembles the context a workspace window works with, by wrapping one application model in a
 * separate adapter for each part. The adapters are freshly made on every call, so two contexts
 * share the model and the executor but no adapter. The model comes in by reference and its
 * ownership stays with the caller. The executor is shared: the parts that take it get copies of
 * the pointer, and the context keeps the last one.
 */
#pragma once

// A window's context over the application model: each part is the application model's narrow
// view for that part (the shell's library, the library pages', the intake's, the activity
// strips', the viewer's), with the executor background work runs on.

#include <memory>

#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/ui/AnalysisPageHostMaker.h"
#include "app/AppModel.h"
#include "app/ActivityStripSourceAdapter.h"
#include "base/Executor.h"
#include "exportpanels/ExportPanelAppModelAdapter.h"
#include "exportpanels/batch/BatchHandoffModelAdapter.h"
#include "exportpanels/ExportService.h"
#include "library/LibraryAppModelAdapter.h"
#include "prepare/PrepareSignalAppModelAdapter.h"
#include "prepare/ui/PreparePageHostMaker.h"
#include "viewer/ViewerAppModelAdapter.h"
#include "workspace/WorkspaceLibraryAdapter.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspacepages/WorkspaceAssetsAppModelAdapter.h"
#include "workspacepages/WorkspacePagesAppModelAdapter.h"

inline WorkspaceWindowContext windowContextOver(nevo::app::AppModel& model,
                                                std::shared_ptr<nevo::Executor> executor) {
    WorkspaceWindowContext context;
    context.library = std::make_shared<nevo::workspace::WorkspaceLibraryAdapter>(model);
    context.libraryPages = std::make_shared<nevo::library::LibraryAppModelAdapter>(model);
    context.intake = std::make_shared<nevo::library::IntakeAppModelAdapter>(model);
    context.activityStrips = std::make_shared<nevo::app::ActivityStripSourceAdapter>(model);
    context.viewer = std::make_shared<nevo::ViewerAppModelAdapter>(model);
    // The host maker gets its adapter and the executor bundled in one context value; the executor
    // is copied here because later lines still need it.
    context.analysisPages = std::make_shared<AnalysisPageHostMaker>(AnalysisPageHostContext{
        std::make_shared<nevo::analysispages::AnalysisPageAppModelAdapter>(model), executor});
    context.exportPanels = std::make_shared<nevo::exportpanels::ExportPanelAppModelAdapter>(model);
    context.batchHandoff = std::make_shared<nevo::exportpanels::batch::BatchHandoffModelAdapter>(model);
    // The export service is built from the executor alone and takes no adapter over the model.
    context.exports = nevo::exportpanels::ExportService::make(executor);
    context.preparePages = std::make_shared<PreparePageHostMaker>(
        std::make_shared<nevo::prepare::PrepareSignalAppModelAdapter>(model), executor);
    context.workspacePages = std::make_shared<nevo::workspacepages::WorkspacePagesAppModelAdapter>(model);
    context.workspaceAssets = std::make_shared<nevo::workspacepages::WorkspaceAssetsAppModelAdapter>(model);
    // This move must stay after every other use of the executor: it leaves the parameter null, and
    // a part built later would receive that null pointer.
    context.executor = std::move(executor);
    return context;
}
