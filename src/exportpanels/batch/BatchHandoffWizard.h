#pragma once

// The Batch Handoff wizard without a screen: its whole state as one value, the model it reads and
// drives, and every rule of the wizard as a function over the two — the recordings and channels
// chosen, the window plan, the step checks and rows, the Generate gates and title, the saved draft
// and its restore, the manual window list, the job texts and the one action the job panels offer.
// Both layouts (wide and compact) read these; the view-models only hold the state and repaint.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Subscription.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/BatchHandoffJob.h"
#include "model/research/BatchHandoffRecords.h"
#include "model/research/ResearchProject.h"
#include "model/research/ResearchScope.h"

namespace nevo::exportpanels::batch {

// ---- enumerations ----

enum class BatchHandoffStep { output, recordings, windows, sourceChannels, options, checkGenerate };
inline constexpr int kBatchHandoffStepCount = 6;
inline constexpr BatchHandoffStep kAllBatchHandoffSteps[] = {
    BatchHandoffStep::output,         BatchHandoffStep::recordings, BatchHandoffStep::windows,
    BatchHandoffStep::sourceChannels, BatchHandoffStep::options,    BatchHandoffStep::checkGenerate};

enum class PhoneBatchStep { recordings, windows, source, channels, contents, confirm };

enum class BatchRecordingSelection { allRecent, project, manual };
NEVO_ENUM_TEXTS(BatchRecordingSelection, {BatchRecordingSelection::allRecent, "All recent"},
                {BatchRecordingSelection::project, "Project"},
                {BatchRecordingSelection::manual, "Manual selection"});

// What the batch makes: the setup only, or one complete Research Handoff per window.
enum class BatchHandoffWorkspaceMode { package, ultimatePackage };
NEVO_ENUM_TEXTS(BatchHandoffWorkspaceMode, {BatchHandoffWorkspaceMode::package, "package"},
                {BatchHandoffWorkspaceMode::ultimatePackage, "ultimatePackage"});

// ---- the state ----

struct BatchHandoffState {
    BatchHandoffStep step = BatchHandoffStep::output;
    BatchHandoffWorkspaceMode outputMode = BatchHandoffWorkspaceMode::package;
    BatchRecordingSelection recordingMode = BatchRecordingSelection::allRecent;
    std::optional<Uuid> selectedProjectID;
    std::set<Uuid> selectedRecordingIDs;
    BatchHandoffWindowMode windowMode = BatchHandoffWindowMode::fixed;
    double fixedStart = 0;
    double fixedEnd = 30;
    std::map<Uuid, double> perRecordingStart;
    std::map<Uuid, double> perRecordingEnd;
    double segmentLength = 30;
    double overlapPercent = 0;
    std::vector<BatchHandoffWindowDefinition> manualWindows;
    std::optional<Uuid> manualRecordingID;
    std::string manualLabel = "Manual Window";
    double manualStart = 0;
    double manualEnd = 30;
    BatchHandoffSourceMode sourceMode = BatchHandoffSourceMode::raw;
    std::map<Uuid, Uuid> specificRunIDs;
    BatchHandoffChannelMode channelMode = BatchHandoffChannelMode::visibleSelectedChannels;
    std::map<Uuid, std::set<std::int64_t>> perRecordingChannels;  // EDFChannel::index values
    bool skipExcludedWindows = true;
    bool includePSD = true;
    std::optional<std::string> draftStatus;
    std::optional<Uuid> selectedJobID;
    std::optional<BatchHandoffStep> furthestStep;
    std::optional<Uuid> resultProjectID;
    bool phoneNewJob = false;
    PhoneBatchStep phoneStep = PhoneBatchStep::recordings;
    std::optional<Uuid> phoneOpenJobID;

    bool operator==(const BatchHandoffState&) const = default;
};

// ---- what the wizard reads and drives ----

// The application model as the wizard sees it; AppModel's adapter lives with the view-model, tests
// give a fake. The clock and new identifiers come from here too.
class BatchHandoffModel {
public:
    virtual ~BatchHandoffModel() = default;

    virtual const std::vector<Recording>& recordings() const = 0;
    virtual const std::vector<ResearchProject>& researchProjects() const = 0;
    // Newest first.
    virtual std::vector<PreprocessingRun> preprocessingRuns(const Uuid& recording) const = 0;
    // By start, then by creation time.
    virtual std::vector<SavedResearchWindow> savedWindows(const Uuid& recording) const = 0;
    virtual std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& recording) const = 0;

