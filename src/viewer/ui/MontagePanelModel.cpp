/*
 * Edits a recording's montage as a working copy for QML. reload() builds the state from the
 * current recording, setters and actions change it through edit(), and stateChanged tells QML to
 * read again. The pair list is a row model refreshed on that same signal. apply() is the step that
 * writes the montage to the recording, while pendingPreset() hands out a preset without storing
 * it. Without a recording the getters return empty, zero or false values and edits have no effect.
 */
#include "viewer/ui/MontagePanelModel.h"

#include "kit/ui/QtConversions.h"
#include "model/recording/Recording.h"

using nevo::panels::MontagePanelState;

MontagePanelModel::MontagePanelModel(QObject* parent)
    : RecordingPanelBase(parent),
      pairs_(new RecordList<Pair>(
          {{"pairId", [](const Pair& p) { return QVariant(p.id); }},
           {"pairLabel", [](const Pair& p) { return QVariant(p.label); }},
           {"isFirstPair", [](const Pair& p) { return QVariant(p.isFirst); }},
           {"isLastPair", [](const Pair& p) { return QVariant(p.isLast); }}},
          [](const Pair& p) { return p.id; }, this)) {
    // The list follows first, so whatever hears the same notice reads it brought in line.
    connect(this, &MontagePanelModel::stateChanged, this, [this] { pairs_->setRows(pairs()); });
}

MontagePanelModel::~MontagePanelModel() = default;

// Replaces the working state, so unapplied edits are lost. The signal follows the replacement
// because its first listener rebuilds the pair rows from the new state.
void MontagePanelModel::reload() {
    const nevo::Recording* r = current();
    state_ = r ? std::make_unique<MontagePanelState>(*r) : nullptr;
    emit stateChanged();
}

// Runs a change on the working state and then notifies, which also brings the pair rows up to
// date. Changes that bypass it would leave the list showing old rows.
template <class F>
void MontagePanelModel::edit(F&& f) {
    if (!state_) return;
    f(*state_);
    emit stateChanged();
}

