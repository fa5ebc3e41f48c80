#pragma once

// The long-form signal CSV: one row per sample of each trace, channel by channel, streamed in
// blocks of 4096 rows with a cancellation check before each block.
//
//     channel_id,channel,sample_index,recording_sample_index,time_seconds,value,unit
//
// Every line ends with "\n", the last included. The file is written through the atomic writer:
// a failure or a cancellation leaves no partial file (and the target as it was).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "model/trace/SignalTrace.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::size_t longSignalCSVBlockRows = 4096;

// The comment lines (each followed by "\n"; none when empty), the header and the rows. Throws
// files::FileError on a write failure, CancelledError when `cancel` fires, and
// files::FileError("The signal window could not be written.") for a trace whose pieces break
// their invariants (an offset beyond the samples, a sample index that does not fit 64 bits).
void writeLongSignalCSV(const std::vector<SignalTrace>& traces, const std::filesystem::path& target,
                        const std::vector<std::string>& commentLines, const CancellationToken& cancel = {});

// The same file from channels read piece by piece, so a long range never sits in memory whole:
// for each channel in order, `produce(channel, emit)` hands `emit` that channel's continuous pieces
// in time order; `sample_index` counts on across the pieces of a channel, each piece brings its
// own start time and first recording sample index. Same errors as above.
using LongSignalPieceSink = std::function<void(const SignalTrace& piece)>;
void writeLongSignalCSVStreamed(
    std::size_t channelCount,
    const std::function<void(std::size_t channel, const LongSignalPieceSink& emit)>& produce,
    const std::filesystem::path& target, const std::vector<std::string>& commentLines,
    const CancellationToken& cancel = {});

}  // namespace nevo::ResearchExportEngine
