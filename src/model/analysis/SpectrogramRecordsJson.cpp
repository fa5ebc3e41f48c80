/*
 * Converts a saved spectrogram to and from JSON through four constant field tables, one per record
 * type. Each table pairs a stored key with a pointer to the member it belongs to, and the same
 * table drives both writing and reading, so the two directions can't drift apart. The records
 * nest: the analysis holds the parameters and the channel results, and the parameters hold the
 * per-channel sampling metadata. The code keeps no mutable state, and no function here computes a
 * derived value; it moves what the record or the document already holds.
 */
#include "base/json/JsonFields.h"
#include "model/analysis/SpectrogramRecords.h"

namespace nevo {

using json::Json;

namespace {
// The key strings are the storage format: renaming a C++ member needs only its pointer changed,
// while changing a string leaves saved documents with a key this table no longer looks up. The
// optional entries are exactly the std::optional members. times, frequencies and powerDB are
// separate arrays, so their sizes must already agree in the record: 300 times and 257 frequencies
// go with 300 rows of 257 values. Frequencies are stored in full, so a result without fftLength
// still has its axis; at 256 Hz and an fftLength of 512 the steps are 0.5 Hz.
constexpr auto kChannelResultFields =
    json::fields(json::required("channelIndex", &SpectrogramChannelResult::channelIndex),
                 json::required("channelLabel", &SpectrogramChannelResult::channelLabel),
                 json::required("sampleRate", &SpectrogramChannelResult::sampleRate),
                 json::required("times", &SpectrogramChannelResult::times),
                 json::required("frequencies", &SpectrogramChannelResult::frequencies),
                 json::required("powerDB", &SpectrogramChannelResult::powerDB),
                 json::required("minDB", &SpectrogramChannelResult::minDB),
                 json::required("maxDB", &SpectrogramChannelResult::maxDB),
                 json::required("segmentLengthSamples", &SpectrogramChannelResult::segmentLengthSamples),
                 json::required("overlapSamples", &SpectrogramChannelResult::overlapSamples),
                 json::required("hopSamples", &SpectrogramChannelResult::hopSamples),
                 json::required("sparseSampling", &SpectrogramChannelResult::sparseSampling),
                 json::required("frequencyResolution", &SpectrogramChannelResult::frequencyResolution),
                 json::required("actualMaxFrequency", &SpectrogramChannelResult::actualMaxFrequency),
                 json::required("warnings", &SpectrogramChannelResult::warnings),
                 json::optional("derivedChannelID", &SpectrogramChannelResult::derivedChannelID),
                 json::optional("sampleCount", &SpectrogramChannelResult::sampleCount),
                 json::optional("actualSampleOriginTime", &SpectrogramChannelResult::actualSampleOriginTime),
                 json::optional("firstSampleIndex", &SpectrogramChannelResult::firstSampleIndex),
                 json::optional("algorithmVersion", &SpectrogramChannelResult::algorithmVersion),
                 json::optional("fftLength", &SpectrogramChannelResult::fftLength));

// Hop, overlap, gap and cap values are all stored, although they are related, so a reread record
// shows the sampling as it was recorded without running derive again. For instance, an actual hop
// of 256 samples at 256 Hz is kept both as 256 and as 1 s. The names differ from the channel
// result's: overlapSamples there is the nominal overlap and hopSamples the hop used, which here
// are nominalOverlapSamples and actualHopSamples.
constexpr auto kChannelMetadataFields = json::fields(
    json::required("channelIndex", &SpectrogramChannelMetadata::channelIndex),
    json::required("channelLabel", &SpectrogramChannelMetadata::channelLabel),
    json::required("sampleRate", &SpectrogramChannelMetadata::sampleRate),
    json::required("physicalDimension", &SpectrogramChannelMetadata::physicalDimension),
    json::required("normalizedPowerUnit", &SpectrogramChannelMetadata::normalizedPowerUnit),
    json::required("segmentLengthSamples", &SpectrogramChannelMetadata::segmentLengthSamples),
    json::required("nominalOverlapSamples", &SpectrogramChannelMetadata::nominalOverlapSamples),
    json::required("nominalHopSamples", &SpectrogramChannelMetadata::nominalHopSamples),
    json::required("actualHopSamples", &SpectrogramChannelMetadata::actualHopSamples),
    json::required("actualHopSeconds", &SpectrogramChannelMetadata::actualHopSeconds),
    json::required("timeBinCapApplied", &SpectrogramChannelMetadata::timeBinCapApplied),
    json::required("effectiveOverlapSamples", &SpectrogramChannelMetadata::effectiveOverlapSamples),
    json::required("gapSamples", &SpectrogramChannelMetadata::gapSamples),
    json::required("gapSeconds", &SpectrogramChannelMetadata::gapSeconds),
    json::required("frequencyResolution", &SpectrogramChannelMetadata::frequencyResolution),
    json::required("actualMaxFrequency", &SpectrogramChannelMetadata::actualMaxFrequency),
    json::optional("channelID", &SpectrogramChannelMetadata::channelID),
    json::optional("originalPhysicalDimension", &SpectrogramChannelMetadata::originalPhysicalDimension),
    json::optional("unitScaleToMicrovolts", &SpectrogramChannelMetadata::unitScaleToMicrovolts),
    json::optional("actualStartTime", &SpectrogramChannelMetadata::actualStartTime),
    json::optional("actualEndTime", &SpectrogramChannelMetadata::actualEndTime),
    json::optional("firstSampleIndex", &SpectrogramChannelMetadata::firstSampleIndex));

// The summaries are stored as finished text beside the numeric channelMetadata, so a change to one
// doesn't update the other. psdUnitMetadata is the one optional entry, matching the one
// std::optional member. A member added to the struct but not to this table still compiles, yet its
// value is lost on saving, and the defaulted operator== then reports the reread record as
// different.
constexpr auto kParametersFields = json::fields(
    json::required("recordingLabel", &SpectrogramParameters::recordingLabel),
    json::required("selectedChannelLabels", &SpectrogramParameters::selectedChannelLabels),
    json::required("analyzedChannelLabels", &SpectrogramParameters::analyzedChannelLabels),
    json::required("startTime", &SpectrogramParameters::startTime),
    json::required("duration", &SpectrogramParameters::duration),
    json::required("sampleRateSummary", &SpectrogramParameters::sampleRateSummary),
    json::required("montageReferenceState", &SpectrogramParameters::montageReferenceState),
    json::required("filterDownsampleState", &SpectrogramParameters::filterDownsampleState),
    json::required("dataSource", &SpectrogramParameters::dataSource),
    json::optional("psdUnitMetadata", &SpectrogramParameters::psdUnitMetadata),
    json::required("channelMetadata", &SpectrogramParameters::channelMetadata),
    json::required("windowTaper", &SpectrogramParameters::windowTaper),
    json::required("segmentLengthSummary", &SpectrogramParameters::segmentLengthSummary),
    json::required("requestedOverlap", &SpectrogramParameters::requestedOverlap),
    json::required("nominalOverlapSummary", &SpectrogramParameters::nominalOverlapSummary),
    json::required("actualHopSamplesSummary", &SpectrogramParameters::actualHopSamplesSummary),
    json::required("actualHopSecondsSummary", &SpectrogramParameters::actualHopSecondsSummary),
    json::required("timeBinSamplingNote", &SpectrogramParameters::timeBinSamplingNote),
    json::required("frequencyResolutionSummary", &SpectrogramParameters::frequencyResolutionSummary),
    json::required("requestedMaxFrequency", &SpectrogramParameters::requestedMaxFrequency),
    json::required("actualMaxFrequencySummary", &SpectrogramParameters::actualMaxFrequencySummary));

// Every key is required at this level; what may be absent sits deeper, in the parameters and the
// channel results. The record has no identifier of its own, only that of its recording.
constexpr auto kAnalysisFields =
    json::fields(json::required("recordingId", &SpectrogramAnalysis::recordingId),
                 json::required("anonymizedRecordingId", &SpectrogramAnalysis::anonymizedRecordingId),
                 json::required("computedAt", &SpectrogramAnalysis::computedAt),
                 json::required("parameters", &SpectrogramAnalysis::parameters),
                 json::required("channelResults", &SpectrogramAnalysis::channelResults),
                 json::required("warnings", &SpectrogramAnalysis::warnings),
                 json::required("disclaimer", &SpectrogramAnalysis::disclaimer));
}  // namespace

void toJson(Json& out, const SpectrogramChannelResult& value) {
    // The assignment replaces whatever `out` held, so a caller can't use this to add keys to an
    // existing object.
    out = json::writeFields(value, kChannelResultFields);
}
void fromJson(const Json& in, SpectrogramChannelResult& value) {
    // Fills the caller's object in place from the same table the writer uses. id() isn't stored;
    // it follows from derivedChannelID or channelIndex once these are read.
    json::readFields(in, value, kChannelResultFields);
}
void toJson(Json& out, const SpectrogramChannelMetadata& value) {
    out = json::writeFields(value, kChannelMetadataFields);
}
void fromJson(const Json& in, SpectrogramChannelMetadata& value) {
    // Gap and effective overlap come from the document as they stand and aren't checked here
    // against segment length and hop.
    json::readFields(in, value, kChannelMetadataFields);
}
void toJson(Json& out, const SpectrogramParameters& value) {
    // channelMetadata is a vector of records, so its elements need the metadata conversions above;
    // the header declares them all, which leaves the order of definitions here free.
    out = json::writeFields(value, kParametersFields);
}
void fromJson(const Json& in, SpectrogramParameters& value) {
    json::readFields(in, value, kParametersFields);
}
void toJson(Json& out, const SpectrogramAnalysis& value) {
    out = json::writeFields(value, kAnalysisFields);
}
void fromJson(const Json& in, SpectrogramAnalysis& value) {
    // The outermost read: a change to a nested record's table changes what this accepts as well.
    json::readFields(in, value, kAnalysisFields);
}

}  // namespace nevo
