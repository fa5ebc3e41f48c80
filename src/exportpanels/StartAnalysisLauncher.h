#pragma once

// The Start Analysis launcher without its views: the choices it keeps (range, data source,
// channels, module), how they start (from the opener and the per-recording memory of this
// process), the repair of stale choices each time the panel appears, the channel reconciliation
// when the data source changes, the scope handed to the resolver, the launch context, and the
// texts of the list layout. A saved run that has gone is never replaced by raw data: the panel
// keeps it, shows its caution and blocks the launch with the run's sentence.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysispages/AnalysisCatalogue.h"
#include "base/Uuid.h"
#include "exportpanels/SourceRunTexts.h"
#include "exportpanels/ResearchScopeEditor.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisLaunchContext.h"
#include "model/research/ExportWindowContext.h"
#include "model/research/ResearchScope.h"

namespace nevo::exportpanels {

using analysispages::ResearchAnalysisModule;

inline constexpr std::string_view kRawDataSource = "raw";

// The choices a launcher keeps, and remembers per recording.
struct LauncherChoices {
    ResearchRangeChoice range;
    std::string dataSourceID{kRawDataSource};  // "raw" or a saved run's upper-case id
    ResearchAnalysisModule module = ResearchAnalysisModule::powerSpectrum;

    bool operator==(const LauncherChoices&) const = default;
};

// The choices of the launchers opened outside the viewer, one entry per recording, for the life
// of the process; never written to disk. Used on the main thread only.
class AnalysisScopeLauncherMemory {
public:
    static AnalysisScopeLauncherMemory& shared();

