#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A (start, duration) span, or a (start, end) range, in seconds.
using TimeSpan = std::pair<double, double>;

// The tolerance for comparing times of the size of these values: max(16 ulp(m), 1e-9) with m the
// largest magnitude, 1e-9 when m is zero, subnormal or not finite.
double timeTolerance(const std::vector<double>& values);

// Maps an offset counted in recorded seconds (gaps left out) onto the timeline; absent for a
// negative or NaN offset, or past the last span.
std::optional<double> timelineTime(double recordedOffset, const std::vector<TimeSpan>& spans);

// The stretches without data between consecutive segments (in the given order).
std::vector<RecordingGap> recordingGaps(const std::vector<RecordedSegment>& segments);
// The gaps that overlap the open range (start, end).
std::vector<RecordingGap> gaps(const std::vector<RecordingGap>& gaps, double start, double end);
// "0.5 s", "10 s", "1 min 5 s", "2 h 3 min".
std::string formatGapDuration(double seconds);
// The places where records that overlapped their predecessor were left out.
std::vector<RecordingJunction> recordingJunctions(const std::vector<RecordedSegment>& segments);
// "00:00-00:10, 00:15-00:25, and 3 more".
std::string segmentListText(const std::vector<RecordedSegment>& segments, std::size_t limit);
// The sentence shown when a range crosses a gap.
std::string describeGapCrossing(const std::vector<RecordedSegment>& segments, double start, double end);
// The first segment that holds [start, end] within the tolerance.
std::optional<RecordedSegment> containingSegment(const std::vector<RecordedSegment>& segments, double start,
                                                 double end);
// "2 gaps, 7 s without data"; absent without gaps.
std::optional<std::string> gapSummary(const std::vector<RecordingGap>& gaps);
// The notice about records left out because they overlap their predecessor.
std::string skippedRecordsNotice(std::int64_t count, const std::vector<RecordingJunction>& junctions);
// The recorded pieces of [start, end]: one (start, end) range per segment it overlaps.
std::vector<TimeSpan> segmentRanges(const std::vector<RecordedSegment>& segments, double start, double end);
// "1 overlapping record not shown", "3 overlapping records not shown".
std::string overlappingRecordsLabel(std::int64_t count);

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
