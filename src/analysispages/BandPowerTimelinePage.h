#pragma once

// The timeline page without Qt, one page type for two modules: Band Power Timeline (12 bins) and
// Time-Frequency Analysis (10 bins); its module decides titles, kinds, bin counts, tables and
// figures. Its controls (channels, data source, window, overlap, display mode, the parameter
// preset and the trend band), the compute over the chosen window (loaded whole, or for Raw
// streamed inside one recorded segment when it does not fit the loader's memory limit), the
// completed result with its recipe, the saved run, the four exports and what the frame shows.
// The display mode and the trend band steer only figures, tables, saves and exports.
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
#include "analysispages/TimeDomainMetricsPage.h"
#include "analysispages/BandPowerTimelineTexts.h"
#include "figures/TimelineCharts.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::analysispages {

// The long work of the page; the standard ones read the recording file and write the exports.
struct BandPowerTimelinePageEngines {
    AnalysisWindowLoader loadWindow;
    std::function<BandPowerTimelineAnalysis(
        const Recording&, const std::vector<SignalTrace>&, const std::optional<MontagePreset>&,
        const FilterSettings&, std::int64_t targetBinCount, PowerSpectrumOverlapOption,
        const AnalysisDataSourceSnapshot&, double start, double duration, const CancellationToken&)>
        compute;
    std::function<std::optional<AnalysisStreaming::Result<BandPowerTimelineAnalysis>>(
        const EDFHeader&, const std::vector<std::int64_t>&, double start, double duration,
        std::int64_t targetBinCount, PowerSpectrumOverlapOption, const std::optional<MontagePreset>&,
        std::int64_t budgetBytes, const Recording&, const std::filesystem::path&,
        const std::set<std::int64_t>&, const FilterSettings&, const CancellationToken&)>
        stream;
    // Each writes its file or folder into the private temporary folder and returns it.
    std::function<ResearchExportArtifact(const Recording&, const BandPowerTimelineAnalysis&,
                                         ResearchAnalysisKind, const CancellationToken&)>
        exportCSV;
    std::function<ResearchExportArtifact(const Recording&, const BandPowerTimelineAnalysis&,
                                         ResearchAnalysisKind, const AnalysisProvenance&)>
        exportJSON;
    std::function<ResearchExportArtifact(const Recording&, const BandPowerTimelineAnalysis&,
                                         PowerSpectrumDisplayMode, ResearchAnalysisKind)>
        exportPNG;
    std::function<ResearchExportArtifact(const Recording&, const BandPowerTimelineAnalysis&,
                                         ResearchAnalysisKind, PowerSpectrumDisplayMode,
                                         const AnalysisProvenance&, const CancellationToken&)>
        exportAllResults;

    static BandPowerTimelinePageEngines standard();
};

// The controls the user sets.
struct TimelineControls : AnalysisModuleControls {
    PowerSpectrumDisplayMode displayMode = PowerSpectrumDisplayMode::absolute;
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
    std::optional<Uuid> selectedPresetID;
    PowerSpectrumFrequencyBand selectedTrendBand = PowerSpectrumFrequencyBand::alpha;
};

// Everything one compute reads, copied on the main thread when it starts.
struct TimelineComputeInputs {
    TimeDomainComputeInputs window;  // recording, file, header, source, channels, range, filter
    std::int64_t targetBinCount = 12;
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
};
// The body of a compute, on the background side: the window loaded (for Raw, when too large,
// checked for continuity and streamed) and analysed, with its recipe and warnings. Throws the
// loader's, the stream's and the engine's errors and CancelledError.
CompletedCompute<BandPowerTimelineAnalysis> computeTimeline(const TimelineComputeInputs& inputs,
                                                            const BandPowerTimelinePageEngines& engines,
                                                            const CancellationToken& cancel);

