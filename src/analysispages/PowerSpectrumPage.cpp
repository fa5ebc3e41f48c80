/*
 * Drives the power spectrum page from its controls to a finished analysis and on to cards, figures
 * and exported files. A change that affects the numbers goes through recompute(), which copies the
 * controls into an input record and hands it to a cancellable compute; a change of presentation
 * only calls changed(). The finished analysis sits in cycle_, and the cards, topography, exports
 * and run description all read it from there. Computing and file writing go through a set of
 * replaceable callables, held by shared pointer so that work already started keeps them alive.
 */
#include "analysispages/PowerSpectrumPage.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "analysis/AnalysisDataSources.h"
#include "analysis/PowerSpectrumRunner.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "electrodes/ScalpTopographyViews.h"
#include "export/engine/PowerSpectrumExports.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/handoff/AnalysisProvenanceBuilders.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo::analysispages {

// The lambdas assigned here capture nothing, so they carry no page state: whatever an engine needs
// must come through its parameters.
PowerSpectrumPageEngines PowerSpectrumPageEngines::standard() {
    PowerSpectrumPageEngines engines;
    engines.loadWindow = standardWindowLoader();
    engines.compute = [](const Recording& recording, const std::vector<SignalTrace>& traces,
                         const std::optional<MontagePreset>& montage, const FilterSettings& filter,
                         PowerSpectrumAlgorithm algorithm, PowerSpectrumOverlapOption overlap,
                         PowerSpectrumSegmentStrategy strategy, const AnalysisDataSourceSnapshot& source,
                         double start, double duration, const CancellationToken& cancel) {
        return PowerSpectrumRunner::compute(recording, traces, montage, filter, algorithm, overlap, strategy,
                                            source, start, duration, {}, cancel);
    };
    engines.stream = [](const Recording& recording, const std::filesystem::path& file,
                        const EDFHeader& header, const std::vector<std::int64_t>& channels,
                        const std::set<std::int64_t>& analysed, double start, double duration,
                        const std::optional<MontagePreset>& montage, const FilterSettings& filter,
                        PowerSpectrumOverlapOption overlap, PowerSpectrumSegmentStrategy strategy,
                        std::int64_t budget, const CancellationToken& cancel) {
        return PowerSpectrumStreaming::compute(recording, file, header, channels, analysed, start, duration,
                                               montage, filter, overlap, strategy, budget, cancel);
    };
    engines.exportCSV = [](const Recording& recording, const PowerSpectrumAnalysis& analysis) {
        return ResearchExportEngine::exportPowerSpectrumCSV(recording, analysis);
    };
    engines.exportJSON = [](const Recording& recording, const PowerSpectrumAnalysis& analysis,
                            const AnalysisProvenance& provenance) {
        return ResearchExportEngine::exportPowerSpectrumJSON(recording, analysis, provenance);
    };
    engines.exportPNG = [](const Recording& recording, const PowerSpectrumAnalysis& analysis) {
        return ResearchExportEngine::exportPowerSpectrumPlotPNG(recording, analysis);
    };
    // Takes the figure texts and the time range from the request, so the writer never looks at the
    // page's controls. The recording parameter is unnamed because none of the four formats uses
    // it.
    engines.writeTopography = [](const Recording&, const PowerSpectrumAnalysis& analysis,
                                 const PowerSpectrumTopography& topography, const TopographyRequest& request,
                                 const std::filesystem::path& target) {
        // The two text formats write and return inside the switch. PNG and PDF break out of it to
        // share the figure drawn below, which is why the final test only has to tell PNG from PDF.
        switch (request.format) {
            case psd::TopographyExport::svg:
                files::writeAtomically(
                    target, PowerSpectrumTopography::svgText(topography, request.title, request.subtitle));
                return;
            case psd::TopographyExport::csv:
                // The CSV is built from the analysis and its anonymized recording id plus the
                // requested range; the topography, title and subtitle play no part in it.
                files::writeAtomically(
                    target, PowerSpectrumTopography::csvText(analysis, analysis.anonymizedRecordingId,
                                                             request.rangeStart, request.rangeDuration));
                return;
            case psd::TopographyExport::png:
            case psd::TopographyExport::pdf:
                break;
        }
        const PowerSpectrumTopographyExportFigure figure{topography, request.title, request.subtitle};
        figure.write(target, request.format == psd::TopographyExport::png ? figures::FigureFormat::png
                                                                          : figures::FigureFormat::pdf);
    };
    return engines;
}

