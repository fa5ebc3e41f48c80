#include "model/preprocessing/PreprocessingRun.h"

namespace nevo {

using json::Json;

void toJson(Json& out, const PreprocessingRunProvenance& value) {
    out = json::ObjectWriter()
              .put("recordingAnonymizedId", value.recordingAnonymizedId)
              .put("rawRecordingId", value.rawRecordingId)
              .put("preprocessingRunId", value.preprocessingRunId)
              .put("preprocessingRunName", value.preprocessingRunName)
              .put("badChannels", value.badChannels)
              .put("suggestedBadChannels", value.suggestedBadChannels)
              .put("filterSettings", value.filterSettings)
              .put("detrendSettings", value.detrendSettings)
              .put("referenceState", value.referenceState)
              .put("excludedWindows", value.excludedWindows)
              .put("asrSummary", value.asrSummary)
              .put("icaSummary", value.icaSummary)
              .put("appVersion", value.appVersion)
              .put("dspImplementationVersion", value.dspImplementationVersion)
              .put("warnings", value.warnings)
              .put("localOnlyStatement", value.localOnlyStatement)
              .put("nonClinicalDisclaimer", value.nonClinicalDisclaimer)
              .put("badChannelSuggestions", value.badChannelSuggestions)
              .put("interpolatedChannels", value.interpolatedChannels)
              .put("icaRemoval", value.icaRemoval)
              .take();
}

void fromJson(const Json& in, PreprocessingRunProvenance& value) {
    const json::ObjectReader reader(in);
    PreprocessingRunProvenance v;
    reader.required("recordingAnonymizedId", v.recordingAnonymizedId);
    reader.required("rawRecordingId", v.rawRecordingId);
    reader.required("preprocessingRunId", v.preprocessingRunId);
    reader.required("preprocessingRunName", v.preprocessingRunName);
    reader.required("badChannels", v.badChannels);
    reader.required("suggestedBadChannels", v.suggestedBadChannels);
    reader.required("filterSettings", v.filterSettings);
    reader.required("detrendSettings", v.detrendSettings);
    reader.required("referenceState", v.referenceState);
    reader.required("excludedWindows", v.excludedWindows);
    reader.optional("asrSummary", v.asrSummary);
    reader.optional("icaSummary", v.icaSummary);
    reader.required("appVersion", v.appVersion);
    reader.required("dspImplementationVersion", v.dspImplementationVersion);
    reader.required("warnings", v.warnings);
    reader.optional("localOnlyStatement", v.localOnlyStatement);
    reader.required("nonClinicalDisclaimer", v.nonClinicalDisclaimer);
    reader.optional("badChannelSuggestions", v.badChannelSuggestions);
    reader.optional("interpolatedChannels", v.interpolatedChannels);
    reader.optional("icaRemoval", v.icaRemoval);
    value = std::move(v);
}

void toJson(Json& out, const PreprocessingRun& value) {
    out = json::ObjectWriter()
              .put("id", value.id)
              .put("recordingId", value.recordingId)
              .put("recordingAnonymizedId", value.recordingAnonymizedId)
              .put("name", value.name)
              .put("createdAt", value.createdAt)
              .put("updatedAt", value.updatedAt)
              .put("sourceData", value.sourceData)
              .put("steps", value.steps)
              .put("badChannels", value.badChannels)
              .put("suggestedBadChannels", value.suggestedBadChannels)
              .put("excludedWindows", value.excludedWindows)
              .put("driftSettings", value.driftSettings)
              .put("referenceSettings", value.referenceSettings)
              .put("filterSettings", value.filterSettings)
              .put("asrResult", value.asrResult)
              .put("icaResult", value.icaResult)
              .put("scalpLayout", value.scalpLayout)
              .put("optionalCache", value.optionalCache)
              .put("warnings", value.warnings)
              .put("provenance", value.provenance)
              .put("inputContract", value.inputContract)
              .put("icaRemoval", value.icaRemoval)
              .take();
}

void fromJson(const Json& in, PreprocessingRun& value) {
    const json::ObjectReader reader(in);
    PreprocessingRun v;
    reader.required("id", v.id);
    reader.required("recordingId", v.recordingId);
    reader.required("recordingAnonymizedId", v.recordingAnonymizedId);
    reader.required("name", v.name);
    reader.required("createdAt", v.createdAt);
    reader.required("updatedAt", v.updatedAt);
    reader.required("sourceData", v.sourceData);
    reader.required("steps", v.steps);
    reader.required("badChannels", v.badChannels);
    reader.required("suggestedBadChannels", v.suggestedBadChannels);
    reader.required("excludedWindows", v.excludedWindows);
    reader.optional("driftSettings", v.driftSettings);
    reader.optional("referenceSettings", v.referenceSettings);
    reader.required("filterSettings", v.filterSettings);
    reader.optional("asrResult", v.asrResult);
    reader.optional("icaResult", v.icaResult);
    reader.optional("scalpLayout", v.scalpLayout);
    reader.optional("optionalCache", v.optionalCache);
    reader.required("warnings", v.warnings);
    reader.required("provenance", v.provenance);
    reader.optional("inputContract", v.inputContract);
    reader.optional("icaRemoval", v.icaRemoval);
    value = std::move(v);
}

}  // namespace nevo
