#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/edf/EDFHeader.h"

namespace nevo {

// Why a window was too large for the viewer's working-memory budget, and how the user could make
// it fit: a shorter window from a fixed list, or fewer channels. Built from the window cache's
// resourceLimit error and the request; nothing is shortened or thinned out to make a window fit.
struct ViewerWindowLimit {
    std::int64_t channelCount = 0;  // requested channels that carry signal (annotations not counted)
    double durationSeconds = 0;     // the requested window length
    std::int64_t sampleCount = 0;   // sum of ceil(rate x length) over those channels
    std::int64_t requiredBytes = 0;
    std::int64_t limitBytes = 0;
    std::optional<double> fittingDurationSeconds;  // longest of 5 ... 300 s that fits, if any
    std::int64_t fittingChannelCount = 0;          // fastest channels first; 0 when none fits

    ViewerWindowLimit() = default;
    ViewerWindowLimit(const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes,
                      std::int64_t requiredBytes, std::int64_t limitBytes, double durationSeconds);

    bool operator==(const ViewerWindowLimit&) const = default;

    // The card's text; sample counts below a million are grouped in the user's (ICU default)
    // locale.
    std::string message() const;
    // The same with the grouping of the named ICU locale ("en_US", "de_DE").
    std::string message(std::string_view locale) const;
};

}  // namespace nevo
