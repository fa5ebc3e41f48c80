#include "kit/ui/KitQmlTypes.h"

#include <QQmlEngine>

#include "kit/ui/WorkspaceEnvironment.h"
#include "kit/ui/WorkspaceInfoNotes.h"
#include "kit/ui/WorkspaceKitMetrics.h"
#include "kit/ui/WorkspacePaletteObject.h"
#include "kit/ui/WorkspacePanelBus.h"
#include "kit/ui/WorkspaceSymbols.h"
#include "kit/ui/UserGuideMark.h"

void registerKitTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One palette and one set of metrics for the process; every engine (the app has one, tests
    // make several) is handed the same object and never owns it.
    qmlRegisterSingletonType<WorkspacePaletteObject>(
        workspaceQmlUri, 1, 0, "WorkspacePalette", [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* palette = WorkspacePaletteObject::instance();
            QQmlEngine::setObjectOwnership(palette, QQmlEngine::CppOwnership);
            return palette;
        });
    qmlRegisterSingletonType<WorkspaceKitMetrics>(
        workspaceQmlUri, 1, 0, "WorkspaceKitMetrics", [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* metrics = WorkspaceKitMetrics::instance();
            QQmlEngine::setObjectOwnership(metrics, QQmlEngine::CppOwnership);
            return metrics;
        });
    // The panel bus is one channel for the whole process (every window's panels and sheets hear
    // it).
    qmlRegisterSingletonType<WorkspacePanelBus>(
        workspaceQmlUri, 1, 0, "WorkspacePanelBus", [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* bus = WorkspacePanelBus::instance();
            QQmlEngine::setObjectOwnership(bus, QQmlEngine::CppOwnership);
            return bus;
        });
    // The symbol set only reads bundled files: each engine gets its own.
    qmlRegisterSingletonType<WorkspaceSymbols>(
        workspaceQmlUri, 1, 0, "WorkspaceSymbols",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new WorkspaceSymbols(); });
    qmlRegisterUncreatableType<WorkspaceEnvironment>(
        workspaceQmlUri, 1, 0, "WorkspaceEnvironment",
        QStringLiteral("WorkspaceEnvironment is an attached type"));
    qmlRegisterUncreatableType<UserGuideMark>(workspaceQmlUri, 1, 0, "UserGuideMark",
                                              QStringLiteral("UserGuideMark is an attached type"));
    qmlRegisterType<WorkspaceInfoText>(workspaceQmlUri, 1, 0, "WorkspaceInfoText");
    qmlRegisterUncreatableType<WorkspaceInfoHost>(workspaceQmlUri, 1, 0, "WorkspaceInfoHost",
                                                  QStringLiteral("WorkspaceInfoHost is an attached type"));
}

// WorkspacePanelBus.h has no source file of its own: its meta-object code is compiled here.
#include "moc_WorkspacePanelBus.cpp"
