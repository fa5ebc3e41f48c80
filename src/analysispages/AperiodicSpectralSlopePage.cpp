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

AperiodicSpectralSlopePageEngines AperiodicSpectralSlopePageEngines::standard() {
    AperiodicSpectralSlopePageEngines engines;
    engines.loadWindow = [](const Recording& recording, const std::filesystem::path& file,
                            const EDFHeader& header, const std::vector<std::int64_t>& channels, double start,
                            double duration, const std::optional<MontagePreset>& montage,
                            const FilterSettings& filter, const AnalysisDataSourceSnapshot& source,
                            const PreprocessingRun* run, const CancellationToken& cancel) {
        return AnalysisSignalLoader::loadWindow(recording, file, header, channels, start, duration, montage,
                                                filter, source, run, cancel);
    };
    engines.spectrum = [](const Recording& recording, const std::vector<SignalTrace>& traces,
                          const std::optional<MontagePreset>& montage, const FilterSettings& filter,
                          PowerSpectrumOverlapOption overlap, const AnalysisDataSourceSnapshot& source,
                          double start, double duration, const CancellationToken& cancel) {
        return PowerSpectrumRunner::compute(recording, traces, montage, filter, PowerSpectrumAlgorithm::welch,
                                            overlap, PowerSpectrumSegmentStrategy::balanced, source, start,
                                            duration, {}, cancel);
    };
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

std::vector<std::string> withRangeMessage(const std::optional<std::string>& message,
                                          const std::vector<std::string>& warnings) {
    std::vector<std::string> out;
    if (message) out.push_back(*message);
    out.insert(out.end(), warnings.begin(), warnings.end());
    return out;
}

}  // namespace

CompletedCompute<AperiodicSpectralSlopeAnalysis> computeAperiodic(
    const AperiodicComputeInputs& inputs, const AperiodicSpectralSlopePageEngines& engines,
    const CancellationToken& cancel) {
    const TimeDomainComputeInputs& in = inputs.window;
    const bool raw = !in.preprocessingRun;
    const PreprocessingRun* run = in.preprocessingRun ? &*in.preprocessingRun : nullptr;
    const auto& montage = in.recording.montagePreset;
    std::exception_ptr tooLarge;
    try {
        const std::vector<std::int64_t> channels =
            raw ? in.readChannelIndexes
                : std::vector<std::int64_t>(in.selectedChannelIndexes.begin(),
                                            in.selectedChannelIndexes.end());
        auto loaded = engines.loadWindow(in.recording, in.file, in.header, channels, in.start, in.duration,
                                         montage, in.filterSettings, in.dataSource, run, cancel);
        cancel.throwIfCancelled();
        std::vector<SignalTrace> kept;
        for (auto& trace : loaded.traces)
            if (in.selectedChannelIndexes.contains(trace.channelIndex)) kept.push_back(std::move(trace));
        if (kept.empty()) kept = std::move(loaded.traces);
        const PowerSpectrumAnalysis spectrum =
            engines.spectrum(in.recording, kept, montage, loaded.effectiveFilterSettings, inputs.overlap,
                             loaded.dataSource, in.start, in.duration, cancel);
        AperiodicSpectralSlopeAnalysis analysis =
            engines.fit(in.recording, spectrum, kept, inputs.usesKneeModel, loaded.dataSource,
                        inputs.fitRange.lowerHz, inputs.fitRange.upperHz);
        cancel.throwIfCancelled();
        return {std::move(analysis),
                {kCompletedAnalysisRecipeSchemaVersion, in.recording, in.preprocessingRun,
                 loaded.effectiveFilterSettings},
                withRangeMessage(in.rangeMessage, loaded.warnings)};
    } catch (const ScientificSignalError& e) {
        if (e.code() != ScientificSignalError::Code::resourceLimit || !raw) throw;
        tooLarge = std::current_exception();
    }
    // Raw too large to hold: the spectrum streamed over the stored file (the stream itself refuses
    // a range across a recording gap).
    cancel.throwIfCancelled();
    auto streamed = engines.stream(in.recording, in.file, in.header, in.readChannelIndexes,
                                   in.selectedChannelIndexes, in.start, in.duration, montage,
                                   in.filterSettings, inputs.overlap, kAnalysisStreamingBudgetBytes, cancel);
    if (!streamed) std::rethrow_exception(tooLarge);
    AperiodicSpectralSlopeAnalysis analysis =
        engines.fit(in.recording, streamed->analysis, streamed->traces, inputs.usesKneeModel,
                    AnalysisDataSourceSnapshot::raw(), inputs.fitRange.lowerHz, inputs.fitRange.upperHz);
    cancel.throwIfCancelled();
    return {std::move(analysis),
            {kCompletedAnalysisRecipeSchemaVersion, in.recording, std::nullopt, FilterSettings::defaults},
            withRangeMessage(in.rangeMessage, streamed->warnings)};
}

