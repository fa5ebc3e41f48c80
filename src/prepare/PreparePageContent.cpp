/*
 * Supplies fixed notes and derives two small views of the page's current state. Nothing is stored
 * between calls, so a caller has to ask again after the page changes.
 */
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

// A finished scan changes two places at once: the review block is added above the spectra, and the
// last block becomes the band maps alone. With a scan and no decomposition the order is traces,
// badChannelReview, spectra, bandMaps.
std::vector<FiguresBlock> figuresColumnBlocks(const PrepareSignalPage& page) {
    const auto& s = page.state();
    std::vector<FiguresBlock> out;
    if (s.icaDecomposition) out.push_back(FiguresBlock::icaReview);
    out.push_back(FiguresBlock::traces);
    if (s.badChannelScan) out.push_back(FiguresBlock::badChannelReview);
    out.push_back(FiguresBlock::spectra);
    out.push_back(s.badChannelScan ? FiguresBlock::bandMaps : FiguresBlock::badChannelMapRow);
    return out;
}

// Accepted or rejected suggestions drop out, and a label suggested twice appears once because the
// result is a set.
std::set<std::string> pendingSuggestionLabels(const PrepareSignalPage& page) {
    std::set<std::string> out;
    for (const auto& suggestion : page.suggestedBadChannels())
        if (suggestion.userDecision == SuggestedBadChannelDecision::pending)
            out.insert(suggestion.channelLabel);
    return out;
}

}  // namespace nevo::prepare
