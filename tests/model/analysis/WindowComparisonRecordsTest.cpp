/*
 * Pins the JSON form and ids of window comparisons, exploratory statistics results and paired
 * observation designs, together with the arithmetic and warnings behind a comparison. Two builders
 * supply minimal valid records, which the tests extend or alter. Checks usually go from the
 * encoded key set or key count to equality after a round trip, and then to damaged copies of that
 * JSON, which decoding must refuse. The raw metric texts matter twice, because they are stored in
 * the JSON and also form part of a comparison's id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "base/json/Json.h"
#include "model/analysis/PairedObservationDesign.h"
#include "support/RecordingFixture.h"
#include "model/analysis/WindowComparisonRecords.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;
using nevo::testing::fixedId;

using nevo::testing::keysOf;
using nevo::testing::roundTrip;

namespace {

// The computed value, the warning and the IDs stay unset, so encoding this gives just the eight
// required keys. The ratio 4 / 2 is not worked out here; a test that needs it sets value itself.
WindowComparisonResult comparison() {
    WindowComparisonResult r;
    r.comparisonLabel = "Window B vs Window A";
    r.baselineWindowLabel = "Window A";
    r.comparisonWindowLabel = "Window B";
    r.regionName = "Frontal";
    r.band = PowerSpectrumFrequencyBand::alpha;
    r.metric = WindowComparisonMetric::ratio;
    r.baselineValue = 2;
    r.comparisonValue = 4;
    return r;
}

// Fills the seven members that decoding insists on and leaves the optional ones empty. A newly
// required member has to be filled here as well.
ExploratoryStatsResult requiredOnly() {
    ExploratoryStatsResult r;
    r.regionName = "Frontal";
    r.band = PowerSpectrumFrequencyBand::theta;
    r.windowALabel = "Rest";
    r.windowBLabel = "Task";
    r.sampleSize = 12;
    r.pairedAssumption = "External summaries paired by unique subject ID; lab archive";
    r.correctionMethod = std::string(kPairedSubjectCorrectionMethod);
    return r;
}

}  // namespace

TEST(WindowComparisonMetric, RawTextsAreExact) {
    const std::pair<WindowComparisonMetric, const char*> table[] = {
        {WindowComparisonMetric::difference, "B - A"},
        {WindowComparisonMetric::ratio, "B / A"},
        {WindowComparisonMetric::decibel, "dB change"},
        {WindowComparisonMetric::percent, "Percent change"},
    };
    // Each text is checked from toRaw, as the encoded metric, and by reading it back. Changing one
    // would make stored documents unreadable and alter the ids that embed it.
    for (const auto& [metric, raw] : table) {
        EXPECT_EQ(toRaw(metric), raw);
        WindowComparisonResult r = comparison();
        r.metric = metric;
        const Json j = json::encode(r);
        EXPECT_EQ(j["metric"], raw);
        EXPECT_EQ(roundTrip(r).metric, metric);
    }
    // Near misses in spacing and case, the enumerator name and an empty text must all fail, so
    // matching neither trims nor folds case. Inside a document the same text raises dataCorrupted
    // with the path metric instead of falling back to a default metric.
    for (const char* wrong : {"B-A", "b - a", "dB Change", "percent", ""}) {
        WindowComparisonMetric m{};
        EXPECT_FALSE(fromRaw(wrong, m)) << wrong;
        Json j = json::encode(comparison());
        j["metric"] = wrong;
        try {
            json::decode<WindowComparisonResult>(j);
            ADD_FAILURE() << wrong;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.kind(), json::DecodeError::Kind::dataCorrupted);
            EXPECT_EQ(e.pathText(), "metric");
        }
    }
}

TEST(WindowComparisonOutcome, MetricValuesAndWarnings) {
    using M = WindowComparisonMetric;
    const std::string ratioWarn(kRatioBaselineNearZeroWarning), dbWarn(kDecibelNotPositiveWarning),
        pctWarn(kPercentBaselineNearZeroWarning), invalid(kComparisonUnavailableWarning);
    EXPECT_EQ(ratioWarn, "Baseline value is too close to zero for ratio.");
    EXPECT_EQ(dbWarn, "Both values must be positive for dB change.");
    EXPECT_EQ(pctWarn, "Baseline value is too close to zero for percent change.");
    EXPECT_EQ(invalid, "Comparison unavailable: one or both band results are invalid.");

    // Slot i in both arrays belongs to kAllWindowComparisonMetrics[i], in the order difference,
    // ratio, decibel, percent. Reordering that list means reordering each row. An empty slot
    // expects no value or no warning.
    struct Case {
        double a, b;
        bool usable;
        std::optional<double> values[4];
        std::optional<std::string> warnings[4];
    };
    // A baseline near zero blocks ratio and percent, while dB needs both sides above zero. So
    // 1e-13 to 1 still has a dB value, whereas -1 to 2 has none but gives ratio 2 / -1 = -2 and
    // percent 3 / -1 * 100 = -300. Only an unusable input blocks the difference, and it gives all
    // four metrics the same warning whatever the numbers.
    const Case cases[] = {
        {0, 5, true, {5, {}, {}, {}}, {{}, ratioWarn, dbWarn, pctWarn}},
        {2, 4, true, {2, 2, 10 * std::log10(2.0), 100}, {}},
        {-1, 2, true, {3, -2, {}, -300}, {{}, {}, dbWarn, {}}},
        {1e-13, 1, true, {1 - 1e-13, {}, 10 * std::log10(1 / 1e-13), {}}, {{}, ratioWarn, {}, pctWarn}},
        {4, 0, true, {-4, 0, {}, -100}, {{}, {}, dbWarn, {}}},
        {2, 4, false, {}, {invalid, invalid, invalid, invalid}},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < 4; ++i) {
            const auto out = windowComparisonOutcome(kAllWindowComparisonMetrics[i], c.a, c.b, c.usable);
            EXPECT_EQ(out.warning, c.warnings[i])
                << c.a << " " << c.b << " " << toRaw(kAllWindowComparisonMetrics[i]);
            // A mismatch has to end the test here, because the comparison below dereferences the
            // expected value, which would be empty if only the outcome held one.
            ASSERT_EQ(out.value.has_value(), c.values[i].has_value()) << c.a << " " << c.b << " " << i;
            if (out.value) {
                EXPECT_DOUBLE_EQ(*out.value, *c.values[i]);
            }
        }
    }
    EXPECT_NEAR(*windowComparisonOutcome(M::decibel, 2, 4, true).value, 3.0103, 1e-4);
}

TEST(WindowComparisonResult, JsonAndIdentity) {
    WindowComparisonResult r = comparison();
    const Json bare = json::encode(r);
    EXPECT_EQ(keysOf(bare),
              (std::set<std::string>{"comparisonLabel", "baselineWindowLabel", "comparisonWindowLabel",
                                     "regionName", "band", "metric", "baselineValue", "comparisonValue"}));
    EXPECT_EQ(bare["band"], "alpha");
    EXPECT_EQ(roundTrip(r), r);
    EXPECT_EQ(r.id(), "Window A-Window B-B / A-Frontal-alpha");

    r.value = 2;
    r.warning = "w";
    r.baselineWindowID = fixedId(1);
    r.comparisonWindowID = fixedId(2);
    r.regionID = fixedId(3);
    // Eight required keys plus the five just set. Empty optionals are left out of the JSON, which
    // is why bare had only eight.
    EXPECT_EQ(json::encode(r).size(), 13u);
    EXPECT_EQ(roundTrip(r), r);
    // Each ID takes the place of its label once set, so the labels no longer affect the id. The
    // order stays baseline, comparison, metric text, region, band; value and warning take no part.
    EXPECT_EQ(r.id(), fixedId(1).text() + "-" + fixedId(2).text() + "-B / A-" + fixedId(3).text() + "-alpha");

    for (const char* key : {"comparisonLabel", "baselineWindowLabel", "comparisonWindowLabel", "regionName",
                            "band", "metric", "baselineValue", "comparisonValue"}) {
        Json broken = bare;
        broken.erase(key);
        EXPECT_THROW(json::decode<WindowComparisonResult>(broken), json::DecodeError) << key;
    }
    Json unknownBand = bare;
    unknownBand["band"] = "Alpha";
    EXPECT_THROW(json::decode<WindowComparisonResult>(unknownBand), json::DecodeError);

    WindowComparisonResult nan = comparison();
    nan.value = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal to itself, so a record holding one differs even from itself and cannot be
    // checked by round-trip equality. JSON has no NaN either, so producing the text has to throw.
    EXPECT_NE(nan, nan);
    EXPECT_THROW(json::serialize(json::encode(nan)), json::EncodeError);
}

TEST(ExploratoryStatsResult, RequiredMembersOnlyAndOlderDocuments) {
    const ExploratoryStatsResult r = requiredOnly();
    const Json j = json::encode(r);
    EXPECT_EQ(keysOf(j), (std::set<std::string>{"regionName", "band", "windowALabel", "windowBLabel",
                                                "sampleSize", "pairedAssumption", "correctionMethod"}));
    EXPECT_EQ(roundTrip(r), r);

    // An older result with the approximate p-value and without the later fields.
    Json older = j;
    // Two known optional keys and one unknown key. The unknown one is ignored on reading and is
    // gone after encoding again, so rewriting a document drops its extra keys.
    older["wilcoxonApproxP"] = 0.031;
    older["permutationP"] = 0.04;
    older["extra"] = true;
    const auto read = json::decode<ExploratoryStatsResult>(older);
    EXPECT_EQ(read.wilcoxonApproxP, 0.031);
    // Absent optional keys read as empty, not as a default such as two-sided, so a reader can tell
    // that the document never stated them.
    EXPECT_FALSE(read.method);
    EXPECT_FALSE(read.alternative);
    EXPECT_FALSE(read.randomSeed);
    EXPECT_FALSE(read.wilcoxonSignAssignments);
    EXPECT_FALSE(read.permutationSignAssignments);
    EXPECT_FALSE(json::encode(read).contains("extra"));

    for (const char* key : {"regionName", "band", "windowALabel", "windowBLabel", "sampleSize",
                            "pairedAssumption", "correctionMethod"}) {
        Json broken = j;
        broken.erase(key);
        try {
            json::decode<ExploratoryStatsResult>(broken);
            ADD_FAILURE() << key;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.kind(), json::DecodeError::Kind::keyMissing);
            EXPECT_EQ(e.pathText(), key);
        }
    }
}

TEST(ExploratoryStatsResult, EveryFieldRoundTripsAndTheSeedKeepsAllSixtyFourBits) {
    ExploratoryStatsResult r = requiredOnly();
    r.wilcoxonApproxP = 0.5;
    r.permutationP = 0.0123;
    r.bootstrapCILow = -1.25;
    r.bootstrapCIHigh = 3.5;
    r.windowAID = fixedId(1);
    r.windowBID = fixedId(2);
    r.regionID = fixedId(3);
    r.wilcoxonP = 0.0215;
    r.method = "Exact conditional Wilcoxon signed ranks; exact paired mean sign-flip";
    r.unavailableReason = "none";
    r.observationUnit = "independent paired subject";
    r.alternative = "two-sided";
    r.zeroPolicy = std::string(kPairedZeroPolicy);
    r.tiePolicy = std::string(kPairedTiePolicy);
    r.resamplingCount = 9999;
    // The largest 64-bit value exposes a detour through double, which has 53 significant bits and
    // would round 18446744073709551615 up to 18446744073709551616. A signed 64-bit integer could
    // not hold it at all.
    r.randomSeed = std::numeric_limits<std::uint64_t>::max();
    r.ciMethod = "Paired percentile bootstrap of mean difference; 95%; linear quantiles";
    r.algorithmVersion = "paired-inference-2";
    r.inferenceDesignID = fixedId(4);
    r.wilcoxonSignAssignments = 4096;
    r.permutationSignAssignments = 4096;
    r.bootstrapReplicates = 9999;
    const Json j = json::encode(r);
    // Seven required keys plus the 22 optional ones set above. A new optional field must be set
    // here too, or this test does not cover it.
    EXPECT_EQ(j.size(), 29u);
    const std::string text = json::serialize(j);
    EXPECT_NE(text.find("\"randomSeed\": 18446744073709551615"), std::string::npos) << text;
    EXPECT_EQ(roundTrip(r), r);
    EXPECT_EQ(roundTrip(r).randomSeed, std::numeric_limits<std::uint64_t>::max());

    Json negative = j;
    // A negative seed must be refused, not wrapped: -1 converted to 64 unsigned bits would become
    // the maximum used above. Likewise 1.5 must not be cut to 1.
    negative["randomSeed"] = -1;
    EXPECT_THROW(json::decode<ExploratoryStatsResult>(negative), json::DecodeError);
    Json fraction = j;
    fraction["randomSeed"] = 1.5;
    EXPECT_THROW(json::decode<ExploratoryStatsResult>(fraction), json::DecodeError);

    EXPECT_EQ(r.id(), fixedId(3).text() + "-theta-" + fixedId(1).text() + "-" + fixedId(2).text() + "-" +
                          fixedId(4).text());
}

TEST(ExploratoryStatsResult, ChannelDescription) {
    // Region and window A come without an ID and window B with one, so the id mixes labels and an
    // ID. It ends in channel-description where the fully filled result has its design ID.
    const auto d =
        ExploratoryStatsResult::channelDescription("Frontal", std::nullopt, PowerSpectrumFrequencyBand::beta,
                                                   "Rest", std::nullopt, "Task", fixedId(2), 7);
    EXPECT_EQ(d.id(), "Frontal-beta-Rest-" + fixedId(2).text() + "-channel-description");
    EXPECT_EQ(d.sampleSize, 7);
    EXPECT_EQ(d.pairedAssumption, "Paired by stable channel index; channels are not independent subjects");
    EXPECT_EQ(d.correctionMethod, "None; no subject-level inference provided");
    EXPECT_EQ(d.method, "unavailable");
    EXPECT_EQ(d.unavailableReason,
              "Independent paired observations and sign exchangeability have not been "
              "established. Channels are not independent subjects.");
    EXPECT_EQ(d.observationUnit, "channel within one recording");
    EXPECT_EQ(d.alternative, "two-sided");
    EXPECT_EQ(d.zeroPolicy, "Wilcox: discard exact zero differences for signed ranks");
    EXPECT_EQ(d.tiePolicy,
              "Average absolute ranks; enumerate or sample signs conditional on observed tied ranks");
    EXPECT_EQ(d.resamplingCount, 0);
    EXPECT_EQ(d.randomSeed, 4539719u);
    EXPECT_EQ(d.ciMethod, "Unavailable: channel independence not established");
    EXPECT_EQ(d.algorithmVersion, "paired-inference-2");
    // This asks whether an optional holds anything, so even a stored p-value of 0 would fail.
    EXPECT_FALSE(d.wilcoxonP || d.permutationP || d.bootstrapCILow || d.bootstrapCIHigh || d.wilcoxonApproxP);
    EXPECT_FALSE(d.inferenceDesignID || d.wilcoxonSignAssignments || d.permutationSignAssignments ||
                 d.bootstrapReplicates);
    EXPECT_EQ(roundTrip(d), d);
}

TEST(PairedObservationDesign, JsonWithEveryKeyRequired) {
    PairedObservationDesign d;
    d.id = fixedId(1);
    d.baselineWindowID = fixedId(2);
    d.comparisonWindowID = fixedId(3);
    d.regionID = fixedId(4);
    d.band = PowerSpectrumFrequencyBand::gamma;
    d.measurementUnit = "uV^2";
    d.sourceDescription = " lab archive / cohort 2 ";
    d.observationUnit = "independent paired subject";
    d.independentSubjectsConfirmed = true;
    d.signExchangeabilityConfirmed = false;
    d.observations = {{"S01", 1.5, 2.25}, {"S02", 0, 3}};
    d.seed = std::numeric_limits<std::uint64_t>::max() - 1;
    d.bootstrapResamples = 9999;
    d.schemaVersion = 1;
    const Json j = json::encode(d);
    EXPECT_EQ(j.size(), 14u);
    EXPECT_EQ(roundTrip(d), d);
    // The slash is written as \/ in the text, an escape that JSON readers turn back into a plain
    // slash. The outer spaces of the description have to survive the round trip above.
    EXPECT_NE(json::serialize(j).find("lab archive \\/ cohort 2"), std::string::npos);
    // None of the 14 keys is optional, so even a confirmation that is false must be written out.
    // The loop walks j and erases from a fresh copy, which keeps the iterator valid and removes
    // one key at a time.
    for (auto it = j.begin(); it != j.end(); ++it) {
        Json broken = j;
        broken.erase(it.key());
        EXPECT_THROW(json::decode<PairedObservationDesign>(broken), json::DecodeError) << it.key();
    }
    Json badObservation = j;
    badObservation["observations"][1].erase("comparison");
    try {
        json::decode<PairedObservationDesign>(badObservation);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.pathText(), "observations[1].comparison");
    }
}
