/*
 * Turns the controls of the aperiodic slope page into a calculation and serves its result to the
 * frame, the saved runs, the exports and the handoff link. Setters change controls_ and mostly go
 * on to recompute(), which copies what the calculation needs into AperiodicComputeInputs and hands
 * cycle_ a job running computeAperiodic(): load the window, build the spectrum, fit the slope. The
 * job reads its inputs and the shared engines, not the page, so later edits don't reach it. The
 * finished analysis, its recipe and its warnings live in cycle_, and the result methods read them
 * there. appear() has to run before the first automatic calculation.
 */
#include "analysispages/AperiodicPage.h"

#include "analysispages/TimelineTexts.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "analysis/AnalysisDataSources.h"
#include "analysis/AperiodicRunner.h"
#include "analysis/PowerSpectrumRunner.h"
#include "export/engine/AperiodicExports.h"
#include "export/handoff/AnalysisProvenanceBuilders.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo::analysispages {

// Binds each slot to its real implementation. computeAperiodic() and the exports reach the runners
// through these slots alone, so make() can be given other functions without changing the page.
AperiodicPageEngines AperiodicPageEngines::standard() {
    AperiodicPageEngines engines;
    engines.loadWindow = [](const Recording& recording, const std::filesystem::path& file,
                            const EDFHeader& header, const std::vector<std::int64_t>& channels, double start,
                            double duration, const std::optional<MontagePreset>& montage,
                            const FilterSettings& filter, const AnalysisDataSourceSnapshot& source,
                            const PreprocessingRun* run, const CancellationToken& cancel) {
        return AnalysisSignalLoader::loadWindow(recording, file, header, channels, start, duration, montage,
                                                filter, source, run, cancel);
    };
    // The algorithm and the segment strategy are fixed here, and the page passes in just the
    // overlap. The stream slot below fixes the same balanced strategy, so change both together or
    // a long recording will be segmented differently from a short one.
    engines.spectrum = [](const Recording& recording, const std::vector<SignalTrace>& traces,
                          const std::optional<MontagePreset>& montage, const FilterSettings& filter,
                          PowerSpectrumOverlapOption overlap, const AnalysisDataSourceSnapshot& source,
                          double start, double duration, const CancellationToken& cancel) {
        return PowerSpectrumRunner::compute(recording, traces, montage, filter, PowerSpectrumAlgorithm::welch,
                                            overlap, PowerSpectrumSegmentStrategy::balanced, source, start,
                                            duration, {}, cancel);
    };
    // Takes the file and header in place of loaded traces, and has no data-source or run
    // parameter: it serves Raw alone. The budget comes from the caller.
    engines.stream =
        [](const Recording& recording, const std::filesystem::path& file, const EDFHeader& header,
           const std::vector<std::int64_t>& channels, const std::set<std::int64_t>& selected, double start,
           double duration, const std::optional<MontagePreset>& montage, const FilterSettings& filter,
           PowerSpectrumOverlapOption overlap, std::int64_t budget, const CancellationToken& cancel) {
            return PowerSpectrumStreaming::compute(recording, file, header, channels, selected, start,
                                                   duration, montage, filter, overlap,
                                                   PowerSpectrumSegmentStrategy::balanced, budget, cancel);
        };
    engines.fit = [](const Recording& recording, const PowerSpectrumAnalysis& spectrum,
                     const std::vector<SignalTrace>& traces, bool knee,
                     const AnalysisDataSourceSnapshot& source, double lower, double upper) {
        return AperiodicRunner::compute(recording, spectrum, traces, knee, source, lower, upper);
    };
    engines.exportCSV = [](const Recording& recording, const AperiodicSpectralSlopeAnalysis& analysis) {
        return ResearchExportEngine::exportAperiodicSpectralSlopeCSV(recording, analysis);
    };
    engines.exportJSON = [](const Recording& recording, const AperiodicSpectralSlopeAnalysis& analysis,
                            const AnalysisProvenance& provenance) {
        return ResearchExportEngine::exportAperiodicSpectralSlopeJSON(recording, analysis, provenance);
    };
    engines.exportPNG = [](const Recording& recording, const AperiodicSpectralSlopeAnalysis& analysis) {
        return ResearchExportEngine::exportAperiodicSpectralSlopePNG(recording, analysis);
    };
    engines.exportAllResults = [](const Recording& recording, const AperiodicSpectralSlopeAnalysis& analysis,
                                  const AnalysisProvenance& provenance) {
        return ResearchExportEngine::exportAperiodicSpectralSlopeBundle(recording, analysis, provenance);
    };
    return engines;
}

