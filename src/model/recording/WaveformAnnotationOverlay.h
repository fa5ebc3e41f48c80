#pragma once

// One annotation of a recording as the waveform draws it, and the ones a window shows.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "model/recording/Annotations.h"

namespace nevo {

struct Recording;

// One annotation as the waveform draws it.
struct WaveformAnnotationOverlay {
    Uuid id;
    double onsetSeconds = 0;
    std::optional<double> durationSeconds;
    std::string text;
    AnnotationKind kind = AnnotationKind::event;
    bool isAdded = false;  // added by the user, not from the file

    bool operator==(const WaveformAnnotationOverlay&) const = default;

    // The visible annotations that touch the window [start, start + duration] (both ends
    // inclusive), in display order. Empty for a window of no length or no visible identifier.
    static std::vector<WaveformAnnotationOverlay> overlays(const Recording& recording,
                                                           const std::set<Uuid>& visibleIDs,
                                                           double windowStart, double windowDuration);
};

}  // namespace nevo
