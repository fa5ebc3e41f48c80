#pragma once

// The annotation list's rules without Qt: which annotations are listed (merge, sort, preview end,
// filter, search), their texts, the requests the list hands to the editor, the delete decision,
// the deleted file annotations and the texts of the drawing places.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "model/recording/Recording.h"
#include "viewer/annotations/AnnotationActions.h"

namespace nevo {

enum class AnnotationListFilter { all, fromFile, added };
NEVO_ENUM_TEXTS(AnnotationListFilter, {AnnotationListFilter::all, "All"},
                {AnnotationListFilter::fromFile, "From File"}, {AnnotationListFilter::added, "Added"});

namespace annotation_list {

inline constexpr const char* deleteQuestionTitle = "Delete this annotation?";
inline constexpr const char* deleteQuestionMessage = "Annotations you added cannot be restored.";
inline constexpr const char* deletePermanentlyTitle = "Delete Permanently";
inline constexpr const char* searchPrompt = "Search text or time";

bool matchesFilter(const ReviewAnnotation& annotation, AnnotationListFilter filter);

// The search of one query over many annotations (the query is folded once): text ignoring letter
// case, then the onset's clock text, viewer time text and span text ("59 min").
class AnnotationSearch {
public:
    explicit AnnotationSearch(std::string_view searchText);
    bool isBlank() const { return blank_; }
    bool matches(const ReviewAnnotation& annotation) const;

private:
    bool blank_ = true;
    std::string query_;        // trimmed, NFC
    std::string foldedQuery_;  // case-folded, NFC
};

// File annotations (edits applied) then added notes, by onset then text, those at or before
// `previewEnd` that pass the filter and the search.
std::vector<ReviewAnnotation> listedAnnotations(const Recording& recording, double previewEnd,
                                                AnnotationListFilter filter, std::string_view searchText);
// The file annotations the user deleted, in stored order, at or before `previewEnd`.
std::vector<EDFAnnotation> visibleDeletedAnnotations(const Recording& recording, double previewEnd);

// The facts of a row: the onset's viewer time, the length for a positive duration ("" without),
// the kind's and the origin's names.
struct AnnotationRowFacts {
    std::string timeText;
    std::string lengthText;
    std::string kindText;
    std::string originText;

    bool operator==(const AnnotationRowFacts&) const = default;
};
AnnotationRowFacts rowFacts(const ReviewAnnotation& annotation);
// "00:12.5 | 2.0 s | Artifact | Edited": the facts joined.
std::string summaryText(const ReviewAnnotation& annotation);
// "%.1f s" with a decimal point.
std::string lengthText(double seconds);
// "1 annotation", "0 annotations", "12 annotations".
std::string countText(std::size_t count);
std::string emptyText(AnnotationListFilter filter, bool embedded);
// The help mark's text of the embedded header and the footer of the sheet's list.
std::string embeddedHelpText();
std::string sheetFooterText();
// "orange", "purple", "red", "green", "gray": the kind's dot.
std::string kindDotColorName(AnnotationKind kind);
// "eye.fill" when shown on the traces, else "eye.slash".
std::string overlaySymbol(bool isOverlayVisible);
// "AnnotationRow-" + the text (rows with the same text share it).
std::string rowIdentifier(const ReviewAnnotation& annotation);

// A new annotation at the red line: onset min(previewEnd, max(redLine, 0)), no duration (1 s kept).
AnnotationEditorRequest addAtRedLineRequest(double previewEnd, double redLineTime);
// The editor's request for an existing annotation: a positive duration switches the length on,
// the length at least 0.1 s (1 s without one); maxTime keeps an onset past the end.
AnnotationEditorRequest editRequest(const ReviewAnnotation& annotation, double previewEnd,
                                    double redLineTime);
// An added note asks "Delete this annotation?" first; a file or edited one is deleted at once
// because it can be restored.
bool deleteNeedsConfirmation(const ReviewAnnotation& annotation);
// A sheet row's trailing swipe, released after `translation` points (negative to the left) from
// its open or closed place: a full swipe, one that pulls the row to the swipe's whole reach (one
// and a half times the Delete button's width), deletes as the row's Delete does; a shorter one
// only opens or closes the row.
bool swipeDeletes(bool isOpen, double translation);

// "1 place", "3 places"; "1 stroke", "2 strokes".
std::string placesText(std::size_t count);
std::string strokesText(std::int64_t count);
inline constexpr const char* drawingsInfoText =
    "Drawings stay in EEG Nevoscan on this device. They are not written to the EDF or BDF file or to "
    "annotation exports.";
inline constexpr const char* deletedSheetFooter =
    "Restore brings an annotation back exactly as it is in the file.";

}  // namespace annotation_list
}  // namespace nevo
