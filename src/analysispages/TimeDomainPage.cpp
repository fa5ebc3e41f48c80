/*
 * Drives the time-domain page from a control change to a result that can be shown, saved, exported
 * or handed on. A changed control normally leads to recompute, which checks the selection and
 * window, copies all inputs and gives them to cycle_; the background work is computeTimeDomain,
 * which sees only those copies. Results, warnings, recipe and the computing and out-of-date flags
 * live in cycle_, and the methods that feed the frame read them from there. The constructor can
 * restore a saved result into the same place, and appear starts the first compute when no saved
 * run was given.
 */
#include "analysispages/TimeDomainPage.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "analysis/AnalysisDataSources.h"
#include "analysis/TimeDomainMetrics.h"
#include "export/engine/TimeDomainExports.h"
#include "export/handoff/AnalysisProvenanceBuilders.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo::analysispages {

// Each entry forwards its arguments unchanged and in the same order to the loader, the metrics
// engine, the streaming driver or the export engine. Since they are function objects, a caller of
// make can supply others without touching the page.
TimeDomainPageEngines TimeDomainPageEngines::standard() {
    TimeDomainPageEngines engines;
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
                         const AnalysisDataSourceSnapshot& source, double start, double duration,
                         const CancellationToken& cancel) {
        return TimeDomainMetrics::compute(recording, traces, montage, filter, source, start, duration,
                                          cancel);
    };
    engines.stream = [](const EDFHeader& header, const std::vector<std::int64_t>& channels, double start,
                        double duration, const std::optional<MontagePreset>& montage, std::int64_t budget,
                        const Recording& recording, const std::filesystem::path& file,
                        const std::set<std::int64_t>& selected, const FilterSettings& filter,
                        const CancellationToken& cancel) {
        return AnalysisStreaming::streamTimeDomain(header, channels, start, duration, montage, budget,
                                                   recording, file, selected, filter, cancel);
    };
    engines.exportCSV = [](const Recording& recording, const TimeDomainAnalysis& analysis) {
        return ResearchExportEngine::exportTimeDomainCSV(recording, analysis);
    };
    engines.exportJSON = [](const Recording& recording, const TimeDomainAnalysis& analysis,
                            const AnalysisProvenance& provenance) {
        return ResearchExportEngine::exportTimeDomainJSON(recording, analysis, provenance);
    };
    engines.exportPNG = [](const Recording& recording, const TimeDomainAnalysis& analysis) {
        return ResearchExportEngine::exportTimeDomainPNG(recording, analysis);
    };
    engines.exportAllResults = [](const Recording& recording, const TimeDomainAnalysis& analysis,
                                  const AnalysisProvenance& provenance) {
        return ResearchExportEngine::exportTimeDomainBundle(recording, analysis, provenance);
    };
    return engines;
}

namespace {

std::vector<std::string> withRangeMessage(const std::optional<std::string>& message,
                                          const std::vector<std::string>& warnings) {
    // The window's message comes before the loader's or stream's warnings: message a with warnings
    // b and c gives a, b, c. The analysis's own warnings are left out, because they travel inside
    // the result and would otherwise appear twice.
    std::vector<std::string> out;
    if (message) out.push_back(*message);
    out.insert(out.end(), warnings.begin(), warnings.end());
    return out;
}

}  // namespace

