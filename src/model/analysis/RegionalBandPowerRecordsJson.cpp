#include "model/analysis/RegionalBandPowerRecords.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const RegionalAnalysisWindow& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("label", v.label)
              .put("startTime", v.startTime)
              .put("duration", v.duration)
              .put("sampleRateSummary", v.sampleRateSummary)
              .put("validSampleCount", v.validSampleCount)
              .put("warnings", v.warnings)
              .take();
}

void fromJson(const Json& in, RegionalAnalysisWindow& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("label", v.label);
    o.required("startTime", v.startTime);
    o.required("duration", v.duration);
    o.required("sampleRateSummary", v.sampleRateSummary);
    o.required("validSampleCount", v.validSampleCount);
    o.required("warnings", v.warnings);
}

void toJson(Json& out, const RegionalBandPowerChannelValue& v) {
    out = ObjectWriter()
              .put("windowLabel", v.windowLabel)
              .put("regionName", v.regionName)
              .put("band", v.band)
              .put("channelIndex", v.channelIndex)
              .put("channelLabel", v.channelLabel)
              .put("absolutePower", v.absolutePower)
              .put("relativePower", v.relativePower)
              .put("peakFrequency", v.peakFrequency)
              .put("warnings", v.warnings)
              .put("channelID", v.channelID)
              .put("windowID", v.windowID)
              .put("regionID", v.regionID)
              .put("validity", v.validity)
              .put("relativeValidity", v.relativeValidity)
              .put("signalMetadata", v.signalMetadata)
              .take();
}

void fromJson(const Json& in, RegionalBandPowerChannelValue& v) {
    ObjectReader o(in);
    o.required("windowLabel", v.windowLabel);
    o.required("regionName", v.regionName);
    o.required("band", v.band);
    o.required("channelIndex", v.channelIndex);
    o.required("channelLabel", v.channelLabel);
    o.required("absolutePower", v.absolutePower);
    o.required("relativePower", v.relativePower);
    o.optional("peakFrequency", v.peakFrequency);
    o.required("warnings", v.warnings);
    o.optional("channelID", v.channelID);
    o.optional("windowID", v.windowID);
    o.optional("regionID", v.regionID);
    o.optional("validity", v.validity);
    o.optional("relativeValidity", v.relativeValidity);
    o.optional("signalMetadata", v.signalMetadata);
}

void toJson(Json& out, const RegionalBandPowerSummary& v) {
    out = ObjectWriter()
              .put("windowLabel", v.windowLabel)
              .put("regionName", v.regionName)
              .put("band", v.band)
              .put("meanAbsolutePower", v.meanAbsolutePower)
              .put("medianAbsolutePower", v.medianAbsolutePower)
              .put("semAbsolutePower", v.semAbsolutePower)
              .put("ci95LowAbsolutePower", v.ci95LowAbsolutePower)
              .put("ci95HighAbsolutePower", v.ci95HighAbsolutePower)
              .put("meanRelativePower", v.meanRelativePower)
              .put("medianRelativePower", v.medianRelativePower)
              .put("semRelativePower", v.semRelativePower)
              .put("ci95LowRelativePower", v.ci95LowRelativePower)
              .put("ci95HighRelativePower", v.ci95HighRelativePower)
              .put("channelCount", v.channelCount)
              .put("validChannelCount", v.validChannelCount)
              .put("warnings", v.warnings)
              .put("windowID", v.windowID)
              .put("regionID", v.regionID)
              .put("validity", v.validity)
              .put("relativeValidity", v.relativeValidity)
              .put("intervalMethod", v.intervalMethod)
              .take();
}

void fromJson(const Json& in, RegionalBandPowerSummary& v) {
    ObjectReader o(in);
    o.required("windowLabel", v.windowLabel);
    o.required("regionName", v.regionName);
    o.required("band", v.band);
    o.required("meanAbsolutePower", v.meanAbsolutePower);
    o.required("medianAbsolutePower", v.medianAbsolutePower);
    o.required("semAbsolutePower", v.semAbsolutePower);
    o.optional("ci95LowAbsolutePower", v.ci95LowAbsolutePower);
    o.optional("ci95HighAbsolutePower", v.ci95HighAbsolutePower);
    o.required("meanRelativePower", v.meanRelativePower);
    o.required("medianRelativePower", v.medianRelativePower);
    o.required("semRelativePower", v.semRelativePower);
    o.optional("ci95LowRelativePower", v.ci95LowRelativePower);
    o.optional("ci95HighRelativePower", v.ci95HighRelativePower);
    o.required("channelCount", v.channelCount);
    o.required("validChannelCount", v.validChannelCount);
    o.required("warnings", v.warnings);
    o.optional("windowID", v.windowID);
    o.optional("regionID", v.regionID);
    o.optional("validity", v.validity);
    o.optional("relativeValidity", v.relativeValidity);
    o.optional("intervalMethod", v.intervalMethod);
}