// Chooses between computing from a loaded window and streaming from the file, through
// computeLoadedOrStreamed. Both callbacks capture by reference, including the montage inside `in`,
// so they must finish before this function returns and must not be stored.
CompletedCompute<PowerSpectrumAnalysis> computePowerSpectrum(const PowerSpectrumComputeInputs& in,
                                                             const PowerSpectrumPageEngines& engines,
                                                             const CancellationToken& cancel) {
    const auto& montage = in.recording.montagePreset;
    // The condition holds for Welch alone. The stream engine has no algorithm parameter, so a
    // request for another algorithm could not be expressed on that path.
    return computeLoadedOrStreamed<PowerSpectrumAnalysis>(
        in, engines.loadWindow, in.algorithm == PowerSpectrumAlgorithm::welch,
        [&](SelectedWindow& window) {
            // Uses the filter settings and data source that the loaded window reports, not
            // in.filterSettings: the traces have to be described by what was actually applied to
            // them.
            return engines.compute(in.recording, window.traces, montage, window.effectiveFilterSettings,
                                   in.algorithm, in.overlap, in.segmentStrategy, window.dataSource, in.start,
                                   in.duration, cancel);
        },
        // A Welch spectrum of Raw too large to hold: the same window, chunk by chunk.
        [&]() -> std::optional<StreamedAnalysis<PowerSpectrumAnalysis>> {
            // Here no window has been loaded, so the engine gets the file, the header and the
            // requested filter settings. The channels to read and the channels to analyse are
            // passed separately, and the budget limits the streaming work.
            auto streamed =
                engines.stream(in.recording, in.file, in.header, in.readChannelIndexes,
                               in.selectedChannelIndexes, in.start, in.duration, montage, in.filterSettings,
                               in.overlap, in.segmentStrategy, kAnalysisStreamingBudgetBytes, cancel);
            // An empty result is passed on as empty, not turned into an error, so the caller can
            // tell "not streamed" from a failure, which arrives as an exception.
            if (!streamed) return std::nullopt;
            return StreamedAnalysis<PowerSpectrumAnalysis>{std::move(streamed->analysis),
                                                           std::move(streamed->warnings)};
        },
        cancel);
}

// ---- the page ----

std::shared_ptr<PowerSpectrumPage> PowerSpectrumPage::make(AnalysisLaunchContext context,
                                                           PowerSpectrumSubanalysis view, bool hasViewPicker,
                                                           std::optional<AnalysisRunRecord> savedRun,
                                                           AnalysisPageContext host,
                                                           PowerSpectrumPageEngines engines) {
    return std::shared_ptr<PowerSpectrumPage>(new PowerSpectrumPage(
        std::move(context), view, hasViewPicker, std::move(savedRun), std::move(host), std::move(engines)));
}

// Sets up a new page, or one reopened from a saved run. The view is the one passed in, even for a
// saved run; the other controls below are taken from the saved result so that they match the
// numbers on display. Without a saved result the constructor stops early and those controls keep
// their defaults.
PowerSpectrumPage::PowerSpectrumPage(AnalysisLaunchContext context, PowerSpectrumSubanalysis view,
                                     bool hasViewPicker, std::optional<AnalysisRunRecord> savedRun,
                                     AnalysisPageContext host, PowerSpectrumPageEngines engines)
    : AnalysisModulePage(std::move(context), std::move(savedRun), std::move(host)),
      hasViewPicker_(hasViewPicker),
      engines_(std::make_shared<const PowerSpectrumPageEngines>(std::move(engines))) {
    fitsSelectionToSource_ = false;
    exportsOutlivePage_ = true;
    controls_.view = view;
    const auto* result = savedResult();
    if (!result) return;
    const auto& p = result->parameters;
    controls_.algorithm = p.algorithm;
    controls_.segmentStrategy = p.segmentStrategy.value_or(PowerSpectrumSegmentStrategy::balanced);
    controls_.overlap = psd::overlapFromSummary(p.overlapSummary);
    // Relies on savedRun_ being set whenever savedResult() returned a result. Runs without figure
    // settings skip the block and keep the default display mode and scale.
    if (const auto& settings = savedRun_->completedFigureSettings) {
        const auto mode = settings->find("displayMode");
        // Only the raw text of the relative mode changes the control; an absent key or any other
        // text leaves the default in place.
        if (mode != settings->end() && mode->second == toRaw(PowerSpectrumDisplayMode::relative))
            controls_.displayMode = PowerSpectrumDisplayMode::relative;
        const auto scale = settings->find("topographyScale");
        // Only the exact text "shared" selects the shared scale. "perMap", an absent key and
        // unknown text all give false.
        controls_.topographySharedScale = scale != settings->end() && scale->second == "shared";
    }
    restoreSavedResult(*result);
}

