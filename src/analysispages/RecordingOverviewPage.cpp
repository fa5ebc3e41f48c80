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

RecordingOverviewPageEngines RecordingOverviewPageEngines::standard() {
    RecordingOverviewPageEngines e;
    e.wait = [](double seconds, const CancellationToken& cancel) {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(seconds));
        while (!cancel.isCancelled() && Clock::now() < until)
            std::this_thread::sleep_for(
                std::min<Clock::duration>(std::chrono::milliseconds(10), until - Clock::now()));
    };
    e.loadWindow = [](const Recording& recording, const std::filesystem::path& file, const EDFHeader& header,
                      const std::vector<std::int64_t>& channels, double start, double duration,
                      const std::optional<MontagePreset>& montage, const FilterSettings& filter,
                      const AnalysisDataSourceSnapshot& source, const PreprocessingRun* run,
                      const CancellationToken& cancel) {
        return AnalysisSignalLoader::loadWindow(recording, file, header, channels, start, duration, montage,
                                                filter, source, run, cancel);
    };
    e.computeLoaded = [](const Recording& recording, const std::vector<SignalTrace>& traces,
                         const std::optional<MontagePreset>& montage,
                         const AnalysisDataSourceSnapshot& source, const std::vector<std::string>& warnings,
                         double start, double duration, double low, double high,
                         const CancellationToken& cancel) {
        return RecordingOverviewComputation::computeLoaded(recording, traces, montage, source, warnings,
                                                           start, duration, low, high, cancel);
    };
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

CompletedCompute<RecordingOverviewAnalysis> computeRecordingOverview(
    const RecordingOverviewComputeInputs& in, const RecordingOverviewPageEngines& engines,
    const RecordingOverviewComputation::Progress& progress, const CancellationToken& cancel) {
    const auto& montage = in.recording.montagePreset;
    RecordingOverviewAnalysis analysis;
    if (in.preprocessingRun) {
        // A saved run is loaded in one piece; only the selected channels are read from it.
        const std::vector<std::int64_t> channels(in.selectedChannelIndexes.begin(),
                                                 in.selectedChannelIndexes.end());
        auto loaded =
            engines.loadWindow(in.recording, in.file, in.header, channels, in.start, in.duration, montage,
                               in.filterSettings, in.dataSource, &*in.preprocessingRun, cancel);
        cancel.throwIfCancelled();
        std::vector<SignalTrace> kept;
        for (auto& trace : loaded.traces)
            if (in.selectedChannelIndexes.contains(trace.channelIndex)) kept.push_back(std::move(trace));
        if (kept.empty()) kept = std::move(loaded.traces);
        analysis = engines.computeLoaded(in.recording, kept, montage, loaded.dataSource, loaded.warnings,
                                         in.start, in.duration, in.lowFrequency, in.highFrequency, cancel);
    } else {
        RecordingOverviewComputation::StreamedRequest request;
        request.readChannelIndexes = in.readChannelIndexes;
        request.montage = montage;
        request.filterSettings = in.filterSettings;
        request.startTime = in.start;
        request.duration = in.duration;
        request.lowFrequencyHz = in.lowFrequency;
        request.highFrequencyHz = in.highFrequency;
        request.analysedChannelIndexes = in.selectedChannelIndexes;
        request.memoryBudgetBytes = kRecordingOverviewBudgetBytes;
        analysis = engines.computeStreamed(in.header, in.recording, in.file, request, progress, cancel);
    }
    cancel.throwIfCancelled();
    // The overview always analyses unfiltered samples, whatever the viewer's display filter.
    return {
        std::move(analysis),
        {kCompletedAnalysisRecipeSchemaVersion, in.recording, in.preprocessingRun, FilterSettings::defaults},
        {}};
}

std::shared_ptr<RecordingOverviewPage> RecordingOverviewPage::make(AnalysisLaunchContext context,
                                                                   std::optional<AnalysisRunRecord> savedRun,
                                                                   AnalysisPageContext host,
                                                                   RecordingOverviewPageActions actions,
                                                                   RecordingOverviewPageEngines engines) {
    return std::shared_ptr<RecordingOverviewPage>(new RecordingOverviewPage(
        std::move(context), std::move(savedRun), std::move(host), std::move(actions), std::move(engines)));
}

