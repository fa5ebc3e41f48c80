/*
 * Maps a batch handoff job to and from JSON through one field table that both directions share, so
 * the keys written are the keys read back.
 */
#include "model/research/BatchHandoffJob.h"

#include "base/json/JsonFields.h"

namespace nevo {

namespace {
// A new member needs an entry here to be stored. Making that entry required refuses jobs saved
// before it existed, so later additions belong under optional. The request key itself is required,
// though the draft inside it fills its own gaps.
constexpr auto kBatchHandoffJobFields = json::fields(
    json::required("id", &BatchHandoffJob::id),
    json::required("schemaVersion", &BatchHandoffJob::schemaVersion),
    json::required("createdAt", &BatchHandoffJob::createdAt),
    json::required("updatedAt", &BatchHandoffJob::updatedAt),
    json::required("request", &BatchHandoffJob::request),
    json::required("recordings", &BatchHandoffJob::recordings),
    json::required("preprocessingRuns", &BatchHandoffJob::preprocessingRuns),
    json::required("preflight", &BatchHandoffJob::preflight),
    json::required("status", &BatchHandoffJob::status), json::required("items", &BatchHandoffJob::items),
    json::required("outputRelativePath", &BatchHandoffJob::outputRelativePath),
    json::optional("exportRecordId", &BatchHandoffJob::exportRecordId),
    json::optional("failure", &BatchHandoffJob::failure));
}  // namespace

void toJson(json::Json& out, const BatchHandoffJob& value) {
    out = json::writeFields(value, kBatchHandoffJobFields);
}

void fromJson(const json::Json& in, BatchHandoffJob& value) {
    json::readFields(in, value, kBatchHandoffJobFields);
}

}  // namespace nevo
