/*
 * Registers the shell's QML types under one URI and version: two singletons built on demand, three
 * view-model types that QML can name but not create, and one creatable type. It has to run before
 * QML that imports them is loaded.
 */
#include "workspace/ui/ShellQmlTypes.h"

#include <QtQml/qqml.h>

#include "workspace/ui/WorkspaceCommandRouter.h"
#include "workspace/ui/WorkspaceShellRulesObject.h"
#include "workspace/ui/WorkspaceSidebarModel.h"
#include "workspace/ui/WorkspaceTabButtonMetrics.h"
#include "workspace/ui/WorkspaceTabBarModel.h"
#include "workspace/ui/WorkspaceTabDrag.h"

void registerShellTypes() {
    // The flag lives for the whole process, so later calls return without registering anything
    // twice.
    static bool done = false;
    if (done) return;
    done = true;
    // The rules and metrics hold no state: each engine gets its own.
    qmlRegisterSingletonType<WorkspaceShellRulesObject>(
        workspaceQmlUri, 1, 0, "WorkspaceShellRules",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new WorkspaceShellRulesObject(); });
    qmlRegisterSingletonType<WorkspaceTabButtonMetrics>(
        workspaceQmlUri, 1, 0, "WorkspaceTabButtonMetrics",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new WorkspaceTabButtonMetrics(); });
    // QML reports this text as the error when a document tries to create one of the three types
    // below.
    const QString made =
        QStringLiteral("The window model makes it (makeCommandRouter, makeSidebar, makeTabBar)");
    qmlRegisterUncreatableType<WorkspaceCommandRouter>(workspaceQmlUri, 1, 0, "WorkspaceCommandRouter", made);
    qmlRegisterUncreatableType<WorkspaceSidebarModel>(workspaceQmlUri, 1, 0, "WorkspaceSidebarModel", made);
    qmlRegisterUncreatableType<WorkspaceTabBarModel>(workspaceQmlUri, 1, 0, "WorkspaceTabBarModel", made);
    qmlRegisterType<WorkspaceTabDrag>(workspaceQmlUri, 1, 0, "WorkspaceTabDrag");
}
