#pragma once

// The Power Spectral Analysis page without Qt: its controls (view, channels, data source, window,
// method, power, topography scale, preset), the compute over the chosen window (loaded whole, or
// for a Welch spectrum of Raw re-read in chunks when the whole window does not fit the memory
// budget), the completed result with its recipe, the saved run and its restore, the presets, the
// PSD exports and the scalp topography files, and everything the frame and its sections show.
// The view, the power and the topography scale only change how the result is shown: they never
// recompute.
//
// Single-threaded by contract: every call runs on the main thread (see AnalysisPageCycle.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/AnalysisSignalLoader.h"
#include "analysis/PowerSpectrumStreaming.h"
#include "analysispages/AnalysisCatalogue.h"
#include "analysispages/AnalysisFrame.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisModulePage.h"
#include "analysispages/AnalysisSetupControls.h"
#include "analysispages/PowerSpectrumTexts.h"
#include "analysispages/PsdPlotState.h"
#include "analysispages/TimeDomainMetricsPage.h"
#include "electrodes/ScalpTopographyViews.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::analysispages {

// The long work of the page; the standard ones read the recording file and write the exports.
struct PowerSpectrumPageEngines {
    AnalysisWindowLoader loadWindow;
    std::function<PowerSpectrumAnalysis(const Recording&, const std::vector<SignalTrace>&,
                                        const std::optional<MontagePreset>&, const FilterSettings&,
                                        PowerSpectrumAlgorithm, PowerSpectrumOverlapOption,
                                        PowerSpectrumSegmentStrategy, const AnalysisDataSourceSnapshot&,
                                        double start, double duration, const CancellationToken&)>
        compute;
    // The streamed Welch estimate of a Raw window (the loader's filter settings are the launch
    // context's); none when it cannot stream.
    std::function<std::optional<PowerSpectrumStreaming::Result>(
        const Recording&, const std::filesystem::path&, const EDFHeader&, const std::vector<std::int64_t>&,
        const std::set<std::int64_t>&, double start, double duration, const std::optional<MontagePreset>&,
        const FilterSettings&, PowerSpectrumOverlapOption, PowerSpectrumSegmentStrategy, std::int64_t budget,
        const CancellationToken&)>
        stream;
    std::function<ResearchExportArtifact(const Recording&, const PowerSpectrumAnalysis&)> exportCSV;
    std::function<ResearchExportArtifact(const Recording&, const PowerSpectrumAnalysis&,
                                         const AnalysisProvenance&)>
        exportJSON;
    std::function<ResearchExportArtifact(const Recording&, const PowerSpectrumAnalysis&)> exportPNG;
    // Writes one scalp topography file at `target`.
    struct TopographyRequest {
        psd::TopographyExport format = psd::TopographyExport::png;
        std::string title;
        std::string subtitle;
        double rangeStart = 0;
        double rangeDuration = 0;
    };
    std::function<void(const Recording&, const PowerSpectrumAnalysis&, const PowerSpectrumTopography&,
                       const TopographyRequest&, const std::filesystem::path& target)>
        writeTopography;

    static PowerSpectrumPageEngines standard();
};

struct PowerSpectrumControls : AnalysisModuleControls {
    PowerSpectrumSubanalysis view = PowerSpectrumSubanalysis::fullSpectrum;
    PowerSpectrumAlgorithm algorithm = PowerSpectrumAlgorithm::welch;
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
    PowerSpectrumSegmentStrategy segmentStrategy = PowerSpectrumSegmentStrategy::balanced;
    PowerSpectrumDisplayMode displayMode = PowerSpectrumDisplayMode::absolute;
    bool topographySharedScale = false;
    std::optional<Uuid> selectedPresetID;

    bool operator==(const PowerSpectrumControls&) const = default;
};

// Everything one compute reads, copied on the main thread when it starts.
struct PowerSpectrumComputeInputs : AnalysisWindowInputs {
    PowerSpectrumAlgorithm algorithm = PowerSpectrumAlgorithm::welch;
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
    PowerSpectrumSegmentStrategy segmentStrategy = PowerSpectrumSegmentStrategy::balanced;
};
// The body of a compute, on the background side. A resource limit met loading or computing a
// Welch spectrum of Raw streams the window under the 192 MiB budget (the recipe then records the
// default, unfiltered settings); when that cannot stream, the limit stands. Throws the loader's,
// the stream's and the engine's errors and CancelledError.
CompletedCompute<PowerSpectrumAnalysis> computePowerSpectrum(const PowerSpectrumComputeInputs& inputs,
                                                             const PowerSpectrumPageEngines& engines,
                                                             const CancellationToken& cancel);

