#include "analysis/PowerSpectrumStreaming.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "analysis/AnalysisDataSources.h"
#include "analysis/AnalysisSignalLoader.h"
#include "analysis/PowerSpectrumRunner.h"
#include "base/FramePool.h"
#include "base/Numbers.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::PowerSpectrumStreaming {

namespace {

// A chunk's samples per channel above which it is read and summed in pieces.
constexpr std::int64_t kPieceSamplesPerChannel = std::int64_t{1} << 15;

// Sample positions up to 2^62: far beyond any recording, and the products that give them stay
// exact enough for sampleCount.
constexpr double kLargestSamplePosition = 4611686018427387904.0;

// The traces of the analysed channels, or all of them when none is analysed.
std::vector<SignalTrace> analysedTraces(std::vector<SignalTrace>&& loaded,
                                        const std::set<std::int64_t>& analysed) {
    std::vector<SignalTrace> picked;
    for (SignalTrace& trace : loaded)
        if (analysed.count(trace.channelIndex) != 0) picked.push_back(std::move(trace));
    if (picked.empty()) {
        // Nothing was moved out: every trace is still whole.
        return std::move(loaded);
    }
    return picked;
}

// The one sample rate of the requested voltage channels; none unless there is exactly one and it
// is finite and above 0.
std::optional<double> sharedRate(const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes) {
    std::optional<double> rate;
    for (const EDFChannel& channel : header.channels) {
        if (std::find(channelIndexes.begin(), channelIndexes.end(), channel.index) == channelIndexes.end())
            continue;
        if (!isReadableAnalysisChannel(channel) || isUnitExcludedChannel(channel)) continue;
        if (rate && *rate != channel.sampleRate) return std::nullopt;  // NaN rates differ too
        rate = channel.sampleRate;
    }
    if (!rate || !(*rate > 0) || !std::isfinite(*rate)) return std::nullopt;
    return rate;
}

double recordedEnd(const EDFHeader& header) {
    if (header.numberOfDataRecords < 1) return 0;
    if (header.discontinuousSegments && !header.discontinuousSegments->empty()) {
        const RecordedSegment& last = header.discontinuousSegments->back();
        return last.startSeconds + last.durationSeconds;
    }
    return static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
}

}  // namespace

