#pragma once

// The Preprocess Signal page of one recording, without Qt: its state, the values derived from it,
// its actions and the bodies of its background tasks. The page loads one window of the
// recording, runs the bad-channel check, the bad-stretch search and the ICA fit as cancellable
// background work, keeps the user's channel decisions and component removals on the recording,
// previews detrend, filters and re-reference, and saves the preparation as a PreprocessingRun.
// The recording file is only read.
//
// Single-threaded by contract: every call runs on the main thread. Long work runs through the
// injected executor's background side and reports back through its main side; a page that is
// gone by then receives nothing. Tests use a synchronous executor and fake engines.

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/BackgroundTask.h"
#include "base/Cancellation.h"
#include "base/Executor.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "export/engine/ResearchExportArtifact.h"
#include "figures/Surface.h"
#include "model/analysis/AnalysisOperationProgress.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/ScalpTopographyRecords.h"
#include "model/quality/BadChannelScan.h"
#include "model/quality/BadStretchScan.h"
#include "model/quality/ChannelReviews.h"
#include "model/quality/ICADecomposition.h"
#include "model/preprocessing/PreprocessingPresets.h"
#include "model/preprocessing/PreprocessingPreviewResult.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/trace/SharedTraces.h"
#include "model/trace/SignalTrace.h"
#include "preprocessing/ICADecomposer.h"
#include "preprocessing/ScanChannelChoice.h"
#include "prepare/PrepareICAReview.h"
#include "prepare/PrepareSignalAppModel.h"
#include "workspace/WorkspacePages.h"

namespace nevo::prepare {

// The texts the page shows.
namespace texts {
inline constexpr std::string_view checkStopped =
    "Check stopped. Nothing was marked and the recording was not changed.";
inline constexpr std::string_view searchStopped =
    "Search stopped. Nothing was excluded and the recording was not changed.";
inline constexpr std::string_view icaStopped =
    "ICA stopped. Nothing was removed and the recording was not changed.";
inline constexpr std::string_view previewCanceled =
    "Preview canceled. The original recording was not changed.";
inline constexpr std::string_view cancellingPreview = "Cancelling preview\xE2\x80\xA6";
inline constexpr std::string_view previewUpdated = "Preview updated.";
inline constexpr std::string_view highPassCutoffOutOfRange =
    "High-pass cutoff must be above 0 Hz and below half the sample rate.";
inline constexpr std::string_view referencePreviewUpdated = "Reference preview updated.";
inline constexpr std::string_view runNotSaved =
    "Preprocessing run was not saved. Review the error, then retry.";
inline constexpr std::string_view handoffPreselects = "Research Handoff will preselect this exact saved run.";
inline constexpr std::string_view generatedReport = "Generated preprocessing report.";
// Said after a save whose ICA result no longer matched the page's channels or left-out
// stretches: the run was saved, but without the component removal the page had shown.
inline constexpr std::string_view icaOutOfDateNotSaved =
    " The ICA result is out of date, so this run removes no components; run ICA again to include them.";
}  // namespace texts

// The files a preprocessing report is written as, in the order the page offers them.
enum class PreprocessingReportFormat { csv, json, png, bundle };
inline constexpr PreprocessingReportFormat kPreprocessingReportFormats[] = {
    PreprocessingReportFormat::csv, PreprocessingReportFormat::json, PreprocessingReportFormat::png,
    PreprocessingReportFormat::bundle};
// "Export CSV report", "Export JSON report", "Export PNG report", "Export Complete Preprocessing Report".
std::string_view preprocessingReportFormatTitle(PreprocessingReportFormat format);

// The long work of the page; the standard ones read the recording file.
struct PrepareSignalEngines {
    std::function<std::vector<SignalTrace>(const std::filesystem::path&, const EDFHeader&,
                                           const std::vector<std::int64_t>&, double start, double duration,
                                           const CancellationToken&)>
        readWindow;
    std::function<BadChannelScanSummary(const std::filesystem::path&, const EDFHeader&,
                                        const ScanChannelChoice&, const std::function<void(double)>&,
                                        double rangeStart, double rangeDuration, const CancellationToken&)>
        scanBadChannels;
    std::function<BadStretchScanSummary(
        const std::filesystem::path&, const EDFHeader&, const std::vector<std::int64_t>& channels,
        const std::vector<std::int64_t>& leftOut, const std::function<void(double)>&, double rangeStart,
        double rangeDuration, const CancellationToken&)>
        scanBadStretches;
    std::function<ICADecomposer::Result(const ICAFitRequest&, const ICAProgress&, const CancellationToken&)>
        decompose;
    std::function<ICAComponentTraces(const ICADecomposition&, const std::filesystem::path&, const EDFHeader&,
                                     const CancellationToken&)>
        componentTraces;