class PowerSpectrumPage : public AnalysisModulePage<PowerSpectrumPage, PowerSpectrumControls,
                                                    PowerSpectrumAnalysis, psd::SpectrumExportKind> {
public:
    // `hasViewPicker`: the wide page may switch views (its title is then the module's).
    static std::shared_ptr<PowerSpectrumPage> make(
        AnalysisLaunchContext context, PowerSpectrumSubanalysis view, bool hasViewPicker,
        std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
        PowerSpectrumPageEngines engines = PowerSpectrumPageEngines::standard());

    bool hasViewPicker() const { return hasViewPicker_; }
    const std::optional<std::string>& exportStatus() const { return exportStatus_; }

    // ---- controls that recompute (the channels keep their selection whatever the source offers) ----
    void setAlgorithm(PowerSpectrumAlgorithm algorithm) { setControl(controls_.algorithm, algorithm); }
    void setOverlap(PowerSpectrumOverlapOption overlap) { setControl(controls_.overlap, overlap); }
    void setSegmentStrategy(PowerSpectrumSegmentStrategy strategy) {
        setControl(controls_.segmentStrategy, strategy);
    }
    // ---- controls that only change how the result is shown ----
    void setView(PowerSpectrumSubanalysis view);
    void setDisplayMode(PowerSpectrumDisplayMode mode);
    void setTopographySharedScale(bool shared);

    // ---- presets ----
    const std::vector<AnalysisParameterPreset>& presets() const;
    // The selection, else the first preset's id.
    std::optional<Uuid> presetSelection() const;
    const AnalysisParameterPreset* selectedParameterPreset() const;
    void selectPreset(std::optional<Uuid> id);
    void applySelectedPreset();
    void saveCurrentPreset();

    void recompute() override;

    // ---- results ----
    std::map<std::string, std::string> figureSettings() const;
    // An export of spectrum files waits for the one being written; a result without channels has
    // none. An export's record is kept even when it ends after the page closed.
    using AnalysisModulePage::canExport;
    bool canExport(psd::SpectrumExportKind kind) const override;
    // A key "topography-<format>" writes that scalp topography file at once.
    void exportResult(std::string_view key) override;
    bool canExportTopography() const { return cycle_.analysis.has_value(); }
    void exportTopography(psd::TopographyExport format);
    ResultHandoffLink handoffLink() const override { return resultHandoffLink(!analysisRange().usable()); }
    // The topography of the shown result under the current power and scale, rebuilt only when one
    // of them or the result changed.
    const std::optional<PowerSpectrumTopography>& topography();

    // ---- what the frame shows ----
    std::string title() const;
    StatusLineContent statusLine() const override;
    // The tables of the current view, in order: (title, caption, table, notes).
    struct TableCard {
        std::string title;
        std::string caption;
        AnalysisResultTable table;
        std::vector<psd::CardNote> notes;
    };
    std::vector<TableCard> tableCards() const;
    // The footnote shown above the tables of the current view, if any.
    std::optional<std::string> tablesFootnote() const;

    // Counts every compute started, for tests and tools.
    int computesStarted() const { return computesStarted_; }

private:
    PowerSpectrumPage(AnalysisLaunchContext context, PowerSpectrumSubanalysis view, bool hasViewPicker,
                      std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
                      PowerSpectrumPageEngines engines);
    std::string computingTitle() const override { return std::string(psd::kComputingTitle); }
    std::string computingPhase() const override { return std::string(psd::kComputingPhase); }
    AnalysisRunDescription describeRun(const PowerSpectrumAnalysis& result) const override;
    AnalysisProvenance provenanceOf(const PowerSpectrumAnalysis& result,
                                    std::vector<ExcludedAnalysisWindow> excluded) const override;
    std::vector<psd::SpectrumExportKind> exportKinds() const override;
    Export exportOf(psd::SpectrumExportKind kind) const override;
    // Its status shows beside the page's actions' and replaces the offered export from the start.
    void exportStarting(const Export& plan) override;
    void exportEnded(std::optional<ResearchExportArtifact> stored, std::string status) override;

    bool hasViewPicker_ = false;
    std::shared_ptr<const PowerSpectrumPageEngines> engines_;
    std::optional<std::string> exportStatus_;
    PowerSpectrumTopographyCard topographyCard_;
    std::optional<PowerSpectrumTopography> topography_;
    int computesStarted_ = 0;
};

// The base's members are compiled once, in the page's own source.
extern template class AnalysisModulePage<PowerSpectrumPage, PowerSpectrumControls, PowerSpectrumAnalysis,
                                         psd::SpectrumExportKind>;

}  // namespace nevo::analysispages
