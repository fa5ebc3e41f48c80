#include "workspacepages/ui/WorkspacePagesQmlTypes.h"

#include <QtQml>

#include "workspacepages/ui/AnalysisSectionModel.h"

void registerWorkspacePagesQmlTypes() {
    qmlRegisterType<AnalysisSectionModel>("Nevoscan.WorkspacePages", 1, 0, "AnalysisSectionModel");
}