RecordingOverviewPage::RecordingOverviewPage(AnalysisLaunchContext context,
                                             std::optional<AnalysisRunRecord> savedRun,
                                             AnalysisPageContext host, RecordingOverviewPageActions actions,
                                             RecordingOverviewPageEngines engines)
    : context_(std::move(context)),
      host_(std::move(host)),
      actions_(std::move(actions)),
      engines_(std::make_shared<const RecordingOverviewPageEngines>(std::move(engines))) {
    images_ = std::make_unique<RecordingOverviewImageStore>(
        host_.executor, [this] { changed(); }, engines_->rowPixels);
    const auto& initial = context_.initialChannelIndexes.empty()
                              ? selectedAnalyzableChannelIndexes(context_.recording)
                              : context_.initialChannelIndexes;
    controls_.selectedChannelIndexes = {initial.begin(), initial.end()};
    controls_.selectedDataSourceID = context_.initialDataSourceID;
    controls_.windowPreset = overview::initialOverviewPreset(context_);
    controls_.customStart = context_.visibleStart;
    controls_.customDuration = context_.visibleDuration;
    if (!savedRun || !savedRun->completedSnapshot) return;
    const auto* saved = std::get_if<RecordingOverviewAnalysis>(&savedRun->completedSnapshot->result());
    if (!saved) return;
    analysis_ = *saved;
    completedRecipe_ = savedRun->completedRecipe;
    needsCompute_ = false;
    controls_.windowPreset = AnalysisWindowPreset::custom;
    controls_.customStart = saved->parameters.startTime;
    controls_.customDuration = saved->parameters.duration;
    controls_.lowFrequency = saved->parameters.requestedLowFrequencyHz;
    controls_.highFrequency = saved->parameters.requestedHighFrequencyHz;
    if (const auto& settings = savedRun->completedFigureSettings) {
        const auto scale = settings->find("colourScale");
        controls_.perRowScale = scale != settings->end() && scale->second == "perRow";
        const auto marks = settings->find("showAnnotations");
        controls_.showAnnotations = marks == settings->end() || marks->second != "false";
    }
}

RecordingOverviewPage::~RecordingOverviewPage() {
    if (computeTask_) computeTask_->cancel();
}

Timestamp RecordingOverviewPage::now() const {
    return host_.clock ? host_.clock() : Timestamp::now();
}

void RecordingOverviewPage::changed() const {
    if (host_.onChange) host_.onChange();
}

Recording RecordingOverviewPage::currentRecording() const {
    if (auto current = host_.model->currentRecording(context_.recording.id)) return std::move(*current);
    return context_.recording;
}

// ---- controls ----

void RecordingOverviewPage::setSelectedChannels(std::set<std::int64_t> channels) {
    if (channels == controls_.selectedChannelIndexes) return;
    controls_.selectedChannelIndexes = std::move(channels);
    recompute();
}

void RecordingOverviewPage::toggleChannel(std::int64_t index) {
    setSelectedChannels(toggledSelection(controls_.selectedChannelIndexes, index));
}

void RecordingOverviewPage::selectAllChannels() {
    setSelectedChannels(restrictSelection(calibratedChannelIndexSet(context_.recording), availableChannels(),
                                          context_.recording));
}

void RecordingOverviewPage::clearChannels() {
    setSelectedChannels({});
}

void RecordingOverviewPage::setDataSourceID(std::string id) {
    if (id == controls_.selectedDataSourceID) return;
    controls_.selectedDataSourceID = std::move(id);
    controls_.selectedChannelIndexes =
        restrictSelection(controls_.selectedChannelIndexes, availableChannels(), context_.recording);
    if (!host_.usesWorkspacePanels) return recompute();
    stopCompute();
    isComputing_ = false;
    isAnalysisDirty_ = true;
    actionStatus_ = std::string(overview::kDataSourceChanged);
    changed();
}

void RecordingOverviewPage::setWindowPreset(AnalysisWindowPreset preset) {
    if (preset == controls_.windowPreset) return;
    controls_.windowPreset = preset;
    recompute();
}

void RecordingOverviewPage::setCustomStart(double seconds) {
    if (seconds == controls_.customStart) return;
    controls_.customStart = seconds;
    recompute();
}

