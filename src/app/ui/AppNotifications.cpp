#include "app/ui/AppNotifications.h"

#include "kit/ui/WorkspacePanelBus.h"

AppNotifications::AppNotifications() {
    connect(WorkspacePanelBus::instance(), &WorkspacePanelBus::closePanels, this,
            &AppNotifications::workspaceClosePanels);
}

AppNotifications& AppNotifications::instance() {
    static AppNotifications notifications;
    return notifications;
}

void AppNotifications::postWorkspaceClosePanels() {
    WorkspacePanelBus::instance()->post();
}

#include "moc_AppNotifications.cpp"
