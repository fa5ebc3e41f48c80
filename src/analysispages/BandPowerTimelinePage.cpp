/*
 * Takes the timeline page from its controls to results, figures and exports. recompute() copies
 * the controls into a TimelineComputeInputs; the work it starts calls computeTimeline() and then
 * prepareTimelineFigures(), neither of which needs the page object. The figures travel beside the
 * result in a shared slot, and preparedFigures() hands them out when their analysis id is that of
 * the result in cycle_. Loading, calculating and writing go through BandPowerTimelinePageEngines,
 * a set of replaceable functions held by shared pointer. Display mode, trend band and preset
 * choice are stored without a compute, while a preset that alters overlap or window goes on to
 * recompute().
 */
#include "analysispages/BandPowerTimelinePage.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "analysis/AnalysisDataSources.h"
#include "analysis/TimelineRunner.h"
#include "base/FramePool.h"
#include "export/engine/TimelineExports.h"
#include "export/engine/TimelineFigureContract.h"
#include "export/handoff/AnalysisProvenanceBuilders.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo::analysispages {

// Fills all the function slots, each with a plain forward, so the page's own code calls the slots
// and a different set can be passed to make() without touching it.
BandPowerTimelinePageEngines BandPowerTimelinePageEngines::standard() {
    BandPowerTimelinePageEngines engines;
    engines.loadWindow = standardWindowLoader();
    engines.compute = [](const Recording& recording, const std::vector<SignalTrace>& traces,
                         const std::optional<MontagePreset>& montage, const FilterSettings& filter,
                         std::int64_t bins, PowerSpectrumOverlapOption overlap,
                         const AnalysisDataSourceSnapshot& source, double start, double duration,
                         const CancellationToken& cancel) {
        return TimelineRunner::compute(recording, traces, montage, filter, bins, overlap, source, start,
                                       duration, cancel);
    };
    // Gets no traces, unlike compute: the file, the channel indexes and a byte budget stand in
    // their place.
    engines.stream = [](const EDFHeader& header, const std::vector<std::int64_t>& channels, double start,
                        double duration, std::int64_t bins, PowerSpectrumOverlapOption overlap,
                        const std::optional<MontagePreset>& montage, std::int64_t budget,
                        const Recording& recording, const std::filesystem::path& file,
                        const std::set<std::int64_t>& selected, const FilterSettings& filter,
                        const CancellationToken& cancel) {
        return AnalysisStreaming::streamBandPowerTimeline(header, channels, start, duration, bins, overlap,
                                                          montage, budget, recording, file, selected, filter,
                                                          cancel);
    };
    engines.exportCSV = [](const Recording& recording, const BandPowerTimelineAnalysis& analysis,
                           ResearchAnalysisKind kind, const CancellationToken& cancel) {
        return ResearchExportEngine::exportTimelineCSV(recording, analysis, kind, cancel);
    };
    // No cancellation token is passed here, nor to the PNG export below, so a cancel that arrives
    // during either call is not seen inside it. The CSV and all-results exports do get the token.
    engines.exportJSON = [](const Recording& recording, const BandPowerTimelineAnalysis& analysis,
                            ResearchAnalysisKind kind, const AnalysisProvenance& provenance) {
        return ResearchExportEngine::exportTimelineJSON(recording, analysis, kind, provenance);
    };
    engines.exportPNG = [](const Recording& recording, const BandPowerTimelineAnalysis& analysis,
                           PowerSpectrumDisplayMode mode, ResearchAnalysisKind kind) {
        return ResearchExportEngine::exportTimelinePNG(recording, analysis, mode, kind);
    };
    // The kind comes before the mode here, the other way round from exportPNG. Each lambda has to
    // keep the parameter order of its std::function type in the header.
    engines.exportAllResults = [](const Recording& recording, const BandPowerTimelineAnalysis& analysis,
                                  ResearchAnalysisKind kind, PowerSpectrumDisplayMode mode,
                                  const AnalysisProvenance& provenance, const CancellationToken& cancel) {
        return ResearchExportEngine::exportTimelineBundle(recording, analysis, kind, mode, provenance,
                                                          cancel);
    };
    return engines;
}

