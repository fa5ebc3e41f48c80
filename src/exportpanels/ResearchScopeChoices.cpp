// The range-kind tiles and the channel chip grid of the wide range editor.

#include "exportpanels/ResearchScopeChoices.h"

#include <algorithm>

#include "base/Numbers.h"

namespace nevo::exportpanels {

// Turns a range kind or a set of chosen channel indexes into the titles, counts and identifiers
// the range editor shows, and keeps no state of its own. The selection belongs to the caller and
// may hold indexes that no listed channel has: the summary words itself differently for these, and
// the bulk actions leave them in place. A kind's raw text feeds its title, its identifier and the
// grid value, so changing that text changes all three.
std::string_view scopeKindTileTitle(ResearchScopeKind kind) {
    const std::string_view title = toRaw(kind);
    return title == "Current Viewer Window" ? std::string_view("Viewer Window") : title;
}

int scopeKindColumns(std::size_t kindCount, double measuredWidth) {
    // Four kinds at width 300 give 2 columns; at width 0 they give 4, because only a positive
    // width counts as narrow.
    if (kindCount >= 4 && measuredWidth > 0 && measuredWidth < 330) return 2;
    return std::max<int>(1, static_cast<int>(kindCount));
}

std::string scopeKindTileIdentifier(ResearchScopeKind kind) {
    return "ResearchScopeMode-" + std::string(toRaw(kind));
}

std::string scopeKindGridValue(ResearchScopeKind selected) {
    return std::string(toRaw(selected)) + " selected";
}

std::string_view selectedValue(bool isSelected) {
    return isSelected ? "Selected" : "Not selected";
}

std::vector<std::int64_t> gridIndexes(const std::vector<EDFChannel>& channels) {
    std::vector<std::int64_t> out;
    out.reserve(channels.size());
    for (const EDFChannel& channel : channels) out.push_back(channel.index);
    return out;
}

std::string channelGridSummary(const std::set<std::int64_t>& selection,
                               const std::vector<EDFChannel>& channels) {
    const std::vector<std::int64_t> own = gridIndexes(channels);
    // An empty selection passes this test, so nothing chosen among 3 channels reads "0 of 3". With
    // channels 0 to 2 and selection {1, 9} the text is "2 selected", since "2 of 3" would count a
    // channel outside the three.
    const bool allListed = std::all_of(selection.begin(), selection.end(), [&](std::int64_t index) {
        return std::find(own.begin(), own.end(), index) != own.end();
    });
    const std::string count = numbers::integer(static_cast<std::int64_t>(selection.size()));
    if (allListed) return count + " of " + numbers::integer(static_cast<std::int64_t>(channels.size()));
    return count + " selected";
}

std::string channelGridAccessibilityValue(const std::set<std::int64_t>& selection) {
    return numbers::integer(static_cast<std::int64_t>(selection.size())) + " selected";
}

void selectAllChannels(std::set<std::int64_t>& selection, const std::vector<EDFChannel>& channels) {
    for (const EDFChannel& channel : channels) selection.insert(channel.index);
}

void selectNoChannels(std::set<std::int64_t>& selection, const std::vector<EDFChannel>& channels) {
    if (selection.empty()) return;
    for (const EDFChannel& channel : channels) selection.erase(channel.index);
}

void toggleChannel(std::set<std::int64_t>& selection, std::int64_t index) {
    // erase returns how many entries it removed, so 0 means the index was absent and has to be
    // added.
    if (!selection.erase(index)) selection.insert(index);
}

std::string channelChipIdentifier(std::string_view prefix, std::int64_t index) {
    return std::string(prefix) + numbers::integer(index);
}

ChipAreaLayout chipAreaLayout(std::size_t chipCount, const ChipAreaRule& rule) {
    // The limit itself still counts as plain: under {40, 224}, 40 chips get no fixed height and 41
    // scroll in 224 points.
    if (chipCount <= rule.mostPlainChips) return {};
    return {true, rule.scrollBoxHeight};
}

}  // namespace nevo::exportpanels
