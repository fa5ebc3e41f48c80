#pragma once

// The first size and place of the application window, chosen once per installation from the
// size of the screen, the window's least size, and which layout a window of a size shows.

#include <string_view>

#include "base/Settings.h"

namespace nevo::app {

// The least size of the wide workspace layout, which is also the least first size of a window.
inline constexpr double minimumWindowWidth = 900;
inline constexpr double minimumWindowHeight = 600;
// The least size of the window itself: below the wide layout's it shows the compact layout.
inline constexpr double smallestWindowWidth = 320;
inline constexpr double smallestWindowHeight = 568;

// The wide workspace layout for a window at least 900 x 600 points, the compact layout otherwise
// (a size that is not a number counts as too small).
bool usesWorkspaceLayout(double width, double height);

namespace settings_keys {
// True once the first window size has been asked for (absent: false).
inline constexpr std::string_view initialWindowSizeApplied = "macWindowInitialSizeApplied";
}  // namespace settings_keys

// A rectangle in screen points, from the screen's top-left corner.
struct WindowFrame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const WindowFrame&) const = default;
};

// The first frame on a screen of W × H points: the width W − 80 and the height H − 130 held
// between the least size and 1320 × 880, centred across and at most 44 points down. A screen
// smaller than the least size gets the least size at the top-left corner. A dimension that is not
// a number gives way to the limit it is compared with.
WindowFrame initialWindowFrame(double screenWidth, double screenHeight);

// `frame` made to fit `area`, the part of a screen windows may take (the screen without the
// desktop's panels): no larger than the area yet not below the window's least size, 320 x 568,
// and moved into the area as far as its size lets it (to the area's top-left corner when it is
// larger). An area whose size is not a number leaves the frame as it is.
WindowFrame fittedWindowFrame(const WindowFrame& frame, const WindowFrame& area);

// Whether this launch is the one that sizes the window: true only while the first size was never
// asked for, and then marks it asked for at once (so a failing request is not made again).
bool takeInitialWindowSizeTurn(Settings& settings);

}  // namespace nevo::app
