#pragma once

// The maths of the workspace range strip: the clock texts under it, where the range box sits,
// which part of the range a press holds, what a drag writes and how assistive technologies step
// the range. All times are seconds from the start of the recording.

#include <optional>
#include <string>

namespace nevo::kit {

enum class StripPart { whole, leading, trailing };

// The part of the range a press holds and what a drag writes into the two ends.
struct StripEnds {
    double start = 0;
    double end = 0;

    bool operator==(const StripEnds&) const = default;
};

inline constexpr double kStripMinimumBox = 6;  // points
inline constexpr double kStripGrabReach = 9;   // points outside and inside an edge
inline constexpr double kStripHeight = 18;

// max(duration, 0.001): every fraction and clamp uses it, so a recording of zero length behaves
// as one of a millisecond.
double stripDuration(double durationSeconds);

// "mm:ss" below an hour, "h:mm:ss" from an hour on; the seconds are rounded half away from zero,
// and negative or not-a-number values count as 0. An infinite value reads "--:--".
std::string stripTimeText(double seconds);

// The range box on a strip `width` points wide: its leading x and its width (never below 6
// points, and a box at the very end stays inside the strip).
struct StripBox {
    double x = 0;
    double width = 0;

    bool operator==(const StripBox&) const = default;
};
StripBox stripBox(double lower, double upper, double duration, double width);

// Which part a press at `position` (points from the leading edge) holds, with the current ends.
StripPart stripHitTest(double position, StripEnds ends, double duration, double width);
// The same for a box drawn from `left` to `right` points, with an edge caught from up to `reach`
// points outside it and from a quarter of the box (at most `reach`) inside it; farther outside,
// or in the middle, the press holds the whole range. Every strip's hit test is this one, with the
// reach of its layout.
StripPart stripHitTestBox(double position, double left, double right, double reach = kStripGrabReach);

// The ends after a drag of `translation` points that began on `part` with the ends `from`; the
// current ends give the limits the dragged edge keeps from the other. Written values are rounded
// to tenths of a second. A strip without width changes nothing.
StripEnds stripDrag(StripPart part, StripEnds from, StripEnds current, double translation, double duration,
                    double width);

// One accessibility step of the range by its own length, forward or back; not rounded.
StripEnds stripAdjust(StripEnds ends, bool increment, double duration);

// "12:00 to 12:30 of 1:00:00": the accessibility value of an interactive strip.
std::string stripAccessibilityValue(StripEnds ends, double duration);

}  // namespace nevo::kit
