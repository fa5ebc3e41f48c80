#include "viewer/ViewerWindowLoader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "model/edf/RecordingTimeline.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo {

WaveformWindowLoad ViewerWindowSnapshot::load(double atStart) const {
    return WaveformWindowLoad{recordingID, fileURL,  *header, channelIndexes,
                              atStart,     duration, montage, filterSettings};
}

std::vector<double> ViewerWindowSnapshot::readAheadStarts() const {
    std::vector<double> starts;
    const double end = recordingEndSeconds(*header);
    for (double candidate : {start - duration, start + duration})
        if (candidate >= 0 && candidate < end) starts.push_back(candidate);
    return starts;
}

namespace {

// The window of a snapshot. A window of an EDF+D recording that spans a gap is read piece by
// piece over its recorded parts (the cache refuses a window across a gap, so no filter runs over
// one) and joined into one trace per row; a window wholly inside a gap gives each channel a row
// without samples, so the rows keep their labels.
WaveformWindow loadViewerWindow(WaveformWindowCache& cache, const ViewerWindowSnapshot& s,
                                const CancellationToken& cancel) {
    const EDFHeader& header = *s.header;
    const bool hasSegments = header.discontinuousSegments && !header.discontinuousSegments->empty();
    if (!hasSegments || !std::isfinite(s.start) || !std::isfinite(s.duration) || !(s.duration > 0))
        return cache.loadWindow(s.load(s.start), cancel);
    const std::vector<RecordedSegment>& segments = *header.discontinuousSegments;
    const double from = std::max(s.start, 0.0);
    const double end = std::min(s.start + s.duration, recordingEndSeconds(header));
    const std::vector<TimeSpan> pieces = segmentRanges(segments, from, end);
    if (pieces.size() == 1 && containingSegment(segments, from, end))
        return cache.loadWindow(s.load(s.start), cancel);
    if (pieces.empty()) {
        auto rows = std::make_shared<std::vector<SignalTrace>>();
        for (std::int64_t index : s.channelIndexes)
            for (const EDFChannel& c : header.channels) {
                if (c.index != index || c.isAnnotationChannel) continue;
                SignalTrace t;
                t.channelIndex = static_cast<int>(index);
                t.label = c.label;
                t.unit = c.physicalDimension;
                t.sampleRate = c.sampleRate;
                t.startTime = s.start;
                t.requestedStartTime = s.start;
                t.requestedEndTime = s.start + s.duration;
                rows->push_back(std::move(t));
            }
        return rows;
    }
    std::vector<std::vector<SignalTrace>> windows;
    for (const TimeSpan& piece : pieces) {
        if (cancel.isCancelled()) throw CancelledError();
        WaveformWindowLoad load = s.load(piece.first);
        load.duration = piece.second - piece.first;
        windows.push_back(*cache.loadWindow(load, cancel));
    }
    return std::make_shared<const std::vector<SignalTrace>>(
        SignalTrace::joinedPieces(windows, s.start, s.start + s.duration));
}

}  // namespace

struct ViewerWindowLoader::Outcome {
    enum class Kind { loaded, cancelled, tooLarge, failed };
    Kind kind = Kind::failed;
    WaveformWindow window;
    std::int64_t requiredBytes = 0;
    std::int64_t limitBytes = 0;
    std::string message;
};

ViewerWindowLoader::ViewerWindowLoader(Executor& executor, WaveformWindowCache& cache)
    : executor_(executor), cache_(cache) {}

ViewerWindowLoader::~ViewerWindowLoader() {
    if (loadTask_) loadTask_->cancel();
    if (readAheadTask_) readAheadTask_->cancel();
}

const std::vector<SignalTrace>& ViewerWindowLoader::traces() const {
    static const std::vector<SignalTrace> none;
    return traces_ ? *traces_ : none;
}

void ViewerWindowLoader::changed() {
    if (onChange) onChange();
}

void ViewerWindowLoader::cancelReadAheadUnlessReading(const std::string& key) {
    if (!readAheadTask_) return;
    const bool running = readAheadDone_.valid() &&
                         readAheadDone_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    if (running && std::find(readAheadKeys_.begin(), readAheadKeys_.end(), key) != readAheadKeys_.end())
        return;  // it reads the window wanted now: the load waits for it rather than reading it again
    readAheadTask_->cancel();
    readAheadTask_.reset();
    readAheadKeys_.clear();
    readAheadDone_ = {};
}

void ViewerWindowLoader::loadFailedBeforeStart(const std::string& message) {
    if (loadTask_) loadTask_->cancel();
    loadTask_.reset();
    cancelReadAheadUnlessReading({});
    ++loadToken_;
    if (onError) onError(message);
    traces_.reset();
    isLoading_ = false;
    changed();
}