    static PrepareSignalEngines standard();
};

// What the page is given by its host.
struct PrepareSignalContext {
    std::shared_ptr<PrepareSignalAppModel> model;  // required
    std::shared_ptr<Executor> executor;
    PrepareSignalEngines engines = PrepareSignalEngines::standard();
    std::function<Timestamp()> clock;  // absent: Timestamp::now
    bool usesWorkspacePanels = true;   // the wide layout
    // The workspace's open-page action, when the page lives inside the workspace shell.
    std::function<void(const workspace::WorkspacePageRequest&)> openPage;
    // The workspace's opening of a saved run's cleaned signal in a tab of the window (or the
    // selection of the tab already showing it); absent outside the workspace.
    std::function<void(const Uuid& recordingID, const PreprocessingRun& run)> openCleaned;
    // Called after the page state changed (for a view-model to refresh).
    std::function<void()> onChange;
};

// A cancellable background task of the page; present from its start until it has ended.
using TaskHandle = std::shared_ptr<BackgroundTask>;

struct AnalysisRouteRequest {
    Uuid id;
    ResearchAnalysisKind module = ResearchAnalysisKind::powerSpectrum;
};

// The page's last status message and what kind of message it is. A plain text assigned to the
// status is a message; the confirmation a window load leaves is its own kind, which the status
// line does not show.
enum class PrepareStatusKind { message, loadConfirmation };
struct PrepareSignalStatus {
    std::string text;
    PrepareStatusKind kind = PrepareStatusKind::message;

    PrepareSignalStatus() = default;
    PrepareSignalStatus(std::string message, PrepareStatusKind k = PrepareStatusKind::message)
        : text(std::move(message)), kind(k) {}
    PrepareSignalStatus(const char* message) : text(message) {}

    // Whether the status line shows it.
    bool isShown() const { return kind != PrepareStatusKind::loadConfirmation; }
    bool operator==(const PrepareSignalStatus&) const = default;
    // A status equals a text of the same wording, whatever its kind.
    template <class Text>
    requires std::convertible_to<const Text&, std::string_view>
    friend bool operator==(const PrepareSignalStatus& status, const Text& text) {
        return status.text == std::string_view(text);
    }
};

// The preview the page shows: the traces it was made from and those it produced, both shared (a
// new window's preview shares the window itself), with their before/after summary and warnings.
struct PreparePreview {
    SharedTraces beforeTraces;
    SharedTraces afterTraces;
    PreprocessingComparisonSummary comparison;
    std::vector<std::string> warnings;

