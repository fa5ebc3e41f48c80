#include "signal/WaveformWindowCache.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <future>
#include <unordered_set>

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
constexpr double chunkOriginTolerance = 1e-9;
constexpr double bytesPerEstimatedSample = 48;
constexpr double prefetchTailSeconds = 0.5;
// The largest sample estimate whose working memory (48 bytes each) fits a signed 64-bit integer.
constexpr double largestEstimate = 1.9215358410114115e17;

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

void appendBits(std::string& out, double value) {
    appendDecimal(out, std::bit_cast<std::uint64_t>(value));
}

std::int64_t sampleBytes(const std::vector<SignalTrace>& traces) {
    std::int64_t bytes = 0;
    for (const SignalTrace& trace : traces) bytes += 8 * static_cast<std::int64_t>(trace.samples.size());
    return bytes;
}

// Appends one montaged chunk to the window read so far.
void appendChunk(std::vector<SignalTrace>& window, std::vector<SignalTrace>&& chunk, bool first) {
    if (first) {
        window = std::move(chunk);
        return;
    }
    if (chunk.size() != window.size()) throw ImportError(ImportError::Code::signalReadFailed);
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        const SignalTrace& next = chunk[i];
        const SignalTrace& so_far = window[i];
        if (next.channelIndex != so_far.channelIndex || next.label != so_far.label ||
            !(std::fabs(next.sampleRate - so_far.sampleRate) <= chunkRateTolerance))
            throw ImportError(ImportError::Code::signalReadFailed);
        const double expected =
            so_far.startTime + static_cast<double>(so_far.samples.size()) / so_far.sampleRate;
        if (!(std::fabs(next.startTime - expected) <= chunkOriginTolerance))
            throw ScientificSignalError::invalidGrid("chunk origin is not contiguous");
    }
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        std::vector<double>& samples = window[i].samples;
        samples.insert(samples.end(), chunk[i].samples.begin(), chunk[i].samples.end());
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Request identity

