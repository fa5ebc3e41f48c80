/*
 * Looks up an accent's colours: gold from the app, others from the platform.
 */
#include "kit/AppAccentTint.h"

namespace nevo::app {

std::optional<kit::KitColorPair> accentTintColour(AppAccent accent) {
    if (accent == AppAccent::gold) return kit::appGold();
    return kit::platform::accentColor(accent);
}

}  // namespace nevo::app