CompletedCompute<BandPowerTimelineAnalysis> computeTimeline(const TimelineComputeInputs& inputs,
                                                            const BandPowerTimelinePageEngines& engines,
                                                            const CancellationToken& cancel) {
    const TimeDomainComputeInputs& in = inputs.window;
    // Taken from the recording inside the inputs, so the loaded and the streamed path use the same
    // montage.
    const auto& montage = in.recording.montagePreset;
    // The two lambdas are alternatives for one window: the first analyses traces held in memory,
    // the second streams. Both capture by reference, so they may run only while this call lasts.
    return computeLoadedOrStreamed<BandPowerTimelineAnalysis>(
        in, engines.loadWindow, true,
        [&](SelectedWindow& window) {
            // Uses the filter settings that came with the loaded window, not those in the inputs.
            // The streaming path has no loaded window and passes the inputs' own settings.
            return engines.compute(in.recording, window.traces, montage, window.effectiveFilterSettings,
                                   inputs.targetBinCount, inputs.overlap, window.dataSource, in.start,
                                   in.duration, cancel);
        },
        // Raw too large to hold: checked to stay inside one recorded segment, then streamed bin by bin.
        [&]() -> std::optional<StreamedAnalysis<BandPowerTimelineAnalysis>> {
            // Has to come before the stream, because a range that fails the check must end the
            // compute here. The check takes a start and an end, the stream a start and a duration:
            // start 30 with duration 60 is checked as 30 to 90.
            in.header.requireContinuousRange(in.start, in.start + in.duration);
            auto streamed =
                engines.stream(in.header, in.readChannelIndexes, in.start, in.duration, inputs.targetBinCount,
                               inputs.overlap, montage, kAnalysisStreamingBudgetBytes, in.recording, in.file,
                               in.selectedChannelIndexes, in.filterSettings, cancel);
            // A stream without a result is not turned into an error here; the empty value goes
            // back to computeLoadedOrStreamed.
            if (!streamed) return std::nullopt;
            return StreamedAnalysis<BandPowerTimelineAnalysis>{std::move(streamed->analysis),
                                                               std::move(streamed->warnings)};
        },
        cancel);
}

// Gets mode and layout as arguments instead of reading the page, so it can run on the background
// side. An analysis without channels still gives two figure objects: a heat map with no columns
// and a summary with no channel results.
TimelinePreparedFigures prepareTimelineFigures(const BandPowerTimelineAnalysis& analysis,
                                               PowerSpectrumDisplayMode mode, bool timeFrequency,
                                               bool usesWorkspacePanels) {
    TimelinePreparedFigures out;
    out.analysisId = analysis.id;
    out.mode = mode;
    const auto& results = analysis.channelResults;
    auto heatmap = std::make_shared<figures::TimeFrequencyHeatmap>();
    const auto axis = analysis.axisLabels(mode);
    heatmap->startTime = analysis.parameters.startTime;
    heatmap->duration = analysis.parameters.duration;
    heatmap->axisEnd = axis.xAxisEnd;
    heatmap->axisUnit = axis.xAxisUnit;
    heatmap->canvasHeight = timeFrequency ? 260 : 220;
    // The summary reads only the channels it shows: its copy of the result holds no others.
    auto summary = std::make_shared<figures::TimeFrequencyBandSummaryChart>();
    summary->mode = mode;
    summary->usesWorkspacePanels = usesWorkspacePanels;
    // A reference into the chart, so the assignments below fill the chart's own analysis. The
    // fields are copied one by one to avoid copying all channels first; a field added to the
    // analysis type reaches the chart only if it is added here as well.
    BandPowerTimelineAnalysis& shown = summary->analysis;
    shown.id = analysis.id;
    shown.recordingId = analysis.recordingId;
    shown.anonymizedRecordingId = analysis.anonymizedRecordingId;
    shown.computedAt = analysis.computedAt;
    shown.parameters = analysis.parameters;
    shown.warnings = analysis.warnings;
    shown.disclaimer = analysis.disclaimer;
    // A result with fewer channels than kShownChannels shows them all; a longer one shows its
    // first channels in result order.
    const std::size_t shownCount =
        std::min(figures::TimeFrequencyBandSummaryChart::kShownChannels, results.size());
    // Sized before the tasks start. Each copying task then assigns one element of its own and the
    // vector does not reallocate under another thread, so no lock is needed.
    shown.channelResults.resize(shownCount);

    // The heat map's columns as the figure contract makes them (its reference channel the one with
    // the most bins, the earliest of equals), one at a time on one thread while the shown channels
    // are copied on the others: every paint of the heat map reads the columns' values, quicker when
    // they lie close together.
    const BandPowerTimelineChannelResult* reference = results.empty() ? nullptr : &results.front();
    // The strict comparison keeps the earlier channel on a tie: bin counts of 10, 12 and 12 choose
    // the second channel. Without results the loop does nothing and the pointer stays null.
    for (const auto& channel : results)
        if (channel.bins.size() > reference->bins.size()) reference = &channel;
    // Task 0 builds the columns and task k copies channel k - 1, so 3 shown channels make 4 tasks.
    // The tasks use these locals by reference and the figures are handed over right afterwards, so
    // the code relies on run() returning only when the tasks are done.
    FramePool::shared().run(1 + shownCount, [&](std::size_t task, unsigned) {
        if (task > 0) {
            shown.channelResults[task - 1] = results[task - 1];
            return;
        }
        // Task 0 runs even for a result without channels; the column list then stays empty.
        if (!reference) return;
        heatmap->columns.reserve(reference->bins.size());
        for (std::size_t i = 0; i < reference->bins.size(); ++i) {
            const BandPowerTimelineBin& bin = reference->bins[i];
            // Column i takes its time span from bin i of the reference channel, so channels with
            // fewer bins do not shorten the heat map.
            TimelineFigureContract::Column column =
                TimelineFigureContract::column(i, analysis, mode, *reference, bin.startTime, bin.duration);
            heatmap->columns.push_back({column.startTime, column.displayEndTime, std::move(column.values)});
        }
    });
    // From here both figures are held as pointers to const: filled once above, then only read, so
    // they can pass between threads without a copy.
    out.heatmap = std::move(heatmap);
    out.bandSummary = std::move(summary);
    return out;
}

