#include "analysis/StreamingWelch.h"

#include <cmath>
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

}  // namespace

void accumulateWelchChunk(const StreamingWelchPlan& plan, std::int64_t chunk,
                          const std::vector<SignalTrace>& traces,
                          std::map<std::string, StreamingWelchChannel>& welchChannels,
                          std::vector<std::string>& channelOrder, const CancellationToken& cancel) {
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
        } else if (!allFinite(trace.samples)) {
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
    if (!repeated && fitting > 1 && segments * static_cast<std::int64_t>(fitting) >= kParallelSegments &&
        pool.workers() > 1) {
        for (std::size_t i = 0; i < fitting; ++i) prepare(i);
        std::vector<std::optional<WelchSegmentSummer>> summers(pool.workers());
        pool.run(fitting, [&](std::size_t i, unsigned worker) { sum(i, summers[worker]); });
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
