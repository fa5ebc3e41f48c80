/*
 * Pins how a saved workspace is created, written to JSON and read back, and which documents the
 * reader turns away. The helpers in the anonymous namespace build one valid job and one document
 * that fills several lists plus the draft. The tests encode that document, damage a single part of
 * the JSON and read it again, so a refusal can be traced to that one change. Each read receives
 * the same fixed time, which keeps the built-in presets comparable by plain equality.
 */
#include <gtest/gtest.h>

#include "base/json/Json.h"
#include "model/research/ResearchWorkspaceState.h"
#include "support/RecordingFixture.h"

using namespace nevo;
using json::Json;

namespace {

const Timestamp kNow = Timestamp::fromUnixSeconds(1738314300);

// Checks the kind, the key path and the whole sentence, so any change of wording shows up here. A
// read that succeeds is recorded as a failure without ending the test, so a calling loop goes on
// to its next version.
void expectRefusal(const Json& document, const std::string& key, std::string_view sentence) {
    try {
        readResearchWorkspace(document, kNow);
        ADD_FAILURE() << "read";
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.kind(), json::DecodeError::Kind::dataCorrupted);
        EXPECT_EQ(e.pathText(), key);
        EXPECT_EQ(e.description(), sentence);
    }
}

BatchHandoffJob job(std::int64_t schemaVersion) {
    BatchHandoffJob j;
    // The id follows the version: job(1) gets fixed id 41 and job(2) gets 42, so the two can stand
    // in one list without sharing an id.
    j.id = nevo::testing::fixedId(static_cast<int>(40 + schemaVersion));
    j.schemaVersion = schemaVersion;
    j.createdAt = kNow;
    j.updatedAt = kNow;
    j.request.updatedAt = kNow;
    j.recordings = {nevo::testing::minimalRecording()};
    j.preflight.createdAt = kNow;
    j.status = BatchJobStatus::partial;
    j.outputRelativePath = "ResearchExports/batch";
    return j;
}

ResearchWorkspaceState fullDocument() {
    auto state = ResearchWorkspaceState::newDocument(kNow);
    state.batchJobs = {job(1)};
    PreprocessingRun run;
    run.id = nevo::testing::fixedId(7);
    run.recordingId = nevo::testing::fixedId(1);
    run.name = "Cleaned";
    run.createdAt = kNow;
    run.updatedAt = kNow;
    state.preprocessingRuns = {run};
    LocalExportRecord record;
    // 2 is the asset version the reader accepts; the refusal test below shows 1 and 3 being turned
    // away.
    record.assetSchemaVersion = 2;
    state.exportRecords = {record};
    BatchHandoffDraft draft;
    draft.updatedAt = kNow;
    state.batchHandoffDraft = draft;
    return state;
}

}  // namespace

TEST(ResearchWorkspaceState, NewDocumentAndRoundTrip) {
    const auto fresh = ResearchWorkspaceState::newDocument(kNow);
    EXPECT_EQ(fresh.schemaVersion, 2);
    ASSERT_EQ(fresh.parameterPresets.size(), 1u);
    EXPECT_EQ(fresh.parameterPresets[0].name, "Default Welch 50%");
    EXPECT_EQ(fresh.preprocessingPresets.size(), PreprocessingPreset::builtIn(kNow).size());
    const Json j = json::encode(fresh);
    // Eleven keys here and twelve for the full document: an absent draft is left out, not written
    // as null.
    EXPECT_EQ(j.size(), 11u);
    EXPECT_FALSE(j.contains("batchHandoffDraft"));
    EXPECT_EQ(readResearchWorkspace(j, kNow), fresh);

    const auto full = fullDocument();
    // Going through text as well as the Json tree also covers what serializing and parsing do to
    // numbers and timestamps.
    const Json fullJson = json::parse(json::serialize(json::encode(full)));
    EXPECT_EQ(fullJson.size(), 12u);
    const auto back = readResearchWorkspace(fullJson, kNow);
    EXPECT_EQ(back, full);
    EXPECT_EQ(json::serialize(json::encode(back)), json::serialize(fullJson));
}

