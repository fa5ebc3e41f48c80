/*
 * Applies one tap to either the viewer's row selection or the map's own focus, depending on
 * whether the map is linked. Both modes first resolve the tapped item to its row ids; linked taps
 * then edit the caller's set in place and report what was added. The query functions read the same
 * state back for drawing, and hold nothing themselves.
 */
#include "viewer/panels/ElectrodeMapSelection.h"

#include <algorithm>

namespace nevo {

bool allRowsSelected(const std::vector<std::string>& rowIDs, const std::set<std::string>& selected) {
    return std::all_of(rowIDs.begin(), rowIDs.end(), [&](const auto& id) { return selected.count(id) > 0; });
}

void removeRows(std::set<std::string>& selected, const std::vector<std::string>& rowIDs) {
    if (selected.empty()) return;
    for (const auto& id : rowIDs) selected.erase(id);
}

std::vector<std::string> tapElectrodeMapItem(ElectrodeMapPickState& state, bool linked,
                                             std::set<std::string>& selected, const ElectrodeMap& map,
                                             const ElectrodeMapFocus& focus) {
    const auto rows = electrodeMapFocusRowIDs(map, focus);
    // Counted before the modes split, so even a tap on an item without rows changes the tick.
    ++state.hapticTick;
    if (!linked) {
        if (state.focus == focus)
            state.focus.reset();
        else
            state.focus = focus;
        return {};
    }
    // The copy has to be taken before the set changes, because the returned list is the difference
    // between the two.
    const std::set<std::string> before = selected;
    // An empty list would count as fully selected, hence the guard here and in the checks below.
    if (!rows.empty()) {
        if (allRowsSelected(rows, selected))
            removeRows(selected, rows);
        else
            selected.insert(rows.begin(), rows.end());
    }
    // This looks at the set after the change: a tap that completes the electrode records it, and
    // one that removes its rows clears it. Linked taps on other kinds of item leave the recorded
    // electrode as it was.
    if (focus.kind == ElectrodeMapFocus::Kind::electrode) {
        if (!rows.empty() && allRowsSelected(rows, selected))
            state.tappedElectrodeID = focus.id;
        else
            state.tappedElectrodeID.reset();
    }
    std::vector<std::string> added;
    // Walking rows keeps the item's order, which the set would lose. With rows b, a, b and a
    // already selected, the result is b once.
    for (const auto& id : rows)
        if (!before.count(id) && selected.count(id) &&
            std::find(added.begin(), added.end(), id) == added.end())
            added.push_back(id);
    return added;
}

bool isListedItemSelected(const ElectrodeMapPickState& state, bool linked,
                          const std::set<std::string>& selected, const std::vector<std::string>& rowIDs,
                          const ElectrodeMapFocus& item) {
    if (linked) return !rowIDs.empty() && allRowsSelected(rowIDs, selected);
    return state.focus == item;
}

// One selected row is enough here, while a listed item needs all of its rows.
bool isElectrodeFilled(const ElectrodeMap::Electrode& electrode, const std::set<std::string>& selected) {
    return std::any_of(electrode.ownRowIDs.begin(), electrode.ownRowIDs.end(),
                       [&](const auto& id) { return selected.count(id) > 0; });
}

}  // namespace nevo
