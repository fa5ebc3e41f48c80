#pragma once

// The preprocessing runs page without Qt: which runs it lists and in which order, the run the
// wide detail shows, the drafts of run names, the facts of a run, the report exports (one
// result shown at a time, under the run it belongs to) and the live handoff of a run.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "kit/ListTableColumns.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "workspace/WorkspacePages.h"
#include "workspacepages/analysis/SavedRunColumn.h"

namespace nevo::workspacepages {

namespace preprocessing_texts {
inline constexpr std::string_view recordingUnavailable = "Recording unavailable for report export.";
inline constexpr std::string_view generated = "Generated preprocessing report.";
inline constexpr std::string_view handoffUnavailable =
    "The original recording is unavailable, so a Handoff cannot be created from this run.";
inline constexpr std::string_view deleteMessage =
    "The saved preprocessing run is removed from this device. The recording itself does not change.";
}  // namespace preprocessing_texts

enum class PreprocessingReportFormat : unsigned char { csv, json, png, complete };
std::string_view reportButtonTitle(PreprocessingReportFormat format);  // "CSV", ..., "All Results"
std::string_view reportButtonIdentifier(PreprocessingReportFormat format);

// The runs of the page: of one recording, or the one highlighted run; newest first, equal
// creation times in document order.
std::vector<PreprocessingRun> visiblePreprocessingRuns(const std::vector<PreprocessingRun>& runs,
                                                       const std::optional<Uuid>& recordingId,
                                                       const std::optional<Uuid>& highlightedRunId);
std::optional<PreprocessingRun> selectedPreprocessingRun(const std::vector<PreprocessingRun>& visible,
                                                         const std::optional<Uuid>& selectedRunID);
bool canChooseRecordingToPreprocess(const std::vector<Recording>& recordings,
                                    const std::optional<Uuid>& highlightedRunId);
const Recording* preprocessingRunRecording(const PreprocessingRun& run,
                                           const std::vector<Recording>& recordings);

// The wide table's columns: Run (flexible, never hidden), Steps (flexible), Recording 104, Bad
// channels (flexible), Warnings 86; Steps goes first when the table is too narrow, then Recording,
// Bad channels and Warnings.
std::vector<kit::KitListColumn> preprocessingRunColumns();

struct PreprocessingFact {
    std::string label;
    std::string value;
    bool stacked = false;
    bool operator==(const PreprocessingFact&) const = default;
};
std::string stepsText(const PreprocessingRun& run);  // the step labels joined with " + "
// The wide detail's facts (Recording, Steps, Data source, Bad channels, Warnings, Legacy audit).
std::vector<PreprocessingFact> preprocessingRunFacts(const PreprocessingRun& run);
std::int64_t sourceWarningCount(const PreprocessingRun& run);
std::string badChannelsCell(const PreprocessingRun& run);  // labels, or "None"
std::string deletePreprocessingRunTitle(const PreprocessingRun& run);

// The live handoff of a run: the recording as the library holds it, the run preferred.
workspace::WorkspacePageRequest preprocessingHandoffRequest(const Recording& recording,
                                                            const PreprocessingRun& run);

// What the report writers are.
using ReportWriter = std::function<ResearchExportArtifact(const Recording&, const PreprocessingRun&)>;
struct ReportWriters {
    ReportWriter csv, json, png, complete;
};
ReportWriters engineReportWriters();

// The page's state, alive as long as the page.
struct PreprocessingRunsState {
    std::map<Uuid, std::string> draftNames;
    ExportResultState result;
    std::optional<Uuid> selectedRunID;
    std::optional<Uuid> exportedRunID;
    std::set<Uuid> expandedRunIds;  // the list form's open rows

    // A new page: the highlighted run's row starts open in the list form.
    static PreprocessingRunsState starting(const std::optional<Uuid>& highlightedRunId);
    bool isExpanded(const Uuid& runId) const { return expandedRunIds.contains(runId); }
    void setExpanded(const Uuid& runId, bool expanded);

    // The draft, else the run's name.
    std::string draftName(const PreprocessingRun& run) const;
    // The draft as typed (the model keeps a blank one from changing the name), else the name.
    std::string renameText(const PreprocessingRun& run) const;
};

// Writes one report of a run into `result`: the status of the recording check, the writer's
// error, or the new artifact with "Generated preprocessing report.".
void exportPreprocessingReport(const PreprocessingRun& run, PreprocessingReportFormat format,
                               const std::vector<Recording>& recordings, const ReportWriters& writers,
                               ExportResultState& result);
// The wide buttons: a report of another run than the one shown first clears the shown result.
void startPreprocessingReport(const PreprocessingRun& run, PreprocessingReportFormat format,
                              const std::vector<Recording>& recordings, const ReportWriters& writers,
                              PreprocessingRunsState& state);

}  // namespace nevo::workspacepages