void toJson(Json& out, const RegionalBandPowerParameters& v) {
    out = ObjectWriter()
              .put("recordingLabel", v.recordingLabel)
              .put("selectedBands", v.selectedBands)
              .put("windows", v.windows)
              .put("regionNames", v.regionNames)
              .put("regionPresetId", v.regionPresetId)
              .put("regionPresetName", v.regionPresetName)
              .put("allowsChannelsInMultipleRegions", v.allowsChannelsInMultipleRegions)
              .put("sampleRateSummary", v.sampleRateSummary)
              .put("montageReferenceState", v.montageReferenceState)
              .put("filterDownsampleState", v.filterDownsampleState)
              .put("dataSource", v.dataSource)
              .put("psdUnitMetadata", v.psdUnitMetadata)
              .put("algorithm", v.algorithm)
              .put("overlapSummary", v.overlapSummary)
              .put("windowTaperSummary", v.windowTaperSummary)
              .put("fftLengthSummary", v.fftLengthSummary)
              .put("frequencyResolutionSummary", v.frequencyResolutionSummary)
              .put("pairedObservationDesigns", v.pairedObservationDesigns)
              .take();
}

void fromJson(const Json& in, RegionalBandPowerParameters& v) {
    ObjectReader o(in);
    o.required("recordingLabel", v.recordingLabel);
    o.required("selectedBands", v.selectedBands);
    o.required("windows", v.windows);
    o.required("regionNames", v.regionNames);
    o.optional("regionPresetId", v.regionPresetId);
    o.optional("regionPresetName", v.regionPresetName);
    o.required("allowsChannelsInMultipleRegions", v.allowsChannelsInMultipleRegions);
    o.required("sampleRateSummary", v.sampleRateSummary);
    o.required("montageReferenceState", v.montageReferenceState);
    o.required("filterDownsampleState", v.filterDownsampleState);
    o.optional("dataSource", v.dataSource);  // an older document without it has no data source
    o.optional("psdUnitMetadata", v.psdUnitMetadata);
    o.required("algorithm", v.algorithm);
    o.required("overlapSummary", v.overlapSummary);
    o.required("windowTaperSummary", v.windowTaperSummary);
    o.required("fftLengthSummary", v.fftLengthSummary);
    o.required("frequencyResolutionSummary", v.frequencyResolutionSummary);
    o.optional("pairedObservationDesigns", v.pairedObservationDesigns);
}

void toJson(Json& out, const RegionalBandPowerAnalysis& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("recordingId", v.recordingId)
              .put("anonymizedRecordingId", v.anonymizedRecordingId)
              .put("computedAt", v.computedAt)
              .put("parameters", v.parameters)
              .put("channelValues", v.channelValues)
              .put("regionSummaries", v.regionSummaries)
              .put("windowComparisons", v.windowComparisons)
              .put("exploratoryStats", v.exploratoryStats)
              .put("warnings", v.warnings)
              .put("disclaimer", v.disclaimer)
              .take();
}

void fromJson(const Json& in, RegionalBandPowerAnalysis& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("recordingId", v.recordingId);
    o.required("anonymizedRecordingId", v.anonymizedRecordingId);
    o.required("computedAt", v.computedAt);
    o.required("parameters", v.parameters);
    o.required("channelValues", v.channelValues);
    o.required("regionSummaries", v.regionSummaries);
    o.required("windowComparisons", v.windowComparisons);
    o.required("exploratoryStats", v.exploratoryStats);
    o.required("warnings", v.warnings);
    o.required("disclaimer", v.disclaimer);
}

void toJson(Json& out, const RegionalBandPowerAxisMetadata& v) {
    out = ObjectWriter()
              .put("xAxisTitle", v.xAxisTitle)
              .put("yAxisTitle", v.yAxisTitle)
              .put("yAxisUnit", v.yAxisUnit)
              .put("scale", v.scale)
              .take();
}

void fromJson(const Json& in, RegionalBandPowerAxisMetadata& v) {
    ObjectReader o(in);
    o.required("xAxisTitle", v.xAxisTitle);
    o.required("yAxisTitle", v.yAxisTitle);
    o.required("yAxisUnit", v.yAxisUnit);
    o.required("scale", v.scale);
}

}  // namespace nevo
