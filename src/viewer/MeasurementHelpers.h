#pragma once

// Pure helpers behind the viewer's measuring aids and the time axes of viewer windows and
// exported figures: scale-bar lengths, the reference ruler's position, the caliper read-out and
// time-axis ticks.

#include <cstddef>
#include <vector>

#include <optional>

#include "model/viewer/ViewerRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

struct ScaleBar {
    double value = 0;   // in the quantity's unit
    double length = 0;  // points

    bool operator==(const ScaleBar&) const = default;
};

// A round bar value (1, 2 or 5 times a power of ten) near `fraction` of `range`, and its drawn
// length when `range` spans `extent` points. The fraction is kept within 0.05 ... 0.5; a range
// of at most 10 asks for at most 1. A range or extent that is not positive and finite, or a NaN
// fraction, gives a zero bar (the viewer then draws none).
ScaleBar scaleBarLength(double range, double extent, double fraction);

// The ruler's position as fractions of the free width and height of its area, from the point
// (x, y) of its top-left corner, an area of `areaWidth` x `areaHeight` and a ruler of
// `rulerWidth` x `rulerHeight` (points). An axis without free room gives 0.
WaveformReferenceRulerPosition normalizedRulerPosition(double x, double y, double areaWidth,
                                                       double areaHeight, double rulerWidth,
                                                       double rulerHeight);

// What the caliper lines at fractions `a` and `b` of the window read off the trace. On a trace
// joined from several pieces each line snaps to the nearest sample of the closest piece and the
// interval is the time between the two samples across any gap. Values are in µV when the
// trace's unit is a voltage unit, else unscaled in that unit. A and B keep their identities:
// `difference` is B's value minus A's. Absent for an empty trace, a sample rate, start or
// window that is not usable, or a non-finite sample under either line.
std::optional<WaveformCaliperMeasurement> measureCaliper(const SignalTrace& trace, double windowStart,
                                                         double windowDuration, double a, double b);

struct TimeAxisTicks {
    std::vector<double> offsets;  // seconds from the window start, increasing, within 0 ... length
    double step = 0;              // seconds

    bool operator==(const TimeAxisTicks&) const = default;
};

// Ticks on whole multiples of a step chosen by the window length (1, 2, 3, 5, 10, 20 or 60 s).
// A length that is not positive and finite, or a start that is not finite, gives no ticks; the
// list stops after kMaxTimeAxisTicks entries (about two years of a 60 s step).
inline constexpr std::size_t kMaxTimeAxisTicks = 1'000'000;
TimeAxisTicks timeAxisTickOffsets(double windowStart, double windowLength);

}  // namespace nevo
