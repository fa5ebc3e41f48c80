/*
 * Registers six model classes as creatable QML types in one module at version 1.0, so a QML file
 * that imports the module can declare them as elements. The call must come before the engine loads
 * such a file, because the import cannot be resolved until the registrations exist.
 */
#include "workspacepages/ui/WorkspacePagesQmlTypes.h"

#include <QtQml>

#include "workspacepages/ui/AnalysisSectionModel.h"
#include "workspacepages/ui/PreprocessingRunsModel.h"
#include "workspacepages/ui/VerifiedShareModel.h"
#include "workspacepages/ui/WindowEditorModel.h"
#include "workspacepages/ui/WorkspaceAssetPageModel.h"
#include "workspacepages/ui/WorkspaceOverviewModel.h"

void registerWorkspacePagesQmlTypes() {
    qmlRegisterType<AnalysisSectionModel>("Nevoscan.WorkspacePages", 1, 0, "AnalysisSectionModel");
    qmlRegisterType<PreprocessingRunsModel>("Nevoscan.WorkspacePages", 1, 0, "PreprocessingRunsModel");
    qmlRegisterType<WorkspaceOverviewModel>("Nevoscan.WorkspacePages", 1, 0, "WorkspaceOverviewModel");
    qmlRegisterType<WorkspaceAssetPageModel>("Nevoscan.WorkspacePages", 1, 0, "WorkspaceAssetPageModel");
    qmlRegisterType<WindowEditorModel>("Nevoscan.WorkspacePages", 1, 0, "WindowEditorModel");
    qmlRegisterType<VerifiedShareModel>("Nevoscan.WorkspacePages", 1, 0, "VerifiedShareModel");
}
