#include "model/research/BatchHandoffRecords.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nevo {

namespace {

// Tolerance of the segment planner's end tests, for rounding of the running start time.
constexpr double kSegmentTolerance = 0.000001;

}  // namespace

Timestamp batchDistantPast() {
    static const Timestamp past = *Timestamp::fromCivil(1, 1, 1, 0, 0, 0);
    return past;
}

std::vector<PlannedBatchSegment> PlannedBatchSegment::plan(double durationSeconds,
                                                           double segmentLengthSeconds,
                                                           double overlapPercent) {
    const double d = durationSeconds;
    const double l = segmentLengthSeconds;
    const double p = overlapPercent;
    std::vector<PlannedBatchSegment> out;
    // Written so that a NaN fails every test.
    if (!(d > 0) || !(l > 0) || !(p >= 0) || !(p < 100)) return out;
    const double step = l * (1 - p / 100);
    if (!(step > 0)) return out;
    const double limit = d - kSegmentTolerance;
    if (!(limit > 0)) return out;
    // An infinite length would never end; it is no usable argument either.
    if (!std::isfinite(d) || !std::isfinite(l)) return out;
    double t = 0;
    std::int64_t index = 1;
    while (true) {
        const double length = std::min(d - t, l);
        out.push_back({index, t, length, length + kSegmentTolerance < l});
        if (t + length >= d) break;
        ++index;
        const double next = t + step;
        // A step lost to rounding against a huge start would never reach the end.
        if (!(next > t) || !(next < limit)) break;
        t = next;
    }
    return out;
}

BatchHandoffDraft BatchHandoffDraft::removingRecording(const Uuid& recordingId, Timestamp now) const {
    BatchHandoffDraft draft = *this;
    std::erase(draft.selectedRecordingIds, recordingId);
    std::erase_if(draft.windowDefinitions,
                  [&](const BatchHandoffWindowDefinition& w) { return w.recordingId == recordingId; });
    draft.specificPreprocessingRunIds.erase(recordingId);
    draft.perRecordingChannelLabels.erase(recordingId);
    if (draft.perRecordingChannelIndexes) draft.perRecordingChannelIndexes->erase(recordingId);
    draft.updatedAt = now;
    return draft;
}

}  // namespace nevo
