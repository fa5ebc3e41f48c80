/*
 * Covers the records of a band power analysis by channel group: values per channel, summaries per
 * group, parameters, the whole result, axis texts and one warning check. Small builders make
 * records without most of their optional fields; the tests add those fields, compare key sets or
 * key counts, and decode what they encoded. Erasing keys one at a time separates required fields
 * from those that older documents may lack. Where the position of an error matters, the test
 * catches it and compares its path.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/json/Json.h"
#include "support/RecordingFixture.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;
using nevo::testing::fixedId;

using nevo::testing::keysOf;
using nevo::testing::roundTrip;

namespace {

// The reason stays empty unless given, as for a valid status. The third member is the same in each
// record, so comparisons differ only by status and reason.
AnalysisResultValidity validity(const char* status, std::optional<std::string> reason = std::nullopt) {
    return AnalysisResultValidity{status, std::move(reason), "research-integrity-2"};
}

// Leaves the identifiers, the validity fields, the peak and the signal metadata unset, which is
// the case where id() falls back to labels.
RegionalBandPowerChannelValue bareChannelValue() {
    RegionalBandPowerChannelValue v;
    v.windowLabel = "Window A";
    v.regionName = "Frontal";
    v.band = PowerSpectrumFrequencyBand::alpha;
    v.channelIndex = 3;
    v.channelLabel = "Fz";
    v.absolutePower = 12.5;
    v.relativePower = 0.25;
    return v;
}

// Has no identifiers, validity or intervals. Its two channels both count as valid, so a test can
// make hasValidRelativePower depend on the validity fields alone.
RegionalBandPowerSummary bareSummary() {
    RegionalBandPowerSummary s;
    s.windowLabel = "Window A";
    s.regionName = "Frontal";
    s.band = PowerSpectrumFrequencyBand::alpha;
    s.meanAbsolutePower = 3;
    s.medianAbsolutePower = 3;
    s.semAbsolutePower = 1;
    s.meanRelativePower = 0.2;
    s.medianRelativePower = 0.2;
    s.semRelativePower = 0.01;
    s.channelCount = 2;
    s.validChannelCount = 2;
    return s;
}

// Leaves the data source and unit metadata untouched, because a later test checks what
// construction puts there.
RegionalBandPowerParameters parameters() {
    RegionalBandPowerParameters p;
    p.recordingLabel = "QVR-AB000000";
    p.selectedBands = {PowerSpectrumFrequencyBand::theta, PowerSpectrumFrequencyBand::alpha};
    // The windows follow each other: the first starts at 0 and the second at 60, each 60 seconds
    // long. The sample count fits the rate: 60 * 256 = 15360.
    RegionalAnalysisWindow w{fixedId(10), "Window A", 0, 60, "256 Hz", 15360, {"short"}};
    RegionalAnalysisWindow w2{fixedId(11), "Window B", 60, 60, "256 Hz", 15360, {}};
    p.windows = {w, w2};
    p.regionNames = {"Frontal", "Occipital"};
    p.sampleRateSummary = "256 Hz";
    p.montageReferenceState = "Original";
    p.filterDownsampleState = "Filters off";
    p.overlapSummary = "50%";
    p.windowTaperSummary = "Hann";
    p.fftLengthSummary = "512 samples";
    p.frequencyResolutionSummary = "0.5 Hz";
    return p;
}

}  // namespace

TEST(RegionalBandPowerChannelValue, JsonKeysAndIdentity) {
    RegionalBandPowerChannelValue v = bareChannelValue();
    const Json bare = json::encode(v);
    // The warnings key is written even when the list is empty, while unset optional fields leave
    // no key behind.
    EXPECT_EQ(keysOf(bare),
              (std::set<std::string>{"windowLabel", "regionName", "band", "channelIndex", "channelLabel",
                                     "absolutePower", "relativePower", "warnings"}));
    EXPECT_EQ(roundTrip(v), v);
    // Without identifiers the window and region names are used, each marked with "legacy-", so
    // such an id cannot be mistaken for one built from UUIDs. The band and the channel complete
    // it.
    EXPECT_EQ(v.id(), "legacy-Window A-legacy-Frontal-alpha-channel-3");

    RegionalBandPowerChannelValue withPeak = v;
    withPeak.peakFrequency = 10;
    // Equality covers the optional fields too: a peak on one side only makes the values differ.
    EXPECT_NE(withPeak, v);

    v.peakFrequency = 10.5;
    v.warnings = {"w"};
    v.channelID = "channel-3";
    v.windowID = fixedId(10);
    v.regionID = fixedId(20);
    v.validity = validity("valid");
    v.relativeValidity = validity("unavailable", "Relative power is undefined for zero total power.");
    AnalysisChannelMetadata m;
    m.channelID = "channel-3";
    m.channelIndex = 3;
    m.sampleRate = 256;
    m.sampleCount = 15360;
    v.signalMetadata = m;
    // The 8 keys of the bare value plus 7 optional ones: peak, channel, window and region ids, two
    // validities and the signal metadata. The warnings key was already among the 8.
    EXPECT_EQ(json::encode(v).size(), 15u);
    EXPECT_EQ(roundTrip(v), v);
    // Once window and region identifiers are set they replace the names, so renaming a window or
    // region no longer changes the id.
    EXPECT_EQ(v.id(), fixedId(10).text() + "-" + fixedId(20).text() + "-alpha-channel-3");

    for (const char* key : {"windowLabel", "regionName", "band", "channelIndex", "channelLabel",
                            "absolutePower", "relativePower", "warnings"}) {
        Json broken = bare;
        broken.erase(key);
        EXPECT_THROW(json::decode<RegionalBandPowerChannelValue>(broken), json::DecodeError) << key;
    }
}

TEST(RegionalBandPowerSummary, JsonKeysIdentityAndOlderIntervals) {
    RegionalBandPowerSummary s = bareSummary();
    const Json bare = json::encode(s);
    // Three naming keys, six statistics, two counts and the warnings make 12.
    EXPECT_EQ(bare.size(), 12u);
    EXPECT_FALSE(bare.contains("ci95LowAbsolutePower"));
    EXPECT_EQ(roundTrip(s), s);
    EXPECT_EQ(s.id(), "legacy-Window A-legacy-Frontal-alpha");

    // A summary of an older version carries intervals; they are read and written back as stored.
    Json older = bare;
    older["ci95LowAbsolutePower"] = 1.0;
    older["ci95HighAbsolutePower"] = 5.0;
    older["ci95LowRelativePower"] = 0.1;
    older["ci95HighRelativePower"] = 0.3;
    const auto read = json::decode<RegionalBandPowerSummary>(older);
    EXPECT_EQ(read.ci95LowAbsolutePower, 1.0);
    EXPECT_EQ(read.ci95HighRelativePower, 0.3);
    // Compares the whole document, so the four interval keys must come back with the same values
    // and nothing may be added.
    EXPECT_EQ(json::encode(read), older);

    s.windowID = fixedId(10);
    s.regionID = fixedId(20);
    s.validity = validity("valid");
    s.relativeValidity = validity("valid");
    s.intervalMethod = std::string(kRegionalIntervalMethod);
    s.warnings = {std::string(kRegionalSummaryNoValuesWarning)};
    // The 12 bare keys plus window id, region id, two validities and the interval method. The
    // interval bounds stay unset and add no key.
    EXPECT_EQ(json::encode(s).size(), 17u);
    EXPECT_EQ(roundTrip(s), s);
    // One part shorter than a channel value's id, because a summary stands for the whole group in
    // one window and band.
    EXPECT_EQ(s.id(), fixedId(10).text() + "-" + fixedId(20).text() + "-alpha");

    for (const char* key :
         {"meanAbsolutePower", "semRelativePower", "channelCount", "validChannelCount", "warnings"}) {
        Json broken = bare;
        broken.erase(key);
        EXPECT_THROW(json::decode<RegionalBandPowerSummary>(broken), json::DecodeError) << key;
    }
}

TEST(RegionalBandPowerSummary, ValidRelativePower) {
    const AnalysisResultValidity valid = validity("valid");
    const AnalysisResultValidity none =
        validity("unavailable", std::string(kRegionalNoValidChannelValuesReason));
    const AnalysisResultValidity relNone =
        validity("unavailable", std::string(kRegionalRelativeUnavailableReason));
    struct Case {
        std::optional<AnalysisResultValidity> validity, relative;
        std::int64_t validCount;
        bool expected;
    };
    // Three conditions must hold together: both validities are present and valid, and at least one
    // channel is valid. Each failing row breaks just one of them, so a dropped condition shows up
    // as a single wrong row. An absent validity counts as not valid.
    const Case cases[] = {
        {valid, valid, 2, true},    {valid, valid, 0, false},        {none, valid, 2, false},
        {valid, relNone, 2, false}, {std::nullopt, valid, 2, false}, {valid, std::nullopt, 2, false},
    };
    for (const auto& c : cases) {
        RegionalBandPowerSummary s = bareSummary();
        s.validity = c.validity;
        s.relativeValidity = c.relative;
        s.validChannelCount = c.validCount;
        EXPECT_EQ(s.hasValidRelativePower(), c.expected);
    }
    // Stored results carry these texts as their reasons and warnings, so a change of wording would
    // make new documents differ from old ones.
    EXPECT_EQ(kRegionalNoValidChannelValuesReason, "No valid channel values for this band.");
    EXPECT_EQ(kRegionalRelativeUnavailableReason,
              "Relative power unavailable for zero total or invalid band.");
    EXPECT_EQ(kRegionalSummaryNoValuesWarning, "No valid channel values for this channel group/window/band.");
}

TEST(RegionalBandPowerParameters, OptionalMembersAndConstructionDefaults) {
    const RegionalBandPowerParameters made = parameters();
    // Construction fills in the raw source and the fallback units, unlike decoding, which leaves
    // missing members empty as shown further down.
    EXPECT_EQ(made.dataSource, AnalysisDataSourceSnapshot::raw());
    EXPECT_EQ(made.psdUnitMetadata, PSDUnitMetadata::legacyFallback());
    EXPECT_EQ(made.algorithm, "Welch PSD channel-group band power");
    const Json j = json::encode(made);
    // The 13 required keys tested below plus the data source and the unit metadata.
    EXPECT_EQ(j.size(), 15u);
    EXPECT_EQ(j["selectedBands"], Json::parse(R"(["theta","alpha"])"));
    EXPECT_EQ(roundTrip(made), made);

    // An older document without the data source and unit description reads them as absent.
    Json older = j;
    older.erase("dataSource");
    older.erase("psdUnitMetadata");
    const auto read = json::decode<RegionalBandPowerParameters>(older);
    EXPECT_FALSE(read.dataSource);
    EXPECT_FALSE(read.psdUnitMetadata);
    EXPECT_FALSE(read.pairedObservationDesigns);
    // Encoding the older document again must not add the construction defaults; otherwise it would
    // claim a source and units that were not recorded.
    EXPECT_EQ(keysOf(json::encode(read)), keysOf(older));

    RegionalBandPowerParameters full = made;
    full.regionPresetId = fixedId(30);
    full.regionPresetName = "Default Channel Groups";
    full.allowsChannelsInMultipleRegions = true;
    PairedObservationDesign d;
    d.id = fixedId(40);
    d.band = PowerSpectrumFrequencyBand::alpha;
    d.observations = {{"S1", 1, 2}};
    d.seed = 4539719;
    full.pairedObservationDesigns = std::vector<PairedObservationDesign>{d};
    // Three more keys than before: the preset id, the preset name and the paired designs. The flag
    // for channels in several regions was already written while it was false.
    EXPECT_EQ(json::encode(full).size(), 18u);
    EXPECT_EQ(roundTrip(full), full);

    for (const char* key :
         {"recordingLabel", "selectedBands", "windows", "regionNames", "allowsChannelsInMultipleRegions",
          "sampleRateSummary", "montageReferenceState", "filterDownsampleState", "algorithm",
          "overlapSummary", "windowTaperSummary", "fftLengthSummary", "frequencyResolutionSummary"}) {
        Json broken = j;
        broken.erase(key);
        // Uses try and catch instead of EXPECT_THROW because the path inside the error is checked
        // too. ADD_FAILURE does not leave the test, so the remaining keys are still tried.
        try {
            json::decode<RegionalBandPowerParameters>(broken);
            ADD_FAILURE() << key;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.pathText(), key);
        }
    }
    Json badWindow = j;
    // Damages the second window, so the path has to carry the right array index as well as the
    // key.
    badWindow["windows"][1].erase("validSampleCount");
    try {
        json::decode<RegionalBandPowerParameters>(badWindow);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.pathText(), "windows[1].validSampleCount");
    }
}

TEST(RegionalBandPowerAnalysis, WholeResultRoundTrips) {
    RegionalBandPowerAnalysis a;
    a.id = fixedId(1);
    a.recordingId = fixedId(2);
    a.anonymizedRecordingId = "QVR-AB000000";
    // A time in whole seconds, so the text form cannot lose a fraction and the round trip can be
    // compared exactly.
    a.computedAt = Timestamp::fromUnixSeconds(1'760'000'000);
    a.parameters = parameters();
    a.channelValues = {bareChannelValue()};
    a.regionSummaries = {bareSummary()};
    WindowComparisonResult c;
    c.comparisonLabel = "Window B vs Window A";
    c.baselineWindowLabel = "Window A";
    c.comparisonWindowLabel = "Window B";
    c.regionName = "Frontal";
    c.band = PowerSpectrumFrequencyBand::alpha;
    c.metric = WindowComparisonMetric::decibel;
    // A decibel change needs the logarithm of a ratio, which has no finite value for a baseline of
    // 0; the record carries the matching warning instead.
    c.baselineValue = 0;
    c.comparisonValue = 5;
    c.warning = std::string(kDecibelNotPositiveWarning);
    a.windowComparisons = {c};
    a.exploratoryStats = {
        ExploratoryStatsResult::channelDescription("Frontal", fixedId(20), PowerSpectrumFrequencyBand::alpha,
                                                   "Window A", fixedId(10), "Window B", fixedId(11), 2)};
    a.warnings = {"w"};
    // The disclaimer is not set above, so this checks the text that construction supplies.
    EXPECT_EQ(
        a.disclaimer,
        "Power spectral analysis is for research signal inspection only. Results depend on EDF metadata, "
        "selected montage, preprocessing, and window settings. Not for diagnosis or clinical decision "
        "support.");
    const Json j = json::encode(a);
    EXPECT_EQ(keysOf(j),
              (std::set<std::string>{"id", "recordingId", "anonymizedRecordingId", "computedAt", "parameters",
                                     "channelValues", "regionSummaries", "windowComparisons",
                                     "exploratoryStats", "warnings", "disclaimer"}));
    const std::string text = json::serialize(j);
    EXPECT_EQ(json::decode<RegionalBandPowerAnalysis>(json::parse(text)), a);
    // Decoding and encoding again must give the same text, which also catches changes that the
    // comparison of records would miss, such as key order or number format.
    EXPECT_EQ(json::serialize(json::encode(json::decode<RegionalBandPowerAnalysis>(json::parse(text)))),
              text);

    // Each top-level key is required. The loop walks j and erases from a copy, since erasing from
    // j itself would invalidate the iterator.
    for (auto it = j.begin(); it != j.end(); ++it) {
        Json broken = j;
        broken.erase(it.key());
        EXPECT_THROW(json::decode<RegionalBandPowerAnalysis>(broken), json::DecodeError) << it.key();
    }
    Json badComparison = j;
    badComparison["windowComparisons"][0]["metric"] = "B-A";
    try {
        json::decode<RegionalBandPowerAnalysis>(badComparison);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        // The unknown metric sits in the first comparison, and the error names its full path, not
        // just the key.
        EXPECT_EQ(e.pathText(), "windowComparisons[0].metric");
    }
}

TEST(RegionalBandPowerAxisMetadata, TextsAndJson) {
    // The mode selects the quantity and its unit, and the flag selects the scale: false gives
    // "linear", true gives "log".
    const auto relative = regionalAxisMetadata(PowerSpectrumDisplayMode::relative, false);
    EXPECT_EQ(relative,
              (RegionalBandPowerAxisMetadata{"Channel group / window", "Relative power", "%", "linear"}));
    const auto absolute = regionalAxisMetadata(PowerSpectrumDisplayMode::absolute, true);
    // The unit uses the micro sign U+00B5, not the Greek mu, which looks alike but has other bytes
    // and would fail the comparison.
    EXPECT_EQ(absolute, (RegionalBandPowerAxisMetadata{"Channel group / window", "Absolute power",
                                                       "\u00B5V\u00B2", "log"}));
    EXPECT_EQ(roundTrip(absolute), absolute);
    Json broken = json::encode(absolute);
    broken.erase("scale");
    EXPECT_THROW(json::decode<RegionalBandPowerAxisMetadata>(broken), json::DecodeError);
}

TEST(InfraslowDCCouplingWarning, EqualOrEndingWith) {
    // The sentence must match in full or stand at the end, so a prefix such as a window label is
    // allowed. Text after it is not: the third case only starts with the sentence and is refused.
    EXPECT_TRUE(
        isInfraslowDCCouplingWarning("Infraslow power is valid only with true DC-coupled recordings."));
    EXPECT_TRUE(isInfraslowDCCouplingWarning(
        "Window A: Infraslow power is valid only with true DC-coupled recordings."));
    EXPECT_FALSE(isInfraslowDCCouplingWarning(
        "Infraslow power is valid only with true DC-coupled recordings. High-pass filtering may change it."));
    EXPECT_FALSE(isInfraslowDCCouplingWarning(""));
}
