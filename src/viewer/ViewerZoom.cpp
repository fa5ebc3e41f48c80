/*
 * Works out window lengths, row heights and zoom targets from plain numbers. The functions keep no
 * state; the zoom history belongs to the caller and is changed in place. viewerRowHeight divides
 * the area for an explicit row count and otherwise leaves the choice to automaticRowHeight.
 * zoomToArea tests a dragged rectangle with zoomAreaAccepts before turning it into a time span and
 * a run of rows. Checks written as !(x > 0) also reject NaN.
 */
#include "viewer/ViewerZoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nevo {

double nextWindowLength(ZoomDirection direction, double length) {
    if (direction == ZoomDirection::shorter) {
        // The small margin keeps a length that equals a step, up to rounding, from returning that
        // step again. From 12 the walk down finds 10; from 10 it finds nothing and the last line
        // gives 5.
        const double c = length - 1e-9;
        for (auto step = viewerWindowLengthSteps.rbegin(); step != viewerWindowLengthSteps.rend(); ++step)
            if (*step != 5 && c > *step) return *step;
        return length <= 5 ? length : 5;
    }
    const double b = length + 1e-9;
    for (double step : viewerWindowLengthSteps)
        if (b < step) return step;
    // Reached from 300 upwards, so a length of 400 comes back to 300.
    return 300;
}

std::optional<double> fixedRowHeight(int rowsPerScreen, int rowCount, double availableHeight) {
    if (rowsPerScreen == 0 || !std::isfinite(availableHeight) || !(availableHeight > 0)) return std::nullopt;
    int rows = rowsPerScreen;
    // All rows becomes a count before the negative check, and an empty list counts as one row to
    // avoid dividing by zero.
    if (rows == -1) rows = std::max(rowCount, 1);
    if (rows < 0) return std::nullopt;
    // 50 rows in 400 points would get 8 each; they get 12 and run past the area.
    return std::max(availableHeight / rows, 12.0);
}

double automaticRowHeight(int rowCount, double availableHeight, double preferredHeight) {
    const double h = availableHeight;
    // The preferred height is returned as given here, without the 24-point minimum applied below.
    if (!std::isfinite(h) || !(h > 0)) return preferredHeight;
    const double p = std::max(preferredHeight, 24.0);
    const double n = rowCount;
    // 384 is 16 rows of 24 points. A shorter area first counts how many 24-point rows fit: 300
    // points give 12 rows of 25, used when there are more than 12 rows and the preferred height is
    // at least 25.
    if (h < 384) {
        double d = std::floor(h / 24);
        if (d >= 1) {
            if (p < h / d) d = std::ceil(h / p);
            if (d < n) return h / d;
        } else if (p < h) {
            const double e = std::ceil(h / p);
            if (e < n) return h / e;
        } else if (rowCount > 1) {
            return h;
        }
    } else if (p < h / 16) {
        // A small preferred height puts more than 16 rows on screen: 800 points at 40 each show
        // 20, if there are more than 20 rows.
        const double d = std::ceil(h / p);
        if (d < n) return h / d;
    } else if (rowCount > 16) {
        return h / 16;
    }
    // Here the rows share the area equally, up to the preferred height. In 800 points with 72
    // preferred, 10 rows get 72 and 16 rows get 50.
    return std::min(p, h / std::max(rowCount, 1));
}

std::string viewerRowsText(int rowsPerScreen) {
    if (rowsPerScreen == 0) return "Automatic";
    if (rowsPerScreen == 1) return "1 row";
    if (rowsPerScreen == -1) return "All rows";
    return std::to_string(rowsPerScreen) + " rows";
}

