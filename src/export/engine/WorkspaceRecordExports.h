#pragma once

// Workspace records packaged for sharing: a saved analysis run as a folder, the JSON record of a
// research project ("project-manifest.json") and the report of one saved preprocessing run (its
// CSV table, JSON record, report figure and the folder holding them). No record written here
// carries a recording's user-facing name: runs are named by their recording's anonymised id,
// recordings by their analysis label, and the user's own texts in them (project name and note, run
// titles and summaries, a preprocessing run's name and its bad-channel notes) pass the
// identifying-text screen.

#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/json/JsonFwd.h"
#include "export/engine/ResearchExportArtifact.h"
#include "figures/Surface.h"
#include "model/research/AnalysisRunRecord.h"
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

// "project-manifest.json" in a new "DUVEvozezur-project-manifest-..." folder; "Project Record JSON".
ResearchExportArtifact exportProjectRecord(const ResearchProject& project,
                                           const std::vector<Recording>& recordings,
                                           const std::vector<AnalysisRunRecord>& runs,
                                           const std::vector<LocalExportRecord>& exports);

// ---- the preprocessing report of one saved run ----

inline constexpr double kPreprocessingReportWidth = 1500;
inline constexpr double kPreprocessingReportHeight = 980;

// The run as its report writes it: its name (also where its provenance and data source repeat it)
// and the notes of its bad channels through the identifying-text screen.
PreprocessingRun screenedRun(PreprocessingRun run);

// The report table: nine header lines, then per step its row and its parameters by name, the
// manual bad channels, the legacy audit note and the source warnings; six cells a row.
std::vector<std::string> preprocessingReportCSVLines(const Recording& recording, const PreprocessingRun& run,
                                                     Timestamp exportedAt);
// The report figure of the run as given (exports pass the screened run): titles, the run line, the
// disclaimer, five summary lines, the stored before/after preview and up to six warnings.
void drawPreprocessingReport(figures::Surface& surface, const PreprocessingRun& run,
                             const figures::Rect& bounds, double width);

// "preprocessing-report" files: "Preprocessing Report CSV", "Preprocessing Report JSON" and
// "Preprocessing Report PNG" (1500 x 980 points; a figure that cannot be written throws the
// figure write's own error).
ResearchExportArtifact exportPreprocessingReportCSV(const Recording& recording, const PreprocessingRun& run);
ResearchExportArtifact exportPreprocessingReportJSON(const Recording& recording, const PreprocessingRun& run);
ResearchExportArtifact exportPreprocessingReportPNG(const Recording& recording, const PreprocessingRun& run);
// "preprocessing-report-bundle" folder: preprocessing-report.csv, .json and .png, provenance.json
// and disclaimer.txt; "Complete Preprocessing Report". Stops at the first failure, leaving what
// it wrote; the three single files stay in the export folder beside it.
ResearchExportArtifact exportPreprocessingReportBundle(const Recording& recording,
                                                       const PreprocessingRun& run);

}  // namespace nevo::ResearchExportEngine
