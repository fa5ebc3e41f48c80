#pragma once

// The stored records of the whole-recording bad-channel scan: neutral measures per channel and
// per neighbouring pair, from which suggestions are made at each sensitivity.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/json/JsonFwd.h"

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
NEVO_ENUM_TEXTS(BadChannelCriterion, {BadChannelCriterion::flat, "flat"},
                {BadChannelCriterion::deviation, "deviation"},
                {BadChannelCriterion::highFrequencyNoise, "high_frequency_noise"},
                {BadChannelCriterion::uncorrelated, "uncorrelated"},
                {BadChannelCriterion::lineNoise, "line_noise"}, {BadChannelCriterion::clipping, "clipping"},
                {BadChannelCriterion::bridged, "bridged"});
inline constexpr auto kAllBadChannelCriteria = enums::allCases<BadChannelCriterion>();

// Ordered lenient, standard, strict: every per-sensitivity limit is indexed in this order.
enum class BadChannelSensitivity { lenient, standard, strict };
NEVO_ENUM_TEXTS(BadChannelSensitivity, {BadChannelSensitivity::lenient, "lenient"},
                {BadChannelSensitivity::standard, "standard"}, {BadChannelSensitivity::strict, "strict"});
inline constexpr auto kAllBadChannelSensitivities = enums::allCases<BadChannelSensitivity>();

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