QString MontagePanelModel::mode() const {
    return state_ ? nevo::qt::text(std::string(nevo::enums::toRaw(state_->mode))) : QString();
}
void MontagePanelModel::setMode(const QString& mode) {
    const auto parsed = nevo::enums::parse<nevo::MontageMode>(mode.toStdString());
    // Text that names no known mode is ignored, leaving the mode as it is and sending no signal.
    if (!parsed) return;
    edit([&](MontagePanelState& s) { s.chooseMode(*parsed); });
}
QVariantList MontagePanelModel::modeOptions() const {
    QVariantList out;
    // The title serves as the value too, so it has to equal the raw mode text that mode() returns
    // and setMode() parses. A title worded differently could be neither shown as chosen nor
    // selected.
    for (const auto& o : nevo::panels::montageModeOptions())
        out.append(QVariantMap{{"value", nevo::qt::text(o.title)}, {"title", nevo::qt::text(o.title)}});
    return out;
}
QString MontagePanelModel::subtitle() const {
    return state_ ? nevo::qt::text(state_->subtitle()) : QString();
}
QString MontagePanelModel::nonVoltageNote() const {
    if (!state_) return {};
    const auto note = state_->nonVoltageNote();
    return note ? nevo::qt::text(*note) : QString();
}
QVariantList MontagePanelModel::montageChannels() const {
    QVariantList out;
    if (!state_) return out;
    for (const auto& c : state_->montageChannels())
        out.append(QVariantMap{{"index", static_cast<int>(c.index)}, {"label", nevo::qt::text(c.label)}});
    return out;
}
// Reads the index the state chooses to show, whereas the setter writes the referenceIndex field.
// Zero is also returned when there is no state, so it doesn't prove that a channel exists.
int MontagePanelModel::referenceIndex() const {
    return state_ ? static_cast<int>(state_->shownReferenceIndex()) : 0;
}
void MontagePanelModel::setReferenceIndex(int index) {
    edit([&](MontagePanelState& s) { s.referenceIndex = index; });
}
QString MontagePanelModel::referenceLabel() const {
    return state_ ? nevo::qt::text(state_->channelLabel(state_->shownReferenceIndex())) : QString();
}
bool MontagePanelModel::hideReference() const {
    return state_ && state_->hideReference;
}
void MontagePanelModel::setHideReference(bool hide) {
    edit([&](MontagePanelState& s) { s.hideReference = hide; });
}
QString MontagePanelModel::presetName() const {
    return state_ ? nevo::qt::text(state_->presetName) : QString();
}
void MontagePanelModel::setPresetName(const QString& name) {
    // A text field that writes back the name it has just been given would otherwise cause another
    // round of notices and a rebuild of the pair rows.
    if (name == presetName()) return;
    edit([&](MontagePanelState& s) { s.presetName = name.toStdString(); });
}
// Builds the rows in the state's sorted order. The first and last flags come from the position: of
// three pairs, i = 0 is first and i = 2 is last, as 2 + 1 == 3. A lone pair is both. Moving or
// deleting a pair can thus alter the flags of its neighbours as well.
std::vector<MontagePanelModel::Pair> MontagePanelModel::pairs() const {
    std::vector<Pair> out;
    if (!state_) return out;
    const auto sorted = state_->sortedPairs();
    for (std::size_t i = 0; i < sorted.size(); ++i)
        out.push_back({nevo::qt::text(sorted[i].id.text()), nevo::qt::text(sorted[i].outputLabel), i == 0,
                       i + 1 == sorted.size()});
    return out;
}
int MontagePanelModel::manualFirstIndex() const {
    return state_ ? static_cast<int>(state_->manualFirstIndex) : 0;
}
void MontagePanelModel::setManualFirstIndex(int index) {
    edit([&](MontagePanelState& s) { s.manualFirstIndex = index; });
}
int MontagePanelModel::manualSecondIndex() const {
    return state_ ? static_cast<int>(state_->manualSecondIndex) : 0;
}
void MontagePanelModel::setManualSecondIndex(int index) {
    edit([&](MontagePanelState& s) { s.manualSecondIndex = index; });
}
QString MontagePanelModel::manualFirstLabel() const {
    return state_ ? nevo::qt::text(state_->channelLabel(state_->manualFirstIndex)) : QString();
}
QString MontagePanelModel::manualSecondLabel() const {
    return state_ ? nevo::qt::text(state_->channelLabel(state_->manualSecondIndex)) : QString();
}
bool MontagePanelModel::canAddManualPair() const {
    return state_ && state_->canAddManualPair();
}

void MontagePanelModel::addManualPair() {
    edit([](MontagePanelState& s) { s.addManualPair(); });
}
void MontagePanelModel::generatePairs() {
    edit([](MontagePanelState& s) { s.generatePairs(); });
}
void MontagePanelModel::movePair(const QString& id, int by) {
    // QML passes back the pairId text of a row. Text that isn't a valid UUID is ignored without a
    // signal.
    const auto uuid = nevo::Uuid::parse(id.toStdString());
    if (!uuid) return;
    edit([&](MontagePanelState& s) { s.movePair(*uuid, by); });
}
void MontagePanelModel::deletePair(const QString& id) {
    const auto uuid = nevo::Uuid::parse(id.toStdString());
    if (!uuid) return;
    edit([&](MontagePanelState& s) { s.deletePair(*uuid); });
}

bool MontagePanelModel::apply() {
    const nevo::Recording* r = current();
    if (!state_ || r == nullptr) return false;
    // The montage is built on the recording as it is now, stamped with the current time. If the
    // update is refused, the panel stays open and keeps the edits, so closeRequested must wait for
    // success.
    if (!update(state_->appliedRecording(*r, nevo::Timestamp::now()))) return false;
    emit closeRequested();
    return true;
}

// Empty without a state; otherwise the answer is the state's. Each call takes the current time
// anew, so two calls may give presets with different times. Storing the preset is left to the
// caller.
std::optional<nevo::MontagePreset> MontagePanelModel::pendingPreset() const {
    if (!state_) return std::nullopt;
    return state_->pendingPreset(nevo::Timestamp::now());
}

#include "moc_MontagePanelModel.cpp"
