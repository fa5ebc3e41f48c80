#pragma once

// Suggestions from a stored bad-channel scan at one sensitivity: the limits live only here, so
// switching the sensitivity never needs a new scan.

#include <vector>

#include "model/ChannelReviews.h"
#include "preprocessing/BadChannelScan.h"

namespace nevo {

struct BadChannelLimits {
    double flatSeconds;
    double deviationZ;  // also the high-frequency limit
    double uncorrelatedShare;
    double lineNoiseZ;
    double clippedShare;
    double bridgedRatio;
};
BadChannelLimits badChannelLimits(BadChannelSensitivity sensitivity);

// One suggestion per channel that fails at least one limit, highest score first, equal scores
// by label (case-insensitive, digit runs by value). Each gets a new identifier.
std::vector<SuggestedBadChannel> suggestions(const BadChannelScanSummary& scan,
                                             BadChannelSensitivity sensitivity);

}  // namespace nevo
