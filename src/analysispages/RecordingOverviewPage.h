#pragma once

// The Recording Overview page without Qt: its controls (channels, data source, range, band,
// colour scale, annotations), the compute (Raw streamed chunk by chunk within a fixed budget with
// progress, a saved preprocessing run loaded in one piece) that waits 0.3 s first so quick
// successive changes read the recording once, the last completed overview with its recipe and
// row images, the presentation state of the panel (open groups, show-all, the cursor), opening
// the viewer at a picked time, the saved run, the four exports and everything the frame shows.
//
// Single-threaded by contract: every call runs on the main thread (see AnalysisPageCycle.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/AnalysisSignalLoader.h"
#include "analysis/overview/RecordingOverviewComputation.h"
#include "analysis/overview/RecordingOverviewPanelRows.h"
#include "analysispages/AnalysisFrame.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisModulePage.h"
#include "analysispages/AnalysisPageCycle.h"
#include "analysispages/AnalysisSetupControls.h"
#include "analysispages/RecordingOverviewImageStore.h"
#include "analysispages/RecordingOverviewTexts.h"
#include "analysispages/TimeDomainMetricsPage.h"
#include "figures/FigureFiles.h"
#include "model/analysis/AnalysisProvenance.h"

namespace nevo::analysispages {

// Raw data is read in chunks that fit this budget.
inline constexpr std::int64_t kRecordingOverviewBudgetBytes = 201'326'592;
// The wait before a compute reads anything.
inline constexpr double kRecordingOverviewDebounceSeconds = 0.3;

struct RecordingOverviewPageEngines {
    // Waits `seconds` on a monotonic clock, returning early once cancelled.
    std::function<void(double seconds, const CancellationToken&)> wait;
    AnalysisWindowLoader loadWindow;
    std::function<RecordingOverviewAnalysis(
        const Recording&, const std::vector<SignalTrace>&, const std::optional<MontagePreset>&,
        const AnalysisDataSourceSnapshot&, const std::vector<std::string>& warnings, double start,
        double duration, double low, double high, const CancellationToken&)>
        computeLoaded;
    std::function<RecordingOverviewAnalysis(const EDFHeader&, const Recording&, const std::filesystem::path&,
                                            const RecordingOverviewComputation::StreamedRequest&,
                                            const RecordingOverviewComputation::Progress&,
                                            const CancellationToken&)>
        computeStreamed;
    std::function<ResearchExportArtifact(const Recording&, const RecordingOverviewAnalysis&)> exportCSV;
    std::function<ResearchExportArtifact(const Recording&, const RecordingOverviewAnalysis&,
                                         figures::FigureFormat, bool perRowScale, bool showAnnotations)>
        exportFigure;
    std::function<ResearchExportArtifact(const Recording&, const RecordingOverviewAnalysis&,
                                         const AnalysisProvenance&, bool perRowScale, bool showAnnotations)>
        exportAllResults;
    RecordingOverviewImageStore::RowPixels rowPixels;  // empty: the figure's

    static RecordingOverviewPageEngines standard();
};

struct RecordingOverviewControls : AnalysisModuleControls {
    double lowFrequency = 0.5;
    double highFrequency = 30;
    bool perRowScale = false;
    bool showAnnotations = true;
};

// What the page asks of the window it is shown in.
struct RecordingOverviewPageActions {
    // Moves the viewer the page was launched from to a time (the launch context's), first of all.
    std::function<void(double seconds)> openViewerAt;
    // Opens (or selects) the recording's viewer tab at a time; absent outside a workspace window.
    std::function<void(const Uuid& recording, double seconds)> openRecording;
    // The user's locale for the counts it writes with digit grouping; plain digits when absent.
    overview::WholeNumberText wholeNumber;
};

// A request to show the viewer over the page, when nothing else can open one.
struct RecordingOverviewViewerRequest {
    Uuid id;
    double time = 0;

