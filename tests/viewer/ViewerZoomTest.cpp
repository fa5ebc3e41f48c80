/*
 * Checks the arithmetic behind zooming the viewer in time and in rows. Times are in seconds and
 * heights in points; a rows-per-screen value of 0 means automatic and -1 means all rows. Row
 * heights come from that value, the area's height and the number of rows, and the zoom targets
 * work back from a height to the next row count. A dragged area goes from two points to a
 * rectangle and then to a window start, a duration, a first row and a row count. Unusable
 * measurements such as NaN give a default or no result.
 */
#include "viewer/ViewerZoom.h"

#include <gtest/gtest.h>

#include <limits>

namespace nevo {
namespace {

TEST(ViewerZoomTest, WindowLengthStepsSnapInTheirDirection) {
    struct Case {
        ZoomDirection direction;
        double from, to;
    };
    // A length between two steps goes to the nearest step in the chosen direction: 12 becomes 10
    // when shortened and 15 when lengthened. The ends differ. Shortening 3, already below the
    // smallest step of 5, leaves it alone, but lengthening 400 brings it back to the largest step,
    // 300.
    const std::vector<Case> cases = {
        {ZoomDirection::shorter, 10, 5},    {ZoomDirection::shorter, 12, 10},
        {ZoomDirection::shorter, 15, 10},   {ZoomDirection::shorter, 7, 5},
        {ZoomDirection::shorter, 5, 5},     {ZoomDirection::shorter, 3, 3},
        {ZoomDirection::shorter, 301, 300}, {ZoomDirection::shorter, 300, 120},
        {ZoomDirection::longer, 300, 300},  {ZoomDirection::longer, 299.9, 300},
        {ZoomDirection::longer, 10, 15},    {ZoomDirection::longer, 7, 10},
        {ZoomDirection::longer, 12, 15},    {ZoomDirection::longer, 2, 5},
        {ZoomDirection::longer, 400, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextWindowLength(c.direction, c.from), c.to)
            << (c.direction == ZoomDirection::shorter ? "shorter from " : "longer from ") << c.from;
}

TEST(ViewerZoomTest, RowHeights) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(fixedRowHeight(100, 200, 600), 12);  // floored at 12, not 6
    EXPECT_EQ(fixedRowHeight(4, 200, 600), 150);
    // All rows share the area: 600 / 20 = 30. With no rows the height is the whole area, as for
    // one row, so nothing is divided by zero.
    EXPECT_EQ(fixedRowHeight(-1, 20, 600), 30);
    EXPECT_EQ(fixedRowHeight(-1, 0, 600), 600);
    // Zero, negative counts other than -1 and an area without a usable height have no fixed row
    // height, so the caller needs a fallback.
    EXPECT_EQ(fixedRowHeight(0, 20, 600), std::nullopt);
    EXPECT_EQ(fixedRowHeight(-2, 20, 600), std::nullopt);
    EXPECT_EQ(fixedRowHeight(4, 20, nan), std::nullopt);
    EXPECT_EQ(fixedRowHeight(4, 20, 0), std::nullopt);

    struct Case {
        int rows;
        double height, preferred, expected;
    };
    // Rows that all fit share the area, 600 / 10 = 60, but do not exceed the preferred height: 600
    // / 5 = 120 becomes 72. When too many rows share it, a whole number still fills the area: 37.5
    // is 600 / 16, and 300 / 13 lies just under the preferred 24. An area of 20, lower than one
    // smallest row, gives its full height to a row. An unusable area height returns the preferred
    // height.
    for (const Case& c : {Case{10, 600, 72, 60}, Case{30, 600, 72, 37.5}, Case{5, 600, 72, 72},
                          Case{30, 600, 20, 24},  // the preferred height is at least 24
                          Case{20, 240, 72, 24}, Case{20, 240, 24, 24}, Case{20, 300, 24, 300.0 / 13},
                          Case{3, 240, 200, 80}, Case{5, 20, 12, 20}, Case{5, 20, 30, 20},
                          Case{1, 20, 30, 20}, Case{5, nan, 50, 50}, Case{5, -1, 50, 50}})
        EXPECT_DOUBLE_EQ(automaticRowHeight(c.rows, c.height, c.preferred), c.expected)
            << c.rows << " rows in " << c.height << " preferring " << c.preferred;

    EXPECT_EQ(viewerRowsText(0), "Automatic");
    EXPECT_EQ(viewerRowsText(1), "1 row");
    EXPECT_EQ(viewerRowsText(-1), "All rows");
    EXPECT_EQ(viewerRowsText(8), "8 rows");
}

TEST(ViewerZoomTest, ViewerRowHeightAndStartClamp) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        bool tab;
        int rowsPerScreen;
        bool rowFilter;
        double height;
        int rows;
        double expected;
    };
    // Outside a tab the rows-per-screen value is ignored: 300 points give 50, not the 75 that four
    // rows would. In a tab, 200 rows in 600 points would be 3 each and are held at 12. With the
    // row filter two rows take 600 / 2 = 300 each. An explicit count without a measured area falls
    // back to 72.
    for (const Case& c : {
             Case{"outside a tab, unmeasured", false, 4, false, 0, 20, 72},
             Case{"outside a tab, 300 points", false, 4, false, 300, 20, 50},
             Case{"outside a tab, 150 points", false, 0, false, 150, 20, 36},
             Case{"all rows, one row", true, -1, false, 600, 1, 600},
             Case{"all rows, 200 rows", true, -1, false, 600, 200, 12},
             Case{"4 rows", true, 4, false, 600, 200, 150},
             Case{"automatic", true, 0, false, 600, 10, 60},
             Case{"another negative count is automatic", true, -3, false, 600, 10, 60},
             Case{"row filter prefers the whole area", true, 0, true, 600, 2, 300},
             Case{"explicit but unmeasured", true, 4, false, nan, 10, 72},
         })
        EXPECT_DOUBLE_EQ(viewerRowHeight(c.tab, c.rowsPerScreen, c.rowFilter, c.height, c.rows), c.expected)
            << c.name;

