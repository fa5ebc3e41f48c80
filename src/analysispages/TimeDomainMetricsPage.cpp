/*
 * Runs the time domain metrics page: a recompute copies the chosen window into an inputs struct
 * and starts a background job on it. The job either computes from a window loaded whole or, when
 * raw data is too large to hold, streams the same window in chunks; both ways end in the same
 * completed result. Saved runs are restored in the constructor, and finished results are
 * described, given provenance and exported through the methods at the end. The long work sits
 * behind replaceable functions, shared as const with the jobs and export writers.
 */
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

// Each slot is filled, since the callers here invoke them without testing for an empty
// std::function. Nothing is captured, so the engines can be copied and used from a background job.
TimeDomainMetricsPageEngines TimeDomainMetricsPageEngines::standard() {
    TimeDomainMetricsPageEngines engines;
    engines.loadWindow = standardWindowLoader();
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
    // The JSON and all-results writers take the provenance by reference and so cannot run without
    // one; the CSV and PNG writers have no such parameter.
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

// computeLoadedOrStreamed picks the path and wraps the outcome; this function only supplies the
// two ways of getting an analysis. Both use the same recording, montage, start and duration, so
// the choice of path does not change what was asked for.
CompletedCompute<TimeDomainAnalysis> computeTimeDomain(const TimeDomainComputeInputs& in,
                                                       const TimeDomainMetricsPageEngines& engines,
                                                       const CancellationToken& cancel) {
    // A reference into the inputs, which the lambdas below capture by reference in turn. They are
    // valid only during this call and must not be stored.
    const auto& montage = in.recording.montagePreset;
    return computeLoadedOrStreamed<TimeDomainAnalysis>(
        in, engines.loadWindow, true,
        [&](SelectedWindow& window) {
            // Data source and filter settings come from the loaded window, because they describe
            // the samples in its traces; start and duration still come from the inputs.
            return engines.compute(in.recording, window.traces, montage, window.effectiveFilterSettings,
                                   window.dataSource, in.start, in.duration, cancel);
        },
        // Raw too large to hold: the same window again, chunk by chunk, inside one recorded segment.
        [&]() -> std::optional<StreamedAnalysis<TimeDomainAnalysis>> {
            // Checked before the stream is opened, so a range that is not continuous throws
            // without any chunk being read. A start of 10 and a duration of 20 checks 10 to 30.
            in.header.requireContinuousRange(in.start, in.start + in.duration);
            // No loaded window exists on this path, so the filter settings are the ones from the
            // inputs. The channels to read and the channels selected are passed separately, and
            // the budget bounds the streaming.
            auto streamed = engines.stream(in.header, in.readChannelIndexes, in.start, in.duration, montage,
                                           kAnalysisStreamingBudgetBytes, in.recording, in.file,
                                           in.selectedChannelIndexes, in.filterSettings, cancel);
            // An empty answer from the stream is passed on as it is, which leaves the decision on
            // what follows to computeLoadedOrStreamed.
            if (!streamed) return std::nullopt;
            // The analysis and its warnings are moved out of the local result, which saves copying
            // them and leaves streamed unusable afterwards.
            return StreamedAnalysis<TimeDomainAnalysis>{std::move(streamed->analysis),
                                                        std::move(streamed->warnings)};
        },
        cancel);
}

std::shared_ptr<TimeDomainMetricsPage> TimeDomainMetricsPage::make(AnalysisLaunchContext context,
                                                                   std::optional<AnalysisRunRecord> savedRun,
                                                                   AnalysisPageContext host,
                                                                   TimeDomainMetricsPageEngines engines) {
    // Created with new because std::make_shared has no access to the private constructor.
    return std::shared_ptr<TimeDomainMetricsPage>(new TimeDomainMetricsPage(
        std::move(context), std::move(savedRun), std::move(host), std::move(engines)));
}

TimeDomainMetricsPage::TimeDomainMetricsPage(AnalysisLaunchContext context,
                                             std::optional<AnalysisRunRecord> savedRun,
                                             AnalysisPageContext host, TimeDomainMetricsPageEngines engines)
    : AnalysisModulePage(std::move(context), std::move(savedRun), std::move(host)),
      engines_(std::make_shared<const TimeDomainMetricsPageEngines>(std::move(engines))) {
    // A page opened without a saved result skips this and starts with no analysis of its own.
    if (const auto* result = savedResult()) restoreSavedResult(*result);
}

// The inputs are copied in full before the job starts, so the controls can change while it runs.
// The job holds its own reference to the engines and does not capture the page.
void TimeDomainMetricsPage::recompute() {
    const auto range = beginRecompute(std::string(timedomain::kNoChannel));
    if (!range) return;
    TimeDomainComputeInputs in;
    // A throw here happens before any job exists, so it is recorded through failBeforeStart and
    // announced with changed(), and startCompute is not reached.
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

// ---- results ----

AnalysisRunDescription TimeDomainMetricsPage::describeRun(const TimeDomainAnalysis& result) const {
    // The last field, the figure settings, is left empty for this kind of run.
    return {
        ResearchAnalysisKind::timeDomain, std::string(timedomain::kTitle), timeDomainRunSummary(result), {}};
}

AnalysisProvenance TimeDomainMetricsPage::provenanceOf(const TimeDomainAnalysis& result,
                                                       std::vector<ExcludedAnalysisWindow> excluded) const {
    return provenance::forTimeDomain(context_.recording, result, nullptr, std::move(excluded));
}

std::vector<timedomain::TimeDomainExportKind> TimeDomainMetricsPage::exportKinds() const {
    return {std::begin(timedomain::kExportKinds), std::end(timedomain::kExportKinds)};
}

// Whether an export carries provenance is read from the text table, so that flag and the writer
// below have to agree. The writer keeps the kind and the engines by value and can therefore
// outlast this call.
TimeDomainMetricsPage::Export TimeDomainMetricsPage::exportOf(timedomain::TimeDomainExportKind kind) const {
    using timedomain::TimeDomainExportKind;
    const auto& t = timedomain::exportKindTexts(kind);
    Export out{{std::string(t.key), std::string(t.buttonTitle), std::string(t.systemImage),
                std::string(t.identifier)},
               std::string(t.exportType),
               std::string(t.status),
               t.carriesProvenance,
               {},
               {}};
    out.write = [kind, engines = engines_](const Recording& recording, const TimeDomainAnalysis& result,
                                           const AnalysisProvenance* provenance, const CancellationToken&) {
        // The json case and the final return dereference the provenance pointer, so the caller
        // must pass one for those two kinds; csv and png do not look at it. A kind added without a
        // case would end in the all-results export and need provenance as well.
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
    return out;
}

// Emits the code of the base class for this page in this one source. It names the same four
// template arguments as the page's base, and a change to one has to be made in both.
template class AnalysisModulePage<TimeDomainMetricsPage, TimeDomainControls, TimeDomainAnalysis,
                                  timedomain::TimeDomainExportKind>;

}  // namespace nevo::analysispages
