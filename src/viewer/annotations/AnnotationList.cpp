/*
 * Turns a recording into the rows of the annotation list and the requests that open the editor
 * from it. listedAnnotations merges file annotations and local notes, sorts them, then keeps those
 * that pass the preview end, the filter and an AnnotationSearch; rowFacts and summaryText put each
 * one into words. addAtRedLineRequest and editRequest fill the request that a later save reads,
 * with maxTime as the latest onset it may keep. The functions hold no state between calls; only
 * AnnotationSearch keeps its prepared query.
 */
#include "viewer/annotations/AnnotationList.h"

#include <algorithm>
#include <cmath>
#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "base/Text.h"
#include "model/common/ModelTexts.h"
#include "viewer/ViewerScreen.h"
#include "kit/SwipeRow.h"

namespace nevo::annotation_list {

namespace {

// Normalizes after folding because case folding can leave text that is no longer NFC. Query and
// annotation text both pass through here, so equal letters end up as equal bytes.
std::string folded(std::string_view text) {
    icu::UnicodeString u = text::unicode(text);
    u.foldCase();
    return text::nfc(text::utf8(u));
}

bool contains(std::string_view haystack, std::string_view needle) {
    // Comparing bytes is enough for UTF-8: a valid needle cannot match from the middle of a
    // character.
    return haystack.find(needle) != std::string_view::npos;
}

// Shared by both help texts below, so the embedded list and the sheet say the same about storage.
constexpr const char* storageSentence =
    "Changes are kept in EEG Nevoscan; the EDF file itself never changes.";
constexpr const char* exportSentence =
    "Recording \xE2\x80\xBA Recording Files exports them as an Annotated EDF+ Copy or events.tsv; EDF+ has "
    "no field for the type, so the types are in events.tsv.";

}  // namespace

bool matchesFilter(const ReviewAnnotation& annotation, AnnotationListFilter filter) {
    switch (filter) {
        case AnnotationListFilter::all:
            return true;
        case AnnotationListFilter::fromFile:
            // Tests for not added rather than for file, so file annotations with edits stay in
            // this group.
            return annotation.origin != ReviewAnnotation::Origin::added;
        case AnnotationListFilter::added:
            return annotation.origin == ReviewAnnotation::Origin::added;
    }
    // Reached only by a value outside the enumerators, which then filters nothing out.
    return true;
}

AnnotationSearch::AnnotationSearch(std::string_view searchText) {
    query_ = text::nfc(text::trimmedWhitespace(searchText));
    blank_ = query_.empty();
    // Folded once here because matches runs for each annotation in the list.
    foldedQuery_ = folded(query_);
}

bool AnnotationSearch::matches(const ReviewAnnotation& a) const {
    if (blank_) return true;
    if (contains(folded(a.text), foldedQuery_)) return true;
    // The time texts are searched with the unfolded query, so typing 00:12 finds an onset shown as
    // 00:12.5. The span text below contains words, so it is folded like the annotation text, and
    // 59 MIN finds 59 min.
    if (contains(clockText(a.onsetSeconds), query_)) return true;
    if (contains(viewerTimeText(a.onsetSeconds), query_)) return true;
    return contains(folded(durationSummaryText(a.onsetSeconds)), foldedQuery_);
}

std::vector<ReviewAnnotation> listedAnnotations(const Recording& recording, double previewEnd,
                                                AnnotationListFilter filter, std::string_view searchText) {
    std::vector<ReviewAnnotation> all = recording.fileReviewAnnotations();
    std::vector<ReviewAnnotation> notes = recording.localNoteAnnotations();
    all.insert(all.end(), std::make_move_iterator(notes.begin()), std::make_move_iterator(notes.end()));
    // Sorting comes before the filtering loop, which keeps the order, so the listed rows need no
    // second sort.
    annotations::sortForDisplay(all);
    const AnnotationSearch search(searchText);
    std::vector<ReviewAnnotation> listed;
    listed.reserve(all.size());
    // Elements are moved out only after passing all three tests, and all is not read again
    // afterwards. An onset equal to previewEnd is listed; a NaN onset fails the comparison and is
    // left out.
    for (auto& a : all)
        if (a.onsetSeconds <= previewEnd && matchesFilter(a, filter) && search.matches(a))
            listed.push_back(std::move(a));
    return listed;
}

std::vector<EDFAnnotation> visibleDeletedAnnotations(const Recording& recording, double previewEnd) {
    std::vector<EDFAnnotation> deleted = recording.deletedFileAnnotations();
    // The negated comparison matches the test in listedAnnotations, so a NaN onset is dropped here
    // as well. erase_if keeps the order of the rest.
    std::erase_if(deleted, [&](const EDFAnnotation& a) { return !(a.onsetSeconds <= previewEnd); });
    return deleted;
}

std::string lengthText(double seconds) {
    return numbers::fixed(seconds, 1) + " s";
}

AnnotationRowFacts rowFacts(const ReviewAnnotation& a) {
    AnnotationRowFacts facts;
    facts.timeText = viewerTimeText(a.onsetSeconds);
    // The optional is tested before it is read. A missing, zero or negative duration leaves
    // lengthText empty, which summaryText relies on.
    if (a.durationSeconds && *a.durationSeconds > 0) facts.lengthText = lengthText(*a.durationSeconds);
    facts.kindText = toRaw(a.kind);
    facts.originText = toRaw(a.origin);
    return facts;
}

std::string summaryText(const ReviewAnnotation& a) {
    const AnnotationRowFacts facts = rowFacts(a);
    std::string text = facts.timeText;
    // Skipped when there is no length, so the line goes straight from time to kind without an
    // empty field between two bars.
    if (!facts.lengthText.empty()) text += " | " + facts.lengthText;
    return text + " | " + facts.kindText + " | " + facts.originText;
}

std::string countText(std::size_t count) {
    if (count == 1) return "1 annotation";
    return numbers::integer(static_cast<std::int64_t>(count)) + " annotations";
}

std::string emptyText(AnnotationListFilter filter, bool embedded) {
    switch (filter) {
        case AnnotationListFilter::fromFile:
            return "No annotations from the file in the visible range.";
        case AnnotationListFilter::added:
            return embedded
                       ? "No annotations added here yet. Press the tag button, then click the traces where "
                         "one goes."
                       : "No annotations added here yet. Long-press the EEG or tap + to add one.";
        case AnnotationListFilter::all:
            // Leaves the switch for the general texts below, which do not depend on the filter.
            break;
    }
    return embedded
               ? "No annotations in the visible range. Press the tag button, then click the traces where one "
                 "goes."
               : "No annotations in the visible range. Long-press the EEG or tap + to add one.";
}

std::string embeddedHelpText() {
    return std::string("Click an annotation to go to it; right-click it to edit or delete it. ") +
           storageSentence + " " + exportSentence;
}

std::string sheetFooterText() {
    return std::string("Click the pencil to edit an annotation, or right-click it to delete it. ") +
           storageSentence + " " + exportSentence;
}

std::string kindDotColorName(AnnotationKind kind) {
    switch (kind) {
        case AnnotationKind::note:
            return "orange";
        case AnnotationKind::event:
            return "purple";
        case AnnotationKind::artifact:
            return "red";
        case AnnotationKind::stimulus:
            return "green";
        case AnnotationKind::other:
            // Shares the gray after the switch with any value outside the enumerators.
            break;
    }
    return "gray";
}

std::string overlaySymbol(bool isOverlayVisible) {
    return isOverlayVisible ? "eye.fill" : "eye.slash";
}

std::string rowIdentifier(const ReviewAnnotation& annotation) {
    return "AnnotationRow-" + annotation.text;
}

AnnotationEditorRequest addAtRedLineRequest(double previewEnd, double redLineTime) {
    AnnotationEditorRequest r;
    r.id = Uuid::random();
    // previewEnd is applied last, so a red line at 25 with a preview end of 20 starts the
    // annotation at 20, and one at -2 starts it at 0.
    r.onset = std::min(previewEnd, std::max(redLineTime, 0.0));
    if (std::isnan(r.onset)) r.onset = 0;
    r.hasDuration = false;
    r.duration = 1;
    r.kind = AnnotationKind::note;
    r.redLineTime = redLineTime;
    r.maxTime = previewEnd;
    return r;
}

AnnotationEditorRequest editRequest(const ReviewAnnotation& a, double previewEnd, double redLineTime) {
    AnnotationEditorRequest r;
    r.id = Uuid::random();
    // This id makes saveAnnotation edit an existing annotation instead of adding one; r.id above
    // is new on each opening and plays no part in that.
    r.annotationID = a.id;
    r.origin = a.origin;
    r.onset = a.onsetSeconds;
    r.hasDuration = a.durationSeconds && *a.durationSeconds > 0;
    // The length gets a usable value even while hasDuration is off: a stored 0 gives 0.1, the
    // editor's minimum, and no duration gives 1.
    r.duration = a.durationSeconds ? std::max(*a.durationSeconds, 0.1) : 1.0;
    r.text = a.text;
    r.kind = a.kind;
    r.redLineTime = redLineTime;
    // Without the larger value, saving could pull a late annotation back: onset 130 with
    // previewEnd 120 gives maxTime 130, so clampedAnnotationOnset leaves it at 130.
    r.maxTime = std::max(previewEnd, a.onsetSeconds);
    return r;
}

bool deleteNeedsConfirmation(const ReviewAnnotation& annotation) {
    // The same test as the editor's deleteAsksFirst, so list and editor ask in the same cases;
    // keep them in step.
    return annotation.origin == ReviewAnnotation::Origin::added;
}

bool swipeDeletes(bool isOpen, double translation) {
    // Offsets to the left are negative, so a full pull is at or below the negated maximum. Passing
    // isOpen lets the starting place count as well as the finger's travel.
    return kit::swipeOffset(isOpen, translation) <= -kit::kSwipeMaximumPull;
}

std::string placesText(std::size_t count) {
    // Only exactly 1 takes the singular, so 0 reads as 0 places.
    return count == 1 ? "1 place" : numbers::integer(static_cast<std::int64_t>(count)) + " places";
}

std::string strokesText(std::int64_t count) {
    return count == 1 ? "1 stroke" : numbers::integer(count) + " strokes";
}

}  // namespace nevo::annotation_list