// Tries the whole window in memory first and streams only when that attempt ends in a resource
// limit on Raw data. Both paths return the analysis, the recipe and the collected warnings; every
// other error goes straight to the caller.
CompletedCompute<TimeDomainAnalysis> computeTimeDomain(const TimeDomainComputeInputs& in,
                                                       const TimeDomainPageEngines& engines,
                                                       const CancellationToken& cancel) {
    // The absence of a run is what means Raw here; recompute sets preprocessingRun for every other
    // source.
    const bool raw = !in.preprocessingRun;
    const PreprocessingRun* run = in.preprocessingRun ? &*in.preprocessingRun : nullptr;
    const auto& montage = in.recording.montagePreset;
    // Keeps the first error so that it can still be reported if streaming turns out to be
    // impossible.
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
        // The list read for Raw may be wider than the selection, since it is worked out from the
        // montage. With 0 and 1 selected and 0, 1 and 5 read, trace 5 is dropped here, after the
        // loader has finished with it.
        std::vector<SignalTrace> kept;
        for (auto& trace : loaded.traces)
            if (in.selectedChannelIndexes.contains(trace.channelIndex)) kept.push_back(std::move(trace));
        // If no trace carries a selected index, all loaded traces are analysed. Nothing has been
        // moved out of loaded.traces in that case, so taking the whole vector is still valid.
        if (kept.empty()) kept = std::move(loaded.traces);
        // The filter settings and data source are those the loader reports back, not the requested
        // ones, so the analysis describes the signal it was really given. The recipe below records
        // the same effective settings.
        TimeDomainAnalysis analysis =
            engines.compute(in.recording, kept, montage, loaded.effectiveFilterSettings, loaded.dataSource,
                            in.start, in.duration, cancel);
        cancel.throwIfCancelled();
        return {std::move(analysis),
                {kCompletedAnalysisRecipeSchemaVersion, in.recording, in.preprocessingRun,
                 loaded.effectiveFilterSettings},
                withRangeMessage(in.rangeMessage, loaded.warnings)};
    } catch (const ScientificSignalError& e) {
        // A saved run is never streamed, so its resource limit is rethrown like any other code.
        // The try block spans the compute as well as the load, so a resource limit raised by
        // either leads to the chunked path.
        if (e.code() != ScientificSignalError::Code::resourceLimit || !raw) throw;
        tooLarge = std::current_exception();
    }
    // Raw too large to hold: the same window again, chunk by chunk, inside one recorded segment.
    cancel.throwIfCancelled();
    // Checked before any chunk is read: a start of 100 and a duration of 60 must lie in one
    // continuous range from 100 to 160.
    in.header.requireContinuousRange(in.start, in.start + in.duration);
    auto streamed = engines.stream(in.header, in.readChannelIndexes, in.start, in.duration, montage,
                                   kAnalysisStreamingBudgetBytes, in.recording, in.file,
                                   in.selectedChannelIndexes, in.filterSettings, cancel);
    // An empty result means the stream could not take this request, so the caller gets the
    // original resource-limit error instead of a missing analysis.
    if (!streamed) std::rethrow_exception(tooLarge);
    cancel.throwIfCancelled();
    return {std::move(streamed->analysis),
            {kCompletedAnalysisRecipeSchemaVersion, in.recording, std::nullopt, FilterSettings::defaults},
            withRangeMessage(in.rangeMessage, streamed->warnings)};
}

// The constructor is private, so std::make_shared cannot reach it and new is used. The page has to
// be owned by a shared_ptr, because recompute and startExport call weak_from_this.
std::shared_ptr<TimeDomainMetricsPage> TimeDomainMetricsPage::make(AnalysisLaunchContext context,
                                                                   std::optional<AnalysisRunRecord> savedRun,
                                                                   AnalysisPageContext host,
                                                                   TimeDomainPageEngines engines) {
    return std::shared_ptr<TimeDomainMetricsPage>(new TimeDomainMetricsPage(
        std::move(context), std::move(savedRun), std::move(host), std::move(engines)));
}

