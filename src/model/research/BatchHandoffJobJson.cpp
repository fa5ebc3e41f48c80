#include "model/research/BatchHandoffJob.h"

namespace nevo {

void toJson(json::Json& out, const BatchHandoffJob& value) {
    out = json::ObjectWriter()
              .put("id", value.id)
              .put("schemaVersion", value.schemaVersion)
              .put("createdAt", value.createdAt)
              .put("updatedAt", value.updatedAt)
              .put("request", value.request)
              .put("recordings", value.recordings)
              .put("preprocessingRuns", value.preprocessingRuns)
              .put("preflight", value.preflight)
              .put("status", value.status)
              .put("items", value.items)
              .put("outputRelativePath", value.outputRelativePath)
              .put("exportRecordId", value.exportRecordId)
              .put("failure", value.failure)
              .take();
}

void fromJson(const json::Json& in, BatchHandoffJob& value) {
    const json::ObjectReader reader(in);
    BatchHandoffJob v;
    reader.required("id", v.id);
    reader.required("schemaVersion", v.schemaVersion);
    reader.required("createdAt", v.createdAt);
    reader.required("updatedAt", v.updatedAt);
    reader.required("request", v.request);
    reader.required("recordings", v.recordings);
    reader.required("preprocessingRuns", v.preprocessingRuns);
    reader.required("preflight", v.preflight);
    reader.required("status", v.status);
    reader.required("items", v.items);
    reader.required("outputRelativePath", v.outputRelativePath);
    reader.optional("exportRecordId", v.exportRecordId);
    reader.optional("failure", v.failure);
    value = std::move(v);
}

}  // namespace nevo
