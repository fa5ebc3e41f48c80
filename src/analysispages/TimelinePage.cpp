/*
 * Runs and presents a band-power timeline for one recording: a page object holds the controls,
 * turns them into a self-contained set of inputs, and hands a background job to its compute cycle.
 * The job loads the selected window and computes it whole, or streams it when raw data exceeds the
 * resource limit, then prepares the figures before the result is returned. The page and the job
 * share one mutex-guarded slot for those figures, matched to the current result by analysis id.
 * Saving, exporting, provenance and tables all start from the cycle's completed analysis, so they
 * have nothing to work on until a compute finishes or a saved run is restored.
 */
#include "analysispages/TimelinePage.h"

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

// Fills the engine slots with thin forwarders to the real loader, runner, streamer and exporters.
// The page and computeTimeline call only through these slots, so a caller of make can pass other
// functions without touching either. Arguments go through in the order received, so a changed
// engine signature has to be followed here and at the call site.
TimelinePageEngines TimelinePageEngines::standard() {
    TimelinePageEngines engines;
    engines.loadWindow = [](const Recording& recording, const std::filesystem::path& file,
                            const EDFHeader& header, const std::vector<std::int64_t>& channels, double start,
                            double duration, const std::optional<MontagePreset>& montage,
                            const FilterSettings& filter, const AnalysisDataSourceSnapshot& source,
                            const PreprocessingRun* run, const CancellationToken& cancel) {
        return AnalysisSignalLoader::loadWindow(recording, file, header, channels, start, duration, montage,
                                                filter, source, run, cancel);
    };
    engines.compute = [](const Recording& recording, const std::vector<SignalTrace>& traces,
                         const std::optional<MontagePreset>& montage, const FilterSettings& filter,
                         std::int64_t bins, PowerSpectrumOverlapOption overlap,
                         const AnalysisDataSourceSnapshot& source, double start, double duration,
                         const CancellationToken& cancel) {
        return TimelineRunner::compute(recording, traces, montage, filter, bins, overlap, source, start,
                                       duration, cancel);
    };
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
    // Takes no cancellation token, unlike the CSV and bundle exports, so a JSON export cannot
    // notice a cancel while it is being generated. The PNG export is the same.
    engines.exportJSON = [](const Recording& recording, const BandPowerTimelineAnalysis& analysis,
                            ResearchAnalysisKind kind, const AnalysisProvenance& provenance) {
        return ResearchExportEngine::exportTimelineJSON(recording, analysis, kind, provenance);
    };
    engines.exportPNG = [](const Recording& recording, const BandPowerTimelineAnalysis& analysis,
                           PowerSpectrumDisplayMode mode, ResearchAnalysisKind kind) {
        // Mode comes before kind here, while the bundle export takes kind before mode; the two
        // calls cannot be copied from one another unchanged.
        return ResearchExportEngine::exportTimelinePNG(recording, analysis, mode, kind);
    };
    engines.exportAllResults = [](const Recording& recording, const BandPowerTimelineAnalysis& analysis,
                                  ResearchAnalysisKind kind, PowerSpectrumDisplayMode mode,
                                  const AnalysisProvenance& provenance, const CancellationToken& cancel) {
        return ResearchExportEngine::exportTimelineBundle(recording, analysis, kind, mode, provenance,
                                                          cancel);
    };
    return engines;
}

namespace {

// Puts the range message, when there is one, ahead of the loader's or streamer's warnings and
// leaves their order alone. A message M with warnings A and B gives M, A, B; without a message the
// result is just A, B.
std::vector<std::string> withRangeMessage(const std::optional<std::string>& message,
                                          const std::vector<std::string>& warnings) {
    std::vector<std::string> out;
    if (message) out.push_back(*message);
    out.insert(out.end(), warnings.begin(), warnings.end());
    return out;
}

}  // namespace