    virtual std::optional<BatchHandoffDraft> batchHandoffDraft() const = 0;
    // Replaces the workspace's draft; false when the workspace was not written (the model keeps
    // the reason as its error message).
    virtual bool saveBatchHandoffDraft(const BatchHandoffDraft& draft) = 0;

    // Newest first.
    virtual const std::vector<BatchHandoffJob>& batchJobs() const = 0;
    virtual std::optional<std::string> batchRuntimeFailure(const Uuid& job) const = 0;
    virtual bool isBatchWorkerRunning(const Uuid& job) const = 0;
    virtual bool isAnyBatchWorkerRunning() const = 0;
    virtual bool isCompletedBatchOutputMissing(const BatchHandoffJob& job) const = 0;
    virtual BatchHandoffPreflightResult preflight(
        const std::vector<Recording>& recordings,
        const std::vector<BatchHandoffWindowDefinition>& windows) = 0;
    virtual std::optional<Uuid> startBatchHandoffJob(const BatchHandoffDraft& draft,
                                                     const std::vector<Recording>& recordings,
                                                     const BatchHandoffPreflightResult& preflight) = 0;
    virtual void cancelBatchJob(const Uuid& job) = 0;
    virtual void retryBatchJob(const Uuid& job) = 0;
    virtual void rebuildMissingBatchExport(const Uuid& job) = 0;
    // Files the export record into the project (once); a failed write leaves the model's error.
    virtual void addExportToProject(const Uuid& /*exportRecord*/, const Uuid& /*project*/) {}
    // Called after each change of what the wizard reads, with whether the change reaches the plan
    // (the library, runs, Saved and Excluded Windows, projects) or only the draft, jobs and
    // records; a model that never changes gives none.
    virtual Subscription subscribe(std::function<void(bool planInputs)> /*listener*/) { return {}; }

    virtual Timestamp now() const = 0;
    virtual Uuid newUuid() = 0;
    // Identifiers for a whole recording's windows at once.
    virtual std::vector<Uuid> newUuids(std::size_t count) {
        std::vector<Uuid> out;
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i) out.push_back(newUuid());
        return out;
    }
};

// ---- recordings and channels ----

std::vector<Recording> selectedRecordings(const BatchHandoffState& state, const BatchHandoffModel& model);
// The display name without surrounding white space, else the anonymised id.
std::string batchRecordingLabel(const Recording& recording);
// Labels carried by exactly one valid voltage channel of the recording.
std::set<std::string> uniqueVoltageLabels(const Recording& recording);
// The labels unique in every recording, sorted by code point ("FP1" before "Fp1").
std::vector<std::string> commonChannels(const std::vector<Recording>& recordings);
std::optional<std::int64_t> channelIndex(std::string_view label, const Recording& recording);
// The channel indexes the recording contributes under the state's channel rule; `common` is
// commonChannels of the selection (passed so a plan computes it once).
std::vector<std::int64_t> channelIndexes(const BatchHandoffState& state, const Recording& recording,
                                         const std::vector<std::string>& common);
std::vector<std::string> channelLabels(const std::vector<std::int64_t>& indexes, const Recording& recording);
// An entry for every library recording that has none: its analysable selected channels.
void seedPerRecordingChannels(BatchHandoffState& state, const BatchHandoffModel& model);
// Two-way values of the channel chips: a missing entry reads false; writing creates the entry.
bool isChannelSelected(const BatchHandoffState& state, const Uuid& recording, std::int64_t index);
void setChannelSelected(BatchHandoffState& state, const Uuid& recording, std::int64_t index, bool on);

// ---- the window plan ----

inline constexpr std::int64_t kMaximumBatchWindows = 100000;
inline constexpr std::string_view kBatchPlanTooLarge =
    "This plan has more than 100,000 windows. Choose a longer segment length, less overlap or fewer "
    "recordings.";

struct BatchWindowPlan {
    std::vector<BatchHandoffWindowDefinition> windows;
    bool tooLarge = false;  // refused before it was built: `windows` is empty
    std::int64_t skippedCount = 0;
    std::int64_t shortTailCount = 0;  // segments flagged as the shorter final tail
};

std::optional<PreprocessingRun> preprocessingRun(const BatchHandoffState& state, const Recording& recording,
                                                 const BatchHandoffModel& model);
