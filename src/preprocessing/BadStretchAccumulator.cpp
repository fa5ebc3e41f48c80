/*
 * Turns streamed multichannel samples into one log loudness value per channel and window, then
 * into stretches where many channels are unusually loud together. Samples enter through add, which
 * filters each channel, subtracts the median across channels and sums squares until closeWindow
 * takes the log RMS. After the last chunk, summary scores a channel's windows against that
 * channel's other windows, and badStretches joins adjacent windows over a limit. Filter state and
 * pending sums carry over between add calls, so chunks must arrive in time order, with
 * beginSegment called wherever the recording jumps.
 */
#include "preprocessing/BadStretchAccumulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "preprocessing/ScanStatistics.h"

namespace nevo {

std::array<double, 5> butterworthHighPass(double cutoff, double sampleRate) {
    // The tangent below grows without bound as the cutoff nears half the sample rate; the cap
    // keeps clear of that. At a rate of 2 Hz a cutoff of 1 becomes 0.9.
    const double fc = std::min(cutoff, 0.45 * sampleRate);
    const double k = std::tan(std::numbers::pi * fc / sampleRate);
    const double norm = 1 / (k * k + std::numbers::sqrt2 * k + 1);
    // The three input coefficients sum to zero, so a constant input decays to zero output.
    return {norm, -2 * norm, norm, 2 * (k * k - 1) * norm, (k * k - std::numbers::sqrt2 * k + 1) * norm};
}

BadStretchAccumulator::BadStretchAccumulator(int channelCount, double sampleRate)
    : channelCount_(channelCount), sampleRate_(sampleRate) {
    const auto rounded = static_cast<int>(std::lround(sampleRate_));
    // A window has at least 2 samples: 250.4 Hz gives 250, while 1 Hz gives 2. Window times divide
    // counts by the unrounded rate, so the rounding does not build up as drift.
    windowLength_ = rounded < 3 ? 2 : rounded;
    coefficients_ = butterworthHighPass(1, sampleRate_);
    const auto c = static_cast<std::size_t>(channelCount_);
    history_.assign(c, {0, 0, 0, 0});
    offsets_.assign(c, std::nullopt);
    pendingSquares_.assign(c, 0);
    pendingInvalid_.assign(c, 0);
    logLoudness_.resize(c);
    column_.resize(c);
}

void BadStretchAccumulator::beginSegment(double start) {
    // Must run before pendingStart_ changes, because a window closed here is stamped with the old
    // segment's start.
    flush();
    for (auto& h : history_) h = {0, 0, 0, 0};
    std::fill(offsets_.begin(), offsets_.end(), std::nullopt);
    pendingStart_ = start;
}

// Needs pendingCount_ above zero, which both callers check. It appends one value to each channel's
// list and one entry to windowTimes_, so an index means the same window in all of them.
void BadStretchAccumulator::closeWindow() {
    for (std::size_t c = 0; c < static_cast<std::size_t>(channelCount_); ++c) {
        const double rms = std::sqrt(pendingSquares_[c] / static_cast<double>(pendingCount_));
        // The floor of 1e-9 keeps a flat channel's logarithm finite, at about -20.7. A channel
        // with an invalid sample gets NaN for this window, while the other channels keep their
        // values.
        logLoudness_[c].push_back(pendingInvalid_[c] ? std::numeric_limits<float>::quiet_NaN()
                                                     : static_cast<float>(std::log(std::max(rms, 1e-9))));
        pendingSquares_[c] = 0;
        pendingInvalid_[c] = 0;
    }
    windowTimes_.emplace_back(pendingStart_, static_cast<double>(pendingCount_) / sampleRate_);
}

double BadStretchAccumulator::flush() {
    // With a window of 250 samples, 125 pending samples are closed as a window and 124 are
    // dropped.
    if (pendingCount_ > 0 && 2 * pendingCount_ >= windowLength_) closeWindow();
    // closeWindow has already cleared these if it ran; the fills matter when the remainder is
    // dropped, so that its squares do not leak into the next window.
    std::fill(pendingSquares_.begin(), pendingSquares_.end(), 0.0);
    std::fill(pendingInvalid_.begin(), pendingInvalid_.end(), 0);
    // Time moves on by the pending samples even when they were dropped, so later windows keep
    // their true start.
    pendingStart_ += static_cast<double>(pendingCount_) / sampleRate_;
    pendingCount_ = 0;
    return pendingStart_;
}

// The chunk needs at least channelCount_ lists, since they are indexed by channel below. Chunk
// borders need not match window borders: a window may span several chunks, and one chunk may close
// several windows.
void BadStretchAccumulator::add(std::span<const std::span<const double>> chunk) {
    if (channelCount_ < 1) return;
    std::size_t n = std::numeric_limits<std::size_t>::max();
    for (const auto& samples : chunk) n = std::min(n, samples.size());
    if (n < 1 || n == std::numeric_limits<std::size_t>::max()) return;
    const auto channels = static_cast<std::size_t>(channelCount_);
    // The buffer only grows. Channel c starts at c * n for the current n, so leftovers of a longer
    // chunk lie past the part that is used.
    if (filtered_.size() < channels * n) filtered_.resize(channels * n);

    const auto [b0, b1, b2, a1, a2] = coefficients_;
    for (std::size_t c = 0; c < channels; ++c) {
        const auto samples = chunk[c];
        auto& h = history_[c];
        double x1 = h[0], x2 = h[1], y1 = h[2], y2 = h[3];
        double* out = filtered_.data() + c * n;
        for (std::size_t t = 0; t < n; ++t) {
            const double v = samples[t];
            double x;
            if (std::isfinite(v)) {
                // The segment's first finite sample becomes the channel's zero, so a large
                // constant offset does not hit the resting filter as a step.
                if (!offsets_[c]) offsets_[c] = v;
                x = v - *offsets_[c];
            } else {
                // A sample that is not a number would poison the filter for the rest of the
                // segment: the filter holds its last input, and the window is marked.
                x = x1;
                out[t] = std::numeric_limits<double>::quiet_NaN();
            }
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            // For an invalid sample the filter state still advances, but the output stays NaN and
            // so reaches the window's invalid mark below.
            if (std::isfinite(v)) out[t] = y;
        }
        h = {x1, x2, y1, y2};
    }

    // Median reference at every sample, over the channels that have a number there, by selection.
    for (std::size_t t = 0; t < n; ++t) {
        std::size_t finite = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            const double y = filtered_[c * n + t];
            if (std::isfinite(y)) column_[finite++] = y;
        }
        double reference = 0;
        if (finite > 0) {
            const std::size_t mid = finite / 2;
            const auto begin = column_.begin();
            const auto end = column_.begin() + static_cast<std::ptrdiff_t>(finite);
            // This puts the upper middle value at mid with no larger value before it. For an even
            // count the lower middle is then the largest of the front part: 1, 3, 7, 9 gives 7 and
            // 3, so a median of 5.
            std::nth_element(begin, begin + static_cast<std::ptrdiff_t>(mid), end);
            reference = column_[mid];
            if (finite % 2 == 0)
                reference =
                    (reference + *std::max_element(begin, begin + static_cast<std::ptrdiff_t>(mid))) / 2;
        }
        for (std::size_t c = 0; c < channels; ++c) {
            const double v = filtered_[c * n + t] - reference;
            if (std::isfinite(v))
                pendingSquares_[c] += v * v;
            else
                pendingInvalid_[c] = 1;
        }
        if (++pendingCount_ == windowLength_) {
            closeWindow();
            pendingStart_ += static_cast<double>(windowLength_) / sampleRate_;
            pendingCount_ = 0;
        }
    }
}

