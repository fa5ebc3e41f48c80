/*
 * Checks the exports that write records: the project manifest, a saved analysis run, and the
 * preprocessing report as JSON, CSV, drawing and bundle. The helpers plant a person's name in
 * labels, names and notes, and the tests then look for it in the output, expecting the anonymised
 * id or "[redacted]" in its place. Content is checked on the functions that build it in memory,
 * with ids and times fixed by the helpers. The functions that write files choose their own folder,
 * so their results are read back from disk through the returned artifact's url.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/ExportColours.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/WorkspaceRecordExports.h"
#include "figures/FigureTestSupport.h"
#include "model/preprocessing/PreprocessingRunSource.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace engine = ResearchExportEngine;
using testing::fixedId;

// One fixed moment for all records, so that whole CSV lines can be compared, the export time
// included.
const Timestamp kAt = *Timestamp::fromCivil(2026, 5, 6, 7, 8, 9);

// The display label holds a person's name on purpose: an export that copied it unchanged would be
// caught by the searches for that name. All runs share one recording id, so they differ only in
// their own id and the anonymised id.
AnalysisRunRecord run(int id, std::string anonymizedId) {
    AnalysisRunRecord r;
    r.id = fixedId(id);
    r.recordingId = fixedId(1);
    r.recordingDisplayLabel = "Jane Roe, night 1";
    r.recordingAnonymizedId = std::move(anonymizedId);
    r.analysisModule = ResearchAnalysisKind::timeDomain;
    r.title = "Time-domain metrics";
    r.savedAt = kAt;
    r.provenance.disclaimer = "Research only.";
    r.provenance.createdAt = kAt;
    return r;
}

// Keys come back in the document's own iteration order, so comparing the result checks both which
// keys exist and how they are ordered.
std::vector<std::string> keysOf(const json::Json& j) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    return keys;
}

TEST(ProjectManifest, OrderMissingEntriesAndNoDisplayLabels) {
    ResearchProject project;
    project.id = fixedId(40);
    project.name = "Sleep study";
    project.note = "Patient Jane Roe 12.03.1980";
    project.createdAt = project.updatedAt = kAt;
    Recording a = testing::minimalRecording();
    Recording b = a;
    b.id = fixedId(2);
    b.anonymizedRecordingId = "QVR-B";
    // The project names b before a, and an id for which no recording is passed in. The manifest
    // follows the order of the passed recordings, a then b, and skips the unmatched id.
    project.recordingIds = {b.id, a.id, fixedId(3)};
    // Run 52 is named before 50, yet 50 comes first in the result because the passed runs set the
    // order. Run 51 is passed in but not listed by the project, so it is left out: two runs
    // remain.
    project.analysisRunIds = {fixedId(52), fixedId(50), fixedId(99)};  // 99 no longer exists
    LocalExportRecord e;
    e.id = fixedId(60);
    e.createdAt = kAt;
    project.exportRecordIds = {e.id};
    const auto m = engine::ProjectManifest::of(project, {a, b},
                                               {run(50, "QVR-A"), run(51, "QVR-X"), run(52, "QVR-B")}, {e});
    EXPECT_EQ(m.recordingAnonymizedIds,
              (std::vector<std::string>{"QVR-AB000000", "QVR-B"}));  // the list's order
    ASSERT_EQ(m.analysisRuns.size(), 2u);
    EXPECT_EQ(m.analysisRuns[0].id, fixedId(50));
    for (const AnalysisRunRecord& r : m.analysisRuns)
        EXPECT_EQ(r.recordingDisplayLabel, r.recordingAnonymizedId);
    ASSERT_EQ(m.exports.size(), 1u);

    // The whole serialised text is searched, so the name would be found in whichever field it
    // survived.
    const std::string text = json::serialize(json::encode(m));
    EXPECT_EQ(text.find("Jane"), std::string::npos);
    EXPECT_EQ(m.project.name, "Sleep study");
    // The free-text note is replaced as a whole, not just the name inside it, while the harmless
    // project name above is kept.
    EXPECT_EQ(m.project.note, "[redacted]");
    json::Json doc = json::parse(text);
    EXPECT_EQ(keysOf(doc), (std::vector<std::string>{"analysisRuns", "disclaimer", "exports", "project",
                                                     "recordingAnonymizedIds"}));
    const auto decoded = json::decode<engine::ProjectManifest>(doc);
    EXPECT_EQ(decoded.recordingAnonymizedIds, m.recordingAnonymizedIds);
    EXPECT_EQ(decoded.analysisRuns.size(), 2u);
    EXPECT_EQ(decoded.disclaimer, engine::researchDisclaimer);
    // The disclaimer is required when reading: without it decoding throws instead of filling in a
    // default. It is erased only now because the decoding above needs the complete document.
    doc.erase("disclaimer");
    EXPECT_THROW(json::decode<engine::ProjectManifest>(doc), json::DecodeError);

    // A project that lists no ids takes nothing from the recordings, runs and exports passed along
    // with it. The three keys must still be there as empty arrays, not be left out or null.
    const auto empty = engine::ProjectManifest::of(ResearchProject{}, {a}, {run(50, "QVR-A")}, {e});
    const json::Json emptyDoc = json::encode(empty);
    EXPECT_EQ(emptyDoc["analysisRuns"], json::Json::array());
    EXPECT_EQ(emptyDoc["recordingAnonymizedIds"], json::Json::array());
    EXPECT_EQ(emptyDoc["exports"], json::Json::array());
}

TEST(PreprocessingJSONExport, NamesTheRecordingByItsAnalysisLabel) {
    Recording r = testing::minimalRecording();
    r.displayName = "Jane Roe";
    PreprocessingRun p;
    p.provenance.nonClinicalDisclaimer = "Not clinical.";
    p.name = "Patient Jane Roe 12.03.1980";
    p.createdAt = p.updatedAt = kAt;
    // The export time is an argument, which lets the test compare records built at the same
    // moment.
    const auto record = engine::PreprocessingJSONExport::of(r, p, kAt);
    const json::Json doc = json::encode(record);
    EXPECT_EQ(keysOf(doc), (std::vector<std::string>{"disclaimer", "exportType", "exportedAt", "product",
                                                     "recordingDisplayName", "run"}));
    // Despite its name, this field carries the anonymised id and not the recording's display name.
    EXPECT_EQ(doc["recordingDisplayName"], "QVR-AB000000");
    EXPECT_EQ(doc["exportType"], "Preprocessing Report JSON");
    // The text comes from the run's own provenance, not from the engine's general research
    // disclaimer.
    EXPECT_EQ(doc["disclaimer"], "Not clinical.");
    EXPECT_EQ(doc["run"]["name"], "[redacted]");
    EXPECT_EQ(json::decode<engine::PreprocessingJSONExport>(doc), record);
    // An id made only of a space counts as missing, so the label falls back to the recording's
    // internal id.
    r.anonymizedRecordingId = " ";
    EXPECT_EQ(engine::PreprocessingJSONExport::of(r, p, kAt).recordingDisplayName,
              "Recording " + r.id.text());
}

TEST(SavedAnalysisRun, FolderFilesInOrderWithoutTheDisplayLabel) {
    const Recording r = testing::minimalRecording();
    const ResearchExportArtifact a = engine::exportSavedAnalysisRun(r, run(50, "QVR-AB000000"));
    EXPECT_EQ(a.title, "Saved Analysis Run Files");
    // Finding the prefix with rfind at position 0 is a "starts with" test; the rest of the folder
    // name is left open.
    EXPECT_EQ(a.url.filename().string().rfind("QVR-AB000000-analysis-run-bundle-", 0), 0u);
    // A file that cannot be read becomes an empty string, which would pass the search for the
    // name. The id check that follows needs real content and so covers that case.
    const std::string runJson = files::readWholeFile(a.url / "analysis-run.json").value_or("");
    EXPECT_EQ(runJson.find("Jane"), std::string::npos);
    EXPECT_EQ(json::parse(runJson)["recordingAnonymizedId"], "QVR-AB000000");
    // A missing file becomes the JSON value null, which is not an object, so the expectation fails
    // without a parse error.
    EXPECT_TRUE(json::parse(files::readWholeFile(a.url / "provenance.json").value_or("null")).is_object());
    EXPECT_EQ(files::readWholeFile(a.url / "disclaimer.txt"), "Research only.");
    // Written for every module, a time-domain run included.
    EXPECT_EQ(files::readWholeFile(a.url / "infraslow-warning.txt"),
              "Infraslow power is valid only with true DC-coupled recordings.");
}

TEST(ProjectRecord, WritesTheManifestInAFreshFolder) {
    ResearchProject project;
    project.id = fixedId(40);
    project.createdAt = project.updatedAt = kAt;
    const Recording r = testing::minimalRecording();
    project.recordingIds = {r.id};
    project.analysisRunIds = {fixedId(50)};
    const AnalysisRunRecord saved = run(50, "QVR-AB000000");
    const ResearchExportArtifact a = engine::exportProjectRecord(project, {r}, {saved}, {});
    EXPECT_EQ(a.title, "Project Record JSON");
    EXPECT_EQ(a.url.filename(), "project-manifest.json");
    // The manifest's folder has a fixed prefix instead of an anonymised id, since a project can
    // hold several recordings.
    EXPECT_EQ(a.url.parent_path().filename().string().rfind("DUVEvozezur-project-manifest-", 0), 0u);
    EXPECT_EQ(a.url.parent_path().parent_path(), engine::temporaryDirectory());
    const std::string text = files::readWholeFile(a.url).value_or("");
    EXPECT_EQ(text.find("Jane"), std::string::npos);
    // The expected manifest is also encoded and decoded, so anything the JSON form does not carry
    // is missing on both sides and cannot cause a false difference.
    EXPECT_EQ(json::decode<engine::ProjectManifest>(json::parse(text)),
              json::decode<engine::ProjectManifest>(
                  json::encode(engine::ProjectManifest::of(project, {r}, {saved}, {}))));
    // A line feed inside a JSON string has to be escaped, so a raw one followed by two spaces and
    // a quote can only come from indentation.
    EXPECT_NE(text.find("\n  \""), std::string::npos);  // pretty printed
}

// ---- the preprocessing report ----

PreprocessingStepRecord step(PreprocessingStepKind kind, std::string summary,
                             std::map<std::string, std::string> parameters = {},
                             std::vector<std::string> channels = {}, std::vector<std::string> warnings = {}) {
    PreprocessingStepRecord s;
    s.kind = kind;
    s.summary = std::move(summary);
    // The map sorts parameters by key, so a step given b, a, c is reported as a, b, c.
    s.parameters = std::move(parameters);
    s.affectedChannels = std::move(channels);
    s.warnings = std::move(warnings);
    return s;
}

BadChannelMark badChannel(std::int64_t index, std::string label, std::string note) {
    BadChannelMark m;
    m.channelIndex = index;
    m.channelLabel = std::move(label);
    m.note = std::move(note);
    m.markedAt = kAt;
    m.confirmedByUser = true;
    return m;
}

// The name contains a comma and quotes so that each CSV cell holding it has to be quoted, with the
// inner quotes doubled. Provenance repeats the name because the bundle's provenance file takes it
// from there.
PreprocessingRun reportRun() {
    PreprocessingRun p;
    p.id = fixedId(70);
    p.recordingId = fixedId(1);
    p.recordingAnonymizedId = "QVR-AB000000";
    p.name = "Baseline, \"eyes\" closed";
    p.createdAt = p.updatedAt = kAt;
    p.provenance.nonClinicalDisclaimer = "Research only, not clinical.";
    p.provenance.preprocessingRunName = p.name;
    // A default contract is enough to make the run a current one. Tests reset it to get the
    // behaviour of an older run, with its additional warning.
    p.inputContract = PreprocessingInputContract{};
    return p;
}

TEST(PreprocessingReportCSV, HeaderRowsAndCells) {
    Recording r = testing::minimalRecording();
    r.displayName = "Jane Roe";
    PreprocessingRun p = reportRun();
    // The first step fills every cell, while the second has no parameters, channels or warnings
    // and must still yield its affected_channels row with empty cells.
    p.steps = {step(PreprocessingStepKind::manualBadChannels, "Manual channel review: T7",
                    {{"b", "2"}, {"a", "1, one"}, {"c", "3"}}, {"T7", "T8"}, {"w1", "w2"}),
               step(PreprocessingStepKind::detrend, "Linear detrend")};
    p.badChannels = {badChannel(5, "T7", "Flat since 10 s"),
                     badChannel(6, "T8", "Patient Jane Roe 12.03.1980")};
    // The repeated warning must appear only once in the rows, at its first position.
    p.warnings = {"Check the notch.", "Check the notch.", "Short window"};
    // Eight lines starting with "#" and the column names come first, then each step followed by
    // its parameters, then bad channels, then warnings. Lists share one cell: channels are joined
    // with "; " and step warnings with " | ". Each data row has six cells, so the parameter value
    // "1, one" is quoted to keep its comma from starting a seventh.
    const std::vector<std::string> expected{
        "# EEG Nevoscan Preprocessing Report CSV",
        "# exported_at,2026-05-06T07:08:09Z",
        "# recording,QVR-AB000000",
        "# anonymised_id,QVR-AB000000",
        "# raw_recording_id," + fixedId(1).text(),
        "# preprocessing_run_id," + fixedId(70).text(),
        "# preprocessing_run_name,\"Baseline, \"\"eyes\"\" closed\"",
        "# disclaimer,\"Research only, not clinical.\"",
        "section,item,kind,parameter,value,warning",
        "step,Manual channel review: T7,Manual bad channels,affected_channels,T7; T8,w1 | w2",
        "step_parameter,Manual channel review: T7,Manual bad channels,a,\"1, one\",",
        "step_parameter,Manual channel review: T7,Manual bad channels,b,2,",
        "step_parameter,Manual channel review: T7,Manual bad channels,c,3,",
        "step,Linear detrend,Detrend,affected_channels,,",
        "bad_channel,T7,manual,note,Flat since 10 s,",
        "bad_channel,T8,manual,note,[redacted],",
        "warning,\"Baseline, \"\"eyes\"\" closed\",preprocessing,,,Check the notch.",
        "warning,\"Baseline, \"\"eyes\"\" closed\",preprocessing,,,Short window",
    };
    EXPECT_EQ(engine::preprocessingReportCSVLines(r, p, kAt), expected);

    // An older run: the legacy row, the legacy warnings dropped, the note and the missing-contract
    // notice among the warnings.
    PreprocessingRun legacy = reportRun();
    // A name without comma or quotes keeps the expected rows below free of quoting.
    legacy.name = "Old run";
    legacy.inputContract.reset();
    legacy.steps = {step(PreprocessingStepKind::driftDetection, "Drift score check")};
    // The first of these repeats what an old drift detection reported and is dropped; the second
    // is an ordinary warning and stays.
    legacy.warnings = {"Drift detection flagged Fz", "Short window"};
    std::vector<std::string> lines = engine::preprocessingReportCSVLines(r, legacy, kAt);
    // Removes the eight "#" lines and the column row, which are covered above, leaving only the
    // data rows.
    lines.erase(lines.begin(), lines.begin() + 9);
    // The run's own surviving warning comes first, then the audit note, then the notice about the
    // missing contract. The two constants go through csvCell here too, so the expectation holds
    // whether or not their wording needs quoting.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "step,Drift score check,Drift detection,affected_channels,,",
                         "legacy_preprocessing,Old run,legacy_audit,note," +
                             engine::csvCell(kLegacyPreprocessingAuditNote) + ",",
                         "warning,Old run,preprocessing,,,Short window",
                         "warning,Old run,preprocessing,,," + engine::csvCell(kLegacyPreprocessingAuditNote),
                         "warning,Old run,preprocessing,,," + engine::csvCell(kLegacyRunInputWarning),
                     }));

    // Nothing but the header for an empty current run; the file has no final line feed.
    const ResearchExportArtifact a = engine::exportPreprocessingReportCSV(r, reportRun());
    EXPECT_EQ(a.title, "Preprocessing Report CSV");
    EXPECT_EQ(a.url.filename().string().rfind("QVR-AB000000-preprocessing-report-", 0), 0u);
    EXPECT_EQ(a.url.extension(), ".csv");
    const std::string text = files::readWholeFile(a.url).value_or("");
    EXPECT_TRUE(text.ends_with("\nsection,item,kind,parameter,value,warning")) << text;
    // Nine lines are joined by eight line feeds; a ninth would mean a trailing one. The count is
    // used because the export time in the header is not fixed here.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
}

TEST(PreprocessingReportFigure, TextsInTheirPlaces) {
    PreprocessingRun p = reportRun();
    p.inputContract.reset();  // one source warning more than the raw list
    // With empty notes the figure can still name the channels, because it lists their labels.
    p.badChannels = {badChannel(5, "T7", ""), badChannel(6, "T8", "")};
    for (int i = 0; i < 8; ++i) p.warnings.push_back("w" + std::to_string(i));
    figures::testing::RecordingSurface s;
    engine::drawPreprocessingReport(s, p, {0, 0, 1500, 980}, 1500);
    // An assertion rather than an expectation, since the next line dereferences the same pointer.
    ASSERT_NE(s.text("Preprocessing Report"), nullptr);
    EXPECT_EQ(s.text("Preprocessing Report")->font.size, 22);
    EXPECT_NE(s.text("Run: Baseline, \"eyes\" closed; anonymised ID: QVR-AB000000"), nullptr);
    EXPECT_NE(s.text("Research only, not clinical."), nullptr);
    EXPECT_NE(s.text("Data source: Baseline, \"eyes\" closed"), nullptr);
    EXPECT_NE(s.text("Manual bad channels: T7, T8"), nullptr);
    EXPECT_NE(s.text("Reference: No reference change"), nullptr);
    // Eight warnings on the run plus the one for the missing contract.
    EXPECT_NE(s.text("Warnings: 9"), nullptr);
    // Warning lines are picked out by colour and font. Only the first six are drawn, while the
    // count above still gives all nine.
    const auto warnings = s.textsIn(engine::LightColours::systemOrange, figures::Font{12});
    EXPECT_EQ(warnings, (std::vector<std::string>{"Warning: w0", "Warning: w1", "Warning: w2", "Warning: w3",
                                                  "Warning: w4", "Warning: w5"}));
    // Lines are 38 apart, so the sixth lies 5 * 38 = 190 below the first.
    EXPECT_DOUBLE_EQ(s.text("Warning: w5")->at.y - s.text("Warning: w0")->at.y, 5 * 38);

    PreprocessingReferenceSettings average;
    average.outputState = "Common average reference";
    p.referenceSettings = average;
    // A new surface is used so that the texts recorded by the first drawing cannot satisfy this
    // check.
    figures::testing::RecordingSurface withReference;
    engine::drawPreprocessingReport(withReference, p, {0, 0, 1500, 980}, 1500);
    EXPECT_NE(withReference.text("Reference: Common average reference"), nullptr);
}

TEST(PreprocessingReportBundle, FiveFilesWithTheScreenedRun) {
    const Recording r = testing::minimalRecording();
    PreprocessingRun p = reportRun();
    // Both copies of the name are set because they reach different files: run.name goes into the
    // report JSON and the provenance copy into provenance.json. Each must be redacted.
    p.name = p.provenance.preprocessingRunName = "Patient Jane Roe 12.03.1980";
    const ResearchExportArtifact a = engine::exportPreprocessingReportBundle(r, p);
    EXPECT_EQ(a.title, "Complete Preprocessing Report");
    EXPECT_EQ(a.url.filename().string().rfind("QVR-AB000000-preprocessing-report-bundle-", 0), 0u);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(a.url))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"disclaimer.txt", "preprocessing-report.csv",
                                               "preprocessing-report.json", "preprocessing-report.png",
                                               "provenance.json"}));
    // The PNG is searched as raw bytes as well, which would reveal the name in text metadata but
    // not in the drawn pixels.
    for (const std::string& name : names)
        EXPECT_EQ(files::readWholeFile(a.url / name).value_or("").find("Jane"), std::string::npos) << name;
    EXPECT_EQ(files::readWholeFile(a.url / "disclaimer.txt"), "Research only, not clinical.");
    const json::Json record =
        json::parse(files::readWholeFile(a.url / "preprocessing-report.json").value_or(""));
    EXPECT_EQ(record["exportType"], "Preprocessing Report JSON");
    EXPECT_EQ(record["run"]["name"], "[redacted]");
    EXPECT_EQ(
        json::parse(files::readWholeFile(a.url / "provenance.json").value_or(""))["preprocessingRunName"],
        "[redacted]");
    const auto png =
        figures::decodePng(files::readWholeFile(a.url / "preprocessing-report.png").value_or(""));
    ASSERT_TRUE(png);
    // The image is twice the 1500 by 980 page drawn in the figure test: 3000 by 1960 pixels.
    EXPECT_EQ(png->width, 3000);
    EXPECT_EQ(png->height, 1960);
}

}  // namespace
}  // namespace nevo
