#include "analysispages/SpectrogramPage.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "analysis/AnalysisDataSources.h"
#include "base/FramePool.h"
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

SpectrogramPreparedFigures prepareSpectrogramFigures(const SpectrogramAnalysis& analysis) {
    const auto& results = analysis.channelResults;
    SpectrogramPreparedFigures out;
    out.results = results.data();
    out.heatmaps.resize(results.size());
    // One channel per task: its copy and its cells' colours; nothing is drawn here.
    FramePool::shared().run(results.size(), [&](std::size_t task, unsigned) {
        auto result = std::make_shared<const SpectrogramChannelResult>(results[task]);
        auto cells = std::make_shared<const figures::Image>(figures::spectrogramCellImage(*result));
        out.heatmaps[task] = std::make_shared<const figures::SpectrogramHeatmapFigure>(
            figures::SpectrogramHeatmapFigure{std::move(result), std::move(cells)});
    });
    return out;
}

std::optional<SpectrogramPreparedFigures> SpectrogramPage::preparedFigures() const {
    if (!prepared_ || !cycle_.analysis) return std::nullopt;
    const std::lock_guard lock(prepared_->mutex);
    const auto& results = cycle_.analysis->channelResults;
    if (!prepared_->figures || prepared_->figures->results != results.data() ||
        prepared_->figures->heatmaps.size() != results.size())
        return std::nullopt;
    return prepared_->figures;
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
    : AnalysisModulePage(std::move(context), std::move(savedRun), std::move(host)),
      engines_(std::make_shared<const SpectrogramPageEngines>(std::move(engines))) {
    computesOnEveryAppearance_ = true;
    // Only the first few of the launch's channels open selected.
    const auto& initial = context_.initialChannelIndexes.empty()
                              ? selectedAnalyzableChannelIndexes(context_.recording)
                              : context_.initialChannelIndexes;
    const std::size_t count = std::min(initial.size(), kSpectrogramPreselectedChannels);
    controls_.selectedChannelIndexes = {initial.begin(),
                                        initial.begin() + static_cast<std::ptrdiff_t>(count)};
    if (const auto* result = savedResult()) {
        controls_.overlap = enums::parse<PowerSpectrumOverlapOption>(result->parameters.requestedOverlap)
                                .value_or(PowerSpectrumOverlapOption::fifty);
        restoreSavedResult(*result);
    }
}

// ---- the cycle ----

void SpectrogramPage::recompute() {
    const auto range = beginRecompute(std::string(sg::kNoChannel));
    if (!range) return;
    SpectrogramComputeInputs in;
    try {
        fillWindowInputs(in, *range);
        // A saved run provides its own outputs: exactly the selected channels are read from it.
        if (in.preprocessingRun)
            in.readChannelIndexes = {in.selectedChannelIndexes.begin(), in.selectedChannelIndexes.end()};
        in.overlap = controls_.overlap;
    } catch (const std::exception& e) {
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    // The heat maps of the last result hold a copy of its channels: released on the background
    // side, not in this frame.
    if (prepared_)
        host_.executor->runInBackground([released = std::move(prepared_)]() mutable { released.reset(); });
    prepared_ = std::make_shared<PreparedSlot>();
    startCompute([in = std::move(in), engines = engines_, slot = prepared_](const CancellationToken& cancel) {
        CompletedCompute<SpectrogramAnalysis> done = computeSpectrogramWindow(in, *engines, cancel);
        cancel.throwIfCancelled();
        SpectrogramPreparedFigures figures = prepareSpectrogramFigures(done.analysis);
        const std::lock_guard lock(slot->mutex);
        slot->figures = std::move(figures);
        return done;
    });
}

// ---- results ----

AnalysisProvenance SpectrogramPage::provenance(const SpectrogramAnalysis& result) const {
    const auto& p = result.parameters;
    return provenance::forSpectrogram(context_.recording, result,
                                      excludedWindowsOverlapping(p.startTime, p.duration));
}

AnalysisRunRecord SpectrogramPage::makeRunRecord(const SpectrogramAnalysis& result) const {
    AnalysisRunRecord run = newRunRecord(result);
    run.analysisModule = ResearchAnalysisKind::spectrogram;
    run.title = std::string(sg::kTitle);
    run.summary = spectrogramRunSummary(result);
    run.provenance = provenance(result);
    run.completedFigureSettings = spectrogramFigureSettings(result);
    return run;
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

}  // namespace nevo::analysispages
