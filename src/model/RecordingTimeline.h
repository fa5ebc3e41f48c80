#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>

namespace nevo {

// One continuous run of data records of a discontinuous (EDF+D / BDF+D) file. Times are on the
// recording's timeline: 0 s is the onset of the file's first data record.
struct RecordedSegment {
    std::int64_t firstRecord = 0;  // index of the run's first data record in the file
    std::int64_t recordCount = 0;
    double startSeconds = 0;
    double durationSeconds = 0;  // recordCount x record duration

    bool operator==(const RecordedSegment&) const = default;
};

// A stretch of the timeline without data between two segments.
struct RecordingGap {
    double startSeconds = 0;  // end of the segment before the gap
    double durationSeconds = 0;

    bool operator==(const RecordingGap&) const = default;
};

// A place where data records that overlapped their predecessor were left out: the segments on
// either side follow each other in time but not in record numbering.
struct RecordingJunction {
    double timeSeconds = 0;  // end of the segment before the junction
    std::int64_t skippedRecords = 0;

    bool operator==(const RecordingJunction&) const = default;
};

}  // namespace nevo

template <>
struct std::hash<nevo::RecordedSegment> {
    std::size_t operator()(const nevo::RecordedSegment& s) const noexcept;
};
template <>
struct std::hash<nevo::RecordingGap> {
    std::size_t operator()(const nevo::RecordingGap& g) const noexcept;
};
template <>
struct std::hash<nevo::RecordingJunction> {
    std::size_t operator()(const nevo::RecordingJunction& j) const noexcept;
};
