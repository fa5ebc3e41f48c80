#pragma once

// The electrode map's texts and lists: joined lists ("A, B and 4 more"), name ranges ("A1 to A8"),
// what the selection or the focus is, the chips of channels still to place, the rows of shafts,
// pairs not drawn and channels not on the map with their accessibility texts, and where a shaft's
// contact dots sit on its rod.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "electrodes/ElectrodeMap.h"
#include "electrodes/ElectrodeMapFocus.h"

namespace nevo {

// "A", "A and B", "A, B and C", "A, B, C and 4 more" (limit 3).
std::string joinedListText(const std::vector<std::string>& items, std::size_t limit);
// "C3 to C5" for three or more names of one letter run numbered one after the other; else the list.
std::string compactNameRangeText(const std::vector<std::string>& names);
// "Not shown in the Viewer", "1 row in the Viewer", "3 rows in the Viewer".
std::string electrodeMapRowCountText(std::size_t count);

struct ElectrodeMapDescription {
    std::string title;
    std::string subtitle;
    bool operator==(const ElectrodeMapDescription&) const = default;
};

// Linked to the viewer: the clicked electrode while the selection is exactly its rows, else the
// selected rows by the electrodes that own them.
std::optional<ElectrodeMapDescription> electrodeMapSelectionDescription(
    const ElectrodeMap& map, const std::vector<ElectrodeMapRow>& rows,
    const std::set<std::string>& selectedRowIDs, const std::optional<std::string>& clickedElectrodeID);
// Standalone: the focused item; none once the map no longer has it.
std::optional<ElectrodeMapDescription> electrodeMapFocusDescription(const ElectrodeMap& map,
                                                                    const ElectrodeMapFocus& focus,
                                                                    const std::vector<ElectrodeMapRow>& rows);

// The card's one-line explanation of its focus, standing alone: "Cz, midline central: Cz. Rows:
// Cz.", "T7 (T3), left temporal: not in this recording.", "LA: 8 contacts: 1–8. 8 rows in the
// Viewer."; none once the map no longer has the item.
std::optional<std::string> electrodeMapFocusDetailText(const ElectrodeMap& map,
                                                       const ElectrodeMapFocus& focus,
                                                       const std::vector<ElectrodeMapRow>& rows);

inline constexpr std::size_t kElectrodeMapChipLimit = 52;
struct ElectrodeMapChips {
    std::vector<std::string> shown;
    std::optional<std::string> moreText;  // "and 3 more" while some are hidden
    bool operator==(const ElectrodeMapChips&) const = default;
};
ElectrodeMapChips electrodeMapChips(const std::vector<std::string>& labels, bool showsAll);

// One row of the shaft, pair and channel lists.
struct ElectrodeMapListRow {
    ElectrodeMapFocus focus;
    std::vector<std::string> rowIDs;  // what the row stands for in the viewer
    std::string title;
    std::string subtitle;
    std::string accessibilityValue;  // without the selected suffix
    std::string identifier;
    int contacts = 0;           // shafts only: the rod's contact count
    bool hasSeparator = false;  // every row but the last of its list

    bool operator==(const ElectrodeMapListRow&) const = default;

    // The value with ". Selected" when selected.
    std::string accessibilityValueText(bool isSelected) const {
        return isSelected ? accessibilityValue + ". Selected" : accessibilityValue;
    }
};
std::vector<ElectrodeMapListRow> electrodeMapShaftRows(const ElectrodeMap& map);
std::vector<ElectrodeMapListRow> electrodeMapPairNotDrawnRows(const ElectrodeMap& map);
std::vector<ElectrodeMapListRow> electrodeMapOtherChannelRows(
    const std::vector<ElectrodeMap::ListedChannel>& channels);

// The x of each contact of a shaft rod w wide (the contacts end 10 before the right edge, at most
// 13 apart) and where the rod's line starts; empty for no contact.
struct ShaftRodGeometry {
    std::vector<double> contactX;
    double lineStart = 0;
    double lineEnd = 0;
    bool operator==(const ShaftRodGeometry&) const = default;
};
ShaftRodGeometry shaftRodGeometry(int count, double width);

}  // namespace nevo
