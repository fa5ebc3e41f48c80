#pragma once

// Welch power spectra of windows too long to hold at once: the fixed chunk geometry of a run and
// the per-chunk accumulation of segment densities into per-channel running sums. The segments
// are those of one in-memory Welch pass over the whole window (same offsets, each de-meaned,
// same taper), so the streamed estimate equals it up to rounding.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Cancellation.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// Every caller streams under this budget (192 MiB).
inline constexpr std::int64_t kStreamingWelchMemoryBudgetBytes = 201326592;

struct StreamingWelchPlan {
    double sampleRate = 0;               // fs shared by the analysed channels
    std::int64_t samplesPerChannel = 0;  // T, samples of the clipped window
    std::int64_t segmentLength = 0;      // L
    std::int64_t overlapSamples = 0;     // h
    std::int64_t hopSamples = 1;         // max(L - h, 1)
    std::int64_t fftLength = 0;          // smallest power of two >= L
    std::int64_t segmentsPerChunk = 1;   // S >= 1

    // K = floor((T - L) / hop) + 1 when T >= L, else 0.
    std::int64_t totalSegments() const;
    // 0 when K = 0, else ceil(K / S).
    std::int64_t chunkCount() const;
    // Samples [begin, end) of chunk k relative to the window's first sample; empty (start,
    // start) when the chunk holds no segment.
    std::pair<std::int64_t, std::int64_t> chunkRange(std::int64_t chunk) const;

    bool operator==(const StreamingWelchPlan&) const = default;
};

// The plan for T samples per channel at fs over `channelCount` channels (at least 1) and a
// memory budget; nothing when the window cannot be streamed (L < 16, L > T, or the per-channel
// chunk budget is below L).
std::optional<StreamingWelchPlan> makeStreamingWelchPlan(double fs, std::int64_t samplesPerChannel,
                                                         std::int64_t channelCount,
                                                         std::int64_t memoryBudgetBytes,
                                                         PowerSpectrumOverlapOption overlap,
                                                         PowerSpectrumSegmentStrategy strategy);

// The running Welch state of one channel.
struct StreamingWelchChannel {
    SignalTrace trace;  // from the first chunk that held the channel, samples emptied
    std::vector<double> sums;
    std::vector<double> frequencies;
    std::int64_t segments = 0;
    bool hasNonFiniteSamples = false;

    bool operator==(const StreamingWelchChannel&) const = default;
};

// Adds chunk `chunk`'s segments of every trace into `welchChannels` (keyed by trace id), listing
// new ids in `channelOrder`. Throws ScientificSignalError::invalidGrid when a trace's rate or
// sample count does not fit the plan ("chunk 3 of Fz has 1000 samples, expected 1024"); traces
// before it are already added. On cancellation it returns at once, leaving the interrupted
// channel as it was before this chunk. The channels of a chunk are summed on the shared helper
// threads (FramePool::shared()), so it is never called from one of their tasks.
// `samplesChecked`: the caller has already found every sample of the traces finite (as the raw
// analysis loader does, which refuses a window otherwise), so they are not looked over again.
// `alongside`, when given, is work of the caller's that runs at most once, on the calling thread
// beside the helpers' sums (the next chunk's read, say), when the chunk is shared out by whole
// channels; it must not throw. When it has not run, the caller runs it afterwards.
void accumulateWelchChunk(const StreamingWelchPlan& plan, std::int64_t chunk,
                          const std::vector<SignalTrace>& traces,
                          std::map<std::string, StreamingWelchChannel>& welchChannels,
                          std::vector<std::string>& channelOrder, const CancellationToken& cancel = {},
                          bool samplesChecked = false, const std::function<void()>& alongside = {});

}  // namespace nevo
