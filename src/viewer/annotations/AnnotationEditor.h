#pragma once

// The annotation editor's rules without Qt, for the wide editor and the compact one: the
// requests callers open it with, the title and notes, the onset and length steppers, the red
// line, when Save, Delete and Revert apply and what Delete does.

#include <optional>
#include <string>
#include <vector>

#include "viewer/annotations/AnnotationActions.h"

namespace nevo::annotation_editor {

inline constexpr double onsetStep = 0.1;
inline constexpr double lengthStep = 0.5;
inline constexpr double minimumLength = 0.1;
inline constexpr double maximumLength = 3600;

// ---- requests ----
// A new annotation at the red line: onset min(maxTime, max(0, redLine)), no length (1 s kept).
AnnotationEditorRequest newAtRedLine(double redLineTime, double maxTime);
// A new annotation over a range; none for a range of zero or negative length.
std::optional<AnnotationEditorRequest> newOverRange(double start, double length, double maxTime);

// ---- texts ----
// "Add Annotation" / "Edit Annotation".
std::string title(const AnnotationEditorRequest& request);
// "At 00:12.4".
std::string subtitle(const AnnotationEditorRequest& request);
// "Red Line (00:05.0)" in the panel, "Move to the Red Line (00:05.0)" in the sheet.
std::string redLineLabel(const AnnotationEditorRequest& request, bool panel);
std::string originNote(const AnnotationEditorRequest& request);
inline constexpr const char* timeFootnote =
    "The time moves in steps of 0.1 s. The red line is the middle of the window.";
// The kinds in the order every picker shows them.
std::vector<AnnotationKind> kindsInOrder();

// ---- the wide editor ----
double onsetUpperBound(const AnnotationEditorRequest& request);  // max(maxTime, 0)
bool canDecreaseOnset(const AnnotationEditorRequest& request);
bool canIncreaseOnset(const AnnotationEditorRequest& request);
// Added to or taken from the value, bounded, not snapped to the 0.1-s grid.
void decreaseOnset(AnnotationEditorRequest& request);
void increaseOnset(AnnotationEditorRequest& request);
void useRedLine(AnnotationEditorRequest& request);
bool canDecreaseLength(const AnnotationEditorRequest& request);
bool canIncreaseLength(const AnnotationEditorRequest& request);
void decreaseLength(AnnotationEditorRequest& request);
void increaseLength(AnnotationEditorRequest& request);
// The trimmed text is not empty.
bool canSave(const AnnotationEditorRequest& request);
bool showsDelete(const AnnotationEditorRequest& request, bool hasDeleteAction);
bool showsRevert(const AnnotationEditorRequest& request, bool hasRevertAction);
// Only an added annotation asks before it goes (file annotations can be restored).
bool deleteAsksFirst(const AnnotationEditorRequest& request);

// ---- the compact editor: every press snaps to the 0.1-s grid ----
void stepStart(AnnotationEditorRequest& request, double step);
void shortenDuration(AnnotationEditorRequest& request);
void lengthenDuration(AnnotationEditorRequest& request);
// The first three recent texts, only while a new annotation is edited.
std::vector<std::string> compactRecentChips(const AnnotationEditorRequest& request,
                                            const std::vector<std::string>& recentTexts);
// The footer (Delete, maybe Revert) exists once the annotation does.
bool compactShowsFooter(const AnnotationEditorRequest& request);
// Added annotations ask first; every other origin, none included, deletes at once.
bool compactDeleteAsksFirst(const AnnotationEditorRequest& request);
// The leading header control's label: "Annotations" with the back chevron, else "Cancel".
std::string compactCancelLabel(bool backToList);
// The "Red Line" chip's spoken label: "Move to the Red Line, 00:25.0".
std::string compactRedLineAccessibilityLabel(const AnnotationEditorRequest& request);

}  // namespace nevo::annotation_editor
