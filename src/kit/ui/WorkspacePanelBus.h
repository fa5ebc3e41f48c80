#pragma once

// "WorkspaceClosePanels": one process-wide channel that asks every open workspace panel and sheet
// to close. Not tied to a window; opening a page posts it.

#include <QObject>

class WorkspacePanelBus : public QObject {
    Q_OBJECT
public:
    explicit WorkspacePanelBus(QObject* parent = nullptr) : QObject(parent) {}
    static WorkspacePanelBus* instance() {
        static auto* bus = new WorkspacePanelBus();
        return bus;
    }
    Q_INVOKABLE void post() { emit closePanels(); }

signals:
    void closePanels();
};
