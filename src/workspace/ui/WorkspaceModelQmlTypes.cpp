#include "workspace/ui/WorkspaceModelQmlTypes.h"

#include <QQmlEngine>

#include "workspace/ui/WorkspaceWindowModel.h"

void registerWorkspaceModelTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<WorkspaceWindowModel>("Nevoscan.Workspace", 1, 0, "WorkspaceWindowModel");
    qmlRegisterUncreatableType<WorkspacePageTabListModel>(
        "Nevoscan.Workspace", 1, 0, "WorkspacePageTabListModel",
        QStringLiteral("The window model hands out its page tab list"));
}
