/*
 * Carries annotation gestures and editor signals through to changes of the recording, and tells
 * bound views what to read again. A click or span becomes a draft, the setters replace that draft
 * piece by piece, and it ends as a request that is either saved directly or opened in the editor.
 * The editor's own save signal joins the same save path. Geometry and recording are fetched anew
 * for each call, so the draft is the one piece of changing state held here.
 */
#include "viewer/ui/AnnotationActionsModel.h"

#include <QSizeF>

#include "kit/ui/QtConversions.h"
#include "viewer/annotations/AnnotationEditor.h"
#include "viewer/annotations/AnnotationList.h"
#include "viewer/ui/AnnotationEditorModel.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"

namespace {

namespace quick = nevo::quick_annotation;

}  // namespace

// The viewer is held by reference and must outlive this model. Its paging model and application
// link are connected to here, so both must exist before the viewer makes this object. The editor
// is a child object and goes with its parent.
AnnotationActionsModel::AnnotationActionsModel(ViewerModel& viewer, QObject* parent)
    : QObject(parent), viewer_(viewer), editor_(new AnnotationEditorModel(this)) {
    connect(editor_, &AnnotationEditorModel::saveRequested, this,
            [this](const nevo::AnnotationEditorRequest& request) { save(request); });
    connect(editor_, &AnnotationEditorModel::deleteRequested, this,
            &AnnotationActionsModel::deleteAnnotation);
    connect(editor_, &AnnotationEditorModel::revertRequested, this,
            &AnnotationActionsModel::restoreAnnotation);
    // The screen's window, rows, modes, recording and shown annotations move the draft's layout.
    for (auto signal : {&ViewerModel::rowsChanged, &ViewerModel::modesChanged, &ViewerModel::recordingChanged,
                        &ViewerModel::overlaysChanged})
        connect(&viewer_, signal, this, &AnnotationActionsModel::viewerMoved);
    connect(viewer_.paging(), &ViewerPagingModel::windowChanged, this, &AnnotationActionsModel::viewerMoved);
    connect(&viewer_.app(), &ViewerAppLink::recordingsChanged, this, [this] {
        emit recordingChanged();
        emit overlaysChanged();
    });
}

AnnotationActionsModel::~AnnotationActionsModel() = default;

// Serves several viewer signals without asking which one came, so all four notifications go out
// each time. Properties hang on different ones: redLineTime is read again on windowChanged,
// previewEnd on recordingChanged.
void AnnotationActionsModel::viewerMoved() {
    emit windowChanged();
    emit overlaysChanged();
    emit recordingChanged();
    emit draftLayoutChanged();
}

// Hands out a copy, so a caller can keep using it while update() replaces the recording behind the
// viewer's pointer.
std::optional<nevo::Recording> AnnotationActionsModel::currentRecording() const {
    const nevo::Recording* r = viewer_.recording();
    return r ? std::optional(*r) : std::nullopt;
}

double AnnotationActionsModel::previewEnd() const {
    return viewer_.viewableEnd();
}

double AnnotationActionsModel::windowDuration() const {
    return viewer_.paging()->windowDuration();
}

double AnnotationActionsModel::redLineTime() const {
    return screen().redLineTime();
}

std::set<nevo::Uuid> AnnotationActionsModel::visibleAnnotationSet() const {
    return viewer_.annotations()->visibleAnnotationIDs();
}

QStringList AnnotationActionsModel::visibleAnnotationIds() const {
    QStringList list;
    for (const auto& id : visibleAnnotationSet()) list.append(nevo::qt::text(id.text()));
    return list;
}

// An id that does not convert counts as not visible.
bool AnnotationActionsModel::isOverlayVisible(const QUuid& id) const {
    const auto parsed = nevo::qt::uuid(id);
    return parsed && visibleAnnotationSet().count(*parsed) > 0;
}

void AnnotationActionsModel::setVisible(const std::set<nevo::Uuid>& ids) {
    viewer_.annotations()->setVisibleAnnotationIDs(ids);
    emit overlaysChanged();
}

bool AnnotationActionsModel::update(const nevo::Recording& recording) {
    return viewer_.app().updateRecording(recording);
}

// Each early return leaves the shown set untouched: the annotation is made visible only after the
// application took the new recording. Inserting the id of an edited annotation that is already
// shown changes nothing, since the ids form a set.
bool AnnotationActionsModel::save(const nevo::AnnotationEditorRequest& request) {
    const auto current = currentRecording();
    if (!current) return false;
    const auto saved = nevo::saveAnnotation(*current, request, nevo::Timestamp::now());
    if (!saved) return false;
    if (!update(saved->recording)) return false;
    auto visible = visibleAnnotationSet();
    visible.insert(saved->affectedID);
    setVisible(visible);
    return true;
}

