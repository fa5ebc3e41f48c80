#include "prepare/PreparePageContent.h"

namespace nevo::prepare {

std::vector<PageNote> preparePageNotes() {
    return {
        {"PrepareSignalLocalNote",
         "The original recording never changes: a saved preprocessing run is a separate local result with "
         "its "
         "settings and history."},
        {"ManualPreparationBoundaryNote",
         "The app never decides by itself: it suggests bad channels with what it measured and you decide "
         "each one; "
         "it does not judge whether the signal improved."},
        {"PrepareSignalSaveFirstNote",
         "Use in Analysis and Add to Research Handoff save a run first, so its history goes with the data."},
    };
}

std::set<std::string> pendingSuggestionLabels(const PrepareSignalPage& page) {
    std::set<std::string> out;
    for (const auto& suggestion : page.suggestedBadChannels())
        if (suggestion.userDecision == SuggestedBadChannelDecision::pending)
            out.insert(suggestion.channelLabel);
    return out;
}

}  // namespace nevo::prepare
