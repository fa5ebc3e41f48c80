/*
 * Converts a paired-subject design, its observations and the result of a paired inference to and
 * from JSON. Each of the three types has a constexpr table of keys and member pointers, which its
 * toJson uses for writing and its fromJson for reading. A design carries its observations inside
 * it, while an inference result is a record of its own and holds no reference to the design. No
 * values are judged here: confirmations, sample sizes and p-values pass through as they stand.
 */
#include "model/analysis/PairedObservationDesign.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// All three members are required, so a subject always stands for a complete pair; there is no form
// for a subject with only one of the two values.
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
// Lists every member of the design, all as required. The defaults in the struct, such as
// schemaVersion 1 or a seed of 0, therefore serve designs built in code and don't stand in for
// keys that a document lacks. A new member listed as required would also be demanded of designs
// stored before it existed; one that older documents lack belongs under json::optional.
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

namespace {
// The five optional entries are the std::optional members: both p-values, the two interval ends
// and the reason. The other fourteen are required, so a result whose inference was unavailable
// still states its method, sample sizes, policies and counts. Each entry is independent, so the
// table doesn't enforce that bootstrapCILow and bootstrapCIHigh come together.
constexpr auto kPairedInferenceResultFields = json::fields(
    json::optional("wilcoxonP", &PairedInferenceResult::wilcoxonP),
    json::optional("permutationP", &PairedInferenceResult::permutationP),
    json::optional("bootstrapCILow", &PairedInferenceResult::bootstrapCILow),
    json::optional("bootstrapCIHigh", &PairedInferenceResult::bootstrapCIHigh),
    json::required("method", &PairedInferenceResult::method),
    json::required("observationUnit", &PairedInferenceResult::observationUnit),
    json::required("sampleSize", &PairedInferenceResult::sampleSize),
    json::required("nonzeroSampleSize", &PairedInferenceResult::nonzeroSampleSize),
    json::required("alternative", &PairedInferenceResult::alternative),
    json::required("zeroPolicy", &PairedInferenceResult::zeroPolicy),
    json::required("tiePolicy", &PairedInferenceResult::tiePolicy),
    json::required("ciMethod", &PairedInferenceResult::ciMethod),
    json::required("resamplingCount", &PairedInferenceResult::resamplingCount),
    json::required("randomSeed", &PairedInferenceResult::randomSeed),
    json::optional("reason", &PairedInferenceResult::reason),
    json::required("algorithmVersion", &PairedInferenceResult::algorithmVersion),
    json::required("wilcoxonSignAssignments", &PairedInferenceResult::wilcoxonSignAssignments),
    json::required("permutationSignAssignments", &PairedInferenceResult::permutationSignAssignments),
    json::required("bootstrapReplicates", &PairedInferenceResult::bootstrapReplicates));
}  // namespace

void toJson(Json& out, const PairedInferenceResult& v) {
    out = json::writeFields(v, kPairedInferenceResultFields);
}

void fromJson(const Json& in, PairedInferenceResult& v) {
    json::readFields(in, v, kPairedInferenceResultFields);
}

}  // namespace nevo
