/*
 * Checks how an export record survives JSON encoding and decoding, and how the outcome of
 * verifying one asset spreads to other records. Two builders supply the data: one fills only the
 * required fields, the other starts from that record and sets the optional ones too. The coding
 * tests encode these records, alter single keys and decode again, while the availability test
 * updates a vector of records in place. The two key sets feed both the contract check and the
 * loops over null and missing keys.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/json/Json.h"
#include "model/research/LocalExportRecord.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

namespace {

const Timestamp kAt = *Timestamp::parse("2025-01-31T09:05:00Z");

LocalExportRecord pending() {
    LocalExportRecord r;
    r.id = *Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    r.title = "Time-domain metrics";
    r.exportType = "Time-Domain Signal Metrics CSV";
    r.localPath = "/tmp/nevoscan-export/metrics.csv";
    r.createdAt = kAt;
    return r;
}

// Builds on pending(), so id, title, exportType and createdAt agree in both. localPath changes
// from an absolute path to a relative one, which matters wherever a test compares the two records.
LocalExportRecord committed() {
    LocalExportRecord r = pending();
    r.recordingId = *Uuid::parse("AAAAAAAA-2222-3333-4444-555555555555");
    r.projectId = *Uuid::parse("BBBBBBBB-2222-3333-4444-555555555555");
    r.provenanceId = *Uuid::parse("CCCCCCCC-2222-3333-4444-555555555555");
    r.localPath = "ResearchExports/6F9619FF-8B86-D011-B42D-00C04FC964FF/metrics.csv";
    r.assetSchemaVersion = 2;
    r.integrity = std::map<std::string, std::string>{{"metrics.csv", std::string(64, 'e')}};
    r.availabilityReason = "Saved asset unavailable: symbolic links are not supported";
    r.batchJobId = *Uuid::parse("DDDDDDDD-2222-3333-4444-555555555555");
    return r;
}

}  // namespace

const std::set<std::string> kRequiredKeys = {"id", "title", "exportType", "localPath", "createdAt"};
const std::set<std::string> kOptionalKeys = {"recordingId",        "projectId", "provenanceId",
                                             "assetSchemaVersion", "integrity", "availabilityReason",
                                             "batchJobId"};

TEST(LocalExportRecordCoding, FullAndMinimalRoundTrips) {
    nevo::testing::expectRecordContract<LocalExportRecord>(
        {.sample = committed(), .required = kRequiredKeys, .optional = kOptionalKeys, .minimal = pending()});
    const Json j = json::encode(committed());
    // The version must be written as a JSON integer, not as text or a floating-point number.
    EXPECT_TRUE(j["assetSchemaVersion"].is_number_integer());
    EXPECT_EQ(j["integrity"]["metrics.csv"], std::string(64, 'e'));

    const Json minimal = json::encode(pending());
    const auto back = json::decode<LocalExportRecord>(minimal);
    EXPECT_EQ(back, pending());
    EXPECT_FALSE(back.assetSchemaVersion);
    EXPECT_FALSE(back.integrity);
    // Encoding the decoded record again must give the same JSON, so the trip neither adds nor
    // drops a key.
    EXPECT_EQ(json::encode(back), minimal);
}

TEST(LocalExportRecordCoding, NullOptionalsReadAbsentAndRequiredKeysFail) {
    Json j = json::encode(committed());
    // The keys stay in the object and hold null, which is not the same input as leaving them out.
    // The expected record is committed() with its optionals reset, not pending(), because
    // localPath still holds the relative path.
    for (const auto& key : kOptionalKeys) j[key] = nullptr;
    EXPECT_EQ(json::decode<LocalExportRecord>(j), [] {
        LocalExportRecord r = committed();
        r.recordingId.reset();
        r.projectId.reset();
        r.provenanceId.reset();
        r.assetSchemaVersion.reset();
        r.integrity.reset();
        r.availabilityReason.reset();
        r.batchJobId.reset();
        return r;
    }());

    for (const auto& key : kRequiredKeys)
        nevo::testing::expectMissingKeyFails<LocalExportRecord>(json::encode(pending()), key);
    // A single record is read whatever its schema; the document decides about the schema.
    Json newer = json::encode(committed());
    newer["assetSchemaVersion"] = 3;
    EXPECT_EQ(json::decode<LocalExportRecord>(newer).assetSchemaVersion, 3);
    // Text is refused even when it spells a number, so "2" is not converted to 2.
    newer["assetSchemaVersion"] = "2";
    EXPECT_THROW(json::decode<LocalExportRecord>(newer), json::DecodeError);
    // Put the version back to a valid integer first, so that the throw below can come only from
    // integrity, now an array instead of an object.
    newer["assetSchemaVersion"] = 2;
    newer["integrity"] = Json::array({"metrics.csv", "abc"});
    EXPECT_THROW(json::decode<LocalExportRecord>(newer), json::DecodeError);
}

TEST(LocalExportRecordCoding, IntegrityComparesAsAMap) {
    LocalExportRecord a = committed();
    LocalExportRecord b = committed();
    a.integrity = std::map<std::string, std::string>{{"a/x.csv", "1"}, {"b.json", "2"}};
    Json j = json::encode(b);
    // The keys go in with b.json first, the reverse of the order used for a, and the decoded
    // record must still equal a.
    j["integrity"] = Json::object();
    j["integrity"]["b.json"] = "2";
    j["integrity"]["a/x.csv"] = "1";
    EXPECT_EQ(json::decode<LocalExportRecord>(j), a);
    b.integrity = std::map<std::string, std::string>{{"a/x.csv", "1"}};
    EXPECT_NE(a, b);
}

// Each variant of first changes one field besides its id, which shows what the match depends on. A
// new id still matches, while a missing schema version or another localPath does not.
TEST(LocalExportRecordAvailability, OutcomeReachesRecordsOfTheSameAsset) {
    LocalExportRecord first = committed();
    first.availabilityReason.reset();
    LocalExportRecord sameAsset = first;
    sameAsset.id = Uuid::random();
    LocalExportRecord otherSchema = first;
    otherSchema.id = Uuid::random();
    otherSchema.assetSchemaVersion.reset();
    LocalExportRecord otherPath = first;
    otherPath.id = Uuid::random();
    otherPath.localPath = "ResearchExports/other/metrics.csv";
    std::vector<LocalExportRecord> records{first, sameAsset, otherSchema, otherPath};

    const std::string failure =
        "Saved asset unavailable: file set or SHA-256 checksum differs from the saved asset";
    // The result counts the matching records, here 2 of 4. first is a separate copy outside the
    // vector, so the effect has to be read from records.
    EXPECT_EQ(applyVerificationOutcome(records, first, failure), 2u);
    EXPECT_EQ(records[0].availabilityReason, failure);
    EXPECT_EQ(records[1].availabilityReason, failure);
    EXPECT_FALSE(records[2].availabilityReason);
    EXPECT_FALSE(records[3].availabilityReason);
    EXPECT_EQ(records[1].localPath, first.localPath);  // nothing else changes

    // An empty outcome clears the reason on the same two records. The other two never had one, so
    // the loop can check all four.
    EXPECT_EQ(applyVerificationOutcome(records, first, std::nullopt), 2u);
    for (const auto& r : records) EXPECT_FALSE(r.availabilityReason);
}
