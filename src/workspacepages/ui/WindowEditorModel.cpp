/*
 * Keeps two forms at once, one for saved windows and one for excluded windows; excluded_ picks the
 * one that the shared label, start, heading and save act on. Field setters write into a form and
 * end in publish, which rebuilds the window and channel rows and then sends the notice. reopen
 * goes further and, once the recording is found, starts both forms again from the initial times,
 * dropping typed input. A sample can take the model's place, and the field setters then do
 * nothing.
 */
#include "workspacepages/ui/WindowEditorModel.h"

#include <algorithm>

#include "base/Numbers.h"
#include "kit/ui/QtConversions.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace wp = nevo::workspacepages;
using nevo::qt::text;

// Windows are keyed by their id and channels by the recording's channel index. That index, not the
// row's position, is what toggleChannel expects back.
WindowEditorModel::WindowEditorModel(QObject* parent)
    : QObject(parent),
      windows_(new RecordList<WindowEditorRow>(
          {{"id", [](const WindowEditorRow& r) { return QVariant(r.id); }},
           {"title", [](const WindowEditorRow& r) { return QVariant(r.title); }},
           {"detail", [](const WindowEditorRow& r) { return QVariant(r.detail); }},
           {"note", [](const WindowEditorRow& r) { return QVariant(r.note); }},
           {"problem", [](const WindowEditorRow& r) { return QVariant(r.problem); }},
           {"isChosen", [](const WindowEditorRow& r) { return QVariant(r.isChosen); }},
           {"identifier", [](const WindowEditorRow& r) { return QVariant(r.identifier); }},
           {"deleteLabel", [](const WindowEditorRow& r) { return QVariant(r.deleteLabel); }}},
          [](const WindowEditorRow& r) { return r.id; }, this)),
      channels_(new RecordList<WindowChannelRow>(
          {{"index", [](const WindowChannelRow& r) { return QVariant(r.index); }},
           {"label", [](const WindowChannelRow& r) { return QVariant(r.label); }},
           {"on", [](const WindowChannelRow& r) { return QVariant(r.on); }}},
          [](const WindowChannelRow& r) { return QString::number(r.index); }, this)) {}

void WindowEditorModel::setApplication(std::shared_ptr<wp::WorkspaceAssetsAppModel> model) {
    model_ = std::move(model);
    subscription_ = model_ ? model_->subscribe([this] {
        // The recording as the library now holds it; the form keeps its input.
        if (recordingId_ && model_) {
            // Emptied before the search, so a recording that has left the library leaves none here
            // and canSave turns false.
            recording_.reset();
            for (const auto& r : model_->recordings())
                if (r.id == *recordingId_) recording_ = r;
            if (recording_) saved_.recording = *recording_;
        }
        publish();
    })
                           : nevo::Subscription{};
    // A new application starts the forms over, unlike a notification from the same one.
    reopen();
}

// Dropping the model and its subscription keeps the sample as given: save and the deletes stop at
// the missing model, and no notification replaces the recording. The id is read before the sample
// is moved from.
void WindowEditorModel::showSample(Sample sample) {
    model_.reset();
    subscription_ = nevo::Subscription{};
    recordingId_ = sample.recording.id;
    sample_ = std::move(sample);
    reopen();
}

void WindowEditorModel::setWorkspace(WorkspaceWindowModel* workspace) {
    // A sample refuses a window, because the window's application would bring a model back.
    if (sample_ || workspace_ == workspace) return;
    workspace_ = workspace;
    if (workspace_) setApplication(workspace_->context().workspaceAssets);
}

