/*
 * Checks the spectrogram picture from its axes down to its pixels. Hand-built results, mostly from
 * one helper whose powers rise with time and frequency, go into the drawing functions. What comes
 * out is read either from a recording surface, which lists the paths and images drawn on it, or
 * from a real raster. Expected colours come from the same colour map the cells use, which is
 * itself pinned to fixed numbers in a test of its own. Two small helpers turn a colour and an
 * image position into four RGBA bytes, so the two can be compared directly.
 */
#include "figures/SpectrogramHeatmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "figures/FigureAxes.h"
#include "figures/FigureFiles.h"
#include "FigureTestSupport.h"

namespace nevo::figures {
namespace {

using testing::RecordingSurface;

TEST(FigureTimeAxisTest, BudgetLabelsAndEmptyStrips) {
    struct Case {
        double width, inset;
        int budget;
    };
    // The budget grows with the width but stays at 2 for both 100 and 60 points, so a narrow strip
    // still asks for two labels.
    for (const Case c : {Case{400, 20, 6}, Case{100, 0, 2}, Case{60, 1, 2}, Case{1200, 1, 21}})
        EXPECT_EQ((FigureTimeAxis{0, 100, c.inset}).tickBudget(c.width), c.budget) << c.width;

    RecordingSurface surface;
    // A range that starts and ends at the same second has no length to spread ticks over.
    EXPECT_TRUE((FigureTimeAxis{5, 5, 1}).place(surface, 400).empty());
    // Insets of 200 at both sides use up the 400 points, so no width is left for a tick.
    EXPECT_TRUE((FigureTimeAxis{0, 60, 200}).place(surface, 400).empty());
    EXPECT_EQ((FigureTimeAxis{5, 5, 1}).accessibilityLabel(), "Time from 00:05 to 00:05");
    // Hours appear only once they are needed: 65 s reads 01:05, while 3725.4 s is 1 h, 2 min and 5
    // s with the fraction left out.
    EXPECT_EQ((FigureTimeAxis{65, 3725.4, 1}).accessibilityLabel(), "Time from 01:05 to 01:02:05");
}

TEST(FigureTimeAxisTest, LabelsStayInsideAndCrowdedOnesAreSkippedWithTheirMarks) {
    RecordingSurface surface;  // 4.5 points per character at 9 points
    // 0 to 60 s over 400 points: budget 7, 10 s steps, "00:00" is 22.5 wide.
    const FigureTimeAxis axis{0, 60, 0};
    const auto ticks = axis.place(surface, 400);
    ASSERT_EQ(ticks.size(), 7U);
    EXPECT_EQ(ticks.front().labelLeft, 0);          // pulled right to the edge
    EXPECT_EQ(ticks.back().labelLeft, 400 - 22.5);  // pulled left to the edge
    for (const auto& t : ticks) EXPECT_TRUE(t.labelShown);
    // The same ticks squeezed into 120 points (budget 2 gives 30 s steps: 0, 30, 60) fit; in 60
    // points a label lands within 4 points of the previous one and is left out, its mark kept.
    const auto narrow = FigureTimeAxis{0, 60, 0}.place(surface, 60);
    ASSERT_EQ(narrow.size(), 3U);
    EXPECT_TRUE(narrow[0].labelShown);
    EXPECT_FALSE(narrow[1].labelShown);  // 18.75 ... 41.25 against 22.5 + 4
    // The third label is measured against the last one shown, not the last tick: against the
    // skipped label's right edge at 41.25 it would be hidden too.
    EXPECT_TRUE(narrow[2].labelShown);   // 37.5 ... 60 against 22.5 + 4
    EXPECT_DOUBLE_EQ(narrow[1].x, 30);
}

TEST(FigureFrequencyGutterTest, TicksKeepTheFloorAndTheTopLabelNamesTheUnit) {
    RecordingSurface surface;
    const FigureFrequencyGutter gutter{0.5, 40};
    // The steps are uneven: both ends of the range are ticks even when they are not round numbers,
    // and 5 fits in because it stands about 22.8 points above the floor (4.5 / 39.5 of 200).
    EXPECT_EQ(gutter.tickFrequencies(200), (std::vector<double>{0.5, 5, 10, 20, 30, 40}));
    const auto ticks = gutter.place(surface, 200);
    ASSERT_EQ(ticks.size(), 6U);
    EXPECT_EQ(ticks.front().label, "0.5");
    EXPECT_EQ(ticks.back().label, "40 Hz");
    // Whole frequencies are written without decimals, and the unit stands on the top label alone.
    EXPECT_EQ(ticks[2].label, "10");
    // Line boxes are 10.8 tall: the end labels are pulled inside by half of that.
    EXPECT_DOUBLE_EQ(ticks.front().y, 200);
    EXPECT_DOUBLE_EQ(ticks.front().labelTop, 200 - 10.8);
    EXPECT_DOUBLE_EQ(ticks.back().y, 0);
    EXPECT_DOUBLE_EQ(ticks.back().labelTop, 0);
    // A range without span or a plot without height has no place for a frequency, so the result is
    // empty.
    EXPECT_TRUE((FigureFrequencyGutter{40, 40}).place(surface, 200).empty());
    EXPECT_TRUE((FigureFrequencyGutter{0, 40}).place(surface, 0).empty());
}

TEST(SpectrogramHeatmapTest, ColourMapStops) {
    struct Case {
        double value;
        Colour colour;
    };
    // 0.7 lies halfway between the stops at 0.6 and 0.8, so its colour is the mean of theirs.
    // Values off the scale take the nearer end's colour, and NaN takes the top one, which the cell
    // image has to follow.
    for (const Case c :
         {Case{0, {0.27, 0, 0.33}}, Case{0.35, {0.19, 0.41, 0.56}}, Case{0.7, {0.25, 0.68, 0.465}},
          Case{2, {0.99, 0.91, 0.15}}, Case{-1, {0.27, 0, 0.33}},
          Case{std::numeric_limits<double>::quiet_NaN(), {0.99, 0.91, 0.15}}}) {
        const Colour got = spectrogramColor(c.value);
        EXPECT_NEAR(got.red, c.colour.red, 1e-12) << c.value;
        EXPECT_NEAR(got.green, c.colour.green, 1e-12) << c.value;
        EXPECT_NEAR(got.blue, c.colour.blue, 1e-12) << c.value;
        EXPECT_EQ(got.alpha, 1);
    }
}

TEST(SpectrogramHeatmapTest, TimeUnitFollowsTheBinExtent) {
    struct Case {
        std::vector<double> times;
        std::string unit;
    };
    // The unit depends on the outer edges of the bins, half a spacing beyond the first and last
    // centres. Both limits count as reached when met exactly: an extent of 10 s already gives
    // min:s, and an end at 3600 s already gives hours.
    for (const Case& c : {Case{{0, 4.95}, "s"},               // -2.475 ... 7.425: 9.9 s
                          Case{{0, 10}, "min:s"},             // -5 ... 15
                          Case{{3591.5, 3596.5}, "min:s"},    // 10 s ending at 3599
                          Case{{3592.5, 3597.5}, "h:min:s"},  // ending at 3600
                          Case{{}, "s"}})
        EXPECT_EQ(spectrogramTimeUnit(c.times), c.unit);
    // A single centre has no neighbour to take a spacing from, so its bin counts as 1 wide.
    EXPECT_EQ(centredBinRange({5}), (std::pair<double, double>{4.5, 5.5}));
}

// Builds a result with bin centres at 0.5, 1.5 and so on, and a power of -20 + 10 * time index +
// frequency index. With up to ten frequencies no two cells share a power, so a swapped row or
// column shows up as a wrong colour.
SpectrogramChannelResult grid(std::size_t timeBins, std::vector<double> frequencies) {
    SpectrogramChannelResult r;
    r.channelLabel = "Cz";
    for (std::size_t i = 0; i < timeBins; ++i) r.times.push_back(0.5 + static_cast<double>(i));
    // The parameter is moved from here, so the loops below read the sizes from r.frequencies.
    r.frequencies = std::move(frequencies);
    for (std::size_t i = 0; i < timeBins; ++i) {
        std::vector<double> column;
        for (std::size_t j = 0; j < r.frequencies.size(); ++j)
            column.push_back(-20 + 10.0 * static_cast<double>(i) + static_cast<double>(j));
        r.powerDB.push_back(column);
    }
    // The limits are worked out, not searched for, so they must follow the formula above. Four
    // bins and five frequencies give -20 + 30 + 4 = 14, the power of the last cell.
    r.minDB = -20;
    r.maxDB = -20 + 10.0 * static_cast<double>(timeBins - 1) + static_cast<double>(r.frequencies.size() - 1);
    return r;
}

// Rounds each channel to the nearest byte, in RGBA order with full alpha. The channels must lie
// within 0 to 1 to fit a byte.
std::vector<std::uint8_t> bytesOf(const Colour& c) {
    return {static_cast<std::uint8_t>(std::lround(c.red * 255)),
            static_cast<std::uint8_t>(std::lround(c.green * 255)),
            static_cast<std::uint8_t>(std::lround(c.blue * 255)), 255};
}
// Rows count from the top, four bytes a pixel. The position is not checked, so callers must stay
// inside the image.
std::vector<std::uint8_t> pixelOf(const Image& image, std::int64_t x, std::int64_t y) {
    const auto at = static_cast<std::size_t>((y * image.width + x) * 4);
    return {image.bytes.begin() + static_cast<std::ptrdiff_t>(at),
            image.bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

// Holds the cell image to spectrogramColor byte for byte, so any other way of colouring cells must
// round exactly as that function does.
TEST(SpectrogramHeatmapTest, CellImageTakesTheMapColourOfEveryValue) {
    // One time bin whose cells hold the normalised values themselves (range 0 to 1): the stops,
    // the doubles beside them, values off the scale, the non-finite ones and a spread between.
    std::vector<double> values{-1,
                               -0.0,
                               0,
                               1e-300,
                               0.35,
                               std::nextafter(0.35, 1.0),
                               std::nextafter(0.6, 0.0),
                               0.6,
                               0.8,
                               std::nextafter(0.8, 1.0),
                               1,
                               1.5,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    // The small offsets, up to 6e-7, move most values off the round thousandths. The last is
    // 1.0000006, since 1000 % 7 is 6, and so lies just off the scale.
    for (int k = 0; k <= 1000; ++k) values.push_back(k / 1000.0 + 1e-7 * (k % 7));
    SpectrogramChannelResult r;
    r.times = {0.5};
    for (std::size_t j = 0; j < values.size(); ++j) r.frequencies.push_back(static_cast<double>(j));
    r.powerDB = {values};
    r.minDB = 0;
    r.maxDB = 1;
    const Image image = spectrogramCellImage(r);
    // Stops the test on a wrong height, because the loop below would then read outside the image.
    ASSERT_EQ(image.height, static_cast<std::int64_t>(values.size()));
    // Image rows run downwards and frequencies upwards, so value j sits in row height - 1 - j.
    for (std::size_t j = 0; j < values.size(); ++j)
        EXPECT_EQ(pixelOf(image, 0, image.height - 1 - static_cast<std::int64_t>(j)),
                  bytesOf(spectrogramColor(values[j])))
            << values[j];
}

TEST(SpectrogramHeatmapTest, CellsOverlapTheirNeighboursAndGridLinesSitOnInteriorTicks) {
    RecordingSurface surface;
    const SpectrogramChannelResult r = grid(4, {0, 20, 40, 60, 80});
    // The plot starts at 1, 1 and not at the origin, so a drawing that forgets the offset fails
    // the checks below.
    const Rect plot{1, 1, 400, 234};
    drawSpectrogramCells(surface, r, plot);
    // The cells: one pixel each, the first frequency in the bottom row, laid 0.75 points low.
    ASSERT_EQ(surface.images.size(), 1U);
    const auto& drawn = surface.images[0];
    EXPECT_EQ(drawn.image.width, 4);
    EXPECT_EQ(drawn.image.height, 5);
    EXPECT_FALSE(drawn.interpolate);
    EXPECT_EQ(drawn.destination, (Rect{1, 1.75, 400, 234}));
    // The lowest power is in the bottom left cell and the highest in the top right one, so they
    // normalise to exactly 0 and 1.
    EXPECT_EQ(pixelOf(drawn.image, 0, 4), bytesOf(spectrogramColor(0)));
    EXPECT_EQ(pixelOf(drawn.image, 3, 0), bytesOf(spectrogramColor(1)));
    const double range = r.maxDB - r.minDB;
    // Row 1 from the top of five is frequency index 3. Its power is -20 + 20 + 3 = 3, which
    // normalises to 23 / 34.
    EXPECT_EQ(pixelOf(drawn.image, 2, 1), bytesOf(spectrogramColor((r.powerDB[2][3] - r.minDB) / range)));
    // The overlap the top row and the last column keep: a strip 0.75 points deep above the top row
    // and one 0.75 points wide right of the last column.
    std::vector<testing::DrawnPath> fills, strokes;
    for (const auto& p : surface.paths) (p.stroke ? strokes : fills).push_back(p);
    // The order matters below: first the top strip's four pieces, one per time bin, then the right
    // strip's five from the lowest frequency up. So fills[4] belongs to the bottom right cell.
    ASSERT_EQ(fills.size(), 4U + 5U);
    const auto& topLeft = fills.front().path.elements();
    EXPECT_DOUBLE_EQ(topLeft[0].points[0].x, 1);
    EXPECT_DOUBLE_EQ(topLeft[0].points[0].y, 1);
    EXPECT_DOUBLE_EQ(topLeft[2].points[0].y, 1.75);
    EXPECT_EQ(fills.front().colour, spectrogramColor((r.powerDB[0][4] - r.minDB) / range));
    // Element 0 is the piece's top left corner and element 2 the opposite one. Its bottom edge is
    // 1 + 234 + 0.75, as low as the shifted image reaches.
    const auto& rightBottom = fills[4].path.elements();
    EXPECT_DOUBLE_EQ(rightBottom[0].points[0].x, 401);
    EXPECT_DOUBLE_EQ(rightBottom[2].points[0].x, 401.75);
    EXPECT_DOUBLE_EQ(rightBottom[2].points[0].y, 235.75);
    EXPECT_EQ(fills[4].colour, spectrogramColor((r.powerDB[3][0] - r.minDB) / range));
    // 0 ... 80 Hz in 234 points: the ticks 0, 10, ..., 60, 80 less the two ends.
    EXPECT_EQ(spectrogramGridFrequencies(r, 234), (std::vector<double>{10, 20, 30, 40, 50, 60}));
    ASSERT_EQ(strokes.size(), 6U);
    // The bounds are strict because 0 Hz would fall on 235 and 80 Hz on 1, the plot's own edges.
    for (const auto& st : strokes) {
        const double y = st.path.elements()[0].points[0].y;
        EXPECT_GT(y, 1);
        EXPECT_LT(y, 235);
        EXPECT_EQ(st.colour, Colour::white().withAlpha(0.18));
        EXPECT_EQ(st.stroke->width, 0.5);
    }
}

TEST(SpectrogramHeatmapTest, FlatPowerShortGridsAndEmptyResults) {
    RecordingSurface flat;
    SpectrogramChannelResult r = grid(3, {0, 1, 2});
    for (auto& column : r.powerDB)
        for (auto& v : column) v = -3;
    // Equal limits leave a range of zero. Dividing by it would give NaN and so the top colour,
    // whereas flat power must show the lowest one.
    r.minDB = r.maxDB = -3;
    drawSpectrogramCells(flat, r, {0, 0, 30, 30});
    ASSERT_EQ(flat.images.size(), 1U);
    for (std::int64_t y = 0; y < 3; ++y)
        for (std::int64_t x = 0; x < 3; ++x)
            EXPECT_EQ(pixelOf(flat.images[0].image, x, y), bytesOf(spectrogramColor(0)));
    // Strokes are left out because the grid lines have a colour of their own.
    for (const auto& p : flat.paths)
        if (!p.stroke) {
            EXPECT_EQ(p.colour, spectrogramColor(0));
        }

    // A saved grid that breaks its own sizes: a column missing, one short, one too long.
    RecordingSurface broken;
    SpectrogramChannelResult bad = grid(4, {0, 1, 2});
    bad.powerDB.pop_back();
    bad.powerDB[0].pop_back();
    bad.powerDB[1].push_back(99);
    drawSpectrogramCells(broken, bad, {0, 0, 40, 30});
    ASSERT_EQ(broken.images.size(), 1U);
    std::size_t cells = 0;
    // Looks at the alpha bytes alone: a cell with a value is opaque, and one without stays at
    // zero.
    for (std::size_t k = 3; k < broken.images[0].image.bytes.size(); k += 4)
        cells += broken.images[0].image.bytes[k] == 255;
    // Column 0 has two values left, and columns 1 and 2 count three each: the extra 99 has no
    // frequency and is ignored. Column 3 has no powers at all.
    EXPECT_EQ(cells, 2U + 3U + 3U);
    EXPECT_EQ(pixelOf(broken.images[0].image, 0, 0), (std::vector<std::uint8_t>{0, 0, 0, 0}));  // left clear
    // The missing last column is clear down to its bottom row.
    EXPECT_EQ(pixelOf(broken.images[0].image, 3, 2), (std::vector<std::uint8_t>{0, 0, 0, 0}));

    RecordingSurface empty;
    // One result has no time bins, the other no frequencies. Both draw on the same surface, so the
    // two checks below cover both.
    drawSpectrogramCells(empty, grid(0, {0, 1}), {0, 0, 40, 30});
    drawSpectrogramCells(empty, grid(3, {}), {0, 0, 40, 30});
    EXPECT_TRUE(empty.paths.empty());
    EXPECT_TRUE(empty.images.empty());
}

TEST(SpectrogramHeatmapTest, RenderedCellsCarryTheMapColourOfTheirNormalisedPower) {
    auto result = std::make_shared<SpectrogramChannelResult>(grid(6, {0, 16, 32, 48, 64, 80}));
    const SpectrogramHeatmapFigure figure{result};
    const double width = 346;  // a 300-point picture and the gutter
    // At a scale of 1 a point is a pixel, so plot coordinates can index the image directly.
    Raster raster(static_cast<int>(width), static_cast<int>(SpectrogramHeatmapFigure::kHeight), 1);
    figure.draw(raster.surface(), width, false);
    const Image image = raster.image();
    const Rect plot = figure.plotRect(raster.surface(), width);
    const double range = result->maxDB - result->minDB;
    for (std::size_t i = 0; i < result->times.size(); ++i)
        for (std::size_t j = 0; j < result->frequencies.size(); ++j) {
            // Six time bins and six frequencies share the plot evenly. Row 0 is at the bottom,
            // hence y is measured up from maxY.
            const double cw = plot.width / 6, ch = plot.height / 6;
            const auto x = static_cast<std::int64_t>(plot.x + cw * (static_cast<double>(i) + 0.5));
            // Off the cell centre: the 20 Hz grid line crosses the centre of the second row.
            const auto y = static_cast<std::int64_t>(plot.maxY() - ch * (static_cast<double>(j) + 0.35));
            const std::uint8_t* px = &image.bytes[static_cast<std::size_t>((y * image.width + x) * 4)];
            const Colour want = spectrogramColor((result->powerDB[i][j] - result->minDB) / range);
            // One step of difference per channel is allowed here, unlike in the comparisons of the
            // cell image itself.
            EXPECT_NEAR(px[0], std::round(want.red * 255), 1) << i << "," << j;
            EXPECT_NEAR(px[1], std::round(want.green * 255), 1) << i << "," << j;
            EXPECT_NEAR(px[2], std::round(want.blue * 255), 1) << i << "," << j;
        }
    // The ground is black to the picture's edge.
    EXPECT_EQ(image.bytes[0], 0);
    EXPECT_EQ(image.bytes[3], 255);

    // Cells made beforehand draw the same pixels, a short column's missing cells included.
    result->powerDB[2].resize(3);
    // Draws the figure on a fresh raster, so nothing from an earlier picture remains. Given null,
    // the figure has to make its cells from the result.
    const auto drawnWith = [&](std::shared_ptr<const Image> cells) {
        Raster r(static_cast<int>(width), static_cast<int>(SpectrogramHeatmapFigure::kHeight), 1);
        SpectrogramHeatmapFigure{result, std::move(cells)}.draw(r.surface(), width, true);
        return r.image();
    };
    const Image drawnAlone = drawnWith(nullptr);
    // The cell image must be made after the column is shortened: an earlier one would still hold
    // its upper three cells, and the two pictures would differ.
    EXPECT_EQ(drawnWith(std::make_shared<const Image>(spectrogramCellImage(*result))), drawnAlone);
    EXPECT_NE(drawnAlone, image);
}

}  // namespace
}  // namespace nevo::figures
