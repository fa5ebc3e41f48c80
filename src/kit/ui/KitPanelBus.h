#pragma once

// "WorkspaceClosePanels": one process-wide channel that asks every open workspace panel and sheet
// to close. Not tied to a window; opening a page posts it.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

class KitPanelBus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // No default constructor: Qt 6.4 would make the QML singleton with it instead of create().
    explicit KitPanelBus(QObject* parent) : QObject(parent) {}
    static KitPanelBus* instance() {
        static auto* bus = new KitPanelBus(nullptr);
        return bus;
    }
    // The QML singleton: this one channel for every engine (every window's panels and sheets hear
    // it), which never owns it.
    static KitPanelBus* create(QQmlEngine*, QJSEngine*);
    Q_INVOKABLE void post() { emit closePanels(); }

signals:
    void closePanels();
};
