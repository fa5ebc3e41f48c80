/*
 * Keeps a flat menu table in step with the window's workspace and front viewer, and carries out
 * the entry chosen from it. Changes of availability or viewer lead to refresh(), which gathers
 * state(), builds the table and publishes it when it differs. An entry is identified by its index
 * alone, so menus(), items_ and trigger() depend on appCommandItems() giving the same order and
 * length for any state. Until the window's shortcuts exist, holdKeys() sends key presses through
 * an event filter to the same trigger() the menus use.
 */
#include "app/ui/AppCommandsModel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QUuid>
#include <QVariantMap>

#include "app/ImportMenuHandlers.h"
#include "kit/ui/QtConversions.h"
#include "viewer/ui/ViewerCommands.h"
#include "workspace/ui/WorkspaceCommandRouter.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "kit/ui/ShortcutText.h"

namespace app = nevo::app;

namespace {

// A key whose last part is a symbol typed with Shift ("Shift+Ctrl+?") as X's key mapper offers
// it to shortcuts: the Shift taken by the symbol ("Ctrl+?"). Empty for every other key.
QString keyAsDelivered(std::string_view key) {
    const QString portable = nevo::qt::text(key);
    // The search starts before the final character, so a key that is itself a plus is found:
    // "Shift+Ctrl++" has the symbol "+". In "Shift+Ctrl+?" the separator is at 10 and the symbol
    // is "?", which gives "Ctrl+?".
    const int last = portable.lastIndexOf(QLatin1Char('+'), portable.size() - 2);
    const QString symbol = portable.mid(last + 1);
    if (!portable.contains(QStringLiteral("Shift+")) || symbol.size() != 1 || symbol.at(0).isLetterOrNumber())
        return {};
    QString delivered = portable;
    return delivered.remove(QStringLiteral("Shift+"));
}

const char* targetName(app::AppCommandTarget target) {
    switch (target) {
        case app::AppCommandTarget::app:
            return "app";
        case app::AppCommandTarget::workspace:
            return "workspace";
        case app::AppCommandTarget::viewer:
            return "viewer";
    }
    return "";
}

}  // namespace

AppCommandsModel::AppCommandsModel(QObject* parent) : QObject(parent) {
    refresh();
}

void AppCommandsModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return;
    if (workspace_) disconnect(workspace_, nullptr, this, nullptr);
    // This router came from the old workspace. Deleting it also drops its connection and turns
    // router_ null, which it stays when no new workspace is given.
    delete router_.data();
    workspace_ = workspace;
    if (workspace_) {
        router_ = workspace_->makeCommandRouter(this);
        connect(router_, &WorkspaceCommandRouter::availabilityChanged, this, &AppCommandsModel::refresh);
        connect(workspace_, &WorkspaceWindowModel::menuViewerChanged, this, &AppCommandsModel::followViewer);
        connect(workspace_, &WorkspaceWindowModel::libraryRecordingsChanged, this,
                &AppCommandsModel::refreshCompareEntries);
        // The QPointer already reads null when destroyed arrives, so both calls see no workspace:
        // the viewer is let go, the table follows an empty state and the compare list empties.
        connect(workspace_, &QObject::destroyed, this, [this] {
            followViewer();
            refreshCompareEntries();
        });
    }
    followViewer();
    refreshCompareEntries();
    emit workspaceChanged();
}

void AppCommandsModel::setWorkspacePublished(bool published) {
    if (workspacePublished_ == published) return;
    workspacePublished_ = published;
    refresh();
    emit workspacePublishedChanged();
}

ViewerCommands* AppCommandsModel::frontViewer() const {
    // Makes state(), trigger() and compareWith() treat the viewer of a covered workspace as
    // absent.
    if (!workspace_ || !workspacePublished_) return nullptr;
    return qobject_cast<ViewerCommands*>(workspace_->menuViewer());
}

