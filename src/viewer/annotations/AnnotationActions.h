#pragma once

// The viewer's annotation actions on a copy of the current recording: save a request from the
// editor or the quick-annotation bubble (a new note, an edited note or an override of a file
// annotation), delete, restore, and the drawing groups the annotation list offers. The caller
// hands the changed copy to AppModel::updateRecording; nothing here keeps a recording.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "model/recording/Recording.h"
#include "model/viewer/ViewerRecords.h"
#include "viewer/tools/TraceDrawing.h"

namespace nevo {

// What the annotation editor edits and hands back on Save.
struct AnnotationEditorRequest {
    Uuid id;                                         // identity of this opening only
    std::optional<Uuid> annotationID;                // absent: a new annotation
    std::optional<ReviewAnnotation::Origin> origin;  // of the edited annotation
    double onset = 0;                                // seconds on the recording's time axis
    bool hasDuration = false;
    double duration = 1;  // kept while hasDuration is off
    std::string text;
    AnnotationKind kind = AnnotationKind::note;
    double redLineTime = 0;
    double maxTime = 0;  // the latest onset the editor allowed

    bool operator==(const AnnotationEditorRequest&) const = default;
};

// The text the save stores in place of one that looks identifying or is a placeholder.
inline constexpr const char* annotationFallbackText = "Annotation";

// The cleaned text a save would store: trimmed, white-space runs made one space, "Annotation"
// for a text that looks identifying; empty when nothing is left.
std::string savedAnnotationText(const std::string& typed);
// True when the save would store "Annotation" instead of what was typed, so the editor says so
// before Save.
bool annotationTextLooksIdentifying(const std::string& typed);
// "This looks like a name, date or patient detail. It will be saved as “Annotation”."
std::string identifyingAnnotationWarning();

// min(max(recordingEnd, maxTime), max(onset, 0)); NaN reads as 0.
double clampedAnnotationOnset(double onset, double recordingEnd, double maxTime);

struct AnnotationSaveResult {
    Recording recording;  // the copy to hand to updateRecording (unchanged for a vanished id)
    Uuid affectedID;      // the id to mark visible once the update succeeded
};

// A save of `request` over `current`; none when the cleaned text is empty (nothing at all
// happens then). A new note links the recording's selected signal channels.
std::optional<AnnotationSaveResult> saveAnnotation(const Recording& current,
                                                   const AnnotationEditorRequest& request, Timestamp now);
// The copy with the note removed or the file annotation hidden through an override.
Recording deleteAnnotation(const Recording& current, const Uuid& id, Timestamp now);
// The copy without any override of the file annotation; the list is absent once empty.
Recording restoreAnnotation(const Recording& current, const Uuid& id);
// Inserts the id when absent, removes it when present.
void toggleAnnotationOverlay(std::set<Uuid>& visible, const Uuid& id);

// The annotation list's drawing groups: the recording's drawings (none when absent) grouped over
// max(windowDuration, 10) s.
std::vector<TraceDrawingGroup> annotationDrawingGroups(const Recording& recording, double windowDuration);

}  // namespace nevo
