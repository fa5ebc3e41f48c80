#pragma once

// A stored bad-channel scan of 300 one-second windows with the given channel values and pairs, and a
// channel that fails no limit: the starting point of the suggestion and review tests.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/quality/BadChannelScan.h"

namespace nevo::testsupport {

inline BadChannelScanSummary scanWith(std::vector<BadChannelScanSummary::ChannelValues> channels,
                                      std::vector<BadChannelScanSummary::Pair> pairs = {}) {
    BadChannelScanSummary s;
    s.sampleRate = 250.5;
    s.windowCount = 300;
    s.rangeStart = 4;
    s.rangeDuration = 300;
    s.channels = std::move(channels);
    s.pairs = std::move(pairs);
    return s;
}

inline BadChannelScanSummary::ChannelValues clean(std::int64_t index, std::string label) {
    return {index, std::move(label), 0, 0, std::nullopt, 0, std::nullopt, 0};
}

}  // namespace nevo::testsupport
