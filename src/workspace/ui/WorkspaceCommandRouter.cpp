#include "workspace/ui/WorkspaceCommandRouter.h"

#include <QKeySequence>
#include <QVariantMap>

#include "app/AppModel.h"
#include "app/ui/AppModelObject.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/WorkspaceShellRules.h"
#include "workspace/ui/ShellModelLinks.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ws = nevo::workspace;

namespace {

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

WorkspaceCommandRouter::WorkspaceCommandRouter(QObject* parent) : QObject(parent) {}

QObject* WorkspaceCommandRouter::workspace() const {
    return workspace_.data();
}

void WorkspaceCommandRouter::setWorkspace(QObject* workspace) {
    auto* window = qobject_cast<WorkspaceWindowModel*>(workspace);
    if (window == workspace_) return;
    workspace_ = window;
    connectModels();
    emit workspaceChanged();
    emit availabilityChanged();
}

QObject* WorkspaceCommandRouter::appModel() const {
    return app_.data();
}

void WorkspaceCommandRouter::setAppModel(QObject* appModel) {
    auto* app = qobject_cast<AppModelObject*>(appModel);
    if (app == app_) return;
    app_ = app;
    connectModels();
    emit appModelChanged();
}

void WorkspaceCommandRouter::connectModels() {
    shell_links::dropConnections(connections_);
    if (workspace_) {
        connections_ += shell_links::followChanges(workspace_, this, "availabilityChanged()");
    }
    if (app_) {
        recordingIDs_.clear();
        for (const auto& recording : app_->model().recordings()) {
            recordingIDs_.append(QString::fromStdString(recording.id.text()));
        }
        connections_ += connect(app_, &AppModelObject::recordingsChanged, this,
                                &WorkspaceCommandRouter::recordingsChanged);
        connections_ += connect(app_, &AppModelObject::recordingToPresentChanged, this,
                                &WorkspaceCommandRouter::recordingToPresentChanged);
        connections_ += connect(app_, &AppModelObject::importPickerRequestChanged, this, [this] {
            if (auto* model = shell_links::workspaceModel(workspace_)) model->setImporterPresented(true);
        });
    }
}

// The list of recording ids changed (not merely a recording's fields): close every tab whose
// recording left the library.
void WorkspaceCommandRouter::recordingsChanged() {
    if (!app_) return;
    QStringList ids;
    for (const auto& recording : app_->model().recordings()) {
        ids.append(QString::fromStdString(recording.id.text()));
    }
    if (ids == recordingIDs_) return;
    recordingIDs_ = ids;
    if (auto* model = shell_links::workspaceModel(workspace_)) model->pruneTabs(app_->model().recordings());
}

// The application asks to present a recording: highlight it in the library, not in a tab.
void WorkspaceCommandRouter::recordingToPresentChanged() {
    if (!app_) return;
    const auto id = app_->model().recordingToPresent();
    if (!id) return;
    auto* model = shell_links::workspaceModel(workspace_);
    if (!model) return;
    model->setSelectedRecordingID(*id);
    model->setHomeSection(ws::HomeSection::library);
    model->selectTab(ws::WorkspaceTab::home());
    app_->setRecordingToPresent(QString());
}

bool WorkspaceCommandRouter::canCloseTab() const {
    auto* model = shell_links::workspaceModel(workspace_);
    return model && ws::commandAvailability(selectedCase(model->selectedTab())).closeTab;
}

bool WorkspaceCommandRouter::canToggleSidebar() const {
    auto* model = shell_links::workspaceModel(workspace_);
    return model && ws::commandAvailability(selectedCase(model->selectedTab())).toggleSidebar;
}

bool WorkspaceCommandRouter::canToggleInspector() const {
    auto* model = shell_links::workspaceModel(workspace_);
    return model && ws::commandAvailability(selectedCase(model->selectedTab())).toggleInspector;
}

bool WorkspaceCommandRouter::canEndComparison() const {
    auto* model = shell_links::workspaceModel(workspace_);
    return model && ws::commandAvailability(selectedCase(model->selectedTab())).endComparison;
}

int WorkspaceCommandRouter::tabCount() const {
    auto* model = shell_links::workspaceModel(workspace_);
    return model ? static_cast<int>(model->visibleTabs().size()) : 0;
}

QVariantList WorkspaceCommandRouter::commandList() const {
    struct Command {
        const char* title;
        const char* keys;
    };
    static const Command commands[] = {
        {"Import…", "Ctrl+O"},
        {"Show or Hide Sidebar", "Meta+Ctrl+S"},
        {"Show or Hide Inspector", "Alt+Ctrl+I"},
        {"Home", "Ctrl+1"},
        {"Library", "Shift+Ctrl+L"},
        {"Next Tab", "Ctrl+Tab"},
        {"Previous Tab", "Ctrl+Shift+Tab"},
        {"New Subject", "Alt+Ctrl+N"},
        {"Close Tab", "Ctrl+W"},
        {"Keyboard Shortcuts", "Ctrl+/"},
    };
    QVariantList list;
    for (const auto& command : commands) {
        list.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(command.title)},
                                {QStringLiteral("keys"),
                                 QKeySequence(QString::fromLatin1(command.keys), QKeySequence::PortableText)
                                     .toString(QKeySequence::NativeText)},
                                {QStringLiteral("portable"), QString::fromLatin1(command.keys)}});
    }
    return list;
}

