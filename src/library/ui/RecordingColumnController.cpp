/*
 * Presents one recording, chosen by id, and carries out the column's actions on it. Nothing of the
 * recording is stored here: getters and actions look it up through recording() on each call and
 * give an empty value or do nothing when it is not found. Model notices and a new id both end in
 * changed(), which refills the two fact lists and makes QML read the other properties again.
 * Navigation goes to the window's workspace, while changes to the library go to the application
 * model.
 */
#include "library/ui/RecordingColumnController.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "base/Numbers.h"
#include "kit/DesktopOpenTexts.h"
#include "kit/ui/QtConversions.h"
#include "library/LibraryPage.h"
#include "library/RecordingCopy.h"
#include "workspace/WorkspaceModel.h"

namespace lib = nevo::library;
using nevo::Recording;
using nevo::qt::text;

namespace {

// A count as a row's value: none for 0.
QVariant countValue(std::int64_t count) {
    // An invalid QVariant reaches QML as undefined, which a row can tell apart from a text.
    if (count == 0) return {};
    return text(nevo::numbers::integer(count));
}

}  // namespace

RecordingColumnController::RecordingColumnController(std::shared_ptr<lib::LibraryAppModel> app,
                                                     ActivityStripFeed strips,
                                                     nevo::workspace::WorkspaceModel& window, QObject* parent)
    : QObject(parent),
      app_(std::move(app)),
      strips_(std::move(strips)),
      window_(window),
      fileFacts_(FactList::make(this)),
      metadataFacts_(FactList::make(this)) {
    appSubscription_ = app_->subscribe([this](lib::LibraryChange what) {
        // Workspace records matter as well as recordings, because toolValues() and linkValues()
        // show counts taken from them.
        if (what == lib::LibraryChange::recordings || what == lib::LibraryChange::workspaceRecords) reload();
    });
    // Connected in the constructor, ahead of outside listeners. Direct connections run in the
    // order they were made, so the fact lists are already refilled when QML handles the same
    // signal.
    connect(this, &RecordingColumnController::changed, this, [this] {
        const Recording* r = recording();
        fileFacts_->setRows(r ? FactList::rows(lib::fileFacts(*r)) : std::vector<FactRow>());
        metadataFacts_->setRows(r ? FactList::rows(lib::metadataFacts(*r)) : std::vector<FactRow>());
    });
}

void RecordingColumnController::reload() {
    emit changed();
}

void RecordingColumnController::setRecordingId(const QUuid& id) {
    // Setting the same id again keeps an open sheet and the delete confirmation.
    if (id == recordingId_) return;
    recordingId_ = id;
    // A new recording starts with the column's view state cleared.
    setActiveSheet({});
    // Cleared before the id signals go out, so a confirmation raised for the previous recording is
    // not left up for the new one, which confirmDelete() would then delete.
    setShowDeleteConfirmation(false);
    // Both signals are needed: this one covers the id and its text, changed() covers what is
    // derived from the recording.
    emit recordingIdChanged();
    emit changed();
}