    EXPECT_EQ(clampedWindowStart(3, 6, 10), 0);  // a window longer than the recording
    // The latest start is the recording's length less the window's, 60 - 10 = 50, so 55 moves back
    // to 50.
    EXPECT_EQ(clampedWindowStart(55, 60, 10), 50);
    EXPECT_EQ(clampedWindowStart(20, 60, 10), 20);
    EXPECT_EQ(clampedWindowStart(-4, 60, 10), 0);
    EXPECT_EQ(clampedWindowStart(nan, 60, 10), 0);
    // An infinite start goes to 0 like NaN, not to the latest possible start.
    EXPECT_EQ(clampedWindowStart(std::numeric_limits<double>::infinity(), 60, 10), 0);
    EXPECT_EQ(clampedWindowStart(20, nan, 10), 0);
}

TEST(ViewerZoomTest, RowZoomTargets) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double rowHeight, areaHeight;
        int rows;
        RowZoomTarget out, in;
    };
    // A default target means that there is no further zoom in that direction.
    const RowZoomTarget none{};
    // The rows on screen are the area's height over the row height, with a little tolerance: 597 /
    // 100 = 5.97 gives the same targets as 6. Zooming out gives all rows, -1, when the next step
    // would reach the total, as with 16 of 20, or when no larger step is left, as with 60 of 100.
    // Rows of 12.01 points are practically at the 12-point minimum, so they cannot zoom out
    // although 200 rows exist.
    for (const Case& c : {
             Case{"6 of 20 on screen", 100, 600, 20, {8, false}, {4, false}},
             Case{"5.97 on screen", 100, 597, 20, {8, false}, {4, false}},
             Case{"16 of 20: all rows", 37.5, 600, 20, {-1, false}, {12, false}},
             Case{"all on screen", 30, 600, 20, none, {16, false}},
             Case{"rows of 12.01 points", 12.01, 600, 200, none, {48, false}},
             Case{"one row on screen", 600, 600, 20, {2, false}, none},
             Case{"60 on screen", 12.5, 750, 100, {-1, false}, {48, false}},
             Case{"no rows", 100, 600, 0, none, none},
             Case{"no height", 100, 0, 20, none, none},
             Case{"NaN row height", nan, 600, 20, none, none},
         }) {
        EXPECT_EQ(zoomOutRowsTarget(c.rowHeight, c.areaHeight, c.rows), c.out) << c.name;
        EXPECT_EQ(zoomInRowsTarget(c.rowHeight, c.areaHeight, c.rows), c.in) << c.name;
    }
}

TEST(ViewerZoomTest, TopRowIsTheFirstWhoseMiddleIsNotAboveTheOffset) {
    // The middles lie at 20, 60 and 100. An offset of exactly 20 still gives the first row, 25
    // gives the second, and an offset past every middle gives the last.
    const std::vector<double> heights{40, 40, 40};
    EXPECT_EQ(topRowIndex(heights, 0), 0u);
    EXPECT_EQ(topRowIndex(heights, 20), 0u);
    EXPECT_EQ(topRowIndex(heights, 25), 1u);  // the lower half of the first row
    EXPECT_EQ(topRowIndex(heights, 500), 2u);
    EXPECT_EQ(topRowIndex({}, 0), std::nullopt);
}

TEST(ViewerZoomTest, HistoryKeepsTheLastTwelve) {
    // Thirteen pushes into a history of twelve drop the oldest snapshot, number 0.
    std::vector<ViewerZoomSnapshot> history;
    for (int i = 0; i < 13; ++i)
        pushZoomSnapshot(history, {double(i), 10, 0, "channel-" + std::to_string(i)});
    ASSERT_EQ(history.size(), 12u);
    EXPECT_EQ(history.front().windowStart, 1);  // the view before the second zoom
    int backs = 0;
    // Popping takes the newest first, so after the loop this holds the oldest snapshot kept,
    // number 1.
    std::optional<ViewerZoomSnapshot> last;
    while (auto s = popZoomSnapshot(history)) last = s, ++backs;
    EXPECT_EQ(backs, 12);
    EXPECT_EQ(last->windowStart, 1);
    EXPECT_EQ(last->topRowID, "channel-1");
    EXPECT_EQ(popZoomSnapshot(history), std::nullopt);
}

