/*
 * Turns a signal, fed one window at a time, into the per-channel and per-pair numbers of a
 * bad-channel scan. The constructor fixes the window and transform lengths; add() then updates
 * counters and appends a float per window for the measures that need a median; finish() takes
 * those medians and sets the channels against each other. Flat runs carry over from one add() to
 * the next, so breakRuns() has to be called wherever two windows are not contiguous. All
 * transforms go through one shared RealFft, so a result must be read before the next transform
 * overwrites it.
 */
#include "preprocessing/BadChannelScanAccumulator.h"

#include <Eigen/Core>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "spectral/RealFft.h"
#include "preprocessing/ScanStatistics.h"

namespace nevo {

namespace {

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool allFinite(std::span<const double> samples) {
    for (const double v : samples)
        if (!std::isfinite(v)) return false;
    return true;
}

// Quantile p of the values, reordering them; the same value sortedQuantile gives on a sorted copy.
double selectQuantile(std::span<double> values, double p) {
    // Needs at least one value, since n - 1 would wrap around at zero, and no NaN, which would
    // break the ordering nth_element relies on. For 250 values and p = 0.75, x is 186.75: a
    // quarter of the value at sorted position 186 plus three quarters of the one at 187.
    const auto n = values.size();
    const double x = static_cast<double>(n - 1) * p;
    const auto k = static_cast<std::size_t>(std::floor(x));
    const double t = x - static_cast<double>(k);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    const double low = values[k];
    // nth_element leaves nothing smaller than values[k] behind position k, so the minimum of that
    // part is the next value in sorted order. At the last position there is no next value, and low
    // serves for both.
    const double high =
        k + 1 < n ? *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(k + 1), values.end())
                  : low;
    return (1 - t) * low + t * high;
}

}  // namespace

std::vector<std::pair<int, int>> neighbourPairs(const std::vector<BadChannelScanChannel>& channels) {
    std::vector<std::pair<int, int>> pairs;
    const int n = static_cast<int>(channels.size());
    std::vector<std::pair<double, int>> candidates;
    for (int i = 0; i < n; ++i) {
        if (!channels[i].position) continue;
        candidates.clear();
        for (int j = 0; j < n; ++j) {
            if (j == i || !channels[j].position) continue;
            const double d = distance(*channels[i].position, *channels[j].position);
            if (d <= kNeighbourDistance) candidates.emplace_back(d, j);
        }
        // Candidates were gathered by rising j, so a stable sort settles equal distances in favour
        // of the earlier channel.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // The cap applies to what channel i picks; it can still end up in more than four pairs
        // when other channels pick it.
        const auto count = std::min<std::size_t>(candidates.size(), 4);
        for (std::size_t c = 0; c < count; ++c) {
            const int j = candidates[c].second;
            // With the smaller position first, a pair picked from both ends, say 2 and 5, is
            // stored twice as (2, 5). The sort below brings such copies together, as std::unique
            // only drops adjacent ones.
            pairs.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

BadChannelScanAccumulator::BadChannelScanAccumulator(std::vector<BadChannelScanChannel> channels,
                                                     double sampleRate)
    : channels_(std::move(channels)), sampleRate_(sampleRate) {
    // One second rounded down: 250.5 Hz gives 250 samples. The minimum of two keeps the divisor
    // windowLength_ - 1 of the taper above zero.
    windowLength_ = std::max(2, static_cast<int>(std::floor(sampleRate_)));
    // The smallest power of two that holds a window: 250 samples give 256, the remainder being
    // padded with zeros.
    fftLength_ = 2;
    while (fftLength_ < windowLength_) fftLength_ *= 2;
    fft_ = std::make_unique<RealFft>(static_cast<std::size_t>(fftLength_));
    hann_.resize(static_cast<std::size_t>(windowLength_));
    for (int j = 0; j < windowLength_; ++j)
        hann_[j] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * j / (windowLength_ - 1));
    // Uses the member because the constructor's parameter has already been moved from.
    pairs_ = neighbourPairs(channels_);

    const auto c = channels_.size();
    flatRun_.assign(c, 0);
    longestFlat_.assign(c, 0);
    lastSample_.assign(c, 0);
    hasLastSample_.assign(c, 0);
    clipped_.assign(c, 0);
    uncorrelatedWindows_.assign(c, 0);
    spreads_.resize(c);
    highFrequency_.resize(c);
    lineRatio_.resize(c);
    pairDistances_.resize(pairs_.size());

    centred_.resize(static_cast<std::size_t>(windowLength_));
    sorted_.resize(static_cast<std::size_t>(windowLength_));
    power_.resize(static_cast<std::size_t>(fftLength_ / 2 + 1));
    unitRows_.resize(c * static_cast<std::size_t>(windowLength_));
    rowValid_.assign(c, 0);
}

// Defined here, where RealFft is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
BadChannelScanAccumulator::~BadChannelScanAccumulator() = default;

// Forgetting the last sample matters as much as resetting the run: otherwise the first sample
// after a gap would be compared with the one before it, and two separate flat stretches could join
// into one.
void BadChannelScanAccumulator::breakRuns() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        longestFlat_[i] = std::max(longestFlat_[i], flatRun_[i]);
        flatRun_[i] = 0;
        hasLastSample_[i] = 0;
    }
}

