#pragma once

// The user's bad-channel decisions as two index sets - the channels marked bad and the
// suggestions kept - and every change the page makes to them. A suggestion's decision is read
// from the sets alone (a mark wins over a keep), so a new check or another sensitivity carries
// the decisions over by channel index; nothing here ever clears them as a side effect.

#include <cstdint>
#include <set>
#include <vector>

#include "model/quality/ChannelReviews.h"

namespace nevo::prepare {

struct BadChannelDecisionSets {
    std::set<std::int64_t> confirmed;  // marked bad, by hand or by deciding a suggestion
    std::set<std::int64_t> kept;       // suggestion kept

    bool operator==(const BadChannelDecisionSets&) const = default;

    SuggestedBadChannelDecision decision(std::int64_t index) const;

    // A suggestion decided: marked bad (leaves the kept set) or kept (loses its mark).
    void markSuggestionBad(std::int64_t index);
    void keepSuggestion(std::int64_t index);
    // Back to suggested and not decided.
    void undoDecision(std::int64_t index);
    // Every pending suggestion marked bad; kept ones stay kept.
    void markAllPending(const std::vector<SuggestedBadChannel>& suggestions);
    // The menu's toggle and the row's remove button: the mark alone, the kept set untouched.
    void setMarked(std::int64_t index, bool bad);
    // Every selected channel marked bad and no longer kept.
    void markSelected(const std::set<std::int64_t>& selected);
    // Every mark removed; kept suggestions stay kept.
    void clearMarkings() { confirmed.clear(); }
};

// The suggestions with their decisions read from the sets.
std::vector<SuggestedBadChannel> withDecisions(std::vector<SuggestedBadChannel> suggestions,
                                               const BadChannelDecisionSets& sets);
// The number of suggestions whose decision is pending.
std::int64_t pendingCount(const std::vector<SuggestedBadChannel>& suggestions);

}  // namespace nevo::prepare
