/*
 * Converts window comparisons and exploratory paired statistics to and from JSON. Each record type
 * has one constant table of keys and member pointers that serves both its writer and its reader,
 * so a key is changed in one place for both directions. The derived id() is not stored; it can be
 * rebuilt because the labels, identifiers, band and metric it uses are all in the tables.
 */
#include "model/analysis/WindowComparisonRecords.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// value and warning are optional because a comparison carries one or the other, while both input
// means are required. A ratio against a baseline of 0 is therefore saved with no value, with its
// warning, and still with baselineValue 0 and the comparison mean.
constexpr auto kWindowComparisonResultFields =
    json::fields(json::required("comparisonLabel", &WindowComparisonResult::comparisonLabel),
                 json::required("baselineWindowLabel", &WindowComparisonResult::baselineWindowLabel),
                 json::required("comparisonWindowLabel", &WindowComparisonResult::comparisonWindowLabel),
                 json::required("regionName", &WindowComparisonResult::regionName),
                 json::required("band", &WindowComparisonResult::band),
                 json::required("metric", &WindowComparisonResult::metric),
                 json::optional("value", &WindowComparisonResult::value),
                 json::required("baselineValue", &WindowComparisonResult::baselineValue),
                 json::required("comparisonValue", &WindowComparisonResult::comparisonValue),
                 json::optional("warning", &WindowComparisonResult::warning),
                 json::optional("baselineWindowID", &WindowComparisonResult::baselineWindowID),
                 json::optional("comparisonWindowID", &WindowComparisonResult::comparisonWindowID),
                 json::optional("regionID", &WindowComparisonResult::regionID));
}  // namespace

void toJson(Json& out, const WindowComparisonResult& v) {
    out = json::writeFields(v, kWindowComparisonResultFields);
}

void fromJson(const Json& in, WindowComparisonResult& v) {
    // The metric isn't computed again from the two means, so a saved value stays as it was.
    json::readFields(in, v, kWindowComparisonResultFields);
}

namespace {
// Everything that is std::optional in the struct is optional here, which lets documents lacking
// those keys be read. wilcoxonApproxP stays listed for older documents, apart from wilcoxonP, so
// the two figures can't be confused. For resamplingCount, 0 and absent are different: a channel
// description records 0, while absent means that no count was recorded.
constexpr auto kExploratoryStatsResultFields = json::fields(
    json::required("regionName", &ExploratoryStatsResult::regionName),
    json::required("band", &ExploratoryStatsResult::band),
    json::required("windowALabel", &ExploratoryStatsResult::windowALabel),
    json::required("windowBLabel", &ExploratoryStatsResult::windowBLabel),
    json::required("sampleSize", &ExploratoryStatsResult::sampleSize),
    json::required("pairedAssumption", &ExploratoryStatsResult::pairedAssumption),
    json::optional("wilcoxonApproxP", &ExploratoryStatsResult::wilcoxonApproxP),
    json::optional("permutationP", &ExploratoryStatsResult::permutationP),
    json::optional("bootstrapCILow", &ExploratoryStatsResult::bootstrapCILow),
    json::optional("bootstrapCIHigh", &ExploratoryStatsResult::bootstrapCIHigh),
    json::required("correctionMethod", &ExploratoryStatsResult::correctionMethod),
    json::optional("windowAID", &ExploratoryStatsResult::windowAID),
    json::optional("windowBID", &ExploratoryStatsResult::windowBID),
    json::optional("regionID", &ExploratoryStatsResult::regionID),
    json::optional("wilcoxonP", &ExploratoryStatsResult::wilcoxonP),
    json::optional("method", &ExploratoryStatsResult::method),
    json::optional("unavailableReason", &ExploratoryStatsResult::unavailableReason),
    json::optional("observationUnit", &ExploratoryStatsResult::observationUnit),
    json::optional("alternative", &ExploratoryStatsResult::alternative),
    json::optional("zeroPolicy", &ExploratoryStatsResult::zeroPolicy),
    json::optional("tiePolicy", &ExploratoryStatsResult::tiePolicy),
    json::optional("resamplingCount", &ExploratoryStatsResult::resamplingCount),
    json::optional("randomSeed", &ExploratoryStatsResult::randomSeed),
    json::optional("ciMethod", &ExploratoryStatsResult::ciMethod),
    json::optional("algorithmVersion", &ExploratoryStatsResult::algorithmVersion),
    json::optional("inferenceDesignID", &ExploratoryStatsResult::inferenceDesignID),
    json::optional("wilcoxonSignAssignments", &ExploratoryStatsResult::wilcoxonSignAssignments),
    json::optional("permutationSignAssignments", &ExploratoryStatsResult::permutationSignAssignments),
    json::optional("bootstrapReplicates", &ExploratoryStatsResult::bootstrapReplicates));
}  // namespace

void toJson(Json& out, const ExploratoryStatsResult& v) {
    // Writes whatever the record holds, so a channel description is saved with its fixed
    // explanatory texts and without p-values or interval bounds.
    out = json::writeFields(v, kExploratoryStatsResultFields);
}

void fromJson(const Json& in, ExploratoryStatsResult& v) {
    // Texts such as pairedAssumption and unavailableReason come from the document, not from the
    // current constants, so rewording a constant leaves saved results unchanged.
    json::readFields(in, v, kExploratoryStatsResultFields);
}

}  // namespace nevo
