#pragma once

// The stored result of the bad-stretch scan (stretches in which many channels at once are far
// louder than usual for them) and the merged stretches made from it.

#include <array>
#include <cstdint>
#include <vector>

#include "base/json/JsonFwd.h"

namespace nevo {

struct BadStretchScanSummary {
    struct Window {
        double start = 0;     // recording time, s
        double duration = 0;  // s
        // Channels whose z-score exceeds 6, 5 and 4 (lenient, standard, strict). Three entries in
        // every summary the scan makes; a stored one is checked by hasValidShape().
        std::vector<std::int64_t> over;
        double largestZ = 0;

        bool operator==(const Window&) const = default;
    };

    std::int64_t version = 1;
    double sampleRate = 0;
    std::vector<std::int64_t> channelIndexes;
    std::vector<std::int64_t> leftOut;
    std::int64_t windowCount = 0;
    double rangeStart = 0;
    double rangeDuration = 0;
    std::vector<Window> windows;  // only the windows with some channel over the lowest limit

    // Every window carries one count per sensitivity.
    bool hasValidShape() const;

    bool operator==(const BadStretchScanSummary&) const = default;
};

inline constexpr std::int64_t kBadStretchScanSummaryVersion = 1;

struct BadStretch {
    double start = 0;
    double duration = 0;
    double channelShare = 0;  // largest share of channels over the limit in any of its windows
    double largestZ = 0;

    bool operator==(const BadStretch&) const = default;
};

void toJson(json::Json& out, const BadStretchScanSummary::Window& value);
void fromJson(const json::Json& in, BadStretchScanSummary::Window& value);
void toJson(json::Json& out, const BadStretchScanSummary& value);
void fromJson(const json::Json& in, BadStretchScanSummary& value);
void toJson(json::Json& out, const BadStretch& value);
void fromJson(const json::Json& in, BadStretch& value);

}  // namespace nevo