void RecordingOverviewPage::setCustomDuration(double seconds) {
    if (seconds == controls_.customDuration) return;
    controls_.customDuration = seconds;
    recompute();
}

void RecordingOverviewPage::setLowFrequency(double hz) {
    if (hz == controls_.lowFrequency) return;
    controls_.lowFrequency = hz;
    recompute();
}

void RecordingOverviewPage::setHighFrequency(double hz) {
    if (hz == controls_.highFrequency) return;
    controls_.highFrequency = hz;
    recompute();
}

void RecordingOverviewPage::setPerRowScale(bool perRow) {
    if (perRow == controls_.perRowScale) return;
    controls_.perRowScale = perRow;
    images_->update(analysis_ ? &*analysis_ : nullptr, perRow);
    changed();
}

void RecordingOverviewPage::setShowAnnotations(bool show) {
    if (show == controls_.showAnnotations) return;
    controls_.showAnnotations = show;
    changed();
}

// ---- presentation ----

bool RecordingOverviewPage::showsEachChannel() const {
    if (showEachChannel_) return *showEachChannel_;
    return analysis_ ? overview::overviewShowsEachChannelByDefault(*analysis_) : true;
}

void RecordingOverviewPage::setShowAll(bool showAll) {
    showEachChannel_ = showAll;
    changed();
}

void RecordingOverviewPage::setShowEachChannel(bool show) {
    showEachChannel_ = show;
    if (!show) expandedRows_.clear();
    changed();
}

