/*
 * Turns a recording into a Recording Overview, either by reading it in chunks of whole windows or
 * from traces already in memory. Both paths settle on one sample rate, express the range as
 * stretches of sample numbers, let the plan place windows on those stretches and feed µV traces to
 * an accumulator that assembles the result. The streamed path reads one window before planning,
 * because the number of rows depends on the labels the loader returns. Every chunk read afterwards
 * has to match that first read in rate, sample position and channels.
 */
#include "analysis/overview/RecordingOverviewComputation.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisSignalLoader.h"
#include "analysis/AnalysisStreaming.h"
#include "analysis/overview/RecordingOverviewAccumulator.h"
#include "analysis/overview/RecordingOverviewPlan.h"
#include "analysis/overview/RecordingOverviewSummary.h"
#include "base/Numbers.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::RecordingOverviewComputation {

namespace {

// The set iterates in ascending order, so the text is stable: rates 512 and 256 are listed lower
// first, joined by " and ". An empty set gives an empty string.
std::string ratesText(const std::set<double>& rates) {
    std::string out;
    for (const double r : rates) {
        if (!out.empty()) out += " and ";
        out += compactDecimalText(r) + " Hz";
    }
    return out;
}

// One row per trace plus one per summary that the labels give rise to, so 20 traces with 3
// summaries make 23 rows. Both paths need this number before the plan can be made.
std::int64_t summarisedRowCount(const std::vector<SignalTrace>& traces) {
    std::vector<std::string> labels;
    for (const auto& t : traces) labels.push_back(t.label);
    return static_cast<std::int64_t>(labels.size() +
                                     RecordingOverviewSummarySpec::specs(labels).specs.size());
}

// Keeps the analysed traces of a read, converts them to µV and checks their grid.
std::vector<SignalTrace> keptTraces(std::vector<SignalTrace> traces, const std::set<std::int64_t>& analysed,
                                    double rate, std::int64_t expectedFirst, std::int64_t expectedCount) {
    std::vector<SignalTrace> kept;
    for (auto& t : traces)
        if (analysed.count(t.channelIndex) != 0) kept.push_back(std::move(t));
    // Reached with nothing kept only if no element was moved out above, so `traces` is still
    // intact here and can be taken whole.
    if (kept.empty()) kept = std::move(traces);
    kept = normalizeTracesToMicrovolts(kept);
    for (const auto& t : kept) {
        const auto count = static_cast<std::int64_t>(t.samples.size());
        // The rate is compared exactly, so it must be the very value taken from the header. A
        // trace without a first sample index passes on rate and count alone; one with an index
        // must also start at the expected sample. A single mismatch rejects the whole read.
        if (t.sampleRate == rate && count == expectedCount &&
            (!t.firstSampleIndex || *t.firstSampleIndex == expectedFirst))
            continue;
        throw ScientificSignalError::invalidGrid("the read at sample " + numbers::integer(expectedFirst) +
                                                 " of " + t.label + " has " + numbers::integer(count) +
                                                 " samples, expected " + numbers::integer(expectedCount));
    }
    return kept;
}

}  // namespace