namespace {

// Puts the note about the window ahead of the loader's warnings: message "M" with warnings [A, B]
// gives [M, A, B], and no message gives [A, B].
std::vector<std::string> withRangeMessage(const std::optional<std::string>& message,
                                          const std::vector<std::string>& warnings) {
    std::vector<std::string> out;
    if (message) out.push_back(*message);
    out.insert(out.end(), warnings.begin(), warnings.end());
    return out;
}

}  // namespace

// Tries the whole window in memory first, and turns to streaming when Raw hits the resource limit.
// Both paths end in the same fit call and return the analysis, the recipe that describes it and
// the warnings. Errors leave as exceptions, and no partial result is returned.
CompletedCompute<AperiodicSpectralSlopeAnalysis> computeAperiodic(const AperiodicComputeInputs& inputs,
                                                                  const AperiodicPageEngines& engines,
                                                                  const CancellationToken& cancel) {
    const TimeDomainComputeInputs& in = inputs.window;
    // The presence of a run decides the path, not the id in dataSource, so the caller has to fill
    // both consistently.
    const bool raw = !in.preprocessingRun;
    const PreprocessingRun* run = in.preprocessingRun ? &*in.preprocessingRun : nullptr;
    const auto& montage = in.recording.montagePreset;
    std::exception_ptr tooLarge;
    try {
        // Raw reads the wider list prepared for the montage, while a run is asked for just the
        // selected channels. The set iterates in ascending order, so the run's channels are
        // requested by rising index.
        const std::vector<std::int64_t> channels =
            raw ? in.readChannelIndexes
                : std::vector<std::int64_t>(in.selectedChannelIndexes.begin(),
                                            in.selectedChannelIndexes.end());
        auto loaded = engines.loadWindow(in.recording, in.file, in.header, channels, in.start, in.duration,
                                         montage, in.filterSettings, in.dataSource, run, cancel);
        cancel.throwIfCancelled();
        // Drops channels that were read but not selected: with 3 selected and 3 and 7 read, the
        // trace of 7 goes no further.
        std::vector<SignalTrace> kept;
        for (auto& trace : loaded.traces)
            if (in.selectedChannelIndexes.contains(trace.channelIndex)) kept.push_back(std::move(trace));
        // No trace carries a selected index, so all loaded ones are used. Nothing was moved out of
        // loaded.traces in that case, which is why it can still be taken whole.
        if (kept.empty()) kept = std::move(loaded.traces);
        // Uses the filter settings and data source the loader reports back, not the requested
        // ones, so that spectrum, fit and recipe describe the signal actually loaded.
        const PowerSpectrumAnalysis spectrum =
            engines.spectrum(in.recording, kept, montage, loaded.effectiveFilterSettings, inputs.overlap,
                             loaded.dataSource, in.start, in.duration, cancel);
        AperiodicSpectralSlopeAnalysis analysis =
            engines.fit(in.recording, spectrum, kept, inputs.usesKneeModel, loaded.dataSource,
                        inputs.fitRange.lowerHz, inputs.fitRange.upperHz);
        // The fit takes no cancellation token, so a cancel that arrives during it is noticed here,
        // before a result is handed back.
        cancel.throwIfCancelled();
        return {std::move(analysis),
                {kCompletedAnalysisRecipeSchemaVersion, in.recording, in.preprocessingRun,
                 loaded.effectiveFilterSettings},
                withRangeMessage(in.rangeMessage, loaded.warnings)};
    } catch (const ScientificSignalError& e) {
        // The try block spans loading, spectrum and fit, so a resource limit from any of the three
        // leads to streaming for Raw. For a run, or with another error code, the exception goes on
        // to the caller unchanged.
        if (e.code() != ScientificSignalError::Code::resourceLimit || !raw) throw;
        // Kept so the first error can be reported if streaming gives nothing. Leaving the try
        // block has already destroyed the loaded traces, so their memory is free before the stream
        // starts.
        tooLarge = std::current_exception();
    }
    // Raw too large to hold: the spectrum streamed over the stored file (the stream itself refuses
    // a range across a recording gap).
    cancel.throwIfCancelled();
    auto streamed = engines.stream(in.recording, in.file, in.header, in.readChannelIndexes,
                                   in.selectedChannelIndexes, in.start, in.duration, montage,
                                   in.filterSettings, inputs.overlap, kAnalysisStreamingBudgetBytes, cancel);
    // An empty answer means there is no streamed spectrum, and the user then sees the original
    // size error.
    if (!streamed) std::rethrow_exception(tooLarge);
    // This point is reached without a preprocessing run, so the source is Raw by construction, and
    // the recipe below names no run.
    AperiodicSpectralSlopeAnalysis analysis =
        engines.fit(in.recording, streamed->analysis, streamed->traces, inputs.usesKneeModel,
                    AnalysisDataSourceSnapshot::raw(), inputs.fitRange.lowerHz, inputs.fitRange.upperHz);
    cancel.throwIfCancelled();
    return {std::move(analysis),
            {kCompletedAnalysisRecipeSchemaVersion, in.recording, std::nullopt, FilterSettings::defaults},
            withRangeMessage(in.rangeMessage, streamed->warnings)};
}

