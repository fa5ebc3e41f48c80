/*
 * Feeds QML from one RecordingFilesPanel, which runs the exports of a recording. setApplication(),
 * setWorkspace() and setRecordingId() may come in any order: each stores its value and calls
 * rebuild(), which makes the panel as soon as a model, an executor and a recording with that id
 * are there. The getters read the panel at each call and do without one, and the actions check it,
 * pass the call on and emit changed. Changes the panel makes by itself arrive through onChange,
 * which emits the same signal.
 */
#include "exportpanels/ui/RecordingFilesPanelModel.h"

#include <QDesktopServices>
#include <QVariantMap>
#include <filesystem>

#include "exportpanels/ExportChoices.h"
#include "exportpanels/RecordingFilesPanel.h"
#include "kit/ui/QtConversions.h"
#include "analysispages/AnalysisLaunch.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ep = nevo::exportpanels;

RecordingFilesPanelModel::RecordingFilesPanelModel(QObject* parent)
    : QObject(parent), reveal_([](const std::filesystem::path& folder) {
          return QDesktopServices::openUrl(QUrl::fromLocalFile(nevo::qt::pathText(folder)));
      }) {}

RecordingFilesPanelModel::~RecordingFilesPanelModel() = default;

WorkspaceWindowModel* RecordingFilesPanelModel::workspace() const {
    return workspace_;
}

// A model given here goes before the workspace's. If the panel already shows the same recording,
// rebuild() keeps it, and what is given here serves the next panel made.
void RecordingFilesPanelModel::setApplication(std::shared_ptr<ep::ExportPanelAppModel> model,
                                              std::shared_ptr<nevo::Executor> executor,
                                              std::shared_ptr<ep::ExportPanelWriters> writers) {
    ownModel_ = std::move(model);
    ownExecutor_ = std::move(executor);
    ownWriters_ = std::move(writers);
    rebuild();
}

void RecordingFilesPanelModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return;
    workspace_ = workspace;
    emit inputsChanged();
    rebuild();
}

void RecordingFilesPanelModel::setRecordingId(const QString& id) {
    if (recordingId_ == id) return;
    recordingId_ = id;
    emit inputsChanged();
    rebuild();
}

// A run keeps the panel it started with: the recording is read once, when the panel has its
// application and its recording.
void RecordingFilesPanelModel::setCompactLayout(std::function<void(const nevo::LocalExportRecord&)> share) {
    // The share callback reaches a living panel at once, but compact_ is read only when rebuild()
    // makes a panel. Call this before the recording is set, so that the first panel is made for
    // the compact layout.
    compact_ = true;
    phoneShare_ = std::move(share);
    if (panel_) panel_->sharePhoneExport = phoneShare_;
}

void RecordingFilesPanelModel::rebuild() {
    std::shared_ptr<ep::ExportPanelAppModel> model = ownModel_;
    std::shared_ptr<nevo::Executor> executor = ownExecutor_;
    if (!model && workspace_) {
        model = workspace_->context().exportPanels;
        executor = workspace_->context().executor;
    }
    // Text that is not a UUID gives no id and so no recording, and takes the same path below as a
    // recording the model does not find.
    const auto id = nevo::qt::uuid(recordingId_);
    std::optional<nevo::Recording> recording;
    if (model && executor && id) recording = model->currentRecording(*id);
    if (!recording) {
        // With a run active the panel stays even though its recording is not found, so the run can
        // still be watched and cancelled. Otherwise the panel goes and QML is told.
        if (panel_ && panel_->active) return;
        panel_.reset();
        emit changed();
        return;
    }
    // Setting an input again must not throw away the status, the saved file or a run. Only the id
    // is compared, so newer details of the same recording are not taken over.
    if (panel_ && panel_->recording().id == recording->id) return;
    // Copied before the move into the context below; in the other order model_ would be null and
    // showInFolder() would do nothing.
    model_ = model;
    ep::ExportPanelContext context;
    context.model = std::move(model);
    context.executor = std::move(executor);
    context.writers = ownWriters_;
    context.onChange = [this] { emit changed(); };
    context.usesWorkspacePanels = !compact_;
    panel_ = std::make_unique<ep::RecordingFilesPanel>(std::move(context), std::move(*recording));
    panel_->sharePhoneExport = phoneShare_;
    emit changed();
}

QString RecordingFilesPanelModel::subtitle() const {
    return panel_ ? nevo::qt::text(nevo::analysispages::analysisTitle(panel_->recording())) : QString();
}

