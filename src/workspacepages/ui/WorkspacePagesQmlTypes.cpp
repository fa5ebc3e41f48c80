#include "workspacepages/ui/WorkspacePagesQmlTypes.h"

#include <QtQml>

#include "workspacepages/ui/AnalysisSectionModel.h"
#include "workspacepages/ui/PreprocessingRunsModel.h"

void registerWorkspacePagesQmlTypes() {
    qmlRegisterType<AnalysisSectionModel>("Nevoscan.WorkspacePages", 1, 0, "AnalysisSectionModel");
    qmlRegisterType<PreprocessingRunsModel>("Nevoscan.WorkspacePages", 1, 0, "PreprocessingRunsModel");
}