std::optional<TimelinePreparedFigures> BandPowerTimelinePage::preparedFigures() const {
    // The slot pointer is null until recompute() makes one, so a page that has just restored a
    // saved run has no prepared figures.
    if (!prepared_ || !cycle_.analysis) return std::nullopt;
    // The id check rejects figures that belong to another analysis than the one shown. The display
    // mode is not compared; the figures carry it in their own field for whoever uses them.
    return prepared_->taken(
        [&](const TimelinePreparedFigures& figures) { return figures.analysisId == cycle_.analysis->id; });
}

std::shared_ptr<BandPowerTimelinePage> BandPowerTimelinePage::make(AnalysisLaunchContext context,
                                                                   ResearchAnalysisKind module,
                                                                   std::optional<AnalysisRunRecord> savedRun,
                                                                   AnalysisPageContext host,
                                                                   BandPowerTimelinePageEngines engines) {
    // The constructor is private, so std::make_shared could not call it; a new expression inside
    // this member can.
    return std::shared_ptr<BandPowerTimelinePage>(new BandPowerTimelinePage(
        std::move(context), module, std::move(savedRun), std::move(host), std::move(engines)));
}

// The engines move into one shared const object. Computes and exports hold their own pointer to it
// and can go on using it without holding the page.
BandPowerTimelinePage::BandPowerTimelinePage(AnalysisLaunchContext context, ResearchAnalysisKind module,
                                             std::optional<AnalysisRunRecord> savedRun,
                                             AnalysisPageContext host, BandPowerTimelinePageEngines engines)
    : AnalysisModulePage(std::move(context), std::move(savedRun), std::move(host)),
      module_(module),
      engines_(std::make_shared<const BandPowerTimelinePageEngines>(std::move(engines))) {
    computesOnEveryAppearance_ = true;
    // Either module's page shows a saved timeline result; the module stays the page's own.
    if (const auto* result = savedResult()) {
        // A saved result keeps its overlap as text, so it is mapped back to an option. A label
        // that matches none gives fifty, which is also the control's default.
        controls_.overlap = overlapOptionFromLabel(result->parameters.overlapSummary)
                                .value_or(PowerSpectrumOverlapOption::fifty);
        const auto& settings = savedRun_->completedFigureSettings;
        // Without settings there is no map to search, and the iterator is an empty placeholder.
        // The test below never compares it in that case, because it checks settings first.
        const auto mode = settings ? settings->find("displayMode") : decltype(settings->end()){};
        // The key and text have to match what describeRun() stores. Missing settings, a missing
        // key or any text other than "Relative" gives absolute.
        controls_.displayMode = settings && mode != settings->end() && mode->second == "Relative"
                                    ? PowerSpectrumDisplayMode::relative
                                    : PowerSpectrumDisplayMode::absolute;
        restoreSavedResult(*result);
    }
}

// ---- controls ----

void BandPowerTimelinePage::setDisplayMode(PowerSpectrumDisplayMode mode) {
    // Setting the present mode again ends here, without a call to changed(). A new mode leaves the
    // result alone, and figures already prepared keep the mode they were built for.
    if (mode == controls_.displayMode) return;
    controls_.displayMode = mode;
    changed();
}