// The list has the same tiles with or without a panel; only isBusy depends on it. `kind` is the
// text that generate() parses back into the export.
QVariantList RecordingFilesPanelModel::tiles() const {
    QVariantList out;
    for (const ep::RecordingFileExport kind : ep::kRecordingFileExports) {
        const ep::RecordingFileTile& tile = ep::recordingFileTile(kind);
        QVariantMap row;
        row[QStringLiteral("kind")] = nevo::qt::text(ep::rawValue(kind));
        row[QStringLiteral("title")] = nevo::qt::text(tile.title);
        row[QStringLiteral("detail")] = nevo::qt::text(tile.detail);
        row[QStringLiteral("systemImage")] = nevo::qt::text(tile.symbol);
        row[QStringLiteral("tint")] = nevo::qt::text(tile.tint);
        row[QStringLiteral("accessibilityLabel")] = nevo::qt::text(tile.accessibilityLabel);
        row[QStringLiteral("identifier")] = nevo::qt::text(ep::accessibilityIdentifier(kind));
        // An empty `active` equals no kind, so without a run no tile is busy.
        row[QStringLiteral("isBusy")] = panel_ && panel_->active == kind;
        out.append(row);
    }
    return out;
}

bool RecordingFilesPanelModel::tilesEnabled() const {
    return panel_ && panel_->tilesEnabled();
}

bool RecordingFilesPanelModel::isRunning() const {
    return panel_ && panel_->active.has_value();
}

QVariant RecordingFilesPanelModel::status() const {
    return panel_ ? nevo::qt::optionalText(panel_->status) : QVariant();
}

QVariant RecordingFilesPanelModel::footerTitle() const {
    return panel_ ? nevo::qt::optionalText(panel_->footerTitle()) : QVariant();
}

QVariant RecordingFilesPanelModel::artifact() const {
    // savedExport is asked for as well, so a file is shown only when showInFolder() has an export
    // to reveal.
    if (!panel_ || !panel_->artifact || !panel_->savedExport) return {};
    QVariantMap out;
    out[QStringLiteral("title")] = nevo::qt::text(panel_->artifact->title);
    out[QStringLiteral("url")] = QUrl::fromLocalFile(nevo::qt::pathText(panel_->artifact->url));
    return out;
}

bool RecordingFilesPanelModel::removeAllAnnotationText() const {
    return panel_ && panel_->removeAllAnnotationText;
}

void RecordingFilesPanelModel::setRemoveAllAnnotationText(bool on) {
    // Returning on an unchanged value keeps a two-way binding in QML from setting off a new round
    // of changed. Without a panel the choice is not stored.
    if (!panel_ || panel_->removeAllAnnotationText == on) return;
    panel_->removeAllAnnotationText = on;
    emit changed();
}

QString RecordingFilesPanelModel::note() const {
    return nevo::qt::text(ep::texts::recordingFilesNote);
}
QString RecordingFilesPanelModel::filesFootnote() const {
    return nevo::qt::text(ep::texts::recordingFilesFootnote);
}
QString RecordingFilesPanelModel::deidentifiedFootnote() const {
    return nevo::qt::text(ep::texts::deidentifiedCopyFootnote);
}

QString RecordingFilesPanelModel::segmentEntryTitle() const {
    return panel_ ? nevo::qt::text(ep::segmentEntryTitle(panel_->recording())) : QString();
}

QString RecordingFilesPanelModel::segmentFootnote() const {
    return panel_ ? nevo::qt::text(ep::segmentSectionFootnote(panel_->recording())) : QString();
}

void RecordingFilesPanelModel::generate(const QString& kind) {
    const auto parsed = ep::recordingFileExport(nevo::qt::stdText(kind));
    // Checked again here because the text and the press come from QML: an unknown kind, or a press
    // while the panel has its tiles disabled, starts nothing.
    if (!panel_ || !parsed || !panel_->tilesEnabled()) return;
    panel_->generate(*parsed);
    emit changed();
}

void RecordingFilesPanelModel::cancelExport() {
    if (!panel_ || !panel_->active) return;
    panel_->cancelExport();
    emit changed();
}

bool RecordingFilesPanelModel::hasFooterContent() const {
    return panel_ && panel_->showsFooter(false, false);
}

void RecordingFilesPanelModel::showInFolder() {
    if (!panel_ || !panel_->savedExport || !model_) return;
    reveal_.reveal(*model_, *panel_->savedExport, [this](const std::string& sentence) {
        // rebuild() may have dropped the panel before the sentence comes, so it is checked again.
        if (!panel_) return;
        panel_->status = sentence;
        emit changed();
    });
}

#include "moc_RecordingFilesPanelModel.cpp"
