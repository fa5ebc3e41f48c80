#pragma once

// How a saved preprocessing run treats slow drift, line noise and the reference, and the
// artifact-subspace-reconstruction (ASR) figures of runs saved by older versions. The ASR
// records are history only: nothing creates them; they are read, compared and written back
// unchanged.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo {

enum class DetrendMethod {
    none,          // "None"
    linear,        // "Linear"
    polynomial,    // "Polynomial"
    movingMedian,  // "Robust moving median"
};

NEVO_ENUM_TEXTS(DetrendMethod, {DetrendMethod::none, "None"}, {DetrendMethod::linear, "Linear"},
                {DetrendMethod::polynomial, "Polynomial"},
                {DetrendMethod::movingMedian, "Robust moving median"});
inline constexpr auto allDetrendMethods = enums::allCases<DetrendMethod>();

struct DriftDetrendSettings {
    DetrendMethod method = DetrendMethod::none;
    std::int64_t polynomialOrder = 2;               // 2 or more: quadratic; below 2: straight line
    double movingMedianWindowSeconds = 5;           // running-median window for movingMedian
    std::optional<double> highPassCutoffHz;         // first-order high-pass; absent: none
    std::vector<std::string> appliedChannelLabels;  // kept for the record only
    std::optional<double> notchHz;                  // absent: no notch
    std::optional<double> notchQ;                   // absent: 30

    bool operator==(const DriftDetrendSettings&) const = default;
};

enum class PreprocessingReferenceMethod {
    keepCurrent,       // "Keep current reference"
    commonAverage,     // "Common average reference"
    selectedChannels,  // "Selected reference channel(s)"
    linkedMastoids,    // "Linked mastoids / custom pair"
};

NEVO_ENUM_TEXTS(PreprocessingReferenceMethod,
                {PreprocessingReferenceMethod::keepCurrent, "Keep current reference"},
                {PreprocessingReferenceMethod::commonAverage, "Common average reference"},
                {PreprocessingReferenceMethod::selectedChannels, "Selected reference channel(s)"},
                {PreprocessingReferenceMethod::linkedMastoids, "Linked mastoids / custom pair"});
inline constexpr auto allPreprocessingReferenceMethods = enums::allCases<PreprocessingReferenceMethod>();

struct PreprocessingReferenceSettings {
    PreprocessingReferenceMethod method = PreprocessingReferenceMethod::keepCurrent;
    // Channels whose mean is the new reference (selectedChannels, linkedMastoids).
    std::vector<std::int64_t> referenceChannelIndexes;
    std::vector<std::string> referenceChannelLabels;  // for display
    std::vector<std::string> excludedChannelLabels;   // matched without regard to case
    // Used instead of the labels when present.
    std::optional<std::vector<std::int64_t>> excludedChannelIndexes;
    std::string inputState;   // e.g. "Raw recording"
    std::string outputState;  // the method's label

    bool operator==(const PreprocessingReferenceSettings&) const = default;
};

// ---- history only ---------------------------------------------------------------------------

struct ASRSettings {
    double calibrationStart = 0;
    double calibrationDuration = 0;
    double windowLength = 0;
    double stepSize = 0;
    double threshold = 0;
    std::optional<std::int64_t> maxReconstructedDimensions;
    std::vector<std::string> selectedChannelLabels;

    bool operator==(const ASRSettings&) const = default;
};

enum class ASRSeverityBucket { low, medium, high };

NEVO_ENUM_TEXTS(ASRSeverityBucket, {ASRSeverityBucket::low, "low"}, {ASRSeverityBucket::medium, "medium"},
                {ASRSeverityBucket::high, "high"});

struct ASRCalibrationQuality {
    double score = 0;
    double durationSeconds = 0;
    double finiteSampleRatio = 0;
    double varianceStability = 0;
    std::int64_t rankEstimate = 0;
    std::int64_t channelCount = 0;
    std::optional<std::string> lineNoiseSummary;
    std::vector<std::string> warnings;

    bool operator==(const ASRCalibrationQuality&) const = default;
};

struct ASRWindowResult {
    Uuid id;
    double startTime = 0;
    double duration = 0;
    std::vector<std::string> affectedChannelLabels;
    std::int64_t reconstructedComponentCount = 0;
    double varianceRatioMax = 0;
    std::optional<double> severityScore;
    std::optional<ASRSeverityBucket> severityBucket;

    bool operator==(const ASRWindowResult&) const = default;
};

void toJson(json::Json& out, const DriftDetrendSettings& value);
void fromJson(const json::Json& in, DriftDetrendSettings& value);
void toJson(json::Json& out, const PreprocessingReferenceSettings& value);
void fromJson(const json::Json& in, PreprocessingReferenceSettings& value);
void toJson(json::Json& out, const ASRSettings& value);
void fromJson(const json::Json& in, ASRSettings& value);
void toJson(json::Json& out, const ASRCalibrationQuality& value);
void fromJson(const json::Json& in, ASRCalibrationQuality& value);
void toJson(json::Json& out, const ASRWindowResult& value);
void fromJson(const json::Json& in, ASRWindowResult& value);

}  // namespace nevo
