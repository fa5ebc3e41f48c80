/*
 * Checks the records that describe a batch handoff: the draft request, its window definitions, the
 * produced items, the preflight result and the manifest, along with the planner that cuts a
 * recording into segments. Window definitions and items are strict and refuse a document that
 * lacks a required key, while drafts and manifests fill absent keys with defaults but still refuse
 * present keys of the wrong type. The helpers supply valid records, which tests encode and then
 * damage one key at a time. Decoding also computes values, such as a draft's review flag and a
 * manifest's counts, so reading a document can give more than was stored in it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/json/Json.h"
#include "model/research/BatchHandoffRecords.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

using nevo::testing::keysOf;

namespace {

// The parse results here are dereferenced without a check, so these literals must stay well
// formed.
const Timestamp kAt = *Timestamp::parse("2025-01-31T09:05:00Z");
const Uuid kRecA = *Uuid::parse("AAAAAAAA-2222-3333-4444-555555555555");
const Uuid kRecB = *Uuid::parse("BBBBBBBB-2222-3333-4444-555555555555");
const Uuid kRun = *Uuid::parse("CCCCCCCC-2222-3333-4444-555555555555");

// Sets no optional field, and uses a fixed id so that two calls compare equal. The eight fields
// left unset are the ones the strict round-trip test fills in.
BatchHandoffWindowDefinition definition() {
    BatchHandoffWindowDefinition d;
    d.id = *Uuid::parse("DDDDDDDD-2222-3333-4444-555555555555");
    d.recordingId = kRecA;
    d.recordingAnonymizedId = "ANON-A";
    d.windowId = "segment-1";
    d.windowLabel = "Segment 1";
    d.startSeconds = 0;
    d.durationSeconds = 30;
    d.selectedChannels = {"Fp1", "Cz"};
    d.status = BatchHandoffItemStatus::warning;
    d.warnings = {"Shorter final tail segment; direct comparability may be reduced."};
    return d;
}

// Takes a fresh random id on each call, so two items made with the same status are not equal; a
// test that compares after decoding has to keep the item it encoded.
BatchResearchHandoffItem item(BatchHandoffItemStatus status) {
    BatchResearchHandoffItem i;
    i.id = Uuid::random();
    i.recordingId = kRecA;
    i.recordingAnonymizedId = "ANON-A";
    i.windowId = "segment-1";
    i.windowLabel = "Segment 1";
    i.windowStartSeconds = 30;
    i.windowDurationSeconds = 30;
    i.selectedChannels = {"Cz"};
    i.status = status;
    return i;
}

// Returns the error as path and description in one string, so a test can compare both at once. A
// successful decode gives "no failure", which matches no expected error and reads clearly in the
// test output. Exceptions other than DecodeError pass through.
std::string expectDecodeFailure(const Json& j) {
    try {
        json::decode<BatchHandoffDraft>(j);
    } catch (const json::DecodeError& e) {
        return e.pathText() + ": " + e.description();
    }
    return "no failure";
}

}  // namespace

TEST(BatchHandoffEnums, RawValuesAndOrder) {
    const char* windowModes[] = {"Fixed window for all recordings",
                                 "Per-recording windows",
                                 "Full recording segments",
                                 "Reviewed windows",
                                 "Saved Windows",
                                 "Manual window list"};
    // Compares by position, so the order of the list is fixed along with the spelling. A mode
    // added to the list needs an entry in this array and a higher loop bound to be covered.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(toRaw(kAllBatchHandoffWindowModes[i]), windowModes[i]);
    const char* sources[] = {"Raw", "Latest preprocessing run", "Specific preprocessing run"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(toRaw(kAllBatchHandoffSourceModes[i]), sources[i]);
    const char* channels[] = {"Common channels", "Per-recording selection", "Visible / selected channels"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(toRaw(kAllBatchHandoffChannelModes[i]), channels[i]);
    EXPECT_EQ(toRaw(BatchHandoffItemStatus::cancelled), "cancelled");
    EXPECT_EQ(toRaw(BatchHandoffIssueSeverity::blocked), "blocked");

    BatchHandoffWindowMode w{};
    // Differs from the stored "Saved Windows" only in the case of one letter; matching is exact,
    // and fromRaw reports the miss by returning false while json::decode throws.
    EXPECT_FALSE(fromRaw("Saved windows", w));
    BatchHandoffSourceMode s{};
    EXPECT_FALSE(fromRaw("raw", s));
    EXPECT_THROW(json::decode<BatchHandoffSourceMode>(Json("raw")), json::DecodeError);
}

TEST(BatchHandoffRecordsCoding, StrictRecordsRoundTrip) {
    BatchHandoffWindowDefinition full = definition();
    full.bundleRelativePath = "bundles/ANON-A/segment-1";
    full.manifestRelativePath = "bundles/ANON-A/segment-1/metadata/manifest.json";
    full.checksum = std::string(64, 'f');
    full.savedWindowId = Uuid::random();
    full.preprocessingRunId = kRun;
    full.preprocessingRunName = "Cleaned";
    full.exclusionDisposition = "No overlap";
    full.selectedChannelIndexes = std::vector<std::int64_t>{0, 3};
    const Json fj = json::encode(full);
    // Thirteen required keys plus the eight optional fields set above.
    EXPECT_EQ(fj.size(), 21u);
    EXPECT_EQ(json::decode<BatchHandoffWindowDefinition>(json::parse(json::serialize(fj))), full);
    const Json mj = json::encode(definition());
    EXPECT_EQ(mj.size(), 13u);
    EXPECT_EQ(json::decode<BatchHandoffWindowDefinition>(mj), definition());
    // Walks the intact document and erases from a copy, so the iterator stays valid while each of
    // the thirteen keys is shown to be required.
    for (auto it = mj.begin(); it != mj.end(); ++it) {
        Json missing = mj;
        missing.erase(it.key());
        EXPECT_THROW(json::decode<BatchHandoffWindowDefinition>(missing), json::DecodeError) << it.key();
    }

    BatchResearchHandoffItem i = item(BatchHandoffItemStatus::generated);
    i.selectedChannelIndexes = std::vector<std::int64_t>{3};
    i.checksum = "abc";
    const Json ij = json::encode(i);
    // Compares the whole key set, so it shows both that the two optional fields set above are
    // written and that the unset ones, such as the bundle path, leave no key behind.
    EXPECT_EQ(keysOf(ij),
              (std::set<std::string>{"id", "recordingId", "recordingAnonymizedId", "windowId", "windowLabel",
                                     "windowStartSeconds", "windowDurationSeconds", "sourceMode",
                                     "channelMode", "selectedChannels", "selectedChannelIndexes", "status",
                                     "warnings", "checksum"}));
    EXPECT_EQ(json::decode<BatchResearchHandoffItem>(ij), i);
    Json noStart = ij;
    noStart.erase("windowStartSeconds");
    EXPECT_THROW(json::decode<BatchResearchHandoffItem>(noStart), json::DecodeError);

    BatchHandoffPreflightResult preflight{kAt, 3, 1, 1, {}};
    preflight.issues.push_back({Uuid::random(), BatchHandoffIssueSeverity::blocked, kRecB, std::string("w1"),
                                "Recording has no preprocessing run."});
    // Concerns no single recording or window. Its two empty fields are left out, so three of the
    // five fields are written.
    preflight.issues.push_back({Uuid::random(), BatchHandoffIssueSeverity::warning, std::nullopt,
                                std::nullopt, "Channels differ between recordings."});
    const Json pj = json::encode(preflight);
    EXPECT_EQ(pj["issues"][1].size(), 3u);
    EXPECT_EQ(json::decode<BatchHandoffPreflightResult>(pj), preflight);
    Json noIssues = pj;
    noIssues.erase("issues");
    EXPECT_THROW(json::decode<BatchHandoffPreflightResult>(noIssues), json::DecodeError);
}

TEST(BatchHandoffDraftCoding, EmptyObjectReadsDefaults) {
    // Absent keys take the defaults meant for old documents, which are not always those of a new
    // draft: the version reads as 1.0 here, while a newly made draft writes 1.2. The time falls
    // back to a fixed date in year 1 and not to the current time, so reading the same document
    // twice gives the same value.
    const auto d = json::decode<BatchHandoffDraft>(Json::object());
    EXPECT_EQ(d.schemaVersion, "1.0");
    EXPECT_EQ(d.outputMode, "package");
    EXPECT_TRUE(d.selectedRecordingIds.empty());
    EXPECT_EQ(d.windowMode, BatchHandoffWindowMode::fixed);
    EXPECT_EQ(d.segmentLengthSeconds, 30);
    EXPECT_EQ(d.overlapPercent, 0);
    EXPECT_EQ(d.sourceMode, BatchHandoffSourceMode::raw);
    EXPECT_EQ(d.channelMode, BatchHandoffChannelMode::visibleSelectedChannels);
    EXPECT_FALSE(d.perRecordingChannelIndexes);
    EXPECT_TRUE(d.skipExcludedWindows);
    EXPECT_TRUE(d.includePSD);
    EXPECT_EQ(d.updatedAt.text(), "0001-01-01T00:00:00Z");
    EXPECT_FALSE(d.needsReview);
}

TEST(BatchHandoffDraftCoding, FullRoundTripWithIdentifierMaps) {
    BatchHandoffDraft d;
    d.outputMode = "ultimatePackage";
    d.selectedRecordingIds = {kRecA, kRecB};
    d.windowMode = BatchHandoffWindowMode::fullRecordingSegments;
    d.windowDefinitions = {definition()};
    d.segmentLengthSeconds = 60;
    d.overlapPercent = 25;
    d.sourceMode = BatchHandoffSourceMode::specificPreparedRun;
    // Both selected recordings need a run here. If one were missing, decoding would raise
    // needsReview, which this draft does not set.
    d.specificPreprocessingRunIds = {{kRecA, kRun}, {kRecB, kRun}};
    d.channelMode = BatchHandoffChannelMode::perRecordingSelection;
    d.perRecordingChannelLabels = {{kRecA, {"Cz"}}};
    d.perRecordingChannelIndexes = std::map<Uuid, std::vector<std::int64_t>>{{kRecA, {3}}};
    d.skipExcludedWindows = false;
    d.includePSD = false;
    d.updatedAt = kAt;
    const Json j = json::encode(d);
    EXPECT_EQ(j.size(), 16u);
    // A map keyed by identifiers is stored as a flat array that alternates key and value, not as a
    // JSON object, so two entries take four elements.
    EXPECT_EQ(j["specificPreprocessingRunIds"].size(), 4u);
    EXPECT_EQ(j["perRecordingChannelLabels"], Json::array({kRecA.text(), Json::array({"Cz"})}));
    EXPECT_EQ(json::decode<BatchHandoffDraft>(json::parse(json::serialize(j))), d);

    BatchHandoffDraft minimal;
    minimal.updatedAt = kAt;
    const Json mj = json::encode(minimal);
    // One key fewer than the full draft: the channel index map is optional and is omitted when
    // unset, whereas the other maps and lists are written even when empty.
    EXPECT_EQ(mj.size(), 15u);
    EXPECT_FALSE(mj.contains("perRecordingChannelIndexes"));
    EXPECT_EQ(mj["schemaVersion"], "1.2");
    EXPECT_EQ(json::decode<BatchHandoffDraft>(mj), minimal);

    Json odd = j;
    // A key with no value after it. The alternating layout needs an even number of elements, so an
    // odd array is refused and the last key is not silently dropped.
    odd["specificPreprocessingRunIds"] = Json::array({kRecA.text()});
    EXPECT_THROW(json::decode<BatchHandoffDraft>(odd), json::DecodeError);
}

TEST(BatchHandoffDraftCoding, VersionRefusals) {
    const std::string refused =
        "schemaVersion: Unsupported Batch request schema; preserve it for a compatible app.";
    // Versions are compared as exact text, not as numbers: "1.20" is refused although it equals
    // 1.2 numerically, and so is a later minor version such as "1.3".
    for (const char* version : {"1.3", "2", "", "1.20", "v1.2"}) {
        Json j = Json::object();
        j["schemaVersion"] = version;
        EXPECT_EQ(expectDecodeFailure(j), refused) << version;
    }
    for (const char* version : {"1.0", "1.1", "1.2"}) {
        Json j = Json::object();
        j["schemaVersion"] = version;
        // The version that was read is kept as it is; decoding does not raise an older draft to
        // the current one.
        EXPECT_EQ(json::decode<BatchHandoffDraft>(j).schemaVersion, version);
    }
    Json number = Json::object();
    // A numeric 1.2 fails on its type before its value is looked at, so the error is a type
    // mismatch and not the unsupported-version message.
    number["schemaVersion"] = 1.2;
    try {
        json::decode<BatchHandoffDraft>(number);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.kind(), json::DecodeError::Kind::typeMismatch);
    }
    // The version is checked before any later key.
    Json both = Json::object();
    both["schemaVersion"] = "9.9";
    both["windowMode"] = "nonsense";
    EXPECT_EQ(expectDecodeFailure(both), refused);
}

TEST(BatchHandoffDraftCoding, ReviewFlag) {
    const auto review = [](Json j) { return json::decode<BatchHandoffDraft>(j).needsReview; };
    Json reviewed = Json::object();
    // This window mode forces the flag on, overriding the stored false, and encoding the draft
    // again writes true.
    reviewed["windowMode"] = "Reviewed windows";
    reviewed["needsReview"] = false;
    EXPECT_TRUE(review(reviewed));
    EXPECT_TRUE(json::encode(json::decode<BatchHandoffDraft>(reviewed))["needsReview"]);

    // A stored true is kept even though nothing else in the document calls for a review.
    Json stored = Json::object();
    stored["needsReview"] = true;
    EXPECT_TRUE(review(stored));

    // In the specific-run mode, each selected recording needs its own entry in the run map. With A
    // and B selected and only A mapped, the flag is raised; mapping both clears it, and removing
    // the map raises it again.
    Json specific = Json::object();
    specific["sourceMode"] = "Specific preprocessing run";
    specific["selectedRecordingIds"] = Json::array({kRecA.text(), kRecB.text()});
    specific["specificPreprocessingRunIds"] = Json::array({kRecA.text(), kRun.text()});
    EXPECT_TRUE(review(specific));
    specific["specificPreprocessingRunIds"] =
        Json::array({kRecA.text(), kRun.text(), kRecB.text(), kRun.text()});
    EXPECT_FALSE(review(specific));
    specific.erase("specificPreprocessingRunIds");
    EXPECT_TRUE(review(specific));
    // With no recordings selected there is none that lacks a run, so the missing map does not
    // matter.
    specific["selectedRecordingIds"] = Json::array();
    EXPECT_FALSE(review(specific));
    specific["selectedRecordingIds"] = Json::array({kRecA.text()});
    // The rule applies to the specific-run mode alone: here a recording is selected without a
    // mapped run, and the flag stays down.
    specific["sourceMode"] = "Latest preprocessing run";
    EXPECT_FALSE(review(specific));
}

TEST(BatchManifestCoding, DefaultsAndDerivedCounts) {
    Json j = Json::object();
    j["items"] = Json::array({json::encode(item(BatchHandoffItemStatus::generated)),
                              json::encode(item(BatchHandoffItemStatus::skipped)),
                              json::encode(item(BatchHandoffItemStatus::skipped)),
                              json::encode(item(BatchHandoffItemStatus::failed))});
    const auto m = json::decode<BatchResearchHandoffManifest>(j);
    // The document stores no counts, so they are worked out from the four items: four estimated,
    // two skipped, one failed and none cancelled. The generated count is not derived and reads as
    // 0 even though one item has that status.
    EXPECT_EQ(m.estimatedChildBundleCount, 4);
    EXPECT_EQ(m.skippedChildBundleCount, 2);
    EXPECT_EQ(m.failedChildBundleCount, 1);
    EXPECT_EQ(m.cancelledChildBundleCount, 0);
    EXPECT_EQ(m.generatedChildBundleCount, 0);
    EXPECT_EQ(m.product, "EEG Nevoscan");
    EXPECT_EQ(m.schemaVersion, "1.0");
    EXPECT_EQ(m.exportType, "Research Handoff Package");
    EXPECT_EQ(m.packageKind, "legacy-batch-package");
    EXPECT_EQ(m.nonClinicalDisclaimer, "Research/education only.");
    EXPECT_EQ(m.createdAt.text(), "0001-01-01T00:00:00Z");
    // An absent preflight becomes an empty one that takes over the manifest's own creation time.
    EXPECT_EQ(m.preflight, (BatchHandoffPreflightResult{m.createdAt, 0, 0, 0, {}}));
    EXPECT_TRUE(m.includePSD);
    EXPECT_EQ(m.outputFolder, "");

    Json dated = Json::object();
    dated["createdAt"] = kAt.text();
    // A stored count wins over the derived one: 9 is kept although the document has no items,
    // which would otherwise give 0.
    dated["estimatedChildBundleCount"] = 9;
    const auto d = json::decode<BatchResearchHandoffManifest>(dated);
    EXPECT_EQ(d.preflight.createdAt, kAt);
    EXPECT_EQ(d.estimatedChildBundleCount, 9);
    // An absent id is replaced by a new one on each read, so decoding the same document twice
    // gives manifests that differ.
    EXPECT_NE(json::decode<BatchResearchHandoffManifest>(dated).id, d.id);
}

TEST(BatchManifestCoding, WrittenKeysAndReadOnlyKeys) {
    BatchResearchHandoffManifest m;
    m.schemaVersion = "1.1";
    m.createdAt = kAt;
    m.windowMode = BatchHandoffWindowMode::savedWindows;
    m.items = {item(BatchHandoffItemStatus::generated)};
    m.generatedChildBundleCount = 1;
    m.estimatedChildBundleCount = 1;
    m.preflight = {kAt, 1, 0, 0, {}};
    m.analysisModule = ResearchAnalysisKind::powerSpectrum;
    m.parameterPresetName = "Default Welch 50%";
    m.outputFolder = "Batch 2025-01-31";
    const Json j = json::encode(m);
    EXPECT_EQ(j.size(), 22u);
    // These three fields are read when present but not written, so a value held in them is lost
    // once the manifest is encoded.
    for (const char* key : {"analysisModule", "parameterPresetName", "outputFolder"})
        EXPECT_FALSE(j.contains(key));
    EXPECT_EQ(j["windowMode"], "Saved Windows");

    Json withExtras = j;
    withExtras["analysisModule"] = "Power Spectral Analysis";
    withExtras["parameterPresetName"] = "Default Welch 50%";
    withExtras["outputFolder"] = "Batch 2025-01-31";
    EXPECT_EQ(json::decode<BatchResearchHandoffManifest>(json::parse(json::serialize(withExtras))), m);
    // What should remain of the manifest after writing and reading it: the same record with the
    // three read-only fields cleared.
    BatchResearchHandoffManifest written = m;
    written.analysisModule.reset();
    written.parameterPresetName.reset();
    written.outputFolder.clear();
    EXPECT_EQ(json::decode<BatchResearchHandoffManifest>(j), written);

    Json badStatus = j;
    badStatus["items"][0]["status"] = "Generated";
    EXPECT_THROW(json::decode<BatchResearchHandoffManifest>(badStatus), json::DecodeError);
}

TEST(PlannedBatchSegments, Planning) {
    using S = PlannedBatchSegment;
    // Arguments are duration, segment length and overlap in percent; each result holds a number
    // counted from 1, start, length and a flag for a short tail. With 65 seconds cut into 30, the
    // starts are 0, 30 and 60, and the last segment has only 5 seconds left, so it is flagged.
    EXPECT_EQ(S::plan(65, 30, 0), (std::vector<S>{{1, 0, 30, false}, {2, 30, 30, false}, {3, 60, 5, true}}));
    // Half overlap moves the start by 15 seconds. The segment at 30 already ends at 60, so
    // planning stops there and no shortened one is added at 45.
    EXPECT_EQ(S::plan(60, 30, 50),
              (std::vector<S>{{1, 0, 30, false}, {2, 15, 30, false}, {3, 30, 30, false}}));
    EXPECT_EQ(S::plan(60, 30, 0), (std::vector<S>{{1, 0, 30, false}, {2, 30, 30, false}}));
    // A recording shorter than one segment still gives a single segment, cut to its length and
    // flagged as short.
    EXPECT_EQ(S::plan(10, 30, 0), (std::vector<S>{{1, 0, 10, true}}));
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Input that cannot be planned gives an empty list, not an error. An overlap of 100 percent
    // would leave a step of zero and never advance, and an infinite duration would never be used
    // up. Half a microsecond also gives nothing, so the smallest usable duration lies above zero.
    for (const auto& [d, l, p] : std::vector<std::tuple<double, double, double>>{{60, 30, 100},
                                                                                 {60, 0, 0},
                                                                                 {0, 30, 0},
                                                                                 {60, 30, -1},
                                                                                 {nan, 30, 0},
                                                                                 {60, nan, 0},
                                                                                 {60, 30, nan},
                                                                                 {0.0000005, 30, 0},
                                                                                 {inf, 30, 0},
                                                                                 {60, -5, 0}})
        EXPECT_TRUE(S::plan(d, l, p).empty()) << d << " " << l << " " << p;
}

TEST(BatchHandoffDraftTest, RemovingRecordingForgetsItEverywhereAndKeepsTheRestInOrder) {
    const Uuid gone = *Uuid::parse("00000000-0000-4000-8000-00000000000A");
    const Uuid a = *Uuid::parse("00000000-0000-4000-8000-00000000000B");
    const Uuid b = *Uuid::parse("00000000-0000-4000-8000-00000000000C");
    BatchHandoffDraft draft;
    draft.updatedAt = Timestamp::fromUnixSeconds(100);
    // The removed recording appears twice, here and among the windows below, and between others,
    // so the test catches a removal that stops at the first match or disturbs the order.
    draft.selectedRecordingIds = {a, gone, b, gone};
    for (const Uuid& r : {gone, a, gone, b}) {
        BatchHandoffWindowDefinition w;
        w.id = Uuid::random();
        w.recordingId = r;
        draft.windowDefinitions.push_back(w);
    }
    draft.specificPreprocessingRunIds = {{gone, a}, {a, b}};
    draft.perRecordingChannelLabels = {{gone, {"Fp1"}}, {b, {"O2"}}};
    draft.perRecordingChannelIndexes = std::map<Uuid, std::vector<std::int64_t>>{{gone, {1}}};

    // Returns a changed copy stamped with the given time and leaves the draft it is called on
    // alone.
    const BatchHandoffDraft after = draft.removingRecording(gone, Timestamp::fromUnixSeconds(200));
    EXPECT_EQ(after.selectedRecordingIds, (std::vector<Uuid>{a, b}));
    ASSERT_EQ(after.windowDefinitions.size(), 2u);
    EXPECT_EQ(after.windowDefinitions[0].recordingId, a);
    EXPECT_EQ(after.windowDefinitions[1].recordingId, b);
    EXPECT_EQ(after.specificPreprocessingRunIds, (std::map<Uuid, Uuid>{{a, b}}));
    EXPECT_EQ(after.perRecordingChannelLabels.count(gone), 0u);
    ASSERT_TRUE(after.perRecordingChannelIndexes);  // stays present, now empty
    EXPECT_TRUE(after.perRecordingChannelIndexes->empty());
    EXPECT_EQ(after.updatedAt, Timestamp::fromUnixSeconds(200));
    EXPECT_EQ(draft.selectedRecordingIds.size(), 4u);  // the original is untouched

    // The recording is already gone, so the contents stay the same, but the time is still updated.
    const BatchHandoffDraft unrelated = after.removingRecording(gone, Timestamp::fromUnixSeconds(300));
    EXPECT_EQ(unrelated.updatedAt, Timestamp::fromUnixSeconds(300));
    EXPECT_EQ(unrelated.selectedRecordingIds, after.selectedRecordingIds);
    BatchHandoffDraft noIndexes = draft;
    noIndexes.perRecordingChannelIndexes.reset();
    // An unset index map stays unset and does not turn into an empty one.
    EXPECT_FALSE(noIndexes.removingRecording(gone).perRecordingChannelIndexes);
}

// A present key of the wrong type, a document that is no object, or an item lacking a required key
// makes the whole manifest unreadable; an empty object reads the first-case defaults except the
// channel mode.
TEST(BatchManifestCoding, WrongTypesRefuseTheWholeDocument) {
    const auto m = json::decode<BatchResearchHandoffManifest>(Json::object());
    EXPECT_EQ(m.windowMode, BatchHandoffWindowMode::fixed);
    EXPECT_EQ(m.sourceMode, BatchHandoffSourceMode::raw);
    EXPECT_EQ(m.channelMode, BatchHandoffChannelMode::visibleSelectedChannels);
    EXPECT_EQ(json::encode(m)["channelMode"], "Visible / selected channels");

    EXPECT_THROW(json::decode<BatchResearchHandoffManifest>(Json::array()), json::DecodeError);
    // Each entry is put alone into an otherwise empty document, which would decode without it. Two
    // of them fail on content, not on JSON type: "Saved windows" is text but not an exact mode
    // name, and an empty preflight object lacks its required keys.
    const std::pair<const char*, Json> wrong[] = {
        {"includePSD", Json("true")},           {"selectedRecordingsCount", Json("2")},
        {"comparabilityWarnings", Json("one")}, {"createdAt", Json("yesterday")},
        {"windowMode", Json("Saved windows")},  {"items", Json::object()},
        {"preflight", Json::object()},
    };
    for (const auto& [key, value] : wrong) {
        Json j = Json::object();
        j[key] = value;
        EXPECT_THROW(json::decode<BatchResearchHandoffManifest>(j), json::DecodeError) << key;
    }
    Json j = Json::object();
    Json lacking = json::encode(item(BatchHandoffItemStatus::skipped));
    lacking.erase("windowId");
    j["items"] = Json::array({lacking});
    EXPECT_THROW(json::decode<BatchResearchHandoffManifest>(j), json::DecodeError);

    // A skipped window's item has neither checksum nor bundle path, and reads back so.
    j["items"] = Json::array({json::encode(item(BatchHandoffItemStatus::skipped))});
    const auto read = json::decode<BatchResearchHandoffManifest>(json::parse(json::serialize(j)));
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_FALSE(read.items[0].checksum);
    EXPECT_FALSE(read.items[0].bundleRelativePath);
    EXPECT_EQ(read.skippedChildBundleCount, 1);
}