void RecordingColumnController::setPresentation(const QString& presentation) {
    if (presentation == presentation_) return;
    // The text is not checked against the known presentations: an unknown one gets the margin of
    // 12 and no page anchor.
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

// Searches the model's list from the start and returns a pointer into it, or null when the id is
// null or no longer listed. Use the pointer at once and do not keep it across a change to the
// list; callers here look it up anew each time.
const Recording* RecordingColumnController::recording() const {
    const auto id = nevo::qt::uuid(recordingId_);
    if (!id) return nullptr;
    for (const auto& r : app_->recordings()) {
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

QString RecordingColumnController::skippedRecordsNote() const {
    const Recording* r = recording();
    if (!r) return {};
    // The note is optional, so a recording without one gives the same empty text as a missing
    // recording.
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

QVariantMap RecordingColumnController::toolValues() const {
    const Recording* r = recording();
    if (!r) return {};
    QString montage = QStringLiteral("As recorded");
    // No preset shows "As recorded", a preset with an empty name shows "Custom", and a named one
    // shows its display name.
    if (r->montagePreset)
        montage = r->montagePreset->name.empty() ? QStringLiteral("Custom")
                                                 : text(nevo::montageShownName(*r->montagePreset));
    // The work counts come from the model and not from the recording itself, so they can change
    // while the recording stays the same.
    const auto work = app_->workRecords(r->id);
    return {
        {"channels",
         text(nevo::numbers::integer(static_cast<std::int64_t>(r->selectedSignalChannelIndexes().size())) +
              " shown")},
        {"montage", montage},
        {"excludedWindows", countValue(work.excludedWindows)},
        {"savedWindows", countValue(work.savedWindows)}};
}

QVariantMap RecordingColumnController::linkValues() const {
    const Recording* r = recording();
    if (!r) return {};
    const auto work = app_->workRecords(r->id);
    QVariantMap map{{"analysisRuns", countValue(work.analysisRuns)},
                    {"preprocessingRuns", countValue(work.preprocessingRuns)}};
    // Without a project the key is left out, so QML reads undefined for it.
    if (const auto project = app_->firstProjectName()) map["firstProject"] = text(*project);
    return map;
}

QString RecordingColumnController::deleteTitle() const {
    const Recording* r = recording();
    return r ? text(lib::columnDeleteTitle(r->displayName)) : QString();
}

qreal RecordingColumnController::channelsSheetHeight() const {
    const Recording* r = recording();
    // Without a recording the height is the one for 0 channels.
    return lib::channelsSheetHeight(r ? static_cast<std::int64_t>(lib::signalChannels(*r).size()) : 0);
}

void RecordingColumnController::openInTab() {
    if (const Recording* r = recording()) window_.openRecordingTab(r->id);
}

void RecordingColumnController::reviewSignal() {
    // Does nothing in the "inspector" and "page" presentations.
    if (isLibraryColumn()) openInTab();
}

void RecordingColumnController::openPreprocessPage() {
    if (const Recording* r = recording())
        window_.openPage(nevo::workspace::WorkspacePageRequest::preprocess(*r, pageAnchor()));
}

std::optional<nevo::Uuid> RecordingColumnController::pageAnchor() const {
    // Only the inspector ties a page to the recording's tab; "libraryColumn" and "page" open
    // theirs with no anchor.
    if (presentation_ != QStringLiteral("inspector")) return std::nullopt;
    return nevo::qt::uuid(recordingId_);
}

void RecordingColumnController::openRecordingOverview() {
    const Recording* r = recording();
    if (!r) return;
    window_.openPage(nevo::workspace::WorkspacePageRequest::module(
        nevo::ResearchAnalysisKind::recordingOverview, lib::recordingOverviewContext(*r), pageAnchor()));
}

void RecordingColumnController::openResearchHandoff() {
    if (const Recording* r = recording())
        window_.openPage(nevo::workspace::WorkspacePageRequest::researchHandoff(
            *r, std::nullopt, std::nullopt, std::nullopt, pageAnchor()));
}

void RecordingColumnController::openWorkspaceLink(const QString& link) {
    // The link is resolved in two steps, from its text to a raw section name and from that to a
    // section. If either fails, the window stays where it is and the home tab is not selected.
    const auto section = lib::workspaceLinkSection(link.toStdString());
    if (!section) return;
    const auto parsed = nevo::workspace::homeSectionFromRaw(*section);
    if (!parsed) return;
    // The history, the preprocessing runs, the Research Handoffs and the projects open their
    // section's page scoped to this recording; the other links show their section.
    const Recording* r = recording();
    // The history link passes "history" as its page name, whereas the three links below pass their
    // own text, so "preprocessingRuns" goes through unchanged. When the recording is not found,
    // these links too fall back to the plain section.
    if (r && link == QStringLiteral("analysisHistory"))
        window_.showScopedHomeSection(*parsed, "history", r->id);
    else if (r && (link == QStringLiteral("preprocessingRuns") ||
                   link == QStringLiteral("researchHandoffs") || link == QStringLiteral("projectWorkspace")))
        window_.showScopedHomeSection(*parsed, link.toStdString(), r->id);
    else
        window_.showHomeSection(*parsed);
    // From a viewer's inspector the section shows on the home tab.
    window_.selectTab(nevo::workspace::WorkspaceTab::home());
}

void RecordingColumnController::addToFirstProject() {
    if (const Recording* r = recording()) app_->addRecordingToFirstProject(r->id);
}

void RecordingColumnController::markReviewed() {
    if (const Recording* r = recording()) app_->markRecordingReviewed(*r);
}

bool RecordingColumnController::showInFolder() {
    const Recording* r = recording();
    if (!r) return false;
    const auto file = r->fileURL(app_->documents());
    // A recording without a stored file returns false quietly; the alert is kept for a folder that
    // would not open.
    if (!file) return false;
    // Opens the folder that holds the file, not the file. The result tells only whether the
    // desktop accepted the request.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file->parent_path().string()))))
        return true;
    // Nothing on this desktop opens folders: said in the window's alert, as the export panels say it.
    app_->showError(std::string(nevo::kit::folderNotShown));
    return false;
}

void RecordingColumnController::confirmDelete() {
    // Taken down first, so the confirmation closes even when the recording has gone or the
    // deletion is refused.
    setShowDeleteConfirmation(false);
    const Recording* r = recording();
    if (!r) return;
    // An empty error text raises no alert, just like no error at all.
    if (const auto error = app_->deleteRecording(r->id); error && !error->empty()) app_->showError(*error);
}

void RecordingColumnController::cancelDelete() {
    setShowDeleteConfirmation(false);
}

void RecordingColumnController::closePanels() {
    // Leaves the delete confirmation as it is.
    setActiveSheet({});
}

#include "moc_RecordingColumnController.cpp"
