#include "model/preprocessing/PreprocessingSteps.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const PreprocessingWindowRecord& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("startTime", v.startTime)
              .put("duration", v.duration)
              .put("label", v.label)
              .take();
}

void fromJson(const Json& in, PreprocessingWindowRecord& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("startTime", v.startTime);
    o.required("duration", v.duration);
    o.required("label", v.label);
}

void toJson(Json& out, const PreprocessingStepRecord& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("kind", v.kind)
              .put("summary", v.summary)
              .put("parameters", v.parameters)
              .put("affectedChannels", v.affectedChannels)
              .put("affectedWindows", v.affectedWindows)
              .put("affectedComponents", v.affectedComponents)
              .put("warnings", v.warnings)
              .take();
}

void fromJson(const Json& in, PreprocessingStepRecord& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("kind", v.kind);
    o.required("summary", v.summary);
    o.required("parameters", v.parameters);
    o.required("affectedChannels", v.affectedChannels);
    o.required("affectedWindows", v.affectedWindows);
    o.required("affectedComponents", v.affectedComponents);
    o.required("warnings", v.warnings);
}

}  // namespace nevo
