/*
 * Hands every QML engine the same panel bus and keeps its ownership in C++.
 */
#include "kit/ui/KitPanelBus.h"

#include <QQmlEngine>

KitPanelBus* KitPanelBus::create(QQmlEngine*, QJSEngine*) {
    KitPanelBus* bus = instance();
    QQmlEngine::setObjectOwnership(bus, QQmlEngine::CppOwnership);
    return bus;
}

#include "moc_KitPanelBus.cpp"
