/*
 * Builds the request an annotation editor works on and applies button presses to it in place.
 * newAtRedLine or newOverRange starts a new annotation; the steppers then move onset and duration
 * within bounds, and the wide editor's can-checks compare against those same bounds. Its steppers
 * add to the exact value, while the compact ones round to tenths. The request holds all the state,
 * and nothing is saved here.
 */
#include "viewer/annotations/AnnotationEditor.h"

#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "viewer/ViewerScreen.h"

namespace nevo::annotation_editor {

namespace {

// Nearest tenth, halves away from zero.
double tenths(double value) {
    // Rounding on each press keeps repeated 0.1 steps from gathering binary error: 12.34 becomes
    // round(123.4) / 10 = 12.3.
    return std::round(value * 10) / 10;
}

}  // namespace

AnnotationEditorRequest newAtRedLine(double redLineTime, double maxTime) {
    AnnotationEditorRequest r;
    r.id = Uuid::random();
    // maxTime is applied last and so wins over the floor of 0. A NaN red line starts at 0, but
    // redLineTime below keeps the raw value, which is why useRedLine tests for NaN again.
    r.onset = std::min(maxTime, std::max(0.0, std::isnan(redLineTime) ? 0.0 : redLineTime));
    r.hasDuration = false;
    r.duration = 1.0;
    r.kind = AnnotationKind::note;
    r.redLineTime = redLineTime;
    r.maxTime = maxTime;
    return r;
}

std::optional<AnnotationEditorRequest> newOverRange(double start, double length, double maxTime) {
    // The negated test also refuses a NaN length, which length <= 0 would let through.
    if (!(length > 0)) return std::nullopt;
    // The range start is passed as the red line, so redLineTime holds it too and useRedLine goes
    // back to it.
    AnnotationEditorRequest r = newAtRedLine(start, maxTime);
    r.hasDuration = true;
    r.duration = length;
    return r;
}

std::string title(const AnnotationEditorRequest& request) {
    return request.annotationID ? "Edit Annotation" : "Add Annotation";
}

std::string subtitle(const AnnotationEditorRequest& request) {
    return "At " + viewerTimeText(request.onset);
}

std::string redLineLabel(const AnnotationEditorRequest& request, bool panel) {
    return (panel ? "Red Line (" : "Move to the Red Line (") + viewerTimeText(request.redLineTime) + ")";
}

std::string originNote(const AnnotationEditorRequest& request) {
    // A new annotation has no origin, which equals neither value, so it gets the same text as an
    // added one.
    if (request.origin == ReviewAnnotation::Origin::file ||
        request.origin == ReviewAnnotation::Origin::fileEdited)
        return "From the EDF+ file. Your changes are kept in EEG Nevoscan and the file itself is not "
               "changed. A "
               "deleted file annotation can be restored.";
    return "Kept with the de-identified recording on this computer. Do not type names or other identifying "
           "details.";
}

std::vector<AnnotationKind> kindsInOrder() {
    return {AnnotationKind::note, AnnotationKind::event, AnnotationKind::artifact, AnnotationKind::stimulus,
            AnnotationKind::other};
}

double onsetUpperBound(const AnnotationEditorRequest& request) {
    // A negative maxTime gives 0, which keeps this bound from falling below the steppers' lower
    // one.
    return std::max(request.maxTime, 0.0);
}

bool canDecreaseOnset(const AnnotationEditorRequest& request) {
    return request.onset > 0;
}

bool canIncreaseOnset(const AnnotationEditorRequest& request) {
    return request.onset < onsetUpperBound(request);
}

void decreaseOnset(AnnotationEditorRequest& request) {
    request.onset = std::max(0.0, request.onset - onsetStep);
}

void increaseOnset(AnnotationEditorRequest& request) {
    // The last step may be shorter: onset 9.95 with maxTime 10 stops at 10, where canIncreaseOnset
    // turns false.
    request.onset = std::min(onsetUpperBound(request), request.onset + onsetStep);
}

void useRedLine(AnnotationEditorRequest& request) {
    const double red = std::isnan(request.redLineTime) ? 0.0 : request.redLineTime;
    request.onset = std::min(request.maxTime, std::max(0.0, red));
}

bool canDecreaseLength(const AnnotationEditorRequest& request) {
    return request.duration > minimumLength;
}

bool canIncreaseLength(const AnnotationEditorRequest& request) {
    return request.duration < maximumLength;
}

void decreaseLength(AnnotationEditorRequest& request) {
    // The bound makes steps uneven near the minimum: 0.3 goes to 0.1, and the next increase gives
    // 0.6. hasDuration is not touched.
    request.duration = std::max(minimumLength, request.duration - lengthStep);
}

void increaseLength(AnnotationEditorRequest& request) {
    request.duration = std::min(maximumLength, request.duration + lengthStep);
}

bool canSave(const AnnotationEditorRequest& request) {
    // Text of white space alone is held back here because saveAnnotation returns none once the
    // cleaned text is empty.
    return !text::trimmedWhitespace(request.text).empty();
}

bool showsDelete(const AnnotationEditorRequest& request, bool hasDeleteAction) {
    return request.annotationID.has_value() && hasDeleteAction;
}

bool showsRevert(const AnnotationEditorRequest& request, bool hasRevertAction) {
    return request.annotationID.has_value() && hasRevertAction &&
           request.origin == ReviewAnnotation::Origin::fileEdited;
}

bool deleteAsksFirst(const AnnotationEditorRequest& request) {
    return request.origin == ReviewAnnotation::Origin::added;
}

void stepStart(AnnotationEditorRequest& request, double step) {
    // The step is signed. Rounding comes before the bounds, so the cap can leave the onset off the
    // grid: 12.3 + 0.1 with maxTime 12.34 gives 12.34, and a following -0.1 gives 12.2.
    request.onset = std::min(request.maxTime, std::max(0.0, tenths(request.onset + step)));
}

void shortenDuration(AnnotationEditorRequest& request) {
    // The result is rounded, not the starting value: 2.34 goes to 2.24 and then 2.2.
    request.duration = std::max(tenths(request.duration - 0.1), minimumLength);
}

void lengthenDuration(AnnotationEditorRequest& request) {
    request.duration = std::min(tenths(request.duration + 0.1), maximumLength);
}

std::vector<std::string> compactRecentChips(const AnnotationEditorRequest& request,
                                            const std::vector<std::string>& recentTexts) {
    if (request.annotationID) return {};
    // Capping the count by the list's size keeps the end iterator inside it, so two recent texts
    // give two chips.
    return {recentTexts.begin(),
            recentTexts.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(recentTexts.size(), 3))};
}

bool compactShowsFooter(const AnnotationEditorRequest& request) {
    return request.annotationID.has_value();
}

bool compactDeleteAsksFirst(const AnnotationEditorRequest& request) {
    // The same rule as deleteAsksFirst; a change to one belongs in the other.
    return request.origin == ReviewAnnotation::Origin::added;
}

std::string compactCancelLabel(bool backToList) {
    return backToList ? "Annotations" : "Cancel";
}

std::string compactRedLineAccessibilityLabel(const AnnotationEditorRequest& request) {
    return "Move to the Red Line, " + viewerTimeText(request.redLineTime);
}

}  // namespace nevo::annotation_editor
