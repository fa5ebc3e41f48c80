/*
 * Turns a recording's merged annotation list into the overlays that touch one time window and are
 * visible. A call first compares the recording's lists with the copies kept from the last build
 * and rebuilds the merged list and its onset index when they differ. It then binary-searches the
 * index for the first possible hit, walks forward to the window's end, and puts the hits back in
 * merged order. The kept indexes point into the merged list, so the two are only ever replaced
 * together.
 */
#include "viewer/ViewerAnnotationOverlays.h"

#include <algorithm>
#include <cmath>

namespace nevo {

void ViewerAnnotationOverlays::rebuild(const Recording& recording) {
    annotations_ = recording.annotations;
    notes_ = recording.localNotes;
    overrides_ = recording.annotationOverrides;
    merged_ = recording.reviewAnnotations();
    byOnset_.clear();
    unordered_.clear();
    longest_ = 0;
    for (std::size_t i = 0; i < merged_.size(); ++i) {
        const ReviewAnnotation& a = merged_[i];
        (std::isfinite(a.onsetSeconds) ? byOnset_ : unordered_).push_back(i);
        // NaN fails the comparison and counts as no length, as in the window test below.
        if (a.durationSeconds && *a.durationSeconds >= 0) longest_ = std::max(longest_, *a.durationSeconds);
    }
    // Only finite onsets are sorted here: a NaN would break the strict ordering the sort needs.
    // The binary search in overlays relies on this order.
    std::stable_sort(byOnset_.begin(), byOnset_.end(), [&](std::size_t x, std::size_t y) {
        return merged_[x].onsetSeconds < merged_[y].onsetSeconds;
    });
    built_ = true;
}

std::vector<WaveformAnnotationOverlay> ViewerAnnotationOverlays::overlays(const Recording& recording,
                                                                          const std::set<Uuid>& visible,
                                                                          double windowStart,
                                                                          double windowDuration) {
    std::vector<WaveformAnnotationOverlay> out;
    // Written as a negation so that a NaN duration also returns nothing.
    if (!(windowDuration > 0) || visible.empty()) return out;
    // The lists are compared by value, so an edit in place is noticed and a recording with equal
    // lists reuses the merged one.
    if (!built_ || recording.annotations != annotations_ || recording.localNotes != notes_ ||
        recording.annotationOverrides != overrides_)
        rebuild(recording);

    const double windowEnd = windowStart + windowDuration;
    std::vector<std::size_t> hits;
    const auto touches = [&](std::size_t i) {
        const ReviewAnnotation& a = merged_[i];
        const double end = a.durationSeconds && *a.durationSeconds >= 0 ? a.onsetSeconds + *a.durationSeconds
                                                                        : a.onsetSeconds;
        // Also negated: a NaN onset fails both comparisons and so counts as touching.
        return !(a.onsetSeconds > windowEnd || end < windowStart) && visible.count(a.id) != 0;
    };
    // An annotation touching the window starts at windowStart - longest_ or later. With an
    // infinite or NaN bound every onset is a candidate.
    const double from = windowStart - longest_;
    auto first = byOnset_.begin();
    // With windowStart 100 and longest_ 30 the walk starts at onset 70. An annotation at 75
    // lasting 5 is then visited, but touches rejects it because it ends at 80.
    if (std::isfinite(from))
        first = std::lower_bound(byOnset_.begin(), byOnset_.end(), from,
                                 [&](std::size_t i, double t) { return merged_[i].onsetSeconds < t; });
    for (auto it = first; it != byOnset_.end(); ++it) {
        if (merged_[*it].onsetSeconds > windowEnd) break;
        if (touches(*it)) hits.push_back(*it);
    }
    for (const std::size_t i : unordered_)
        if (touches(i)) hits.push_back(i);
    // Hits arrive by onset, with the non-finite ones last; sorting the indexes restores the order
    // of merged_.
    std::sort(hits.begin(), hits.end());  // back to display order
    out.reserve(hits.size());
    for (const std::size_t i : hits) {
        const ReviewAnnotation& a = merged_[i];
        out.push_back(WaveformAnnotationOverlay{a.id, a.onsetSeconds, a.durationSeconds, a.text, a.kind,
                                                a.origin == ReviewAnnotation::Origin::added});
    }
    return out;
}

}  // namespace nevo