void WorkspaceCommandRouter::importFiles() {
    if (auto* model = shell_links::workspaceModel(workspace_)) model->setImporterPresented(true);
}

void WorkspaceCommandRouter::showHome() {
    if (auto* model = shell_links::workspaceModel(workspace_)) model->selectTab(ws::WorkspaceTab::home());
}

void WorkspaceCommandRouter::showSection(const QString& section) {
    auto* model = shell_links::workspaceModel(workspace_);
    const auto parsed = ws::homeSectionFromRaw(section.toStdString());
    if (!model || !parsed) return;
    model->setHomeSection(*parsed);
    model->selectTab(ws::WorkspaceTab::home());
}

void WorkspaceCommandRouter::selectTab(int index) {
    auto* model = shell_links::workspaceModel(workspace_);
    if (!model) return;
    const auto tabs = model->visibleTabs();
    if (const auto at = ws::commandTabIndex(index, tabs.size())) model->selectTab(tabs[*at]);
}

void WorkspaceCommandRouter::nextTab() {
    if (auto* model = shell_links::workspaceModel(workspace_)) model->selectAdjacentTab(true);
}

void WorkspaceCommandRouter::previousTab() {
    if (auto* model = shell_links::workspaceModel(workspace_)) model->selectAdjacentTab(false);
}

void WorkspaceCommandRouter::closeTab() {
    if (!canCloseTab()) return;
    shell_links::workspaceModel(workspace_)->closeSelectedTab();
}

void WorkspaceCommandRouter::toggleSidebar() {
    if (!canToggleSidebar()) return;
    auto* model = shell_links::workspaceModel(workspace_);
    model->setSidebarVisible(!model->isSidebarVisible());
}

void WorkspaceCommandRouter::toggleInspector() {
    if (!canToggleInspector()) return;
    auto* model = shell_links::workspaceModel(workspace_);
    model->setInspectorVisible(!model->isInspectorVisible());
}

void WorkspaceCommandRouter::newPatient() {
    auto* model = shell_links::workspaceModel(workspace_);
    if (!model) return;
    model->setHomeSection(ws::HomeSection::library);
    model->selectTab(ws::WorkspaceTab::home());
    model->requestNewPatient();
}

void WorkspaceCommandRouter::showShortcuts() {
    if (auto* model = shell_links::workspaceModel(workspace_)) model->setShowingShortcuts(true);
}

void WorkspaceCommandRouter::endComparison() {
    if (!canEndComparison()) return;
    shell_links::workspaceModel(workspace_)->closeSelectedTab();
}
