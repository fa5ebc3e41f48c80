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
    std::function<AnalysisSignalLoader::LoadedWindow(
        const Recording&, const std::filesystem::path&, const EDFHeader&, const std::vector<std::int64_t>&,
        double start, double duration, const std::optional<MontagePreset>&, const FilterSettings&,
        const AnalysisDataSourceSnapshot&, const PreprocessingRun*, const CancellationToken&)>
        loadWindow;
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

struct RecordingOverviewControls {
    std::set<std::int64_t> selectedChannelIndexes;
    std::string selectedDataSourceID = "raw";
    AnalysisWindowPreset windowPreset = AnalysisWindowPreset::fullRecording;
    double customStart = 0;
    double customDuration = 0;
    double lowFrequency = 0.5;
    double highFrequency = 30;
    bool perRowScale = false;
    bool showAnnotations = true;
};

// What the page asks of the window it is shown in.
struct RecordingOverviewPageActions {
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

// Everything one compute reads, copied on the main thread when it starts.
struct RecordingOverviewComputeInputs {
    Recording recording;
    std::filesystem::path file;
    EDFHeader header;
    AnalysisDataSourceSnapshot dataSource;
    std::optional<PreprocessingRun> preprocessingRun;
    std::set<std::int64_t> selectedChannelIndexes;
    std::vector<std::int64_t> readChannelIndexes;
    double start = 0;
    double duration = 0;
    double lowFrequency = 0;
    double highFrequency = 0;
    FilterSettings filterSettings;  // the launch context's
};
// The body of a compute on the background side, after its wait: the overview and its recipe.
// `progress` receives (completed, total) windows of a streamed read.
CompletedCompute<RecordingOverviewAnalysis> computeRecordingOverview(
    const RecordingOverviewComputeInputs& inputs, const RecordingOverviewPageEngines& engines,
    const RecordingOverviewComputation::Progress& progress, const CancellationToken& cancel);

class RecordingOverviewPage : public AnalysisModuleSetup,
                              public std::enable_shared_from_this<RecordingOverviewPage> {
public:
    static std::shared_ptr<RecordingOverviewPage> make(
        AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
        RecordingOverviewPageActions actions = {},
        RecordingOverviewPageEngines engines = RecordingOverviewPageEngines::standard());
    ~RecordingOverviewPage();
    RecordingOverviewPage(const RecordingOverviewPage&) = delete;
    RecordingOverviewPage& operator=(const RecordingOverviewPage&) = delete;

    const AnalysisLaunchContext& context() const { return context_; }
    const Recording& recording() const override { return context_.recording; }
    const RecordingOverviewControls& controls() const { return controls_; }
    const std::optional<RecordingOverviewAnalysis>& analysis() const { return analysis_; }
    const std::set<std::int64_t>& selectedChannelIndexes() const override {
        return controls_.selectedChannelIndexes;
    }
    const std::string& selectedDataSourceID() const override { return controls_.selectedDataSourceID; }
    AnalysisWindowPreset windowPreset() const override { return controls_.windowPreset; }
    double customStart() const override { return controls_.customStart; }
    double customDuration() const override { return controls_.customDuration; }
    bool hasResult() const override { return analysis_.has_value(); }
    const std::optional<CompletedAnalysisRecipe>& completedRecipe() const { return completedRecipe_; }
    bool isAnalysisDirty() const { return isAnalysisDirty_; }
    bool isComputing() const { return isComputing_; }
    bool needsCompute() const { return needsCompute_; }
    const std::vector<std::string>& inlineWarnings() const { return inlineWarnings_; }
    const std::optional<std::string>& actionStatus() const { return actionStatus_; }
    const std::optional<ResearchExportArtifact>& exportArtifact() const { return exportArtifact_; }
    const std::optional<RecordingOverviewViewerRequest>& viewerRequest() const { return viewerRequest_; }
    const overview::OverviewProgress& progress() const { return progress_; }
    const RecordingOverviewImageStore& images() const { return *images_; }

    // ---- controls: a change of channels, range or band recomputes ----
    void setSelectedChannels(std::set<std::int64_t> channels);
    void toggleChannel(std::int64_t index) override;
    void selectAllChannels() override;
    void clearChannels() override;
    // Recomputes outside the workspace panels; inside them asks for a recompute.
    void setDataSourceID(std::string id) override;
    void setWindowPreset(AnalysisWindowPreset preset) override;
    void setCustomStart(double seconds) override;
    void setCustomDuration(double seconds) override;
    void setLowFrequency(double hz);
    void setHighFrequency(double hz);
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
    void cancelCompute() override;
    // Shown: computes when it must, else brings the row images up to the shown overview.
    void appear() override;
    // Left: a running compute stops and runs again at the next showing.
    void disappear() override;
    // Opens the viewer at `seconds`, floored to a tenth of a second.
    void openViewer(double seconds);
    void clearViewerRequest();

    // ---- results ----
    void saveCompletedRun() override;
    AnalysisRunRecord makeRunRecord(const RecordingOverviewAnalysis& result) const;
    void startExport(overview::OverviewExportKind kind);
    bool isExporting() const override { return exportTask_ != nullptr; }
    std::vector<ExcludedAnalysisWindow> excludedWindowsOverlapping(double start, double duration) const;
    std::optional<AnalysisProvenance> resultProvenance() const;
    ResultHandoffLink handoffLink() const override;

    // ---- what the frame shows ----
    AnalysisWorkspaceStatus status() const;
    AnalysisFrameFlags frameFlags() const { return {analysis_.has_value(), true, true, false}; }
    std::string subtitle() const;
    std::vector<PageNotice> notices() const;
    StatusLineContent statusLine() const;
    std::string analyzedChannelsText() const override;
    std::optional<std::string> gapSummary() const;
    std::optional<std::string> sourceFootnote() const;
    std::optional<std::string> leftOutNote() const;
    std::optional<std::set<std::int64_t>> availableChannels() const;
    ChannelChooser channelChooser() const override;
    DataSourceControl dataSourceControl() const override;
    std::vector<overview::ParameterRow> parameterRows() const;
    bool canSave() const override { return analysis_ && !isComputing_ && !isAnalysisDirty_; }
    bool canExport() const override { return analysis_.has_value() && !isExporting(); }

private:
    RecordingOverviewPage(AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun,
                          AnalysisPageContext host, RecordingOverviewPageActions actions,
                          RecordingOverviewPageEngines engines);
    void changed() const;
    void stopCompute();
    void refuse(std::string warning);
    void setResult(RecordingOverviewAnalysis result, std::optional<CompletedAnalysisRecipe> recipe);
    Recording currentRecording() const;
    Timestamp now() const;

    AnalysisLaunchContext context_;
    AnalysisPageContext host_;
    RecordingOverviewPageActions actions_;
    std::shared_ptr<const RecordingOverviewPageEngines> engines_;
    RecordingOverviewControls controls_;

    std::optional<RecordingOverviewAnalysis> analysis_;
    std::optional<CompletedAnalysisRecipe> completedRecipe_;
    bool isAnalysisDirty_ = false;
    bool isComputing_ = false;
    bool needsCompute_ = true;
    std::vector<std::string> inlineWarnings_;
    std::optional<std::string> actionStatus_;
    std::optional<ResearchExportArtifact> exportArtifact_;
    std::optional<RecordingOverviewViewerRequest> viewerRequest_;
    overview::OverviewProgress progress_;

    std::optional<bool> showEachChannel_;
    std::set<std::string> expandedRows_;
    std::optional<double> cursorTime_;

    std::shared_ptr<BackgroundTask> computeTask_;
    std::shared_ptr<BackgroundTask> exportTask_;
    std::unique_ptr<RecordingOverviewImageStore> images_;
};

}  // namespace nevo::analysispages
