// The research range editor's rules and texts.

#include "exportpanels/ResearchScopeEditor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "analysispages/AnalysisLaunch.h"
#include "analysispages/AnalysisSetupControls.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "exportpanels/PanelNumberTexts.h"
#include "exportpanels/ResearchScopeChoices.h"
#include "kit/RangeStrip.h"
#include "model/common/ModelTexts.h"

namespace nevo::exportpanels {

// Derives what the range editor shows from the range choice, the recording, the saved windows and
// an optional viewer window. researchScopeEditorView ties the rest together: it looks up the
// chosen saved window, resolves the range of the current kind, and builds facts, strip, card and
// channel list from these. A missing viewer window or saved window travels as a null pointer or
// empty optional, so its range stays empty and no other range takes its place. scopeSelection is a
// separate path that packs the same choice into a selection, and the choose functions at the end
// write back to the choice and the list state.
ResearchScopeSelection scopeSelection(const ResearchRangeChoice& choice, const Uuid& recordingID,
                                      const std::vector<SavedResearchWindow>& savedWindows,
                                      ResearchScopeEntryContext entryContext) {
    ResearchScopeSelection selection;
    selection.recordingId = recordingID;
    selection.kind = choice.kind;
    selection.startSeconds = choice.customStart;
    selection.endSeconds = choice.customEnd;
    selection.savedWindowId = choice.savedWindowID;
    selection.entryContext = entryContext;
    // A saved window brings its own channels, so the choice's channel set is ignored for this
    // kind. If the id matches no window, no channels are assigned. The custom bounds and the saved
    // id are copied for every kind, so a reader has to look at the kind first.
    if (choice.kind == ResearchScopeKind::savedWindow) {
        if (const SavedResearchWindow* window = chosenSavedWindow(savedWindows, choice.savedWindowID))
            selection.channelIndexes = window->channelIndexes;
    } else {
        // The set iterates in ascending order, so the channels arrive sorted by index and without
        // duplicates.
        selection.channelIndexes.assign(choice.channelIndexes.begin(), choice.channelIndexes.end());
    }
    return selection;
}

std::vector<ResearchScopeKind> offeredScopeKinds(bool hasViewerContext) {
    std::vector<ResearchScopeKind> kinds;
    // Tiles keep the order of kAllResearchScopeKinds. Leaving a kind out here does not change the
    // choice, which may still hold it.
    for (ResearchScopeKind kind : kAllResearchScopeKinds)
        if (hasViewerContext || kind != ResearchScopeKind::currentViewerWindow) kinds.push_back(kind);
    return kinds;
}

// The result points into the caller's vector and is valid only while that vector stays alive and
// unchanged. Null covers both no id and an id that no window has.
const SavedResearchWindow* chosenSavedWindow(const std::vector<SavedResearchWindow>& savedWindows,
                                             const std::optional<Uuid>& savedWindowID) {
    if (!savedWindowID) return nullptr;
    for (const SavedResearchWindow& window : savedWindows)
        if (window.id == *savedWindowID) return &window;
    return nullptr;
}

std::string savedWindowRowText(const SavedResearchWindow& window) {
    return window.label + " | " + durationSummaryText(window.duration);
}

std::string savedWindowSummary(const SavedResearchWindow* chosen) {
    return chosen ? savedWindowRowText(*chosen) : std::string(texts::chooseSavedWindow);
}

std::string savedWindowIdentifier(const Uuid& id) {
    return "ResearchScopeSavedWindow-" + id.text();
}

// Resolves the bounds and channel count of one kind without checking them: custom bounds pass
// through as entered, even with the end before the start. Viewer and saved windows store a
// duration, so a start of 10 and a duration of 30 give an end of 40.
std::optional<ScopeKindRange> scopeKindRange(ResearchScopeKind kind, const Recording& recording,
                                             const ExportWindowContext* viewerContext,
                                             const SavedResearchWindow* chosen,
                                             const ResearchRangeChoice& choice) {
    const auto count = [](std::size_t n) { return static_cast<std::int64_t>(n); };
    switch (kind) {
        case ResearchScopeKind::currentViewerWindow:
            if (!viewerContext) return std::nullopt;
            return ScopeKindRange{viewerContext->startTime,
                                  viewerContext->startTime + viewerContext->duration,
                                  count(viewerContext->traces.size())};
        case ResearchScopeKind::customSegment:
            return ScopeKindRange{choice.customStart, choice.customEnd, count(choice.channelIndexes.size())};
        case ResearchScopeKind::savedWindow:
            if (!chosen) return std::nullopt;
            return ScopeKindRange{chosen->start, chosen->start + chosen->duration,
                                  count(chosen->channelIndexes.size())};
        case ResearchScopeKind::fullRecording:
            // The bounds come from the recording but the channel count comes from the choice, as
            // with a custom segment.
            return ScopeKindRange{0, recording.durationSeconds, count(choice.channelIndexes.size())};
    }
    return std::nullopt;
}

std::optional<std::pair<double, double>> stripRange(const std::optional<ScopeKindRange>& range) {
    // Equal bounds are refused too: 5 to 5 yields no strip, though scopeFacts still lists that
    // range with a duration of 0.
    if (!range || !std::isfinite(range->start) || !std::isfinite(range->end) || !(range->end > range->start))
        return std::nullopt;
    return std::pair(range->start, range->end);
}

std::string recordingFactValue(const Recording& recording) {
    // Trimming serves only the blank test; a name with outer spaces is returned with them.
    return text::trimmedWhitespace(recording.displayName).empty() ? recording.anonymizedRecordingId
                                                                  : recording.displayName;
}

// The order of these four facts is a contract: researchScopeEditorView picks them by position, so
// inserting or moving one changes what its panel shows.
std::vector<ScopeFact> scopeFacts(const Recording& recording, const ScopeKindRange& range) {
    // The duration is held at 0 for reversed bounds: 20 to 15 keeps both numbers under "Start /
    // End" and gives the duration text for 0.
    return {
        {"Recording", recordingFactValue(recording)},
        {"Start / End", numbers::fixed(range.start, 2) + " / " + numbers::fixed(range.end, 2) + " s"},
        {"Duration", durationSummaryText(std::max(range.end - range.start, 0.0))},
        {"Channels", numbers::integer(range.channelCount)},
    };
}

// Rounds up for each channel before adding, since channels may have different rates. For 10.5 s,
// two channels at 256 Hz and one at 100 Hz give 2688 + 2688 + 1050 = 6426 samples.
std::int64_t estimatedFullRecordingSamples(const Recording& recording,
                                           const std::set<std::int64_t>& channelIndexes) {
    std::map<std::int64_t, double> rates;
    // emplace keeps the first rate if two channels carry the same index.
    for (const EDFChannel& channel : recording.channels) rates.emplace(channel.index, channel.sampleRate);
    std::int64_t samples = 0;
    for (std::int64_t index : channelIndexes) {
        const auto found = rates.find(index);
        // A chosen index that the recording lacks adds nothing to the estimate.
        if (found == rates.end()) continue;
        const double rate = found->second;
        // NaN needs its own test because it compares false with 0. A negative rate is dropped here
        // because, multiplied by a negative duration, it would pass the positive-count test below.
        if (std::isnan(rate) || rate < 0) continue;
        const double count = std::ceil(rate * recording.durationSeconds);
        // A duration that is not a number or negative adds nothing; nothing parsed comes near the
        // 64-bit range, which is held as the largest value rather than overflowed.
        if (!(count > 0)) continue;
        // The check has to precede the cast, as converting a double beyond the 64-bit range is
        // undefined. An infinite count ends here as well.
        if (count >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
        samples += static_cast<std::int64_t>(count);
    }
    return samples;
}

std::string fullRecordingEstimateText(std::int64_t samples, std::string_view locale) {
    // Dividing the limit instead of multiplying the samples keeps the test itself from
    // overflowing. 6426 samples give 334152 bytes; above roughly 1.77e17 samples the byte count
    // stays at the largest value.
    const std::int64_t bytes = samples > std::numeric_limits<std::int64_t>::max() / 52
                                   ? std::numeric_limits<std::int64_t>::max()
                                   : samples * 52;
    return "Estimated " + localeGroupedInteger(samples, locale) + " samples | about " +
           localeByteCountText(bytes, locale) + ". This long task is not truncated.";
}

// Keeps the recording's order and returns copies of the channels. An absent set means no
// restriction, whereas an empty set removes every channel.
std::vector<EDFChannel> offeredScopeChannels(const Recording& recording,
                                             const std::optional<std::set<std::int64_t>>& available) {
    std::vector<EDFChannel> out;
    for (const EDFChannel& channel : recording.channels) {
        if (!analysispages::isCalibratedSignalChannel(channel)) continue;
        if (available && !available->contains(channel.index)) continue;
        out.push_back(channel);
    }
    return out;
}

// Describes a kind whether or not it is the chosen one, so it takes no choice: the saved-window
// text counts all saved windows, and the custom text is fixed instead of showing the current
// bounds.
std::string scopeKindDetail(ResearchScopeKind kind, const Recording& recording,
                            const ExportWindowContext* viewerContext,
                            const std::vector<SavedResearchWindow>& savedWindows) {
    using kit::stripTimeText;
    switch (kind) {
        case ResearchScopeKind::currentViewerWindow:
            if (!viewerContext) return {};
            return stripTimeText(viewerContext->startTime) + " to " +
                   stripTimeText(viewerContext->startTime + viewerContext->duration);
        case ResearchScopeKind::customSegment:
            return std::string(texts::customSegmentDetail);
        case ResearchScopeKind::savedWindow:
            if (savedWindows.empty()) return std::string(texts::noneSaved);
            return numbers::integer(static_cast<std::int64_t>(savedWindows.size())) + " saved";
        case ResearchScopeKind::fullRecording:
            return stripTimeText(recording.durationSeconds);
    }
    return {};
}

std::string customBoundText(double seconds, std::string_view locale) {
    return localeFixed(seconds, 2, locale);
}

bool customFieldsFitOneLine(double cardWidth, const TextMeasurer& measure) {
    // Padding 11, "Start", spacing 8, a flexible space, 8, the field, 8, 6 of leading padding,
    // "End", 8, a flexible space, 8, the field, padding 11.
    const double line = 11 + measure("Start", kRowTitleFont) + 8 + 8 + kCustomFieldWidth + 8 + 6 +
                        measure("End", kRowTitleFont) + 8 + 8 + kCustomFieldWidth + 11;
    return line <= cardWidth;
}

ResearchScopeEditorView researchScopeEditorView(const Recording& recording,
                                                const ExportWindowContext* viewerContext,
                                                const std::vector<SavedResearchWindow>& savedWindows,
                                                const ResearchRangeChoice& choice,
                                                const ResearchScopeEditorSetup& setup,
                                                std::string_view locale) {
    ResearchScopeEditorView view;
    view.rangeTitle = setup.rangeTitle;
    view.kind = choice.kind;
    // If the choice holds the viewer window while no viewer context exists, no tile is marked as
    // selected, yet the grid value still names that kind.
    view.offeredKinds = offeredScopeKinds(viewerContext != nullptr);
    for (ResearchScopeKind kind : view.offeredKinds)
        view.tiles.push_back({kind, std::string(scopeKindTileTitle(kind)),
                              scopeKindDetail(kind, recording, viewerContext, savedWindows),
                              kind == choice.kind, scopeKindTileIdentifier(kind)});
    view.kindGridValue = scopeKindGridValue(choice.kind);

    // Looked up for every kind, not just the saved one, so the window list and its summary keep
    // their mark while another kind is active. It has to come before the range, which reads it for
    // the saved kind.
    const SavedResearchWindow* chosen = chosenSavedWindow(savedWindows, choice.savedWindowID);
    view.range = scopeKindRange(choice.kind, recording, viewerContext, chosen, choice);
    // May be empty while the range is not: facts accept reversed or equal bounds, the strip does
    // not.
    view.stripRange = stripRange(view.range);
    view.stripIsDraggable = choice.kind == ResearchScopeKind::customSegment;
    if (view.range) view.listFacts = scopeFacts(recording, *view.range);

    // Captures the view by reference and reads listFacts by position, so it may run only after
    // that list is filled. The range test also guards the indexing, because without a range the
    // list is empty. Four facts come out as Start / End, Duration, Recording, Channels; two as
    // Duration, Recording.
    const auto panelFacts = [&](bool fourFacts) {
        if (!view.range) return std::vector<ScopeFact>{};
        const auto& f = view.listFacts;  // Recording, Start / End, Duration, Channels
        if (fourFacts) return std::vector<ScopeFact>{f[1], f[2], f[0], f[3]};
        return std::vector<ScopeFact>{f[2], f[0]};
    };
    switch (choice.kind) {
        case ResearchScopeKind::currentViewerWindow:
            view.card = viewerContext ? ScopeKindCard::facts : ScopeKindCard::none;
            view.panelFacts = panelFacts(true);
            break;
        case ResearchScopeKind::customSegment:
            view.card = ScopeKindCard::customSegment;
            view.panelFacts = panelFacts(false);
            break;
        case ResearchScopeKind::savedWindow:
            // The card depends on whether windows exist, not on whether one is chosen: with
            // windows but no match, the saved-window card appears and its facts stay empty.
            view.card = savedWindows.empty() ? ScopeKindCard::noSavedWindows : ScopeKindCard::savedWindow;
            view.panelFacts = panelFacts(true);
            break;
        case ResearchScopeKind::fullRecording:
            view.card = ScopeKindCard::fullRecording;
            view.panelFacts = panelFacts(false);
            // Set for this kind only; the other kinds leave the estimate untouched. It counts the
            // chosen channels, whether or not the editor offers them below.
            view.estimatedSamples = estimatedFullRecordingSamples(recording, choice.channelIndexes);
            view.estimateText = fullRecordingEstimateText(*view.estimatedSamples, locale);
            break;
    }
    view.customStartText = customBoundText(choice.customStart, locale);
    view.customEndText = customBoundText(choice.customEnd, locale);
    for (const SavedResearchWindow& window : savedWindows)
        view.savedWindows.push_back({window.id, savedWindowRowText(window), chosen && chosen->id == window.id,
                                     savedWindowIdentifier(window.id)});
    view.savedWindowSummary = savedWindowSummary(chosen);
    // For the saved kind, no chosen window also means no range and no facts, so nothing is left to
    // follow this row.
    view.savedWindowRowIsLast = chosen == nullptr;

    // A saved window fixes its own channels, so choosing channels beside it would have no effect
    // on the selection.
    view.showsChannelPart = setup.showsChannelSelection && choice.kind != ResearchScopeKind::savedWindow;
    if (view.showsChannelPart) {
        view.offeredChannels = offeredScopeChannels(recording, setup.availableChannelIndexes);
        view.nonVoltageNote = analysispages::nonVoltageChannelsNote(recording);
    }
    // Counts the choice's own channels, even for a saved window or for indexes that are not
    // offered, so it can differ from the number of chips.
    view.channelsDisclosureTitle =
        "Channels (" + numbers::integer(static_cast<std::int64_t>(choice.channelIndexes.size())) + ")";
    // Without a workspace part the panel carries range and channels together; with one, each part
    // shows only its own half. The range flag is written in the last branch alone, so the others
    // rely on its initial value.
    if (!setup.workspacePart) {
        view.panelShowsChannelPart = view.showsChannelPart;
    } else if (*setup.workspacePart == ResearchScopeWorkspacePart::range) {
        view.panelShowsChannelPart = false;
    } else {
        view.panelShowsRangePart = false;
        view.panelShowsChannelPart = view.showsChannelPart;
    }
    return view;
}

// Reads like "Collapsed, Current Viewer Window selected": the full raw title is used, not the
// shortened tile title.
std::string rangeTypeAccessibilityValue(const ResearchScopeListState& state, ResearchScopeKind kind) {
    return std::string(state.isScopeModeExpanded ? "Expanded, " : "Collapsed, ") + std::string(toRaw(kind)) +
           " selected";
}

std::string savedWindowPickerAccessibilityValue(const ResearchScopeListState& state,
                                                std::string_view summary) {
    return std::string(state.isSavedWindowExpanded ? "Expanded, " : "Collapsed, ") + std::string(summary);
}

std::string_view disclosureSymbol(bool expanded) {
    return expanded ? "chevron.up" : "chevron.down";
}

// Only the kind is replaced. Bounds, saved window and channels stay in the choice, so switching
// back to an earlier kind finds them as they were. Choosing the current kind again still collapses
// the list.
void chooseScopeKind(ResearchScopeListState& state, ResearchRangeChoice& choice, ResearchScopeKind kind) {
    choice.kind = kind;
    state.isScopeModeExpanded = false;
}

// Neither sets the kind nor checks the id against the saved windows; an unknown id later resolves
// to no chosen window.
void chooseSavedWindow(ResearchScopeListState& state, ResearchRangeChoice& choice, const Uuid& id) {
    choice.savedWindowID = id;
    state.isSavedWindowExpanded = false;
}

}  // namespace nevo::exportpanels
