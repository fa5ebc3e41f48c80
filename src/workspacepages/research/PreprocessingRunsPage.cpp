/*
 * Turns stored preprocessing runs into what a list and a detail view show, and writes reports of a
 * run. Runs are filtered and sorted first, and the selection is then looked up in that visible
 * list. Facts and cells are computed afresh from a run at each call, while drafts, open rows and
 * the last export result live in PreprocessingRunsState. An export finds the run's recording,
 * picks a writer by format and leaves its outcome in the state's single result.
 */
#include "workspacepages/research/PreprocessingRunsPage.h"

#include <algorithm>

#include "base/Numbers.h"
#include "export/engine/WorkspaceRecordExports.h"
#include "model/preprocessing/PreprocessingRunSource.h"

namespace nevo::workspacepages {

// The switch has no default, so a compiler can warn when a new format lacks its case; the empty
// text after it is reached only by a value outside the enum.
std::string_view reportButtonTitle(PreprocessingReportFormat format) {
    switch (format) {
        case PreprocessingReportFormat::csv:
            return "CSV";
        case PreprocessingReportFormat::json:
            return "JSON";
        case PreprocessingReportFormat::png:
            return "PNG";
        case PreprocessingReportFormat::complete:
            return "All Results";
    }
    return {};
}

// The identifier depends on the format alone, so the buttons of two runs share the same ones.
std::string_view reportButtonIdentifier(PreprocessingReportFormat format) {
    switch (format) {
        case PreprocessingReportFormat::csv:
            return "PreprocessingRunReportCSV";
        case PreprocessingReportFormat::json:
            return "PreprocessingRunReportJSON";
        case PreprocessingReportFormat::png:
            return "PreprocessingRunReportPNG";
        case PreprocessingReportFormat::complete:
            return "PreprocessingRunReportAll";
    }
    return {};
}

// Both filters apply together and an unset one lets every run through. A highlighted run that
// belongs to another recording than recordingId therefore gives an empty list.
std::vector<PreprocessingRun> visiblePreprocessingRuns(const std::vector<PreprocessingRun>& runs,
                                                       const std::optional<Uuid>& recordingId,
                                                       const std::optional<Uuid>& highlightedRunId) {
    std::vector<PreprocessingRun> out;
    for (const auto& r : runs)
        if ((!recordingId || r.recordingId == *recordingId) &&
            (!highlightedRunId || r.id == *highlightedRunId))
            out.push_back(r);
    // The sort has to be stable to keep document order among equal times: runs created at 10, 20
    // and 20 come out as second, third, first.
    std::stable_sort(out.begin(), out.end(), [](const PreprocessingRun& a, const PreprocessingRun& b) {
        return a.createdAt > b.createdAt;
    });
    return out;
}

// A selected id that is no longer in the visible list falls back to the first entry, which is the
// newest when the list comes from visiblePreprocessingRuns. None is returned only for an empty
// list.
std::optional<PreprocessingRun> selectedPreprocessingRun(const std::vector<PreprocessingRun>& visible,
                                                         const std::optional<Uuid>& selectedRunID) {
    if (selectedRunID)
        for (const auto& r : visible)
            if (r.id == *selectedRunID) return r;
    if (visible.empty()) return std::nullopt;
    return visible.front();
}

bool canChooseRecordingToPreprocess(const std::vector<Recording>& recordings,
                                    const std::optional<Uuid>& highlightedRunId) {
    return !recordings.empty() && !highlightedRunId;
}

// The pointer refers into `recordings`, so it holds only while that vector lives and is not
// changed. Null means that the run's recording is not in the list, which callers must handle.
const Recording* preprocessingRunRecording(const PreprocessingRun& run,
                                           const std::vector<Recording>& recordings) {
    for (const auto& r : recordings)
        if (r.id == run.recordingId) return &r;
    return nullptr;
}

std::string stepsText(const PreprocessingRun& run) {
    return detail::joinTexts(preprocessingStepLabels(run.steps, run.legacyAuditNote()), " + ");
}

// Counts the list that preprocessingSourceWarnings builds, not run.warnings directly. A view that
// lists the warnings needs the same call to agree with this number.
std::int64_t sourceWarningCount(const PreprocessingRun& run) {
    return static_cast<std::int64_t>(
        preprocessingSourceWarnings(run.warnings, run.legacyAuditNote(), run.inputContract.has_value())
            .size());
}

std::string badChannelsCell(const PreprocessingRun& run) {
    if (run.badChannels.empty()) return "None";
    std::vector<std::string> labels;
    for (const auto& m : run.badChannels) labels.push_back(m.channelLabel);
    return detail::joinTexts(labels, ", ");
}

// The order here is the order of the facts. Five are always present and the legacy audit is
// appended only when the run has such a note, so callers cannot count on six.
std::vector<PreprocessingFact> preprocessingRunFacts(const PreprocessingRun& run) {
    // For the ASR and ICA results and the ICA removal only their presence is passed on, not their
    // contents.
    const auto chips =
        preprocessingSourceChips(run.filterSettings, run.driftSettings, run.asrResult.has_value(),
                                 run.icaResult.has_value(), run.icaRemoval.has_value());
    std::vector<PreprocessingFact> facts = {
        {"Recording", run.recordingAnonymizedId, false},
        {"Steps", stepsText(run), true},
        {"Data source", detail::joinTexts(chips, ", "), false},
        {"Bad channels", badChannelsCell(run), false},
        {"Warnings", numbers::integer(sourceWarningCount(run)), false},
    };
    if (const auto note = run.legacyAuditNote()) facts.push_back({"Legacy audit", *note, true});
    return facts;
}

// Uses the stored name, not a draft being typed: a run named Rest 1 gives Delete “Rest 1”?
std::string deletePreprocessingRunTitle(const PreprocessingRun& run) {
    return "Delete \u201C" + run.name + "\u201D?";
}

workspace::WorkspacePageRequest preprocessingHandoffRequest(const Recording& recording,
                                                            const PreprocessingRun& run) {
    return workspace::WorkspacePageRequest::researchHandoff(recording, std::nullopt, run.id);
}

// The order must match the fields of ReportWriters: csv, json, png, complete. All four have the
// same type, so swapped entries would still compile and write the wrong format.
ReportWriters engineReportWriters() {
    return {ResearchExportEngine::exportPreprocessingReportCSV,
            ResearchExportEngine::exportPreprocessingReportJSON,
            ResearchExportEngine::exportPreprocessingReportPNG,
            ResearchExportEngine::exportPreprocessingReportBundle};
}

// Ranks work as hiding order: Steps (4) goes first and Run (0) stays. Columns with no fixed width
// are the flexible ones.
std::vector<kit::KitListColumn> preprocessingRunColumns() {
    return {{"run", "Run", std::nullopt, 150, 0},
            {"steps", "Steps", std::nullopt, 180, 4},
            {"recording", "Recording", 104, 120, 3},
            {"badChannels", "Bad channels", std::nullopt, 116, 2},
            {"warnings", "Warnings", 86, 120, 1}};
}

PreprocessingRunsState PreprocessingRunsState::starting(const std::optional<Uuid>& highlightedRunId) {
    PreprocessingRunsState state;
    if (highlightedRunId) state.expandedRunIds.insert(*highlightedRunId);
    return state;
}

void PreprocessingRunsState::setExpanded(const Uuid& runId, bool expanded) {
    if (expanded)
        expandedRunIds.insert(runId);
    else
        expandedRunIds.erase(runId);
}

// What counts is whether a draft exists, not its content: a name cleared to blank is returned
// blank, so the stored name does not jump back while the user is typing.
std::string PreprocessingRunsState::draftName(const PreprocessingRun& run) const {
    const auto it = draftNames.find(run.id);
    return it == draftNames.end() ? run.name : it->second;
}

std::string PreprocessingRunsState::renameText(const PreprocessingRun& run) const {
    return draftName(run);
}

// Failures end up as status text and leave result.artifact as it was. A caller moving to another
// run must therefore clear the result first, as startPreprocessingReport does.
void exportPreprocessingReport(const PreprocessingRun& run, PreprocessingReportFormat format,
                               const std::vector<Recording>& recordings, const ReportWriters& writers,
                               ExportResultState& result) {
    const Recording* recording = preprocessingRunRecording(run, recordings);
    if (!recording) {
        result.status = std::string(preprocessing_texts::recordingUnavailable);
        return;
    }
    // Each format needs its case below, because the pointer is dereferenced without a further
    // check.
    const ReportWriter* writer = nullptr;
    switch (format) {
        case PreprocessingReportFormat::csv:
            writer = &writers.csv;
            break;
        case PreprocessingReportFormat::json:
            writer = &writers.json;
            break;
        case PreprocessingReportFormat::png:
            writer = &writers.png;
            break;
        case PreprocessingReportFormat::complete:
            writer = &writers.complete;
            break;
    }
    try {
        // The artifact is assigned before the success status. If the writer throws, neither
        // assignment happens and the handler puts the error in the status; an empty std::function
        // also lands there, through std::bad_function_call.
        result.artifact = (*writer)(*recording, run);
        result.status = std::string(preprocessing_texts::generated);
    } catch (const std::exception& error) {
        result.status = std::string(error.what());
    }
}

void startPreprocessingReport(const PreprocessingRun& run, PreprocessingReportFormat format,
                              const std::vector<Recording>& recordings, const ReportWriters& writers,
                              PreprocessingRunsState& state) {
    // Must run before exportedRunID is overwritten. After a report of run A, one of run B drops
    // A's artifact even if B's export fails, while a second format of A that fails keeps A's
    // earlier artifact beside the new error.
    if (state.exportedRunID != run.id) state.result = {};
    state.exportedRunID = run.id;
    exportPreprocessingReport(run, format, recordings, writers, state.result);
}

}  // namespace nevo::workspacepages
