#pragma once

// The Research Handoff panel without its drawing: the choices (range, channels, data source,
// add-ons), the rules that keep them valid, every text the panel shows, and the generation from
// Generate to the saved export record. The generation is a run of the window's export service:
// it goes on when the panel closes and its handoff is still recorded; the panel watches it by its
// id while it is open. The loader and the handoff writer come from an injected engine.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "analysis/AnalysisSignalLoader.h"
#include "base/Subscription.h"
#include "base/Timestamp.h"
#include "export/engine/ResearchExportArtifact.h"
#include "export/handoff/ResearchHandoff.h"
#include "exportpanels/ExportPanelAppModel.h"
#include "exportpanels/ExportService.h"
#include "exportpanels/ResearchScopeEditor.h"
#include "model/research/AnalysisLaunchContext.h"
#include "model/research/ExportWindowContext.h"
#include "model/research/ResearchScope.h"
#include "workspace/WorkspacePages.h"

namespace nevo::exportpanels {

// ---- the engine ---------------------------------------------------------------------------

// What one generation reads and writes with: the analysis loader and the Research Handoff writer.
class HandoffEngine {
public:
    virtual ~HandoffEngine() = default;

    struct LoadRequest {
        std::filesystem::path file;
        EDFHeader header;
        std::vector<std::int64_t> channelIndexes;
        double start = 0;
        double duration = 0;
        std::optional<MontagePreset> montage;
        FilterSettings filter;
        AnalysisDataSourceSnapshot dataSource;
        std::optional<PreprocessingRun> preprocessingRun;
    };
    virtual AnalysisSignalLoader::LoadedWindow load(const Recording& recording, const LoadRequest& request,
                                                    const CancellationToken& cancel) = 0;
    virtual ResearchExportArtifact write(const Recording& recording, const ExportWindowContext& window,
                                         const ResearchExportEngine::ResearchHandoffInputs& inputs,
                                         const CancellationToken& cancel) = 0;
};
// The analysis loader over the stored file and the engine's own writer.
std::shared_ptr<HandoffEngine> standardHandoffEngine();

// ---- fixed texts ----------------------------------------------------------------------------

namespace handoff_texts {
inline constexpr std::string_view title = "Research Handoff";
inline constexpr std::string_view loading =
    "Loading the complete selected data range. It will not be truncated\u2026";
inline constexpr std::string_view cancelling = "Cancelling\u2026";
inline constexpr std::string_view cancelled =
    "Generation cancelled. No incomplete Research Handoff was recorded.";
inline constexpr std::string_view notSaved =
    "Handoff was generated but could not be saved. Retry generation; no Saved state was published.";
inline constexpr std::string_view filterIgnoredWarning =
    "Viewer display filter/downsample was ignored. Research Handoff data were loaded from Original Raw Data "
    "or the selected Saved Preprocessing Run.";
inline constexpr std::string_view rawSource = "Raw | Original Recording Data";
inline constexpr std::string_view rawChoice = "Raw | Original Recording Data (default)";
inline constexpr std::string_view runPrefix = "Saved Preprocessing Run | ";
inline constexpr std::string_view unavailableRun = "Unavailable run";
inline constexpr std::string_view frozenFootnote =
    "New Handoff from the completed run\u2019s saved source recipe. This creates a new asset and does not "
    "replace the saved numerical result.";
inline constexpr std::string_view displayFilterNote =
    "A viewer filter/downsample is active. Displayed Window CSV records that display processing; Raw "
    "Research "
    "Handoff and PSD use native, unfiltered recorded samples instead. Select a saved preprocessing run when "
    "formal processed data is required.";
inline constexpr std::string_view unavailableRunNote =
    "The selected preprocessing run is unavailable. Choose an existing run; Raw will not be substituted.";
inline constexpr std::string_view generate = "Generate Research Handoff";
inline constexpr std::string_view generating = "Generating Research Handoff\u2026";
inline constexpr std::string_view cancelGeneration = "Cancel Generation";
inline constexpr std::string_view eventPolicyNote =
    "Events include all recording annotations and local notes intersecting the exported sample window. "
    "Crossing durations are clipped; point events at the ending boundary are excluded. Original event times "
    "remain in the sidecar.";
inline constexpr std::string_view fixedCoreNote =
    "These files stay together so every loader has the signal data and details it needs.";
inline constexpr std::string_view addOnsFootnote =
    "In the EDF copy, header fields, and channel labels or annotation text that look identifying, are "
    "replaced. Review the annotation list and your own names and notes before sharing.";
}  // namespace handoff_texts

// The four rows of "Standard Contents", in order.
const std::vector<std::string_view>& handoffStandardContents();

// ---- values of the panel --------------------------------------------------------------------

enum class ResearchHandoffIndividualExport { currentViewerWindow, analysisResults, recordingFiles };
std::string_view rawValue(ResearchHandoffIndividualExport value);
std::optional<ResearchHandoffIndividualExport> individualExportFromRaw(std::string_view raw);
// "Current Viewer Window", "Analysis Results", "Recording Files".
std::string_view menuTitle(ResearchHandoffIndividualExport value);

// Who opened the panel and how it is shown.
struct ResearchHandoffPanelInputs {
    Recording recording;
    std::optional<ExportWindowContext> viewerContext;
    std::optional<Uuid> preferredPreprocessingRunID;
    std::optional<PreprocessingRun> frozenPreprocessingRun;
    bool sourceIsFrozen = false;
    bool hasPanelClose = false;
    bool isPresented = true;
    bool usesWorkspacePanels = true;
};

// What a generation shows once its handoff is saved.
struct HandoffGenerated {
    ResearchExportArtifact artifact;
    LocalExportRecord savedExport;
    Timestamp generatedAt;
    std::string scopeSummary;
    std::string sourceSummary;
    std::int64_t fileCount = 0;
    std::string status;

