/*
 * Translates menu, keyboard and QML calls into calls on the window's core workspace model, and
 * describes the command table as plain variant lists. The router keeps no state of its own about
 * tabs or panels: getters and commands read the core at the moment of the call. What applies to
 * the selected tab comes from selectedCase and commandAvailability, and a publication by the core
 * makes QML read those answers again. The window is held by reference, so it must outlive the
 * router's use.
 */
#include "workspace/ui/WorkspaceCommandRouter.h"

#include <QKeySequence>
#include <QVariantMap>

#include "commands/AppCommandTable.h"
#include "kit/ui/QtConversions.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/WorkspaceShellRules.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "kit/ui/ShortcutText.h"

namespace ws = nevo::workspace;

namespace {

// Maps the tab's kind to the case the availability rules take. There is no default label, so a
// compiler that checks enum switches can point out a new kind; until it gets a case, such a tab is
// treated as home.
ws::SelectedTabCase selectedCase(const ws::WorkspaceTab& tab) {
    switch (tab.kind) {
        case ws::WorkspaceTab::Case::home:
            return ws::SelectedTabCase::home;
        case ws::WorkspaceTab::Case::recording:
            return ws::SelectedTabCase::recording;
        case ws::WorkspaceTab::Case::selection:
            return ws::SelectedTabCase::selection;
        case ws::WorkspaceTab::Case::compare:
            return ws::SelectedTabCase::compare;
        case ws::WorkspaceTab::Case::page:
            return ws::SelectedTabCase::page;
    }
    return ws::SelectedTabCase::home;
}

}  // namespace

// The kind of publication is ignored, so availabilityChanged also fires when none of the answers
// differ; bindings simply read the same values again.
WorkspaceCommandRouter::WorkspaceCommandRouter(WorkspaceWindowModel& window, QObject* parent)
    : QObject(parent), window_(window) {
    windowSubscription_ =
        window_.core().subscribe([this](ws::WorkspacePublished) { emit availabilityChanged(); });
}

bool WorkspaceCommandRouter::canCloseTab() const {
    return ws::commandAvailability(selectedCase(window_.core().selectedTab())).closeTab;
}

bool WorkspaceCommandRouter::canToggleSidebar() const {
    return ws::commandAvailability(selectedCase(window_.core().selectedTab())).toggleSidebar;
}

bool WorkspaceCommandRouter::canToggleInspector() const {
    return ws::commandAvailability(selectedCase(window_.core().selectedTab())).toggleInspector;
}

bool WorkspaceCommandRouter::canEndComparison() const {
    return ws::commandAvailability(selectedCase(window_.core().selectedTab())).endComparison;
}

// Counts the same visible list that selectTab indexes, so Home is included.
int WorkspaceCommandRouter::tabCount() const {
    return static_cast<int>(window_.core().visibleTabs().size());
}

QVariantList WorkspaceCommandRouter::shortcutGroups() {
    QVariantList groups;
    for (const auto& group : nevo::app::shortcutCardGroups()) {
        QVariantList rows;
        for (const auto& row : group.rows) {
            QStringList keys;
            // A key with a range end becomes one string, not two entries: "Ctrl+1" with the end
            // "Ctrl+9" gives the native text of the first, " to ", then that of the second.
            for (const auto& key : row.keys)
                keys.append(key.rangeEnd.empty() ? nativeShortcutText(key.portable)
                                                 : nativeShortcutText(key.portable) + QStringLiteral(" to ") +
                                                       nativeShortcutText(key.rangeEnd));
            rows.append(QVariantMap{{QStringLiteral("action"), nevo::qt::text(row.action)},
                                    {QStringLiteral("keys"), keys}});
        }
        groups.append(QVariantMap{{QStringLiteral("title"), nevo::qt::text(group.title)},
                                  {QStringLiteral("rows"), rows}});
    }
    return groups;
}

// Gesture texts are shown as they stand, without the native shortcut conversion, and wrapped in a
// one-item list so that these rows have the same shape as those of shortcutGroups.
QVariantList WorkspaceCommandRouter::shortcutGestures() {
    QVariantList rows;
    for (const auto& gesture : nevo::app::shortcutCardGestures())
        rows.append(QVariantMap{{QStringLiteral("action"), nevo::qt::text(gesture.action)},
                                {QStringLiteral("keys"), QStringList{nevo::qt::text(gesture.gesture)}}});
    return rows;
}

QVariantList WorkspaceCommandRouter::shortcutColumns(double width) const {
    QVariantList columns;
    for (const auto& column : nevo::app::shortcutCardColumns(width)) {
        QVariantList indexes;
        for (const auto i : column) indexes.append(static_cast<int>(i));
        // The explicit QVariant keeps each column nested. Appending the list itself would pick the
        // overload that joins lists, turning columns 0, 2 and 1 into the flat list 0, 2, 1.
        columns.append(QVariant(indexes));
    }
    return columns;
}

void WorkspaceCommandRouter::importFiles() {
    window_.core().setImporterPresented(true);
}

void WorkspaceCommandRouter::showHome() {
    window_.core().selectTab(ws::WorkspaceTab::home());
}

// An unknown name returns before anything changes, so neither the section nor the selected tab
// moves. The section is set first, so it is already in place when Home is selected.
void WorkspaceCommandRouter::showSection(const QString& section) {
    const auto parsed = ws::homeSectionFromRaw(section.toStdString());
    if (!parsed) return;
    window_.core().setHomeSection(*parsed);
    window_.core().selectTab(ws::WorkspaceTab::home());
}

void WorkspaceCommandRouter::selectTab(int index) {
    auto& model = window_.core();
    const auto tabs = model.visibleTabs();
    // The bounds check and the lookup use the one copy of the list taken above, so the index
    // cannot refer to a different set of tabs.
    if (const auto at = ws::commandTabIndex(index, tabs.size())) model.selectTab(tabs[*at]);
}

void WorkspaceCommandRouter::nextTab() {
    window_.core().selectAdjacentTab(true);
}

void WorkspaceCommandRouter::previousTab() {
    window_.core().selectAdjacentTab(false);
}

// QML can invoke this whatever canCloseTab says, so the check is repeated here and a call that
// does not apply does nothing.
void WorkspaceCommandRouter::closeTab() {
    if (!canCloseTab()) return;
    window_.core().closeSelectedTab();
}

void WorkspaceCommandRouter::toggleSidebar() {
    if (!canToggleSidebar()) return;
    // The new value is the opposite of the core's current flag, so changes made elsewhere, such as
    // by the sidebar's width rule, are taken into account.
    window_.core().setSidebarVisible(!window_.core().isSidebarVisible());
}

void WorkspaceCommandRouter::toggleInspector() {
    if (!canToggleInspector()) return;
    window_.core().setInspectorVisible(!window_.core().isInspectorVisible());
}

// The library section and the Home tab are put in place before the request goes out, so whatever
// answers it finds them already current.
void WorkspaceCommandRouter::newPatient() {
    auto& model = window_.core();
    model.setHomeSection(ws::HomeSection::library);
    model.selectTab(ws::WorkspaceTab::home());
    model.requestNewPatient();
}

void WorkspaceCommandRouter::showShortcuts() {
    window_.core().setShowingShortcuts(true);
}

// The call below closes whichever tab is selected; only this check keeps the command from closing
// a tab that is not a comparison.
void WorkspaceCommandRouter::endComparison() {
    if (!canEndComparison()) return;
    window_.core().closeSelectedTab();
}

#include "moc_WorkspaceCommandRouter.cpp"
