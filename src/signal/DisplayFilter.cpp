/*
 * Filters, thins and reduces signal traces for drawing. applyDisplayFilter copies a trace's
 * samples, runs the enabled recursive stages over that copy in one fused loop, then may average it
 * down to a lower rate; the single-stage public functions copy and run their own kernel instead.
 * The kernels read the first sample and divide by the frequency without testing either, so each
 * caller first asks the matching "applies" predicate. The same filter arithmetic stands in the
 * separate kernels and in the fused path, and an edit to one must be mirrored in the other to keep
 * their results identical.
 */
#include "signal/DisplayFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nevo {

namespace {

// A cut-off or centre frequency the first-order stages and the notch accept: strictly between
// 0 and half the sample rate (NaN fails every comparison).
bool belowNyquist(double frequencyHz, double sampleRate) {
    return frequencyHz > 0 && frequencyHz < sampleRate / 2;
}

// Two samples are the least the recursion can work on: a lone sample would only be replaced by the
// starting 0. The size test also guarantees the x[0] that the kernel reads.
bool highPassApplies(std::size_t n, double fs, double fc) {
    return n >= 2 && belowNyquist(fc, fs);
}
bool lowPassApplies(std::size_t n, double fs, double fc) {
    return n >= 2 && belowNyquist(fc, fs);
}
// One sample more than the first-order stages need, as the biquad looks back two samples.
bool notchApplies(std::size_t n, double fs, double f0) {
    return n >= 3 && belowNyquist(f0, fs);
}

// The kernels below work in place on an array the caller owns; the public functions copy first.

void highPassInPlace(std::vector<double>& x, double fs, double fc) {
    const double rc = 1.0 / (2.0 * std::numbers::pi * fc);
    const double dt = 1.0 / fs;
    // At fs = 100 and fc = 1, rc is about 0.159 and dt is 0.01, so alpha is about 0.941: a step
    // decays by about 6% per sample.
    const double alpha = rc / (rc + dt);
    double previousInput = x[0];
    double y = 0;
    x[0] = 0;
    const std::size_t n = x.size();
    for (std::size_t i = 1; i < n; ++i) {
        // The raw input must be saved before x[i] is overwritten, because the next step subtracts
        // it. A constant input gives differences of 0, so the output stays at 0 from the start.
        const double input = x[i];
        y = alpha * (y + input - previousInput);
        previousInput = input;
        x[i] = y;
    }
}

void lowPassInPlace(std::vector<double>& x, double fs, double fc) {
    const double rc = 1.0 / (2.0 * std::numbers::pi * fc);
    const double dt = 1.0 / fs;
    const double alpha = dt / (dt + rc);
    // Seeding with the first sample avoids a ramp up from 0. With fs = 100 and fc = 10, alpha is
    // about 0.386, so the input 0, 10, 10 becomes 0, 3.86, 6.23.
    double y = x[0];
    const std::size_t n = x.size();
    for (std::size_t i = 1; i < n; ++i) {
        y = y + alpha * (x[i] - y);
        x[i] = y;
    }
}

void notchInPlace(std::vector<double>& x, double fs, double f0, double q) {
    const double w0 = 2.0 * std::numbers::pi * f0 / fs;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double norm = 1.0 + alpha;
    const double b0 = 1.0 / norm;
    const double b1 = -2.0 * std::cos(w0) / norm;
    const double b2 = b0;
    // With a1 equal to b1, and b0 + b2 equal to 1 + a2 (both are 2 / norm), the numerator and
    // denominator sums match, which is what gives a constant signal a gain of 1.
    const double a1 = b1;
    const double a2 = (1.0 - alpha) / norm;
    // Steady state for a signal that held its first value forever: the notch passes DC with
    // gain 1, so both past inputs and both past outputs equal that value.
    double x1 = x[0], x2 = x[0], y1 = x[0], y2 = x[0];
    const std::size_t n = x.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double input = x[i];
        const double y = b0 * input + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value has to move to x2 and y2 before x1 and y1 are replaced, or both history
        // slots would hold the same sample.
        x2 = x1;
        x1 = input;
        y2 = y1;
        y1 = y;
        x[i] = y;
    }
}

