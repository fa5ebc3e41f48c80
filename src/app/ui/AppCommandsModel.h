#pragma once

// The menu bar's model (`AppCommandsModel`): the command table of the window in front, read from
// its workspace (through a command router of its own) and the front viewer's commands, as a
// flat list of fixed length whose titles and enabling follow them; it carries out a chosen item
// by reading both again at that moment.

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "commands/AppCommandTable.h"
#include "viewer/ui/ViewerCommands.h"
#include "workspace/ui/WorkspaceCommandRouter.h"
#include "workspace/ui/WorkspaceWindowModel.h"

class AppCommandsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The window's workspace; null in a window without the workspace shell.
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
    // False while something covers the workspace (the welcome): its table is not published then.
    Q_PROPERTY(bool workspacePublished READ workspacePublished WRITE setWorkspacePublished NOTIFY
                   workspacePublishedChanged)
    // [{title, first, count}]: the menus in order, each a range of `items`.
    Q_PROPERTY(QVariantList menus READ menus CONSTANT)
    // [{menu, title, key (portable; empty for none and for plain keys, which the viewer takes),
    //   nativeKey (shown), isEnabled, isSubmenu, startsGroup, command, target}]: always the same
    //   length and order, so the menus are built once and only read their entries again.
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    // The length of `items`, and a count of its changes: a binding that reads one entry through
    // `entry(index)` beside `revision` is evaluated again at each change without converting the
    // whole list (a menu bar of many items reading `items[i]` each would convert it once each).
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(int revision READ revision NOTIFY itemsChanged)
    // [{title, recordingId (a QUuid), key (its text)}]: the "Compare Side by Side" submenu.
    Q_PROPERTY(QVariantList compareEntries READ compareEntries NOTIFY compareEntriesChanged)

public:
    explicit AppCommandsModel(QObject* parent = nullptr);

    WorkspaceWindowModel* workspace() const { return workspace_.data(); }
    void setWorkspace(WorkspaceWindowModel* workspace);
    bool workspacePublished() const { return workspacePublished_; }
    void setWorkspacePublished(bool published);

    QVariantList menus() const;
    QVariantList items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    int revision() const { return revision_; }
    // The entry at `index` of `items`; empty outside it.
    Q_INVOKABLE QVariantMap entry(int index) const;
    QVariantList compareEntries() const { return compareEntries_; }

    // What the window publishes now.
    nevo::app::AppCommandState state() const;

    // Chooses the item at `index` of `items`; false when it is off or its table is gone.
    Q_INVOKABLE bool trigger(int index);
    // Chooses an entry of the compare submenu.
    Q_INVOKABLE bool compareWith(const QUuid& recordingId);

    // The window's shortcuts of the table are made a turn after its first frame. Until then
    // (holdKeys(window) to releaseKeys()) a key of an enabled entry pressed in that window is
    // carried out here, so that a key pressed as the window appears is not lost.
    Q_INVOKABLE void holdKeys(QObject* window);
    Q_INVOKABLE void releaseKeys();

signals:
    void workspaceChanged();
    void workspacePublishedChanged();
    void itemsChanged();
    void compareEntriesChanged();
    void quitRequested();
    // "Check for Updates…": the updater answers it when there is one.
    void updateCheckRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followViewer();
    void refresh();
    void refreshCompareEntries();
    ViewerCommands* frontViewer() const;

    QPointer<WorkspaceWindowModel> workspace_;
    // The window whose keys are held until its shortcuts are made.
    QPointer<QObject> heldWindow_;
    QPointer<WorkspaceCommandRouter> router_;
    QPointer<ViewerCommands> viewer_;
    QMetaObject::Connection viewerConnection_;
    bool workspacePublished_ = true;
    std::vector<nevo::app::AppCommandItem> table_;
    QVariantList items_;
    int revision_ = 0;
    QVariantList compareEntries_;
};
