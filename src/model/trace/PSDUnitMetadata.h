#pragma once

// In which unit the power values of a spectral result are expressed, and why.

#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/json/JsonFwd.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

enum class PSDUnitSource { edfPhysicalDimension, fallbackSampleUnits };
NEVO_ENUM_TEXTS(PSDUnitSource, {PSDUnitSource::edfPhysicalDimension, "edf_physical_dimension"},
                {PSDUnitSource::fallbackSampleUnits, "fallback_sample_units"});

inline constexpr std::string_view kMicrovoltPowerUnitLabel = "uV\xC2\xB2/Hz";
inline constexpr std::string_view kSampleUnitPowerUnitLabel = "sample units\xC2\xB2/Hz";
inline constexpr std::string_view kPSDUnitExplanation =
    "Quantitative voltage analysis normalizes compatible EDF units to uV and preserves original calibration. "
    "Unknown or non-voltage units are unavailable; legacy sample-unit results require review.";

struct PSDUnitMetadata {
    std::vector<std::string> originalPhysicalDimensions;  // distinct, sorted
    std::string normalizedUnitLabel;
    PSDUnitSource unitSource = PSDUnitSource::fallbackSampleUnits;
    std::string explanation;

    // The unit of results that carry no description of their own: sample units.
    static const PSDUnitMetadata& legacyFallback();

    // The unit of one analysis of these traces: "uV²/Hz" from the EDF physical dimensions when
    // there is a trace and every trace's values are in microvolts (a trace still in mV or V is
    // not), else sample units. The original dimensions are the distinct original units (else
    // units) of the traces as given, sorted.
    static PSDUnitMetadata fromTraces(const std::vector<SignalTrace>& traces);

    bool operator==(const PSDUnitMetadata&) const = default;
};

void toJson(json::Json& out, const PSDUnitMetadata& value);
void fromJson(const json::Json& in, PSDUnitMetadata& value);

}  // namespace nevo
