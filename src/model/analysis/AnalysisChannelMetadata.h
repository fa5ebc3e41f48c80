#pragma once

// The data description of one analysed channel that module results carry: units, scale,
// sample span and the version of the computation.

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/JsonFwd.h"

namespace nevo {

struct AnalysisChannelMetadata {
    std::string channelID;  // the trace's derived channel id, else "channel-" and the index
    std::int64_t channelIndex = 0;
    std::optional<std::string> originalUnit;
    std::optional<std::string> normalizedAmplitudeUnit;
    std::optional<double> unitScaleToMicrovolts;
    double sampleRate = 0;
    std::optional<double> actualStartTime;  // seconds on the recording's time axis
    std::optional<double> actualEndTime;
    std::optional<std::int64_t> firstSampleIndex;
    std::optional<std::int64_t> sampleCount;
    std::optional<std::string> algorithmVersion;

    bool operator==(const AnalysisChannelMetadata&) const = default;
};

void toJson(json::Json& out, const AnalysisChannelMetadata& value);
void fromJson(const json::Json& in, AnalysisChannelMetadata& value);

}  // namespace nevo
