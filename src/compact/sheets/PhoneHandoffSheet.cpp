/*
 * Derives what the handoff sheet displays from the shared panel's state and inputs, and applies
 * the editing rules for a custom segment and a channel selection. The functions keep no state
 * between calls: edits take a value and return the changed one, so the caller stores the result.
 * The checks and the summary line both ask the panel to resolve its scope, and both show the
 * refusal text when it cannot. The channel count relies on the same filtering that decides which
 * channels may be chosen.
 */
#include "compact/sheets/PhoneHandoffSheet.h"

#include <algorithm>

#include "analysis/AnalysisDataSources.h"
#include "base/Numbers.h"
#include "compact/sheets/PhoneExportShares.h"
#include "electrodes/ScalpLayoutRecognition.h"
#include "kit/PhoneTimeTexts.h"

namespace nevo::compact {

using exportpanels::PhoneRangeTile;
using exportpanels::ResearchHandoffPanel;

namespace {

std::string span(double start, double end) {
    return kit::phoneClockText(start) + " to " + kit::phoneClockText(end);
}

}  // namespace

// The viewer tile is left out when there is no viewer window, while the saved-window tile always
// stays and is merely disabled at a count of zero, reading "None yet".
std::vector<PhoneRangeTile> phoneHandoffRangeTiles(const ResearchHandoffPanel& panel,
                                                   std::size_t savedWindowCount) {
    using K = ResearchScopeKind;
    const auto& state = panel.state();
    std::vector<PhoneRangeTile> tiles;
    if (const auto& viewer = panel.inputs().viewerContext)
        tiles.push_back({K::currentViewerWindow, "Current Window",
                         span(viewer->startTime, viewer->startTime + viewer->duration), true,
                         "HandoffRange-Current"});
    tiles.push_back({K::customSegment, "Custom Segment", span(state.customStart, state.customEnd), true,
                     "HandoffRange-Custom"});
    tiles.push_back({K::savedWindow, "Saved Window",
                     savedWindowCount == 0
                         ? std::string("None yet")
                         : numbers::integer(static_cast<std::int64_t>(savedWindowCount)) + " saved",
                     savedWindowCount > 0, "HandoffRange-Saved"});
    tiles.push_back({K::fullRecording, "Full Recording",
                     sheetClockText(panel.inputs().recording.durationSeconds), true, "HandoffRange-Full"});
    return tiles;
}

PhoneSegment phoneHandoffDragged(PhoneSegment segment, double x, double total) {
    // The length is taken before the start moves. Dragging 10 to 20 to x = 55 in a 60 second
    // recording gives min(10 + 55, 60), so the segment becomes 55 to 60.
    const double length = segment.end - segment.start;
    const double t = std::max(0.0, total);
    segment.start = std::max(0.0, x);
    segment.end = std::min(length + segment.start, t);
    return segment;
}

PhoneSegment phoneHandoffTypedStart(PhoneSegment segment, double x) {
    // Keeps the start at least 0.1 s before the end where there is room: with the end at 5, typing
    // 9 gives 4.9. With the end at 0.05 the inner limit is negative, so the start becomes 0.
    segment.start = std::min(std::max(0.0, x), std::max(0.0, segment.end - 0.1));
    return segment;
}

PhoneSegment phoneHandoffTypedEnd(PhoneSegment segment, double x, double total) {
    const double t = std::max(0.0, total);
    // With the start at 10 and 60 seconds in all, typing 8 gives 10.1. Near the end the
    // recording's length wins over the 0.1 s gap: a start of 59.95 gives an end of 60, not 60.05.
    segment.end = std::max(std::min(x, t), std::min(segment.start + 0.1, t));
    return segment;
}

std::vector<PhoneSourceItem> phoneHandoffSourceItems(const ResearchHandoffPanel& panel,
                                                     const std::vector<PreprocessingRun>& runs) {
    const std::string& chosen = panel.state().dataSourceID;
    std::vector<PhoneSourceItem> items{
        {"raw", "Original Recording Data", "Raw, as imported", chosen == "raw"}};
    const auto& frozen = panel.inputs().frozenPreprocessingRun;
    // A frozen run replaces the list passed in, so other runs cannot be picked. If the panel's
    // source id matches none of the items, no item is marked as chosen.
    const std::vector<PreprocessingRun> offered = frozen ? std::vector<PreprocessingRun>{*frozen} : runs;
    for (const auto& run : offered)
        items.push_back({run.id.text(), run.name, "Saved preprocessing run", chosen == run.id.text()});
    return items;
}

// A selected run with an empty name also reads "Original", so the text alone does not prove that
// raw data is chosen.
std::string phoneHandoffSourceName(const ResearchHandoffPanel& panel) {
    const auto run = panel.selectedPreprocessingRun();
    return run && !run->name.empty() ? run->name : std::string("Original");
}

std::vector<EDFChannel> phoneHandoffAvailableChannels(const ResearchHandoffPanel& panel) {
    const Recording& recording = panel.inputs().recording;
    std::vector<std::int64_t> usable;
    for (const auto& c : recording.channels)
        if (!c.isAnnotationChannel && c.hasValidCalibration()) usable.push_back(c.index);
    // The analysability test gets only channels that carry signal and have a valid calibration.
    // Its answer is turned into a set and the recording is walked again, so the result follows
    // recording order whatever order the indexes came back in.
    const auto analysable = analyzableChannelIndexes(usable, recording);
    const std::set<std::int64_t> kept(analysable.begin(), analysable.end());
    std::vector<EDFChannel> out;
    for (const auto& c : recording.channels)
        if (kept.count(c.index)) out.push_back(c);
    if (const auto source = panel.availableChannelIndexes()) {
        std::vector<EDFChannel> within;
        for (const auto& c : out)
            if (source->count(c.index)) within.push_back(c);
        // If the source shares no channel with the usable ones, the wider list is returned instead
        // of an empty one. With usable channels 0, 1, 2 and a source of 1, 2, 5 the result is 1,
        // 2; with a source of only 5 it is 0, 1, 2.
        if (!within.empty()) return within;
    }
    return out;
}

// The selection is not intersected with the available channels, so the first number can exceed the
// second when chosen channels are not on offer.
std::string phoneHandoffChannelCountText(const ResearchHandoffPanel& panel) {
    return numbers::integer(static_cast<std::int64_t>(panel.state().channelIndexes.size())) + " of " +
           numbers::integer(static_cast<std::int64_t>(phoneHandoffAvailableChannels(panel).size()));
}

std::set<std::int64_t> phoneHandoffChannelToggled(std::set<std::int64_t> selection, std::int64_t index) {
    // erase returns 0 when the index was absent, and only then is it inserted. The set is passed
    // by value, so the caller's own selection stays as it was.
    if (!selection.erase(index)) selection.insert(index);
    return selection;
}

const std::vector<std::string>& phoneHandoffStandardItems() {
    static const std::vector<std::string> items{"Signal CSV",         "channels.tsv",  "events.tsv",
                                                "MNE loader",         "EEGLAB loader", "README.md",
                                                "Processing history", "Checksums",     "Waveform image"};
    return items;
}

std::string phoneHandoffCopyTitle(const Recording& recording) {
    return std::string("De-identified ") + (isBDF(recording.format) ? "BDF+" : "EDF+") + " Copy";
}

std::vector<PhoneHandoffCheck> phoneHandoffChecks(const ResearchHandoffPanel& panel) {
    std::vector<PhoneHandoffCheck> checks;
    const auto scope = panel.scopeResult();
    if (const auto* resolved = std::get_if<ResolvedResearchScope>(&scope)) {
        checks.push_back({true, "Range inside the recording", std::nullopt});
        // Warnings do not undo the passing range line; they follow it as separate entries that are
        // not ok.
        for (const auto& warning : resolved->warnings) checks.push_back({false, warning, std::nullopt});
    } else {
        checks.push_back({false, std::get<std::string>(scope), std::nullopt});
    }
    if (panel.isSelectedRunUnavailable())
        checks.push_back({false, "The chosen preprocessing run is unavailable", std::nullopt});

    const Recording& recording = panel.inputs().recording;
    const auto& chosen = panel.state().channelIndexes;
    // Only the labels of chosen channels are tested, so the number shown counts matches within the
    // selection. With no match the line is left out and no failure is reported.
    std::vector<std::string> labels;
    for (const auto& c : recording.channels)
        if (chosen.count(c.index)) labels.push_back(c.label);
    const auto layout = recognizeScalpLayout(labels, recording.electrodeLayout);
    if (!layout.recognizedPositions.empty())
        checks.push_back({true, "Channel names match 10-20",
                          numbers::integer(static_cast<std::int64_t>(layout.recognizedPositions.size()))});

    // A mark counts only if the user confirmed it and its channel is selected, so unconfirmed
    // marks add no line. Raw data has no selected run and skips this step.
    if (const auto run = panel.selectedPreprocessingRun())
        for (const auto& mark : run->badChannels)
            if (mark.confirmedByUser && chosen.count(mark.channelIndex))
                checks.push_back(
                    {false, mark.channelLabel + " is marked bad", std::string("In channels.tsv")});

    if (const auto& viewer = panel.inputs().viewerContext)
        if (!viewer->filterSettings.isPassthrough())
            checks.push_back({false, "The Viewer's display filter is not applied", std::nullopt});
    return checks;
}

std::string phoneHandoffSummaryLine(const ResearchHandoffPanel& panel) {
    const auto scope = panel.scopeResult();
    const auto* resolved = std::get_if<ResolvedResearchScope>(&scope);
    if (!resolved) return std::get<std::string>(scope);
    // Counted from the resolved scope rather than from the panel's selection, so the line
    // describes the range and channels that were actually resolved.
    const std::size_t n = resolved->channelIndexes.size();
    return span(resolved->startSeconds, resolved->endSeconds) + " | " +
           numbers::integer(static_cast<std::int64_t>(n)) + (n == 1 ? " channel" : " channels") + " | " +
           phoneHandoffSourceName(panel);
}

}  // namespace nevo::compact
