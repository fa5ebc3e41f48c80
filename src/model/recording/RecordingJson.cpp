#include "model/recording/Recording.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const EDFChannel& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("index", v.index)
              .put("label", v.label)
              .put("physicalDimension", v.physicalDimension)
              .put("physicalMin", v.physicalMin)
              .put("physicalMax", v.physicalMax)
              .put("digitalMin", v.digitalMin)
              .put("digitalMax", v.digitalMax)
              .put("samplesPerDataRecord", v.samplesPerDataRecord)
              .put("sampleRate", v.sampleRate)
              .put("prefiltering", v.prefiltering)
              .put("isAnnotationChannel", v.isAnnotationChannel)
              .put("bytesPerSample", v.bytesPerSample)
              .put("isTriggerStatusChannel", v.isTriggerStatusChannel)
              .take();
}

void fromJson(const Json& in, EDFChannel& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("index", v.index);
    o.required("label", v.label);
    o.required("physicalDimension", v.physicalDimension);
    o.required("physicalMin", v.physicalMin);
    o.required("physicalMax", v.physicalMax);
    o.required("digitalMin", v.digitalMin);
    o.required("digitalMax", v.digitalMax);
    o.required("samplesPerDataRecord", v.samplesPerDataRecord);
    o.required("sampleRate", v.sampleRate);
    o.optional("prefiltering", v.prefiltering);
    o.required("isAnnotationChannel", v.isAnnotationChannel);
    o.optional("bytesPerSample", v.bytesPerSample);
    o.optional("isTriggerStatusChannel", v.isTriggerStatusChannel);
}

void toJson(Json& out, const RecordedSegment& v) {
    out = ObjectWriter()
              .put("firstRecord", v.firstRecord)
              .put("recordCount", v.recordCount)
              .put("startSeconds", v.startSeconds)
              .put("durationSeconds", v.durationSeconds)
              .take();
}

void fromJson(const Json& in, RecordedSegment& v) {
    ObjectReader o(in);
    o.required("firstRecord", v.firstRecord);
    o.required("recordCount", v.recordCount);
    o.required("startSeconds", v.startSeconds);
    o.required("durationSeconds", v.durationSeconds);
}

void toJson(Json& out, const RecordingGap& v) {
    out = ObjectWriter().put("startSeconds", v.startSeconds).put("durationSeconds", v.durationSeconds).take();
}

void fromJson(const Json& in, RecordingGap& v) {
    ObjectReader o(in);
    o.required("startSeconds", v.startSeconds);
    o.required("durationSeconds", v.durationSeconds);
}

void toJson(Json& out, const Recording& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("storageSchemaVersion", v.storageSchemaVersion)
              .put("displayName", v.displayName)
              .put("researchNote", v.researchNote)
              .put("anonymizedRecordingId", v.anonymizedRecordingId)
              .put("sandboxRelativePath", v.sandboxRelativePath)
              .put("originalFileNameHash", v.originalFileNameHash)
              .put("format", v.format)
              .put("durationSeconds", v.durationSeconds)
              .put("previewDurationSeconds", v.previewDurationSeconds)
              .put("channelCount", v.channelCount)
              .put("annotationCount", v.annotationCount)
              .put("importedAt", v.importedAt)
              .put("lastOpenedAt", v.lastOpenedAt)
              .put("reviewedAt", v.reviewedAt)
              .put("anonymizationStatus", v.anonymizationStatus)
              .put("exactStartDateRetained", v.exactStartDateRetained)
              .put("relativeStartTimeOnly", v.relativeStartTimeOnly)
              .put("channels", v.channels)
              .put("selectedChannelIndexes", v.selectedChannelIndexes)
              .put("montagePreset", v.montagePreset)
              .put("annotations", v.annotations)
              .put("localNotes", v.localNotes)
              .put("annotationOverrides", v.annotationOverrides)
              .put("rowDisplay", v.rowDisplay)
              .put("recordedSegments", v.recordedSegments)
              .put("skippedRecordCount", v.skippedRecordCount)
              .put("conversionNote", v.conversionNote)
              .put("viewerHighPassHz", v.viewerHighPassHz)
              .put("patientID", v.patientID)
              .put("isPinned", v.isPinned)
              .put("isStarred", v.isStarred)
              .put("drawings", v.drawings)
              .put("electrodeLayout", v.electrodeLayout)
              .put("badChannelReview", v.badChannelReview)
              .put("icaReview", v.icaReview)
              .put("lastViewedSeconds", v.lastViewedSeconds)
              .put("viewerFilter", v.viewerFilter)
              .put("viewerWindowSeconds", v.viewerWindowSeconds)
              .put("viewerAmplitude", v.viewerAmplitude)
              .take();
}

void fromJson(const Json& in, Recording& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.optional("storageSchemaVersion", v.storageSchemaVersion);
    o.required("displayName", v.displayName);
    o.required("researchNote", v.researchNote);
    o.required("anonymizedRecordingId", v.anonymizedRecordingId);
    o.required("sandboxRelativePath", v.sandboxRelativePath);
    o.optional("originalFileNameHash", v.originalFileNameHash);
    o.required("format", v.format);
    o.required("durationSeconds", v.durationSeconds);
    o.optional("previewDurationSeconds", v.previewDurationSeconds);
    o.required("channelCount", v.channelCount);
    o.required("annotationCount", v.annotationCount);
    o.required("importedAt", v.importedAt);
    o.optional("lastOpenedAt", v.lastOpenedAt);
    o.optional("reviewedAt", v.reviewedAt);
    o.required("anonymizationStatus", v.anonymizationStatus);
    o.required("exactStartDateRetained", v.exactStartDateRetained);
    o.required("relativeStartTimeOnly", v.relativeStartTimeOnly);
    o.required("channels", v.channels);
    o.required("selectedChannelIndexes", v.selectedChannelIndexes);
    o.optional("montagePreset", v.montagePreset);
    o.required("annotations", v.annotations);
    o.required("localNotes", v.localNotes);
    o.optional("annotationOverrides", v.annotationOverrides);
    o.optional("rowDisplay", v.rowDisplay);
    o.optional("recordedSegments", v.recordedSegments);
    o.optional("skippedRecordCount", v.skippedRecordCount);
    o.optional("conversionNote", v.conversionNote);
    o.optional("viewerHighPassHz", v.viewerHighPassHz);
    o.optional("patientID", v.patientID);
    o.optional("isPinned", v.isPinned);
    o.optional("isStarred", v.isStarred);
    o.optional("drawings", v.drawings);
    o.optional("electrodeLayout", v.electrodeLayout);
    o.optional("badChannelReview", v.badChannelReview);
    o.optional("icaReview", v.icaReview);
    o.optional("lastViewedSeconds", v.lastViewedSeconds);
    o.optional("viewerFilter", v.viewerFilter);
    o.optional("viewerWindowSeconds", v.viewerWindowSeconds);
    o.optional("viewerAmplitude", v.viewerAmplitude);
}

}  // namespace nevo
