/*
 * Keeps a Qt list of the open tabs, Home left out, in step with the window's core model, and turns
 * calls that carry a tab key back into operations on that core. A core publication or a library
 * change leads to a refresh, which computes the rows afresh, lets the row sync turn the
 * differences into notices for the views, rebuilds the new-tab menu's choices and then emits one
 * change signal. The operations do not touch the rows: they change the core, and the rows follow
 * when the core publishes.
 */
#include "workspace/ui/WorkspaceTabBarModel.h"

#include <algorithm>

#include "workspace/WorkspaceModel.h"
#include "workspace/WorkspaceShellMenus.h"
#include "workspace/WorkspaceShellRules.h"
#include "workspace/WorkspaceTabFaces.h"
#include "kit/ui/ListRowSync.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "kit/ui/QtConversions.h"

namespace ws = nevo::workspace;

namespace {

using nevo::qt::text;

// The words QML gets from the `kind` role. The switch has no default, so a compiler that warns
// about unhandled enumerators points here when a case is added; the last return covers a value
// outside them.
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

std::vector<RecordingChoice> recordingChoices(const std::vector<nevo::Recording>& recordings) {
    std::vector<RecordingChoice> list;
    for (const auto& recording : recordings)
        list.push_back({nevo::qt::quuid(recording.id), text(recording.displayName)});
    return list;
}

// The id is under `id` here, while the new-tab menu's list offers it as the role `recordingId`;
// delegates cannot be shared between the two without minding this.
QVariantList choiceList(const std::vector<RecordingChoice>& choices) {
    QVariantList list;
    for (const auto& choice : choices)
        list.append(QVariantMap{{QStringLiteral("id"), choice.id},
                                {QStringLiteral("displayName"), choice.displayName}});
    return list;
}

}  // namespace

WorkspaceTabBarModel::WorkspaceTabBarModel(WorkspaceWindowModel& window, QObject* parent)
    : QAbstractListModel(parent),
      window_(window),
      unopened_(
          {{"recordingId", [](const RecordingChoice& c) { return QVariant(c.id); }},
           {"displayName", [](const RecordingChoice& c) { return QVariant(c.displayName); }}},
          [](const RecordingChoice& c) { return c.id.toString(); }, this) {
    // What was published is ignored: selection, pins and order all show in the rows, so a
    // publication of whichever property leads to a full refresh.
    windowSubscription_ = window_.core().subscribe([this](ws::WorkspacePublished) { refresh(); });
    // Titles are made from the library's recordings, so a rename has to refresh the rows even when
    // no tab was opened, moved or closed.
    connect(&window_, &WorkspaceWindowModel::libraryRecordingsChanged, this, &WorkspaceTabBarModel::refresh);
    refresh();
}

const std::vector<nevo::Recording>& WorkspaceTabBarModel::recordings() const {
    return window_.recordings();
}