TEST(ViewerZoomTest, DraggedRectangle) {
    // The drag runs to the left, so the corners are sorted: x from 10 to 50 and y from 40 to 60.
    EXPECT_EQ(zoomAreaRect(ZoomPoint{50, 40}, ZoomPoint{10, 60}), (ZoomRect{10, 40, 40, 20}));
    EXPECT_EQ(zoomAreaRect(std::nullopt, ZoomPoint{10, 60}), std::nullopt);
    // The smallest accepted width is 16 points; 15 is refused even with ample height.
    EXPECT_FALSE(zoomAreaAccepts({0, 0, 15, 40}));
    EXPECT_TRUE(zoomAreaAccepts({0, 0, 16, 10}));
    // A drag starting outside the overlay still makes a rectangle: only its end is held inside.
    const ZoomPoint end = boundedDragPoint({900, -20}, 800, 400);
    EXPECT_EQ(end, (ZoomPoint{800, 0}));
    // The start keeps its -30, so the width is 800 + 30 = 830.
    EXPECT_EQ(zoomAreaRect(ZoomPoint{-30, 100}, end), (ZoomRect{-30, 0, 830, 100}));
}

TEST(ViewerZoomTest, ZoomToAreaTakesTimeAndRows) {
    // Row n covers 50n to 50n + 50 points, which makes the overlaps below easy to work out.
    const std::vector<double> rows(6, 50);  // six rows of 50 points
    // 1000-point plot over 20 ... 40 s: x 100 ... 600 is 22 ... 32 s.
    auto area = zoomToArea({100, 60, 500, 80}, 1000, 20, 20, 3600, rows, 0);
    ASSERT_TRUE(area);
    EXPECT_DOUBLE_EQ(area->windowStart, 22);
    EXPECT_DOUBLE_EQ(area->windowDuration, 10);
    EXPECT_EQ(area->firstRow, 1u);  // rows 1 and 2 (60 ... 140 covers 80 % of both)
    EXPECT_EQ(area->rowsPerScreen, 2);

    // 20 % of a row is left out; scrolled by 100 points the same drag lands two rows further.
    area = zoomToArea({100, 40, 500, 70}, 1000, 20, 20, 3600, rows, 100);
    EXPECT_EQ(area->firstRow, 3u);  // 140 ... 210: row 2 has 20 %, row 3 all, row 4 20 %
    EXPECT_EQ(area->rowsPerScreen, 1);

    // Narrower than a second: one second centred on it, never before 0; lengths in tenths, upwards.
    area = zoomToArea({0, 10, 16, 10}, 1000, 0, 10, 3600, rows, 0);
    EXPECT_DOUBLE_EQ(area->windowStart, 0);
    EXPECT_DOUBLE_EQ(area->windowDuration, 1);
    EXPECT_EQ(area->rowsPerScreen, 1);  // wholly inside one row
    area = zoomToArea({500, 10, 20, 10}, 1000, 0, 10, 3600, rows, 0);
    // The drag covers 5.0 to 5.2 s; one second around its middle, 5.1, starts at 4.6.
    EXPECT_DOUBLE_EQ(area->windowStart, 4.6);
    area = zoomToArea({0, 0, 123, 300}, 1000, 0, 10, 3600, rows, 0);
    // 123 points are 1.23 s, rounded up to 1.3 so that the whole drag stays in view.
    EXPECT_DOUBLE_EQ(area->windowDuration, 1.3);
    EXPECT_EQ(area->rowsPerScreen, 6);

    // Past the recording's end, too small, or nothing to zoom: no zoom.
    EXPECT_EQ(zoomToArea({600, 0, 100, 50}, 1000, 0, 10, 5, rows, 0), std::nullopt);
    // A width of 15 is below the accepted minimum. The next two calls have a plot without width,
    // which cannot be mapped to time, and no rows.
    EXPECT_EQ(zoomToArea({0, 0, 15, 50}, 1000, 0, 10, 5, rows, 0), std::nullopt);
    EXPECT_EQ(zoomToArea({0, 0, 100, 50}, 0, 0, 10, 5, rows, 0), std::nullopt);
    EXPECT_EQ(zoomToArea({0, 0, 100, 50}, 1000, 0, 10, 5, {}, 0), std::nullopt);

    // Below every row: the nearest row, so at least one row stays on screen.
    area = zoomToArea({0, 400, 100, 50}, 1000, 0, 10, 3600, rows, 0);
    // The six rows end at 300 and the drag starts at 400, so the last row, index 5, is taken.
    EXPECT_EQ(area->firstRow, 5u);
    EXPECT_EQ(area->rowsPerScreen, 1);
}

}  // namespace
}  // namespace nevo