    PreparePreview() = default;
    // A preview stage's result, its traces moved in.
    PreparePreview(PreprocessingPreviewResult result)
        : beforeTraces(std::move(result.beforeTraces)),
          afterTraces(std::move(result.afterTraces)),
          comparison(std::move(result.comparison)),
          warnings(std::move(result.warnings)) {}
    bool operator==(const PreparePreview&) const = default;
};

// The page state; every field is read and written on the main thread only.
struct PrepareSignalState {
    Recording recording;
    std::set<std::int64_t> selectedChannelIndexes;
    std::string phoneRunName;
    double windowStart = 0;
    double windowDuration = 1;
    SharedTraces rawTraces;  // microvolts
    // The window rawTraces were read from (start, duration), which a clamp at the recording's
    // end makes differ from the one asked for; absent until a load succeeds.
    std::optional<std::pair<double, double>> loadedWindow;
    std::optional<PreparePreview> preview;
    std::set<std::int64_t> confirmedBadChannelIndexes;
    std::map<std::int64_t, std::string> badChannelNotes;
    DetrendMethod detrendMethod = DetrendMethod::none;
    bool highPassEnabled = false;
    double highPassCutoff = 0.5;
    std::optional<double> notchHz;
    PreprocessingReferenceMethod referenceMethod = PreprocessingReferenceMethod::keepCurrent;
    std::set<std::int64_t> referenceChannelIndexes;
    std::optional<ScalpLayoutRecognitionResult> scalpLayout;
    // Counts every replacement of rawTraces, preview or scalpLayout by the page's actions, so
    // what is computed from them can tell a new source without comparing samples. Code that
    // writes those fields directly bumps it too.
    std::uint64_t traceRevision = 0;
    bool isLoading = false;
    std::optional<AnalysisOperationProgress> loadingProgress;
    TaskHandle loadingTask;
    TaskHandle loadingProgressTicker;  // the host's once-a-second tick runs while present
    std::optional<PrepareSignalStatus> status;
    bool showAnalysisAfterSave = false;
    bool showHandoffBuilder = false;
    std::optional<Uuid> handoffPreprocessingRunID;
    std::optional<Uuid> analysisPreprocessingRunID;
    std::optional<AnalysisRouteRequest> phoneAnalysisRoute;
    std::optional<PreprocessingRun> phoneStartRun;
    std::optional<Uuid> lastSavedRunID;
    std::optional<PreprocessingRun> cleanedExportRun;
    std::optional<ResearchExportArtifact> exportArtifact;  // the last report written
    std::optional<BadChannelScanSummary> badChannelScan;
    BadChannelSensitivity badChannelSensitivity = BadChannelSensitivity::standard;
    std::set<std::int64_t> keptSuggestionIndexes;
    std::optional<AnalysisOperationProgress> badChannelScanProgress;
    TaskHandle badChannelScanTask;
    std::optional<std::string> badChannelScanError;
    bool interpolatesBadChannels = false;
    bool hasRestoredBadChannelReview = false;
    std::optional<BadStretchScanSummary> badStretchScan;
    std::optional<AnalysisOperationProgress> badStretchScanProgress;
    TaskHandle badStretchScanTask;
    std::optional<std::string> badStretchScanError;
    std::optional<ICADecomposition> icaDecomposition;
    std::set<std::int64_t> icaRemoved;
    // Absent until known; shared with what computes from them on the background side.
    std::shared_ptr<const ICAComponentTraces> icaTraces;
    std::uint64_t icaTraceRevision = 0;  // counts every replacement of icaTraces
    std::optional<AnalysisOperationProgress> icaProgress;
    TaskHandle icaTask;
    std::optional<std::string> icaError;
    std::int64_t icaSelected = 0;
    bool icaShowsGrid = false;
    std::map<std::int64_t, figures::Image> icaMapImages;
    // Counts every replacement of icaMapImages (a new fit clears them, the maps task fills them).
    std::uint64_t icaMapRevision = 0;
    bool icaMapsPending = false;  // the maps task of the decomposition on the page runs
    // The page's own presentation: the saved-runs list pushed, the preset-name prompt.
    bool showsPreprocessingRuns = false;
    std::optional<std::string> presetNotice;
    bool asksPresetName = false;
    std::string presetNameDraft;
};

// What the preview starts from: the loaded window with the marked channels left out or rebuilt.
struct PreviewInput {
    std::vector<SignalTrace> traces;
    std::set<std::int64_t> rebuilt;
    std::vector<std::string> notes;
};

// The window length a page opens with: the recording's duration held to 1 ... 30 s.
double initialWindowDuration(double recordingSeconds);
// Whether a channel carries a calibrated voltage signal the page can prepare.
bool isPrepareSignalChannel(const EDFChannel& channel);
// The span of a recording from its header: 0 without records; the end of the last recorded
// segment of a discontinuous file; else records times record length.
double recordingSpan(const EDFHeader& header);
// The indexes of the decomposition's channels plus the trace indexes, ascending, without repeats.
std::vector<std::int64_t> inputChannelIndexes(const std::vector<std::int64_t>& traceIndexes,
                                              const std::optional<PreprocessingICARemoval>& icaRemoval);
// The entries whose text is not empty once blanks and tabs are trimmed from both ends.
std::map<std::int64_t, std::string> nonBlankNotes(const std::map<std::int64_t, std::string>& notes);
std::vector<std::string> suggestionLabels(const std::vector<SuggestedBadChannel>& suggestions,
                                          SuggestedBadChannelDecision decision);
PreprocessingStepRecord suggestedBadChannelsStep(const BadChannelScanSummary& scan,
                                                 BadChannelSensitivity sensitivity,
                                                 const std::vector<SuggestedBadChannel>& suggestions);
PreprocessingStepRecord lineNoiseNotchStep(double notchHz, const std::vector<std::string>& channels);
// The ICA step of a saved run.
PreprocessingStepRecord icaStepRecord(const PreprocessingICARemoval& removal);
// The note of an excluded window made from a bad stretch.
std::string badStretchWindowNote(double channelShare, BadChannelSensitivity sensitivity);
// Whether an excluded window covers a stretch, to a microsecond.
bool windowCovers(const ExcludedAnalysisWindow& window, double start, double duration);

class PrepareSignalPage : public std::enable_shared_from_this<PrepareSignalPage> {
public:
    static std::shared_ptr<PrepareSignalPage> make(Recording recording, PrepareSignalContext context);
    // Leaving: cancels every running task (as cancelTasksOnLeave).
    ~PrepareSignalPage();
    PrepareSignalPage(const PrepareSignalPage&) = delete;
    PrepareSignalPage& operator=(const PrepareSignalPage&) = delete;

