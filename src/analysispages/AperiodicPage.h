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
#include "analysispages/AnalysisPageCycle.h"
#include "analysispages/AnalysisSetupControls.h"
#include "analysispages/AperiodicTexts.h"
#include "analysispages/TimeDomainPage.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::analysispages {

struct AperiodicPageEngines {
    std::function<AnalysisSignalLoader::LoadedWindow(
        const Recording&, const std::filesystem::path&, const EDFHeader&, const std::vector<std::int64_t>&,
        double start, double duration, const std::optional<MontagePreset>&, const FilterSettings&,
        const AnalysisDataSourceSnapshot&, const PreprocessingRun*, const CancellationToken&)>
        loadWindow;
    // The balanced Welch spectrum of the kept traces.
    std::function<PowerSpectrumAnalysis(const Recording&, const std::vector<SignalTrace>&,
                                        const std::optional<MontagePreset>&, const FilterSettings&,
                                        PowerSpectrumOverlapOption, const AnalysisDataSourceSnapshot&,
                                        double start, double duration, const CancellationToken&)>
        spectrum;
    // The streamed balanced Welch spectrum of a raw window.
    std::function<std::optional<PowerSpectrumStreaming::Result>(
        const Recording&, const std::filesystem::path&, const EDFHeader&, const std::vector<std::int64_t>&,
        const std::set<std::int64_t>&, double start, double duration, const std::optional<MontagePreset>&,
        const FilterSettings&, PowerSpectrumOverlapOption, std::int64_t budgetBytes,
        const CancellationToken&)>
        stream;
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

    static AperiodicPageEngines standard();
};

struct AperiodicControls {
    std::set<std::int64_t> selectedChannelIndexes;
    std::string selectedDataSourceID = "raw";
    AnalysisWindowPreset windowPreset = AnalysisWindowPreset::currentVisible;
    double customStart = 0;
    double customDuration = 0;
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
CompletedCompute<AperiodicSpectralSlopeAnalysis> computeAperiodic(const AperiodicComputeInputs& inputs,
                                                                  const AperiodicPageEngines& engines,
                                                                  const CancellationToken& cancel);

class AperiodicSlopePage : public std::enable_shared_from_this<AperiodicSlopePage> {
public:
    static std::shared_ptr<AperiodicSlopePage> make(
        AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
        AperiodicPageEngines engines = AperiodicPageEngines::standard());
    ~AperiodicSlopePage();
    AperiodicSlopePage(const AperiodicSlopePage&) = delete;
    AperiodicSlopePage& operator=(const AperiodicSlopePage&) = delete;

    const AnalysisLaunchContext& context() const { return context_; }
    const Recording& recording() const { return context_.recording; }
    const AperiodicControls& controls() const { return controls_; }
    const AnalysisComputeCycle<AperiodicSpectralSlopeAnalysis>& cycle() const { return cycle_; }
    const std::optional<AperiodicSpectralSlopeAnalysis>& analysis() const { return cycle_.analysis; }

    void setSelectedChannels(std::set<std::int64_t> channels);
    void toggleChannel(std::int64_t index);
    void selectAllChannels();
    void clearChannels();
    void setDataSourceID(std::string id);
    void setWindowPreset(AnalysisWindowPreset preset);
    void setCustomStart(double seconds);
    void setCustomDuration(double seconds);
    void setFitLowerHz(double hz);
    void setFitUpperHz(double hz);
    void setOverlap(PowerSpectrumOverlapOption overlap);
    void setUsesKneeModel(bool on);  // recomputes nothing

    // The resolver without the custom-duration check: a custom duration of 0 or less reads as an
    // invalid start or duration.
    AnalysisWindowRange analysisRange() const;
    void recompute();
    void cancelCompute();
    void appear();
    void disappear();

    void saveCompletedRun();
    AnalysisRunRecord makeRunRecord(const AperiodicSpectralSlopeAnalysis& result) const;
    void startExport(aperiodic::AperiodicExportKind kind);
    std::vector<ExcludedAnalysisWindow> excludedWindowsOverlapping(double start, double duration) const;
    std::optional<AnalysisProvenance> resultProvenance() const;
    // The shown result's range; off while dirty.
    ResultHandoffLink handoffLink() const;

    AnalysisWorkspaceStatus status() const;
    AnalysisFrameFlags frameFlags() const;
    std::string subtitle() const;
    std::vector<PageNotice> notices() const;
    StatusLineContent statusLine() const;
    std::string analyzedChannelsText() const;
    std::optional<std::set<std::int64_t>> availableChannels() const;
    ChannelChooser channelChooser() const;
    DataSourceControl dataSourceControl() const;
    bool canSave() const { return cycle_.analysis.has_value(); }
    bool canExport() const { return cycle_.analysis.has_value() && !cycle_.isExporting(); }

private:
    AperiodicSlopePage(AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun,
                       AnalysisPageContext host, AperiodicPageEngines engines);
    void changed() const;
    Timestamp now() const;

    AnalysisLaunchContext context_;
    std::optional<AnalysisRunRecord> savedRun_;
    AnalysisPageContext host_;
    std::shared_ptr<const AperiodicPageEngines> engines_;
    AperiodicControls controls_;
    AnalysisComputeCycle<AperiodicSpectralSlopeAnalysis> cycle_;
    bool hasAppeared_ = false;
};

}  // namespace nevo::analysispages
