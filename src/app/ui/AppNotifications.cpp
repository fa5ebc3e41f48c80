/*
 * Relays application-wide requests as signals. A close-panels post goes to the panel bus and
 * returns through the constructor's connection, so emitting it here as well would deliver it
 * twice.
 */
#include "app/ui/AppNotifications.h"

#include <QQmlEngine>
#include <QTimer>

#include "kit/ui/KitPanelBus.h"

AppNotifications::AppNotifications() {
    connect(KitPanelBus::instance(), &KitPanelBus::closePanels, this,
            &AppNotifications::workspaceClosePanels);
}

AppNotifications& AppNotifications::instance() {
    static AppNotifications notifications;
    return notifications;
}

AppNotifications* AppNotifications::create(QQmlEngine*, QJSEngine*) {
    AppNotifications* shared = &instance();
    // Without this, an engine could take ownership and delete the static object.
    QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
    return shared;
}

void AppNotifications::postWorkspaceClosePanels() {
    KitPanelBus::instance()->post();
}

void AppNotifications::postShowWelcomeAgainAfter(int milliseconds) {
    QTimer::singleShot(milliseconds, this, [this] { emit showWelcomeAgain(); });
}

#include "moc_AppNotifications.cpp"