// The windows the state gives over the recordings (normally selectedRecordings); identifiers of
// the definitions come from the model. `reuse` may hand in an earlier plan's definitions, which
// are overwritten in place.
BatchWindowPlan planWindows(const BatchHandoffState& state, const std::vector<Recording>& recordings,
                            BatchHandoffModel& model, std::vector<BatchHandoffWindowDefinition> reuse = {});
// "r%03d-w%04d" with the recording's and the window's positions from 1.
std::string positionalWindowId(std::int64_t recordingPosition, std::int64_t windowPosition);
// Whether [start, start + duration) overlaps the Excluded Window, both comparisons strict.
bool overlapsExcludedWindow(double start, double duration, const ExcludedAnalysisWindow& excluded);
// The windows step's tail note; none below one tail.
std::optional<std::string> tailNote(std::int64_t shortTailCount);

// ---- the evaluation the screens read, once per revision of the state or the model ----

struct BatchEvaluation {
    std::vector<Recording> recordings;
    std::vector<std::string> commonChannels;
    BatchWindowPlan plan;
    BatchHandoffPreflightResult preflight;
};
BatchEvaluation evaluate(const BatchHandoffState& state, BatchHandoffModel& model,
                         std::vector<BatchHandoffWindowDefinition> reuse = {});

// What an evaluation reads of the model, copied on the main thread so that the plan and the
// preflight can be computed on the background side: the library, the projects, and the runs,
// Saved Windows and Excluded Windows of the recordings the state selects; the clock read once.
// Everything else of the copy is empty.
std::unique_ptr<BatchHandoffModel> evaluationSnapshot(const BatchHandoffState& state,
                                                      const BatchHandoffModel& model);

// Keeps the last evaluation and computes a new one only when the revision changed.
class BatchEvaluationCache {
public:
    const BatchEvaluation& get(std::uint64_t revision, const BatchHandoffState& state,
                               BatchHandoffModel& model);
    std::int64_t evaluations() const { return evaluations_; }

private:
    std::optional<std::uint64_t> revision_;
    BatchEvaluation value_;
    std::int64_t evaluations_ = 0;
};

// ---- checks, steps and titles ----

bool isStepComplete(BatchHandoffStep step, const BatchHandoffState& state, const BatchEvaluation& e);
BatchHandoffStep firstIncompleteStep(const BatchHandoffState& state, const BatchEvaluation& e);
BatchHandoffStep reachedStep(const BatchHandoffState& state);
std::string_view stepTitle(BatchHandoffStep step);
std::string stepSummary(BatchHandoffStep step, const BatchHandoffState& state, const BatchEvaluation& e);

struct BatchStepRow {
    BatchHandoffStep step = BatchHandoffStep::output;
    int number = 1;  // 1 to 6
    std::string title;
    std::string summary;
    bool current = false;
    bool enabled = false;
    bool done = false;
    std::string accessibilityLabel;  // "Step 2, Choose Recordings"
    std::string accessibilityValue;  // "Current step, …", "Done, …" or the summary
    std::string identifier;          // "BatchHandoffStep-2"
};
std::vector<BatchStepRow> stepRows(const BatchHandoffState& state, const BatchEvaluation& e);
// "Step 3 of 6, Choose Windows"
std::string stepIndicatorLabel(const BatchHandoffState& state);

// Every change of `step` passes here: the furthest step only grows.
void recordFurthestStep(BatchHandoffState& state, BatchHandoffStep newStep);
// A jump from the step rail: nothing for the current step or one past the limit; a forward jump
// saves the draft first (its result not looked at), going back never saves.
void goToStep(BatchHandoffState& state, BatchHandoffStep target, const BatchEvaluation& e,
              BatchHandoffModel& model);
void stepBack(BatchHandoffState& state);
// Continue: saves (result not looked at), then the next step.
void stepForward(BatchHandoffState& state, const BatchEvaluation& e, BatchHandoffModel& model);

bool canGenerate(const BatchHandoffState& state, const BatchEvaluation& e);
std::string generateButtonTitle(const BatchHandoffState& state, const BatchEvaluation& e);
std::string footerNote(const BatchHandoffState& state);
std::string panelSubtitle(const BatchHandoffState& state);

// Why Generate stops, in the order it is checked.
enum class GenerateOutcome {
    started,
    cannotGenerate,
    workerRunning,
    draftNotSaved,
    noDraft,
    needsReview,
    notStarted
};
GenerateOutcome generate(BatchHandoffState& state, const BatchEvaluation& e, BatchHandoffModel& model);

