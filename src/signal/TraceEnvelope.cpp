#include "signal/TraceEnvelope.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/trace/VoltageUnits.h"

namespace nevo {

std::size_t TraceEnvelope::runEnd(std::size_t r) const {
    if (r + 1 < runStarts.size()) return runStarts[r + 1];
    return form == Form::columns ? columns.size() : samples.size();
}

namespace {

// The lowest and highest of `count` >= 1 values, and whether every one is finite (x - x is 0
// only for a finite x). Several sets of accumulators and no branch, so the loop runs at the speed
// of the loads; the bounds are exact whenever the values are finite. On x86-64 two values go
// through each instruction: minpd and maxpd pick (a < b ? a : b) and (a > b ? a : b) lane by
// lane, the same choice as the plain loop.
inline bool reduceColumn(const double* values, std::size_t count, double& low, double& high) {
#if defined(__SSE2__)
    if (count >= 4) {
        __m128d low0 = _mm_loadu_pd(values), low1 = _mm_loadu_pd(values + 2);
        __m128d high0 = low0, high1 = low1;
        __m128d check = _mm_add_pd(_mm_sub_pd(low0, low0), _mm_sub_pd(low1, low1));
        std::size_t j = 4;
        for (; j + 4 <= count; j += 4) {
            const __m128d a = _mm_loadu_pd(values + j), b = _mm_loadu_pd(values + j + 2);
            low0 = _mm_min_pd(a, low0);
            high0 = _mm_max_pd(a, high0);
            low1 = _mm_min_pd(b, low1);
            high1 = _mm_max_pd(b, high1);
            check = _mm_add_pd(check, _mm_add_pd(_mm_sub_pd(a, a), _mm_sub_pd(b, b)));
        }
        // The last one to three values: one overlapping load of the final pair (a value seen
        // twice changes neither bound), and a single value when one is left before it.
        if (j < count) {
            const __m128d a = _mm_loadu_pd(values + count - 2);
            low0 = _mm_min_pd(a, low0);
            high0 = _mm_max_pd(a, high0);
            check = _mm_add_pd(check, _mm_sub_pd(a, a));
            if (count - j == 3) {
                const __m128d b = _mm_set1_pd(values[j]);
                low1 = _mm_min_pd(b, low1);
                high1 = _mm_max_pd(b, high1);
                check = _mm_add_pd(check, _mm_sub_pd(b, b));
            }
        }
        low0 = _mm_min_pd(low1, low0);
        high0 = _mm_max_pd(high1, high0);
        const double lows[2] = {_mm_cvtsd_f64(low0), _mm_cvtsd_f64(_mm_unpackhi_pd(low0, low0))};
        const double highs[2] = {_mm_cvtsd_f64(high0), _mm_cvtsd_f64(_mm_unpackhi_pd(high0, high0))};
        low = lows[1] < lows[0] ? lows[1] : lows[0];
        high = highs[1] > highs[0] ? highs[1] : highs[0];
        check = _mm_add_pd(check, _mm_unpackhi_pd(check, check));
        return _mm_cvtsd_f64(check) == 0;
    }
#endif
    double low0 = values[0], high0 = values[0], low1 = values[0], high1 = values[0];
    double check = values[0] - values[0];
    std::size_t j = 1;
    for (; j + 1 < count; j += 2) {
        const double a = values[j], b = values[j + 1];
        low0 = a < low0 ? a : low0;
        high0 = a > high0 ? a : high0;
        low1 = b < low1 ? b : low1;
        high1 = b > high1 ? b : high1;
        check += (a - a) + (b - b);
    }
    if (j < count) {
        const double a = values[j];
        low0 = a < low0 ? a : low0;
        high0 = a > high0 ? a : high0;
        check += a - a;
    }
    low = low1 < low0 ? low1 : low0;
    high = high1 > high0 ? high1 : high0;
    return check == 0;
}

}  // namespace

const TraceEnvelope& TraceEnvelopeBuilder::build(const SignalTrace& trace, double windowStart,
                                                 double windowDuration, int columns) {
    TraceEnvelope& e = envelope_;
    e.columns.clear();
    e.samples.clear();
    e.runStarts.clear();
    e.form = TraceEnvelope::Form::columns;

    const double rate = trace.sampleRate;
    if (columns < 1 || !std::isfinite(rate) || rate <= 0 || !std::isfinite(windowStart) ||
        !std::isfinite(windowDuration) || windowDuration <= 0 || !std::isfinite(windowStart + windowDuration))
        return e;

    // The density decides the form once for the whole trace, so every piece of one row looks alike.
    const double samplesInWindow = rate * windowDuration;
    e.form = samplesInWindow < columns ? TraceEnvelope::Form::polyline : TraceEnvelope::Form::columns;
    const bool polyline = e.form == TraceEnvelope::Form::polyline;
    const double width = columns;

    // Positions in columns by one multiply per sample: x = (piece start - window start) x
    // columns / length + k x columns / (rate x length).
    const double columnsPerSecond = width / windowDuration;
    const double columnsPerSample = columnsPerSecond / rate;
    for (const SignalTracePieceSpan& span : trace.pieceSpans()) {
        bool open = false;  // every piece starts a run of its own: a gap is never bridged
        if (!std::isfinite(span.startTime)) continue;
        const double x0 = (span.startTime - windowStart) * columnsPerSecond;
        const double* values = trace.samples.data() + span.begin;
        const std::size_t count = std::min(span.end, trace.samples.size()) - std::min(span.begin, span.end);
        if (polyline) {
            for (std::size_t k = 0; k < count; ++k) {
                const double x = x0 + static_cast<double>(k) * columnsPerSample;
                const double value = values[k];
                if (!(x >= 0 && x < width) || !std::isfinite(value)) {
                    open = false;
                    continue;
                }
                if (!open) {
                    e.runStarts.push_back(e.samples.size());
                    open = true;
                }
                e.samples.push_back({x, value});
            }
            continue;
        }
        // Positions rise with k, so the visible samples are one range and each column's samples
        // a range within it. Both are found with the per-sample formula itself (an estimate,
        // then corrected by the same x the samples are placed by), and each column's range is
        // reduced in one pass without a branch per sample (reduceColumn).
        const double samplesPerColumn = 1 / columnsPerSample;
        const auto xAt = [&](std::size_t k) { return x0 + static_cast<double>(k) * columnsPerSample; };
        const auto firstAtOrAfter = [&](double bound, std::size_t low, std::size_t high) {
            // The first k in [low, high] with xAt(k) >= bound (high when none): a rough estimate
            // by one multiply, then stepped to the exact k.
            const double estimate = (bound - x0) * samplesPerColumn;
            std::size_t k = !(estimate > static_cast<double>(low))    ? low
                            : !(estimate < static_cast<double>(high)) ? high
                                                                      : static_cast<std::size_t>(estimate);
            while (k > low && xAt(k - 1) >= bound) --k;
            while (k < high && xAt(k) < bound) ++k;
            return k;
        };
        const std::size_t visibleBegin = firstAtOrAfter(0, 0, count);
        const std::size_t visibleEnd = firstAtOrAfter(width, visibleBegin, count);
        TraceEnvelopeColumn current;
        bool pending = false;  // `current` holds a column not stored yet
        for (std::size_t k = visibleBegin; k < visibleEnd;) {
            const int column = std::min(static_cast<int>(xAt(k)), columns - 1);
            const std::size_t columnEnd =
                column == columns - 1 ? visibleEnd : firstAtOrAfter(column + 1.0, k + 1, visibleEnd);
            double low = 0, high = 0;
            const bool finite = reduceColumn(values + k, columnEnd - k, low, high);
            if (finite) {
                if (!open) {
                    e.runStarts.push_back(e.columns.size());
                    open = true;
                }
                e.columns.push_back({column, values[k], low, high, values[columnEnd - 1]});
                k = columnEnd;
                continue;
            }
            // A sample that is not finite ends the run; the column's finite samples around it
            // are kept sample by sample, each stretch a column of its own run.
            for (; k < columnEnd; ++k) {
                const double value = values[k];
                if (!std::isfinite(value)) {
                    if (pending) e.columns.push_back(current);
                    pending = open = false;
                    continue;
                }
                if (pending) {
                    // Compared explicitly: value is finite here, so neither bound can turn NaN.
                    if (value < current.minimum) current.minimum = value;
                    if (value > current.maximum) current.maximum = value;
                    current.last = value;
                    continue;
                }
                if (!open) {
                    e.runStarts.push_back(e.columns.size());
                    open = true;
                }
                current = {column, value, value, value, value};
                pending = true;
            }
            if (pending) e.columns.push_back(current);
            pending = false;
        }
    }
    return e;
}

double finitePeak(const std::vector<double>& samples) {
    double peak = 0;
    for (double v : samples)
        if (std::isfinite(v) && std::fabs(v) > peak) peak = std::fabs(v);
    return peak;
}

TraceVerticalScale TraceVerticalScale::forRow(const SignalTrace& trace, const Row& row) {
    const std::optional<double> micro = microvoltScale(trace.unit);
    const bool fitted = row.autoFit || !micro;
    const double band = row.canvasHeight - 2 * row.inset;
    const double halfHeight =
        fitted || !row.calibratedHalfHeightPoints ? 0.42 * band : *row.calibratedHalfHeightPoints;
    bool positiveUp = row.polarity == WaveformPolarity::positiveUp;
    if (row.rowDisplay.inverted) positiveUp = !positiveUp;
    const double gain = row.gain * row.rowDisplay.gainFactor;
    const double scaleMicrovolts = microvolts(row.amplitudeScale);

    TraceVerticalScale s;
    s.mid = row.canvasHeight / 2;
    s.sign = positiveUp ? 1 : -1;
    s.canvasHeight = row.canvasHeight;
    if (fitted) {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (const double v : trace.samples) {
            if (!std::isfinite(v)) continue;
            low = std::min(low, v);
            high = std::max(high, v);
        }
        if (low <= high) s.centre = low + (high - low) / 2;
        const double peak = low <= high ? std::max((high - low) / 2, 1e-9) : 1e-9;
        const double relative = micro ? 100 / scaleMicrovolts : 1;
        s.pointsPerUnit = gain * halfHeight / peak * relative;
    } else {
        s.pointsPerUnit = gain * halfHeight / scaleMicrovolts * *micro;
    }
    return s;
}

double TraceVerticalScale::y(double value) const {
    const double top = 1;
    const double bottom = std::max(top, canvasHeight - 1);
    const double y = mid - pointsPerUnit * (value - centre) * sign;
    if (std::isnan(y)) return std::clamp(mid, top, bottom);
    return std::clamp(y, top, bottom);
}

void tracePath(const TraceEnvelope& envelope, const TraceVerticalScale& scale, double xScale,
               std::vector<TracePathPoint>& points, std::vector<std::size_t>& runStarts) {
    // Every point is written below: resized, not cleared, so kept buffers are not filled first.
    runStarts.clear();
    // TraceVerticalScale::y with its bounds taken once: the envelope's values are finite, so
    // only a mapping that is itself not finite can give NaN, and that goes to the mid line.
    const double top = 1;
    const double bottom = std::max(top, scale.canvasHeight - 1);
    const double mid = std::clamp(scale.mid, top, bottom);
    const double k = scale.pointsPerUnit * scale.sign;
    const double centre = scale.centre;
    const auto y = [&](double value) {
        const double v = scale.mid - k * (value - centre);
        return v == v ? std::clamp(v, top, bottom) : mid;
    };
    if (envelope.form == TraceEnvelope::Form::polyline) {
        points.resize(envelope.samples.size());
        for (std::size_t i = 0; i < envelope.samples.size(); ++i) {
            const TraceEnvelopeSample& s = envelope.samples[i];
            points[i] = {s.x * xScale, y(s.value)};
        }
    } else {
        points.resize(4 * envelope.columns.size());
        TracePathPoint* out = points.data();
        for (const TraceEnvelopeColumn& c : envelope.columns) {
            const double x = (c.column + 0.5) * xScale;
            out[0] = {x, y(c.first)};
            out[1] = {x, y(c.minimum)};
            out[2] = {x, y(c.maximum)};
            out[3] = {x, y(c.last)};
            out += 4;
        }
    }
    const std::size_t perEntry = envelope.form == TraceEnvelope::Form::polyline ? 1 : 4;
    for (const std::size_t start : envelope.runStarts) runStarts.push_back(perEntry * start);
}

}  // namespace nevo
