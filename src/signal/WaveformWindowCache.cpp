/*
 * Loads the traces of a time window and keeps recent short windows for reuse. loadViewerWindow
 * splits a request at recording gaps, sends the pieces through loadWindow and joins the results.
 * loadWindow checks range and memory need first, then looks for a stored window under the
 * request's key, and on a miss reads one with readWaveformWindow, which applies the montage before
 * the display filter. Windows over longestCachedWindow are read in chunks and not stored. The
 * mutex covers the stored windows and their order but not the reading, so two threads missing the
 * same key may both read it.
 */
#include "signal/WaveformWindowCache.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "base/FramePool.h"
#include "model/edf/RecordingTimeline.h"
#include "signal/DisplayFilter.h"
#include "signal/Montage.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

namespace {

constexpr double chunkSeconds = 300;
constexpr double lastChunkSlack = 0.1;
constexpr double chunkRateTolerance = 1e-6;
// In seconds: a chunk must begin where the samples before it end, or joining them would shift
// later samples in time.
constexpr double chunkOriginTolerance = 1e-9;
constexpr double bytesPerEstimatedSample = 48;
constexpr double bytesPerKeptSample = 8;
// Length of the short read at a segment's end that supplies the rows of a window lying in a gap.
constexpr double prefetchTailSeconds = 0.5;
// The largest sample estimate whose working memory (48 bytes each) fits a signed 64-bit integer.
constexpr double largestEstimate = 1.9215358410114115e17;
// Below this many samples one thread filters a window faster than several can share it.
constexpr std::size_t parallelFilterSamples = 1 << 16;

// Twenty characters hold the longest 64-bit value, sign included, so the conversion cannot run out
// of buffer and its error code is not checked.
void appendDecimal(std::string& out, std::uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendDecimal(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The exact bit pattern goes into the key, so two times that differ only in the last digit cannot
// collide through rounding.
void appendBits(std::string& out, double value) {
    appendDecimal(out, std::bit_cast<std::uint64_t>(value));
}

// Counts sample data only; labels and unused vector capacity are left out of the cache's byte
// total.
std::int64_t sampleBytes(const std::vector<SignalTrace>& traces) {
    std::int64_t bytes = 0;
    for (const SignalTrace& trace : traces) bytes += 8 * static_cast<std::int64_t>(trace.samples.size());
    return bytes;
}

// Appends one montaged chunk to the window read so far.
// Appends a chunk's samples to the window's traces; the first chunk becomes the window, its
// traces given room for `expectedSeconds` of samples so that later chunks are copied once.
void appendChunk(std::vector<SignalTrace>& window, std::vector<SignalTrace>&& chunk, bool first,
                 double expectedSeconds) {
    // The traces' copies are shared out among the frame pool's threads, each trace copied whole.
    const auto eachTrace = [](std::size_t count, const auto& copy) {
        if (count > 1)
            FramePool::shared().run(count, [&](std::size_t i, unsigned) { copy(i); });
        else if (count == 1)
            copy(0);
    };
    if (first) {
        window = std::move(chunk);
        // The room is taken here, on the calling thread (the helper threads' heaps would keep what
        // they gave out); only the copies into it are shared out.
        std::vector<std::vector<double>> rooms(window.size());
        for (std::size_t i = 0; i < window.size(); ++i) {
            // Two samples of spare room: 900 s at 256 Hz reserves 230402 values, enough for the
            // later chunks to be appended without reallocating.
            const double expected = std::ceil(expectedSeconds * window[i].sampleRate) + 2;
            // A NaN or huge product fails this test, which keeps the cast in range; the trace then
            // simply grows as chunks arrive.
            if (expected > static_cast<double>(window[i].samples.size()) && expected < 1e12)
                rooms[i].reserve(static_cast<std::size_t>(expected));
        }
        eachTrace(window.size(), [&](std::size_t i) {
            // No capacity means no room was reserved above, so the trace keeps its own buffer.
            if (rooms[i].capacity() == 0) return;
            std::vector<double>& samples = window[i].samples;
            rooms[i].insert(rooms[i].end(), samples.begin(), samples.end());
            // The old buffer moves into rooms and is freed on the calling thread when that vector
            // goes out of scope.
            samples.swap(rooms[i]);
        });
        return;
    }
    if (chunk.size() != window.size()) throw ImportError(ImportError::Code::signalReadFailed);
    // Every trace is checked before one is extended, so a mismatch throws with the window's
    // samples unchanged.
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        const SignalTrace& next = chunk[i];
        const SignalTrace& so_far = window[i];
        if (next.channelIndex != so_far.channelIndex || next.label != so_far.label ||
            !(std::fabs(next.sampleRate - so_far.sampleRate) <= chunkRateTolerance))
            throw ImportError(ImportError::Code::signalReadFailed);
        // A trace starting at 0 s with 76800 samples at 256 Hz expects its next chunk at 300 s.
        // The negated comparison below also refuses a NaN start.
        const double expected =
            so_far.startTime + static_cast<double>(so_far.samples.size()) / so_far.sampleRate;
        if (!(std::fabs(next.startTime - expected) <= chunkOriginTolerance))
            throw ScientificSignalError::invalidGrid("chunk origin is not contiguous");
    }
    // Each task writes only the trace of its own index, so the copies need no lock.
    eachTrace(chunk.size(), [&](std::size_t i) {
        std::vector<double>& samples = window[i].samples;
        samples.insert(samples.end(), chunk[i].samples.begin(), chunk[i].samples.end());
    });
}

// The display filter of every trace, the traces shared out among the frame pool's threads: each
// trace is filtered on its own, so the result is the same as filtering them one after another.
std::vector<SignalTrace> filteredInParallel(std::vector<SignalTrace> traces, const FilterSettings& filter,
                                            const CancellationToken& cancel) {
    std::size_t samples = 0;
    for (const SignalTrace& trace : traces) samples += trace.samples.size();
    if (traces.size() < 2 || samples < parallelFilterSamples) return applyDisplayFilter(traces, filter);
    FramePool::shared().run(traces.size(), [&](std::size_t i, unsigned) {
        if (cancel.isCancelled()) return;  // the caller throws below
        // The filter takes a list, so each trace travels in a list of one and returns to its own
        // index, which keeps the row order.
        std::vector<SignalTrace> one;
        one.push_back(std::move(traces[i]));
        traces[i] = std::move(applyDisplayFilter(one, filter).front());
    });
    // Has to come before the return: tasks that stopped early left their traces unfiltered, and
    // those must not pass as a finished window.
    cancel.throwIfCancelled();
    return traces;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Request identity

std::string WaveformWindowRequest::cacheKey() const {
    // Whatever changes the resulting samples has to be part of this text; a setting left out would
    // let lookup return a window made with other settings.
    std::string key = recordingID.text();
    key += '#';
    key += filePath;
    key += '#';
    for (std::size_t i = 0; i < channelIndexes.size(); ++i) {
        if (i) key += ',';
        appendDecimal(key, channelIndexes[i]);
    }
    key += '#';
    appendBits(key, startTime);
    key += '#';
    appendBits(key, duration);
    key += '#';
    key += montageSignature;
    key += '#';
    key += filterSignature;
    return key;
}

std::string WaveformWindowRequest::montageSignatureFor(const std::optional<MontagePreset>& montage) {
    if (!montage) return "none";
    std::string out(toRaw(montage->mode));
    out += '|';
    // -1 stands for no reference channel.
    appendDecimal(out, montage->referenceChannelIndex.value_or(-1));
    out += '|';
    out += montage->hideReferenceChannel ? "true" : "false";
    out += '|';
    std::vector<const BipolarPair*> pairs;
    pairs.reserve(montage->bipolarPairs.size());
    for (const BipolarPair& pair : montage->bipolarPairs) pairs.push_back(&pair);
    // Pairs are listed by their order value, and equal values keep their list position, so the
    // text follows the order fields rather than the storage order. Sorting pointers leaves the
    // preset untouched.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const BipolarPair* a, const BipolarPair* b) { return a->order < b->order; });
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i) out += ',';
        out += pairs[i]->id.text();
        out += '-';
        appendDecimal(out, pairs[i]->firstChannelIndex);
        out += '-';
        appendDecimal(out, pairs[i]->secondChannelIndex);
        out += '-';
        out += pairs[i]->outputLabel;
    }
    return out;
}

std::string WaveformWindowRequest::filterSignatureFor(const FilterSettings& filter) {
    std::string out = filter.isHighPassOn() ? "hp" : "-";
    out += '|';
    // The cut-off is written whether the filter is on or off; the prefix before it tells the two
    // states apart.
    appendBits(out, filter.highPassHz);
    out += '|';
    out += filter.isLowPassOn() ? "lp" : "-";
    out += '|';
    appendBits(out, filter.lowPassHz);
    out += '|';
    if (const std::optional<double> notch = filter.effectiveNotchHz())
        appendBits(out, *notch);
    else
        out += '-';
    out += '|';
    appendBits(out, filter.effectiveNotchQ());
    out += '|';
    out += toRaw(filter.downsample);
    return out;
}

WaveformWindowRequest WaveformWindowLoad::request() const {
    WaveformWindowRequest r;
    r.recordingID = recordingID;
    r.filePath = fileURL.string();
    r.channelIndexes = channelIndexes;
    // Sorted so that the same channels asked for in another order give the same key; repeated
    // indexes are kept.
    std::sort(r.channelIndexes.begin(), r.channelIndexes.end());
    r.startTime = start;
    r.duration = duration;
    r.montageSignature = WaveformWindowRequest::montageSignatureFor(montage);
    r.filterSignature = WaveformWindowRequest::filterSignatureFor(filter);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Reading

double recordingEndSeconds(const EDFHeader& header) {
    // With no data records the end is 0, so the chunked read's loop does not run and the memory
    // estimate covers no time.
    if (header.numberOfDataRecords < 1) return 0;
    if (header.discontinuousSegments && !header.discontinuousSegments->empty()) {
        // Relies on the segments being in time order. For segments 0 to 100 s and 200 to 300 s the
        // end is 300, gaps included, not the 200 s actually recorded.
        const RecordedSegment& last = header.discontinuousSegments->back();
        return last.startSeconds + last.durationSeconds;
    }
    return static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
}

std::vector<SignalTrace> readWaveformWindow(const WaveformWindowLoad& load, bool chunked,
                                            const CancellationToken& cancel,
                                            const WaveformSampleSource& source) {
    const EDFHeader& header = load.header;
    const std::filesystem::path& fileURL = load.fileURL;
    const std::vector<std::int64_t>& channelIndexes = load.channelIndexes;
    const double start = load.start;
    const double duration = load.duration;
    const std::optional<MontagePreset>& montage = load.montage;
    const FilterSettings& filter = load.filter;
    // The original channels and a raw display are the samples as read: no copy of them is made.
    const bool montaged = montage && montage->mode != MontageMode::original;
    // Downsampling is part of the same settings, so choosing it alone is enough to need the filter
    // pass.
    const bool filtered = filter.isHighPassOn() || filter.isLowPassOn() || filter.effectiveNotchHz() ||
                          filter.downsample != DownsampleOption::native;
    if (!chunked) {
        std::vector<SignalTrace> traces = source(fileURL, header, channelIndexes, start, duration, cancel);
        cancel.throwIfCancelled();
        if (montaged) traces = applyMontage(montage, traces);
        cancel.throwIfCancelled();
        if (!filtered) return traces;
        return filteredInParallel(std::move(traces), filter, cancel);
    }

    std::vector<SignalTrace> window;
    // The chunked read clips the window to the recording itself, whereas the single read above
    // hands start and duration to the source as given. A window wholly outside gives an empty list
    // without rows.
    double position = std::max(start, 0.0);
    const double end = std::min(start + duration, recordingEndSeconds(header));
    bool first = true;
    while (position < end) {
        cancel.throwIfCancelled();
        const double remaining = end - position;
        // A 750 s window is read as 300, 300 and 150 s. One of 600.05 s becomes 300 and 300.05 s,
        // because the slack absorbs a tail too short to be worth a read of its own.
        const double length = remaining <= chunkSeconds + lastChunkSlack ? remaining : chunkSeconds;
        std::vector<SignalTrace> chunk = source(fileURL, header, channelIndexes, position, length, cancel);
        // Only the montage is applied per chunk; the filter waits for the joined window so that
        // chunk borders do not become filter borders.
        if (montaged) chunk = applyMontage(montage, chunk);
        // On the first pass end - position is the whole clipped length, which sizes the buffers.
        // Position must therefore advance only after this call.
        appendChunk(window, std::move(chunk), first, end - position);
        first = false;
        position += length;
    }
    cancel.throwIfCancelled();
    // The joined traces still carry the first chunk's requested range, so the caller's own range
    // is put back, unclipped.
    for (SignalTrace& trace : window) {
        trace.requestedStartTime = start;
        trace.requestedEndTime = start + duration;
    }
    if (!filtered) return window;
    return filteredInParallel(std::move(window), filter, cancel);
}

// Estimates from the header alone what a load will need, so that a request over budget is refused
// before its samples are read.
std::int64_t windowWorkingBytes(const WaveformWindowLoad& load) {
    const EDFHeader& header = load.header;
    // Only time inside the recording costs memory: a start of -5 s with 20 s duration on a 10 s
    // recording covers 10 s. The outer maximum turns a window past the end into 0.
    const double covered = std::max(
        0.0, std::min(load.start + load.duration, recordingEndSeconds(header)) - std::max(load.start, 0.0));
    const std::unordered_set<std::int64_t> requested(load.channelIndexes.begin(), load.channelIndexes.end());
    // Null for a channel that is not requested or not in the header, so a pair whose first channel
    // will not be read adds nothing.
    const auto channelToRead = [&](std::int64_t index) -> const EDFChannel* {
        if (!requested.count(index)) return nullptr;
        for (const EDFChannel& channel : header.channels)
            if (channel.index == index) return &channel;
        return nullptr;
    };
    // The samples the window holds over `seconds` of it.
    const auto samplesOver = [&](double seconds) {
        double estimate = 0;
        for (const EDFChannel& channel : header.channels)
            if (requested.count(channel.index)) estimate += std::ceil(seconds * channel.sampleRate);
        // A bipolar montage can make more traces than it reads, so the larger count decides: three
        // channels and five pairs at 256 Hz over 10 s give 12800 samples, not 7680.
        if (load.montage && load.montage->mode == MontageMode::bipolar) {
            double pairs = 0;
            for (const BipolarPair& pair : load.montage->bipolarPairs)
                if (const EDFChannel* first = channelToRead(pair.firstChannelIndex))
                    pairs += std::ceil(seconds * first->sampleRate);
            estimate = std::max(estimate, pairs);
        }
        return estimate;
    };
    const double estimate = samplesOver(covered);
    // Must precede the casts below, which are undefined for NaN, infinity or values outside the
    // integer's range.
    if (!std::isfinite(estimate) || estimate >= largestEstimate)
        throw ScientificSignalError::invalidGrid("request size overflow");
    std::int64_t bytes =
        static_cast<std::int64_t>(bytesPerEstimatedSample) * static_cast<std::int64_t>(estimate);
    // Twenty channels at 256 Hz over a recorded hour are 18432000 samples. At 48 bytes that is
    // 884736000; if an hour exceeds longestCachedWindow, holding samples needs 147456000 for the
    // kept values plus 73752960 for one 300.1 s chunk.
    if (load.memoryUse == WindowMemoryUse::holdSamples &&
        load.duration > WaveformWindowCache::longestCachedWindow) {
        // Read chunk by chunk into samples given their room once: the kept samples and one chunk.
        const double chunk = samplesOver(std::min(covered, chunkSeconds + lastChunkSlack));
        bytes = static_cast<std::int64_t>(bytesPerKeptSample) * static_cast<std::int64_t>(estimate) +
                static_cast<std::int64_t>(bytesPerEstimatedSample) * static_cast<std::int64_t>(chunk);
    }
    // Memory the caller has set aside counts against the same budget. A negative reserve is
    // refused, since it would lower the estimate.
    if (load.reservedBytes < 0 || __builtin_add_overflow(bytes, load.reservedBytes, &bytes))
        throw ScientificSignalError::invalidGrid("request size overflow");
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// Windows across gaps

WindowPiecePlan planWindowPieces(const EDFHeader& header, double start, double duration) {
    using Kind = WindowPiecePlan::Kind;
    // Without segments there is nothing to split. An invalid range is also passed through whole,
    // which leaves its refusal to checkLoad.
    const bool hasSegments = header.discontinuousSegments && !header.discontinuousSegments->empty();
    if (!hasSegments || !std::isfinite(start) || !(duration >= 0) || !std::isfinite(duration))
        return {Kind::whole, {{start, duration}}};
    const std::vector<RecordedSegment>& segments = *header.discontinuousSegments;
    const double end = std::min(start + duration, recordingEndSeconds(header));
    const double from = std::max(start, 0.0);
    const std::vector<TimeSpan> ranges = segmentRanges(segments, from, end);

    // Inside one segment the caller's range is returned unclipped, so the cache key is that of the
    // original request. A single range that only partly fills the window is still planned as a
    // piece.
    if (ranges.size() == 1 && containingSegment(segments, from, end))
        return {Kind::whole, {{start, duration}}};
    if (!ranges.empty()) {
        WindowPiecePlan plan{Kind::pieces, {}};
        // With segments 0 to 100 s and 200 to 300 s, a window from 90 to 210 s gives the loads
        // (90, 10) and (200, 10).
        for (const auto& [pieceStart, pieceEnd] : ranges)
            plan.loads.emplace_back(pieceStart, pieceEnd - pieceStart);
        return plan;
    }
    // Wholly in a gap or past the data: the end of the segment before it, which is also where
    // paging backwards lands next.
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
        const double segmentEnd = segment->startSeconds + segment->durationSeconds;
        // Walking backwards finds the nearest earlier segment; the tolerance accepts a window that
        // starts right at its end.
        if (segmentEnd <= from + timeTolerance({std::fabs(segmentEnd)})) {
            // For a segment ending at 100 s the probe reads 99.5 to 100 s; a segment shorter than
            // half a second is read whole.
            const double tail = std::min(prefetchTailSeconds, segment->durationSeconds);
            return {Kind::gapProbe, {{segmentEnd - tail, tail}}};
        }
    }
    return {Kind::nothing, {}};
}

WaveformWindow loadViewerWindow(WaveformWindowCache& cache, const WaveformWindowLoad& load,
                                const CancellationToken& cancel) {
    using Kind = WindowPiecePlan::Kind;
    cancel.throwIfCancelled();
    // An empty list rather than a null pointer, so callers can iterate over the result unchecked.
    if (load.channelIndexes.empty()) return std::make_shared<const std::vector<SignalTrace>>();
    const WindowPiecePlan plan = planWindowPieces(load.header, load.start, load.duration);
    // Only the range changes; montage, filter and reserve carry over, so each piece is checked and
    // keyed as a window of its own.
    const auto pieceLoad = [&](const TimeSpan& span) {
        WaveformWindowLoad piece = load;
        piece.start = span.first;
        piece.duration = span.second;
        return piece;
    };
    switch (plan.kind) {
        case Kind::whole:
            return cache.loadWindow(load, cancel);
        case Kind::nothing:
            return std::make_shared<const std::vector<SignalTrace>>();
        case Kind::gapProbe: {
            // Only the rows' identity is kept: the probe's samples lie outside the window.
            const WaveformWindow probe = cache.loadWindow(pieceLoad(plan.loads.front()), cancel);
            std::vector<SignalTrace> rows;
            rows.reserve(probe->size());
            for (const SignalTrace& trace : *probe) {
                SignalTrace& row = rows.emplace_back();
                row.channelIndex = trace.channelIndex;
                row.label = trace.label;
                row.sampleRate = trace.sampleRate;
                // Time fields come from the requested window, not the probe, so the empty rows
                // belong to the range on screen.
                row.startTime = load.start;
                row.unit = trace.unit;
                row.originalUnit = trace.originalUnit;
                row.unitScaleToMicrovolts = trace.unitScaleToMicrovolts;
                row.requestedStartTime = load.start;
                row.requestedEndTime = load.start + load.duration;
                row.edfTimeOriginSeconds = trace.edfTimeOriginSeconds;
                row.derivedChannelID = trace.derivedChannelID;
            }
            return std::make_shared<const std::vector<SignalTrace>>(std::move(rows));
        }
        case Kind::pieces:
            break;
    }
    // The pieces together must fit the budget one window would have, before any of them is read.
    std::int64_t requiredBytes = 0;
    // loadWindow checks one piece at a time, so pieces that each pass could together exceed the
    // budget; the sum catches that.
    for (const TimeSpan& span : plan.loads) {
        if (__builtin_add_overflow(requiredBytes, windowWorkingBytes(pieceLoad(span)), &requiredBytes))
            throw ScientificSignalError::invalidGrid("request size overflow");
    }
    if (requiredBytes > WaveformWindowCache::workingMemoryBudget)
        throw ScientificSignalError::resourceLimit(requiredBytes, WaveformWindowCache::workingMemoryBudget);
    // Holding the pointers keeps earlier pieces alive even if storing a later one evicts them from
    // the cache.
    std::vector<WaveformWindow> windows;
    windows.reserve(plan.loads.size());
    for (const TimeSpan& span : plan.loads) {
        cancel.throwIfCancelled();
        windows.push_back(cache.loadWindow(pieceLoad(span), cancel));
    }
    std::vector<std::vector<SignalTrace>> pieces;
    pieces.reserve(windows.size());
    // Copied because the stored windows are const and may be shared with other callers.
    for (const WaveformWindow& window : windows) pieces.push_back(*window);
    return std::make_shared<const std::vector<SignalTrace>>(
        SignalTrace::joinedPieces(pieces, load.start, load.start + load.duration));
}

// ---------------------------------------------------------------------------------------------
// The cache

WaveformWindowCache::WaveformWindowCache(WaveformSampleSource source) : source_(std::move(source)) {}

WaveformWindowCache::~WaveformWindowCache() = default;

WaveformWindowCache& WaveformWindowCache::shared() {
    static WaveformWindowCache cache;
    return cache;
}

// Uses only source_ and takes no lock, so concurrent misses call the source at the same time; a
// source given to the cache has to allow that.
WaveformWindow WaveformWindowCache::readWindow(const WaveformWindowLoad& load, bool chunked,
                                               const CancellationToken& cancel) const {
    // Read on the calling thread (a loader's background thread, never the GUI thread); the
    // filter shares its traces out among the frame pool.
    return std::make_shared<const std::vector<SignalTrace>>(
        readWaveformWindow(load, chunked, cancel, source_));
}

void WaveformWindowCache::checkLoad(const WaveformWindowLoad& load) {
    const EDFHeader& header = load.header;
    const double start = load.start;
    const double duration = load.duration;
    const std::optional<MontagePreset>& montage = load.montage;

    // Zero duration is accepted. The sum is tested too because two finite values can add up to
    // infinity.
    if (!std::isfinite(start) || !(duration >= 0) || !std::isfinite(duration) ||
        !std::isfinite(start + duration))
        throw ScientificSignalError::invalidGrid("invalid requested range");

    header.requireContinuousRange(start, start + duration);

    const std::unordered_set<std::int64_t> requested(load.channelIndexes.begin(), load.channelIndexes.end());
    // The reference's unit is checked before reading, and only when that channel is among those
    // requested.
    if (montage && montage->mode == MontageMode::referential && montage->referenceChannelIndex &&
        requested.count(*montage->referenceChannelIndex)) {
        for (const EDFChannel& reference : header.channels) {
            if (reference.index != *montage->referenceChannelIndex) continue;
            // An unset trigger flag counts as not a trigger channel.
            if (reference.isTriggerStatusChannel.value_or(false) ||
                !microvoltScale(reference.physicalDimension))
                throw ScientificSignalError::unsupportedUnit(reference.label, reference.physicalDimension);
            break;
        }
    }

    const std::int64_t requiredBytes = windowWorkingBytes(load);
    // A need exactly equal to the budget passes.
    if (requiredBytes > workingMemoryBudget)
        throw ScientificSignalError::resourceLimit(requiredBytes, workingMemoryBudget);
}

WaveformWindow WaveformWindowCache::loadWindow(const WaveformWindowLoad& load,
                                               const CancellationToken& cancel) {
    cancel.throwIfCancelled();
    // Runs before the lookup, so even a stored window is refused if the load breaks a limit; the
    // reserved bytes, for one, are not part of the key.
    checkLoad(load);
    const double duration = load.duration;
    const WaveformWindowRequest request = load.request();

    if (duration > longestCachedWindow) return readWindow(load, true, cancel);

    if (WaveformWindow hit = lookup(request)) return hit;
    WaveformWindow window = readWindow(load, false, cancel);
    // Checked again so that a read cancelled on the way is not stored.
    cancel.throwIfCancelled();
    // The caller's pointer stays valid even if the window is too large to keep and is evicted at
    // once.
    store(window, request);
    return window;
}

// Returns traces the caller owns and may change, without looking in the cache or storing there.
std::vector<SignalTrace> WaveformWindowCache::readWindowOnce(const WaveformWindowLoad& load,
                                                             const CancellationToken& cancel) const {
    cancel.throwIfCancelled();
    checkLoad(load);
    // The window is read in chunks only where a montage makes new traces of each: the samples as
    // read go to the caller in one read, with no chunk copied into them.
    const bool montaged = load.montage && load.montage->mode != MontageMode::original;
    std::vector<SignalTrace> traces =
        readWaveformWindow(load, montaged && load.duration > longestCachedWindow, cancel, source_);
    cancel.throwIfCancelled();
    return traces;
}

void WaveformWindowCache::prefetchWindow(const WaveformWindowLoad& window,
                                         const CancellationToken& cancel) noexcept {
    // The function is noexcept, so an escaping exception would end the program; cancellation
    // thrown by loadWindow ends here as well.
    try {
        // Uses the same plan as loadViewerWindow, so the pieces, including a gap's probe, are
        // stored under the keys the later display asks for.
        const WindowPiecePlan plan = planWindowPieces(window.header, window.start, window.duration);
        // Each recorded piece is its own window, so no filter runs across a gap.
        for (const auto& [start, duration] : plan.loads) {
            if (cancel.isCancelled()) return;
            WaveformWindowLoad piece = window;
            piece.start = start;
            piece.duration = duration;
            loadWindow(piece, cancel);
        }
    } catch (...) {
        // A read-ahead only fills the cache; whatever failed is read again when it is shown.
    }
}

void WaveformWindowCache::store(WaveformWindow traces, const WaveformWindowRequest& request) {
    if (!traces) traces = std::make_shared<const std::vector<SignalTrace>>();
    std::string key = request.cacheKey();
    const std::int64_t bytes = sampleBytes(*traces);
    // Key and byte count are made before locking to keep the locked stretch short.
    const std::lock_guard lock(mutex_);
    tracesByKey_[key] = Entry{std::move(traces), bytes};
    // Storing a key again moves it to the newest place and keeps it listed once, so the order and
    // the map hold the same keys.
    keyOrder_.erase(std::remove(keyOrder_.begin(), keyOrder_.end(), key), keyOrder_.end());
    keyOrder_.push_back(std::move(key));
    const auto evictOldest = [this] {
        // The map entry goes first, since front() supplies the key that the next line removes.
        tracesByKey_.erase(keyOrder_.front());
        keyOrder_.erase(keyOrder_.begin());
    };
    // Evicts the oldest windows until both the count and the byte limit hold. Each pass removes
    // one or stops, and a lone window above maximumBytes is removed too.
    while (!keyOrder_.empty()) {
        if (keyOrder_.size() > maximumWindows) {
            evictOldest();
            continue;
        }
        std::int64_t total = 0;
        for (const auto& [_, entry] : tracesByKey_) total += entry.bytes;
        if (total <= maximumBytes) break;
        evictOldest();
    }
}

// Returns null on a miss. A hit does not move its key, so eviction follows the time of storing,
// not of last use.
WaveformWindow WaveformWindowCache::lookup(const WaveformWindowRequest& request) const {
    const std::string key = request.cacheKey();
    const std::lock_guard lock(mutex_);
    const auto found = tracesByKey_.find(key);
    return found == tracesByKey_.end() ? nullptr : found->second.traces;
}

std::vector<std::string> WaveformWindowCache::keyOrder() const {
    const std::lock_guard lock(mutex_);
    return keyOrder_;
}

std::int64_t WaveformWindowCache::storedBytes() const {
    const std::lock_guard lock(mutex_);
    std::int64_t total = 0;
    for (const auto& [_, entry] : tracesByKey_) total += entry.bytes;
    return total;
}

}  // namespace nevo