// Filters in place by zeroing spectrum bins. The span must hold exactly windowLength_ samples,
// because the padding starts there. Overwrites the shared transform buffers.
void BadChannelScanAccumulator::lowPass50(std::span<double> samples) {
    auto time = fft_->time();
    std::copy(samples.begin(), samples.end(), time.begin());
    std::fill(time.begin() + windowLength_, time.end(), 0.0);
    fft_->forward();
    auto spectrum = fft_->spectrum();
    const double binWidth = sampleRate_ / fftLength_;
    const auto half = static_cast<std::size_t>(fftLength_ / 2);
    // The loop below stops before the last bin, so that one is cleared separately.
    spectrum[half] = 0;
    // At 250 Hz a bin is 250 / 256 = 0.977 Hz wide and 50 Hz falls at 51.2, so bins from 52 up are
    // cleared. The minimum of 1 keeps the constant term.
    const auto first = std::max<std::size_t>(static_cast<std::size_t>(std::ceil(50.0 / binWidth)), 1);
    for (std::size_t k = first; k < half; ++k) spectrum[k] = 0;
    fft_->inverse();
    // A forward and an inverse transform together multiply the samples by fftLength_, which this
    // undoes.
    const double scale = 1.0 / fftLength_;
    for (std::size_t j = 0; j < samples.size(); ++j) samples[j] = time[j] * scale;
}

