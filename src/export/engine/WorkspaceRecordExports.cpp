/*
 * Turns saved workspace records into files: a JSON manifest of a project, a folder for a saved
 * analysis run, and a preprocessing report as CSV, JSON, PNG or a folder holding all three.
 * Records first pass through anonymizedRun or screenedRun, which work on copies, so the caller's
 * records stay as they were. The results are then encoded, written as text lines or drawn, and the
 * path comes back in an artifact. The bundle calls the three single-format exporters and gathers
 * their files, so a change to one of them also changes the bundle.
 */
#include "export/engine/WorkspaceRecordExports.h"

#include <algorithm>

#include "analysis/AnalysisDataSources.h"
#include "base/json/JsonFields.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/AnalysisFigureRenderers.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportEngine.h"
#include "figures/FigureFiles.h"
#include "model/preprocessing/PreprocessingRunSource.h"

namespace nevo::ResearchExportEngine {

namespace {

// One table serves both toJson and fromJson, so a key renamed here changes writing and reading
// together, and manifests saved under the old key no longer match.
constexpr auto kProjectManifestFields =
    json::fields(json::required("project", &ProjectManifest::project),
                 json::required("recordingAnonymizedIds", &ProjectManifest::recordingAnonymizedIds),
                 json::required("analysisRuns", &ProjectManifest::analysisRuns),
                 json::required("exports", &ProjectManifest::exports),
                 json::required("disclaimer", &ProjectManifest::disclaimer));

// As with the manifest, both directions share these keys. The whole run is nested under "run", in
// the form its own JSON conversion gives it.
constexpr auto kPreprocessingFields =
    json::fields(json::required("product", &PreprocessingJSONExport::product),
                 json::required("exportType", &PreprocessingJSONExport::exportType),
                 json::required("exportedAt", &PreprocessingJSONExport::exportedAt),
                 json::required("recordingDisplayName", &PreprocessingJSONExport::recordingDisplayName),
                 json::required("run", &PreprocessingJSONExport::run),
                 json::required("disclaimer", &PreprocessingJSONExport::disclaimer));

// A linear search by equality; an empty list contains nothing.
template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Selects by membership and keeps the order of the lists passed in, not the order of the project's
// ids. With project ids {b, a} and recordings a, b, c, the manifest lists a then b. An id that has
// no record in the lists adds nothing, and an id repeated in the project still gives one entry per
// record.
ProjectManifest ProjectManifest::of(const ResearchProject& project, const std::vector<Recording>& recordings,
                                    const std::vector<AnalysisRunRecord>& runs,
                                    const std::vector<LocalExportRecord>& exports) {
    ProjectManifest m;
    // The whole project is copied first and its two free texts are overwritten afterwards; in the
    // other order the copy would bring the unscreened texts back.
    m.project = project;
    m.project.name = screenedUserText(project.name);
    m.project.note = screenedUserText(project.note);
    // Just the anonymised id of a recording goes in, never the recording itself.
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
    // These values are positional, so their order has to follow the struct's. The disclaimer is
    // the one stored with the run, whereas the manifest uses the current researchDisclaimer.
    return {
        std::string(productName), "Preprocessing Report JSON",         at, recordingAnalysisLabel(recording),
        screenedRun(run),         run.provenance.nonClinicalDisclaimer};
}

void toJson(json::Json& out, const PreprocessingJSONExport& value) {
    out = json::writeFields(value, kPreprocessingFields);
}

void fromJson(const json::Json& in, PreprocessingJSONExport& value) {
    json::readFields(in, value, kPreprocessingFields);
}

// Takes the record by value and returns the changed copy. The title and summary are screened, but
// the display label is replaced outright by the anonymised id.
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

ResearchExportArtifact exportProjectRecord(const ResearchProject& project,
                                           const std::vector<Recording>& recordings,
                                           const std::vector<AnalysisRunRecord>& runs,
                                           const std::vector<LocalExportRecord>& exports) {
    // The document is complete before the folder is requested, so a failure while building or
    // encoding it leaves no empty folder behind.
    const json::Json document = json::encode(ProjectManifest::of(project, recordings, runs, exports));
    const auto url = makeBatchFolder("project-manifest") / "project-manifest.json";
    json::writeDocument(url.string(), document);
    return ResearchExportArtifact::make("Project Record JSON", url);
}

// ---- the preprocessing report ----

PreprocessingRun screenedRun(PreprocessingRun run) {
    run.name = screenedUserText(run.name);
    // The run's name is stored twice, here and on the run itself; screening just one would let the
    // original text through in the other.
    run.provenance.preprocessingRunName = screenedUserText(run.provenance.preprocessingRunName);
    // Moving out is fine because run is this function's own copy and the member is refilled at
    // once by the result.
    run.sourceData = screenedDataSource(std::move(run.sourceData));
    for (BadChannelMark& mark : run.badChannels) mark.note = screenedUserText(mark.note);
    return run;
}

namespace {

// The CSV rows and the count in the PNG summary both come from here, so the two agree for the same
// run. Of the input contract, just its presence matters.
std::vector<std::string> sourceWarnings(const PreprocessingRun& run) {
    return preprocessingSourceWarnings(run.warnings, run.legacyAuditNote(), run.inputContract.has_value());
}

}  // namespace

std::vector<std::string> preprocessingReportCSVLines(const Recording& recording,
                                                     const PreprocessingRun& original, Timestamp exportedAt) {
    // Everything below reads the screened copy; taking a value from original instead would bypass
    // the screening.
    const PreprocessingRun run = screenedRun(original);
    // Lines starting with "#" form a preamble above the column header. Free texts in it go through
    // csvCell, while the ids and the time are written as they are.
    std::vector<std::string> lines{
        "# EEG Nevoscan Preprocessing Report CSV",
        "# exported_at," + exportedAt.text(),
        "# recording," + csvCell(recordingAnalysisLabel(recording)),
        "# anonymised_id," + csvCell(run.recordingAnonymizedId),
        "# raw_recording_id," + run.recordingId.text(),
        "# preprocessing_run_id," + run.id.text(),
        "# preprocessing_run_name," + csvCell(run.name),
        "# disclaimer," + csvCell(run.provenance.nonClinicalDisclaimer),
        "section,item,kind,parameter,value,warning",
    };
    // A step gives one row for itself and one for each parameter, so a step with two parameters
    // takes three rows. Each row in this function has six cells to match the header, with empty
    // strings holding unused places.
    for (const PreprocessingStepRecord& step : run.steps) {
        const std::string kind(toRaw(step.kind));
        lines.push_back(
            csvLine({"step", step.summary, kind, "affected_channels",
                     joinedTexts(step.affectedChannels, "; "), joinedTexts(step.warnings, " | ")}));
        // The parameters are a map ordered by name.
        for (const auto& [name, value] : step.parameters)
            lines.push_back(csvLine({"step_parameter", step.summary, kind, name, value, ""}));
    }
    for (const BadChannelMark& mark : run.badChannels)
        lines.push_back(csvLine({"bad_channel", mark.channelLabel, "manual", "note", mark.note, ""}));
    // A run without a legacy note gets no row here.
    if (const auto note = run.legacyAuditNote())
        lines.push_back(csvLine({"legacy_preprocessing", run.name, "legacy_audit", "note", *note, ""}));
    for (const std::string& warning : sourceWarnings(run))
        lines.push_back(csvLine({"warning", run.name, "preprocessing", "", "", warning}));
    return lines;
}

// Expects a run that is already screened, since it draws the texts as given. The bounds serve for
// the background alone; the layout uses fixed heights and W, with 28 points of margin on either
// side of the texts.
void drawPreprocessingReport(figures::Surface& s, const PreprocessingRun& run, const figures::Rect& bounds,
                             double W) {
    using colours = LightColours;
    using figures::Font;
    s.fillRect(bounds, colours::systemBackground);
    drawTextInRect(s, "Preprocessing Report", {28, 24, W - 56, 30}, Font{22, figures::FontWeight::bold},
                   colours::label);
    drawTextInRect(s, "Run: " + run.name + "; anonymised ID: " + run.recordingAnonymizedId,
                   {28, 60, W - 56, 22}, Font{13}, colours::secondaryLabel);
    drawTextInRect(s, run.provenance.nonClinicalDisclaimer, {28, 86, W - 56, 42}, Font{12},
                   colours::secondaryLabel);
    std::vector<std::string> badLabels;
    for (const BadChannelMark& mark : run.badChannels) badLabels.push_back(mark.channelLabel);
    // Five lines in one text box. The warning count is taken from sourceWarnings, which also
    // considers the legacy note and the input contract, so it need not equal the number of
    // warnings drawn at the bottom.
    const std::string summary =
        joinedTexts({"Data source: " + run.name,
                     "Steps: " + joinedTexts(preprocessingStepLabels(run.steps, run.legacyAuditNote()), "; "),
                     "Manual bad channels: " + joinedTexts(badLabels, ", "),
                     "Reference: " + (run.referenceSettings ? run.referenceSettings->outputState
                                                            : std::string("No reference change")),
                     "Warnings: " + std::to_string(sourceWarnings(run).size())},
                    "\n");
    drawTextInRect(s, summary, {28, 142, W - 56, 120}, Font{13}, colours::label);
    drawLegacyPreprocessingPreview(s, run, {90, 320, W - 160, 360});
    // At most six warnings are drawn, 38 points apart in boxes 34 high: the first starts at 728
    // and the sixth at 918, ending at 952. A taller list needs a taller page.
    const std::size_t shown = std::min<std::size_t>(run.warnings.size(), 6);
    for (std::size_t i = 0; i < shown; ++i)
        drawTextInRect(s, "Warning: " + run.warnings[i], {28, 728 + 38 * static_cast<double>(i), W - 56, 34},
                       Font{12}, colours::systemOrange);
}

ResearchExportArtifact exportPreprocessingReportCSV(const Recording& recording, const PreprocessingRun& run) {
    const std::vector<std::string> lines = preprocessingReportCSVLines(recording, run, Timestamp::now());
    const auto url = exportFileURL(recording, "preprocessing-report", "csv");
    writeTextFile(url, joinedLines(lines, false));
    return ResearchExportArtifact::make("Preprocessing Report CSV", url);
}

ResearchExportArtifact exportPreprocessingReportJSON(const Recording& recording,
                                                     const PreprocessingRun& run) {
    const json::Json document = json::encode(PreprocessingJSONExport::of(recording, run, Timestamp::now()));
    const auto url = exportFileURL(recording, "preprocessing-report", "json");
    json::writeDocument(url.string(), document);
    return ResearchExportArtifact::make("Preprocessing Report JSON", url);
}

ResearchExportArtifact exportPreprocessingReportPNG(const Recording& recording, const PreprocessingRun& run) {
    // Screened here because the drawing routine does not do it. The drawing callback holds this
    // local by reference, so it must not be kept beyond this function.
    const PreprocessingRun screened = screenedRun(run);
    const auto url = exportFileURL(recording, "preprocessing-report", "png");
    figures::writeFigureFile(
        url, figures::FigureFormat::png, kPreprocessingReportWidth, kPreprocessingReportHeight,
        kAnalysisFigureScale, {"Preprocessing Report PNG"}, [&](figures::Surface& s) {
            drawPreprocessingReport(s, screened,
                                    {0, 0, kPreprocessingReportWidth, kPreprocessingReportHeight},
                                    kPreprocessingReportWidth);
        });
    return ResearchExportArtifact::make("Preprocessing Report PNG", url);
}

ResearchExportArtifact exportPreprocessingReportBundle(const Recording& recording,
                                                       const PreprocessingRun& run) {
    const auto folder = exportFolderURL(recording, "preprocessing-report-bundle");
    // Each exporter screens the run itself, so the original is passed on. The CSV and the JSON
    // each take their own current time, so their export times can differ slightly.
    const ResearchExportArtifact csv = exportPreprocessingReportCSV(recording, run);
    const ResearchExportArtifact document = exportPreprocessingReportJSON(recording, run);
    const ResearchExportArtifact png = exportPreprocessingReportPNG(recording, run);
    // The files get fixed names inside the folder. After the moves the three artifacts' own paths
    // are out of date, which is why just the folder is returned.
    moveReplacingItem(csv.url, folder, "preprocessing-report.csv");
    moveReplacingItem(document.url, folder, "preprocessing-report.json");
    moveReplacingItem(png.url, folder, "preprocessing-report.png");
    // Provenance holds a copy of the run's name, so it is taken from a screened run here as well.
    json::writeDocument((folder / "provenance.json").string(), json::encode(screenedRun(run).provenance));
    writeTextFile(folder / "disclaimer.txt", run.provenance.nonClinicalDisclaimer);
    return ResearchExportArtifact::make("Complete Preprocessing Report", folder);
}

}  // namespace nevo::ResearchExportEngine
