#include "model/analysis/PairedObservationDesign.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
constexpr auto kPairedObservationFields = json::fields(
    json::required("id", &PairedObservation::id), json::required("baseline", &PairedObservation::baseline),
    json::required("comparison", &PairedObservation::comparison));
}  // namespace

void toJson(Json& out, const PairedObservation& v) {
    out = json::writeFields(v, kPairedObservationFields);
}

void fromJson(const Json& in, PairedObservation& v) {
    json::readFields(in, v, kPairedObservationFields);
}

namespace {
constexpr auto kPairedObservationDesignFields = json::fields(
    json::required("id", &PairedObservationDesign::id),
    json::required("baselineWindowID", &PairedObservationDesign::baselineWindowID),
    json::required("comparisonWindowID", &PairedObservationDesign::comparisonWindowID),
    json::required("regionID", &PairedObservationDesign::regionID),
    json::required("band", &PairedObservationDesign::band),
    json::required("measurementUnit", &PairedObservationDesign::measurementUnit),
    json::required("sourceDescription", &PairedObservationDesign::sourceDescription),
    json::required("observationUnit", &PairedObservationDesign::observationUnit),
    json::required("independentSubjectsConfirmed", &PairedObservationDesign::independentSubjectsConfirmed),
    json::required("signExchangeabilityConfirmed", &PairedObservationDesign::signExchangeabilityConfirmed),
    json::required("observations", &PairedObservationDesign::observations),
    json::required("seed", &PairedObservationDesign::seed),
    json::required("bootstrapResamples", &PairedObservationDesign::bootstrapResamples),
    json::required("schemaVersion", &PairedObservationDesign::schemaVersion));
}  // namespace

void toJson(Json& out, const PairedObservationDesign& v) {
    out = json::writeFields(v, kPairedObservationDesignFields);
}

void fromJson(const Json& in, PairedObservationDesign& v) {
    json::readFields(in, v, kPairedObservationDesignFields);
}

}  // namespace nevo
