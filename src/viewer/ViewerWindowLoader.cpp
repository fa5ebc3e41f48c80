/*
 * Loads the visible signal window in the background, publishes the result on the GUI thread and
 * then fills the cache for its neighbours. loadWindow gives one shared snapshot to a worker, whose
 * outcome comes back to apply; apply compares tokens, updates the traces, limit and loading flag,
 * and starts readAhead after a successful load. The read-ahead slot links one load to the next:
 * loadWindow must settle whether to cancel it before copying the future that the new load waits
 * on.
 */
#include "viewer/ViewerWindowLoader.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "model/trace/ScientificSignalError.h"

namespace nevo {

WaveformWindowLoad ViewerWindowSnapshot::load(double atStart) const {
    // The header is dereferenced here, so a snapshot needs one even when madeWindow supplies the
    // samples: loadWindow builds this value for its cache key either way.
    return WaveformWindowLoad{recordingID, fileURL,  *header, channelIndexes,
                              atStart,     duration, montage, filterSettings};
}

std::vector<double> ViewerWindowSnapshot::readAheadStarts() const {
    std::vector<double> starts;
    const double end = recordingEndSeconds(*header);
    // With a 10 s window at 20 s and a recorded end of 35 s, 10 and 30 are both kept. At 5 s the
    // candidate -5 is dropped, not moved to 0.
    for (double candidate : {start - duration, start + duration})
        if (candidate >= 0 && candidate < end) starts.push_back(candidate);
    return starts;
}

struct ViewerWindowLoader::Outcome {
    enum class Kind { loaded, cancelled, tooLarge, failed };
    // Failure is the default, so a path that fills in only the message already reports a failed
    // load.
    Kind kind = Kind::failed;
    WaveformWindow window;
    WaveformWindow original;
    std::int64_t requiredBytes = 0;
    std::int64_t limitBytes = 0;
    std::string message;
};

ViewerWindowLoader::ViewerWindowLoader(std::shared_ptr<Executor> executor, WaveformWindowCache& cache)
    : executor_(std::move(executor)), cache_(cache) {}

ViewerWindowLoader::~ViewerWindowLoader() {
    if (loadTask_) loadTask_->cancel();
    if (readAheadTask_) readAheadTask_->cancel();
}

const std::vector<SignalTrace>& ViewerWindowLoader::traces() const {
    // Gives the returned reference something to refer to while no window is held.
    static const std::vector<SignalTrace> none;
    return traces_ ? *traces_ : none;
}

void ViewerWindowLoader::changed() {
    if (onChange) onChange();
}

void ViewerWindowLoader::cancelReadAheadUnlessReading(const std::string& key) {
    if (!readAheadTask_) return;
    // A zero wait only polls the future, so the GUI thread does not block here.
    const bool running = readAheadDone_.valid() &&
                         readAheadDone_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    if (running && std::find(readAheadKeys_.begin(), readAheadKeys_.end(), key) != readAheadKeys_.end())
        return;  // it reads the window wanted now: the load waits for it rather than reading it again
    // Emptying the slot leaves loadWindow with an invalid future, so the new load starts without
    // waiting.
    readAheadTask_->cancel();
    readAheadTask_.reset();
    readAheadKeys_.clear();
    readAheadDone_ = {};
}

void ViewerWindowLoader::loadFailedBeforeStart(const std::string& message) {
    if (loadTask_) loadTask_->cancel();
    loadTask_.reset();
    cancelReadAheadUnlessReading({});
    // A load that already finished may still have its result on the way; the new token makes apply
    // ignore it.
    ++loadToken_;
    if (onError) onError(message);
    traces_.reset();
    originalTraces_.reset();
    isLoading_ = false;
    changed();
}

void ViewerWindowLoader::loadWindow(ViewerWindowSnapshot snapshot) {
    if (loadTask_) loadTask_->cancel();
    // Built before the snapshot is moved from below.
    const WaveformWindowLoad load = snapshot.load(snapshot.start);
    cancelReadAheadUnlessReading(load.request().cacheKey());
    const std::uint64_t token = ++loadToken_;
    // The previous traces stay in place during the load, so the rows keep them until apply
    // replaces or clears them.
    isLoading_ = true;
    changed();

    loadTask_.emplace();
    // A slot still filled here is reading the wanted window. Its future covers the whole
    // read-ahead, so the load waits for both neighbours when both are being read.
    std::shared_future<void> waitFor = readAheadTask_ ? readAheadDone_ : std::shared_future<void>{};
    auto shared = std::make_shared<const ViewerWindowSnapshot>(std::move(snapshot));
    // The work touches only the cache, which outlives the viewer, and its snapshot; the end comes
    // back on the GUI thread only while the loader lives.
    WaveformWindowCache& cache = cache_;
    loadTask_->start<Outcome>(
        executor_, alive_,
        [&cache, waitFor, shared](const CancellationToken& cancel) {
            // This wait does not watch the token. A later load that cancels the read-ahead lets it
            // end sooner, because the read-ahead still fulfils its promise after leaving its loop
            // early.
            if (waitFor.valid()) waitFor.wait();
            Outcome outcome;
            try {
                if (shared->madeWindow) {
                    outcome.window =
                        std::make_shared<const std::vector<SignalTrace>>(shared->madeWindow(cancel));
                    if (shared->madeOriginalWindow) {
                        // Keeps a load cancelled during the first window from beginning the
                        // second.
                        cancel.throwIfCancelled();
                        outcome.original = std::make_shared<const std::vector<SignalTrace>>(
                            shared->madeOriginalWindow(cancel));
                    }
                } else
                    outcome.window = loadViewerWindow(cache, shared->load(shared->start), cancel);
                // Set only once the windows are complete: if the second one throws, the kind stays
                // failed and apply does not show the first.
                outcome.kind = Outcome::Kind::loaded;
            } catch (const CancelledError&) {
                outcome.kind = Outcome::Kind::cancelled;
            } catch (const ScientificSignalError& e) {
                outcome.message = e.what();
                // Only the resource limit passes on byte counts; other signal errors keep the
                // default kind and are reported by their message.
                if (e.code() == ScientificSignalError::Code::resourceLimit) {
                    outcome.kind = Outcome::Kind::tooLarge;
                    outcome.requiredBytes = e.requiredBytes();
                    outcome.limitBytes = e.limitBytes();
                }
            } catch (const std::exception& e) {
                outcome.message = e.what();
            }
            return outcome;
        },
        [this, token, shared](TaskOutcome<Outcome> end) {
            // Without a result a default Outcome is used, which counts as failed and takes its
            // text from the task's error.
            Outcome outcome = end.result ? std::move(*end.result) : Outcome{};
            if (!end.result) outcome.message = errorText(end.error);
            apply(token, end.cancelled, std::move(outcome), *shared);
        });
}

void ViewerWindowLoader::apply(std::uint64_t token, bool cancelled, Outcome outcome,
                               const ViewerWindowSnapshot& snapshot) {
    const bool newest = token == loadToken_;
    if (outcome.kind == Outcome::Kind::cancelled) {
        // An overtaken load must leave the flag alone, since it now belongs to the newer load.
        if (newest) {
            isLoading_ = false;
            changed();
        }
        return;
    }
    // A load overtaken by a newer one, or cancelled after it finished, changes nothing.
    if (!newest || cancelled) return;
    // Only the newest load gets this far, so it releases its own task. Ahead of the check above,
    // this could drop the task of a newer load.
    loadTask_.reset();
    switch (outcome.kind) {
        case Outcome::Kind::loaded:
            traces_ = std::move(outcome.window);
            originalTraces_ = std::move(outcome.original);
            windowLimit_.reset();
            isLoading_ = false;
            changed();
            // Comes after the rows are announced, so reading the neighbours does not hold back the
            // window just loaded.
            readAhead(snapshot);
            return;
        case Outcome::Kind::tooLarge:
            // onError is not called for this case: the limit itself carries what was needed and
            // what was allowed.
            windowLimit_ = ViewerWindowLimit(*snapshot.header, snapshot.channelIndexes, outcome.requiredBytes,
                                             outcome.limitBytes, snapshot.duration);
            traces_.reset();
            originalTraces_.reset();
            isLoading_ = false;
            changed();
            return;
        case Outcome::Kind::failed:
            windowLimit_.reset();
            if (onError) onError(outcome.message);
            traces_.reset();
            originalTraces_.reset();
            isLoading_ = false;
            changed();
            return;
        case Outcome::Kind::cancelled:
            return;
    }
}

void ViewerWindowLoader::readAhead(const ViewerWindowSnapshot& snapshot) {
    if (snapshot.madeWindow) return;
    // A window longer than the cache keeps would be read and thrown away.
    if (snapshot.duration > WaveformWindowCache::longestCachedWindow) return;
    // The two lists run in step and hold only windows still to be read. The key of a cached window
    // would make a later load wait for a read that is not happening.
    std::vector<double> starts;
    std::vector<std::string> keys;
    for (double start : snapshot.readAheadStarts()) {
        const WaveformWindowRequest request = snapshot.load(start).request();
        if (cache_.lookup(request)) continue;  // already there: nothing to read
        starts.push_back(start);
        keys.push_back(request.cacheKey());
    }
    if (starts.empty()) return;

    // An earlier read-ahead was either cancelled by loadWindow or waited for by the load that just
    // ended, so its slot can be reused.
    readAheadTask_.emplace();
    readAheadKeys_ = std::move(keys);
    // A promise can only be moved; holding it through a shared_ptr keeps the closure copyable.
    auto done = std::make_shared<std::promise<void>>();
    readAheadDone_ = done->get_future().share();
    const CancellationToken cancel = readAheadTask_->token();
    auto shared = std::make_shared<const ViewerWindowSnapshot>(snapshot);
    WaveformWindowCache& cache = cache_;
    // Nothing comes back from a read-ahead but the filled cache.
    executor_->runInBackground([&cache, cancel, shared, starts = std::move(starts), done] {
        for (double start : starts) {
            if (cancel.isCancelled()) break;
            const WaveformWindowLoad load = shared->load(start);
            // Looked up again because the window may have entered the cache since the list was
            // made.
            if (cache.lookup(load.request())) continue;
            cache.prefetchWindow(load, cancel);
        }
        // Reached after an early break too, which releases a load waiting on the shared future.
        done->set_value();
    });
}

}  // namespace nevo
