/*
 * Builds the contents of the bad-channel section and of the suggestions card as plain data for
 * display. BadChannelSectionInputs::of gathers what the section needs from the page, and the
 * section's functions then work from those inputs alone, with manualBadChannelSection joining
 * heading, check status, marking card and interpolation. The suggestions card is built separately,
 * straight from a list of suggestions, one row for each in the given order.
 */
#include "prepare/PrepareBadChannelCards.h"

#include <algorithm>

#include "base/Numbers.h"
#include "preprocessing/BadChannelScanTexts.h"
#include "prepare/PrepareBadChannelTexts.h"
#include "prepare/PrepareSignalPage.h"
#include "prepare/PreprocessingRunTexts.h"

namespace nevo::prepare {

std::string BadChannelSuggestCard::sensitivityTitle() const {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument, and hides the free function.
    return std::string(prepare::sensitivityTitle(sensitivity));
}

std::vector<BadChannelSensitivity> BadChannelSuggestCard::sensitivities() {
    return {kAllBadChannelSensitivities.begin(), kAllBadChannelSensitivities.end()};
}

std::string_view BadChannelInterpolateCard::detail() const {
    return isOn ? "On: rebuilt from the channels around them" : "Off: bad channels are left out";
}

BadChannelSectionInputs BadChannelSectionInputs::of(const PrepareSignalPage& page, bool suggestionsBesideMap,
                                                    std::string locale) {
    const auto& s = page.state();
    BadChannelSectionInputs in;
    in.signalChannels = page.signalChannels();
    in.suggestions = page.suggestedBadChannels();
    // Filled by position, confirmed indexes before the kept ones.
    in.decisions = {s.confirmedBadChannelIndexes, s.keptSuggestionIndexes};
    in.notes = s.badChannelNotes;
    in.selected = s.selectedChannelIndexes;
    in.scan = s.badChannelScan;
    in.sensitivity = s.badChannelSensitivity;
    in.progress = s.badChannelScanProgress;
    // Only the existence of a task is recorded. It is separate from progress, which may still be
    // absent while a task exists.
    in.checkRunning = s.badChannelScanTask != nullptr;
    in.error = s.badChannelScanError;
    in.interpolates = s.interpolatesBadChannels;
    // The plan is requested only while interpolation is on; otherwise it stays absent.
    if (s.interpolatesBadChannels) in.plan = page.channelRebuildPlan();
    // The plan line reads only which channels are loaded: their samples are not copied.
    for (const auto& trace : s.rawTraces) {
        // Everything but index and label keeps its default, so users of this list must not read
        // samples or timing from it.
        SignalTrace loaded;
        loaded.channelIndex = trace.channelIndex;
        loaded.label = trace.label;
        in.rawTraces.push_back(std::move(loaded));
    }
    in.suggestionsBesideMap = suggestionsBesideMap;
    in.locale = std::move(locale);
    return in;
}

std::vector<EDFChannel> handMarkedBadChannels(const BadChannelSectionInputs& in) {
    // Confirmed channels that were also suggested are left out. With 2, 5 and 7 confirmed and 5
    // suggested, the result is 2 and 7, in signalChannels order; a confirmed index with no signal
    // channel does not appear.
    std::set<std::int64_t> suggested;
    for (const auto& s : in.suggestions) suggested.insert(s.channelIndex);
    std::vector<EDFChannel> out;
    for (const auto& c : in.signalChannels)
        if (in.decisions.confirmed.contains(c.index) && !suggested.contains(c.index)) out.push_back(c);
    return out;
}

std::string badChannelHeadingCounts(const BadChannelSectionInputs& in) {
    // Counts all confirmed channels, accepted suggestions included, so it can exceed the number of
    // rows in the marking card.
    const std::string marked =
        numbers::integer(static_cast<std::int64_t>(in.decisions.confirmed.size())) + " marked";
    // Without a scan the suggested part is dropped, which keeps "not checked" distinct from "0
    // suggested".
    if (!in.scan) return marked;
    return marked + " | " + numbers::integer(pendingCount(in.suggestions)) + " suggested";
}

std::string checkResultPointer(std::int64_t suggested, bool besideMap) {
    if (suggested == 0) return "Strict has lower limits, if you expected a channel here.";
    return std::string("Each, with its reasons, in the table ") +
           (besideMap ? "beside the map" : "under the map") + ".";
}

BadChannelCheckStatus badChannelCheckStatus(const BadChannelSectionInputs& in) {
    BadChannelCheckStatus status;
    // A running check takes precedence: the result and error of an earlier one are withheld until
    // progress is gone.
    if (in.progress) {
        status.progress = in.progress;
        return status;
    }
    if (in.scan) {
        // Takes in every suggestion, decided or not, so a user's decision alone does not change
        // this number.
        const auto n = static_cast<std::int64_t>(in.suggestions.size());
        BadChannelCheckResultCard card;
        card.line = checkResultText(*in.scan, n, in.sensitivity, in.locale);
        card.pointer = checkResultPointer(n, in.suggestionsBesideMap);
        if (!in.scan->notChecked.empty()) card.notChecked = notCheckedText(*in.scan);
        status.result = std::move(card);
    }
    // Set independently of the result, so a status can carry both.
    status.error = in.error;
    return status;
}

ManualBadChannelCard manualBadChannelCard(const BadChannelSectionInputs& in) {
    ManualBadChannelCard card;
    // The menu offers every signal channel with a tick for the confirmed ones, while the rows
    // below hold only those marked by hand.
    for (const auto& c : in.signalChannels)
        card.menu.push_back(
            {c.index, c.label, in.decisions.confirmed.contains(c.index), "ManualBadChannel-" + c.label});
    card.markSelectedEnabled = !in.selected.empty();
    // Depends on all confirmed channels, so clearing can be enabled while the card has no rows.
    card.clearEnabled = !in.decisions.confirmed.empty();
    const auto marked = handMarkedBadChannels(in);
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const auto& c = marked[i];
        ManualBadChannelRow row;
        row.index = c.index;
        row.label = c.label;
        // find is used instead of operator[], which would insert an empty note and cannot be
        // called on these const inputs.
        if (const auto note = in.notes.find(c.index); note != in.notes.end()) row.note = note->second;
        row.isLast = i + 1 == marked.size();
        row.noteIdentifier = "ManualBadChannelNote-" + c.label;
        row.removeIdentifier = "ManualBadChannelRemove-" + c.label;
        row.removeLabel = "Remove the bad marking of " + c.label;
        card.rows.push_back(std::move(row));
    }
    return card;
}

