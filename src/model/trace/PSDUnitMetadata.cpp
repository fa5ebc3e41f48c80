#include "model/trace/PSDUnitMetadata.h"

#include <algorithm>

#include "model/common/ModelTexts.h"

namespace nevo {

const PSDUnitMetadata& PSDUnitMetadata::legacyFallback() {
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
    std::sort(dimensions.begin(), dimensions.end());
    dimensions.erase(std::unique(dimensions.begin(), dimensions.end()), dimensions.end());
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

void toJson(json::Json& out, const PSDUnitMetadata& value) {
    out = json::ObjectWriter()
              .put("originalPhysicalDimensions", value.originalPhysicalDimensions)
              .put("normalizedUnitLabel", value.normalizedUnitLabel)
              .put("unitSource", value.unitSource)
              .put("explanation", value.explanation)
              .take();
}

void fromJson(const json::Json& in, PSDUnitMetadata& value) {
    json::ObjectReader reader(in);
    reader.required("originalPhysicalDimensions", value.originalPhysicalDimensions);
    reader.required("normalizedUnitLabel", value.normalizedUnitLabel);
    reader.required("unitSource", value.unitSource);
    reader.required("explanation", value.explanation);
}

}  // namespace nevo
