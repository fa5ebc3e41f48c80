#include "model/analysis/PowerSpectrumRecords.h"

#include "model/analysis/AnalysisResultEnvelopeJson.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const AnalysisResultValidity& value) {
    out = ObjectWriter()
              .put("status", value.status)
              .put("reason", value.reason)
              .put("algorithmVersion", value.algorithmVersion)
              .take();
}

void fromJson(const Json& in, AnalysisResultValidity& value) {
    const ObjectReader o(in);
    AnalysisResultValidity v;
    o.required("status", v.status);
    o.optional("reason", v.reason);
    o.required("algorithmVersion", v.algorithmVersion);
    value = std::move(v);
}

void toJson(Json& out, const PowerSpectrumBandPower& value) {
    ObjectWriter w;
    w.put("band", value.band);
    // A withheld value is written as null whatever number it holds, so it never reaches the
    // writer's finiteness check.
    if (value.isAbsoluteUsable())
        w.put("absolutePower", value.absolutePower);
    else
        w.putNull("absolutePower");
    if (value.isRelativeUsable())
        w.put("relativePower", value.relativePower);
    else
        w.putNull("relativePower");
    w.put("validity", value.validity);
    w.put("relativeValidity", value.relativeValidity);
    out = w.take();
}

void fromJson(const Json& in, PowerSpectrumBandPower& value) {
    const ObjectReader o(in);
    PowerSpectrumBandPower v;
    o.required("band", v.band);
    v.absolutePower = o.withDefault<double>("absolutePower", 0);
    v.relativePower = o.withDefault<double>("relativePower", 0);
    o.optional("validity", v.validity);
    o.optional("relativeValidity", v.relativeValidity);
    value = std::move(v);
}

void toJson(Json& out, const PowerSpectrumChannelResult& value) {
    out = ObjectWriter()
              .put("channelIndex", value.channelIndex)
              .put("channelLabel", value.channelLabel)
              .put("sampleRate", value.sampleRate)
              .put("frequencies", value.frequencies)
              .put("powerSpectralDensity", value.powerSpectralDensity)
              .put("bandPowers", value.bandPowers)
              .put("peakFrequency", value.peakFrequency)
              .put("welchSegmentLengthSamples", value.welchSegmentLengthSamples)
              .put("overlapSamples", value.overlapSamples)
              .put("windowTaper", value.windowTaper)
              .put("fftLength", value.fftLength)
              .put("frequencyResolution", value.frequencyResolution)
              .put("warnings", value.warnings)
              .put("originalUnit", value.originalUnit)
              .put("normalizedAmplitudeUnit", value.normalizedAmplitudeUnit)
              .put("unitScaleToMicrovolts", value.unitScaleToMicrovolts)
              .put("actualStartTime", value.actualStartTime)
              .put("actualEndTime", value.actualEndTime)
              .put("firstSampleIndex", value.firstSampleIndex)
              .put("derivedChannelID", value.derivedChannelID)
              .put("algorithmVersion", value.algorithmVersion)
              .put("sampleCount", value.sampleCount)
              .take();
}

void fromJson(const Json& in, PowerSpectrumChannelResult& value) {
    const ObjectReader o(in);
    PowerSpectrumChannelResult v;
    o.required("channelIndex", v.channelIndex);
    o.required("channelLabel", v.channelLabel);
    o.required("sampleRate", v.sampleRate);
    o.required("frequencies", v.frequencies);
    o.required("powerSpectralDensity", v.powerSpectralDensity);
    o.required("bandPowers", v.bandPowers);
    o.optional("peakFrequency", v.peakFrequency);
    o.optional("welchSegmentLengthSamples", v.welchSegmentLengthSamples);
    o.required("overlapSamples", v.overlapSamples);
    o.required("windowTaper", v.windowTaper);
    o.required("fftLength", v.fftLength);
    o.required("frequencyResolution", v.frequencyResolution);
    o.required("warnings", v.warnings);
    o.optional("originalUnit", v.originalUnit);
    o.optional("normalizedAmplitudeUnit", v.normalizedAmplitudeUnit);
    o.optional("unitScaleToMicrovolts", v.unitScaleToMicrovolts);
    o.optional("actualStartTime", v.actualStartTime);
    o.optional("actualEndTime", v.actualEndTime);
    o.optional("firstSampleIndex", v.firstSampleIndex);
    o.optional("derivedChannelID", v.derivedChannelID);
    o.optional("algorithmVersion", v.algorithmVersion);
    o.optional("sampleCount", v.sampleCount);
    value = std::move(v);
}

void toJson(Json& out, const PowerSpectrumAnalysisParameters& value) {
    out = ObjectWriter()
              .put("selectedChannelLabels", value.selectedChannelLabels)
              .put("startTime", value.startTime)
              .put("duration", value.duration)
              .put("sampleRateSummary", value.sampleRateSummary)
              .put("montageReferenceState", value.montageReferenceState)
              .put("filterDownsampleState", value.filterDownsampleState)
              .put("dataSource", value.dataSource)
              .put("psdUnitMetadata", value.psdUnitMetadata)
              .put("algorithm", value.algorithm)
              .put("segmentStrategy", value.segmentStrategy)
              .put("welchSegmentLengthSummary", value.welchSegmentLengthSummary)
              .put("overlapSummary", value.overlapSummary)
              .put("windowTaperSummary", value.windowTaperSummary)
              .put("fftLengthSummary", value.fftLengthSummary)
              .put("frequencyResolutionSummary", value.frequencyResolutionSummary)
              .take();
}

void fromJson(const Json& in, PowerSpectrumAnalysisParameters& value) {
    const ObjectReader o(in);
    PowerSpectrumAnalysisParameters v;
    o.required("selectedChannelLabels", v.selectedChannelLabels);
    o.required("startTime", v.startTime);
    o.required("duration", v.duration);
    o.required("sampleRateSummary", v.sampleRateSummary);
    o.required("montageReferenceState", v.montageReferenceState);
    o.required("filterDownsampleState", v.filterDownsampleState);
    o.optional("dataSource", v.dataSource);  // no construction default when reading
    o.optional("psdUnitMetadata", v.psdUnitMetadata);
    o.required("algorithm", v.algorithm);
    o.optional("segmentStrategy", v.segmentStrategy);
    o.required("welchSegmentLengthSummary", v.welchSegmentLengthSummary);
    o.required("overlapSummary", v.overlapSummary);
    o.required("windowTaperSummary", v.windowTaperSummary);
    o.required("fftLengthSummary", v.fftLengthSummary);
    o.required("frequencyResolutionSummary", v.frequencyResolutionSummary);
    value = std::move(v);
}

void toJson(Json& out, const PowerSpectrumAnalysis& value) {
    out = detail::analysisResultToJson(value);
}

void fromJson(const Json& in, PowerSpectrumAnalysis& value) {
    detail::analysisResultFromJson(in, value);
}

}  // namespace nevo
