#include "analysispages/SpectrogramPage.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "analysis/AnalysisDataSources.h"
#include "export/engine/SpectrogramExports.h"
#include "export/handoff/AnalysisProvenanceBuilders.h"

namespace nevo::analysispages {

namespace sg = spectrogram;

SpectrogramPageEngines SpectrogramPageEngines::standard() {
    SpectrogramPageEngines engines;
    engines.loadWindow = [](const Recording& recording, const std::filesystem::path& file,
                            const EDFHeader& header, const std::vector<std::int64_t>& channels, double start,
                            double duration, const std::optional<MontagePreset>& montage,
                            const FilterSettings& filter, const AnalysisDataSourceSnapshot& source,
                            const PreprocessingRun* run, const CancellationToken& cancel) {
        // The run keeps the window's samples and reads them in place; besides them it holds only
        // its results.
        const AnalysisSignalLoader::WindowMemory memory{
            WindowMemoryUse::holdSamples,
            spectrogramResultBytes(kSpectrogramMaxChannels, kSpectrogramTimeBinCap)};
        return AnalysisSignalLoader::loadWindow(recording, file, header, channels, start, duration, montage,
                                                filter, source, run, cancel, {}, memory);
    };
    engines.compute = [](const Recording& recording, const std::vector<SignalTrace>& traces,
                         const std::optional<MontagePreset>& montage, const FilterSettings& filter,
                         const SpectrogramRequest& request, const CancellationToken& cancel) {
        return computeSpectrogram(recording, traces, montage, filter, request, cancel);
    };
    engines.exportCSV = [](const Recording& recording, const SpectrogramAnalysis& analysis) {
        return ResearchExportEngine::exportSpectrogramCSV(recording, analysis);
    };
    engines.exportPNG = [](const Recording& recording, const SpectrogramAnalysis& analysis) {
        return ResearchExportEngine::exportSpectrogramPNG(recording, analysis);
    };
    engines.exportAllResults = [](const Recording& recording, const SpectrogramAnalysis& analysis) {
        return ResearchExportEngine::exportSpectrogramBundle(recording, analysis);
    };
    return engines;
}

CompletedCompute<SpectrogramAnalysis> computeSpectrogramWindow(const SpectrogramComputeInputs& in,
                                                               const SpectrogramPageEngines& engines,
                                                               const CancellationToken& cancel) {
    const PreprocessingRun* run = in.preprocessingRun ? &*in.preprocessingRun : nullptr;
    const auto& montage = in.recording.montagePreset;
    auto loaded = engines.loadWindow(in.recording, in.file, in.header, in.readChannelIndexes, in.start,
                                     in.duration, montage, in.filterSettings, in.dataSource, run, cancel);
    cancel.throwIfCancelled();
    std::vector<SignalTrace> kept;
    for (auto& trace : loaded.traces)
        if (in.selectedChannelIndexes.contains(trace.channelIndex)) kept.push_back(std::move(trace));
    if (kept.empty()) kept = std::move(loaded.traces);
    SpectrogramRequest request;
    request.overlap = in.overlap;
    request.dataSource = loaded.dataSource;
    request.timeBinCap = kSpectrogramTimeBinCap;
    request.maxChannels = kSpectrogramMaxChannels;
    request.startTime = in.start;
    request.duration = in.duration;
    request.requestedMaxFrequency = kSpectrogramMaxFrequency;
    SpectrogramAnalysis analysis =
        engines.compute(in.recording, kept, montage, loaded.effectiveFilterSettings, request, cancel);
    cancel.throwIfCancelled();
    std::vector<std::string> warnings;
    if (in.rangeMessage) warnings.push_back(*in.rangeMessage);
    warnings.insert(warnings.end(), loaded.warnings.begin(), loaded.warnings.end());
    return {std::move(analysis),
            {kCompletedAnalysisRecipeSchemaVersion, in.recording, in.preprocessingRun,
             loaded.effectiveFilterSettings},
            std::move(warnings)};
}

std::shared_ptr<SpectrogramPage> SpectrogramPage::make(AnalysisLaunchContext context,
                                                       std::optional<AnalysisRunRecord> savedRun,
                                                       AnalysisPageContext host,
                                                       SpectrogramPageEngines engines) {
    return std::shared_ptr<SpectrogramPage>(
        new SpectrogramPage(std::move(context), std::move(savedRun), std::move(host), std::move(engines)));
}

SpectrogramPage::SpectrogramPage(AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun,
                                 AnalysisPageContext host, SpectrogramPageEngines engines)
    : context_(std::move(context)),
      savedRun_(std::move(savedRun)),
      host_(std::move(host)),
      engines_(std::make_shared<const SpectrogramPageEngines>(std::move(engines))) {
    context_.openViewerAt = nullptr;  // this page never moves the viewer
    const auto& initial = context_.initialChannelIndexes.empty()
                              ? selectedAnalyzableChannelIndexes(context_.recording)
                              : context_.initialChannelIndexes;
    const std::size_t count = std::min(initial.size(), kSpectrogramPreselectedChannels);
    controls_.selectedChannelIndexes = {initial.begin(),
                                        initial.begin() + static_cast<std::ptrdiff_t>(count)};
    controls_.selectedDataSourceID = context_.initialDataSourceID;
    controls_.windowPreset = initialWindowPreset(context_);
    controls_.customStart = context_.visibleStart;
    controls_.customDuration = context_.visibleDuration;
    if (savedRun_ && savedRun_->completedSnapshot) {
        if (const auto* result = std::get_if<SpectrogramAnalysis>(&savedRun_->completedSnapshot->result)) {
            controls_.windowPreset = AnalysisWindowPreset::custom;
            controls_.customStart = result->parameters.startTime;
            controls_.customDuration = result->parameters.duration;
            controls_.overlap = enums::parse<PowerSpectrumOverlapOption>(result->parameters.requestedOverlap)
                                    .value_or(PowerSpectrumOverlapOption::fifty);
            // The run's warnings are those that came with the result, then the result's own.
            std::vector<std::string> came = savedRun_->warnings;
            const auto& own = result->warnings;
            if (came.size() >= own.size() && std::equal(own.begin(), own.end(), came.end() - own.size()))
                came.resize(came.size() - own.size());
            cycle_.restore(*result, savedRun_->completedRecipe, std::move(came));
        }
    }
}

SpectrogramPage::~SpectrogramPage() {
    cycle_.disappear();
}

Timestamp SpectrogramPage::now() const {
    return AnalysisComputeCycle<SpectrogramAnalysis>::now(host_);
}

void SpectrogramPage::changed() const {
    if (host_.onChange) host_.onChange();
}

// ---- controls ----

void SpectrogramPage::setSelectedChannels(std::set<std::int64_t> channels) {
    if (channels == controls_.selectedChannelIndexes) return;
    controls_.selectedChannelIndexes = std::move(channels);
    recompute();
}

void SpectrogramPage::toggleChannel(std::int64_t index) {
    setSelectedChannels(toggledSelection(controls_.selectedChannelIndexes, index));
}

void SpectrogramPage::selectAllChannels() {
    setSelectedChannels(restrictSelection(calibratedChannelIndexSet(context_.recording), availableChannels(),
                                          context_.recording));
}

void SpectrogramPage::clearChannels() {
    setSelectedChannels({});
}

void SpectrogramPage::setDataSourceID(std::string id) {
    if (id == controls_.selectedDataSourceID) return;
    controls_.selectedDataSourceID = std::move(id);
    controls_.selectedChannelIndexes =
        restrictSelection(controls_.selectedChannelIndexes, availableChannels(), context_.recording);
    if (host_.usesWorkspacePanels) {
        cycle_.dataSourceChanged(sg::kDataSourceChanged);
        changed();
    } else {
        recompute();
    }
}

void SpectrogramPage::setWindowPreset(AnalysisWindowPreset preset) {
    if (preset == controls_.windowPreset) return;
    controls_.windowPreset = preset;
    recompute();
}

void SpectrogramPage::setCustomStart(double seconds) {
    if (seconds == controls_.customStart) return;
    controls_.customStart = seconds;
    recompute();
}

void SpectrogramPage::setCustomDuration(double seconds) {
    if (seconds == controls_.customDuration) return;
    controls_.customDuration = seconds;
    recompute();
}

void SpectrogramPage::setOverlap(PowerSpectrumOverlapOption overlap) {
    if (overlap == controls_.overlap) return;
    controls_.overlap = overlap;
    recompute();
}

// ---- the cycle ----

AnalysisWindowRange SpectrogramPage::analysisRange() const {
    return resolveAnalysisRange(context_, controls_.windowPreset, controls_.customStart,
                                controls_.customDuration);
}

void SpectrogramPage::recompute() {
    cycle_.begin();
    if (controls_.selectedChannelIndexes.empty()) {
        cycle_.refuse(std::string(sg::kNoChannel));
        return changed();
    }
    const AnalysisWindowRange range = analysisRange();
    if (!range.usable()) {
        cycle_.refuse(range.message.value_or(std::string(texts::emptyWindow)));
        return changed();
    }
    SpectrogramComputeInputs in;
    try {
        const Recording& recording = context_.recording;
        in.recording = recording;
        in.header = host_.model->header(recording);
        in.file = host_.model->recordingFile(recording);
        in.selectedChannelIndexes = controls_.selectedChannelIndexes;
        const std::vector<std::int64_t> ascending(in.selectedChannelIndexes.begin(),
                                                  in.selectedChannelIndexes.end());
        if (controls_.selectedDataSourceID == "raw") {
            in.dataSource = AnalysisDataSourceSnapshot::raw();
            in.readChannelIndexes = montageReadChannelIndexes(ascending, recording);
        } else {
            const auto id = Uuid::parse(controls_.selectedDataSourceID);
            const PreprocessingRun* found = nullptr;
            if (id) {
                for (const auto& run : host_.model->preprocessingRuns())
                    if (preprocessingRunMatches(run, *id, recording.id)) found = &run;
            }
            // Never Raw in place of a run that is gone.
            if (!found)
                throw AnalysisDataSourceResolutionError(
                    AnalysisDataSourceResolutionError::Code::missingPreprocessingRun);
            in.dataSource = processedDataSource(*found);
            in.preprocessingRun = *found;
            // A saved run provides its own outputs: exactly the selected channels are read from it.
            in.readChannelIndexes = ascending;
        }
        in.start = range.start;
        in.duration = range.duration;
        in.rangeMessage = range.message;
        in.filterSettings = context_.filterSettings;
        in.overlap = controls_.overlap;
    } catch (const std::exception& e) {
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    cycle_.start(host_, weak_from_this(),
                 [in = std::move(in), engines = engines_](const CancellationToken& cancel) {
                     return computeSpectrogramWindow(in, *engines, cancel);
                 });
    changed();
}

void SpectrogramPage::cancelCompute() {
    cycle_.cancel();
    changed();
}

void SpectrogramPage::appear() {
    if (!hasAppeared_) {
        hasAppeared_ = true;
        controls_.selectedChannelIndexes =
            restrictSelection(controls_.selectedChannelIndexes, availableChannels(), context_.recording);
    }
    if (!savedRun_) recompute();
}

void SpectrogramPage::disappear() {
    const bool wasComputing = cycle_.isComputing;
    cycle_.disappear();
    if (wasComputing) changed();
}

// ---- results ----

AnalysisProvenance SpectrogramPage::provenance(const SpectrogramAnalysis& result) const {
    const auto& p = result.parameters;
    return provenance::forSpectrogram(
        context_.recording, result,
        excludedWindowsOverlapping(host_.model->excludedWindows(context_.recording.id), p.startTime,
                                   p.duration));
}

AnalysisRunRecord SpectrogramPage::makeRunRecord(const SpectrogramAnalysis& result) const {
    const Recording& recording = context_.recording;
    AnalysisRunRecord run;
    run.id = Uuid::random();
    run.recordingId = recording.id;
    run.recordingDisplayLabel = analysisTitle(recording);
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.analysisModule = ResearchAnalysisKind::spectrogram;
    run.title = std::string(sg::kTitle);
    run.summary = spectrogramRunSummary(result);
    run.savedAt = now();
    run.provenance = provenance(result);
    run.warnings = cycle_.completedWarnings;
    run.warnings.insert(run.warnings.end(), result.warnings.begin(), result.warnings.end());
    run.completedSnapshot = CompletedAnalysisSnapshot{result};
    run.snapshotSchemaVersion = kCompletedSnapshotSchemaVersion;
    run.completedFigureSettings = spectrogramFigureSettings(result);
    run.completedRecipe = cycle_.completedRecipe;
    return run;
}

void SpectrogramPage::saveCompletedRun() {
    if (!cycle_.analysis) return;
    const bool stored = host_.model->saveAnalysisRun(makeRunRecord(*cycle_.analysis));
    cycle_.actionStatus = std::string(stored ? sg::kSavedRun : sg::kSaveFailed);
    changed();
}

void SpectrogramPage::exportResult(sg::SpectrogramExportKind kind) {
    if (!cycle_.analysis) return;
    const auto& texts = sg::exportKindTexts(kind);
    // Written in the background from a copy of the shown result (a table of every cell can be
    // tens of megabytes); back on the main thread it is kept durably and offered.
    auto generate =
        [kind, engines = engines_, recording = context_.recording,
         result = std::make_shared<const SpectrogramAnalysis>(*cycle_.analysis)](const CancellationToken&) {
            switch (kind) {
                case sg::SpectrogramExportKind::csv:
                    return engines->exportCSV(recording, *result);
                case sg::SpectrogramExportKind::png:
                    return engines->exportPNG(recording, *result);
                case sg::SpectrogramExportKind::allResults:
                    break;
            }
            return engines->exportAllResults(recording, *result);
        };
    cycle_.startExport(
        host_, weak_from_this(), std::move(generate),
        {std::string(texts.exportType), std::nullopt, std::string(texts.status), context_.recording.id});
    changed();
}

ResultHandoffLink SpectrogramPage::handoffLink() const {
    ResultHandoffLink link;
    link.recording = context_.recording;
    link.completedRecipe = cycle_.completedRecipe;
    const AnalysisWindowRange range = analysisRange();
    link.startSeconds = range.start;
    link.endSeconds = range.start + range.duration;
    link.channelIndexes = {controls_.selectedChannelIndexes.begin(), controls_.selectedChannelIndexes.end()};
    link.isDisabled = cycle_.isAnalysisDirty || !hasChannelResults();
    return link;
}

// ---- what the frame shows ----

AnalysisWorkspaceStatus SpectrogramPage::status() const {
    if (cycle_.isComputing)
        return AnalysisWorkspaceStatus::computing(std::string(sg::kComputingTitle),
                                                  std::string(sg::kComputingPhase));
    if (cycle_.isAnalysisDirty)
        return AnalysisWorkspaceStatus::needsRecompute(std::string(sg::kDataSourceChanged));
    return cycle_.analysis ? AnalysisWorkspaceStatus::upToDate() : AnalysisWorkspaceStatus::noResult();
}

AnalysisFrameFlags SpectrogramPage::frameFlags() const {
    return {cycle_.analysis.has_value(), true, false, false};
}

std::string SpectrogramPage::subtitle() const {
    return analysisScopeSummary(context_.recording, analysisRange(),
                                static_cast<std::int64_t>(controls_.selectedChannelIndexes.size()));
}

std::vector<PageNotice> SpectrogramPage::notices() const {
    if (cycle_.isComputing) return {};
    std::vector<PageNotice> notices;
    auto add = [&](const std::string& text) {
        notices.push_back({text, std::string(spectrogramNoticeIdentifier(text))});
    };
    for (const auto& warning : cycle_.inlineWarnings) add(warning);
    if (cycle_.analysis)
        for (const auto& warning : cycle_.analysis->warnings) add(warning);
    return notices;
}

StatusLineContent SpectrogramPage::statusLine() const {
    return statusLineContent({cycle_.actionStatus.value_or(std::string())}, cycle_.exportArtifact, true);
}

std::string SpectrogramPage::analyzedChannelsText() const {
    std::vector<std::string> labels;
    if (cycle_.analysis && !cycle_.analysis->parameters.analyzedChannelLabels.empty()) {
        labels = cycle_.analysis->parameters.analyzedChannelLabels;
    } else {
        for (const auto index : controls_.selectedChannelIndexes) {
            const auto& channels = context_.recording.channels;
            const auto found = std::find_if(channels.begin(), channels.end(),
                                            [&](const EDFChannel& c) { return c.index == index; });
            if (found != channels.end()) labels.push_back(found->label);
        }
    }
    if (labels.empty()) return "None";
    std::string out;
    for (std::size_t i = 0; i < labels.size(); ++i) out += (i > 0 ? ", " : "") + labels[i];
    return out;
}

std::optional<std::set<std::int64_t>> SpectrogramPage::availableChannels() const {
    return preprocessingRunOutputChannels(controls_.selectedDataSourceID, context_.recording.id,
                                          host_.model->preprocessingRuns());
}

ChannelChooser SpectrogramPage::channelChooser() const {
    return analysispages::channelChooser(context_.recording, availableChannels());
}

DataSourceControl SpectrogramPage::dataSourceControl() const {
    return analysispages::dataSourceControl(context_.recording, host_.model->preprocessingRuns(),
                                            controls_.selectedDataSourceID);
}

}  // namespace nevo::analysispages
