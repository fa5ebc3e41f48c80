#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <vector>

#include "model/recording/Recording.h"

namespace nevo {

// The annotations a screen draws over its traces, kept between pages: the merged review list of
// the recording is built again only when its annotations, notes or overrides change, and a window
// looks up the annotations that touch it by onset instead of walking the whole list. Gives what
// WaveformAnnotationOverlay::overlays gives for the same arguments. One per screen, used from
// one thread.
class ViewerAnnotationOverlays {
public:
    std::vector<WaveformAnnotationOverlay> overlays(const Recording& recording,
                                                    const std::set<Uuid>& visibleIDs, double windowStart,
                                                    double windowDuration);

private:
    void rebuild(const Recording& recording);

    bool built_ = false;
    // What the merged list was built from.
    std::vector<EDFAnnotation> annotations_;
    std::vector<LocalNote> notes_;
    std::optional<std::vector<AnnotationOverride>> overrides_;

    std::vector<ReviewAnnotation> merged_;  // display order
    std::vector<std::size_t> byOnset_;      // indexes of merged_ with a finite onset, by onset
    std::vector<std::size_t> unordered_;    // the others (a NaN onset touches every window)
    double longest_ = 0;                    // the longest non-negative duration
};

}  // namespace nevo
