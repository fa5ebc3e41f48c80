#include "model/preprocessing/PreprocessingSettingsRecords.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const DriftDetrendSettings& value) {
    out = ObjectWriter()
              .put("method", value.method)
              .put("polynomialOrder", value.polynomialOrder)
              .put("movingMedianWindowSeconds", value.movingMedianWindowSeconds)
              .put("highPassCutoffHz", value.highPassCutoffHz)
              .put("appliedChannelLabels", value.appliedChannelLabels)
              .put("notchHz", value.notchHz)
              .put("notchQ", value.notchQ)
              .take();
}

void fromJson(const Json& in, DriftDetrendSettings& value) {
    const ObjectReader o(in);
    DriftDetrendSettings v;
    o.required("method", v.method);
    o.required("polynomialOrder", v.polynomialOrder);
    o.required("movingMedianWindowSeconds", v.movingMedianWindowSeconds);
    o.optional("highPassCutoffHz", v.highPassCutoffHz);
    o.required("appliedChannelLabels", v.appliedChannelLabels);
    o.optional("notchHz", v.notchHz);
    o.optional("notchQ", v.notchQ);
    value = std::move(v);
}

void toJson(Json& out, const PreprocessingReferenceSettings& value) {
    out = ObjectWriter()
              .put("method", value.method)
              .put("referenceChannelIndexes", value.referenceChannelIndexes)
              .put("referenceChannelLabels", value.referenceChannelLabels)
              .put("excludedChannelLabels", value.excludedChannelLabels)
              .put("excludedChannelIndexes", value.excludedChannelIndexes)
              .put("inputState", value.inputState)
              .put("outputState", value.outputState)
              .take();
}

void fromJson(const Json& in, PreprocessingReferenceSettings& value) {
    const ObjectReader o(in);
    PreprocessingReferenceSettings v;
    o.required("method", v.method);
    o.required("referenceChannelIndexes", v.referenceChannelIndexes);
    o.required("referenceChannelLabels", v.referenceChannelLabels);
    o.required("excludedChannelLabels", v.excludedChannelLabels);
    o.optional("excludedChannelIndexes", v.excludedChannelIndexes);
    o.required("inputState", v.inputState);
    o.required("outputState", v.outputState);
    value = std::move(v);
}

void toJson(Json& out, const ASRSettings& value) {
    out = ObjectWriter()
              .put("calibrationStart", value.calibrationStart)
              .put("calibrationDuration", value.calibrationDuration)
              .put("windowLength", value.windowLength)
              .put("stepSize", value.stepSize)
              .put("threshold", value.threshold)
              .put("maxReconstructedDimensions", value.maxReconstructedDimensions)
              .put("selectedChannelLabels", value.selectedChannelLabels)
              .take();
}

void fromJson(const Json& in, ASRSettings& value) {
    const ObjectReader o(in);
    ASRSettings v;
    o.required("calibrationStart", v.calibrationStart);
    o.required("calibrationDuration", v.calibrationDuration);
    o.required("windowLength", v.windowLength);
    o.required("stepSize", v.stepSize);
    o.required("threshold", v.threshold);
    o.optional("maxReconstructedDimensions", v.maxReconstructedDimensions);
    o.required("selectedChannelLabels", v.selectedChannelLabels);
    value = std::move(v);
}

void toJson(Json& out, const ASRCalibrationQuality& value) {
    out = ObjectWriter()
              .put("score", value.score)
              .put("durationSeconds", value.durationSeconds)
              .put("finiteSampleRatio", value.finiteSampleRatio)
              .put("varianceStability", value.varianceStability)
              .put("rankEstimate", value.rankEstimate)
              .put("channelCount", value.channelCount)
              .put("lineNoiseSummary", value.lineNoiseSummary)
              .put("warnings", value.warnings)
              .take();
}

void fromJson(const Json& in, ASRCalibrationQuality& value) {
    const ObjectReader o(in);
    ASRCalibrationQuality v;
    o.required("score", v.score);
    o.required("durationSeconds", v.durationSeconds);
    o.required("finiteSampleRatio", v.finiteSampleRatio);
    o.required("varianceStability", v.varianceStability);
    o.required("rankEstimate", v.rankEstimate);
    o.required("channelCount", v.channelCount);
    o.optional("lineNoiseSummary", v.lineNoiseSummary);
    o.required("warnings", v.warnings);
    value = std::move(v);
}

void toJson(Json& out, const ASRWindowResult& value) {
    out = ObjectWriter()
              .put("id", value.id)
              .put("startTime", value.startTime)
              .put("duration", value.duration)
              .put("affectedChannelLabels", value.affectedChannelLabels)
              .put("reconstructedComponentCount", value.reconstructedComponentCount)
              .put("varianceRatioMax", value.varianceRatioMax)
              .put("severityScore", value.severityScore)
              .put("severityBucket", value.severityBucket)
              .take();
}

void fromJson(const Json& in, ASRWindowResult& value) {
    const ObjectReader o(in);
    ASRWindowResult v;
    o.required("id", v.id);
    o.required("startTime", v.startTime);
    o.required("duration", v.duration);
    o.required("affectedChannelLabels", v.affectedChannelLabels);
    o.required("reconstructedComponentCount", v.reconstructedComponentCount);
    o.required("varianceRatioMax", v.varianceRatioMax);
    o.optional("severityScore", v.severityScore);
    o.optional("severityBucket", v.severityBucket);
    value = std::move(v);
}

}  // namespace nevo