void BadChannelScanAccumulator::add(std::span<const std::span<const double>> window) {
    const auto channelCount = channels_.size();
    const auto n = static_cast<std::size_t>(windowLength_);
    const double binWidth = sampleRate_ / fftLength_;
    const double nyquist = sampleRate_ / 2;

    for (std::size_t c = 0; c < channelCount; ++c) {
        const auto samples = window[c].first(n);
        const auto& channel = channels_[c];

        // Flat runs and clipping, on the samples as fed.
        const double margin =
            std::max(std::abs(channel.physicalMaximum - channel.physicalMinimum) * 1e-9, 1e-12);
        const double low = channel.physicalMinimum + margin;
        const double high = channel.physicalMaximum - margin;
        std::int64_t run = flatRun_[c];
        std::int64_t longest = longestFlat_[c];
        bool hasLast = hasLastSample_[c] != 0;
        double last = lastSample_[c];
        for (const double v : samples) {
            if (v <= low || v >= high) ++clipped_[c];
            // A run counts steps between samples, not samples: 1251 equal values make 1250 steps,
            // or 5 s at 250 Hz. A NaN fails the comparison and so ends the run, as does the sample
            // after it.
            if (hasLast && std::abs(v - last) < 0.1) {
                ++run;
                longest = std::max(longest, run);
            } else {
                run = 0;
            }
            last = v;
            hasLast = true;
        }
        flatRun_[c] = run;
        longestFlat_[c] = longest;
        lastSample_[c] = last;
        hasLastSample_[c] = 1;

        double* row = unitRows_.data() + c * n;
        if (!allFinite(samples)) {
            // A window holding a sample that is not a number has no measures: the medians skip
            // it, and it neither correlates nor counts as uncorrelated.
            spreads_[c].push_back(std::numeric_limits<float>::quiet_NaN());
            // Nothing is appended to lineRatio_ here, so its lists can be shorter than the number
            // of windows, or empty.
            if (sampleRate_ > 100) highFrequency_[c].push_back(std::numeric_limits<float>::quiet_NaN());
            // A row of zeros gives a correlation of 0 with every other channel, so it cannot raise
            // anyone's largest value.
            std::fill(row, row + n, 0.0);
            rowValid_[c] = 0;
            continue;
        }
        rowValid_[c] = 1;

        // Spread of the centred window.
        double mean = 0;
        for (const double v : samples) mean += v;
        mean /= static_cast<double>(n);
        for (std::size_t j = 0; j < n; ++j) centred_[j] = samples[j] - mean;
        double spread = 0;
        if (n > 3) {
            std::copy(centred_.begin(), centred_.end(), sorted_.begin());
            const double q75 = selectQuantile(sorted_, 0.75);
            // The first call only reordered sorted_, so the second can work on the same buffer.
            const double q25 = selectQuantile(sorted_, 0.25);
            // The interquartile range of a normal distribution is about 1.349 standard deviations,
            // so this estimates the standard deviation while largely ignoring brief spikes.
            spread = (q75 - q25) / 1.349;
        }
        spreads_[c].push_back(static_cast<float>(spread));

        // Tapered power spectrum.
        auto time = fft_->time();
        for (std::size_t j = 0; j < n; ++j) time[j] = centred_[j] * hann_[j];
        std::fill(time.begin() + static_cast<std::ptrdiff_t>(n), time.end(), 0.0);
        fft_->forward();
        const auto spectrum = fft_->spectrum();
        // Copied out now because lowPass50 further down reuses the same transform.
        for (std::size_t k = 0; k < power_.size(); ++k) power_[k] = std::norm(spectrum[k]);

        if (sampleRate_ > 100) {
            const double lowBand = scanstats::bandSum(power_, binWidth, 1, 50);
            const double highBand = scanstats::bandSum(power_, binWidth, 50, nyquist);
            highFrequency_[c].push_back(
                static_cast<float>(lowBand > 0 ? std::sqrt(highBand / lowBand) : 0.0));
        }

        std::optional<double> line;
        for (const double f : {50.0, 60.0}) {
            // Both flanks must lie below the Nyquist frequency: 50 Hz is measured only above a
            // rate of 110 Hz, 60 Hz only above 130 Hz.
            if (!(f + 5 < nyquist)) continue;
            const double peak = scanstats::bandSum(power_, binWidth, f - 1, f + 1);
            const double below = scanstats::bandSum(power_, binWidth, f - 5, f - 2);
            const double above = scanstats::bandSum(power_, binWidth, f + 2, f + 5);
            // Both sides become power per hertz: the two flanks span 6 Hz, the peak band 2 Hz.
            // With an even 10 per hertz, the peak gives 20 * 0.5 and the flanks 60 / 6, a ratio of
            // 1 and a logarithm of 0.
            const double flank = (below + above) / 6;
            if (flank > 0) {
                const double ratio = peak * 0.5 / flank;
                line = line ? std::max(*line, ratio) : ratio;
            }
        }
        if (line) lineRatio_[c].push_back(static_cast<float>(std::log(std::max(*line, 1e-12))));

        // Unit row for the correlation: centred, low-passed at 50 Hz above 100 Hz, centred again.
        std::copy(centred_.begin(), centred_.end(), row);
        std::span<double> rowSpan(row, n);
        if (sampleRate_ > 100) lowPass50(rowSpan);
        double rowMean = 0;
        for (const double v : rowSpan) rowMean += v;
        rowMean /= static_cast<double>(n);
        double length = 0;
        for (double& v : rowSpan) {
            v -= rowMean;
            length += v * v;
        }
        length = std::sqrt(length);
        // An all-zero row stays zero instead of being divided by zero. It remains valid, so such a
        // channel counts as uncorrelated.
        if (length > 0)
            for (double& v : rowSpan) v /= length;
    }

    if (channelCount >= 2) {
        using RowMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
        const Eigen::Map<const RowMatrix> x(unitRows_.data(), static_cast<Eigen::Index>(channelCount),
                                            static_cast<Eigen::Index>(n));
        // The rows have zero mean and unit length, so each product of two rows is their
        // correlation coefficient.
        const Eigen::MatrixXd correlation = x * x.transpose();
        for (std::size_t j = 0; j < channelCount; ++j) {
            if (!rowValid_[j]) continue;
            double largest = 0;
            for (std::size_t k = 0; k < channelCount; ++k) {
                if (k == j) continue;
                // The absolute value lets a channel with reversed polarity still count as
                // correlated.
                largest = std::max(largest, std::abs(correlation(static_cast<Eigen::Index>(j),
                                                                 static_cast<Eigen::Index>(k))));
            }
            if (largest < 0.4) ++uncorrelatedWindows_[j];
        }
    }

    for (std::size_t p = 0; p < pairs_.size(); ++p) {
        const auto a = window[static_cast<std::size_t>(pairs_[p].first)];
        const auto b = window[static_cast<std::size_t>(pairs_[p].second)];
        double sum = 0, sumSquares = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const double d = a[j] - b[j];
            sum += d;
            sumSquares += d * d;
        }
        const double mean = sum / static_cast<double>(n);
        // The variance of the difference ignores a constant offset between the two channels.
        // Rounding can push it slightly below zero, hence the floor; a NaN passes through std::max
        // as its first argument.
        const double variance = std::max(sumSquares / static_cast<double>(n) - mean * mean, 0.0);
        pairDistances_[p].push_back(static_cast<float>(variance));
    }

    // Counts windows with non-finite samples too, so they stay in the denominators of both shares.
    samplesSeen_ += windowLength_;
    ++windowCount_;
}

