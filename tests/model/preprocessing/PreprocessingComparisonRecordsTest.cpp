/*
 * Checks the JSON form, the identity texts and the equality of the preprocessing comparison
 * records and of the scalp layout and map records. Small helpers build filled-in records; the
 * tests encode them, compare the key sets, remove or change single keys and decode the result
 * again. The record types differ in how strict they are: some refuse a missing key, others fill in
 * a default or derive one from other lists. Every test builds its own values, so they share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "base/json/Json.h"
#include "model/preprocessing/PreprocessingComparisonRecords.h"
#include "model/analysis/ScalpTopographyRecords.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

using nevo::testing::keysOf;
using nevo::testing::roundTrip;

namespace {

// The status is the one part that varies, so a difference in the written record can be put down to
// it.
AnalysisResultValidity validity(std::string status) {
    return {std::move(status), std::nullopt, "research-integrity-2"};
}

// The powers are fixed and not zero, so a 0 after reading shows that writing withheld them. The
// percent is taken as passed in and is not worked out here: going from 4.2 to 3.1 is a fall of
// about 26 percent, yet the tests pass values such as 12.5 and expect them to be carried
// unchanged.
BandPowerChange change(std::optional<AnalysisResultValidity> v, std::optional<double> percent) {
    BandPowerChange c;
    c.channelLabel = "Fz";
    c.band = PowerSpectrumFrequencyBand::alpha;
    c.beforePower = 4.2;
    c.afterPower = 3.1;
    c.percentChange = percent;
    c.channelID = "channel-5";
    c.validity = std::move(v);
    c.unit = "uV²";
    return c;
}

// Mixes points that have their optional members with points that lack them, so one record covers
// both key sets. Both band power changes are of the kind that keeps its numbers when written. One
// with the status "unavailable" would lose its powers and break the round trip of the summary.
PreprocessingComparisonSummary fullSummary() {
    PreprocessingComparisonSummary s;
    s.beforeTracePreview = {{"Fz", 0.0, -12.5, "channel-0", "µV"},
                            {"Fz", 0.5, 3.25, std::nullopt, std::nullopt}};
    s.afterTracePreview = {{"Fz", 0.0, -10.0, "channel-0", "µV"}};
    s.beforePSD = {{"Fz", 10.0, 2.5, "channel-0", "uV²/Hz", "native-hann-fft-psd/2"}};
    s.afterPSD = {{"Fz", 10.0, 1.5, std::nullopt, std::nullopt, std::nullopt}};
    s.bandPowerChanges = {change(validity("valid"), 12.5), change(std::nullopt, std::nullopt)};
    return s;
}

}  // namespace

TEST(PreprocessingComparisonSummary, RoundTripsFullAndEmpty) {
    const auto full = fullSummary();
    EXPECT_EQ(roundTrip(full), full);
    const Json j = json::encode(full);
    EXPECT_EQ(keysOf(j), (std::set<std::string>{"beforeTracePreview", "afterTracePreview", "beforePSD",
                                                "afterPSD", "bandPowerChanges"}));
    EXPECT_EQ(keysOf(j["beforeTracePreview"][0]),
              (std::set<std::string>{"channelLabel", "timeSeconds", "value", "channelID", "unit"}));
    // The second point has neither a channel ID nor a unit. An empty optional leaves its key out,
    // so three keys remain and no null is written.
    EXPECT_EQ(keysOf(j["beforeTracePreview"][1]),
              (std::set<std::string>{"channelLabel", "timeSeconds", "value"}));
    EXPECT_EQ(keysOf(j["beforePSD"][0]), (std::set<std::string>{"channelLabel", "frequencyHz", "power",
                                                                "channelID", "unit", "algorithmVersion"}));

    const PreprocessingComparisonSummary empty;
    // Empty lists are written as [] and not dropped, because a reader refuses a summary that lacks
    // one, as the next test shows for afterPSD. The keys come out in alphabetical order, which
    // lets the whole text be compared at once.
    EXPECT_EQ(
        json::serialize(json::encode(empty), json::Style::compact),
        R"({"afterPSD":[],"afterTracePreview":[],"bandPowerChanges":[],"beforePSD":[],"beforeTracePreview":[]})");
    EXPECT_EQ(roundTrip(empty), empty);
}

TEST(PreprocessingComparisonSummary, RequiredMembersAndNulls) {
    Json j = json::encode(fullSummary());
    // A missing list is an error here and is not read as an empty one.
    j.erase("afterPSD");
    EXPECT_THROW(json::decode<PreprocessingComparisonSummary>(j), json::DecodeError);

    Json point = json::encode(TracePreviewPoint{"Fz", 1.0, 2.0, "channel-1", "µV"});
    // A null for an optional member reads the same as an absent key.
    point["channelID"] = nullptr;
    EXPECT_EQ(json::decode<TracePreviewPoint>(point).channelID, std::nullopt);
    point.erase("value");
    // The exception is caught by hand because its path is checked too: it must name the absent
    // key. ADD_FAILURE covers the case in which decoding returns without throwing.
    try {
        json::decode<TracePreviewPoint>(point);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.pathText(), "value");
    }

    Json badBand = json::encode(change(std::nullopt, std::nullopt));
    // Band names are matched with their case, so one capital letter is enough to refuse the
    // record.
    badBand["band"] = "Alpha";
    EXPECT_THROW(json::decode<BandPowerChange>(badBand), json::DecodeError);
}

// Writing depends on the validity: when one is present and its status is not exactly "valid", both
// powers and the percent are written as null. A record with no validity at all keeps its powers.
// The comparison minds case, so "Valid" is treated like "unavailable".
TEST(BandPowerChange, WritingFollowsValidity) {
    struct Case {
        const char* name;
        std::optional<AnalysisResultValidity> validity;
        std::optional<double> percent;
        bool powersNull;
        // Tells two kinds of missing percent apart. A withheld one is written as a null key, while
        // an empty percent on a record that keeps its powers has no key at all.
        bool hasPercentKey;
        // False where the powers are withheld: 4.2 and 3.1 are not in the JSON, so they come back
        // as 0 and the record differs from the one written.
        bool equalAfterReading;
    };
    const Case cases[] = {
        {"unavailable", validity("unavailable"), std::nullopt, true, true, false},
        {"unavailable with percent", validity("unavailable"), 5.0, true, true, false},
        {"status in other case", validity("Valid"), 12.5, true, true, false},
        {"no validity, no percent", std::nullopt, std::nullopt, false, false, true},
        {"valid with percent", validity("valid"), 12.5, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto value = change(c.validity, c.percent);
        const Json j = json::encode(value);
        EXPECT_EQ(j["beforePower"].is_null(), c.powersNull);
        EXPECT_EQ(j["afterPower"].is_null(), c.powersNull);
        EXPECT_EQ(j.contains("percentChange"), c.hasPercentKey);
        // The key is looked up in these rows alone, since it can be absent in the others, as in
        // the row with no validity and no percent.
        if (c.powersNull) {
            EXPECT_TRUE(j["percentChange"].is_null());
        }
        const auto back = json::decode<BandPowerChange>(j);
        EXPECT_EQ(back == value, c.equalAfterReading);
        if (c.powersNull) {
            EXPECT_EQ(back.beforePower, 0);
            EXPECT_EQ(back.afterPower, 0);
            EXPECT_EQ(back.percentChange, std::nullopt);
        }
    }
}

// Reading powers is more lenient than reading a trace point, where a missing value throws. An
// absent power and a null one both become 0, even under a "valid" status, and the percent beside
// them is still read as 1.0.
TEST(BandPowerChange, MissingPowersReadAsZero) {
    Json j = json::encode(change(validity("valid"), 1.0));
    j.erase("beforePower");
    j["afterPower"] = nullptr;
    const auto back = json::decode<BandPowerChange>(j);
    EXPECT_EQ(back.beforePower, 0);
    EXPECT_EQ(back.afterPower, 0);
    EXPECT_EQ(back.percentChange, 1.0);
}

// An identity is the channel ID, or the label when there is no ID, then a dash and the time or
// frequency. Whole numbers keep one decimal, so 2 gives "channel-5-2.0", while 0.125 is written in
// full. A negative time puts its own minus after the dash, as in "Cz--3.0". A band power change
// ends in the band name instead of a number.
TEST(PreprocessingComparisonIdentities, Table) {
    struct Case {
        std::string id;
        std::string expected;
    };
    const Case cases[] = {
        {TracePreviewPoint{"Cz", 2.0, 0, "channel-5", std::nullopt}.id(), "channel-5-2.0"},
        {TracePreviewPoint{"Cz", 2.0, 0, std::nullopt, std::nullopt}.id(), "Cz-2.0"},
        {TracePreviewPoint{"Cz", 0.125, 0, std::nullopt, std::nullopt}.id(), "Cz-0.125"},
        {TracePreviewPoint{"Cz", -3.0, 0, std::nullopt, std::nullopt}.id(), "Cz--3.0"},
        {PSDPreviewPoint{"Cz", 10.5, 0, "montage-1", std::nullopt, std::nullopt}.id(), "montage-1-10.5"},
        {PSDPreviewPoint{"Cz", 0.0, 0, std::nullopt, std::nullopt, std::nullopt}.id(), "Cz-0.0"},
        {change(std::nullopt, std::nullopt).id(), "channel-5-alpha"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.id, c.expected);
    auto noKey = change(std::nullopt, std::nullopt);
    // With the ID gone the label takes its place, so the same change gets a different identity.
    noKey.channelID.reset();
    EXPECT_EQ(noKey.id(), "Fz-alpha");
}

TEST(PreprocessingComparisonEquality, UnitsAndNaN) {
    PSDPreviewPoint a{"Fz", 10, 1, std::nullopt, std::nullopt, std::nullopt};
    PSDPreviewPoint b = a;
    // The two points now differ in the unit alone, which must be enough to make them unequal.
    b.unit = "uV²/Hz";
    EXPECT_NE(a, b);
    TracePreviewPoint nan{"Fz", 0, std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt};
    // Members are compared as plain numbers, so a point holding NaN is not even equal to itself.
    EXPECT_NE(nan, nan);
    TracePreviewPoint zero{"Fz", 0.0, 0, std::nullopt, std::nullopt};
    TracePreviewPoint negZero{"Fz", -0.0, 0, std::nullopt, std::nullopt};
    // For the same reason 0.0 and -0.0 count as equal, although their bits differ.
    EXPECT_EQ(zero, negZero);
    PreprocessingComparisonSummary s;
    s.beforeTracePreview = {nan};
    // JSON has no way to write NaN, so encoding throws instead of putting some other value in its
    // place.
    EXPECT_THROW(json::encode(s), json::EncodeError);
}

// ---- scalp layout and maps -------------------------------------------------------------------

namespace {

// The second and third members are the same for every point, so points differ by label, value and
// index alone.
ScalpTopographyValue point(std::string label, double value, std::optional<std::int64_t> index) {
    return {std::move(label), 0.25, -0.5, value, index};
}

// One point has a channel index and the other has none, so a round trip of the map covers both
// forms. The source text becomes the first part of the map's identity: "Raw" gives "Raw-alpha".
ScalpBandPowerTopomap bandMap(std::string source) {
    ScalpBandPowerTopomap m;
    m.band = PowerSpectrumFrequencyBand::alpha;
    m.dataSourceLabel = std::move(source);
    m.unit = "µV²";
    m.interpolationMethod = "electrode-point power map; no spatial interpolation";
    m.recognizedLabels = {"Fz", "Cz"};
    m.skippedLabels = {"X1"};
    m.points = {point("Fz", 3.5, 0), point("Cz", 1.25, std::nullopt)};
    m.warnings = {"Some channel labels were not recognized."};
    return m;
}

}  // namespace

// Reading accepts an object with no keys and fills in defaults, while writing puts out all eight
// keys. A record read from a sparse object therefore grows when it is saved again, but it still
// compares equal after that.
TEST(ScalpLayoutRecognitionResult, EmptyObjectReadsDefaultsAndWritesAllKeys) {
    const auto value = json::decode<ScalpLayoutRecognitionResult>(Json::object());
    EXPECT_TRUE(value.recognizedPositions.empty());
    EXPECT_TRUE(value.skippedLabels.empty());
    EXPECT_TRUE(value.warnings.empty());
    // Asserted, not just expected, because the next checks take the first, third and last entries
    // and would reach outside a shorter list.
    ASSERT_EQ(value.normalizationRuleSummary.size(), 5u);
    EXPECT_EQ(value.normalizationRuleSummary.front(),
              "Trim leading/trailing whitespace and compare case-insensitively.");
    EXPECT_EQ(
        value.normalizationRuleSummary[2],
        "Split on spaces, dashes, underscores, slashes, and dots when a single scalp electrode token is "
        "separable.");
    EXPECT_EQ(value.normalizationRuleSummary.back(),
              "Recognize only explicit 10-20 / 10-10 scalp electrode labels; ambiguous or unknown labels are "
              "skipped with warnings.");
    EXPECT_EQ(keysOf(json::encode(value)),
              (std::set<std::string>{"recognizedPositions", "unknownLabels", "skippedLabels",
                                     "ambiguousLabels", "recognizedLabelExamples", "skippedLabelExamples",
                                     "normalizationRuleSummary", "warnings"}));
    EXPECT_EQ(roundTrip(value), value);
}

// Covers lists that are worked out when their key is absent. Skipped labels become the unknown
// labels followed by the ambiguous ones, here X1 and then F3-F4, and the two example lists take
// the first entries of the full lists.
TEST(ScalpLayoutRecognitionResult, DerivedDefaults) {
    Json j = Json::object();
    j["unknownLabels"] = {"X1"};
    j["ambiguousLabels"] = {"F3-F4"};
    auto value = json::decode<ScalpLayoutRecognitionResult>(j);
    EXPECT_EQ(value.skippedLabels, (std::vector<std::string>{"X1", "F3-F4"}));
    EXPECT_EQ(value.skippedLabelExamples, value.skippedLabels);

    Json many = Json::object();
    std::vector<ScalpElectrodePosition> positions;
    std::vector<std::string> skipped;
    // Twelve entries are more than the eight an example list holds, so E8 to E11 and S8 to S11
    // must not show up in the examples.
    for (int i = 0; i < 12; ++i) {
        positions.push_back({"E" + std::to_string(i), 0.1 * i, -0.1 * i, "10-10", true});
        skipped.push_back("S" + std::to_string(i));
    }
    many["recognizedPositions"] = json::encode(positions);
    many["skippedLabels"] = skipped;
    // Would end up among the skipped labels if that list were derived; since the key is present, U
    // must stay out of it.
    many["unknownLabels"] = {"U"};
    value = json::decode<ScalpLayoutRecognitionResult>(many);
    EXPECT_EQ(value.recognizedLabelExamples,
              (std::vector<std::string>{"E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7"}));
    EXPECT_EQ(value.skippedLabels, skipped);  // a present list is taken unchanged
    EXPECT_EQ(value.skippedLabelExamples, (std::vector<std::string>(skipped.begin(), skipped.begin() + 8)));

    // A present but empty list is kept empty and is not filled again from the positions. A null,
    // in contrast, brings back the default just as an absent key does.
    many["recognizedLabelExamples"] = Json::array();
    many["normalizationRuleSummary"] = nullptr;
    value = json::decode<ScalpLayoutRecognitionResult>(many);
    EXPECT_TRUE(value.recognizedLabelExamples.empty());
    EXPECT_EQ(value.normalizationRuleSummary, scalpNormalizationRuleSummary());

    // Being lenient about absent keys does not extend to types: a bare text where a list belongs
    // still throws.
    many["warnings"] = "one warning";
    EXPECT_THROW(json::decode<ScalpLayoutRecognitionResult>(many), json::DecodeError);
}

TEST(ScalpElectrodePosition, AllKeysRequired) {
    const ScalpElectrodePosition p{"Fpz", 0, 1, "placed", true};
    EXPECT_EQ(roundTrip(p), p);
    EXPECT_EQ(p.id(), "Fpz");
    // Unlike the layout result above, a position has no defaults, so each of its five keys is
    // removed in turn and must be missed.
    for (const char* key : {"label", "x", "y", "system", "isRecognized"}) {
        Json j = json::encode(p);
        j.erase(key);
        EXPECT_THROW(json::decode<ScalpElectrodePosition>(j), json::DecodeError) << key;
    }
}

TEST(ScalpTopographyValue, ChannelIndexOptionalAndIdentity) {
    const auto legacy = point("Cz", 2.0, std::nullopt);
    EXPECT_FALSE(json::encode(legacy).contains("channelIndex"));
    EXPECT_EQ(roundTrip(legacy), legacy);
    // Without an index the identity falls back to the label behind "legacy-", which keeps it apart
    // from the numbered form.
    EXPECT_EQ(legacy.id(), "legacy-Cz");
    // Index 0 is a real channel. The choice rests on whether an index is present, not on whether
    // it is nonzero.
    EXPECT_EQ(point("Cz", 2.0, 0).id(), "channel-0");
    EXPECT_EQ(point("Cz", 2.0, 12).id(), "channel-12");
    const auto indexed = point("Cz", 2.0, 12);
    EXPECT_EQ(roundTrip(indexed), indexed);
}

TEST(ScalpBandPowerMaps, RoundTripsIdentitiesAndOptionalMaps) {
    const auto raw = bandMap("Raw");
    EXPECT_EQ(roundTrip(raw), raw);
    EXPECT_EQ(raw.id(), "Raw-alpha");
    EXPECT_EQ(keysOf(json::encode(raw)),
              (std::set<std::string>{"band", "dataSourceLabel", "unit", "interpolationMethod",
                                     "recognizedLabels", "skippedLabels", "points", "warnings"}));
    Json missing = json::encode(raw);
    // Even the list of warnings is required in a map, whereas the layout result reads a missing
    // one as empty.
    missing.erase("warnings");
    EXPECT_THROW(json::decode<ScalpBandPowerTopomap>(missing), json::DecodeError);

    // Starts with the raw map alone. The two empty maps leave no keys behind, and the round trip
    // is repeated below once they are filled.
    ScalpBandPowerPairedTopomap paired{
        PowerSpectrumFrequencyBand::alpha, raw, std::nullopt, std::nullopt, {"source=raw"}};
    EXPECT_EQ(paired.id(), "alpha-paired");
    EXPECT_EQ(keysOf(json::encode(paired)), (std::set<std::string>{"band", "rawMap", "provenanceSummary"}));
    EXPECT_EQ(roundTrip(paired), paired);
    paired.processedMap = bandMap("Processed");
    paired.differenceMap = bandMap("Difference");
    EXPECT_EQ(roundTrip(paired), paired);
}

// One NaN among the points is enough to make a map differ from its own copy, so inequality does
// not prove that the data changed.
TEST(ScalpBandPowerMaps, NaNMakesMapsUnequal) {
    auto a = bandMap("Raw");
    a.points[0].value = std::numeric_limits<double>::quiet_NaN();
    const auto b = a;
    EXPECT_NE(a, b);
}

TEST(PreprocessingSampleCache, AllKeysRequired) {
    // The numbers fit together: 10 seconds at 256 Hz make 2560 samples per trace, and two labels
    // go with a trace count of 2. The test itself compares them just as stored values.
    const PreprocessingSampleCache cache{12.5, 10, {"Fz", "Cz"}, "256 Hz", 2, 2560};
    EXPECT_EQ(roundTrip(cache), cache);
    for (const char* key : {"startTime", "duration", "channelLabels", "sampleRateSummary", "cachedTraceCount",
                            "sampleCountPerTrace"}) {
        Json j = json::encode(cache);
        j.erase(key);
        EXPECT_THROW(json::decode<PreprocessingSampleCache>(j), json::DecodeError) << key;
    }
}
