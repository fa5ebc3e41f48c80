/*
 * Describes the unit of spectral power values, either derived from the traces that were analysed
 * or taken from one fixed fallback, and maps that description to JSON. Both routes share the same
 * explanation text and differ in dimensions, label and source.
 */
#include "model/trace/PSDUnitMetadata.h"

#include <algorithm>

#include "base/json/JsonFields.h"
#include "model/common/ModelTexts.h"

namespace nevo {

const PSDUnitMetadata& PSDUnitMetadata::legacyFallback() {
    // Built once on the first call and shared by all callers. The values follow the member order
    // of the struct, so reordering its members means reordering them here.
    static const PSDUnitMetadata fallback{{},
                                          std::string(kSampleUnitPowerUnitLabel),
                                          PSDUnitSource::fallbackSampleUnits,
                                          std::string(kPSDUnitExplanation)};
    return fallback;
}

PSDUnitMetadata PSDUnitMetadata::fromTraces(const std::vector<SignalTrace>& traces) {
    PSDUnitMetadata metadata;
    for (const SignalTrace& trace : traces)
        metadata.originalPhysicalDimensions.push_back(trace.originalUnit ? *trace.originalUnit : trace.unit);
    auto& dimensions = metadata.originalPhysicalDimensions;
    // std::unique removes only neighbouring duplicates, so the sort must come first: mV, uV, mV
    // becomes mV, mV, uV and then mV, uV.
    std::sort(dimensions.begin(), dimensions.end());
    dimensions.erase(std::unique(dimensions.begin(), dimensions.end()), dimensions.end());
    // std::all_of is true for an empty list, hence the separate check. The current unit is tested,
    // not originalUnit, so a trace converted from mV counts as uV here while its mV stays listed
    // above.
    const bool allVoltage =
        !traces.empty() && std::all_of(traces.begin(), traces.end(), [](const SignalTrace& trace) {
            return normalizedMicrovoltUnit(trace.unit).has_value();
        });
    metadata.normalizedUnitLabel =
        std::string(allVoltage ? kMicrovoltPowerUnitLabel : kSampleUnitPowerUnitLabel);
    metadata.unitSource =
        allVoltage ? PSDUnitSource::edfPhysicalDimension : PSDUnitSource::fallbackSampleUnits;
    metadata.explanation = std::string(kPSDUnitExplanation);
    return metadata;
}

namespace {
constexpr auto kPSDUnitMetadataFields =
    json::fields(json::required("originalPhysicalDimensions", &PSDUnitMetadata::originalPhysicalDimensions),
                 json::required("normalizedUnitLabel", &PSDUnitMetadata::normalizedUnitLabel),
                 json::required("unitSource", &PSDUnitMetadata::unitSource),
                 json::required("explanation", &PSDUnitMetadata::explanation));
}  // namespace

void toJson(json::Json& out, const PSDUnitMetadata& value) {
    out = json::writeFields(value, kPSDUnitMetadataFields);
}

void fromJson(const json::Json& in, PSDUnitMetadata& value) {
    json::readFields(in, value, kPSDUnitMetadataFields);
}

}  // namespace nevo