BadStretchScanSummary BadStretchAccumulator::summary(std::vector<std::int64_t> channelIndexes,
                                                     std::vector<std::int64_t> leftOut, double rangeStart,
                                                     double rangeDuration) {
    // Brings a long enough remainder into the result. It also changes the accumulator, so samples
    // added later start a new window.
    flush();
    const auto channels = static_cast<std::size_t>(channelCount_);
    std::vector<std::vector<double>> z(channels);
    std::vector<double> values;
    for (std::size_t c = 0; c < channels; ++c) {
        values.assign(logLoudness_[c].begin(), logLoudness_[c].end());
        // The score is indexed by window below, so robustZ has to return one value per window, in
        // order.
        z[c] = scanstats::robustZ(values);
    }

    BadStretchScanSummary summary;
    summary.version = 1;
    summary.sampleRate = sampleRate_;
    summary.channelIndexes = std::move(channelIndexes);
    summary.leftOut = std::move(leftOut);
    summary.windowCount = static_cast<std::int64_t>(windowTimes_.size());
    summary.rangeStart = rangeStart;
    summary.rangeDuration = rangeDuration;
    for (std::size_t w = 0; w < windowTimes_.size(); ++w) {
        std::vector<std::int64_t> over(kBadStretchLimits.size(), 0);
        double largest = -std::numeric_limits<double>::infinity();
        for (std::size_t c = 0; c < channels; ++c) {
            // A NaN score fails both comparisons, so it neither counts as over a limit nor becomes
            // the largest.
            const double value = z[c][w];
            for (std::size_t k = 0; k < kBadStretchLimits.size(); ++k)
                if (value > kBadStretchLimits[k]) ++over[k];
            if (value > largest) largest = value;
        }
        // Windows in which no channel passes even the lowest limit are not stored, though
        // windowCount includes them.
        if (std::none_of(over.begin(), over.end(), [](std::int64_t count) { return count > 0; })) continue;
        summary.windows.push_back({windowTimes_[w].first, windowTimes_[w].second, std::move(over), largest});
    }
    return summary;
}

std::vector<BadStretch> badStretches(const BadStretchScanSummary& summary,
                                     BadChannelSensitivity sensitivity) {
    std::vector<BadStretch> stretches;
    // The enum's numeric value selects the slot in over, so its order has to match
    // kBadStretchLimits.
    const auto k = static_cast<std::size_t>(sensitivity);
    const auto c = static_cast<double>(summary.channelIndexes.size());
    if (summary.channelIndexes.empty()) return stretches;
    for (const auto& window : summary.windows) {
        if (window.over.size() <= k) continue;
        const auto d = static_cast<double>(window.over[k]);
        // Exactly a quarter is not enough: of 20 channels, 5 over the limit are skipped and 6
        // count.
        if (!(d > 0.25 * c)) continue;
        const double share = d / c;
        if (!stretches.empty()) {
            auto& last = stretches.back();
            // Windows merge only when one starts where the last stretch ends. One-second windows
            // at 10, 11 and 13 give a stretch from 10 to 12 and another from 13 to 14. The
            // tolerance absorbs rounding in the summed times.
            if (std::abs(window.start - (last.start + last.duration)) < 1e-6) {
                last.duration = window.start + window.duration - last.start;
                last.channelShare = std::max(last.channelShare, share);
                last.largestZ = std::max(last.largestZ, window.largestZ);
                continue;
            }
        }
        stretches.push_back({window.start, window.duration, share, window.largestZ});
    }
    return stretches;
}

}  // namespace nevo
