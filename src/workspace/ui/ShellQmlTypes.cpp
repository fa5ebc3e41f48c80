#include "workspace/ui/ShellQmlTypes.h"

#include <QQmlEngine>

#include "workspace/ui/KitQmlTypes.h"
#include "workspace/ui/WorkspaceCommandRouter.h"
#include "workspace/ui/WorkspacePanelBus.h"
#include "workspace/ui/WorkspaceShellRulesObject.h"
#include "workspace/ui/WorkspaceSidebarModel.h"
#include "workspace/ui/WorkspaceTabButtonMetrics.h"
#include "workspace/ui/WorkspaceTabBarModel.h"
#include "workspace/ui/WorkspaceTabDrag.h"

void registerShellTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto* rules = WorkspaceShellRulesObject::instance();
    QQmlEngine::setObjectOwnership(rules, QQmlEngine::CppOwnership);
    qmlRegisterSingletonInstance(workspaceQmlUri, 1, 0, "WorkspaceShellRules", rules);
    auto* bus = WorkspacePanelBus::instance();
    QQmlEngine::setObjectOwnership(bus, QQmlEngine::CppOwnership);
    qmlRegisterSingletonInstance(workspaceQmlUri, 1, 0, "WorkspacePanelBus", bus);
    auto* tabMetrics = WorkspaceTabButtonMetrics::instance();
    QQmlEngine::setObjectOwnership(tabMetrics, QQmlEngine::CppOwnership);
    qmlRegisterSingletonInstance(workspaceQmlUri, 1, 0, "WorkspaceTabButtonMetrics", tabMetrics);
    qmlRegisterType<WorkspaceCommandRouter>(workspaceQmlUri, 1, 0, "WorkspaceCommandRouter");
    qmlRegisterType<WorkspaceSidebarModel>(workspaceQmlUri, 1, 0, "WorkspaceSidebarModel");
    qmlRegisterType<WorkspaceTabBarModel>(workspaceQmlUri, 1, 0, "WorkspaceTabBarModel");
    qmlRegisterType<WorkspaceTabDrag>(workspaceQmlUri, 1, 0, "WorkspaceTabDrag");
}