// Tries the whole window in memory first and falls back to streaming only when that attempt hits
// the resource limit on raw data. Both routes return the analysis, the recipe that produced it and
// the warnings that came with it. It reads nothing but its arguments, which is what lets recompute
// run it in the background. Cancellation leaves as an exception from throwIfCancelled, never as a
// partial result.
CompletedCompute<BandPowerTimelineAnalysis> computeTimeline(const TimelineComputeInputs& inputs,
                                                            const TimelinePageEngines& engines,
                                                            const CancellationToken& cancel) {
    const TimeDomainComputeInputs& in = inputs.window;
    const bool raw = !in.preprocessingRun;
    const PreprocessingRun* run = in.preprocessingRun ? &*in.preprocessingRun : nullptr;
    const auto& montage = in.recording.montagePreset;
    // Keeps the original resource-limit error alive past the catch block, so it can still be
    // reported if streaming turns out not to apply.
    std::exception_ptr tooLarge;
    try {
        // A saved run provides its own outputs: only the selected channels are read from it.
        const std::vector<std::int64_t> channels =
            raw ? in.readChannelIndexes
                : std::vector<std::int64_t>(in.selectedChannelIndexes.begin(),
                                            in.selectedChannelIndexes.end());
        auto loaded = engines.loadWindow(in.recording, in.file, in.header, channels, in.start, in.duration,
                                         montage, in.filterSettings, in.dataSource, run, cancel);
        cancel.throwIfCancelled();
        std::vector<SignalTrace> kept;
        // The read list can hold channels beyond the selection, so only selected traces go on to
        // the computation. With 3 and 7 read and only 3 selected, the trace of 7 is dropped here.
        for (auto& trace : loaded.traces)
            if (in.selectedChannelIndexes.contains(trace.channelIndex)) kept.push_back(std::move(trace));
        // If no trace carries a selected index, all loaded traces are used instead. Nothing has
        // been moved out of loaded.traces in that case, so moving the whole vector is still valid.
        if (kept.empty()) kept = std::move(loaded.traces);
        // Uses the filter settings and data source that the loader reports back, not the requested
        // ones, and the recipe below records the same effective settings.
        BandPowerTimelineAnalysis analysis = engines.compute(
            in.recording, kept, montage, loaded.effectiveFilterSettings, inputs.targetBinCount,
            inputs.overlap, loaded.dataSource, in.start, in.duration, cancel);
        cancel.throwIfCancelled();
        return {std::move(analysis),
                {kCompletedAnalysisRecipeSchemaVersion, in.recording, in.preprocessingRun,
                 loaded.effectiveFilterSettings},
                withRangeMessage(in.rangeMessage, loaded.warnings)};
    } catch (const ScientificSignalError& e) {
        // Only a resource limit on raw data leads to streaming. Any other signal error, and the
        // same limit on a preprocessing run, goes straight to the caller. The try block covers the
        // compute step too, so a limit raised there also ends in streaming.
        if (e.code() != ScientificSignalError::Code::resourceLimit || !raw) throw;
        tooLarge = std::current_exception();
    }
    // Raw too large to hold: checked to stay inside one recorded segment, then streamed bin by bin.
    cancel.throwIfCancelled();
    in.header.requireContinuousRange(in.start, in.start + in.duration);
    auto streamed =
        engines.stream(in.header, in.readChannelIndexes, in.start, in.duration, inputs.targetBinCount,
                       inputs.overlap, montage, kAnalysisStreamingBudgetBytes, in.recording, in.file,
                       in.selectedChannelIndexes, in.filterSettings, cancel);
    // An empty streaming result means this route gave no analysis, so the caller gets the first
    // error, the one saying the window was too large.
    if (!streamed) std::rethrow_exception(tooLarge);
    cancel.throwIfCancelled();
    return {std::move(streamed->analysis),
            {kCompletedAnalysisRecipeSchemaVersion, in.recording, std::nullopt, FilterSettings::defaults},
            withRangeMessage(in.rangeMessage, streamed->warnings)};
}

