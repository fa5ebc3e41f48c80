#pragma once

// The Welch power spectrum of a raw window too long to load at once: the window is cut into
// chunks of whole Welch segments that fit a memory budget, each chunk is read through the
// analysis loader and its segments are added into per-channel running sums (accumulateWelchChunk),
// and the sums become an ordinary PowerSpectrumAnalysis (PowerSpectrumRunner::fromStreamedWelchSums).
// The segments are those of one Welch pass over the whole window, so the estimate is the
// whole-window one. Also the power spectrum page's computation of a window, which streams when
// the whole window is too large to load.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/StreamingWelch.h"
#include "base/Cancellation.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/edf/EDFHeader.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"
#include "signal/WaveformWindowCache.h"

namespace nevo::PowerSpectrumStreaming {

struct Result {
    PowerSpectrumAnalysis analysis;
    std::vector<std::string> warnings;   // the loader's warnings of the first chunk
    std::int64_t chunkCount = 0;         // the plan's chunks (a tail read is not counted)
    std::vector<SignalTrace> traces;     // every analysed channel, in order of first arrival, no samples
    std::int64_t samplesPerChannel = 0;  // T, the samples of the clipped window

    bool operator==(const Result&) const = default;
};

// The streamed Welch estimate of [start, start + duration) of the raw recording. `channelIndexes`
// are loaded (and, with a bipolar montage's pairs, size the chunks within `memoryBudgetBytes`);
// the traces of `analyzedChannelIndexes` enter the estimate (all loaded traces of a chunk when none
// of them is analysed). Nothing, before any read, when the window cannot be streamed: no single
// finite positive rate among the voltage channels requested, an empty clipped range, a window
// shorter than a 16-sample segment, or a budget below one segment per channel. Throws, with no
// partial result: ScientificSignalError::crossesRecordingGap for a range across an EDF+D gap
// (before any read), the loader's errors, invalidGrid for a chunk or tail of the wrong size, and
// CancelledError (checked before the first read, after each chunk and after the tail).
std::optional<Result> compute(const Recording& recording, const std::filesystem::path& fileURL,
                              const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes,
                              const std::set<std::int64_t>& analyzedChannelIndexes, double start,
                              double duration, const std::optional<MontagePreset>& montage,
                              const FilterSettings& filterSettings, PowerSpectrumOverlapOption overlap,
                              PowerSpectrumSegmentStrategy segmentStrategy,
                              std::int64_t memoryBudgetBytes = kStreamingWelchMemoryBudgetBytes,
                              const CancellationToken& cancel = {}, const WaveformSampleSource& source = {});

struct WindowResult {
    PowerSpectrumAnalysis analysis;
    std::vector<std::string> loaderWarnings;
    bool streamed = false;        // read in chunks because the whole window was too large to load
    std::int64_t chunkCount = 0;  // the chunks read when streamed, else 0
};

// The power spectrum of one window as the Power Spectral Analysis page computes it: the whole
// window through the loader and PowerSpectrumRunner::compute, narrowed to `analyzedChannelIndexes`
// as the streamed estimate narrows its chunks. When the loader refuses the whole window for its
// size (ScientificSignalError::resourceLimit), the source is raw and the algorithm is Welch, the
// streamed estimate under the 192 MiB budget takes its place; when that cannot stream either, the
// loader's refusal is thrown. Throws the loader's and the streamed estimate's errors.
WindowResult computeWindow(const Recording& recording, const std::filesystem::path& fileURL,
                           const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes,
                           const std::set<std::int64_t>& analyzedChannelIndexes, double start,
                           double duration, const std::optional<MontagePreset>& montage,
                           const FilterSettings& filterSettings, PowerSpectrumAlgorithm algorithm,
                           PowerSpectrumOverlapOption overlap, PowerSpectrumSegmentStrategy segmentStrategy,
                           const AnalysisDataSourceSnapshot& dataSource,
                           const PreprocessingRun* preprocessingRun, const CancellationToken& cancel = {},
                           const WaveformSampleSource& source = {});

}  // namespace nevo::PowerSpectrumStreaming
