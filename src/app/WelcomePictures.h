#pragma once

// The geometry of the welcome's drawn pictures: the five synthetic traces and the placement of
// the spectrum sketch. Pure functions of the space the picture is given.

#include <vector>

namespace nevo::app::welcome_pictures {

struct Point {
    double x = 0;
    double y = 0;
};

struct Trace {
    std::vector<Point> points;
    int colorIndex = 0;  // 0, 1 or 2: the three trace colours
    double opacity = 1;
};

// The trace colours as fractions of sRGB.
struct Color {
    double r, g, b;
};
inline constexpr Color traceColors[3] = {{0.18, 0.42, 1.0}, {0.36, 0.55, 1.0}, {0.54, 0.31, 0.84}};

// Five traces across a canvas of width × height, the same every time for the same size; none
// when the width is negative.
std::vector<Trace> traces(double width, double height);

// The spectrum sketch is designed on 342 × 210 and shown at scale s = min(1, W/342, H/210) about
// its top-leading corner, moved so that it sits in the middle.
struct Placement {
    double scale = 1;
    double dx = 0;
    double dy = 0;
};
inline constexpr double spectrumDesignWidth = 342;
inline constexpr double spectrumDesignHeight = 210;
Placement spectrumPlacement(double width, double height);

}  // namespace nevo::app::welcome_pictures