double viewerRowHeight(bool isWorkspaceTab, int rowsPerScreen, bool hasRowFilter, double traceAreaHeight,
                       int rowCount) {
    const double h = traceAreaHeight;
    const bool measured = std::isfinite(h) && h > 0;
    // 300 points give 50, 600 are held to 72 and 120 are raised to 36.
    const double sixth = measured ? std::clamp(h / 6, 36.0, 72.0) : 72;
    if (!isWorkspaceTab) return sixth;
    if (measured && (rowsPerScreen == -1 || rowsPerScreen >= 1)) {
        const int divisor = rowsPerScreen == -1 ? (rowCount < 2 ? 1 : rowCount) : rowsPerScreen;
        return std::max(h / divisor, 12.0);
    }
    // A row filter lets few rows fill the area: three rows in 480 points get 160 each, against 72
    // without it.
    const double preferred = hasRowFilter ? std::max(h, 24.0) : sixth;
    return automaticRowHeight(rowCount, h, preferred);
}

double clampedWindowStart(double requested, double viewableEnd, double windowDuration) {
    const double latest = viewableEnd - windowDuration;
    const double last = std::isnan(latest) || latest < 0 ? 0 : latest;
    // With an end of 100 and a 10 s window, a request of 95 becomes 90, but an infinite request
    // goes to 0.
    const double x = !std::isfinite(requested) || requested < 0 ? 0 : requested;
    return std::min(last, x);
}

std::optional<std::size_t> topRowIndex(const std::vector<double>& rowHeights, double scrollOffset) {
    if (rowHeights.empty()) return std::nullopt;
    double top = 0;
    for (std::size_t i = 0; i < rowHeights.size(); ++i) {
        // With two rows of 40 points, offset 20 still gives row 0 and 21 gives row 1.
        if (scrollOffset <= top + rowHeights[i] / 2) return i;
        top += rowHeights[i];
    }
    return rowHeights.size() - 1;
}

RowZoomTarget zoomOutRowsTarget(double rowHeight, double traceAreaHeight, int rowCount) {
    // Fixed row heights stop at 12 points, so rows at that size have no further step; the extra
    // 0.01 absorbs rounding.
    if (!(rowHeight > 12.01) || !(traceAreaHeight > 0) || rowCount <= 0) return {};
    const double onScreen = traceAreaHeight / rowHeight;
    if (!(onScreen < rowCount - 0.05)) return {};
    const double wanted = onScreen + 0.05;
    // Stays -1 when no step is large enough. With 8 rows on screen the wanted count is 8.05 and
    // the step 12, which a list of 10 rows turns into all rows.
    int rows = -1;
    for (int step : viewerRowZoomSteps)
        if (step > wanted) {
            rows = step;
            break;
        }
    if (rows >= rowCount) rows = -1;
    return {rows, false};
}

RowZoomTarget zoomInRowsTarget(double rowHeight, double traceAreaHeight, int rowCount) {
    if (!(rowHeight > 0) || !(traceAreaHeight > 0) || rowCount <= 0) return {};
    // The margin keeps a count already on a step from matching itself: 8 rows on screen give 7.95
    // and so 6.
    const double wanted = traceAreaHeight / rowHeight - 0.05;
    if (!(wanted > 1)) return {};
    for (auto step = viewerRowZoomSteps.rbegin(); step != viewerRowZoomSteps.rend(); ++step)
        if (*step < wanted) return {*step, false};
    return {};
}

void pushZoomSnapshot(std::vector<ViewerZoomSnapshot>& history, ViewerZoomSnapshot snapshot) {
    history.push_back(std::move(snapshot));
    // Removes the whole excess, so a history passed in longer than the limit is also cut to its
    // newest entries.
    if (history.size() > zoomHistoryLimit)
        history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(zoomHistoryLimit));
}

std::optional<ViewerZoomSnapshot> popZoomSnapshot(std::vector<ViewerZoomSnapshot>& history) {
    if (history.empty()) return std::nullopt;
    ViewerZoomSnapshot last = std::move(history.back());
    history.pop_back();
    return last;
}

