#pragma once

// The Time-Domain Signal Metrics page without Qt: its controls (channels, data source, window),
// the compute over the chosen window (loaded whole, or for Raw re-read in chunks when it does not
// fit the loader's memory limit), the completed result with its recipe, the saved run, the four
// exports and everything the frame and its sections show.
//
// Single-threaded by contract: every call runs on the main thread (see AnalysisPageCycle.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/AnalysisSignalLoader.h"
#include "analysis/AnalysisStreamingDrivers.h"
#include "analysispages/AnalysisFrame.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisModulePage.h"
#include "analysispages/AnalysisSetupControls.h"
#include "analysispages/TimeDomainMetricsTexts.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/TimeDomainRecords.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::analysispages {

// The long work of the page; the standard ones read the recording file and write the exports.
struct TimeDomainMetricsPageEngines {
    AnalysisWindowLoader loadWindow;
    std::function<TimeDomainAnalysis(const Recording&, const std::vector<SignalTrace>&,
                                     const std::optional<MontagePreset>&, const FilterSettings&,
                                     const AnalysisDataSourceSnapshot&, double start, double duration,
                                     const CancellationToken&)>
        compute;
    std::function<std::optional<AnalysisStreaming::Result<TimeDomainAnalysis>>(
        const EDFHeader&, const std::vector<std::int64_t>&, double start, double duration,
        const std::optional<MontagePreset>&, std::int64_t budgetBytes, const Recording&,
        const std::filesystem::path&, const std::set<std::int64_t>&, const FilterSettings&,
        const CancellationToken&)>
        stream;
    // Each writes its file or folder into the private temporary folder and returns it.
    std::function<ResearchExportArtifact(const Recording&, const TimeDomainAnalysis&)> exportCSV;
    std::function<ResearchExportArtifact(const Recording&, const TimeDomainAnalysis&,
                                         const AnalysisProvenance&)>
        exportJSON;
    std::function<ResearchExportArtifact(const Recording&, const TimeDomainAnalysis&)> exportPNG;
    std::function<ResearchExportArtifact(const Recording&, const TimeDomainAnalysis&,
                                         const AnalysisProvenance&)>
        exportAllResults;

    static TimeDomainMetricsPageEngines standard();
};

// The controls the user sets.
struct TimeDomainControls : AnalysisModuleControls {};

// Everything one compute reads, copied on the main thread when it starts.
using TimeDomainComputeInputs = AnalysisWindowInputs;
// The body of a compute, on the background side: the window loaded (for Raw streamed when too
// large) and analysed, with its recipe and warnings. Throws the loader's, the stream's and the
// engine's errors and CancelledError.
CompletedCompute<TimeDomainAnalysis> computeTimeDomain(const TimeDomainComputeInputs& inputs,
                                                       const TimeDomainMetricsPageEngines& engines,
                                                       const CancellationToken& cancel);

class TimeDomainMetricsPage
    : public AnalysisModulePage<TimeDomainMetricsPage, TimeDomainControls, TimeDomainAnalysis,
                                timedomain::TimeDomainExportKind> {
public:
    static std::shared_ptr<TimeDomainMetricsPage> make(
        AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
        TimeDomainMetricsPageEngines engines = TimeDomainMetricsPageEngines::standard());

    void recompute() override;
    ResultHandoffLink handoffLink() const override { return resultHandoffLink(); }

private:
    TimeDomainMetricsPage(AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun,
                          AnalysisPageContext host, TimeDomainMetricsPageEngines engines);
    std::string computingTitle() const override { return std::string(timedomain::kComputingTitle); }
    std::string computingPhase() const override { return std::string(timedomain::kComputingPhase); }
    std::string noticeIdentifier(const std::string& text) const override {
        return std::string(timeDomainNoticeIdentifier(text));
    }
    AnalysisRunDescription describeRun(const TimeDomainAnalysis& result) const override;
    AnalysisProvenance provenanceOf(const TimeDomainAnalysis& result,
                                    std::vector<ExcludedAnalysisWindow> excluded) const override;
    std::vector<timedomain::TimeDomainExportKind> exportKinds() const override;
    Export exportOf(timedomain::TimeDomainExportKind kind) const override;

    std::shared_ptr<const TimeDomainMetricsPageEngines> engines_;
};

// The base's members are compiled once, in the page's own source.
extern template class AnalysisModulePage<TimeDomainMetricsPage, TimeDomainControls, TimeDomainAnalysis,
                                         timedomain::TimeDomainExportKind>;

}  // namespace nevo::analysispages