    bool operator==(const HandoffGenerated&) const = default;
};

struct ResearchHandoffPanelState {
    ResearchScopeKind scopeKind = ResearchScopeKind::customSegment;
    double customStart = 0;
    double customEnd = 0;
    std::optional<Uuid> savedWindowID;
    std::set<std::int64_t> channelIndexes;
    std::string dataSourceID = "raw";
    bool includePSD = true;
    bool includeAnonymisedEDF = false;
    bool isGenerating = false;
    std::optional<std::string> status;
    std::optional<ResearchExportArtifact> artifact;
    std::optional<LocalExportRecord> savedExport;
    std::optional<ExportRunID> generationRun;
    std::optional<Timestamp> generatedAt;
    std::optional<std::string> generatedScopeSummary;
    std::optional<std::string> generatedSourceSummary;
    std::int64_t generatedFileCount = 0;
    std::optional<ResearchHandoffIndividualExport> individualExport;
    // Read by the compact layout only: whether the saved handoff passed verification (unset while
    // unknown), its files' total bytes, its recognised contents, and its disclosure and
    // navigation flags.
    std::optional<bool> phoneVerified;
    std::int64_t phoneBytes = 0;
    std::vector<std::string> phoneInside;
    bool phoneShowsMore = false;
    bool phoneShowsChannels = false;
    bool phoneOpensWorkspace = false;
};

// The resolution of the panel's range: the scope, or the error's own message.
using HandoffScopeResult = std::variant<ResolvedResearchScope, std::string>;

struct HandoffSourceChoice {
    std::string title;  // "Raw | Original Recording Data (default)", "Saved Preprocessing Run | <name>"
    std::string value;  // "raw" or the run's id text
    bool operator==(const HandoffSourceChoice&) const = default;
};

struct HandoffFact {
    std::string label;
    std::string value;
    bool operator==(const HandoffFact&) const = default;
};

// The range summary note, or the range error note.
struct HandoffRangeSummary {
    bool resolved = false;
    std::string title;  // "Selected Data Range: <kind> | <start>-<end> s"; empty for an error
    std::string text;   // the summary sentence, or the error's message
    std::vector<std::string> warnings;
};

// The footer's buttons while the state lasts.
struct HandoffFooter {
    bool showsCancelGeneration = false;
    std::optional<std::string> closeTitle;  // "Cancel" or "Done" when presented with a close action
    std::string generateTitle;
    bool generateEnabled = false;
    bool generateBusy = false;
};

// "Dec 27, 2026, 11:35:21 PM" in US English: the abbreviated date and the time with seconds.
std::string generatedDateText(Timestamp date, const std::string& locale = {},
                              const std::string& timeZone = {});

// ---- the panel ------------------------------------------------------------------------------

class ResearchHandoffPanel {
public:
    ResearchHandoffPanel(ExportPanelAppModel& app, std::shared_ptr<ExportService> service,
                         std::shared_ptr<HandoffEngine> engine, ResearchHandoffPanelInputs inputs,
                         const workspace::ResearchHandoffPageStart& start);
    ~ResearchHandoffPanel();
    ResearchHandoffPanel(const ResearchHandoffPanel&) = delete;
    ResearchHandoffPanel& operator=(const ResearchHandoffPanel&) = delete;

    // The panel a viewer's export panel pushes: its window as the range, its analysable traces as
    // the channels, Raw as the source.
    static workspace::ResearchHandoffPageStart startFromViewer(const Recording& recording,
                                                               const ExportWindowContext& context);

