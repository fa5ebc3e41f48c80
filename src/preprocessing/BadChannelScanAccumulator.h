#pragma once

// Streams one-second windows of multichannel signal into the per-channel and per-pair numbers of
// a bad-channel scan, keeping only counters and one small number per channel (or pair) and window.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/quality/BadChannelScan.h"

namespace nevo {

class RealFft;

// One channel handed to the scan; its range and samples are in microvolts.
struct BadChannelScanChannel {
    std::int64_t index = 0;
    std::string label;
    double physicalMinimum = 0;
    double physicalMaximum = 0;
    std::optional<std::array<double, 3>> position;  // unit vector; absent when not on the head

    bool operator==(const BadChannelScanChannel&) const = default;
};

// Two channels are neighbours when their unit vectors are at most this far apart.
inline constexpr double kNeighbourDistance = 0.8;

// Pairs (i, j), i < j, of positions in the list: each positioned channel with its nearest four
// neighbours, without duplicates, sorted.
std::vector<std::pair<int, int>> neighbourPairs(const std::vector<BadChannelScanChannel>& channels);

class BadChannelScanAccumulator {
public:
    BadChannelScanAccumulator(std::vector<BadChannelScanChannel> channels, double sampleRate);
    ~BadChannelScanAccumulator();
    BadChannelScanAccumulator(const BadChannelScanAccumulator&) = delete;
    BadChannelScanAccumulator& operator=(const BadChannelScanAccumulator&) = delete;

    int windowLength() const { return windowLength_; }
    int fftLength() const { return fftLength_; }
    const std::vector<std::pair<int, int>>& pairs() const { return pairs_; }

    // Ends every flat run; called at the start of every stretch of contiguous samples.
    void breakRuns();
    // One window: one span per channel in channel order, each windowLength() samples, microvolts.
    void add(std::span<const std::span<const double>> window);
    BadChannelScanSummary finish(std::vector<std::string> notChecked, double rangeStart,
                                 double rangeDuration);

private:
    void lowPass50(std::span<double> samples);

    std::vector<BadChannelScanChannel> channels_;
    double sampleRate_;
    int windowLength_;
    int fftLength_;
    std::unique_ptr<RealFft> fft_;
    std::vector<double> hann_;
    std::vector<std::pair<int, int>> pairs_;

    std::vector<std::int64_t> flatRun_;
    std::vector<std::int64_t> longestFlat_;
    std::vector<double> lastSample_;
    std::vector<char> hasLastSample_;
    std::vector<std::int64_t> clipped_;
    std::int64_t samplesSeen_ = 0;
    std::vector<std::vector<float>> spreads_;
    std::vector<std::vector<float>> highFrequency_;
    std::vector<std::vector<float>> lineRatio_;
    std::vector<std::int64_t> uncorrelatedWindows_;
    std::vector<std::vector<float>> pairDistances_;
    std::int64_t windowCount_ = 0;

    // Work buffers, sized once.
    std::vector<double> centred_;
    std::vector<double> sorted_;
    std::vector<double> power_;
    std::vector<double> unitRows_;  // channels x windowLength, row-major
    std::vector<char> rowValid_;
};

}  // namespace nevo
