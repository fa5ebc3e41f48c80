#pragma once

// The one key set shared by the power spectrum, time-domain, band power timeline and aperiodic
// results: id, recordingId, anonymizedRecordingId, computedAt, parameters, channelResults,
// warnings, disclaimer, all required.

#include <utility>

#include "base/json/Json.h"

namespace nevo::detail {

template <class Result>
json::Json analysisResultToJson(const Result& value) {
    return json::ObjectWriter()
        .put("id", value.id)
        .put("recordingId", value.recordingId)
        .put("anonymizedRecordingId", value.anonymizedRecordingId)
        .put("computedAt", value.computedAt)
        .put("parameters", value.parameters)
        .put("channelResults", value.channelResults)
        .put("warnings", value.warnings)
        .put("disclaimer", value.disclaimer)
        .take();
}

template <class Result>
void analysisResultFromJson(const json::Json& in, Result& value) {
    const json::ObjectReader o(in);
    Result v;
    o.required("id", v.id);
    o.required("recordingId", v.recordingId);
    o.required("anonymizedRecordingId", v.anonymizedRecordingId);
    o.required("computedAt", v.computedAt);
    o.required("parameters", v.parameters);
    o.required("channelResults", v.channelResults);
    o.required("warnings", v.warnings);
    o.required("disclaimer", v.disclaimer);
    value = std::move(v);
}

}  // namespace nevo::detail
