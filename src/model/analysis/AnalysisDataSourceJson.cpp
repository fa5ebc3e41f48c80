#include "model/analysis/AnalysisDataSource.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const AnalysisDataSourceSnapshot& value) {
    out = ObjectWriter()
              .put("kind", value.kind)
              .put("label", value.label)
              .put("chips", value.chips)
              .put("preprocessingRunId", value.preprocessingRunId)
              .put("preprocessingRunName", value.preprocessingRunName)
              .put("preprocessingSteps", value.preprocessingSteps)
              .put("preprocessingWarnings", value.preprocessingWarnings)
              .put("provenanceSummary", value.provenanceSummary)
              .take();
}

void fromJson(const Json& in, AnalysisDataSourceSnapshot& value) {
    const ObjectReader o(in);
    AnalysisDataSourceSnapshot v;
    o.required("kind", v.kind);
    o.required("label", v.label);
    o.required("chips", v.chips);
    o.optional("preprocessingRunId", v.preprocessingRunId);
    o.optional("preprocessingRunName", v.preprocessingRunName);
    o.required("preprocessingSteps", v.preprocessingSteps);
    o.required("preprocessingWarnings", v.preprocessingWarnings);
    o.required("provenanceSummary", v.provenanceSummary);
    value = std::move(v);
}

}  // namespace nevo
