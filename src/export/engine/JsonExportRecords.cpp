/*
 * Builds the analysis records from a recording and its results, and maps all the export records to
 * and from their JSON keys. Both analysis builders go through one template, which copies the
 * result and puts screened parameters and provenance in place of the ones passed in. A single
 * field table per record then drives its writer and its reader, so a new member reaches the file
 * only once it is listed there. The two parameter records have no builder here and are filled by
 * their callers.
 */
#include "export/engine/JsonExportRecords.h"

#include "analysis/AnalysisDataSources.h"
#include "export/engine/AnalysisExportTexts.h"
#include "base/json/JsonFields.h"

namespace nevo::ResearchExportEngine {

using json::Json;

namespace {

// The shared fields of the analysis records, filled from the recording and the result.
template <class Record, class Analysis>
Record analysisRecord(const Recording& recording, const Analysis& analysis,
                      const AnalysisProvenance& provenance, Timestamp at) {
    // The product name, the export type and, for the power spectrum, the infraslow warning are not
    // assigned below: they keep the defaults of the record's own members, which is how one
    // template can serve both types.
    Record r;
    r.exportedAt = at;
    r.recordingDisplayName = recordingAnalysisLabel(recording);
    r.anonymizedRecordingId = analysis.anonymizedRecordingId;
    // The whole result is copied first and its parameters are replaced afterwards. In the opposite
    // order the copy would bring the unscreened parameters back into the record. The caller's
    // analysis is left unchanged.
    r.analysis = analysis;
    r.analysis.parameters = screenedParameters(analysis.parameters);
    r.provenance = screenedProvenance(provenance);
    // The disclaimer, like the recording id above, is repeated at the top level of the record,
    // taken from the same result that is stored whole under "analysis".
    r.disclaimer = analysis.disclaimer;
    return r;
}

}  // namespace

PowerSpectrumExport PowerSpectrumExport::of(const Recording& recording, const PowerSpectrumAnalysis& analysis,
                                            const AnalysisProvenance& provenance, Timestamp at) {
    return analysisRecord<PowerSpectrumExport>(recording, analysis, provenance, at);
}

TimeDomainExport TimeDomainExport::of(const Recording& recording, const TimeDomainAnalysis& analysis,
                                      const AnalysisProvenance& provenance, Timestamp at) {
    return analysisRecord<TimeDomainExport>(recording, analysis, provenance, at);
}

const std::vector<std::string>& batchComparabilityWarnings() {
    // The list is built on the first call and lives until the program ends, so the returned
    // reference stays valid. Being local to the function, it is also ready whenever a
    // BatchParametersExport is constructed, since that record's default member value calls this
    // function and copies the list.
    static const std::vector<std::string> kWarnings{
        "Different window durations can produce different sample counts.",
        "Different sample counts can change PSD/Welch frequency resolution.",
        "Short windows may be unsuitable for low-frequency or infraslow estimates.",
        "Different source, preparation, or channel choices reduce direct comparability.",
        "Channel group comparisons are exploratory aggregation, not anatomical conclusions.",
        "Spectral slope remains exploratory numeric output, not biological interpretation.",
    };
    return kWarnings;
}

namespace {

// The eight keys every analysis record has.
template <class T>
constexpr auto analysisFields() {
    // The table is written against member names, not a common base class: a record type that lacks
    // one of these members fails to compile when its table is instantiated.
    return json::fields(json::required("product", &T::product), json::required("exportType", &T::exportType),
                        json::required("exportedAt", &T::exportedAt),
                        json::required("recordingDisplayName", &T::recordingDisplayName),
                        json::required("anonymizedRecordingId", &T::anonymizedRecordingId),
                        json::required("analysis", &T::analysis),
                        json::required("provenance", &T::provenance),
                        json::required("disclaimer", &T::disclaimer));
}

// Appends one key to the shared table, so a change to the common keys reaches both record types
// from one place.
template <class T>
constexpr auto analysisFieldsWithInfraslow() {
    return std::tuple_cat(analysisFields<T>(),
                          json::fields(json::required("infraslowWarning", &T::infraslowWarning)));
}

constexpr auto kPowerSpectrumFields = analysisFieldsWithInfraslow<PowerSpectrumExport>();
constexpr auto kTimeDomainFields = analysisFields<TimeDomainExport>();

// The power spectrum parameters and the id and name of the preprocessing run are the keys that may
// be absent. The steps and warnings are required, so a record without any still has both keys,
// with empty lists.
constexpr auto kParametersFields =
    json::fields(json::required("exportType", &ParametersExport::exportType),
                 json::required("createdAt", &ParametersExport::createdAt),
                 json::required("windowStartSeconds", &ParametersExport::windowStartSeconds),
                 json::required("windowDurationSeconds", &ParametersExport::windowDurationSeconds),
                 json::required("selectedChannels", &ParametersExport::selectedChannels),
                 json::required("dataSource", &ParametersExport::dataSource),
                 json::required("handoffOptions", &ParametersExport::handoffOptions),
                 json::optional("powerSpectrumParameters", &ParametersExport::powerSpectrumParameters),
                 json::optional("preprocessingRunId", &ParametersExport::preprocessingRunId),
                 json::optional("preprocessingRunName", &ParametersExport::preprocessingRunName),
                 json::required("preprocessingSteps", &ParametersExport::preprocessingSteps),
                 json::required("preprocessingWarnings", &ParametersExport::preprocessingWarnings));

// The comparability warnings come from the record's default value, so a caller that fills in the
// other members gets the six sentences without setting them.
constexpr auto kBatchParametersFields = json::fields(
    json::required("exportType", &BatchParametersExport::exportType),
    json::required("windowMode", &BatchParametersExport::windowMode),
    json::required("defaultWindowStartSeconds", &BatchParametersExport::defaultWindowStartSeconds),
    json::required("defaultWindowDurationSeconds", &BatchParametersExport::defaultWindowDurationSeconds),
    json::required("sourceMode", &BatchParametersExport::sourceMode),
    json::required("channelMode", &BatchParametersExport::channelMode),
    json::required("includePSD", &BatchParametersExport::includePSD),
    json::required("estimatedChildBundleCount", &BatchParametersExport::estimatedChildBundleCount),
    json::required("comparabilityWarnings", &BatchParametersExport::comparabilityWarnings));

}  // namespace

void toJson(Json& out, const PowerSpectrumExport& value) {
    out = json::writeFields(value, kPowerSpectrumFields);
}
void fromJson(const Json& in, PowerSpectrumExport& value) {
    json::readFields(in, value, kPowerSpectrumFields);
}
void toJson(Json& out, const TimeDomainExport& value) {
    out = json::writeFields(value, kTimeDomainFields);
}
void fromJson(const Json& in, TimeDomainExport& value) {
    json::readFields(in, value, kTimeDomainFields);
}
void toJson(Json& out, const ParametersExport& value) {
    out = json::writeFields(value, kParametersFields);
}
void toJson(Json& out, const BatchParametersExport& value) {
    out = json::writeFields(value, kBatchParametersFields);
}

// The readers use the same tables as the writers above, so marking a key as required here also
// makes it a demand on the files that are read.
void fromJson(const Json& in, ParametersExport& value) {
    json::readFields(in, value, kParametersFields);
}
void fromJson(const Json& in, BatchParametersExport& value) {
    json::readFields(in, value, kBatchParametersFields);
}
}  // namespace nevo::ResearchExportEngine
