/*
 * Converts the drift, reference and ASR records of a saved run to JSON and back. Each record has
 * one constexpr table that pairs a JSON key with a pointer to a member, and both directions go
 * through that table, so the key written is also the key looked up. In these tables std::optional
 * members are listed as optional and the others as required. A new member needs an entry here, or
 * it is neither written nor read although operator== compares it.
 */
#include "model/preprocessing/PreprocessingSettingsRecords.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// The key strings belong to the saved format and are independent of the C++ names: a member can be
// renamed by changing its pointer alone, while changing a string cuts the link to runs already
// saved. The three optional entries carry meaning by being absent, such as no notch for notchHz
// and a Q of 30 for notchQ.
constexpr auto kDriftDetrendSettingsFields = json::fields(
    json::required("method", &DriftDetrendSettings::method),
    json::required("polynomialOrder", &DriftDetrendSettings::polynomialOrder),
    json::required("movingMedianWindowSeconds", &DriftDetrendSettings::movingMedianWindowSeconds),
    json::optional("highPassCutoffHz", &DriftDetrendSettings::highPassCutoffHz),
    json::required("appliedChannelLabels", &DriftDetrendSettings::appliedChannelLabels),
    json::optional("notchHz", &DriftDetrendSettings::notchHz),
    json::optional("notchQ", &DriftDetrendSettings::notchQ));
}  // namespace

// Replaces whatever out held before; nothing is merged into it.
void toJson(Json& out, const DriftDetrendSettings& value) {
    out = json::writeFields(value, kDriftDetrendSettingsFields);
}

// Fills the caller's record in place through the member pointers of the table.
void fromJson(const Json& in, DriftDetrendSettings& value) {
    json::readFields(in, value, kDriftDetrendSettingsFields);
}

namespace {
// An absent excludedChannelIndexes differs from an empty list: when absent, the excluded labels
// decide; when present, even if empty, the indexes are used instead of the labels.
constexpr auto kPreprocessingReferenceSettingsFields = json::fields(
    json::required("method", &PreprocessingReferenceSettings::method),
    json::required("referenceChannelIndexes", &PreprocessingReferenceSettings::referenceChannelIndexes),
    json::required("referenceChannelLabels", &PreprocessingReferenceSettings::referenceChannelLabels),
    json::required("excludedChannelLabels", &PreprocessingReferenceSettings::excludedChannelLabels),
    json::optional("excludedChannelIndexes", &PreprocessingReferenceSettings::excludedChannelIndexes),
    json::required("inputState", &PreprocessingReferenceSettings::inputState),
    json::required("outputState", &PreprocessingReferenceSettings::outputState));
}  // namespace

void toJson(Json& out, const PreprocessingReferenceSettings& value) {
    out = json::writeFields(value, kPreprocessingReferenceSettingsFields);
}

void fromJson(const Json& in, PreprocessingReferenceSettings& value) {
    json::readFields(in, value, kPreprocessingReferenceSettingsFields);
}

namespace {
// These records are history and are no longer created, so the keys have to stay as the older saved
// runs spell them.
constexpr auto kASRSettingsFields = json::fields(
    json::required("calibrationStart", &ASRSettings::calibrationStart),
    json::required("calibrationDuration", &ASRSettings::calibrationDuration),
    json::required("windowLength", &ASRSettings::windowLength),
    json::required("stepSize", &ASRSettings::stepSize), json::required("threshold", &ASRSettings::threshold),
    json::optional("maxReconstructedDimensions", &ASRSettings::maxReconstructedDimensions),
    json::required("selectedChannelLabels", &ASRSettings::selectedChannelLabels));
}  // namespace

void toJson(Json& out, const ASRSettings& value) {
    out = json::writeFields(value, kASRSettingsFields);
}

void fromJson(const Json& in, ASRSettings& value) {
    json::readFields(in, value, kASRSettingsFields);
}

namespace {
// The warnings are a plain list, so having none is an empty list, whereas lineNoiseSummary can be
// truly absent.
constexpr auto kASRCalibrationQualityFields =
    json::fields(json::required("score", &ASRCalibrationQuality::score),
                 json::required("durationSeconds", &ASRCalibrationQuality::durationSeconds),
                 json::required("finiteSampleRatio", &ASRCalibrationQuality::finiteSampleRatio),
                 json::required("varianceStability", &ASRCalibrationQuality::varianceStability),
                 json::required("rankEstimate", &ASRCalibrationQuality::rankEstimate),
                 json::required("channelCount", &ASRCalibrationQuality::channelCount),
                 json::optional("lineNoiseSummary", &ASRCalibrationQuality::lineNoiseSummary),
                 json::required("warnings", &ASRCalibrationQuality::warnings));
}  // namespace

void toJson(Json& out, const ASRCalibrationQuality& value) {
    out = json::writeFields(value, kASRCalibrationQualityFields);
}

void fromJson(const Json& in, ASRCalibrationQuality& value) {
    json::readFields(in, value, kASRCalibrationQualityFields);
}

namespace {
// Score and bucket are separate optional entries, so a window may hold one without the other. The
// id is stored because operator== includes it: without it, a window read back could differ from
// the one written.
constexpr auto kASRWindowResultFields = json::fields(
    json::required("id", &ASRWindowResult::id), json::required("startTime", &ASRWindowResult::startTime),
    json::required("duration", &ASRWindowResult::duration),
    json::required("affectedChannelLabels", &ASRWindowResult::affectedChannelLabels),
    json::required("reconstructedComponentCount", &ASRWindowResult::reconstructedComponentCount),
    json::required("varianceRatioMax", &ASRWindowResult::varianceRatioMax),
    json::optional("severityScore", &ASRWindowResult::severityScore),
    json::optional("severityBucket", &ASRWindowResult::severityBucket));
}  // namespace

void toJson(Json& out, const ASRWindowResult& value) {
    out = json::writeFields(value, kASRWindowResultFields);
}

void fromJson(const Json& in, ASRWindowResult& value) {
    json::readFields(in, value, kASRWindowResultFields);
}

}  // namespace nevo
