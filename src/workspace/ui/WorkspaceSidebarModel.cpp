#include "workspace/ui/WorkspaceSidebarModel.h"

#include "app/AppModel.h"
#include "app/ui/AppModelObject.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/ui/ShellModelLinks.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ws = nevo::workspace;

WorkspaceSidebarModel::WorkspaceSidebarModel(QObject* parent) : QAbstractListModel(parent) {}

QObject* WorkspaceSidebarModel::workspace() const {
    return workspace_.data();
}

void WorkspaceSidebarModel::setWorkspace(QObject* workspace) {
    auto* window = qobject_cast<WorkspaceWindowModel*>(workspace);
    if (window == workspace_) return;
    workspace_ = window;
    widthRule_ = {};
    connectModels();
    emit workspaceChanged();
}

QObject* WorkspaceSidebarModel::appModel() const {
    return app_.data();
}

void WorkspaceSidebarModel::setAppModel(QObject* appModel) {
    auto* app = qobject_cast<AppModelObject*>(appModel);
    if (app == app_) return;
    app_ = app;
    connectModels();
    emit appModelChanged();
}

void WorkspaceSidebarModel::connectModels() {
    shell_links::dropConnections(connections_);
    connections_ += shell_links::followChanges(workspace_, this, "refresh()");
    if (app_)
        connections_ +=
            connect(app_, &AppModelObject::recordingsChanged, this, &WorkspaceSidebarModel::refresh);
    refresh();
}

std::vector<WorkspaceSidebarModel::Row> WorkspaceSidebarModel::computeRows() const {
    std::vector<Row> rows;
    const auto* model = shell_links::workspaceModel(workspace_);
    if (!model) return rows;
    const auto* app = shell_links::appModel(app_);
    using Case = ws::WorkspaceTab::Case;
    for (const auto& tab : model->visibleTabs()) {
        std::optional<std::string> title;
        switch (tab.kind) {
            case Case::home:
                break;
            case Case::recording:
                title = shell_links::recordingName(app, tab.id);
                break;
            case Case::selection:
                if (const auto* record = model->selectionTab(tab.id)) {
                    title = ws::selectionSidebarTitle(shell_links::recordingName(app, record->recordingID),
                                                      record->cleanedTitle, record->traceIDs.size());
                }
                break;
            case Case::compare:
                if (const auto* record = model->compareTab(tab.id)) {
                    title =
                        ws::compareSidebarTitle(shell_links::recordingName(app, record->leftRecordingID),
                                                shell_links::recordingName(app, record->rightRecordingID));
                }
                break;
            case Case::page:
                if (const auto* record = model->pageTab(tab.id)) {
                    std::optional<std::string> name;
                    if (record->recordingID) name = shell_links::recordingName(app, *record->recordingID);
                    title = ws::pageSidebarTitle(record->kind.shortTitle(), name);
                }
                break;
        }
        if (title) rows.push_back({QString::fromStdString(*title), QString::fromStdString(tab.key())});
    }
    return rows;
}

void WorkspaceSidebarModel::refresh() {
    auto rows = computeRows();
    if (rows != rows_) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    emit rowsChanged();
}

int WorkspaceSidebarModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant WorkspaceSidebarModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == TitleRole) return row.title;
    if (role == TabKeyRole) return row.key;
    return {};
}

QHash<int, QByteArray> WorkspaceSidebarModel::roleNames() const {
    return {{TitleRole, "title"}, {TabKeyRole, "tabKey"}};
}

QString WorkspaceSidebarModel::libraryDetail() const {
    const auto* app = shell_links::appModel(app_);
    const auto detail = ws::librarySidebarDetail(app ? app->recordings().size() : 0);
    return detail ? QString::fromStdString(*detail) : QString();
}

void WorkspaceSidebarModel::measureWidth(double width) {
    auto* model = shell_links::workspaceModel(workspace_);
    if (!model) return;
    if (const auto visible = widthRule_.measure(width)) model->setSidebarVisible(*visible);
}
