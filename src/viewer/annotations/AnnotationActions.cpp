/*
 * Applies annotation edits to copies of a Recording, so the one passed in stays as it was. A save
 * cleans the text, bounds the onset, then looks for the request's id first among the local notes
 * and then among the file annotations; a request without an id adds a note. A note is rewritten
 * inside the copy, while a file annotation gets an override beside it.
 */
#include "viewer/annotations/AnnotationActions.h"

#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "model/edf/IdentifyingText.h"

namespace nevo {

std::string savedAnnotationText(const std::string& typed) {
    return safeDisplayText(text::nfc(typed), annotationFallbackText);
}

bool annotationTextLooksIdentifying(const std::string& typed) {
    const std::string cleaned = collapsedWhitespace(text::nfc(typed));
    return !cleaned.empty() && looksIdentifying(cleaned);
}

std::string identifyingAnnotationWarning() {
    return "This looks like a name, date or patient detail. It will be saved as \xE2\x80\x9C" +
           std::string(annotationFallbackText) + "\xE2\x80\x9D.";
}

// The limit is the later of the recording end and maxTime, so onset 130 with end 120 and maxTime
// 125 gives 125, and onset -3 gives 0. NaN is replaced before the comparisons because the results
// of std::min and std::max would otherwise depend on argument order.
double clampedAnnotationOnset(double onset, double recordingEnd, double maxTime) {
    const double lower = std::isnan(onset) ? 0.0 : std::max(onset, 0.0);
    const double end = std::isnan(recordingEnd) ? 0.0 : recordingEnd;
    const double limit = std::isnan(maxTime) ? end : std::max(end, maxTime);
    return std::min(limit, lower);
}

std::optional<AnnotationSaveResult> saveAnnotation(const Recording& current,
                                                   const AnnotationEditorRequest& request, Timestamp now) {
    const std::string text = savedAnnotationText(request.text);
    if (text.empty()) return std::nullopt;
    const double onset = clampedAnnotationOnset(request.onset, current.durationSeconds, request.maxTime);
    std::optional<double> duration;
    // No duration stays distinct from a zero one: hasDuration off stores none, while NaN or -2
    // with it on stores 0.
    if (request.hasDuration) duration = std::isnan(request.duration) ? 0.0 : std::max(request.duration, 0.0);

    AnnotationSaveResult result{current, {}};
    Recording& r = result.recording;
    if (!request.annotationID) {
        LocalNote note;
        note.id = Uuid::random();
        note.onsetSeconds = onset;
        note.durationSeconds = duration;
        note.text = text;
        note.linkedChannelIndexes = current.selectedSignalChannelIndexes();
        note.createdAt = now;
        note.kind = request.kind;
        r.localNotes.push_back(note);
        result.affectedID = note.id;
        return result;
    }
    const Uuid& id = *request.annotationID;
    result.affectedID = id;
    const auto note = std::find_if(r.localNotes.begin(), r.localNotes.end(),
                                   [&](const LocalNote& n) { return n.id == id; });
    if (note != r.localNotes.end()) {
        // An edit leaves createdAt and the linked channels alone; only a new note takes its links
        // from the current selection.
        note->onsetSeconds = onset;
        note->durationSeconds = duration;
        note->text = text;
        note->kind = request.kind;
        note->updatedAt = now;
        return result;
    }
    const bool isFileAnnotation = std::any_of(r.annotations.begin(), r.annotations.end(),
                                              [&](const EDFAnnotation& a) { return a.id == id; });
    if (isFileAnnotation) {
        // The override carries every edited value, changed or not, and the entry in r.annotations
        // is not written here.
        AnnotationOverride edit;
        edit.annotationID = id;
        edit.isDeleted = false;
        edit.onsetSeconds = onset;
        edit.durationSeconds = duration;
        edit.text = text;
        edit.kind = request.kind;
        edit.editedAt = now;
        r.setAnnotationOverride(edit);
    }
    return result;
}

Recording deleteAnnotation(const Recording& current, const Uuid& id, Timestamp now) {
    Recording r = current;
    r.deleteAnnotation(id, now);
    return r;
}

Recording restoreAnnotation(const Recording& current, const Uuid& id) {
    Recording r = current;
    r.restoreAnnotation(id);
    if (r.annotationOverrides && r.annotationOverrides->empty()) r.annotationOverrides.reset();
    return r;
}

void toggleAnnotationOverlay(std::set<Uuid>& visible, const Uuid& id) {
    // erase returns the number removed, so 0 means the id was absent and has to go in.
    if (!visible.erase(id)) visible.insert(id);
}

std::vector<TraceDrawingGroup> annotationDrawingGroups(const Recording& recording, double windowDuration) {
    if (!recording.drawings) return {};
    // A 5 s window is grouped as 10 s, a 30 s window as 30 s.
    return drawingGroups(*recording.drawings, std::max(windowDuration, 10.0));
}

}  // namespace nevo