void BandPowerTimelinePage::setTrendBand(PowerSpectrumFrequencyBand band) {
    if (band == controls_.selectedTrendBand) return;
    controls_.selectedTrendBand = band;
    changed();
}

void BandPowerTimelinePage::setSelectedPresetID(std::optional<Uuid> id) {
    // Choosing a preset only stores its id; the other controls take over its values in
    // applySelectedPreset().
    if (id == controls_.selectedPresetID) return;
    controls_.selectedPresetID = id;
    changed();
}

// ---- parameter presets ----

std::optional<AnalysisParameterPreset> BandPowerTimelinePage::selectedParameterPreset() const {
    const auto& presets = host_.model->analysisParameterPresets();
    std::optional<Uuid> id = controls_.selectedPresetID;
    // The first preset stands in for a missing choice without being stored as the choice:
    // selectedPresetID stays empty, so a later call looks at the list again.
    if (!id && !presets.empty()) id = presets.front().id;
    if (!id) return std::nullopt;
    // The match is returned as a copy, so the caller does not depend on the model's list staying
    // as it is.
    for (const auto& preset : presets)
        if (preset.id == *id) return preset;
    return std::nullopt;
}

void BandPowerTimelinePage::saveParameterPreset() {
    // One clock reading serves for both stamps below, so a new preset has equal creation and
    // update times.
    const Timestamp at = now();
    // Fields that are not overwritten below keep the values of this default preset.
    AnalysisParameterPreset preset = AnalysisParameterPreset::defaultWelch50(at);
    preset.name = timelinePresetName(module_, controls_.overlap);
    preset.overlap = controls_.overlap;
    preset.windowPresetName = std::string(toRaw(controls_.windowPreset));
    preset.displayMode = std::string(enums::toRaw(controls_.displayMode));
    preset.createdAt = at;
    preset.updatedAt = at;
    // The new preset becomes the chosen one only after a successful save. On failure the previous
    // choice stays, so the selection does not point to a preset that was not stored.
    if (host_.model->saveParameterPreset(preset)) {
        controls_.selectedPresetID = preset.id;
        cycle_.actionStatus = "Saved preset " + preset.name + ".";
    } else {
        cycle_.actionStatus = "Preset save failed; current controls remain available to retry.";
    }
    changed();
}

void BandPowerTimelinePage::applySelectedPreset() {
    const auto preset = selectedParameterPreset();
    if (!preset) return;
    // Taken before the controls change, to tell afterwards whether the preset altered something
    // the compute depends on. The display mode is left out because it affects only how results are
    // presented.
    const auto before = std::pair(controls_.overlap, controls_.windowPreset);
    controls_.overlap = preset->overlap;
    // Two separate tests instead of an if and else: a text that is neither of the two leaves the
    // current mode in place.
    if (preset->displayMode == "Absolute") controls_.displayMode = PowerSpectrumDisplayMode::absolute;
    if (preset->displayMode == "Relative") controls_.displayMode = PowerSpectrumDisplayMode::relative;
    // A window name that cannot be parsed keeps the current window, while the rest of the preset
    // still applies.
    if (const auto window = enums::parse<AnalysisWindowPreset>(preset->windowPresetName))
        controls_.windowPreset = *window;
    cycle_.actionStatus = "Applied preset " + preset->name + ".";
    // Overlap and window are controls like any other: a changed one is computed.
    if (before != std::pair(controls_.overlap, controls_.windowPreset)) return recompute();
    changed();
}

// ---- the cycle ----

