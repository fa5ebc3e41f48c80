/*
 * Passes QML's taps to the editor's working copy and shows that copy as three lists and a few
 * properties. Edits of groups, members or presets end in refresh(), which rebuilds all three
 * lists, while opening or closing the name prompt only emits `changed`. The prompt runs from a
 * request to confirmPrompt() or closePrompt(), and its id is empty when none is pending. The
 * result leaves through `done_`, whose owner may then drop this object, so that call comes last.
 */
#include "compact/ui/analysis/PhoneChannelGroupsEditorModel.h"

#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;
using nevo::qt::text;

// Each list takes its roles as pairs of a name and a reader, then a function that gives a row's
// key: the group id, the member id, or for presets the place in the loadable list. The lists are
// children of this model and are freed with it.
PhoneChannelGroupsEditorModel::PhoneChannelGroupsEditorModel(nc::PhoneChannelGroupsEditor editor, Done done,
                                                             QObject* parent)
    : QObject(parent),
      editor_(std::move(editor)),
      done_(std::move(done)),
      rows_(new RecordList<PhoneGroupEditorRow>(
          {{"groupId", [](const PhoneGroupEditorRow& r) { return QVariant(r.groupId); }},
           {"name", [](const PhoneGroupEditorRow& r) { return QVariant(r.name); }},
           {"members", [](const PhoneGroupEditorRow& r) { return QVariant(r.members); }},
           {"count", [](const PhoneGroupEditorRow& r) { return QVariant(r.count); }},
           {"isOpen", [](const PhoneGroupEditorRow& r) { return QVariant(r.isOpen); }},
           {"identifier", [](const PhoneGroupEditorRow& r) { return QVariant(r.identifier); }}},
          [](const PhoneGroupEditorRow& r) { return r.groupId; }, this)),
      chips_(new RecordList<PhoneGroupEditorChip>(
          {{"memberId", [](const PhoneGroupEditorChip& r) { return QVariant(r.memberId); }},
           {"label", [](const PhoneGroupEditorChip& r) { return QVariant(r.label); }},
           {"chosen", [](const PhoneGroupEditorChip& r) { return QVariant(r.chosen); }},
           {"identifier", [](const PhoneGroupEditorChip& r) { return QVariant(r.identifier); }}},
          [](const PhoneGroupEditorChip& r) { return r.memberId; }, this)),
      presets_(new RecordList<PhoneGroupEditorPreset>(
          {{"index", [](const PhoneGroupEditorPreset& r) { return QVariant(r.index); }},
           {"presetId", [](const PhoneGroupEditorPreset& r) { return QVariant(r.presetId); }},
           {"name", [](const PhoneGroupEditorPreset& r) { return QVariant(r.name); }},
           {"summary", [](const PhoneGroupEditorPreset& r) { return QVariant(r.summary); }},
           {"isChosen", [](const PhoneGroupEditorPreset& r) { return QVariant(r.isChosen); }}},
          [](const PhoneGroupEditorPreset& r) { return QString::number(r.index); }, this)) {
    // Fills the lists before QML first reads them.
    refresh();
}

// One edit can touch several lists: opening another group changes the rows' `isOpen` and the whole
// set of chips. So everything is read again from the working copy.
void PhoneChannelGroupsEditorModel::refresh() {
    std::vector<PhoneGroupEditorRow> rows;
    for (const auto& r : editor_.rows())
        rows.push_back({nevo::qt::idText(r.id), text(r.name), text(r.members), static_cast<int>(r.count),
                        r.isOpen, text(r.identifier)});
    rows_->setRows(rows);
    std::vector<PhoneGroupEditorChip> chips;
    for (const auto& c : editor_.chips())
        chips.push_back({text(c.id), text(c.label), c.chosen, text(c.identifier)});
    chips_->setRows(chips);
    std::vector<PhoneGroupEditorPreset> presets;
    const auto& loadable = editor_.loadable();
    // The place in loadable() goes out as `index` and comes back through load(), so both must
    // count the same list.
    for (std::size_t i = 0; i < loadable.size(); ++i)
        presets.push_back({static_cast<int>(i), nevo::qt::idText(loadable[i].preset.id),
                           text(loadable[i].preset.name), text(loadable[i].compactSummary()),
                           editor_.isLoaded(i)});
    presets_->setRows(presets);
    emit changed();
}

