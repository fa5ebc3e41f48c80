#include "model/preprocessing/PreprocessingComparisonRecords.h"

namespace nevo {

using json::Json;

void toJson(Json& out, const TracePreviewPoint& value) {
    out = json::ObjectWriter()
              .put("channelLabel", value.channelLabel)
              .put("timeSeconds", value.timeSeconds)
              .put("value", value.value)
              .put("channelID", value.channelID)
              .put("unit", value.unit)
              .take();
}

void fromJson(const Json& in, TracePreviewPoint& value) {
    const json::ObjectReader reader(in);
    TracePreviewPoint v;
    reader.required("channelLabel", v.channelLabel);
    reader.required("timeSeconds", v.timeSeconds);
    reader.required("value", v.value);
    reader.optional("channelID", v.channelID);
    reader.optional("unit", v.unit);
    value = std::move(v);
}

void toJson(Json& out, const PSDPreviewPoint& value) {
    out = json::ObjectWriter()
              .put("channelLabel", value.channelLabel)
              .put("frequencyHz", value.frequencyHz)
              .put("power", value.power)
              .put("channelID", value.channelID)
              .put("unit", value.unit)
              .put("algorithmVersion", value.algorithmVersion)
              .take();
}

void fromJson(const Json& in, PSDPreviewPoint& value) {
    const json::ObjectReader reader(in);
    PSDPreviewPoint v;
    reader.required("channelLabel", v.channelLabel);
    reader.required("frequencyHz", v.frequencyHz);
    reader.required("power", v.power);
    reader.optional("channelID", v.channelID);
    reader.optional("unit", v.unit);
    reader.optional("algorithmVersion", v.algorithmVersion);
    value = std::move(v);
}

void toJson(Json& out, const BandPowerChange& value) {
    json::ObjectWriter writer;
    writer.put("channelLabel", value.channelLabel).put("band", value.band);
    if (value.validity && value.validity->status != kValidityStatusValid) {
        writer.putNull("beforePower").putNull("afterPower").putNull("percentChange");
    } else {
        writer.put("beforePower", value.beforePower)
            .put("afterPower", value.afterPower)
            .put("percentChange", value.percentChange);
    }
    writer.put("channelID", value.channelID).put("validity", value.validity).put("unit", value.unit);
    out = writer.take();
}

void fromJson(const Json& in, BandPowerChange& value) {
    const json::ObjectReader reader(in);
    BandPowerChange v;
    reader.required("channelLabel", v.channelLabel);
    reader.required("band", v.band);
    v.beforePower = reader.withDefault<double>("beforePower", 0);
    v.afterPower = reader.withDefault<double>("afterPower", 0);
    reader.optional("percentChange", v.percentChange);
    reader.optional("channelID", v.channelID);
    reader.optional("validity", v.validity);
    reader.optional("unit", v.unit);
    value = std::move(v);
}

void toJson(Json& out, const PreprocessingComparisonSummary& value) {
    out = json::ObjectWriter()
              .put("beforeTracePreview", value.beforeTracePreview)
              .put("afterTracePreview", value.afterTracePreview)
              .put("beforePSD", value.beforePSD)
              .put("afterPSD", value.afterPSD)
              .put("bandPowerChanges", value.bandPowerChanges)
              .take();
}

void fromJson(const Json& in, PreprocessingComparisonSummary& value) {
    const json::ObjectReader reader(in);
    PreprocessingComparisonSummary v;
    reader.required("beforeTracePreview", v.beforeTracePreview);
    reader.required("afterTracePreview", v.afterTracePreview);
    reader.required("beforePSD", v.beforePSD);
    reader.required("afterPSD", v.afterPSD);
    reader.required("bandPowerChanges", v.bandPowerChanges);
    value = std::move(v);
}

}  // namespace nevo