    const PrepareSignalState& state() const { return state_; }
    // The controls write the state directly (window, settings, switches, run name).
    PrepareSignalState& state() { return state_; }

    // ---- derived values ----
    std::vector<EDFChannel> signalChannels() const;
    std::vector<SuggestedBadChannel> suggestedBadChannels() const;
    std::vector<BadStretch> badStretches() const;
    std::optional<PreprocessingRun> savedRun() const;
    // The saved preprocessing runs of the page's recording.
    std::size_t preprocessingRunCount() const;
    std::optional<PreprocessingICARemoval> icaRemoval() const;
    std::optional<RecordingElectrodeLayout> electrodeLayout() const;
    ChannelRebuildPlan channelRebuildPlan() const;
    std::set<std::string> markedBadLabels() const;
    bool icaIsOutOfDate() const;
    std::pair<double, double> previewWindow() const;
    // The preview's traces after, else the loaded window without the channels marked bad.
    SharedTraces afterTracesForDisplay() const;
    bool isNotMarkedBad(std::int64_t index) const;
    bool isMarkedBad(std::int64_t index) const { return !isNotMarkedBad(index); }
    bool isScalpOrUnlistedChannel(std::int64_t index) const;
    SuggestedBadChannelDecision suggestionDecision(std::int64_t index) const;
    PreviewInput previewInputTraces() const;
    std::vector<std::pair<double, double>> icaExcludedRanges() const;
    DriftDetrendSettings detrendSettings() const;
    // False while the high-pass is on with a cutoff not above 0 Hz, or not below half the lowest
    // sample rate of the loaded window; previews and saves then refuse with
    // texts::highPassCutoffOutOfRange.
    bool highPassCutoffIsUsable() const;
    RecordingBadChannelReview badChannelReviewSnapshot() const;
    RecordingICAReview icaReviewSnapshot() const;
    // The ICA steps as their cards show them: step 1 from the last search at the chosen
    // sensitivity, step 2 from the fit under review; each waits while the other runs.
    BadStretchStepInputs badStretchesStep() const;
    RunICAStepInputs runICAStep() const;
    // A search exists and the channels it left out are not the ones marked bad now.
    bool badStretchSearchIsStale() const;
    // Every stretch found lies inside one of the recording's Excluded Windows (false for none).
    bool badStretchesAllExcluded() const;
    // The saved-run card's removal line; absent unless the page's last saved run removes ICA
    // components.
    std::optional<std::string> savedRunRemovedLine() const;

    // ---- loading ----
    void loadWindow();
    void cancelPreview();
    // The host's once-a-second tick while loadingProgressTicker is present.
    void tickLoadingProgress();
    void stopProgressTicker();

    // ---- checks, decisions, ICA ----
    void suggestBadChannels();
    void cancelBadChannelCheck();
    void markAllSuggestedBad();
    void markChannelBad(std::int64_t index);
    void keepChannel(std::int64_t index);
    void clearChannelDecision(std::int64_t index);
    // Every selected channel marked bad and no longer kept.
    void markSelectedBad();
    // Every mark removed; kept suggestions and notes stay.
    void clearBadMarkings();
    // The per-channel bindings of the cards: a toggle writes its set, a note field its note (an
    // empty text included); the review setters below keep the recording's reviews current.
    bool isChannelSelected(std::int64_t index) const { return state_.selectedChannelIndexes.contains(index); }
    void setChannelSelected(std::int64_t index, bool selected);
    // The whole selection at once (the channel list's All and None).
    void setSelectedChannels(std::set<std::int64_t> indexes);
    bool isChannelMarkedBad(std::int64_t index) const { return isMarkedBad(index); }
    void setChannelMarkedBad(std::int64_t index, bool bad);
    bool isReferenceChannel(std::int64_t index) const {
        return state_.referenceChannelIndexes.contains(index);
    }
    void setReferenceChannel(std::int64_t index, bool reference);
    std::string channelNote(std::int64_t index) const;
    void setChannelNote(std::int64_t index, std::string note);
    void setSensitivity(BadChannelSensitivity sensitivity);
    void setInterpolatesBadChannels(bool interpolates);
    void setComponentRemoved(std::int64_t component, bool removed);
    void findBadStretches();
    void cancelBadStretchSearch();
    void addBadStretchesToExcludedWindows();
    bool isStretchExcluded(double start, double duration) const;
    void runICA();
    void cancelICA();
    void showICAResult(const ICADecomposition& decomposition, std::optional<ICAComponentTraces> traces);

