/*
 * Computes the launch curtain's grid, scale and placement, replacing sizes that are not finite,
 * and counts requests for light status-bar words.
 */
#include "compact/kit/PhoneLaunch.h"

#include <cmath>

namespace nevo::compact {

namespace {

std::vector<double> lines(double first, double extent) {
    std::vector<double> at;
    if (!std::isfinite(extent)) return at;
    // The end is included; a width of 440 gives 15 lines, the last at 437.5.
    for (double v = first; v <= extent; v += 30) at.push_back(v);
    return at;
}

}  // namespace

std::vector<double> phoneLaunchGridColumns(double width) {
    return lines(17.5, width);
}

std::vector<double> phoneLaunchGridRows(double height) {
    return lines(21.5, height);
}

double phoneLaunchGroupScale(double foreground) {
    return 1 + 0.06 * (1 - (std::isfinite(foreground) ? foreground : 1.0));
}

PhoneLaunchPlacement phoneLaunchPlacement(double windowWidth, double windowHeight) {
    const auto centre = [](double window, double canvas) {
        // Negative when the window is smaller: (390 - 440) / 2 = -25.
        return std::isfinite(window) ? (window - canvas) / 2 : 0.0;
    };
    return {centre(windowWidth, phoneLaunchCanvasWidth), centre(windowHeight, phoneLaunchCanvasHeight)};
}

bool PhoneStatusBarWords::request(bool on) {
    // A withdrawal at zero stays zero.
    requests_ = on ? requests_ + 1 : (requests_ > 0 ? requests_ - 1 : 0);
    return showsLightWords();
}

}  // namespace nevo::compact
