/*
 * Reduces a recording, the recording ids of saved runs and the export records to a few flags and
 * one suggested step. A stored recording is first narrowed to its facts, the flags are then
 * derived from those facts and the lists, and the step is chosen last because it depends on four
 * of the flags. Nothing is kept between calls.
 */
#include "model/recording/RecordingWorkflowSummary.h"

#include <algorithm>

#include "base/json/JsonFields.h"
#include "model/recording/Recording.h"

namespace nevo {

namespace {
// The suggested step has its own key and is read back as written, not worked out again from the
// flags.
constexpr auto kRecordingWorkflowSummaryFields =
    json::fields(json::required("isAnonymised", &RecordingWorkflowSummary::isAnonymised),
                 json::required("hasBeenReviewed", &RecordingWorkflowSummary::hasBeenReviewed),
                 json::required("hasPreprocessingRun", &RecordingWorkflowSummary::hasPreprocessingRun),
                 json::required("hasAnalysisRun", &RecordingWorkflowSummary::hasAnalysisRun),
                 json::required("hasHandoffBundle", &RecordingWorkflowSummary::hasHandoffBundle),
                 json::required("hasBeenOpened", &RecordingWorkflowSummary::hasBeenOpened),
                 json::required("nextBestAction", &RecordingWorkflowSummary::nextBestAction));
}  // namespace

void toJson(json::Json& out, const RecordingWorkflowSummary& value) {
    out = json::writeFields(value, kRecordingWorkflowSummaryFields);
}

void fromJson(const json::Json& in, RecordingWorkflowSummary& value) {
    json::readFields(in, value, kRecordingWorkflowSummaryFields);
}

// The first matching test wins, so the order sets the priority. With a bundle but no review the
// result is openWorkspace; with a review and an analysis run but no preprocessing run it is
// preprocessSignal.
RecordingWorkflowNextAction nextBestWorkflowAction(bool hasHandoffBundle, bool hasBeenReviewed,
                                                   bool hasPreprocessingRun, bool hasAnalysisRun) {
    if (hasHandoffBundle) return RecordingWorkflowNextAction::openWorkspace;
    if (!hasBeenReviewed) return RecordingWorkflowNextAction::openViewer;
    if (!hasPreprocessingRun) return RecordingWorkflowNextAction::preprocessSignal;
    if (!hasAnalysisRun) return RecordingWorkflowNextAction::analyzeSource;
    return RecordingWorkflowNextAction::createHandoffBundle;
}

RecordingWorkflowSummary makeRecordingWorkflowSummary(
    const RecordingWorkflowFacts& recording, const std::vector<Uuid>& preprocessingRunRecordingIds,
    const std::vector<Uuid>& analysisRunRecordingIds,
    const std::vector<WorkflowExportRecordFacts>& exportRecords) {
    RecordingWorkflowSummary summary;
    summary.isAnonymised = recording.isAnonymized;
    summary.hasBeenReviewed = recording.reviewedAt.has_value();
    // One match is enough, so repeated ids in either list change nothing, and an empty list gives
    // false.
    summary.hasPreprocessingRun =
        std::find(preprocessingRunRecordingIds.begin(), preprocessingRunRecordingIds.end(), recording.id) !=
        preprocessingRunRecordingIds.end();
    summary.hasAnalysisRun = std::find(analysisRunRecordingIds.begin(), analysisRunRecordingIds.end(),
                                       recording.id) != analysisRunRecordingIds.end();
    for (const WorkflowExportRecordFacts& record : exportRecords) {
        // The id is compared before the callback is run, so records of other recordings, or of
        // none, cost no availability check.
        if (!record.recordingId || *record.recordingId != recording.id) continue;
        // Calling an empty std::function would throw, so a record without a callback counts as
        // having no available bundle.
        if (record.isAvailableHandoffBundle && record.isAvailableHandoffBundle()) {
            summary.hasHandoffBundle = true;
            break;
        }
    }
    summary.hasBeenOpened = recording.lastOpenedAt.has_value();
    summary.nextBestAction = nextBestWorkflowAction(summary.hasHandoffBundle, summary.hasBeenReviewed,
                                                    summary.hasPreprocessingRun, summary.hasAnalysisRun);
    return summary;
}

RecordingWorkflowFacts workflowFacts(const Recording& recording) {
    // The values are matched to the members by position. The two timestamps have the same type, so
    // swapping them here or in the struct would still compile and would exchange "reviewed" with
    // "opened".
    return {recording.id, recording.anonymizationStatus == AnonymizationStatus::anonymized,
            recording.reviewedAt, recording.lastOpenedAt};
}

RecordingWorkflowSummary workflowSummary(const Recording& recording,
                                         const std::vector<Uuid>& preprocessingRunRecordingIds,
                                         const std::vector<Uuid>& analysisRunRecordingIds,
                                         const std::vector<WorkflowExportRecordFacts>& exportRecords) {
    return makeRecordingWorkflowSummary(workflowFacts(recording), preprocessingRunRecordingIds,
                                        analysisRunRecordingIds, exportRecords);
}

}  // namespace nevo
