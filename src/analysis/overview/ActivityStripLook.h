#pragma once

// How a recording's activity strip is drawn and which strip a recording asks for: the colour ramp
// of the levels, the colours under and between the cells, the channels (the selected signal
// channels without trigger Status channels), the cache key and the segments the strip reads.

#include <cstdint>
#include <string>
#include <vector>

#include "model/edf/RecordingTimeline.h"
#include "model/recording/Recording.h"

namespace nevo {

struct ActivityStripColour {
    double red = 0;
    double green = 0;
    double blue = 0;

    bool operator==(const ActivityStripColour&) const = default;
};

// The placeholder default, the fill under the cells and level 0.
inline constexpr ActivityStripColour kActivityStripBaseColour{0.051, 0.082, 0.188};
// A cell without a level.
inline constexpr ActivityStripColour kActivityStripNoLevelColour{0.2, 0.22, 0.27};

// The ramp colour of a level (limited to 0 ... 1); the no-level colour for a level that is not a
// finite number.
ActivityStripColour activityStripLevelColour(float level);

std::vector<std::int64_t> activityStripChannelIndexes(const Recording& recording);
std::string activityStripLoadKey(const Recording& recording);
// The recording's recorded segments, or one segment over its whole duration.
std::vector<RecordedSegment> activityStripSegments(const Recording& recording);

}  // namespace nevo
