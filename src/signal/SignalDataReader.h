#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/Cancellation.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// Reads time windows of chosen channels from a stored EDF or BDF file, in each channel's
// physical unit. It is made over the file and its parsed header and changes neither; it keeps
// no open file between reads and holds no mutable state, so one reader may serve reads from
// several threads at once (each read opens its own handle).
class SignalDataReader {
public:
    SignalDataReader(std::filesystem::path fileURL, EDFHeader header);

    const std::filesystem::path& fileURL() const { return fileURL_; }
    const EDFHeader& header() const { return header_; }

    // One trace per requested channel with samples in the window [start, start + duration),
    // clipped to the recording; channels are made unique and sorted ascending. A window outside
    // the recording gives no traces, and a channel without a sample position in the window is
    // left out. Throws ScientificSignalError (a request that makes no sense, a channel that is
    // not a signal or has no valid calibration, a window of a discontinuous file across a gap),
    // ImportError::signalReadFailed when the file ends early, std::system_error when the file
    // cannot be opened or read, and CancelledError when the token fires. The first failure ends
    // the whole read.
    std::vector<SignalTrace> read(const std::vector<std::int64_t>& channels, double start, double duration,
                                  const CancellationToken& cancel = {}) const;

    // Whether every sample read() can give for the channel is finite, whatever the file holds:
    // its calibration takes each digital value of the channel's sample format to a finite
    // physical value. False for a channel without a valid calibration.
    static bool decodesOnlyFiniteSamples(const EDFChannel& channel);

private:
    std::filesystem::path fileURL_;
    EDFHeader header_;
};

}  // namespace nevo
