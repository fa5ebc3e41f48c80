/*
 * Runs the Recording Overview page: it gathers inputs from the controls, computes in the
 * background and offers the result for display, export and handoff. The replaceable engines do the
 * loading, computing and exporting, while the shared page base holds the compute cycle that the
 * methods here read. A recompute waits briefly, then takes a loaded path for a preprocessing run
 * or a streamed path for the recording file. On completion the row images are requested from the
 * image store, which reports back through changed(). Display choices such as colour scale, open
 * groups and cursor never start a new compute.
 */
#include "analysispages/RecordingOverviewPage.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>

#include "analysis/AnalysisDataSources.h"
#include "export/engine/OverviewExports.h"
#include "export/handoff/AnalysisProvenanceBuilders.h"
#include "model/common/ModelTexts.h"

namespace nevo::analysispages {

using overview::OverviewExportKind;

// Binds each step to its real implementation. rowPixels is not set here, and the image store falls
// back to the figure's own renderer when it is empty.
RecordingOverviewPageEngines RecordingOverviewPageEngines::standard() {
    RecordingOverviewPageEngines e;
    e.wait = [](double seconds, const CancellationToken& cancel) {
        using Clock = std::chrono::steady_clock;
        // The steady clock keeps the wait unaffected by changes to the system time.
        const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(seconds));
        // Sleeps in slices of at most 10 ms, so a cancel is noticed soon instead of after the full
        // wait. The function returns normally when cancelled, which leaves the check to the
        // caller.
        while (!cancel.isCancelled() && Clock::now() < until)
            std::this_thread::sleep_for(
                std::min<Clock::duration>(std::chrono::milliseconds(10), until - Clock::now()));
    };
    e.loadWindow = standardWindowLoader();
    e.computeLoaded = [](const Recording& recording, const std::vector<SignalTrace>& traces,
                         const std::optional<MontagePreset>& montage,
                         const AnalysisDataSourceSnapshot& source, const std::vector<std::string>& warnings,
                         double start, double duration, double low, double high,
                         const CancellationToken& cancel) {
        return RecordingOverviewComputation::computeLoaded(recording, traces, montage, source, warnings,
                                                           start, duration, low, high, cancel);
    };
    // The streamed computation returns more than the overview; only its analysis part is passed
    // on.
    e.computeStreamed =
        [](const EDFHeader& header, const Recording& recording, const std::filesystem::path& file,
           const RecordingOverviewComputation::StreamedRequest& request,
           const RecordingOverviewComputation::Progress& progress, const CancellationToken& cancel) {
            return RecordingOverviewComputation::computeStreamed(header, recording, file, request, progress,
                                                                 cancel)
                .analysis;
        };
    e.exportCSV = [](const Recording& recording, const RecordingOverviewAnalysis& analysis) {
        return ResearchExportEngine::exportRecordingOverviewCSV(recording, analysis);
    };
    e.exportFigure = [](const Recording& recording, const RecordingOverviewAnalysis& analysis,
                        figures::FigureFormat format, bool perRow, bool annotations) {
        return ResearchExportEngine::exportRecordingOverviewFigure(recording, analysis, format, perRow,
                                                                   annotations);
    };
    e.exportAllResults = [](const Recording& recording, const RecordingOverviewAnalysis& analysis,
                            const AnalysisProvenance& provenance, bool perRow, bool annotations) {
        return ResearchExportEngine::exportRecordingOverviewBundle(recording, analysis, provenance, perRow,
                                                                   annotations);
    };
    return e;
}