// Pages have to be created here: recompute() and startExport() pass weak_from_this(), which is
// empty unless a shared_ptr owns the page.
std::shared_ptr<AperiodicSlopePage> AperiodicSlopePage::make(AnalysisLaunchContext context,
                                                             std::optional<AnalysisRunRecord> savedRun,
                                                             AnalysisPageContext host,
                                                             AperiodicPageEngines engines) {
    return std::shared_ptr<AperiodicSlopePage>(
        new AperiodicSlopePage(std::move(context), std::move(savedRun), std::move(host), std::move(engines)));
}

// Seeds the controls from the launch context, then lets a saved result override them. No
// calculation starts here, because weak_from_this() is still empty during construction; appear()
// does that. The engines are held by a shared pointer to const so that a running job can keep them
// alive after the page is gone.
AperiodicSlopePage::AperiodicSlopePage(AnalysisLaunchContext context,
                                       std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
                                       AperiodicPageEngines engines)
    : context_(std::move(context)),
      savedRun_(std::move(savedRun)),
      host_(std::move(host)),
      engines_(std::make_shared<const AperiodicPageEngines>(std::move(engines))) {
    context_.openViewerAt = nullptr;  // this page never moves the viewer
    // An empty launch list means the caller named no channels, and the recording's own analyzable
    // selection stands in. Building the set below drops duplicates and sorts the indexes.
    const auto& initial = context_.initialChannelIndexes.empty()
                              ? selectedAnalyzableChannelIndexes(context_.recording)
                              : context_.initialChannelIndexes;
    controls_.selectedChannelIndexes = {initial.begin(), initial.end()};
    controls_.selectedDataSourceID = context_.initialDataSourceID;
    controls_.windowPreset = initialWindowPreset(context_);
    controls_.customStart = context_.visibleStart;
    controls_.customDuration = context_.visibleDuration;
    if (savedRun_ && savedRun_->completedSnapshot) {
        // A snapshot that holds another kind of result gives null here, and the controls then keep
        // their launch values. appear() still won't calculate, since it looks at savedRun_ alone.
        if (const auto* result =
                std::get_if<AperiodicSpectralSlopeAnalysis>(&savedRun_->completedSnapshot->result)) {
            // The stored window is shown as a custom one, because a preset would be resolved again
            // from the launch context and could give another range than the one analysed.
            controls_.windowPreset = AnalysisWindowPreset::custom;
            controls_.customStart = result->parameters.startTime;
            controls_.customDuration = result->parameters.duration;
            controls_.fitLowerHz = result->parameters.fitRange.lowerHz;
            controls_.fitUpperHz = result->parameters.fitRange.upperHz;
            // The knee request is not restored: the switch opens off.
            controls_.overlap = overlapOptionFromLabel(result->parameters.overlapSummary)
                                    .value_or(PowerSpectrumOverlapOption::fifty);
            // A saved record lists the cycle's warnings followed by the result's own, as
            // makeRunRecord() writes them. notices() shows both groups separately, so the result's
            // part is cut from the end to avoid showing it twice: saved [A, B, C] with own [B, C]
            // leaves [A]. The size check comes first because came.end() - own.size() would
            // otherwise point before the beginning. If the tail doesn't match, the list stays
            // whole.
            std::vector<std::string> came = savedRun_->warnings;
            const auto& own = result->warnings;
            if (came.size() >= own.size() && std::equal(own.begin(), own.end(), came.end() - own.size()))
                came.resize(came.size() - own.size());
            cycle_.restore(*result, savedRun_->completedRecipe, std::move(came));
        }
    }
}

