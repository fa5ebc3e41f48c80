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

namespace presetPromptTexts {
inline constexpr std::string_view title = "Save Settings as Preset";
inline constexpr std::string_view placeholder = "Preset name";
inline constexpr std::string_view save = "Save";
inline constexpr std::string_view cancel = "Cancel";
inline constexpr std::string_view message =
    "Detrend, high-pass, notch, reference, sensitivity and interpolation, to apply again on any recording.";
}  // namespace presetPromptTexts

// The page's three standing notes, in order.
std::vector<PageNote> preparePageNotes();

// The blocks of the figures column, top to bottom.
enum class FiguresBlock {
    icaReview,         // while an ICA decomposition exists
    traces,            // the legend and the before/after traces
    badChannelReview,  // the review map and the suggestions card, once a check has run
    spectra,
    bandMaps,          // alone once a check has run
    badChannelMapRow,  // the bad-channel map and the band maps, in the pair layout, before a check
};
std::vector<FiguresBlock> figuresColumnBlocks(const PrepareSignalPage& page);

// The labels of the current suggestions whose decision is still pending.
std::set<std::string> pendingSuggestionLabels(const PrepareSignalPage& page);

}  // namespace nevo::prepare
