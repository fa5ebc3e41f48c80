/*
 * Runs the Spectrogram page from its controls to its exports. A recompute copies the controls and
 * window into an inputs struct, then hands a background job three steps: load the window, compute
 * the spectrogram, and turn the result into heat map figures. The figures travel beside the result
 * in a shared slot, and preparedFigures gives them out only while they match the analysis on show.
 * The long work goes through a set of replaceable functions, held as shared const so that
 * background jobs can keep them without touching the page.
 */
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

// Fills each slot of the struct, because calling an empty std::function throws
// std::bad_function_call and the callers here do not test for one. The lambdas capture nothing, so
// copies of the engines share no state.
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
        // The memory figure is built from the same channel and time-bin limits that
        // computeSpectrogramWindow puts into its request. Raise a limit in one place only and the
        // loader would reckon with a result size the compute does not keep to.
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

// Loading must come first: the request takes its data source and samplesChecked from the loaded
// window, and the compute takes the traces and effective filter settings from it. Errors from
// either step pass straight through to the caller.
CompletedCompute<SpectrogramAnalysis> computeSpectrogramWindow(const SpectrogramComputeInputs& in,
                                                               const SpectrogramPageEngines& engines,
                                                               const CancellationToken& cancel) {
    SelectedWindow loaded = loadSelectedWindow(in, engines.loadWindow, cancel);
    SpectrogramRequest request;
    request.overlap = in.overlap;
    request.dataSource = loaded.dataSource;
    request.timeBinCap = kSpectrogramTimeBinCap;
    request.maxChannels = kSpectrogramMaxChannels;
    request.startTime = in.start;
    request.duration = in.duration;
    request.requestedMaxFrequency = kSpectrogramMaxFrequency;
    request.samplesChecked = loaded.samplesChecked;
    SpectrogramAnalysis analysis = engines.compute(in.recording, loaded.traces, in.recording.montagePreset,
                                                   loaded.effectiveFilterSettings, request, cancel);
    // An engine may finish without noticing a late cancel, so the token is asked once more before
    // the result is packed as completed.
    cancel.throwIfCancelled();
    // The recipe records the filter settings the loader reported as effective, the same ones the
    // compute was given, rather than those in the inputs. The range message from the start of the
    // run is joined with the loader's warnings.
    return {std::move(analysis),
            {kCompletedAnalysisRecipeSchemaVersion, in.recording, in.preprocessingRun,
             loaded.effectiveFilterSettings},
            withRangeMessage(in.rangeMessage, loaded.warnings)};
}

// Builds one figure per channel result, in the same order, and blocks until the pool has run the
// tasks. With no channel results the list of heat maps stays empty.
SpectrogramPreparedFigures prepareSpectrogramFigures(const SpectrogramAnalysis& analysis) {
    const auto& results = analysis.channelResults;
    SpectrogramPreparedFigures out;
    // This address serves as the identity of the result. Moving a std::vector hands over its
    // buffer, so the address still matches after the analysis is moved on; a copied analysis would
    // have another buffer, and preparedFigures would then find no match.
    out.results = results.data();
    // Sized before the tasks start, so each task writes its own element and the vector never
    // reallocates under them. That is why no lock is needed.
    out.heatmaps.resize(results.size());
    // One channel per task: its copy and its cells' colours; nothing is drawn here.
    FramePool::shared().run(results.size(), [&](std::size_t task, unsigned) {
        // The figure owns this copy through the shared pointer, so it can outlive the analysis it
        // came from.
        auto result = std::make_shared<const SpectrogramChannelResult>(results[task]);
        // The image is made while result still points to the channel; the next statement moves
        // that pointer away.
        auto cells = std::make_shared<const figures::Image>(figures::spectrogramCellImage(*result));
        out.heatmaps[task] = std::make_shared<const figures::SpectrogramHeatmapFigure>(
            figures::SpectrogramHeatmapFigure{std::move(result), std::move(cells)});
    });
    return out;
}

// Gives nothing before a first compute has made a slot or while no analysis is held. Otherwise the
// slot's figures are accepted only if they belong to the analysis now shown, which rules out those
// of an earlier run.
std::optional<SpectrogramPreparedFigures> SpectrogramPage::preparedFigures() const {
    if (!prepared_ || !cycle_.analysis) return std::nullopt;
    const auto& results = cycle_.analysis->channelResults;
    // The count is compared as well as the address, since a freed buffer's address can be used
    // again by a later result of another size.
    return prepared_->taken([&](const SpectrogramPreparedFigures& figures) {
        return figures.results == results.data() && figures.heatmaps.size() == results.size();
    });
}