void WindowEditorModel::reopen() {
    recording_.reset();
    if (sample_) {
        recording_ = sample_->recording;
        // The editors open from a start and a duration, so the sample's end is converted: start 10
        // and end 25 give 15. The labels are set afterwards because opened returns a whole new
        // editor.
        saved_ = wp::SavedWindowEditor::opened(*recording_, sample_->start, sample_->end - sample_->start);
        saved_.label = sample_->label;
        excludedEditor_ =
            wp::ExcludedWindowEditor::opened(recording_->id, sample_->start, sample_->end - sample_->start);
        excludedEditor_.title = sample_->label;
        publish();
        return;
    }
    if (model_ && recordingId_)
        for (const auto& r : model_->recordings())
            if (r.id == *recordingId_) recording_ = r;
    // If the recording isn't found, the forms keep their last values, but canSave refuses because
    // recording_ is empty.
    if (recording_) {
        saved_ = wp::SavedWindowEditor::opened(*recording_, initialStart_, initialDuration_);
        excludedEditor_ = wp::ExcludedWindowEditor::opened(recording_->id, initialStart_, initialDuration_);
    }
    publish();
}

void WindowEditorModel::setKind(const QString& kind) {
    // Any other word means saved windows. Switching reopens both forms, so input typed in either
    // is dropped when the recording is found.
    excluded_ = kind == QLatin1String("excluded");
    reopen();
}
QString WindowEditorModel::recordingId() const {
    return recordingId_ ? text(recordingId_->text()) : QString();
}
void WindowEditorModel::setRecordingId(const QString& id) {
    if (sample_) return;
    recordingId_ = nevo::Uuid::parse(id.toStdString());
    reopen();
}
// The recording and the initial times may be set in any order: each setter reopens, so the last
// one to run sees all of them. It also means that changing one later discards typed input.
void WindowEditorModel::setInitialStart(double s) {
    initialStart_ = s;
    reopen();
}
void WindowEditorModel::setInitialDuration(double d) {
    initialDuration_ = d;
    reopen();
}
// Only publishes, so turning the panel form on or off keeps what was typed.
void WindowEditorModel::setIsPanel(bool panel) {
    isPanel_ = panel;
    publish();
}

QString WindowEditorModel::recordingName() const {
    return recording_ ? text(recording_->displayName) : QString();
}

bool WindowEditorModel::editing() const {
    return excluded_ ? excludedEditor_.editingID.has_value() : saved_.editingID.has_value();
}

QString WindowEditorModel::heading() const {
    if (excluded_)
        return editing() ? QStringLiteral("Edit Excluded Window") : QStringLiteral("Add Excluded Window");
    return editing() ? QStringLiteral("Edit Saved Window") : QStringLiteral("Save Window");
}

QString WindowEditorModel::saveTitle() const {
    if (excluded_)
        return editing() ? QStringLiteral("Save Excluded Window") : QStringLiteral("Add Excluded Window");
    return editing() ? QStringLiteral("Update Research Window") : QStringLiteral("Save Research Window");
}

QString WindowEditorModel::label() const {
    return text(excluded_ ? excludedEditor_.title : saved_.label);
}
void WindowEditorModel::setLabel(const QString& t) {
    if (sample_) return;
    (excluded_ ? excludedEditor_.title : saved_.label) = t.toStdString();
    publish();
}
QString WindowEditorModel::note() const {
    return text(excludedEditor_.note);
}
void WindowEditorModel::setNote(const QString& t) {
    if (sample_) return;
    excludedEditor_.note = t.toStdString();
    publish();
}
double WindowEditorModel::start() const {
    return excluded_ ? excludedEditor_.startTime : saved_.start;
}
// A saved window stores its end and an excluded one its duration, so moving the start acts
// differently. From 10 to 12, a saved window ending at 25 still ends at 25 and gets shorter, while
// an excluded one of 15 keeps its 15 and its end moves to 27.
void WindowEditorModel::setStart(double s) {
    if (sample_) return;
    (excluded_ ? excludedEditor_.startTime : saved_.start) = s;
    publish();
}
double WindowEditorModel::end() const {
    return saved_.end;
}
void WindowEditorModel::setEnd(double e) {
    if (sample_) return;
    saved_.end = e;
    publish();
}
double WindowEditorModel::duration() const {
    return excludedEditor_.duration;
}
void WindowEditorModel::setDuration(double d) {
    if (sample_) return;
    excludedEditor_.duration = d;
    publish();
}
QString WindowEditorModel::durationText() const {
    return text(saved_.durationText());
}
QString WindowEditorModel::endText() const {
    return text(excludedEditor_.endText());
}
bool WindowEditorModel::canSave() const {
    if (!recording_) return false;
    return excluded_ ? excludedEditor_.canSave() : saved_.canSave();
}
// Only the saved form carries a message; the excluded form shows its state through canSave alone.
QString WindowEditorModel::validationMessage() const {
    return excluded_ ? QString() : text(saved_.validationMessage.value_or(""));
}

