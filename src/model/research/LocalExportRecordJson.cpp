/*
 * Converts export records to and from JSON through one field table used in both directions, so a
 * key is spelled in a single place and reading and writing cannot drift apart.
 */
#include "model/research/LocalExportRecord.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// The seven optional entries are exactly the std::optional members, which lets a record without a
// schema or an integrity index still be read. A new member needs an entry here, or it takes part
// in == but is lost when the record is stored.
constexpr auto kLocalExportRecordFields =
    json::fields(json::required("id", &LocalExportRecord::id),
                 json::optional("recordingId", &LocalExportRecord::recordingId),
                 json::optional("projectId", &LocalExportRecord::projectId),
                 json::required("title", &LocalExportRecord::title),
                 json::required("exportType", &LocalExportRecord::exportType),
                 json::required("localPath", &LocalExportRecord::localPath),
                 json::required("createdAt", &LocalExportRecord::createdAt),
                 json::optional("provenanceId", &LocalExportRecord::provenanceId),
                 json::optional("assetSchemaVersion", &LocalExportRecord::assetSchemaVersion),
                 json::optional("integrity", &LocalExportRecord::integrity),
                 json::optional("availabilityReason", &LocalExportRecord::availabilityReason),
                 json::optional("batchJobId", &LocalExportRecord::batchJobId));
}  // namespace

void toJson(Json& out, const LocalExportRecord& value) {
    out = json::writeFields(value, kLocalExportRecordFields);
}

// The schema is not checked here: the workspace document refuses a record whose schema it
// does not support, with the sentence of the document.
void fromJson(const Json& in, LocalExportRecord& value) {
    json::readFields(in, value, kLocalExportRecordFields);
}

}  // namespace nevo
