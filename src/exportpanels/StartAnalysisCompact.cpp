// The compact Start Analysis panel's rules and the typed time field.

#include "exportpanels/StartAnalysisCompact.h"

#include <algorithm>

#include "analysis/AnalysisDataSources.h"
#include "base/Numbers.h"
#include "kit/PhoneTimeTexts.h"

namespace nevo::exportpanels {

namespace {

// Turns the launcher's state into the compact panel's texts, range tiles and enabled flags, and
// applies typed or dragged bounds to the custom segment. The scope summary and the Analyze check
// both go through the launcher's resolver, so they follow the same range rules. The bound
// functions write straight into the caller's range choice. The time box keeps the owner's number
// apart from the text being edited, and hands a parsed number out through a callback instead of
// storing it itself.
std::string channelCountText(std::size_t count) {
    return numbers::integer(static_cast<std::int64_t>(count)) + (count == 1 ? " channel" : " channels");
}

}  // namespace

const std::vector<CompactModuleItem>& compactModuleOrder() {
    using M = ResearchAnalysisModule;
    // Built once, on the first call, and handed out by reference afterwards, so a caller may hold
    // the reference for the life of the process.
    static const std::vector<CompactModuleItem> order{
        {M::powerSpectrum, "chart.xyaxis.line"},
        {M::spectrogram, "squareshape.split.3x3"},
        {M::recordingOverview, "square.grid.2x2"},
        {M::timeDomain, "waveform.path.ecg"},
        {M::timeFrequency, "squareshape.split.2x2"},
        {M::bandPowerTimeline, "chart.line.uptrend.xyaxis"},
        {M::regionalBandPower, "chart.bar"},
        {M::aperiodicSpectralSlope, "chart.line.downtrend.xyaxis"},
    };
    return order;
}

std::vector<PhoneRangeTile> phoneRangeTiles(const Recording& recording,
                                            const std::optional<std::pair<double, double>>& viewerWindow,
                                            std::size_t savedWindowCount) {
    using K = ResearchScopeKind;
    std::vector<PhoneRangeTile> tiles;
    // Without a viewer window the line becomes a hint and the tile is disabled, so the two tests
    // on viewerWindow have to stay in step.
    tiles.push_back({K::currentViewerWindow, "Current Window",
                     viewerWindow ? kit::phoneClockText(viewerWindow->first) + " to " +
                                        kit::phoneClockText(viewerWindow->second)
                                  : std::string(texts::openItInTheViewer),
                     viewerWindow.has_value(), "AnalysisRange-Current"});
    tiles.push_back({K::customSegment, "Custom Segment", "Start and end", true, "AnalysisRange-Custom"});
    tiles.push_back({K::savedWindow, "Saved Window",
                     savedWindowCount == 0
                         ? std::string(texts::compactNoneSaved)
                         : numbers::integer(static_cast<std::int64_t>(savedWindowCount)) + " saved",
                     savedWindowCount > 0, "AnalysisRange-Saved"});
    tiles.push_back({K::fullRecording, "Full Recording", kit::phoneClockText(recording.durationSeconds), true,
                     "AnalysisRange-Full"});
    return tiles;
}

void commitCustomStart(ResearchRangeChoice& range, double typed) {
    // The inner max keeps the ceiling from going below zero. With an end of 30 a typed 45 becomes
    // 29.9; with an end of 0.05 the ceiling is 0, so the start is 0 and the gap is shorter than
    // 0.1 s.
    range.customStart = std::min(std::max(typed, 0.0), std::max(range.customEnd - 0.1, 0.0));
}

void commitCustomEnd(ResearchRangeChoice& range, double typed, double recordingLength) {
    const double length = std::max(recordingLength, 0.0);
    // The floor is applied last and so wins over the typed value: with a start of 10 and a length
    // of 60, a typed 5 becomes 10.1 and a typed 90 becomes 60. The floor is itself capped at the
    // length, so a start of 59.95 gives an end of 60, not 60.05.
    range.customEnd = std::max(std::min(typed, length), std::min(range.customStart + 0.1, length));
}

void moveCustomSegment(ResearchRangeChoice& range, double start) {
    // Must be read before the start is overwritten. A segment from 10 to 40 moved to 25 ends at
    // 55; no bounds are applied here, so the caller passes a start that keeps the segment inside
    // the recording.
    const double length = range.customEnd - range.customStart;
    range.customStart = start;
    range.customEnd = start + length;
}

std::string phoneSavedWindowLine(const SavedResearchWindow& window) {
    return kit::phoneClockText(window.start) + " to " + kit::phoneClockText(window.start + window.duration) +
           " | " + kit::phoneDurationText(window.duration) + " | " +
           channelCountText(window.channelIndexes.size());
}

std::string phoneSavedWindowChannelsNote(const StartAnalysisState& state,
                                         const std::vector<SavedResearchWindow>& savedWindows) {
    const SavedResearchWindow* window = chosenSavedWindow(savedWindows, state.choices.range.savedWindowID);
    return "From the window: " +
           numbers::integer(window ? static_cast<std::int64_t>(window->channelIndexes.size()) : 0);
}

std::string phoneSourceShortName(std::string_view dataSourceID, const Recording& recording,
                                 const std::vector<PreprocessingRun>& runs) {
    for (const AnalysisDataSourceSnapshot& choice : analysisDataSourceChoices(recording, runs)) {
        // The first choice with this id decides. If it is not a processed one, the loop ends and
        // the shared fallback name is used.
        if (choice.id() != dataSourceID) continue;
        if (choice.kind == AnalysisDataSourceKind::processed) return choice.label;
        break;
    }
    return std::string(texts::originalSourceName);
}

std::optional<std::string> notInSourceLine(const Recording& recording, std::string_view dataSourceID,
                                           const std::vector<PreprocessingRun>& runs) {
    const std::vector<EDFChannel> missing = channelsMissingFromSource(recording, dataSourceID, runs);
    if (missing.empty()) return std::nullopt;
    std::string line(texts::notInCleanedSignal);
    for (std::size_t i = 0; i < missing.size(); ++i) line += (i ? ", " : "") + missing[i].label;
    return line + ".";
}

std::string phoneScopeSummary(const StartAnalysisState& state, const LauncherOpener& opener,
                              const std::vector<SavedResearchWindow>& savedWindows,
                              const std::vector<PreprocessingRun>& runs) {
    const LauncherScope resolved = resolveLauncherScope(state, opener, savedWindows);
    // resolveLauncherScope fills either the scope or the message, so the fallback text only guards
    // against a result with neither.
    if (!resolved.scope) return resolved.errorMessage.value_or(std::string(texts::chooseARange));
    const ResolvedResearchScope& scope = *resolved.scope;
    return kit::phoneClockText(scope.startSeconds) + " to " + kit::phoneClockText(scope.endSeconds) + " | " +
           kit::phoneDurationText(scope.durationSeconds) + " | " +
           channelCountText(scope.channelIndexes.size()) + " | " +
           phoneSourceShortName(state.choices.dataSourceID, opener.recording, runs);
}

bool phoneAnalyzeEnabled(const StartAnalysisState& state, const LauncherOpener& opener,
                         const std::vector<SavedResearchWindow>& savedWindows,
                         const std::vector<PreprocessingRun>& runs) {
    if (!launcherLaunchContext(state, opener, savedWindows, runs)) return false;
    // A saved window brings its own channels, so the launcher's own selection is not tested for
    // that kind, even when it is empty.
    return state.choices.range.kind == ResearchScopeKind::savedWindow ||
           !state.choices.range.channelIndexes.empty();
}

PhoneTimeBox::PhoneTimeBox(double seconds) : seconds_(seconds), text_(kit::phoneClockTenthsText(seconds)) {}

void PhoneTimeBox::ownerChanged(double seconds) {
    seconds_ = seconds;
    // The number above is taken even while the user types, so the text written when typing ends
    // comes from the owner's latest value.
    if (!typing_) text_ = kit::phoneClockTenthsText(seconds);
}

void PhoneTimeBox::setTyping(bool typing, const std::function<void(double)>& commit) {
    // A repeated report of the same focus state is ignored, so a second focus loss does not commit
    // again. The flag is lowered before the commit, which lets a later ownerChanged update the
    // text.
    if (typing_ == typing) return;
    typing_ = typing;
    if (!typing) commitTypedText(commit);
}

void PhoneTimeBox::commitTypedText(const std::function<void(double)>& commit) {
    const double shown = seconds_;
    // Text that cannot be parsed is dropped without a call, and an empty callback is tolerated; in
    // both cases the next line puts the held value back.
    if (const std::optional<double> value = kit::parsePhoneClockText(text_); value && commit) commit(*value);
    text_ = kit::phoneClockTenthsText(shown);
}

}  // namespace nevo::exportpanels
