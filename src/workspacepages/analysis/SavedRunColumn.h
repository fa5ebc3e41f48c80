#pragma once

// The saved-run column of the Analysis section without Qt: the run's check state, the header's
// chips, the facts saved with the run, which actions and cautions show, the channels and recipe
// a new handoff may reuse, the frozen handoff's request, and the export of the run's files into
// the local store. The run itself is never changed here.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/engine/ResearchExportArtifact.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/LocalExportRecord.h"
#include "model/recording/Recording.h"
#include "workspace/WorkspacePages.h"
#include "workspacepages/analysis/AnalysisRunTexts.h"

namespace nevo::workspacepages {

namespace run_texts {
inline constexpr std::string_view verifying = "Verifying saved numerical result\u2026";
inline constexpr std::string_view legacySummary =
    "Legacy summary only; the original numerical result was not saved. Recompute creates a new run.";
inline constexpr std::string_view recordingGone = "Recording is no longer available locally.";
inline constexpr std::string_view generatedLocally = "Generated locally.";
inline constexpr std::string_view savedAndVerified = "Saved locally and verified.";
inline constexpr std::string_view handoffCaution =
    "The original source, verified snapshot, or frozen recipe is unavailable. Review or recompute explicitly "
    "before creating a new Handoff.";
inline constexpr std::string_view actionsInfo =
    "Create New Handoff from Saved Recipe makes a new signal export using the frozen recipe and saved range. "
    "The saved numerical result remains unchanged.";
inline constexpr std::string_view exportType = "Saved Analysis Run Files";
}  // namespace run_texts

// Where the check of a run's seal stands. A run without a snapshot is never checked.
enum class RunCheckState { legacy, verified, failed, checking };
std::string_view runCheckStateName(RunCheckState state);  // "legacy", "verified", "failed", "checking"

struct RunCheck {
    RunCheckState state = RunCheckState::checking;
    std::optional<std::string> error;  // the seal's sentence after a failed check
    bool operator==(const RunCheck&) const = default;
};
// The starting state of a run's column: legacy without a snapshot, else checking.
RunCheck initialRunCheck(const AnalysisRunRecord& run);
// Runs the seal's check on the calling thread: verified, or failed with the seal's sentence.
RunCheck checkRunSeal(const AnalysisRunRecord& run);

// The channel indexes a new handoff may use over a recording copy: the snapshot's analysed
// channels when there is one, its recording is the copy and every index is a signal channel of
// the copy; else none.
std::vector<std::int64_t> handoffChannelIndexes(const AnalysisRunRecord& run, const Recording& copy);
// The recipe a new handoff may reuse: only with the run's recording in the library, a verified
// snapshot, a recipe and channels for its copy.
std::optional<CompletedAnalysisRecipe> handoffRecipe(const AnalysisRunRecord& run,
                                                     const Recording* libraryRecording,
                                                     bool snapshotVerified);
// The frozen handoff of a reusable recipe: the copy, the saved range and the channels.
workspace::WorkspacePageRequest frozenHandoffRequest(const AnalysisRunRecord& run,
                                                     const CompletedAnalysisRecipe& recipe);

struct RunFact {
    std::string label;
    std::string symbol;
    std::string value;
    std::string help;
    bool isLast = false;
    bool operator==(const RunFact&) const = default;
};

struct RunActionRow {
    std::string title;
    std::string symbol;
    std::string identifier;
    bool isLast = false;
    bool operator==(const RunActionRow&) const = default;
};

enum class SavedResultContent { legacy, result, error, verifying };

// Everything the column shows for a run, given the library, its check and whether the window
// can open tabs.
struct RunColumnView {
    std::string title;            // the module's title
    std::vector<ChipText> chips;  // "Saved run", the title when it differs, recording, date
    std::string savedHelp;        // the date chip's help
    bool showsGlance = false;
    bool exportEnabled = false;
    std::vector<RunFact> facts;  // Range, Channels, Data source, Method
    bool showsSafetyNotices = false;
    std::optional<std::string> actionsInfo;
    std::vector<RunActionRow> actions;
    std::optional<std::string> caution;
    SavedResultContent savedResult = SavedResultContent::verifying;
    std::string savedResultText;  // the caution or progress text; empty for a result

    bool operator==(const RunColumnView&) const = default;
};
RunColumnView runColumnView(const AnalysisRunRecord& run, const std::vector<Recording>& recordings,
                            const RunCheck& check, bool hasWorkspaceActions, const DateContext& dates);

// ---- exporting the run's files ----

// What the export uses of the application.
struct SavedRunExportPorts {
    std::function<ResearchExportArtifact(const Recording&, const AnalysisRunRecord&)> exportRun;
    std::function<bool(const LocalExportRecord&)> saveExportRecord;
    std::function<std::optional<LocalExportRecord>()> firstExportRecord;
    std::function<std::optional<std::filesystem::path>(const LocalExportRecord&)> savedExportURL;
    std::function<std::string()> activeError;
    std::function<Timestamp()> now = [] { return Timestamp::now(); };
};

struct ExportResultState {
    std::optional<ResearchExportArtifact> artifact;
    std::optional<std::string> status;
    bool operator==(const ExportResultState&) const = default;
};
// Writes the run's files, stores them durably and offers the store's verified copy; every
// outcome lands in `state` (a failure before the store keeps the earlier artifact, one after
// it clears it).
void exportSavedRunFiles(const AnalysisRunRecord& run, const std::vector<Recording>& recordings,
                         const SavedRunExportPorts& ports, ExportResultState& state);

}  // namespace nevo::workspacepages
