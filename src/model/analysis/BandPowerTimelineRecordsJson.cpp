#include "model/analysis/AnalysisResultEnvelopeJson.h"
#include "model/analysis/BandPowerTimelineRecords.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const BandPowerTimelineParameters& value) {
    out = ObjectWriter()
              .put("recordingLabel", value.recordingLabel)
              .put("selectedChannelLabels", value.selectedChannelLabels)
              .put("startTime", value.startTime)
              .put("duration", value.duration)
              .put("sampleRateSummary", value.sampleRateSummary)
              .put("montageReferenceState", value.montageReferenceState)
              .put("filterDownsampleState", value.filterDownsampleState)
              .put("dataSource", value.dataSource)
              .put("psdUnitMetadata", value.psdUnitMetadata)
              .put("segmentLengthSummary", value.segmentLengthSummary)
              .put("overlapSummary", value.overlapSummary)
              .put("frequencyResolutionSummary", value.frequencyResolutionSummary)
              .put("coverageMode", value.coverageMode)
              .put("coverageDescription", value.coverageDescription)
              .take();
}

void fromJson(const Json& in, BandPowerTimelineParameters& value) {
    const ObjectReader o(in);
    BandPowerTimelineParameters v;
    o.required("recordingLabel", v.recordingLabel);
    o.required("selectedChannelLabels", v.selectedChannelLabels);
    o.required("startTime", v.startTime);
    o.required("duration", v.duration);
    o.required("sampleRateSummary", v.sampleRateSummary);
    o.required("montageReferenceState", v.montageReferenceState);
    o.required("filterDownsampleState", v.filterDownsampleState);
    o.optional("dataSource", v.dataSource);  // no construction defaults when reading
    o.optional("psdUnitMetadata", v.psdUnitMetadata);
    o.required("segmentLengthSummary", v.segmentLengthSummary);
    o.required("overlapSummary", v.overlapSummary);
    o.required("frequencyResolutionSummary", v.frequencyResolutionSummary);
    o.optional("coverageMode", v.coverageMode);
    o.optional("coverageDescription", v.coverageDescription);
    value = std::move(v);
}

void toJson(Json& out, const BandPowerTimelineBin& value) {
    out = ObjectWriter()
              .put("startTime", value.startTime)
              .put("duration", value.duration)
              .put("bandPowers", value.bandPowers)
              .put("peakFrequency", value.peakFrequency)
              .put("startSampleIndex", value.startSampleIndex)
              .put("sampleCount", value.sampleCount)
              .take();
}

void fromJson(const Json& in, BandPowerTimelineBin& value) {
    const ObjectReader o(in);
    BandPowerTimelineBin v;
    o.required("startTime", v.startTime);
    o.required("duration", v.duration);
    o.required("bandPowers", v.bandPowers);
    o.optional("peakFrequency", v.peakFrequency);
    o.optional("startSampleIndex", v.startSampleIndex);
    o.optional("sampleCount", v.sampleCount);
    value = std::move(v);
}

void toJson(Json& out, const BandPowerTimelineChannelResult& value) {
    out = ObjectWriter()
              .put("channelIndex", value.channelIndex)
              .put("channelLabel", value.channelLabel)
              .put("sampleRate", value.sampleRate)
              .put("bins", value.bins)
              .put("warnings", value.warnings)
              .put("derivedChannelID", value.derivedChannelID)
              .put("signalMetadata", value.signalMetadata)
              .take();
}

void fromJson(const Json& in, BandPowerTimelineChannelResult& value) {
    const ObjectReader o(in);
    BandPowerTimelineChannelResult v;
    o.required("channelIndex", v.channelIndex);
    o.required("channelLabel", v.channelLabel);
    o.required("sampleRate", v.sampleRate);
    o.required("bins", v.bins);
    o.required("warnings", v.warnings);
    o.optional("derivedChannelID", v.derivedChannelID);
    o.optional("signalMetadata", v.signalMetadata);
    value = std::move(v);
}

void toJson(Json& out, const BandPowerTrendAxisMetadata& value) {
    out = ObjectWriter()
              .put("xAxisTitle", value.xAxisTitle)
              .put("xAxisUnit", value.xAxisUnit)
              .put("xAxisStart", value.xAxisStart)
              .put("xAxisEnd", value.xAxisEnd)
              .put("yAxisTitle", value.yAxisTitle)
              .put("yAxisUnit", value.yAxisUnit)
              .take();
}

void fromJson(const Json& in, BandPowerTrendAxisMetadata& value) {
    const ObjectReader o(in);
    BandPowerTrendAxisMetadata v;
    o.required("xAxisTitle", v.xAxisTitle);
    o.required("xAxisUnit", v.xAxisUnit);
    o.required("xAxisStart", v.xAxisStart);
    o.required("xAxisEnd", v.xAxisEnd);
    o.required("yAxisTitle", v.yAxisTitle);
    o.required("yAxisUnit", v.yAxisUnit);
    value = std::move(v);
}

void toJson(Json& out, const BandPowerTimelineAnalysis& value) {
    out = detail::analysisResultToJson(value);
}

void fromJson(const Json& in, BandPowerTimelineAnalysis& value) {
    detail::analysisResultFromJson(in, value);
}

}  // namespace nevo
