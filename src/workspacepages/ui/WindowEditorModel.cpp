#include "workspacepages/ui/WindowEditorModel.h"

#include <algorithm>

#include "base/Numbers.h"
#include "kit/ui/QtConversions.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace wp = nevo::workspacepages;
using nevo::qt::text;

WindowEditorModel::WindowEditorModel(QObject* parent) : QObject(parent) {}

void WindowEditorModel::setApplication(std::shared_ptr<wp::WorkspaceAssetsAppModel> model) {
    model_ = std::move(model);
    subscription_ = model_ ? model_->subscribe([this] {
        // The recording as the library now holds it; the form keeps its input.
        if (recordingId_ && model_) {
            recording_.reset();
            for (const auto& r : model_->recordings())
                if (r.id == *recordingId_) recording_ = r;
            if (recording_) saved_.recording = *recording_;
        }
        emit changed();
    })
                           : nevo::Subscription{};
    reopen();
}

void WindowEditorModel::showSample(Sample sample) {
    model_.reset();
    subscription_ = nevo::Subscription{};
    recordingId_ = sample.recording.id;
    sample_ = std::move(sample);
    reopen();
}

void WindowEditorModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (sample_ || workspace_ == workspace) return;
    workspace_ = workspace;
    if (workspace_) setApplication(workspace_->context().workspaceAssets);
}

void WindowEditorModel::reopen() {
    recording_.reset();
    if (sample_) {
        recording_ = sample_->recording;
        saved_ = wp::SavedWindowEditor::opened(*recording_, sample_->start, sample_->end - sample_->start);
        saved_.label = sample_->label;
        excludedEditor_ =
            wp::ExcludedWindowEditor::opened(recording_->id, sample_->start, sample_->end - sample_->start);
        excludedEditor_.title = sample_->label;
        emit changed();
        return;
    }
    if (model_ && recordingId_)
        for (const auto& r : model_->recordings())
            if (r.id == *recordingId_) recording_ = r;
    if (recording_) {
        std::optional<std::vector<std::int64_t>> channels;
        if (!initialChannels_.isEmpty()) {
            channels.emplace();
            for (const QVariant& index : initialChannels_) channels->push_back(index.toLongLong());
        }
        saved_ = wp::SavedWindowEditor::opened(*recording_, initialStart_, initialDuration_, channels);
        excludedEditor_ = wp::ExcludedWindowEditor::opened(recording_->id, initialStart_, initialDuration_);
    }
    emit changed();
}

void WindowEditorModel::setKind(const QString& kind) {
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
void WindowEditorModel::setInitialStart(double s) {
    initialStart_ = s;
    reopen();
}
void WindowEditorModel::setInitialDuration(double d) {
    initialDuration_ = d;
    reopen();
}
void WindowEditorModel::setInitialChannelIndexes(const QVariantList& indexes) {
    if (initialChannels_ == indexes) return;
    initialChannels_ = indexes;
    reopen();
}
void WindowEditorModel::setIsPanel(bool panel) {
    isPanel_ = panel;
    emit changed();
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
    emit changed();
}
QString WindowEditorModel::note() const {
    return text(excludedEditor_.note);
}
void WindowEditorModel::setNote(const QString& t) {
    if (sample_) return;
    excludedEditor_.note = t.toStdString();
    emit changed();
}
double WindowEditorModel::start() const {
    return excluded_ ? excludedEditor_.startTime : saved_.start;
}
void WindowEditorModel::setStart(double s) {
    if (sample_) return;
    (excluded_ ? excludedEditor_.startTime : saved_.start) = s;
    emit changed();
}
double WindowEditorModel::end() const {
    return saved_.end;
}
void WindowEditorModel::setEnd(double e) {
    if (sample_) return;
    saved_.end = e;
    emit changed();
}
double WindowEditorModel::duration() const {
    return excludedEditor_.duration;
}
void WindowEditorModel::setDuration(double d) {
    if (sample_) return;
    excludedEditor_.duration = d;
    emit changed();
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
QString WindowEditorModel::validationMessage() const {
    return excluded_ ? QString() : text(saved_.validationMessage.value_or(""));
}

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
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.startTime < b.startTime; });
    return out;
}

