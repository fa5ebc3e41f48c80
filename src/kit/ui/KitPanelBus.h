#pragma once

// "WorkspaceClosePanels": one process-wide channel that asks every open workspace panel and sheet
// to close. Not tied to a window; opening a page posts it.

#include <QObject>

class KitPanelBus : public QObject {
    Q_OBJECT
public:
    explicit KitPanelBus(QObject* parent = nullptr) : QObject(parent) {}
    static KitPanelBus* instance() {
        static auto* bus = new KitPanelBus();
        return bus;
    }
    Q_INVOKABLE void post() { emit closePanels(); }

signals:
    void closePanels();
};