    bool operator==(const RecordingOverviewViewerRequest&) const = default;
};

// Everything one compute reads, copied on the main thread when it starts (the range's message is
// not among the overview's warnings).
struct RecordingOverviewComputeInputs : AnalysisWindowInputs {
    double lowFrequency = 0;
    double highFrequency = 0;
};
// The body of a compute on the background side, after its wait: the overview and its recipe.
// `progress` receives (completed, total) windows of a streamed read.
CompletedCompute<RecordingOverviewAnalysis> computeRecordingOverview(
    const RecordingOverviewComputeInputs& inputs, const RecordingOverviewPageEngines& engines,
    const RecordingOverviewComputation::Progress& progress, const CancellationToken& cancel);

// The compute cycle is the base's, with the wait before it reads, its progress, and a page that
// computes again when it is shown after leaving mid-compute.
class RecordingOverviewPage
    : public AnalysisModulePage<RecordingOverviewPage, RecordingOverviewControls, RecordingOverviewAnalysis,
                                overview::OverviewExportKind> {
public:
    static std::shared_ptr<RecordingOverviewPage> make(
        AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
        RecordingOverviewPageActions actions = {},
        RecordingOverviewPageEngines engines = RecordingOverviewPageEngines::standard());

    bool hasResult() const override { return cycle_.analysis.has_value(); }
    const std::optional<CompletedAnalysisRecipe>& completedRecipe() const { return cycle_.completedRecipe; }
    bool isAnalysisDirty() const { return cycle_.isAnalysisDirty; }
    bool isComputing() const { return cycle_.isComputing; }
    bool needsCompute() const { return needsCompute_; }
    const std::vector<std::string>& inlineWarnings() const { return cycle_.inlineWarnings; }
    const std::optional<std::string>& actionStatus() const { return cycle_.actionStatus; }
    const std::optional<ResearchExportArtifact>& exportArtifact() const { return cycle_.exportArtifact; }
    const std::optional<RecordingOverviewViewerRequest>& viewerRequest() const { return viewerRequest_; }
    const overview::OverviewProgress& progress() const { return progress_; }
    const RecordingOverviewImageStore& images() const { return *images_; }

    // ---- controls: a change of channels, range or band recomputes; a new data source asks for it
    // inside the workspace panels ----
    void setLowFrequency(double hz) { setControl(controls_.lowFrequency, hz); }
    void setHighFrequency(double hz) { setControl(controls_.highFrequency, hz); }
    // Display only: the images are rendered again, nothing recomputes.
    void setPerRowScale(bool perRow);
    void setShowAnnotations(bool show);

    // ---- the panel's presentation ----
    const std::set<std::string>& expandedRows() const { return expandedRows_; }
    const std::optional<double>& cursorTime() const { return cursorTime_; }
    // The show-all flag: the user's choice, else only average summary rows and at most 16 channels.
    bool showsEachChannel() const;
    // Written by the figure.
    void setShowAll(bool showAll);
    // Written by the "Show each channel" switch: off also closes every group.
    void setShowEachChannel(bool show);
    // A group row's button: opens or closes the group; closing one while all are shown keeps the
    // others open.
    void toggleGroup(const std::string& rowId);
    void placeCursor(double seconds);
    std::vector<RecordingOverviewPanelRow> panelRows(const RecordingOverviewPanelRowSizes& sizes) const;
    // The marks the figure shows: none with annotations off; else the model's current copy of the
    // recording over the overview's range.
    std::vector<figures::RecordingOverviewMark> annotationMarks() const;
    // The shown overview's grid holds one value per row, column and frequency.
    bool figureAvailable() const;

    // ---- the cycle ----
    AnalysisWindowRange analysisRange() const override;
    void recompute() override;
    // Shown: computes when it must, else brings the row images up to the shown overview.
    void appear() override;
    // Left: a running compute stops and runs again at the next showing.
    void disappear() override;
    // Opens the viewer at `seconds`, floored to a tenth of a second.
    void openViewer(double seconds);
    void clearViewerRequest();

    // ---- results ----
    ResultHandoffLink handoffLink() const override;

    // ---- what the frame shows ----
    AnalysisWorkspaceStatus status() const override;
    std::string analyzedChannelsText() const override;
    std::optional<std::string> gapSummary() const;
    std::optional<std::string> sourceFootnote() const;
    std::optional<std::string> leftOutNote() const;
    std::vector<overview::ParameterRow> parameterRows() const;
    bool canSave() const override {
        return cycle_.analysis && !cycle_.isComputing && !cycle_.isAnalysisDirty;
    }

private:
    RecordingOverviewPage(AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun,
                          AnalysisPageContext host, RecordingOverviewPageActions actions,
                          RecordingOverviewPageEngines engines);
    Recording currentRecording() const;

    std::string computingTitle() const override { return std::string(overview::kComputingTitle); }
    std::string computingPhase() const override { return overview::overviewProgressText(progress_); }
    std::string_view dataSourceChangedText() const override { return overview::kDataSourceChanged; }
    std::string_view savedRunText() const override { return overview::kSavedRun; }
    std::string_view saveFailedText() const override { return overview::kSaveFailed; }
    std::string noticeIdentifier(const std::string& text) const override {
        return std::string(overview::overviewNoticeIdentifier(text));
    }
    void computeProgressed(ComputeProgress progress) override;
    void computeCompleted() override;
    AnalysisRunDescription describeRun(const RecordingOverviewAnalysis& result) const override;
    AnalysisProvenance provenanceOf(const RecordingOverviewAnalysis& result,
                                    std::vector<ExcludedAnalysisWindow> excluded) const override;
    std::vector<overview::OverviewExportKind> exportKinds() const override;
    Export exportOf(overview::OverviewExportKind kind) const override;
    // The model's current copy, whose annotations the figure exports mark.
    Recording exportRecording() const override { return currentRecording(); }

    RecordingOverviewPageActions actions_;
    std::shared_ptr<const RecordingOverviewPageEngines> engines_;
    bool needsCompute_ = true;
    std::optional<RecordingOverviewViewerRequest> viewerRequest_;
    overview::OverviewProgress progress_;

    std::optional<bool> showEachChannel_;
    std::set<std::string> expandedRows_;
    std::optional<double> cursorTime_;
    std::optional<Timestamp> shownComputedAt_;  // the overview the cursor and open groups belong to

    std::unique_ptr<RecordingOverviewImageStore> images_;
};

// The base's members are compiled once, in the page's own source.
extern template class AnalysisModulePage<RecordingOverviewPage, RecordingOverviewControls,
                                         RecordingOverviewAnalysis, overview::OverviewExportKind>;

}  // namespace nevo::analysispages
