// The recording pickers' table, pages and what a picked row opens.

#include "exportpanels/AnalysisRecordingPickers.h"

#include "analysispages/AnalysisLaunch.h"
#include "base/Numbers.h"
#include "model/common/ModelTexts.h"

namespace nevo::exportpanels {

// The threshold itself counts as wide: a width exactly equal to kRecordingTableWideFrom gets the
// wide table.
bool isWideRecordingTable(double width) {
    return width >= kRecordingTableWideFrom;
}

// The narrow set differs only in leaving out ANONYMISED ID. Rows are built without knowing which
// set is in use, so each carries the anonymised ID twice: bare in anonymisedID and prefixed in
// detail.
std::vector<RecordingTableColumn> recordingTableColumns(bool wide) {
    if (wide)
        return {{"NAME", std::nullopt}, {"ANONYMISED ID", std::nullopt}, {"DURATION", 76}, {"CHANNELS", 70}};
    return {{"NAME", std::nullopt}, {"DURATION", 76}, {"CHANNELS", 70}};
}

// Yields one row per recording in the order given, with no sorting or filtering; an empty library
// gives an empty list.
std::vector<RecordingPickerRow> recordingPickerRows(const std::vector<Recording>& recordings,
                                                    std::string_view identifierPrefix) {
    std::vector<RecordingPickerRow> rows;
    rows.reserve(recordings.size());
    for (const Recording& recording : recordings) {
        RecordingPickerRow row;
        row.id = recording.id;
        row.title = analysispages::analysisTitle(recording);
        row.anonymisedID = recording.anonymizedRecordingId;
        row.detail = std::string(texts::anonymisedIDPrefix) + recording.anonymizedRecordingId;
        row.duration = clockText(recording.durationSeconds);
        row.channels = numbers::integer(recording.channelCount);
        // Built from the title, so the title must be set first. Prefix "AnalysisRecording" and
        // title "Rest 1" give "AnalysisRecording-Rest 1". Recordings with equal titles share this
        // text, while row.id still holds the recording's own id.
        row.identifier = std::string(identifierPrefix) + "-" + row.title;
        rows.push_back(std::move(row));
    }
    // Calling back() on an empty vector is undefined, hence the guard. A single recording is
    // marked as the last row.
    if (!rows.empty()) rows.back().isLast = true;
    return rows;
}

// The module matters only for pickers other than researchHandoff, which returns before it is read.
RecordingPickerPage recordingPickerPage(RecordingPicker picker,
                                        std::optional<ResearchAnalysisModule> module) {
    if (picker == RecordingPicker::researchHandoff)
        return {"Research Handoff",
                "Choose a recording, then build a Research Handoff with a selected window, data source, "
                "channels, data and processing history, warnings, and loader scripts.",
                "Back", "AnalysisExportRecording", "AnalysisHandoffRecordingPickerPage"};
    // Without a module the heading falls back to "Start Analysis"; dereferencing it is allowed
    // only after this test.
    return {
        module ? std::string(analysispages::moduleTitle(*module)) : std::string("Start Analysis"),
        "Choose an imported recording. Display names are shown when available; otherwise the anonymised ID "
        "is used.",
        "Back", "AnalysisRecording", "AnalysisRecordingPickerPage"};
}

// The module decides the page kind, while the tab comes from the recording alone.
workspace::WorkspacePageRequest pickedModuleRequest(const Recording& recording,
                                                    ResearchAnalysisModule module) {
    return workspace::WorkspacePageRequest::module(analysispages::researchAnalysisKind(module),
                                                   analysispages::analysisTabDefault(recording));
}

workspace::WorkspacePageRequest pickedHandoffRequest(const Recording& recording) {
    return workspace::WorkspacePageRequest::researchHandoff(recording);
}

// Only the recording is filled in; the other inputs keep their defaults, and the library is passed
// on unchanged.
workspace::ResearchHandoffPageStart pickedHandoffStart(const std::vector<Recording>& library,
                                                       const Recording& recording) {
    workspace::ResearchHandoffPageInputs inputs;
    inputs.recording = recording;
    return workspace::researchHandoffPageStart(library, inputs);
}

LauncherOpener pickedLauncherOpener(const Recording& recording, bool standsAlone) {
    LauncherOpener opener;
    opener.recording = recording;
    opener.hasPanelClose = standsAlone;
    return opener;
}

// Takes just the recording from the context, so nothing else in it reaches the opener.
LauncherOpener modulePickerLauncherOpener(const AnalysisLaunchContext& context, bool standsAlone) {
    return pickedLauncherOpener(context.recording, standsAlone);
}

}  // namespace nevo::exportpanels
