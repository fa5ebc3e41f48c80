/*
 * Holds plain value records for two kinds of stored result. Each run record gathers its settings,
 * the details per window or component, a before/after summary and warnings, and can be compared as
 * a whole. The toJson and fromJson pairs at the end carry the records in and out; the records
 * themselves check nothing.
 */
#pragma once

// The ASR and ICA results that older versions stored in a saved preprocessing run. They are
// history only: nothing creates, edits or applies them; they are read, compared, shown and
// written back unchanged with the run. The current ICA workflow stores PreprocessingICARemoval.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonFwd.h"
#include "model/preprocessing/PreprocessingComparisonRecords.h"
#include "model/preprocessing/PreprocessingSettingsRecords.h"
#include "model/preprocessing/PreprocessingSteps.h"
#include "model/analysis/ScalpTopographyRecords.h"

namespace nevo {

struct ASRRunResult {
    ASRSettings settings;
    PreprocessingWindowRecord calibrationSegment;
    std::vector<ASRWindowResult> affectedWindows;
    std::vector<std::int64_t> reconstructedComponentCounts;
    PreprocessingComparisonSummary beforeAfterSummary;
    std::vector<std::string> warnings;
    // This field and the two after it are read as optional, so a stored run without them still
    // decodes and keeps their absence visible.
    std::optional<ASRCalibrationQuality> calibrationQuality;
    std::optional<std::int64_t> rankEstimate;
    std::optional<std::string> overlapAggregationMethod;

    bool operator==(const ASRRunResult&) const = default;
};

// The zeros are only starting values until a stored run is read; no range is enforced on any
// field.
struct ICASettings {
    double fitStart = 0;
    double fitDuration = 0;
    std::vector<std::string> selectedChannelLabels;
    std::int64_t componentCount = 0;
    std::string algorithmName;
    std::uint64_t randomSeed = 0;  // the whole unsigned 64-bit range survives a round trip
    std::int64_t maxIterations = 0;
    double tolerance = 0;
    std::optional<std::string> rankReductionMode;

    // Doubles are compared exactly, without a tolerance, and a NaN in any of them makes the record
    // unequal even to itself.
    bool operator==(const ICASettings&) const = default;
};

struct ICAComponentResult {
    std::int64_t componentIndex = 0;
    double varianceExplained = 0;
    std::optional<double> spectrumPeakHz;
    std::vector<double> timeSeriesPreview;
    // Frequencies and powers are separate lists whose lengths are not tied together here; check
    // both before walking them in step.
    std::vector<double> spectrumFrequencies;
    std::vector<double> spectrumPower;
    std::vector<ScalpTopographyValue> scalpTopography;
    bool excludedByUser = false;
    std::vector<std::string> warnings;

    // The identity is the stored index, not the position in the components list, and nothing here
    // makes it unique.
    std::int64_t id() const { return componentIndex; }
    bool operator==(const ICAComponentResult&) const = default;
};

struct ICARunResult {
    ICASettings settings;
    std::string convergenceStatus;
    std::int64_t iterations = 0;
    std::vector<ICAComponentResult> components;
    // Stored independently of the excludedByUser flag on each component. Both are read and written
    // as they are, and neither is derived from the other.
    std::vector<std::int64_t> excludedComponents;
    PreprocessingComparisonSummary beforeAfterSummary;
    std::vector<std::string> warnings;
    std::optional<std::int64_t> rankEstimate;
    std::optional<std::int64_t> whitenedDimension;
    std::optional<double> finalConvergenceDelta;
    std::optional<std::string> componentSignOrderCaveat;

    bool operator==(const ICARunResult&) const = default;
};

void toJson(json::Json& out, const ASRRunResult& value);
void fromJson(const json::Json& in, ASRRunResult& value);
void toJson(json::Json& out, const ICASettings& value);
void fromJson(const json::Json& in, ICASettings& value);
void toJson(json::Json& out, const ICAComponentResult& value);
void fromJson(const json::Json& in, ICAComponentResult& value);
void toJson(json::Json& out, const ICARunResult& value);
void fromJson(const json::Json& in, ICARunResult& value);

}  // namespace nevo
