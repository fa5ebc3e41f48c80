/*
 * Checks how a recording overview becomes an image: power turns into decibels, decibels into one
 * of 256 colour levels, and levels into the RGBA bytes of one row's heatmap. It also covers the
 * colour bar with its ticks and the list of marks taken from a recording's annotations and notes.
 * analysisOf() supplies a complete uniform grid, which the pixel tests then damage or overwrite in
 * one respect at a time. Expected bytes are looked up in overviewHeatmapPalette(), whose two ends
 * are checked on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "figures/RecordingOverviewImages.h"
#include "figures/RecordingOverviewPlot.h"
#include "figures/FigureTestSupport.h"

namespace nevo::figures {
namespace {

// An analysis of `columns` x `bins` with one channel row (or `rows` rows) and the grid filled
// with `value`, shared range lower ... upper.
RecordingOverviewAnalysis analysisOf(std::size_t columns, std::size_t bins, float value, double lower = -10,
                                     double upper = 10, std::size_t rows = 1) {
    RecordingOverviewAnalysis a;
    for (std::size_t c = 0; c < columns; ++c) a.columns.push_back({double(c), double(c + 1), 4});
    for (std::size_t k = 0; k < bins; ++k) a.frequencies.push_back(1.0 + double(k));
    for (std::size_t r = 0; r < rows; ++r) {
        RecordingOverviewRow row;
        row.id = "channel-" + std::to_string(r);
        row.label = "Ch" + std::to_string(r);
        a.rows.push_back(row);
    }
    // The grid is flat with the bin running fastest, then the column, then the row: a cell sits at
    // (row * columns + column) * bins + bin. The tests below index power.values by this rule.
    a.power.values.assign(rows * columns * bins, value);
    a.sharedLowerDB = lower;
    a.sharedUpperDB = upper;
    return a;
}

void expectColour(const RgbColour& c, double r, double g, double b) {
    EXPECT_NEAR(c.red, r, 1e-12);
    EXPECT_NEAR(c.green, g, 1e-12);
    EXPECT_NEAR(c.blue, b, 1e-12);
}

TEST(OverviewColourScale, StopsInterpolationAndOutOfRangeFractions) {
    // As a fraction, positive infinity takes the low end together with NaN. This differs from
    // overviewColourLevel(), where an infinite value reaches level 255.
    for (double f : {0.0, -0.2, std::nan(""), std::numeric_limits<double>::infinity()})
        expectColour(overviewHeatmapColour(f), 0.27, 0, 0.33);
    for (double f : {1.0, 1.7}) expectColour(overviewHeatmapColour(f), 0.99, 0.91, 0.15);
    // 0.175 lies halfway between the stops at 0 and 0.35, so each component is their mean: red is
    // (0.27 + 0.19) / 2 = 0.23.
    expectColour(overviewHeatmapColour(0.175), 0.23, 0.205, 0.445);
    expectColour(overviewHeatmapColour(0.35), 0.19, 0.41, 0.56);
    const auto& palette = overviewHeatmapPalette();
    // Components are scaled by 255 and rounded: 0.27 gives 68.85, so 69, and 0.33 gives 84.15, so
    // 84.
    EXPECT_EQ(palette[0], (std::array<std::uint8_t, 3>{69, 0, 84}));
    EXPECT_EQ(palette[255], (std::array<std::uint8_t, 3>{252, 232, 38}));
}

TEST(OverviewColourScale, LevelsOfNonFiniteValuesNeverReachAnIntegerConversion) {
    // Converting NaN, an infinity or an out-of-range double to an integer is undefined in C++, so
    // these must be settled while still floating point. The last case gets there by overflow:
    // 1e300 / 1e-300 is infinite.
    EXPECT_EQ(overviewColourLevel(std::nan(""), 0, 10), 0);
    EXPECT_EQ(overviewColourLevel(std::numeric_limits<double>::infinity(), 0, 10), 255);
    EXPECT_EQ(overviewColourLevel(-std::numeric_limits<double>::infinity(), 0, 10), 0);
    EXPECT_EQ(overviewColourLevel(5, 0, 10), 128);  // 127.5 rounds away from zero
    EXPECT_EQ(overviewColourLevel(1e300, 0, 1e-300), 255);
}

TEST(OverviewRowPixels, LayoutOfTheImage) {
    // 3 columns x 2 bins; bin 1 of column c holds 10^(c) so its levels differ.
    auto a = analysisOf(3, 2, 1.0f, -10, 10);
    // Read in pairs of bin 0 and bin 1 per column: bin 1 holds 1, 10 and 0.1, which is 0, 10 and
    // -10 dB.
    a.power.values = {1.0f, 1.0f, 1.0f, 10.0f, 1.0f, 0.1f};
    const auto pixels = recordingOverviewRowPixels(a, 0, false);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->height, 2);
    ASSERT_EQ(pixels->bytes.size(), 24u);
    const auto& palette = overviewHeatmapPalette();
    const auto at = [&](int x, int y) {
        const auto* p = pixels->bytes.data() + (y * 3 + x) * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    const auto colour = [&](int level) {
        return std::array<int, 4>{palette[level][0], palette[level][1], palette[level][2], 255};
    };
    // Bin 1 (the highest) is the first pixel row: 0 dB -> 127.5 -> 128, 10 dB -> 255, -10 dB -> 0.
    EXPECT_EQ(at(0, 0), colour(128));
    EXPECT_EQ(at(1, 0), colour(255));
    EXPECT_EQ(at(2, 0), colour(0));
    // The bottom pixel row is bin 0, which holds 1 in this column, again 0 dB.
    EXPECT_EQ(at(0, 1), colour(128));
}

TEST(OverviewRowPixels, EmptyColumnsStayTransparentAndZeroPowerIsTheFloor) {
    auto a = analysisOf(3, 2, 0.0f, -200, 0);  // 0 reads -180 dB: 20 of 200 dB up the range
    a.columns[1].windowCount = 0;
    a.power.values[2] = 5.0f;  // a value under an empty column is never shown
    const auto pixels = recordingOverviewRowPixels(a, 0, false);
    ASSERT_TRUE(pixels);
    const auto& palette = overviewHeatmapPalette();
    for (int y = 0; y < 2; ++y) {
        for (int b = 0; b < 4; ++b) EXPECT_EQ(pixels->bytes[(y * 3 + 1) * 4 + b], 0);
        EXPECT_EQ(pixels->bytes[(y * 3 + 0) * 4 + 0], palette[26][0]);  // 25.5 -> 26
    }
    // Here the -180 dB of a zero power lies below the lower bound of -10 and is held at level 0.
    auto floorRange = analysisOf(1, 1, 0.0f, -10, 10);
    EXPECT_EQ(recordingOverviewRowPixels(floorRange, 0, false)->bytes[0], palette[0][0]);
}

TEST(OverviewRowPixels, NoImageWithoutColumnsRangeRowOrACompleteGrid) {
    EXPECT_FALSE(recordingOverviewRowPixels(analysisOf(0, 2, 1), 0, false));
    EXPECT_FALSE(recordingOverviewRowPixels(analysisOf(3, 0, 1), 0, false));
    EXPECT_FALSE(recordingOverviewRowPixels(analysisOf(3, 2, 1), 1, false));
    EXPECT_FALSE(recordingOverviewRowPixels(analysisOf(3, 2, 1), -1, false));
    auto noShared = analysisOf(3, 2, 1);
    // One missing bound is enough to leave the shared range unusable.
    noShared.sharedUpperDB.reset();
    EXPECT_FALSE(recordingOverviewRowPixels(noShared, 0, false));
    // Per-row scaling takes the row's own bounds.
    noShared.rows[0].lowerDB = -1;
    noShared.rows[0].upperDB = 1;
    EXPECT_TRUE(recordingOverviewRowPixels(noShared, 0, true));

    // A decoded grid of another size than its rows x columns x bins is absent, for every row,
    // even those it would hold whole.
    for (const std::size_t size : {8u, 11u, 13u}) {
        // Two rows of 3 x 2 need 12 cells. Sizes 8 and 11 would still hold row 0, and 13 would
        // hold both, yet a wrong total rejects them all.
        auto misSized = analysisOf(3, 2, 1, -10, 10, 2);
        misSized.power.values.resize(size, 1.0f);
        EXPECT_FALSE(recordingOverviewRowPixels(misSized, 0, false)) << size;
        EXPECT_FALSE(recordingOverviewRowPixels(misSized, 1, false)) << size;
    }

    // NaN and infinite cells of a complete grid take the ends of the scale.
    auto odd = analysisOf(3, 2, 1, -10, 10, 2);
    odd.power.values[6] = std::numeric_limits<float>::quiet_NaN();
    odd.power.values[7] = std::numeric_limits<float>::infinity();
    const auto second = recordingOverviewRowPixels(odd, 1, false);
    ASSERT_TRUE(second);
    const auto& palette = overviewHeatmapPalette();
    // Row 1 starts at cell 6: column 0 holds NaN (bin 0, bottom row) and +inf (bin 1, top row).
    EXPECT_EQ(second->bytes[(1 * 3 + 0) * 4], palette[0][0]);
    EXPECT_EQ(second->bytes[(0 * 3 + 0) * 4], palette[255][0]);
}

TEST(OverviewColourScale, BarTicks) {
    // Ticks are multiples of a round step that fall inside the range: with a step of 5, the first
    // one at or above -12.3 is -10. Ends that are multiples themselves are included, as 0 and 3
    // are in the next case.
    EXPECT_EQ(colourScaleTicks(-12.3, 3.4), (std::vector<double>{-10, -5, 0}));
    EXPECT_EQ(colourScaleTicks(0, 3), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_TRUE(colourScaleTicks(5, 5).empty());
    EXPECT_TRUE(colourScaleTicks(5, std::nan("")).empty());
    const auto wide = colourScaleTicks(-1000, 1000);
    ASSERT_EQ(wide.size(), 21u);
    EXPECT_EQ(wide[1] - wide[0], 100);
    const auto zero = colourScaleTicks(-0.5, 3);  // ceil(-0.5) is -0
    ASSERT_EQ(zero.size(), 4u);
    EXPECT_FALSE(std::signbit(zero[0]));  // +0, never -0
    // At 1e300 adding a small step does not change a double, so a loop with such a step would not
    // end. The bound on the count guards against that.
    EXPECT_LE(colourScaleTicks(-1e300, 1e300).size(), 10000u);
}

TEST(OverviewColourScale, BarIsSixtyFourOverlappingSlicesFromTheBottom) {
    testing::RecordingSurface s;
    drawOverviewColourBar(s, {10, 20, 16, 128});
    ASSERT_EQ(s.paths.size(), 64u);
    // Each slice is 128 / 64 = 2 points high. The bar's bottom is 20 + 128 = 148, so the first
    // slice starts at 146, and its far corner at 148.5 reaches half a point further to overlap.
    const auto first = s.paths.front().path.elements();
    EXPECT_EQ(first[0].points[0], (Point{10, 146}));  // the low end at the bottom
    EXPECT_EQ(first[2].points[0], (Point{26, 148.5}));
    const auto c0 = overviewHeatmapColour(0);
    EXPECT_EQ(s.paths.front().colour, (Colour{c0.red, c0.green, c0.blue, 1}));
    const auto c63 = overviewHeatmapColour(1);
    EXPECT_EQ(s.paths.back().colour, (Colour{c63.red, c63.green, c63.blue, 1}));
}

TEST(OverviewMarks, RangeDurationAndOrder) {
    Recording r;
    const auto fileNote = [](double onset, std::optional<double> duration, std::string text) {
        EDFAnnotation a;
        a.id = Uuid::random();
        a.onsetSeconds = onset;
        a.durationSeconds = duration;
        a.text = std::move(text);
        return a;
    };
    r.annotations = {fileNote(10, 2, "end"), fileNote(10.001, {}, "after"), fileNote(4, -1, "b"),
                     fileNote(4, {}, "a")};
    LocalNote note;
    note.id = Uuid::random();
    note.onsetSeconds = 1;
    note.text = "note";
    r.localNotes = {note};
    // Both ends of the range count, so the note at 10 stays and the one at 10.001 goes. Marks are
    // ordered by onset and then by text, which puts "a" before "b" although it was stored after
    // it.
    const auto marks = recordingOverviewMarks(r, 0, 10);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0].text, "note");
    EXPECT_EQ(marks[0].id, note.id);
    EXPECT_EQ(marks[1].text, "a");
    EXPECT_EQ(marks[2].text, "b");
    EXPECT_EQ(marks[2].durationSeconds, 0);  // negative duration
    EXPECT_EQ(marks[3].text, "end");
    EXPECT_EQ(marks[3].durationSeconds, 2);
}

}  // namespace
}  // namespace nevo::figures
