#include "model/trace/SignalTrace.h"

namespace nevo {

void toJson(json::Json& out, const SignalTracePiece& value) {
    out = json::ObjectWriter()
              .put("sampleOffset", value.sampleOffset)
              .put("startTime", value.startTime)
              .put("firstSampleIndex", value.firstSampleIndex)
              .take();
}

void fromJson(const json::Json& in, SignalTracePiece& value) {
    const json::ObjectReader r(in);
    r.required("sampleOffset", value.sampleOffset);
    r.required("startTime", value.startTime);
    r.optional("firstSampleIndex", value.firstSampleIndex);
}

void toJson(json::Json& out, const SignalTrace& value) {
    out = json::ObjectWriter()
              .put("channelIndex", value.channelIndex)
              .put("label", value.label)
              .put("sampleRate", value.sampleRate)
              .put("startTime", value.startTime)
              .put("samples", value.samples)
              .put("unit", value.unit)
              .put("originalUnit", value.originalUnit)
              .put("unitScaleToMicrovolts", value.unitScaleToMicrovolts)
              .put("firstSampleIndex", value.firstSampleIndex)
              .put("requestedStartTime", value.requestedStartTime)
              .put("requestedEndTime", value.requestedEndTime)
              .put("edfTimeOriginSeconds", value.edfTimeOriginSeconds)
              .put("derivedChannelID", value.derivedChannelID)
              .put("pieces", value.pieces)
              .take();
}

void fromJson(const json::Json& in, SignalTrace& value) {
    const json::ObjectReader r(in);
    r.required("channelIndex", value.channelIndex);
    r.required("label", value.label);
    r.required("sampleRate", value.sampleRate);
    r.required("startTime", value.startTime);
    r.required("samples", value.samples);
    r.required("unit", value.unit);
    r.optional("originalUnit", value.originalUnit);
    r.optional("unitScaleToMicrovolts", value.unitScaleToMicrovolts);
    r.optional("firstSampleIndex", value.firstSampleIndex);
    r.optional("requestedStartTime", value.requestedStartTime);
    r.optional("requestedEndTime", value.requestedEndTime);
    r.optional("edfTimeOriginSeconds", value.edfTimeOriginSeconds);
    r.optional("derivedChannelID", value.derivedChannelID);
    r.optional("pieces", value.pieces);
}

}  // namespace nevo