// The shown set is left as it is here; only the recording is changed.
void AnnotationActionsModel::deleteAnnotation(const QUuid& id) {
    const auto parsed = nevo::qt::uuid(id);
    const auto current = currentRecording();
    if (!parsed || !current) return;
    update(nevo::deleteAnnotation(*current, *parsed, nevo::Timestamp::now()));
}

void AnnotationActionsModel::restoreAnnotation(const QUuid& id) {
    const auto parsed = nevo::qt::uuid(id);
    const auto current = currentRecording();
    if (!parsed || !current) return;
    update(nevo::restoreAnnotation(*current, *parsed));
}

void AnnotationActionsModel::toggleOverlay(const QUuid& id) {
    const auto parsed = nevo::qt::uuid(id);
    if (!parsed) return;
    auto visible = visibleAnnotationSet();
    nevo::toggleAnnotationOverlay(visible, *parsed);
    setVisible(visible);
}

void AnnotationActionsModel::closeReview() {
    viewer_.setModalFlag(QStringLiteral("showReview"), false);
    emit closeListRequested();
}

void AnnotationActionsModel::jump(double seconds) {
    viewer_.paging()->setWindowStart(seconds);
    closeReview();
}

void AnnotationActionsModel::toggleAnnotationModeFromList() {
    closeReview();
    viewer_.annotations()->toggleAnnotating();
    // The hint depends on annotate mode and is notified through this signal, so it must follow the
    // flip.
    emit draftLayoutChanged();
}

void AnnotationActionsModel::addAtRedLineFromList() {
    closeReview();
    addAnnotationAtRedLine();
}

void AnnotationActionsModel::openNewEditor() {
    openEditor(nevo::annotation_list::addAtRedLineRequest(previewEnd(), redLineTime()));
}

// An id that no annotation of the recording carries opens nothing.
void AnnotationActionsModel::openEditorFor(const QUuid& annotationId) {
    const auto id = nevo::qt::uuid(annotationId);
    const auto r = currentRecording();
    if (!id || !r) return;
    for (const auto& a : r->reviewAnnotations())
        if (a.id == *id)
            return openEditor(nevo::annotation_list::editRequest(a, previewEnd(), redLineTime()));
}

void AnnotationActionsModel::openEditor(const nevo::AnnotationEditorRequest& request) {
    // The recent texts are read at the moment of opening.
    editor_->open(request, recentTexts());
}

void AnnotationActionsModel::openRangeEditor(double start, double duration, double recordingEnd) {
    // A range that newOverRange turns down gives no request, and the editor stays as it was.
    if (const auto request = nevo::annotation_editor::newOverRange(start, duration, recordingEnd))
        openEditor(*request);
}

// ---- quick annotation ----

quick::Screen AnnotationActionsModel::screen() const {
    // Built fresh on each call, so drafts and red line follow the present window. currentTime is
    // the window's start, not the red line, which Screen works out from these values.
    quick::Screen s;
    const QSizeF size = viewer_.traceAreaSize();
    s.traceAreaWidth = size.width();
    s.traceAreaHeight = size.height();
    s.currentTime = viewer_.paging()->windowStart();
    s.windowDuration = viewer_.paging()->windowDuration();
    s.recordingEnd = previewEnd();
    return s;
}

// The one place where draft_ changes. The comparison stops a text field that writes back the value
// it was just given from setting off another round of signals. The new draft is stored before the
// signals, so their receivers read it and not the old one.
void AnnotationActionsModel::setDraft(std::optional<nevo::QuickAnnotationDraft> draft) {
    if (draft == draft_) return;
    draft_ = std::move(draft);
    emit draftChanged();
    emit draftLayoutChanged();
}

QString AnnotationActionsModel::draftText() const {
    return draft_ ? nevo::qt::text(draft_->text) : QString();
}

void AnnotationActionsModel::setDraftText(const QString& text) {
    if (!draft_) return;
    // Edits a copy: changed in place, draft_ would equal the argument in setDraft and no signal
    // would go out.
    auto d = *draft_;
    d.text = text.toStdString();
    setDraft(d);
}

QString AnnotationActionsModel::draftKind() const {
    return nevo::qt::text(std::string(toRaw(draft_ ? draft_->kind : nevo::AnnotationKind::note)));
}

void AnnotationActionsModel::setDraftKind(const QString& raw) {
    nevo::AnnotationKind kind;
    // kind has no value until fromRaw succeeds, so the test must come before its use. A text that
    // names no kind leaves the draft alone.
    if (!draft_ || !fromRaw(raw.toStdString(), kind)) return;
    auto d = *draft_;
    d.kind = kind;
    setDraft(d);
}

