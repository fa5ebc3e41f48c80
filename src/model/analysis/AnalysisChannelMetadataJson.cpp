#include "model/analysis/AnalysisChannelMetadata.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const AnalysisChannelMetadata& value) {
    out = ObjectWriter()
              .put("channelID", value.channelID)
              .put("channelIndex", value.channelIndex)
              .put("originalUnit", value.originalUnit)
              .put("normalizedAmplitudeUnit", value.normalizedAmplitudeUnit)
              .put("unitScaleToMicrovolts", value.unitScaleToMicrovolts)
              .put("sampleRate", value.sampleRate)
              .put("actualStartTime", value.actualStartTime)
              .put("actualEndTime", value.actualEndTime)
              .put("firstSampleIndex", value.firstSampleIndex)
              .put("sampleCount", value.sampleCount)
              .put("algorithmVersion", value.algorithmVersion)
              .take();
}

void fromJson(const Json& in, AnalysisChannelMetadata& value) {
    const ObjectReader o(in);
    AnalysisChannelMetadata v;
    o.required("channelID", v.channelID);
    o.required("channelIndex", v.channelIndex);
    o.optional("originalUnit", v.originalUnit);
    o.optional("normalizedAmplitudeUnit", v.normalizedAmplitudeUnit);
    o.optional("unitScaleToMicrovolts", v.unitScaleToMicrovolts);
    o.required("sampleRate", v.sampleRate);
    o.optional("actualStartTime", v.actualStartTime);
    o.optional("actualEndTime", v.actualEndTime);
    o.optional("firstSampleIndex", v.firstSampleIndex);
    o.optional("sampleCount", v.sampleCount);
    o.optional("algorithmVersion", v.algorithmVersion);
    value = std::move(v);
}

}  // namespace nevo