    const ResearchHandoffPanelInputs& inputs() const { return inputs_; }
    const ResearchHandoffPanelState& state() const { return state_; }
    // Told after every change of the state.
    Subscription subscribe(std::function<void()> listener) { return changes_.subscribe(std::move(listener)); }

    // ---- lifecycle and edits ----
    void appear();  // fits the channels to the data source
    void setScopeKind(ResearchScopeKind kind);
    void setCustomRange(double start, double end);
    void setSavedWindow(std::optional<Uuid> id);
    void setChannels(std::set<std::int64_t> channels);
    // The range editor's binding: kind, bounds, saved window and channels as one value.
    ResearchRangeChoice rangeChoice() const;
    void setRangeChoice(const ResearchRangeChoice& choice);
    void setDataSourceID(std::string id);  // then fits the channels to it
    void setIncludePSD(bool on);
    void setIncludeAnonymisedEDF(bool on);
    void chooseIndividualExport(std::optional<ResearchHandoffIndividualExport> choice);

    // ---- data source ----
    std::optional<PreprocessingRun> selectedPreprocessingRun() const;
    bool isSelectedRunUnavailable() const;
    // The channels the chosen source offers; none: no restriction.
    std::optional<std::set<std::int64_t>> availableChannelIndexes() const;
    // The recording's channels a handoff may carry, in recording order.
    std::vector<std::int64_t> eligibleChannelIndexes() const;
    void reconcileChannels();
    std::vector<HandoffSourceChoice> sourceChoices() const;
    std::string sourceSummaryText() const;
    // "Selected source" with its run's name and id, while a run is chosen.
    std::optional<HandoffFact> selectedSourceFact() const;
    bool showsFrozenFootnote() const { return inputs_.sourceIsFrozen; }
    bool showsDisplayFilterNote() const;
    bool showsUnavailableRunNote() const { return isSelectedRunUnavailable(); }
    bool sourcePickerEnabled() const { return !inputs_.sourceIsFrozen; }

    // ---- range ----
    // Throws ResearchScopeResolutionError.
    ResolvedResearchScope resolvedScope() const;
    HandoffScopeResult scopeResult() const;
    std::string scopeSummaryText(const ResolvedResearchScope& scope) const;
    HandoffRangeSummary rangeSummary() const;
    // The refusal of the chosen channels before anything is loaded: their sample rates differ.
    std::optional<std::string> channelRefusal(const ResolvedResearchScope& scope) const;

    // ---- footer, generated card, menu ----
    HandoffFooter footer() const;
    std::vector<ResearchHandoffIndividualExport> individualExports() const;
    // "Folder", "Generated" (the abbreviated date with the time, in `locale` and `timeZone`: ICU
    // and Olson ids, empty for the user's), "Data Range", "Source", "Files".
    std::vector<HandoffFact> generatedFacts(const std::string& locale = {},
                                            const std::string& timeZone = {}) const;
    // The "Analysis Results" single export's launch context.
    AnalysisLaunchContext analysisResultsContext() const;
    std::string subtitle() const;

    // ---- generation ----
    void generate();
    void cancelGeneration();

    // ---- the compact result stage and pages ----
    // The outcome of checking the saved handoff against its checksums (none: not known yet).
    void setPhoneVerified(std::optional<bool> verified);
    void setPhoneShowsMore(bool on);
    void setPhoneShowsChannels(bool on);
    void setPhoneOpensWorkspace(bool on);

private:
    void changed() { changes_.notify(); }
    void watchRun(ExportRunID id);
    void takeRun(const ExportRunState& run);
    // The generated folder's contents and size, for the compact result stage.
    void inspectGenerated();

    ExportPanelAppModel& app_;
    std::shared_ptr<ExportService> service_;
    std::shared_ptr<HandoffEngine> engine_;
    ResearchHandoffPanelInputs inputs_;
    ResearchHandoffPanelState state_;
    Subscription runWatch_;
    Notifier<> changes_;
};

// The generation's values and steps as the export service runs them; public for the engine's and
// the service's tests.
struct HandoffGenerationInputs {
    Recording recording;
    std::optional<PreprocessingRun> run;
    ResolvedResearchScope scope;
    bool includePSD = true;
    bool includeAnonymisedEDF = false;
    FilterSettings viewerFilter;
};
// Starts the generation as a run of `service`; the run's outcome is a HandoffGenerated once saved.
ExportRunID startHandoffGeneration(ExportPanelAppModel& app, const std::shared_ptr<ExportService>& service,
                                   const std::shared_ptr<HandoffEngine>& engine,
                                   HandoffGenerationInputs inputs);

}  // namespace nevo::exportpanels
