#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/WorkspaceRecordExports.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace engine = ResearchExportEngine;
using testing::fixedId;

const Timestamp kAt = *Timestamp::fromCivil(2026, 5, 6, 7, 8, 9);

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
    project.recordingIds = {b.id, a.id, fixedId(3)};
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

    const std::string text = json::serialize(json::encode(m));
    EXPECT_EQ(text.find("Jane"), std::string::npos);
    EXPECT_EQ(m.project.name, "Sleep study");
    EXPECT_EQ(m.project.note, "[redacted]");
    json::Json doc = json::parse(text);
    EXPECT_EQ(keysOf(doc), (std::vector<std::string>{"analysisRuns", "disclaimer", "exports", "project",
                                                     "recordingAnonymizedIds"}));
    const auto decoded = json::decode<engine::ProjectManifest>(doc);
    EXPECT_EQ(decoded.recordingAnonymizedIds, m.recordingAnonymizedIds);
    EXPECT_EQ(decoded.analysisRuns.size(), 2u);
    EXPECT_EQ(decoded.disclaimer, engine::researchDisclaimer);
    doc.erase("disclaimer");
    EXPECT_THROW(json::decode<engine::ProjectManifest>(doc), json::DecodeError);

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
    const auto record = engine::PreprocessingJSONExport::of(r, p, kAt);
    const json::Json doc = json::encode(record);
    EXPECT_EQ(keysOf(doc), (std::vector<std::string>{"disclaimer", "exportType", "exportedAt", "product",
                                                     "recordingDisplayName", "run"}));
    EXPECT_EQ(doc["recordingDisplayName"], "QVR-AB000000");
    EXPECT_EQ(doc["exportType"], "Preprocessing Report JSON");
    EXPECT_EQ(doc["disclaimer"], "Not clinical.");
    EXPECT_EQ(doc["run"]["name"], "[redacted]");
    EXPECT_EQ(json::decode<engine::PreprocessingJSONExport>(doc), record);
    r.anonymizedRecordingId = " ";
    EXPECT_EQ(engine::PreprocessingJSONExport::of(r, p, kAt).recordingDisplayName,
              "Recording " + r.id.text());
}

TEST(SavedAnalysisRun, FolderFilesInOrderWithoutTheDisplayLabel) {
    const Recording r = testing::minimalRecording();
    const ResearchExportArtifact a = engine::exportSavedAnalysisRun(r, run(50, "QVR-AB000000"));
    EXPECT_EQ(a.title, "Saved Analysis Run Files");
    EXPECT_EQ(a.url.filename().string().rfind("QVR-AB000000-analysis-run-bundle-", 0), 0u);
    const std::string runJson = files::readWholeFile(a.url / "analysis-run.json").value_or("");
    EXPECT_EQ(runJson.find("Jane"), std::string::npos);
    EXPECT_EQ(json::parse(runJson)["recordingAnonymizedId"], "QVR-AB000000");
    EXPECT_TRUE(json::parse(files::readWholeFile(a.url / "provenance.json").value_or("null")).is_object());
    EXPECT_EQ(files::readWholeFile(a.url / "disclaimer.txt"), "Research only.");
    // Written for every module, a time-domain run included.
    EXPECT_EQ(files::readWholeFile(a.url / "infraslow-warning.txt"),
              "Infraslow power is valid only with true DC-coupled recordings.");
}

}  // namespace
}  // namespace nevo