// Windows of the current recording in the order shown: by start, and for equal starts the one
// created first. deleteOffsets counts positions in this same order, so the rows and the deletion
// must both use this list.
std::vector<nevo::SavedResearchWindow> WindowEditorModel::savedList() const {
    std::vector<nevo::SavedResearchWindow> out;
    if (!recordingId_ || (!model_ && !sample_)) return out;
    for (const auto& w : sample_ ? sample_->saved : model_->savedWindows())
        if (w.recordingId == *recordingId_) out.push_back(w);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.start != b.start ? a.start < b.start : a.createdAt < b.createdAt;
    });
    return out;
}

std::vector<nevo::ExcludedAnalysisWindow> WindowEditorModel::excludedList() const {
    std::vector<nevo::ExcludedAnalysisWindow> out;
    if (!recordingId_ || (!model_ && !sample_)) return out;
    for (const auto& w : sample_ ? sample_->excluded : model_->excludedWindows())
        if (w.recordingId == *recordingId_) out.push_back(w);
    // Equal starts keep the order in which the source lists them, since the sort is stable.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.startTime < b.startTime; });
    return out;
}

void WindowEditorModel::publish() {
    std::vector<WindowEditorRow> windows;
    if (excluded_) {
        for (const auto& w : excludedList())
            windows.push_back({text(w.id.text()), text(w.title), text(wp::excludedWindowRangeText(w)),
                               text(w.note), QString(), text("ExcludedWindow-" + w.title),
                               text("Delete " + w.title), excludedEditor_.editingID == w.id});
    } else {
        for (const auto& w : savedList()) {
            // A window is checked against the recording as now held; without a recording no
            // problem is claimed.
            const auto problem = recording_ ? wp::savedWindowProblem(w, *recording_) : std::nullopt;
            windows.push_back({text(w.id.text()), text(w.label), text(wp::savedWindowSummary(w)), QString(),
                               problem ? text(std::string(wp::window_texts::unavailableLabel)) : QString(),
                               text("SavedWindow-" + w.id.text()), text("Delete " + w.label),
                               saved_.editingID == w.id});
        }
    }
    windows_->setRows(windows);
    std::vector<WindowChannelRow> channels;
    // Excluded windows have no channel choice, so their form gets an empty channel list.
    if (recording_ && !excluded_)
        for (const auto& c : wp::windowSignalChannels(*recording_))
            channels.push_back(
                {static_cast<int>(c.index), text(c.label), saved_.channelIndexes.contains(c.index)});
    channels_->setRows(channels);
    // Sent last, so that a reader woken by it finds both row lists already matching the form.
    notices_.emitChanged();
}

QString WindowEditorModel::countText() const {
    const auto n = excluded_ ? excludedList().size() : savedList().size();
    // No windows gives an empty text and not "0".
    return n ? QString::number(n) : QString();
}

QStringList WindowEditorModel::channelLabels() const {
    QStringList out;
    // Reads the rows set by the last publish, so the labels are empty for excluded windows.
    for (const auto& row : channels_->rows()) out << row.label;
    return out;
}

QString WindowEditorModel::channelCountText() const {
    if (!recording_) return {};
    // With 3 of 8 signal channels chosen this reads "3 of 8".
    return QString::number(saved_.channelIndexes.size()) + QStringLiteral(" of ") +
           QString::number(wp::windowSignalChannels(*recording_).size());
}

