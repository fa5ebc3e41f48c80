#pragma once

// What the wide Prepare Signal page itself holds besides its sections: the standing notes it
// hands up to its frame, and the suggested bad channels that are still undecided, which the
// maps draw as suggestions.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare {

struct PageNote {
    std::string_view identifier;
    std::string_view text;
    bool operator==(const PageNote&) const = default;
};

// The page's three standing notes, in order.
std::vector<PageNote> preparePageNotes();

// The labels of the current suggestions whose decision is still pending.
std::set<std::string> pendingSuggestionLabels(const PrepareSignalPage& page);

}  // namespace nevo::prepare