// Ends the cycle as disappear() does, but without changed(), so the host isn't called back by a
// page that is being destroyed.
AperiodicSlopePage::~AperiodicSlopePage() {
    cycle_.disappear();
}

// Takes the time through the cycle with the page's host, so a record's savedAt follows the same
// clock as the cycle.
Timestamp AperiodicSlopePage::now() const {
    return AnalysisComputeCycle<AperiodicSpectralSlopeAnalysis>::now(host_);
}

void AperiodicSlopePage::changed() const {
    if (host_.onChange) host_.onChange();
}

// ---- controls ----

void AperiodicSlopePage::setSelectedChannels(std::set<std::int64_t> channels) {
    // An unchanged value stops here, as in the other setters, so a control that repeats its value
    // doesn't restart the calculation.
    if (channels == controls_.selectedChannelIndexes) return;
    controls_.selectedChannelIndexes = std::move(channels);
    recompute();
}

// Turning off the last channel is allowed and leaves an empty set, which recompute() answers with
// the no-channel message.
void AperiodicSlopePage::toggleChannel(std::int64_t index) {
    setSelectedChannels(toggledSelection(controls_.selectedChannelIndexes, index));
}

// Starts from every calibrated channel and cuts it to what the source provides: calibrated {0, 1,
// 2} with a run that offers {1, 2} selects {1, 2}.
void AperiodicSlopePage::selectAllChannels() {
    setSelectedChannels(restrictSelection(calibratedChannelIndexSet(context_.recording), availableChannels(),
                                          context_.recording));
}

void AperiodicSlopePage::clearChannels() {
    setSelectedChannels({});
}

// The id has to be stored before the selection is fitted, because availableChannels() reads it
// from controls_. The other way round would fit the channels to the previous source.
void AperiodicSlopePage::setDataSourceID(std::string id) {
    if (id == controls_.selectedDataSourceID) return;
    controls_.selectedDataSourceID = std::move(id);
    controls_.selectedChannelIndexes =
        restrictSelection(controls_.selectedChannelIndexes, availableChannels(), context_.recording);
    // With workspace panels the change is only noted in the cycle and the host told, and the
    // calculation waits for a later recompute(). Without them it starts at once.
    if (host_.usesWorkspacePanels) {
        cycle_.dataSourceChanged();
        changed();
    } else {
        recompute();
    }
}

void AperiodicSlopePage::setWindowPreset(AnalysisWindowPreset preset) {
    if (preset == controls_.windowPreset) return;
    controls_.windowPreset = preset;
    recompute();
}

void AperiodicSlopePage::setCustomStart(double seconds) {
    if (seconds == controls_.customStart) return;
    controls_.customStart = seconds;
    recompute();
}

void AperiodicSlopePage::setCustomDuration(double seconds) {
    if (seconds == controls_.customDuration) return;
    controls_.customDuration = seconds;
    recompute();
}

void AperiodicSlopePage::setOverlap(PowerSpectrumOverlapOption overlap) {
    if (overlap == controls_.overlap) return;
    controls_.overlap = overlap;
    recompute();
}

// Stored as entered, with no check against the upper bound, so the two may be out of order while
// the user edits. recompute() passes both through normalisedFitRange() before use.
void AperiodicSlopePage::setFitLowerHz(double hz) {
    if (hz == controls_.fitLowerHz) return;
    controls_.fitLowerHz = hz;
    recompute();
}

void AperiodicSlopePage::setFitUpperHz(double hz) {
    if (hz == controls_.fitUpperHz) return;
    controls_.fitUpperHz = hz;
    recompute();
}