// Works only from its arguments and touches no page, so it can run on the background side.
// Cancellation leaves it as an exception, not as a partial result.
CompletedCompute<RecordingOverviewAnalysis> computeRecordingOverview(
    const RecordingOverviewComputeInputs& in, const RecordingOverviewPageEngines& engines,
    const RecordingOverviewComputation::Progress& progress, const CancellationToken& cancel) {
    const auto& montage = in.recording.montagePreset;
    RecordingOverviewAnalysis analysis;
    if (in.preprocessingRun) {
        // A saved run is loaded in one piece.
        SelectedWindow loaded = loadSelectedWindow(in, engines.loadWindow, cancel);
        // This path is not given the progress callback, so a preprocessing run reports no steps.
        analysis =
            engines.computeLoaded(in.recording, loaded.traces, montage, loaded.dataSource, loaded.warnings,
                                  in.start, in.duration, in.lowFrequency, in.highFrequency, cancel);
    } else {
        RecordingOverviewComputation::StreamedRequest request;
        // The channels to read and the channels to analyse are separate lists in the request and
        // must not be swapped.
        request.readChannelIndexes = in.readChannelIndexes;
        request.montage = montage;
        request.filterSettings = in.filterSettings;
        request.startTime = in.start;
        request.duration = in.duration;
        request.lowFrequencyHz = in.lowFrequency;
        request.highFrequencyHz = in.highFrequency;
        request.analysedChannelIndexes = in.selectedChannelIndexes;
        // Passes the memory limit for the streamed read along with the request.
        request.memoryBudgetBytes = kRecordingOverviewBudgetBytes;
        analysis = engines.computeStreamed(in.header, in.recording, in.file, request, progress, cancel);
    }
    // Checked once more so that a result finished after a cancel is not returned as complete.
    cancel.throwIfCancelled();
    // The overview always analyses unfiltered samples, whatever the viewer's display filter.
    return {
        std::move(analysis),
        {kCompletedAnalysisRecipeSchemaVersion, in.recording, in.preprocessingRun, FilterSettings::defaults},
        {}};
}

// The constructor is called through new because it is not open to make_shared. The page is held by
// a shared pointer from the start.
std::shared_ptr<RecordingOverviewPage> RecordingOverviewPage::make(AnalysisLaunchContext context,
                                                                   std::optional<AnalysisRunRecord> savedRun,
                                                                   AnalysisPageContext host,
                                                                   RecordingOverviewPageActions actions,
                                                                   RecordingOverviewPageEngines engines) {
    // A viewer callback in the launch context takes precedence over the one in the actions. It has
    // to be taken out before the context itself is moved below.
    if (context.openViewerAt) actions.openViewerAt = std::move(context.openViewerAt);
    return std::shared_ptr<RecordingOverviewPage>(new RecordingOverviewPage(
        std::move(context), std::move(savedRun), std::move(host), std::move(actions), std::move(engines)));
}

// Sets up either a fresh page or one that shows a saved run. For a saved run the controls are
// filled from the stored result first, so they match what is shown, and the result is restored
// last.
RecordingOverviewPage::RecordingOverviewPage(AnalysisLaunchContext context,
                                             std::optional<AnalysisRunRecord> savedRun,
                                             AnalysisPageContext host, RecordingOverviewPageActions actions,
                                             RecordingOverviewPageEngines engines)
    : AnalysisModulePage(std::move(context), std::move(savedRun), std::move(host)),
      actions_(std::move(actions)),
      engines_(std::make_shared<const RecordingOverviewPageEngines>(std::move(engines))) {
    exportsOutlivePage_ = true;
    // The store is created after engines_ is initialised because it takes its row renderer from
    // there. The callback holds a bare page pointer; the page owns the store, whose destructor
    // cancels a running render.
    images_ = std::make_unique<RecordingOverviewImageStore>(
        host_.executor, [this] { changed(); }, engines_->rowPixels);
    controls_.windowPreset = overview::initialOverviewPreset(context_);
    const auto* saved = savedResult();
    // Without a saved result the controls keep their defaults.
    if (!saved) return;
    needsCompute_ = false;
    // Recorded so that computeCompleted() does not take this same result for a new one and clear
    // the cursor and open groups.
    shownComputedAt_ = saved->computedAt;
    // The requested limits are restored, so the controls show what was asked for.
    controls_.lowFrequency = saved->parameters.requestedLowFrequencyHz;
    controls_.highFrequency = saved->parameters.requestedHighFrequencyHz;
    // Reads back the strings written by describeRun(), so keys and values must match there. A
    // missing colour scale means the shared scale, while missing annotations count as shown; only
    // the exact text "false" hides them.
    if (const auto& settings = savedRun_->completedFigureSettings) {
        const auto scale = settings->find("colourScale");
        controls_.perRowScale = scale != settings->end() && scale->second == "perRow";
        const auto marks = settings->find("showAnnotations");
        controls_.showAnnotations = marks == settings->end() || marks->second != "false";
    }
    restoreSavedResult(*saved);
}

