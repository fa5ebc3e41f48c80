#include "workspace/ui/WorkspaceTabBarModel.h"

#include <algorithm>

#include "app/AppModel.h"
#include "app/ui/AppModelObject.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/WorkspaceShellMenus.h"
#include "workspace/WorkspaceShellRules.h"
#include "workspace/WorkspaceTabFaces.h"
#include "kit/ui/ListRowSync.h"
#include "workspace/ui/ShellModelLinks.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "kit/ui/QtConversions.h"

namespace ws = nevo::workspace;

namespace {

using nevo::qt::text;

const char* caseName(ws::WorkspaceTab::Case kind) {
    switch (kind) {
        case ws::WorkspaceTab::Case::home:
            return "home";
        case ws::WorkspaceTab::Case::recording:
            return "recording";
        case ws::WorkspaceTab::Case::selection:
            return "selection";
        case ws::WorkspaceTab::Case::compare:
            return "compare";
        case ws::WorkspaceTab::Case::page:
            return "page";
    }
    return "home";
}

template <class T>
std::size_t indexOf(const std::vector<T>& list, const nevo::Uuid& id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) return i;
    }
    return list.size();
}

QVariantList recordingChoices(const std::vector<nevo::Recording>& recordings) {
    QVariantList list;
    for (const auto& recording : recordings) {
        list.append(QVariantMap{{QStringLiteral("id"), text(recording.id.text())},
                                {QStringLiteral("displayName"), text(recording.displayName)}});
    }
    return list;
}

}  // namespace

WorkspaceTabBarModel::WorkspaceTabBarModel(QObject* parent) : QAbstractListModel(parent) {}

QObject* WorkspaceTabBarModel::workspace() const {
    return workspace_.data();
}

void WorkspaceTabBarModel::setWorkspace(QObject* workspace) {
    auto* window = qobject_cast<WorkspaceWindowModel*>(workspace);
    if (window == workspace_) return;
    workspace_ = window;
    connectModels();
    emit workspaceChanged();
}

QObject* WorkspaceTabBarModel::appModel() const {
    return app_.data();
}

void WorkspaceTabBarModel::setAppModel(QObject* appModel) {
    auto* app = qobject_cast<AppModelObject*>(appModel);
    if (app == app_) return;
    app_ = app;
    connectModels();
    emit appModelChanged();
}

void WorkspaceTabBarModel::connectModels() {
    shell_links::dropConnections(connections_);
    connections_ += shell_links::followChanges(workspace_, this, "refresh()");
    if (app_)
        connections_ +=
            connect(app_, &AppModelObject::recordingsChanged, this, &WorkspaceTabBarModel::refresh);
    refresh();
}

const std::vector<nevo::Recording>& WorkspaceTabBarModel::recordings() const {
    if (const auto* app = shell_links::appModel(app_)) return app->recordings();
    static const std::vector<nevo::Recording> none;
    return workspace_ ? workspace_->recordings() : none;
}

