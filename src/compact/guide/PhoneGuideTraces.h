#pragma once

// The sample traces of the guide's pictures: irregular waves from a seed by a fixed formula, so a
// picture looks the same on every screen and at every launch. One polyline per row, a point every
// 2 points of width; each row strays at most amplitude x row height from the middle of its band.

#include <vector>

#include "figures/Surface.h"

namespace nevo::compact {

struct PGTracesLook {
    int rows = 0;
    int seed = 0;
    double amplitude = 0;  // a fraction of a row's height
};

// The rows' points on a canvas of width x height points: none for a row count of 0 or below; a
// canvas narrower than 2 points gives one point per row (x = 0).
std::vector<std::vector<figures::Point>> pgTraceRows(double width, double height, const PGTracesLook& look);

// The rows stroked 1 point wide in `ink`.
void drawPGTraces(figures::Surface& surface, double width, double height, const PGTracesLook& look,
                  const figures::Colour& ink);

}  // namespace nevo::compact
