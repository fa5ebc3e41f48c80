#pragma once

// A window's context over the application model: each part is the application model's narrow
// view for that part (the shell's library, the library pages', the intake's, the activity
// strips', the viewer's), with the executor background work runs on.

#include <memory>

#include "analysispages/AppModelAnalysisPages.h"
#include "analysispages/ui/AnalysisPageHostMaker.h"
#include "app/AppModel.h"
#include "app/AppModelActivityStrips.h"
#include "base/Executor.h"
#include "exportpanels/AppModelExportPanels.h"
#include "exportpanels/batch/AppModelBatchHandoff.h"
#include "exportpanels/ExportService.h"
#include "library/AppModelLibrary.h"
#include "prepare/AppModelPrepareSignal.h"
#include "prepare/ui/PreparePageHostMaker.h"
#include "viewer/AppModelViewer.h"
#include "workspace/AppModelWorkspaceLibrary.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspacepages/AppModelWorkspaceAssets.h"
#include "workspacepages/AppModelWorkspacePages.h"

inline WorkspaceWindowContext windowContextOver(nevo::app::AppModel& model,
                                                std::shared_ptr<nevo::Executor> executor) {
    WorkspaceWindowContext context;
    context.library = std::make_shared<nevo::workspace::AppModelWorkspaceLibrary>(model);
    context.libraryPages = std::make_shared<nevo::library::AppModelLibrary>(model);
    context.intake = std::make_shared<nevo::library::AppModelIntake>(model);
    context.activityStrips = std::make_shared<nevo::app::AppModelActivityStrips>(model);
    context.viewer = std::make_shared<nevo::AppModelViewer>(model);
    context.analysisPages = std::make_shared<AnalysisPageHostMaker>(AnalysisPageHostContext{
        std::make_shared<nevo::analysispages::AppModelAnalysisPages>(model), executor});
    context.exportPanels = std::make_shared<nevo::exportpanels::AppModelExportPanels>(model);
    context.batchHandoff = std::make_shared<nevo::exportpanels::batch::AppModelBatchHandoff>(model);
    context.exports = nevo::exportpanels::ExportService::make(executor);
    context.preparePages = std::make_shared<PreparePageHostMaker>(
        std::make_shared<nevo::prepare::AppModelPrepareSignal>(model), executor);
    context.workspacePages = std::make_shared<nevo::workspacepages::AppModelWorkspacePages>(model);
    context.workspaceAssets = std::make_shared<nevo::workspacepages::AppModelWorkspaceAssets>(model);
    context.executor = std::move(executor);
    return context;
}
