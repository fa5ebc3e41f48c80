#pragma once

// The tint a window's root content takes from the accent the user chose.

#include <optional>

#include "kit/AppAppearance.h"
#include "kit/KitPalette.h"

namespace nevo::app {

// The accent's colour, with its dark and light variants: none for system (the content keeps the
// platform's own accent), the platform's named colour for blue to green, gray for graphite, and
// the application's gold for gold. The root passes the effective accent, which shows gold as blue.
std::optional<kit::KitColorPair> accentTintColour(AppAccent accent);

}  // namespace nevo::app