    // ---- the saved run, previews, saving ----
    PreprocessingRun makePreprocessingRun() const;
    void previewDetrendHighPass();
    void previewReference();
    std::optional<PreprocessingRun> saveRun();
    void addRunToHandoff(const Uuid& runID);
    // Writes the report of the run the page would save now (it is not saved) and offers it in
    // exportArtifact; a failure only sets the status to its description.
    void exportPreprocessingReport(PreprocessingReportFormat format);
    void saveAndUseInAnalysis();
    void saveForResearchHandoff();
    // The saved-run card's actions on the last saved run (nothing without one; the run is never
    // saved again): its cleaned signal in a tab through the workspace (nothing outside it), the
    // Export Segment panel with the run as source, Start Analysis with the run as data source.
    void openSavedRunInTab();
    void exportSavedRun();
    void useSavedRunInAnalysis();
    // Sets or clears cleanedExportRun, which presents or dismisses the Export Segment panel.
    void exportCleanedRun(std::optional<PreprocessingRun> run);
    void openAnalysisRoute(ResearchAnalysisKind module);
    // What the presented panels are given: the wide Start Analysis sheet's data source ("raw"
    // or the run's upper-case id) and the channels the segment export of a run starts from.
    std::string analysisLauncherDataSourceID() const;
    static std::vector<std::int64_t> segmentExportChannels(const PreprocessingRun& run);

    // ---- presets ----
    // The workspace's presets that set at least one step setting, in their order.
    std::vector<PreprocessingPreset> availablePresets() const;
    // The page's step settings as a preset keeps them.
    PreprocessingPresetSettings presetSettings() const;
    // Sets the settings the preset names and leaves the rest; says so in the notice and status.
    void applyPreset(const PreprocessingPreset& preset);
    // Empties the name draft and asks for a name.
    void askPresetName();
    // Saves the page's settings under the name, updating a preset of the same name (any case).
    bool savePreset(std::string_view name);

    // ---- on screen ----
    void restoreReviews();
    // Writes the reviews onto the recording when they changed since the last write.
    void keepReviews();
    void cancelTasksOnLeave();

private:
    PrepareSignalPage(Recording recording, PrepareSignalContext context);

    Timestamp now() const;
    std::optional<Recording> currentRecording() const;
    AnalysisOperationProgress newProgress(AnalysisOperationKind kind, std::string phase, std::string message,
                                          std::optional<double> fraction) const;
    void refreshElapsed(AnalysisOperationProgress& progress) const;
    void stopping(std::optional<AnalysisOperationProgress>& progress, std::string_view message) const;
    // A task's new fraction into its progress record, while it has one.
    void showFraction(std::optional<AnalysisOperationProgress>& progress, double fraction);
    // The header and the file; a failure's description in `error`.
    bool locateFile(EDFHeader& header, std::filesystem::path& file, std::optional<std::string>& error);
    // One change of the bad-channel decision sets, then the redraw and the reviews.
    template <class Change>
    void decide(Change change);
    void restoreICAReview();
    void renderComponentMaps(const ICADecomposition& decomposition);
    void finishLoading(const TaskHandle& task);
    // Sets the refusal as the status when the high-pass cutoff cannot be used.
    bool refusesHighPassCutoff();
    void changed() const;

    PrepareSignalContext context_;
    PrepareSignalState state_;
    std::optional<RecordingBadChannelReview> keptBadChannelSnapshot_;
    std::optional<RecordingICAReview> keptICASnapshot_;
};

}  // namespace nevo::prepare
