#pragma once

// The viewer's window service: every screen that draws traces asks it for one window of one
// recording (channels, start, length, montage, display filter) and gets back the finished rows.
// Windows of at most 300 s are kept in one process-wide cache of six windows and 32 MiB of
// samples, evicted in the order they were stored (a hit does not refresh a window).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Cancellation.h"
#include "base/Uuid.h"
#include "model/edf/EDFHeader.h"
#include "model/edf/RecordingTimeline.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// A finished window: shared and never changed after it was made, so a cache hit hands out the
// stored rows without copying samples.
using WaveformWindow = std::shared_ptr<const std::vector<SignalTrace>>;

// The identity of one window load. Only its key text is kept.
struct WaveformWindowRequest {
    Uuid recordingID;
    std::string filePath;
    std::vector<std::int64_t> channelIndexes;  // sorted ascending
    double startTime = 0;                      // s
    double duration = 0;                       // s
    std::string montageSignature;
    std::string filterSignature;

    bool operator==(const WaveformWindowRequest&) const = default;

    // Recording id, path, indexes, the bit patterns of start and length and both signatures,
    // joined by "#". Two requests that differ in the last bit of a time are different windows.
    std::string cacheKey() const;

    // "none" without a montage; else mode, reference index (-1 when absent), whether the
    // reference is hidden and the bipolar pairs in `order`, joined by "|".
    static std::string montageSignatureFor(const std::optional<MontagePreset>& montage);
    // The filter rules in force and the downsampling, with frequencies as bit patterns, joined by "|".
    static std::string filterSignatureFor(const FilterSettings& filter);
};

// What the caller does with a loaded window, which decides the working memory a load counts.
enum class WindowMemoryUse {
    // Read, filter and draw it (the viewer): 48 bytes per sample of the window.
    readFilterAndDraw,
    // Keep only its samples and read them (an analysis that makes no copy of them): 8 bytes per
    // kept sample, plus the 48 of each sample of the one chunk being read, montaged and appended
    // at a time; a window read in one piece is its own chunk and counts 48.
    holdSamples,
};

// One window to load: the recording and its file with the file's header, the channels
// (EDFChannel::index values, in any order), the time range and the montage and display filter
// it is shown with. The header is the caller's and must outlive the load.
struct WaveformWindowLoad {
    Uuid recordingID;
    std::filesystem::path fileURL;
    const EDFHeader& header;
    std::vector<std::int64_t> channelIndexes;
    double start = 0;     // s
    double duration = 0;  // s
    std::optional<MontagePreset> montage;
    FilterSettings filter;
    WindowMemoryUse memoryUse = WindowMemoryUse::readFilterAndDraw;
    // The caller's own working memory besides the samples (its results), counted with them.
    std::int64_t reservedBytes = 0;

    // The identity the cache keeps the window under: the indexes sorted, the montage and the
    // filter by their signatures.
    WaveformWindowRequest request() const;
};

// Reads raw traces of `channels` over [start, start + duration) of one file. The default one is
// `SignalDataReader`; tests pass their own to count or script reads.
using WaveformSampleSource = std::function<std::vector<SignalTrace>(
    const std::filesystem::path& file, const EDFHeader& header, const std::vector<std::int64_t>& channels,
    double start, double duration, const CancellationToken& cancel)>;

// The source that reads the file through SignalDataReader.
WaveformSampleSource signalDataReaderSource();

// The body of a window's background read: read, montage and display filter. Unchunked, one read
// of the whole window; chunked, consecutive reads of at most 300.1 s over the recorded part of the
// window, each montaged and appended, then one display filter over the joined window so the
// filters see one continuous signal. Throws the reader's errors, ImportError::signalReadFailed
// when chunks disagree in channels, labels or rate, ScientificSignalError::invalidGrid when a
// chunk does not continue the previous one, and CancelledError.
std::vector<SignalTrace> readWaveformWindow(const WaveformWindowLoad& load, bool chunked,
                                            const CancellationToken& cancel,
                                            const WaveformSampleSource& source);

// The end of the recorded time: 0 without data records, else the end of the last segment when
// the header lists segments, else records x record duration.
double recordingEndSeconds(const EDFHeader& header);

// How a window is read on a recording that may have gaps. `whole`: one load of the window as
// asked (a continuous recording, a window inside one recorded segment, or a request the load
// itself refuses). `pieces`: one load per recorded piece, in time order, no piece crossing a gap.
// `gapProbe`: the window lies wholly in a gap or past the data, and the one load reads the last
// half second (at most) of the segment before it. `nothing`: no segment ends before the window.
struct WindowPiecePlan {
    enum class Kind { whole, pieces, gapProbe, nothing };
    Kind kind = Kind::whole;
    std::vector<TimeSpan> loads;  // (start, duration) of each load