ManualBadChannelSection manualBadChannelSection(const BadChannelSectionInputs& in) {
    ManualBadChannelSection section;
    section.headingCounts = badChannelHeadingCounts(in);
    section.suggest = {in.sensitivity, in.checkRunning};
    section.status = badChannelCheckStatus(in);
    section.marking = manualBadChannelCard(in);
    section.interpolate.isOn = in.interpolates;
    // Both tests count: the plan is optional and is dereferenced in the next statement.
    if (in.interpolates && in.plan)
        section.interpolate.planLine = interpolationPlanText(*in.plan, in.rawTraces);
    return section;
}

// ---- the suggestions card ----

std::string_view SuggestionRow::decisionText() const {
    switch (decision) {
        case SuggestedBadChannelDecision::confirmed:
            return "Marked bad";
        case SuggestedBadChannelDecision::ignored:
            return "Kept";
        case SuggestedBadChannelDecision::pending:
            // A pending row has no decision text; it leaves the switch for the empty return.
            break;
    }
    return "";
}

bool BadChannelSuggestionsCard::showsMarkAll() const {
    // One pending row is enough; with no rows at all any_of gives false.
    return std::any_of(rows.begin(), rows.end(), [](const SuggestionRow& r) { return r.isPending(); });
}

std::optional<std::string> BadChannelSuggestionsCard::emptyText() const {
    // Absent means there are rows to show; the text for an empty card depends on the sensitivity
    // used.
    if (!rows.empty()) return std::nullopt;
    return noSuggestionText(sensitivity);
}

SuggestionMeasurementCells measurementCells(const BadChannelMeasurement& m) {
    // The cells are filled by position: title, value, limit, summary. Reordering the struct's
    // members would put texts in the wrong cells.
    return {title(m), compactValueText(m), limitText(m.criterion, m.limit), summaryLine(m)};
}

BadChannelSuggestionsCard badChannelSuggestionsCard(const std::vector<SuggestedBadChannel>& suggestions,
                                                    std::optional<std::string> caption,
                                                    BadChannelSensitivity sensitivity, bool isCompact,
                                                    bool fillsHeight) {
    BadChannelSuggestionsCard card;
    card.caption = std::move(caption);
    card.sensitivity = sensitivity;
    card.isCompact = isCompact;
    card.fillsHeight = fillsHeight;
    // Finds the one suggestion whose row is to carry the mark. For confirmed, pending, pending
    // that is the second row; when all are decided the search gives end() and no row carries it.
    const auto firstPending = std::find_if(
        suggestions.begin(), suggestions.end(),
        [](const SuggestedBadChannel& s) { return s.userDecision == SuggestedBadChannelDecision::pending; });
    for (const auto& s : suggestions) {
        SuggestionRow row;
        row.channelIndex = s.channelIndex;
        row.label = s.channelLabel;
        row.decision = s.userDecision;
        row.accessibilityLabel = suggestionReasonText(s);
        // Measurements are optional; without them the row keeps an empty list.
        if (s.measurements)
            for (const auto& m : *s.measurements) row.measurements.push_back(measurementCells(m));
        // The end() test must stay first, since it guards the dereference. Rows are matched by
        // channel index, which relies on one suggestion per channel.
        row.carriesDecideMark =
            firstPending != suggestions.end() && s.channelIndex == firstPending->channelIndex;
        card.rows.push_back(std::move(row));
    }
    return card;
}

}  // namespace nevo::prepare
