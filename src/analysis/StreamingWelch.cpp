#include "analysis/StreamingWelch.h"

#include <cmath>
#include <span>

#include "spectral/SpectrumCore.h"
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

void accumulateWelchChunk(const StreamingWelchPlan& plan, std::int64_t chunk,
                          const std::vector<SignalTrace>& traces,
                          std::map<std::string, StreamingWelchChannel>& welchChannels,
                          std::vector<std::string>& channelOrder, const CancellationToken& cancel) {
    const auto [begin, end] = plan.chunkRange(chunk);
    const std::int64_t expected = end - begin;
    const std::int64_t segments =
        std::min(plan.totalSegments() - chunk * plan.segmentsPerChunk, plan.segmentsPerChunk);
    const std::vector<double> window = hannWindow(plan.segmentLength);
    std::optional<WelchSegmentSummer> summer;
    for (const SignalTrace& trace : traces) {
        const auto count = static_cast<std::int64_t>(trace.samples.size());
        if (trace.sampleRate != plan.sampleRate || count != expected)
            throw ScientificSignalError::invalidGrid("chunk " + numbers::integer(chunk + 1) + " of " +
                                                     trace.label + " has " + numbers::integer(count) +
                                                     " samples, expected " + numbers::integer(expected));
        const std::string id = trace.id();
        auto found = welchChannels.find(id);
        StreamingWelchChannel entry;
        const bool isNew = found == welchChannels.end();
        // A new id is listed when its entry is stored, so a cancelled chunk leaves no id without one.
        const auto store = [&] {
            if (isNew) channelOrder.push_back(id);
            welchChannels[id] = std::move(entry);
        };
        if (isNew) {
            entry.trace = trace;
            entry.trace.samples.clear();
            entry.trace.samples.shrink_to_fit();
        } else {
            if (found->second.hasNonFiniteSamples) continue;
            entry = found->second;
        }
        bool finite = true;
        for (const double v : trace.samples) finite = finite && std::isfinite(v);
        if (!finite) {
            entry.hasNonFiniteSamples = true;
            store();
            continue;
        }
        if (segments > 0 && !summer) summer.emplace(window, plan.fftLength, plan.sampleRate);
        for (std::int64_t j = 0; j < segments; ++j) {
            if (cancel.isCancelled()) return;
            if (entry.sums.empty()) {
                entry.sums.assign(static_cast<std::size_t>(summer->binCount()), 0.0);
                entry.frequencies = summer->frequencies();
            }
            const std::span<const double> segment(trace.samples.data() + j * plan.hopSamples,
                                                  static_cast<std::size_t>(plan.segmentLength));
            summer->add(segment, entry.sums);
            ++entry.segments;
        }
        store();
    }
}

}  // namespace nevo
