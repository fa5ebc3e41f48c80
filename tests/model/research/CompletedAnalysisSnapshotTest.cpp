/*
 * Checks the snapshot that holds one finished analysis result of several possible types, and the
 * recipe stored beside it. In JSON a snapshot is an object whose single recognised key names the
 * result type, with the result itself under "_0"; decoding counts those keys first and then reads
 * the typed result. The snapshot also answers questions about whichever result it holds, such as
 * its recording and the channels analysed. The tests cover round trips, malformed case keys and
 * those answers for different result types.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "base/json/Json.h"
#include "model/research/CompletedAnalysisSnapshot.h"
#include "support/RecordingFixture.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

using nevo::testing::roundTrip;

namespace {

const Uuid kRecording = *Uuid::parse("D0D0D0D0-1111-2222-3333-444444444444");

// Adds one row per given index in the given order, repeats included, so callers can test how
// repeated and unsorted channels are reported.
CompletedAnalysisSnapshot spectrum(std::vector<std::int64_t> channels) {
    PowerSpectrumAnalysis a;
    a.recordingId = kRecording;
    for (auto c : channels) {
        PowerSpectrumChannelResult r;
        r.channelIndex = c;
        r.channelLabel = "C" + std::to_string(c);
        a.channelResults.push_back(r);
    }
    return {a};
}

// Expects the refusal given when the number of recognised case keys is not exactly one. Checking
// the message as well as the kind tells it apart from other type mismatches.
void expectCaseKeyError(const Json& j) {
    try {
        json::decode<CompletedAnalysisSnapshot>(j);
        ADD_FAILURE() << j.dump();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.kind(), json::DecodeError::Kind::typeMismatch);
        EXPECT_EQ(e.description(), "Invalid number of keys found, expected one.");
    }
}

}  // namespace

TEST(CompletedAnalysisSnapshot, TypedCasesRoundTripUnderTheirCaseName) {
    const auto s = spectrum({3, 1, 3});
    const Json j = json::encode(s);
    ASSERT_EQ(j.size(), 1u);
    ASSERT_TRUE(j.contains("spectrum"));
    EXPECT_TRUE(j["spectrum"].contains("_0"));
    EXPECT_EQ(roundTrip(s), s);
    // The rows 3, 1, 3 are reported as 1, 3: sorted and without repeats, while the round trip
    // above keeps the three rows as they were.
    EXPECT_EQ(s.analyzedChannelIndexes(), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(s.recordingId(), kRecording);

    TimeDomainAnalysis td;
    td.recordingId = kRecording;
    BandPowerTimelineAnalysis tl;
    tl.recordingId = kRecording;
    AperiodicSpectralSlopeAnalysis ap;
    ap.recordingId = kRecording;
    const std::pair<CompletedAnalysisSnapshot, const char*> cases[] = {
        {{td}, "timeDomain"}, {{tl}, "timeline"}, {{ap}, "aperiodic"}};
    for (const auto& [snapshot, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(snapshot.caseName(), name);
        EXPECT_TRUE(json::encode(snapshot).contains(name));
        EXPECT_EQ(roundTrip(snapshot), snapshot);
        // These results have no channel rows, which gives an empty list and not an error.
        EXPECT_TRUE(snapshot.analyzedChannelIndexes().empty());
    }
    // Both hold little more than the same recording id, so the difference comes from the result
    // type.
    EXPECT_NE(CompletedAnalysisSnapshot{td}, CompletedAnalysisSnapshot{ap});
}

TEST(CompletedAnalysisSnapshot, CaseKeyCounting) {
    const Json spectrumJson = json::encode(spectrum({0}));
    Json two = spectrumJson;
    // Copies the spectrum payload under a second valid case name. The payload does not matter,
    // since two recognised keys are refused before either is read.
    two["timeline"] = spectrumJson["spectrum"];
    expectCaseKeyError(two);
    expectCaseKeyError(Json::object());
    // Case names are matched exactly, so the capital letter leaves no recognised key at all.
    expectCaseKeyError(Json::parse(R"({"Spectrum":{"_0":{}}})"));

    Json aperiodicJson = json::encode(CompletedAnalysisSnapshot{AperiodicSpectralSlopeAnalysis{}});
    // Unknown keys are ignored both beside the case name and beside "_0"; only recognised case
    // names count towards the single key required.
    aperiodicJson["unknownKey"] = 1;
    aperiodicJson["aperiodic"]["other"] = true;
    EXPECT_EQ(json::decode<CompletedAnalysisSnapshot>(aperiodicJson).caseName(), "aperiodic");

    Json noPayload = Json::parse(R"({"timeDomain":{}})");
    try {
        json::decode<CompletedAnalysisSnapshot>(noPayload);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        // Once the case is settled, errors carry the path into it, unlike the key-count error,
        // which belongs to the snapshot object itself.
        EXPECT_EQ(e.pathText(), "timeDomain._0");
    }
}

TEST(CompletedAnalysisSnapshot, SpectrogramAndChannelGroupResultsAreTyped) {
    SpectrogramAnalysis spectrogram;
    spectrogram.recordingId = kRecording;
    for (std::int64_t c : {9, 0}) {
        SpectrogramChannelResult r;
        r.channelIndex = c;
        spectrogram.channelResults.push_back(r);
    }
    RegionalBandPowerAnalysis regional;  // two windows, three groups sharing channel 4
    regional.recordingId = kRecording;
    // Six rows over three distinct channels; channel 4 occurs four times but must be listed once,
    // giving 1, 2, 4.
    for (std::int64_t c : {4, 1, 4, 4, 2, 4}) {
        RegionalBandPowerChannelValue v;
        v.channelIndex = c;
        regional.channelValues.push_back(v);
    }
    const std::tuple<CompletedAnalysisSnapshot, const char*, std::vector<std::int64_t>> cases[] = {
        {{spectrogram}, "spectrogram", {0, 9}}, {{regional}, "regional", {1, 2, 4}}};
    for (const auto& [snapshot, name, indexes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(snapshot.caseName(), name);
        EXPECT_EQ(snapshot.analyzedChannelIndexes(), indexes);
        EXPECT_EQ(snapshot.recordingId(), kRecording);
        EXPECT_EQ(roundTrip(snapshot), snapshot);
        const Json stored = json::encode(snapshot);
        EXPECT_EQ(json::encode(json::decode<CompletedAnalysisSnapshot>(stored)), stored);
    }
    // A stored object that is not the record is refused, not carried.
    EXPECT_THROW(json::decode<CompletedAnalysisSnapshot>(Json::parse(R"({"regional":{"_0":{"x":1}}})")),
                 json::DecodeError);
}

TEST(CompletedAnalysisSnapshot, StoredOverviewObjectReadsTypedAndWritesBackAsStored) {
    // An earlier document kept the overview as the plain object of its fields; it reads into the
    // typed record, answers for its recording and channel rows, and writes back the same bytes.
    RecordingOverviewAnalysis overview;
    overview.recordingId = kRecording;
    // This sum is not exactly 0.3 in binary floating point, so the byte comparison at the end
    // would fail if the number were rounded when written or read.
    overview.frequencies = {0.1 + 0.2};
    RecordingOverviewRow summary;
    // The average row has no channel index and must add nothing to the analysed channels; only the
    // rows for 3 and 1 count, listed as 1, 3.
    summary.id = "average";
    summary.kind = RecordingOverviewRowKind::average;
    RecordingOverviewRow a, b;
    a.id = "c3";
    a.channelIndex = 3;
    b.id = "c1";
    b.channelIndex = 1;
    overview.rows = {summary, a, b};
    Json object;
    toJson(object, overview);
    const std::string stored =
        json::serialize(Json{{"recordingOverview", Json{{"_0", object}}}}, json::Style::pretty);

    CompletedAnalysisSnapshot read;
    fromJson(json::parse(stored), read);
    ASSERT_TRUE(std::holds_alternative<RecordingOverviewAnalysis>(read.result()));
    EXPECT_EQ(std::get<RecordingOverviewAnalysis>(read.result()), overview);
    EXPECT_EQ(read.caseName(), "recordingOverview");
    EXPECT_EQ(read.recordingId(), kRecording);
    EXPECT_EQ(read.analyzedChannelIndexes(), (std::vector<std::int64_t>{1, 3}));
    Json again;
    toJson(again, read);
    EXPECT_EQ(json::serialize(again, json::Style::pretty), stored);

    // An object that is not an overview is refused rather than carried.
    EXPECT_ANY_THROW(fromJson(json::parse(R"({"recordingOverview":{"_0":{"a":"x"}}})"), read));
}

TEST(CompletedAnalysisRecipe, RoundTripsAndReadsAnyVersion) {
    CompletedAnalysisRecipe recipe;
    recipe.recordingSnapshot = nevo::testing::fullRecording();
    recipe.filterSettings = FilterSettings{};
    Json j = json::encode(recipe);
    EXPECT_FALSE(j.contains("preprocessingRunSnapshot"));
    EXPECT_EQ(j["schemaVersion"], 1);
    EXPECT_EQ(roundTrip(recipe), recipe);

    // A version this code does not itself write is accepted and written back unchanged, unlike a
    // batch draft, which refuses versions it does not know.
    j["schemaVersion"] = 5;
    const auto five = json::decode<CompletedAnalysisRecipe>(j);
    EXPECT_EQ(five.schemaVersion, 5);
    EXPECT_EQ(json::encode(five), j);

    PreprocessingRun run;
    run.recordingId = recipe.recordingSnapshot.id;
    run.name = "Cleaned";
    recipe.preprocessingRunSnapshot = run;
    EXPECT_EQ(roundTrip(recipe), recipe);

    // The version is required even though its value is not restricted; the preprocessing run is
    // not in this list because it may be absent.
    for (const char* key : {"schemaVersion", "recordingSnapshot", "filterSettings"}) {
        Json missing = json::encode(recipe);
        missing.erase(key);
        EXPECT_THROW(json::decode<CompletedAnalysisRecipe>(missing), json::DecodeError) << key;
    }
}
