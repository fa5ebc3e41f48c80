#pragma once

// The two small records a saved preprocessing run is made of: one step, and one named window.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo {

enum class PreprocessingStepKind {
    manualBadChannels,
    suggestedBadChannels,
    driftDetection,
    detrend,
    highPassPreview,
    rereference,
    asr,
    ica,
    scalpLayout,
    lineNoiseNotch,
};
// The raw text is also the text shown and the kind's identity.
NEVO_ENUM_TEXTS(PreprocessingStepKind, {PreprocessingStepKind::manualBadChannels, "Manual bad channels"},
                {PreprocessingStepKind::suggestedBadChannels, "Suggested bad channels"},
                {PreprocessingStepKind::driftDetection, "Drift detection"},
                {PreprocessingStepKind::detrend, "Detrend"},
                {PreprocessingStepKind::highPassPreview, "High-pass preview"},
                {PreprocessingStepKind::rereference, "Re-reference"}, {PreprocessingStepKind::asr, "ASR"},
                {PreprocessingStepKind::ica, "ICA"},
                {PreprocessingStepKind::scalpLayout, "Scalp electrode layout"},
                {PreprocessingStepKind::lineNoiseNotch, "Line-noise notch"});
inline constexpr auto kAllPreprocessingStepKinds = enums::allCases<PreprocessingStepKind>();

// One named time window on the recording's time axis.
struct PreprocessingWindowRecord {
    Uuid id;
    double startTime = 0;
    double duration = 0;
    std::string label;

    bool operator==(const PreprocessingWindowRecord&) const = default;
};

// One step of a saved run.
struct PreprocessingStepRecord {
    Uuid id = Uuid::random();
    PreprocessingStepKind kind = PreprocessingStepKind::manualBadChannels;
    std::string summary;
    std::map<std::string, std::string> parameters;
    std::vector<std::string> affectedChannels;
    std::vector<PreprocessingWindowRecord> affectedWindows;
    std::vector<std::int64_t> affectedComponents;
    std::vector<std::string> warnings;

    bool operator==(const PreprocessingStepRecord&) const = default;
};

void toJson(json::Json& out, const PreprocessingWindowRecord& value);
void fromJson(const json::Json& in, PreprocessingWindowRecord& value);
void toJson(json::Json& out, const PreprocessingStepRecord& value);
void fromJson(const json::Json& in, PreprocessingStepRecord& value);

}  // namespace nevo
