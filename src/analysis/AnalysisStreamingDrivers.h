#pragma once

// Analyses of windows too long to load at once, read chunk by chunk through the analysis loader
// (Raw only) with the results of the whole-window runners: every chunk is checked against the
// window's sample grid and the first chunk's channels, and cancellation is checked before every
// chunk load.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/AnalysisStreaming.h"
#include "base/Cancellation.h"
#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/analysis/TimeDomainRecords.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "signal/WaveformWindowCache.h"

namespace nevo::AnalysisStreaming {

template <class Analysis>
struct Result {
    Analysis analysis;
    std::vector<std::string> warnings;  // the loader's warnings for the first chunk
    std::int64_t chunkCount = 0;        // chunks planned (a second pass may load them again)
};

// Throws ScientificSignalError::invalidGrid unless every trace has the window's rate, the chunk's
// sample count and (when it says) the chunk's first sample.
void checkChunkGrid(const std::vector<SignalTrace>& traces, const SampleWindow& window, const Chunk& chunk);

// The time-domain metrics of the window, read in chunks of at most the budget's size; none when the
// request can't be streamed. When the window's samples fill at most half the budget, the chunks are
// kept for the second pass and sized from the other part; else the second pass reads them again.
// Each chunk's channels are summed on the shared helper threads. Throws the loader's errors, the grid and
// channel checks' invalidGrid, the unit conversion's errors and CancelledError; no partial result is
// returned.
std::optional<Result<TimeDomainAnalysis>> streamTimeDomain(
    const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes, double start, double duration,
    const std::optional<MontagePreset>& montage, std::int64_t budgetBytes, const Recording& recording,
    const std::filesystem::path& fileURL, const std::set<std::int64_t>& selectedChannelIndexes,
    const FilterSettings& viewerFilter, const CancellationToken& cancel = {},
    const WaveformSampleSource& source = {});

// The band-power timeline of the window: one bin plan for all channels, every bin read whole by
// one chunk (a bin that straddles a chunk end is served by the next chunk, which starts at it).
// None when the request or its bins can't be streamed; throws as streamTimeDomain.
std::optional<Result<BandPowerTimelineAnalysis>> streamBandPowerTimeline(
    const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes, double start, double duration,
    std::int64_t targetBinCount, PowerSpectrumOverlapOption overlap,
    const std::optional<MontagePreset>& montage, std::int64_t budgetBytes, const Recording& recording,
    const std::filesystem::path& fileURL, const std::set<std::int64_t>& selectedChannelIndexes,
    const FilterSettings& viewerFilter, const CancellationToken& cancel = {},
    const WaveformSampleSource& source = {});

}  // namespace nevo::AnalysisStreaming
