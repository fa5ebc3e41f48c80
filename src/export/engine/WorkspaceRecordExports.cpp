#include "export/engine/WorkspaceRecordExports.h"

#include <algorithm>

#include "analysis/AnalysisDataSources.h"
#include "base/json/JsonFields.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportEngine.h"

namespace nevo::ResearchExportEngine {

namespace {

constexpr auto kProjectManifestFields =
    json::fields(json::required("project", &ProjectManifest::project),
                 json::required("recordingAnonymizedIds", &ProjectManifest::recordingAnonymizedIds),
                 json::required("analysisRuns", &ProjectManifest::analysisRuns),
                 json::required("exports", &ProjectManifest::exports),
                 json::required("disclaimer", &ProjectManifest::disclaimer));

constexpr auto kPreprocessingFields =
    json::fields(json::required("product", &PreprocessingJSONExport::product),
                 json::required("exportType", &PreprocessingJSONExport::exportType),
                 json::required("exportedAt", &PreprocessingJSONExport::exportedAt),
                 json::required("recordingDisplayName", &PreprocessingJSONExport::recordingDisplayName),
                 json::required("run", &PreprocessingJSONExport::run),
                 json::required("disclaimer", &PreprocessingJSONExport::disclaimer));

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

ProjectManifest ProjectManifest::of(const ResearchProject& project, const std::vector<Recording>& recordings,
                                    const std::vector<AnalysisRunRecord>& runs,
                                    const std::vector<LocalExportRecord>& exports) {
    ProjectManifest m;
    m.project = project;
    m.project.name = screenedUserText(project.name);
    m.project.note = screenedUserText(project.note);
    for (const Recording& r : recordings)
        if (contains(project.recordingIds, r.id)) m.recordingAnonymizedIds.push_back(r.anonymizedRecordingId);
    for (const AnalysisRunRecord& run : runs)
        if (contains(project.analysisRunIds, run.id)) m.analysisRuns.push_back(anonymizedRun(run));
    for (const LocalExportRecord& e : exports)
        if (contains(project.exportRecordIds, e.id)) m.exports.push_back(e);
    m.disclaimer = std::string(researchDisclaimer);
    return m;
}

void toJson(json::Json& out, const ProjectManifest& value) {
    out = json::writeFields(value, kProjectManifestFields);
}

void fromJson(const json::Json& in, ProjectManifest& value) {
    json::readFields(in, value, kProjectManifestFields);
}

PreprocessingJSONExport PreprocessingJSONExport::of(const Recording& recording, const PreprocessingRun& run,
                                                    Timestamp at) {
    PreprocessingRun screened = run;
    screened.name = screenedUserText(run.name);
    return {
        std::string(productName),          "Preprocessing Report JSON", at,
        recordingAnalysisLabel(recording), std::move(screened),         run.provenance.nonClinicalDisclaimer};
}

void toJson(json::Json& out, const PreprocessingJSONExport& value) {
    out = json::writeFields(value, kPreprocessingFields);
}

void fromJson(const json::Json& in, PreprocessingJSONExport& value) {
    json::readFields(in, value, kPreprocessingFields);
}

AnalysisRunRecord anonymizedRun(AnalysisRunRecord run) {
    run.recordingDisplayLabel = run.recordingAnonymizedId;
    run.title = screenedUserText(run.title);
    run.summary = screenedUserText(run.summary);
    return run;
}

ResearchExportArtifact exportSavedAnalysisRun(const Recording& recording, const AnalysisRunRecord& run) {
    const auto folder = exportFolderURL(recording, "analysis-run-bundle");
    json::writeDocument((folder / "analysis-run.json").string(), json::encode(anonymizedRun(run)));
    json::writeDocument((folder / "provenance.json").string(), json::encode(run.provenance));
    writeTextFile(folder / "disclaimer.txt", run.provenance.disclaimer);
    writeTextFile(folder / "infraslow-warning.txt", infraslowWarningText);
    return ResearchExportArtifact::make("Saved Analysis Run Files", folder);
}

}  // namespace nevo::ResearchExportEngine