// Sets the controls from the launch context, then lets a saved result override the window. The
// engines go into a shared constant object, so background work can hold them without holding the
// page.
TimeDomainMetricsPage::TimeDomainMetricsPage(AnalysisLaunchContext context,
                                             std::optional<AnalysisRunRecord> savedRun,
                                             AnalysisPageContext host, TimeDomainPageEngines engines)
    : context_(std::move(context)),
      savedRun_(std::move(savedRun)),
      host_(std::move(host)),
      engines_(std::make_shared<const TimeDomainPageEngines>(std::move(engines))) {
    context_.openViewerAt = nullptr;  // this page never moves the viewer
    // Channels named by the launch win; only an empty list falls back to the recording's own
    // selection.
    const auto& initial = context_.initialChannelIndexes.empty()
                              ? selectedAnalyzableChannelIndexes(context_.recording)
                              : context_.initialChannelIndexes;
    controls_.selectedChannelIndexes = {initial.begin(), initial.end()};
    controls_.selectedDataSourceID = context_.initialDataSourceID;
    controls_.windowPreset = initialWindowPreset(context_);
    controls_.customStart = context_.visibleStart;
    controls_.customDuration = context_.visibleDuration;
    // Only a snapshot that holds a time-domain result is restored. Its window becomes a custom
    // one, so a result saved at 30 s for 10 s reopens with exactly those values whatever the
    // viewer shows.
    if (savedRun_ && savedRun_->completedSnapshot) {
        if (const auto* result = std::get_if<TimeDomainAnalysis>(&savedRun_->completedSnapshot->result)) {
            controls_.windowPreset = AnalysisWindowPreset::custom;
            controls_.customStart = result->parameters.startTime;
            controls_.customDuration = result->parameters.duration;
            // The run's warnings are those that came with the result, then the result's own.
            std::vector<std::string> came = savedRun_->warnings;
            const auto& own = result->warnings;
            // makeRunRecord stores the compute's warnings followed by the result's own, and this
            // takes the second part off again, or notices would list it twice. Saved a, b, c with
            // own b, c leaves a. The size test keeps the iterator from going before the beginning;
            // an empty own list removes nothing.
            if (came.size() >= own.size() && std::equal(own.begin(), own.end(), came.end() - own.size()))
                came.resize(came.size() - own.size());
            cycle_.restore(*result, savedRun_->completedRecipe, std::move(came));
        }
    }
}

TimeDomainMetricsPage::~TimeDomainMetricsPage() {
    // Calls the cycle directly rather than this class's disappear, so the host gets no change
    // callback from a page that is being destroyed.
    cycle_.disappear();
}

Timestamp TimeDomainMetricsPage::now() const {
    return AnalysisComputeCycle<TimeDomainAnalysis>::now(host_);
}

void TimeDomainMetricsPage::changed() const {
    // The host may leave the callback unset, and calling an empty std::function would throw.
    if (host_.onChange) host_.onChange();
}

// ---- controls ----

void TimeDomainMetricsPage::controlsChanged() {
    recompute();
}

void TimeDomainMetricsPage::setSelectedChannels(std::set<std::int64_t> channels) {
    // An unchanged selection returns early, so it does not start a compute. Toggling, selecting
    // all and clearing all pass through here; clearing leads recompute to refuse with the
    // no-channel sentence.
    if (channels == controls_.selectedChannelIndexes) return;
    controls_.selectedChannelIndexes = std::move(channels);
    controlsChanged();
}

void TimeDomainMetricsPage::toggleChannel(std::int64_t index) {
    setSelectedChannels(toggledSelection(controls_.selectedChannelIndexes, index));
}

void TimeDomainMetricsPage::selectAllChannels() {
    // "All" means the calibrated channels that the current data source also provides, not every
    // channel of the recording.
    setSelectedChannels(restrictSelection(calibratedChannelIndexSet(context_.recording), availableChannels(),
                                          context_.recording));
}

void TimeDomainMetricsPage::clearChannels() {
    setSelectedChannels({});
}

void TimeDomainMetricsPage::setDataSourceID(std::string id) {
    if (id == controls_.selectedDataSourceID) return;
    // The id has to be stored before availableChannels is called below, because that method looks
    // up the outputs of the currently selected source.
    controls_.selectedDataSourceID = std::move(id);
    // The chooser keeps the selection inside what the new source provides; in the wide layout that
    // fitting is part of the source change, which waits for the user's recompute.
    controls_.selectedChannelIndexes =
        restrictSelection(controls_.selectedChannelIndexes, availableChannels(), context_.recording);
    if (host_.usesWorkspacePanels) {
        cycle_.dataSourceChanged();
        changed();
    } else {
        recompute();
    }
}

void TimeDomainMetricsPage::setWindowPreset(AnalysisWindowPreset preset) {
    if (preset == controls_.windowPreset) return;
    controls_.windowPreset = preset;
    controlsChanged();
}

void TimeDomainMetricsPage::setCustomStart(double seconds) {
    // Exact comparison is enough, as it only skips a set that changes nothing.
    if (seconds == controls_.customStart) return;
    controls_.customStart = seconds;
    controlsChanged();
}

