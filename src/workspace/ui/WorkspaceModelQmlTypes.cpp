/*
 * Makes the window model and its page tab list known to QML as types that can be named but not
 * created, once per process however often it is called.
 */
#include "workspace/ui/WorkspaceModelQmlTypes.h"

#include <QtQml/qqml.h>

#include "workspace/ui/WorkspaceWindowModel.h"

void registerWorkspaceModelTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterUncreatableType<WorkspaceWindowModel>(
        "Nevoscan.Workspace", 1, 0, "WorkspaceWindowModel",
        QStringLiteral("The application makes each window's model"));
    qmlRegisterUncreatableType<WorkspacePageTabListModel>(
        "Nevoscan.Workspace", 1, 0, "WorkspacePageTabListModel",
        QStringLiteral("The window model hands out its page tab list"));
}