QString AnnotationActionsModel::draftTimeText() const {
    return draft_ ? nevo::qt::text(quick::hundredthsTimeText(draft_->time)) : QString();
}

QString AnnotationActionsModel::draftDurationText() const {
    return draft_ && draft_->duration ? nevo::qt::text(quick::durationText(*draft_->duration)) : QString();
}

QString AnnotationActionsModel::draftChannelLabel() const {
    return draft_ && draft_->channelLabel ? nevo::qt::text(*draft_->channelLabel) : QString();
}

bool AnnotationActionsModel::canAddDraft() const {
    return draft_ && quick::canAdd(*draft_);
}

QString AnnotationActionsModel::draftIdentifyingWarning() const {
    return draft_ && nevo::annotationTextLooksIdentifying(draft_->text)
               ? nevo::qt::text(nevo::identifyingAnnotationWarning())
               : QString();
}

bool AnnotationActionsModel::annotateHintShown() const {
    const bool annotating = viewer_.annotations()->isAnnotating();
    return quick::annotateHintShown(annotating, true, draft_.has_value(), screen().traceAreaHeight);
}

QVariantMap AnnotationActionsModel::draftLayout() const {
    QVariantMap map;
    // Without a draft the map has no keys at all, so a reader has to check hasDraft before using a
    // position.
    if (!draft_) return map;
    const auto l = quick::draftLayout(*draft_, screen(), annotateHintShown());
    map[QStringLiteral("lineX")] = l.lineX;
    map[QStringLiteral("hasBand")] = l.hasBand;
    map[QStringLiteral("bandX")] = l.bandX;
    map[QStringLiteral("bandWidth")] = l.bandWidth;
    map[QStringLiteral("bubbleX")] = l.bubbleX;
    map[QStringLiteral("bubbleY")] = l.bubbleY;
    return map;
}

QStringList AnnotationActionsModel::recentTexts() const {
    QStringList list;
    if (const auto r = currentRecording())
        for (const auto& t : quick::recentAnnotationTexts(*r)) list.append(nevo::qt::text(t));
    return list;
}

void AnnotationActionsModel::pointDraft(double x, double y, double hoverX, const QString& hoverLabel) {
    std::optional<quick::HoverPoint> hover;
    // Zero is a real hover position at the left edge; only negative values, such as the default
    // -1, mean there is none.
    if (hoverX >= 0) hover = quick::HoverPoint{hoverX, hoverLabel.toStdString()};
    if (auto d = quick::pointDraft(screen(), x, y, hover)) setDraft(d);
}

void AnnotationActionsModel::spanDraft(double startX, double endX, double startY) {
    // When no draft comes back, the one already open stays.
    if (auto d = quick::spanDraft(screen(), startX, endX, startY, std::nullopt)) setDraft(d);
}

void AnnotationActionsModel::addAnnotationAtRedLine() {
    const auto made = quick::addAnnotationAtRedLine(screen());
    // The result holds one alternative at a time, so at most one of these two branches runs.
    if (const auto* d = std::get_if<nevo::QuickAnnotationDraft>(&made)) setDraft(*d);
    if (const auto* r = std::get_if<nevo::AnnotationEditorRequest>(&made)) openEditor(*r);
}

void AnnotationActionsModel::backgroundTap(double x, double y) {
    if (!draft_) return;
    const bool annotating = viewer_.annotations()->isAnnotating();
    // The mode decides: while annotating the tap moves the draft and keeps it open, otherwise it
    // closes it.
    setDraft(annotating ? quick::movedDraft(*draft_, screen(), x, y) : std::nullopt);
}

void AnnotationActionsModel::addDraft() {
    if (!draft_) return;
    // The request has to be made first, because clearing the draft on the next line destroys what
    // it is read from. The bubble closes before the save and whatever its answer.
    const auto request = quick::requestFromDraft(*draft_, previewEnd());
    setDraft(std::nullopt);
    save(request);
}

void AnnotationActionsModel::addRecentText(const QString& text) {
    if (!draft_) return;
    // The text must be in the draft before addDraft builds its request from it. The draft keeps
    // its time, kind and channel.
    setDraftText(text);
    addDraft();
}

// Hands the draft over to the editor in place of saving it; nothing is stored until the editor
// asks for a save.
void AnnotationActionsModel::moreDraft() {
    if (!draft_) return;
    const auto request = quick::requestFromDraft(*draft_, previewEnd());
    setDraft(std::nullopt);
    openEditor(request);
}

void AnnotationActionsModel::cancelDraft() {
    // Without an open draft this is silent, since setDraft finds nothing changed.
    setDraft(std::nullopt);
}

#include "moc_AnnotationActionsModel.cpp"
