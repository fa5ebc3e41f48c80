#include "analysis/StreamingWelch.h"

#include <cmath>
#include <memory>
#include <set>
#include <span>

#include "spectral/SpectrumCore.h"
#include "base/FramePool.h"
#include "base/Numbers.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo {

std::int64_t StreamingWelchPlan::totalSegments() const {
    if (samplesPerChannel < segmentLength || segmentLength < 1 || hopSamples < 1) return 0;
    return (samplesPerChannel - segmentLength) / hopSamples + 1;
}

std::int64_t StreamingWelchPlan::chunkCount() const {
    const std::int64_t k = totalSegments();
    if (k == 0 || segmentsPerChunk < 1) return 0;
    return (k + segmentsPerChunk - 1) / segmentsPerChunk;
}

std::pair<std::int64_t, std::int64_t> StreamingWelchPlan::chunkRange(std::int64_t chunk) const {
    const std::int64_t first = chunk * segmentsPerChunk;
    const std::int64_t start = first * hopSamples;
    const std::int64_t count = std::min(totalSegments() - first, segmentsPerChunk);
    if (count <= 0) return {start, start};
    return {start, start + hopSamples * (count - 1) + segmentLength};
}

std::optional<StreamingWelchPlan> makeStreamingWelchPlan(double fs, std::int64_t samplesPerChannel,
                                                         std::int64_t channelCount,
                                                         std::int64_t memoryBudgetBytes,
                                                         PowerSpectrumOverlapOption overlap,
                                                         PowerSpectrumSegmentStrategy strategy) {
    if (!std::isfinite(fs) || !(fs > 0) || samplesPerChannel < 1) return std::nullopt;
    const std::int64_t n = std::max<std::int64_t>(channelCount, 1);
    const auto budget = static_cast<std::int64_t>(0.9 * static_cast<double>(memoryBudgetBytes / 48));
    const std::int64_t l = welchSegmentLength(samplesPerChannel, strategy, fs);
    if (l < 16 || l > samplesPerChannel) return std::nullopt;
    const std::int64_t perChannel = budget / n;
    if (perChannel < l) return std::nullopt;
    StreamingWelchPlan plan;
    plan.sampleRate = fs;
    plan.samplesPerChannel = samplesPerChannel;
    plan.segmentLength = l;
    plan.overlapSamples = overlapSamples(overlap, l);
    plan.hopSamples = std::max<std::int64_t>(l - plan.overlapSamples, 1);
    plan.fftLength = 1;
    while (plan.fftLength < l) plan.fftLength *= 2;
    plan.segmentsPerChunk = std::max<std::int64_t>((perChannel - l) / plan.hopSamples + 1, 1);
    return plan;
}

namespace {

// One trace's share of a chunk: the channel's state before it and the state it ends with.
struct ChannelWork {
    std::string id;
    bool isNew = false;
    bool frozen = false;    // an earlier chunk held a non-finite sample: nothing to add
    bool finished = false;  // false when cancellation stopped its segments
    StreamingWelchChannel entry;
};

// Below this many segments in a chunk one thread sums them sooner than several can share them.
constexpr std::int64_t kParallelSegments = 64;
// Segments per task, and per channel in one wave of tasks (the wave's densities are held until
// they are added: some 256 KiB a channel for segments of 512 samples, so they are still in the
// caches when they are added).
constexpr std::int64_t kBlockSegments = 32;
constexpr std::int64_t kWaveSegments = 128;
// From this many channels a thread, a chunk is shared out by whole channels instead: each
// channel's segments are then added as they are transformed, with no densities held between.
constexpr std::size_t kChannelTasksPerWorker = 2;

}  // namespace