// The samples of the first read serve only to check the grid and fix the rows; the chunk loop then
// reads the range again from its first window. Plan, memory check and accumulator have to come
// between the two, since each depends on the rows found by the first read.
AnalysisStreaming::Result<RecordingOverviewAnalysis> computeStreamed(
    const EDFHeader& header, const Recording& recording, const std::filesystem::path& fileURL,
    const StreamedRequest& request, const Progress& progress, const CancellationToken& cancel,
    const WaveformSampleSource& source) {
    // 1. Usable channels and their one rate.
    const std::set<std::int64_t> read(request.readChannelIndexes.begin(), request.readChannelIndexes.end());
    // These channels decide the sample rate and the samples per record. The reads further down
    // still pass the full list of requested channels to the loader.
    std::vector<const EDFChannel*> usable;
    for (const auto& c : header.channels)
        if (read.count(c.index) != 0 && !c.isAnnotationChannel && c.hasValidCalibration() &&
            !c.isTriggerStatusChannel.value_or(false) && microvoltScale(c.physicalDimension) &&
            c.samplesPerDataRecord > 0)
            usable.push_back(&c);
    if (usable.empty()) throw RecordingOverviewError::noChannels();
    std::set<double> rates;
    for (const auto* c : usable) rates.insert(c->sampleRate);
    // Every conversion between seconds and sample numbers below uses a single rate, so two rates,
    // or one that is not finite and positive, cannot go on.
    if (rates.size() != 1 || !std::isfinite(*rates.begin()) || !(*rates.begin() > 0))
        throw RecordingOverviewError::mixedSampleRates(ratesText(rates));
    const double rate = *rates.begin();

    // 2. The range clipped to the recording.
    if (!std::isfinite(request.startTime) || !std::isfinite(request.duration) || !(request.duration > 0))
        throw RecordingOverviewError::tooShort("Choose an Analysis Range longer than 0 seconds.");
    // The end is taken from the requested start, not the clipped one, so a negative start shortens
    // the range: start -5 s with duration 20 s leaves 0 to 15 s.
    const double s = std::max(request.startTime, 0.0);
    const double recordingEnd = recordingEndSeconds(header);
    const double clippedEnd = std::min(request.startTime + request.duration, recordingEnd);
    const double d = clippedEnd - s;
    // A start at or after the recording's end makes `d` zero or negative.
    if (!(d > 0)) throw RecordingOverviewError::tooShort("The Analysis Range is outside this recording.");

    // 3. Recorded segments and the stretches of samples inside the range, numbered as the reader
    // numbers them: from the segment's own start time, or from the file's first sample.
    const bool segmented = header.discontinuousSegments.has_value();
    std::vector<RecordedSegment> segments;
    if (segmented) {
        segments = *header.discontinuousSegments;
    } else if (header.numberOfDataRecords >= 1) {
        // Skipped records shorten the duration but not the record count: 100 records of 1 s with 2
        // skipped give a segment of 98 s that still counts 100 records. The overlap end computed
        // from the duration then sets the limit below.
        const auto skipped =
            static_cast<std::int64_t>(header.skippedRecords ? header.skippedRecords->size() : std::size_t{0});
        segments.push_back(
            {0, header.numberOfDataRecords, 0,
             header.durationOfDataRecord * static_cast<double>(header.numberOfDataRecords - skipped)});
    }
    // All usable channels share one rate and one data record duration, so the first one's count
    // holds for the others.
    const std::int64_t spr = usable.front()->samplesPerDataRecord;
    std::vector<RecordingOverviewStretch> stretches;
    for (const auto& seg : segments) {
        const double overlapStart = std::max(s, seg.startSeconds);
        const double overlapEnd = std::min(seg.startSeconds + seg.durationSeconds, s + d);
        // Segment and range must share more than a single point in time; ones that merely touch
        // are passed over.
        if (!(overlapStart < overlapEnd)) continue;
        const std::int64_t base =
            segmented ? static_cast<std::int64_t>(std::round(rate * seg.startSeconds)) : 0;
        // Both ends are clamped to the segment's own samples, so rounding cannot reach outside it.
        // At 256 Hz, a segment starting at 10 s with 5 records of 256 samples spans samples 2560
        // up to, but not including, 3840.
        const std::int64_t first = std::max(base, sampleCount(overlapStart, rate));
        const std::int64_t last = std::min(base + seg.recordCount * spr, sampleCount(overlapEnd, rate));
        // The end is also kept in seconds, so that the last read of a stretch can ask for exactly
        // this time instead of one recomputed from a sample number.
        if (first < last) stretches.push_back({first, last - first, overlapEnd});
    }
    if (stretches.empty())
        throw RecordingOverviewError::tooShort("The Analysis Range holds no recorded data.");

    // All reads go through here with the same channels, montage and filters; otherwise the rows
    // fixed by the first read would not fit the chunks.
    const auto load = [&](double start, double duration) {
        return AnalysisSignalLoader::loadWindow(recording, fileURL, header, request.readChannelIndexes, start,
                                                duration, request.montage, request.filterSettings,
                                                AnalysisDataSourceSnapshot::raw(), nullptr, cancel, source);
    };

    // 4. The first read covers one window of the first stretch and fixes the rows.
    const std::int64_t w = RecordingOverviewPlan::windowSamplesForSampleRate(rate);
    const RecordingOverviewStretch& firstStretch = stretches.front();
    // A stretch shorter than one window is read whole, and its end then comes from the stretch's
    // own end time.
    const std::int64_t firstCount = std::min(w, firstStretch.sampleCount);
    const double firstStart = static_cast<double>(firstStretch.firstSample) / rate;
    const double firstEnd = w < firstStretch.sampleCount
                                ? static_cast<double>(firstStretch.firstSample + w) / rate
                                : firstStretch.endTime;
    // The warnings of the finished analysis come from this read; those of the chunk reads are not
    // collected.
    AnalysisSignalLoader::LoadedWindow firstRead = load(firstStart, firstEnd - firstStart);
    const std::vector<SignalTrace> analysed =
        tracesWithoutSamples(keptTraces(std::move(firstRead.traces), request.analysedChannelIndexes, rate,
                                        firstStretch.firstSample, firstCount));

    // 5. Plan, memory, accumulator.
    const std::int64_t rows = summarisedRowCount(analysed);
    RecordingOverviewPlan plan = RecordingOverviewPlan::make(stretches, rows, kRecordingOverviewColumnCap,
                                                             kRecordingOverviewValueLimit, rate, s, d,
                                                             request.lowFrequencyHz, request.highFrequencyHz);
    // The result grid is charged at 16 bytes per row, column and frequency bin: 20 rows, 1000
    // columns and 60 bins take 19,200,000 bytes. It comes off the budget first, and the chunks get
    // what remains.
    const std::int64_t gridBytes = 16 * rows * plan.columnCount * plan.binCount();
    const auto readCount = static_cast<std::int64_t>(request.readChannelIndexes.size());
    const std::int64_t largestChunk = AnalysisStreaming::maximumChunkSamples(
        readCount, request.montage, request.memoryBudgetBytes - gridBytes);
    // Windows are not split between chunks, so a chunk must hold at least one. The error states
    // the smallest amount that would do, the grid plus one window of every read channel, next to
    // the budget.
    if (largestChunk < w)
        throw ScientificSignalError::resourceLimit(
            gridBytes + w * std::max<std::int64_t>(readCount, 1) * AnalysisStreaming::kBytesPerStreamedSample,
            request.memoryBudgetBytes);
    RecordingOverviewAccumulator accumulator(plan, analysed);
    const std::int64_t total = plan.windowCount();
    if (progress) progress(0, total);

    // 6. Chunks of whole windows, stretch by stretch.
    std::int64_t chunkCount = 0;
    for (std::size_t p = 0; p < plan.pieces.size(); ++p) {
        const RecordingOverviewPlan::Piece& piece = plan.pieces[p];
        // Besides saving a read, this guards the call to `back()` below, which needs a non-empty
        // list.
        if (piece.windowStarts.empty()) continue;
        // The planned extent ends with the last window, not with the piece. Window starts 0, 128
        // and 256 with 256-sample windows end at 512, so in a piece of 600 samples the last 88 are
        // never read.
        const auto chunks =
            AnalysisStreaming::planChunks(piece.windowStarts.back() + w, piece.windowStarts, w, largestChunk);
        if (!chunks || chunks->empty())
            throw ScientificSignalError::invalidGrid("the windows of stretch " +
                                                     numbers::integer(static_cast<std::int64_t>(p + 1)) +
                                                     " do not fit the chunk plan");
        for (const auto& chunk : *chunks) {
            // A chunk that completes no window has nothing to accumulate.
            if (chunk.units.size() <= 0) continue;
            cancel.throwIfCancelled();
            // Chunk ranges count from the start of the piece; adding its first sample gives the
            // reader's numbering.
            const std::int64_t first = piece.firstSample + chunk.range.lower;
            const double start = static_cast<double>(first) / rate;
            // A chunk that reaches the end of its piece uses the recorded end time; the others
            // derive theirs from the sample number.
            const double end = chunk.range.upper == piece.sampleCount
                                   ? piece.endTime
                                   : static_cast<double>(piece.firstSample + chunk.range.upper) / rate;
            std::vector<SignalTrace> traces =
                keptTraces(load(start, end - start).traces, request.analysedChannelIndexes, rate, first,
                           chunk.range.size());
            // Results from different chunks are added into the same rows, so the channels must
            // match those the accumulator was built with.
            AnalysisStreaming::checkChunkChannels(traces, accumulator.traces());
            // The unit bounds select windows of this piece, and the range's lower end tells where
            // the traces begin in it: with a lower end of 1024, a window starting at 1280 begins
            // at sample 256 of the traces.
            accumulator.accumulate(traces, piece, chunk.units.lower, chunk.units.upper, chunk.range.lower,
                                   cancel);
            // Releases the chunk's samples before the progress callback runs.
            traces = {};
            if (progress) progress(accumulator.completedWindows(), total);
            ++chunkCount;
        }
    }

    cancel.throwIfCancelled();
    // Must stay ahead of the return statement, which moves the warnings out of `firstRead`.
    RecordingOverviewAnalysis analysis =
        accumulator.makeAnalysis(recording, accumulator.traces(), request.montage,
                                 AnalysisDataSourceSnapshot::raw(), firstRead.warnings, chunkCount);
    return {std::move(analysis), std::move(firstRead.warnings), chunkCount};
}

