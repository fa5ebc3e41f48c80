#pragma once

// The range-kind tiles of the wide export panels: how many columns the tiles take at a measured
// width, the shorter tile title, and the tiles' and the grid's accessibility texts.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/research/ResearchScope.h"

namespace nevo::exportpanels {

// Two columns for four or more kinds in a measured width below 330 points; otherwise one column
// per kind (at least one). A width of 0 has not been measured yet.
std::size_t scopeKindColumnCount(std::size_t kindCount, double measuredWidth);
// The kind's title, with "Current Viewer Window" shown as "Viewer Window".
std::string_view scopeKindTileTitle(ResearchScopeKind kind);
// "ResearchScopeMode-" and the kind's title, spaces kept.
std::string scopeKindTileIdentifier(ResearchScopeKind kind);
// "Selected" or "Not selected".
std::string_view scopeKindTileValue(bool selected);
// The grid's value: the selected kind's title and " selected".
std::string scopeKindGridValue(ResearchScopeKind selected);

}  // namespace nevo::exportpanels
