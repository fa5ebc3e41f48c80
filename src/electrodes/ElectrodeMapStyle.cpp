/*
 * Derives the region colours by converting HSL to RGB from one hue and saturation per region, so a
 * region's colours differ in lightness and opacity alone.
 */
#include "electrodes/ElectrodeMapStyle.h"

#include <cmath>

namespace nevo {

figures::Colour hslColour(double hue, double saturation, double lightness, double opacity) {
    // fmod keeps the sign of the hue: −30 stays −30 and becomes 330 by the addition.
    double h = std::fmod(hue, 360.0);
    if (h < 0) h += 360.0;
    h /= 60.0;
    const double l = lightness / 100.0;
    // Hue 34, saturation 82, lightness 50 gives c = 0.82, x = 0.82 × 0.567 = 0.465 and m = 0.09,
    // hence about (0.91, 0.55, 0.09).
    const double c = saturation / 100.0 * (1 - std::abs(2 * l - 1));
    const double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
    const double m = l - c / 2;
    double r = 0, g = 0, b = 0;
    if (h < 1)
        r = c, g = x;
    else if (h < 2)
        r = x, g = c;
    else if (h < 3)
        g = c, b = x;
    else if (h < 4)
        g = x, b = c;
    else if (h < 5)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m, opacity};
}

const ElectrodeMapStyle& ElectrodeMapStyle::standard() {
    static const ElectrodeMapStyle style;
    return style;
}

RegionColours regionColours(ScalpRegion region) {
    struct HueSaturation {
        double hue;
        double saturation;
    };
    // Indexed by the enumerator's integer value, so the entries must stay in the order of
    // ScalpRegion, one for each region.
    static constexpr HueSaturation table[] = {
        {265, 52}, {178, 56}, {138, 40}, {34, 82}, {6, 66}, {326, 50}, {222, 9}, {30, 16},
    };
    // Plain names, not a structured binding: C++20 does not let a lambda capture those.
    const double hue = table[static_cast<int>(region)].hue;
    const double saturation = table[static_cast<int>(region)].saturation;
    auto pair = [&](double lightLightness, double lightOpacity, double darkLightness, double darkOpacity) {
        return DynamicColour{hslColour(hue, saturation, lightLightness, lightOpacity),
                             hslColour(hue, saturation, darkLightness, darkOpacity)};
    };
    return {pair(46, 1, 62, 1), pair(50, 0.14, 58, 0.24), pair(31, 1, 78, 1), pair(50, 1, 62, 1)};
}

}  // namespace nevo