// Builds the heat map and the band summary from one finished analysis, ready to be painted. The
// analysis id is stored with them so that preparedFigures can tell whether they belong to the
// result on display, and the mode is stored because the values in the columns depend on it.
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
    // Copied field by field because assigning the whole analysis would bring every channel's bins
    // along. A new field that the summary needs has to be added to this list too.
    BandPowerTimelineAnalysis& shown = summary->analysis;
    shown.id = analysis.id;
    shown.recordingId = analysis.recordingId;
    shown.anonymizedRecordingId = analysis.anonymizedRecordingId;
    shown.computedAt = analysis.computedAt;
    shown.parameters = analysis.parameters;
    shown.warnings = analysis.warnings;
    shown.disclaimer = analysis.disclaimer;
    const std::size_t shownCount =
        std::min(figures::TimeFrequencyBandSummaryChart::kShownChannels, results.size());
    // Sized before the parallel part starts, so each task assigns to an element that already
    // exists. Growing the vector inside the tasks would move elements while other threads write to
    // them.
    shown.channelResults.resize(shownCount);

    // The heat map's columns as the figure contract makes them (its reference channel the one with
    // the most bins, the earliest of equals), one at a time on one thread while the shown channels
    // are copied on the others: every paint of the heat map reads the columns' values, quicker when
    // they lie close together.
    const BandPowerTimelineChannelResult* reference = results.empty() ? nullptr : &results.front();
    // The strict comparison keeps the earliest channel among equals: bin counts of 10, 12 and 12
    // choose the second channel, not the third.
    for (const auto& channel : results)
        if (channel.bins.size() > reference->bins.size()) reference = &channel;
    // Task 0 builds all heat map columns and task n copies channel n - 1, so three shown channels
    // make four tasks. The tasks write to separate objects and only read the analysis, so they
    // need no lock. The moves after this call rely on every task having finished when run returns.
    FramePool::shared().run(1 + shownCount, [&](std::size_t task, unsigned) {
        if (task > 0) {
            shown.channelResults[task - 1] = results[task - 1];
            return;
        }
        // An analysis without channels still gives a heat map with its time range and axis, only
        // without columns.
        if (!reference) return;
        heatmap->columns.reserve(reference->bins.size());
        for (std::size_t i = 0; i < reference->bins.size(); ++i) {
            const BandPowerTimelineBin& bin = reference->bins[i];
            TimelineFigureContract::Column column =
                TimelineFigureContract::column(i, analysis, mode, *reference, bin.startTime, bin.duration);
            heatmap->columns.push_back({column.startTime, column.displayEndTime, std::move(column.values)});
        }
    });
    out.heatmap = std::move(heatmap);
    out.bandSummary = std::move(summary);
    return out;
}

// Returns the prepared figures only if they were made from the analysis the page currently holds.
// The slot is empty until the job has filled it, and there is no slot at all for a restored run
// that has not been recomputed. The figures may have been made for an earlier display mode,
// because setDisplayMode does not rebuild them; their mode field tells which one they show.
std::optional<TimelinePreparedFigures> BandPowerTimelinePage::preparedFigures() const {
    if (!prepared_ || !cycle_.analysis) return std::nullopt;
    // The background job writes the same slot under this mutex, so the id check and the copy have
    // to happen while it is held.
    const std::lock_guard lock(prepared_->mutex);
    if (!prepared_->figures || prepared_->figures->analysisId != cycle_.analysis->id) return std::nullopt;
    return prepared_->figures;
}

// Creates the page under shared ownership, which weak_from_this needs when recompute and
// startExport hand a weak reference to the cycle.
std::shared_ptr<BandPowerTimelinePage> BandPowerTimelinePage::make(AnalysisLaunchContext context,
                                                                   ResearchAnalysisKind module,
                                                                   std::optional<AnalysisRunRecord> savedRun,
                                                                   AnalysisPageContext host,
                                                                   TimelinePageEngines engines) {
    return std::shared_ptr<BandPowerTimelinePage>(new BandPowerTimelinePage(
        std::move(context), module, std::move(savedRun), std::move(host), std::move(engines)));
}

