/*
 * Checks the rules shared by regional band power figures: the axis range for one band and display
 * mode, which channel values belong to which summary, and the JSON form of the figure settings.
 * The builders return entries that are valid in both modes and carry labels but no identifiers; a
 * test then removes or changes what it is about. Ranges are worked out from channel values and
 * from summaries with their error bounds, after conversion to display units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/json/Json.h"
#include "figures/RegionalFigureContract.h"

namespace nevo {
namespace {

using Band = PowerSpectrumFrequencyBand;
using Mode = PowerSpectrumDisplayMode;
namespace contract = RegionalFigureContract;

AnalysisResultValidity valid() {
    return {"valid", std::nullopt, "research-integrity-2"};
}

// relativePower is a fraction derived from the absolute value. No identifiers are set, so matching
// falls back to the labels.
RegionalBandPowerChannelValue channelValue(double absolute, Band band = Band::alpha) {
    RegionalBandPowerChannelValue v;
    v.windowLabel = "Rest";
    v.regionName = "Left";
    v.band = band;
    v.absolutePower = absolute;
    v.relativePower = absolute / 100;
    v.validity = valid();
    v.relativeValidity = valid();
    return v;
}

// The same mean and SEM serve both modes, so a difference between results comes from the mode's
// conversion or validity.
RegionalBandPowerSummary summary(double mean, double sem) {
    RegionalBandPowerSummary s;
    s.windowLabel = "Rest";
    s.regionName = "Left";
    s.band = Band::alpha;
    s.meanAbsolutePower = mean;
    s.semAbsolutePower = sem;
    s.meanRelativePower = mean;
    s.semRelativePower = sem;
    s.channelCount = 2;
    s.validChannelCount = 2;
    s.validity = valid();
    s.relativeValidity = valid();
    return s;
}

RegionalBandPowerAnalysis withValues(const std::vector<double>& values) {
    RegionalBandPowerAnalysis a;
    for (const double v : values) a.channelValues.push_back(channelValue(v));
    return a;
}

TEST(RegionalFigureContract, ValueRanges) {
    struct Case {
        std::vector<double> values;
        bool log;
        std::optional<std::pair<double, double>> range;
    };
    // A linear range is first extended to hold zero, then padded by 8 per cent of its span: 2 to 6
    // becomes 0 to 6, padded by 0.48. On a log axis 10 to 1000 is 1 to 3, padded by 0.16, and a
    // single value gets 0.1 either side. Values of zero or below have no place on a log axis, and
    // NaN is passed over in the {NaN, 5} case.
    const std::vector<Case> cases = {
        {{2, 4, 6}, false, {{-0.48, 6.48}}},
        {{5}, false, {{-0.4, 5.4}}},
        {{0, 0}, false, {{-1e-12, 1e-12}}},
        {{-3, -1}, false, {{-3.24, 0.24}}},
        {{10, 1000}, true, {{0.84, 3.16}}},
        {{100}, true, {{1.9, 2.1}}},
        {{0, -4}, true, std::nullopt},
        {{}, false, std::nullopt},
        {{std::numeric_limits<double>::quiet_NaN(), 5}, false, {{-0.4, 5.4}}},
    };
    for (const Case& c : cases) {
        const auto range = contract::valueRange(withValues(c.values), Band::alpha, Mode::absolute, c.log);
        ASSERT_EQ(range.has_value(), c.range.has_value()) << c.values.size() << " values, log " << c.log;
        if (!range) continue;
        EXPECT_NEAR(range->lower, c.range->first, 1e-12);
        EXPECT_NEAR(range->upper, c.range->second, 1e-12);
        EXPECT_EQ(range->logarithmic, c.log);
    }
    // Another band's values never enter.
    EXPECT_FALSE(contract::valueRange(withValues({1, 2}), Band::beta, Mode::absolute, false));
}

TEST(RegionalFigureContract, SummariesEnterWithTheirErrorInDisplayUnits) {
    RegionalBandPowerAnalysis a;
    a.regionSummaries.push_back(summary(0.2, 0.05));
    // Relative: 20, 15 and 25; the linear axis holds zero, so (0 - 2, 25 + 2).
    auto range = contract::valueRange(a, Band::alpha, Mode::relative, false);
    ASSERT_TRUE(range);
    EXPECT_NEAR(range->lower, -2, 1e-12);
    EXPECT_NEAR(range->upper, 27, 1e-12);

    // A negative lower SEM bound is omitted on a log axis, never clamped: 2 and 6 remain.
    a.regionSummaries = {summary(2, 4)};
    range = contract::valueRange(a, Band::alpha, Mode::absolute, true);
    ASSERT_TRUE(range);
    // 8 per cent of log10(6) - log10(2) is about 0.04, less than the smallest log padding of 0.1,
    // so 0.1 is used.
    EXPECT_NEAR(range->lower, std::log10(2.0) - 0.1, 1e-12);
    EXPECT_NEAR(range->upper, std::log10(6.0) + 0.1, 1e-12);

    // Unusable summaries: no valid channel, or relative validity missing in relative mode.
    auto empty = summary(3, 1);
    // A count of zero rules this summary out in either mode. The other one lacks just its relative
    // validity, so it still gives the absolute range checked last.
    empty.validChannelCount = 0;
    auto noRelative = summary(3, 1);
    noRelative.relativeValidity.reset();
    a.regionSummaries = {empty, noRelative};
    EXPECT_FALSE(contract::valueRange(a, Band::alpha, Mode::relative, false));
    EXPECT_TRUE(contract::valueRange(a, Band::alpha, Mode::absolute, false));
}

TEST(RegionalFigureContract, ChannelValuesMatchSummariesByKeys) {
    const Uuid window = Uuid::random();
    const Uuid region = Uuid::random();
    auto s = summary(1, 0);
    auto v = channelValue(1);
    EXPECT_TRUE(contract::channelValueBelongsToSummary(v, s));  // both legacy keys
    v.windowID = window;
    EXPECT_FALSE(contract::channelValueBelongsToSummary(v, s));  // an id never matches a bare label
    s.windowID = window;
    // The summary now has a region identifier while the value has just a name, so they differ even
    // though the names are equal.
    s.regionID = region;
    EXPECT_FALSE(contract::channelValueBelongsToSummary(v, s));
    v.regionID = region;
    v.regionName = "renamed";  // the identifiers decide, not the names
    EXPECT_TRUE(contract::channelValueBelongsToSummary(v, s));
    v.band = Band::beta;
    EXPECT_FALSE(contract::channelValueBelongsToSummary(v, s));

    auto absent = channelValue(1);
    // Each mode consults its own validity: clearing the absolute one leaves the relative value
    // usable.
    absent.validity.reset();
    EXPECT_FALSE(contract::isChannelValueValid(absent, Mode::absolute));
    EXPECT_TRUE(contract::isChannelValueValid(absent, Mode::relative));
    EXPECT_DOUBLE_EQ(contract::displayedMean(summary(0.2, 0.05), Mode::relative), 20);
    EXPECT_DOUBLE_EQ(contract::displayedSEM(summary(0.2, 0.05), Mode::relative), 5);
    EXPECT_DOUBLE_EQ(contract::displayedSEM(summary(0.2, 0.05), Mode::absolute), 0.05);
}

TEST(RegionalFigureContract, SettingsNeedEverySixKeys) {
    // Three settings are given here; version, interval and zeroPolicy come from the defaults and
    // must still be written.
    contract::Settings settings;
    settings.displayMode = "Relative";
    settings.logScale = true;
    settings.bands = {Band::delta, Band::theta};
    json::Json encoded = json::encode(settings);
    EXPECT_EQ(encoded.size(), 6u);
    EXPECT_EQ(encoded["version"], "regional-figure/2");
    EXPECT_EQ(encoded["bands"], json::Json::parse(R"(["delta","theta"])"));
    EXPECT_EQ(json::decode<contract::Settings>(encoded), settings);

    // An unknown key is ignored on decoding, whereas a missing known key is an error and gets no
    // default. Each pass encodes afresh, so exactly one key is absent at a time.
    encoded["unknown"] = 1;
    EXPECT_EQ(json::decode<contract::Settings>(encoded), settings);
    for (const char* key : {"version", "displayMode", "logScale", "bands", "interval", "zeroPolicy"}) {
        json::Json missing = json::encode(settings);
        missing.erase(key);
        EXPECT_THROW(json::decode<contract::Settings>(missing), json::DecodeError) << key;
    }
}

}  // namespace
}  // namespace nevo
