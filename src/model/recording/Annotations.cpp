/*
 * Builds the annotation list shown for a recording and applies deletions and restores to it.
 * Annotations from the file are never changed: edits and deletions live in a separate list of
 * overrides, matched by annotation ID, while notes added by the user are edited directly. The
 * shown list is derived from all three, with overrides applied first, notes appended next and
 * sorting last. Deleting works from that derived view, so it sees earlier edits.
 */
#include "model/recording/Annotations.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/Text.h"

namespace nevo {

namespace annotations {

std::map<Uuid, AnnotationOverride> overridesByAnnotationID(
    const std::optional<std::vector<AnnotationOverride>>& overrides) {
    std::map<Uuid, AnnotationOverride> out;
    if (!overrides) return out;
    // If the list holds two overrides for one annotation, the later one wins. No list and an empty
    // list give the same empty map.
    for (const auto& o : *overrides) out.insert_or_assign(o.annotationID, o);
    return out;
}

// Keeps file order and drops deleted entries. An override replaces onset, duration, text and kind
// together, so it must carry the full values and not only the changed one. Overrides for IDs not
// among the annotations have no effect.
std::vector<ReviewAnnotation> fileReviewAnnotations(
    const std::vector<EDFAnnotation>& annotations,
    const std::optional<std::vector<AnnotationOverride>>& overrides) {
    const auto byID = overridesByAnnotationID(overrides);
    std::vector<ReviewAnnotation> out;
    out.reserve(annotations.size());
    for (const auto& a : annotations) {
        const auto it = byID.find(a.id);
        ReviewAnnotation entry;
        entry.id = a.id;
        entry.fileSource = a.source;
        if (it != byID.end()) {
            const AnnotationOverride& o = it->second;
            if (o.isDeleted) continue;
            entry.onsetSeconds = o.onsetSeconds;
            entry.durationSeconds = o.durationSeconds;
            entry.text = o.text;
            entry.kind = o.kind.value_or(AnnotationKind::event);
            entry.origin = ReviewAnnotation::Origin::fileEdited;
            // The original EDF onset belongs to the unedited time. An override that changes only
            // the text of an annotation at 12.5 s keeps it; one that moves the annotation to 13 s
            // leaves the field at its default.
            if (o.onsetSeconds == a.onsetSeconds) entry.originalEDFOnsetSeconds = a.originalEDFOnsetSeconds;
        } else {
            entry.onsetSeconds = a.onsetSeconds;
            entry.durationSeconds = a.durationSeconds;
            entry.text = a.text;
            entry.kind = AnnotationKind::event;
            entry.origin = ReviewAnnotation::Origin::file;
            entry.originalEDFOnsetSeconds = a.originalEDFOnsetSeconds;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<ReviewAnnotation> localNoteAnnotations(const std::vector<LocalNote>& notes) {
    std::vector<ReviewAnnotation> out;
    out.reserve(notes.size());
    for (const auto& n : notes) {
        ReviewAnnotation entry;
        entry.id = n.id;
        entry.onsetSeconds = n.onsetSeconds;
        entry.durationSeconds = n.durationSeconds;
        entry.text = n.text;
        // A note without a kind is shown as a note, whereas a file annotation without one is shown
        // as an event.
        entry.kind = n.kind.value_or(AnnotationKind::note);
        entry.origin = ReviewAnnotation::Origin::added;
        out.push_back(std::move(entry));
    }
    return out;
}

void sortForDisplay(std::vector<ReviewAnnotation>& entries) {
    // Sort a permutation on precomputed keys so each text is normalised once.
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& e : entries) keys.push_back(text::nfc(e.text));  // UTF-8 byte order is code point order
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A NaN onset (never stored, but possible in a value made in code) sorts after every number,
    // so the order stays a strict weak order.
    const auto onsetLess = [](double x, double y) {
        if (std::isnan(x)) return false;
        if (std::isnan(y)) return true;
        return x < y;
    };
    // Orders by onset, then by normalised text. Entries equal in both keep their incoming order,
    // which after mergedReviewAnnotations() means file annotations before added notes.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (onsetLess(entries[a].onsetSeconds, entries[b].onsetSeconds)) return true;
        if (onsetLess(entries[b].onsetSeconds, entries[a].onsetSeconds)) return false;
        return keys[a] < keys[b];
    });
    std::vector<ReviewAnnotation> sorted;
    sorted.reserve(entries.size());
    // Entries are moved only now, because the comparison above still reads their onsets through
    // the permutation.
    for (std::size_t i : order) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

std::vector<ReviewAnnotation> mergedReviewAnnotations(
    const std::vector<EDFAnnotation>& annotations, const std::vector<LocalNote>& notes,
    const std::optional<std::vector<AnnotationOverride>>& overrides) {
    auto out = fileReviewAnnotations(annotations, overrides);
    auto added = localNoteAnnotations(notes);
    out.insert(out.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    sortForDisplay(out);
    return out;
}

// Returns the annotations as the file has them, not the values saved in the deleting override.
// These are also the values a restore brings back.
std::vector<EDFAnnotation> deletedFileAnnotations(
    const std::vector<EDFAnnotation>& annotations,
    const std::optional<std::vector<AnnotationOverride>>& overrides) {
    const auto byID = overridesByAnnotationID(overrides);
    std::vector<EDFAnnotation> out;
    for (const auto& a : annotations) {
        const auto it = byID.find(a.id);
        if (it != byID.end() && it->second.isDeleted) out.push_back(a);
    }
    return out;
}

void setOverride(std::optional<std::vector<AnnotationOverride>>& overrides,
                 const AnnotationOverride& override) {
    // Works on a copy, so `override` may refer to an element of the current list and still be
    // valid when it is appended. An absent list becomes one with a single entry.
    std::vector<AnnotationOverride> list = overrides.value_or(std::vector<AnnotationOverride>{});
    std::erase_if(list, [&](const AnnotationOverride& o) { return o.annotationID == override.annotationID; });
    list.push_back(override);
    overrides = std::move(list);
}

// A note is erased outright, since nothing else holds it. A file annotation can't be erased, so an
// override marked as deleted hides it. An unknown ID changes nothing.
void deleteAnnotation(std::vector<LocalNote>& notes, const std::vector<EDFAnnotation>& annotations,
                      std::optional<std::vector<AnnotationOverride>>& overrides, const Uuid& id,
                      Timestamp at) {
    const auto note =
        std::find_if(notes.begin(), notes.end(), [&](const LocalNote& n) { return n.id == id; });
    if (note != notes.end()) {
        notes.erase(note);
        return;
    }
    // Searching the shown entries rather than the raw annotations carries earlier edits into the
    // deletion. An annotation already deleted isn't among them, so a second delete returns early
    // and keeps the first deletion's time.
    const auto shown = fileReviewAnnotations(annotations, overrides);
    const auto entry =
        std::find_if(shown.begin(), shown.end(), [&](const ReviewAnnotation& e) { return e.id == id; });
    if (entry == shown.end()) return;
    AnnotationOverride deletion;
    deletion.annotationID = id;
    deletion.isDeleted = true;
    deletion.onsetSeconds = entry->onsetSeconds;
    deletion.durationSeconds = entry->durationSeconds;
    deletion.text = entry->text;
    // The kind is stored only when an earlier override supplied the entry. For an untouched
    // annotation it stays unset, because event was merely the default.
    if (entry->origin == ReviewAnnotation::Origin::fileEdited) deletion.kind = entry->kind;
    deletion.editedAt = at;
    setOverride(overrides, deletion);
}

// Removes every override for the ID, edits as well as deletions, so the annotation returns with
// its file values. The list stays present even when this empties it.
void restoreAnnotation(std::optional<std::vector<AnnotationOverride>>& overrides, const Uuid& id) {
    if (!overrides) return;
    std::erase_if(*overrides, [&](const AnnotationOverride& o) { return o.annotationID == id; });
}

}  // namespace annotations

}  // namespace nevo
