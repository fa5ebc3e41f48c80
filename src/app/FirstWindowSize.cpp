/*
 * Computes window frames by clamping, and records that the first sizing has been claimed. Sizes
 * are settled before positions, because each position depends on the final size. The order of the
 * nested limits decides which one wins when they conflict.
 */
#include "app/FirstWindowSize.h"

#include <cmath>
#include <string>

namespace nevo::app {

namespace {

// Minimum and maximum that let a not-a-number operand lose to the other.
double lower(double a, double b) {
    // If both operands are not numbers, the result is not a number either.
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return a < b ? a : b;
}

double upper(double a, double b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return a > b ? a : b;
}

}  // namespace

WindowFrame initialWindowFrame(double screenWidth, double screenHeight) {
    WindowFrame frame;
    // A 1440 x 900 screen gives 1320 x 770 at (60, 44); an 800 x 600 screen gives 900 x 600 at (0,
    // 0).
    frame.width = lower(upper(screenWidth - 80, minimumWindowWidth), 1320);
    frame.height = lower(upper(screenHeight - 130, minimumWindowHeight), 880);
    frame.x = upper((screenWidth - frame.width) * 0.5, 0);
    frame.y = lower(upper(screenHeight - frame.height, 0), 44);
    return frame;
}

WindowFrame fittedWindowFrame(const WindowFrame& frame, const WindowFrame& area) {
    if (std::isnan(area.x) || std::isnan(area.y) || std::isnan(area.width) || std::isnan(area.height))
        return frame;
    WindowFrame fitted;
    // The floor is applied last and beats the area: an area 300 wide still gives 320, and x then
    // falls back to the area's left edge.
    fitted.width = upper(lower(frame.width, area.width), smallestWindowWidth);
    fitted.height = upper(lower(frame.height, area.height), smallestWindowHeight);
    fitted.x = upper(lower(frame.x, area.x + area.width - fitted.width), area.x);
    fitted.y = upper(lower(frame.y, area.y + area.height - fitted.height), area.y);
    return fitted;
}

bool takeInitialWindowSizeTurn(Settings& settings) {
    const std::string key(settings_keys::initialWindowSizeApplied);
    if (settings.boolValue(key).value_or(false)) return false;
    settings.setValue(key, true);
    return true;
}

bool usesWorkspaceLayout(double width, double height) {
    return width >= minimumWindowWidth && height >= minimumWindowHeight;
}

}  // namespace nevo::app
