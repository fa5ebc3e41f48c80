/*
 * Converts data source snapshots to and from JSON through one field table shared by both
 * directions, so a key cannot be written under one name and read under another.
 */
#include "model/analysis/AnalysisDataSource.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

namespace {
// The two run keys are optional because a raw snapshot has no run. The step, warning and
// provenance lists are required, so a raw snapshot still carries those keys even when a list is
// empty.
constexpr auto kAnalysisDataSourceSnapshotFields =
    json::fields(json::required("kind", &AnalysisDataSourceSnapshot::kind),
                 json::required("label", &AnalysisDataSourceSnapshot::label),
                 json::required("chips", &AnalysisDataSourceSnapshot::chips),
                 json::optional("preprocessingRunId", &AnalysisDataSourceSnapshot::preprocessingRunId),
                 json::optional("preprocessingRunName", &AnalysisDataSourceSnapshot::preprocessingRunName),
                 json::required("preprocessingSteps", &AnalysisDataSourceSnapshot::preprocessingSteps),
                 json::required("preprocessingWarnings", &AnalysisDataSourceSnapshot::preprocessingWarnings),
                 json::required("provenanceSummary", &AnalysisDataSourceSnapshot::provenanceSummary));
}  // namespace

void toJson(Json& out, const AnalysisDataSourceSnapshot& value) {
    out = json::writeFields(value, kAnalysisDataSourceSnapshotFields);
}

void fromJson(const Json& in, AnalysisDataSourceSnapshot& value) {
    json::readFields(in, value, kAnalysisDataSourceSnapshotFields);
}

}  // namespace nevo
