#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "model/trace/FilterSettings.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// The viewer's display-only processing: first-order high-pass, first-order low-pass, notch biquad
// and block-average downsampling, in that order, on each trace at its own sample rate. Every
// function is pure: the inputs are never changed and a new sample array is returned.

// y[0] = 0, y[i] = a (y[i-1] + x[i] - x[i-1]) with a = RC / (RC + dt). Applies with at least 2
// samples and 0 < cutoffHz < sampleRate / 2; otherwise returns the samples unchanged.
std::vector<double> highPassFirstOrder(const std::vector<double>& samples, double sampleRate,
                                       double cutoffHz);

// y[0] = x[0], y[i] = y[i-1] + a (x[i] - y[i-1]) with a = dt / (dt + RC). Same conditions.
std::vector<double> lowPassFirstOrder(const std::vector<double>& samples, double sampleRate, double cutoffHz);

// Notch biquad, one forward pass in direct form I. The filter starts in its steady state for the
// first sample (as if the signal had held that value forever), so a DC offset gives no start-up
// ringing. Applies with at least 3 samples and 0 < frequencyHz < sampleRate / 2.
std::vector<double> notchBiquad(const std::vector<double>& samples, double sampleRate, double frequencyHz,
                                double q);

struct DownsampledSamples {
    std::vector<double> samples;
    double sampleRate = 0;

    bool operator==(const DownsampledSamples&) const = default;
};

// Anti-alias low-pass at 0.45 x target, then the mean of each block of samples between
// floor(i / target x fs) and floor((i + 1) / target x fs). Only traces sampled strictly faster
// than the target are thinned.
DownsampledSamples downsampleBlockAverage(const std::vector<double>& samples, DownsampleOption option,
                                          double sampleRate);

// The whole chain on every trace; same count and order; never fails.
std::vector<SignalTrace> applyDisplayFilter(const std::vector<SignalTrace>& traces,
                                            const FilterSettings& settings);

struct MinMaxPair {
    double minimum = 0;
    double maximum = 0;

    bool operator==(const MinMaxPair&) const = default;
};

// One (minimum, maximum) pair per bucket of ceil(n / bucketCount) samples; never more pairs
// than buckets.
std::vector<MinMaxPair> minMaxEnvelope(const std::vector<double>& samples, long long bucketCount);

// Where a trace's samples fall in a drawn window: sample k lies at the fraction
// ((startTime - windowStart) + k / sampleRate) / windowDuration of the row's width.
struct TracePlacement {
    double startTime = 0;
    double sampleRate = 0;
    std::size_t sampleCount = 0;
    double windowStart = 0;
    double windowDuration = 0;

    bool operator==(const TracePlacement&) const = default;
};

std::optional<TracePlacement> tracePlacement(const SignalTrace& trace, double windowStart,
                                             double windowDuration);

}  // namespace nevo
