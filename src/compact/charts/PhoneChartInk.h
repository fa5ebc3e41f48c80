#pragma once

// The inks of the compact charts and figure pages, taken from the compact palette as light/dark
// pairs for a PhoneChartSurface.

#include <cstddef>

#include "compact/kit/PhonePalette.h"
#include "figures/FigureKit.h"

namespace nevo::compact::charts {

figures::DynamicColour dynamicOf(const kit::KitColorPair& pair);
figures::DynamicColour paletteInk(PhoneColor name);

namespace ink {
// Grid lines and rules; axis lines; tick texts; label texts (band letters, row names).
figures::DynamicColour grid();
figures::DynamicColour axis();
figures::DynamicColour tick();
figures::DynamicColour label();
// The band stripes of even and odd band positions.
figures::DynamicColour bandEven();
figures::DynamicColour bandOdd();
// The touch reading's line and pill, and the text in the pill.
figures::DynamicColour reading();
figures::DynamicColour readingText();
figures::DynamicColour tagFill();
figures::DynamicColour fitBand();
figures::DynamicColour fitLine();
figures::DynamicColour cellText();
// Series colours by position modulo 8.
figures::DynamicColour series(std::size_t position);
// delta, theta, alpha, beta, gamma.
figures::DynamicColour band(std::size_t index);
// The page and table texts.
figures::DynamicColour primaryText();    // titles, row names, values
figures::DynamicColour secondaryText();  // subtitles, notes, captions
figures::DynamicColour faintText();      // table headings, colour-bar texts
figures::DynamicColour strongText();     // legend labels on pages, matrix row names
figures::DynamicColour card();
figures::DynamicColour danger();
}  // namespace ink

}  // namespace nevo::compact::charts