// Returns true only when the model has stored the window. A sample has no model and so can't be
// saved, and a form that yields no window to save leaves the result false.
bool WindowEditorModel::save() {
    if (!model_ || !recording_) return false;
    const auto now = nevo::Timestamp::now();
    bool stored = false;
    if (excluded_) {
        // The stored window is fetched again at save time, so windowToSave works from its present
        // state and not from the copy taken when editing began. It stays empty for a new window or
        // one deleted meanwhile.
        std::optional<nevo::ExcludedAnalysisWindow> existing;
        if (excludedEditor_.editingID)
            for (const auto& w : excludedList())
                if (w.id == *excludedEditor_.editingID) existing = w;
        if (const auto w = excludedEditor_.windowToSave(existing, now)) {
            stored = model_->saveExcludedWindow(*w);
            // The form is cleared only after the model accepts the window; a refusal leaves the
            // input in place for another try.
            if (stored) excludedEditor_.startNewWindow();
        }
    } else {
        std::optional<nevo::SavedResearchWindow> existing;
        if (saved_.editingID)
            for (const auto& w : savedList())
                if (w.id == *saved_.editingID) existing = w;
        if (const auto w = saved_.windowToSave(existing, now)) {
            stored = model_->saveSavedWindow(*w);
            if (stored)
                saved_.startNewWindow();
            else
                saved_.saveFailed(model_->activeError());
        }
    }
    publish();
    return stored;
}

// Looks only among the current recording's windows of the current kind; an unknown id leaves the
// form as it was.
void WindowEditorModel::edit(const QString& id) {
    if (sample_) return;
    const auto uuid = nevo::Uuid::parse(id.toStdString());
    if (!uuid) return;
    if (excluded_) {
        for (const auto& w : excludedList())
            if (w.id == *uuid) excludedEditor_.edit(w);
    } else {
        for (const auto& w : savedList())
            if (w.id == *uuid) saved_.edit(w);
    }
    publish();
}

void WindowEditorModel::startNewWindow() {
    if (sample_) return;
    if (excluded_)
        excludedEditor_.startNewWindow();
    else
        saved_.startNewWindow();
    publish();
}

void WindowEditorModel::deleteWindow(const QString& id) {
    const auto uuid = nevo::Uuid::parse(id.toStdString());
    if (!uuid || !model_) return;
    if (excluded_) {
        // The form lets go of the window before it is deleted, so a notification raised by the
        // delete doesn't find it still being edited. A form busy with another window is left
        // alone.
        if (excludedEditor_.editingID == uuid) excludedEditor_.startNewWindow();
        model_->deleteExcludedWindow(*uuid);
    } else {
        if (saved_.editingID == uuid) saved_.startNewWindow();
        model_->deleteSavedWindow(*uuid);
    }
    publish();
}

void WindowEditorModel::deleteOffsets(const QVariantList& offsets) {
    if (!model_) return;
    std::vector<std::size_t> at;
    // Negative offsets are dropped before the cast, which would turn -1 into a huge position.
    for (const auto& o : offsets)
        if (o.toInt() >= 0) at.push_back(static_cast<std::size_t>(o.toInt()));
    // All positions become ids before the first delete, because each delete shifts the rows after
    // it. Offsets 0 and 1 of a, b, c mean a and b; deleting by position one after the other would
    // take a and c.
    const auto ids = excluded_ ? wp::idsAtOffsets(excludedList(), at) : wp::idsAtOffsets(savedList(), at);
    for (const auto& id : ids) {
        if (excluded_)
            model_->deleteExcludedWindow(id);
        else
            model_->deleteSavedWindow(id);
    }
    publish();
}

void WindowEditorModel::selectAllChannels() {
    if (sample_) return;
    saved_.selectAllChannels();
    publish();
}
void WindowEditorModel::selectNoChannels() {
    if (sample_) return;
    saved_.selectNoChannels();
    publish();
}
void WindowEditorModel::toggleChannel(int index) {
    if (sample_) return;
    saved_.toggleChannel(index);
    publish();
}

bool WindowEditorModel::returnPressed() {
    // Return saves only in the panel form and only when the input is valid. False means that
    // nothing was stored, whether the save was skipped or refused.
    if (!isPanel_ || !canSave()) return false;
    return save();
}

WorkspaceWindowModel* WindowEditorModel::workspace() const {
    return workspace_;
}

#include "moc_WindowEditorModel.cpp"
