// The preprocessing recording picker's columns, rows and request.

#include "workspacepages/research/PreprocessingRecordingPicker.h"

#include "analysispages/AnalysisLaunch.h"
#include "base/Numbers.h"
#include "model/common/ModelTexts.h"

namespace nevo::workspacepages {

// The last number of each entry ranks hiding: 0 stays, and among the others the highest goes
// first, so a narrow table loses 3 (Channels), then 2, then 1.
std::vector<kit::KitListColumn> preprocessingPickerColumns() {
    return {{"name", "Name", std::nullopt, 170, 0},
            {"anonymisedID", "Anonymised ID", 118, 120, 1},
            {"duration", "Duration", 86, 120, 2},
            {"channels", "Channels", 86, 120, 3}};
}

// Makes one row per recording without sorting or filtering, so an empty library gives an empty
// list.
std::vector<PreprocessingPickerRow> preprocessingPickerRows(const std::vector<Recording>& recordings) {
    std::vector<PreprocessingPickerRow> rows;
    rows.reserve(recordings.size());
    for (const Recording& recording : recordings) {
        PreprocessingPickerRow row;
        row.id = recording.id;
        row.title = analysispages::analysisTitle(recording);
        row.anonymisedID = recording.anonymizedRecordingId;
        row.anonymisedLine = "Anonymised ID: " + recording.anonymizedRecordingId;
        row.duration = clockText(recording.durationSeconds);
        row.channels = numbers::integer(recording.channelCount);
        // Built from the recording's id rather than its title, so two recordings with the same
        // title still get different identifiers.
        row.identifier = "PreprocessingRecording-" + recording.id.text();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Takes the recording itself, not a row, so the caller first finds the recording by the row's id.
workspace::WorkspacePageRequest preprocessingPickerRequest(const Recording& recording) {
    return workspace::WorkspacePageRequest::preprocess(recording);
}

}  // namespace nevo::workspacepages
