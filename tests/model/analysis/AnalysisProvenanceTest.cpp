/*
 * Checks how the provenance record of an analysis is written to JSON and read back. Two builders
 * supply the data: one sets just the required fields, the other adds the optional ones on top, and
 * the tests compare the two by their keys. Reading is not a plain mirror of writing, because a
 * missing data source becomes the raw snapshot and a missing identifier becomes a new one. Apart
 * from that, required keys and value types are enforced, while the values themselves are mostly
 * taken as they are.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/json/Json.h"
#include "model/analysis/AnalysisProvenance.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

using nevo::testing::keysOf;

namespace {

const Timestamp kAt = *Timestamp::parse("2025-01-31T09:05:00Z");

// Leaves the optional fields unset and the excluded windows empty. The empty list is still
// written, as its key is a required one.
AnalysisProvenance minimalProvenance() {
    AnalysisProvenance p;
    p.id = *Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    p.appName = "EEG Nevoscan";
    p.appVersion = "1.4.0";
    p.recordingAnonymizedId = "ANON-0001";
    p.originalHeadersState = "Original headers replaced by anonymised metadata";
    p.selectedChannels = {"Fp1", "Cz"};
    p.analysisModule = ResearchAnalysisKind::timeDomain;
    p.startTime = 12.5;
    p.duration = 300;
    p.sampleRateSummary = "256 Hz";
    p.montageReferenceState = "Referential";
    p.filterDownsampleState = "No display filter";
    p.algorithm = "Welch PSD";
    p.welchSegmentLength = "4 s";
    p.overlap = "50%";
    p.windowTaper = "Hann";
    p.fftLength = "1024";
    p.frequencyResolution = "0.25 Hz";
    p.bandDefinitions = {"Delta 1-4 Hz", "Alpha 8-13 Hz"};
    p.infraslowWarning = "Infraslow power needs DC-coupled recordings.";
    p.dspImplementationVersion = "dsp-1";
    p.disclaimer = "For research and education only.";
    p.createdAt = kAt;
    return p;
}

// Fills every field named in kOptionalKeys and adds one excluded window. A new optional field
// should be set here and listed there, and the key counts in the tests adjusted.
AnalysisProvenance fullProvenance() {
    AnalysisProvenance p = minimalProvenance();
    ExcludedAnalysisWindow w;
    w.id = *Uuid::parse("11111111-2222-3333-4444-555555555555");
    w.recordingId = *Uuid::parse("AAAAAAAA-2222-3333-4444-555555555555");
    w.title = "Movement";
    w.note = "";
    w.startTime = 30;
    w.duration = 2.5;
    w.createdAt = kAt;
    w.updatedAt = kAt;
    p.excludedWindows = {w};
    p.parameterPresetId = *Uuid::parse("BBBBBBBB-2222-3333-4444-555555555555");
    p.parameterPresetName = "Default Welch 50%";
    p.validationSummaryHash = std::string(64, 'a');
    // One hour before kAt, which the round-trip test expects as 08:05 in the JSON.
    p.validationSummaryTimestamp = kAt.addingSeconds(-3600);
    const Uuid run = *Uuid::parse("CCCCCCCC-2222-3333-4444-555555555555");
    p.dataSource = AnalysisDataSourceSnapshot::processed(run, "Cleaned", {"Processed"}, {"Detrend: Linear"},
                                                         {"Short run"}, {"source=processed"});
    // The run is recorded twice, inside the data source and in these separate fields. Both use the
    // same values here, and the record stores them under separate keys.
    p.preprocessingRunId = run;
    p.preprocessingRunName = "Cleaned";
    p.preprocessingSteps = std::vector<std::string>{"Detrend: Linear"};
    p.preprocessingWarnings = std::vector<std::string>{"Short run"};
    return p;
}

// These nine keys are the whole difference between the two records: 33 in full, 24 without them.
const std::set<std::string> kOptionalKeys{
    "parameterPresetId",          "parameterPresetName", "validationSummaryHash",
    "validationSummaryTimestamp", "dataSource",          "preprocessingRunId",
    "preprocessingRunName",       "preprocessingSteps",  "preprocessingWarnings"};

}  // namespace

TEST(AnalysisProvenanceRecord, FullRecordRoundTripsWithAllThirtyThreeKeys) {
    const AnalysisProvenance p = fullProvenance();
    const Json j = json::encode(p);
    EXPECT_EQ(keysOf(j).size(), 33u);
    for (const auto& key : kOptionalKeys) EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["analysisModule"], "Time-Domain Signal Metrics");
    EXPECT_EQ(j["validationSummaryTimestamp"], "2025-01-31T08:05:00Z");
    EXPECT_EQ(json::decode<AnalysisProvenance>(j), p);
    // This second round trip goes through serialized text, so it also covers number formatting and
    // string escaping, which the in-memory one above skips.
    EXPECT_EQ(json::decode<AnalysisProvenance>(json::parse(json::serialize(j))), p);
}

TEST(AnalysisProvenanceRecord, AbsentOptionalsAreLeftOutAndNullReadsAbsent) {
    AnalysisProvenance p = minimalProvenance();
    const Json j = json::encode(p);
    EXPECT_EQ(keysOf(j).size(), 24u);
    for (const auto& key : kOptionalKeys) EXPECT_FALSE(j.contains(key)) << key;

    // Read back, the record holds the raw snapshot although it was written without one.
    const auto back = json::decode<AnalysisProvenance>(j);
    // ASSERT stops the test here, because the following lines dereference the optional.
    ASSERT_TRUE(back.dataSource);
    EXPECT_EQ(*back.dataSource, AnalysisDataSourceSnapshot::raw());
    EXPECT_EQ(back.dataSource->label, "Raw recording");
    EXPECT_EQ(back.dataSource->provenanceSummary, std::vector<std::string>{"source=raw"});
    const Json again = json::encode(back);
    // The snapshot filled in on reading is written like a stored one, so reading and saving an
    // older record adds a dataSource key to it.
    EXPECT_TRUE(again.contains("dataSource"));
    EXPECT_EQ(again["dataSource"]["kind"], "Raw");

    Json withNulls = json::encode(fullProvenance());
    // Starts from the full record, so every null replaces a real value. A null data source also
    // reads as the raw snapshot, while the others read as absent.
    for (const auto& key : kOptionalKeys) withNulls[key] = nullptr;
    const auto fromNulls = json::decode<AnalysisProvenance>(withNulls);
    EXPECT_FALSE(fromNulls.parameterPresetName);
    EXPECT_FALSE(fromNulls.preprocessingSteps);
    EXPECT_EQ(fromNulls.dataSource, AnalysisDataSourceSnapshot::raw());
    EXPECT_FALSE(json::encode(fromNulls).contains("parameterPresetName"));
}

TEST(AnalysisProvenanceRecord, MissingIdGetsAFreshIdentifierEachRead) {
    Json j = json::encode(minimalProvenance());
    j.erase("id");
    const auto a = json::decode<AnalysisProvenance>(j);
    const auto b = json::decode<AnalysisProvenance>(j);
    // Two reads of the same text are two different records. The new identifier becomes lasting
    // only once the decoded record is written again, as the check on the encoded id shows.
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a, b);
    EXPECT_EQ(json::encode(a)["id"], a.id.text());
    j["id"] = nullptr;
    // Null counts as missing for the identifier too, so this read draws another new one.
    EXPECT_NE(json::decode<AnalysisProvenance>(j).id, a.id);
    // A stored identifier is kept, whatever its letter case.
    j["id"] = "6f9619ff-8b86-d011-b42d-00c04fc964ff";
    EXPECT_EQ(json::decode<AnalysisProvenance>(j).id, minimalProvenance().id);
}

TEST(AnalysisProvenanceRecord, RequiredKeysAndWrongTypesFail) {
    const Json good = json::encode(fullProvenance());
    // A sample of the required keys. The kind must be keyMissing, which separates an absent key
    // from one holding a bad value.
    for (const char* key : {"appName", "excludedWindows", "dspImplementationVersion", "disclaimer",
                            "createdAt", "analysisModule", "startTime", "bandDefinitions"}) {
        Json j = good;
        j.erase(key);
        try {
            json::decode<AnalysisProvenance>(j);
            ADD_FAILURE() << key;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.kind(), json::DecodeError::Kind::keyMissing) << key;
            EXPECT_EQ(e.pathText(), key);
        }
    }
    Json wrong = good;
    // Text that looks like a number is not converted.
    wrong["duration"] = "300";
    EXPECT_THROW(json::decode<AnalysisProvenance>(wrong), json::DecodeError);
    wrong = good;
    // The data source may be null or absent, but a value that is present has to have the right
    // shape.
    wrong["dataSource"] = Json::array();
    EXPECT_THROW(json::decode<AnalysisProvenance>(wrong), json::DecodeError);
    wrong = good;
    wrong["excludedWindows"][0].erase("title");
    try {
        json::decode<AnalysisProvenance>(wrong);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        // An error inside a nested record carries the full path from the root, including the list
        // index.
        EXPECT_EQ(e.pathText(), "excludedWindows[0].title");
    }
}

// A negative start, a zero duration, an empty channel list and an empty application name are all
// written, and the record reads back. The unknown key is ignored, so a record with additional keys
// still reads.
TEST(AnalysisProvenanceRecord, NothingBeyondTheKeysIsChecked) {
    AnalysisProvenance p = minimalProvenance();
    p.startTime = -5;
    p.duration = 0;
    p.selectedChannels.clear();
    p.appName.clear();
    Json j = json::encode(p);
    j["somethingNewer"] = 1;
    EXPECT_EQ(json::decode<AnalysisProvenance>(j).startTime, -5);
    p.duration = std::nan("");
    // JSON has no notation for NaN, so this is refused on writing.
    EXPECT_THROW(json::encode(p), json::EncodeError);
}
