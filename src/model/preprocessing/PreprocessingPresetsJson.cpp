#include "model/preprocessing/PreprocessingPresets.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const PreprocessingPreset& value) {
    out = ObjectWriter()
              .put("id", value.id)
              .put("name", value.name)
              .put("summary", value.summary)
              .put("steps", value.steps)
              .put("settings", value.settings)
              .put("isInfraslowSafe", value.isInfraslowSafe)
              .put("createdAt", value.createdAt)
              .put("updatedAt", value.updatedAt)
              .take();
}

void fromJson(const Json& in, PreprocessingPreset& value) {
    const ObjectReader o(in);
    PreprocessingPreset v;
    o.required("id", v.id);
    o.required("name", v.name);
    o.required("summary", v.summary);
    o.required("steps", v.steps);
    o.required("settings", v.settings);
    o.required("isInfraslowSafe", v.isInfraslowSafe);
    o.required("createdAt", v.createdAt);
    o.required("updatedAt", v.updatedAt);
    value = std::move(v);
}

}  // namespace nevo
