/*
 * Runs the time-domain and band-power analyses over a long window by loading planned chunks of raw
 * samples and folding each into per-channel running state. Both drivers find the streamable
 * window, plan the chunks and return an empty optional if either step fails; errors while loading
 * are thrown. The first chunk fixes the channel list, kept as traces without samples, and later
 * chunks must match it because all running state is indexed by trace position. Chunks are loaded
 * one at a time in plan order, and only the arithmetic on their samples is shared among threads.
 */
#include "analysis/AnalysisStreamingDrivers.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "analysis/AnalysisDataSources.h"
#include "analysis/AnalysisSignalLoader.h"
#include "spectral/AnalysisSummaryTexts.h"
#include "spectral/SpectrumCore.h"
#include "analysis/TimeDomainMetrics.h"
#include "analysis/TimelineRunner.h"
#include "base/FramePool.h"
#include "base/Numbers.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::AnalysisStreaming {

// Guards against a load that rounded to a neighbouring sample or came back short, which would
// shift all later results. With a window starting at sample 1000, a chunk at offset 500 must begin
// at 1500. A trace without a first index is held to its rate and length alone.
void checkChunkGrid(const std::vector<SignalTrace>& traces, const SampleWindow& window, const Chunk& chunk) {
    const std::int64_t expected = chunk.range.size();
    for (const auto& trace : traces) {
        const auto count = static_cast<std::int64_t>(trace.samples.size());
        const bool firstOK =
            !trace.firstSampleIndex || *trace.firstSampleIndex == window.firstSampleIndex + chunk.range.lower;
        if (trace.sampleRate == window.sampleRate && count == expected && firstOK) continue;
        throw ScientificSignalError::invalidGrid("chunk at sample " + numbers::integer(chunk.range.lower) +
                                                 " of " + trace.label + " has " + numbers::integer(count) +
                                                 " samples, expected " + numbers::integer(expected));
    }
}

namespace {

// One chunk loaded, picked, grid-checked and converted.
struct LoadedChunk {
    std::vector<SignalTrace> traces;
    std::vector<std::string> warnings;
};

// Holds references to everything but the window, so the arguments must outlive the reader; the
// drivers keep it as a local beside them.
class ChunkReader {
public:
    ChunkReader(const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes,
                const std::optional<MontagePreset>& montage, const Recording& recording,
                const std::filesystem::path& fileURL, const std::set<std::int64_t>& selected,
                const FilterSettings& viewerFilter, const SampleWindow& window,
                const CancellationToken& cancel, const WaveformSampleSource& source)
        : header_(header),
          channelIndexes_(channelIndexes),
          montage_(montage),
          recording_(recording),
          fileURL_(fileURL),
          selected_(selected),
          viewerFilter_(viewerFilter),
          window_(window),
          cancel_(cancel),
          source_(source) {}

