#pragma once

// Named sets of Prepare Signal settings kept in the workspace. A preset stores its settings as
// a flat text-to-text parameter map; `PreprocessingPresetSettings` is the typed view of such a
// map (keys it does not know stay in the stored map untouched) and derives the step list, the
// infraslow-safety flag and the one-line summary from it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/preprocessing/PreprocessingSettingsRecords.h"
#include "model/preprocessing/PreprocessingSteps.h"
#include "model/quality/BadChannelScan.h"

namespace nevo {

struct PreprocessingPreset {
    Uuid id = Uuid::random();
    std::string name;
    std::string summary;
    std::vector<PreprocessingStepKind> steps;
    std::map<std::string, std::string> settings;
    bool isInfraslowSafe = false;  // stored as given, never recomputed from `settings`
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const PreprocessingPreset&) const = default;

    // The four built-in presets, each with a fresh identifier and both times set to `now`.
    static std::vector<PreprocessingPreset> builtIn(Timestamp now);
};

struct PreprocessingPresetSettings {
    // A cut-off or notch frequency in hertz (finite and above 0 when read from a map), or off.
    struct Filter {
        std::optional<double> hz;  // absent: off

        static Filter off() { return {}; }
        static Filter at(double hertz) { return {hertz}; }
        bool isOff() const { return !hz.has_value(); }
        bool operator==(const Filter&) const = default;
    };

    std::optional<DetrendMethod> detrend;
    std::optional<Filter> highPass;
    std::optional<Filter> notch;
    std::optional<PreprocessingReferenceMethod> reference;
    std::optional<std::vector<std::string>> referenceChannels;  // labels, in order
    std::optional<BadChannelSensitivity> sensitivity;
    std::optional<bool> interpolates;  // key "interpolate"

    bool operator==(const PreprocessingPresetSettings&) const = default;

    // Reads each known key on its own; a value outside the accepted texts leaves that field
    // absent. Never fails.
    static PreprocessingPresetSettings fromParameters(const std::map<std::string, std::string>& parameters);
    std::map<std::string, std::string> parameters() const;
    std::vector<PreprocessingStepKind> steps() const;
    bool isInfraslowSafe() const;
    // The parts of the present fields joined with " | "; empty when nothing is set.
    std::string summaryLines() const;
};

// Every key is required on reading and always written; "steps" holds the step texts and
// "settings" an object of texts.
void toJson(json::Json& out, const PreprocessingPreset& value);
void fromJson(const json::Json& in, PreprocessingPreset& value);

}  // namespace nevo
