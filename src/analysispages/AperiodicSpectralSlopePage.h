#pragma once

// The Aperiodic / Spectral Slope page without Qt: its controls (channels, data source, window, fit
// range, knee request, overlap), the compute over the chosen window (a Welch spectrum of the
// loaded window, or for Raw the streamed spectrum when the window does not fit the loader's memory
// limit, then the log-log fit over the normalised range), the completed result with its recipe,
// the saved run, the four exports and what the frame shows. The knee request starts nothing; it
// is read at the next compute.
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
#include "analysis/PowerSpectrumStreaming.h"
#include "analysispages/AnalysisFrame.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisModulePage.h"
#include "analysispages/AnalysisSetupControls.h"
#include "analysispages/AperiodicSpectralSlopeTexts.h"
#include "analysispages/TimeDomainMetricsPage.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::analysispages {

struct AperiodicSpectralSlopePageEngines {
    AnalysisWindowLoader loadWindow;
    BalancedSpectrum spectrum;
    // The streamed balanced Welch spectrum of a raw window.
    BalancedSpectrumStream stream;
    std::function<AperiodicSpectralSlopeAnalysis(
        const Recording&, const PowerSpectrumAnalysis&, const std::vector<SignalTrace>&, bool usesKneeModel,
        const AnalysisDataSourceSnapshot&, double lowerHz, double upperHz)>
        fit;
    std::function<ResearchExportArtifact(const Recording&, const AperiodicSpectralSlopeAnalysis&)> exportCSV;
    std::function<ResearchExportArtifact(const Recording&, const AperiodicSpectralSlopeAnalysis&,
                                         const AnalysisProvenance&)>
        exportJSON;
    std::function<ResearchExportArtifact(const Recording&, const AperiodicSpectralSlopeAnalysis&)> exportPNG;
    std::function<ResearchExportArtifact(const Recording&, const AperiodicSpectralSlopeAnalysis&,
                                         const AnalysisProvenance&)>
        exportAllResults;

    static AperiodicSpectralSlopePageEngines standard();
};

struct AperiodicControls : AnalysisModuleControls {
    double fitLowerHz = 1.0;
    double fitUpperHz = 45.0;
    bool usesKneeModel = false;
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
};

struct AperiodicComputeInputs {
    TimeDomainComputeInputs window;
    NormalisedFitRange fitRange;
    bool usesKneeModel = false;
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
};
// The body of a compute, on the background side: the spectrum of the loaded window (for Raw, when
// too large, the streamed spectrum, with no continuity check of its own) and its fit. Throws the
// loader's, the stream's and the engines' errors and CancelledError.
CompletedCompute<AperiodicSpectralSlopeAnalysis> computeAperiodic(
    const AperiodicComputeInputs& inputs, const AperiodicSpectralSlopePageEngines& engines,
    const CancellationToken& cancel);

class AperiodicSpectralSlopePage
    : public AnalysisModulePage<AperiodicSpectralSlopePage, AperiodicControls, AperiodicSpectralSlopeAnalysis,
                                aperiodic::AperiodicExportKind> {
public:
    static std::shared_ptr<AperiodicSpectralSlopePage> make(
        AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
        AperiodicSpectralSlopePageEngines engines = AperiodicSpectralSlopePageEngines::standard());

    void setFitLowerHz(double hz) { setControl(controls_.fitLowerHz, hz); }
    void setFitUpperHz(double hz) { setControl(controls_.fitUpperHz, hz); }
    void setOverlap(PowerSpectrumOverlapOption overlap) { setControl(controls_.overlap, overlap); }
    void setUsesKneeModel(bool on);  // recomputes nothing

    // The resolver without the custom-duration check: a custom duration of 0 or less reads as an
    // invalid start or duration.
    AnalysisWindowRange analysisRange() const override;
    void recompute() override;
    // The shown result's range; off while dirty.
    ResultHandoffLink handoffLink() const override { return resultHandoffLink(!cycle_.analysis); }

private:
    AperiodicSpectralSlopePage(AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun,
                               AnalysisPageContext host, AperiodicSpectralSlopePageEngines engines);
    std::string computingTitle() const override { return std::string(aperiodic::kComputingTitle); }
    std::string computingPhase() const override { return std::string(aperiodic::kComputingPhase); }
    AnalysisRunDescription describeRun(const AperiodicSpectralSlopeAnalysis& result) const override;
    AnalysisProvenance provenanceOf(const AperiodicSpectralSlopeAnalysis& result,
                                    std::vector<ExcludedAnalysisWindow> excluded) const override;
    std::vector<aperiodic::AperiodicExportKind> exportKinds() const override;
    Export exportOf(aperiodic::AperiodicExportKind kind) const override;

    std::shared_ptr<const AperiodicSpectralSlopePageEngines> engines_;
};

// The base's members are compiled once, in the page's own source.
extern template class AnalysisModulePage<AperiodicSpectralSlopePage, AperiodicControls,
                                         AperiodicSpectralSlopeAnalysis, aperiodic::AperiodicExportKind>;

}  // namespace nevo::analysispages
