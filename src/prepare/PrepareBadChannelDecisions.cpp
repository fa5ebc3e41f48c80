/*
 * Reads and edits two index sets that together give a suggestion its state: in confirmed, in kept,
 * or in neither, which means pending. withDecisions writes those states onto its own copy of the
 * suggestions. pendingCount looks at the written states and not at the sets, so run withDecisions
 * again after a change before counting.
 */
#include "prepare/PrepareBadChannelDecisions.h"

#include <algorithm>

namespace nevo::prepare {

SuggestedBadChannelDecision BadChannelDecisionSets::decision(std::int64_t index) const {
    if (confirmed.contains(index)) return SuggestedBadChannelDecision::confirmed;
    if (kept.contains(index)) return SuggestedBadChannelDecision::ignored;
    return SuggestedBadChannelDecision::pending;
}

void BadChannelDecisionSets::markSuggestionBad(std::int64_t index) {
    kept.erase(index);
    confirmed.insert(index);
}

void BadChannelDecisionSets::keepSuggestion(std::int64_t index) {
    confirmed.erase(index);
    kept.insert(index);
}

void BadChannelDecisionSets::undoDecision(std::int64_t index) {
    confirmed.erase(index);
    kept.erase(index);
}

// Pending is judged from the sets, so an outdated userDecision in the passed suggestions has no
// effect.
void BadChannelDecisionSets::markAllPending(const std::vector<SuggestedBadChannel>& suggestions) {
    std::vector<std::int64_t> pending;
    for (const auto& s : suggestions)
        if (decision(s.channelIndex) == SuggestedBadChannelDecision::pending)
            pending.push_back(s.channelIndex);
    confirmed.insert(pending.begin(), pending.end());
}

// An index that was kept and is then marked sits in both sets and reads as confirmed; unmarking it
// brings back ignored, not pending.
void BadChannelDecisionSets::setMarked(std::int64_t index, bool bad) {
    if (bad)
        confirmed.insert(index);
    else
        confirmed.erase(index);
}

void BadChannelDecisionSets::markSelected(const std::set<std::int64_t>& selected) {
    confirmed.insert(selected.begin(), selected.end());
    for (const auto index : selected) kept.erase(index);
}

std::vector<SuggestedBadChannel> withDecisions(std::vector<SuggestedBadChannel> suggestions,
                                               const BadChannelDecisionSets& sets) {
    for (auto& s : suggestions) s.userDecision = sets.decision(s.channelIndex);
    return suggestions;
}

std::int64_t pendingCount(const std::vector<SuggestedBadChannel>& suggestions) {
    return std::count_if(suggestions.begin(), suggestions.end(), [](const SuggestedBadChannel& s) {
        return s.userDecision == SuggestedBadChannelDecision::pending;
    });
}

}  // namespace nevo::prepare
