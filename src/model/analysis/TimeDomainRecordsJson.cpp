#include "model/analysis/TimeDomainRecords.h"

#include "model/analysis/AnalysisResultEnvelopeJson.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const TimeDomainAnalysisParameters& value) {
    out = ObjectWriter()
              .put("recordingLabel", value.recordingLabel)
              .put("selectedChannelLabels", value.selectedChannelLabels)
              .put("startTime", value.startTime)
              .put("duration", value.duration)
              .put("sampleRateSummary", value.sampleRateSummary)
              .put("montageReferenceState", value.montageReferenceState)
              .put("filterDownsampleState", value.filterDownsampleState)
              .put("dataSource", value.dataSource)
              .take();
}

void fromJson(const Json& in, TimeDomainAnalysisParameters& value) {
    const ObjectReader o(in);
    TimeDomainAnalysisParameters v;
    o.required("recordingLabel", v.recordingLabel);
    o.required("selectedChannelLabels", v.selectedChannelLabels);
    o.required("startTime", v.startTime);
    o.required("duration", v.duration);
    o.required("sampleRateSummary", v.sampleRateSummary);
    o.required("montageReferenceState", v.montageReferenceState);
    o.required("filterDownsampleState", v.filterDownsampleState);
    o.optional("dataSource", v.dataSource);  // no construction default when reading
    value = std::move(v);
}

void toJson(Json& out, const TimeDomainChannelMetrics& value) {
    out = ObjectWriter()
              .put("channelIndex", value.channelIndex)
              .put("channelLabel", value.channelLabel)
              .put("sampleRate", value.sampleRate)
              .put("sampleCount", value.sampleCount)
              .put("meanAmplitude", value.meanAmplitude)
              .put("minimumAmplitude", value.minimumAmplitude)
              .put("maximumAmplitude", value.maximumAmplitude)
              .put("rmsAmplitude", value.rmsAmplitude)
              .put("peakToPeakAmplitude", value.peakToPeakAmplitude)
              .put("variance", value.variance)
              .put("zeroCrossingRate", value.zeroCrossingRate)
              .put("lineNoiseEstimate", value.lineNoiseEstimate)
              .put("isFlatlineLikely", value.isFlatlineLikely)
              .put("isClippingLikely", value.isClippingLikely)
              .put("warnings", value.warnings)
              .put("derivedChannelID", value.derivedChannelID)
              .put("signalMetadata", value.signalMetadata)
              .take();
}

void fromJson(const Json& in, TimeDomainChannelMetrics& value) {
    const ObjectReader o(in);
    TimeDomainChannelMetrics v;
    o.required("channelIndex", v.channelIndex);
    o.required("channelLabel", v.channelLabel);
    o.required("sampleRate", v.sampleRate);
    o.required("sampleCount", v.sampleCount);
    o.required("meanAmplitude", v.meanAmplitude);
    o.required("minimumAmplitude", v.minimumAmplitude);
    o.required("maximumAmplitude", v.maximumAmplitude);
    o.required("rmsAmplitude", v.rmsAmplitude);
    o.required("peakToPeakAmplitude", v.peakToPeakAmplitude);
    o.required("variance", v.variance);
    o.required("zeroCrossingRate", v.zeroCrossingRate);
    o.optional("lineNoiseEstimate", v.lineNoiseEstimate);
    o.required("isFlatlineLikely", v.isFlatlineLikely);
    o.required("isClippingLikely", v.isClippingLikely);
    o.required("warnings", v.warnings);
    o.optional("derivedChannelID", v.derivedChannelID);
    o.optional("signalMetadata", v.signalMetadata);
    value = std::move(v);
}

void toJson(Json& out, const TimeDomainAnalysis& value) {
    out = detail::analysisResultToJson(value);
}

void fromJson(const Json& in, TimeDomainAnalysis& value) {
    detail::analysisResultFromJson(in, value);
}

}  // namespace nevo
