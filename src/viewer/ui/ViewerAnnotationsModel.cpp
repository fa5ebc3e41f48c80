/*
 * Links the annotations of the viewer's recording to what the screen shows: which are visible, the
 * annotating mode, the list to jump through and the marks over the traces. Visibility and the time
 * window live in the viewer's shared screen state, not here. refreshMarks() carries the data
 * through: windowOverlays() picks the overlays for the window, they become positioned marks, and
 * these go to both the rows item and the marks model.
 */
#include "viewer/ui/ViewerAnnotationsModel.h"

#include <QColor>
#include <algorithm>

#include "viewer/ui/AnnotationActionsModel.h"
#include "viewer/ui/ViewerAnnotationMarksModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "viewer/ui/WaveformRowsItem.h"

QColor viewerAnnotationKindColor(nevo::AnnotationKind kind) {
    switch (kind) {
        case nevo::AnnotationKind::note:
            return QColor(255, 149, 0);
        case nevo::AnnotationKind::event:
            return QColor(175, 82, 222);
        case nevo::AnnotationKind::artifact:
            return QColor(255, 59, 48);
        case nevo::AnnotationKind::stimulus:
            return QColor(52, 199, 89);
        case nevo::AnnotationKind::other:
            return QColor(142, 142, 147);
    }
    // A value matching no case gets the same grey as other.
    return QColor(142, 142, 147);
}

ViewerAnnotationsModel::ViewerAnnotationsModel(ViewerModel& viewer)
    : QObject(&viewer),
      viewer_(viewer),
      marks_(new ViewerAnnotationMarksModel(this)),
      actions_(new AnnotationActionsModel(viewer, this)) {}

void ViewerAnnotationsModel::setAnnotating(bool on) {
    if (on == annotating_) return;
    // Set before the calls below, so that code reached through setDrawingOn() or modesChanged
    // already sees the new mode.
    annotating_ = on;
    viewer_.tools()->clearHover();
    // The two editing modes exclude each other; leaving drawing hands the keys back.
    if (on && viewer_.tools()->drawingOn()) viewer_.tools()->setDrawingOn(false);
    emit viewer_.modesChanged();
}

void ViewerAnnotationsModel::toggleAnnotating() {
    setAnnotating(!annotating_);
}

int ViewerAnnotationsModel::fileAnnotationCount() const {
    const auto* r = viewer_.recording();
    return r ? static_cast<int>(r->fileReviewAnnotations().size()) : 0;
}

int ViewerAnnotationsModel::addedAnnotationCount() const {
    const auto* r = viewer_.recording();
    return r ? static_cast<int>(r->localNotes.size()) : 0;
}

const std::set<nevo::Uuid>& ViewerAnnotationsModel::visibleAnnotationIDs() const {
    return viewer_.screenState().visibleAnnotationIDs;
}

void ViewerAnnotationsModel::setVisibleAnnotationIDs(std::set<nevo::Uuid> ids) {
    auto& shown = viewer_.screenState().visibleAnnotationIDs;
    // An unchanged set returns early, which avoids a needless session store and overlay notice.
    if (ids == shown) return;
    shown = std::move(ids);
    viewer_.storeToSession();
    emit viewer_.overlaysChanged();
}

// Merges the file's annotations with the local notes in order of onset. The sort is stable and
// file annotations are added first, so they lead on a tie: file onsets 5 and 12 with notes at 5
// and 8 give file 5, note 5, note 8, file 12.
std::vector<ViewerAnnotationsModel::Jump> ViewerAnnotationsModel::goToAnnotations() const {
    std::vector<Jump> list;
    const auto* r = viewer_.recording();
    if (!r) return list;
    std::vector<nevo::ReviewAnnotation> all = r->fileReviewAnnotations();
    for (auto& a : r->localNoteAnnotations()) all.push_back(std::move(a));
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.onsetSeconds < b.onsetSeconds; });
    list.reserve(all.size());
    // The texts can be moved out because all is a local list that is dropped on return.
    for (auto& a : all) list.push_back({a.id, a.onsetSeconds, std::move(a.text)});
    return list;
}

std::vector<nevo::WaveformAnnotationOverlay> ViewerAnnotationsModel::windowOverlays() const {
    const auto* r = viewer_.recording();
    if (!r) return {};
    const auto& state = viewer_.screenState();
    return overlayCache_.overlays(*r, state.visibleAnnotationIDs, state.currentTime, state.windowDuration);
}

// Only emits a request; opening the panel is left to whoever handles the signal.
void ViewerAnnotationsModel::openAnnotationsPanel() {
    emit annotationsPanelRequested();
}

void ViewerAnnotationsModel::newAnnotation() {
    emit newAnnotationRequested();
}

void ViewerAnnotationsModel::refreshMarks() {
    // The rows item paints the bands and onset lines; the marks model feeds the label items.
    std::vector<ViewerAnnotationMarksModel::Mark> marks;
    std::vector<WaveformRowsItem::AnnotationMark> painted;
    const auto& state = viewer_.screenState();
    // Without a recording both lists stay empty but are still handed on below, which clears the
    // earlier marks.
    if (viewer_.recording()) {
        for (nevo::ViewerAnnotationMark& m : nevo::viewerAnnotationMarks(
                 windowOverlays(), state.currentTime, state.windowDuration, viewer_.plotWidth())) {
            const QColor color = viewerAnnotationKindColor(m.kind);
            // The geometry is copied for painting first, because the next line moves m into the
            // other list.
            painted.push_back({m.lineX, m.bandX, m.bandWidth, color});
            marks.push_back({std::move(m), color});
        }
    }
    // The rows item may be absent; the marks model is updated either way.
    if (auto* rows = viewer_.rowsItem()) rows->setAnnotationMarks(std::move(painted));
    marks_->setMarks(std::move(marks));
    // This is the model's own signal, separate from the viewer's overlaysChanged emitted by
    // setVisibleAnnotationIDs().
    emit overlaysChanged();
}

#include "moc_ViewerAnnotationsModel.cpp"
