#pragma once

// The selected rows' colour, size and polarity without Qt: how an action changes the
// recording's per-row display map, and the texts of the two submenus that offer them.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/viewer/TraceAccentColor.h"
#include "model/viewer/ViewerRecords.h"

namespace nevo {

struct RowDisplayAction {
    enum class Case { color, bigger, smaller, resetSize, invert, resetRows };
    Case kind = Case::resetRows;
    TraceAccentColor color = TraceAccentColor::blue;  // only for `color`

    bool operator==(const RowDisplayAction&) const = default;
};

using RowDisplayMap = std::map<std::string, ViewerRowDisplay>;

// The stored `inverted` of a row; false without an entry.
bool isRowInverted(const std::optional<RowDisplayMap>& map, const std::string& rowID);
// True when at least one row is given and every one is inverted.
bool allRowsInverted(const std::optional<RowDisplayMap>& map, const std::vector<std::string>& rowIDs);

// The map after `action` on `rowIDs` (none when it ends empty). Sizes stay within 0.125 ... 8; an
// invert over several rows turns them all upright when all were inverted, else all inverted; an
// entry back at gain 1, upright and without colour is dropped (a colour keeps its entry). An
// empty list changes nothing.
std::optional<RowDisplayMap> applyRowDisplayAction(const std::optional<RowDisplayMap>& map,
                                                   const std::vector<std::string>& rowIDs,
                                                   const RowDisplayAction& action);

struct RowDisplayMenuEntry {
    RowDisplayAction action;
    std::string title;
    std::string_view systemImage;
    bool isDestructive = false;

    bool operator==(const RowDisplayMenuEntry&) const = default;
};

// "Change Signal Color": one entry per colour, titled with its raw text.
std::vector<RowDisplayMenuEntry> signalColorMenuEntries();
// "Row Size and Polarity": Bigger, Smaller, Reset Size, Invert (or "Undo Invert" when every
// selected row is inverted) and the destructive Reset Rows.
std::vector<RowDisplayMenuEntry> rowSizeMenuEntries(bool allSelectedRowsInverted);

// The selected-rows menu's title: "1 Channel", "3 Channels".
std::string selectedRowsTitle(std::size_t selectedCount);

}  // namespace nevo
