#include "analysispages/TimeDomainMetricsPage.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "analysis/AnalysisDataSources.h"
#include "analysis/TimeDomainMetrics.h"
#include "export/engine/TimeDomainExports.h"
#include "export/handoff/AnalysisProvenanceBuilders.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo::analysispages {

TimeDomainMetricsPageEngines TimeDomainMetricsPageEngines::standard() {
    TimeDomainMetricsPageEngines engines;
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
    std::vector<std::string> out;
    if (message) out.push_back(*message);
    out.insert(out.end(), warnings.begin(), warnings.end());
    return out;
}

}  // namespace

CompletedCompute<TimeDomainAnalysis> computeTimeDomain(const TimeDomainComputeInputs& in,
                                                       const TimeDomainMetricsPageEngines& engines,
                                                       const CancellationToken& cancel) {
    const bool raw = !in.preprocessingRun;
    const PreprocessingRun* run = in.preprocessingRun ? &*in.preprocessingRun : nullptr;
    const auto& montage = in.recording.montagePreset;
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
        for (auto& trace : loaded.traces)
            if (in.selectedChannelIndexes.contains(trace.channelIndex)) kept.push_back(std::move(trace));
        if (kept.empty()) kept = std::move(loaded.traces);
        TimeDomainAnalysis analysis =
            engines.compute(in.recording, kept, montage, loaded.effectiveFilterSettings, loaded.dataSource,
                            in.start, in.duration, cancel);
        cancel.throwIfCancelled();
        return {std::move(analysis),
                {kCompletedAnalysisRecipeSchemaVersion, in.recording, in.preprocessingRun,
                 loaded.effectiveFilterSettings},
                withRangeMessage(in.rangeMessage, loaded.warnings)};
    } catch (const ScientificSignalError& e) {
        if (e.code() != ScientificSignalError::Code::resourceLimit || !raw) throw;
        tooLarge = std::current_exception();
    }
    // Raw too large to hold: the same window again, chunk by chunk, inside one recorded segment.
    cancel.throwIfCancelled();
    in.header.requireContinuousRange(in.start, in.start + in.duration);
    auto streamed = engines.stream(in.header, in.readChannelIndexes, in.start, in.duration, montage,
                                   kAnalysisStreamingBudgetBytes, in.recording, in.file,
                                   in.selectedChannelIndexes, in.filterSettings, cancel);
    if (!streamed) std::rethrow_exception(tooLarge);
    cancel.throwIfCancelled();
    return {std::move(streamed->analysis),
            {kCompletedAnalysisRecipeSchemaVersion, in.recording, std::nullopt, FilterSettings::defaults},
            withRangeMessage(in.rangeMessage, streamed->warnings)};
}

std::shared_ptr<TimeDomainMetricsPage> TimeDomainMetricsPage::make(AnalysisLaunchContext context,
                                                                   std::optional<AnalysisRunRecord> savedRun,
                                                                   AnalysisPageContext host,
                                                                   TimeDomainMetricsPageEngines engines) {
    return std::shared_ptr<TimeDomainMetricsPage>(new TimeDomainMetricsPage(
        std::move(context), std::move(savedRun), std::move(host), std::move(engines)));
}

TimeDomainMetricsPage::TimeDomainMetricsPage(AnalysisLaunchContext context,
                                             std::optional<AnalysisRunRecord> savedRun,
                                             AnalysisPageContext host, TimeDomainMetricsPageEngines engines)
    : AnalysisModulePage(std::move(context), std::move(savedRun), std::move(host)),
      engines_(std::make_shared<const TimeDomainMetricsPageEngines>(std::move(engines))) {
    if (const auto* result = savedResult()) restoreSavedResult(*result);
}

void TimeDomainMetricsPage::recompute() {
    const auto range = beginRecompute(std::string(timedomain::kNoChannel));
    if (!range) return;
    TimeDomainComputeInputs in;
    try {
        fillWindowInputs(in, *range);
    } catch (const std::exception& e) {
        cycle_.failBeforeStart(e.what());
        return changed();
    }
    startCompute([in = std::move(in), engines = engines_](const CancellationToken& cancel) {
        return computeTimeDomain(in, *engines, cancel);
    });
}

std::optional<AnalysisProvenance> TimeDomainMetricsPage::resultProvenance() const {
    if (!cycle_.analysis) return std::nullopt;
    const auto& p = cycle_.analysis->parameters;
    return provenance::forTimeDomain(context_.recording, *cycle_.analysis, nullptr,
                                     excludedWindowsOverlapping(p.startTime, p.duration));
}

AnalysisRunRecord TimeDomainMetricsPage::makeRunRecord(const TimeDomainAnalysis& result) const {
    AnalysisRunRecord run = newRunRecord(result);
    run.analysisModule = ResearchAnalysisKind::timeDomain;
    run.title = std::string(timedomain::kTitle);
    run.summary = timeDomainRunSummary(result);
    run.provenance = provenance::forTimeDomain(
        context_.recording, result, nullptr,
        excludedWindowsOverlapping(result.parameters.startTime, result.parameters.duration));
    return run;
}

void TimeDomainMetricsPage::startExport(timedomain::TimeDomainExportKind kind) {
    using timedomain::TimeDomainExportKind;
    if (!canExport()) return;
    const auto& texts = timedomain::exportKindTexts(kind);
    const std::optional<AnalysisProvenance> provenance =
        texts.carriesProvenance ? resultProvenance() : std::optional<AnalysisProvenance>();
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
                break;
        }
        return engines->exportAllResults(recording, result, *provenance);
    };
    startExportWith(std::move(generate), texts.exportType, provenance, texts.status);
}

}  // namespace nevo::analysispages