std::shared_ptr<AperiodicSpectralSlopePage> AperiodicSpectralSlopePage::make(
    AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
    AperiodicSpectralSlopePageEngines engines) {
    return std::shared_ptr<AperiodicSpectralSlopePage>(new AperiodicSpectralSlopePage(
        std::move(context), std::move(savedRun), std::move(host), std::move(engines)));
}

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

void AperiodicSpectralSlopePage::setUsesKneeModel(bool on) {
    if (on == controls_.usesKneeModel) return;
    controls_.usesKneeModel = on;
    changed();
}

// ---- the cycle ----

AnalysisWindowRange AperiodicSpectralSlopePage::analysisRange() const {
    // A custom duration of 0 or less is not told apart: it reads as an invalid start or duration.
    if (controls_.windowPreset == AnalysisWindowPreset::custom && !(controls_.customDuration > 0)) {
        AnalysisWindowRange range;
        range.start = std::max(controls_.customStart, 0.0);
        range.message = std::string(texts::startOrDurationInvalid);
        return range;
    }
    return AnalysisModulePage::analysisRange();
}

void AperiodicSpectralSlopePage::recompute() {
    const auto range = beginRecompute(std::string(aperiodic::kNoChannel));
    if (!range) return;
    AperiodicComputeInputs inputs;
    try {
        fillWindowInputs(inputs.window, *range);
        inputs.fitRange = normalisedFitRange(controls_.fitLowerHz, controls_.fitUpperHz);
        inputs.usesKneeModel = controls_.usesKneeModel;
        inputs.overlap = controls_.overlap;
    } catch (const std::exception& e) {
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    startCompute([inputs = std::move(inputs), engines = engines_](const CancellationToken& cancel) {
        return computeAperiodic(inputs, *engines, cancel);
    });
}

// ---- results ----

std::optional<AnalysisProvenance> AperiodicSpectralSlopePage::resultProvenance() const {
    if (!cycle_.analysis) return std::nullopt;
    const auto& p = cycle_.analysis->parameters;
    return provenance::forAperiodicSlope(context_.recording, *cycle_.analysis, nullptr,
                                         excludedWindowsOverlapping(p.startTime, p.duration));
}

AnalysisRunRecord AperiodicSpectralSlopePage::makeRunRecord(
    const AperiodicSpectralSlopeAnalysis& result) const {
    AnalysisRunRecord run = newRunRecord(result);
    run.analysisModule = ResearchAnalysisKind::aperiodicSpectralSlope;
    run.title = std::string(aperiodic::kTitle);
    run.summary = aperiodicRunSummary(result);
    run.provenance = provenance::forAperiodicSlope(
        context_.recording, result, nullptr,
        excludedWindowsOverlapping(result.parameters.startTime, result.parameters.duration));
    return run;
}

void AperiodicSpectralSlopePage::startExport(aperiodic::AperiodicExportKind kind) {
    using aperiodic::AperiodicExportKind;
    if (!canExport()) return;
    const auto& texts = aperiodic::exportKindTexts(kind);
    const std::optional<AnalysisProvenance> provenance =
        texts.carriesProvenance ? resultProvenance() : std::optional<AnalysisProvenance>();
    auto generate = [kind, engines = engines_, recording = context_.recording, result = *cycle_.analysis,
                     provenance](const CancellationToken&) {
        switch (kind) {
            case AperiodicExportKind::csv:
                return engines->exportCSV(recording, result);
            case AperiodicExportKind::json:
                return engines->exportJSON(recording, result, *provenance);
            case AperiodicExportKind::png:
                return engines->exportPNG(recording, result);
            case AperiodicExportKind::allResults:
                break;
        }
        return engines->exportAllResults(recording, result, *provenance);
    };
    startExportWith(std::move(generate), texts.exportType, provenance,
                    nevo::analysispages::texts::savedExport);
}

}  // namespace nevo::analysispages
