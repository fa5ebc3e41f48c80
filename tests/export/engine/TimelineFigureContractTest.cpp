/*
 * Checks how TimelineFigureContract::columns merges the bins of several channels into the columns
 * of the figure. The channel with the most bins sets the columns, bins of other channels join by
 * index if their start times agree, and each band gets the mean of its usable values. The tests
 * build analyses with the shared fixtures and read the values, the channel counts and the display
 * end times. A band without a usable value is absent from both maps instead of being stored as
 * zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/engine/TimelineFigureContract.h"
#include "export/engine/TimelineFixtures.h"

namespace nevo {
namespace {

using Band = PowerSpectrumFrequencyBand;
using Mode = PowerSpectrumDisplayMode;
using testing::bin;
using testing::power;
using testing::timelineAnalysis;
using testing::timelineChannel;

// With no channel there is no bin list to take columns from, so the result must be empty and not
// an error.
TEST(TimelineFigureContract, NoChannelsGiveNoColumns) {
    EXPECT_TRUE(TimelineFigureContract::columns(timelineAnalysis({}), Mode::absolute).empty());
}

TEST(TimelineFigureContract, ColumnsFollowTheChannelWithTheMostBinsAndMatchByPosition) {
    // Channel B has the most bins; C ties with it but comes later. A has one bin only; C's
    // second bin starts 2e-9 s off and so does not join column 1, though it sits at that time.
    const auto a = timelineChannel(0, "A", {bin(0, 2, {power(Band::alpha, 4, 0.1)})});
    // Expected means: column 0 is (4 + 8 + 6) / 3 = 6 from three channels, while columns 1 and 2
    // hold B's 10 and 20 alone. The 1000s in C are there to make a wrong match obvious, as (10 +
    // 1000) / 2 would give 505.
    const auto b =
        timelineChannel(1, "B",
                        {bin(0, 2, {power(Band::alpha, 8, 0.2)}), bin(2, 2, {power(Band::alpha, 10, 0.3)}),
                         bin(4, 2, {power(Band::alpha, 20, 0.4)})});
    const auto c = timelineChannel(
        2, "C",
        {bin(0, 2, {power(Band::alpha, 6, 0.3)}), bin(2 + 2e-9, 2, {power(Band::alpha, 1000, 0.5)}),
         bin(9, 1, {power(Band::alpha, 1000, 0.5)})});
    const auto columns = TimelineFigureContract::columns(timelineAnalysis({a, b, c}), Mode::absolute);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_DOUBLE_EQ(columns[0].values.at(Band::alpha), 6);
    EXPECT_EQ(columns[0].validChannelCounts.at(Band::alpha), 3);
    EXPECT_DOUBLE_EQ(columns[1].values.at(Band::alpha), 10);
    EXPECT_EQ(columns[1].validChannelCounts.at(Band::alpha), 1);
    EXPECT_DOUBLE_EQ(columns[2].startTime, 4);  // B's bins, not C's
    EXPECT_DOUBLE_EQ(columns[2].values.at(Band::alpha), 20);
    EXPECT_EQ(columns[0].values.count(Band::delta), 0u);
    EXPECT_EQ(columns[0].validChannelCounts.count(Band::delta), 0u);
}

// Each case puts its powers into separate channels with the same bin, so they all meet in one
// column and the mean shows which were used.
TEST(TimelineFigureContract, UsableValuesPerMode) {
    auto zero = power(Band::theta, 0, 0);
    auto relativeMissing = power(Band::theta, 5, 0.5);
    relativeMissing.relativeValidity.reset();
    auto relativeInvalid = power(Band::theta, 7, 0.7);
    relativeInvalid.relativeValidity = testing::unavailableStatus("zero total");
    // Its relative validity stays valid, so in relative mode only the absolute status can keep
    // this power out.
    auto invalid = power(Band::theta, 9, 0.9);
    invalid.validity = testing::unavailableStatus("too short");
    auto quarter = power(Band::theta, 3, 0.25);
    auto infinite = power(Band::theta, std::numeric_limits<double>::infinity(), 0.1);

    struct Case {
        const char* name;
        std::vector<PowerSpectrumBandPower> powers;  // one channel each
        Mode mode;
        // No mean stands for a band missing from both maps; the count is then not compared.
        std::optional<double> mean;
        std::int64_t count;
    };
    // Worked means: (0 + 3) / 2 = 1.5 with the zero counted, the fraction 0.25 shown as 25
    // percent, and (5 + 7) / 2 = 6 in absolute mode.
    const std::vector<Case> cases = {
        {"valid zero counts", {zero, quarter}, Mode::absolute, 1.5, 2},
        {"relative validity missing or invalid left out in relative mode",
         {relativeMissing, relativeInvalid, quarter},
         Mode::relative,
         25,
         1},
        {"relative validity does not matter in absolute mode",
         {relativeMissing, relativeInvalid},
         Mode::absolute,
         6,
         2},
        {"invalid absolute left out in both modes", {invalid}, Mode::relative, std::nullopt, 0},
        {"non-finite dropped", {infinite, quarter}, Mode::absolute, 3, 1},
    };
    for (const Case& k : cases) {
        std::vector<BandPowerTimelineChannelResult> channels;
        for (std::size_t i = 0; i < k.powers.size(); ++i)
            channels.push_back(
                timelineChannel(static_cast<std::int64_t>(i), "C", {bin(0, 1, {k.powers[i]})}));
        const auto columns = TimelineFigureContract::columns(timelineAnalysis(channels), k.mode);
        // The column exists even when no power in it is usable, because columns come from bins and
        // not from values.
        ASSERT_EQ(columns.size(), 1u) << k.name;
        if (!k.mean) {
            EXPECT_EQ(columns[0].values.count(Band::theta), 0u) << k.name;
            EXPECT_EQ(columns[0].validChannelCounts.count(Band::theta), 0u) << k.name;
            continue;
        }
        EXPECT_DOUBLE_EQ(columns[0].values.at(Band::theta), *k.mean) << k.name;
        EXPECT_EQ(columns[0].validChannelCounts.at(Band::theta), k.count) << k.name;
    }
}

TEST(TimelineFigureContract, FirstEntryOfABandIsTakenAndTheMeanNeverOverflows) {
    const double big = std::numeric_limits<double>::max();
    // The second beta entry of the same bin, 1, must be ignored; using it would change the mean.
    const auto a = timelineChannel(0, "A", {bin(0, 1, {power(Band::beta, big, 0), power(Band::beta, 1, 0)})});
    const auto b = timelineChannel(1, "B", {bin(0, 1, {power(Band::beta, big, 0)})});
    const auto columns = TimelineFigureContract::columns(timelineAnalysis({a, b}), Mode::absolute);
    ASSERT_EQ(columns.size(), 1u);
    // Summed first and divided once, two maxima overflow to infinity; divided first they don't.
    EXPECT_EQ(columns[0].values.at(Band::beta), big);
    EXPECT_EQ(columns[0].validChannelCounts.at(Band::beta), 2);
}

TEST(TimelineFigureContract, DisplayEndStopsAtTheNextBinOrTheOwnEnd) {
    // Overlapping bins end at the next start; a gap keeps the bin's own end; the last its own.
    const auto a = timelineChannel(0, "A", {bin(0, 4, {}), bin(2, 4, {}), bin(10, 4, {})});
    const auto columns = TimelineFigureContract::columns(timelineAnalysis({a}), Mode::absolute);
    ASSERT_EQ(columns.size(), 3u);
    // Each end is the smaller of the bin's own end and the next start: min(4, 2) = 2, then min(6,
    // 10) = 6, and 10 + 4 = 14 for the last.
    EXPECT_DOUBLE_EQ(columns[0].displayEndTime, 2);
    EXPECT_DOUBLE_EQ(columns[1].displayEndTime, 6);
    EXPECT_DOUBLE_EQ(columns[2].displayEndTime, 14);
    EXPECT_TRUE(columns[1].values.empty());
}

}  // namespace
}  // namespace nevo
