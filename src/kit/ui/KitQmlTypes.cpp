#include "kit/ui/KitQmlTypes.h"

#include <QQmlEngine>

#include "kit/ui/KitEnvironment.h"
#include "kit/ui/KitInfoNotes.h"
#include "kit/ui/KitMetrics.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/KitPanelBus.h"
#include "kit/ui/KitSymbols.h"

void registerKitTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One palette and one set of metrics for the process; every engine (the app has one, tests
    // make several) is handed the same object and never owns it.
    qmlRegisterSingletonType<KitPaletteObject>(
        kitQmlUri, 1, 0, "KitPalette", [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* palette = KitPaletteObject::instance();
            QQmlEngine::setObjectOwnership(palette, QQmlEngine::CppOwnership);
            return palette;
        });
    qmlRegisterSingletonType<KitMetrics>(
        kitQmlUri, 1, 0, "KitMetrics", [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* metrics = KitMetrics::instance();
            QQmlEngine::setObjectOwnership(metrics, QQmlEngine::CppOwnership);
            return metrics;
        });
    // The panel bus is one channel for the whole process (every window's panels and sheets hear
    // it).
    qmlRegisterSingletonType<KitPanelBus>(kitQmlUri, 1, 0, "KitPanelBus",
                                          [](QQmlEngine*, QJSEngine*) -> QObject* {
                                              auto* bus = KitPanelBus::instance();
                                              QQmlEngine::setObjectOwnership(bus, QQmlEngine::CppOwnership);
                                              return bus;
                                          });
    // The symbol set only reads bundled files: each engine gets its own.
    qmlRegisterSingletonType<KitSymbols>(
        kitQmlUri, 1, 0, "KitSymbols", [](QQmlEngine*, QJSEngine*) -> QObject* { return new KitSymbols(); });
    qmlRegisterUncreatableType<KitEnvironment>(kitQmlUri, 1, 0, "KitEnvironment",
                                               QStringLiteral("KitEnvironment is an attached type"));
    qmlRegisterType<KitInfoText>(kitQmlUri, 1, 0, "KitInfoText");
    qmlRegisterUncreatableType<KitInfoHost>(kitQmlUri, 1, 0, "KitInfoHost",
                                            QStringLiteral("KitInfoHost is an attached type"));
}

// KitPanelBus.h has no source file of its own: its meta-object code is compiled here.
#include "moc_KitPanelBus.cpp"
