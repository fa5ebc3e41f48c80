/*
 * Checks the saved record of one analysis run: how it is stored as JSON and how its checksum seal
 * is made and verified. The helpers build on each other: a summary-only record is given a
 * snapshot, figure settings and a recipe, and is then sealed, so tests can start from a record
 * that verifies and change one thing. The seal is a SHA-256 digest over a JSON payload drawn from
 * part of the record, so edits inside that part must break verification and edits outside it must
 * not. Verification reports by throwing, and a helper turns the exception into a code that tests
 * can compare.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Sha256.h"
#include "base/json/Json.h"
#include "model/research/AnalysisRunRecord.h"
#include "support/RecordingFixture.h"

using namespace nevo;
using json::Json;
namespace integrity = nevo::completed_snapshot_integrity;

namespace {

const Uuid kRecording = *Uuid::parse("D0D0D0D0-1111-2222-3333-444444444444");

// Holds exactly one channel result, because tests reach into channelResults[0] to change its label
// or plant a NaN.
CompletedAnalysisSnapshot spectrumSnapshot() {
    PowerSpectrumAnalysis a;
    a.recordingId = kRecording;
    PowerSpectrumChannelResult r;
    r.channelIndex = 2;
    r.channelLabel = "Cz";
    a.channelResults.push_back(r);
    return {a};
}

// Leaves the snapshot, its schema version, the figure settings, the checksum and the recipe unset,
// so what it encodes to is just the required keys.
AnalysisRunRecord summaryOnlyRun() {
    AnalysisRunRecord run;
    run.id = *Uuid::parse("AAAAAAAA-1111-2222-3333-444444444444");
    run.recordingId = kRecording;
    run.recordingDisplayLabel = "Sleep study";
    run.recordingAnonymizedId = "SUBJ-001";
    run.analysisModule = ResearchAnalysisKind::powerSpectrum;
    run.title = "Power Spectral Analysis";
    run.summary = "Alpha peak 10.2 Hz";
    run.savedAt = Timestamp::fromUnixSeconds(1738314300);
    run.provenance.id = *Uuid::parse("BBBBBBBB-1111-2222-3333-444444444444");
    run.provenance.appName = "EEG Nevoscan";
    run.provenance.dataSource = AnalysisDataSourceSnapshot::raw();
    run.warnings = {"Short window."};
    return run;
}

// Sealing has to come last, since the digest covers the snapshot, settings and recipe as they
// stand at that moment. Nothing here sets the schema version; seal fills it in on the copy it
// returns.
AnalysisRunRecord fullRun() {
    auto run = summaryOnlyRun();
    run.completedSnapshot = spectrumSnapshot();
    run.completedFigureSettings = std::map<std::string, std::string>{
        {"displayMode", "Absolute"}, {"view", "Full Spectrum Overview"}, {"topographyScale", "shared"}};
    CompletedAnalysisRecipe recipe;
    recipe.recordingSnapshot = nevo::testing::fullRecording();
    run.completedRecipe = recipe;
    return integrity::seal(run);
}

// Runs verify and hands back the code it threw. If nothing is thrown, the recorded failure already
// fails the test, so the code returned at the end is only there to satisfy the return type and
// cannot make a missingSnapshot expectation pass.
integrity::IntegrityError::Code failureOf(const AnalysisRunRecord& run) {
    try {
        integrity::verify(run);
    } catch (const integrity::IntegrityError& e) {
        return e.code();
    }
    ADD_FAILURE() << "verified";
    return integrity::IntegrityError::Code::missingSnapshot;
}

}  // namespace

TEST(AnalysisRunRecord, FullAndSummaryOnlyRoundTrips) {
    const auto run = fullRun();
    ASSERT_TRUE(run.completedSnapshotSHA256);
    EXPECT_EQ(run.snapshotSchemaVersion, 2);
    // A SHA-256 digest is 32 bytes, written as two lower-case hex digits each, which gives 64
    // characters.
    EXPECT_EQ(run.completedSnapshotSHA256->size(), 64u);
    EXPECT_EQ(run.completedSnapshotSHA256->find_first_not_of("0123456789abcdef"), std::string::npos);
    const Json j = json::encode(run);
    // Ten required keys plus the five optional ones that the older record below must leave out.
    EXPECT_EQ(j.size(), 15u);
    EXPECT_EQ(j["analysisModule"], "Power Spectral Analysis");
    const auto back = json::decode<AnalysisRunRecord>(json::parse(json::serialize(j)));
    EXPECT_EQ(back, run);
    EXPECT_NO_THROW(integrity::verify(back));

    const auto older = summaryOnlyRun();
    const Json olderJson = json::encode(older);
    for (const char* key : {"completedSnapshot", "snapshotSchemaVersion", "completedFigureSettings",
                            "completedSnapshotSHA256", "completedRecipe"})
        EXPECT_FALSE(olderJson.contains(key)) << key;
    EXPECT_EQ(olderJson.size(), 10u);
    const auto olderBack = json::decode<AnalysisRunRecord>(olderJson);
    EXPECT_EQ(olderBack, older);
    // With no snapshot there is nothing to seal, so seal returns the record unchanged and adds
    // neither checksum nor version.
    EXPECT_EQ(integrity::seal(older), older);

    // Drops one key at a time from an otherwise valid document, so each failure can only come from
    // that key being required.
    for (const char* key : {"id", "recordingId", "recordingDisplayLabel", "recordingAnonymizedId",
                            "analysisModule", "title", "summary", "savedAt", "provenance", "warnings"}) {
        Json missing = olderJson;
        missing.erase(key);
        EXPECT_THROW(json::decode<AnalysisRunRecord>(missing), json::DecodeError) << key;
    }
    Json badSnapshot = j;
    // Gives the snapshot a second case key. The error path stops at completedSnapshot because the
    // keys are counted before either case is entered.
    badSnapshot["completedSnapshot"]["timeline"] = badSnapshot["completedSnapshot"]["spectrum"];
    try {
        json::decode<AnalysisRunRecord>(badSnapshot);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.pathText(), "completedSnapshot");
        EXPECT_EQ(e.description(), "Invalid number of keys found, expected one.");
    }
}

TEST(AnalysisRunRecord, SealFollowsSealedContentOnly) {
    const auto run = fullRun();
    // One edit to a sealed record. The change is a plain function pointer, so the lambdas in the
    // table cannot capture anything; mismatch says whether the edited field belongs to the sealed
    // payload.
    struct Case {
        const char* name;
        void (*change)(AnalysisRunRecord&);
        bool mismatch;
    };
    const Case cases[] = {
        {"figure setting",
         [](AnalysisRunRecord& r) { (*r.completedFigureSettings)["displayMode"] = "Relative"; }, true},
        {"recipe filter", [](AnalysisRunRecord& r) { r.completedRecipe->filterSettings.highPassHz = 1.5; },
         true},
        {"recipe removed", [](AnalysisRunRecord& r) { r.completedRecipe.reset(); }, true},
        {"snapshot channel",
         [](AnalysisRunRecord& r) {
             std::get<PowerSpectrumAnalysis>(r.completedSnapshot->mutableResult())
                 .channelResults[0]
                 .channelLabel = "Pz";
         },
         true},
        {"schema version", [](AnalysisRunRecord& r) { r.snapshotSchemaVersion = 3; }, true},
        {"title", [](AnalysisRunRecord& r) { r.title = "Other"; }, false},
        {"summary", [](AnalysisRunRecord& r) { r.summary = "Other"; }, false},
        {"warnings", [](AnalysisRunRecord& r) { r.warnings.clear(); }, false},
        {"provenance", [](AnalysisRunRecord& r) { r.provenance.appVersion = "2.0"; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto changed = run;
        c.change(changed);
        // Proves that the edit took effect; without this, a change that did nothing would pass the
        // cases that expect verification to succeed.
        EXPECT_NE(changed, run);
        if (c.mismatch) {
            EXPECT_EQ(failureOf(changed), integrity::IntegrityError::Code::checksumMismatch);
            EXPECT_NE(integrity::checksum(changed), *run.completedSnapshotSHA256);
        } else {
            EXPECT_NO_THROW(integrity::verify(changed));
        }
    }
}

TEST(AnalysisRunRecord, VerificationOutcomesAndDefaultVersion) {
    auto unsealed = fullRun();
    unsealed.completedSnapshotSHA256.reset();
    EXPECT_EQ(failureOf(unsealed), integrity::IntegrityError::Code::legacyUnverified);
    // This record lacks both snapshot and checksum, so the result also fixes the order of the
    // checks: a missing snapshot is reported ahead of a missing checksum.
    EXPECT_EQ(failureOf(summaryOnlyRun()), integrity::IntegrityError::Code::missingSnapshot);
    // The line above has already shown that verify throws for this record, so this block only
    // compares the message text.
    try {
        integrity::verify(summaryOnlyRun());
    } catch (const integrity::IntegrityError& e) {
        EXPECT_STREQ(e.what(), "Legacy summary only: the original numerical result was not saved.");
    }
    EXPECT_STREQ(integrity::IntegrityError(integrity::IntegrityError::Code::legacyUnverified).what(),
                 "Legacy snapshot has no checksum; its integrity has not been verified.");
    EXPECT_STREQ(
        integrity::IntegrityError(integrity::IntegrityError::Code::checksumMismatch).what(),
        "Saved result checksum mismatch. Preserve the file and recover from backup; do not present it as "
        "a verified result.");

    auto noVersion = fullRun();
    noVersion.snapshotSchemaVersion.reset();
    EXPECT_NO_THROW(integrity::verify(noVersion));  // checksummed as version 2

    const Json payload = integrity::payload(fullRun());
    EXPECT_EQ(payload.size(), 4u);
    EXPECT_TRUE(payload.contains("figureSettings"));
    auto bare = fullRun();
    bare.completedFigureSettings.reset();
    bare.completedRecipe.reset();
    // Without settings and recipe, only the snapshot and the schema version remain; absent parts
    // are left out of the payload and so do not affect the digest.
    EXPECT_EQ(integrity::payload(bare).size(), 2u);
}

TEST(AnalysisRunRecord, FigureSettingsInsertionOrderDoesNotMatter) {
    auto a = summaryOnlyRun();
    a.completedSnapshot = spectrumSnapshot();
    a.completedFigureSettings = std::map<std::string, std::string>{};
    // The two records insert the same entries in opposite orders. The map sorts by key, so
    // displayMode comes before view in both, and the serialized bytes and digests agree.
    a.completedFigureSettings->emplace("view", "Band Power Breakdown");
    a.completedFigureSettings->emplace("displayMode", "Absolute");
    auto b = a;
    b.completedFigureSettings = std::map<std::string, std::string>{};
    b.completedFigureSettings->emplace("displayMode", "Absolute");
    b.completedFigureSettings->emplace("view", "Band Power Breakdown");
    EXPECT_EQ(a, b);
    EXPECT_EQ(integrity::checksum(a), integrity::checksum(b));
    EXPECT_EQ(integrity::seal(a), integrity::seal(b));
}

TEST(AnalysisRunRecord, NonFiniteContentCannotBeSealed) {
    auto run = summaryOnlyRun();
    auto snapshot = spectrumSnapshot();
    // JSON has no way to write NaN, and seal has to serialize the payload before hashing it, so it
    // throws instead of producing a checksum.
    std::get<PowerSpectrumAnalysis>(snapshot.mutableResult()).channelResults[0].peakFrequency =
        std::numeric_limits<double>::quiet_NaN();
    run.completedSnapshot = snapshot;
    EXPECT_THROW(integrity::seal(run), json::EncodeError);
}

TEST(AnalysisRunRecord, SealIsTheDigestOfTheCompactSortedPayload) {
    // The sealed bytes: keys sorted at every level, no white space, "/" escaped, no figure
    // settings or recipe when absent; the digest is that of these exact bytes.
    auto run = summaryOnlyRun();
    RecordingOverviewAnalysis overview;
    overview.recordingId = kRecording;
    overview.frequencies = {0.5, 1};
    run.completedSnapshot = CompletedAnalysisSnapshot{overview};
    // The slash in the value is there to exercise the escaping: it must appear as \/ in the hashed
    // bytes.
    run.completedFigureSettings = std::map<std::string, std::string>{{"view", "Alpha/Beta"}};
    Json overviewJson;
    toJson(overviewJson, overview);
    // The envelope is spelled out by hand while the overview's own bytes come from the serializer,
    // so this pins key order, spacing and escaping around the result. The run has no schema
    // version set, yet 2 is written.
    const std::string sealedBytes =
        R"({"completedSnapshot":{"recordingOverview":{"_0":)" +
        json::serialize(overviewJson, json::Style::compact) +
        R"(}},"figureSettings":{"view":"Alpha\/Beta"},"snapshotSchemaVersion":2})";
    const std::string digest = Sha256::hex(sealedBytes);
    EXPECT_EQ(json::serialize(integrity::payload(run), json::Style::compact), sealedBytes);
    EXPECT_EQ(integrity::checksum(run), digest);
    const auto sealed = integrity::seal(run);
    EXPECT_EQ(sealed.completedSnapshotSHA256, digest);
    EXPECT_NO_THROW(integrity::verify(sealed));

    auto forged = sealed;
    // A well-formed digest of the same content, but taken over the indented layout. It must be
    // refused, which shows that the layout is part of the seal: changing the style used for
    // hashing would make records sealed earlier fail to verify.
    forged.completedSnapshotSHA256 =
        Sha256::hex(json::serialize(integrity::payload(run), json::Style::pretty));
    EXPECT_EQ(failureOf(forged), integrity::IntegrityError::Code::checksumMismatch);
}
