/*
 * Maps a pointer position to a time and a reading on one trace, then formats that point and places
 * its label. Each function depends on its arguments alone; viewerHoverReadoutText takes the point
 * that viewerHoverPoint returns.
 */
#include "viewer/ViewerHover.h"

#include <algorithm>
#include <cmath>

#include "viewer/MeasurementHelpers.h"
#include "viewer/ViewerGoTo.h"

namespace nevo {

std::optional<ViewerHoverPoint> viewerHoverPoint(const SignalTrace& trace, double x, double y,
                                                 double plotWidth, double windowStart, double windowDuration,
                                                 double recordingEnd, bool isAnnotating, double rowTop) {
    // The negated comparisons also turn away NaN, so the division below has a positive width and
    // fraction stays within 0 to 1.
    if (!(plotWidth > 0) || !(x >= 0 && x <= plotWidth) || !std::isfinite(windowStart) ||
        !std::isfinite(windowDuration))
        return std::nullopt;
    const double fraction = x / plotWidth;
    const double time = windowStart + fraction * windowDuration;
    if (!(time <= recordingEnd)) return std::nullopt;
    ViewerHoverPoint point;
    point.x = x;
    point.time = time;
    point.channelLabel = trace.label;
    // Passing the same fraction twice makes the range zero-length; without a reading the point is
    // still returned, just without a value.
    if (const auto reading = measureCaliper(trace, windowStart, windowDuration, fraction, fraction))
        point.valueText = reading->valueLabel(reading->startValue);
    if (isAnnotating && std::isfinite(y) && std::isfinite(rowTop)) point.y = rowTop + y;
    return point;
}

std::string viewerHoverReadoutText(const ViewerHoverPoint& point) {
    std::string text = preciseTimeText(point.time) + "   " + point.channelLabel;
    if (point.valueText) text += "   " + *point.valueText;
    return text;
}

ViewerHoverLabelPlacement viewerHoverLabelPlacement(double pointX, double plotWidth, double labelWidth,
                                                    bool isAnnotating) {
    ViewerHoverLabelPlacement placement;
    placement.y = isAnnotating ? 50 : 8;
    // In a plot 1000 wide with a label 120 wide, a cursor at 800 is past 760, so the label starts
    // at 800 - 8 - 120 = 672; at 700 it starts at 708.
    placement.leftOfCursor = pointX > plotWidth - 240;
    placement.x = placement.leftOfCursor ? std::max(pointX - 8, 0.0) - labelWidth : pointX + 8;
    return placement;
}

}  // namespace nevo