    LoadedChunk load(const Chunk& chunk) const {
        cancel_.throwIfCancelled();
        // The time comes from the absolute sample index for each chunk, not from adding up
        // durations, so rounding errors don't build up along the plan.
        const double start =
            static_cast<double>(window_.firstSampleIndex + chunk.range.lower) / window_.sampleRate;
        const double duration = static_cast<double>(chunk.range.size()) / window_.sampleRate;
        AnalysisSignalLoader::LoadedWindow loaded = AnalysisSignalLoader::loadWindow(
            recording_, fileURL_, header_, channelIndexes_, start, duration, montage_, viewerFilter_,
            AnalysisDataSourceSnapshot::raw(), nullptr, cancel_, source_);
        std::vector<SignalTrace> picked;
        for (auto& trace : loaded.traces)
            if (selected_.count(trace.channelIndex) != 0) picked.push_back(std::move(trace));
        // When none of the loaded traces is selected, all of them are analysed. Nothing has been
        // moved out of the loaded traces in that case, so they are still whole.
        if (picked.empty()) picked = std::move(loaded.traces);
        checkChunkGrid(picked, window_, chunk);
        // The loader gave the traces in microvolts, checked.
        return {std::move(picked), std::move(loaded.warnings)};
    }

private:
    const EDFHeader& header_;
    const std::vector<std::int64_t>& channelIndexes_;
    const std::optional<MontagePreset>& montage_;
    const Recording& recording_;
    const std::filesystem::path& fileURL_;
    const std::set<std::int64_t>& selected_;
    const FilterSettings& viewerFilter_;
    SampleWindow window_;
    const CancellationToken& cancel_;
    const WaveformSampleSource& source_;
};

// The most samples at `rate` that the window reader reads in one piece: a longer load is read in
// pieces and joined, one more copy of every sample.
std::int64_t readerPieceSamples(double rate) {
    constexpr double piece = WaveformWindowCache::longestCachedWindow;
    // The product may round up, so the division in the loop confirms that the length really stays
    // within the piece. The result is at least 1, so a plan can fail only because of the budget or
    // the windows, not because of this limit.
    auto samples = static_cast<std::int64_t>(std::floor(piece * rate));
    while (samples > 1 && static_cast<double>(samples) / rate > piece) --samples;
    return std::max<std::int64_t>(samples, 1);
}

// A chunk sample kept in memory between the passes.
constexpr std::int64_t kBytesPerHeldSample = 8;
// Below this many samples in all, one thread runs the channels faster than several share them.
constexpr std::size_t kParallelSamples = 1 << 16;

// Calls task(i) for every one of `channels` channels, which hold `samples` samples in all, each
// channel on one of the shared helper threads when they are many: each channel's sums still run
// over its samples in order.
template <class Task>
void forEachChannel(std::size_t channels, std::size_t samples, const Task& task) {
    if (channels > 1 && samples >= kParallelSamples) {
        FramePool::shared().run(channels, [&](std::size_t i, unsigned) { task(i); });
        return;
    }
    for (std::size_t i = 0; i < channels; ++i) task(i);
}

std::size_t sampleTotal(const std::vector<SignalTrace>& traces) {
    std::size_t samples = 0;
    for (const SignalTrace& trace : traces) samples += trace.samples.size();
    return samples;
}

}  // namespace

