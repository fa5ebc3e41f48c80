#pragma once

// The Time-Domain Signal Metrics module: per channel count, mean, extremes, RMS, range,
// variance, zero-crossing rate and the flat-line and clipping indicators, accumulated in two
// passes (moments, then deviations from the mean) so that the same accumulators serve a window
// held in memory and a window streamed in chunks, with bit-identical results.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/TimeDomainRecords.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo::TimeDomainMetrics {

inline constexpr std::string_view kAlgorithmVersion = "time-domain-integrity-2";
inline constexpr std::string_view kDisclaimer =
    "EEG Nevoscan is for research, education, and signal inspection only. It is not a clinical diagnostic "
    "tool.";
inline constexpr std::string_view kNoSamplesWarning = "No samples are available in the selected window.";

// The first pass over one channel. Accumulation stops at the first NaN or infinite sample.
struct Moments {
    std::int64_t count = 0;  // finite samples before the first non-finite one
    double sum = 0;
    double sumOfSquares = 0;
    double minimum = 0;
    double maximum = 0;
    std::int64_t zeroCrossings = 0;
    std::optional<double> last;  // the last finite sample read
    bool hasNonFiniteSamples = false;

    // Continues with the next samples in order (across chunks: the crossing from the previous
    // chunk's last sample counts).
    void add(std::span<const double> samples);

    bool operator==(const Moments&) const = default;
};

// The second pass, for a channel whose samples were all finite.
struct Deviations {
    double mean = 0;
    double minimum = 0;
    double maximum = 0;
    double clippingTolerance = 0;
    double sumOfSquaredDeviations = 0;
    std::int64_t nearMinimum = 0;
    std::int64_t nearMaximum = 0;

    // Absent when a non-finite sample was met or no sample was read.
    static std::optional<Deviations> start(const Moments& moments);
    void add(std::span<const double> samples);

    bool operator==(const Deviations&) const = default;
};

struct ChannelOutcome {
    std::optional<TimeDomainChannelMetrics> metrics;
    std::vector<std::string> warnings;  // without the channel label
};

// The metrics of `trace` over `sampleCount` samples, or the one reason there are none.
ChannelOutcome metrics(const SignalTrace& trace, std::int64_t sampleCount, const Moments& moments,
                       const std::optional<Deviations>& deviations);

// The analysis of traces held in memory; every failure becomes a warning. The channels are
// computed on the shared helper threads when they hold many samples, with the results of computing
// them one after another. Cancellation stops the channels not yet begun and returns the results
// before the first of them.
TimeDomainAnalysis compute(const Recording& recording, const std::vector<SignalTrace>& traces,
                           const std::optional<MontagePreset>& montage, const FilterSettings& filterSettings,
                           const AnalysisDataSourceSnapshot& dataSource, double startTime, double duration,
                           const CancellationToken& cancel = {});

}  // namespace nevo::TimeDomainMetrics
