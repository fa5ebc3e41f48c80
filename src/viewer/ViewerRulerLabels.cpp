/*
 * Picks which time-axis ticks get a text on the ruler and formats those texts. `labels` takes the
 * tick offsets from `timeAxisTickOffsets`, thins them so that neighbours keep their distance,
 * drops those near an edge or past the end, and passes the rest to `rulerText`.
 */
#include "viewer/ViewerRulerLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "viewer/MeasurementHelpers.h"

namespace nevo {
namespace {

void appendTwoDigits(std::string& out, std::int64_t value) {
    if (value < 10) out += '0';
    out += std::to_string(value);
}

std::string rulerText(double seconds) {
    // NaN and negative times become 0, and the cap keeps the cast to an integer in range. 3725.4
    // gives "01:02:05"; below an hour the hour part is left out.
    const double rounded = std::round(std::isnan(seconds) || seconds < 0 ? 0 : std::min(seconds, 9.0e15));
    const auto s = static_cast<std::int64_t>(rounded);
    std::string out;
    if (s >= 3600) {
        appendTwoDigits(out, s / 3600);
        out += ':';
    }
    appendTwoDigits(out, s % 3600 / 60);
    out += ':';
    appendTwoDigits(out, s % 60);
    return out;
}

}  // namespace

std::vector<ViewerRulerLabels::Label> ViewerRulerLabels::labels(double windowStart, double windowLength,
                                                                double plotWidth, double end) {
    std::vector<Label> out;
    if (!(windowLength > 0) || !(plotWidth > 0)) return out;
    const TimeAxisTicks ticks = timeAxisTickOffsets(windowStart, windowLength);
    if (!(ticks.step > 0)) return out;
    const double pointsPerStep = ticks.step * plotWidth / windowLength;
    // With a 1 s step, a 10 s window and 600 points, a step is 60 points and ceil(84 / 60) = 2, so
    // every second tick is labelled. The 1e-9 floor bounds the quotient before the cast.
    const auto every =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(84 / std::max(pointsPerStep, 1e-9))));
    for (double offset : ticks.offsets) {
        const double t = windowStart + offset;
        // The tick number counts from time 0, not from the window's start, so the same times stay
        // labelled while the window scrolls.
        const auto k = static_cast<std::int64_t>(std::llround(t / ticks.step));
        const double x = offset * plotWidth / windowLength;
        if (k % every != 0 || !(t <= end + 1e-6) || x < 30 || x > plotWidth - 30) continue;
        out.push_back({t, x, rulerText(t)});
    }
    return out;
}

}  // namespace nevo
