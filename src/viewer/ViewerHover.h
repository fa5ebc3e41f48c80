#pragma once

// The hover readout over the traces: the point under the pointer (time, channel, value) as the
// trace area measures it, the readout's text and where its label sits beside the cursor.

#include <optional>
#include <string>

#include "model/trace/SignalTrace.h"

namespace nevo {

struct ViewerHoverPoint {
    double x = 0;     // in the plot, points
    double time = 0;  // seconds from the recording's start
    std::string channelLabel;
    std::optional<std::string> valueText;  // the value under the pointer, when there is a sample
    std::optional<double> y;               // in the visible rows, while annotating

    bool operator==(const ViewerHoverPoint&) const = default;
};

// The point over `trace` at plot x `x` of a plot `plotWidth` wide: none without a plot, outside
// it or after the recording's end. The value is the trace's sample there (the caliper's reading
// of a zero-length range), written as the caliper writes values. `rowTop` (the row's top in the
// visible rows) and `y` (in the row) give the vertical position while annotating.
std::optional<ViewerHoverPoint> viewerHoverPoint(const SignalTrace& trace, double x, double y,
                                                 double plotWidth, double windowStart, double windowDuration,
                                                 double recordingEnd, bool isAnnotating, double rowTop);

// "01:30.50   Fz   12.3 µV": the time with hundredths, the channel and the value when there is
// one, three spaces apart.
std::string viewerHoverReadoutText(const ViewerHoverPoint& point);

// Where the readout's label sits: right of the cursor (its leading edge 8 points after it)
// unless the cursor is within 240 points of the plot's trailing edge, then ending 8 points
// before it; 8 points below the plot's top, 50 while annotating.
struct ViewerHoverLabelPlacement {
    bool leftOfCursor = false;
    double x = 0;  // the label's leading edge
    double y = 0;

    bool operator==(const ViewerHoverLabelPlacement&) const = default;
};
ViewerHoverLabelPlacement viewerHoverLabelPlacement(double pointX, double plotWidth, double labelWidth,
                                                    bool isAnnotating);

}  // namespace nevo
