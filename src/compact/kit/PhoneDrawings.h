#pragma once

// The kit's small drawings as shapes: the appearance picture (a tiny mock screen for each
// appearance choice, "system" split down the middle, light left and dark right) and the dark
// trace ground's glow and grid.

#include <vector>

#include "compact/kit/PhonePalette.h"
#include "kit/AppAppearance.h"

namespace nevo::compact {

struct PhonePictureRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double radius = 0;
    KitRgb color;
};

// One mock screen, laid out over the whole picture and shown only inside its clip (from clipX,
// clipWidth wide, the whole height).
struct PhonePictureScreen {
    double clipX = 0;
    double clipWidth = 0;
    bool dark = false;
    std::vector<PhonePictureRect> rects;  // back to front
};

// The picture of an appearance choice filling w x h points (lengths in units of w / 60).
std::vector<PhonePictureScreen> phoneAppearancePicture(app::AppAppearance kind, double width, double height);

// The dark trace ground: lines 1 point wide every 24 points from 0 (none for a zero extent).
std::vector<double> phoneDarkGroundGridLines(double extent);
inline constexpr double phoneDarkGroundGridOpacity = 0.065;

}  // namespace nevo::compact