// ---- controls ----

void PowerSpectrumPage::setView(PowerSpectrumSubanalysis view) {
    // A page without a view picker ignores the call. Switching needs no recompute, because
    // tableCards() builds every view's cards from the same analysis.
    if (!hasViewPicker_ || view == controls_.view) return;
    controls_.view = view;
    changed();
}

// Absolute and relative values are both read out of the held analysis, so the mode is passed to
// the table and topography builders and the spectrum is not computed again.
void PowerSpectrumPage::setDisplayMode(PowerSpectrumDisplayMode mode) {
    if (mode == controls_.displayMode) return;
    controls_.displayMode = mode;
    changed();
}

// The map is not rebuilt here; topography() passes the new scale to its card the next time it is
// called.
void PowerSpectrumPage::setTopographySharedScale(bool shared) {
    if (shared == controls_.topographySharedScale) return;
    controls_.topographySharedScale = shared;
    changed();
}

// ---- presets ----

const std::vector<AnalysisParameterPreset>& PowerSpectrumPage::presets() const {
    return host_.model->analysisParameterPresets();
}

// Falls back to the first preset when nothing was chosen, so a page with presets has a selection
// from the start. That fallback also reaches applySelectedPreset() and the provenance. The result
// is empty only when there is no choice and no preset.
std::optional<Uuid> PowerSpectrumPage::presetSelection() const {
    if (controls_.selectedPresetID) return controls_.selectedPresetID;
    if (!presets().empty()) return presets().front().id;
    return std::nullopt;
}

const AnalysisParameterPreset* PowerSpectrumPage::selectedParameterPreset() const {
    return chosenPreset(presets(), presetSelection());
}

// Selecting does not apply the preset: the analysis controls stay as they are until
// applySelectedPreset(). An empty id returns to the first-preset fallback.
void PowerSpectrumPage::selectPreset(std::optional<Uuid> id) {
    controls_.selectedPresetID = id;
    changed();
}

// Builds the new controls in a copy, compares them with the current ones, and only then replaces
// them. A preset carries algorithm, overlap, display mode and window; view, segment strategy and
// topography scale keep their present values.
void PowerSpectrumPage::applySelectedPreset() {
    const AnalysisParameterPreset* found = selectedParameterPreset();
    if (!found) return;
    // Working on a copy means that nothing below depends on the pointer staying valid while the
    // page changes.
    const AnalysisParameterPreset preset = *found;
    PowerSpectrumControls next = controls_;
    next.algorithm = preset.algorithm;
    next.overlap = preset.overlap;
    // Display mode and window are stored as text. Text that does not parse is skipped and the
    // current value stays, so one unreadable field does not block the rest of the preset.
    if (const auto mode = enums::parse<PowerSpectrumDisplayMode>(preset.displayMode))
        next.displayMode = *mode;
    if (const auto window = enums::parse<AnalysisWindowPreset>(preset.windowPresetName))
        next.windowPreset = *window;
    // Display mode is left out on purpose of this test, since it only changes presentation. A
    // preset that differs from the controls in display mode alone therefore ends in changed(),
    // while one that also changes the overlap ends in recompute().
    const bool recomputes = next.algorithm != controls_.algorithm || next.overlap != controls_.overlap ||
                            next.windowPreset != controls_.windowPreset;
    // Must come before recompute(), which reads its inputs from controls_.
    controls_ = next;
    cycle_.actionStatus = "Applied preset " + preset.name + ".";
    if (recomputes)
        recompute();
    else
        changed();
}

