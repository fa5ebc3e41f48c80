#include "model/analysis/AperiodicRecords.h"

#include "model/analysis/AnalysisResultEnvelopeJson.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

std::string AperiodicResidualPeak::id() const {
    return analysisIdentityNumberText(frequency) + "-" + analysisIdentityNumberText(amplitude);
}

void toJson(Json& out, const AperiodicFitRange& value) {
    out = ObjectWriter()
              .put("lowerHz", value.lowerHz)
              .put("upperHz", value.upperHz)
              .put("usesKneeModel", value.usesKneeModel)
              .take();
}

void fromJson(const Json& in, AperiodicFitRange& value) {
    const ObjectReader o(in);
    AperiodicFitRange v;
    o.required("lowerHz", v.lowerHz);
    o.required("upperHz", v.upperHz);
    o.required("usesKneeModel", v.usesKneeModel);
    value = v;
}

void toJson(Json& out, const AperiodicFitPoint& value) {
    out = ObjectWriter()
              .put("frequency", value.frequency)
              .put("logPSD", value.logPSD)
              .put("fittedLogPSD", value.fittedLogPSD)
              .put("residual", value.residual)
              .take();
}

void fromJson(const Json& in, AperiodicFitPoint& value) {
    const ObjectReader o(in);
    AperiodicFitPoint v;
    o.required("frequency", v.frequency);
    o.required("logPSD", v.logPSD);
    o.required("fittedLogPSD", v.fittedLogPSD);
    o.required("residual", v.residual);
    value = v;
}

void toJson(Json& out, const AperiodicResidualPeak& value) {
    out = ObjectWriter().put("frequency", value.frequency).put("amplitude", value.amplitude).take();
}

void fromJson(const Json& in, AperiodicResidualPeak& value) {
    const ObjectReader o(in);
    AperiodicResidualPeak v;
    o.required("frequency", v.frequency);
    o.required("amplitude", v.amplitude);
    value = v;
}

void toJson(Json& out, const AperiodicChannelResult& value) {
    out = ObjectWriter()
              .put("channelIndex", value.channelIndex)
              .put("channelLabel", value.channelLabel)
              .put("slope", value.slope)
              .put("spectralExponent", value.spectralExponent)
              .put("offset", value.offset)
              .put("knee", value.knee)
              .put("rSquared", value.rSquared)
              .put("rmse", value.rmse)
              .put("fitPoints", value.fitPoints)
              .put("residualPeaks", value.residualPeaks)
              .put("warnings", value.warnings)
              .put("derivedChannelID", value.derivedChannelID)
              .put("signalMetadata", value.signalMetadata)
              .take();
}

void fromJson(const Json& in, AperiodicChannelResult& value) {
    const ObjectReader o(in);
    AperiodicChannelResult v;
    o.required("channelIndex", v.channelIndex);
    o.required("channelLabel", v.channelLabel);
    o.required("slope", v.slope);
    o.required("spectralExponent", v.spectralExponent);
    o.required("offset", v.offset);
    o.optional("knee", v.knee);
    o.required("rSquared", v.rSquared);
    o.required("rmse", v.rmse);
    o.required("fitPoints", v.fitPoints);
    o.required("residualPeaks", v.residualPeaks);
    o.required("warnings", v.warnings);
    o.optional("derivedChannelID", v.derivedChannelID);
    o.optional("signalMetadata", v.signalMetadata);
    value = std::move(v);
}

void toJson(Json& out, const AperiodicAnalysisParameters& value) {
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
              .put("algorithm", value.algorithm)
              .put("overlapSummary", value.overlapSummary)
              .put("windowTaperSummary", value.windowTaperSummary)
              .put("fftLengthSummary", value.fftLengthSummary)
              .put("frequencyResolutionSummary", value.frequencyResolutionSummary)
              .put("fitRange", value.fitRange)
              .take();
}

void fromJson(const Json& in, AperiodicAnalysisParameters& value) {
    const ObjectReader o(in);
    AperiodicAnalysisParameters v;
    o.required("recordingLabel", v.recordingLabel);
    o.required("selectedChannelLabels", v.selectedChannelLabels);
    o.required("startTime", v.startTime);
    o.required("duration", v.duration);
    o.required("sampleRateSummary", v.sampleRateSummary);
    o.required("montageReferenceState", v.montageReferenceState);
    o.required("filterDownsampleState", v.filterDownsampleState);
    o.optional("dataSource", v.dataSource);  // no construction defaults when reading
    o.optional("psdUnitMetadata", v.psdUnitMetadata);
    o.required("algorithm", v.algorithm);
    o.required("overlapSummary", v.overlapSummary);
    o.required("windowTaperSummary", v.windowTaperSummary);
    o.required("fftLengthSummary", v.fftLengthSummary);
    o.required("frequencyResolutionSummary", v.frequencyResolutionSummary);
    o.required("fitRange", v.fitRange);
    value = std::move(v);
}

void toJson(Json& out, const AperiodicSpectralSlopeAnalysis& value) {
    out = detail::analysisResultToJson(value);
}

void fromJson(const Json& in, AperiodicSpectralSlopeAnalysis& value) {
    detail::analysisResultFromJson(in, value);
}

}  // namespace nevo
