#pragma once

// The stored records of the whole-recording bad-channel scan: neutral measures per channel and
// per neighbouring pair, from which suggestions are made at each sensitivity.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/Json.h"

namespace nevo {

// The checks a channel can fail, in the order they are checked and listed.
enum class BadChannelCriterion {
    flat,
    deviation,
    highFrequencyNoise,
    uncorrelated,
    lineNoise,
    clipping,
    bridged
};
std::string_view toRaw(BadChannelCriterion value);
bool fromRaw(std::string_view raw, BadChannelCriterion& value);
inline constexpr BadChannelCriterion kAllBadChannelCriteria[] = {BadChannelCriterion::flat,
                                                                 BadChannelCriterion::deviation,
                                                                 BadChannelCriterion::highFrequencyNoise,
                                                                 BadChannelCriterion::uncorrelated,
                                                                 BadChannelCriterion::lineNoise,
                                                                 BadChannelCriterion::clipping,
                                                                 BadChannelCriterion::bridged};

// Ordered lenient, standard, strict: every per-sensitivity limit is indexed in this order.
enum class BadChannelSensitivity { lenient, standard, strict };
std::string_view toRaw(BadChannelSensitivity value);
bool fromRaw(std::string_view raw, BadChannelSensitivity& value);
inline constexpr BadChannelSensitivity kAllBadChannelSensitivities[] = {
    BadChannelSensitivity::lenient, BadChannelSensitivity::standard, BadChannelSensitivity::strict};

// Why one channel failed one criterion.
struct BadChannelMeasurement {
    BadChannelCriterion criterion = BadChannelCriterion::flat;
    double value = 0;
    double limit = 0;
    std::optional<std::string> partner;  // bridged only: the other channel of the pair

    bool operator==(const BadChannelMeasurement&) const = default;
};

// The stored result of one scan.
struct BadChannelScanSummary {
    struct ChannelValues {
        std::int64_t index = 0;
        std::string label;
        double flatSeconds = 0;
        double deviationZ = 0;
        std::optional<double> highFrequencyZ;  // absent at 100 Hz or below
        double uncorrelatedShare = 0;
        std::optional<double> lineNoiseZ;  // absent when no line frequency could be measured
        double clippedShare = 0;

        bool operator==(const ChannelValues&) const = default;
    };

    struct Pair {
        std::int64_t first = 0;
        std::int64_t second = 0;
        double ratio = 0;

        bool operator==(const Pair&) const = default;
    };

    std::int64_t version = 1;
    double sampleRate = 0;
    std::int64_t windowCount = 0;
    double rangeStart = 0;
    double rangeDuration = 0;
    std::vector<ChannelValues> channels;
    std::vector<Pair> pairs;
    std::vector<std::string> notChecked;

    bool operator==(const BadChannelScanSummary&) const = default;
};

// The summary versions this code reads field by field.
inline constexpr std::int64_t kBadChannelScanSummaryVersion = 1;

void toJson(json::Json& out, const BadChannelMeasurement& value);
void fromJson(const json::Json& in, BadChannelMeasurement& value);
void toJson(json::Json& out, const BadChannelScanSummary::ChannelValues& value);
void fromJson(const json::Json& in, BadChannelScanSummary::ChannelValues& value);
void toJson(json::Json& out, const BadChannelScanSummary::Pair& value);
void fromJson(const json::Json& in, BadChannelScanSummary::Pair& value);
void toJson(json::Json& out, const BadChannelScanSummary& value);
void fromJson(const json::Json& in, BadChannelScanSummary& value);

}  // namespace nevo