void BandPowerTimelinePage::recompute() {
    // The base gets the warning text for a missing channel selection. An empty range means that no
    // compute starts, and the method ends without touching the prepared slot.
    const auto range = beginRecompute(timeline::noChannelWarning(module_));
    if (!range) return;
    TimelineComputeInputs inputs;
    // Filling the inputs can throw, so it is done before the slot is renewed. On failure the error
    // text goes to the cycle and prepared_ still points to the slot it had.
    try {
        fillWindowInputs(inputs.window, *range);
        inputs.targetBinCount = timeline::targetBinCount(module_);
        inputs.overlap = controls_.overlap;
    } catch (const std::exception& e) {
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    // The figures of the last result hold a copy of its shown channels.
    startCompute([inputs = std::move(inputs), engines = engines_, slot = renewPreparedSlot(prepared_),
                  mode = controls_.displayMode, timeFrequency = isTimeFrequency(),
                  panels = host_.usesWorkspacePanels](const CancellationToken& cancel) {
        // The captures hold no pointer to the page: the inputs are moved in, engines and slot are
        // shared, mode and layout are plain copies. A mode change during the compute therefore
        // does not reach these figures.
        CompletedCompute<BandPowerTimelineAnalysis> done = computeTimeline(inputs, *engines, cancel);
        // A cancel that arrived late in the analysis stops the work here, before time goes into
        // figures nobody will take.
        cancel.throwIfCancelled();
        // Put before the result is returned, so the slot is already filled when the result can
        // reach the page.
        slot->put(prepareTimelineFigures(done.analysis, mode, timeFrequency, panels));
        return done;
    });
}

// ---- results ----

AnalysisRunDescription BandPowerTimelinePage::describeRun(const BandPowerTimelineAnalysis& result) const {
    // The mode written is the one set when the run is described, which may differ from the one at
    // the start of the compute. The constructor reads this entry back when the run is opened
    // again.
    return {analysisKind(), title(), timelineRunSummary(result),
            std::map<std::string, std::string>{
                {"displayMode", std::string(enums::toRaw(controls_.displayMode))}}};
}

AnalysisProvenance BandPowerTimelinePage::provenanceOf(const BandPowerTimelineAnalysis& result,
                                                       std::vector<ExcludedAnalysisWindow> excluded) const {
    const auto preset = selectedParameterPreset();
    // The preset goes in as a pointer to the local copy, valid for this call only; null stands for
    // no preset.
    return provenance::forBandPowerTimeline(context_.recording, result, analysisKind(),
                                            preset ? &*preset : nullptr, std::move(excluded));
}

std::vector<timeline::TimelineExportKind> BandPowerTimelinePage::exportKinds() const {
    return {std::begin(timeline::kExportKinds), std::end(timeline::kExportKinds)};
}

BandPowerTimelinePage::Export BandPowerTimelinePage::exportOf(timeline::TimelineExportKind kind) const {
    using timeline::TimelineExportKind;
    const auto& t = timeline::exportKindTexts(kind);
    // The suffix brings its own leading space, so title and suffix are joined directly. The last
    // member, the write function, starts empty and is set below.
    Export out{{std::string(t.key), std::string(t.buttonTitle), std::string(t.systemImage),
                std::string(t.identifier)},
               title() + std::string(t.suffix),
               std::string(texts::savedExport),
               t.carriesProvenance,
               std::string(t.status),
               {}};
    // The display mode is fixed when the export is described, while recording, result and
    // provenance arrive when it is written. As in recompute(), the captures hold no pointer to the
    // page.
    out.write = [kind, engines = engines_, module = analysisKind(), mode = controls_.displayMode](
                    const Recording& recording, const BandPowerTimelineAnalysis& result,
                    const AnalysisProvenance* provenance, const CancellationToken& cancel) {
        switch (kind) {
            case TimelineExportKind::csv:
                return engines->exportCSV(recording, result, module, cancel);
            case TimelineExportKind::json:
                // Provenance is dereferenced here and for the all-results export, so it must not
                // be null for these two kinds. They are the ones marked in exportKindTexts() as
                // carrying provenance; a new kind has to keep both places in step.
                return engines->exportJSON(recording, result, module, *provenance);
            case TimelineExportKind::png:
                return engines->exportPNG(recording, result, mode, module);
            // Handled after the switch, so that the lambda ends in a return whatever value the
            // kind has.
            case TimelineExportKind::allResults:
                break;
        }
        return engines->exportAllResults(recording, result, module, mode, *provenance, cancel);
    };
    return out;
}

std::vector<TimelineChannelTable> BandPowerTimelinePage::channelTables() const {
    std::vector<TimelineChannelTable> tables;
    if (!cycle_.analysis) return tables;
    // Fetched once for the whole call; the lambda below then checks the bins of all channels
    // against the same list.
    const auto windows = host_.model->excludedWindows(context_.recording.id);
    const auto overlaps = [&](double start, double duration) {
        return !nevo::excludedWindowsOverlapping(windows, start, duration).empty();
    };
    for (const auto& channel : cycle_.analysis->channelResults)
        tables.push_back(timelineChannelTable(channel, module_, controls_.displayMode, overlaps));
    return tables;
}

// Pairs with the extern template declaration in the header: other sources do not instantiate these
// members and link to the ones made here. The template arguments have to stay the same in both
// places.
template class AnalysisModulePage<BandPowerTimelinePage, TimelineControls, BandPowerTimelineAnalysis,
                                  timeline::TimelineExportKind>;

}  // namespace nevo::analysispages
