/*
 * Checks the channel-group statistics on small inputs whose results can be worked out by hand. The
 * builders make windows, groups and summaries with fresh random ids, and the tests pass them on
 * and read the returned rows by position, so the row order is pinned along with the numbers. In
 * the window comparisons, the first window in the list is the baseline for the later ones. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/ChannelGroupStatistics.h"

using namespace nevo;

namespace {

// ModuleRunnersTest.cpp has a valid() with the same signature. The unnamed namespace keeps each
// one local to its file, so both can be linked into one test program.
AnalysisResultValidity valid() {
    return {std::string(kValidityStatusValid), std::nullopt, std::string(kBandPowerIntegrityVersion)};
}

// Each call draws a new id, so two windows differ even under the same label. Keep the returned
// object: the tests compare row ids with it.
RegionalAnalysisWindow window(std::string label) {
    RegionalAnalysisWindow w;
    w.id = Uuid::random();
    w.label = std::move(label);
    return w;
}

// Takes label, name and ids from the same two objects, so summaries of one group in two windows
// find each other. The band is alpha until a test changes it.
RegionalBandPowerSummary summary(const RegionalAnalysisWindow& w, const RegionDefinition& g, double mean) {
    RegionalBandPowerSummary s;
    s.windowLabel = w.label;
    s.regionName = g.name;
    s.band = PowerSpectrumFrequencyBand::alpha;
    s.meanAbsolutePower = mean;
    s.windowID = w.id;
    s.regionID = g.id;
    s.validity = valid();
    s.validChannelCount = 3;
    return s;
}

RegionDefinition group(std::string name) {
    RegionDefinition g;
    g.id = Uuid::random();
    g.name = std::move(name);
    return g;
}

TEST(ChannelGroupStatistics, DescriptiveSummary) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaN must be left out of the count as well as the sum: 1, 3 and 2 give sd 1 and a
    // standard error of 1 / sqrt(3), where counting four values would give another divisor.
    const DescriptiveSummary s = descriptiveSummary({1, nan, 3, 2});
    EXPECT_DOUBLE_EQ(s.mean, 2);
    EXPECT_DOUBLE_EQ(s.median, 2);
    EXPECT_NEAR(s.standardError, 1 / std::sqrt(3.0), 1e-15);
    // A single value would divide by n - 1 = 0, so its standard error is reported as 0. Empty
    // input gives zeros too, not NaN.
    EXPECT_EQ(descriptiveSummary({5}), (DescriptiveSummary{5, 5, 0}));
    EXPECT_EQ(descriptiveSummary({}), (DescriptiveSummary{0, 0, 0}));
    // Two values divide by 1: sd = sqrt(2), se = 1.
    EXPECT_EQ(descriptiveSummary({4, 2}), (DescriptiveSummary{3, 3, 1}));
}

TEST(ChannelGroupStatistics, WindowComparisonsAgainstTheFirstWindow) {
    const RegionDefinition g = group("Frontal");
    const RegionalAnalysisWindow a = window("A"), b = window("B"), c = window("C");
    EXPECT_TRUE(windowComparisons({summary(a, g, 1)}, {a}).empty());

    // Each pair yields four rows in the order difference, ratio, decibel, percent. A baseline of
    // 0.5e-12 counts as near zero, so ratio and percent carry a warning instead of a value, while
    // the decibel row still works: 10 log10(2 / 0.5e-12) is about 126.
    const auto rows = windowComparisons({summary(a, g, 0.5e-12), summary(b, g, 2)}, {a, b});
    // Stops the test here on a wrong count, since the lines below index up to rows[3].
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_DOUBLE_EQ(*rows[0].value, 2 - 0.5e-12);
    EXPECT_FALSE(rows[1].value);
    EXPECT_EQ(rows[1].warning, std::string(kRatioBaselineNearZeroWarning));
    EXPECT_DOUBLE_EQ(*rows[2].value, 10 * std::log10(4e12));
    EXPECT_EQ(rows[3].warning, std::string(kPercentBaselineNearZeroWarning));
    EXPECT_EQ(rows[0].comparisonLabel, "B vs A");
    EXPECT_EQ(rows[0].baselineWindowID, a.id);
    EXPECT_EQ(rows[0].regionID, g.id);

    // The baseline keeps its sign as divisor: 1 / -1 = -1, and 100 * (1 - -1) / -1 = -200. Only
    // the decibel row needs positive powers.
    const auto negative = windowComparisons({summary(a, g, -1), summary(b, g, 1)}, {a, b});
    EXPECT_DOUBLE_EQ(*negative[0].value, 2);
    EXPECT_DOUBLE_EQ(*negative[1].value, -1);
    EXPECT_EQ(negative[2].warning, std::string(kDecibelNotPositiveWarning));
    EXPECT_DOUBLE_EQ(*negative[3].value, -200);

    // An unavailable side withholds the result of all four metrics, but the input power 2 is still
    // reported in the row.
    RegionalBandPowerSummary unavailable = summary(b, g, 2);
    unavailable.validity->status = std::string(kValidityStatusUnavailable);
    for (const auto& r : windowComparisons({summary(a, g, 1), unavailable}, {a, b})) {
        EXPECT_FALSE(r.value);
        EXPECT_EQ(r.warning, std::string(kComparisonUnavailableWarning));
        EXPECT_EQ(r.comparisonValue, 2);
    }

    // Two later windows times four metrics make 8 rows, grouped by window: 0 to 3 are B vs A, 4 to
    // 7 are C vs A.
    const auto three = windowComparisons({summary(a, g, 1), summary(b, g, 2), summary(c, g, 3)}, {a, b, c});
    ASSERT_EQ(three.size(), 8u);
    EXPECT_EQ(three[0].comparisonLabel, "B vs A");
    EXPECT_EQ(three[4].comparisonLabel, "C vs A");
    // A summary without its baseline match gives no rows.
    RegionalBandPowerSummary otherBand = summary(b, g, 2);
    otherBand.band = PowerSpectrumFrequencyBand::beta;
    EXPECT_TRUE(windowComparisons({summary(a, g, 1), otherBand}, {a, b}).empty());
}

TEST(ChannelGroupStatistics, ChannelPairsDescribeWithoutInference) {
    const RegionDefinition g = group("Parietal");
    const RegionalAnalysisWindow a = window("A"), b = window("B");
    const auto value = [&](const RegionalAnalysisWindow& w, std::string id, double power) {
        RegionalBandPowerChannelValue v;
        v.band = PowerSpectrumFrequencyBand::theta;
        v.channelID = std::move(id);
        v.absolutePower = power;
        v.windowID = w.id;
        v.regionID = g.id;
        v.validity = valid();
        return v;
    };
    // Pairing goes by channel id and needs exactly one valid value per window, which leaves
    // channel-1 alone. The channel-3 value of B has to stay last, because the next statement
    // reaches it through back().
    std::vector<RegionalBandPowerChannelValue> values = {value(a, "channel-1", 1), value(a, "channel-2", 2),
                                                         value(a, "channel-3", 3), value(b, "channel-1", 2),
                                                         value(b, "channel-2", 3), value(b, "channel-2", 4),
                                                         value(b, "channel-3", 5)};
    values.back().validity->status = std::string(kValidityStatusUnavailable);  // channel-3 in B is not valid
    const auto rows = channelExploratoryStats(values, {a, b}, {g});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].sampleSize, 1);  // channel-2 is twice in B, channel-3 invalid there
    EXPECT_EQ(rows[0].band, PowerSpectrumFrequencyBand::theta);
    // The row is kept although nothing was inferred, so its p value is an optional that has to be
    // checked before use.
    EXPECT_EQ(rows[0].method, "unavailable");
    EXPECT_FALSE(rows[0].permutationP);
    EXPECT_EQ(rows[0].randomSeed, 4539719u);
    EXPECT_EQ(rows[0].windowAID, a.id);
    EXPECT_TRUE(channelExploratoryStats(values, {a}, {g}).empty());
}

TEST(ChannelGroupStatistics, InfraslowWarningsAndLookups) {
    FilterSettings raw;
    // Two cycles of 0.016 Hz last 2 * 62.5 = 125 s, so 120 s is warned about and 130 s is not.
    const auto warnings = channelGroupInfraslowWarnings({{"Rest", 120}, {"Task", 130}}, raw);
    EXPECT_EQ(warnings,
              std::vector<std::string>{"Rest: infraslow 0.016 Hz has a period of about 62.5 s; this window "
                                       "is shorter than two cycles and results are not suitable for "
                                       "interpretation."});
    FilterSettings highPass;
    highPass.highPassEnabled = true;
    highPass.lowPassEnabled = false;
    highPass.highPassHz = 0.1;
    EXPECT_EQ(
        channelGroupInfraslowWarnings({}, highPass),
        std::vector<std::string>{"Current high-pass/band-pass state can remove DC or infraslow content; "
                                 "infraslow results are not suitable for interpretation."});
    // A cutoff equal to the infraslow frequency is still accepted; the 0.1 Hz cutoff above it was
    // not.
    highPass.highPassHz = 0.016;
    EXPECT_TRUE(channelGroupInfraslowWarnings({}, highPass).empty());

    std::vector<EDFChannel> channels(3);
    channels[0].label = "Fz";
    channels[0].index = 0;
    channels[1].label = "FZ";
    channels[1].index = 1;
    // Lowercasing has to reach beyond ASCII, or the lookup of the accented label below would miss.
    channels[2].label = "\u00c9x";
    channels[2].index = 2;
    const auto byLabel = channelsByLowercasedLabel(channels);
    ASSERT_EQ(byLabel.at("fz").size(), 2u);
    EXPECT_EQ(byLabel.at("fz")[1].index, 1);
    EXPECT_EQ(byLabel.count("\u00e9x"), 1u);

    PowerSpectrumChannelResult r0, r1;
    r0.channelIndex = 4;
    r0.channelLabel = "first";
    r1.channelIndex = 4;
    r1.channelLabel = "second";
    // Results sharing a source index are all kept, in input order; a map with one result per index
    // would lose one of them.
    const auto byIndex = powerSpectrumResultsByChannel({r0, r1});
    ASSERT_EQ(byIndex.at(4).size(), 2u);
    EXPECT_EQ(byIndex.at(4)[1].channelLabel, "second");
}

}  // namespace
