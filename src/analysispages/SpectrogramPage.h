#pragma once

// The Spectrogram page without Qt: its controls (channels, data source, window, segment overlap),
// the compute over the chosen window (always loaded whole: at most 8 channels, 400 time bins, up to
// 80 Hz), the completed result with its recipe, the saved run with its provenance, the three
// exports (written in the background, then kept durably), the Research Handoff link and
// everything the frame and its sections show.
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
#include "analysis/Spectrogram.h"
#include "analysispages/AnalysisFrame.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisModulePage.h"
#include "analysispages/AnalysisSetupControls.h"
#include "analysispages/SpectrogramTexts.h"
#include "analysispages/TimeDomainMetricsPage.h"
#include "figures/SpectrogramHeatmap.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/SpectrogramRecords.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::analysispages {

// The long work of the page; the standard ones read the recording file and write the exports.
struct SpectrogramPageEngines {
    AnalysisWindowLoader loadWindow;
    std::function<SpectrogramAnalysis(const Recording&, const std::vector<SignalTrace>&,
                                      const std::optional<MontagePreset>&, const FilterSettings&,
                                      const SpectrogramRequest&, const CancellationToken&)>
        compute;
    // Each writes its file or folder into the private temporary folder and returns it.
    std::function<ResearchExportArtifact(const Recording&, const SpectrogramAnalysis&)> exportCSV;
    std::function<ResearchExportArtifact(const Recording&, const SpectrogramAnalysis&)> exportPNG;
    std::function<ResearchExportArtifact(const Recording&, const SpectrogramAnalysis&)> exportAllResults;

    static SpectrogramPageEngines standard();
};

// The controls the user sets.
struct SpectrogramControls : AnalysisModuleControls {
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
};

// At most this many launch channels start selected.
inline constexpr std::size_t kSpectrogramPreselectedChannels = 4;

// Everything one compute reads, copied on the main thread when it starts.
struct SpectrogramComputeInputs : AnalysisWindowInputs {
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
};
// The body of a compute, on the background side: the window loaded and analysed, with its recipe
// and warnings. Throws the loader's and the engine's errors (a window too large to hold included)
// and CancelledError.
CompletedCompute<SpectrogramAnalysis> computeSpectrogramWindow(const SpectrogramComputeInputs& inputs,
                                                               const SpectrogramPageEngines& engines,
                                                               const CancellationToken& cancel);

// The heat maps of a result, one per channel result in its order, each with its own copy of the
// channel and its cell image made: built on the background side as each compute completes, so the
// main thread only takes them. `results` names the result's channel buffer they were made from
// (only compared, never read).
struct SpectrogramPreparedFigures {
    const void* results = nullptr;
    std::vector<std::shared_ptr<const figures::SpectrogramHeatmapFigure>> heatmaps;
};
SpectrogramPreparedFigures prepareSpectrogramFigures(const SpectrogramAnalysis& analysis);

class SpectrogramPage : public AnalysisModulePage<SpectrogramPage, SpectrogramControls, SpectrogramAnalysis,
                                                  spectrogram::SpectrogramExportKind> {
public:
    static std::shared_ptr<SpectrogramPage> make(
        AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
        SpectrogramPageEngines engines = SpectrogramPageEngines::standard());

    void setOverlap(PowerSpectrumOverlapOption overlap) { setControl(controls_.overlap, overlap); }

    // Every appearance computes afresh, unless the page shows a saved run.
    void recompute() override;

    // ---- results ----
    ResultHandoffLink handoffLink() const override { return controlsHandoffLink(!hasChannelResults()); }

    // ---- what the frame shows ----
    AnalysisFrameFlags frameFlags() const override {
        return {cycle_.analysis.has_value(), true, false, false};
    }
    bool hasChannelResults() const { return cycle_.analysis && !cycle_.analysis->channelResults.empty(); }
    bool canSave() const override {
        return !cycle_.isComputing && !cycle_.isAnalysisDirty && hasChannelResults();
    }
    bool canExport() const override { return cycle_.analysis.has_value(); }
    // The heat maps the last compute prepared, when they are those of the result shown; else none.
    std::optional<SpectrogramPreparedFigures> preparedFigures() const;

private:
    SpectrogramPage(AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun,
                    AnalysisPageContext host, SpectrogramPageEngines engines);
    std::string computingTitle() const override { return std::string(spectrogram::kComputingTitle); }
    std::string computingPhase() const override { return std::string(spectrogram::kComputingPhase); }
    std::string_view dataSourceChangedText() const override { return spectrogram::kDataSourceChanged; }
    std::string_view savedRunText() const override { return spectrogram::kSavedRun; }
    std::string_view saveFailedText() const override { return spectrogram::kSaveFailed; }
    std::string noticeIdentifier(const std::string& text) const override {
        return std::string(spectrogramNoticeIdentifier(text));
    }
    AnalysisRunDescription describeRun(const SpectrogramAnalysis& result) const override;
    AnalysisProvenance provenanceOf(const SpectrogramAnalysis& result,
                                    std::vector<ExcludedAnalysisWindow> excluded) const override;
    std::vector<spectrogram::SpectrogramExportKind> exportKinds() const override;
    // The last offered export stays until a new one is kept, and after a failure.
    Export exportOf(spectrogram::SpectrogramExportKind kind) const override;

    std::shared_ptr<const SpectrogramPageEngines> engines_;
    std::shared_ptr<PreparedSlot<SpectrogramPreparedFigures>> prepared_;
};

// The base's members are compiled once, in the page's own source.
extern template class AnalysisModulePage<SpectrogramPage, SpectrogramControls, SpectrogramAnalysis,
                                         spectrogram::SpectrogramExportKind>;

}  // namespace nevo::analysispages
