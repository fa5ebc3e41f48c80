/*
 * Checks how a recording with interruptions is mapped to time: finding gaps and places where
 * records were left out, wording them for the user, and refusing ranges that cross them. Segments
 * are the shared input. Gaps and junctions are derived from neighbouring segments, the crossing
 * text is built from the same list, and the header puts that text into the error it throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/edf/EDFHeader.h"
#include "model/edf/RecordingTimeline.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

TEST(RecordingTimeline, TimeToleranceScalesWithMagnitude) {
    EXPECT_EQ(timeTolerance({}), 1e-9);
    EXPECT_EQ(timeTolerance({3600}), 1e-9);
    EXPECT_EQ(timeTolerance({inf}), 1e-9);
    EXPECT_EQ(timeTolerance({nan, 5}), 1e-9);
    EXPECT_EQ(timeTolerance({5e-320}), 1e-9);
    // The tolerance is 16 times the spacing of doubles at the largest finite magnitude, but at
    // least 1e-9. For 1e9 the spacing is 2^-23, about 1.2e-7, and the sign is ignored. At 3600 it
    // would be about 7e-12, so the floor applies. The zero margin demands an exact match.
    EXPECT_NEAR(timeTolerance({1, -1e9}), 16 * std::ldexp(1.0, 29 - 52), 0);  // about 1.9e-6
}

TEST(RecordingTimeline, GapsAndJunctions) {
    // A gap, then touching segments within the tolerance, then records left out.
    const std::vector<RecordedSegment> segments = {
        {0, 10, 0, 10}, {10, 10, 15, 10}, {20, 5, 25 + 1e-12, 5}, {27, 5, 30, 5}};
    // The first pair of a segment places it in the stored data, the second on the recording's
    // clock. Clock time 10 to 15 is a gap of 5. The third segment starts 1e-12 late, which is
    // within tolerance. The fourth touches on the clock, but its data starts at 27 instead of 25,
    // giving a junction that skips 2.
    EXPECT_EQ(recordingGaps(segments), (std::vector<RecordingGap>{{10, 5}}));
    EXPECT_EQ(recordingJunctions(segments), (std::vector<RecordingJunction>{{30 + 1e-12, 2}}));
    // An empty first segment has nothing to join on to, so the data jump of 5 after it is not
    // reported.
    EXPECT_EQ(recordingJunctions({{0, 0, 0, 0}, {5, 1, 0, 1}}), std::vector<RecordingJunction>{});

    const std::vector<RecordingGap> all = {{10, 5}, {30, 2}};
    EXPECT_EQ(gaps(all, 0, 10), std::vector<RecordingGap>{});  // touches the gap only at its edge
    EXPECT_EQ(gaps(all, 15, 30), std::vector<RecordingGap>{});
    EXPECT_EQ(gaps(all, 14.9, 30.1), all);
}

TEST(RecordingTimeline, FormatGapDuration) {
    // Short gaps keep up to three decimals, so 0.0004 rounds to 0 s and 9.9996 to 10 s. Near a
    // minute whole seconds count, which lifts 59.5 to 1 min. From an hour on the seconds are
    // dropped: 3659 is 1 h, not 1 h 1 min.
    const std::vector<std::pair<double, const char*>> cases = {{0, "0 s"},
                                                               {-1, "0 s"},
                                                               {inf, "0 s"},
                                                               {nan, "0 s"},
                                                               {5e-320, "0 s"},
                                                               {0.0004, "0 s"},
                                                               {0.5, "0.5 s"},
                                                               {2, "2 s"},
                                                               {1.25, "1.25 s"},
                                                               {9.9996, "10 s"},
                                                               {59.5, "1 min"},
                                                               {61, "1 min 1 s"},
                                                               {3599, "59 min 59 s"},
                                                               {3600, "1 h"},
                                                               {3659, "1 h"},
                                                               {3660, "1 h 1 min"},
                                                               {25 * 3600 + 61, "25 h 1 min"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(formatGapDuration(seconds), text) << seconds;
}

TEST(RecordingTimeline, SegmentListAndGapCrossingTexts) {
    const std::vector<RecordedSegment> two = {{0, 10, 0, 10}, {10, 10, 15, 10}};
    EXPECT_EQ(
        describeGapCrossing(two, 5, 20),
        "This range crosses a gap at 00:10 (no data for 5 s). Filters, spectra and analyses stay inside one "
        "continuous segment of the recording and never across a gap. Choose a range inside one segment: "
        "00:00-00:10, 00:15-00:25.");

    // Clock segments end at 1, 3 and 5, so the range 0 to 5 crosses the gaps 1-2 and 3-4 but only
    // touches the long one starting at 5, hence 2 gaps. The list names four segments and counts
    // the rest.
    const std::vector<RecordedSegment> five = {
        {0, 1, 0, 1}, {1, 1, 2, 1}, {2, 1, 4, 1}, {3, 1, 3600, 1}, {4, 1, 4000, 1}};
    EXPECT_EQ(segmentListText(five, 4),
              "00:00-00:01, 00:02-00:03, 00:04-00:05, 01:00:00-01:00:01, and 1 more");
    EXPECT_EQ(
        describeGapCrossing(five, 0, 5),
        "This range crosses 2 gaps, the first at 00:01 (no data for 1 s). Filters, spectra and analyses stay "
        "inside one continuous segment of the recording and never across a gap. Choose a range inside one "
        "segment: 00:00-00:01, 00:02-00:03, 00:04-00:05, 01:00:00-01:00:01, and 1 more.");
    // Both ends, -3 and -2, lie before the start and are shown as zero.
    EXPECT_EQ(segmentListText({{0, 1, -3, 1}}, 4), "00:00-00:00");

    // On the clock these touch at 10, but the data jumps from 10 to 12, so the text speaks of
    // records left out instead of a gap.
    const std::vector<RecordedSegment> junction = {{0, 10, 0, 10}, {12, 5, 10, 5}};
    EXPECT_EQ(
        describeGapCrossing(junction, 5, 12),
        "This range crosses the place at 00:10 where overlapping data records were left out, so the data "
        "jumps there. Filters, spectra and analyses stay inside one continuous segment of the recording and "
        "never across a gap. Choose a range inside one segment: 00:00-00:10, 00:10-00:15.");
    // The range starts right at the junction, which does not count as crossing it, so the general
    // wording is used.
    EXPECT_EQ(describeGapCrossing(junction, 10, 12).substr(0, 43),
              "This range crosses a stretch without data. ");
}

TEST(RecordingTimeline, ContainingSegmentAndRanges) {
    const std::vector<RecordedSegment> segments = {{0, 10, 0, 10}, {10, 10, 15, 10}};
    // The ends overshoot the segment by 1e-10, less than the tolerance of 1e-9, so it still counts
    // as containing them.
    EXPECT_EQ(containingSegment(segments, 15 - 1e-10, 25 + 1e-10), segments[1]);
    EXPECT_EQ(containingSegment(segments, 0, 10), segments[0]);
    EXPECT_FALSE(containingSegment(segments, 9, 16));
    // The second number of each span is its end here, whereas the spans given to timelineTime
    // carry a length. A range lying wholly in the gap, or running backwards, gives no spans.
    EXPECT_EQ(segmentRanges(segments, 5, 20), (std::vector<TimeSpan>{{5, 10}, {15, 20}}));
    EXPECT_EQ(segmentRanges(segments, 10, 15), std::vector<TimeSpan>{});
    EXPECT_EQ(segmentRanges(segments, 20, 5), std::vector<TimeSpan>{});
}

TEST(RecordingTimeline, SummariesAndNotices) {
    EXPECT_FALSE(gapSummary({}));
    EXPECT_EQ(gapSummary({{10, 5}}), "1 gap, 5 s without data");
    EXPECT_EQ(gapSummary({{10, 5}, {30, 60}}), "2 gaps, 1 min 5 s without data");

    EXPECT_EQ(
        skippedRecordsNotice(1, {{10.4, 1}}),
        "1 data record starts before the previous one ends (at 00:10). EDF+ does not allow that overlap, so "
        "it is not shown or analysed; every other record keeps its time from the file, and the copies keep "
        "every record.");
    std::vector<RecordingJunction> eight;
    // Eight junctions are more than the notice lists: six times are written out and the rest
    // become 2 more. The record count is passed separately and decides between singular and
    // plural.
    for (int i = 1; i <= 8; ++i) eight.push_back({i * 60.0, 1});
    EXPECT_EQ(
        skippedRecordsNotice(8, eight),
        "8 data records start before the previous one ends (at 01:00, 02:00, 03:00, 04:00, 05:00, 06:00, and "
        "2 more). EDF+ does not allow that overlap, so they are not shown or analysed; every other record "
        "keeps its time from the file, and the copies keep every record.");
    EXPECT_EQ(
        skippedRecordsNotice(0, {}),
        "0 data records start before the previous one ends. EDF+ does not allow that overlap, so they are "
        "not shown or analysed; every other record keeps its time from the file, and the copies keep every "
        "record.");
    EXPECT_EQ(overlappingRecordsLabel(1), "1 overlapping record not shown");
    EXPECT_EQ(overlappingRecordsLabel(3), "3 overlapping records not shown");
}

TEST(RecordingTimeline, TimelineTimeSkipsGaps) {
    // Each span is a start and a length, so these cover 0-10 and 15-25 with 20 s of data. Position
    // 12 is 2 s into the second span, giving 15 + 2 = 17. Position 10 stays at the end of the
    // first span, and the very end, 20, is still valid.
    const std::vector<TimeSpan> spans = {{0, 10}, {15, 10}};
    EXPECT_EQ(timelineTime(12, spans), 17);
    EXPECT_EQ(timelineTime(10, spans), 10);
    EXPECT_EQ(timelineTime(20, spans), 25);
    EXPECT_FALSE(timelineTime(25, spans));
    EXPECT_FALSE(timelineTime(-1, spans));
    EXPECT_FALSE(timelineTime(nan, spans));
}

TEST(RecordingTimeline, RequireContinuousRange) {
    EDFHeader continuous;
    continuous.numberOfDataRecords = 10;
    continuous.durationOfDataRecord = 1;
    EXPECT_NO_THROW(continuous.requireContinuousRange(-100, 1e9));

    EDFHeader h = continuous;
    h.numberOfDataRecords = 4;
    // Clock times 0-2 and 5-7 hold data, so the recording ends at 7. A range is clipped to 0-7
    // before the check, and one that is then empty passes, even 3 to 3 inside the gap. Without a
    // segment list, as in the continuous header, no range is refused.
    h.discontinuousSegments = std::vector<RecordedSegment>{{0, 2, 0, 2}, {2, 2, 5, 2}};
    EXPECT_NO_THROW(h.requireContinuousRange(-5, 2));  // clipped to 0
    EXPECT_NO_THROW(h.requireContinuousRange(nan, 1));
    EXPECT_NO_THROW(h.requireContinuousRange(5, 100));  // clipped to the recording end
    EXPECT_NO_THROW(h.requireContinuousRange(3, 3));
    EXPECT_NO_THROW(h.requireContinuousRange(8, 9));  // after the end: empty
    try {
        h.requireContinuousRange(1, 6);
        FAIL() << "no error";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.code(), ScientificSignalError::Code::crossesRecordingGap);
        EXPECT_EQ(e.what(), describeGapCrossing(*h.discontinuousSegments, 1, 6));
    }
    // With no records there is nothing to cross, so the range that threw above is now accepted
    // although the segments are unchanged.
    h.numberOfDataRecords = 0;
    EXPECT_NO_THROW(h.requireContinuousRange(1, 6));
    h.numberOfDataRecords = 4;
    // A list that is present but empty differs from an absent one: it marks the recording as
    // discontinuous with no segment to lie in.
    h.discontinuousSegments = std::vector<RecordedSegment>{};
    EXPECT_THROW(h.requireContinuousRange(1, 3), ScientificSignalError);  // no segment holds it
}

}  // namespace
}  // namespace nevo
