#include "library/ui/RecordingColumnController.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QFileInfo>
#include <QUrl>

#include "app/ui/AppModelObject.h"
#include "base/Numbers.h"
#include "library/LibraryPage.h"
#include "library/RecordingCopy.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "kit/ui/QtConversions.h"

namespace lib = nevo::library;
using nevo::Recording;

namespace {

using nevo::qt::text;

QVariantList factList(const std::vector<lib::ColumnFact>& facts) {
    QVariantList list;
    for (const auto& f : facts) list.append(QVariantMap{{"label", text(f.label)}, {"value", text(f.value)}});
    return list;
}

// A count as a row's value: none for 0.
QVariant countValue(std::size_t count) {
    if (count == 0) return {};
    return text(nevo::numbers::integer(static_cast<std::int64_t>(count)));
}

}  // namespace

RecordingColumnController::RecordingColumnController(QObject* parent) : QObject(parent) {}

QObject* RecordingColumnController::appModel() const {
    return app_;
}
QObject* RecordingColumnController::workspace() const {
    return workspace_;
}

void RecordingColumnController::setAppModel(QObject* model) {
    auto* app = qobject_cast<AppModelObject*>(model);
    if (app == app_) return;
    if (app_) disconnect(app_, nullptr, this, nullptr);
    app_ = app;
    if (app_) {
        connect(app_, &AppModelObject::recordingsChanged, this, &RecordingColumnController::changed);
        connect(app_, &AppModelObject::workspaceRecordsChanged, this, &RecordingColumnController::changed);
    }
    emit appModelChanged();
    emit changed();
}

void RecordingColumnController::setWorkspace(QObject* workspace) {
    auto* w = qobject_cast<WorkspaceWindowModel*>(workspace);
    if (w == workspace_) return;
    workspace_ = w;
    emit workspaceChanged();
}

void RecordingColumnController::setRecordingId(const QString& id) {
    if (id == recordingId_) return;
    recordingId_ = id;
    // A new recording starts with the column's view state cleared.
    setActiveSheet({});
    setShowDeleteConfirmation(false);
    emit recordingIdChanged();
    emit changed();
}

void RecordingColumnController::setPresentation(const QString& presentation) {
    if (presentation == presentation_) return;
    presentation_ = presentation;
    emit presentationChanged();
}

void RecordingColumnController::setActiveSheet(const QString& sheet) {
    if (sheet == activeSheet_) return;
    activeSheet_ = sheet;
    emit activeSheetChanged();
}

void RecordingColumnController::setShowDeleteConfirmation(bool shown) {
    if (shown == showDeleteConfirmation_) return;
    showDeleteConfirmation_ = shown;
    emit showDeleteConfirmationChanged();
}

const Recording* RecordingColumnController::recording() const {
    if (!app_) return nullptr;
    const auto id = nevo::Uuid::parse(recordingId_.toStdString());
    if (!id) return nullptr;
    for (const auto& r : app_->model().recordings()) {
        if (r.id == *id) return &r;
    }
    return nullptr;
}

bool RecordingColumnController::found() const {
    return recording() != nullptr;
}

QString RecordingColumnController::title() const {
    const Recording* r = recording();
    return r ? text(r->displayName) : QString();
}

QStringList RecordingColumnController::chips() const {
    QStringList list;
    if (const Recording* r = recording()) {
        for (const auto& c : lib::recordingChips(*r)) list.append(text(c));
    }
    return list;
}

QVariantList RecordingColumnController::fileFacts() const {
    const Recording* r = recording();
    return r ? factList(lib::fileFacts(*r)) : QVariantList();
}

QString RecordingColumnController::skippedRecordsNote() const {
    const Recording* r = recording();
    if (!r) return {};
    const auto note = r->skippedRecordsNote();
    return note ? text(*note) : QString();
}

QVariant RecordingColumnController::reviewStatus() const {
    const Recording* r = recording();
    if (!r) return {};
    return nevo::qt::optionalText(lib::reviewStatusText(*r));
}

bool RecordingColumnController::showsMarkReviewed() const {
    const Recording* r = recording();
    return r && lib::showsMarkReviewed(*r);
}

QVariantList RecordingColumnController::metadataFacts() const {
    const Recording* r = recording();
    return r ? factList(lib::metadataFacts(*r)) : QVariantList();
}

