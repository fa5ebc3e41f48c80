/*
 * Picks the column count and the texts of the range-kind tiles, building the texts from the kind's
 * raw title.
 */
#include "exportpanels/ScopeKindTiles.h"

#include <algorithm>

namespace nevo::exportpanels {

std::size_t scopeKindColumnCount(std::size_t kindCount, double measuredWidth) {
    // Four kinds at 320 points give 2 columns, at an unmeasured 0 they give 4; no kinds still give
    // 1.
    if (kindCount >= 4 && measuredWidth > 0 && measuredWidth < 330) return 2;
    return std::max<std::size_t>(kindCount, 1);
}

std::string_view scopeKindTileTitle(ResearchScopeKind kind) {
    const std::string_view title = toRaw(kind);
    return title == "Current Viewer Window" ? std::string_view("Viewer Window") : title;
}

std::string scopeKindTileIdentifier(ResearchScopeKind kind) {
    return "ResearchScopeMode-" + std::string(toRaw(kind));
}

std::string_view scopeKindTileValue(bool selected) {
    return selected ? "Selected" : "Not selected";
}

std::string scopeKindGridValue(ResearchScopeKind selected) {
    return std::string(toRaw(selected)) + " selected";
}

}  // namespace nevo::exportpanels