std::vector<WorkspaceTabBarModel::Row> WorkspaceTabBarModel::computeRows() const {
    std::vector<Row> rows;
    const auto* model = shell_links::workspaceModel(workspace_);
    if (!model) return rows;
    const auto& recordings = this->recordings();
    for (const auto& tab : model->visibleTabs()) {
        if (tab.isHome()) continue;
        const auto texts = ws::workspaceTabFace(*model, tab, recordings);
        if (!texts) continue;
        Row row;
        row.key = text(tab.key());
        row.title = text(texts->title);
        row.suffix = text(texts->suffix);
        row.hoverText = text(texts->hoverText);
        row.systemImage = text(texts->systemImage);
        row.identifier = text(texts->identifier);
        row.kind = QString::fromLatin1(caseName(tab.kind));
        row.isPinned = model->isPinned(tab);
        row.isTemporary = texts->isTemporary;
        row.suffixCanShrink = texts->suffixCanShrink;
        row.isWide = texts->isWide;
        row.isSelected = tab == model->selectedTab();
        row.canMoveLeft = model->canMoveTab(tab, -1);
        row.canMoveRight = model->canMoveTab(tab, 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

void WorkspaceTabBarModel::refresh() {
    list_rows::ModelNotices<WorkspaceTabBarModel> notices(*this);
    list_rows::sync(notices, rows_, computeRows(), [](const Row& row) { return row.key; });
    ++revision_;
    emit tabsChanged();
}

int WorkspaceTabBarModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant WorkspaceTabBarModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case TabKeyRole:
            return row.key;
        case TitleRole:
            return row.title;
        case SuffixRole:
            return row.suffix;
        case HoverTextRole:
            return row.hoverText;
        case SystemImageRole:
            return row.systemImage;
        case IdentifierRole:
            return row.identifier;
        case IsPinnedRole:
            return row.isPinned;
        case IsTemporaryRole:
            return row.isTemporary;
        case SuffixCanShrinkRole:
            return row.suffixCanShrink;
        case IsWideRole:
            return row.isWide;
        case HasCloseRole:
            return true;
        case IsSelectedRole:
            return row.isSelected;
        case KindRole:
            return row.kind;
        case CanMoveLeftRole:
            return row.canMoveLeft;
        case CanMoveRightRole:
            return row.canMoveRight;
        default:
            return {};
    }
}

QHash<int, QByteArray> WorkspaceTabBarModel::roleNames() const {
    return {{TabKeyRole, "tabKey"},
            {TitleRole, "title"},
            {SuffixRole, "suffix"},
            {HoverTextRole, "hoverText"},
            {SystemImageRole, "systemImage"},
            {IdentifierRole, "identifier"},
            {IsPinnedRole, "isPinned"},
            {IsTemporaryRole, "isTemporary"},
            {SuffixCanShrinkRole, "suffixCanShrink"},
            {IsWideRole, "isWide"},
            {HasCloseRole, "hasClose"},
            {IsSelectedRole, "isSelected"},
            {KindRole, "kind"},
            {CanMoveLeftRole, "canMoveLeft"},
            {CanMoveRightRole, "canMoveRight"}};
}

int WorkspaceTabBarModel::pinnedCount() const {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return row.isPinned; }));
}

int WorkspaceTabBarModel::unpinnedCount() const {
    return count() - pinnedCount();
}

QString WorkspaceTabBarModel::selectedKey() const {
    const auto* model = shell_links::workspaceModel(workspace_);
    return model ? text(model->selectedTab().key()) : QStringLiteral("home");
}

QVariantList WorkspaceTabBarModel::unopenedRecordings() const {
    const auto* model = shell_links::workspaceModel(workspace_);
    if (!model) return {};
    return recordingChoices(ws::newTabMenuRecordings(recordings(), model->openRecordingIDs()));
}

void WorkspaceTabBarModel::select(const QString& key) {
    auto* model = shell_links::workspaceModel(workspace_);
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    if (model && tab) model->selectTab(*tab);
}

void WorkspaceTabBarModel::close(const QString& key) {
    auto* model = shell_links::workspaceModel(workspace_);
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    if (!model || !tab) return;
    using Case = ws::WorkspaceTab::Case;
    switch (tab->kind) {
        case Case::home:
            return;
        case Case::recording:
            model->closeRecordingTab(tab->id);
            return;
        case Case::selection:
            model->closeSelectionTab(tab->id);
            return;
        case Case::compare:
            model->closeComparison(tab->id);
            return;
        case Case::page:
            model->closePageTab(tab->id);
            return;
    }
}

void WorkspaceTabBarModel::togglePin(const QString& key) {
    auto* model = shell_links::workspaceModel(workspace_);
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    if (!model || !tab) return;
    if (model->isPinned(*tab)) {
        model->unpinTab(*tab);
    } else {
        model->pinTab(*tab);
    }
}

void WorkspaceTabBarModel::moveBy(const QString& key, int offset) {
    auto* model = shell_links::workspaceModel(workspace_);
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    if (model && tab) model->moveTabBy(*tab, offset);
}

