#pragma once

// The viewer's two zoom axes without Qt: window-length steps, row heights for a rows-per-screen
// setting, the row at the top of the scrolled rows, the bounded zoom history and the zoom to a
// dragged rectangle.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "workspace/ViewerSession.h"

namespace nevo {

inline constexpr std::array<double, 7> viewerWindowLengthSteps{5, 10, 15, 30, 60, 120, 300};

enum class ZoomDirection { shorter, longer };

// The neighbouring window-length step of `length` in `direction`; a length between steps snaps
// to the next step that way. Nothing is shorter than 5 s (a length at or below it stays) and
// nothing longer than 300 s.
double nextWindowLength(ZoomDirection direction, double length);

// Rows per screen: 0 automatic, -1 all rows, n > 0 that many rows.
// The height of each row for a fixed count: none for automatic, another negative count or an
// area that is not positive and finite; else the area's share, at least 12 points.
std::optional<double> fixedRowHeight(int rowsPerScreen, int rowCount, double availableHeight);
// The automatic height: at most 16 rows share a tall area, at most floor(H / 24) a short one, and
// fewer rows grow up to the preferred height.
double automaticRowHeight(int rowCount, double availableHeight, double preferredHeight);
// "Automatic", "1 row", "All rows", "8 rows".
std::string viewerRowsText(int rowsPerScreen);
// The row height the viewer uses. Outside workspace tabs a sixth of the area within 36 ... 72
// points (72 for an unmeasured area); in a tab an explicit rows-per-screen count divides the area
// (at least 12 points), else the automatic rule runs with a preferred height of the whole area
// (at least 24) under a row filter, or the same sixth of it.
double viewerRowHeight(bool isWorkspaceTab, int rowsPerScreen, bool hasRowFilter, double traceAreaHeight,
                       int rowCount);

// The window start a request becomes: 0 for a negative or non-finite request, and never after
// the last start that still shows a whole window (0 when the window is longer than the end).
double clampedWindowStart(double requested, double viewableEnd, double windowDuration);

// The first row whose middle is at or below `scrollOffset`, else the last row; none without rows.
std::optional<std::size_t> topRowIndex(const std::vector<double>& rowHeights, double scrollOffset);

// Row zoom: the rows-per-screen steps the zoom buttons move between.
inline constexpr std::array<int, 11> viewerRowZoomSteps{1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48};

struct RowZoomTarget {
    int rows = 0;  // -1 all rows
    bool unavailable = true;

    bool operator==(const RowZoomTarget&) const = default;
};

// More rows on screen: the first step above the rows now on screen (area height / row height,
// plus a 0.05-row margin), all rows when that reaches the row count or no step is left.
// Unavailable without rows or extent, with rows of 12.01 points or less, or all rows on screen.
RowZoomTarget zoomOutRowsTarget(double rowHeight, double traceAreaHeight, int rowCount);
// Fewer, taller rows: the largest step below the rows on screen less 0.05; unavailable without
// rows or extent, or when about one row is on screen.
RowZoomTarget zoomInRowsTarget(double rowHeight, double traceAreaHeight, int rowCount);

// The zoom history holds ViewerZoomSnapshot values (ViewerSession.h), one per step.
inline constexpr std::size_t zoomHistoryLimit = 12;

// Appends a snapshot, dropping the oldest beyond the last twelve.
void pushZoomSnapshot(std::vector<ViewerZoomSnapshot>& history, ViewerZoomSnapshot snapshot);
// Removes and returns the newest snapshot; none with an empty history.
std::optional<ViewerZoomSnapshot> popZoomSnapshot(std::vector<ViewerZoomSnapshot>& history);

struct ZoomPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ZoomPoint&) const = default;
};

struct ZoomRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    bool operator==(const ZoomRect&) const = default;
};

// The dragged rectangle: none unless both points are known.
std::optional<ZoomRect> zoomAreaRect(const std::optional<ZoomPoint>& start,
                                     const std::optional<ZoomPoint>& end);
// The drag's end point, held inside the overlay (its start is not).
ZoomPoint boundedDragPoint(ZoomPoint point, double width, double height);
// Whether a rectangle is large enough to zoom: at least 16 points wide and 10 high.
bool zoomAreaAccepts(const ZoomRect& rect);

// Where a zoom to `rect` leads.
struct ViewerZoomArea {
    double windowStart = 0;
    double windowDuration = 0;
    std::size_t firstRow = 0;
    int rowsPerScreen = 1;

    bool operator==(const ViewerZoomArea&) const = default;
};

// The window and rows a rectangle over the traces selects. `plotWidth` is the trace area's width
// right of the labels; `rowHeights` are the displayed rows in order and `scrollOffset` their
// scroll position. None when the plot or window has no extent, there are no rows, the rectangle
// is too small, or it starts at or after the recording's end. A row is taken when the rectangle
// covers at least 30 % of it, or covers part of it while being shorter than it; a rectangle that
// takes no row by that rule takes the row nearest its vertical middle.
std::optional<ViewerZoomArea> zoomToArea(const ZoomRect& rect, double plotWidth, double windowStart,
                                         double windowDuration, double recordingEnd,
                                         const std::vector<double>& rowHeights, double scrollOffset);

}  // namespace nevo