void AppCommandsModel::followViewer() {
    // Does not ask whether the workspace is published, so the viewer's connection is already in
    // place when the cover goes away; frontViewer() applies that condition.
    ViewerCommands* front = workspace_ ? qobject_cast<ViewerCommands*>(workspace_->menuViewer()) : nullptr;
    if (front != viewer_) {
        disconnect(viewerConnection_);
        viewer_ = front;
        if (front)
            viewerConnection_ =
                connect(front, &ViewerCommands::menuItemsChanged, this, &AppCommandsModel::refresh);
    }
    // Needed even when the viewer stays the same: setWorkspace() and the destroyed handler rely on
    // this call to rebuild the table.
    refresh();
}

app::AppCommandState AppCommandsModel::state() const {
    app::AppCommandState state;
    if (workspace_ && router_ && workspacePublished_) {
        nevo::app::WorkspaceCommandState ws;
        ws.availability.closeTab = router_->canCloseTab();
        ws.availability.toggleSidebar = router_->canToggleSidebar();
        ws.availability.toggleInspector = router_->canToggleInspector();
        ws.availability.endComparison = router_->canEndComparison();
        ws.tabCount = router_->tabCount();
        state.workspace = ws;
    }
    if (ViewerCommands* viewer = frontViewer()) state.viewer = viewer->flags();
    return state;
}

void AppCommandsModel::refresh() {
    auto table = app::appCommandItems(state());
    // An unchanged table raises no signal, which spares the bindings; the first call gets past
    // because table_ is still empty.
    if (!table_.empty() && table == table_) return;
    table_ = std::move(table);
    QVariantList list;
    int group = -1;
    app::AppMenu menu = app::AppMenu::file;
    for (const auto& item : table_) {
        // Must be worked out before menu and group move on to this item. Groups 0, 0, 1 within one
        // menu give false, false, true; the first item of a menu gives false, as the menu has just
        // changed or group is still -1.
        const bool startsGroup = item.menu == menu && group >= 0 && item.group != group;
        if (item.menu != menu) menu = item.menu;
        group = item.group;
        list.append(QVariantMap{
            {QStringLiteral("menu"), nevo::qt::text(app::appMenuTitle(item.menu))},
            {QStringLiteral("title"), nevo::qt::text(item.title)},
            // Plain keys belong to the viewer's focus scope; Ctrl+Q to the window's own Quit
            // shortcut, which no sheet or alert holds back.
            {QStringLiteral("key"),
             item.isPlainKey || item.command == "quit" ? QString() : nevo::qt::text(item.key)},
            {QStringLiteral("keyAsDelivered"),
             item.isPlainKey || item.command == "quit" ? QString() : keyAsDelivered(item.key)},
            {QStringLiteral("nativeKey"), item.key.empty() ? QString() : nativeShortcutText(item.key)},
            {QStringLiteral("isEnabled"), item.isEnabled},
            {QStringLiteral("isSubmenu"), item.isSubmenu},
            {QStringLiteral("startsGroup"), startsGroup},
            {QStringLiteral("command"), nevo::qt::text(item.command)},
            {QStringLiteral("target"), QString::fromLatin1(targetName(item.target))},
        });
    }
    items_ = list;
    // Raised before the signal, so a binding woken by it reads the new number and, through
    // entry(), the new list.
    ++revision_;
    emit itemsChanged();
}

QVariantMap AppCommandsModel::entry(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return {};
    return items_[index].toMap();
}

void AppCommandsModel::refreshCompareEntries() {
    QVariantList list;
    if (workspace_) {
        for (const auto& entry : app::appCompareEntries(workspace_->recordings()))
            list.append(QVariantMap{
                {QStringLiteral("title"), nevo::qt::text(entry.title)},
                {QStringLiteral("recordingId"), nevo::qt::quuid(entry.recordingID)},
                {QStringLiteral("key"), nevo::qt::quuid(entry.recordingID).toString(QUuid::WithoutBraces)}});
    }
    if (list == compareEntries_) return;
    compareEntries_ = list;
    emit compareEntriesChanged();
}

