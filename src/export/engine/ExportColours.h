#pragma once

// The colours of exported figures. Figures always draw in the light appearance, so these are the
// platform's light semantic colours, fixed here as values.

#include <cstddef>

#include "figures/Surface.h"

namespace nevo::ResearchExportEngine {

// A colour from 0 ... 255 components.
constexpr figures::Colour rgb255(double r, double g, double b, double a = 1) {
    return {r / 255, g / 255, b / 255, a};
}

struct LightColours {
    static constexpr figures::Colour systemBlue = rgb255(0, 122, 255);
    static constexpr figures::Colour systemOrange = rgb255(255, 149, 0);
    static constexpr figures::Colour systemGreen = rgb255(52, 199, 89);
    static constexpr figures::Colour systemPurple = rgb255(175, 82, 222);
    static constexpr figures::Colour systemRed = rgb255(255, 59, 48);
    static constexpr figures::Colour systemTeal = rgb255(48, 176, 199);
    static constexpr figures::Colour systemIndigo = rgb255(88, 86, 214);
    static constexpr figures::Colour systemYellow = rgb255(255, 204, 0);
    static constexpr figures::Colour systemPink = rgb255(255, 45, 85);
    static constexpr figures::Colour systemGray = rgb255(142, 142, 147);
    static constexpr figures::Colour brown = rgb255(153, 102, 51);

    static constexpr figures::Colour label = rgb255(0, 0, 0);
    static constexpr figures::Colour secondaryLabel = rgb255(60, 60, 67, 0.6);
    static constexpr figures::Colour tertiaryLabel = rgb255(60, 60, 67, 0.3);
    static constexpr figures::Colour separator = rgb255(60, 60, 67, 0.29);
    static constexpr figures::Colour systemBackground = rgb255(255, 255, 255);
    static constexpr figures::Colour secondarySystemBackground = rgb255(242, 242, 247);
    static constexpr figures::Colour tertiarySystemBackground = rgb255(255, 255, 255);
};

// The channel colour at a position, modulo 8: blue, orange, green, purple, red, teal, indigo, brown.
figures::Colour channelColor(std::size_t position);

}  // namespace nevo::ResearchExportEngine
