/*
 * Converts between a recording's seconds and points on the strip, and picks the look of the
 * channel chips. A layout gives the scale and the window's box; a drag is begun once against it,
 * and each later change is worked out from that drag's fixed starting value. All functions are
 * pure, so the caller keeps the drag and the values.
 */
#include "compact/preprocess/PhoneWindowStrip.h"

#include <algorithm>
#include <cmath>

#include "kit/PhoneTimeTexts.h"

namespace nevo::compact::window_strip {

// On a 300 point strip, 1200 s gives 0.25 points a second: a 30 s window would be 7.5 wide and is
// widened to 12, and a start of 1190 s is pulled back from 297.5 to 288.
Layout layout(double start, double duration, double total, double stripWidth) {
    Layout l;
    l.pointsPerSecond = total > 0 ? stripWidth / total : 0;
    l.width = std::max(l.pointsPerSecond * duration, kMinimumWindow);
    // std::max hands back its first argument when that is NaN, so the minimum has to be set here.
    if (std::isnan(l.width)) l.width = kMinimumWindow;
    const double x = l.pointsPerSecond * start;
    l.left = std::min(std::isnan(x) ? 0 : x, std::max(stripWidth - l.width, 0.0));
    return l;
}

std::vector<double> tickTimes(double total) {
    std::vector<double> ticks;
    if (!(total > 0)) return ticks;
    static constexpr double steps[] = {1,   2,   5,    10,   15,   30,    60,    120,   300,
                                       600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
    for (const double step : steps) {
        // For 1200 s the 120 s step would give ten parts, so 300 s is taken, with ticks at 300,
        // 600 and 900. From five days on no step fits and the list stays empty.
        if (total / step >= 5) continue;
        for (double t = step; t <= 0.88 * total; t += step) ticks.push_back(t);
        return ticks;
    }
    return ticks;
}

kit::StripPart hitTest(double x, const Layout& l, bool hasEnds) {
    if (!hasEnds) return kit::StripPart::whole;
    return kit::stripHitTestBox(x, l.left, l.left + l.width, kGrabReach);
}

Drag beginDrag(double startX, const Layout& l, bool hasEnds, const Values& values) {
    const kit::StripPart part = hitTest(startX, l, hasEnds);
    return {part, part == kit::StripPart::trailing ? values.end : values.start};
}

Values dragged(const Drag& drag, double translation, const Layout& l, double duration, double total,
               const Values& values, bool hasEnds) {
    if (!(l.pointsPerSecond > 0)) return values;
    // `translation` counts from the start of the drag, not from the last change, so rounding does
    // not add up.
    const double v = drag.from + translation / l.pointsPerSecond;
    Values out = values;
    const auto tenths = [](double value) { return std::round(value * 10) / 10; };
    switch (drag.part) {
        case kit::StripPart::whole:
            // A window longer than the recording rests at 0.
            out.start = std::min(std::max(total - duration, 0.0), std::max(v, 0.0));
            break;
        case kit::StripPart::leading:
            if (!hasEnds) break;
            out.start = v < 0 ? 0 : tenths(std::min(v, std::max(values.end - 0.1, 0.0)));
            break;
        case kit::StripPart::trailing: {
            if (!hasEnds) break;
            const double r = tenths(std::max(std::min(v, total), std::min(values.start + 0.1, total)));
            // Rounding can pass the end: with a length of 12.37 s the edge becomes 12.4 and is
            // brought back to 12.37.
            out.end = std::min(r, total);
            break;
        }
    }
    return out;
}

std::string accessibilityValue(double start, double duration, double total) {
    return kit::phoneClockText(start) + " to " + kit::phoneClockText(start + duration) + " of " +
           kit::phoneClockText(total);
}

double adjustedStart(double start, double duration, double total, bool increment) {
    // The last step is shortened to end with the recording: from 60 s, a 30 s window in 100 s
    // moves to 70.
    if (increment) return std::min(std::max(total - duration, 0.0), start + duration);
    return std::max(start - duration, 0.0);
}

ChipLook chipLook(std::int64_t index, const std::set<std::int64_t>& selected,
                  const std::set<std::int64_t>& bad) {
    if (bad.contains(index)) return ChipLook::bad;
    if (selected.contains(index)) return ChipLook::ticked;
    return ChipLook::plain;
}

std::string chipValue(ChipLook look) {
    switch (look) {
        case ChipLook::bad:
            return "Marked bad";
        case ChipLook::ticked:
            return "Ticked";
        case ChipLook::plain:
            break;
    }
    return "Not ticked";
}

}  // namespace nevo::compact::window_strip
