#pragma once

// Streams a recording's chunks into one log-loudness number per channel and one-second window
// (after a 1 Hz high-pass and a median reference at every sample), and turns them into the
// stored bad-stretch summary and the merged stretches of one sensitivity.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "model/quality/BadChannelScan.h"
#include "model/quality/BadStretchScan.h"

namespace nevo {

// Second-order Butterworth high-pass by the bilinear transform with pre-warping:
// {b0, b1, b2, a1, a2} for y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2].
// The cutoff is held at or below 0.45 times the rate.
std::array<double, 5> butterworthHighPass(double cutoff, double sampleRate);

// The channels' z-score limits of the lenient, standard and strict sensitivities.
inline constexpr std::array<double, 3> kBadStretchLimits = {6, 5, 4};

class BadStretchAccumulator {
public:
    BadStretchAccumulator(int channelCount, double sampleRate);

    int windowLength() const { return windowLength_; }

    // Closes what is pending, then starts the filters afresh at the given recording time.
    void beginSegment(double start);
    // One list of samples per channel, in channel order, microvolts; cut to the shortest list.
    void add(std::span<const std::span<const double>> chunk);
    // Closes a pending stretch of at least half a window as one shorter window, drops the rest,
    // and returns the recording time that follows.
    double flush();
    BadStretchScanSummary summary(std::vector<std::int64_t> channelIndexes, std::vector<std::int64_t> leftOut,
                                  double rangeStart, double rangeDuration);

private:
    void closeWindow();

    int channelCount_;
    double sampleRate_;
    int windowLength_;
    std::array<double, 5> coefficients_;
    std::vector<std::array<double, 4>> history_;  // x[n-1], x[n-2], y[n-1], y[n-2]
    std::vector<std::optional<double>> offsets_;
    // The pending samples are needed only for their RMS: per channel their sum of squares, and
    // whether one of them was not a number.
    std::vector<double> pendingSquares_;
    std::vector<char> pendingInvalid_;
    std::int64_t pendingCount_ = 0;
    double pendingStart_ = 0;
    std::vector<std::vector<float>> logLoudness_;
    std::vector<std::pair<double, double>> windowTimes_;

    std::vector<double> filtered_;  // channels x chunk length, reused
    std::vector<double> column_;
};

// The merged stretches in which more than a quarter of the channels exceed the sensitivity's limit.
std::vector<BadStretch> badStretches(const BadStretchScanSummary& summary, BadChannelSensitivity sensitivity);

}  // namespace nevo
