#pragma once

// The compact layout's launch curtain below its view: the picture's fixed design canvas (its
// backdrop, grid, logo, name and version line) and where it sits in a window, and the request
// count of the light status-bar words (which show nothing on this platform, but keep their
// count so that requests may come and go in any order).

#include <vector>

namespace nevo::compact {

// The curtain picture is drawn at 440 x 956 points and never scaled: a smaller window shows its
// middle, a larger one the backdrop colour around it.
inline constexpr double phoneLaunchCanvasWidth = 440;
inline constexpr double phoneLaunchCanvasHeight = 956;
// The radial backdrop: centre (unit point of the canvas), radius, colour stops at 0, 0.52 and 1.
inline constexpr double phoneLaunchGlowCentreX = 0.5;
inline constexpr double phoneLaunchGlowCentreY = 0.44518828451882847;
inline constexpr double phoneLaunchGlowRadius = 529;
inline constexpr double phoneLaunchGlowMiddleStop = 0.52;
// The grid fades out from the same centre by this radius.
inline constexpr double phoneLaunchGridFadeRadius = 328;
inline constexpr double phoneLaunchLogoSide = 290;
inline constexpr double phoneLaunchLogoX = 75;
inline constexpr double phoneLaunchLogoY = 251;
inline constexpr double phoneLaunchTitleY = 561;
inline constexpr double phoneLaunchTitleHeight = 133.0 / 3.0;
inline constexpr double phoneLaunchVersionY = 607;
inline constexpr double phoneLaunchVersionHeight = 55.0 / 3.0;
inline constexpr double phoneLaunchTitleTracking = -0.68;
// The logo and name group scale about the logo's centre.
inline constexpr double phoneLaunchGroupAnchorY = 396.0 / 956.0;

// The grid lines: vertical ones at x = 17.5, 47.5, ... and horizontal ones at y = 21.5, 51.5, ...,
// every 30 points while they do not pass the canvas (1 point wide).
std::vector<double> phoneLaunchGridColumns(double width = phoneLaunchCanvasWidth);
std::vector<double> phoneLaunchGridRows(double height = phoneLaunchCanvasHeight);
// The group's scale for its visibility `foreground` (1 + 0.06 x (1 - foreground)).
double phoneLaunchGroupScale(double foreground);
// The canvas's top-left corner in a window of that size (centred, cropped symmetrically).
struct PhoneLaunchPlacement {
    double x = 0;
    double y = 0;
};
PhoneLaunchPlacement phoneLaunchPlacement(double windowWidth, double windowHeight);

// Light status-bar words: requests counted, never below zero; the words show while the count is
// above zero.
class PhoneStatusBarWords {
public:
    // One view asks for light words (true) or withdraws its request (false); returns whether the
    // words show now.
    bool request(bool on);
    int requests() const { return requests_; }
    bool showsLightWords() const { return requests_ > 0; }

private:
    int requests_ = 0;
};

}  // namespace nevo::compact