// Sets the controls from the launch context, then lets a saved timeline result override window,
// overlap and display mode. No compute starts here; that waits for appear or for a changed
// control. The engines are held by shared pointer to const so background jobs can keep them
// without holding the page.
BandPowerTimelinePage::BandPowerTimelinePage(AnalysisLaunchContext context, ResearchAnalysisKind module,
                                             std::optional<AnalysisRunRecord> savedRun,
                                             AnalysisPageContext host, TimelinePageEngines engines)
    : context_(std::move(context)),
      module_(module),
      savedRun_(std::move(savedRun)),
      host_(std::move(host)),
      engines_(std::make_shared<const TimelinePageEngines>(std::move(engines))) {
    context_.openViewerAt = nullptr;  // this page never moves the viewer
    const auto& initial = context_.initialChannelIndexes.empty()
                              ? selectedAnalyzableChannelIndexes(context_.recording)
                              : context_.initialChannelIndexes;
    controls_.selectedChannelIndexes = {initial.begin(), initial.end()};
    controls_.selectedDataSourceID = context_.initialDataSourceID;
    controls_.windowPreset = initialWindowPreset(context_);
    controls_.customStart = context_.visibleStart;
    controls_.customDuration = context_.visibleDuration;
    if (savedRun_ && savedRun_->completedSnapshot) {
        // Either module's page shows a saved timeline result; the module stays the page's own.
        if (const auto* result =
                std::get_if<BandPowerTimelineAnalysis>(&savedRun_->completedSnapshot->result)) {
            // A saved result is shown with the exact start and duration it was computed for, so
            // the window becomes a custom one whatever preset was in use when it was saved.
            controls_.windowPreset = AnalysisWindowPreset::custom;
            controls_.customStart = result->parameters.startTime;
            controls_.customDuration = result->parameters.duration;
            // An overlap label that cannot be mapped back to an option falls back to fifty instead
            // of making the restore fail.
            controls_.overlap = overlapOptionFromLabel(result->parameters.overlapSummary)
                                    .value_or(PowerSpectrumOverlapOption::fifty);
            const auto& settings = savedRun_->completedFigureSettings;
            const auto mode = settings ? settings->find("displayMode") : decltype(settings->end()){};
            // Only the exact text "Relative" selects relative mode. Missing settings, a missing
            // key or any other text gives absolute. The settings are tested first because the
            // iterator from the line above may only be compared when the map exists.
            controls_.displayMode = settings && mode != settings->end() && mode->second == "Relative"
                                        ? PowerSpectrumDisplayMode::relative
                                        : PowerSpectrumDisplayMode::absolute;
            // The run's warnings are those that came with the result, then the result's own.
            std::vector<std::string> came = savedRun_->warnings;
            const auto& own = result->warnings;
            // Undoes the joining done in makeRunRecord, which appends the result's own warnings to
            // the completed ones. Saved warnings A, B, C with own warnings B, C leave A. Without
            // this, notices would list B and C twice, since it adds the result's warnings itself.
            // If the tail does not match, the list is kept whole.
            if (came.size() >= own.size() && std::equal(own.begin(), own.end(), came.end() - own.size()))
                came.resize(came.size() - own.size());
            cycle_.restore(*result, savedRun_->completedRecipe, std::move(came));
        }
    }
}

BandPowerTimelinePage::~BandPowerTimelinePage() {
    // Makes the same cycle call as disappear() but does not notify the host, which should not be
    // called back about a page that is being destroyed.
    cycle_.disappear();
}

Timestamp BandPowerTimelinePage::now() const {
    return AnalysisComputeCycle<BandPowerTimelineAnalysis>::now(host_);
}

void BandPowerTimelinePage::changed() const {
    if (host_.onChange) host_.onChange();
}

// ---- controls ----

void BandPowerTimelinePage::setSelectedChannels(std::set<std::int64_t> channels) {
    // An unchanged selection returns early, so setting the same value again does not throw away a
    // running compute or start a new one. The other setters guard in the same way.
    if (channels == controls_.selectedChannelIndexes) return;
    controls_.selectedChannelIndexes = std::move(channels);
    recompute();
}

void BandPowerTimelinePage::toggleChannel(std::int64_t index) {
    setSelectedChannels(toggledSelection(controls_.selectedChannelIndexes, index));
}

void BandPowerTimelinePage::selectAllChannels() {
    // Starts from the calibrated channels and narrows them to what the current data source offers,
    // so selecting all never picks a channel that a preprocessing run did not output.
    setSelectedChannels(restrictSelection(calibratedChannelIndexSet(context_.recording), availableChannels(),
                                          context_.recording));
}

void BandPowerTimelinePage::clearChannels() {
    // An empty selection still goes through recompute, which refuses it with the no-channel
    // warning.
    setSelectedChannels({});
}

void BandPowerTimelinePage::setDataSourceID(std::string id) {
    if (id == controls_.selectedDataSourceID) return;
    // The id has to be stored before the selection is restricted, because availableChannels looks
    // up the outputs of the source named in the controls. The selection is assigned directly,
    // since setSelectedChannels would start a recompute of its own.
    controls_.selectedDataSourceID = std::move(id);
    controls_.selectedChannelIndexes =
        restrictSelection(controls_.selectedChannelIndexes, availableChannels(), context_.recording);
    // With workspace panels, a new source is only reported to the cycle and the compute waits for
    // a later trigger. Without them, it is computed at once.
    if (host_.usesWorkspacePanels) {
        cycle_.dataSourceChanged();
        changed();
    } else {
        recompute();
    }
}

void BandPowerTimelinePage::setWindowPreset(AnalysisWindowPreset preset) {
    if (preset == controls_.windowPreset) return;
    controls_.windowPreset = preset;
    recompute();
}

