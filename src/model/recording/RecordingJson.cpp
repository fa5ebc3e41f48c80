/*
 * Converts a recording and the header and timeline records to and from JSON. One constexpr table
 * for each type pairs a JSON key with a member, and toJson and fromJson both work from that same
 * table, so the written and the read form stay in step. The table for Recording names members,
 * such as channels and recordedSegments, whose element types have their own tables above it. The
 * functions share no state beyond these constant tables.
 */
#include "model/recording/Recording.h"

#include "base/json/JsonFields.h"
#include "model/quality/ChannelReviews.h"
#include "model/viewer/ViewerRecords.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// The key texts are the file format: a member can be renamed freely, but a renamed key no longer
// finds the value in JSON written before. The three keys marked optional are the ones that JSON
// may leave out.
constexpr auto kEDFChannelFields =
    json::fields(json::required("id", &EDFChannel::id), json::required("index", &EDFChannel::index),
                 json::required("label", &EDFChannel::label),
                 json::required("physicalDimension", &EDFChannel::physicalDimension),
                 json::required("physicalMin", &EDFChannel::physicalMin),
                 json::required("physicalMax", &EDFChannel::physicalMax),
                 json::required("digitalMin", &EDFChannel::digitalMin),
                 json::required("digitalMax", &EDFChannel::digitalMax),
                 json::required("samplesPerDataRecord", &EDFChannel::samplesPerDataRecord),
                 json::required("sampleRate", &EDFChannel::sampleRate),
                 json::optional("prefiltering", &EDFChannel::prefiltering),
                 json::required("isAnnotationChannel", &EDFChannel::isAnnotationChannel),
                 json::optional("bytesPerSample", &EDFChannel::bytesPerSample),
                 json::optional("isTriggerStatusChannel", &EDFChannel::isTriggerStatusChannel));
}  // namespace

// Assigns a whole new value, so anything out held before is gone.
void toJson(Json& out, const EDFChannel& v) {
    out = json::writeFields(v, kEDFChannelFields);
}

void fromJson(const Json& in, EDFChannel& v) {
    json::readFields(in, v, kEDFChannelFields);
}

namespace {
// A segment is kept both as a range of data records and as a span in seconds. All four keys are
// required, so neither half is derived from the other on reading.
constexpr auto kRecordedSegmentFields =
    json::fields(json::required("firstRecord", &RecordedSegment::firstRecord),
                 json::required("recordCount", &RecordedSegment::recordCount),
                 json::required("startSeconds", &RecordedSegment::startSeconds),
                 json::required("durationSeconds", &RecordedSegment::durationSeconds));
}  // namespace

void toJson(Json& out, const RecordedSegment& v) {
    out = json::writeFields(v, kRecordedSegmentFields);
}

void fromJson(const Json& in, RecordedSegment& v) {
    json::readFields(in, v, kRecordedSegmentFields);
}

namespace {
// Unlike a segment, a gap is a span of time alone, without record numbers. The table for Recording
// has no key for gaps, so they aren't part of a stored recording.
constexpr auto kRecordingGapFields =
    json::fields(json::required("startSeconds", &RecordingGap::startSeconds),
                 json::required("durationSeconds", &RecordingGap::durationSeconds));
}  // namespace

void toJson(Json& out, const RecordingGap& v) {
    out = json::writeFields(v, kRecordingGapFields);
}

void fromJson(const Json& in, RecordingGap& v) {
    json::readFields(in, v, kRecordingGapFields);
}

namespace {
// Each required key belongs to a plain member and each optional key to a std::optional or an
// OptionalBox. A member added to Recording but not listed here would be lost on saving, with no
// error from the compiler. Make a new key optional, because recordings saved earlier don't have
// it. The boxed members need the two model headers included above, since Recording.h only declares
// their types.
constexpr auto kRecordingFields = json::fields(
    json::required("id", &Recording::id),
    json::optional("storageSchemaVersion", &Recording::storageSchemaVersion),
    json::required("displayName", &Recording::displayName),
    json::required("researchNote", &Recording::researchNote),
    json::required("anonymizedRecordingId", &Recording::anonymizedRecordingId),
    json::required("sandboxRelativePath", &Recording::sandboxRelativePath),
    json::optional("originalFileNameHash", &Recording::originalFileNameHash),
    json::required("format", &Recording::format),
    json::required("durationSeconds", &Recording::durationSeconds),
    json::optional("previewDurationSeconds", &Recording::previewDurationSeconds),
    json::required("channelCount", &Recording::channelCount),
    json::required("annotationCount", &Recording::annotationCount),
    json::required("importedAt", &Recording::importedAt),
    json::optional("lastOpenedAt", &Recording::lastOpenedAt),
    json::optional("reviewedAt", &Recording::reviewedAt),
    json::required("anonymizationStatus", &Recording::anonymizationStatus),
    json::required("exactStartDateRetained", &Recording::exactStartDateRetained),
    json::required("relativeStartTimeOnly", &Recording::relativeStartTimeOnly),
    json::required("channels", &Recording::channels),
    json::required("selectedChannelIndexes", &Recording::selectedChannelIndexes),
    json::optional("montagePreset", &Recording::montagePreset),
    json::required("annotations", &Recording::annotations),
    json::required("localNotes", &Recording::localNotes),
    json::optional("annotationOverrides", &Recording::annotationOverrides),
    json::optional("rowDisplay", &Recording::rowDisplay),
    json::optional("recordedSegments", &Recording::recordedSegments),
    json::optional("skippedRecordCount", &Recording::skippedRecordCount),
    json::optional("conversionNote", &Recording::conversionNote),
    json::optional("viewerHighPassHz", &Recording::viewerHighPassHz),
    json::optional("patientID", &Recording::patientID), json::optional("isPinned", &Recording::isPinned),
    json::optional("isStarred", &Recording::isStarred), json::optional("drawings", &Recording::drawings),
    json::optional("electrodeLayout", &Recording::electrodeLayout),
    json::optional("badChannelReview", &Recording::badChannelReview),
    json::optional("icaReview", &Recording::icaReview),
    json::optional("lastViewedSeconds", &Recording::lastViewedSeconds),
    json::optional("viewerFilter", &Recording::viewerFilter),
    json::optional("viewerWindowSeconds", &Recording::viewerWindowSeconds),
    json::optional("viewerAmplitude", &Recording::viewerAmplitude));
}  // namespace

void toJson(Json& out, const Recording& v) {
    out = json::writeFields(v, kRecordingFields);
}

// The table treats members one by one and compares none with another. For example, channelCount
// has its own key and isn't worked out from the length of channels, and an entry of
// selectedChannelIndexes that matches no channel is read like any other.
void fromJson(const Json& in, Recording& v) {
    json::readFields(in, v, kRecordingFields);
}

}  // namespace nevo
