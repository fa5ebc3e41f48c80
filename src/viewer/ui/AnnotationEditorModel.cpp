/*
 * Keeps a private copy of one annotation request while the user edits it, and turns its fields
 * into the strings and flags the QML editor binds to. open() fills the copy, setters and steppers
 * change it in place, and each change ends in changed(), which raises the property notices. Limits
 * and labels come from the annotation_editor functions, which are handed the copy. Saving,
 * deleting and reverting close the editor first and then emit a signal, leaving the work to
 * whoever listens.
 */
#include "viewer/ui/AnnotationEditorModel.h"

#include "kit/ui/QtConversions.h"
#include "viewer/ViewerScreen.h"
#include "viewer/annotations/AnnotationEditor.h"
#include "viewer/annotations/AnnotationList.h"

namespace {

namespace editor = nevo::annotation_editor;

}  // namespace

AnnotationEditorModel::AnnotationEditorModel(QObject* parent) : QObject(parent) {}

// Opening over an editor that is already open swaps in the new request and drops a delete question
// left from the old one. openChanged is not sent then, since isOpen stays true; the property
// notices alone tell views to read the new values.
void AnnotationEditorModel::open(const nevo::AnnotationEditorRequest& request,
                                 const QStringList& recentTexts) {
    request_ = request;
    recentTexts_ = recentTexts;
    setConfirmDelete(false);
    const bool wasOpen = open_;
    open_ = true;
    notices_.emitChanged();
    if (!wasOpen) emit openChanged();
}

QUuid AnnotationEditorModel::requestId() const {
    return nevo::qt::quuid(request_.id);
}

QUuid AnnotationEditorModel::annotationId() const {
    return nevo::qt::quuid(request_.annotationID);
}

QString AnnotationEditorModel::origin() const {
    return request_.origin ? nevo::qt::text(std::string(toRaw(*request_.origin))) : QString();
}

QString AnnotationEditorModel::title() const {
    return nevo::qt::text(editor::title(request_));
}

QString AnnotationEditorModel::subtitle() const {
    return nevo::qt::text(editor::subtitle(request_));
}

QString AnnotationEditorModel::text() const {
    return nevo::qt::text(request_.text);
}

// Equal text returns early, so a text field that writes back what it has just read causes no
// further notice.
void AnnotationEditorModel::setText(const QString& text) {
    const std::string value = text.toStdString();
    if (value == request_.text) return;
    request_.text = value;
    changed();
}

QString AnnotationEditorModel::kind() const {
    return nevo::qt::text(std::string(toRaw(request_.kind)));
}

// A name that fromRaw does not know leaves the draft as it is. The order of the test matters: kind
// has no value until fromRaw succeeds, so it must not be compared earlier.
void AnnotationEditorModel::setKind(const QString& raw) {
    nevo::AnnotationKind kind;
    if (!fromRaw(raw.toStdString(), kind) || kind == request_.kind) return;
    request_.kind = kind;
    changed();
}

QStringList AnnotationEditorModel::kinds() const {
    QStringList list;
    for (const auto k : editor::kindsInOrder()) list.append(nevo::qt::text(std::string(toRaw(k))));
    return list;
}

QString AnnotationEditorModel::onsetText() const {
    return nevo::qt::text(nevo::viewerTimeText(request_.onset));
}

double AnnotationEditorModel::onsetUpperBound() const {
    return editor::onsetUpperBound(request_);
}

bool AnnotationEditorModel::canDecreaseOnset() const {
    return editor::canDecreaseOnset(request_);
}

bool AnnotationEditorModel::canIncreaseOnset() const {
    return editor::canIncreaseOnset(request_);
}

QString AnnotationEditorModel::redLineLabel() const {
    return nevo::qt::text(editor::redLineLabel(request_, true));
}

QString AnnotationEditorModel::sheetRedLineLabel() const {
    return nevo::qt::text(editor::redLineLabel(request_, false));
}

// Only the flag changes; the stored duration stays, so switching off and on again brings back the
// same length.
void AnnotationEditorModel::setHasDuration(bool on) {
    if (on == request_.hasDuration) return;
    request_.hasDuration = on;
    changed();
}

QString AnnotationEditorModel::lengthText() const {
    return nevo::qt::text(nevo::annotation_list::lengthText(request_.duration));
}

bool AnnotationEditorModel::canDecreaseLength() const {
    return editor::canDecreaseLength(request_);
}

bool AnnotationEditorModel::canIncreaseLength() const {
    return editor::canIncreaseLength(request_);
}