// Takes two passes: the first gathers each channel's moments over the whole window, the second
// gathers deviations, which can't start until those moments are complete. Both passes visit the
// samples in plan order.
std::optional<Result<TimeDomainAnalysis>> streamTimeDomain(
    const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes, double start, double duration,
    const std::optional<MontagePreset>& montage, std::int64_t budgetBytes, const Recording& recording,
    const std::filesystem::path& fileURL, const std::set<std::int64_t>& selectedChannelIndexes,
    const FilterSettings& viewerFilter, const CancellationToken& cancel, const WaveformSampleSource& source) {
    namespace td = TimeDomainMetrics;
    const std::optional<SampleWindow> window = streamableWindow(header, channelIndexes, start, duration);
    if (!window) return std::nullopt;
    // When the window's samples take at most half the budget, the chunks of the first pass are kept
    // for the second, and the rest of the budget sizes the chunks; else the second pass reads them
    // again.
    const auto channelCount = static_cast<std::int64_t>(channelIndexes.size());
    // Computed in double so that a very long window can't overflow the product. It counts all
    // requested channels, including those that may yield no trace.
    const double windowBytes = static_cast<double>(kBytesPerHeldSample) *
                               static_cast<double>(window->sampleCount) * static_cast<double>(channelCount);
    const bool keep = windowBytes <= static_cast<double>(budgetBytes) / 2;
    // With 20 channels of 500000 samples, 80000000 of 201326592 bytes go to the kept samples and
    // 121326592 are left, which allows chunks of 113743 samples per channel.
    const std::int64_t chunkBudget =
        keep ? budgetBytes - static_cast<std::int64_t>(windowBytes) : budgetBytes;
    const std::optional<std::vector<Chunk>> plan =
        planChunks(window->sampleCount, {}, 0,
                   std::min(maximumChunkSamples(channelCount, montage, chunkBudget),
                            readerPieceSamples(window->sampleRate)));
    if (!plan) return std::nullopt;

    const ChunkReader reader(header, channelIndexes, montage, recording, fileURL, selectedChannelIndexes,
                             viewerFilter, *window, cancel, source);
    std::vector<SignalTrace> reference;
    std::vector<std::string> firstWarnings;
    std::vector<td::Moments> moments;
    std::vector<LoadedChunk> kept;
    for (std::size_t c = 0; c < plan->size(); ++c) {
        LoadedChunk chunk = reader.load((*plan)[c]);
        // The reference must exist before the channel check below. Only the first chunk's load
        // warnings are reported; those of later chunks are dropped.
        if (c == 0) {
            firstWarnings = std::move(chunk.warnings);
            reference = tracesWithoutSamples(chunk.traces);
            moments.assign(chunk.traces.size(), td::Moments{});
        }
        checkChunkChannels(chunk.traces, reference);
        forEachChannel(chunk.traces.size(), sampleTotal(chunk.traces),
                       [&](std::size_t i) { moments[i].add(chunk.traces[i].samples); });
        // The chunk is moved away here, so this has to follow the moments step that reads its
        // samples.
        if (keep) kept.push_back(std::move(chunk));
    }

    std::vector<std::optional<td::Deviations>> deviations;
    bool anyDeviations = false;
    for (const auto& m : moments) {
        // A channel whose moments give no starting point keeps an empty entry, which holds the
        // positions in line with `reference`. If no channel has one, the second pass is skipped
        // altogether.
        deviations.push_back(td::Deviations::start(m));
        anyDeviations = anyDeviations || deviations.back().has_value();
    }
    if (anyDeviations && keep) {
        // The reader checks for cancellation on each load, but this branch loads nothing, so it
        // checks for itself.
        cancel.throwIfCancelled();
        std::size_t samples = 0;
        for (const LoadedChunk& chunk : kept) samples += sampleTotal(chunk.traces);
        // Each task walks all the kept chunks for one channel, so that channel's sums stay in
        // sample order whatever the threads do.
        forEachChannel(reference.size(), samples, [&](std::size_t i) {
            if (!deviations[i]) return;
            for (const LoadedChunk& chunk : kept) deviations[i]->add(chunk.traces[i].samples);
        });
    } else if (anyDeviations) {
        for (const Chunk& planned : *plan) {
            LoadedChunk chunk = reader.load(planned);
            // The second load is checked again, because the deviations are matched to traces by
            // position alone.
            checkChunkChannels(chunk.traces, reference);
            forEachChannel(chunk.traces.size(), sampleTotal(chunk.traces), [&](std::size_t i) {
                if (deviations[i]) deviations[i]->add(chunk.traces[i].samples);
            });
        }
    }
    // Frees the kept samples before the results are built.
    kept = {};
    cancel.throwIfCancelled();

    TimeDomainAnalysis analysis;
    if (reference.empty()) analysis.warnings.emplace_back(td::kNoSamplesWarning);
    for (std::size_t i = 0; i < reference.size(); ++i) {
        // Metrics are computed from the sampleless reference trace, the window's total length and
        // the two sets of sums.
        td::ChannelOutcome outcome =
            td::metrics(reference[i], window->sampleCount, moments[i], deviations[i]);
        for (const auto& w : outcome.warnings) analysis.warnings.push_back(reference[i].label + ": " + w);
        // A channel without metrics is left out of the results, though its warnings and its label
        // in the parameters remain.
        if (outcome.metrics) analysis.channelResults.push_back(std::move(*outcome.metrics));
    }
    analysis.id = Uuid::random();
    analysis.recordingId = recording.id;
    analysis.anonymizedRecordingId = recording.anonymizedRecordingId;
    analysis.computedAt = Timestamp::now();
    analysis.parameters.recordingLabel = recordingAnalysisLabel(recording);
    for (const auto& trace : reference) analysis.parameters.selectedChannelLabels.push_back(trace.label);
    // These are the times asked for, not the streamed window, which may be shorter where the
    // recording ends.
    analysis.parameters.startTime = start;
    analysis.parameters.duration = duration;
    analysis.parameters.sampleRateSummary = traceSampleRateSummaryText(reference);
    analysis.parameters.montageReferenceState = montageReferenceStateText(recording, montage);
    analysis.parameters.filterDownsampleState =
        AnalysisSignalLoader::passThroughFilter().provenanceDescription();
    analysis.parameters.dataSource = AnalysisDataSourceSnapshot::raw();
    analysis.disclaimer = std::string(td::kDisclaimer);
    // The load warnings travel beside the analysis, not inside its own list. The count is that of
    // planned chunks, so a second pass over the file doesn't raise it.
    return Result<TimeDomainAnalysis>{std::move(analysis), std::move(firstWarnings),
                                      static_cast<std::int64_t>(plan->size())};
}