TEST(ResearchWorkspaceState, EmptyObjectAndOlderDocuments) {
    // A missing version reads as 1, not as the current 2, and missing preset lists are filled with
    // the same built-ins that a new document gets.
    const auto empty = readResearchWorkspace(Json::object(), kNow);
    EXPECT_EQ(empty.schemaVersion, 1);
    EXPECT_EQ(empty.parameterPresets.size(), 1u);
    EXPECT_EQ(empty.preprocessingPresets.size(), PreprocessingPreset::builtIn(kNow).size());
    EXPECT_TRUE(empty.batchJobs.empty() && empty.analysisRuns.empty() && empty.regionPresets.empty() &&
                empty.preprocessingRuns.empty() && empty.excludedWindows.empty() && empty.projects.empty() &&
                empty.exportRecords.empty() && empty.savedWindows.empty());
    EXPECT_FALSE(empty.batchHandoffDraft);

    // A list that is present but empty stays empty, unlike a missing one, so presets the user
    // removed don't come back on the next read. The null draft reads as absent, and the unknown
    // key is dropped on encoding.
    Json lists = Json::parse(R"({"schemaVersion":1,"parameterPresets":[],"preprocessingPresets":[],
                                  "batchHandoffDraft":null,"somethingNewer":true})");
    const auto kept = readResearchWorkspace(lists, kNow);
    EXPECT_EQ(kept.schemaVersion, 1);
    EXPECT_TRUE(kept.parameterPresets.empty());
    EXPECT_TRUE(kept.preprocessingPresets.empty());
    EXPECT_FALSE(kept.batchHandoffDraft);
    EXPECT_FALSE(json::encode(kept).contains("somethingNewer"));
}

TEST(ResearchWorkspaceState, VersionRefusals) {
    // Zero and negative versions get the same sentence as a version that is too new; 1 and 2 are
    // the versions read successfully in these tests.
    for (int version : {3, 0, -1}) {
        Json j = json::encode(fullDocument());
        j["schemaVersion"] = version;
        expectRefusal(j, "schemaVersion",
                      "Workspace schema is newer than this app; preserve it and update the app.");
    }
    // A version of the wrong JSON type is reported as a type mismatch, not as an unsupported
    // schema.
    Json text = json::encode(fullDocument());
    text["schemaVersion"] = "2";
    try {
        readResearchWorkspace(text, kNow);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.kind(), json::DecodeError::Kind::typeMismatch);
    }

    Json jobs = json::encode(fullDocument());
    // One unsupported job is enough to refuse the whole document, even though job(1) before it is
    // acceptable.
    jobs["batchJobs"] = json::encode(std::vector<BatchHandoffJob>{job(1), job(2)});
    // This value has the wrong type on purpose. The error must still name batchJobs, which shows
    // that job versions are checked before the analysis runs are decoded.
    jobs["analysisRuns"] = "not read";
    expectRefusal(jobs, "batchJobs", "Unsupported Batch job schema; preserve it for a compatible app.");

    for (int version : {1, 3}) {
        Json exports = json::encode(fullDocument());
        exports["exportRecords"][0]["assetSchemaVersion"] = version;
        expectRefusal(exports, "exportRecords",
                      "Unsupported saved asset schema; preserve it for a compatible app.");
    }
    // A record without the version key is accepted, while a record stating 1 is refused, so
    // absence must not be treated as version 1.
    Json legacyExport = json::encode(fullDocument());
    legacyExport["exportRecords"][0].erase("assetSchemaVersion");
    EXPECT_NO_THROW(readResearchWorkspace(legacyExport, kNow));

    Json draft = json::encode(fullDocument());
    draft["batchHandoffDraft"]["schemaVersion"] = "9.0";
    EXPECT_THROW(readResearchWorkspace(draft, kNow), json::DecodeError);
}

TEST(BatchHandoffJob, StrictFormAndStatusTexts) {
    const auto j = job(1);
    const Json encoded = json::encode(j);
    EXPECT_EQ(encoded.size(), 11u);
    EXPECT_EQ(encoded["status"], "partial");
    EXPECT_EQ(json::decode<BatchHandoffJob>(encoded), j);
    // Removes one key at a time from a fresh copy, which shows that each of the eleven keys is
    // required.
    for (auto it = encoded.begin(); it != encoded.end(); ++it) {
        Json missing = encoded;
        missing.erase(it.key());
        EXPECT_THROW(json::decode<BatchHandoffJob>(missing), json::DecodeError) << it.key();
    }
    Json badStatus = encoded;
    badStatus["status"] = "Queued";
    EXPECT_THROW(json::decode<BatchHandoffJob>(badStatus), json::DecodeError);
    // The export record id and the failure text are unset in job(1), so they need a round trip of
    // their own.
    auto finished = j;
    finished.exportRecordId = nevo::testing::fixedId(9);
    finished.failure = "Disk full";
    EXPECT_EQ(json::decode<BatchHandoffJob>(json::encode(finished)), finished);
}