bool AnnotationEditorModel::canSave() const {
    return editor::canSave(request_);
}

QString AnnotationEditorModel::identifyingWarning() const {
    return nevo::annotationTextLooksIdentifying(request_.text)
               ? nevo::qt::text(nevo::identifyingAnnotationWarning())
               : QString();
}

QString AnnotationEditorModel::originNote() const {
    return nevo::qt::text(editor::originNote(request_));
}

QString AnnotationEditorModel::timeFootnote() const {
    return QString::fromUtf8(editor::timeFootnote);
}

bool AnnotationEditorModel::showsDelete() const {
    return editor::showsDelete(request_, true);
}

bool AnnotationEditorModel::showsRevert() const {
    return editor::showsRevert(request_, true);
}

QStringList AnnotationEditorModel::recentChips() const {
    std::vector<std::string> recent;
    for (const QString& t : recentTexts_) recent.push_back(t.toStdString());
    QStringList chips;
    for (const auto& t : editor::compactRecentChips(request_, recent)) chips.append(nevo::qt::text(t));
    return chips;
}

bool AnnotationEditorModel::showsCompactFooter() const {
    return editor::compactShowsFooter(request_);
}

// The limit is checked again here because QML can call this method whatever state its button is
// in.
void AnnotationEditorModel::decreaseOnset() {
    if (!canDecreaseOnset()) return;
    editor::decreaseOnset(request_);
    changed();
}

void AnnotationEditorModel::increaseOnset() {
    if (!canIncreaseOnset()) return;
    editor::increaseOnset(request_);
    changed();
}

void AnnotationEditorModel::useRedLine() {
    editor::useRedLine(request_);
    changed();
}

void AnnotationEditorModel::decreaseLength() {
    if (!canDecreaseLength()) return;
    editor::decreaseLength(request_);
    changed();
}

void AnnotationEditorModel::increaseLength() {
    if (!canIncreaseLength()) return;
    editor::increaseLength(request_);
    changed();
}

void AnnotationEditorModel::stepStart(double step) {
    editor::stepStart(request_, step);
    changed();
}

void AnnotationEditorModel::shortenDuration() {
    editor::shortenDuration(request_);
    changed();
}

void AnnotationEditorModel::lengthenDuration() {
    editor::lengthenDuration(request_);
    changed();
}

void AnnotationEditorModel::chooseRecentText(const QString& text) {
    setText(text);
}

// The draft is copied before closing because close() emits openChanged, and a handler may call
// open() and replace request_. The editor is already closed when saveRequested goes out, so a
// listener can open it again at once.
void AnnotationEditorModel::save() {
    if (!open_ || !canSave()) return;
    const nevo::AnnotationEditorRequest handed = request_;
    close();
    emit saveRequested(handed);
}

// A request without an annotation id has nothing to delete, so the call ends there. If the
// question is needed, the editor stays open and deletePermanently() finishes the job.
void AnnotationEditorModel::requestDelete() {
    if (!open_ || !request_.annotationID) return;
    if (editor::deleteAsksFirst(request_)) {
        setConfirmDelete(true);
        return;
    }
    const QUuid id = annotationId();
    close();
    emit deleteRequested(id);
}

// Works only while the question is showing. The flag is cleared before the id is checked, so the
// question goes away in either case.
void AnnotationEditorModel::deletePermanently() {
    if (!open_ || !confirmDelete_) return;
    setConfirmDelete(false);
    if (!request_.annotationID) return;
    const QUuid id = annotationId();
    close();
    emit deleteRequested(id);
}

void AnnotationEditorModel::cancelDelete() {
    setConfirmDelete(false);
}

void AnnotationEditorModel::revert() {
    if (!open_ || !showsRevert()) return;
    const QUuid id = annotationId();
    close();
    emit revertRequested(id);
}

// Can be called repeatedly: openChanged is sent only on the step from open to closed. request_ is
// kept, so getters still give the last values afterwards.
void AnnotationEditorModel::close() {
    setConfirmDelete(false);
    if (!open_) return;
    open_ = false;
    emit openChanged();
}

// One edit can alter several derived values, such as canSave or a stepper's limit, so setters
// leave the signals to notices_ instead of picking one themselves.
void AnnotationEditorModel::changed() {
    notices_.emitChanged();
}

void AnnotationEditorModel::setConfirmDelete(bool on) {
    if (on == confirmDelete_) return;
    confirmDelete_ = on;
    emit confirmDeleteChanged();
}

#include "moc_AnnotationEditorModel.cpp"
