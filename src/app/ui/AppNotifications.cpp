#include "app/ui/AppNotifications.h"

#include "kit/ui/KitPanelBus.h"

AppNotifications::AppNotifications() {
    connect(KitPanelBus::instance(), &KitPanelBus::closePanels, this,
            &AppNotifications::workspaceClosePanels);
}

AppNotifications& AppNotifications::instance() {
    static AppNotifications notifications;
    return notifications;
}

void AppNotifications::postWorkspaceClosePanels() {
    KitPanelBus::instance()->post();
}

#include "moc_AppNotifications.cpp"
