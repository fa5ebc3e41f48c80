/*
 * Exercises the power spectrum result records without running any signal analysis: fixtures build
 * records with known values, and the tests check derived answers, JSON output and reading back.
 * Values flow from a fixture through json::encode to a Json tree, then through json::decode to a
 * record that is compared with the starting one, so equality, key names and null handling are
 * tested together. Validity markers link the parts, since they decide which band powers are
 * written as numbers and which may enter a ratio. The tests share only the fixture builders, which
 * return fresh values, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "base/json/Json.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

using nevo::testing::keysOf;

namespace {

// Carries no reason, so the encoded validity has no "reason" key. The version text is the same one
// unavailable() uses, leaving status and reason as the only differences between the two.
AnalysisResultValidity valid() {
    return {"valid", std::nullopt, "research-integrity-2"};
}
AnalysisResultValidity unavailable(std::string reason = "No frequency bins in this band.") {
    return {"unavailable", std::move(reason), "research-integrity-2"};
}

// The relative power is fixed at 0.125, so tests that need differing values vary only the absolute
// one. Passing std::nullopt for a validity builds an entry without that marker, which differs from
// passing unavailable().
PowerSpectrumBandPower bandPower(PowerSpectrumFrequencyBand band, double absolute,
                                 std::optional<AnalysisResultValidity> validity = valid(),
                                 std::optional<AnalysisResultValidity> relativeValidity = valid()) {
    return {band, absolute, 0.125, std::move(validity), std::move(relativeValidity)};
}

// Fills every optional field so that the encoded channel shows its complete key set. The numbers
// agree with one another: start 10 s at 256 samples per second gives first sample 2560, and 512
// samples last the 2 s up to 12. Fractions such as 0.125 and 0.75 are exact in binary.
PowerSpectrumChannelResult fullChannel() {
    PowerSpectrumChannelResult c;
    c.channelIndex = 3;
    c.channelLabel = "Cz";
    c.sampleRate = 256;
    c.frequencies = {0, 0.5, 1.0};
    c.powerSpectralDensity = {0.25, 1.5, 0.75};
    // The gamma entry is withheld and must hold 0 for both powers. Withheld numbers are written as
    // null and read back as 0, so any other value here would break the equality check after a
    // round trip.
    c.bandPowers = {
        bandPower(PowerSpectrumFrequencyBand::delta, 2.5),
        PowerSpectrumBandPower{PowerSpectrumFrequencyBand::gamma, 0, 0, unavailable(), unavailable()}};
    c.peakFrequency = 0.5;
    c.welchSegmentLengthSamples = 512;
    c.overlapSamples = 256;
    c.windowTaper = "Hann";
    c.fftLength = 512;
    c.frequencyResolution = 0.5;
    c.warnings = {"Short window"};
    c.originalUnit = "mV";
    c.normalizedAmplitudeUnit = "uV";
    c.unitScaleToMicrovolts = 1000;
    c.actualStartTime = 10;
    c.actualEndTime = 12;
    c.firstSampleIndex = 2560;
    c.derivedChannelID = "bipolar-Fp1-F3";
    c.algorithmVersion = "native-hann-fft-psd/2";
    c.sampleCount = 512;
    return c;
}

// Starts from the full channel and clears the eleven optional fields, leaving the eleven keys that
// are written regardless. A new optional field has to be set in fullChannel() and cleared here, or
// the key checks in the round trip test stop matching.
PowerSpectrumChannelResult minimalChannel() {
    PowerSpectrumChannelResult c = fullChannel();
    c.peakFrequency.reset();
    c.welchSegmentLengthSamples.reset();
    c.originalUnit.reset();
    c.normalizedAmplitudeUnit.reset();
    c.unitScaleToMicrovolts.reset();
    c.actualStartTime.reset();
    c.actualEndTime.reset();
    c.firstSampleIndex.reset();
    c.derivedChannelID.reset();
    c.algorithmVersion.reset();
    c.sampleCount.reset();
    return c;
}

// Leaves the algorithm, data source and unit metadata of the parameters at their construction
// defaults, which the round trip test then looks for in the JSON. The full channel comes first and
// the minimal one second; later tests address them by those positions.
PowerSpectrumAnalysis fullAnalysis() {
    PowerSpectrumAnalysis a;
    a.id = *Uuid::parse("11111111-2222-4333-8444-555555555555");
    a.recordingId = *Uuid::parse("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
    a.anonymizedRecordingId = "SUBJ-001";
    a.computedAt = *Timestamp::parse("2025-01-31T09:05:00Z");
    a.parameters.selectedChannelLabels = {"Cz", "Pz"};
    a.parameters.startTime = 10;
    a.parameters.duration = 300;
    a.parameters.sampleRateSummary = "256 Hz";
    a.parameters.montageReferenceState = "Original";
    a.parameters.filterDownsampleState = "Raw";
    a.parameters.segmentStrategy = PowerSpectrumSegmentStrategy::maximumFrequencyResolution;
    a.parameters.welchSegmentLengthSummary = "4 s";
    a.parameters.overlapSummary = "50%";
    a.parameters.windowTaperSummary = "Hann";
    a.parameters.fftLengthSummary = "1024";
    a.parameters.frequencyResolutionSummary = "0.25 Hz";
    a.channelResults = {fullChannel(), minimalChannel()};
    a.warnings = {"Research use only"};
    a.disclaimer = "Not for clinical use.";
    return a;
}

}  // namespace

// These texts are what the JSON stores, so changing one would make existing results unreadable.
// Checking both toRaw and decode catches a change made in one direction only.
TEST(PowerSpectrumRecords, EnumerationRawTextsAndOrder) {
    const std::pair<PowerSpectrumAlgorithm, const char*> algorithms[] = {
        {PowerSpectrumAlgorithm::fft, "FFT"}, {PowerSpectrumAlgorithm::welch, "Welch PSD"}};
    for (const auto& [c, raw] : algorithms) {
        EXPECT_EQ(toRaw(c), raw);
        EXPECT_EQ(json::decode<PowerSpectrumAlgorithm>(Json(raw)), c);
    }
    const std::pair<PowerSpectrumSegmentStrategy, const char*> strategies[] = {
        {PowerSpectrumSegmentStrategy::balanced, "Balanced averaging"},
        {PowerSpectrumSegmentStrategy::maximumFrequencyResolution,
         "Maximum frequency resolution (infraslow)"}};
    for (const auto& [c, raw] : strategies) {
        EXPECT_EQ(toRaw(c), raw);
        EXPECT_EQ(json::decode<PowerSpectrumSegmentStrategy>(Json(raw)), c);
    }
    EXPECT_EQ(toRaw(PowerSpectrumDisplayMode::absolute), "Absolute");
    EXPECT_EQ(toRaw(PowerSpectrumDisplayMode::relative), "Relative");
    const char* overlaps[] = {"0%", "25%", "50%", "75%"};
    // Comparing by index pins the order of the options as well as their texts, so reordering the
    // array fails here even if every text is still right.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(toRaw(kAllPowerSpectrumOverlapOptions[i]), overlaps[i]);
        EXPECT_EQ(json::decode<PowerSpectrumOverlapOption>(Json(overlaps[i])),
                  kAllPowerSpectrumOverlapOptions[i]);
    }
    const char* ratios[] = {"Theta / Beta", "Alpha / Theta", "Delta / Alpha", "Beta / Alpha", "Slow / Fast"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(toRaw(kAllPowerSpectrumBandRatios[i]), ratios[i]);

    // Exact texts only.
    for (const char* refused : {"Alpha", "ALPHA", "50", "fft", "welch psd"}) {
        PowerSpectrumFrequencyBand band;
        PowerSpectrumOverlapOption overlap;
        PowerSpectrumAlgorithm algorithm;
        EXPECT_FALSE(fromRaw(refused, band)) << refused;
        EXPECT_FALSE(fromRaw(refused, overlap)) << refused;
        EXPECT_FALSE(fromRaw(refused, algorithm)) << refused;
    }
    // "Alpha" is the band's display title, while the stored text is "alpha". The pair of checks
    // here and below shows that titles are not accepted in JSON and that an unknown text raises an
    // error instead of choosing a default.
    EXPECT_THROW(json::decode<PowerSpectrumFrequencyBand>(Json("Alpha")), json::DecodeError);
    EXPECT_THROW(json::decode<PowerSpectrumOverlapOption>(Json("50")), json::DecodeError);
    EXPECT_EQ(json::decode<PowerSpectrumFrequencyBand>(Json("alpha")), PowerSpectrumFrequencyBand::alpha);
}

TEST(PowerSpectrumRecords, BandTable) {
    struct Row {
        PowerSpectrumFrequencyBand band;
        const char* raw;
        const char* title;
        double lower, upper;
        const char* range;
    };
    // Delta to gamma share their limits, so 4 Hz ends delta and starts theta, but there is a gap
    // between infraslow at 0.1 Hz and delta at 0.5 Hz. Labels drop trailing zeros, giving "0.5-4
    // Hz".
    const Row rows[] = {
        {PowerSpectrumFrequencyBand::infraslow, "infraslow", "Infraslow", 0.016, 0.1, "0.016-0.1 Hz"},
        {PowerSpectrumFrequencyBand::delta, "delta", "Delta", 0.5, 4, "0.5-4 Hz"},
        {PowerSpectrumFrequencyBand::theta, "theta", "Theta", 4, 8, "4-8 Hz"},
        {PowerSpectrumFrequencyBand::alpha, "alpha", "Alpha", 8, 13, "8-13 Hz"},
        {PowerSpectrumFrequencyBand::beta, "beta", "Beta", 13, 30, "13-30 Hz"},
        {PowerSpectrumFrequencyBand::gamma, "gamma", "Gamma", 30, 80, "30-80 Hz"},
    };
    // An assertion rather than an expectation, because the loop indexes six entries and must not
    // run if the array is shorter.
    ASSERT_EQ(kAllPowerSpectrumFrequencyBands.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(kAllPowerSpectrumFrequencyBands[i], r.band);
        EXPECT_EQ(toRaw(r.band), r.raw);
        EXPECT_EQ(bandTitle(r.band), r.title);
        EXPECT_EQ(bandLowerHz(r.band), r.lower);
        EXPECT_EQ(bandUpperHz(r.band), r.upper);
        EXPECT_EQ(bandRangeLabel(r.band), r.range);
    }
}

TEST(PowerSpectrumRecords, OverlapSamples) {
    using O = PowerSpectrumOverlapOption;
    struct Case {
        O option;
        std::int64_t n;
        std::int64_t expected;
    };
    // The product is rounded to the nearest whole sample with halves going up, then held to at
    // most n - 1 so that successive segments still advance. For 25% of 10, 2.5 becomes 3; for 75%
    // of 255, 191.25 becomes 191; for 75% of 2, 1.5 rounds to 2 and is cut to 1. A length of zero
    // or less gives 0.
    const Case cases[] = {
        {O::fifty, 0, 0},           {O::seventyFive, 1, 0}, {O::twentyFive, -4, 0}, {O::fifty, 256, 128},
        {O::seventyFive, 255, 191}, {O::fifty, 3, 2},       {O::seventyFive, 2, 1}, {O::zero, 1000, 0},
        {O::twentyFive, 10, 3},     {O::twentyFive, 6, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(overlapSamples(c.option, c.n), c.expected) << toRaw(c.option) << " n=" << c.n;
}

TEST(PowerSpectrumRecords, BandPowerWithheldValuesAreWrittenAsNull) {
    using V = std::optional<AnalysisResultValidity>;
    struct Case {
        V validity, relativeValidity;
        bool absoluteWritten, relativeWritten;
    };
    const V none;
    // The two markers follow different rules. The absolute value is written when its validity is
    // absent or valid. The relative value is written when its own validity is absent, whatever the
    // absolute one says; once present, it must be valid and so must the absolute validity. That is
    // why {none, valid()} withholds the relative value while {unavailable(), none} writes it.
    const Case cases[] = {
        {none, none, true, true},
        {none, valid(), true, false},
        {none, unavailable(), true, false},
        {valid(), none, true, true},
        {valid(), valid(), true, true},
        {valid(), unavailable(), true, false},
        {unavailable(), none, false, true},
        {unavailable(), valid(), false, false},
        {unavailable(), unavailable(), false, false},
        {AnalysisResultValidity{"Valid", std::nullopt, "x"}, none, false, true},  // status is case-sensitive
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Both powers are non-zero so that a 0 after reading back can only come from withholding.
        PowerSpectrumBandPower p{PowerSpectrumFrequencyBand::alpha, 4.5, 0.25, c.validity,
                                 c.relativeValidity};
        EXPECT_EQ(p.isAbsoluteUsable(), c.absoluteWritten) << i;
        EXPECT_EQ(p.isRelativeUsable(), c.relativeWritten) << i;
        const Json j = json::encode(p);
        EXPECT_EQ(j.at("band"), "alpha");
        // A withheld power keeps its key with a null value, whereas an absent validity drops its
        // key altogether. Readers can therefore tell a withheld number from a result that has no
        // marker.
        EXPECT_EQ(j.at("absolutePower").is_null(), !c.absoluteWritten) << i;
        EXPECT_EQ(j.at("relativePower").is_null(), !c.relativeWritten) << i;
        EXPECT_EQ(j.contains("validity"), c.validity.has_value()) << i;
        EXPECT_EQ(j.contains("relativeValidity"), c.relativeValidity.has_value()) << i;

        // A withheld value reads back as 0 beside the validity that withheld it.
        const auto back = json::decode<PowerSpectrumBandPower>(j);
        EXPECT_EQ(back.absolutePower, c.absoluteWritten ? 4.5 : 0) << i;
        EXPECT_EQ(back.relativePower, c.relativeWritten ? 0.25 : 0) << i;
        EXPECT_EQ(back.validity, c.validity) << i;
        EXPECT_EQ(back.relativeValidity, c.relativeValidity) << i;
    }
}

TEST(PowerSpectrumRecords, BandPowerReading) {
    // Only the band is required. Missing powers read as 0 and missing validities stay absent, but
    // a power stored as the string "1" is rejected, not converted.
    const auto p = json::decode<PowerSpectrumBandPower>(Json::parse(R"({"band":"theta"})"));
    EXPECT_EQ(p,
              (PowerSpectrumBandPower{PowerSpectrumFrequencyBand::theta, 0, 0, std::nullopt, std::nullopt}));
    EXPECT_THROW(json::decode<PowerSpectrumBandPower>(Json::parse(R"({"absolutePower":1})")),
                 json::DecodeError);
    EXPECT_THROW(json::decode<PowerSpectrumBandPower>(Json::parse(R"({"band":"theta","absolutePower":"1"})")),
                 json::DecodeError);

    // A withheld non-finite number never reaches the writer; a usable one fails the write.
    PowerSpectrumBandPower withheld{PowerSpectrumFrequencyBand::beta, std::nan(""), 0.5, unavailable(),
                                    std::nullopt};
    // Encoding replaces the NaN with null because the validity is unavailable, so serializing has
    // nothing non-finite to refuse.
    EXPECT_NO_THROW(json::serialize(json::encode(withheld)));
    PowerSpectrumBandPower usable{PowerSpectrumFrequencyBand::beta, std::nan(""), 0.5, valid(), std::nullopt};
    EXPECT_THROW(json::serialize(json::encode(usable)), json::EncodeError);

    // Validity: reason optional, the other two keys required.
    const auto v = json::decode<AnalysisResultValidity>(
        Json::parse(R"({"status":"valid","algorithmVersion":"research-integrity-2"})"));
    EXPECT_TRUE(v.isValid());
    EXPECT_FALSE(v.reason);
    EXPECT_FALSE(json::encode(v).contains("reason"));
    EXPECT_THROW(json::decode<AnalysisResultValidity>(Json::parse(R"({"status":"valid"})")),
                 json::DecodeError);
    EXPECT_FALSE((AnalysisResultValidity{"unavailable", "x", "y"}).isValid());
}

TEST(PowerSpectrumRecords, BandRatios) {
    using B = PowerSpectrumFrequencyBand;
    using R = PowerSpectrumBandRatio;
    // Sets band powers only, since the ratio is worked out from those entries and the other
    // channel fields play no part in these cases.
    const auto channel = [](std::vector<PowerSpectrumBandPower> powers) {
        PowerSpectrumChannelResult c;
        c.bandPowers = std::move(powers);
        return c;
    };
    // Powers halve from band to band, so swapping a numerator and denominator changes the result.
    // Slow/fast is (delta + theta) / (alpha + beta) = (8 + 4) / (2 + 1) = 4; counting gamma's 0.5
    // among the fast bands would give about 3.43 and fail.
    const auto all = channel({bandPower(B::delta, 8), bandPower(B::theta, 4), bandPower(B::alpha, 2),
                              bandPower(B::beta, 1), bandPower(B::gamma, 0.5)});
    struct Case {
        R ratio;
        double expected;
    };
    for (const auto& [ratio, expected] :
         {Case{R::thetaBeta, 4}, Case{R::alphaTheta, 0.5}, Case{R::deltaAlpha, 4}, Case{R::betaAlpha, 0.5},
          Case{R::slowFast, 4}}) {
        const auto value = all.bandRatio(ratio);
        ASSERT_TRUE(value) << toRaw(ratio);
        EXPECT_DOUBLE_EQ(*value, expected) << toRaw(ratio);
    }

    // A zero numerator is a ratio; a zero denominator is not.
    EXPECT_EQ(channel({bandPower(B::theta, 0), bandPower(B::beta, 3)}).bandRatio(R::thetaBeta), 0.0);
    EXPECT_FALSE(channel({bandPower(B::theta, 1), bandPower(B::beta, 0)}).bandRatio(R::thetaBeta));
    EXPECT_FALSE(channel({bandPower(B::delta, 1), bandPower(B::theta, 1), bandPower(B::alpha, 0),
                          bandPower(B::beta, 0)})
                     .bandRatio(R::slowFast));
    // Unavailable theta removes slow/fast although the other three are valid.
    EXPECT_FALSE(channel({bandPower(B::delta, 1), bandPower(B::theta, 1, unavailable()),
                          bandPower(B::alpha, 1), bandPower(B::beta, 1)})
                     .bandRatio(R::slowFast));
    // Entries without a validity (older results) are ignored here.
    EXPECT_FALSE(
        channel({bandPower(B::theta, 1, std::nullopt), bandPower(B::beta, 1)}).bandRatio(R::thetaBeta));
    // Missing band, non-finite values, tiny denominators.
    EXPECT_FALSE(channel({bandPower(B::theta, 1)}).bandRatio(R::thetaBeta));
    // An infinite numerator gives no ratio, even with a usable denominator.
    EXPECT_FALSE(channel({bandPower(B::theta, INFINITY), bandPower(B::beta, 1)}).bandRatio(R::thetaBeta));
    EXPECT_FALSE(
        channel({bandPower(B::theta, 1), bandPower(B::beta, std::numeric_limits<double>::denorm_min())})
            .bandRatio(R::thetaBeta));
    // The smallest normal double is still accepted as a denominator: 1 divided by it is about
    // 4.5e307, which is finite. Dividing 1 by the subnormal value in the check above would
    // overflow to infinity.
    EXPECT_TRUE(channel({bandPower(B::theta, 1), bandPower(B::beta, std::numeric_limits<double>::min())})
                    .bandRatio(R::thetaBeta));
}

// The derived identifier takes precedence over the index, which is still 7 at the second check.
// The "channel-" form is the fallback when no derived identifier is set.
TEST(PowerSpectrumRecords, ChannelIdentity) {
    PowerSpectrumChannelResult c;
    c.channelIndex = 7;
    EXPECT_EQ(c.id(), "channel-7");
    c.derivedChannelID = "avg-Cz";
    EXPECT_EQ(c.id(), "avg-Cz");
}

TEST(PowerSpectrumRecords, FullAndMinimalResultsRoundTripWithExactKeys) {
    const PowerSpectrumAnalysis full = fullAnalysis();
    const Json j = json::encode(full);
    EXPECT_EQ(keysOf(j), (std::set<std::string>{"id", "recordingId", "anonymizedRecordingId", "computedAt",
                                                "parameters", "channelResults", "warnings", "disclaimer"}));
    // Twelve of these keys come from fields the fixture assigns; the other three are the
    // algorithm, the data source and the unit metadata, left at their defaults.
    EXPECT_EQ(keysOf(j.at("parameters")).size(), 15u);
    EXPECT_EQ(j.at("parameters").at("dataSource").at("kind"), "Raw");
    EXPECT_EQ(j.at("parameters").at("psdUnitMetadata").at("unitSource"), "fallback_sample_units");
    EXPECT_EQ(keysOf(j.at("channelResults")[0]).size(), 22u);
    // Absent optionals are omitted from a channel, not written as null, so comparing the exact set
    // catches both a lost key and a stray one.
    EXPECT_EQ(keysOf(j.at("channelResults")[1]),
              (std::set<std::string>{"channelIndex", "channelLabel", "sampleRate", "frequencies",
                                     "powerSpectralDensity", "bandPowers", "overlapSamples", "windowTaper",
                                     "fftLength", "frequencyResolution", "warnings"}));
    EXPECT_EQ(j.at("id"), "11111111-2222-4333-8444-555555555555");
    EXPECT_EQ(j.at("computedAt"), "2025-01-31T09:05:00Z");
    const auto back = json::decode<PowerSpectrumAnalysis>(j);
    EXPECT_EQ(back, full);
    // Comparing the serialized text as well shows that reading and writing again leaves the output
    // unchanged, including details that record equality might not reveal.
    EXPECT_EQ(json::serialize(json::encode(back)), json::serialize(j));

    // Older parameters: the three optional keys missing (or null) read as absent, not as the
    // construction defaults.
    Json older = j.at("parameters");
    older.erase("dataSource");
    older.erase("psdUnitMetadata");
    // Null is used for one key and removal for the other two, so both forms of absence are covered
    // in a single read.
    older["segmentStrategy"] = nullptr;
    const auto parameters = json::decode<PowerSpectrumAnalysisParameters>(older);
    EXPECT_FALSE(parameters.dataSource);
    EXPECT_FALSE(parameters.psdUnitMetadata);
    EXPECT_FALSE(parameters.segmentStrategy);
    // Writing the older parameters again must not add the three keys, or a result that never
    // recorded its source would appear to state one.
    const Json rewritten = json::encode(parameters);
    EXPECT_FALSE(rewritten.contains("dataSource") || rewritten.contains("psdUnitMetadata") ||
                 rewritten.contains("segmentStrategy"));

    // Made in code: raw source and sample-unit metadata.
    const PowerSpectrumAnalysisParameters made;
    EXPECT_EQ(made.dataSource, AnalysisDataSourceSnapshot::raw());
    ASSERT_TRUE(made.psdUnitMetadata);
    // The two escaped bytes are the UTF-8 form of the superscript two. A hex escape takes in every
    // hex digit that follows, so the slash after it is what ends it; text starting with a letter
    // from A to F would need a split literal.
    EXPECT_EQ(made.psdUnitMetadata->normalizedUnitLabel, "sample units\xC2\xB2/Hz");
}

TEST(PowerSpectrumRecords, RequiredKeysFailWithTheirPath) {
    const Json j = json::encode(fullAnalysis());
    // Each entry pairs the steps to a key with the path the error must report. Array positions are
    // given as text in the steps, such as "0", but appear in brackets in the reported path.
    const std::pair<std::vector<std::string>, std::string> removals[] = {
        {{"disclaimer"}, "disclaimer"},
        {{"parameters", "algorithm"}, "parameters.algorithm"},
        {{"parameters", "frequencyResolutionSummary"}, "parameters.frequencyResolutionSummary"},
        {{"channelResults", "0", "overlapSamples"}, "channelResults[0].overlapSamples"},
        {{"channelResults", "1", "bandPowers"}, "channelResults[1].bandPowers"},
    };
    for (const auto& [keys, path] : removals) {
        Json damaged = j;
        // Walks to the parent of the last key by pointer, so the erase changes the damaged copy in
        // place while j stays intact for the next entry. For {"channelResults", "0",
        // "overlapSamples"} it steps into the object, then into element 0, and erases there. The
        // final step must name an object member, not an array position.
        Json* at = &damaged;
        for (std::size_t i = 0; i + 1 < keys.size(); ++i)
            at = at->is_array() ? &(*at)[std::stoul(keys[i])] : &(*at)[keys[i]];
        at->erase(keys.back());
        try {
            // Reaching the line after this means the missing key was accepted, which is recorded
            // as a failure. Exceptions of other types are not caught here and fail the test as
            // well.
            json::decode<PowerSpectrumAnalysis>(damaged);
            ADD_FAILURE() << path;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.pathText(), path);
        }
    }
}

TEST(PowerSpectrumRecords, EqualityIsFieldByField) {
    PowerSpectrumChannelResult a = fullChannel();
    PowerSpectrumChannelResult b = a;
    EXPECT_EQ(a, b);
    std::swap(b.bandPowers[0], b.bandPowers[1]);
    EXPECT_NE(a, b);  // same elements in another order
    // Copying a again undoes the previous change, so the next comparison tests one difference
    // alone.
    b = a;
    b.frequencyResolution = std::nan("");
    // Comparing the object with itself shows that equality looks at the values and takes no
    // shortcut for identical addresses.
    EXPECT_NE(b, b);  // NaN equals nothing
    b = a;
    b.sampleCount.reset();
    EXPECT_NE(a, b);
}