void ViewerWindowLoader::loadWindow(ViewerWindowSnapshot snapshot) {
    if (loadTask_) loadTask_->cancel();
    const WaveformWindowLoad load = snapshot.load(snapshot.start);
    cancelReadAheadUnlessReading(load.request().cacheKey());
    const std::uint64_t token = ++loadToken_;
    isLoading_ = true;
    changed();

    loadTask_.emplace();
    const CancellationToken cancel = loadTask_->token();
    std::shared_future<void> waitFor = readAheadTask_ ? readAheadDone_ : std::shared_future<void>{};
    std::weak_ptr<Alive> alive = alive_;
    auto shared = std::make_shared<const ViewerWindowSnapshot>(std::move(snapshot));
    // The background part touches only the cache and the executor, which outlive the viewer;
    // `this` is used again only on the GUI thread, once `alive` shows the loader still exists.
    WaveformWindowCache& cache = cache_;
    Executor& executor = executor_;
    executor_.runInBackground([this, &cache, &executor, alive, token, cancel, waitFor, shared] {
        if (waitFor.valid()) waitFor.wait();
        Outcome outcome;
        try {
            outcome.window = loadViewerWindow(cache, *shared, cancel);
            outcome.kind = Outcome::Kind::loaded;
        } catch (const CancelledError&) {
            outcome.kind = Outcome::Kind::cancelled;
        } catch (const ScientificSignalError& e) {
            outcome.message = e.what();
            if (e.code() == ScientificSignalError::Code::resourceLimit) {
                outcome.kind = Outcome::Kind::tooLarge;
                outcome.requiredBytes = e.requiredBytes();
                outcome.limitBytes = e.limitBytes();
            }
        } catch (const std::exception& e) {
            outcome.message = e.what();
        }
        executor.postToMain([this, alive, token, cancel, shared, outcome = std::move(outcome)]() mutable {
            if (alive.expired()) return;
            apply(token, cancel, std::move(outcome), *shared);
        });
    });
}

void ViewerWindowLoader::apply(std::uint64_t token, const CancellationToken& cancel, Outcome outcome,
                               const ViewerWindowSnapshot& snapshot) {
    const bool newest = token == loadToken_;
    if (outcome.kind == Outcome::Kind::cancelled) {
        if (newest) {
            isLoading_ = false;
            changed();
        }
        return;
    }
    // A load overtaken by a newer one, or cancelled after it finished, changes nothing.
    if (!newest || cancel.isCancelled()) return;
    loadTask_.reset();
    switch (outcome.kind) {
        case Outcome::Kind::loaded:
            traces_ = std::move(outcome.window);
            windowLimit_.reset();
            isLoading_ = false;
            changed();
            readAhead(snapshot);
            return;
        case Outcome::Kind::tooLarge:
            windowLimit_ = ViewerWindowLimit(*snapshot.header, snapshot.channelIndexes, outcome.requiredBytes,
                                             outcome.limitBytes, snapshot.duration);
            traces_.reset();
            isLoading_ = false;
            changed();
            return;
        case Outcome::Kind::failed:
            windowLimit_.reset();
            if (onError) onError(outcome.message);
            traces_.reset();
            isLoading_ = false;
            changed();
            return;
        case Outcome::Kind::cancelled:
            return;
    }
}

void ViewerWindowLoader::readAhead(const ViewerWindowSnapshot& snapshot) {
    // A window longer than the cache keeps would be read and thrown away.
    if (snapshot.duration > WaveformWindowCache::longestCachedWindow) return;
    std::vector<double> starts;
    std::vector<std::string> keys;
    for (double start : snapshot.readAheadStarts()) {
        const WaveformWindowRequest request = snapshot.load(start).request();
        if (cache_.lookup(request)) continue;  // already there: nothing to read
        starts.push_back(start);
        keys.push_back(request.cacheKey());
    }
    if (starts.empty()) return;

    readAheadTask_.emplace();
    readAheadKeys_ = std::move(keys);
    auto done = std::make_shared<std::promise<void>>();
    readAheadDone_ = done->get_future().share();
    const CancellationToken cancel = readAheadTask_->token();
    auto shared = std::make_shared<const ViewerWindowSnapshot>(snapshot);
    WaveformWindowCache& cache = cache_;
    executor_.runInBackground([&cache, cancel, shared, starts = std::move(starts), done] {
        for (double start : starts) {
            if (cancel.isCancelled()) break;
            const WaveformWindowLoad load = shared->load(start);
            if (cache.lookup(load.request())) continue;
            cache.prefetchWindow(load, cancel);
        }
        done->set_value();
    });
}

}  // namespace nevo