QVariantList WindowEditorModel::windows() const {
    QVariantList out;
    if (excluded_) {
        for (const auto& w : excludedList())
            out.append(QVariantMap{{"id", text(w.id.text())},
                                   {"title", text(w.title)},
                                   {"detail", text(wp::excludedWindowRangeText(w))},
                                   {"note", text(w.note)},
                                   {"problem", QString()},
                                   {"isChosen", excludedEditor_.editingID == w.id},
                                   {"identifier", text("ExcludedWindow-" + w.title)},
                                   {"deleteLabel", text("Delete " + w.title)}});
    } else {
        for (const auto& w : savedList()) {
            const auto problem = recording_ ? wp::savedWindowProblem(w, *recording_) : std::nullopt;
            out.append(QVariantMap{
                {"id", text(w.id.text())},
                {"title", text(w.label)},
                {"detail", text(wp::savedWindowSummary(w))},
                {"note", QString()},
                {"problem", problem ? text(std::string(wp::window_texts::unavailableLabel)) : QString()},
                {"isChosen", saved_.editingID == w.id},
                {"identifier", text("SavedWindow-" + w.id.text())},
                {"deleteLabel", text("Delete " + w.label)}});
        }
    }
    return out;
}

QString WindowEditorModel::countText() const {
    const auto n = excluded_ ? excludedList().size() : savedList().size();
    return n ? QString::number(n) : QString();
}

QVariantList WindowEditorModel::channels() const {
    QVariantList out;
    if (!recording_ || excluded_) return out;
    for (const auto& c : wp::windowSignalChannels(*recording_))
        out.append(QVariantMap{{"index", static_cast<int>(c.index)},
                               {"label", text(c.label)},
                               {"on", saved_.channelIndexes.contains(c.index)}});
    return out;
}

QString WindowEditorModel::channelCountText() const {
    if (!recording_) return {};
    return QString::number(saved_.channelIndexes.size()) + QStringLiteral(" of ") +
           QString::number(wp::windowSignalChannels(*recording_).size());
}

bool WindowEditorModel::save() {
    if (!model_ || !recording_) return false;
    const auto now = nevo::Timestamp::now();
    bool stored = false;
    if (excluded_) {
        std::optional<nevo::ExcludedAnalysisWindow> existing;
        if (excludedEditor_.editingID)
            for (const auto& w : excludedList())
                if (w.id == *excludedEditor_.editingID) existing = w;
        if (const auto w = excludedEditor_.windowToSave(existing, now)) {
            stored = model_->saveExcludedWindow(*w);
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
    emit changed();
    return stored;
}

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
    emit changed();
}

void WindowEditorModel::startNewWindow() {
    if (sample_) return;
    if (excluded_)
        excludedEditor_.startNewWindow();
    else
        saved_.startNewWindow();
    emit changed();
}

void WindowEditorModel::deleteWindow(const QString& id) {
    const auto uuid = nevo::Uuid::parse(id.toStdString());
    if (!uuid || !model_) return;
    if (excluded_) {
        if (excludedEditor_.editingID == uuid) excludedEditor_.startNewWindow();
        model_->deleteExcludedWindow(*uuid);
    } else {
        if (saved_.editingID == uuid) saved_.startNewWindow();
        model_->deleteSavedWindow(*uuid);
    }
    emit changed();
}

void WindowEditorModel::deleteOffsets(const QVariantList& offsets) {
    if (!model_) return;
    std::vector<std::size_t> at;
    for (const auto& o : offsets)
        if (o.toInt() >= 0) at.push_back(static_cast<std::size_t>(o.toInt()));
    const auto ids = excluded_ ? wp::idsAtOffsets(excludedList(), at) : wp::idsAtOffsets(savedList(), at);
    for (const auto& id : ids) {
        if (excluded_)
            model_->deleteExcludedWindow(id);
        else
            model_->deleteSavedWindow(id);
    }
    emit changed();
}

void WindowEditorModel::selectAllChannels() {
    if (sample_) return;
    saved_.selectAllChannels();
    emit changed();
}
void WindowEditorModel::selectNoChannels() {
    if (sample_) return;
    saved_.selectNoChannels();
    emit changed();
}
void WindowEditorModel::toggleChannel(int index) {
    if (sample_) return;
    saved_.toggleChannel(index);
    emit changed();
}

bool WindowEditorModel::returnPressed() {
    if (!isPanel_ || !canSave()) return false;
    return save();
}

WorkspaceWindowModel* WindowEditorModel::workspace() const {
    return workspace_;
}

#include "moc_WindowEditorModel.cpp"
