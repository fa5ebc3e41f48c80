#pragma once

// A small brightness map of how large a recording's signal is over time: up to 4 rows of grouped
// channels across up to 160 time columns, each cell a level from 0 to 1 (NaN where it has none).
// A navigation aid, never stored; the process keeps the last 24 strips in one cache.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "base/Uuid.h"
#include "model/edf/EDFHeader.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo {

inline constexpr std::int64_t kActivityStripMaximumColumns = 160;
inline constexpr std::int64_t kActivityStripMaximumRows = 4;
inline constexpr std::int64_t kActivityStripChannelsPerRow = 6;

struct RecordingActivityStrip {
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    std::vector<float> levels;  // rows × columns, row by row; 0 ... 1 or NaN
    double durationSeconds = 0;

    // Levels compare by bit pattern, so a strip with NaN cells equals itself.
    bool operator==(const RecordingActivityStrip& other) const;

    // The strip of `channelIndexes` (display order) over the recording's segments. Reads at most
    // one second per column through SignalDataReader; throws the reader's errors and
    // CancelledError (checked before every column).
    static RecordingActivityStrip compute(const std::filesystem::path& fileURL, const EDFHeader& header,
                                          const std::vector<std::int64_t>& channelIndexes,
                                          const std::vector<RecordedSegment>& segments,
                                          double durationSeconds, const CancellationToken& cancel = {});
};

// The channel positions each strip row takes from the kept channels (n of them): min(n, 4)
// contiguous runs, a run of 7 or more thinned to 6.
std::vector<std::vector<std::size_t>> activityStripRowMembers(std::size_t channelCount);
// 2 per second of duration, 1 ... 160; 0 for a duration that is not a positive finite number.
std::int64_t activityStripColumnCount(double durationSeconds);

// "UUID|0,1,2|all|3600.000".
std::string activityStripCacheKey(const Uuid& recordingId, const std::vector<std::int64_t>& channelIndexes,
                                  double durationSeconds);

// The last 24 strips stored, evicted in the order they were first stored; lookups and
// replacements refresh nothing. Safe from any thread.
class RecordingActivityStripCache {
public:
    static constexpr std::size_t kCapacity = 24;

    static RecordingActivityStripCache& shared();

    std::optional<RecordingActivityStrip> strip(const std::string& key) const;
    void store(const std::string& key, RecordingActivityStrip strip);
    // Keys oldest first.
    std::vector<std::string> order() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, RecordingActivityStrip> strips_;
    std::vector<std::string> order_;
};

}  // namespace nevo
