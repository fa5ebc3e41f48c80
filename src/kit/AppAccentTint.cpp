#include "kit/AppAccentTint.h"

namespace nevo::app {

std::optional<workspace::WorkspaceColorPair> accentTintColour(AppAccent accent) {
    if (accent == AppAccent::gold) return workspace::appGold();
    return workspace::platform::accentColor(accent);
}

}  // namespace nevo::app