// The wide layout's arrangement by content width.
enum class BatchWideArrangement { threeColumns, twoColumns, singleColumn };
BatchWideArrangement wideArrangement(double contentWidth);
inline constexpr double kBatchRailWidthThreeColumns = 236;
inline constexpr double kBatchJobColumnWidth = 280;
inline constexpr double kBatchRailWidthTwoColumns = 210;

// ---- the saved draft ----

inline constexpr std::string_view kLegacyChannelsText =
    "Legacy channel names are ambiguous or missing. Select channels by ID and save a new draft.";
inline constexpr std::string_view kLegacyRangesText =
    "This legacy per-recording draft contains multiple ranges for one recording. Choose explicit ranges "
    "before saving a new draft.";
inline constexpr std::string_view kDraftNeedsReviewText =
    "This legacy Batch Handoff draft needs review. Choose explicit Saved Windows/another window mode and "
    "exact preprocessing runs before generating.";

bool draftNeedsReview(const BatchHandoffState& state, const std::vector<Recording>& selected);
BatchHandoffDraft buildDraft(const BatchHandoffState& state, const BatchEvaluation& e,
                             const BatchHandoffModel& model);
// Builds and writes the draft; the result of the write.
bool saveDraft(const BatchHandoffState& state, const BatchEvaluation& e, BatchHandoffModel& model);
void restoreDraft(BatchHandoffState& state, const BatchHandoffModel& model);
void prepareOnAppear(BatchHandoffState& state, const BatchHandoffModel& model);

// ---- the manual window list ----

bool canAddManualWindow(const BatchHandoffState& state);
void addManualWindow(BatchHandoffState& state, const std::vector<Recording>& selected,
                     const std::vector<std::string>& common, BatchHandoffModel& model);
std::string manualRecordingLabel(const BatchHandoffState& state, const std::vector<Recording>& selected);
void moveManualWindowUp(BatchHandoffState& state, std::size_t position);
void moveManualWindowDown(BatchHandoffState& state, std::size_t position);
void deleteManualWindow(BatchHandoffState& state, std::size_t position);
// "ANON | 12.00-42.00 s"
std::string manualWindowDetail(const BatchHandoffWindowDefinition& window);
// "ANON: 1 Saved Window", "ANON: 0 Saved Windows"
std::string savedWindowRowText(const Recording& recording, std::size_t count);

// ---- step texts the screens show ----

// "ANON | 01:02:05 | 19 channels"
std::string recordingRowDetail(const Recording& recording);
// "Sleep 3 | 01:02:05 | 256 Hz | 1 preprocessing run": the recording by its name as the library
// shows it (`batchRecordingLabel`), beside the list whose rows name it so.
std::string recordingCaption(const Recording& recording, std::size_t preprocessingRuns);
// The chosen project's name, else "Choose a project".
std::string projectTitle(const std::optional<Uuid>& project, const std::vector<ResearchProject>& projects);
double perRecordingStartValue(const BatchHandoffState& state, const Recording& recording);
double perRecordingEndValue(const BatchHandoffState& state, const Recording& recording);
// "0.00 to 12.00 s"
std::string perRecordingRangeSummary(const BatchHandoffState& state, const Recording& recording);
// The chosen run's name among the recording's runs, else "Choose a run".
std::string specificRunLabel(const BatchHandoffState& state, const Recording& recording,
                             const std::vector<PreprocessingRun>& runs);
// The valid voltage channels of a recording, in channel order.
std::vector<EDFChannel> validVoltageChannels(const Recording& recording);
// "ch<index>" for a label two or more valid voltage channels share; none otherwise.
std::optional<std::string> channelChipDetail(const Recording& recording, const EDFChannel& channel);
// The labels joined with ", ", or "None — blocked".
std::string commonChannelsText(const std::vector<std::string>& common);
// The check step's progress line while a batch worker runs.
std::string_view generatingText(const BatchHandoffState& state);
std::string_view generateSymbol(const BatchHandoffState& state);
std::string_view generateIdentifier(const BatchHandoffState& state);
// Add to Project on the result panel: nothing without a chosen project.
void addResultToProject(const BatchHandoffState& state, const BatchHandoffJob& job, BatchHandoffModel& model);

// ---- jobs ----

const BatchHandoffJob* selectedJob(const BatchHandoffState& state, const BatchHandoffModel& model);
std::optional<std::string> jobStatusText(const BatchHandoffState& state, const BatchHandoffModel& model);

