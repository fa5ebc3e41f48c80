/*
 * Applies menu actions to a map of row display settings and builds the entries of those menus. The
 * map holds only rows that differ from the default, and no map at all means that none do.
 * applyRowDisplayAction works on a copy and returns it, leaving the caller to store the result.
 */
#include "viewer/ViewerRowDisplayActions.h"

#include <algorithm>

#include "base/Numbers.h"

namespace nevo {

namespace {

bool isPlain(const ViewerRowDisplay& display) {
    // An exact comparison works for the size steps because halving and doubling from 1 is exact in
    // binary.
    return display.gainFactor == 1 && !display.inverted && !display.colorName;
}

}  // namespace

bool isRowInverted(const std::optional<RowDisplayMap>& map, const std::string& rowID) {
    if (!map) return false;
    const auto it = map->find(rowID);
    return it != map->end() && it->second.inverted;
}

bool allRowsInverted(const std::optional<RowDisplayMap>& map, const std::vector<std::string>& rowIDs) {
    // all_of is true for an empty list, which would report no rows as inverted.
    if (rowIDs.empty()) return false;
    return std::all_of(rowIDs.begin(), rowIDs.end(),
                       [&](const std::string& id) { return isRowInverted(map, id); });
}

std::optional<RowDisplayMap> applyRowDisplayAction(const std::optional<RowDisplayMap>& map,
                                                   const std::vector<std::string>& rowIDs,
                                                   const RowDisplayAction& action) {
    if (rowIDs.empty()) return map;
    RowDisplayMap result = map.value_or(RowDisplayMap{});
    // Decided once from the input map, before the loop changes anything. With one row of two
    // inverted, the first invert turns both on and the next turns both off.
    const bool invertAll = !allRowsInverted(map, rowIDs);
    // An ID listed twice gets a size step twice.
    for (const auto& id : rowIDs) {
        ViewerRowDisplay display;
        if (const auto it = result.find(id); it != result.end()) display = it->second;
        using Case = RowDisplayAction::Case;
        switch (action.kind) {
            case Case::color:
                display.colorName = std::string(toRaw(action.color));
                result[id] = display;
                // Continues the row loop: a row with a color is not plain, so the check below is
                // not needed.
                continue;
            case Case::bigger:
                // Steps run 1, 2, 4, 8 and stay there; smaller stops at 0.125 in the same way.
                display.gainFactor = std::min(2 * display.gainFactor, 8.0);
                break;
            case Case::smaller:
                display.gainFactor = std::max(display.gainFactor / 2, 0.125);
                break;
            case Case::resetSize:
                display.gainFactor = 1;
                break;
            case Case::invert:
                display.inverted = rowIDs.size() == 1 ? !display.inverted : invertAll;
                break;
            case Case::resetRows:
                display = ViewerRowDisplay{};
                break;
        }
        if (isPlain(display))
            result.erase(id);
        else
            result[id] = display;
    }
    // Dropping the last entry returns to no map, so the default state has one form after an
    // action.
    if (result.empty()) return std::nullopt;
    return result;
}

std::vector<RowDisplayMenuEntry> signalColorMenuEntries() {
    std::vector<RowDisplayMenuEntry> entries;
    for (const auto& [color, raw] : kTraceAccentColorRawValues)
        entries.push_back({{RowDisplayAction::Case::color, color}, std::string(raw), {}, false});
    return entries;
}

// The flag changes only the invert label. It fits the action when it comes from allRowsInverted
// for the same rows, since invert clears only when all are inverted.
std::vector<RowDisplayMenuEntry> rowSizeMenuEntries(bool allSelectedRowsInverted) {
    using Case = RowDisplayAction::Case;
    return {
        {{Case::bigger}, "Bigger (\u00d72)", "plus.magnifyingglass", false},
        {{Case::smaller}, "Smaller (\u00d71/2)", "minus.magnifyingglass", false},
        {{Case::resetSize}, "Reset Size", "arrow.counterclockwise", false},
        {{Case::invert}, allSelectedRowsInverted ? "Undo Invert" : "Invert", "arrow.up.arrow.down", false},
        {{Case::resetRows}, "Reset Rows", "arrow.uturn.backward", true},
    };
}

std::string selectedRowsTitle(std::size_t selectedCount) {
    // Zero takes the plural as well.
    if (selectedCount == 1) return "1 Channel";
    return numbers::integer(static_cast<std::int64_t>(selectedCount)) + " Channels";
}

}  // namespace nevo