// The figures of a result that take long to build from its many bins: the heat map and the band
// summary (which holds its own copy of the result) for one display mode. Built on the background
// side as each compute completes, for the display mode the page had when the compute started, so
// the main thread only takes them.
struct TimelinePreparedFigures {
    Uuid analysisId;
    PowerSpectrumDisplayMode mode = PowerSpectrumDisplayMode::absolute;
    std::shared_ptr<const figures::TimeFrequencyHeatmap> heatmap;
    std::shared_ptr<const figures::TimeFrequencyBandSummaryChart> bandSummary;
};
TimelinePreparedFigures prepareTimelineFigures(const BandPowerTimelineAnalysis& analysis,
                                               PowerSpectrumDisplayMode mode, bool timeFrequency,
                                               bool usesWorkspacePanels = true);

class BandPowerTimelinePage
    : public AnalysisModulePage<BandPowerTimelinePage, TimelineControls, BandPowerTimelineAnalysis,
                                timeline::TimelineExportKind> {
public:
    // `module` is timeFrequency or bandPowerTimeline; any other counts as Band Power Timeline.
    static std::shared_ptr<BandPowerTimelinePage> make(
        AnalysisLaunchContext context, ResearchAnalysisKind module, std::optional<AnalysisRunRecord> savedRun,
        AnalysisPageContext host,
        BandPowerTimelinePageEngines engines = BandPowerTimelinePageEngines::standard());

    ResearchAnalysisKind module() const { return module_; }
    ResearchAnalysisKind analysisKind() const { return timeline::analysisKind(module_); }
    bool isTimeFrequency() const { return timeline::isTimeFrequency(module_); }
    std::string title() const { return timeline::moduleTitle(module_); }

    // ---- controls: a change of channels, window or overlap recomputes at once; a new data source
    // asks for it in the wide layout; display mode, preset choice and trend band recompute nothing ----
    void setOverlap(PowerSpectrumOverlapOption overlap) { setControl(controls_.overlap, overlap); }
    void setDisplayMode(PowerSpectrumDisplayMode mode);
    void setTrendBand(PowerSpectrumFrequencyBand band);
    void setSelectedPresetID(std::optional<Uuid> id);

    // ---- parameter presets ----
    const std::vector<AnalysisParameterPreset>& presets() const {
        return host_.model->analysisParameterPresets();
    }
    // The chosen preset, or the first saved one when none is chosen; none when it is gone.
    std::optional<AnalysisParameterPreset> selectedParameterPreset() const;
    void saveParameterPreset();
    void applySelectedPreset();

    // Every appearance computes the current controls, unless the page shows a saved run.
    void recompute() override;

    // ---- results ----
    // The range of the current controls; off while dirty or without a result.
    ResultHandoffLink handoffLink() const override { return controlsHandoffLink(!cycle_.analysis); }
    // One per channel result, in result order.
    std::vector<TimelineChannelTable> channelTables() const;
    // The figures the last compute prepared, when they are those of the result shown; else none.
    std::optional<TimelinePreparedFigures> preparedFigures() const;

private:
    BandPowerTimelinePage(AnalysisLaunchContext context, ResearchAnalysisKind module,
                          std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
                          BandPowerTimelinePageEngines engines);
    std::string computingTitle() const override { return timeline::recomputeTitle(module_); }
    std::string computingPhase() const override { return std::string(timeline::kComputingPhase); }
    AnalysisRunDescription describeRun(const BandPowerTimelineAnalysis& result) const override;
    AnalysisProvenance provenanceOf(const BandPowerTimelineAnalysis& result,
                                    std::vector<ExcludedAnalysisWindow> excluded) const override;
    std::vector<timeline::TimelineExportKind> exportKinds() const override;
    Export exportOf(timeline::TimelineExportKind kind) const override;

    ResearchAnalysisKind module_;
    std::shared_ptr<const BandPowerTimelinePageEngines> engines_;
    std::shared_ptr<PreparedSlot<TimelinePreparedFigures>> prepared_;
};

// The base's members are compiled once, in the page's own source.
extern template class AnalysisModulePage<BandPowerTimelinePage, TimelineControls, BandPowerTimelineAnalysis,
                                         timeline::TimelineExportKind>;

}  // namespace nevo::analysispages
