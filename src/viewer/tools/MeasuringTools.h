#pragma once

// The viewer's two measuring overlays without Qt: the L-shaped reference ruler (its arms, labels,
// box, placement and drag) and the two-point caliper (which trace it measures, its cursors and
// handles, the readout card's texts and its range menu).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/trace/SignalTrace.h"
#include "model/viewer/ViewerRecords.h"
#include "viewer/MeasurementHelpers.h"
#include "viewer/ViewerCommandHandlers.h"

namespace nevo {

// ---- reference ruler ----------------------------------------------------------------------

struct ReferenceRulerGeometry {
    double amplitudeLength = 0;      // the vertical arm, points
    ScaleBar time;                   // the horizontal arm: seconds and points
    double boxWidth = 0;             // time arm + 90
    double boxHeight = 0;            // amplitude arm + 42
    std::string amplitudeLabel;      // "100 µV"
    std::string halfTimeLabel;       // "500 ms"
    std::string timeLabel;           // "1 s"
    std::string accessibilityValue;  // "Amplitude 100 µV; time 1 s"

    bool operator==(const ReferenceRulerGeometry&) const = default;
};

// The ruler for a plot `plotWidth` wide: a vertical arm of |gain x rowHeight x share| points and
// a round stretch of about a fifth of the window.
ReferenceRulerGeometry referenceRulerGeometry(WaveformAmplitudeScale scale, double gain, double rowHeight,
                                              double amplitudeShare, double windowDuration, double plotWidth);

struct RulerPoint {
    double x = 0;
    double y = 0;
    bool operator==(const RulerPoint&) const = default;
};

// The box's offset in the plot for a stored position: the position times the free room.
RulerPoint referenceRulerOffset(const WaveformReferenceRulerPosition& position, double plotWidth,
                                double plotHeight, double boxWidth, double boxHeight);

// One drag of the ruler after its long press: it starts at the box's offset, follows the
// translation within the free room, and ends as a stored position.
class ReferenceRulerDrag {
public:
    // The first change: starts the drag at `offset`. Returns true when it started now.
    bool begin(const RulerPoint& offset);
    // A later change by `translation` (screen points) in a plot with free room fx, fy.
    void move(double dx, double dy, double freeX, double freeY);
    // The end: the position to store (the current offset when the drag never moved).
    WaveformReferenceRulerPosition end(const RulerPoint& currentOffset, double freeX, double freeY);
    std::optional<RulerPoint> origin() const { return origin_; }
    bool isActive() const { return start_.has_value(); }

private:
    std::optional<RulerPoint> start_;
    std::optional<RulerPoint> origin_;
};

// The ruler is shown while it is on, the amplitude is not auto-fitted, at least one trace is
// displayed and every displayed unit is a voltage.
bool referenceRulerShown(bool isVisible, bool amplitudeAutoFit,
                         const std::vector<std::string>& displayedUnits);

// ---- caliper ------------------------------------------------------------------------------

inline constexpr double caliperHandleSize = 44;  // touchable square, points
inline constexpr double caliperAdjustStep = 0.01;

// The trace the builder asks for: the chosen one when displayed, else the first displayed trace
// of the focused channel, else the first displayed trace; none without traces.
std::optional<std::string> caliperMeasuredTraceID(const std::optional<std::string>& chosen,
                                                  const std::vector<SignalTrace>& traces,
                                                  const std::optional<std::int64_t>& focusedChannel);
// The position in `traces` of the measured trace: the one named, else the first; none when empty.
std::optional<std::size_t> caliperMeasuredTrace(const std::optional<std::string>& measuredTraceID,
                                                const std::vector<SignalTrace>& traces);

// A cursor's x in a plot (a width below 1 counts as 1).
double caliperCursorX(double normalized, double plotWidth);
// The position a handle drag at x writes: x over the width, clamped; 0.5 for a non-finite one.
double caliperDragPosition(double x, double plotWidth);
// The accessibility adjust: one step up or down, clamped; 0.5 when not finite.
double caliperAdjusted(double normalized, int direction);
// "12.345 seconds" for the handle's sample time; empty without a measurement.
std::string caliperHandleValue(const std::optional<WaveformCaliperMeasurement>& measurement, bool isA);

struct CaliperReadoutTexts {
    struct Cell {
        std::string label;  // "Δt", "1/Δt", "ΔV", "p-p"
        std::string value;
        bool operator==(const Cell&) const = default;
    };
    std::vector<Cell> cells;           // empty without a measurement
    std::vector<std::string> samples;  // "A 12.3 µV", "B -4.0 µV", "Displayed samples"
    std::string placeholder;           // "Move the cursors over the signal." without a measurement
    bool showsRangeMenu = false;       // a range action is set and the interval is above 0

    bool operator==(const CaliperReadoutTexts&) const = default;
};
CaliperReadoutTexts caliperReadoutTexts(const std::optional<WaveformCaliperMeasurement>& measurement,
                                        bool hasRangeAction);

struct CaliperRangeMenuItem {
    std::string title;    // "Annotate A to B…"
    std::string symbol;   // "tag"; empty in the submenu
    std::string submenu;  // "Analyse A to B" for the analysis items, else empty
    CaliperRangeAction action;

    bool operator==(const CaliperRangeMenuItem&) const = default;
};
// The wide menu's entries in order (the submenu's three items in place).
const std::vector<CaliperRangeMenuItem>& caliperRangeMenu();
// The compact menu's titles for the same seven actions, in the same order.
const std::vector<CaliperRangeMenuItem>& caliperCompactRangeMenu();

struct CaliperRange {
    double start = 0;
    double end = 0;
    bool operator==(const CaliperRange&) const = default;
};
// The range a menu hands over: the two sample times, the earlier first.
CaliperRange caliperRange(const WaveformCaliperMeasurement& measurement);

}  // namespace nevo