// Computes the bins of the whole window first, then streams chunks that each hold complete bins,
// so no bin has to be stitched together from two loads. One pass is enough, as each bin depends on
// its own samples only.
std::optional<Result<BandPowerTimelineAnalysis>> streamBandPowerTimeline(
    const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes, double start, double duration,
    std::int64_t targetBinCount, PowerSpectrumOverlapOption overlap,
    const std::optional<MontagePreset>& montage, std::int64_t budgetBytes, const Recording& recording,
    const std::filesystem::path& fileURL, const std::set<std::int64_t>& selectedChannelIndexes,
    const FilterSettings& viewerFilter, const CancellationToken& cancel, const WaveformSampleSource& source) {
    namespace tl = TimelineRunner;
    const std::optional<SampleWindow> window = streamableWindow(header, channelIndexes, start, duration);
    if (!window) return std::nullopt;
    const tl::BinPlan bins =
        tl::planBins(window->sampleRate, duration, targetBinCount, window->sampleCount, overlap);
    // No chunk is longer than the reader's piece, unless a bin is: a longer one would be read in
    // pieces and joined.
    const std::int64_t budgetChunk =
        maximumChunkSamples(static_cast<std::int64_t>(channelIndexes.size()), montage, budgetBytes);
    const std::int64_t piece = readerPieceSamples(window->sampleRate);
    // A bin longer than the budget's chunk makes the planner return none, and the request is then
    // not streamed.
    const std::optional<std::vector<Chunk>> plan =
        planChunks(window->sampleCount, bins.starts, bins.segmentLength,
                   bins.segmentLength <= piece ? std::min(budgetChunk, piece) : budgetChunk);
    if (!plan) return std::nullopt;

    const FilterSettings& passThrough = AnalysisSignalLoader::passThroughFilter();
    const AnalysisDataSourceSnapshot& raw = AnalysisDataSourceSnapshot::raw();
    const ChunkReader reader(header, channelIndexes, montage, recording, fileURL, selectedChannelIndexes,
                             viewerFilter, *window, cancel, source);
    std::vector<SignalTrace> reference;
    std::vector<std::string> firstWarnings;
    std::vector<tl::ChannelAccumulator> accumulators;
    std::vector<tl::ChannelAccumulator> pieces;  // kept across chunks with their Welch state
    for (std::size_t c = 0; c < plan->size(); ++c) {
        const Chunk& chunk = (*plan)[c];
        LoadedChunk loaded = reader.load(chunk);
        if (c == 0) {
            firstWarnings = std::move(loaded.warnings);
            reference = tracesWithoutSamples(loaded.traces);
            accumulators.resize(reference.size());
            for (std::size_t i = 0; i < reference.size(); ++i) accumulators[i].trace = reference[i];
        }
        checkChunkChannels(loaded.traces, reference);
        // The loader refuses a chunk with a sample that is not finite, so every bin is known
        // finite. The segments of the previous chunk are forgotten: these samples are another
        // load's.
        for (tl::ChannelAccumulator& acc : accumulators) tl::forgetSegments(acc);
        // Each channel's bins of the chunk are split into `parts` runs of consecutive bins, enough
        // runs to keep every worker busy: the first goes into the channel's accumulator, each later
        // one into an accumulator of its own that is appended after the others, in bin order.
        const std::size_t channels = loaded.traces.size();
        const auto binCount = static_cast<std::size_t>(chunk.units.upper - chunk.units.lower);
        const std::size_t workers = FramePool::shared().workers();
        // Aims for about three tasks per worker: 8 workers and 5 channels give (24 + 4) / 5 = 5
        // parts, or 25 tasks. The upper bound avoids parts without bins, and the first case avoids
        // dividing by zero channels.
        const std::size_t parts = channels == 0
                                      ? 1
                                      : std::clamp<std::size_t>((3 * workers + channels - 1) / channels, 1,
                                                                std::max<std::size_t>(binCount, 1));
        pieces.resize(channels * (parts - 1));
        // These accumulators are carried over from the previous chunk, so they are reset before
        // use. Each channel owns parts - 1 neighbours in the list, which makes k / (parts - 1) its
        // channel. With a single part the list is empty and that division isn't reached.
        for (std::size_t k = 0; k < pieces.size(); ++k) tl::resetBins(pieces[k], reference[k / (parts - 1)]);
        FramePool::shared().run(channels * parts, [&](std::size_t task, unsigned) {
            const std::size_t i = task / parts;
            const std::size_t part = task % parts;
            // With 5 parts, part 3 of channel 2 goes to pieces[2 * 4 + 2], index 10, and 10 / 4
            // leads back to channel 2. No two tasks share an accumulator, so no lock is needed.
            tl::ChannelAccumulator& target = part == 0 ? accumulators[i] : pieces[i * (parts - 1) + part - 1];
            const std::vector<double>& x = loaded.traces[i].samples;
            // One part's end uses the same formula as the next part's start, so bins are neither
            // skipped nor repeated: 10 bins in 4 parts split at 0, 2, 5, 7 and 10.
            const auto first = chunk.units.lower + static_cast<std::int64_t>(binCount * part / parts);
            const auto end = chunk.units.lower + static_cast<std::int64_t>(binCount * (part + 1) / parts);
            for (std::int64_t j = first; j < end; ++j) {
                // Stops quietly instead of throwing on a worker thread. The bins are then
                // incomplete, and the cancellation checks in the next load or after the loop keep
                // them from being finished.
                if (cancel.isCancelled()) break;
                const std::int64_t s = bins.starts[static_cast<std::size_t>(j)];
                // Bin starts count from the window's first sample, while the loaded samples begin
                // at the chunk's lower bound. The planner put the whole bin inside the chunk, so
                // the span stays within the samples.
                const auto offset = static_cast<std::size_t>(s - chunk.range.lower);
                tl::addBin(
                    target,
                    std::span<const double>(x).subspan(offset, static_cast<std::size_t>(bins.segmentLength)),
                    s, recording, montage, passThrough, overlap, raw, true);
            }
        });
        // Runs on one thread in rising k, so each channel's later parts follow its first part in
        // time order, and the next chunk's bins then follow them.
        for (std::size_t k = 0; k < pieces.size(); ++k)
            tl::appendBins(accumulators[k / (parts - 1)], pieces[k]);
    }
    // Needed before finishing, since a cancellation during the last chunk has no later load to
    // notice it.
    cancel.throwIfCancelled();

    std::vector<tl::ChannelFinish> finished;
    // Finishing consumes the accumulators. The order of `finished` is that of `reference`, and the
    // two are handed on together.
    for (auto& acc : accumulators)
        finished.push_back(tl::finishChannel(std::move(acc), window->sampleCount, bins, duration));
    std::vector<std::string> warnings;
    if (reference.empty()) warnings.emplace_back(TimeDomainMetrics::kNoSamplesWarning);
    BandPowerTimelineAnalysis analysis =
        tl::assemble(recording, reference, std::move(finished), std::move(warnings), montage, passThrough,
                     overlap, raw, start, duration);
    return Result<BandPowerTimelineAnalysis>{std::move(analysis), std::move(firstWarnings),
                                             static_cast<std::int64_t>(plan->size())};
}

}  // namespace nevo::AnalysisStreaming