BadChannelScanSummary BadChannelScanAccumulator::finish(std::vector<std::string> notChecked,
                                                        double rangeStart, double rangeDuration) {
    breakRuns();
    const auto channelCount = channels_.size();

    std::vector<double> spreadMedians(channelCount);
    for (std::size_t c = 0; c < channelCount; ++c)
        spreadMedians[c] = scanstats::median(std::span<const float>(spreads_[c]));
    const auto deviationZ = scanstats::robustZ(spreadMedians);

    // Robust z across only the channels that have values.
    const auto zOfPresent = [&](const std::vector<std::vector<float>>& perWindow) {
        std::vector<double> medians;
        std::vector<std::size_t> owners;
        for (std::size_t c = 0; c < channelCount; ++c) {
            // Skipped channels end up as nullopt. If only channels 0 and 2 have values, owners is
            // {0, 2}, and the two scores return to those places.
            if (perWindow[c].empty()) continue;
            medians.push_back(scanstats::median(std::span<const float>(perWindow[c])));
            owners.push_back(c);
        }
        const auto z = scanstats::robustZ(medians);
        std::vector<std::optional<double>> out(channelCount);
        for (std::size_t k = 0; k < owners.size(); ++k) out[owners[k]] = z[k];
        return out;
    };
    const auto highFrequencyZ = zOfPresent(highFrequency_);
    const auto lineNoiseZ = zOfPresent(lineRatio_);

    BadChannelScanSummary summary;
    summary.version = 1;
    summary.sampleRate = sampleRate_;
    summary.windowCount = windowCount_;
    summary.rangeStart = rangeStart;
    summary.rangeDuration = rangeDuration;
    summary.channels.reserve(channelCount);
    for (std::size_t c = 0; c < channelCount; ++c) {
        BadChannelScanSummary::ChannelValues values;
        values.index = channels_[c].index;
        values.label = channels_[c].label;
        values.flatSeconds = static_cast<double>(longestFlat_[c]) / sampleRate_;
        values.deviationZ = deviationZ[c];
        values.highFrequencyZ = highFrequencyZ[c];
        values.uncorrelatedShare = windowCount_ > 0 ? static_cast<double>(uncorrelatedWindows_[c]) /
                                                          static_cast<double>(windowCount_)
                                                    : 0;
        values.lineNoiseZ = lineNoiseZ[c];
        values.clippedShare =
            samplesSeen_ > 0 ? static_cast<double>(clipped_[c]) / static_cast<double>(samplesSeen_) : 0;
        summary.channels.push_back(std::move(values));
    }

    std::vector<double> pairMedians(pairs_.size());
    for (std::size_t p = 0; p < pairs_.size(); ++p)
        pairMedians[p] = scanstats::median(std::span<const float>(pairDistances_[p]));
    // Each pair is measured against the median pair: medians of 0.2, 10 and 30 give ratios of
    // 0.02, 1 and 3. Without a positive median each ratio is 1, which reads as ordinary.
    const double usual = scanstats::median(pairMedians);
    for (std::size_t p = 0; p < pairs_.size(); ++p) {
        // Stores the channels' own indices, as positions in channels_ mean nothing to a reader of
        // the summary.
        summary.pairs.push_back({channels_[static_cast<std::size_t>(pairs_[p].first)].index,
                                 channels_[static_cast<std::size_t>(pairs_[p].second)].index,
                                 usual > 0 ? pairMedians[p] / usual : 1.0});
    }
    summary.notChecked = std::move(notChecked);
    return summary;
}

}  // namespace nevo
