#include "model/research/ResearchProject.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const ResearchProject& value) {
    out = ObjectWriter()
              .put("id", value.id)
              .put("name", value.name)
              .put("note", value.note)
              .put("recordingIds", value.recordingIds)
              .put("analysisRunIds", value.analysisRunIds)
              .put("exportRecordIds", value.exportRecordIds)
              .put("parameterPresetIds", value.parameterPresetIds)
              .put("excludedWindowIds", value.excludedWindowIds)
              .put("createdAt", value.createdAt)
              .put("updatedAt", value.updatedAt)
              .take();
}

void fromJson(const Json& in, ResearchProject& value) {
    const ObjectReader o(in);
    ResearchProject v;
    o.required("id", v.id);
    o.required("name", v.name);
    o.required("note", v.note);
    o.required("recordingIds", v.recordingIds);
    o.required("analysisRunIds", v.analysisRunIds);
    o.required("exportRecordIds", v.exportRecordIds);
    o.required("parameterPresetIds", v.parameterPresetIds);
    o.required("excludedWindowIds", v.excludedWindowIds);
    o.required("createdAt", v.createdAt);
    o.required("updatedAt", v.updatedAt);
    value = std::move(v);
}

}  // namespace nevo