Recording RecordingOverviewPage::currentRecording() const {
    // Prefers the model's present copy, and falls back to the one the page was launched with when
    // the model no longer has it.
    if (auto current = host_.model->currentRecording(context_.recording.id)) return std::move(*current);
    return context_.recording;
}

// ---- controls ----

void RecordingOverviewPage::setPerRowScale(bool perRow) {
    if (perRow == controls_.perRowScale) return;
    controls_.perRowScale = perRow;
    // The scale is part of the store's key, so this starts a new render of the rows from the
    // existing analysis. The old images stay visible until it finishes.
    images_->update(cycle_.analysis ? &*cycle_.analysis : nullptr, perRow);
    changed();
}

void RecordingOverviewPage::setShowAnnotations(bool show) {
    // Marks are looked up on request by annotationMarks(), so no row image has to be rendered
    // again.
    if (show == controls_.showAnnotations) return;
    controls_.showAnnotations = show;
    changed();
}

// ---- presentation ----

bool RecordingOverviewPage::showsEachChannel() const {
    // An explicit choice by the user wins; until there is one, the result on show decides, and
    // without a result each channel is shown.
    if (showEachChannel_) return *showEachChannel_;
    return cycle_.analysis ? overview::overviewShowsEachChannelByDefault(*cycle_.analysis) : true;
}

void RecordingOverviewPage::setShowAll(bool showAll) {
    // Leaves the set of open groups as it is, unlike setShowEachChannel(), which clears it when
    // switching off.
    showEachChannel_ = showAll;
    changed();
}

void RecordingOverviewPage::setShowEachChannel(bool show) {
    showEachChannel_ = show;
    // Clearing the set makes the grouped view start with every group closed.
    if (!show) expandedRows_.clear();
    changed();
}

// Opens or closes one group. The two display modes need different handling, because the set of
// open groups only describes the view when channels are not all shown.
void RecordingOverviewPage::toggleGroup(const std::string& rowId) {
    if (!cycle_.analysis) return;
    // Default sizes are enough, since only ids and flags of the rows are used here.
    const auto rows = panelRows({});
    const auto pressed = std::find_if(rows.begin(), rows.end(),
                                      [&](const RecordingOverviewPanelRow& r) { return r.id == rowId; });
    // Ignores an id that is no longer in the panel and a row that cannot be opened.
    if (pressed == rows.end() || !pressed->isExpandable) return;
    if (!showsEachChannel()) {
        // erase() returns the number removed, so a closed group gives 0 and is inserted, while an
        // open one is simply removed.
        if (!expandedRows_.erase(rowId)) expandedRows_.insert(rowId);
    } else {
        // With each channel shown, all groups look open, so closing one means listing the others.
        // For groups A, B and C, pressing B stores A and C and then leaves the show-each mode.
        expandedRows_.clear();
        for (const auto& row : rows)
            if (row.isSummary && row.isExpandable && row.id != rowId) expandedRows_.insert(row.id);
        showEachChannel_ = false;
    }
    changed();
}

void RecordingOverviewPage::placeCursor(double seconds) {
    cursorTime_ = seconds;
    changed();
}