// Differs from the other setters in not recalculating: the value is picked up by the next
// recompute(), and a result already shown stays as it is.
void AperiodicSlopePage::setUsesKneeModel(bool on) {
    if (on == controls_.usesKneeModel) return;
    controls_.usesKneeModel = on;
    changed();
}

// ---- the cycle ----

AnalysisWindowRange AperiodicSlopePage::analysisRange() const {
    // A custom duration of 0 or less is not told apart: it reads as an invalid start or duration.
    if (controls_.windowPreset == AnalysisWindowPreset::custom && !(controls_.customDuration > 0)) {
        // The negated comparison in the condition also catches NaN, which "<= 0" would let
        // through. A start of -5 with duration 0 gives start 0 and the message, and recompute()
        // shows that message if the range is unusable.
        AnalysisWindowRange range;
        range.start = std::max(controls_.customStart, 0.0);
        range.message = std::string(texts::startOrDurationInvalid);
        return range;
    }
    return resolveAnalysisRange(context_, controls_.windowPreset, controls_.customStart,
                                controls_.customDuration);
}

// Checks in a fixed order, channels, then window, then inputs, and stops at the first that fails
// with its own message. begin() comes before the checks, so each outcome belongs to a new cycle,
// and every way out calls changed() so the host redraws.
void AperiodicSlopePage::recompute() {
    cycle_.begin();
    if (controls_.selectedChannelIndexes.empty()) {
        cycle_.refuse(std::string(aperiodic::kNoChannel));
        return changed();
    }
    const AnalysisWindowRange range = analysisRange();
    if (!range.usable()) {
        cycle_.refuse(range.message.value_or(std::string(texts::emptyWindow)));
        return changed();
    }
    // Everything the job needs is collected here, while the controls and the model are at hand.
    // The job then owns these inputs and refers neither to the page nor to the model.
    AperiodicComputeInputs inputs;
    TimeDomainComputeInputs& in = inputs.window;
    // Reading the header, finding the file and resolving the source can throw. The catch below
    // turns that into a failed cycle, so no standard exception from these steps escapes through a
    // setter.
    try {
        const Recording& recording = context_.recording;
        in.recording = recording;
        in.header = host_.model->header(recording);
        in.file = host_.model->recordingFile(recording);
        in.selectedChannelIndexes = controls_.selectedChannelIndexes;
        in.readChannelIndexes = montageReadChannelIndexes(
            std::vector<std::int64_t>(in.selectedChannelIndexes.begin(), in.selectedChannelIndexes.end()),
            recording);
        if (controls_.selectedDataSourceID == "raw") {
            in.dataSource = AnalysisDataSourceSnapshot::raw();
        } else {
            // An id that isn't a valid UUID leaves found null and ends in the same error as a run
            // that no longer exists. The search doesn't stop at a match, so the last matching run
            // counts.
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
            // Setting the run is what makes computeAperiodic() take the processed path; the Raw
            // branch leaves it empty.
            in.preprocessingRun = *found;
        }
        in.start = range.start;
        in.duration = range.duration;
        // A usable range can carry a message too, and it then leads the warnings of the result.
        in.rangeMessage = range.message;
        // The page has no filter control of its own, so the settings are those it was launched
        // with.
        in.filterSettings = context_.filterSettings;
        inputs.fitRange = normalisedFitRange(controls_.fitLowerHz, controls_.fitUpperHz);
        inputs.usesKneeModel = controls_.usesKneeModel;
        inputs.overlap = controls_.overlap;
    } catch (const std::exception& e) {
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    // The cycle gets a weak pointer, so a running job doesn't keep the page alive, and the job
    // holds its own share of the engines.
    cycle_.start(host_, weak_from_this(),
                 [inputs = std::move(inputs), engines = engines_](const CancellationToken& cancel) {
                     return computeAperiodic(inputs, *engines, cancel);
                 });
    changed();
}

void AperiodicSlopePage::cancelCompute() {
    cycle_.cancel();
    changed();
}

// The first appearance fits the selection to the source, and later ones leave the user's choice
// alone. The set is assigned directly because setSelectedChannels() would recalculate, even for a
// page showing a saved run.
void AperiodicSlopePage::appear() {
    if (!hasAppeared_) {
        hasAppeared_ = true;
        controls_.selectedChannelIndexes =
            restrictSelection(controls_.selectedChannelIndexes, availableChannels(), context_.recording);
    }
    // Every appearance computes the current controls, unless the page shows a saved run.
    if (!savedRun_) recompute();
}

void AperiodicSlopePage::disappear() {
    // Read before the cycle is told, since that call may clear the flag. The host is notified only
    // if a calculation was under way.
    const bool wasComputing = cycle_.isComputing;
    cycle_.disappear();
    if (wasComputing) changed();
}

// ---- results ----

std::vector<ExcludedAnalysisWindow> AperiodicSlopePage::excludedWindowsOverlapping(double start,
                                                                                   double duration) const {
    // The nevo:: prefix is needed: inside the class the plain name finds this two-argument member
    // and hides the free function.
    return nevo::excludedWindowsOverlapping(host_.model->excludedWindows(context_.recording.id), start,
                                            duration);
}

// Takes the window from the finished result, not from the controls, so edits made since don't
// alter the provenance. The excluded windows are looked up at the time of the call.
std::optional<AnalysisProvenance> AperiodicSlopePage::resultProvenance() const {
    if (!cycle_.analysis) return std::nullopt;
    const auto& p = cycle_.analysis->parameters;
    return provenance::forAperiodicSlope(context_.recording, *cycle_.analysis, nullptr,
                                         excludedWindowsOverlapping(p.startTime, p.duration));
}

// Builds the record from the result passed in, plus the warnings and recipe that cycle_ holds for
// it, so call it while the cycle still holds that same result.
AnalysisRunRecord AperiodicSlopePage::makeRunRecord(const AperiodicSpectralSlopeAnalysis& result) const {
    const Recording& recording = context_.recording;
    AnalysisRunRecord run;
    run.id = Uuid::random();
    run.recordingId = recording.id;
    run.recordingDisplayLabel = analysisTitle(recording);
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.analysisModule = ResearchAnalysisKind::aperiodicSpectralSlope;
    run.title = std::string(aperiodic::kTitle);
    run.summary = aperiodicRunSummary(result);
    run.savedAt = now();
    run.provenance = provenance::forAperiodicSlope(
        recording, result, nullptr,
        excludedWindowsOverlapping(result.parameters.startTime, result.parameters.duration));
    // The order matters: the constructor recognises the result's own warnings by their place at
    // the end when the run is opened again.
    run.warnings = cycle_.completedWarnings;
    run.warnings.insert(run.warnings.end(), result.warnings.begin(), result.warnings.end());
    run.completedSnapshot = CompletedAnalysisSnapshot{result};
    run.snapshotSchemaVersion = kCompletedSnapshotSchemaVersion;
    run.completedRecipe = cycle_.completedRecipe;
    return run;
}

void AperiodicSlopePage::saveCompletedRun() {
    if (!cycle_.analysis) return;
    cycle_.saveRun(*host_.model, makeRunRecord(*cycle_.analysis));
    changed();
}

// Relies on canExport() being true only with a finished analysis, because the result is
// dereferenced below without another check.
void AperiodicSlopePage::startExport(aperiodic::AperiodicExportKind kind) {
    using aperiodic::AperiodicExportKind;
    if (!canExport()) return;
    const auto& texts = aperiodic::exportKindTexts(kind);
    // Created before the job starts, so the file and the export's record share one provenance id.
    // Kinds that carry none get an empty value in both places.
    const std::optional<AnalysisProvenance> provenance =
        texts.carriesProvenance ? resultProvenance() : std::optional<AnalysisProvenance>();
    // Copies the recording and the result, so a new calculation can't change an export in
    // progress. The JSON and all-results cases dereference the provenance, so their entries in
    // exportKindTexts() must have carriesProvenance set.
    auto generate = [kind, engines = engines_, recording = context_.recording, result = *cycle_.analysis,
                     provenance](const CancellationToken&) {
        switch (kind) {
            case AperiodicExportKind::csv:
                return engines->exportCSV(recording, result);
            case AperiodicExportKind::json:
                return engines->exportJSON(recording, result, *provenance);
            case AperiodicExportKind::png:
                return engines->exportPNG(recording, result);
            // Leaves the switch for the bundle call after it, which gives the lambda a return on
            // every path.
            case AperiodicExportKind::allResults:
                break;
        }
        return engines->exportAllResults(recording, result, *provenance);
    };
    cycle_.startExport(
        host_, weak_from_this(), std::move(generate),
        {std::string(texts.exportType), provenance ? std::optional(provenance->id) : std::nullopt,
         std::string(nevo::analysispages::texts::savedExport), context_.recording.id});
    changed();
}

ResultHandoffLink AperiodicSlopePage::handoffLink() const {
    ResultHandoffLink link;
    link.recording = context_.recording;
    link.completedRecipe = cycle_.completedRecipe;
    // The end is derived from the analysed window: start 90 and duration 30 give 120. Without a
    // result the times keep their defaults and the link is disabled.
    if (cycle_.analysis) {
        link.startSeconds = cycle_.analysis->parameters.startTime;
        link.endSeconds = link.startSeconds + cycle_.analysis->parameters.duration;
    }
    link.channelIndexes = {controls_.selectedChannelIndexes.begin(), controls_.selectedChannelIndexes.end()};
    link.isDisabled = cycle_.isAnalysisDirty || !cycle_.analysis;
    return link;
}

// ---- what the frame shows ----

AnalysisWorkspaceStatus AperiodicSlopePage::status() const {
    // The order sets the priority: a running calculation hides the stale state, and a stale result
    // is reported as needing a recompute, not as up to date.
    if (cycle_.isComputing)
        return AnalysisWorkspaceStatus::computing(std::string(aperiodic::kComputingTitle),
                                                  std::string(aperiodic::kComputingPhase));
    if (cycle_.isAnalysisDirty)
        return AnalysisWorkspaceStatus::needsRecompute(std::string(texts::dataSourceChanged));
    return cycle_.analysis ? AnalysisWorkspaceStatus::upToDate() : AnalysisWorkspaceStatus::noResult();
}

AnalysisFrameFlags AperiodicSlopePage::frameFlags() const {
    return {cycle_.analysis.has_value(), true, true, false};
}

// Describes the current controls, not the finished result, so it follows each edit at once.
std::string AperiodicSlopePage::subtitle() const {
    return analysisScopeSummary(context_.recording, analysisRange(),
                                static_cast<std::int64_t>(controls_.selectedChannelIndexes.size()));
}

std::vector<PageNotice> AperiodicSlopePage::notices() const {
    // Warnings of the previous result are held back while a new one is being calculated.
    // Afterwards the cycle's own come first, then the analysis's.
    if (cycle_.isComputing) return {};
    std::vector<PageNotice> notices;
    for (const auto& warning : cycle_.inlineWarnings) notices.push_back({warning, {}});
    if (cycle_.analysis)
        for (const auto& warning : cycle_.analysis->warnings) notices.push_back({warning, {}});
    return notices;
}

StatusLineContent AperiodicSlopePage::statusLine() const {
    return statusLineContent({cycle_.actionStatus.value_or(std::string())}, cycle_.exportArtifact, true);
}

// Prefers the labels stored with the result, which stay true to what was analysed when the
// selection changes. Otherwise it looks up the selected indexes in ascending order, skipping any
// the recording doesn't have, and joins them, as in "Fp1, Fp2".
std::string AperiodicSlopePage::analyzedChannelsText() const {
    std::vector<std::string> labels;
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
    for (std::size_t i = 0; i < labels.size(); ++i) out += (i > 0 ? ", " : "") + labels[i];
    return out;
}

// An empty optional means the source sets no limit, which is different from an empty set. It is
// worked out afresh on each call from the selected id and the model's runs.
std::optional<std::set<std::int64_t>> AperiodicSlopePage::availableChannels() const {
    return preprocessingRunOutputChannels(controls_.selectedDataSourceID, context_.recording.id,
                                          host_.model->preprocessingRuns());
}

ChannelChooser AperiodicSlopePage::channelChooser() const {
    // The namespace prefix picks the free function, since this member hides it;
    // dataSourceControl() below does the same.
    return analysispages::channelChooser(context_.recording, availableChannels());
}

DataSourceControl AperiodicSlopePage::dataSourceControl() const {
    return analysispages::dataSourceControl(context_.recording, host_.model->preprocessingRuns(),
                                            controls_.selectedDataSourceID);
}

}  // namespace nevo::analysispages