std::string WaveformWindowRequest::cacheKey() const {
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
    appendDecimal(out, montage->referenceChannelIndex.value_or(-1));
    out += '|';
    out += montage->hideReferenceChannel ? "true" : "false";
    out += '|';
    std::vector<const BipolarPair*> pairs;
    pairs.reserve(montage->bipolarPairs.size());
    for (const BipolarPair& pair : montage->bipolarPairs) pairs.push_back(&pair);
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
    if (header.numberOfDataRecords < 1) return 0;
    if (header.discontinuousSegments && !header.discontinuousSegments->empty()) {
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
    if (!chunked) {
        std::vector<SignalTrace> traces = source(fileURL, header, channelIndexes, start, duration, cancel);
        cancel.throwIfCancelled();
        traces = applyMontage(montage, traces);
        cancel.throwIfCancelled();
        return applyDisplayFilter(traces, filter);
    }

    std::vector<SignalTrace> window;
    double position = std::max(start, 0.0);
    const double end = std::min(start + duration, recordingEndSeconds(header));
    bool first = true;
    while (position < end) {
        cancel.throwIfCancelled();
        const double remaining = end - position;
        const double length = remaining <= chunkSeconds + lastChunkSlack ? remaining : chunkSeconds;
        std::vector<SignalTrace> chunk = source(fileURL, header, channelIndexes, position, length, cancel);
        appendChunk(window, applyMontage(montage, chunk), first);
        first = false;
        position += length;
    }
    cancel.throwIfCancelled();
    for (SignalTrace& trace : window) {
        trace.requestedStartTime = start;
        trace.requestedEndTime = start + duration;
    }
    return applyDisplayFilter(window, filter);
}

// ---------------------------------------------------------------------------------------------
// The cache

WaveformWindowCache::WaveformWindowCache(WaveformSampleSource source) : source_(std::move(source)) {}

WaveformWindowCache::~WaveformWindowCache() = default;

WaveformWindowCache& WaveformWindowCache::shared() {
    static WaveformWindowCache cache;
    return cache;
}

WaveformWindow WaveformWindowCache::readInBackground(const WaveformWindowLoad& load, bool chunked,
                                                     const CancellationToken& cancel) const {
    // The read gets a token of its own that also fires when the caller's does. The caller waits
    // for the read to end, so the load may be passed by reference.
    const CancellationSource forwarded(cancel);
    const CancellationToken token = forwarded.token();
    std::future<std::vector<SignalTrace>> read =
        std::async(std::launch::async, [&] { return readWaveformWindow(load, chunked, token, source_); });
    return std::make_shared<const std::vector<SignalTrace>>(read.get());
}

WaveformWindow WaveformWindowCache::loadWindow(const WaveformWindowLoad& load,
                                               const CancellationToken& cancel) {
    cancel.throwIfCancelled();

    const EDFHeader& header = load.header;
    const double start = load.start;
    const double duration = load.duration;
    const std::optional<MontagePreset>& montage = load.montage;

    if (!std::isfinite(start) || !(duration >= 0) || !std::isfinite(duration) ||
        !std::isfinite(start + duration))
        throw ScientificSignalError::invalidGrid("invalid requested range");

    header.requireContinuousRange(start, start + duration);

    const double recordingEnd = recordingEndSeconds(header);
    const double covered = std::max(0.0, std::min(start + duration, recordingEnd) - std::max(start, 0.0));

    const std::unordered_set<std::int64_t> requested(load.channelIndexes.begin(), load.channelIndexes.end());
    std::vector<const EDFChannel*> toRead;
    for (const EDFChannel& channel : header.channels)
        if (requested.count(channel.index)) toRead.push_back(&channel);
    const auto channelToRead = [&](std::int64_t index) -> const EDFChannel* {
        for (const EDFChannel* channel : toRead)
            if (channel->index == index) return channel;
        return nullptr;
    };

    if (montage && montage->mode == MontageMode::referential && montage->referenceChannelIndex) {
        if (const EDFChannel* reference = channelToRead(*montage->referenceChannelIndex)) {
            if (reference->isTriggerStatusChannel.value_or(false) ||
                !microvoltScale(reference->physicalDimension))
                throw ScientificSignalError::unsupportedUnit(reference->label, reference->physicalDimension);
        }
    }

    double estimate = 0;
    for (const EDFChannel* channel : toRead) estimate += std::ceil(covered * channel->sampleRate);
    if (montage && montage->mode == MontageMode::bipolar) {
        double pairs = 0;
        for (const BipolarPair& pair : montage->bipolarPairs)
            if (const EDFChannel* first = channelToRead(pair.firstChannelIndex))
                pairs += std::ceil(covered * first->sampleRate);
        estimate = std::max(estimate, pairs);
    }
    if (!std::isfinite(estimate) || estimate >= largestEstimate)
        throw ScientificSignalError::invalidGrid("request size overflow");
    const std::int64_t requiredBytes =
        static_cast<std::int64_t>(bytesPerEstimatedSample) * static_cast<std::int64_t>(estimate);
    if (requiredBytes > workingMemoryBudget)
        throw ScientificSignalError::resourceLimit(requiredBytes, workingMemoryBudget);

    const WaveformWindowRequest request = load.request();

    if (duration > longestCachedWindow) return readInBackground(load, true, cancel);

    if (WaveformWindow hit = lookup(request)) return hit;
    WaveformWindow window = readInBackground(load, false, cancel);
    cancel.throwIfCancelled();
    store(window, request);
    return window;
}

void WaveformWindowCache::prefetchWindow(const WaveformWindowLoad& window,
                                         const CancellationToken& cancel) noexcept {
    const EDFHeader& header = window.header;
    const double start = window.start;
    const double duration = window.duration;
    const auto load = [&](double pieceStart, double pieceDuration) {
        WaveformWindowLoad piece = window;
        piece.start = pieceStart;
        piece.duration = pieceDuration;
        loadWindow(piece, cancel);
    };
    try {
        const bool hasSegments = header.discontinuousSegments && !header.discontinuousSegments->empty();
        if (!hasSegments || !std::isfinite(start) || !(duration >= 0) || !std::isfinite(duration)) {
            load(start, duration);
            return;
        }
        const std::vector<RecordedSegment>& segments = *header.discontinuousSegments;
        const double end = std::min(start + duration, recordingEndSeconds(header));
        const double from = std::max(start, 0.0);
        const std::vector<TimeSpan> pieces = segmentRanges(segments, from, end);

        if (pieces.size() == 1 && containingSegment(segments, from, end)) {
            load(start, duration);
            return;
        }
        if (!pieces.empty()) {
            // Each recorded piece is its own window, so no filter runs across a gap.
            for (const TimeSpan& piece : pieces) {
                if (cancel.isCancelled()) return;
                load(piece.first, piece.second - piece.first);
            }
            return;
        }
        // Wholly in a gap or past the data: the end of the segment before it, where paging
        // backwards lands next.
        for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
            const double segmentEnd = segment->startSeconds + segment->durationSeconds;
            if (segmentEnd <= from + timeTolerance({std::fabs(segmentEnd)})) {
                const double tail = std::min(prefetchTailSeconds, segment->durationSeconds);
                load(segmentEnd - tail, tail);
                return;
            }
        }
    } catch (...) {
        // A read-ahead only fills the cache; whatever failed is read again when it is shown.
    }
}

void WaveformWindowCache::store(WaveformWindow traces, const WaveformWindowRequest& request) {
    if (!traces) traces = std::make_shared<const std::vector<SignalTrace>>();
    std::string key = request.cacheKey();
    const std::int64_t bytes = sampleBytes(*traces);
    const std::lock_guard lock(mutex_);
    tracesByKey_[key] = Entry{std::move(traces), bytes};
    keyOrder_.erase(std::remove(keyOrder_.begin(), keyOrder_.end(), key), keyOrder_.end());
    keyOrder_.push_back(std::move(key));
    const auto evictOldest = [this] {
        tracesByKey_.erase(keyOrder_.front());
        keyOrder_.erase(keyOrder_.begin());
    };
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