// Handles the input as one stretch and one chunk, with the same plan and accumulator as the
// streamed path but no memory budget, since the samples are already held.
RecordingOverviewAnalysis computeLoaded(const Recording& recording, const std::vector<SignalTrace>& input,
                                        const std::optional<MontagePreset>& montage,
                                        const AnalysisDataSourceSnapshot& dataSource,
                                        const std::vector<std::string>& warnings, double startTime,
                                        double duration, double lowFrequencyHz, double highFrequencyHz,
                                        const CancellationToken& cancel) {
    const std::vector<SignalTrace> traces = normalizeTracesToMicrovolts(input);
    if (traces.empty()) throw RecordingOverviewError::noChannels();
    std::set<double> rates;
    for (const auto& t : traces) rates.insert(t.sampleRate);
    if (rates.size() != 1) throw RecordingOverviewError::mixedSampleRates(ratesText(rates));
    const double rate = *rates.begin();
    // The windows are laid out once, on the first trace, and applied to all of them, so the
    // lengths must be equal. A trace in several pieces would let a window reach across a gap; one
    // without piece information counts as continuous.
    for (const auto& t : traces)
        if (t.samples.size() != traces.front().samples.size() || (t.pieces && t.pieces->size() > 1))
            throw ScientificSignalError::invalidGrid("the outputs differ in length");

    const SignalTrace& lead = traces.front();
    // A rate the plan refuses below has no sample numbering; the plan's own check speaks first.
    const std::int64_t firstSample =
        lead.firstSampleIndex ? *lead.firstSampleIndex
                              : (std::isfinite(rate) && rate > 0 ? sampleCount(lead.startTime, rate) : 0);
    // The sample count comes from the data, while the end time comes from the requested range.
    const std::vector<RecordingOverviewStretch> stretches{
        {firstSample, static_cast<std::int64_t>(lead.samples.size()), startTime + duration}};
    RecordingOverviewPlan plan = RecordingOverviewPlan::make(
        stretches, summarisedRowCount(traces), kRecordingOverviewColumnCap, kRecordingOverviewValueLimit,
        rate, startTime, duration, lowFrequencyHz, highFrequencyHz);
    RecordingOverviewAccumulator accumulator(plan, traces);
    const RecordingOverviewPlan::Piece& piece = accumulator.plan().pieces.front();
    // Without a window the accumulation is skipped, and the analysis is still assembled from the
    // empty accumulator.
    if (!piece.windowStarts.empty()) {
        AnalysisStreaming::checkChunkChannels(traces, accumulator.traces());
        accumulator.accumulate(traces, piece, 0, static_cast<std::int64_t>(piece.windowStarts.size()), 0,
                               cancel);
    }
    return accumulator.makeAnalysis(recording, traces, montage, dataSource, warnings, 1);
}

}  // namespace nevo::RecordingOverviewComputation
