#pragma once

// The viewer's window loads. Every change of the visible window starts one load; the newest load
// is the only one that may change what the rows show. A load runs the blocking window cache in
// the background (piece by piece across the gaps of a discontinuous recording) and hands its
// result back to the GUI thread as a background task, where a token decides whether it is still
// wanted. After a window arrives, one read-ahead slot fills the cache with the previous and the
// next window; the next load cancels it (unless it is reading the very window that load wants,
// which then waits for it instead of reading it twice), and windows already in the cache, or
// longer than the cache keeps, are not read ahead at all.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/BackgroundTask.h"
#include "base/Cancellation.h"
#include "base/Executor.h"
#include "base/Uuid.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "signal/ViewerWindowLimit.h"
#include "signal/WaveformWindowCache.h"

namespace nevo {

// Everything one load reads, taken when it starts; nothing is read from the view later.
struct ViewerWindowSnapshot {
    Uuid recordingID;
    std::filesystem::path fileURL;
    std::shared_ptr<const EDFHeader> header;   // kept alive by the load
    std::vector<std::int64_t> channelIndexes;  // the channels to read, montage inputs included
    double start = 0;                          // s
    double duration = 0;                       // s
    std::optional<MontagePreset> montage;
    FilterSettings filterSettings;
    // A window made another way than through the cache (a saved run replayed on the raw
    // samples): run in the background instead of the cache load, with no read-ahead.
    std::function<std::vector<SignalTrace>(const CancellationToken&)> madeWindow;
    // With `madeWindow`: a second window made after it in the same background task (the run
    // replayed with nothing taken out, drawn under the rows). Either failing empties both.
    std::function<std::vector<SignalTrace>(const CancellationToken&)> madeOriginalWindow;

    // The cache load of this snapshot at another start.
    WaveformWindowLoad load(double atStart) const;
    // The starts read ahead after this window: the previous and then the next window, each kept
    // when it is at least 0 and before the recorded end.
    std::vector<double> readAheadStarts() const;
};

// Lives on the GUI thread: start loads, read the state, and hear of changes there. Background
// work only reads its snapshot and the cache.
class ViewerWindowLoader {
public:
    ViewerWindowLoader(std::shared_ptr<Executor> executor, WaveformWindowCache& cache);
    ~ViewerWindowLoader();  // cancels the running load and the read-ahead; late results are dropped
    ViewerWindowLoader(const ViewerWindowLoader&) = delete;
    ViewerWindowLoader& operator=(const ViewerWindowLoader&) = delete;

    // Starts a load of the snapshot's window, cancelling the previous load and the read-ahead.
    void loadWindow(ViewerWindowSnapshot snapshot);
    // A load whose inputs could not be gathered (the header or file could not be had): cancels as
    // a load would, reports `message` and empties the rows at once. The window limit stays.
    void loadFailedBeforeStart(const std::string& message);

    const std::vector<SignalTrace>& traces() const;
    WaveformWindow window() const { return traces_; }
    // The second window of the newest applied load; empty when it made none.
    WaveformWindow originalWindow() const { return originalTraces_; }
    bool isLoading() const { return isLoading_; }
    // Set when the window needs more working memory than the viewer allows.
    const std::optional<ViewerWindowLimit>& windowLimit() const { return windowLimit_; }
    // The token of the newest load; a result is applied only while it still equals its own.
    std::uint64_t loadToken() const { return loadToken_; }

    // Called on the GUI thread after the state above changed.
    std::function<void()> onChange;
    // Called on the GUI thread with the user-facing sentence of a failed load.
    std::function<void(const std::string&)> onError;

private:
    struct Alive {};
    struct Outcome;

    void apply(std::uint64_t token, bool cancelled, Outcome outcome, const ViewerWindowSnapshot& snapshot);
    void readAhead(const ViewerWindowSnapshot& snapshot);
    void cancelReadAheadUnlessReading(const std::string& key);
    void changed();

    std::shared_ptr<Executor> executor_;
    WaveformWindowCache& cache_;
    std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();

    WaveformWindow traces_;
    WaveformWindow originalTraces_;
    bool isLoading_ = false;
    std::optional<ViewerWindowLimit> windowLimit_;
    std::uint64_t loadToken_ = 0;
    std::optional<BackgroundTask> loadTask_;

    // The one read-ahead slot: its cancellation, the windows it reads and when it is done.
    std::optional<CancellationSource> readAheadTask_;
    std::vector<std::string> readAheadKeys_;
    std::shared_future<void> readAheadDone_;
};

}  // namespace nevo
