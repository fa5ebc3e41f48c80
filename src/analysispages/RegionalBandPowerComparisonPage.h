#pragma once

// The Channel Group Band Power Comparison page without Qt: the band power of user-defined channel
// groups compared across two or more windows of one recording, with optional paired-subject
// inference. It holds the controls (bands, data source, windows, the edited channel group preset,
// overlap, display settings, the mapping text and the inference controls), builds itself from a
// launch context or a saved run, edits the groups (by member, in bulk, from presets or a pasted
// mapping), recomputes (each window loaded, or for Raw streamed when too large, turned into a
// spectrum, then one comparison), and saves and exports the completed result.
//
// In the wide layout no edit recomputes: compute-relevant edits only mark the shown result as a
// stale draft; in the compact layout they recompute at once. Display settings and the mapping
// text never touch the result.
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
#include "analysis/ChannelGroupRunner.h"
#include "analysis/PowerSpectrumStreaming.h"
#include "analysispages/AnalysisFrame.h"
#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisModulePage.h"
#include "analysispages/AnalysisPageCycle.h"
#include "analysispages/AnalysisSetupControls.h"
#include "analysispages/RegionalBandPowerComparisonTexts.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/ChannelGroups.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::analysispages {

// The long work of the page; the standard ones read the recording file and write the exports.
struct RegionalBandPowerComparisonPageEngines {
    AnalysisWindowLoader loadWindow;
    // The chunked Welch estimate of a raw window too large to load; none when it cannot stream.
    BalancedSpectrumStream stream;
    // The Welch spectrum of loaded traces.
    BalancedSpectrum spectrum;
    std::function<RegionalBandPowerAnalysis(
        const Recording&, const std::vector<RegionalWindowSpectrum>&, const std::vector<RegionDefinition>&,
        const std::vector<PowerSpectrumFrequencyBand>&, const FilterSettings&, PowerSpectrumOverlapOption,
        const RegionPreset&, const AnalysisDataSourceSnapshot&, const std::vector<PairedObservationDesign>&,
        const CancellationToken&)>
        compare;
    // Each writes its file or folder into the private temporary folder and returns it.
    std::function<ResearchExportArtifact(const Recording&, const RegionalBandPowerAnalysis&)> exportCSV;
    std::function<ResearchExportArtifact(const Recording&, const RegionalBandPowerAnalysis&,
                                         const AnalysisProvenance&)>
        exportJSON;
    std::function<ResearchExportArtifact(const Recording&, const RegionalBandPowerAnalysis&,
                                         PowerSpectrumDisplayMode, bool logScale)>
        exportPNG;
    std::function<ResearchExportArtifact(const Recording&, const RegionalBandPowerAnalysis&,
                                         const AnalysisProvenance&, PowerSpectrumDisplayMode, bool logScale)>
        exportAllResults;

    static RegionalBandPowerComparisonPageEngines standard();
};

// The page's controls, with their defaults.
// The selected channels are those of every group, kept by the page from `regionPreset`: the page
// has no channel selection of its own; it compares `windows` instead of the base's window.
struct ChannelGroupControls : AnalysisModuleControls {
    std::set<PowerSpectrumFrequencyBand> selectedBands{kAllPowerSpectrumFrequencyBands.begin(),
                                                       kAllPowerSpectrumFrequencyBands.end()};
    std::vector<RegionalAnalysisWindow> windows;
    RegionPreset regionPreset;
    std::optional<std::string> loadedPresetLine;
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
    PowerSpectrumDisplayMode displayMode = PowerSpectrumDisplayMode::absolute;
    WindowComparisonMetric comparisonMetric = WindowComparisonMetric::difference;
    PowerSpectrumFrequencyBand phoneBand = PowerSpectrumFrequencyBand::alpha;
    bool phoneEditsGroups = false;  // the compact layout shows its group editor
    bool logScale = true;
    std::string mappingCSV = std::string(channelgroup::kMappingTemplate);
    bool inferenceEnabled = false;
    std::string inferenceCSV = std::string(channelgroup::kInferenceTemplate);
    std::string inferenceSource;
    std::optional<Uuid> inferenceBaselineID;
    std::optional<Uuid> inferenceComparisonID;
    std::optional<Uuid> inferenceGroupID;
    PowerSpectrumFrequencyBand inferenceBand = PowerSpectrumFrequencyBand::alpha;
    bool inferenceIndependentSubjects = false;
    bool inferenceExchangeability = false;
    std::uint64_t inferenceSeed = channelgroup::kDefaultInferenceSeed;
    Uuid inferenceDesignID = Uuid::random();
    bool isEditingInference = false;  // the keyboard is in an inference text field
};

