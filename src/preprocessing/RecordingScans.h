#pragma once

// The bad-channel and bad-stretch scans over a time range of a recording file: the chosen
// channels are read chunk by chunk inside each recorded segment, converted to microvolts and fed
// to the scan's accumulator. Cancellation is seen before every chunk; progress is reported after
// every chunk as a fraction from 0 to 1.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/Cancellation.h"
#include "model/edf/EDFHeader.h"
#include "model/quality/BadChannelScan.h"
#include "model/quality/BadStretchScan.h"

namespace nevo {

// The recorded segments of a file in order, each as (start, duration) in seconds: the listed
// segments of a discontinuous file (none when it lists none), else one from 0 over the records
// that were not skipped.
std::vector<std::pair<double, double>> recordedSpans(const EDFHeader& header);

using ScanProgress = std::function<void(double fraction)>;

// Seconds of all channels read at once: 32 MiB of double samples, at most 60 s and at least 1 s.
double scanChunkSeconds(double sampleRate, std::size_t channelCount);

// Throws ScientificSignalError (missingInput) when no requested channel is in the header, the
// sample reader's errors, and CancelledError.
BadChannelScanSummary scanBadChannels(const std::filesystem::path& fileURL, const EDFHeader& header,
                                      const std::vector<std::int64_t>& channelIndexes,
                                      const std::map<std::int64_t, std::array<double, 3>>& positions,
                                      std::vector<std::string> notChecked, const ScanProgress& progress,
                                      double rangeStart, double rangeDuration,
                                      const CancellationToken& cancel = {});

// Throws ScientificSignalError (missingInput) with fewer than 8 channels or less than 20 s of
// recording (before reading, and again when fewer than 20 windows were measured), the sample
// reader's errors, and CancelledError.
BadStretchScanSummary scanBadStretches(const std::filesystem::path& fileURL, const EDFHeader& header,
                                       const std::vector<std::int64_t>& channelIndexes,
                                       std::vector<std::int64_t> leftOut, const ScanProgress& progress,
                                       double rangeStart, double rangeDuration,
                                       const CancellationToken& cancel = {});

}  // namespace nevo
