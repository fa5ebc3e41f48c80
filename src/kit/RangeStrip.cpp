/*
 * Converts between seconds of the recording and points on the strip, in functions that keep no
 * state. Durations pass through stripDuration before they divide or limit anything. The box and
 * the hit test turn times into fractions of the width, and a drag turns points back into seconds.
 * The caller holds the ends and passes stripDrag both those from the start of the press and the
 * current ones, with the translation counted from that start, so rounding does not build up during
 * a drag.
 */
#include "kit/RangeStrip.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace nevo::kit {
namespace {

std::string twoDigits(long long v) {
    return (v < 10 ? "0" : "") + numbers::integer(v);
}

double tenths(double v) {
    return std::round(v * 10) / 10;
}

double fraction(double v, double duration) {
    const double f = v / duration;
    // std::clamp would pass a not-a-number through, so it is caught first.
    return std::isnan(f) ? 0 : std::clamp(f, 0.0, 1.0);
}

}  // namespace

double stripDuration(double durationSeconds) {
    return std::isnan(durationSeconds) ? 0.001 : std::max(durationSeconds, 0.001);
}

std::string stripTimeText(double seconds) {
    if (std::isinf(seconds) && seconds > 0) return "--:--";
    const double clamped = (std::isnan(seconds) || seconds < 0) ? 0 : seconds;
    // Rounded before the split, so 3599.5 becomes 3600 and reads "1:00:00".
    const auto s = static_cast<long long>(std::round(clamped));
    const long long minutes = (s % 3600) / 60;
    const long long secs = s % 60;
    if (s < 3600) return twoDigits(minutes) + ":" + twoDigits(secs);
    return numbers::integer(s / 3600) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
}

StripBox stripBox(double lower, double upper, double duration, double width) {
    const double d = stripDuration(duration);
    const double x0 = fraction(lower, d) * width;
    const double x1 = fraction(upper, d) * width;
    // With a width of 100 and both ends at the full duration, x0 is 100; the box becomes 6 wide
    // and moves back to x = 94.
    return {std::min(width - kStripMinimumBox, x0), std::max(x1 - x0, kStripMinimumBox)};
}

StripPart stripHitTest(double position, StripEnds ends, double duration, double width) {
    const double d = stripDuration(duration);
    const double a = fraction(ends.start, d) * width;
    const double b = std::max(a + kStripMinimumBox, fraction(ends.end, d) * width);
    return stripHitTestBox(position, a, b, kStripGrabReach);
}

StripPart stripHitTestBox(double position, double left, double right, double reach) {
    // For a box from 20 to 40 with a reach of 9, m is 5: 25 to 35 holds the whole range, 11 up to
    // 25 the leading edge, and past 35 up to 49 the trailing one.
    const double m = std::min((right - left) / 4, reach);
    if (left + m <= position && position <= right - m) return StripPart::whole;
    if (position < (left + right) / 2)
        return position >= left - reach ? StripPart::leading : StripPart::whole;
    return position <= right + reach ? StripPart::trailing : StripPart::whole;
}

StripEnds stripDrag(StripPart part, StripEnds from, StripEnds current, double translation, double duration,
                    double width) {
    if (!(width > 0)) return current;
    const double d = stripDuration(duration);
    const double delta = translation / width * d;
    StripEnds out = current;
    switch (part) {
        case StripPart::leading:
            // The start stops a tenth before the current end. With a start of 10, an end of 30 and
            // a delta of 30, it becomes 29.9.
            out.start = tenths(std::clamp(from.start + delta, 0.0, std::max(current.end - 0.1, 0.0)));
            break;
        case StripPart::trailing:
            // Rounding can lift the end past the duration (12.36 becomes 12.4), so it is limited
            // once more afterwards.
            out.end = std::min(
                tenths(std::max(std::min(from.end + delta, d), std::min(current.start + 0.1, d))), d);
            break;
        case StripPart::whole: {
            // The length comes from the start of the press, so the range stops at an edge without
            // shrinking: 10 to 20 of 60, moved by 55, becomes 50 to 60.
            const double length = std::max(from.end - from.start, 0.0);
            out.start = tenths(std::clamp(from.start + delta, 0.0, std::max(d - length, 0.0)));
            out.end = std::min(out.start + length, d);
            break;
        }
    }
    return out;
}

StripEnds stripAdjust(StripEnds ends, bool increment, double duration) {
    const double d = stripDuration(duration);
    const double length = std::max(ends.end - ends.start, 0.0);
    StripEnds out;
    // A step that would pass the end stops against it: 45 to 55 of 60 goes forward to 50 to 60.
    out.start = increment ? std::min(ends.start + length, std::max(d - length, 0.0))
                          : std::max(ends.start - length, 0.0);
    out.end = std::min(out.start + length, d);
    return out;
}

std::string stripAccessibilityValue(StripEnds ends, double duration) {
    return stripTimeText(ends.start) + " to " + stripTimeText(ends.end) + " of " +
           stripTimeText(stripDuration(duration));
}

}  // namespace nevo::kit
