/*
 * Hashes the timeline types for unordered containers by folding their field hashes together with
 * mix(). Every field that the defaulted == compares must take part consistently, so that equal
 * values hash alike.
 */
#include "model/RecordingTimeline.h"

namespace {

// Depends on argument order, so swapping a start and a duration normally changes the hash.
std::size_t mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::size_t hashDouble(double v) {
    // std::hash gives 0.0 and -0.0 one hash, matching ==.
    return std::hash<double>{}(v);
}

}  // namespace

std::size_t std::hash<nevo::RecordedSegment>::operator()(const nevo::RecordedSegment& s) const noexcept {
    std::size_t h = std::hash<std::int64_t>{}(s.firstRecord);
    h = mix(h, std::hash<std::int64_t>{}(s.recordCount));
    h = mix(h, hashDouble(s.startSeconds));
    return mix(h, hashDouble(s.durationSeconds));
}

std::size_t std::hash<nevo::RecordingGap>::operator()(const nevo::RecordingGap& g) const noexcept {
    return mix(hashDouble(g.startSeconds), hashDouble(g.durationSeconds));
}

std::size_t std::hash<nevo::RecordingJunction>::operator()(const nevo::RecordingJunction& j) const noexcept {
    return mix(hashDouble(j.timeSeconds), std::hash<std::int64_t>{}(j.skippedRecords));
}
