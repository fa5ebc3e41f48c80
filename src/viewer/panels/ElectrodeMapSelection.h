#pragma once

// What tapping an item of an electrode map does, for the viewer's map card and the workspace
// page alike. Linked to the viewer, the item's rows are added to the viewer's selection (or all
// removed when every one was selected) and the newly added rows are handed back, for the viewer to
// scroll to the first of them; standalone, the item is focused or, tapped again, unfocused.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "electrodes/ElectrodeMap.h"
#include "electrodes/ElectrodeMapFocus.h"

namespace nevo {

// True when every id of the list is in the set (an empty list gives true).
bool allRowsSelected(const std::vector<std::string>& rowIDs, const std::set<std::string>& selected);
// Removes every id of the list from the set.
void removeRows(std::set<std::string>& selected, const std::vector<std::string>& rowIDs);

struct ElectrodeMapPickState {
    std::optional<ElectrodeMapFocus> focus;        // standalone
    std::optional<std::string> tappedElectrodeID;  // linked: the electrode selected as a whole
    std::uint64_t hapticTick = 0;                  // changes on every tap

    bool operator==(const ElectrodeMapPickState&) const = default;
};

// One tap on `focus` in `map`: counts the tick and applies the rule of the mode. Returns the rows
// newly added to `selected` in the item's order (empty: the viewer is told nothing).
std::vector<std::string> tapElectrodeMapItem(ElectrodeMapPickState& state, bool linked,
                                             std::set<std::string>& selected, const ElectrodeMap& map,
                                             const ElectrodeMapFocus& focus);

// Whether a listed row (shaft, channel, pair not drawn) shows as selected.
bool isListedItemSelected(const ElectrodeMapPickState& state, bool linked,
                          const std::set<std::string>& selected, const std::vector<std::string>& rowIDs,
                          const ElectrodeMapFocus& item);
// Linked: an electrode with one of its own rows selected is filled.
bool isElectrodeFilled(const ElectrodeMap::Electrode& electrode, const std::set<std::string>& selected);

}  // namespace nevo
