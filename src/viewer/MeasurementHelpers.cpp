/*
 * Does the arithmetic for the caliper, the scale bar, the ruler position and the time-axis ticks.
 * The functions keep no state and do not call one another, so each checks its own input and
 * answers unusable values with an absent, zero or empty result. Many conditions are written as !(x
 * > 0) so that a NaN is refused along with zero and negative values.
 */
#include "viewer/MeasurementHelpers.h"

#include "base/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "model/trace/VoltageUnits.h"

namespace nevo {

namespace {

// m x 10^p, dividing for negative powers so that 0.2 comes out as the double nearest to 0.2.
double scaled(double m, int p) {
    return p >= 0 ? m * std::pow(10.0, p) : m / std::pow(10.0, -p);
}

// Keeps ticks readable as the window grows: 10 s gets a step of 2 and 30 s a step of 5. A NaN
// fails each comparison and ends at 60.
double tickStep(double length) {
    if (length < 7.5) return 1;
    if (length < 12.5) return 2;
    if (length < 22.5) return 3;
    if (length < 45) return 5;
    if (length < 90) return 10;
    if (length < 180) return 20;
    return 60;
}

std::string trimmedUnit(std::string_view text) {
    return std::string(text::trimmedWhitespace(text));
}

}  // namespace

std::optional<WaveformCaliperMeasurement> measureCaliper(const SignalTrace& trace, double windowStart,
                                                         double windowDuration, double a, double b) {
    const double rate = trace.sampleRate;
    if (trace.samples.empty() || !std::isfinite(rate) || !(rate > 0) || !std::isfinite(trace.startTime) ||
        !std::isfinite(windowStart) || !std::isfinite(windowDuration) || !(windowDuration > 0))
        return std::nullopt;
    // One piece is still evenly sampled, so only two or more need the piece-aware time lookup.
    const bool discontinuous = trace.pieces && trace.pieces->size() > 1;
    const auto iA =
        WaveformCaliperMeasurement::sampleIndex(a, windowStart, windowDuration, discontinuous, trace);
    const auto iB =
        WaveformCaliperMeasurement::sampleIndex(b, windowStart, windowDuration, discontinuous, trace);
    // The indexes are checked against the sample count before either is used to read a value.
    if (!iA || !iB || *iA >= trace.samples.size() || *iB >= trace.samples.size()) return std::nullopt;
    const double vA = trace.samples[*iA];
    const double vB = trace.samples[*iB];
    if (!std::isfinite(vA) || !std::isfinite(vB)) return std::nullopt;

    double lo = vA;
    double hi = vA;
    // The lines may be given in either order, so the scan runs from the lower index to the higher,
    // both included.
    for (std::size_t i = std::min(*iA, *iB); i <= std::max(*iA, *iB); ++i) {
        const double v = trace.samples[i];
        // A gap of non-finite samples between the lines is skipped and does not spoil the
        // peak-to-peak value; only the two end samples must be finite.
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }

    const std::optional<double> voltageScale = microvoltScale(trace.unit);
    // A unit without a microvolt scale leaves the values as they are and marks the result as
    // uncalibrated.
    const double scale = voltageScale.value_or(1.0);
    const auto index = [](std::size_t i) { return static_cast<std::int64_t>(i); };
    double startTime = 0;
    double endTime = 0;
    double interval = 0;
    if (discontinuous) {
        startTime = trace.timeOfSample(index(*iA));
        endTime = trace.timeOfSample(index(*iB));
        interval = std::fabs(endTime - startTime);
    } else {
        startTime = trace.startTime + static_cast<double>(*iA) / rate;
        endTime = trace.startTime + static_cast<double>(*iB) / rate;
        // Taken from the index difference and not from the two times, which avoids the rounding of
        // a large start time: 50 samples at 250 Hz give 0.2 s, hence 5 Hz. The larger index comes
        // first because the type is unsigned.
        interval = static_cast<double>(*iA > *iB ? *iA - *iB : *iB - *iA) / rate;
    }

    WaveformCaliperMeasurement m;
    m.channelLabel = trace.label;
    m.startSampleTime = startTime;
    m.endSampleTime = endTime;
    m.intervalSeconds = interval;
    // Both lines on one sample give an interval of 0, and the frequency then stays at its default.
    if (interval > 0) m.frequencyHz = 1 / interval;
    m.startValue = vA * scale;
    m.endValue = vB * scale;
    m.difference = (vB - vA) * scale;
    m.peakToPeak = (hi - lo) * scale;
    m.isCalibratedVoltage = voltageScale.has_value();
    if (m.isCalibratedVoltage) {
        m.unit = "\xC2\xB5V";
    } else {
        m.unit = trimmedUnit(trace.unit);
        if (m.unit.empty()) m.unit = "units";
    }
    return m;
}

ScaleBar scaleBarLength(double range, double extent, double fraction) {
    if (!(range > 0) || !(extent > 0) || !std::isfinite(range) || !std::isfinite(extent) ||
        std::isnan(fraction))
        return {};
    const double f = fraction <= 0.05 ? 0.05 : (fraction > 0.5 ? 0.5 : fraction);
    double target = range * f;
    // A range of 8 with fraction 0.5 would aim at 4; this brings the aim down to 1.
    if (range <= 10 && target > 1) target = 1;
    if (!(target > 0) || !std::isfinite(target)) return {};  // underflow of a tiny range
    const int k = static_cast<int>(std::floor(std::log10(target)));
    double best = range;
    double bestDistance = 0;
    bool found = false;
    // The decades on either side are tried too, since the nearest round value may lie there: a
    // target of 8 has k = 0, yet 10 is closer than 5.
    for (int p = k - 1; p <= k + 1; ++p) {
        for (double m : {1.0, 2.0, 5.0}) {
            const double c = scaled(m, p);
            if (!(c > 0) || c > range || !std::isfinite(c)) continue;
            // Closeness is a ratio, not a difference: for a target of 3.2, 5 (1.56 times) beats 2
            // (1.6 times smaller).
            const double distance = std::fabs(std::log(c / target));
            if (!found || distance < bestDistance) {
                best = c;
                bestDistance = distance;
                found = true;
            }
        }
    }
    // With range 70, extent 350 and fraction 0.2 the target is 14, the bar is 10 and its length is
    // 50.
    return {best, best / range * extent};
}

WaveformReferenceRulerPosition normalizedRulerPosition(double x, double y, double areaWidth,
                                                       double areaHeight, double rulerWidth,
                                                       double rulerHeight) {
    // A NaN anywhere reads as no free room or as the area's start, never as a NaN position.
    const auto fraction = [](double point, double area, double ruler) {
        // The constant must stay the first argument: std::max returns it when the comparison with
        // a NaN is false. Swapped, the NaN would pass through.
        const double free = std::max(0.0, area - ruler);
        if (!(free > 0)) return 0.0;
        const double clamped = std::min(std::max(0.0, point), free);
        // An area of 500 with a ruler of 100 leaves 400 free, so a point at 300 gives 0.75.
        const double f = clamped / free;
        return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0.0;
    };
    return {fraction(x, areaWidth, rulerWidth), fraction(y, areaHeight, rulerHeight)};
}

TimeAxisTicks timeAxisTickOffsets(double windowStart, double windowLength) {
    TimeAxisTicks ticks;
    ticks.step = tickStep(windowLength);
    if (!(windowLength > 0) || !std::isfinite(windowLength) || !std::isfinite(windowStart)) return ticks;
    const double step = ticks.step;
    // Starts at the first multiple of the step inside the window. A start of 7 and a length of 30
    // give step 5 and a first tick at 10, so the offsets are 3, 8, 13, 18, 23 and 28.
    double tick = step * std::ceil(windowStart / step);
    if (tick < windowStart) tick += step;
    // The small allowance keeps a tick that belongs on the window's end but was rounded just past
    // it; the clamp below brings its offset back into range.
    const double end = windowStart + windowLength + 0.000001;
    while (tick <= end && ticks.offsets.size() < kMaxTimeAxisTicks) {
        const double offset = tick - windowStart;
        if (offset >= -0.000001 && offset <= windowLength + 0.000001)
            ticks.offsets.push_back(std::clamp(offset, 0.0, windowLength));
        const double next = tick + step;
        if (!(next > tick)) break;  // a start so large that the step no longer advances
        tick = next;
    }
    return ticks;
}

}  // namespace nevo