// Reads the core and the library and changes neither; `refresh` compares the result with the rows
// the views know.
std::vector<WorkspaceTabBarModel::Row> WorkspaceTabBarModel::computeRows() const {
    std::vector<Row> rows;
    const auto* model = &window_.core();
    const auto& recordings = this->recordings();
    for (const auto& tab : model->visibleTabs()) {
        // Home gets no row, so a row number must not be used as an index into `visibleTabs`.
        if (tab.isHome()) continue;
        const auto texts = ws::workspaceTabFace(*model, tab, recordings);
        // A tab for which no face can be made is left out too, so `count` can be lower than the
        // number of open tabs.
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
        // While Home is selected, no row has this set.
        row.isSelected = tab == model->selectedTab();
        // Both flags depend on the neighbours as well, so a move of one tab can change them in the
        // rows of others; recomputing just the moved row would leave those stale.
        row.canMoveLeft = model->canMoveTab(tab, -1);
        row.canMoveRight = model->canMoveTab(tab, 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The order of steps matters: the rows and the menu list are brought up to date before the signal
// goes out, so a binding that rereads `count` or `pinnedCount` in answer to it sees the new state.
void WorkspaceTabBarModel::refresh() {
    list_rows::ModelNotices<WorkspaceTabBarModel> notices(*this);
    // Rows are matched by tab key, and `rows_` is edited in place with a notice to the views for
    // the changes. Assigning to `rows_` directly would leave attached views with indexes into the
    // old list.
    list_rows::sync(notices, rows_, computeRows(), [](const Row& row) { return row.key; });
    // The choices depend on the library and on which recordings are open, so they are rebuilt for
    // both triggers of a refresh.
    unopened_.setRows(
        recordingChoices(ws::newTabMenuRecordings(recordings(), window_.core().openRecordingIDs())));
    // Goes up even when no row changed. `contentFor` reads the core and the library, not the rows,
    // and a binding that passes this number to it is evaluated again when the number moves.
    ++revision_;
    emit tabsChanged();
}

// A valid parent is a row, and the rows of a flat list have no children.
int WorkspaceTabBarModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

// An index kept from before a removal can lie past the end; it gets an empty value instead of a
// read outside `rows_`.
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
        // Constant because Home, the one kind that `close` turns down, has no row here.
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

// A role needs a name here as well as a case in `data`: without the name QML cannot ask for it,
// and without the case it reads as undefined.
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

// Derived from the other two numbers so that the parts add up: five rows with two pinned give 3.
int WorkspaceTabBarModel::unpinnedCount() const {
    return count() - pinnedCount();
}

// Read from the core and not from the rows, so it also names Home, which has no row.
QString WorkspaceTabBarModel::selectedKey() const {
    return text(window_.core().selectedTab().key());
}

// A key that does not parse is ignored. Parsing looks at the key alone; whether such a tab is
// still open is for the core to find out.
void WorkspaceTabBarModel::select(const QString& key) {
    if (const auto tab = ws::WorkspaceTab::fromKey(key.toStdString())) window_.core().selectTab(*tab);
}

// The core has a separate close call for each closable kind, and the key supplies both the kind
// and the id. `WorkspaceWindowModel::closeTab` makes the same choice, so a new kind of tab needs a
// case in both.
void WorkspaceTabBarModel::close(const QString& key) {
    auto* model = &window_.core();
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    if (!tab) return;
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

// The pin state is read from the core at the time of the call, not from the row, so the toggle
// does not depend on what the view last drew.
void WorkspaceTabBarModel::togglePin(const QString& key) {
    auto* model = &window_.core();
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    if (!tab) return;
    if (model->isPinned(*tab)) {
        model->unpinTab(*tab);
    } else {
        model->pinTab(*tab);
    }
}

// Negative offsets go left, as in the `canMoveTab(tab, -1)` behind `canMoveLeft`.
void WorkspaceTabBarModel::moveBy(const QString& key, int offset) {
    if (const auto tab = ws::WorkspaceTab::fromKey(key.toStdString())) window_.core().moveTabBy(*tab, offset);
}

// The core answers whether the tab could be opened, and that answer is dropped here; a refusal
// reaches the user through the tab limit notice.
void WorkspaceTabBarModel::openRecording(const QUuid& recordingID) {
    if (const auto id = nevo::qt::uuid(recordingID)) window_.core().openRecordingTab(*id);
}

void WorkspaceTabBarModel::compare(const QString& key, const QUuid& rightID) {
    auto& model = window_.core();
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    // The id is used as a recording id below, which it is for a recording tab; a selection or
    // comparison tab's id names the tab's own record instead.
    if (!tab || tab->kind != ws::WorkspaceTab::Case::recording) return;
    const nevo::Uuid right = nevo::qt::uuid(rightID).value_or(tab->id);
    // `source` keeps a shared hold on the session during the call, which takes a plain pointer. It
    // is null when the recording has no session.
    const auto source = model.session(tab->id);
    model.openComparisonTab(tab->id, right, source.get());
}

QVariantList WorkspaceTabBarModel::comparisonCandidates(const QString& key) const {
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    if (!tab || tab->kind != ws::WorkspaceTab::Case::recording) return {};
    return choiceList(recordingChoices(ws::compareMenuRecordings(recordings(), tab->id)));
}

// The kind decides how the id is read: for a recording tab it is the recording's own id, for a
// selection or comparison tab it leads to a core record that holds the recording ids. Home and
// page keys match none of the branches and get the unavailable answer at the end.
QVariantMap WorkspaceTabBarModel::contentFor(const QString& key, int) const {
    const auto* model = &window_.core();
    const auto tab = ws::WorkspaceTab::fromKey(key.toStdString());
    const QVariantMap unavailable{
        {QStringLiteral("available"), false},
        {QStringLiteral("title"), QStringLiteral("Recording unavailable")},
        {QStringLiteral("subtitle"), QString()},
        {QStringLiteral("systemImage"), QStringLiteral("exclamationmark.triangle")}};
    if (!tab) return unavailable;
    // The pointer leads into the library's vector, so it must not be kept beyond this call: a
    // library change can move or remove the record.
    auto find = [&](const nevo::Uuid& id) -> const nevo::Recording* {
        for (const auto& recording : recordings()) {
            if (recording.id == id) return &recording;
        }
        return nullptr;
    };
    // Fractions of a second are cut off, not rounded, and minutes do not roll over into hours:
    // 3725.9 seconds become 3725, which is 62 minutes and 5 seconds, padded to "62:05".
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
        // One null check covers both a selection tab that is gone and a recording that has left
        // the library; past it, `record` is known to be set as well.
        const auto* recording = record ? find(record->recordingID) : nullptr;
        if (!recording) return unavailable;
        // `substr(2)` cuts the first two bytes off the suffix used on the tab button. The suffix
        // has to be at least two bytes long, since `substr` throws when the start lies past the
        // end.
        return {{QStringLiteral("available"), true},
                {QStringLiteral("title"), text(recording->displayName)},
                {QStringLiteral("subtitle"),
                 text(ws::selectionSuffix(record->cleanedTitle, record->traceIDs.size()).substr(2))},
                {QStringLiteral("systemImage"), record->cleanedRunID ? QStringLiteral("wand.and.stars")
                                                                     : QStringLiteral("rectangle.stack")}};
    }
    if (tab->kind == Case::compare) {
        const auto* record = model->compareTab(tab->id);
        // What is missing here is the comparison itself, not a recording, so the title stays empty
        // instead of saying that a recording is unavailable.
        if (!record)
            return {{QStringLiteral("available"), false},
                    {QStringLiteral("title"), QString()},
                    {QStringLiteral("subtitle"), QString()},
                    {QStringLiteral("systemImage"), QString()}};
        // Available as soon as the record exists; whether both recordings are still in the library
        // is not part of the answer.
        return {
            {QStringLiteral("available"), true},
            {QStringLiteral("title"),
             text(ws::compareSidebarTitle(ws::libraryRecordingName(recordings(), record->leftRecordingID),
                                          ws::libraryRecordingName(recordings(), record->rightRecordingID)))},
            {QStringLiteral("subtitle"), QString()},
            {QStringLiteral("systemImage"), QStringLiteral("rectangle.split.2x1")}};
    }
    return unavailable;
}

#include "moc_WorkspaceTabBarModel.cpp"