QString PhoneChannelGroupsEditorModel::openGroup() const {
    return nevo::qt::idText(editor_.open());
}

void PhoneChannelGroupsEditorModel::setAllowsShared(bool allows) {
    // A switch that writes back the value it has just read stops here and causes no further
    // refresh.
    if (allows == allowsShared()) return;
    editor_.setAllowsChannelsInMultipleGroups(allows);
    refresh();
}

QString PhoneChannelGroupsEditorModel::loadedLine() const {
    return text(editor_.loadedLine());
}

QString PhoneChannelGroupsEditorModel::promptTitle() const {
    // Without a pending request the title, action and initial text are all empty strings.
    return editor_.nameRequest() ? text(editor_.nameRequest()->title) : QString();
}

QString PhoneChannelGroupsEditorModel::promptAction() const {
    return editor_.nameRequest() ? text(editor_.nameRequest()->actionTitle) : QString();
}

QString PhoneChannelGroupsEditorModel::promptInitial() const {
    return editor_.nameRequest() ? text(editor_.nameRequest()->initial) : QString();
}

void PhoneChannelGroupsEditorModel::addGroup() {
    editor_.addGroup();
    refresh();
}

void PhoneChannelGroupsEditorModel::toggleOpen(const QString& groupId) {
    // A text that is no id leaves the copy alone; the refresh still runs and shows the same state.
    if (const auto id = nevo::qt::uuid(groupId)) editor_.toggleOpen(*id);
    refresh();
}

void PhoneChannelGroupsEditorModel::toggleChip(const QString& memberId) {
    // A chip belongs to the open group, so with none open there is nothing to toggle.
    if (editor_.open()) editor_.toggle(memberId.toStdString(), *editor_.open());
    refresh();
}

void PhoneChannelGroupsEditorModel::removeGroup(const QString& groupId) {
    if (const auto id = nevo::qt::uuid(groupId)) editor_.remove(*id);
    refresh();
}

void PhoneChannelGroupsEditorModel::load(int index) {
    // Tested before the cast, because -1 as an unsigned number would become a huge index.
    if (index >= 0) editor_.load(static_cast<std::size_t>(index));
    refresh();
}

void PhoneChannelGroupsEditorModel::requestRename(const QString& groupId) {
    if (const auto id = nevo::qt::uuid(groupId)) editor_.requestRename(*id);
    // A fresh id for each request lets QML tell a new prompt from the last one, even when title
    // and initial text are the same.
    if (editor_.nameRequest()) promptId_ = nevo::qt::idText(nevo::Uuid::random());
    emit changed();
}

void PhoneChannelGroupsEditorModel::requestSaveAsPreset() {
    editor_.requestSaveAsPreset();
    promptId_ = nevo::qt::idText(nevo::Uuid::random());
    emit changed();
}

bool PhoneChannelGroupsEditorModel::canConfirm(const QString& text) const {
    return nc::PhoneChannelGroupsEditor::canConfirm(text.toStdString());
}

void PhoneChannelGroupsEditorModel::confirmPrompt(const QString& typed) {
    const auto handed = editor_.confirmNameRequest(typed.toStdString());
    // While the request is still pending the prompt keeps its id and stays open.
    if (!editor_.nameRequest()) promptId_.clear();
    refresh();
    // Only a confirmation that hands back a preset goes to the owner, with save true. It runs
    // after the refresh because the owner's callback closes the sheet and schedules this object
    // for deletion.
    if (handed && done_) done_(*handed, true);
}

void PhoneChannelGroupsEditorModel::closePrompt() {
    // Dropping a request changes no group, chip or preset, so the lists are not rebuilt.
    editor_.cancelNameRequest();
    promptId_.clear();
    emit changed();
}

void PhoneChannelGroupsEditorModel::finish() {
    // False means the groups go to the page without being stored as a preset.
    if (done_) done_(editor_.finish(), false);
}

#include "moc_PhoneChannelGroupsEditorModel.cpp"
