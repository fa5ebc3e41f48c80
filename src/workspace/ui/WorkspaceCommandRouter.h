#pragma once

// The window's commands (`WorkspaceCommandRouter`): the workspace actions that the menu bar and the
// keyboard reach in the frontmost window, which of the optional ones apply to the selected tab,
// and the list of commands with their keys for the shortcuts sheet. Made by the window model
// (`makeCommandRouter`).

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "base/Subscription.h"

class WorkspaceWindowModel;

class WorkspaceCommandRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window model makes it (makeCommandRouter, makeSidebar, makeTabBar)")
    Q_PROPERTY(bool canCloseTab READ canCloseTab NOTIFY availabilityChanged)
    Q_PROPERTY(bool canToggleSidebar READ canToggleSidebar NOTIFY availabilityChanged)
    Q_PROPERTY(bool canToggleInspector READ canToggleInspector NOTIFY availabilityChanged)
    Q_PROPERTY(bool canEndComparison READ canEndComparison NOTIFY availabilityChanged)
    Q_PROPERTY(int tabCount READ tabCount NOTIFY availabilityChanged)
    // The shortcut card: [{title, rows: [{action, keys: [native texts]}]}] in order, and the
    // pointer and trackpad rows [{action, keys}].
    Q_PROPERTY(QVariantList shortcutGroups READ shortcutGroups CONSTANT)
    Q_PROPERTY(QVariantList shortcutGestures READ shortcutGestures CONSTANT)

public:
    explicit WorkspaceCommandRouter(WorkspaceWindowModel& window, QObject* parent = nullptr);

    bool canCloseTab() const;
    bool canToggleSidebar() const;
    bool canToggleInspector() const;
    bool canEndComparison() const;
    int tabCount() const;
    static QVariantList shortcutGroups();
    static QVariantList shortcutGestures();
    // The card's columns at `width` points: lists of indexes into `shortcutGroups`.
    Q_INVOKABLE QVariantList shortcutColumns(double width) const;

    Q_INVOKABLE void importFiles();
    Q_INVOKABLE void showHome();
    // Sets the section directly (not counted as a return to it), then shows Home.
    Q_INVOKABLE void showSection(const QString& section);
    // The tab at `index` of the visible order (Home at 0); an index outside it does nothing.
    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void nextTab();
    Q_INVOKABLE void previousTab();
    Q_INVOKABLE void closeTab();
    Q_INVOKABLE void toggleSidebar();
    Q_INVOKABLE void toggleInspector();
    Q_INVOKABLE void newPatient();
    Q_INVOKABLE void showShortcuts();
    Q_INVOKABLE void endComparison();

signals:
    void availabilityChanged();

private:
    WorkspaceWindowModel& window_;
    nevo::Subscription windowSubscription_;
};