QVariantMap RecordingColumnController::toolValues() const {
    const Recording* r = recording();
    if (!r) return {};
    QString montage = QStringLiteral("As recorded");
    if (r->montagePreset)
        montage = r->montagePreset->name.empty() ? QStringLiteral("Custom") : text(r->montagePreset->name);
    const auto& model = app_->model();
    return {{"channels",
             text(nevo::numbers::integer(static_cast<std::int64_t>(r->selectedSignalChannelIndexes().size())) +
                " shown")},
            {"montage", montage},
            {"excludedWindows", countValue(model.excludedWindows(r->id).size())},
            {"savedWindows", countValue(model.savedWindows(r->id).size())}};
}

QVariantMap RecordingColumnController::linkValues() const {
    const Recording* r = recording();
    if (!r) return {};
    const auto& model = app_->model();
    std::size_t runs = 0;
    for (const auto& run : model.analysisRuns()) runs += run.recordingId == r->id ? 1 : 0;
    QVariantMap map{{"analysisRuns", countValue(runs)},
                    {"preprocessingRuns", countValue(model.preprocessingRuns(r->id).size())}};
    if (!model.researchProjects().empty()) map["firstProject"] = text(model.researchProjects().front().name);
    return map;
}

QString RecordingColumnController::deleteTitle() const {
    const Recording* r = recording();
    return r ? text(lib::columnDeleteTitle(r->displayName)) : QString();
}

qreal RecordingColumnController::channelsSheetHeight() const {
    const Recording* r = recording();
    return lib::channelsSheetHeight(r ? static_cast<std::int64_t>(lib::signalChannels(*r).size()) : 0);
}

QUrl RecordingColumnController::suggestedCopyUrl() const {
    const Recording* r = recording();
    if (!r) return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(QDir(folder).filePath(text(lib::suggestedCopyName(*r))));
}

bool RecordingColumnController::saveCopyAs(const QUrl& target) {
    const Recording* r = recording();
    if (!r || !target.isLocalFile()) return false;
    const auto source = r->fileURL(app_->documentsFolder().toStdString());
    if (source && lib::saveRecordingCopy(*source, target.toLocalFile().toStdString())) return true;
    app_->setActiveError(QString::fromUtf8(lib::kRecordingCopyFailed));
    return false;
}

void RecordingColumnController::openInTab() {
    if (workspace_ && found()) workspace_->openRecordingTab(recordingId_);
}

void RecordingColumnController::reviewSignal() {
    if (isLibraryColumn()) openInTab();
}

void RecordingColumnController::openPreprocessPage() {
    const Recording* r = recording();
    if (!workspace_ || !r) return;
    workspace_->openPreprocessPage(recordingId_, pageAnchor());
}

QString RecordingColumnController::pageAnchor() const {
    return presentation_ == QStringLiteral("inspector") ? recordingId_ : QString();
}

void RecordingColumnController::openRecordingOverview() {
    const Recording* r = recording();
    if (!workspace_ || !r) return;
    std::optional<nevo::Uuid> anchor;
    if (!pageAnchor().isEmpty()) anchor = r->id;
    workspace_->core().openPage(nevo::workspace::WorkspacePageRequest::module(
        nevo::ResearchAnalysisKind::recordingOverview, lib::recordingOverviewContext(*r), anchor));
}

void RecordingColumnController::openResearchHandoff() {
    if (!workspace_ || !recording()) return;
    workspace_->openResearchHandoffPage(recordingId_, pageAnchor());
}

void RecordingColumnController::openWorkspaceLink(const QString& link) {
    if (!workspace_) return;
    if (const auto section = lib::workspaceLinkSection(link.toStdString()))
        workspace_->showHomeSection(QString::fromStdString(*section));
}

void RecordingColumnController::markReviewed() {
    if (const Recording* r = recording()) app_->model().markRecordingReviewed(*r);
}

bool RecordingColumnController::showInFolder() {
    const Recording* r = recording();
    if (!r) return false;
    const auto file = r->fileURL(app_->documentsFolder().toStdString());
    if (!file) return false;
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QString::fromStdString(file->parent_path().string())));
}

void RecordingColumnController::confirmDelete() {
    setShowDeleteConfirmation(false);
    if (!found()) return;
    const QString error = app_->deleteRecording(recordingId_);
    if (!error.isEmpty()) app_->setActiveError(error);
}

void RecordingColumnController::cancelDelete() {
    setShowDeleteConfirmation(false);
}

void RecordingColumnController::closePanels() {
    setActiveSheet({});
}
