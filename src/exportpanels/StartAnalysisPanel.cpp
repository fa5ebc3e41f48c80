// The wide Start Analysis panel's rows, footer, Analyze and opening the chosen module.

#include "exportpanels/StartAnalysisPanel.h"

#include <algorithm>

#include "analysispages/AnalysisLaunch.h"
#include "kit/PlatformWording.h"
#include "base/Numbers.h"
#include "kit/RangeStrip.h"
#include "model/common/ModelTexts.h"

namespace nevo::exportpanels {

namespace {

// The texts are views into string literals, which last for the whole program. That is why
// startAnalysisModuleSymbol can hand out a view without copying.
struct CatalogueEntry {
    ResearchAnalysisModule module;
    std::string_view shortText;
    std::string_view description;
    std::string_view symbol;
};

// The array order is the order of the rows on screen, and its first entry doubles as the fallback
// of entry(). A new module needs a line here to get a row of its own.
constexpr CatalogueEntry kCatalogue[] = {
    {ResearchAnalysisModule::powerSpectrum, "PSD, bands, peaks, ratios",
     "FFT/Welch PSD, band power, peak frequency, ratios, and eligible PSD exports.", "chart.xyaxis.line"},
    {ResearchAnalysisModule::timeDomain, "RMS, peak-to-peak, variance",
     "RMS, peak-to-peak, variance, zero crossings, and basic amplitude metrics.", "waveform.path.ecg"},
    {ResearchAnalysisModule::timeFrequency, "Time by band matrix",
     "Sliding-window band-power matrix for selected channels and windows.", "square.grid.3x3"},
    {ResearchAnalysisModule::spectrogram, "STFT heatmap per channel",
     "STFT time \xC3\x97 frequency power heatmap for the selected channels and window.",
     "rectangle.split.3x3"},
    {ResearchAnalysisModule::bandPowerTimeline, "Band trend over time",
     "Infraslow, delta, theta, alpha, beta, and gamma power across successive time bins.",
     "chart.line.uptrend.xyaxis"},
    {ResearchAnalysisModule::regionalBandPower, "Groups and windows",
     "Compare selected bands across custom windows and user-defined channel groups.", "chart.bar"},
    {ResearchAnalysisModule::aperiodicSpectralSlope, "Exponent and offset",
     "Estimate local log-log PSD slope, offset, residual peaks, and fit quality.", "line.diagonal"},
    {ResearchAnalysisModule::recordingOverview, "The whole recording at a glance",
     "Time \xC3\x97 frequency power of the whole recording at a glance; tap a time to open the Viewer there.",
     "square.grid.2x2"},
};

// Scans the short catalogue from the front and returns a reference into it, so nothing is copied.
const CatalogueEntry& entry(ResearchAnalysisModule module) {
    for (const CatalogueEntry& e : kCatalogue)
        if (e.module == module) return e;
    // A module without a catalogue line borrows the first entry's texts and symbol instead of
    // failing.
    return kCatalogue[0];
}

// Exactly one is singular, so 0 gives "0 channels" and 1 gives "1 channel".
std::string channelCountText(std::size_t count) {
    return numbers::integer(static_cast<std::int64_t>(count)) + (count == 1 ? " channel" : " channels");
}

}  // namespace

std::string_view startAnalysisModuleSymbol(ResearchAnalysisModule module) {
    return entry(module).symbol;
}

// Walks the catalogue in order and marks the row whose module equals `chosen`. If `chosen` has no
// catalogue line, no row is on.
std::vector<StartAnalysisModuleRow> startAnalysisModuleRows(ResearchAnalysisModule chosen,
                                                            bool pointerPlatform) {
    std::vector<StartAnalysisModuleRow> rows;
    for (const CatalogueEntry& e : kCatalogue) {
        StartAnalysisModuleRow row;
        row.module = e.module;
        row.title = std::string(analysispages::moduleTitle(e.module));
        // Only the long description goes through the platform wording; the short text and the
        // title are used as they are.
        row.detail = kit::platformWording(e.description, pointerPlatform);
        row.trailingDetail = std::string(e.shortText);
        row.systemImage = std::string(e.symbol);
        // The identifier is built from the visible title, so renaming a module also changes the
        // identifier that finds its row.
        row.identifier = std::string(ids::modulePrefix) + row.title;
        row.isOn = e.module == chosen;
        rows.push_back(std::move(row));
    }
    // back() needs at least one row, which holds because the catalogue is a non-empty constant.
    rows.back().isLast = true;
    return rows;
}

// Checks the raw marker first, then reads the id as a UUID. An id that does not parse and one that
// matches no run both end at the general name.
std::string dataSourceName(std::string_view dataSourceID, const Uuid& recordingID,
                           const std::vector<PreprocessingRun>& runs) {
    if (dataSourceID == kRawDataSource) return std::string(texts::rawSourceName);
    if (const std::optional<Uuid> runID = Uuid::parse(dataSourceID))
        for (const PreprocessingRun& run : runs)
            if (run.recordingId == recordingID && run.id == *runID) return run.name;
    return std::string(texts::savedPreprocessingRun);
}

// The end time is derived, not stored: a visibleStart of 10 and a visibleDuration of 30 show an
// end of 40.
std::string scopeSummaryText(const AnalysisLaunchContext& context,
                             const std::vector<PreprocessingRun>& runs) {
    const double start = context.visibleStart;
    const double duration = context.visibleDuration;
    return kit::stripTimeText(start) + " to " + kit::stripTimeText(start + duration) + " | " +
           durationSummaryText(duration) + " | " + channelCountText(context.initialChannelIndexes.size()) +
           " | " + dataSourceName(context.initialDataSourceID, context.recording.id, runs);
}

// Asks for the same launch context that describes a launch. A context means success and returns
// early; everything after that block is the failure case.
StartAnalysisFooter startAnalysisFooter(const StartAnalysisState& state, const LauncherOpener& opener,
                                        const std::vector<SavedResearchWindow>& savedWindows,
                                        const std::vector<PreprocessingRun>& runs) {
    StartAnalysisFooter footer;
    if (const auto context = launcherLaunchContext(state, opener, savedWindows, runs)) {
        footer.text = scopeSummaryText(*context, runs);
        footer.identifier = std::string(ids::scopeSummary);
        return footer;
    }
    // A missing saved run resolves but gives no context: the note under the source says why.
    footer.isFailure = true;
    // The scope is resolved a second time just for its message. When the resolver reports no error
    // although there is no context, the general range sentence fills in.
    footer.text = resolveLauncherScope(state, opener, savedWindows)
                      .errorMessage.value_or(std::string(texts::chooseValidRange));
    footer.identifier = std::string(ids::rangeError);
    return footer;
}

// Gathers the panel's values from the state in one pass and changes nothing. The footer has to
// come before the Analyze fields, which are derived from it.
StartAnalysisPanelView startAnalysisPanelView(const StartAnalysisState& state, const LauncherOpener& opener,
                                              bool isPresented,
                                              const std::vector<SavedResearchWindow>& savedWindows,
                                              const std::vector<PreprocessingRun>& runs,
                                              bool pointerPlatform) {
    const LauncherChoices& c = state.choices;
    StartAnalysisPanelView view;
    view.title = std::string(launcherTitle(opener));
    view.subtitle = analysispages::analysisTitle(opener.recording);
    view.showsMissingRunNote = isSelectedRunUnavailable(c.dataSourceID, opener.recording.id, runs);
    view.showsSavedWindowChannels = c.range.kind == ResearchScopeKind::savedWindow;
    // The lookup may give no window, either because none is chosen or because it has gone; the
    // count below then falls back to zero.
    const SavedResearchWindow* window = chosenSavedWindow(savedWindows, c.range.savedWindowID);
    view.savedWindowChannelCount =
        numbers::integer(window ? static_cast<std::int64_t>(window->channelIndexes.size()) : 0);
    // For a saved window the channels come from the window itself, so the grid stays empty and the
    // empty-selection warning stays off.
    if (!view.showsSavedWindowChannels) {
        view.channels = analysableChannels(opener.recording, c.dataSourceID, runs);
        view.showsEmptyChannelsWarning = c.range.channelIndexes.empty();
    }
    view.modules = startAnalysisModuleRows(c.module, pointerPlatform);
    view.moduleTitle = std::string(analysispages::moduleTitle(c.module));
    view.footer = startAnalysisFooter(state, opener, savedWindows, runs);
    // The button follows the footer, so it is enabled exactly when the footer shows a summary
    // rather than a failure sentence.
    view.analyze.isEnabled = !view.footer.isFailure;
    view.analyze.identifier =
        std::string(view.analyze.isEnabled ? ids::analyzeButton : ids::analyzeButtonDisabled);
    view.analyze.systemImage = std::string(startAnalysisModuleSymbol(c.module));
    // Cancel needs both a presented panel and an opener that can close it.
    view.showsCancel = isPresented && opener.hasPanelClose;
    return view;
}

// Leaves the launch and its effects on `state` and `memory` to startLauncherAnalysis, then turns
// its result into a page request for the window.
std::optional<workspace::WorkspacePageRequest> openChosenModule(
    StartAnalysisState& state, const LauncherOpener& opener, bool hasWorkspaceActions,
    const std::vector<SavedResearchWindow>& savedWindows, const std::vector<PreprocessingRun>& runs,
    AnalysisScopeLauncherMemory& memory) {
    const std::optional<LauncherLaunch> launch = startLauncherAnalysis(
        state, opener, LauncherLayout::workspacePanel, hasWorkspaceActions, savedWindows, runs, memory);
    // No launch to hand over means no page request, so the caller opens no tab.
    if (!launch) return std::nullopt;
    return workspace::WorkspacePageRequest::module(analysispages::researchAnalysisKind(launch->module),
                                                   launch->context, launch->pageAnchorRecordingID);
}

// The two fields describe one pushed page and are cleared together, so no context is left behind
// without its module.
void closePushedModule(StartAnalysisState& state) {
    state.openedWorkspaceModule = std::nullopt;
    state.openedWorkspaceContext = std::nullopt;
}

}  // namespace nevo::exportpanels
