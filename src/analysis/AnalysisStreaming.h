#pragma once

// Analyses over windows too long to hold in memory, read as consecutive chunks of samples: the
// streamable part of a request, the chunk size a working-memory budget allows, the chunk plan
// over a list of analysis windows (every window read whole by exactly one chunk), and the check
// that every chunk carries the channels of the first. Pure functions; the drivers that load the
// chunks are in AnalysisStreamingDrivers.h.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/edf/EDFHeader.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo::AnalysisStreaming {

// Working memory of one streamed sample of one channel.
inline constexpr std::int64_t kBytesPerStreamedSample = 48;
// The module pages' working-memory budget (192 MiB).
inline constexpr std::int64_t kModuleBudgetBytes = 201'326'592;

// Half-open range of integers.
struct Range {
    std::int64_t lower = 0;
    std::int64_t upper = 0;

    std::int64_t size() const { return upper - lower; }
    bool operator==(const Range&) const = default;
};

struct Chunk {
    Range range;  // sample offsets from the streamed window's first sample that one load reads
    Range units;  // positions of the analysis windows lying wholly inside `range`, served by it

    bool operator==(const Chunk&) const = default;
};

struct SampleWindow {
    double sampleRate = 0;
    std::int64_t firstSampleIndex = 0;
    std::int64_t sampleCount = 0;  // at least 1

    bool operator==(const SampleWindow&) const = default;
};

// The part of [start, start + duration) that the analysable channels among `channelIndexes`
// (one sample rate shared) hold; none when nothing can be streamed.
std::optional<SampleWindow> streamableWindow(const EDFHeader& header,
                                             const std::vector<std::int64_t>& channelIndexes, double start,
                                             double duration);

// The most samples per channel one chunk may hold; zero or negative when the budget is too small.
std::int64_t maximumChunkSamples(std::int64_t channelCount, const std::optional<MontagePreset>& montage,
                                 std::int64_t budgetBytes);

// The chunks over `sampleCount` samples that serve the windows [s, s + windowLength) of the
// non-decreasing `windowStarts`, each chunk at most `maximumChunkSamples` long; none when the
// windows cannot be served.
std::optional<std::vector<Chunk>> planChunks(std::int64_t sampleCount,
                                             const std::vector<std::int64_t>& windowStarts,
                                             std::int64_t windowLength, std::int64_t maximumChunkSamples);

// Throws ScientificSignalError::invalidGrid unless `traces` carry the channel ids of `reference`
// in the same order.
void checkChunkChannels(const std::vector<SignalTrace>& traces, const std::vector<SignalTrace>& reference);

}  // namespace nevo::AnalysisStreaming

namespace nevo {

// Copies of the traces without samples: every other field kept.
std::vector<SignalTrace> tracesWithoutSamples(const std::vector<SignalTrace>& traces);
SignalTrace traceWithoutSamples(const SignalTrace& trace);

}  // namespace nevo
