// The Start Analysis launcher's choices, repair, reconciliation, launch and texts.

#include "exportpanels/StartAnalysisLauncher.h"

#include <algorithm>

#include "analysis/AnalysisDataSources.h"
#include "analysispages/AnalysisLaunch.h"
#include "base/Numbers.h"
#include "exportpanels/ResearchScopeChoices.h"

namespace nevo::exportpanels {

// Builds the launcher's state from an opener and the remembered choices, keeps the channel
// selection in step with the data source, and turns the state into a launch. The state is created
// once, repaired each time the panel appears, and then read by launcherLaunchContext, which needs
// both a range that resolves and a run that still exists. The blocking message makes the same two
// checks, so the reason shown and the launch agree. Functions that use the memory take it as a
// parameter; the shared instance is created on first use.
AnalysisScopeLauncherMemory& AnalysisScopeLauncherMemory::shared() {
    static AnalysisScopeLauncherMemory memory;
    return memory;
}

std::optional<LauncherChoices> AnalysisScopeLauncherMemory::choices(const Uuid& recordingID) const {
    const auto found = entries_.find(recordingID);
    if (found == entries_.end()) return std::nullopt;
    // A copy leaves the map, so a launcher edits its own state and the entry changes only through
    // remember or clear.
    return found->second;
}

void AnalysisScopeLauncherMemory::remember(const Uuid& recordingID, const LauncherChoices& choices) {
    entries_.insert_or_assign(recordingID, choices);
}

std::optional<std::pair<double, double>> launcherViewerWindow(const LauncherOpener& opener) {
    // The context holds a start and a duration, while callers expect a start and an end: a start
    // of 30 with a duration of 10 gives the pair 30 and 40.
    if (opener.viewerContext)
        return std::pair(opener.viewerContext->startTime,
                         opener.viewerContext->startTime + opener.viewerContext->duration);
    return opener.phoneViewerWindow;
}

StartAnalysisState startAnalysisInitialState(const LauncherOpener& opener,
                                             const AnalysisScopeLauncherMemory& memory) {
    const Recording& recording = opener.recording;
    // An opener that names a saved run skips the memory altogether, so the range and the module
    // start fresh as well, not just the source.
    const std::optional<LauncherChoices> remembered =
        opener.initialDataSourceID == kRawDataSource ? memory.choices(recording.id) : std::nullopt;
    // An opener with a viewer context is treated like one with the compact viewer's window: the
    // range starts on the window the user came from.
    const auto window = launcherViewerWindow(opener);

    StartAnalysisState state;
    LauncherChoices& c = state.choices;
    if (remembered) {
        c.range = remembered->range;
        c.dataSourceID = remembered->dataSourceID;
    } else {
        c.range.kind = window ? ResearchScopeKind::currentViewerWindow : ResearchScopeKind::customSegment;
        // The custom bounds are filled even when the kind is the viewer window, so a later switch
        // to a custom segment finds usable values.
        if (window) {
            const auto [s, e] = *window;
            c.range.customStart = s;
            // The one-second minimum is applied first and the recording's end last. A window from
            // 10 to 10.4 becomes 10 to 11, but in a recording of 10.6 s the end is 10.6.
            c.range.customEnd = std::min(s + std::max(e - s, 1.0), recording.durationSeconds);
        } else {
            c.range.customStart = 0;
            // A recording of 120 s gives 0 to 120, and one of an hour gives 0 to 300.
            c.range.customEnd = std::min(recording.durationSeconds, 300.0);
        }
        c.range.savedWindowID = std::nullopt;
        const auto selected = recording.selectedSignalChannelIndexes();
        c.range.channelIndexes = std::set<std::int64_t>(selected.begin(), selected.end());
        c.dataSourceID = opener.initialDataSourceID;
    }
    // The module is decided apart from the range and the source: an opener's module replaces the
    // remembered one while the other remembered choices stay.
    if (opener.initialModule)
        c.module = *opener.initialModule;
    else if (remembered)
        c.module = remembered->module;
    else
        c.module = ResearchAnalysisModule::powerSpectrum;
    return state;
}

bool isSelectedRunUnavailable(std::string_view dataSourceID, const Uuid& recordingID,
                              const std::vector<PreprocessingRun>& runs) {
    if (dataSourceID == kRawDataSource) return false;
    const std::optional<Uuid> runID = Uuid::parse(dataSourceID);
    // Text that is no id cannot name a run, so it counts as unavailable and is not treated as raw
    // data.
    if (!runID) return true;
    // none_of is true for an empty list, so a run id is unavailable when the recording has no
    // saved runs. The recording's id takes part in the match along with the run's.
    return std::none_of(runs.begin(), runs.end(), [&](const PreprocessingRun& run) {
        return preprocessingRunMatches(run, *runID, recordingID);
    });
}

namespace {

// Collects the index stored in each channel, not its position in the vector, because the selection
// holds those stored indexes.
std::vector<std::int64_t> analysableIndexes(const Recording& recording) {
    std::vector<std::int64_t> out;
    for (const EDFChannel& channel : recording.channels)
        if (analysispages::isCalibratedSignalChannel(channel)) out.push_back(channel.index);
    return out;
}

}  // namespace

bool reconcileLauncherChannels(StartAnalysisState& state, const Recording& recording,
                               const std::vector<PreprocessingRun>& runs) {
    // A reference into the state, so the assignment further down changes the launcher's own
    // choice.
    std::set<std::int64_t>& selection = state.choices.range.channelIndexes;
    const auto offered = preprocessingRunOutputChannels(state.choices.dataSourceID, recording.id, runs);
    std::set<std::int64_t> next = restrictChannelSelection(selection, offered, analysableIndexes(recording));
    // The new set is compared before it replaces the old one, so the return value reports a real
    // change and not merely that the check ran.
    if (next == selection) return false;
    selection = std::move(next);
    return true;
}

void repairOnAppearance(StartAnalysisState& state, const Recording& recording,
                        const std::vector<SavedResearchWindow>& savedWindows,
                        const std::vector<PreprocessingRun>& runs) {
    ResearchRangeChoice& range = state.choices.range;
    if (range.savedWindowID && !chosenSavedWindow(savedWindows, range.savedWindowID)) {
        range.savedWindowID = std::nullopt;
        // The kind changes only when the range was using the lost window; under another kind just
        // the stale id is cleared. The custom bounds are not touched, so the segment takes
        // whatever bounds the range already held.
        if (range.kind == ResearchScopeKind::savedWindow) range.kind = ResearchScopeKind::customSegment;
    }
    // A run that has gone stays chosen: the caution says so and the launch is blocked; raw data
    // is never put in its place.
    reconcileLauncherChannels(state, recording, runs);
}

void setLauncherDataSource(StartAnalysisState& state, std::string_view dataSourceID,
                           const Recording& recording, const std::vector<PreprocessingRun>& runs) {
    // Choosing the current source again returns before the reconciliation, so the selection stays
    // exactly as it was.
    if (state.choices.dataSourceID == dataSourceID) return;
    // Stored before the reconciliation, which reads the source from the state and would otherwise
    // fit the channels to the previous one.
    state.choices.dataSourceID = std::string(dataSourceID);
    reconcileLauncherChannels(state, recording, runs);
}

std::vector<EDFChannel> analysableChannels(const Recording& recording, std::string_view dataSourceID,
                                           const std::vector<PreprocessingRun>& runs) {
    std::vector<EDFChannel> eligible = analysispages::calibratedSignalChannels(recording);
    const auto offered = preprocessingRunOutputChannels(dataSourceID, recording.id, runs);
    // A source without an output list puts no limit on the channels.
    if (!offered) return eligible;
    std::vector<EDFChannel> kept;
    for (const EDFChannel& channel : eligible)
        if (offered->contains(channel.index)) kept.push_back(channel);
    // With eligible channels 0, 1 and 2, outputs 1 and 2 keep those two, while an output list
    // holding only 7 keeps none and so gives back all three.
    return kept.empty() ? eligible : kept;
}

std::vector<EDFChannel> channelsMissingFromSource(const Recording& recording, std::string_view dataSourceID,
                                                  const std::vector<PreprocessingRun>& runs) {
    // Built on the usable list, so its fallback applies here too: when no output matches an
    // eligible channel, all of them are usable and nothing is reported missing.
    const std::vector<EDFChannel> usable = analysableChannels(recording, dataSourceID, runs);
    std::vector<EDFChannel> missing;
    for (const EDFChannel& channel : analysispages::calibratedSignalChannels(recording)) {
        const bool listed = std::any_of(usable.begin(), usable.end(),
                                        [&](const EDFChannel& c) { return c.index == channel.index; });
        if (!listed) missing.push_back(channel);
    }
    return missing;
}

LauncherScope resolveLauncherScope(const StartAnalysisState& state, const LauncherOpener& opener,
                                   const std::vector<SavedResearchWindow>& savedWindows) {
    const ResearchScopeSelection selection = scopeSelection(
        state.choices.range, opener.recording.id, savedWindows, ResearchScopeEntryContext::analysis);
    // Only the resolver's own error type becomes a message; other exceptions pass through to the
    // caller. Exactly one of the two fields is filled on return.
    try {
        return {selection.resolve(opener.recording, savedWindows, launcherViewerWindow(opener)),
                std::nullopt};
    } catch (const ResearchScopeResolutionError& error) {
        return {std::nullopt, std::string(error.what())};
    }
}

std::optional<AnalysisLaunchContext> launcherLaunchContext(
    const StartAnalysisState& state, const LauncherOpener& opener,
    const std::vector<SavedResearchWindow>& savedWindows, const std::vector<PreprocessingRun>& runs) {
    const LauncherScope resolved = resolveLauncherScope(state, opener, savedWindows);
    if (!resolved.scope) return std::nullopt;
    // Checked on top of the range, since a range can resolve while the chosen run is gone.
    // Returning nothing here is what keeps raw data from standing in for that run.
    if (isSelectedRunUnavailable(state.choices.dataSourceID, opener.recording.id, runs)) return std::nullopt;
    const ResolvedResearchScope& scope = *resolved.scope;
    AnalysisLaunchContext context;
    context.recording = opener.recording;
    // Either kind of viewer window marks the launch as coming from the viewer, whichever range was
    // finally chosen.
    context.origin = opener.viewerContext || opener.phoneViewerWindow ? AnalysisLaunchOrigin::viewer
                                                                      : AnalysisLaunchOrigin::analysisTab;
    // The visible part is the resolved scope, not the viewer's window, so a custom segment opens
    // on its own bounds.
    context.visibleStart = scope.startSeconds;
    context.visibleDuration = scope.durationSeconds;
    context.filterSettings = FilterSettings::defaults;
    // The scope's channels pass through a filter against the recording, so the context can hold
    // fewer channels than the scope.
    context.initialChannelIndexes = analyzableChannelIndexes(scope.channelIndexes, opener.recording);
    context.scopeKind = scope.kind;
    context.initialDataSourceID = state.choices.dataSourceID;
    context.openViewerAt = nullptr;
    return context;
}

void rememberLauncherChoices(const StartAnalysisState& state, const LauncherOpener& opener,
                             AnalysisScopeLauncherMemory& memory) {
    // Only a full viewer context skips the memory. A launcher that has just the compact viewer's
    // window is still remembered.
    if (opener.viewerContext) return;
    memory.remember(opener.recording.id, state.choices);
}

LauncherLayout launcherLayout(bool usesWorkspacePanels, const LauncherOpener& opener) {
    // The workspace flag is tested first, so it wins even when the opener also has a compact
    // launch action.
    if (usesWorkspacePanels) return LauncherLayout::workspacePanel;
    return opener.hasPhoneLaunch ? LauncherLayout::compactPanel : LauncherLayout::list;
}

std::optional<LauncherLaunch> startLauncherAnalysis(StartAnalysisState& state, const LauncherOpener& opener,
                                                    LauncherLayout layout, bool hasWorkspaceActions,
                                                    const std::vector<SavedResearchWindow>& savedWindows,
                                                    const std::vector<PreprocessingRun>& runs,
                                                    AnalysisScopeLauncherMemory& memory) {
    if (layout == LauncherLayout::list) return std::nullopt;
    std::optional<AnalysisLaunchContext> context = launcherLaunchContext(state, opener, savedWindows, runs);
    // A blocked launch leaves here before the state or the memory is touched.
    if (!context) return std::nullopt;
    if (layout == LauncherLayout::compactPanel) {
        rememberLauncherChoices(state, opener, memory);
        return LauncherLaunch{state.choices.module, std::move(*context), std::nullopt};
    }
    // The page is opened from the two state fields, so the empty return below is not a failure. A
    // caller tells it from a blocked launch by those fields, which a blocked launch leaves as they
    // were.
    if (!hasWorkspaceActions) {
        state.openedWorkspaceModule = state.choices.module;
        state.openedWorkspaceContext = std::move(*context);
        return std::nullopt;
    }
    rememberLauncherChoices(state, opener, memory);
    // The anchor goes along only on this path; the compact launch above leaves it empty.
    return LauncherLaunch{state.choices.module, std::move(*context), opener.pageAnchorRecordingID};
}

std::string_view launcherTitle(const LauncherOpener& opener) {
    return opener.viewerContext ? "Analyze Another Segment" : "Start Analysis";
}

std::optional<std::string> launcherBlockingMessage(const StartAnalysisState& state,
                                                   const LauncherOpener& opener,
                                                   const std::vector<SavedResearchWindow>& savedWindows,
                                                   const std::vector<PreprocessingRun>& runs) {
    const LauncherScope resolved = resolveLauncherScope(state, opener, savedWindows);
    // The range is reported before the run, so when both are at fault the user first sees the
    // range's sentence, and the run's once the range resolves.
    if (resolved.errorMessage) return resolved.errorMessage;
    if (isSelectedRunUnavailable(state.choices.dataSourceID, opener.recording.id, runs))
        return std::string(texts::missingPreprocessingRun);
    if (!resolved.scope) return std::string(texts::chooseValidRange);
    return std::nullopt;
}

LauncherListView launcherListView(const StartAnalysisState& state, const LauncherOpener& opener,
                                  const std::vector<SavedResearchWindow>& savedWindows,
                                  const std::vector<PreprocessingRun>& runs) {
    const LauncherChoices& c = state.choices;
    LauncherListView view;
    view.title = std::string(launcherTitle(opener));
    view.showsUnavailableRunCaution = isSelectedRunUnavailable(c.dataSourceID, opener.recording.id, runs);
    view.showsSavedWindowChannels = c.range.kind == ResearchScopeKind::savedWindow;
    // Looked up whatever the range kind is, so the count text is filled even while the
    // saved-window rows are hidden. A window that is not found counts as 0.
    const SavedResearchWindow* window = chosenSavedWindow(savedWindows, c.range.savedWindowID);
    view.savedWindowChannelCount =
        numbers::integer(window ? static_cast<std::int64_t>(window->channelIndexes.size()) : 0);
    const std::string count = numbers::integer(static_cast<std::int64_t>(c.range.channelIndexes.size()));
    view.channelCountText = count;
    view.channelDisclosureValue =
        std::string(state.isChannelSelectionExpanded ? "Expanded, " : "Collapsed, ") + count + " selected";
    // For a saved window the switches stay empty and the warning stays off, because the channels
    // are the window's and not the launcher's selection.
    if (!view.showsSavedWindowChannels) {
        // The channel list is built only while the section is expanded; the count text above comes
        // from the selection and does not need it.
        if (state.isChannelSelectionExpanded)
            view.channelSwitches = analysableChannels(opener.recording, c.dataSourceID, runs);
        // This warning is kept apart from canLaunch, which follows the blocking message alone.
        view.showsEmptyChannelsWarning = c.range.channelIndexes.empty();
    }
    view.modules.assign(analysispages::kAllResearchAnalysisModules.begin(),
                        analysispages::kAllResearchAnalysisModules.end());
    view.blockingMessage = launcherBlockingMessage(state, opener, savedWindows, runs);
    // Derived from the message and not checked again, so the view has either a launch link or a
    // reason, never both.
    view.canLaunch = !view.blockingMessage;
    view.launchSymbol = std::string(analysispages::moduleSystemImage(c.module));
    return view;
}

}  // namespace nevo::exportpanels