void accumulateWelchChunk(const StreamingWelchPlan& plan, std::int64_t chunk,
                          const std::vector<SignalTrace>& traces,
                          std::map<std::string, StreamingWelchChannel>& welchChannels,
                          std::vector<std::string>& channelOrder, const CancellationToken& cancel,
                          bool samplesChecked, const std::function<void()>& alongside) {
    const auto [begin, end] = plan.chunkRange(chunk);
    const std::int64_t expected = end - begin;
    const std::int64_t segments =
        std::min(plan.totalSegments() - chunk * plan.segmentsPerChunk, plan.segmentsPerChunk);

    // The traces before the first that does not fit the plan are added; that one is reported.
    std::size_t fitting = 0;
    while (fitting < traces.size() && traces[fitting].sampleRate == plan.sampleRate &&
           static_cast<std::int64_t>(traces[fitting].samples.size()) == expected)
        ++fitting;

    // Each channel's state as stored, or new.
    std::vector<ChannelWork> work(fitting);
    const auto prepare = [&](std::size_t i) {
        ChannelWork& w = work[i];
        w.id = traces[i].id();
        const auto found = welchChannels.find(w.id);
        w.isNew = found == welchChannels.end();
        if (w.isNew) {
            w.entry.trace = traces[i];
            w.entry.trace.samples.clear();
            w.entry.trace.samples.shrink_to_fit();
        } else {
            w.frozen = found->second.hasNonFiniteSamples;
            if (!w.frozen) w.entry = found->second;
        }
    };
    const std::vector<double> window = hannWindow(plan.segmentLength);
    const auto sum = [&](std::size_t i, std::optional<WelchSegmentSummer>& summer) {
        ChannelWork& w = work[i];
        const SignalTrace& trace = traces[i];
        if (w.frozen) {
            w.finished = true;
        } else if (!samplesChecked && !allFinite(trace.samples)) {
            w.entry.hasNonFiniteSamples = true;
            w.finished = true;
        } else {
            for (std::int64_t j = 0; j < segments; ++j) {
                if (cancel.isCancelled()) return;
                if (!summer) summer.emplace(window, plan.fftLength, plan.sampleRate);
                if (w.entry.sums.empty()) {
                    w.entry.sums.assign(static_cast<std::size_t>(summer->binCount()), 0.0);
                    w.entry.frequencies = summer->frequencies();
                }
                const std::span<const double> segment(trace.samples.data() + j * plan.hopSamples,
                                                      static_cast<std::size_t>(plan.segmentLength));
                summer->add(segment, w.entry.sums);
                ++w.entry.segments;
            }
            w.finished = true;
        }
    };
    // Stores a channel's new state; false when cancellation stopped it part-way, which leaves it
    // as it was and ends the chunk. A new id is listed when its entry is stored, so a cancelled
    // chunk leaves no id without one.
    const auto store = [&](std::size_t i) {
        ChannelWork& w = work[i];
        if (!w.finished) return false;
        if (w.frozen) return true;
        if (w.isNew) channelOrder.push_back(w.id);
        welchChannels[w.id] = std::move(w.entry);
        return true;
    };

    // The channels share the helper threads, each summed on its own and stored in order, which
    // gives what one thread summing them in order gives. A channel met twice in a chunk (the
    // loader never does that) must see what its first trace added: such a chunk is summed in order.
    std::set<std::string> ids;
    bool repeated = false;
    for (const SignalTrace& trace : traces) repeated = repeated || !ids.insert(trace.id()).second;
    FramePool& pool = FramePool::shared();
    const bool parallel =
        !repeated && segments * static_cast<std::int64_t>(fitting) >= kParallelSegments && pool.workers() > 1;
    if (parallel && fitting >= kChannelTasksPerWorker * pool.workers()) {
        // Enough channels to keep every thread busy: each is summed whole by one thread, segment
        // after segment straight into its sums, as one thread summing them in order does. The
        // caller's work runs on the calling thread (worker 0) after its first channel, beside the
        // helpers' sums: begun first, it left one channel more to the helpers, whose last one then
        // ended the chunk well after the work. What it allocates comes from the calling thread's
        // heap, as it would without this.
        for (std::size_t i = 0; i < fitting; ++i) prepare(i);
        std::vector<std::optional<WelchSegmentSummer>> summers(pool.workers());
        bool besideDone = !alongside;  // worker 0's alone
        pool.run(fitting, [&](std::size_t index, unsigned worker) {
            sum(index, summers[worker]);
            if (worker == 0 && !besideDone) {
                besideDone = true;
                alongside();
            }
        });
        for (std::size_t i = 0; i < fitting; ++i)
            if (!store(i)) return;
    } else if (parallel) {
        // Shared out by blocks of segments, so a few channels still keep every thread busy: in
        // waves of segments, each block's densities are written on its own (the very terms the
        // serial sum adds), then each channel adds its terms in segment order, which gives the
        // sums of one thread adding segment after segment. A channel whose samples are not all
        // finite adds nothing of the chunk.
        for (std::size_t i = 0; i < fitting; ++i) prepare(i);
        std::vector<std::size_t> live;
        for (std::size_t i = 0; i < fitting; ++i)
            if (!work[i].frozen) live.push_back(i);
        for (std::size_t i = 0; i < fitting; ++i)
            if (work[i].frozen) work[i].finished = true;
        std::vector<std::optional<WelchSegmentSummer>> summers(pool.workers());
        const std::int64_t bins = plan.fftLength / 2 + 1;
        const std::int64_t wave = std::min(segments, kWaveSegments);
        const std::int64_t blocks = (wave + kBlockSegments - 1) / kBlockSegments;
        // Written before it is read: no zero fill.
        const std::unique_ptr<double[]> terms(
            new double[live.size() * static_cast<std::size_t>(wave * bins)]);
        std::vector<char> blockFinite(live.size() * static_cast<std::size_t>(blocks));
        std::vector<char> finite(live.size(), 1);
        std::vector<std::vector<double>> pending(live.size());
        std::vector<std::vector<double>> frequencies(live.size());
        for (std::int64_t w0 = 0; w0 < segments; w0 += wave) {
            const std::int64_t w1 = std::min(segments, w0 + wave);
            const std::int64_t waveBlocks = (w1 - w0 + kBlockSegments - 1) / kBlockSegments;
            pool.run(live.size() * static_cast<std::size_t>(waveBlocks), [&](std::size_t task,
                                                                             unsigned worker) {
                const std::size_t li = task / static_cast<std::size_t>(waveBlocks);
                const auto b = static_cast<std::int64_t>(task % static_cast<std::size_t>(waveBlocks));
                char& ok = blockFinite[li * static_cast<std::size_t>(blocks) + static_cast<std::size_t>(b)];
                ok = 0;
                if (!finite[li] || cancel.isCancelled()) return;
                const SignalTrace& trace = traces[live[li]];
                const std::int64_t j0 = w0 + b * kBlockSegments;
                const std::int64_t j1 = std::min(w1, j0 + kBlockSegments);
                // The samples of the block's segments (those of the last block reach to the
                // trace's end, which the last segment covers).
                const std::int64_t from = j0 * plan.hopSamples;
                const std::int64_t to = (j1 - 1) * plan.hopSamples + plan.segmentLength;
                if (!samplesChecked && !allFinite(std::span<const double>(
                                           trace.samples.data() + from, static_cast<std::size_t>(to - from))))
                    return;
                std::optional<WelchSegmentSummer>& summer = summers[worker];
                if (!summer) summer.emplace(window, plan.fftLength, plan.sampleRate);
                double* out = terms.get() + li * static_cast<std::size_t>(wave * bins);
                for (std::int64_t j = j0; j < j1; ++j)
                    summer->densities(
                        std::span<const double>(trace.samples.data() + j * plan.hopSamples,
                                                static_cast<std::size_t>(plan.segmentLength)),
                        std::span<double>(out + (j - w0) * bins, static_cast<std::size_t>(bins)));
                ok = 1;
            });
            if (cancel.isCancelled()) return;
            pool.run(live.size(), [&](std::size_t li, unsigned worker) {
                if (!finite[li]) return;
                for (std::int64_t b = 0; b < waveBlocks; ++b)
                    if (!blockFinite[li * static_cast<std::size_t>(blocks) + static_cast<std::size_t>(b)]) {
                        finite[li] = 0;
                        return;
                    }
                ChannelWork& w = work[live[li]];
                std::vector<double>& sums = pending[li];
                if (w0 == 0) {
                    std::optional<WelchSegmentSummer>& summer = summers[worker];
                    if (!summer) summer.emplace(window, plan.fftLength, plan.sampleRate);
                    sums = w.entry.sums.empty() ? std::vector<double>(static_cast<std::size_t>(bins), 0.0)
                                                : w.entry.sums;
                    if (w.entry.sums.empty()) frequencies[li] = summer->frequencies();
                }
                const double* in = terms.get() + li * static_cast<std::size_t>(wave * bins);
                for (std::int64_t j = w0; j < w1; ++j)
                    addTerms(sums,
                             std::span<const double>(in + (j - w0) * bins, static_cast<std::size_t>(bins)));
            });
        }
        for (std::size_t li = 0; li < live.size(); ++li) {
            ChannelWork& w = work[live[li]];
            if (!finite[li]) {
                w.entry.hasNonFiniteSamples = true;
            } else {
                if (w.entry.sums.empty()) w.entry.frequencies = std::move(frequencies[li]);
                w.entry.sums = std::move(pending[li]);
                w.entry.segments += segments;
            }
            w.finished = true;
        }
        for (std::size_t i = 0; i < fitting; ++i)
            if (!store(i)) return;
    } else {
        std::optional<WelchSegmentSummer> summer;
        for (std::size_t i = 0; i < fitting; ++i) {
            prepare(i);
            sum(i, summer);
            if (!store(i)) return;
        }
    }
    if (fitting < traces.size()) {
        const SignalTrace& trace = traces[fitting];
        throw ScientificSignalError::invalidGrid(
            "chunk " + numbers::integer(chunk + 1) + " of " + trace.label + " has " +
            numbers::integer(static_cast<std::int64_t>(trace.samples.size())) + " samples, expected " +
            numbers::integer(expected));
    }
}

}  // namespace nevo