// The window prepared for a compute: a window that is not inside the recording (D, negative taken
// as 0, with a microsecond of slack) keeps its start (0 for a negative or NaN start), gets duration
// 0 and the not-clamped warning; a blank label becomes `defaultLabel`.
RegionalAnalysisWindow validatedChannelGroupWindow(RegionalAnalysisWindow window, double recordingDuration,
                                                   const std::string& defaultLabel);
// A group rebuilt from a result's channel values with that group name; none without such a value.
std::optional<RegionDefinition> regionFromResult(const std::string& name,
                                                 const RegionalBandPowerAnalysis& analysis);
// The stored figure settings the page restores: Relative only on exactly "Relative", linear only on
// exactly "false".
PowerSpectrumDisplayMode restoredDisplayMode(
    const std::optional<std::map<std::string, std::string>>& settings);
bool restoredLogScale(const std::optional<std::map<std::string, std::string>>& settings);

// Everything one compute reads, copied on the main thread when it starts.
struct ChannelGroupComputeInputs {
    Recording recording;
    std::filesystem::path file;
    EDFHeader header;
    AnalysisDataSourceSnapshot dataSource;
    std::optional<PreprocessingRun> preprocessingRun;
    std::vector<std::int64_t> groupChannels;  // ascending, distinct
    std::vector<std::int64_t> readChannels;   // widened for the montage
    FilterSettings launchFilter;
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
    std::vector<RegionDefinition> groups;  // kept, normalised
    std::vector<PowerSpectrumFrequencyBand> bands;
    RegionPreset preset;
    std::vector<PairedObservationDesign> designs;
    std::vector<RegionalAnalysisWindow> windows;  // validated
};
// The body of a compute on the background side: each window loaded (an invalid one, of duration
// 0, enters without traces), a raw window too large to load streamed, every window's spectrum,
// then the comparison. Throws the loader's, the stream's and the engines' errors and
// CancelledError.
CompletedCompute<RegionalBandPowerAnalysis> computeChannelGroupComparison(
    const ChannelGroupComputeInputs& inputs, const RegionalBandPowerComparisonPageEngines& engines,
    const CancellationToken& cancel);

