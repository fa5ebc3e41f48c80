#pragma once

// Suggestions from a stored bad-channel scan at one sensitivity: the limits live only here, so
// switching the sensitivity never needs a new scan.

#include <vector>

#include "model/quality/ChannelReviews.h"
#include "model/quality/BadChannelScan.h"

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

// The stored scan's suggestions at the review's sensitivity, each with the user's decision
// (marked bad wins over kept). Empty without a usable scan.
std::vector<SuggestedBadChannel> suggestedBadChannels(const RecordingBadChannelReview& review);

}  // namespace nevo
