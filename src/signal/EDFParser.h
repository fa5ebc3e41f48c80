#pragma once

// The reader of EDF, EDF+, BDF and BDF+ headers: validation, the time-keeping scan of EDF+/BDF+
// files and the grouping of record onsets into recorded segments.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/Cancellation.h"
#include "model/edf/EDFHeader.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo {

// Groups the onsets of an EDF+D/BDF+D file's records into continuous segments (start times relative
// to the first onset) and lists the records that start before the previous one ends.
struct RecordGrouping {
    std::vector<RecordedSegment> segments;
    std::vector<std::int64_t> skippedRecords;
};
RecordGrouping groupRecordOnsets(const std::vector<double>& onsets, double recordDuration);

// Reads and validates the header of an EDF/BDF file. Throws ImportError for a file it refuses,
// std::system_error when the file cannot be opened, positioned or read, and CancelledError when
// the token fires during the EDF+/BDF+ time-keeping scan.
struct EDFParser {
    static EDFHeader parseHeader(const std::filesystem::path& file, const CancellationToken& cancel = {});
};

}  // namespace nevo
