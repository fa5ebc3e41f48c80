/*
 * Computes plain geometry and colours for the kit's drawings and leaves the painting to the
 * caller. Sizes that are not finite or not positive become an empty picture or an empty line list.
 */
#include "compact/kit/PhoneDrawings.h"

#include <cmath>

namespace nevo::compact {

namespace {

KitRgb rgb(double r, double g, double b) {
    return {r, g, b, 1};
}

PhonePictureScreen screen(bool dark, double w, double h, double clipX, double clipWidth) {
    // Bars scale with the width alone: at w = 120, u is 2 and the side strip is 28 wide. Only the
    // two grounds use h.
    const double u = w / 60;
    PhonePictureScreen s{clipX, clipWidth, dark, {}};
    s.rects.push_back({0, 0, w, h, 0, dark ? rgb(0.11, 0.114, 0.133) : rgb(0.957, 0.961, 0.973)});
    s.rects.push_back({0, 0, 14 * u, h, 0, dark ? rgb(0.149, 0.153, 0.176) : rgb(0.902, 0.91, 0.933)});
    s.rects.push_back(
        {19 * u, 7 * u, 30 * u, 3 * u, 1.5 * u, dark ? rgb(0.333, 0.345, 0.373) : rgb(0.788, 0.808, 0.847)});
    s.rects.push_back(
        {19 * u, 14 * u, 22 * u, 3 * u, 1.5 * u, dark ? rgb(0.227, 0.235, 0.259) : rgb(0.875, 0.886, 0.91)});
    s.rects.push_back({19 * u, 27 * u, 16 * u, 5 * u, 2.5 * u,
                       phoneColor(PhoneColor::systemBlue).resolve(KitAppearance::light)});
    return s;
}

}  // namespace

std::vector<PhonePictureScreen> phoneAppearancePicture(app::AppAppearance kind, double width, double height) {
    const double w = std::isfinite(width) && width > 0 ? width : 0;
    const double h = std::isfinite(height) && height > 0 ? height : 0;
    switch (kind) {
        case app::AppAppearance::light:
            return {screen(false, w, h, 0, w)};
        case app::AppAppearance::dark:
            return {screen(true, w, h, 0, w)};
        case app::AppAppearance::system:
            break;
    }
    // Both screens are laid out at full width, so bars crossing the middle meet at the clip edge.
    return {screen(false, w, h, 0, w / 2), screen(true, w, h, w / 2, w / 2)};
}

std::vector<double> phoneDarkGroundGridLines(double extent) {
    std::vector<double> at;
    if (!std::isfinite(extent) || extent <= 0) return at;
    // The end is excluded: an extent of 48 gives 0 and 24.
    for (double v = 0; v < extent; v += 24) at.push_back(v);
    return at;
}

}  // namespace nevo::compact