void RecordingOverviewPage::toggleGroup(const std::string& rowId) {
    if (!analysis_) return;
    const auto rows = panelRows({});
    const auto pressed = std::find_if(rows.begin(), rows.end(),
                                      [&](const RecordingOverviewPanelRow& r) { return r.id == rowId; });
    if (pressed == rows.end() || !pressed->isExpandable) return;
    if (!showsEachChannel()) {
        if (!expandedRows_.erase(rowId)) expandedRows_.insert(rowId);
    } else {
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
    if (!analysis_) return {};
    return recordingOverviewPanelRows(*analysis_, expandedRows_, showsEachChannel(), sizes);
}

std::vector<figures::RecordingOverviewMark> RecordingOverviewPage::annotationMarks() const {
    if (!analysis_ || !controls_.showAnnotations) return {};
    const auto& p = analysis_->parameters;
    return figures::recordingOverviewMarks(currentRecording(), p.startTime, p.startTime + p.duration);
}

bool RecordingOverviewPage::figureAvailable() const {
    return analysis_ && analysis_->hasCompleteGrid();
}

// ---- the cycle ----

AnalysisWindowRange RecordingOverviewPage::analysisRange() const {
    return overview::resolveOverviewRange(context_, controls_.windowPreset, controls_.customStart,
                                          controls_.customDuration);
}

void RecordingOverviewPage::stopCompute() {
    if (computeTask_) computeTask_->cancel();
    computeTask_.reset();
}

void RecordingOverviewPage::refuse(std::string warning) {
    isComputing_ = false;
    inlineWarnings_ = {std::move(warning)};
    changed();
}

void RecordingOverviewPage::setResult(RecordingOverviewAnalysis result,
                                      std::optional<CompletedAnalysisRecipe> recipe) {
    const bool newResult = !analysis_ || analysis_->computedAt != result.computedAt;
    analysis_ = std::move(result);
    completedRecipe_ = std::move(recipe);
    if (newResult) {
        cursorTime_.reset();
        expandedRows_.clear();
    }
    images_->update(&*analysis_, controls_.perRowScale);
}

void RecordingOverviewPage::recompute() {
    stopCompute();
    isAnalysisDirty_ = true;
    inlineWarnings_.clear();
    if (controls_.selectedChannelIndexes.empty()) return refuse(std::string(overview::kNoChannel));
    const AnalysisWindowRange range = analysisRange();
    if (!range.usable()) return refuse(range.message.value_or(std::string(texts::emptyWindow)));
    RecordingOverviewComputeInputs in;
    try {
        const Recording& recording = context_.recording;
        in.header = host_.model->header(recording);
        in.file = host_.model->recordingFile(recording);
        in.recording = recording;
        in.selectedChannelIndexes = controls_.selectedChannelIndexes;
        in.readChannelIndexes = montageReadChannelIndexes(
            std::vector<std::int64_t>(in.selectedChannelIndexes.begin(), in.selectedChannelIndexes.end()),
            recording);
        if (controls_.selectedDataSourceID == "raw") {
            in.dataSource = AnalysisDataSourceSnapshot::raw();
        } else {
            const auto id = Uuid::parse(controls_.selectedDataSourceID);
            const PreprocessingRun* found = nullptr;
            if (id)
                for (const auto& run : host_.model->preprocessingRuns())
                    if (preprocessingRunMatches(run, *id, recording.id)) found = &run;
            // Never Raw in place of a run that is gone.
            if (!found)
                throw AnalysisDataSourceResolutionError(
                    AnalysisDataSourceResolutionError::Code::missingPreprocessingRun);
            in.dataSource = processedDataSource(*found);
            in.preprocessingRun = *found;
        }
        in.start = range.start;
        in.duration = range.duration;
        in.lowFrequency = controls_.lowFrequency;
        in.highFrequency = controls_.highFrequency;
        in.filterSettings = context_.filterSettings;
    } catch (const std::exception& e) {
        return refuse(std::string(texts::recomputeFailedPrefix) + e.what());
    }
    progress_ = {};
    isComputing_ = true;
    auto task = std::make_shared<BackgroundTask>();
    computeTask_ = task;
    using Progress = std::pair<std::int64_t, std::int64_t>;
    task->start<CompletedCompute<RecordingOverviewAnalysis>, Progress>(
        host_.executor, weak_from_this(),
        [in = std::move(in), engines = engines_](const std::function<void(Progress)>& report,
                                                 const CancellationToken& cancel) {
            // Quick successive changes cancel this compute before it reads anything.
            if (engines->wait) engines->wait(kRecordingOverviewDebounceSeconds, cancel);
            cancel.throwIfCancelled();
            return computeRecordingOverview(
                in, *engines,
                [&report](std::int64_t done, std::int64_t total) {
                    report({done, total});
                },
                cancel);
        },
        [this, task](const Progress& p) {
            if (computeTask_ != task) return;
            progress_ = overview::overviewProgress(p.first, p.second, actions_.wholeNumber);
            changed();
        },
        [this, task](TaskOutcome<CompletedCompute<RecordingOverviewAnalysis>> outcome) {
            // A cancelled compute writes nothing: whoever cancelled it has set the state.
            if (outcome.cancelled || computeTask_ != task) return;
            computeTask_.reset();
            if (outcome.result) {
                setResult(std::move(outcome.result->analysis), std::move(outcome.result->recipe));
                isAnalysisDirty_ = false;
                inlineWarnings_.clear();
                actionStatus_.reset();
                exportArtifact_.reset();
            } else if (!isCancellation(outcome.error)) {
                inlineWarnings_ = {std::string(texts::recomputeFailedPrefix) + errorText(outcome.error)};
            }
            isComputing_ = false;
            changed();
        });
    changed();
}

void RecordingOverviewPage::cancelCompute() {
    stopCompute();
    isComputing_ = false;
    isAnalysisDirty_ = true;
    actionStatus_ = std::string(texts::cancelled);
    changed();
}

void RecordingOverviewPage::appear() {
    if (needsCompute_) {
        needsCompute_ = false;
        recompute();
        return;
    }
    images_->update(analysis_ ? &*analysis_ : nullptr, controls_.perRowScale);
}

void RecordingOverviewPage::disappear() {
    if (!isComputing_) return;
    stopCompute();
    isComputing_ = false;
    needsCompute_ = true;
    changed();
}

void RecordingOverviewPage::openViewer(double seconds) {
    const double t = overview::overviewViewerTime(seconds);
    if (context_.openViewerAt) return context_.openViewerAt(t);
    if (actions_.openRecording) return actions_.openRecording(context_.recording.id, t);
    viewerRequest_ = RecordingOverviewViewerRequest{Uuid::random(), t};
    changed();
}

void RecordingOverviewPage::clearViewerRequest() {
    if (!viewerRequest_) return;
    viewerRequest_.reset();
    changed();
}

// ---- results ----

std::vector<ExcludedAnalysisWindow> RecordingOverviewPage::excludedWindowsOverlapping(double start,
                                                                                      double duration) const {
    return nevo::excludedWindowsOverlapping(host_.model->excludedWindows(context_.recording.id), start,
                                            duration);
}

std::optional<AnalysisProvenance> RecordingOverviewPage::resultProvenance() const {
    if (!analysis_) return std::nullopt;
    const auto& p = analysis_->parameters;
    return provenance::forRecordingOverview(context_.recording, *analysis_,
                                            excludedWindowsOverlapping(p.startTime, p.duration));
}

AnalysisRunRecord RecordingOverviewPage::makeRunRecord(const RecordingOverviewAnalysis& result) const {
    const Recording& recording = context_.recording;
    AnalysisRunRecord run;
    run.id = Uuid::random();
    run.recordingId = recording.id;
    run.recordingDisplayLabel = analysisTitle(recording);
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.analysisModule = ResearchAnalysisKind::recordingOverview;
    run.title = std::string(overview::kTitle);
    run.summary = overview::overviewRunSummary(result);
    run.savedAt = now();
    run.provenance = provenance::forRecordingOverview(
        recording, result,
        excludedWindowsOverlapping(result.parameters.startTime, result.parameters.duration));
    run.warnings = inlineWarnings_;
    run.warnings.insert(run.warnings.end(), result.warnings.begin(), result.warnings.end());
    run.completedSnapshot = CompletedAnalysisSnapshot{result};
    run.snapshotSchemaVersion = kCompletedSnapshotSchemaVersion;
    run.completedFigureSettings =
        std::map<std::string, std::string>{{"colourScale", controls_.perRowScale ? "perRow" : "shared"},
                                           {"showAnnotations", controls_.showAnnotations ? "true" : "false"}};
    // The application model seals the run when it saves it.
    run.completedRecipe = completedRecipe_;
    return run;
}

void RecordingOverviewPage::saveCompletedRun() {
    if (!analysis_) return;
    // The status says "saved" once the run is stored, not when it is handed over; a status
    // another action gave meanwhile stays, unless the save failed.
    host_.model->saveAnalysisRun(
        makeRunRecord(*analysis_), [weak = weak_from_this(), this, before = actionStatus_](bool stored) {
            if (weak.expired() || (stored && actionStatus_ != before)) return;
            actionStatus_ = std::string(stored ? overview::kSavedRun : overview::kSaveFailed);
            changed();
        });
}

void RecordingOverviewPage::startExport(OverviewExportKind kind) {
    if (!canExport()) return;
    const auto& texts = overview::exportTexts(kind);
    const std::optional<AnalysisProvenance> provenance =
        kind == OverviewExportKind::allResults ? resultProvenance() : std::nullopt;
    auto generate = [kind, engines = engines_, recording = currentRecording(), result = *analysis_,
                     provenance, perRow = controls_.perRowScale,
                     marks = controls_.showAnnotations](const CancellationToken&) -> ResearchExportArtifact {
        switch (kind) {
            case OverviewExportKind::csv:
                return engines->exportCSV(recording, result);
            case OverviewExportKind::png:
                return engines->exportFigure(recording, result, figures::FigureFormat::png, perRow, marks);
            case OverviewExportKind::pdf:
                return engines->exportFigure(recording, result, figures::FigureFormat::pdf, perRow, marks);
            case OverviewExportKind::allResults:
                break;
        }
        return engines->exportAllResults(recording, result, *provenance, perRow, marks);
    };
    using Cycle = AnalysisComputeCycle<RecordingOverviewAnalysis>;
    Cycle::ExportRequest request{
        std::string(texts.title), provenance ? std::optional(provenance->id) : std::nullopt,
        std::string(overview::kSavedExportPrefix) + std::string(texts.title) + ".", context_.recording.id};
    auto task = std::make_shared<BackgroundTask>();
    exportTask_ = task;
    // The written export is committed even when the page has gone meanwhile (the model is the
    // task's owner); only a page that is still there shows the outcome.
    std::shared_ptr<AnalysisPageAppModel> model = host_.model;
    task->start<ResearchExportArtifact>(
        host_.executor, model, std::move(generate),
        [self = weak_from_this(), task, model = model.get(), request = std::move(request),
         clock = host_.clock](TaskOutcome<ResearchExportArtifact> outcome) {
            std::optional<ResearchExportArtifact> stored;
            if (outcome.result)
                stored =
                    Cycle::keepDurably(*model, *outcome.result, request, clock ? clock() : Timestamp::now());
            const auto page = self.lock();
            if (!page) return;
            if (page->exportTask_ == task) page->exportTask_.reset();
            if (outcome.result && stored) {
                page->exportArtifact_ = std::move(*stored);
                page->actionStatus_ = request.successStatus;
            } else if (outcome.result) {
                page->actionStatus_ = std::string(texts::exportNotSaved);
            } else {
                page->actionStatus_ = errorText(outcome.error);
            }
            page->changed();
        });
    changed();
}

ResultHandoffLink RecordingOverviewPage::handoffLink() const {
    ResultHandoffLink link;
    link.recording = context_.recording;
    link.completedRecipe = completedRecipe_;
    if (analysis_) {
        link.startSeconds = analysis_->parameters.startTime;
        link.endSeconds = link.startSeconds + analysis_->parameters.duration;
        for (const auto& row : analysis_->rows)
            if (row.channelIndex) link.channelIndexes.push_back(*row.channelIndex);
    }
    link.isDisabled = isAnalysisDirty_;
    return link;
}

// ---- what the frame shows ----

AnalysisWorkspaceStatus RecordingOverviewPage::status() const {
    if (isComputing_)
        return AnalysisWorkspaceStatus::computing(std::string(overview::kComputingTitle),
                                                  overview::overviewProgressText(progress_),
                                                  progress_.fraction);
    if (isAnalysisDirty_ && analysis_ &&
        controls_.selectedDataSourceID != overview::overviewResultSourceID(*analysis_))
        return AnalysisWorkspaceStatus::needsRecompute(std::string(overview::kDataSourceChanged));
    // A result made stale any other way shows as no result.
    if (!analysis_ || isAnalysisDirty_) return AnalysisWorkspaceStatus::noResult();
    return AnalysisWorkspaceStatus::upToDate();
}

std::string RecordingOverviewPage::subtitle() const {
    return analysisScopeSummary(context_.recording, analysisRange(),
                                static_cast<std::int64_t>(controls_.selectedChannelIndexes.size()));
}

std::vector<PageNotice> RecordingOverviewPage::notices() const {
    if (isComputing_) return {};
    std::vector<PageNotice> notices;
    auto add = [&](const std::string& text) {
        notices.push_back({text, std::string(overview::overviewNoticeIdentifier(text))});
    };
    for (const auto& warning : inlineWarnings_) add(warning);
    if (analysis_)
        for (const auto& warning : analysis_->warnings) add(warning);
    return notices;
}

StatusLineContent RecordingOverviewPage::statusLine() const {
    return statusLineContent({actionStatus_.value_or(std::string())}, exportArtifact_, true);
}

std::string RecordingOverviewPage::analyzedChannelsText() const {
    return overview::overviewAnalyzedChannelsText(context_.recording, controls_.selectedChannelIndexes);
}

std::optional<std::string> RecordingOverviewPage::gapSummary() const {
    return overview::overviewGapSummary(context_.recording, analysisRange());
}

std::optional<std::string> RecordingOverviewPage::sourceFootnote() const {
    return overview::overviewSourceFootnote(controls_.selectedDataSourceID);
}

std::optional<std::string> RecordingOverviewPage::leftOutNote() const {
    return overview::overviewLeftOutNote(context_.recording);
}

std::optional<std::set<std::int64_t>> RecordingOverviewPage::availableChannels() const {
    return preprocessingRunOutputChannels(controls_.selectedDataSourceID, context_.recording.id,
                                          host_.model->preprocessingRuns());
}

ChannelChooser RecordingOverviewPage::channelChooser() const {
    return analysispages::channelChooser(context_.recording, availableChannels());
}

DataSourceControl RecordingOverviewPage::dataSourceControl() const {
    return analysispages::dataSourceControl(context_.recording, host_.model->preprocessingRuns(),
                                            controls_.selectedDataSourceID);
}

std::vector<overview::ParameterRow> RecordingOverviewPage::parameterRows() const {
    if (!analysis_) return {};
    return overview::overviewParameterRows(*analysis_, actions_.wholeNumber);
}

}  // namespace nevo::analysispages