QVariantList AppCommandsModel::menus() const {
    QVariantList list;
    // An empty state will do because only the entries' menus matter here. The property is
    // CONSTANT, so these ranges must fit later tables too.
    const auto table = app::appCommandItems({});
    for (const auto menu : app::allAppMenus) {
        // One start and one count describe an unbroken run, so a menu's entries must lie together
        // in the table: entries 5, 6 and 7 give 5 and 3, and a menu without entries gives -1 and
        // 0.
        int first = -1, count = 0;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].menu != menu) continue;
            if (first < 0) first = static_cast<int>(i);
            ++count;
        }
        list.append(QVariantMap{{QStringLiteral("title"), nevo::qt::text(app::appMenuTitle(menu))},
                                {QStringLiteral("first"), first},
                                {QStringLiteral("count"), count}});
    }
    return list;
}

bool AppCommandsModel::trigger(int index) {
    // The tables as they are now, not as the menu last showed them.
    const auto table = app::appCommandItems(state());
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return false;
    // Refers into the local table, not table_, so it stays valid when the command leads to a
    // refresh() that replaces table_.
    const auto& item = table[static_cast<std::size_t>(index)];
    if (!item.isEnabled || item.isSubmenu) return false;
    const QString argument = nevo::qt::text(item.argument);
    switch (item.target) {
        case app::AppCommandTarget::app:
            if (item.command == "import") return app::ImportMenuHandlers::runImport();
            if (item.command == "quit") emit quitRequested();
            if (item.command == "checkForUpdates") emit updateCheckRequested();
            return true;
        case app::AppCommandTarget::workspace:
            if (!router_) return false;
            if (item.command == "showSection") {
                router_->showSection(argument);
            } else if (item.command == "selectTab") {
                router_->selectTab(argument.toInt());
            } else {
                // Other commands are looked up by name among the router's invokable methods that
                // need no argument. An unknown name gives false, so renaming such a method without
                // its table entry shows only at run time.
                return QMetaObject::invokeMethod(router_, item.command.c_str());
            }
            return true;
        case app::AppCommandTarget::viewer: {
            ViewerCommands* viewer = frontViewer();
            if (!viewer) return false;
            // Without an argument the viewer gets an invalid QVariant, which keeps "none" distinct
            // from the number 0.
            const QVariant value = argument.isEmpty() ? QVariant() : QVariant(argument.toLongLong());
            return viewer->run(nevo::qt::text(item.command), value);
        }
    }
    return false;
}

bool AppCommandsModel::compareWith(const QUuid& recordingId) {
    const auto flags = state().viewer;
    ViewerCommands* viewer = frontViewer();
    // The viewer may have changed since the submenu was filled, so its flags are read again before
    // it gets the id.
    if (!viewer || !nevo::viewerMenuCompareEnabled(flags)) return false;
    return viewer->run(QStringLiteral("compareWith"), recordingId);
}

void AppCommandsModel::holdKeys(QObject* window) {
    // One window is held at a time; passing null therefore just ends the holding.
    releaseKeys();
    if (!window) return;
    heldWindow_ = window;
    window->installEventFilter(this);
}

void AppCommandsModel::releaseKeys() {
    if (heldWindow_) heldWindow_->removeEventFilter(this);
    heldWindow_ = nullptr;
}

bool AppCommandsModel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != heldWindow_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    // The keys the shortcuts will hold: the entry's key and the key as the keyboard delivers it.
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const QVariantMap entry = items_.at(i).toMap();
        if (!entry.value(QStringLiteral("isEnabled")).toBool()) continue;
        for (const auto* name : {"key", "keyAsDelivered"}) {
            const QString key = entry.value(QLatin1String(name)).toString();
            // Parsed as portable text, the form refresh() stored. Plain keys and quit have empty
            // texts there, so their presses go on to the window.
            if (key.isEmpty() || QKeySequence(key, QKeySequence::PortableText) != pressed) continue;
            // trigger() decides anew whether the entry is on, and the press is consumed whatever
            // it answers. It may lead to a new items_, so the loop ends here.
            trigger(static_cast<int>(i));
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_AppCommandsModel.cpp"
