#include "model/research/LocalExportRecord.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const LocalExportRecord& value) {
    out = ObjectWriter()
              .put("id", value.id)
              .put("recordingId", value.recordingId)
              .put("projectId", value.projectId)
              .put("title", value.title)
              .put("exportType", value.exportType)
              .put("localPath", value.localPath)
              .put("createdAt", value.createdAt)
              .put("provenanceId", value.provenanceId)
              .put("assetSchemaVersion", value.assetSchemaVersion)
              .put("integrity", value.integrity)
              .put("availabilityReason", value.availabilityReason)
              .put("batchJobId", value.batchJobId)
              .take();
}

// The schema is not checked here: the workspace document refuses a record whose schema it
// does not support, with the sentence of the document.
void fromJson(const Json& in, LocalExportRecord& value) {
    const ObjectReader o(in);
    LocalExportRecord v;
    o.required("id", v.id);
    o.optional("recordingId", v.recordingId);
    o.optional("projectId", v.projectId);
    o.required("title", v.title);
    o.required("exportType", v.exportType);
    o.required("localPath", v.localPath);
    o.required("createdAt", v.createdAt);
    o.optional("provenanceId", v.provenanceId);
    o.optional("assetSchemaVersion", v.assetSchemaVersion);
    o.optional("integrity", v.integrity);
    o.optional("availabilityReason", v.availabilityReason);
    o.optional("batchJobId", v.batchJobId);
    value = std::move(v);
}

}  // namespace nevo
