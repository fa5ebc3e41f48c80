/*
 * Maps activity levels to colours by interpolating along a fixed ramp, and derives from a
 * recording the channels, cache key and segments that its strip is computed from. The key is built
 * from the same channel list, so a changed selection leads to a different strip.
 */
#include "analysis/overview/ActivityStripLook.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/overview/RecordingActivityStrip.h"

namespace nevo {

namespace {

struct Stop {
    double level;
    ActivityStripColour colour;
};

// Levels must rise from 0 to 1, since the lookup takes the first stop that is not below the level.
constexpr std::array<Stop, 7> kRamp{{
    {0.00, {0.051, 0.082, 0.188}},
    {0.22, {0.063, 0.176, 0.396}},
    {0.42, {0.039, 0.412, 0.494}},
    {0.62, {0.110, 0.627, 0.318}},
    {0.80, {0.627, 0.831, 0.176}},
    {0.91, {0.957, 0.776, 0.188}},
    {1.00, {0.945, 0.541, 0.141}},
}};

}  // namespace

ActivityStripColour activityStripLevelColour(float level) {
    if (!std::isfinite(level)) return kActivityStripNoLevelColour;
    const double x = std::clamp(static_cast<double>(level), 0.0, 1.0);
    if (x <= kRamp.front().level) return kRamp.front().colour;
    for (std::size_t i = 1; i < kRamp.size(); ++i) {
        if (x > kRamp[i].level) continue;
        const Stop& a = kRamp[i - 1];
        const Stop& b = kRamp[i];
        // Level 0.32 lies halfway between the stops 0.22 and 0.42, so t is 0.5 and green is (0.176
        // + 0.412) / 2 = 0.294.
        const double t = (x - a.level) / std::max(b.level - a.level, 1e-9);
        return {a.colour.red + (b.colour.red - a.colour.red) * t,
                a.colour.green + (b.colour.green - a.colour.green) * t,
                a.colour.blue + (b.colour.blue - a.colour.blue) * t};
    }
    return kRamp.back().colour;
}

std::vector<std::int64_t> activityStripChannelIndexes(const Recording& recording) {
    std::vector<std::int64_t> out;
    for (std::int64_t index : recording.selectedSignalChannelIndexes()) {
        const auto channel = std::find_if(recording.channels.begin(), recording.channels.end(),
                                          [&](const EDFChannel& c) { return c.index == index; });
        // An index without a matching channel is kept, and a missing trigger flag counts as false.
        if (channel != recording.channels.end() && channel->isTriggerStatusChannel.value_or(false)) continue;
        out.push_back(index);
    }
    return out;
}

std::string activityStripLoadKey(const Recording& recording) {
    return activityStripCacheKey(recording.id, activityStripChannelIndexes(recording),
                                 recording.durationSeconds);
}

std::vector<RecordedSegment> activityStripSegments(const Recording& recording) {
    if (recording.recordedSegments && !recording.recordedSegments->empty())
        return *recording.recordedSegments;
    return {RecordedSegment{0, 0, 0, recording.durationSeconds}};
}

}  // namespace nevo
