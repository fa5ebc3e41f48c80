/*
 * Checks the snapshot that says whether an analysis used the raw recording or a preprocessing run.
 * The tests go from the texts of the kind, through the raw and processed factories, to the JSON
 * form, where a snapshot must survive encoding and decoding unchanged. The run identifier and run
 * name are optional and leave no key behind when absent, whereas the other six keys are required
 * on reading.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/json/Json.h"
#include "model/analysis/AnalysisDataSource.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

using nevo::testing::keysOf;

namespace {

// The identifier is given in lower case on purpose: the tests below expect it back in upper case
// from both id() and the JSON. The name is passed once and fills both the label and the run name.
AnalysisDataSourceSnapshot processedSnapshot() {
    return AnalysisDataSourceSnapshot::processed(
        *Uuid::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"), "Cleaned run", {"Preprocessed", "Filtered"},
        {"Detrend: linear"}, {"Short recording"}, {"recording=SUBJ-1", "badChannels="});
}

}  // namespace

TEST(AnalysisDataSource, KindRawTexts) {
    EXPECT_EQ(toRaw(AnalysisDataSourceKind::raw), "Raw");
    EXPECT_EQ(toRaw(AnalysisDataSourceKind::processed), "Processed");
    AnalysisDataSourceKind kind;
    // Matching is case-sensitive, and decoding from JSON on the next line is just as strict.
    EXPECT_FALSE(fromRaw("raw", kind));
    EXPECT_THROW(json::decode<AnalysisDataSourceKind>(Json("processed")), json::DecodeError);
}

TEST(AnalysisDataSource, RawAndProcessedSnapshots) {
    const auto& raw = AnalysisDataSourceSnapshot::raw();
    // Equal addresses show that raw() hands out one shared object, not a new snapshot per call.
    EXPECT_EQ(&raw, &AnalysisDataSourceSnapshot::raw());
    EXPECT_EQ(raw.kind, AnalysisDataSourceKind::raw);
    EXPECT_EQ(raw.label, "Raw recording");
    EXPECT_EQ(raw.chips, std::vector<std::string>{"Raw"});
    EXPECT_FALSE(raw.preprocessingRunId);
    EXPECT_FALSE(raw.preprocessingRunName);
    EXPECT_TRUE(raw.preprocessingSteps.empty());
    EXPECT_TRUE(raw.preprocessingWarnings.empty());
    EXPECT_EQ(raw.provenanceSummary, std::vector<std::string>{"source=raw"});
    EXPECT_EQ(raw.id(), "raw");

    const auto p = processedSnapshot();
    EXPECT_EQ(p.kind, AnalysisDataSourceKind::processed);
    EXPECT_EQ(p.label, "Cleaned run");
    EXPECT_EQ(p.preprocessingRunName, "Cleaned run");
    EXPECT_EQ(p.id(), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    // Without a run identifier, id() falls back to the fixed text "processed", so two such
    // snapshots share an id even if their contents differ.
    auto withoutRun = p;
    withoutRun.preprocessingRunId.reset();
    EXPECT_EQ(withoutRun.id(), "processed");
    EXPECT_NE(withoutRun, p);
}

TEST(AnalysisDataSource, JsonForm) {
    const Json raw = json::encode(AnalysisDataSourceSnapshot::raw());
    EXPECT_EQ(keysOf(raw), (std::set<std::string>{"kind", "label", "chips", "preprocessingSteps",
                                                  "preprocessingWarnings", "provenanceSummary"}));
    EXPECT_EQ(json::decode<AnalysisDataSourceSnapshot>(raw), AnalysisDataSourceSnapshot::raw());

    const Json p = json::encode(processedSnapshot());
    // The six required keys plus the run identifier and the run name.
    EXPECT_EQ(keysOf(p).size(), 8u);
    EXPECT_EQ(p.at("kind"), "Processed");
    EXPECT_EQ(p.at("preprocessingRunId"), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    EXPECT_EQ(json::decode<AnalysisDataSourceSnapshot>(p), processedSnapshot());
    // Comparing the text as well as the value shows that reading and writing again changes nothing
    // in the output.
    EXPECT_EQ(json::serialize(json::encode(json::decode<AnalysisDataSourceSnapshot>(p))), json::serialize(p));

    // A null run identifier reads as absent and is written without the key.
    Json nulled = p;
    nulled["preprocessingRunId"] = nullptr;
    // The name is removed instead of set to null, so both forms of absence are covered in one
    // read.
    nulled.erase("preprocessingRunName");
    const auto back = json::decode<AnalysisDataSourceSnapshot>(nulled);
    EXPECT_FALSE(back.preprocessingRunId);
    EXPECT_FALSE(back.preprocessingRunName);
    EXPECT_FALSE(json::encode(back).contains("preprocessingRunId"));

    // Each required key is removed in turn from a fresh copy. The error path must be the bare key,
    // since the snapshot is the root of the document here.
    for (const char* key :
         {"kind", "label", "chips", "preprocessingSteps", "preprocessingWarnings", "provenanceSummary"}) {
        Json damaged = p;
        damaged.erase(key);
        try {
            json::decode<AnalysisDataSourceSnapshot>(damaged);
            ADD_FAILURE() << key;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.pathText(), key);
        }
    }
}