void BandPowerTimelinePage::setCustomStart(double seconds) {
    if (seconds == controls_.customStart) return;
    controls_.customStart = seconds;
    recompute();
}

void BandPowerTimelinePage::setCustomDuration(double seconds) {
    if (seconds == controls_.customDuration) return;
    controls_.customDuration = seconds;
    recompute();
}

void BandPowerTimelinePage::setOverlap(PowerSpectrumOverlapOption overlap) {
    if (overlap == controls_.overlap) return;
    controls_.overlap = overlap;
    recompute();
}

void BandPowerTimelinePage::setDisplayMode(PowerSpectrumDisplayMode mode) {
    if (mode == controls_.displayMode) return;
    // The mode only changes how a finished analysis is presented, as channelTables shows by
    // passing it in for each table, so the host is notified but nothing is recomputed.
    controls_.displayMode = mode;
    changed();
}

void BandPowerTimelinePage::setTrendBand(PowerSpectrumFrequencyBand band) {
    if (band == controls_.selectedTrendBand) return;
    controls_.selectedTrendBand = band;
    changed();
}

void BandPowerTimelinePage::setSelectedPresetID(std::optional<Uuid> id) {
    if (id == controls_.selectedPresetID) return;
    // Choosing a preset does not apply it; applySelectedPreset does that. The choice still matters
    // before then, because resultProvenance and makeRunRecord pass the selected preset on.
    controls_.selectedPresetID = id;
    changed();
}

// ---- parameter presets ----

std::optional<AnalysisParameterPreset> BandPowerTimelinePage::selectedParameterPreset() const {
    const auto& presets = host_.model->analysisParameterPresets();
    std::optional<Uuid> id = controls_.selectedPresetID;
    // With no explicit choice, the first preset counts as selected. An explicit id that no longer
    // matches any preset gives nothing, not the first one, so a removed preset is not silently
    // replaced by another.
    if (!id && !presets.empty()) id = presets.front().id;
    if (!id) return std::nullopt;
    for (const auto& preset : presets)
        if (preset.id == *id) return preset;
    return std::nullopt;
}

// Starts from the default Welch preset and overwrites the name, overlap, window preset, display
// mode and both timestamps. A custom window is stored by its preset name only; its start and
// duration are not written here.
void BandPowerTimelinePage::saveParameterPreset() {
    const Timestamp at = now();
    AnalysisParameterPreset preset = AnalysisParameterPreset::defaultWelch50(at);
    preset.name = timelinePresetName(module_, controls_.overlap);
    preset.overlap = controls_.overlap;
    preset.windowPresetName = std::string(toRaw(controls_.windowPreset));
    preset.displayMode = std::string(enums::toRaw(controls_.displayMode));
    preset.createdAt = at;
    preset.updatedAt = at;
    // The new preset becomes the selected one only after the model accepts it, so a failed save
    // leaves the earlier choice in place.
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
    // Display mode is left out of this comparison because changing it needs no new compute.
    const auto before = std::pair(controls_.overlap, controls_.windowPreset);
    controls_.overlap = preset->overlap;
    // Text that is neither "Absolute" nor "Relative" leaves the current mode as it is, and a
    // window name that does not parse likewise keeps the current window.
    if (preset->displayMode == "Absolute") controls_.displayMode = PowerSpectrumDisplayMode::absolute;
    if (preset->displayMode == "Relative") controls_.displayMode = PowerSpectrumDisplayMode::relative;
    if (const auto window = enums::parse<AnalysisWindowPreset>(preset->windowPresetName))
        controls_.windowPreset = *window;
    cycle_.actionStatus = "Applied preset " + preset->name + ".";
    // Overlap and window are controls like any other: a changed one is computed.
    if (before != std::pair(controls_.overlap, controls_.windowPreset)) return recompute();
    changed();
}

// ---- the cycle ----

AnalysisWindowRange BandPowerTimelinePage::analysisRange() const {
    return resolveAnalysisRange(context_, controls_.windowPreset, controls_.customStart,
                                controls_.customDuration);
}

