#pragma once

// The bad channels of a saved preprocessing run: the channels marked bad and the automatic
// suggestions with the user's decision on each.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/quality/BadChannelScan.h"

namespace nevo {

// One channel marked bad in a saved run.
struct BadChannelMark {
    Uuid id;
    std::int64_t channelIndex = 0;
    std::string channelLabel;
    std::string note;
    Timestamp markedAt;
    bool confirmedByUser = false;

    bool operator==(const BadChannelMark&) const = default;
};

enum class SuggestedBadChannelReason {
    flatline,
    extremeVariance,
    highLineNoise,
    clipping,
    dropout,  // older documents only
    lowNeighborCorrelation,
    outlierKurtosis,  // older documents only
    highFrequencyNoise,
    bridged,
};
NEVO_ENUM_TEXTS(SuggestedBadChannelReason, {SuggestedBadChannelReason::flatline, "flatline"},
                {SuggestedBadChannelReason::extremeVariance, "extreme_variance"},
                {SuggestedBadChannelReason::highLineNoise, "high_line_noise"},
                {SuggestedBadChannelReason::clipping, "clipping"},
                {SuggestedBadChannelReason::dropout, "dropout_or_invalid_samples"},
                {SuggestedBadChannelReason::lowNeighborCorrelation, "low_neighbor_correlation"},
                {SuggestedBadChannelReason::outlierKurtosis, "outlier_kurtosis_or_range"},
                {SuggestedBadChannelReason::highFrequencyNoise, "high_frequency_noise"},
                {SuggestedBadChannelReason::bridged, "bridged"});
inline constexpr auto kAllSuggestedBadChannelReasons = enums::allCases<SuggestedBadChannelReason>();
// The reason a failed scan criterion gives.
SuggestedBadChannelReason reasonFor(BadChannelCriterion criterion);

enum class SuggestedBadChannelDecision { pending, confirmed, ignored };
NEVO_ENUM_TEXTS(SuggestedBadChannelDecision, {SuggestedBadChannelDecision::pending, "suggested"},
                {SuggestedBadChannelDecision::confirmed, "user_confirmed_bad"},
                {SuggestedBadChannelDecision::ignored, "ignored"});

// One automatic suggestion with the user's decision on it.
struct SuggestedBadChannel {
    Uuid id;
    std::int64_t channelIndex = 0;
    std::string channelLabel;
    std::vector<SuggestedBadChannelReason> reasons;
    double score = 0;
    double threshold = 0;
    double windowStart = 0;
    double windowDuration = 0;
    std::int64_t sampleCount = 0;
    std::vector<std::string> warnings;
    SuggestedBadChannelDecision userDecision = SuggestedBadChannelDecision::pending;
    std::optional<std::vector<BadChannelMeasurement>> measurements;
    std::optional<BadChannelSensitivity> sensitivity;
    std::optional<std::int64_t> detectorVersion;  // absent: a suggestion kept as history only

    bool operator==(const SuggestedBadChannel&) const = default;
};

void toJson(json::Json& out, const BadChannelMark& value);
void fromJson(const json::Json& in, BadChannelMark& value);
void toJson(json::Json& out, const SuggestedBadChannel& value);
void fromJson(const json::Json& in, SuggestedBadChannel& value);

}  // namespace nevo
