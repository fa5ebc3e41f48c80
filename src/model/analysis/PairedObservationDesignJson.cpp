#include "model/analysis/PairedObservationDesign.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const PairedObservation& v) {
    out = ObjectWriter().put("id", v.id).put("baseline", v.baseline).put("comparison", v.comparison).take();
}

void fromJson(const Json& in, PairedObservation& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("baseline", v.baseline);
    o.required("comparison", v.comparison);
}

void toJson(Json& out, const PairedObservationDesign& v) {
    out = ObjectWriter()
              .put("id", v.id)
              .put("baselineWindowID", v.baselineWindowID)
              .put("comparisonWindowID", v.comparisonWindowID)
              .put("regionID", v.regionID)
              .put("band", v.band)
              .put("measurementUnit", v.measurementUnit)
              .put("sourceDescription", v.sourceDescription)
              .put("observationUnit", v.observationUnit)
              .put("independentSubjectsConfirmed", v.independentSubjectsConfirmed)
              .put("signExchangeabilityConfirmed", v.signExchangeabilityConfirmed)
              .put("observations", v.observations)
              .put("seed", v.seed)
              .put("bootstrapResamples", v.bootstrapResamples)
              .put("schemaVersion", v.schemaVersion)
              .take();
}

void fromJson(const Json& in, PairedObservationDesign& v) {
    ObjectReader o(in);
    o.required("id", v.id);
    o.required("baselineWindowID", v.baselineWindowID);
    o.required("comparisonWindowID", v.comparisonWindowID);
    o.required("regionID", v.regionID);
    o.required("band", v.band);
    o.required("measurementUnit", v.measurementUnit);
    o.required("sourceDescription", v.sourceDescription);
    o.required("observationUnit", v.observationUnit);
    o.required("independentSubjectsConfirmed", v.independentSubjectsConfirmed);
    o.required("signExchangeabilityConfirmed", v.signExchangeabilityConfirmed);
    o.required("observations", v.observations);
    o.required("seed", v.seed);
    o.required("bootstrapResamples", v.bootstrapResamples);
    o.required("schemaVersion", v.schemaVersion);
}

}  // namespace nevo
