#pragma once

// How far the user has taken one recording (de-identified, opened, reviewed, preprocessed,
// analysed, handed off) and which step to suggest next. Computed on demand for the library
// rows; never stored in a document, but it has a JSON form of its own.

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"

namespace nevo {

struct Recording;

// The raw value is the text shown.
enum class RecordingWorkflowNextAction {
    openViewer,
    preprocessSignal,
    analyzeSource,
    createHandoffBundle,
    openWorkspace,
};
NEVO_ENUM_TEXTS(RecordingWorkflowNextAction, {RecordingWorkflowNextAction::openViewer, "Open Viewer"},
                {RecordingWorkflowNextAction::preprocessSignal, "Preprocess Signal"},
                {RecordingWorkflowNextAction::analyzeSource, "Analyze Signal"},
                {RecordingWorkflowNextAction::createHandoffBundle, "Create Handoff Bundle"},
                {RecordingWorkflowNextAction::openWorkspace, "Open Workspace / Share Bundle"});
inline constexpr auto kRecordingWorkflowNextActionRawValues = enums::rawPairs<RecordingWorkflowNextAction>();
inline std::optional<RecordingWorkflowNextAction> recordingWorkflowNextAction(std::string_view raw) {
    return enums::parse<RecordingWorkflowNextAction>(raw);
}

struct RecordingWorkflowSummary {
    bool isAnonymised = false;
    bool hasBeenReviewed = false;
    bool hasPreprocessingRun = false;
    bool hasAnalysisRun = false;
    bool hasHandoffBundle = false;
    bool hasBeenOpened = false;
    RecordingWorkflowNextAction nextBestAction = RecordingWorkflowNextAction::openViewer;

    bool operator==(const RecordingWorkflowSummary&) const = default;
};

void toJson(json::Json& out, const RecordingWorkflowSummary& value);
void fromJson(const json::Json& in, RecordingWorkflowSummary& value);

// A handoff bundle first; then the review in the viewer; then the first missing step of
// preprocessing, analysis and handoff.
RecordingWorkflowNextAction nextBestWorkflowAction(bool hasHandoffBundle, bool hasBeenReviewed,
                                                   bool hasPreprocessingRun, bool hasAnalysisRun);

// What the summary reads of one recording.
struct RecordingWorkflowFacts {
    Uuid id;
    bool isAnonymized = false;  // anonymizationStatus is `anonymized`
    std::optional<Timestamp> reviewedAt;
    std::optional<Timestamp> lastOpenedAt;
};

// What the summary reads of one export record: its recording and whether it is a Research
// Handoff still complete on disk (asked only for this recording's records, in order, up to the
// first that passes).
struct WorkflowExportRecordFacts {
    std::optional<Uuid> recordingId;
    std::function<bool()> isAvailableHandoffBundle;
};

// The summary of one recording from the recording ids of the saved preprocessing runs and
// analysis runs and from the export records. Never fails.
RecordingWorkflowSummary makeRecordingWorkflowSummary(
    const RecordingWorkflowFacts& recording, const std::vector<Uuid>& preprocessingRunRecordingIds,
    const std::vector<Uuid>& analysisRunRecordingIds,
    const std::vector<WorkflowExportRecordFacts>& exportRecords);

// What the summary reads of a stored recording: its id, whether it is de-identified and
// whether it was reviewed and opened.
RecordingWorkflowFacts workflowFacts(const Recording& recording);

// The summary of a stored recording (the builder above over its facts).
RecordingWorkflowSummary workflowSummary(const Recording& recording,
                                         const std::vector<Uuid>& preprocessingRunRecordingIds,
                                         const std::vector<Uuid>& analysisRunRecordingIds,
                                         const std::vector<WorkflowExportRecordFacts>& exportRecords);

}  // namespace nevo
