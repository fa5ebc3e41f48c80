#include "workspace/ui/ShellQmlTypes.h"

#include <QQmlEngine>

#include "kit/ui/KitQmlTypes.h"
#include "workspace/ui/WorkspaceCommandRouter.h"
#include "workspace/ui/WorkspaceShellRulesObject.h"
#include "workspace/ui/WorkspaceSidebarModel.h"
#include "workspace/ui/WorkspaceTabButtonMetrics.h"
#include "workspace/ui/WorkspaceTabBarModel.h"
#include "workspace/ui/WorkspaceTabDrag.h"

void registerShellTypes() {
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
    qmlRegisterType<WorkspaceCommandRouter>(workspaceQmlUri, 1, 0, "WorkspaceCommandRouter");
    qmlRegisterType<WorkspaceSidebarModel>(workspaceQmlUri, 1, 0, "WorkspaceSidebarModel");
    qmlRegisterType<WorkspaceTabBarModel>(workspaceQmlUri, 1, 0, "WorkspaceTabBarModel");
    qmlRegisterType<WorkspaceTabDrag>(workspaceQmlUri, 1, 0, "WorkspaceTabDrag");
}
