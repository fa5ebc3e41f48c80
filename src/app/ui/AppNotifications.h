#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The process-wide notifications between screens that do not know each other: one object,
// posted to from anywhere on the GUI thread.
class AppNotifications : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static AppNotifications& instance();
    // The QML singleton: this one object for every engine, which never owns it.
    static AppNotifications* create(QQmlEngine*, QJSEngine*);

    // "WelcomeIntroduction.showAgain": show the welcome again (the user guides post it).
    Q_INVOKABLE void postShowWelcomeAgain() { emit showWelcomeAgain(); }
    // The same, `milliseconds` from now: timed by this object, so it outlives the page that asks
    // (a guide cover closing at the same time).
    Q_INVOKABLE void postShowWelcomeAgainAfter(int milliseconds);
    // "WorkspaceClosePanels": close open panels and sheets (the workspace model posts it). It
    // travels on the workspace's panel bus, so a post on either reaches the listeners of both.
    Q_INVOKABLE void postWorkspaceClosePanels();

signals:
    void showWelcomeAgain();
    void workspaceClosePanels();

private:
    AppNotifications();
};