    bool operator==(const WindowPiecePlan&) const = default;
};
WindowPiecePlan planWindowPieces(const EDFHeader& header, double start, double duration);

// The working memory a window load needs, counted over the expected samples of the channels read
// over the recorded part of [start, start + duration) (the pairs instead, when a bipolar montage
// has more) as the load's memory use says, plus its reserved bytes. Throws
// ScientificSignalError::invalidGrid ("request size overflow") when it cannot be counted.
std::int64_t windowWorkingBytes(const WaveformWindowLoad& load);

class WaveformWindowCache;

// The viewer's window: the cache's window when the range lies inside one recorded segment (or
// the recording has none); else one cache load per recorded piece, joined into one trace per row
// whose pieces keep the start times and sample numbers the reader gave them, so no filter and no
// line runs across a gap. A window wholly in a gap gives, per row of the last half second before
// it, a trace without samples that spans the requested window; without a segment before it, no
// traces. No channels, no traces. Cancellation is checked before each piece (CancelledError); a
// window whose pieces together need more than the working-memory budget is refused as a whole
// with ScientificSignalError::resourceLimit before anything is read; any piece's error ends it.
WaveformWindow loadViewerWindow(WaveformWindowCache& cache, const WaveformWindowLoad& load,
                                const CancellationToken& cancel = {});

class WaveformWindowCache {
public:
    static constexpr std::size_t maximumWindows = 6;
    static constexpr std::int64_t maximumBytes = 33554432;          // 32 MiB of samples, 8 bytes each
    static constexpr std::int64_t workingMemoryBudget = 201326592;  // 192 MiB, 48 bytes per sample
    static constexpr double longestCachedWindow = 300;              // s; also the chunk length

    // A private cache (tests, tools); the viewer uses shared().
    explicit WaveformWindowCache(WaveformSampleSource source = signalDataReaderSource());
    ~WaveformWindowCache();
    WaveformWindowCache(const WaveformWindowCache&) = delete;
    WaveformWindowCache& operator=(const WaveformWindowCache&) = delete;

    // The one cache of the process, made on first use.
    static WaveformWindowCache& shared();

    // One window: from the cache, or read in a background thread, montaged, filtered and (when
    // at most 300 s long) stored. Blocks the calling thread until the window is ready. Checks the
    // request before touching the file: ScientificSignalError invalidGrid ("invalid requested
    // range", "request size overflow"), crossesRecordingGap, unsupportedUnit (an unusable
    // referential reference) and resourceLimit (above 192 MiB of working memory). Cancelling
    // `cancel` is forwarded to the read; a cancelled load throws CancelledError and stores nothing.
    WaveformWindow loadWindow(const WaveformWindowLoad& load, const CancellationToken& cancel = {});

    // One window for the caller alone, checked and read as loadWindow reads it, but neither looked
    // up nor stored: the samples are handed over without a copy.
    std::vector<SignalTrace> readWindowOnce(const WaveformWindowLoad& load,
                                            const CancellationToken& cancel = {}) const;

    // Fills the cache with a window, one load per recorded piece on a discontinuous recording
    // (or the last half second before the gap when the window lies wholly in one). Loads run one
    // after another on the calling thread; every error is swallowed and stops the prefetch. Run it
    // in the background.
    void prefetchWindow(const WaveformWindowLoad& load, const CancellationToken& cancel = {}) noexcept;

    // Stores a window under the request's key (replacing an earlier one, which then counts as
    // newest) and evicts the oldest windows while there are more than six or more than 32 MiB.
    void store(WaveformWindow traces, const WaveformWindowRequest& request);

    // The stored window of a request, if any; does not change the eviction order.
    WaveformWindow lookup(const WaveformWindowRequest& request) const;
    // The stored keys, oldest first.
    std::vector<std::string> keyOrder() const;
    // Bytes of samples held (8 per sample).
    std::int64_t storedBytes() const;

private:
    // The request checks of loadWindow, before anything is read.
    static void checkLoad(const WaveformWindowLoad& load);

    struct Entry {
        WaveformWindow traces;
        std::int64_t bytes = 0;
    };

    WaveformWindow readWindow(const WaveformWindowLoad& load, bool chunked,
                              const CancellationToken& cancel) const;

    WaveformSampleSource source_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> tracesByKey_;
    std::vector<std::string> keyOrder_;
};

}  // namespace nevo