struct BatchJobSummary {
    std::int64_t generated = 0, skipped = 0, failed = 0, cancelled = 0;
    bool operator==(const BatchJobSummary&) const = default;
};
BatchJobSummary jobSummary(const BatchHandoffJob& job);
double jobProgress(const BatchHandoffJob& job);
// "Generated", …, or "Pending / not checkpointed" without a checkpointed item.
std::string childStatusText(const BatchHandoffJob& job, const BatchHandoffWindowDefinition& window);
// "%.3f–%.3f s | windowId"
std::string childRangeText(const BatchHandoffWindowDefinition& window);
// "<created> | <status raw value>" with the date already formatted by the caller.
std::string_view jobStatusRawValue(BatchJobStatus status);
void sortNewestFirst(std::vector<BatchHandoffJob>& jobs);

// The one action a job panel offers for the job.
enum class BatchJobAction { none, cancel, retry, rebuild };
struct BatchJobActionChoice {
    BatchJobAction action = BatchJobAction::none;
    bool enabled = false;
    bool operator==(const BatchJobActionChoice&) const = default;
};
enum class BatchJobLayout { wide, compact };
// Wide: Cancel for the job whose worker runs (disabled while cancelling), else Retry for every
// status but completed, else Rebuild when the completed output is missing. Compact: no Cancel;
// otherwise the same table. Retry and Rebuild are disabled while any worker runs.
BatchJobActionChoice jobAction(BatchJobLayout layout, bool workerRunsForJob, bool anyWorkerRuns,
                               BatchJobStatus status, bool completedOutputMissing);
BatchJobActionChoice jobAction(BatchJobLayout layout, const BatchHandoffJob& job,
                               const BatchHandoffModel& model);
void runJobAction(BatchJobAction action, const BatchHandoffJob& job, BatchHandoffModel& model);
// Cancel Generation: the job whose worker runs, whichever job the panel shows.
void cancelGeneration(BatchHandoffModel& model);
// The leaving-page note in the desktop's wording.
std::string_view leavingPageNote();
// "2 of 3": generated children of the recording over its frozen windows.
std::string compactRecordingProgress(const BatchHandoffJob& job, const Uuid& recording);

// ---- the compact job list ----

// Its worker runs, or it is queued, running or cancelling.
bool isBatchJobActive(const BatchHandoffJob& job, bool workerRuns);
// "Research Handoffs for 3 recordings", "Batch setup for 1 recording"
std::string batchJobTitle(const BatchHandoffJob& job);
// "7 handoffs | Dec 15 | Partly done", the date already formatted by the caller.
std::string batchJobSummaryLine(const BatchHandoffJob& job, std::string_view date);
// How the job's windows were chosen: "Same range for each: 01:30 to 02:00", ...
std::string batchWindowModeSummary(const BatchHandoffJob& job);
// "Cancelling…" or "4 of 10 done".
std::string batchJobProgressText(const BatchHandoffJob& job);
enum class BatchRecordingState { failed, done, running, waiting };
BatchRecordingState batchRecordingState(const BatchHandoffJob& job, const Uuid& recording, bool workerRuns);
std::string_view batchRecordingStateText(BatchRecordingState state);

// ---- the compact wizard ----

std::string_view phoneStepTitle(PhoneBatchStep step);
std::string phoneSubtitle(PhoneBatchStep step);
std::string phoneBarNote(const BatchHandoffState& state, const BatchEvaluation& e);
bool phoneCanContinue(const BatchHandoffState& state, const BatchEvaluation& e);
void phoneGoBack(BatchHandoffState& state);
void phoneContinue(BatchHandoffState& state, const BatchEvaluation& e, BatchHandoffModel& model);
void phoneGenerate(BatchHandoffState& state, const BatchEvaluation& e, BatchHandoffModel& model);
void openPhoneNewJob(BatchHandoffState& state);

// The compact time boxes' commit rules; the wide segment length field uses the same floor.
void commitFixedStart(BatchHandoffState& state, double v);
void commitFixedEnd(BatchHandoffState& state, double v);
void commitSegmentLength(BatchHandoffState& state, double v);
void commitRecordingStart(BatchHandoffState& state, const Uuid& recording, double v);
void commitRecordingEnd(BatchHandoffState& state, const Recording& recording, double v);
inline constexpr double kCompactOverlapChoices[] = {0, 25, 50, 75};
// The wide slider: 0 to 95 in steps of 5.
double wideOverlapValue(double v);

// Identifiers carry raw values: "BatchWindowMode-Fixed window for all recordings".
std::string windowModeIdentifier(BatchHandoffWindowMode mode);

}  // namespace nevo::exportpanels::batch
