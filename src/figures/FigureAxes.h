#pragma once

// The axes that time-frequency pictures place beside themselves: the time ticks under a picture
// (round times labelled "0.5 s", "mm:ss" or "hh:mm:ss") and the frequency ticks at its side, with
// their number texts; the extent of evenly spaced bin centres; and the strip and gutter drawings
// themselves, in the secondary ink and a 9-point font with digits of equal width. Both drawings
// start at (0, 0) of the surface; the caller translates to the strip's or gutter's place.

#include <string>
#include <utility>
#include <vector>

#include "figures/FigureKit.h"
#include "figures/Surface.h"

namespace nevo {

namespace FigureTimeAxis {

struct Tick {
    double time = 0;  // s
    std::string label;

    bool operator==(const Tick&) const = default;
};

// At most about `maximumCount` ticks between start and end: "mm:ss" (or "hh:mm:ss") labels from a
// 10 s span, else "0.5 s" / "2 s". Nothing for a non-finite or empty range.
std::vector<Tick> ticks(int maximumCount, double start, double end);

}  // namespace FigureTimeAxis

// The extent of evenly spaced bin centres: half a step beyond the first and last; (0, 1) for none
// and one second around a single centre.
std::pair<double, double> centredBinRange(const std::vector<double>& centres);

// "%.3f" with trailing zeros and then a trailing point removed; "-0" and non-finite numbers
// written "0".
std::string compactDecimalText(double x);

namespace figures {

// The ink and font of both axes.
const DynamicColour& axisInk();
ChartFont axisFont();

// ---- the time strip under a picture ----

// The time range begins `inset` from the strip's left edge and ends `inset` from its right.
struct FigureTimeAxis {
    double start = 0;  // s
    double end = 0;    // s
    double inset = 0;

    // The tick budget for a strip `width` wide: the whole part of (width - 2 inset) / 56, at least 2.
    int tickBudget(double width) const;
    // A tick drawn on the strip: its mark at `x`, its label (when drawn) from `labelLeft`.
    struct PlacedTick {
        double x = 0;
        std::string label;
        bool labelShown = false;
        double labelLeft = 0;
        double labelWidth = 0;

        bool operator==(const PlacedTick&) const = default;
    };
    // Nothing unless start < end and the inset leaves room; labels pulled inside the strip, and a
    // label that would come within 4 points of the previous shown one is left out (its mark stays).
    std::vector<PlacedTick> place(Surface& surface, double width) const;
    void draw(Surface& surface, double width, bool dark) const;
    // "Time from 00:05 to 01:30".
    std::string accessibilityLabel() const;
};

// ---- the frequency gutter beside a picture ----

// `low` at the gutter's bottom edge, `high` at its top.
struct FigureFrequencyGutter {
    static constexpr double kLabelInset = 6;  // from the gutter's left edge to its labels
    double low = 0;                           // Hz
    double high = 0;                          // Hz

    struct PlacedTick {
        double frequency = 0;
        double y = 0;         // the mark's height
        std::string label;    // " Hz" after the top one
        double labelTop = 0;  // the label's line box, centred on y and kept inside the gutter

        bool operator==(const PlacedTick&) const = default;
    };
    // The ticks keep 14 points (and 8 % of the range) apart; none when low >= high or height <= 0.
    std::vector<double> tickFrequencies(double height) const;
    std::vector<PlacedTick> place(Surface& surface, double height) const;
    void draw(Surface& surface, double height, bool dark) const;
};

}  // namespace figures
}  // namespace nevo