// Starts from the default Welch preset, so that fields not set below, such as the id and creation
// time, are already filled. Window and display mode are stored as raw texts, the form
// applySelectedPreset() parses back.
void PowerSpectrumPage::saveCurrentPreset() {
    const Timestamp at = now();
    AnalysisParameterPreset preset = AnalysisParameterPreset::defaultWelch50(at);
    preset.name = psd::presetName(controls_.view, controls_.overlap);
    preset.algorithm = controls_.algorithm;
    preset.overlap = controls_.overlap;
    preset.windowPresetName = std::string(toRaw(controls_.windowPreset));
    preset.displayMode = std::string(toRaw(controls_.displayMode));
    preset.updatedAt = preset.createdAt;
    // The new preset becomes the selection only once the model has accepted it; otherwise the
    // selection would name a preset that was not stored.
    if (host_.model->saveParameterPreset(preset)) {
        controls_.selectedPresetID = preset.id;
        cycle_.actionStatus = "Saved preset " + preset.name + ".";
    } else {
        cycle_.actionStatus = std::string(psd::kPresetSaveFailed);
    }
    changed();
}

// ---- the cycle ----

void PowerSpectrumPage::recompute() {
    // The export status and artifact belong to the previous result, so they are dropped before the
    // new compute, even if it turns out that none can start.
    exportStatus_.reset();
    cycle_.exportArtifact.reset();
    const auto range = beginRecompute(std::string(psd::kNoChannel));
    // Without a range there is nothing to compute, and neither the inputs nor the counter are
    // touched.
    if (!range) return;
    PowerSpectrumComputeInputs in;
    try {
        fillWindowInputs(in, *range);
        in.algorithm = controls_.algorithm;
        in.overlap = controls_.overlap;
        in.segmentStrategy = controls_.segmentStrategy;
    } catch (const std::exception& e) {
        // Building the inputs can throw before any background work exists. The message is recorded
        // on the cycle and the page is told, so the failure shows up there instead of leaving
        // recompute().
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    // Counts only computes whose inputs were built; the early returns above do not reach it.
    ++computesStarted_;
    // The task owns its inputs and shares the engines, and it does not capture the page. Controls
    // changed while it runs cannot alter it, and the engines live as long as the task does.
    startCompute([in = std::move(in), engines = engines_](const CancellationToken& cancel) {
        return computePowerSpectrum(in, *engines, cancel);
    });
}

// ---- results ----

AnalysisProvenance PowerSpectrumPage::provenanceOf(const PowerSpectrumAnalysis& result,
                                                   std::vector<ExcludedAnalysisWindow> excluded) const {
    return provenance::forPowerSpectrum(context_.recording, result, selectedParameterPreset(),
                                        std::move(excluded));
}

// The constructor reads "displayMode" and "topographyScale" back from a saved run, so these keys
// and the text "shared" must stay the same in both places or reopened runs lose their settings.
std::map<std::string, std::string> PowerSpectrumPage::figureSettings() const {
    return {{"displayMode", std::string(toRaw(controls_.displayMode))},
            {"view", std::string(toRaw(controls_.view))},
            {"topographyScale", controls_.topographySharedScale ? "shared" : "perMap"}};
}

AnalysisRunDescription PowerSpectrumPage::describeRun(const PowerSpectrumAnalysis& result) const {
    return {ResearchAnalysisKind::powerSpectrum, std::string(toRaw(controls_.view)), psd::runSummary(result),
            figureSettings()};
}

// The kind is ignored because the same conditions apply to every format: no export running, and a
// result with at least one channel.
bool PowerSpectrumPage::canExport(psd::SpectrumExportKind) const {
    return !cycle_.isExporting() && cycle_.analysis && !cycle_.analysis->channelResults.empty();
}

// Topography exports are not among the spectrum export kinds, so their keys are caught here by
// prefix. "topography-svg" loses its first 11 characters and "svg" is looked up as a format; an
// unknown format does nothing and is not handed to the base class, which receives all other keys.
void PowerSpectrumPage::exportResult(std::string_view key) {
    constexpr std::string_view topography = "topography-";
    if (key.starts_with(topography)) {
        if (const auto format = psd::topographyExportFromRaw(key.substr(topography.size())))
            exportTopography(*format);
        return;
    }
    AnalysisModulePage::exportResult(key);
}

std::vector<psd::SpectrumExportKind> PowerSpectrumPage::exportKinds() const {
    return {std::begin(psd::kSpectrumExportKinds), std::end(psd::kSpectrumExportKinds)};
}

// Describes one export for the base class: texts, a flag that is true for JSON alone, and the
// function that writes the file. The texts are copied into strings, so the description does not
// depend on the text table.
PowerSpectrumPage::Export PowerSpectrumPage::exportOf(psd::SpectrumExportKind kind) const {
    using psd::SpectrumExportKind;
    const auto& t = psd::spectrumExportTexts(kind);
    Export out{{std::string(t.kind), std::string(t.buttonTitle), std::string(t.systemImage),
                std::string(t.identifier)},
               std::string(t.buttonTitle),
               std::string(texts::savedExport),
               kind == SpectrumExportKind::json,
               {},
               {}};
    // Captures the kind and the shared engines but not the page, so the writer works only from
    // what it is handed.
    out.write = [kind, engines = engines_](const Recording& recording, const PowerSpectrumAnalysis& result,
                                           const AnalysisProvenance* provenance, const CancellationToken&) {
        switch (kind) {
            case SpectrumExportKind::csv:
                return engines->exportCSV(recording, result);
            case SpectrumExportKind::json:
                // The only branch that dereferences the provenance pointer, so callers must supply
                // one for JSON; CSV and PNG accept null.
                return engines->exportJSON(recording, result, *provenance);
            case SpectrumExportKind::png:
                // PNG leaves the switch for the return after it, which gives the lambda a return
                // value on every path.
                break;
        }
        return engines->exportPNG(recording, result);
    };
    return out;
}

// Clears the artifact as well as setting the status, so the previous file is not shown as the
// outcome of the export now running.
void PowerSpectrumPage::exportStarting(const Export&) {
    exportStatus_ = std::string(psd::kGeneratingExport);
    cycle_.exportArtifact.reset();
}

// Handles both outcomes: an empty `stored` leaves no artifact, and the status replaces the text
// set by exportStarting().
void PowerSpectrumPage::exportEnded(std::optional<ResearchExportArtifact> stored, std::string status) {
    cycle_.exportArtifact = std::move(stored);
    exportStatus_ = std::move(status);
}

// Returns the cached map, refreshed first if needed, which is why the method is not const. The
// reference points at the member, so a later call can change what it refers to.
const std::optional<PowerSpectrumTopography>& PowerSpectrumPage::topography() {
    if (!cycle_.analysis) {
        topography_.reset();
        return topography_;
    }
    // The card is given everything the map depends on here: analysis, recording, display mode and
    // scale. The cached copy is replaced only when update() returns true.
    if (topographyCard_.update(*cycle_.analysis, context_.recording, controls_.displayMode,
                               controls_.topographySharedScale))
        topography_ = topographyCard_.topography();
    return topography_;
}

// Writes the topography file within this call, unlike the spectrum exports, which pass a write
// function to the base class. Every step that can fail sits in one try block, so its message
// becomes the export status, and changed() runs after success and failure alike.
void PowerSpectrumPage::exportTopography(psd::TopographyExport format) {
    if (!cycle_.analysis) return;
    const PowerSpectrumAnalysis& analysis = *cycle_.analysis;
    const std::string title = psd::topographyExportTitle(format);
    try {
        // Fetched through topography() so that the file reflects the current display mode and
        // scale even if the map has not been shown since they changed.
        const auto& built = topography();
        // The title, subtitle and CSV take the result's own window, not the current controls.
        const double start = analysis.parameters.startTime;
        const double duration = analysis.parameters.duration;
        PowerSpectrumPageEngines::TopographyRequest request{
            format, psd::topographyExportFigureTitle(controls_.displayMode),
            psd::topographyExportSubtitle(analysisTitle(context_.recording), start, duration,
                                          built ? built->placed.size() : 0),
            start, duration};
        const std::filesystem::path target =
            ResearchExportEngine::exportFileURL(context_.recording, "scalp-topography", psd::toRaw(format));
        // If no map could be built, an empty one is written, and the subtitle was given zero
        // placed channels to match.
        engines_->writeTopography(context_.recording, analysis, built.value_or(PowerSpectrumTopography{}),
                                  request, target);
        using Cycle = AnalysisComputeCycle<PowerSpectrumAnalysis>;
        const Cycle::ExportRequest record{"Power Spectral Analysis " + title, std::nullopt, "",
                                          context_.recording.id};
        auto stored =
            Cycle::keepDurably(*host_.model, ResearchExportArtifact::make(title, target), record, now());
        // Writing the file is not enough: unless its record is kept too, the export counts as
        // failed and the "Generated" status is never set.
        if (!stored) throw UserFacingError(std::string(texts::exportNotSaved));
        cycle_.exportArtifact = std::move(*stored);
        exportStatus_ = "Generated " + title + ".";
    } catch (const std::exception& e) {
        exportStatus_ = e.what();
    }
    changed();
}

// ---- what the frame shows ----

std::string PowerSpectrumPage::title() const {
    return psd::pageTitle(controls_.view, hasViewPicker_);
}

StatusLineContent PowerSpectrumPage::statusLine() const {
    return statusLineContent(
        {exportStatus_.value_or(std::string()), cycle_.actionStatus.value_or(std::string())},
        cycle_.exportArtifact, true);
}

// The note belongs to the peak frequency view alone and appears only beside a result.
std::optional<std::string> PowerSpectrumPage::tablesFootnote() const {
    if (cycle_.analysis && controls_.view == PowerSpectrumSubanalysis::peakFrequency)
        return std::string(psd::kPeakTablesNote);
    return std::nullopt;
}

// Builds the cards afresh from the held analysis on each call, so a change of view or mode needs
// no cache to be cleared. Without a result the list is empty.
std::vector<PowerSpectrumPage::TableCard> PowerSpectrumPage::tableCards() const {
    std::vector<TableCard> cards;
    if (!cycle_.analysis) return cards;
    const auto& a = *cycle_.analysis;
    const auto mode = controls_.displayMode;
    // Shared by the full spectrum and band power views, so both show an identical band table,
    // caption and notes.
    const auto bandCard = [&] {
        return TableCard{psd::bandPowerCardTitle(mode), psd::bandPowerCardCaption(mode),
                         psd::bandPowerTable(a, mode), psd::bandPowerCardNotes(mode)};
    };
    // Has no default case, so a compiler that checks enum switches can point out a newly added
    // view; without a case, that view would show no cards.
    switch (controls_.view) {
        case PowerSpectrumSubanalysis::fullSpectrum:
            cards.push_back({"Peak Frequency", "per channel", psd::peakFrequencyTable(a), {}});
            cards.push_back(bandCard());
            break;
        case PowerSpectrumSubanalysis::bandPowerBreakdown:
            cards.push_back(bandCard());
            break;
        case PowerSpectrumSubanalysis::peakFrequency:
            cards.push_back({"Peak Frequency Rhythm", "per channel", psd::peakFrequencyTable(a), {}});
            break;
        case PowerSpectrumSubanalysis::bandRatio:
            cards.push_back({"Band Ratios", "per channel", psd::bandRatioTable(a), {}});
            break;
        case PowerSpectrumSubanalysis::scalpTopography:
            // This table comes from the analysis itself and not from the built map, so it does not
            // depend on topography() having been called.
            cards.push_back(
                {"Band power by channel",
                 psd::topographyTableCaption(mode),
                 PowerSpectrumTopography::bandPowerTable(a, mode == PowerSpectrumDisplayMode::relative),
                 {}});
            break;
    }
    return cards;
}

// Explicit instantiation generates the base template's members for this page here, where the
// page's own methods are defined. Its arguments must match the base class the page derives from.
template class AnalysisModulePage<PowerSpectrumPage, PowerSpectrumControls, PowerSpectrumAnalysis,
                                  psd::SpectrumExportKind>;

}  // namespace nevo::analysispages
