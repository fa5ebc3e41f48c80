#pragma once

// The wide Start Analysis panel over the launcher's state: the module rows with their texts and
// identifiers, what each column shows for the choices, the footer's one line (the failure
// sentence or the summary of what will be analysed), Analyze's state, and opening the chosen
// module (a page tab of the window, or a page pushed on the panel's own stack).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exportpanels/StartAnalysisLauncher.h"
#include "workspace/WorkspacePages.h"

namespace nevo::exportpanels {

namespace texts {
inline constexpr std::string_view startAnalysisTitle = "Start Analysis";
inline constexpr std::string_view analyzeAnotherSegmentTitle = "Analyze Another Segment";
inline constexpr std::string_view moduleChoiceFootnote =
    "Click a module to choose it; double-click it or press Return to open its page.";
inline constexpr std::string_view savedPreprocessingRun = "Saved Preprocessing Run";
inline constexpr std::string_view rawSourceName = "Raw";
inline constexpr std::string_view dataSourceRowLabel = "Data source";
}  // namespace texts

namespace ids {
inline constexpr std::string_view startAnalysisPanel = "AnalysisScopePanel";
inline constexpr std::string_view rangeError = "AnalysisScopeRangeError";
inline constexpr std::string_view scopeSummary = "AnalysisScopeSummary";
inline constexpr std::string_view panelCancel = "AnalysisScopePanelCancel";
inline constexpr std::string_view analyzeButtonDisabled = "AnalyzeSelectedScopeButton-Disabled";
inline constexpr std::string_view modulePrefix = "AnalysisScopeModule-";
}  // namespace ids

// The panel's columns stand side by side from this width on; the left one is this wide.
inline constexpr double kStartAnalysisSideBySideWidth = 660;
inline constexpr double kStartAnalysisLeftWidth = 400;

// One row of the module card, in declaration order (Power Spectral Analysis first).
struct StartAnalysisModuleRow {
    ResearchAnalysisModule module = ResearchAnalysisModule::powerSpectrum;
    std::string title;
    std::string detail;          // what the module computes
    std::string trailingDetail;  // its short line
    std::string systemImage;
    std::string identifier;  // "AnalysisScopeModule-" and the title
    bool isOn = false;
    bool isLast = false;
    bool operator==(const StartAnalysisModuleRow&) const = default;
};
// `pointerPlatform`: the descriptions say "click" where they were written for touch.
std::vector<StartAnalysisModuleRow> startAnalysisModuleRows(ResearchAnalysisModule chosen,
                                                            bool pointerPlatform = true);
// The panel's own symbol of a module (the row's and Analyze's).
std::string_view startAnalysisModuleSymbol(ResearchAnalysisModule module);

// "Raw" for "raw"; else the name of the recording's saved run with that id, or "Saved
// Preprocessing Run" when there is none.
std::string dataSourceName(std::string_view dataSourceID, const Uuid& recordingID,
                           const std::vector<PreprocessingRun>& runs);
// "00:10 to 00:40 | 30 s | 19 channels | Raw": the context's window in the range strip's clock,
// its duration, its channels and its source.
std::string scopeSummaryText(const AnalysisLaunchContext& context, const std::vector<PreprocessingRun>& runs);

// The footer's line: the failure sentence while no context results (the resolver's, else
// "Choose a valid Analysis Range."), else the summary.
struct StartAnalysisFooter {
    bool isFailure = false;
    std::string text;
    std::string identifier;  // "AnalysisScopeRangeError" or "AnalysisScopeSummary"
    bool operator==(const StartAnalysisFooter&) const = default;
};

struct StartAnalysisAnalyze {
    bool isEnabled = false;
    std::string identifier;  // "AnalyzeSelectedScopeButton", or "-Disabled" appended
    std::string systemImage;
    bool operator==(const StartAnalysisAnalyze&) const = default;
};

// Everything the wide panel shows for the launcher's state.
struct StartAnalysisPanelView {
    std::string title;
    std::string subtitle;              // the recording's analysis title
    bool showsMissingRunNote = false;  // the chosen saved run has gone
    bool showsSavedWindowChannels = false;
    std::string savedWindowChannelCount;  // "0" when no window is chosen or it has gone
    std::vector<EDFChannel> channels;     // the grid's: analysable in the chosen source
    bool showsEmptyChannelsWarning = false;
    std::vector<StartAnalysisModuleRow> modules;
    std::string moduleTitle;  // the chosen module's
    StartAnalysisFooter footer;
    StartAnalysisAnalyze analyze;
    bool showsCancel = false;  // presented, with a close action
};

StartAnalysisPanelView startAnalysisPanelView(const StartAnalysisState& state, const LauncherOpener& opener,
                                              bool isPresented,
                                              const std::vector<SavedResearchWindow>& savedWindows,
                                              const std::vector<PreprocessingRun>& runs,
                                              bool pointerPlatform = true);

StartAnalysisFooter startAnalysisFooter(const StartAnalysisState& state, const LauncherOpener& opener,
                                        const std::vector<SavedResearchWindow>& savedWindows,
                                        const std::vector<PreprocessingRun>& runs);

// Analyze, a module row's double-click and Return. Nothing happens without a launch context.
// With the window's page actions the choices are remembered (not from the viewer) and the
// module's page request is returned for the window to open; without them the page is pushed on
// the panel (`openedWorkspaceModule` and `openedWorkspaceContext` set) and nothing is remembered.
std::optional<workspace::WorkspacePageRequest> openChosenModule(
    StartAnalysisState& state, const LauncherOpener& opener, bool hasWorkspaceActions,
    const std::vector<SavedResearchWindow>& savedWindows, const std::vector<PreprocessingRun>& runs,
    AnalysisScopeLauncherMemory& memory);

// The pushed module page has been popped: both fields clear.
void closePushedModule(StartAnalysisState& state);

}  // namespace nevo::exportpanels
