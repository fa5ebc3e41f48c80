/*
 * Keeps a flat list of titled rows in step with the core's visible tabs. A publication by the core
 * or a change of the library's recordings leads to refresh, which computes the rows afresh and
 * lets list_rows::sync bring the stored ones into line. Measured widths take a separate path
 * through widthRule_ to the core's sidebar flag.
 */
#include "workspace/ui/WorkspaceSidebarModel.h"

#include "kit/ui/ListRowSync.h"
#include "kit/ui/QtConversions.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/WorkspaceTabFaces.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ws = nevo::workspace;
using nevo::qt::text;

// Titles are built from recording names, so a library change must refresh the rows even if no tab
// changed. The last call fills the list for the tabs that are already open.
WorkspaceSidebarModel::WorkspaceSidebarModel(WorkspaceWindowModel& window, QObject* parent)
    : QAbstractListModel(parent), window_(window) {
    windowSubscription_ = window_.core().subscribe([this](ws::WorkspacePublished) { refresh(); });
    connect(&window_, &WorkspaceWindowModel::libraryRecordingsChanged, this, &WorkspaceSidebarModel::refresh);
    refresh();
}

std::vector<WorkspaceSidebarModel::Row> WorkspaceSidebarModel::computeRows() const {
    std::vector<Row> rows;
    const auto& model = window_.core();
    const auto& recordings = window_.recordings();
    using Case = ws::WorkspaceTab::Case;
    for (const auto& tab : model.visibleTabs()) {
        // Stays empty for Home, for a tab whose record is not found and for a recording without a
        // name in the library; such tabs get no row.
        std::optional<std::string> title;
        switch (tab.kind) {
            case Case::home:
                break;
            case Case::recording:
                title = ws::libraryRecordingName(recordings, tab.id);
                break;
            case Case::selection:
                if (const auto* record = model.selectionTab(tab.id)) {
                    title =
                        ws::selectionSidebarTitle(ws::libraryRecordingName(recordings, record->recordingID),
                                                  record->cleanedTitle, record->traceIDs.size());
                }
                break;
            case Case::compare:
                if (const auto* record = model.compareTab(tab.id)) {
                    title = ws::compareSidebarTitle(
                        ws::libraryRecordingName(recordings, record->leftRecordingID),
                        ws::libraryRecordingName(recordings, record->rightRecordingID));
                }
                break;
            case Case::page:
                if (const auto* record = model.pageTab(tab.id)) {
                    // A page need not belong to a recording; the name is then passed on empty and
                    // the title is still made.
                    std::optional<std::string> name;
                    if (record->recordingID)
                        name = ws::libraryRecordingName(recordings, *record->recordingID);
                    title = ws::pageSidebarTitle(record->kind.shortTitle(), name);
                }
                break;
        }
        if (title) rows.push_back({text(*title), text(tab.key())});
    }
    return rows;
}

void WorkspaceSidebarModel::refresh() {
    list_rows::ModelNotices<WorkspaceSidebarModel> notices(*this);
    // Rows are matched by tab key, so a renamed recording is the same row with a new title and not
    // another row.
    list_rows::sync(notices, rows_, computeRows(), [](const Row& row) { return row.key; });
    // Emitted even when no row changed, because libraryDetail depends on this signal too and the
    // library's size can change without touching a row.
    emit rowsChanged();
}

// Rows have no children, so a valid parent reports 0, as Qt expects of a list model.
int WorkspaceSidebarModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant WorkspaceSidebarModel::data(const QModelIndex& index, int role) const {
    // An index kept from before a removal may point past the end; it gets an empty value and never
    // reaches the vector.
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
    return text(ws::librarySidebarDetail(window_.recordings().size()));
}

void WorkspaceSidebarModel::measureWidth(double width) {
    // No value from the rule means the flag is left alone, so a sidebar toggled by hand stays as
    // it is until the rule next gives an answer.
    if (const auto visible = widthRule_.measure(width)) window_.core().setSidebarVisible(*visible);
}

#include "moc_WorkspaceSidebarModel.cpp"
