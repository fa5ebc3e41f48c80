#pragma once

// The compact layout's accent: one accent choice and the colours a view asks it for (the accent,
// accent-coloured text, the pale and the fainter fill behind accent content, a fill at a chosen
// opacity, and the colour of what is drawn on the accent). Each answer is a two-tone colour.
// Blue is what a view reads when nothing above it sets an accent, and the system accent is blue
// here: the compact layout does not follow the platform's highlight colour.

#include <string_view>

#include "compact/kit/PhonePalette.h"
#include "kit/AppAppearance.h"

namespace nevo::compact {

struct PhoneAccent {
    app::AppAccent kind = app::AppAccent::blue;

    // Equal when the kinds' raw texts are equal.
    bool operator==(const PhoneAccent& other) const { return toRaw(kind) == toRaw(other.kind); }

    // The accent named by a raw text; blue for a text that names no accent.
    static PhoneAccent fromRaw(std::string_view raw);

    KitColorPair color() const;
    // Accent as the colour of text and small glyphs.
    KitColorPair textColor() const;
    // The pale fill behind accent text (alpha 0.10 light, 0.17 dark).
    KitColorPair softFill() const;
    // The fainter fill (alpha 0.04 light, 0.12 dark).
    KitColorPair faintFill() const;
    // A fill at the caller's opacity in both appearances (a non-finite opacity is 0; it is held to
    // 0...1). The blue and gold tones differ from those of color().
    KitColorPair fill(double opacity) const;
    // Titles and glyphs drawn on color() or fill().
    KitColorPair onAccentColor() const;
};

}  // namespace nevo::compact