void TimeDomainMetricsPage::setCustomDuration(double seconds) {
    if (seconds == controls_.customDuration) return;
    controls_.customDuration = seconds;
    controlsChanged();
}

// ---- the cycle ----

AnalysisWindowRange TimeDomainMetricsPage::analysisRange() const {
    // Resolved afresh from the controls on each call. recompute and subtitle both use it, so the
    // subtitle names the window that the next compute would read, which can differ from that of
    // the result on show.
    return resolveAnalysisRange(context_, controls_.windowPreset, controls_.customStart,
                                controls_.customDuration);
}

void TimeDomainMetricsPage::recompute() {
    // Comes before the checks, so a refused or failed request also passes through the cycle. Every
    // way out of this method ends in changed(), so the host is told of each outcome.
    cycle_.begin();
    if (controls_.selectedChannelIndexes.empty()) {
        cycle_.refuse(std::string(timedomain::kNoChannel));
        return changed();
    }
    const AnalysisWindowRange range = analysisRange();
    if (!range.usable()) {
        // The range's own message explains the problem best; the general empty-window text stands
        // in when it has none.
        cycle_.refuse(range.message.value_or(std::string(texts::emptyWindow)));
        return changed();
    }
    TimeDomainComputeInputs in;
    // Looking up the header, the file or the run can throw. Catching here turns that into a
    // failure recorded by the cycle, instead of an exception leaving a control's setter.
    try {
        const Recording& recording = context_.recording;
        in.recording = recording;
        in.header = host_.model->header(recording);
        in.file = host_.model->recordingFile(recording);
        in.selectedChannelIndexes = controls_.selectedChannelIndexes;
        // The set yields the selected indexes in ascending order without duplicates; the montage
        // then decides which channels must be read for them.
        in.readChannelIndexes = montageReadChannelIndexes(
            std::vector<std::int64_t>(in.selectedChannelIndexes.begin(), in.selectedChannelIndexes.end()),
            recording);
        if (controls_.selectedDataSourceID == "raw") {
            in.dataSource = AnalysisDataSourceSnapshot::raw();
        } else {
            // Any id other than "raw" has to be a run's Uuid. Text that does not parse skips the
            // search and ends in the same missing-run error as a run that is no longer listed.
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
            // Setting the run is also what makes computeTimeDomain read only the selected channels
            // and rules out streaming.
            in.preprocessingRun = *found;
        }
        in.start = range.start;
        in.duration = range.duration;
        in.rangeMessage = range.message;
        in.filterSettings = context_.filterSettings;
    } catch (const std::exception& e) {
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    // The closure owns its inputs and a share of the engines, so the background side touches no
    // page member and later control changes cannot reach a running compute. The cycle gets only a
    // weak pointer, which does not keep a closed page alive.
    cycle_.start(host_, weak_from_this(),
                 [in = std::move(in), engines = engines_](const CancellationToken& cancel) {
                     return computeTimeDomain(in, *engines, cancel);
                 });
    changed();
}

void TimeDomainMetricsPage::cancelCompute() {
    cycle_.cancel();
    changed();
}

void TimeDomainMetricsPage::appear() {
    // Only the first appearance counts; showing the page again neither trims the selection nor
    // recomputes. A page opened on a saved run starts no compute here, so a restored result stays
    // as it was saved.
    if (hasAppeared_) return;
    hasAppeared_ = true;
    controls_.selectedChannelIndexes =
        restrictSelection(controls_.selectedChannelIndexes, availableChannels(), context_.recording);
    if (!savedRun_) recompute();
}

void TimeDomainMetricsPage::disappear() {
    // Read before the cycle is told to stop, because the flag may no longer be set afterwards. The
    // host is notified only if a compute was interrupted.
    const bool wasComputing = cycle_.isComputing;
    cycle_.disappear();
    if (wasComputing) changed();
}

// ---- results ----

std::vector<ExcludedAnalysisWindow> TimeDomainMetricsPage::excludedWindowsOverlapping(double start,
                                                                                      double duration) const {
    // The nevo:: qualifier is needed: inside the class the plain name finds this method, which
    // hides the free function.
    return nevo::excludedWindowsOverlapping(host_.model->excludedWindows(context_.recording.id), start,
                                            duration);
}

std::optional<AnalysisProvenance> TimeDomainMetricsPage::resultProvenance() const {
    if (!cycle_.analysis) return std::nullopt;
    // The excluded windows are looked up for the result's own start and duration, so moving the
    // window controls afterwards does not change its provenance. The list itself is read from the
    // model at the time of the call.
    const auto& p = cycle_.analysis->parameters;
    return provenance::forTimeDomain(context_.recording, *cycle_.analysis, nullptr,
                                     excludedWindowsOverlapping(p.startTime, p.duration));
}

// Builds the whole record from the result and the cycle, not from the window or channel controls,
// so a selection changed since the compute does not leak into it. Each call makes a new random id,
// so saving twice gives two distinct records.
AnalysisRunRecord TimeDomainMetricsPage::makeRunRecord(const TimeDomainAnalysis& result) const {
    const Recording& recording = context_.recording;
    AnalysisRunRecord run;
    run.id = Uuid::random();
    run.recordingId = recording.id;
    run.recordingDisplayLabel = analysisTitle(recording);
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.analysisModule = ResearchAnalysisKind::timeDomain;
    run.title = std::string(timedomain::kTitle);
    run.summary = timeDomainRunSummary(result);
    run.savedAt = now();
    run.provenance = provenance::forTimeDomain(
        recording, result, nullptr,
        excludedWindowsOverlapping(result.parameters.startTime, result.parameters.duration));
    run.warnings = cycle_.completedWarnings;
    // The order is relied on when the run is reopened: the constructor removes the result's own
    // warnings from the end of this list. Putting them first would stop that match and show them
    // twice.
    run.warnings.insert(run.warnings.end(), result.warnings.begin(), result.warnings.end());
    run.completedSnapshot = CompletedAnalysisSnapshot{result};
    run.snapshotSchemaVersion = kCompletedSnapshotSchemaVersion;
    run.completedRecipe = cycle_.completedRecipe;
    return run;
}

void TimeDomainMetricsPage::saveCompletedRun() {
    if (!cycle_.analysis) return;
    cycle_.saveRun(*host_.model, makeRunRecord(*cycle_.analysis));
    changed();
}

void TimeDomainMetricsPage::startExport(timedomain::TimeDomainExportKind kind) {
    using timedomain::TimeDomainExportKind;
    // Everything below dereferences cycle_.analysis, so canExport must be true only while a result
    // is held.
    if (!canExport()) return;
    const auto& texts = timedomain::exportKindTexts(kind);
    // Built here, before the work is handed over, because it reads the model and the page. CSV and
    // PNG do not carry one and leave it empty.
    const std::optional<AnalysisProvenance> provenance =
        texts.carriesProvenance ? resultProvenance() : std::optional<AnalysisProvenance>();
    // The recording and result are captured by value, so a recompute or a closed page cannot alter
    // what is being written. The JSON and all-results branches dereference the provenance, which
    // relies on carriesProvenance being true for both.
    auto generate = [kind, engines = engines_, recording = context_.recording, result = *cycle_.analysis,
                     provenance](const CancellationToken&) {
        switch (kind) {
            case TimeDomainExportKind::csv:
                return engines->exportCSV(recording, result);
            case TimeDomainExportKind::json:
                return engines->exportJSON(recording, result, *provenance);
            case TimeDomainExportKind::png:
                return engines->exportPNG(recording, result);
            case TimeDomainExportKind::allResults:
                // Leaves the switch for the return below it, which gives the lambda a return on
                // every path.
                break;
        }
        return engines->exportAllResults(recording, result, *provenance);
    };
    cycle_.startExport(
        host_, weak_from_this(), std::move(generate),
        {std::string(texts.exportType), provenance ? std::optional(provenance->id) : std::nullopt,
         std::string(texts.status), context_.recording.id});
    changed();
}

ResultHandoffLink TimeDomainMetricsPage::handoffLink() const {
    ResultHandoffLink link;
    link.recording = context_.recording;
    link.completedRecipe = cycle_.completedRecipe;
    // Without a result the start and end keep their defaults. With one, the end is derived: a
    // start of 30 and a duration of 10 give 40.
    if (cycle_.analysis) {
        link.startSeconds = cycle_.analysis->parameters.startTime;
        link.endSeconds = link.startSeconds + cycle_.analysis->parameters.duration;
    }
    link.channelIndexes = {controls_.selectedChannelIndexes.begin(), controls_.selectedChannelIndexes.end()};
    // A result marked out of date cannot be handed on until it has been recomputed.
    link.isDisabled = cycle_.isAnalysisDirty;
    return link;
}

// ---- what the frame shows ----

AnalysisWorkspaceStatus TimeDomainMetricsPage::status() const {
    // The order sets the priority: a running compute hides the out-of-date state, and an
    // out-of-date result is reported as such before it could count as up to date.
    if (cycle_.isComputing)
        return AnalysisWorkspaceStatus::computing(std::string(timedomain::kComputingTitle),
                                                  std::string(timedomain::kComputingPhase));
    if (cycle_.isAnalysisDirty)
        return AnalysisWorkspaceStatus::needsRecompute(std::string(texts::dataSourceChanged));
    return cycle_.analysis ? AnalysisWorkspaceStatus::upToDate() : AnalysisWorkspaceStatus::noResult();
}

AnalysisFrameFlags TimeDomainMetricsPage::frameFlags() const {
    return {cycle_.analysis.has_value(), true, true, false};
}

std::string TimeDomainMetricsPage::subtitle() const {
    return analysisScopeSummary(context_.recording, analysisRange(),
                                static_cast<std::int64_t>(controls_.selectedChannelIndexes.size()));
}

std::vector<PageNotice> TimeDomainMetricsPage::notices() const {
    // Earlier notices are withheld while computing, since they belong to the previous result.
    // Afterwards the cycle's warnings come first and the result's own follow, the same order as in
    // a saved record.
    if (cycle_.isComputing) return {};
    std::vector<PageNotice> notices;
    auto add = [&](const std::string& text) {
        notices.push_back({text, std::string(timeDomainNoticeIdentifier(text))});
    };
    for (const auto& warning : cycle_.inlineWarnings) add(warning);
    if (cycle_.analysis)
        for (const auto& warning : cycle_.analysis->warnings) add(warning);
    return notices;
}

StatusLineContent TimeDomainMetricsPage::statusLine() const {
    return statusLineContent({cycle_.actionStatus.value_or(std::string())}, cycle_.exportArtifact, true);
}

std::string TimeDomainMetricsPage::analyzedChannelsText() const {
    std::vector<std::string> labels;
    // A result's labels take precedence, so the text names what was analysed and not what is
    // ticked now. Only without them is the current selection looked up.
    if (cycle_.analysis && !cycle_.analysis->parameters.selectedChannelLabels.empty()) {
        labels = cycle_.analysis->parameters.selectedChannelLabels;
    } else {
        for (const auto index : controls_.selectedChannelIndexes) {
            const auto& channels = context_.recording.channels;
            // Matches the channel's own index field, not its position in the vector. A selected
            // index that the recording does not contain is left out of the text.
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

std::optional<std::set<std::int64_t>> TimeDomainMetricsPage::availableChannels() const {
    // Worked out on each call from the current source and the model's run list, so it needs no
    // refresh when either changes. The chooser and every trimming of the selection use this one
    // answer.
    return preprocessingRunOutputChannels(controls_.selectedDataSourceID, context_.recording.id,
                                          host_.model->preprocessingRuns());
}

ChannelChooser TimeDomainMetricsPage::channelChooser() const {
    // The namespace qualifier reaches the free function, which this method's name would otherwise
    // hide; dataSourceControl below needs it for the same reason.
    return analysispages::channelChooser(context_.recording, availableChannels());
}

DataSourceControl TimeDomainMetricsPage::dataSourceControl() const {
    return analysispages::dataSourceControl(context_.recording, host_.model->preprocessingRuns(),
                                            controls_.selectedDataSourceID);
}

}  // namespace nevo::analysispages