std::vector<RecordingOverviewPanelRow> RecordingOverviewPage::panelRows(
    const RecordingOverviewPanelRowSizes& sizes) const {
    // There are no rows before the first result. Otherwise the rows are built anew from the
    // analysis, the open groups and the display mode on each call.
    if (!cycle_.analysis) return {};
    return recordingOverviewPanelRows(*cycle_.analysis, expandedRows_, showsEachChannel(), sizes);
}

std::vector<figures::RecordingOverviewMark> RecordingOverviewPage::annotationMarks() const {
    if (!cycle_.analysis || !controls_.showAnnotations) return {};
    // The span comes from the analysed result, not from the controls, which may have been changed
    // since. A result starting at 30 with a duration of 60 asks for marks from 30 to 90.
    const auto& p = cycle_.analysis->parameters;
    return figures::recordingOverviewMarks(currentRecording(), p.startTime, p.startTime + p.duration);
}

bool RecordingOverviewPage::figureAvailable() const {
    // An incomplete grid withholds the figure even though a result exists.
    return cycle_.analysis && cycle_.analysis->hasCompleteGrid();
}

// ---- the cycle ----

AnalysisWindowRange RecordingOverviewPage::analysisRange() const {
    // Resolved from the controls at each call, so it describes the next compute and may differ
    // from the window of the result on show.
    return overview::resolveOverviewRange(context_, controls_.windowPreset, controls_.customStart,
                                          controls_.customDuration);
}