void BandPowerTimelinePage::recompute() {
    // Checks the controls, gathers copies of everything the job needs, then starts it. The checks
    // run from cheapest to dearest: channels, range, then header, file and data source. Whichever
    // way it leaves, the host is notified once, so callers must not call changed() again after it.
    cycle_.begin();
    if (controls_.selectedChannelIndexes.empty()) {
        cycle_.refuse(timeline::noChannelWarning(module_));
        return changed();
    }
    const AnalysisWindowRange range = analysisRange();
    if (!range.usable()) {
        cycle_.refuse(range.message.value_or(std::string(texts::emptyWindow)));
        return changed();
    }
    TimelineComputeInputs inputs;
    TimeDomainComputeInputs& in = inputs.window;
    // Reading the header or resolving the data source can throw. Such an error is turned into a
    // failure on the cycle here, before any job exists, instead of escaping into the control that
    // triggered the compute.
    try {
        const Recording& recording = context_.recording;
        in.recording = recording;
        in.header = host_.model->header(recording);
        in.file = host_.model->recordingFile(recording);
        in.selectedChannelIndexes = controls_.selectedChannelIndexes;
        // The read list is derived from the selection and the recording's montage, while the
        // selection itself is passed separately so that computeTimeline can drop the extra traces
        // afterwards.
        in.readChannelIndexes = montageReadChannelIndexes(
            std::vector<std::int64_t>(in.selectedChannelIndexes.begin(), in.selectedChannelIndexes.end()),
            recording);
        if (controls_.selectedDataSourceID == "raw") {
            in.dataSource = AnalysisDataSourceSnapshot::raw();
        } else {
            // Any source id other than "raw" must parse as a Uuid and match a run of this
            // recording. An id that does not parse takes the same missing-run error as one that
            // matches nothing.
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
        }
        in.start = range.start;
        in.duration = range.duration;
        in.rangeMessage = range.message;
        in.filterSettings = context_.filterSettings;
        inputs.targetBinCount = timeline::targetBinCount(module_);
        inputs.overlap = controls_.overlap;
    } catch (const std::exception& e) {
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    // The figures of the last result hold a copy of its shown channels: released on the background
    // side, not in this frame.
    if (prepared_)
        host_.executor->runInBackground([released = std::move(prepared_)]() mutable { released.reset(); });
    // Each compute gets a slot of its own. An older job that is still finishing holds the previous
    // slot and so cannot overwrite the figures of the newer one.
    prepared_ = std::make_shared<PreparedSlot>();
    // The job captures copies and shared pointers, never the page itself, so later control changes
    // do not reach a job in progress and the page can go away while it runs.
    cycle_.start(host_, weak_from_this(),
                 [inputs = std::move(inputs), engines = engines_, slot = prepared_,
                  mode = controls_.displayMode, timeFrequency = isTimeFrequency(),
                  panels = host_.usesWorkspacePanels](const CancellationToken& cancel) {
                     CompletedCompute<BandPowerTimelineAnalysis> done =
                         computeTimeline(inputs, *engines, cancel);
                     cancel.throwIfCancelled();
                     // The figures are stored before the analysis is returned, so by the time the
                     // page receives a result its figures are already in the slot.
                     TimelinePreparedFigures figures =
                         prepareTimelineFigures(done.analysis, mode, timeFrequency, panels);
                     const std::lock_guard lock(slot->mutex);
                     slot->figures = std::move(figures);
                     return done;
                 });
    changed();
}

void BandPowerTimelinePage::cancelCompute() {
    cycle_.cancel();
    changed();
}

void BandPowerTimelinePage::appear() {
    // The restriction to available channels is done once, on first appearance; after that
    // setDataSourceID keeps the selection within the source.
    if (!hasAppeared_) {
        hasAppeared_ = true;
        controls_.selectedChannelIndexes =
            restrictSelection(controls_.selectedChannelIndexes, availableChannels(), context_.recording);
    }
    // Every appearance computes the current controls, unless the page shows a saved run.
    if (!savedRun_) recompute();
}

void BandPowerTimelinePage::disappear() {
    // Read before the cycle is told to disappear, since afterwards the flag may no longer show
    // that work was interrupted. The host is notified only if a compute was running.
    const bool wasComputing = cycle_.isComputing;
    cycle_.disappear();
    if (wasComputing) changed();
}

// ---- results ----

std::vector<ExcludedAnalysisWindow> BandPowerTimelinePage::excludedWindowsOverlapping(double start,
                                                                                      double duration) const {
    // Qualified with the namespace because the member function of the same name would otherwise
    // hide the free one.
    return nevo::excludedWindowsOverlapping(host_.model->excludedWindows(context_.recording.id), start,
                                            duration);
}

std::optional<AnalysisProvenance> BandPowerTimelinePage::resultProvenance() const {
    if (!cycle_.analysis) return std::nullopt;
    // The excluded windows are looked up for the range the result was computed on, not for the
    // range the controls show now, which may have moved on.
    const auto& p = cycle_.analysis->parameters;
    const auto preset = selectedParameterPreset();
    return provenance::forBandPowerTimeline(context_.recording, *cycle_.analysis, analysisKind(),
                                            preset ? &*preset : nullptr,
                                            excludedWindowsOverlapping(p.startTime, p.duration));
}

// Collects one completed result and its context into a record the constructor can restore from. A
// fresh id is drawn on every call, so saving the same result twice gives two separate records.
AnalysisRunRecord BandPowerTimelinePage::makeRunRecord(const BandPowerTimelineAnalysis& result) const {
    const Recording& recording = context_.recording;
    AnalysisRunRecord run;
    run.id = Uuid::random();
    run.recordingId = recording.id;
    run.recordingDisplayLabel = analysisTitle(recording);
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.analysisModule = analysisKind();
    run.title = title();
    run.summary = timelineRunSummary(result);
    run.savedAt = now();
    const auto preset = selectedParameterPreset();
    run.provenance = provenance::forBandPowerTimeline(
        recording, result, analysisKind(), preset ? &*preset : nullptr,
        excludedWindowsOverlapping(result.parameters.startTime, result.parameters.duration));
    // The order matters: warnings that came with the compute first, the result's own last. The
    // constructor removes the own warnings by comparing the end of this list.
    run.warnings = cycle_.completedWarnings;
    run.warnings.insert(run.warnings.end(), result.warnings.begin(), result.warnings.end());
    run.completedSnapshot = CompletedAnalysisSnapshot{result};
    run.snapshotSchemaVersion = kCompletedSnapshotSchemaVersion;
    // This is the key the constructor reads to bring back the display mode; the two spellings have
    // to stay the same.
    run.completedFigureSettings =
        std::map<std::string, std::string>{{"displayMode", std::string(enums::toRaw(controls_.displayMode))}};
    run.completedRecipe = cycle_.completedRecipe;
    return run;
}

void BandPowerTimelinePage::saveCompletedRun() {
    if (!cycle_.analysis) return;
    cycle_.saveRun(*host_.model, makeRunRecord(*cycle_.analysis));
    changed();
}

void BandPowerTimelinePage::startExport(timeline::TimelineExportKind kind) {
    using timeline::TimelineExportKind;
    // The export below dereferences the analysis without another check, so canExport() must imply
    // that there is one.
    if (!canExport()) return;
    const auto& texts = timeline::exportKindTexts(kind);
    const std::optional<AnalysisProvenance> provenance =
        texts.carriesProvenance ? resultProvenance() : std::optional<AnalysisProvenance>();
    // The recording, result, mode and provenance are captured by value, so the exported file
    // reflects the moment of the request even if the controls change or a new compute finishes
    // meanwhile.
    auto generate = [kind, engines = engines_, recording = context_.recording, result = *cycle_.analysis,
                     provenance, module = analysisKind(),
                     mode = controls_.displayMode](const CancellationToken& cancel) {
        // The JSON and bundle branches dereference the provenance, so exportKindTexts must mark
        // both kinds as carrying it. The bundle case breaks out to the return after the switch,
        // which gives the lambda a return on every path.
        switch (kind) {
            case TimelineExportKind::csv:
                return engines->exportCSV(recording, result, module, cancel);
            case TimelineExportKind::json:
                return engines->exportJSON(recording, result, module, *provenance);
            case TimelineExportKind::png:
                return engines->exportPNG(recording, result, mode, module);
            case TimelineExportKind::allResults:
                break;
        }
        return engines->exportAllResults(recording, result, module, mode, *provenance, cancel);
    };
    cycle_.actionStatus = std::string(texts.status);
    // The local variable texts hides the namespace of that name, which is why the saved-export
    // message is written with its full path.
    cycle_.startExport(
        host_, weak_from_this(), std::move(generate),
        {title() + std::string(texts.suffix), provenance ? std::optional(provenance->id) : std::nullopt,
         std::string(nevo::analysispages::texts::savedExport), context_.recording.id});
    changed();
}

ResultHandoffLink BandPowerTimelinePage::handoffLink() const {
    ResultHandoffLink link;
    link.recording = context_.recording;
    link.completedRecipe = cycle_.completedRecipe;
    // The range of the current controls, which a completed compute shares.
    const AnalysisWindowRange range = analysisRange();
    link.startSeconds = range.start;
    // The link carries an end time, not a duration: a range starting at 30 with a duration of 10
    // is passed on as 30 to 40.
    link.endSeconds = range.start + range.duration;
    link.channelIndexes = {controls_.selectedChannelIndexes.begin(), controls_.selectedChannelIndexes.end()};
    // Disabled while there is no result, and also when the result no longer fits the controls, so
    // a stale recipe is not handed on with a newer range.
    link.isDisabled = cycle_.isAnalysisDirty || !cycle_.analysis;
    return link;
}

// ---- what the frame shows ----

AnalysisWorkspaceStatus BandPowerTimelinePage::status() const {
    // The order of the checks decides what is shown: a running compute hides the dirty state, and
    // a dirty state hides the fact that an older result is still present.
    if (cycle_.isComputing)
        return AnalysisWorkspaceStatus::computing(timeline::recomputeTitle(module_),
                                                  std::string(timeline::kComputingPhase));
    if (cycle_.isAnalysisDirty)
        return AnalysisWorkspaceStatus::needsRecompute(std::string(texts::dataSourceChanged));
    return cycle_.analysis ? AnalysisWorkspaceStatus::upToDate() : AnalysisWorkspaceStatus::noResult();
}

AnalysisFrameFlags BandPowerTimelinePage::frameFlags() const {
    return {cycle_.analysis.has_value(), true, true, false};
}

std::string BandPowerTimelinePage::subtitle() const {
    return analysisScopeSummary(context_.recording, analysisRange(),
                                static_cast<std::int64_t>(controls_.selectedChannelIndexes.size()));
}

std::vector<PageNotice> BandPowerTimelinePage::notices() const {
    // Warnings of the previous result are held back while a new compute runs. Otherwise the
    // cycle's inline warnings come first, followed by the analysis's own.
    if (cycle_.isComputing) return {};
    std::vector<PageNotice> notices;
    for (const auto& warning : cycle_.inlineWarnings) notices.push_back({warning, {}});
    if (cycle_.analysis)
        for (const auto& warning : cycle_.analysis->warnings) notices.push_back({warning, {}});
    return notices;
}

StatusLineContent BandPowerTimelinePage::statusLine() const {
    return statusLineContent({cycle_.actionStatus.value_or(std::string())}, cycle_.exportArtifact, true);
}

std::string BandPowerTimelinePage::analyzedChannelsText() const {
    std::vector<std::string> labels;
    // Labels stored in the result win over the current selection, because the selection may have
    // changed since. Without them, each selected channel is looked up by its index field, not by
    // its position in the list, and an index with no channel is skipped.
    if (cycle_.analysis && !cycle_.analysis->parameters.selectedChannelLabels.empty()) {
        labels = cycle_.analysis->parameters.selectedChannelLabels;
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
    // The separator goes before every label but the first, so two labels A and B become "A, B".
    for (std::size_t i = 0; i < labels.size(); ++i) out += (i > 0 ? ", " : "") + labels[i];
    return out;
}

std::optional<std::set<std::int64_t>> BandPowerTimelinePage::availableChannels() const {
    return preprocessingRunOutputChannels(controls_.selectedDataSourceID, context_.recording.id,
                                          host_.model->preprocessingRuns());
}

ChannelChooser BandPowerTimelinePage::channelChooser() const {
    // The namespace is spelled out to reach the free function; the bare name would find this
    // member instead. dataSourceControl does the same.
    return analysispages::channelChooser(context_.recording, availableChannels());
}

DataSourceControl BandPowerTimelinePage::dataSourceControl() const {
    return analysispages::dataSourceControl(context_.recording, host_.model->preprocessingRuns(),
                                            controls_.selectedDataSourceID);
}

std::vector<TimelineChannelTable> BandPowerTimelinePage::channelTables() const {
    std::vector<TimelineChannelTable> tables;
    if (!cycle_.analysis) return tables;
    // Fetched once and shared by all tables through the lambda below, so the model is not asked
    // again for each bin that is tested for overlap.
    const auto windows = host_.model->excludedWindows(context_.recording.id);
    const auto overlaps = [&](double start, double duration) {
        return !nevo::excludedWindowsOverlapping(windows, start, duration).empty();
    };
    for (const auto& channel : cycle_.analysis->channelResults)
        tables.push_back(timelineChannelTable(channel, module_, controls_.displayMode, overlaps));
    return tables;
}

}  // namespace nevo::analysispages