void WorkspaceTabBarModel::openRecording(const QString& recordingID) {
    auto* model = shell_links::workspaceModel(workspace_);
    const auto id = nevo::Uuid::parse(recordingID.toStdString());
    if (model && id) model->openRecordingTab(*id);
}

void WorkspaceTabBarModel::compare(const QString& key, const QString& rightID) {
    auto* model = shell_links::workspaceModel(workspace_);
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    if (!model || !tab || tab->kind != ws::WorkspaceTab::Case::recording) return;
    const auto right =
        rightID.isEmpty() ? std::optional<nevo::Uuid>(tab->id) : nevo::Uuid::parse(rightID.toStdString());
    if (!right) return;
    const auto source = model->session(tab->id);
    model->openComparisonTab(tab->id, *right, source.get());
}

QVariantList WorkspaceTabBarModel::comparisonCandidates(const QString& key) const {
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    if (!tab || tab->kind != ws::WorkspaceTab::Case::recording) return {};
    return recordingChoices(ws::compareMenuRecordings(recordings(), tab->id));
}

QVariantMap WorkspaceTabBarModel::contentFor(const QString& key, int) const {
    const auto* model = shell_links::workspaceModel(workspace_);
    const auto* app = shell_links::appModel(app_);
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    const QVariantMap unavailable{
        {QStringLiteral("available"), false},
        {QStringLiteral("title"), QStringLiteral("Recording unavailable")},
        {QStringLiteral("subtitle"), QString()},
        {QStringLiteral("systemImage"), QStringLiteral("exclamationmark.triangle")}};
    if (!model || !tab) return unavailable;
    auto find = [&](const nevo::Uuid& id) -> const nevo::Recording* {
        for (const auto& recording : recordings()) {
            if (recording.id == id) return &recording;
        }
        return nullptr;
    };
    auto facts = [](const nevo::Recording& recording) {
        const auto minutes = static_cast<long long>(recording.durationSeconds) / 60;
        const auto seconds = static_cast<long long>(recording.durationSeconds) % 60;
        return QStringLiteral("%1 channels · %2:%3")
            .arg(recording.channelCount)
            .arg(minutes)
            .arg(seconds, 2, 10, QLatin1Char('0'));
    };
    using Case = ws::WorkspaceTab::Case;
    if (tab->kind == Case::recording) {
        const auto* recording = find(tab->id);
        if (!recording) return unavailable;
        return {{QStringLiteral("available"), true},
                {QStringLiteral("title"), text(recording->displayName)},
                {QStringLiteral("subtitle"), facts(*recording)},
                {QStringLiteral("systemImage"), QStringLiteral("waveform.path.ecg")}};
    }
    if (tab->kind == Case::selection) {
        const auto* record = model->selectionTab(tab->id);
        const auto* recording = record ? find(record->recordingID) : nullptr;
        if (!recording) return unavailable;
        return {{QStringLiteral("available"), true},
                {QStringLiteral("title"), text(recording->displayName)},
                {QStringLiteral("subtitle"),
                 text(ws::selectionSuffix(record->cleanedTitle, record->traceIDs.size()).substr(2))},
                {QStringLiteral("systemImage"), record->cleanedRunID ? QStringLiteral("wand.and.stars")
                                                                     : QStringLiteral("rectangle.stack")}};
    }
    if (tab->kind == Case::compare) {
        const auto* record = model->compareTab(tab->id);
        if (!record)
            return {{QStringLiteral("available"), false},
                    {QStringLiteral("title"), QString()},
                    {QStringLiteral("subtitle"), QString()},
                    {QStringLiteral("systemImage"), QString()}};
        return {{QStringLiteral("available"), true},
                {QStringLiteral("title"),
                 text(ws::compareSidebarTitle(shell_links::recordingName(app, record->leftRecordingID),
                                              shell_links::recordingName(app, record->rightRecordingID)))},
                {QStringLiteral("subtitle"), QString()},
                {QStringLiteral("systemImage"), QStringLiteral("rectangle.split.2x1")}};
    }
    return unavailable;
}
