#pragma once

// The Band Power Timeline and Time-Frequency Analysis modules' result: band powers of
// consecutive time bins per channel, each bin a Welch spectrum of whole integer-sample windows,
// the last one anchored to the last analysed sample. The same accumulator serves a window held in
// memory and one streamed in chunks (AnalysisStreamingDrivers.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Cancellation.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo::TimelineRunner {

// 0, step, 2 step ... up to total - length with step = min(length, hop), plus total - length when
// the stride does not land on it; empty when an input is not positive or total < length.
std::vector<std::int64_t> analysisWindowStarts(std::int64_t total, std::int64_t length, std::int64_t hop);

struct BinPlan {
    std::int64_t segmentLength = 0;  // samples per bin
    std::int64_t overlap = 0;
    std::int64_t hop = 1;
    std::vector<std::int64_t> allStarts;
    std::vector<std::int64_t> starts;  // the bins to analyse: none when fewer than 16 samples are analysed

    bool operator==(const BinPlan&) const = default;
};

// The bins of `sampleCount` samples at `rate` over `duration` s for `targetBinCount` (below 2
// counts as 2): at least 1 s and 16 samples, at most 30 s.
BinPlan planBins(double rate, double duration, std::int64_t targetBinCount, std::int64_t sampleCount,
                 PowerSpectrumOverlapOption overlap);

// A channel's per-bin Welch state, made by its first bin and reused by the rest.
struct BinWelch;

struct ChannelAccumulator {
    SignalTrace trace;  // identity, units and times; samples are not kept
    std::int64_t invalidSampleCount = 0;
    std::vector<BandPowerTimelineBin> bins;
    std::vector<double> frequencyResolutions;
    std::vector<std::string> binWarnings;  // each already "label: text"
    std::set<std::string> seenBinWarnings;
    std::shared_ptr<BinWelch> welch;
};

// Adds the bin of `samples` (the bin's own samples) starting at window offset `start`.
// `knownFinite`: the caller has already found every one of the samples finite.
void addBin(ChannelAccumulator& accumulator, std::span<const double> samples, std::int64_t start,
            const Recording& recording, const std::optional<MontagePreset>& montage,
            const FilterSettings& filterSettings, PowerSpectrumOverlapOption overlap,
            const AnalysisDataSourceSnapshot& dataSource, bool knownFinite = false);

// Bins added to an accumulator reuse the densities of the segments its earlier bins shared with
// them, found by their window sample: before bins of other samples at the same window samples
// (another chunk of the window), the accumulator forgets them.
void forgetSegments(ChannelAccumulator& accumulator);

// Empties the bins and warnings of `accumulator` and gives it the identity of `trace`; its Welch
// state is kept for the next bins.
void resetBins(ChannelAccumulator& accumulator, const SignalTrace& trace);
// Appends the bins and warnings of `later`, bins that follow those of `accumulator`, as if they
// had been added to it; `later` is left without bins.
void appendBins(ChannelAccumulator& accumulator, ChannelAccumulator& later);

struct ChannelFinish {
    std::optional<BandPowerTimelineChannelResult> result;
    // In order; `second` is true for a text that already begins with the channel label.
    std::vector<std::pair<std::string, bool>> warnings;
    std::vector<double> frequencyResolutions;
    std::vector<std::int64_t> segmentLengths;
    std::vector<std::int64_t> overlaps;
};

// Takes the bins of `accumulator` (left without them).
ChannelFinish finishChannel(ChannelAccumulator&& accumulator, std::int64_t sampleCount, const BinPlan& plan,
                            double duration);

// Parameters, coverage texts, label-prefixed warnings (de-duplicated) and identity of the result.
BandPowerTimelineAnalysis assemble(const Recording& recording, const std::vector<SignalTrace>& traces,
                                   std::vector<ChannelFinish> channels, std::vector<std::string> warnings,
                                   const std::optional<MontagePreset>& montage,
                                   const FilterSettings& filterSettings, PowerSpectrumOverlapOption overlap,
                                   const AnalysisDataSourceSnapshot& dataSource, double startTime,
                                   double duration);

// The timeline of traces held in memory; never throws. Cancellation stops before the next
// channel or bin and returns what was computed so far.
BandPowerTimelineAnalysis compute(const Recording& recording, const std::vector<SignalTrace>& traces,
                                  const std::optional<MontagePreset>& montage,
                                  const FilterSettings& filterSettings, std::int64_t targetBinCount,
                                  PowerSpectrumOverlapOption overlap,
                                  const AnalysisDataSourceSnapshot& dataSource, double startTime,
                                  double duration, const CancellationToken& cancel = {});

}  // namespace nevo::TimelineRunner
