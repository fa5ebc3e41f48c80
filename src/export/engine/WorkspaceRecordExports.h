#pragma once

// Workspace records packaged for sharing: a saved analysis run as a folder, the JSON record of a
// research project ("project-manifest.json") and of one saved preprocessing run
// ("preprocessing-report.json"). No record written here carries a recording's user-facing name:
// runs are named by their recording's anonymised id, recordings by their analysis label, and the
// user's own texts in them (project name and note, run titles and summaries, a preprocessing run's
// name) pass the identifying-text screen.

#include <vector>

#include "base/Timestamp.h"
#include "base/json/Json.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/analysis/AnalysisRunRecord.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/LocalExportRecord.h"
#include "model/research/ResearchProject.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view infraslowWarningText =
    "Infraslow power is valid only with true DC-coupled recordings.";

struct ProjectManifest {
    ResearchProject project;
    std::vector<std::string> recordingAnonymizedIds;
    std::vector<AnalysisRunRecord> analysisRuns;
    std::vector<LocalExportRecord> exports;
    std::string disclaimer;

    bool operator==(const ProjectManifest&) const = default;

    // The project's recordings, runs and exports in the order of the given lists (entries the
    // project names but the lists lack are left out); each run's recording label replaced by its
    // anonymised id.
    static ProjectManifest of(const ResearchProject& project, const std::vector<Recording>& recordings,
                              const std::vector<AnalysisRunRecord>& runs,
                              const std::vector<LocalExportRecord>& exports);
};
void toJson(json::Json& out, const ProjectManifest& value);
void fromJson(const json::Json& in, ProjectManifest& value);

struct PreprocessingJSONExport {
    std::string product;
    std::string exportType;
    Timestamp exportedAt;
    std::string recordingDisplayName;  // the analysis label, never the user's name
    PreprocessingRun run;
    std::string disclaimer;

    bool operator==(const PreprocessingJSONExport&) const = default;

    static PreprocessingJSONExport of(const Recording& recording, const PreprocessingRun& run, Timestamp at);
};
void toJson(json::Json& out, const PreprocessingJSONExport& value);
void fromJson(const json::Json& in, PreprocessingJSONExport& value);

// The run as exports write it: `recordingDisplayLabel` holds the anonymised id; title and summary
// screened.
AnalysisRunRecord anonymizedRun(AnalysisRunRecord run);

// "analysis-run-bundle" folder: analysis-run.json, provenance.json, disclaimer.txt,
// infraslow-warning.txt; "Saved Analysis Run Files". Stops at the first failure, leaving what it
// wrote.
ResearchExportArtifact exportSavedAnalysisRun(const Recording& recording, const AnalysisRunRecord& run);

}  // namespace nevo::ResearchExportEngine