std::optional<ZoomRect> zoomAreaRect(const std::optional<ZoomPoint>& start,
                                     const std::optional<ZoomPoint>& end) {
    if (!start || !end) return std::nullopt;
    // Works for a drag in any direction: (50, 40) to (10, 10) gives x 10, y 10, width 40 and
    // height 30.
    return ZoomRect{std::min(start->x, end->x), std::min(start->y, end->y), std::fabs(end->x - start->x),
                    std::fabs(end->y - start->y)};
}

ZoomPoint boundedDragPoint(ZoomPoint point, double width, double height) {
    // std::clamp needs an upper bound no lower than its lower one, so a negative size is raised to
    // 0 first.
    return {std::clamp(point.x, 0.0, std::max(width, 0.0)), std::clamp(point.y, 0.0, std::max(height, 0.0))};
}

bool zoomAreaAccepts(const ZoomRect& rect) {
    return rect.width >= 16 && rect.height >= 10;
}

std::optional<ViewerZoomArea> zoomToArea(const ZoomRect& rect, double plotWidth, double windowStart,
                                         double windowDuration, double recordingEnd,
                                         const std::vector<double>& rowHeights, double scrollOffset) {
    if (!(plotWidth > 0) || !(windowDuration > 0) || rowHeights.empty() || !zoomAreaAccepts(rect))
        return std::nullopt;
    const double p = plotWidth;
    // Maps points to seconds: in a 1000-point plot showing 10 s from 20 s, x 200 to 500 becomes 22
    // to 25 s.
    const double s0 = windowStart + windowDuration * std::clamp(rect.x, 0.0, p) / p;
    double s1 = windowStart + windowDuration * std::clamp(rect.maxX(), 0.0, p) / p;
    s1 = std::min(s1, recordingEnd);
    if (!(s0 < s1)) return std::nullopt;

    ViewerZoomArea area;
    // A span under 1 s becomes a 1 s window around its middle: 10.2 to 10.6 starts at 9.9. Near
    // the beginning the start is held at 0.
    area.windowStart = s1 - s0 < 1 ? std::max((s0 + s1) / 2 - 0.5, 0.0) : s0;
    // Rounds up to a tenth, so 2.34 s becomes 2.4 s; the 1e-6 stops rounding noise from adding
    // another tenth.
    area.windowDuration = std::max(std::ceil(std::max(s1 - s0, 1.0) * 10 - 1e-6) / 10, 1.0);

    // Adding the scroll offset puts the rectangle in the same coordinates as the running row tops.
    const double from = rect.y + scrollOffset;
    const double to = rect.maxY() + scrollOffset;
    std::optional<std::size_t> first, last;
    double top = 0;
    for (std::size_t i = 0; i < rowHeights.size(); ++i) {
        const double height = rowHeights[i];
        const double covered = std::min(to, top + height) - std::max(from, top);
        // With 100-point rows, a rectangle from 80 to 250 skips row 0 (20 covered) and takes rows
        // 1 and 2 (100 and 50). One only 20 points high takes whichever row it touches.
        if (covered > 0 && (covered >= 0.3 * height || rect.height < height)) {
            if (!first) first = i;
            last = i;
        }
        top += height;
    }
    // Happens, for example, when the rectangle lies below the last row.
    if (!first) {
        const double middle = (from + to) / 2;
        std::size_t nearest = 0;
        double best = std::numeric_limits<double>::infinity();
        top = 0;
        for (std::size_t i = 0; i < rowHeights.size(); ++i) {
            const double distance = std::fabs(top + rowHeights[i] / 2 - middle);
            // The strict comparison leaves a tie with the upper row.
            if (distance < best) best = distance, nearest = i;
            top += rowHeights[i];
        }
        first = last = nearest;
    }
    area.firstRow = *first;
    // Both ends are included, so rows 1 to 2 count as 2.
    area.rowsPerScreen = static_cast<int>(*last - *first + 1);
    return area;
}

}  // namespace nevo
