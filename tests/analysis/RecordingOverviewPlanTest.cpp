/*
 * Checks how a recording's stretches, rate, range and band become a plan of windows, columns and
 * frequency bins, with no signal data involved. The local helpers wrap RecordingOverviewPlan::make
 * with the shared column and value limits, so the tests vary just the inputs that matter. The
 * sample rate fixes the window length, the window length fixes the bin spacing, and the number of
 * bins and rows limits the number of columns. Refusals are compared by code and full text, since
 * the text is what callers see.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/overview/RecordingOverviewPlan.h"

namespace nevo {
namespace {

using Stretches = std::vector<RecordingOverviewStretch>;

// The sample count is rounded, so a product such as 2559.9999 does not lose a sample.
Stretches continuous(double rate, double seconds) {
    const auto n = static_cast<std::int64_t>(std::llround(rate * seconds));
    return {{0, n, seconds}};
}

RecordingOverviewPlan plan(const Stretches& s, std::int64_t rows, double rate, double start, double duration,
                           double low, double high) {
    return RecordingOverviewPlan::make(s, rows, kRecordingOverviewColumnCap, kRecordingOverviewValueLimit,
                                       rate, start, duration, low, high);
}

TEST(RecordingOverviewPlan, WindowLengthOfARate) {
    // The length is the smallest power of two that covers 2 s, kept between 64 and 16384: 250 Hz
    // needs 500 and gets 512, 16 Hz needs 32 and gets 64, 20000 Hz is held at 16384. A rate that
    // is zero, negative or not finite gives 0.
    const std::vector<std::pair<double, std::int64_t>> cases{
        {256, 512}, {250, 512}, {500, 1024},       {1000, 2048},
        {100, 256}, {16, 64},   {5000, 16384},     {20000, 16384},
        {0, 0},     {-5, 0},    {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 0}};
    for (const auto& [rate, w] : cases)
        EXPECT_EQ(RecordingOverviewPlan::windowSamplesForSampleRate(rate), w) << rate;
}

// The worked cases: rate, band, rows and range against the plan's numbers.
TEST(RecordingOverviewPlan, WorkedCases) {
    struct Case {
        const char* name;
        std::int64_t rows;
        double rate, seconds, low, high;
        std::int64_t window, lowest, highest, maximumColumns, windowsPerColumn, columns;
        double columnSeconds;
        bool limitedByValues, nyquistLimited;
    };
    // Windows start every second, and a column takes at least two. 1800 s over 1200 columns would
    // need 1.5 windows each, so it takes 2 and yields 900 columns. For 130 rows × 200 bins the
    // value limit allows 115 columns: 3600 / 115 rounds up to 32 s, giving 113. At 256 Hz, 200 Hz
    // would be bin 400 and is cut to bin 256.
    const std::vector<Case> cases{
        {"30 min at 256 Hz", 22, 256, 1800, 0.5, 30, 512, 1, 60, 1200, 2, 900, 2, false, false},
        {"8 h at 256 Hz", 22, 256, 28800, 0.5, 30, 512, 1, 60, 1200, 24, 1200, 24, false, false},
        {"130 rows at 512 Hz", 130, 512, 3600, 0.5, 100, 1024, 1, 200, 115, 32, 113, 32, true, false},
        {"above Nyquist", 2, 256, 600, 1, 200, 512, 2, 256, 1200, 2, 300, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingOverviewPlan p =
            plan(continuous(c.rate, c.seconds), c.rows, c.rate, 0, c.seconds, c.low, c.high);
        EXPECT_EQ(p.windowSamples, c.window);
        EXPECT_EQ(p.hopSamples, c.window / 2);
        EXPECT_EQ(p.lowestBin, c.lowest);
        EXPECT_EQ(p.highestBin, c.highest);
        EXPECT_EQ(p.maximumColumns, c.maximumColumns);
        EXPECT_EQ(p.windowsPerFullColumn, c.windowsPerColumn);
        EXPECT_EQ(p.columnCount, c.columns);
        EXPECT_DOUBLE_EQ(p.columnSeconds, c.columnSeconds);
        EXPECT_EQ(p.columnsLimitedByValues, c.limitedByValues);
        EXPECT_EQ(p.nyquistLimited, c.nyquistLimited);
    }
    const RecordingOverviewPlan half = plan(continuous(256, 1800), 22, 256, 0, 1800, 0.5, 30);
    ASSERT_EQ(half.pieces.size(), 1U);
    // 1800 s are 460,800 samples: (460,800 - 512) / 256 + 1 = 1799. The last window starts at 1798
    // × 256 = 460,288 and ends exactly with the data.
    EXPECT_EQ(half.pieces[0].windowStarts.size(), 1799U);
    EXPECT_EQ(half.pieces[0].windowStarts.back(), 460288);
    EXPECT_EQ(half.windowCount(), 1799);
    const std::vector<double> f = half.frequencies();
    ASSERT_EQ(f.size(), 60U);
    EXPECT_DOUBLE_EQ(f.front(), 0.5);
    EXPECT_DOUBLE_EQ(f.back(), 30.0);
}

TEST(RecordingOverviewPlan, Refusals) {
    struct Case {
        const char* name;
        std::int64_t rows;
        double rate, start, duration, low, high;
        RecordingOverviewError::Code code;
        std::string text;
    };
    const double nan = std::nan("");
    // Some rows break two rules at once to fix the order of the checks: the rate is judged before
    // the band. The step of 1000 / 2048 Hz puts 0.4 to 244.2 Hz on bins 1 to 500, which gives the
    // 500 frequencies in the message.
    const std::vector<Case> cases{
        {"rate 1.5 Hz before a wrong band", 1, 1.5, 0, 60, 5, 1, RecordingOverviewError::Code::tooShort,
         "The sample rate is too low for a spectrum."},
        {"rate not finite", 1, nan, 0, 60, 0.5, 30, RecordingOverviewError::Code::tooShort,
         "The sample rate is too low for a spectrum."},
        {"band reversed", 1, 256, 0, 60, 30, 0.5, RecordingOverviewError::Code::invalidBand,
         "Choose a frequency band with the lowest frequency 0 Hz or more and the highest above it."},
        {"band negative", 1, 256, 0, 60, -1, 30, RecordingOverviewError::Code::invalidBand,
         "Choose a frequency band with the lowest frequency 0 Hz or more and the highest above it."},
        {"low at Nyquist", 1, 256, 0, 60, 128, 200, RecordingOverviewError::Code::invalidBand,
         "The lowest frequency must be below 128 Hz, half the sample rate."},
        {"no bin in band", 1, 256, 0, 60, 0.1, 0.3, RecordingOverviewError::Code::invalidBand,
         "No frequency step lies between 0.1 and 0.3 Hz; the steps are 0.5 Hz apart. Widen the band."},
        {"too many values", 256, 1000, 0, 60, 0.4, 244.2, RecordingOverviewError::Code::tooManyValues,
         "256 rows of 500 frequencies leave fewer than 24 time columns. Narrow the frequency band or select "
         "fewer "
         "channels."},
        {"zero duration after band checks", 1, 256, 0, 0, 0.5, 30, RecordingOverviewError::Code::tooShort,
         "Choose an Analysis Range longer than 0 seconds."},
        {"negative duration", 1, 256, 0, -4, 0.5, 30, RecordingOverviewError::Code::tooShort,
         "Choose an Analysis Range longer than 0 seconds."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The stretch stays at 60 s of 256 Hz data for all cases, so the refusal depends on
            // the other arguments.
            plan(continuous(256, 60), c.rows, c.rate, c.start, c.duration, c.low, c.high);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "planned";
        } catch (const RecordingOverviewError& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
}

TEST(RecordingOverviewPlan, StretchesShorterThanAWindowStayWithoutWindows) {
    // 300 samples are less than one 512-sample window, yet the piece is kept with no windows. In
    // 1000 samples, windows fit at 0 and 256; one at 512 would end at 1024.
    const RecordingOverviewPlan p = plan({{0, 300, 1.2}, {1000, 1000, 8}}, 1, 256, 0, 8, 0.5, 30);
    ASSERT_EQ(p.pieces.size(), 2U);
    EXPECT_TRUE(p.pieces[0].windowStarts.empty());
    EXPECT_EQ(p.pieces[1].windowStarts, (std::vector<std::int64_t>{0, 256}));
    try {
        // 511 is one sample short of a window. The two stretches hold 811 samples together, but
        // they are not joined, so nothing can be analysed.
        plan({{0, 300, 1.2}, {1000, 511, 6}}, 1, 256, 0, 8, 0.5, 30);
        FAIL() << "planned";
    } catch (const RecordingOverviewError& e) {
        EXPECT_EQ(e.code(), RecordingOverviewError::Code::tooShort);
        EXPECT_STREQ(e.what(),
                     "The range holds less recorded data than one 2 s window. Choose a longer range.");
    }
}

// 0.5 and 30 Hz are exact multiples of the 0.5 Hz step, so rounding must not push either edge bin
// out of the band.
TEST(RecordingOverviewPlan, BandEdgesOnBinsIncludeBothBins) {
    const RecordingOverviewPlan p = plan(continuous(256, 60), 1, 256, 0, 60, 0.5, 30);
    EXPECT_EQ(p.lowestBin, 1);
    EXPECT_EQ(p.highestBin, 60);
    // A band from 0 Hz keeps the DC bin.
    EXPECT_EQ(plan(continuous(256, 60), 1, 256, 0, 60, 0, 1).lowestBin, 0);
}

TEST(RecordingOverviewPlan, AWindowBelongsToTheColumnOfItsCentre) {
    // 60 s at 256 Hz: 2 s columns, 30 of them; windows 2 s long every 1 s.
    const RecordingOverviewPlan p = plan(continuous(256, 60), 1, 256, 0, 60, 0.5, 30);
    ASSERT_EQ(p.columnCount, 30);
    const auto& piece = p.pieces[0];
    // Window 0 is centred at 1 s (column 0), window 1 at 2 s (column 1), window 58 at 59 s.
    EXPECT_EQ(p.windowColumns(piece, 0, 3), (std::vector<std::int64_t>{0, 1, 1}));
    // Window 58 covers 58 to 60 s. Its centre at 59 s divided by 2 s columns gives 29, the last
    // column.
    EXPECT_EQ(p.windowColumns(piece, 58, 59), (std::vector<std::int64_t>{29}));
    // A range that starts later: centres before its start land in column 0, past its end in the last.
    const RecordingOverviewPlan later = plan({{2560, 5120, 30}}, 1, 256, 10.5, 19.5, 0.5, 30);
    // The piece is made by hand and reaches far outside the planned range of 10.5 to 30 s, which
    // make would not produce. Its first window is centred near 1 s and its second beyond 350 s.
    const RecordingOverviewPlan::Piece far{0, 100000, 400, {0, 90000}};
    EXPECT_EQ(later.windowColumns(far, 0, 2), (std::vector<std::int64_t>{0, later.columnCount - 1}));
}

TEST(RecordingOverviewPlan, CompactDecimalText) {
    // Text is rounded to three decimals and trailing zeros are dropped, along with a bare decimal
    // point. A value that rounds to zero loses its minus sign, and values that are not finite are
    // written as 0.
    const std::vector<std::pair<double, std::string>> cases{{0.5, "0.5"},
                                                            {30, "30"},
                                                            {1.23456, "1.235"},
                                                            {-0.0001, "0"},
                                                            {-2.5, "-2.5"},
                                                            {2.0, "2"},
                                                            {0.0004, "0"},
                                                            {-0.0, "0"},
                                                            {1234567.125, "1234567.125"},
                                                            {std::numeric_limits<double>::infinity(), "0"},
                                                            {std::nan(""), "0"}};
    for (const auto& [x, text] : cases) EXPECT_EQ(compactDecimalText(x), text) << x;
}

TEST(RecordingOverviewPlan, ErrorTexts) {
    EXPECT_STREQ(RecordingOverviewError::noChannels().what(),
                 "Select at least one channel measured in V, mV or µV.");
    const auto mixed = RecordingOverviewError::mixedSampleRates("250 Hz and 256 Hz");
    EXPECT_STREQ(
        mixed.what(),
        "Recording Overview needs channels with one sample rate. The selected channels use 250 Hz and 256 "
        "Hz; select channels with one rate.");
    // The payload keeps the bare rates apart from the sentence built around them.
    EXPECT_EQ(mixed.payload(), "250 Hz and 256 Hz");
    EXPECT_EQ(mixed, RecordingOverviewError::mixedSampleRates("250 Hz and 256 Hz"));
    // The texts are the same, so the code must take part in the comparison.
    EXPECT_FALSE(RecordingOverviewError::tooShort("x") == RecordingOverviewError::invalidBand("x"));
}

}  // namespace
}  // namespace nevo