std::optional<Result> compute(const Recording& recording, const std::filesystem::path& fileURL,
                              const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes,
                              const std::set<std::int64_t>& analyzedChannelIndexes, double start,
                              double duration, const std::optional<MontagePreset>& montage,
                              const FilterSettings& filterSettings, PowerSpectrumOverlapOption overlap,
                              PowerSpectrumSegmentStrategy segmentStrategy, std::int64_t memoryBudgetBytes,
                              const CancellationToken& cancel, const WaveformSampleSource& source) {
    // Preparation: nothing is read before the plan stands.
    header.requireContinuousRange(start, start + duration);
    const std::optional<double> rate = sharedRate(header, channelIndexes);
    if (!rate) return std::nullopt;
    const double fs = *rate;
    const double end = recordedEnd(header);
    const double s0 = start >= 0 ? start : 0.0;  // a NaN start counts as 0
    const double requestedEnd = start + duration;
    const double s1 = requestedEnd < end ? requestedEnd : end;  // a NaN end is the recorded end
    if (!(s0 < s1)) return std::nullopt;
    // A window whose sample positions no integer holds cannot be streamed (nor read).
    if (!(s1 * fs <= kLargestSamplePosition)) return std::nullopt;
    const std::int64_t first = sampleCount(s0, fs);
    const std::int64_t samples = sampleCount(s1, fs) - first;
    if (samples < 1) return std::nullopt;
    std::int64_t channels = static_cast<std::int64_t>(channelIndexes.size());
    if (montage && montage->mode == MontageMode::bipolar)
        channels = std::max(channels, static_cast<std::int64_t>(montage->bipolarPairs.size()));
    std::optional<StreamingWelchPlan> plan = makeStreamingWelchPlan(
        fs, samples, std::max<std::int64_t>(channels, 1), memoryBudgetBytes, overlap, segmentStrategy);
    if (!plan) return std::nullopt;
    // The chunks the budget allows, which the result reports; a long one is read and summed in pieces
    // of whole segments small enough to stay in the processors' caches between the read and the
    // sums (the sums add the same segments in the same order whatever the pieces).
    const std::int64_t budgetChunks = plan->chunkCount();
    StreamingWelchPlan pieces = *plan;
    pieces.segmentsPerChunk = std::min(
        plan->segmentsPerChunk,
        std::max<std::int64_t>(1, (kPieceSamplesPerChannel - plan->segmentLength) / plan->hopSamples + 1));
    plan = pieces;
    const std::int64_t chunkCount = plan->chunkCount();

    const auto load = [&](std::int64_t from, std::int64_t count) {
        return AnalysisSignalLoader::loadWindow(recording, fileURL, header, channelIndexes,
                                                static_cast<double>(first + from) / fs,
                                                static_cast<double>(count) / fs, montage, filterSettings,
                                                AnalysisDataSourceSnapshot::raw(), nullptr, cancel, source);
    };

    std::map<std::string, StreamingWelchChannel> welchChannels;
    std::vector<std::string> channelOrder;
    std::vector<std::string> warnings;
    cancel.throwIfCancelled();
    // Each chunk after the first is read on this thread while the helpers transform the one before
    // it (the helpers that run out of channels to transform join its read, decoding and check), so
    // reading and transforming overlap; the reads still come one after the other, in order, and a
    // chunk's failure is reported before the read after it.
    std::optional<AnalysisSignalLoader::LoadedWindow> next;
    std::exception_ptr nextFailure;
    bool nextRead = false;
    const auto readChunk = [&](std::int64_t k) {
        nextRead = true;
        try {
            const auto [a, b] = plan->chunkRange(k);
            next = load(a, b - a);
        } catch (...) {
            nextFailure = std::current_exception();
        }
    };
    readChunk(0);
    for (std::int64_t k = 0; k < chunkCount; ++k) {
        if (nextFailure) std::rethrow_exception(nextFailure);
        AnalysisSignalLoader::LoadedWindow loaded = std::move(*next);
        next.reset();
        nextRead = false;
        if (k == 0) warnings = std::move(loaded.warnings);
        const std::vector<SignalTrace> traces =
            analysedTraces(std::move(loaded.traces), analyzedChannelIndexes);
        const bool more = k + 1 < chunkCount;
        // The raw loader converts every sample to microvolts after the montage and refuses a
        // window holding one that is not finite: the sums need not look again.
        accumulateWelchChunk(*plan, k, traces, welchChannels, channelOrder, cancel, true,
                             more ? std::function<void()>([&] {
                                 const FramePool::SharedInnerRuns shared(FramePool::shared());
                                 if (!cancel.isCancelled()) readChunk(k + 1);
                             })
                                  : std::function<void()>());
        if (more) {
            cancel.throwIfCancelled();
            if (!nextRead) readChunk(k + 1);
        }
    }
    const std::int64_t covered = plan->chunkRange(chunkCount - 1).second;
    cancel.throwIfCancelled();

    // The samples after the last segment belong to no segment; they are read to check that the
    // window holds them, as the whole window would.
    if (covered < samples) {
        const std::int64_t tail = samples - covered;
        const std::vector<SignalTrace> traces =
            analysedTraces(load(covered, tail).traces, analyzedChannelIndexes);
        for (const SignalTrace& trace : traces) {
            const auto count = static_cast<std::int64_t>(trace.samples.size());
            if (count != tail)
                throw ScientificSignalError::invalidGrid("the last " + numbers::integer(tail) +
                                                         " samples of " + trace.label + " have " +
                                                         numbers::integer(count) + " samples");
        }
        cancel.throwIfCancelled();
    }

    std::vector<StreamingWelchChannel> ordered;
    ordered.reserve(channelOrder.size());
    for (const std::string& id : channelOrder) ordered.push_back(std::move(welchChannels.at(id)));
    Result result;
    result.analysis = PowerSpectrumRunner::fromStreamedWelchSums(
        recording, *plan, ordered, montage, AnalysisSignalLoader::passThroughFilter(), overlap,
        segmentStrategy, AnalysisDataSourceSnapshot::raw(), start, duration);
    result.warnings = std::move(warnings);
    result.chunkCount = budgetChunks;
    for (StreamingWelchChannel& channel : ordered) result.traces.push_back(std::move(channel.trace));
    result.samplesPerChannel = samples;
    return result;
}

WindowResult computeWindow(const Recording& recording, const std::filesystem::path& fileURL,
                           const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes,
                           const std::set<std::int64_t>& analyzedChannelIndexes, double start,
                           double duration, const std::optional<MontagePreset>& montage,
                           const FilterSettings& filterSettings, PowerSpectrumAlgorithm algorithm,
                           PowerSpectrumOverlapOption overlap, PowerSpectrumSegmentStrategy segmentStrategy,
                           const AnalysisDataSourceSnapshot& dataSource,
                           const PreprocessingRun* preprocessingRun, const CancellationToken& cancel,
                           const WaveformSampleSource& source) {
    AnalysisSignalLoader::LoadedWindow loaded;
    try {
        loaded = AnalysisSignalLoader::loadWindow(recording, fileURL, header, channelIndexes, start, duration,
                                                  montage, filterSettings, dataSource, preprocessingRun,
                                                  cancel, source);
    } catch (const ScientificSignalError& e) {
        if (e.code() != ScientificSignalError::Code::resourceLimit ||
            dataSource.kind != AnalysisDataSourceKind::raw || algorithm != PowerSpectrumAlgorithm::welch)
            throw;
        std::optional<Result> streamed = compute(
            recording, fileURL, header, channelIndexes, analyzedChannelIndexes, start, duration, montage,
            filterSettings, overlap, segmentStrategy, kStreamingWelchMemoryBudgetBytes, cancel, source);
        if (!streamed) throw;
        return {std::move(streamed->analysis), std::move(streamed->warnings), true, streamed->chunkCount};
    }
    const std::vector<SignalTrace> traces = analysedTraces(std::move(loaded.traces), analyzedChannelIndexes);
    PowerSpectrumAnalysis analysis = PowerSpectrumRunner::compute(
        recording, traces, montage, loaded.effectiveFilterSettings, algorithm, overlap, segmentStrategy,
        loaded.dataSource, start, duration, {}, cancel);
    cancel.throwIfCancelled();
    return {std::move(analysis), std::move(loaded.warnings), false, 0};
}

}  // namespace nevo::PowerSpectrumStreaming