// Collects all inputs on the calling side first and then hands a copy to the background, so later
// control changes cannot reach a compute already started.
void RecordingOverviewPage::recompute() {
    const auto range = beginRecompute(std::string(overview::kNoChannel));
    // No range means that the base did not let the compute begin, and nothing more is done here.
    if (!range) return;
    RecordingOverviewComputeInputs in;
    try {
        // Filling the inputs can throw. The failure is then recorded in the cycle before any task
        // exists, and the listeners are told.
        fillWindowInputs(in, *range);
        in.lowFrequency = controls_.lowFrequency;
        in.highFrequency = controls_.highFrequency;
    } catch (const std::exception& e) {
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    // Cleared before the start, so status() does not show the progress of the previous compute.
    progress_ = {};
    // Inputs are moved in and the engines are shared, so the work holds no pointer to the page.
    startReportingCompute(
        [in = std::move(in), engines = engines_](const std::function<void(ComputeProgress)>& report,
                                                 const CancellationToken& cancel) {
            // Quick successive changes cancel this compute before it reads anything.
            if (engines->wait) engines->wait(kRecordingOverviewDebounceSeconds, cancel);
            // The wait returns without throwing when cancelled, so this line is what stops the
            // work before any samples are read.
            cancel.throwIfCancelled();
            return computeRecordingOverview(
                in, *engines,
                [&report](std::int64_t done, std::int64_t total) {
                    report({done, total});
                },
                cancel);
        });
}

void RecordingOverviewPage::computeProgressed(ComputeProgress progress) {
    // Turns the counts of done and total into the text and fraction that status() shows.
    progress_ = overview::overviewProgress(progress.first, progress.second, actions_.wholeNumber);
    changed();
}

void RecordingOverviewPage::computeCompleted() {
    // A new overview keeps no cursor and no open group of the last.
    const RecordingOverviewAnalysis& shown = *cycle_.analysis;
    // The computation time identifies a result, so the same one arriving again keeps its cursor
    // and open groups. The choice between channels and groups is not cleared in either case.
    if (shownComputedAt_ != shown.computedAt) {
        shownComputedAt_ = shown.computedAt;
        cursorTime_.reset();
        expandedRows_.clear();
    }
    // Uses the colour scale set now, which may have changed while the compute was running.
    images_->update(&shown, controls_.perRowScale);
    // An earlier export message or file belongs to the previous result and must not be shown
    // beside this one.
    cycle_.actionStatus.reset();
    cycle_.exportArtifact.reset();
}

void RecordingOverviewPage::appear() {
    // The flag is cleared before starting, so appearing again does not start a second compute.
    if (needsCompute_) {
        needsCompute_ = false;
        recompute();
        return;
    }
    // Asks for the images of a result that is already there, such as a restored one. If the store
    // has already been asked for this pair, the call does nothing.
    images_->update(cycle_.analysis ? &*cycle_.analysis : nullptr, controls_.perRowScale);
}

// Leaving the page affects only a compute in progress; a finished result stays. The flag makes the
// next appear() start over, since the interrupted work delivers nothing to show.
void RecordingOverviewPage::disappear() {
    if (!cycle_.isComputing) return;
    cycle_.disappear();
    needsCompute_ = true;
    changed();
}

// Tries three routes in order and takes the first available: the direct viewer callback, the
// callback that opens a recording, and last a request stored on the page for its view to pick up.
void RecordingOverviewPage::openViewer(double seconds) {
    const double t = overview::overviewViewerTime(seconds);
    if (actions_.openViewerAt) return actions_.openViewerAt(t);
    if (actions_.openRecording) return actions_.openRecording(context_.recording.id, t);
    // The random id makes each request distinct, so asking twice for the same time yields two
    // different requests.
    viewerRequest_ = RecordingOverviewViewerRequest{Uuid::random(), t};
    changed();
}

void RecordingOverviewPage::clearViewerRequest() {
    // Without a pending request there is nothing to announce, which avoids a needless change
    // notice.
    if (!viewerRequest_) return;
    viewerRequest_.reset();
    changed();
}

// ---- results ----

AnalysisProvenance RecordingOverviewPage::provenanceOf(const RecordingOverviewAnalysis& result,
                                                       std::vector<ExcludedAnalysisWindow> excluded) const {
    // Uses the recording as launched, not the model's present copy that annotationMarks() reads.
    return provenance::forRecordingOverview(context_.recording, result, std::move(excluded));
}

// Describes a run for saving. The two settings are stored as text and read back by the
// constructor, so a changed key or value here would make reopened runs fall back to the defaults.
AnalysisRunDescription RecordingOverviewPage::describeRun(const RecordingOverviewAnalysis& result) const {
    return {ResearchAnalysisKind::recordingOverview, std::string(overview::kTitle),
            overview::overviewRunSummary(result),
            std::map<std::string, std::string>{
                {"colourScale", controls_.perRowScale ? "perRow" : "shared"},
                {"showAnnotations", controls_.showAnnotations ? "true" : "false"}}};
}

std::vector<OverviewExportKind> RecordingOverviewPage::exportKinds() const {
    return {std::begin(overview::kExportKinds), std::end(overview::kExportKinds)};
}

// Builds the button texts and the writer of one export. The initialisers are positional, so their
// order has to follow the fields of Export.
RecordingOverviewPage::Export RecordingOverviewPage::exportOf(OverviewExportKind kind) const {
    const auto& t = overview::exportTexts(kind);
    Export out{{std::string(t.key), std::string(t.buttonTitle), std::string(t.systemImage),
                std::string(t.identifier)},
               std::string(t.title),
               std::string(overview::kSavedExportPrefix) + std::string(t.title) + ".",
               kind == OverviewExportKind::allResults,
               {},
               {}};
    // The display choices are copied now, so switching the scale or the marks later does not alter
    // an export already described. Nothing refers to the page, so the writer can run after it is
    // gone.
    out.write = [kind, engines = engines_, perRow = controls_.perRowScale, marks = controls_.showAnnotations](
                    const Recording& recording, const RecordingOverviewAnalysis& result,
                    const AnalysisProvenance* provenance,
                    const CancellationToken&) -> ResearchExportArtifact {
        switch (kind) {
            case OverviewExportKind::csv:
                return engines->exportCSV(recording, result);
            case OverviewExportKind::png:
                return engines->exportFigure(recording, result, figures::FigureFormat::png, perRow, marks);
            case OverviewExportKind::pdf:
                return engines->exportFigure(recording, result, figures::FigureFormat::pdf, perRow, marks);
            // Leaves the switch so that the function ends in a return for every path.
            case OverviewExportKind::allResults:
                break;
        }
        // This is the one kind that reads the provenance, and it does so without a null check. The
        // caller must therefore supply it whenever the flag set above for all results is true.
        return engines->exportAllResults(recording, result, *provenance, perRow, marks);
    };
    return out;
}

// Describes where the result came from, for passing it to another page. Without an analysis the
// time span and channels keep their initial values.
ResultHandoffLink RecordingOverviewPage::handoffLink() const {
    ResultHandoffLink link;
    link.recording = context_.recording;
    link.completedRecipe = cycle_.completedRecipe;
    if (cycle_.analysis) {
        link.startSeconds = cycle_.analysis->parameters.startTime;
        // The end is derived from the result's own parameters: a start of 30 and a duration of 60
        // give 90.
        link.endSeconds = link.startSeconds + cycle_.analysis->parameters.duration;
        for (const auto& row : cycle_.analysis->rows)
            if (row.channelIndex) link.channelIndexes.push_back(*row.channelIndex);
    }
    // Changed controls no longer match the result, so the link is switched off until a recompute.
    link.isDisabled = cycle_.isAnalysisDirty;
    return link;
}

// ---- what the frame shows ----

AnalysisWorkspaceStatus RecordingOverviewPage::status() const {
    // The order of the checks matters. A running compute comes first, because an older or outdated
    // result may still be held meanwhile.
    if (cycle_.isComputing)
        return AnalysisWorkspaceStatus::computing(std::string(overview::kComputingTitle),
                                                  overview::overviewProgressText(progress_),
                                                  progress_.fraction);
    // Only a changed data source gets its own message, found by comparing the selected source with
    // the one the result was computed from.
    if (cycle_.isAnalysisDirty && cycle_.analysis &&
        controls_.selectedDataSourceID != overview::overviewResultSourceID(*cycle_.analysis))
        return AnalysisWorkspaceStatus::needsRecompute(std::string(overview::kDataSourceChanged));
    // A result made stale any other way shows as no result.
    if (!cycle_.analysis || cycle_.isAnalysisDirty) return AnalysisWorkspaceStatus::noResult();
    return AnalysisWorkspaceStatus::upToDate();
}

std::string RecordingOverviewPage::analyzedChannelsText() const {
    // Reflects the present channel selection, which can differ from the channels of the result on
    // show.
    return overview::overviewAnalyzedChannelsText(context_.recording, controls_.selectedChannelIndexes);
}

std::optional<std::string> RecordingOverviewPage::gapSummary() const {
    // Checks the window chosen in the controls, so it can inform the user before a compute is
    // started.
    return overview::overviewGapSummary(context_.recording, analysisRange());
}

std::optional<std::string> RecordingOverviewPage::sourceFootnote() const {
    // Depends only on the selected source, so it changes as soon as the selection does.
    return overview::overviewSourceFootnote(controls_.selectedDataSourceID);
}

std::optional<std::string> RecordingOverviewPage::leftOutNote() const {
    return overview::overviewLeftOutNote(context_.recording);
}

std::vector<overview::ParameterRow> RecordingOverviewPage::parameterRows() const {
    // The rows describe the finished result and not the controls, so they are empty until there is
    // one.
    if (!cycle_.analysis) return {};
    return overview::overviewParameterRows(*cycle_.analysis, actions_.wholeNumber);
}

// Instantiates the shared base for this page's types here, so its member definitions must be
// visible at this point. The arguments have to match the base class the page derives from.
template class AnalysisModulePage<RecordingOverviewPage, RecordingOverviewControls, RecordingOverviewAnalysis,
                                  overview::OverviewExportKind>;

}  // namespace nevo::analysispages