class RegionalBandPowerComparisonPage
    : public AnalysisModulePage<RegionalBandPowerComparisonPage, ChannelGroupControls,
                                RegionalBandPowerAnalysis, channelgroup::ExportKind> {
public:
    static std::shared_ptr<RegionalBandPowerComparisonPage> make(
        AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun, AnalysisPageContext host,
        RegionalBandPowerComparisonPageEngines engines = RegionalBandPowerComparisonPageEngines::standard());

    bool usesWorkspacePanels() const { return host_.usesWorkspacePanels; }

    // ---- compute-relevant controls: a draft in the wide layout, a recompute in the compact one ----
    void setDataSourceID(std::string id) override;
    bool isBandSelected(PowerSpectrumFrequencyBand band) const;
    void setBandSelected(PowerSpectrumFrequencyBand band, bool on);
    void setOverlap(PowerSpectrumOverlapOption overlap);
    void addWindow();
    void removeWindow(const Uuid& id);
    void setWindowLabel(const Uuid& id, std::string label);
    void setWindowStart(const Uuid& id, double seconds);
    void setWindowDuration(const Uuid& id, double seconds);
    // Any change of the preset; stales the result when more than its timestamps changed.
    void setRegionPreset(RegionPreset preset);
    void renameGroup(const Uuid& id, std::string name);
    void removeGroup(const Uuid& id);
    void setAllowsMultipleMembership(bool allows);
    void setInferenceEnabled(bool on);
    void setInferenceCSV(std::string text);
    void setInferenceSource(std::string text);
    void setInferenceBaseline(std::optional<Uuid> id);
    void setInferenceComparison(std::optional<Uuid> id);
    void setInferenceGroup(std::optional<Uuid> id);
    void setInferenceBand(PowerSpectrumFrequencyBand band);
    void setInferenceIndependentSubjects(bool on);
    void setInferenceExchangeability(bool on);
    void setInferenceSeed(std::uint64_t seed);
    // The ten inference controls joined by "|".
    std::string inferenceSignature() const;

    // ---- display controls: redraw only ----
    void setDisplayMode(PowerSpectrumDisplayMode mode);
    void setComparisonMetric(WindowComparisonMetric metric);
    void setLogScale(bool on);
    void setPhoneBand(PowerSpectrumFrequencyBand band);
    void setMappingCSV(std::string text);
    void setPhoneEditsGroups(bool on);
    // The keyboard's "Done" ends the inference editing.
    void setEditingInference(bool on);

    // ---- groups ----
    // The montage's pairs when the source is raw and the montage is bipolar; else none.
    std::vector<BipolarPair> bipolarPairs() const;
    bool isBipolarMode() const { return !bipolarPairs().empty(); }
    std::int64_t selectedChannelCount() const;
    bool channelMembership(const Uuid& group, std::int64_t index) const;
    void setChannelMembership(const Uuid& group, std::int64_t index, bool on);
    bool pairMembership(const Uuid& group, const BipolarPair& pair) const;
    void setPairMembership(const Uuid& group, const BipolarPair& pair, bool on);
    void addChannelGroup();
    // Every available member into the first group (the others emptied unless members may share).
    void selectAllChannels() override;
    void clearAllChannels();
    // The shared channel chips switch a channel in the first group; clearing empties every group.
    void toggleChannel(std::int64_t index) override;
    void clearChannels() override { clearAllChannels(); }
    // The saved presets resolved for this recording, newest first.
    std::vector<RegionPreset::Loaded> availableRegionPresets() const;
    void applyLoadedPreset(const RegionPreset::Loaded& loaded);
    void saveChannelGroupPreset();
    // Reads the mapping text on the executor's background side (a mapping over its bounds is
    // refused there with its sentence, the groups kept); the outcome replaces the groups when it
    // arrives. A newer import drops the one still running.
    void importChannelGroupMapping();

    // ---- the cycle ----
    void recompute() override;

    // ---- results ----
    std::vector<ExcludedAnalysisWindow> excludedWindowsOverlapping(
        const RegionalAnalysisWindow& window) const;
    // For the first window of the controls, over every group's channels.
    ResultHandoffLink handoffLink() const override;

    // ---- what the frame shows ----
    // The recording's analysis title, the number of windows and of channel groups.
    std::string subtitle() const;

protected:
    std::string computingTitle() const override { return std::string(channelgroup::kComputingTitle); }
    std::string computingPhase() const override { return std::string(channelgroup::kComputingPhase); }
    std::string_view dataSourceChangedText() const override { return channelgroup::kDraftChanged; }
    void controlsChanged() override { markDraftChanged(); }
    AnalysisRunDescription describeRun(const RegionalBandPowerAnalysis& result) const override;
    AnalysisProvenance provenanceOf(const RegionalBandPowerAnalysis& result,
                                    std::vector<ExcludedAnalysisWindow> excluded) const override;
    // Those of every compared window.
    std::vector<ExcludedAnalysisWindow> excludedWindowsOf(
        const RegionalBandPowerAnalysis& result) const override;
    std::vector<channelgroup::ExportKind> exportKinds() const override;
    Export exportOf(channelgroup::ExportKind kind) const override;

private:
    RegionalBandPowerComparisonPage(AnalysisLaunchContext context, std::optional<AnalysisRunRecord> savedRun,
                                    AnalysisPageContext host, RegionalBandPowerComparisonPageEngines engines);
    void markDraftChanged();
    void regionPresetChanged(const RegionPreset& from, const RegionPreset& to);
    template <class Edit>
    void editInference(Edit edit);
    RegionalAnalysisWindow* window(const Uuid& id);

    std::shared_ptr<const RegionalBandPowerComparisonPageEngines> engines_;
    std::shared_ptr<BackgroundTask> mappingImport_;
};

}  // namespace nevo::analysispages
