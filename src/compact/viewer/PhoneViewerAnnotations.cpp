/*
 * Turns review annotations into the rows and texts a list panel shows. The index sorts its list
 * once and keeps a case-folded copy of each text at the same position; `matches` filters by scope
 * and search and returns positions, which `row` then turns into display data. Deleted file
 * annotations take a separate path through free functions and are not part of the index.
 */
#include "compact/viewer/PhoneViewerAnnotations.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"
#include "kit/PhoneTimeTexts.h"

namespace nevo::compact {

namespace {

// Full Unicode case folding rather than lowercasing, so "STRASSE" and "straße" both become
// "strasse" and match.
std::u16string folded(std::string_view text) {
    icu::UnicodeString u = text::unicode(text);
    u.foldCase();
    return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

std::string truncatedSeconds(double seconds) {
    // A cast to a 64-bit integer is undefined outside its range, so the value is limited first,
    // and NaN or infinity becomes 0. 3725.9 gives 3725 and -0.5 gives 0.
    const double whole = std::isfinite(seconds) ? std::clamp(std::trunc(seconds), -9e15, 9e15) : 0;
    return numbers::integer(static_cast<std::int64_t>(whole));
}

bool inScope(const ReviewAnnotation& a, PhoneAnnotationScope scope) {
    switch (scope) {
        case PhoneAnnotationScope::all:
            return true;
        case PhoneAnnotationScope::file:
            // An edited file annotation still belongs to the file scope; only `added` is left out.
            return a.origin != ReviewAnnotation::Origin::added;
        case PhoneAnnotationScope::added:
            return a.origin == ReviewAnnotation::Origin::added;
    }
    return true;
}

}  // namespace

PhoneAnnotationCounts phoneAnnotationCounts(const std::vector<ReviewAnnotation>& annotations) {
    PhoneAnnotationCounts counts;
    counts.all = annotations.size();
    for (const auto& a : annotations)
        if (a.origin != ReviewAnnotation::Origin::added) ++counts.file;
    // Taken as the remainder, so the file and added counts sum to the total.
    counts.added = counts.all - counts.file;
    return counts;
}

std::vector<std::string> phoneAnnotationScopeTitles(const PhoneAnnotationCounts& counts) {
    return {"All " + std::to_string(counts.all), "From File " + std::to_string(counts.file),
            "Added " + std::to_string(counts.added)};
}

std::string_view phoneAnnotationBadge(ReviewAnnotation::Origin origin) {
    switch (origin) {
        case ReviewAnnotation::Origin::file:
            return "File";
        case ReviewAnnotation::Origin::fileEdited:
            return "Edited";
        case ReviewAnnotation::Origin::added:
            return "Added";
    }
    return "File";
}

std::string phoneAnnotationDeleteTitle(const ReviewAnnotation& annotation) {
    return "Delete \"" + annotation.text + "\"?";
}

std::string_view phoneAnnotationDeleteMessage(ReviewAnnotation::Origin origin) {
    if (origin == ReviewAnnotation::Origin::added) return "This annotation is removed from the recording.";
    return "The file keeps it; Restore in the list brings it back.";
}

std::string_view phoneAnnotationToggleTitle(bool hidden) {
    return hidden ? "Show on the Traces" : "Hide from the Traces";
}

PhoneAnnotationIndex::PhoneAnnotationIndex(std::vector<ReviewAnnotation> annotations)
    : annotations_(std::move(annotations)) {
    // Sorting comes before folding: `folded_[i]` must describe `annotations_[i]`, and `matches`
    // relies on that pairing.
    std::stable_sort(
        annotations_.begin(), annotations_.end(),
        [](const ReviewAnnotation& a, const ReviewAnnotation& b) { return a.onsetSeconds < b.onsetSeconds; });
    folded_.reserve(annotations_.size());
    for (const auto& a : annotations_) folded_.push_back(folded(a.text));
    counts_ = phoneAnnotationCounts(annotations_);
}

// Linear search that returns the first match or null. The pointer leads into the index's own list,
// so it must not outlive the index or an assignment to it.
const ReviewAnnotation* PhoneAnnotationIndex::find(const Uuid& id) const {
    for (const auto& a : annotations_)
        if (a.id == id) return &a;
    return nullptr;
}

std::vector<std::size_t> PhoneAnnotationIndex::matches(PhoneAnnotationScope scope,
                                                       std::string_view search) const {
    std::vector<std::size_t> out;
    // An empty search keeps every row in scope. A typed space is part of the needle and must be
    // found in the text.
    const std::u16string needle = search.empty() ? std::u16string() : folded(search);
    for (std::size_t i = 0; i < annotations_.size(); ++i) {
        if (!inScope(annotations_[i], scope)) continue;
        if (!needle.empty() && folded_[i].find(needle) == std::u16string::npos) continue;
        out.push_back(i);
    }
    return out;
}

PhoneAnnotationRow PhoneAnnotationIndex::row(std::size_t position, const std::set<Uuid>& hiddenIDs) const {
    // `at` throws for a position past the end. Positions come from `matches` on this same index
    // and lose their meaning once the list is replaced.
    const ReviewAnnotation& a = annotations_.at(position);
    PhoneAnnotationRow row;
    row.id = a.id;
    row.onset = a.onsetSeconds;
    row.timeText = kit::phoneClockText(a.onsetSeconds);
    row.text = a.text;
    row.kind = a.kind;
    row.kindTitle = std::string(toRaw(a.kind));
    row.badge = std::string(phoneAnnotationBadge(a.origin));
    row.hidden = hiddenIDs.count(a.id) > 0;
    // Uses truncated seconds where `timeText` rounds: "Blink" at 3725.9 s ends in "-3725" although
    // its clock reads 1:02:06.
    row.identifier = "ViewerAnnotation-" + a.text + "-" + truncatedSeconds(a.onsetSeconds);
    return row;
}

// Keeps the order it is given; unlike the index, nothing is sorted here.
std::vector<PhoneDeletedAnnotation> phoneDeletedAnnotations(const std::vector<EDFAnnotation>& deleted) {
    std::vector<PhoneDeletedAnnotation> out;
    for (const auto& a : deleted)
        out.push_back(
            {a.id, a.onsetSeconds, kit::phoneClockText(a.onsetSeconds), a.text, "Restore " + a.text});
    return out;
}

bool phoneShowsDeletedSection(const std::vector<PhoneDeletedAnnotation>& deleted,
                              PhoneAnnotationScope scope) {
    return !deleted.empty() && scope != PhoneAnnotationScope::added;
}

}  // namespace nevo::compact
