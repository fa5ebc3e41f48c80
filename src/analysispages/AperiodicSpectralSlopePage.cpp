/*
 * Runs the spectral slope page from controls to exported result. A recompute copies the controls
 * into one input struct, and computeAperiodic turns that struct into a spectrum and then a fit,
 * working only on its arguments and not on the page. The spectrum comes either from a loaded
 * window or from the streamed file, and both routes end in the same fit step. The page class
 * supplies the slope-specific parts, such as run description, provenance and export kinds, to the
 * shared module page it derives from. The engines sit behind a shared pointer to const, which
 * running computes and export writers hold as well.
 */
#include "analysispages/AperiodicSpectralSlopePage.h"

#include "analysispages/BandPowerTimelineTexts.h"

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

// Fills every slot of the struct, since the compute and the export writers call the slots without
// testing for an empty function. The lambdas capture nothing, so the returned engines can be
// copied and kept for any length of time.
AperiodicSpectralSlopePageEngines AperiodicSpectralSlopePageEngines::standard() {
    AperiodicSpectralSlopePageEngines engines;
    engines.loadWindow = standardWindowLoader();
    engines.spectrum = standardBalancedSpectrum();
    engines.stream = standardBalancedSpectrumStream();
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

CompletedCompute<AperiodicSpectralSlopeAnalysis> computeAperiodic(
    const AperiodicComputeInputs& inputs, const AperiodicSpectralSlopePageEngines& engines,
    const CancellationToken& cancel) {
    const TimeDomainComputeInputs& in = inputs.window;
    const auto& montage = in.recording.montagePreset;
    // Shared by both routes below, so a loaded and a streamed spectrum are fitted with the same
    // range and knee request. It captures by reference and must therefore not outlive this call.
    const auto fit = [&](const PowerSpectrumAnalysis& spectrum, const std::vector<SignalTrace>& traces,
                         const AnalysisDataSourceSnapshot& source) {
        AperiodicSpectralSlopeAnalysis analysis =
            engines.fit(in.recording, spectrum, traces, inputs.usesKneeModel, source, inputs.fitRange.lowerHz,
                        inputs.fitRange.upperHz);
        // The fit engine takes no token, so a cancel that arrives while it runs is noticed only
        // here. Without this check a cancelled compute would still hand back its analysis.
        cancel.throwIfCancelled();
        return analysis;
    };
    return computeLoadedOrStreamed<AperiodicSpectralSlopeAnalysis>(
        in, engines.loadWindow, true,
        [&](SelectedWindow& window) {
            // The filter settings are the ones the loaded window reports as effective, not the
            // requested ones in the inputs, while the streamed route below passes the requested
            // settings. The fit then gets the same traces and data source as the spectrum.
            const PowerSpectrumAnalysis spectrum =
                engines.spectrum(in.recording, window.traces, montage, window.effectiveFilterSettings,
                                 inputs.overlap, window.dataSource, in.start, in.duration, cancel);
            return fit(spectrum, window.traces, window.dataSource);
        },
        // Raw too large to hold: the spectrum streamed over the stored file (the stream itself
        // refuses a range across a recording gap).
        [&]() -> std::optional<StreamedAnalysis<AperiodicSpectralSlopeAnalysis>> {
            auto streamed =
                engines.stream(in.recording, in.file, in.header, in.readChannelIndexes,
                               in.selectedChannelIndexes, in.start, in.duration, montage, in.filterSettings,
                               inputs.overlap, kAnalysisStreamingBudgetBytes, cancel);
            // An empty stream result is passed on as empty, before anything is dereferenced or
            // fitted.
            if (!streamed) return std::nullopt;
            // The source is named as raw outright because this route serves only raw data. Members
            // of a braced list are evaluated in order, so the fit has finished reading the
            // streamed result before its warnings are moved out.
            return StreamedAnalysis<AperiodicSpectralSlopeAnalysis>{
                fit(streamed->analysis, streamed->traces, AnalysisDataSourceSnapshot::raw()),
                std::move(streamed->warnings)};
        },
        cancel);
}

// The constructor is private, which std::make_shared cannot reach, so the object is created with
// new and handed to the shared pointer at once.
std::shared_ptr<AperiodicSpectralSlopePage> AperiodicSpectralSlopePage::make(
    AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
    AperiodicSpectralSlopePageEngines engines) {
    return std::shared_ptr<AperiodicSpectralSlopePage>(new AperiodicSpectralSlopePage(
        std::move(context), std::move(savedRun), std::move(host), std::move(engines)));
}

// Starts from the default controls (1 to 45 Hz, fifty overlap) and overwrites them only when the
// base yields a saved result. The saved overlap is stored as a label, so it is parsed back, and a
// label that does not parse falls back to fifty.
AperiodicSpectralSlopePage::AperiodicSpectralSlopePage(AnalysisLaunchContext context,
                                                       std::optional<AnalysisRunRecord> savedRun,
                                                       AnalysisPageContext host,
                                                       AperiodicSpectralSlopePageEngines engines)
    : AnalysisModulePage(std::move(context), std::move(savedRun), std::move(host)),
      engines_(std::make_shared<const AperiodicSpectralSlopePageEngines>(std::move(engines))) {
    computesOnEveryAppearance_ = true;
    if (const auto* result = savedResult()) {
        controls_.fitLowerHz = result->parameters.fitRange.lowerHz;
        controls_.fitUpperHz = result->parameters.fitRange.upperHz;
        // The knee request is not restored: the switch opens off.
        controls_.overlap = overlapOptionFromLabel(result->parameters.overlapSummary)
                                .value_or(PowerSpectrumOverlapOption::fifty);
        restoreSavedResult(*result);
    }
}

// Announces the change without going through setControl, which the other setters use. Setting the
// value it already has does nothing, so no needless notification goes out.
void AperiodicSpectralSlopePage::setUsesKneeModel(bool on) {
    if (on == controls_.usesKneeModel) return;
    controls_.usesKneeModel = on;
    changed();
}

// ---- the cycle ----

AnalysisWindowRange AperiodicSpectralSlopePage::analysisRange() const {
    // A custom duration of 0 or less is not told apart: it reads as an invalid start or duration.
    if (controls_.windowPreset == AnalysisWindowPreset::custom && !(controls_.customDuration > 0)) {
        // The negated comparison also catches a NaN duration, which a test for "0 or less" would
        // let through. The start is clamped for the message range: a custom start of -5 with
        // duration 0 gives start 0 and the invalid text.
        AnalysisWindowRange range;
        range.start = std::max(controls_.customStart, 0.0);
        range.message = std::string(texts::startOrDurationInvalid);
        return range;
    }
    return AnalysisModulePage::analysisRange();
}

void AperiodicSpectralSlopePage::recompute() {
    // An empty range ends the recompute here, before any inputs are built.
    const auto range = beginRecompute(std::string(aperiodic::kNoChannel));
    if (!range) return;
    AperiodicComputeInputs inputs;
    try {
        // The controls are read once, here, so an edit made after the start does not alter the
        // running compute. Edges typed in reverse are put in order on the way: 45 and 1 become 1
        // to 45 Hz.
        fillWindowInputs(inputs.window, *range);
        inputs.fitRange = normalisedFitRange(controls_.fitLowerHz, controls_.fitUpperHz);
        inputs.usesKneeModel = controls_.usesKneeModel;
        inputs.overlap = controls_.overlap;
    } catch (const std::exception& e) {
        // An exception while the inputs are gathered is recorded in the cycle as a failure and
        // announced, and startCompute is not reached.
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    // The closure owns its inputs and a share of the engines and does not capture the page, so it
    // depends on neither the page's lifetime nor its current controls.
    startCompute([inputs = std::move(inputs), engines = engines_](const CancellationToken& cancel) {
        return computeAperiodic(inputs, *engines, cancel);
    });
}

// ---- results ----

AnalysisRunDescription AperiodicSpectralSlopePage::describeRun(
    const AperiodicSpectralSlopeAnalysis& result) const {
    return {ResearchAnalysisKind::aperiodicSpectralSlope,
            std::string(aperiodic::kTitle),
            aperiodicRunSummary(result),
            {}};
}

AnalysisProvenance AperiodicSpectralSlopePage::provenanceOf(
    const AperiodicSpectralSlopeAnalysis& result, std::vector<ExcludedAnalysisWindow> excluded) const {
    return provenance::forAperiodicSlope(context_.recording, result, nullptr, std::move(excluded));
}

std::vector<aperiodic::AperiodicExportKind> AperiodicSpectralSlopePage::exportKinds() const {
    return {std::begin(aperiodic::kExportKinds), std::end(aperiodic::kExportKinds)};
}

AperiodicSpectralSlopePage::Export AperiodicSpectralSlopePage::exportOf(
    aperiodic::AperiodicExportKind kind) const {
    using aperiodic::AperiodicExportKind;
    const auto& t = aperiodic::exportKindTexts(kind);
    // The descriptive fields are filled by position, so their order must follow the Export struct.
    // The views from the text table are copied into strings, and the writer is set afterwards.
    Export out{{std::string(t.key), std::string(t.buttonTitle), std::string(t.systemImage), {}},
               std::string(t.exportType),
               std::string(texts::savedExport),
               t.carriesProvenance,
               {},
               {}};
    // Captures the kind and a share of the engines instead of the page, so the writer stays usable
    // on its own.
    out.write = [kind, engines = engines_](const Recording& recording,
                                           const AperiodicSpectralSlopeAnalysis& result,
                                           const AnalysisProvenance* provenance, const CancellationToken&) {
        switch (kind) {
            case AperiodicExportKind::csv:
                return engines->exportCSV(recording, result);
            case AperiodicExportKind::json:
                // Provenance is dereferenced without a test here and in the final return. Those
                // are the json and allResults kinds, the two whose text entries set
                // carriesProvenance, so that flag and this switch must change together.
                return engines->exportJSON(recording, result, *provenance);
            case AperiodicExportKind::png:
                return engines->exportPNG(recording, result);
            case AperiodicExportKind::allResults:
                // Leaves the switch for the return below it, so that every path through the
                // function ends in a return.
                break;
        }
        return engines->exportAllResults(recording, result, *provenance);
    };
    return out;
}

// Matches the extern template declaration in the header, which stops other sources from
// instantiating the base's members themselves. Without this line those members would be missing at
// link time.
template class AnalysisModulePage<AperiodicSpectralSlopePage, AperiodicControls,
                                  AperiodicSpectralSlopeAnalysis, aperiodic::AperiodicExportKind>;

}  // namespace nevo::analysispages
