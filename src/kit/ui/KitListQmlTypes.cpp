#include "kit/ui/KitListQmlTypes.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include "kit/ui/RecordList.h"
#include "kit/ui/WorkspaceKitRules.h"

void registerKitListTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterSingletonType<WorkspaceKitRules>(
        "Nevoscan.Workspace", 1, 0, "WorkspaceKitRules", [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* rules = new WorkspaceKitRules;
            rules->setRunningVersion(QCoreApplication::applicationVersion());
            return rules;
        });
    qmlRegisterUncreatableType<RecordListModel>("Nevoscan.Workspace", 1, 0, "RecordListModel",
                                                QStringLiteral("View-models hand out their lists"));
}
