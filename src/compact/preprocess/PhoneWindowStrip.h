#pragma once

// The compact layout's window strip and channel chips without their views. The strip shows a
// recording's whole length with a window over it; the user drags the window, or (where the page
// passes both ends) either edge, caught from up to 20 points outside it. The chips tick channels,
// bad ones marked in red. Both only report values; the page keeps them.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/RangeStrip.h"
#include "model/edf/EDFHeader.h"

namespace nevo::compact::window_strip {

inline constexpr double kMinimumWindow = 12;  // points
inline constexpr double kGrabReach = 20;      // points

// Where the window is drawn on a strip `width` points wide: from `left`, `width` wide (never under
// 12 points, never past the right end).
struct Layout {
    double pointsPerSecond = 0;  // 0 for a recording of no length
    double left = 0;
    double width = 0;
    bool operator==(const Layout&) const = default;
};
Layout layout(double start, double duration, double total, double stripWidth);

// The tick times under the strip: the first step of 1, 2, 5, 10, 15, 30 s, 1, 2, 5, 10, 15, 30 min,
// 1, 2, 3, 6, 12 or 24 h giving fewer than five steps, its multiples up to 0.88 of the length.
std::vector<double> tickTimes(double total);

// The part a drag starting at `x` takes; only the whole window without movable edges.
kit::StripPart hitTest(double x, const Layout& layout, bool hasEnds);

// A drag's state between its first change and its end.
struct Drag {
    kit::StripPart part = kit::StripPart::whole;
    double from = 0;  // the value it moves from: the end for the trailing edge, else the start
};
struct Values {
    double start = 0;
    double end = 0;  // the trailing edge when the page passes both ends
    bool operator==(const Values&) const = default;
};
// The first change of a drag: the part under its start and the value it moves from.
Drag beginDrag(double startX, const Layout& layout, bool hasEnds, const Values& values);
// Every change: the whole window moves smoothly inside the recording; an edge moves in tenths of
// a second and stays 0.1 s from the other. A strip of no length changes nothing.
Values dragged(const Drag& drag, double translation, const Layout& layout, double duration, double total,
               const Values& values, bool hasEnds);

// "01:00 to 01:30 of 20:00".
std::string accessibilityValue(double start, double duration, double total);
// The next or previous window.
double adjustedStart(double start, double duration, double total, bool increment);

// One channel chip's look and accessibility value: bad first, then ticked.
enum class ChipLook { bad, ticked, plain };
ChipLook chipLook(std::int64_t index, const std::set<std::int64_t>& selected,
                  const std::set<std::int64_t>& bad);
// "Marked bad", "Ticked" or "Not ticked".
std::string chipValue(ChipLook look);

}  // namespace nevo::compact::window_strip