// The three stages in one pass over the samples. Each stage does exactly the arithmetic of its
// own kernel above, so the result is bit-identical to running them one after another; in one
// loop the processor overlaps the three recursions instead of waiting on each in turn.
struct StageCoefficients {
    double highPassAlpha = 0;
    double lowPassAlpha = 0;
    // A stage that is switched off keeps its zeros here; they are not read, since its branch is
    // left out of the instantiated loop.
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// Needs at least one sample. The flags are template parameters so that the loop holds no
// per-sample tests of which stages are on.
template <bool HighPass, bool LowPass, bool Notch>
void fusedStagesInPlace(std::vector<double>& x, const StageCoefficients& c) {
    const std::size_t n = x.size();
    double* data = x.data();
    // Sample 0: the high-pass starts at 0, the low-pass at its input, the notch in its steady state.
    double hpPrevious = data[0];
    double hp = 0;
    const double first = HighPass ? 0.0 : data[0];
    double lp = first;
    double x1 = first, x2 = first, y1 = first, y2 = first;
    // The notch kernel also passes sample 0 through its recursion, unlike the other two, so the
    // same must happen here for the rounding and the history to match.
    if constexpr (Notch) {
        const double y = c.b0 * first + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
        x2 = x1;
        x1 = first;
        y2 = y1;
        y1 = y;
        data[0] = y;
    } else {
        data[0] = first;
    }
    for (std::size_t i = 1; i < n; ++i) {
        double v = data[i];
        if constexpr (HighPass) {
            hp = c.highPassAlpha * (hp + v - hpPrevious);
            // Keep the unfiltered value before v turns into this stage's output, which is the
            // input of the next stage.
            hpPrevious = v;
            v = hp;
        }
        if constexpr (LowPass) {
            lp = lp + c.lowPassAlpha * (v - lp);
            v = lp;
        }
        if constexpr (Notch) {
            const double y = c.b0 * v + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
        data[i] = v;
    }
}

// Each flag must already include the matching "applies" test. That also keeps empty arrays out of
// the fused loop, as no stage applies to them.
void filterStagesInPlace(std::vector<double>& x, double fs, bool highPass, double highPassHz, bool lowPass,
                         double lowPassHz, bool notch, double notchHz, double notchQ) {
    StageCoefficients c;
    if (highPass) {
        const double rc = 1.0 / (2.0 * std::numbers::pi * highPassHz);
        const double dt = 1.0 / fs;
        c.highPassAlpha = rc / (rc + dt);
    }
    if (lowPass) {
        const double rc = 1.0 / (2.0 * std::numbers::pi * lowPassHz);
        const double dt = 1.0 / fs;
        c.lowPassAlpha = dt / (dt + rc);
    }
    if (notch) {
        const double w0 = 2.0 * std::numbers::pi * notchHz / fs;
        const double alpha = std::sin(w0) / (2.0 * notchQ);
        const double norm = 1.0 + alpha;
        c.b0 = 1.0 / norm;
        c.b1 = -2.0 * std::cos(w0) / norm;
        c.b2 = c.b0;
        c.a1 = c.b1;
        c.a2 = (1.0 - alpha) / norm;
    }
    // One bit per stage: high-pass with notch gives 4 + 1 = 5, the <true, false, true> instance.
    // With no stage on, the value is 0 and the samples stay untouched.
    const int which = (highPass ? 4 : 0) | (lowPass ? 2 : 0) | (notch ? 1 : 0);
    switch (which) {
        case 1:
            fusedStagesInPlace<false, false, true>(x, c);
            break;
        case 2:
            fusedStagesInPlace<false, true, false>(x, c);
            break;
        case 3:
            fusedStagesInPlace<false, true, true>(x, c);
            break;
        case 4:
            fusedStagesInPlace<true, false, false>(x, c);
            break;
        case 5:
            fusedStagesInPlace<true, false, true>(x, c);
            break;
        case 6:
            fusedStagesInPlace<true, true, false>(x, c);
            break;
        case 7:
            fusedStagesInPlace<true, true, true>(x, c);
            break;
        default:
            break;
    }
}

// Block means of the anti-aliased samples; `x` is consumed (filtered in place).
DownsampledSamples blockAverage(std::vector<double>&& x, double target, double fs) {
    // The cut-off sits just under half the target rate, for example 45 Hz for a target of 100 Hz,
    // so that faster content is damped before the averaging.
    if (lowPassApplies(x.size(), fs, 0.45 * target)) lowPassInPlace(x, fs, 0.45 * target);
    const std::size_t n = x.size();
    const double expected = std::trunc(target * (static_cast<double>(n) / fs));
    // 1000 samples at 256 Hz last 3.906 s, which at 100 Hz makes 390 whole blocks; the last ends
    // at sample 998, and the two samples after it enter no mean. A trace shorter than one block
    // still gives one value.
    const long long count = expected < 1 ? 1 : static_cast<long long>(expected);
    DownsampledSamples out;
    out.sampleRate = target;
    out.samples.reserve(static_cast<std::size_t>(count));
    for (long long i = 0; i < count; ++i) {
        // Bounds come from the block index rather than a running sum, so rounding does not build
        // up and each block starts where the one before ended. From 256 to 100 Hz the blocks are
        // [0, 2), [2, 5), [5, 7).
        const double from = std::floor((static_cast<double>(i) / target) * fs);
        const double to = std::floor((static_cast<double>(i + 1) / target) * fs);
        const std::size_t s = static_cast<std::size_t>(from);
        // The single block of a very short trace can reach past the data: 5 samples at 1000 Hz
        // with a 100 Hz target would end at 10, and are cut to 5.
        const std::size_t e = std::min(static_cast<std::size_t>(to), n);
        if (e <= s) continue;
        double sum = 0;
        for (std::size_t k = s; k < e; ++k) sum += x[k];
        out.samples.push_back(sum / static_cast<double>(e - s));
    }
    return out;
}

// A trace whose rate is not a finite number has no block boundaries; it is left as it is.
bool downsampleApplies(std::size_t n, std::optional<double> target, double fs) {
    // Infinity has to be tested for separately, as a finite target compares as less than it; NaN
    // already fails the comparison.
    return target && *target < fs && std::isfinite(fs) && n >= 2;
}

}  // namespace

std::vector<double> highPassFirstOrder(const std::vector<double>& samples, double sampleRate,
                                       double cutoffHz) {
    std::vector<double> out = samples;
    if (highPassApplies(out.size(), sampleRate, cutoffHz)) highPassInPlace(out, sampleRate, cutoffHz);
    return out;
}

std::vector<double> lowPassFirstOrder(const std::vector<double>& samples, double sampleRate,
                                      double cutoffHz) {
    std::vector<double> out = samples;
    if (lowPassApplies(out.size(), sampleRate, cutoffHz)) lowPassInPlace(out, sampleRate, cutoffHz);
    return out;
}

std::vector<double> notchBiquad(const std::vector<double>& samples, double sampleRate, double frequencyHz,
                                double q) {
    std::vector<double> out = samples;
    if (notchApplies(out.size(), sampleRate, frequencyHz)) notchInPlace(out, sampleRate, frequencyHz, q);
    return out;
}

DownsampledSamples downsampleBlockAverage(const std::vector<double>& samples, DownsampleOption option,
                                          double sampleRate) {
    const std::optional<double> target = targetRateHz(option);
    // The rate returned here is the original one, so callers should take the rate from the result
    // and not from the option.
    if (!downsampleApplies(samples.size(), target, sampleRate)) return {samples, sampleRate};
    return blockAverage(std::vector<double>(samples), *target, sampleRate);
}

std::vector<SignalTrace> applyDisplayFilter(const std::vector<SignalTrace>& traces,
                                            const FilterSettings& settings) {
    const bool highPass = settings.isHighPassOn();
    const bool lowPass = settings.isLowPassOn();
    const std::optional<double> notchHz = settings.effectiveNotchHz();
    const double notchQ = settings.effectiveNotchQ();
    const std::optional<double> target = targetRateHz(settings.downsample);

    std::vector<SignalTrace> out;
    out.reserve(traces.size());
    for (const SignalTrace& trace : traces) {
        const double fs = trace.sampleRate;
        // One copy of the samples per trace; the stages then work on it in place.
        std::vector<double> x = trace.samples;
        // The limits are checked per trace because they depend on its rate: a 60 Hz notch runs at
        // 256 Hz but is skipped at 100 Hz. The && keeps an absent notchHz from being dereferenced,
        // and the 0 passed in its place goes unused.
        filterStagesInPlace(x, fs, highPass && highPassApplies(x.size(), fs, settings.highPassHz),
                            settings.highPassHz, lowPass && lowPassApplies(x.size(), fs, settings.lowPassHz),
                            settings.lowPassHz, notchHz && notchApplies(x.size(), fs, *notchHz),
                            notchHz.value_or(0), notchQ);
        double rate = fs;
        if (downsampleApplies(x.size(), target, fs)) {
            DownsampledSamples thinned = blockAverage(std::move(x), *target, fs);
            x = std::move(thinned.samples);
            // The rate must change together with the samples, because a sample's time is worked
            // out from its index divided by the rate.
            rate = thinned.sampleRate;
        }
        // Only samples and sampleRate can differ from the input trace. The fields are copied one
        // by one, so a field added to SignalTrace has to be added here as well.
        SignalTrace filtered;
        filtered.channelIndex = trace.channelIndex;
        filtered.label = trace.label;
        filtered.sampleRate = rate;
        filtered.startTime = trace.startTime;
        filtered.samples = std::move(x);
        filtered.unit = trace.unit;
        filtered.originalUnit = trace.originalUnit;
        filtered.unitScaleToMicrovolts = trace.unitScaleToMicrovolts;
        filtered.firstSampleIndex = trace.firstSampleIndex;
        filtered.requestedStartTime = trace.requestedStartTime;
        filtered.requestedEndTime = trace.requestedEndTime;
        filtered.edfTimeOriginSeconds = trace.edfTimeOriginSeconds;
        filtered.derivedChannelID = trace.derivedChannelID;
        filtered.pieces = trace.pieces;
        out.push_back(std::move(filtered));
    }
    return out;
}

std::vector<MinMaxPair> minMaxEnvelope(const std::vector<double>& samples, long long bucketCount) {
    std::vector<MinMaxPair> out;
    const std::size_t n = samples.size();
    if (bucketCount <= 0 || n == 0) return out;
    // Rounding up keeps the number of pairs within bucketCount: 10 samples in 4 buckets give sizes
    // 3, 3, 3, 1, while 6 buckets give size 2 and just 5 pairs.
    const double perBucket = std::ceil(static_cast<double>(n) / static_cast<double>(bucketCount));
    const std::size_t size = perBucket < 1 ? 1 : static_cast<std::size_t>(perBucket);
    out.reserve((n + size - 1) / size);
    for (std::size_t start = 0; start < n; start += size) {
        const std::size_t end = std::min(start + size, n);
        // Starting from a real sample, not 0, keeps 0 out of the range of a bucket whose samples
        // are all positive or all negative.
        double lo = samples[start], hi = samples[start];
        for (std::size_t k = start + 1; k < end; ++k) {
            lo = std::min(lo, samples[k]);
            hi = std::max(hi, samples[k]);
        }
        out.push_back({lo, hi});
    }
    return out;
}

std::optional<TracePlacement> tracePlacement(const SignalTrace& trace, double windowStart,
                                             double windowDuration) {
    // The rate and the duration are later used as divisors, so both must be above 0. The sum is
    // tested too, because two finite values can overflow to infinity.
    if (!std::isfinite(trace.startTime) || !std::isfinite(trace.sampleRate) || !(trace.sampleRate > 0) ||
        trace.samples.empty() || !std::isfinite(windowStart) || !std::isfinite(windowDuration) ||
        !(windowDuration > 0) || !std::isfinite(windowStart + windowDuration))
        return std::nullopt;
    // With startTime 12, windowStart 10, a duration of 10 and a rate of 100, sample 50 lies at (2
    // + 0.5) / 10 = 0.25 of the width. A trace that begins before the window is accepted and gives
    // negative fractions.
    return TracePlacement{trace.startTime, trace.sampleRate, trace.samples.size(), windowStart,
                          windowDuration};
}

}  // namespace nevo