    std::optional<LauncherChoices> choices(const Uuid& recordingID) const;
    // Replaces an earlier entry of the recording.
    void remember(const Uuid& recordingID, const LauncherChoices& choices);
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    std::map<Uuid, LauncherChoices> entries_;
};

// What an opener hands the launcher.
struct LauncherOpener {
    Recording recording;
    std::optional<ExportWindowContext> viewerContext;            // opened from the viewer
    std::optional<Uuid> pageAnchorRecordingID;                   // the page tab the wide launch opens
    std::optional<std::pair<double, double>> phoneViewerWindow;  // the compact viewer's window (s)
    bool hasPhoneLaunch = false;                                 // the compact launch action was given
    bool hasPanelClose = false;
    std::optional<ResearchAnalysisModule> initialModule;  // a module page passes its own
    std::string initialDataSourceID{kRawDataSource};      // a saved run's id after saving it
};

// The panel's viewer window: the viewer context's, else the compact viewer's, else none.
std::optional<std::pair<double, double>> launcherViewerWindow(const LauncherOpener& opener);

struct StartAnalysisState {
    LauncherChoices choices;
    bool isChannelSelectionExpanded = false;
    std::optional<ResearchAnalysisModule> openedWorkspaceModule;
    std::optional<AnalysisLaunchContext> openedWorkspaceContext;
};

// The first choices. The memory is read only when the opener starts from "raw"; the module is the
// opener's, else the remembered one, else Power Spectral Analysis. Without a memory entry a
// viewer window gives its own range (the end at least a second past the start, inside the
// recording), otherwise a custom segment over the first min(duration, 300) s.
StartAnalysisState startAnalysisInitialState(const LauncherOpener& opener,
                                             const AnalysisScopeLauncherMemory& memory);

// True for a run id that names none of the recording's saved runs (or is no id at all); false
// for "raw".
bool isSelectedRunUnavailable(std::string_view dataSourceID, const Uuid& recordingID,
                              const std::vector<PreprocessingRun>& runs);

// Fits the channel choice to the source's output channels among the analysable ones; true when
// it changed.
bool reconcileLauncherChannels(StartAnalysisState& state, const Recording& recording,
                               const std::vector<PreprocessingRun>& runs);

// Each time the panel appears: a saved window that has gone is dropped (a saved-window range
// becomes a custom segment), then the channels are reconciled. An unavailable run is kept.
void repairOnAppearance(StartAnalysisState& state, const Recording& recording,
                        const std::vector<SavedResearchWindow>& savedWindows,
                        const std::vector<PreprocessingRun>& runs);

// A new data source, with the channel reconciliation that follows a change.
void setLauncherDataSource(StartAnalysisState& state, std::string_view dataSourceID,
                           const Recording& recording, const std::vector<PreprocessingRun>& runs);

// The channels the data source lets an analysis use, in file order: the analysable channels, only
// those the run wrote when it names its outputs (all of them when that leaves none).
std::vector<EDFChannel> analysableChannels(const Recording& recording, std::string_view dataSourceID,
                                           const std::vector<PreprocessingRun>& runs);
// The analysable channels the source leaves out, in file order.
std::vector<EDFChannel> channelsMissingFromSource(const Recording& recording, std::string_view dataSourceID,
                                                  const std::vector<PreprocessingRun>& runs);

// The launcher's range resolved for the analysis entry: the scope, or the resolver's sentence.
struct LauncherScope {
    std::optional<ResolvedResearchScope> scope;
    std::optional<std::string> errorMessage;
};
LauncherScope resolveLauncherScope(const StartAnalysisState& state, const LauncherOpener& opener,
                                   const std::vector<SavedResearchWindow>& savedWindows);

// The context the module opens with; none when the range does not resolve or the run is
// unavailable.
std::optional<AnalysisLaunchContext> launcherLaunchContext(
    const StartAnalysisState& state, const LauncherOpener& opener,
    const std::vector<SavedResearchWindow>& savedWindows, const std::vector<PreprocessingRun>& runs);

// Stores the choices under the recording, except for a launcher opened from the viewer.
void rememberLauncherChoices(const StartAnalysisState& state, const LauncherOpener& opener,
                             AnalysisScopeLauncherMemory& memory);

// ---- layouts and texts ----

enum class LauncherLayout { workspacePanel, compactPanel, list };
LauncherLayout launcherLayout(bool usesWorkspacePanels, const LauncherOpener& opener);

// What a launch asks of its surroundings: the module and its context, and for the wide panel the
// recording the page tab is anchored to.
struct LauncherLaunch {
    ResearchAnalysisModule module = ResearchAnalysisModule::powerSpectrum;
    AnalysisLaunchContext context;
    std::optional<Uuid> pageAnchorRecordingID;
};

// Start Analysis in the wide or compact panel: nothing without a context; otherwise the choices
// are remembered (not from the viewer) and the launch is returned: the wide panel's window opens
// the page tab when it offers workspace actions, else the panel pushes the page itself (kept in
// `openedWorkspaceModule` and `openedWorkspaceContext`, and nothing is returned); the compact
// panel hands the launch to its action. The list layout's link opens the page without this.
std::optional<LauncherLaunch> startLauncherAnalysis(StartAnalysisState& state, const LauncherOpener& opener,
                                                    LauncherLayout layout, bool hasWorkspaceActions,
                                                    const std::vector<SavedResearchWindow>& savedWindows,
                                                    const std::vector<PreprocessingRun>& runs,
                                                    AnalysisScopeLauncherMemory& memory);

// "Start Analysis", or "Analyze Another Segment" with a viewer context.
std::string_view launcherTitle(const LauncherOpener& opener);

namespace texts {
inline constexpr std::string_view analysisRange = "Analysis Range";
inline constexpr std::string_view savedWindowChannels = "Saved Window channels";
inline constexpr std::string_view savedWindowChannelsCaption =
    "A Saved Window keeps its stored channel selection. Choose another Analysis Range to select a different "
    "channel set.";
inline constexpr std::string_view selectedChannels = "Selected Channels";
inline constexpr std::string_view emptyChannelsWarning =
    "Select at least one channel before opening the Analysis module.";
inline constexpr std::string_view chooseValidRange = "Choose a valid Analysis Range.";
inline constexpr std::string_view analyzeSelectedRange = "Analyze Selected Range";
inline constexpr std::string_view modulePageCaption =
    "Calculation and CSV, JSON, PNG, or Export All Results remain on the selected Analysis module page.";
inline constexpr std::string_view dataSourceHeader = "Data Source";
inline constexpr std::string_view channelsHeader = "Channels";
inline constexpr std::string_view moduleHeader = "Analysis Module";
inline constexpr std::string_view modulePickerTitle = "Module";
inline constexpr std::string_view cautionSymbol = "exclamationmark.triangle";
}  // namespace texts

namespace ids {
inline constexpr std::string_view dataSourceHeader = "AnalysisScopeDataSourceHeader";
inline constexpr std::string_view invalidProcessedSource = "AnalysisScopeInvalidProcessedSource";
inline constexpr std::string_view launcherChannelsHeader = "AnalysisScopeChannelsHeader";
inline constexpr std::string_view launcherChannelsDisclosure = "AnalysisScopeChannelsDisclosure";
inline constexpr std::string_view launcherChannelPrefix = "AnalysisScopeChannel-";
inline constexpr std::string_view emptyChannelsWarning = "AnalysisScopeEmptyChannelsWarning";
inline constexpr std::string_view moduleHeader = "AnalysisScopeModuleHeader";
inline constexpr std::string_view modulePicker = "AnalysisScopeModulePicker";
inline constexpr std::string_view analyzeButton = "AnalyzeSelectedScopeButton";
}  // namespace ids

// The list layout's rows below the range editor.
struct LauncherListView {
    std::string title;
    bool showsUnavailableRunCaution = false;
    bool showsSavedWindowChannels = false;    // kind `savedWindow`: the count row and its caption
    std::string savedWindowChannelCount;      // "0" when the window is not found
    std::string channelCountText;             // members of the choice
    std::string channelDisclosureValue;       // "Expanded, 3 selected"
    std::vector<EDFChannel> channelSwitches;  // while expanded
    bool showsEmptyChannelsWarning = false;
    std::vector<ResearchAnalysisModule> modules;  // the picker's order
    bool canLaunch = false;
    std::string launchSymbol;                    // the module's symbol
    std::optional<std::string> blockingMessage;  // instead of the launch link
};
LauncherListView launcherListView(const StartAnalysisState& state, const LauncherOpener& opener,
                                  const std::vector<SavedResearchWindow>& savedWindows,
                                  const std::vector<PreprocessingRun>& runs);

// The sentence in place of the launch link: the resolver's, else the run's when the run is
// unavailable, else "Choose a valid Analysis Range."; none when the launch can go.
std::optional<std::string> launcherBlockingMessage(const StartAnalysisState& state,
                                                   const LauncherOpener& opener,
                                                   const std::vector<SavedResearchWindow>& savedWindows,
                                                   const std::vector<PreprocessingRun>& runs);

}  // namespace nevo::exportpanels
