/*
 * Saves and restores a run and its nested provenance record, with one field table for each record
 * that serves both writing and reading. The two records share several key names with different
 * contents: filterSettings is a text in the provenance and a settings record in the run, and
 * badChannels is a list of texts there and a list of marks here. The run's icaRemoval is boxed and
 * only declared in the run's header, so its definition has to be included here for the conversion.
 */
#include "model/preprocessing/PreprocessingRun.h"

#include "base/json/JsonFields.h"
#include "model/quality/ChannelReviews.h"

namespace nevo {

using json::Json;

namespace {
// Making an optional entry required would shut out saved runs that lack it. badChannelSuggestions
// needs its absent state: an empty list says a check found nothing, an absent one that no check
// was run.
constexpr auto kPreprocessingRunProvenanceFields = json::fields(
    json::required("recordingAnonymizedId", &PreprocessingRunProvenance::recordingAnonymizedId),
    json::required("rawRecordingId", &PreprocessingRunProvenance::rawRecordingId),
    json::required("preprocessingRunId", &PreprocessingRunProvenance::preprocessingRunId),
    json::required("preprocessingRunName", &PreprocessingRunProvenance::preprocessingRunName),
    json::required("badChannels", &PreprocessingRunProvenance::badChannels),
    json::required("suggestedBadChannels", &PreprocessingRunProvenance::suggestedBadChannels),
    json::required("filterSettings", &PreprocessingRunProvenance::filterSettings),
    json::required("detrendSettings", &PreprocessingRunProvenance::detrendSettings),
    json::required("referenceState", &PreprocessingRunProvenance::referenceState),
    json::required("excludedWindows", &PreprocessingRunProvenance::excludedWindows),
    json::optional("asrSummary", &PreprocessingRunProvenance::asrSummary),
    json::optional("icaSummary", &PreprocessingRunProvenance::icaSummary),
    json::required("appVersion", &PreprocessingRunProvenance::appVersion),
    json::required("dspImplementationVersion", &PreprocessingRunProvenance::dspImplementationVersion),
    json::required("warnings", &PreprocessingRunProvenance::warnings),
    json::optional("localOnlyStatement", &PreprocessingRunProvenance::localOnlyStatement),
    json::required("nonClinicalDisclaimer", &PreprocessingRunProvenance::nonClinicalDisclaimer),
    json::optional("badChannelSuggestions", &PreprocessingRunProvenance::badChannelSuggestions),
    json::optional("interpolatedChannels", &PreprocessingRunProvenance::interpolatedChannels),
    json::optional("icaRemoval", &PreprocessingRunProvenance::icaRemoval));
}  // namespace

// preprocessingRunName is written as held; keeping it equal to the run's name is up to the code
// that sets either of them.
void toJson(Json& out, const PreprocessingRunProvenance& value) {
    out = json::writeFields(value, kPreprocessingRunProvenanceFields);
}

void fromJson(const Json& in, PreprocessingRunProvenance& value) {
    json::readFields(in, value, kPreprocessingRunProvenanceFields);
}

namespace {
// inputContract has to stay optional so that older runs without one can load. Members with a
// default, such as id and sourceData, are still required: a random id or a raw source does not
// stand in for a missing key.
constexpr auto kPreprocessingRunFields =
    json::fields(json::required("id", &PreprocessingRun::id),
                 json::required("recordingId", &PreprocessingRun::recordingId),
                 json::required("recordingAnonymizedId", &PreprocessingRun::recordingAnonymizedId),
                 json::required("name", &PreprocessingRun::name),
                 json::required("createdAt", &PreprocessingRun::createdAt),
                 json::required("updatedAt", &PreprocessingRun::updatedAt),
                 json::required("sourceData", &PreprocessingRun::sourceData),
                 json::required("steps", &PreprocessingRun::steps),
                 json::required("badChannels", &PreprocessingRun::badChannels),
                 json::required("suggestedBadChannels", &PreprocessingRun::suggestedBadChannels),
                 json::required("excludedWindows", &PreprocessingRun::excludedWindows),
                 json::optional("driftSettings", &PreprocessingRun::driftSettings),
                 json::optional("referenceSettings", &PreprocessingRun::referenceSettings),
                 json::required("filterSettings", &PreprocessingRun::filterSettings),
                 json::optional("asrResult", &PreprocessingRun::asrResult),
                 json::optional("icaResult", &PreprocessingRun::icaResult),
                 json::optional("scalpLayout", &PreprocessingRun::scalpLayout),
                 json::optional("optionalCache", &PreprocessingRun::optionalCache),
                 json::required("warnings", &PreprocessingRun::warnings),
                 json::required("provenance", &PreprocessingRun::provenance),
                 json::optional("inputContract", &PreprocessingRun::inputContract),
                 json::optional("icaRemoval", &PreprocessingRun::icaRemoval));
}  // namespace

// The legacy asrResult and icaResult go through the same table as the current fields, which is
// what keeps them when an older run is saved again.
void toJson(Json& out, const PreprocessingRun& value) {
    out = json::writeFields(value, kPreprocessingRunFields);
}

void fromJson(const Json& in, PreprocessingRun& value) {
    json::readFields(in, value, kPreprocessingRunFields);
}

}  // namespace nevo
