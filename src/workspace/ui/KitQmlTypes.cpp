/*
 * Registers the kit's shared objects and attached types with QML under one module URI, version
 * 1.0. Call it before loading QML that imports them.
 */
#include "workspace/ui/KitQmlTypes.h"

#include <QQmlEngine>

#include "workspace/ui/WorkspaceEnvironment.h"
#include "workspace/ui/WorkspaceInfoNotes.h"
#include "workspace/ui/WorkspaceKitMetrics.h"
#include "workspace/ui/WorkspacePaletteObject.h"

void registerKitTypes() {
    static bool done = false;
    // Later calls return here, so the types are registered once per process.
    if (done) return;
    done = true;
    auto* palette = WorkspacePaletteObject::instance();
    // Keeps QML's garbage collector from deleting an instance that C++ code shares.
    QQmlEngine::setObjectOwnership(palette, QQmlEngine::CppOwnership);
    qmlRegisterSingletonInstance(workspaceQmlUri, 1, 0, "WorkspacePalette", palette);
    auto* metrics = WorkspaceKitMetrics::instance();
    QQmlEngine::setObjectOwnership(metrics, QQmlEngine::CppOwnership);
    qmlRegisterSingletonInstance(workspaceQmlUri, 1, 0, "WorkspaceKitMetrics", metrics);
    // QML can use the attached properties, but trying to create the type reports this message.
    qmlRegisterUncreatableType<WorkspaceEnvironment>(
        workspaceQmlUri, 1, 0, "WorkspaceEnvironment",
        QStringLiteral("WorkspaceEnvironment is an attached type"));
    qmlRegisterType<WorkspaceInfoText>(workspaceQmlUri, 1, 0, "WorkspaceInfoText");
    qmlRegisterUncreatableType<WorkspaceInfoHost>(workspaceQmlUri, 1, 0, "WorkspaceInfoHost",
                                                  QStringLiteral("WorkspaceInfoHost is an attached type"));
}
