// Time-domain, aperiodic and band power timeline results: keys, tolerant readers, identities,
// derived values.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "base/json/Json.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/analysis/TimeDomainRecords.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

using nevo::testing::expectMissingKeyFails;
using nevo::testing::expectRoundTrip;
using nevo::testing::keysOf;

namespace {

// The top-level keys that the three kinds of analysis have in common. They are compared as an
// exact set, so an added or renamed top-level key fails in each of the three tests, and the
// time-domain test also removes them one by one to show that each is required.
const std::set<std::string> kEnvelopeKeys = {"id",         "recordingId", "anonymizedRecordingId",
                                             "computedAt", "parameters",  "channelResults",
                                             "warnings",   "disclaimer"};

// Sets the members shared by the analysis types and leaves parameters and channelResults to the
// caller. It is a template, so it needs nothing from a result type but members with these names.
template <class Result>
void fillEnvelope(Result& r) {
    // The parse result is dereferenced without a check, so the id and time literals here have to
    // be well formed.
    r.id = *Uuid::parse("11111111-2222-4333-8444-555555555555");
    r.recordingId = *Uuid::parse("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
    r.anonymizedRecordingId = "SUBJ-9";
    r.computedAt = *Timestamp::parse("2025-03-01T12:00:00Z");
    // This assignment replaces the whole list, so a test that wants further warnings has to add
    // them after calling this function.
    r.warnings = {"Research use only"};
    r.disclaimer = "Not for clinical use.";
}

// The values are given by position, so a field inserted in the middle of the struct shifts those
// after it. A start at 10 s and 256 samples per second give the first sample 2560, and 2 s give
// 512 samples.
AnalysisChannelMetadata metadata() {
    return {"channel-2", 2, "mV", "uV", 1000, 256, 10.0, 12.0, 2560, 512, "time-domain-integrity-2"};
}

// The status text is matched exactly, including case: the dominant band cases below show that
// "Valid" does not count as valid.
AnalysisResultValidity valid() {
    return {"valid", std::nullopt, "research-integrity-2"};
}
// A power carrying this validity has no usable number, and the timeline test below expects its
// absolute value to be stored as null.
AnalysisResultValidity unavailable() {
    return {"unavailable", "No frequency bins in this band.", "research-integrity-2"};
}

// Gives the absolute and the relative value the same validity; passing nullopt leaves both without
// one. The relative power is fixed at 0.5, so when the dominant band differs between cases, the
// absolute powers or the validity must have decided it.
PowerSpectrumBandPower power(PowerSpectrumFrequencyBand band, double absolute,
                             std::optional<AnalysisResultValidity> validity = valid()) {
    return {band, absolute, 0.5, validity, validity};
}

}  // namespace

// Only the channel's id, its index and the sample rate are required. The other eight keys may be
// absent, in which case they read as empty and are not written back.
TEST(AnalysisChannelMetadataRecord, KeysAndOptionals) {
    const Json j = json::encode(metadata());
    EXPECT_EQ(keysOf(j).size(), 11u);
    expectRoundTrip(metadata());
    const auto minimal = json::decode<AnalysisChannelMetadata>(
        Json::parse(R"({"channelID":"avg-Cz","channelIndex":4,"sampleRate":500})"));
    // Empty braces stand for the optional fields by position. The sample rate sits in the middle
    // of them, which is why 500 follows three empty entries.
    EXPECT_EQ(minimal, (AnalysisChannelMetadata{"avg-Cz", 4, {}, {}, {}, 500, {}, {}, {}, {}, {}}));
    EXPECT_EQ(keysOf(json::encode(minimal)),
              (std::set<std::string>{"channelID", "channelIndex", "sampleRate"}));
    for (const char* key : {"channelID", "channelIndex", "sampleRate"})
        expectMissingKeyFails<AnalysisChannelMetadata>(j, key);
}

// Builds a result with every channel field set, then takes keys away to get the form an older
// writer left. Both forms must be readable, and the older one must not gain keys when written
// again.
TEST(TimeDomainRecords, FullAndOlderResults) {
    TimeDomainAnalysis a;
    fillEnvelope(a);
    a.parameters = {"SUBJ-9", {"Cz"}, 0, 30, "256 Hz", "Original", "Raw", AnalysisDataSourceSnapshot::raw()};
    TimeDomainChannelMetrics m;
    m.channelIndex = 2;
    m.channelLabel = "Cz";
    m.sampleRate = 256;
    m.sampleCount = 7680;
    m.meanAmplitude = -0.5;
    m.minimumAmplitude = -80;
    m.maximumAmplitude = 95.5;
    m.rmsAmplitude = 21.25;
    m.peakToPeakAmplitude = 175.5;
    m.variance = 451.3125;
    m.zeroCrossingRate = 11.5;
    m.lineNoiseEstimate = 0.25;
    m.isFlatlineLikely = false;
    m.isClippingLikely = true;
    m.warnings = {"Clipping indicator"};
    m.derivedChannelID = "avg-Cz";
    m.signalMetadata = metadata();
    // The list holds a copy, so the NaN put into m at the end of the test does not reach a or the
    // document encoded from it.
    a.channelResults = {m};

    const Json j = json::encode(a);
    EXPECT_EQ(keysOf(j), kEnvelopeKeys);
    EXPECT_EQ(keysOf(j.at("parameters")).size(), 8u);
    // One key for each of the fields set above. A field added to the struct without its key in the
    // coder leaves this count unchanged, so the new field also has to be set above for the round
    // trip to notice it.
    EXPECT_EQ(keysOf(j.at("channelResults")[0]).size(), 17u);
    expectRoundTrip(a);
    // The derived channel id takes precedence over the channel index whenever it is present.
    EXPECT_EQ(m.id(), "avg-Cz");

    // An older channel entry without the three optional keys reads them absent and writes none back.
    Json older = j.at("channelResults")[0];
    for (const char* key : {"lineNoiseEstimate", "derivedChannelID", "signalMetadata"}) older.erase(key);
    const auto back = json::decode<TimeDomainChannelMetrics>(older);
    EXPECT_FALSE(back.lineNoiseEstimate || back.derivedChannelID || back.signalMetadata);
    // The 17 keys less the three that were erased.
    EXPECT_EQ(keysOf(json::encode(back)).size(), 14u);
    // Without a derived id the identity is built from the index, here 2, so channels of an older
    // result still have one.
    EXPECT_EQ(back.id(), "channel-2");
    // The keys are removed from the older form, which shows that they are required there too and
    // not only in a full entry.
    for (const char* key : {"sampleCount", "variance", "isFlatlineLikely", "isClippingLikely", "warnings"})
        expectMissingKeyFails<TimeDomainChannelMetrics>(older, key);

    Json parameters = j.at("parameters");
    // A null must read as no source at all. A default-constructed parameters object already holds
    // the raw snapshot, as checked just below, so a reader that merely skipped the null would
    // wrongly leave that default in place.
    parameters["dataSource"] = nullptr;
    EXPECT_FALSE(json::decode<TimeDomainAnalysisParameters>(parameters).dataSource);
    EXPECT_EQ(TimeDomainAnalysisParameters{}.dataSource, AnalysisDataSourceSnapshot::raw());
    for (const auto& key : kEnvelopeKeys) expectMissingKeyFails<TimeDomainAnalysis>(j, key);

    // A NaN mean is unequal to itself and can't be written.
    m.meanAmplitude = std::nan("");
    EXPECT_NE(m, m);
    // Encoding and serializing are both inside the expectation, so it holds whichever of the two
    // steps refuses the NaN.
    EXPECT_THROW(json::serialize(json::encode(m)), json::EncodeError);
}

// Follows the same plan as the time-domain test: a full result, then a channel entry and
// parameters with their optional keys removed.
TEST(AperiodicRecords, FullAndOlderResults) {
    AperiodicSpectralSlopeAnalysis a;
    fillEnvelope(a);
    a.parameters.recordingLabel = "SUBJ-9";
    a.parameters.selectedChannelLabels = {"O1"};
    a.parameters.duration = 120;
    a.parameters.sampleRateSummary = "256 Hz";
    a.parameters.montageReferenceState = "Original";
    a.parameters.filterDownsampleState = "Raw";
    a.parameters.algorithm = "Welch PSD + no-knee log-log linear aperiodic fit";
    a.parameters.overlapSummary = "50%";
    a.parameters.windowTaperSummary = "Hann";
    a.parameters.fftLengthSummary = "1024";
    a.parameters.frequencyResolutionSummary = "0.25 Hz";
    a.parameters.fitRange = {2, 40, true};
    // Added after fillEnvelope, which assigns the list and would have thrown this entry away.
    a.warnings.emplace_back(kAperiodicKneeModelWarning);
    AperiodicChannelResult c;
    c.channelIndex = 5;
    c.channelLabel = "O1";
    c.slope = -1.25;
    c.spectralExponent = 1.25;
    c.offset = 2.5;
    c.knee = 7.5;
    c.rSquared = 0.875;
    c.rmse = 0.0625;
    // Each point holds frequency, measured value, fitted value and residual, the last being
    // measured less fitted: 2.0 less 2.125 is -0.125, and 1.75 less 1.75 is 0.
    c.fitPoints = {{2, 2.0, 2.125, -0.125}, {4, 1.75, 1.75, 0}};
    c.residualPeaks = {{10, 0.25}};
    c.warnings = {"No clear residual peak component found in the selected fit range."};
    c.derivedChannelID = "O1-Ref";
    c.signalMetadata = metadata();
    a.channelResults = {c};

    const Json j = json::encode(a);
    EXPECT_EQ(keysOf(j), kEnvelopeKeys);
    // The count includes the data source and the unit metadata, although neither is set above: a
    // default-constructed parameters object already carries both, and both are written.
    EXPECT_EQ(keysOf(j.at("parameters")).size(), 15u);
    EXPECT_EQ(keysOf(j.at("parameters").at("fitRange")),
              (std::set<std::string>{"lowerHz", "upperHz", "usesKneeModel"}));
    EXPECT_EQ(keysOf(j.at("channelResults")[0]).size(), 13u);
    EXPECT_EQ(keysOf(j.at("channelResults")[0].at("fitPoints")[0]),
              (std::set<std::string>{"frequency", "logPSD", "fittedLogPSD", "residual"}));
    EXPECT_EQ(keysOf(j.at("channelResults")[0].at("residualPeaks")[0]),
              (std::set<std::string>{"frequency", "amplitude"}));
    expectRoundTrip(a);

    Json older = j.at("channelResults")[0];
    for (const char* key : {"knee", "derivedChannelID", "signalMetadata"}) older.erase(key);
    const auto back = json::decode<AperiodicChannelResult>(older);
    EXPECT_FALSE(back.knee || back.derivedChannelID || back.signalMetadata);
    // The 13 keys less the three that were erased.
    EXPECT_EQ(keysOf(json::encode(back)).size(), 10u);
    EXPECT_EQ(back.id(), "channel-5");
    // The list keys are required even when empty.
    older["fitPoints"] = Json::array();
    older["residualPeaks"] = Json::array();
    EXPECT_NO_THROW(json::decode<AperiodicChannelResult>(older));
    for (const char* key : {"fitPoints", "residualPeaks", "rmse", "spectralExponent"})
        expectMissingKeyFails<AperiodicChannelResult>(older, key);

    Json parameters = j.at("parameters");
    // Erased here, where the time-domain test sets null. The result must be the same: the fields
    // end up empty instead of keeping the defaults that a new object has.
    parameters.erase("dataSource");
    parameters.erase("psdUnitMetadata");
    const auto p = json::decode<AperiodicAnalysisParameters>(parameters);
    EXPECT_FALSE(p.dataSource || p.psdUnitMetadata);
    // Unlike the two keys just erased, the fit range has no fallback, and neither has the knee
    // flag inside it.
    expectMissingKeyFails<AperiodicAnalysisParameters>(parameters, "fitRange");
    expectMissingKeyFails<AperiodicFitRange>(j.at("parameters").at("fitRange"), "usesKneeModel");
}

// The identity is the frequency and the amplitude joined by a dash, so two peaks with equal
// numbers have equal ids.
TEST(AperiodicRecords, ResidualPeakIdentity) {
    struct Case {
        double frequency, amplitude;
        const char* id;
    };
    // Whole numbers keep one decimal, so 10 becomes "10.0", and other values use their short form,
    // 0.1 and not a longer expansion. A negative amplitude gives two dashes in a row, as in
    // "9.5--1.0", so an id can't simply be split at the dash. Very small values use an exponent of
    // two digits.
    for (const auto& c : {Case{10, 0.25, "10.0-0.25"}, Case{9.5, -1, "9.5--1.0"}, Case{0.1, 3, "0.1-3.0"},
                          Case{12.125, 1e-7, "12.125-1e-07"}})
        EXPECT_EQ((AperiodicResidualPeak{c.frequency, c.amplitude}).id(), c.id);
}

// The two bins cover both forms at once: the first has every optional value, the second has none
// and holds a band without a usable power.
TEST(BandPowerTimelineRecords, FullAndOlderResults) {
    BandPowerTimelineAnalysis a;
    fillEnvelope(a);
    a.parameters.recordingLabel = "SUBJ-9";
    a.parameters.selectedChannelLabels = {"Cz"};
    a.parameters.duration = 600;
    a.parameters.sampleRateSummary = "256 Hz";
    a.parameters.montageReferenceState = "Original";
    a.parameters.filterDownsampleState = "Raw";
    a.parameters.segmentLengthSummary = "2 s";
    a.parameters.overlapSummary = "50%";
    a.parameters.frequencyResolutionSummary = "0.5 Hz";
    a.parameters.coverageMode = "complete integer-sample windows";
    a.parameters.coverageDescription = "Bins cover whole windows.";
    BandPowerTimelineChannelResult c;
    c.channelIndex = 1;
    c.channelLabel = "Cz";
    c.sampleRate = 256;
    // In the second bin the unavailable powers are 0 in memory but the absolute one is stored as
    // null, so the reader has to turn that null back into 0 for the round trip to give an equal
    // object.
    c.bins = {
        {0, 2, {power(PowerSpectrumFrequencyBand::alpha, 3)}, 10.0, 0, 512},
        {1,
         2,
         {PowerSpectrumBandPower{PowerSpectrumFrequencyBand::gamma, 0, 0, unavailable(), unavailable()}},
         std::nullopt,
         std::nullopt,
         std::nullopt}};
    c.warnings = {};
    c.derivedChannelID = "avg-Cz";
    c.signalMetadata = metadata();
    a.channelResults = {c};

    const Json j = json::encode(a);
    EXPECT_EQ(keysOf(j), kEnvelopeKeys);
    EXPECT_EQ(keysOf(j.at("parameters")).size(), 14u);
    EXPECT_EQ(keysOf(j.at("channelResults")[0]).size(), 7u);
    EXPECT_EQ(keysOf(j.at("channelResults")[0].at("bins")[0]).size(), 6u);
    // Empty optionals are left out and not written as null, unlike an unavailable power, whose key
    // stays with a null value.
    EXPECT_EQ(keysOf(j.at("channelResults")[0].at("bins")[1]),
              (std::set<std::string>{"startTime", "duration", "bandPowers"}));
    EXPECT_TRUE(j.at("channelResults")[0].at("bins")[1].at("bandPowers")[0].at("absolutePower").is_null());
    expectRoundTrip(a);
    EXPECT_EQ(c.id(), "avg-Cz");

    Json parameters = j.at("parameters");
    parameters.erase("coverageMode");
    parameters.erase("coverageDescription");
    const auto p = json::decode<BandPowerTimelineParameters>(parameters);
    EXPECT_FALSE(p.coverageMode || p.coverageDescription);
    // The 14 keys less the two coverage keys: reading parameters without them must not make up a
    // text that is then written out.
    EXPECT_EQ(keysOf(json::encode(p)).size(), 12u);
    for (const char* key : {"segmentLengthSummary", "overlapSummary", "frequencyResolutionSummary"})
        expectMissingKeyFails<BandPowerTimelineParameters>(parameters, key);
    Json channel = j.at("channelResults")[0];
    channel.erase("derivedChannelID");
    channel.erase("signalMetadata");
    // With the derived id gone, the identity falls back to the channel index, as it does for the
    // other two kinds of result.
    EXPECT_EQ(json::decode<BandPowerTimelineChannelResult>(channel).id(), "channel-1");
    expectMissingKeyFails<BandPowerTimelineChannelResult>(channel, "bins");
    expectMissingKeyFails<BandPowerTimelineBin>(j.at("channelResults")[0].at("bins")[0], "bandPowers");

    // The unit is spelled as UTF-8 bytes. A hex escape runs on for as long as hex digits follow,
    // and the V after the first pair is not one, so the escape ends where it should.
    const BandPowerTrendAxisMetadata axis{"Time", "min", 0, 10, "Absolute power", "\xC2\xB5V\xC2\xB2"};
    EXPECT_EQ(keysOf(json::encode(axis)).size(), 6u);
    expectRoundTrip(axis);
}

// The start and the length of a bin each choose their own source: the sample count or index if
// present, otherwise the time in seconds, written with at least one decimal.
TEST(BandPowerTimelineRecords, BinIdentity) {
    BandPowerTimelineBin bin;
    bin.startSampleIndex = 1280;
    bin.sampleCount = 512;
    EXPECT_EQ(bin.id(), "1280-512");
    BandPowerTimelineBin older;
    older.startTime = 10;
    older.duration = 2.5;
    EXPECT_EQ(older.id(), "10.0-2.5");
    // Only the length is now known in samples, so the id mixes both forms: 10.0 from the start
    // time and 640 from the sample count, while the duration of 2.5 is no longer used.
    older.sampleCount = 640;
    EXPECT_EQ(older.id(), "10.0-640");
}

// The dominant band is the one with the largest absolute power above zero among those whose
// validity is exactly "valid". If none qualifies there is no dominant band.
TEST(BandPowerTimelineRecords, DominantBand) {
    using B = PowerSpectrumFrequencyBand;
    struct Case {
        std::vector<PowerSpectrumBandPower> powers;
        std::optional<B> expected;
    };
    // Powers of 0 never win, even when they are valid, so two zeros give nothing while 0 against
    // 0.5 gives gamma. In the last two cases delta has 9 against 1 and still loses, because its
    // validity is absent or spelled "Valid".
    const Case cases[] = {
        {{}, std::nullopt},
        {{power(B::delta, 5, unavailable()), power(B::alpha, 4, unavailable())}, std::nullopt},
        {{power(B::delta, 0), power(B::alpha, 0)}, std::nullopt},
        {{power(B::delta, 0), power(B::gamma, 0.5)}, B::gamma},
        {{power(B::theta, 2), power(B::alpha, 2), power(B::beta, 1)}, B::theta},  // tie: earlier wins
        {{power(B::theta, 2), power(B::alpha, 2.5)}, B::alpha},
        {{power(B::delta, 9, std::nullopt), power(B::beta, 1)}, B::beta},  // no validity: not a candidate
        {{power(B::delta, 9, AnalysisResultValidity{"Valid", {}, "x"}), power(B::beta, 1)}, B::beta},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        BandPowerTimelineBin bin;
        bin.bandPowers = cases[i].powers;
        // The case number is printed on failure, as the cases have no names.
        EXPECT_EQ(bin.dominantBand(), cases[i].expected) << i;
    }
}

// The x axis is worked out from the duration in the parameters alone; the analysis here has no
// channels or bins.
TEST(BandPowerTimelineRecords, AxisLabels) {
    struct Case {
        double duration;
        const char* unit;
        double end;
    };
    // The switch to minutes happens at exactly 120 s: 119.9 stays in seconds, 120 becomes 2 min
    // and 600 becomes 10 min. A negative, NaN or infinite duration gives an axis from 0 to 0 in
    // seconds, so no unusable number reaches a chart.
    const Case cases[] = {{119.9, "s", 119.9}, {120, "min", 2},    {600, "min", 10}, {-5, "s", 0},
                          {NAN, "s", 0},       {INFINITY, "s", 0}, {0, "s", 0}};
    for (const auto& c : cases) {
        BandPowerTimelineAnalysis a;
        a.parameters.duration = c.duration;
        const auto absolute = a.axisLabels(PowerSpectrumDisplayMode::absolute);
        EXPECT_EQ(absolute, (BandPowerTrendAxisMetadata{"Time", c.unit, 0, c.end, "Absolute power",
                                                        "\xC2\xB5V\xC2\xB2"}))
            << c.duration;
        // The display mode changes the title and unit of the y axis, while the time unit stays as
        // it was for the absolute mode.
        const auto relative = a.axisLabels(PowerSpectrumDisplayMode::relative);
        EXPECT_EQ(relative.yAxisTitle, "Relative power");
        EXPECT_EQ(relative.yAxisUnit, "%");
        EXPECT_EQ(relative.xAxisUnit, c.unit);
    }
}
