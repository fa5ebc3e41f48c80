/*
 * Bridges a working channel selection to QML. reload() builds the state from the current
 * recording, getters read it as Qt values, and the selection and text actions go through edit(),
 * which ends with stateChanged so that bindings read again. Nothing reaches the recording until
 * save(), which hands a changed copy to update(). Without a recording there is no state: getters
 * return empty, zero or false values and edits do nothing.
 */
#include "viewer/ui/ChannelsPanelModel.h"

#include "kit/ui/QtConversions.h"
#include "model/recording/Recording.h"

using nevo::panels::ChannelSelectionState;

ChannelsPanelModel::ChannelsPanelModel(QObject* parent) : RecordingPanelBase(parent) {
    connect(this, &RecordingPanelBase::recordingChanged, this, [this] {
        if (state_) {
            // The existing state takes the new recording rather than being replaced, since a
            // rebuild would start over from the stored recording and drop the unsaved edits.
            if (const nevo::Recording* r = current()) state_->setRecording(*r);
        }
        // Sent even when there is no state, so that bindings also fall back to their empty values.
        emit stateChanged();
    });
}

ChannelsPanelModel::~ChannelsPanelModel() = default;

// Starts the working selection afresh, dropping any unsaved edits. A null state is the mark of "no
// recording" that the other methods test for.
void ChannelsPanelModel::reload() {
    const nevo::Recording* r = current();
    state_ = r ? std::make_unique<ChannelSelectionState>(*r) : nullptr;
}

// The common path for changes made from QML: it runs the change on the state, then notifies. The
// notice goes out even if the change left the state as it was.
template <class F>
void ChannelsPanelModel::edit(F&& f) {
    if (!state_) return;
    f(*state_);
    emit stateChanged();
}

QString ChannelsPanelModel::searchText() const {
    return state_ ? nevo::qt::text(state_->searchText) : QString();
}
void ChannelsPanelModel::setSearchText(const QString& text) {
    edit([&](ChannelSelectionState& s) { s.searchText = text.toStdString(); });
}
QString ChannelsPanelModel::prefixText() const {
    return state_ ? nevo::qt::text(state_->prefixText) : QString();
}
void ChannelsPanelModel::setPrefixText(const QString& text) {
    edit([&](ChannelSelectionState& s) { s.prefixText = text.toStdString(); });
}
QString ChannelsPanelModel::subtitle() const {
    return state_ ? nevo::qt::text(state_->subtitle()) : QString();
}

QVariantList ChannelsPanelModel::chips() const {
    QVariantList out;
    if (!state_) return out;
    for (const auto& c : state_->visibleChannels()) {
        QVariantMap chip{{"index", static_cast<int>(c.index)},
                         {"label", nevo::qt::text(c.label)},
                         {"on", state_->selected.count(c.index) != 0}};
        // The key is left out when the channel has no detail, so QML reads undefined rather than
        // an empty string.
        if (auto detail = state_->chipDetail(c)) chip.insert("detail", nevo::qt::text(*detail));
        out.append(chip);
    }
    return out;
}

QVariantList ChannelsPanelModel::placeholders() const {
    QVariantList out;
    if (!state_) return out;
    for (const auto& c : state_->placeholderChannels())
        out.append(QVariantMap{{"label", nevo::qt::text(c.label)},
                               {"detail", nevo::qt::text(ChannelSelectionState::placeholderDetail(c))}});
    return out;
}

QStringList ChannelsPanelModel::chipTexts() const {
    // Every selectable channel's label and detail, so the grid's columns keep their width while
    // the search narrows the chips.
    QStringList out;
    if (!state_) return out;
    for (const auto& c : state_->selectableChannels()) {
        out.append(nevo::qt::text(c.label));
        if (auto detail = state_->chipDetail(c)) out.append(nevo::qt::text(*detail));
    }
    return out;
}

QString ChannelsPanelModel::noMatchText() const {
    return state_ ? nevo::qt::text(state_->noMatchText()) : QString();
}
QString ChannelsPanelModel::sharedRateNote() const {
    if (!state_) return {};
    const auto rate = state_->sharedSampleRateLabel();
    // A note appears when the state offers a shared rate: a label of "256 Hz" gives "Sample rate
    // of every channel: 256 Hz."
    return rate ? nevo::qt::text("Sample rate of every channel: " + *rate + ".") : QString();
}
QString ChannelsPanelModel::prefixFooterText() const {
    return state_ ? nevo::qt::text(state_->prefixFooterText()) : QString();
}
bool ChannelsPanelModel::hasPrefixMatches() const {
    return state_ && !state_->prefixMatches().empty();
}
// Counts the whole selection, including selected channels that the search currently hides from the
// chips.
int ChannelsPanelModel::selectedCount() const {
    return state_ ? static_cast<int>(state_->selected.size()) : 0;
}

void ChannelsPanelModel::selectAll() {
    edit([](ChannelSelectionState& s) { s.selectAll(); });
}
void ChannelsPanelModel::selectNone() {
    edit([](ChannelSelectionState& s) { s.selectNone(); });
}
void ChannelsPanelModel::selectFirstTwenty() {
    edit([](ChannelSelectionState& s) { s.selectFirstTwenty(); });
}
void ChannelsPanelModel::selectOnlyPrefix() {
    edit([](ChannelSelectionState& s) { s.selectOnlyPrefix(); });
}
void ChannelsPanelModel::addPrefix() {
    edit([](ChannelSelectionState& s) { s.addPrefix(); });
}
void ChannelsPanelModel::toggleChannel(int index) {
    edit([&](ChannelSelectionState& s) { s.toggleChannel(index); });
}
void ChannelsPanelModel::resetSelection() {
    edit([](ChannelSelectionState& s) { s.resetSelection(); });
}

bool ChannelsPanelModel::save() {
    const nevo::Recording* r = current();
    if (!state_ || r == nullptr) return false;
    // If the update is refused, the panel stays open with the working selection intact, so the
    // user can try again. closeRequested must therefore come after this check.
    if (!update(state_->savedRecording(*r))) return false;
    emit closeRequested();
    return true;
}

#include "moc_ChannelsPanelModel.cpp"