std::shared_ptr<SpectrogramPage> SpectrogramPage::make(AnalysisLaunchContext context,
                                                       std::optional<AnalysisRunRecord> savedRun,
                                                       AnalysisPageContext host,
                                                       SpectrogramPageEngines engines) {
    // The constructor is private, which std::make_shared cannot reach, so the object is created
    // with new here.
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
    // With ten launch channels the first four start selected; with two, both do. Taking the
    // smaller number keeps the end iterator within the list, also when it is empty.
    const std::size_t count = std::min(initial.size(), kSpectrogramPreselectedChannels);
    controls_.selectedChannelIndexes = {initial.begin(),
                                        initial.begin() + static_cast<std::ptrdiff_t>(count)};
    // A saved run brings back its own overlap, so the control agrees with the result shown. The
    // record stores it as text, and a text that does not parse falls back to fifty percent.
    if (const auto* result = savedResult()) {
        controls_.overlap = enums::parse<PowerSpectrumOverlapOption>(result->parameters.requestedOverlap)
                                .value_or(PowerSpectrumOverlapOption::fifty);
        restoreSavedResult(*result);
    }
}

// ---- the cycle ----

void SpectrogramPage::recompute() {
    // The base gets the notice text for an empty channel selection and returns the window to
    // compute. Without a range there is nothing to load, so the method ends here.
    const auto range = beginRecompute(std::string(sg::kNoChannel));
    if (!range) return;
    SpectrogramComputeInputs in;
    // Filling the inputs can throw while still on the main thread. No job exists yet, so the
    // message goes to failBeforeStart, and changed() follows so that the failure is announced.
    try {
        fillWindowInputs(in, *range);
        in.overlap = controls_.overlap;
    } catch (const std::exception& e) {
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    // The heat maps of the last result hold a copy of its channels.
    startCompute([in = std::move(in), engines = engines_,
                  slot = renewPreparedSlot(prepared_)](const CancellationToken& cancel) {
        // The job uses only its captures: its own inputs, the shared engines and the slot. It does
        // not capture the page, so later control changes cannot alter a running compute.
        CompletedCompute<SpectrogramAnalysis> done = computeSpectrogramWindow(in, *engines, cancel);
        // Checked before the figures are made, so a cancelled run does not spend time colouring
        // cells.
        cancel.throwIfCancelled();
        // The slot is filled before done is returned, so the figures are ready by the time the
        // result reaches the page. They must be built from done itself, because their identity is
        // the address of its channel buffer.
        slot->put(prepareSpectrogramFigures(done.analysis));
        return done;
    });
}

// ---- results ----

AnalysisRunDescription SpectrogramPage::describeRun(const SpectrogramAnalysis& result) const {
    return {ResearchAnalysisKind::spectrogram, std::string(sg::kTitle), spectrogramRunSummary(result),
            spectrogramFigureSettings(result)};
}

AnalysisProvenance SpectrogramPage::provenanceOf(const SpectrogramAnalysis& result,
                                                 std::vector<ExcludedAnalysisWindow> excluded) const {
    return provenance::forSpectrogram(context_.recording, result, std::move(excluded));
}

std::vector<sg::SpectrogramExportKind> SpectrogramPage::exportKinds() const {
    return {std::begin(sg::kExportKinds), std::end(sg::kExportKinds)};
}

// The button texts are copied into strings, and the false says that these exports carry no
// provenance, which matches a writer that ignores that argument. The writer captures the kind and
// the shared engines instead of the page, so it can run in the background.
SpectrogramPage::Export SpectrogramPage::exportOf(sg::SpectrogramExportKind kind) const {
    const auto& t = sg::exportKindTexts(kind);
    Export out{{std::string(t.key), std::string(t.buttonTitle), std::string(t.systemImage),
                std::string(t.identifier)},
               std::string(t.exportType),
               std::string(t.status),
               false,
               {},
               {}};
    out.write = [kind, engines = engines_](const Recording& recording, const SpectrogramAnalysis& result,
                                           const AnalysisProvenance*, const CancellationToken&) {
        // The allResults case leaves the switch for the return below, which gives the lambda a
        // value on each path. A kind added without its own case would also write the complete
        // bundle.
        switch (kind) {
            case sg::SpectrogramExportKind::csv:
                return engines->exportCSV(recording, result);
            case sg::SpectrogramExportKind::png:
                return engines->exportPNG(recording, result);
            case sg::SpectrogramExportKind::allResults:
                break;
        }
        return engines->exportAllResults(recording, result);
    };
    return out;
}

// The header declares this instantiation extern, so other sources emit no code for the base's
// members. Without this definition they would fail to link.
template class AnalysisModulePage<SpectrogramPage, SpectrogramControls, SpectrogramAnalysis,
                                  spectrogram::SpectrogramExportKind>;

}  // namespace nevo::analysispages
