/*
 * Turns a recording into label and value texts for display, in the order the rows are pushed.
 * Values come from the recording's fields, apart from a few fixed texts, and the Gaps row appears
 * only when there is something to report.
 */
#include "viewer/panels/RecordingDetails.h"

#include "base/Numbers.h"
#include "model/common/ModelTexts.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo::panels {

RecordingDetails recordingDetails(const Recording& recording) {
    RecordingDetails details;
    auto& rows = details.basicRows;
    rows.push_back({"Name", recording.displayName});
    rows.push_back({"Anonymised ID", recording.anonymizedRecordingId});
    rows.push_back({"Format", recording.formatLabel()});
    rows.push_back({"Duration", clockText(recording.durationSeconds)});
    std::vector<RecordedSegment> segments;
    if (recording.recordedSegments) segments = *recording.recordedSegments;
    // A missing segment list and an empty one are treated alike: no Gaps row. With segments,
    // gapSummary may still answer nothing, and the row is left out then too.
    if (!segments.empty()) {
        if (auto gaps = gapSummary(recordingGaps(segments))) rows.push_back({"Gaps", *gaps});
    }
    rows.push_back({"Channels", numbers::integer(recording.channelCount)});
    rows.push_back({"Annotations", numbers::integer(recording.annotationCount)});
    rows.push_back({"Start time", "Relative time only"});
    details.skippedRecordsNote = recording.skippedRecordsNote();
    details.anonymisationRows = {
        {"Patient header", "Removed"}, {"Recording header", "Replaced"}, {"Original date/time", "Removed"}};
    return details;
}

}  // namespace nevo::panels
