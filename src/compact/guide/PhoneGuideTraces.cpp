/*
 * Makes up wavy signal traces from sums of sines and strokes them as one line per row. pgTraceRows
 * computes the points without drawing, and drawPGTraces turns each row into a path. The same size
 * and look give the same picture each time, as nothing random is used.
 */
#include "compact/guide/PhoneGuideTraces.h"

#include <algorithm>
#include <cmath>

namespace nevo::compact {

std::vector<std::vector<figures::Point>> pgTraceRows(double width, double height, const PGTracesLook& look) {
    std::vector<std::vector<figures::Point>> rows;
    // The negated test also rejects a NaN width. An infinite width must not get through, because
    // the loop over x would never end.
    if (look.rows <= 0 || !(width >= 0) || !std::isfinite(width) || !std::isfinite(height)) return rows;
    const double rowHeight = height / std::max(look.rows, 1);
    const auto seed = static_cast<double>(look.seed);
    rows.reserve(static_cast<std::size_t>(look.rows));
    for (int i = 0; i < look.rows; ++i) {
        std::vector<figures::Point> points;
        // Matches the loop's count: width 5 gives 3 points, at x 0, 2 and 4; width 0 gives one.
        points.reserve(static_cast<std::size_t>(width / 2) + 1);
        // A different starting phase per row keeps the rows from being copies of each other.
        double phase = static_cast<double>(i) * 7 + seed;
        const double base = rowHeight * (i + 0.5);
        // Whole steps of 2 points, counted rather than summed, so the last point is x <= width.
        for (long step = 0; 2.0 * static_cast<double>(step) <= width; ++step) {
            phase += 0.37;
            // The weights add up to 1, so v stays within -1 and 1. An amplitude up to 0.5
            // therefore keeps a trace inside its own row.
            const double v =
                0.55 * std::sin(phase) + 0.3 * std::sin(2.7 * phase + seed) + 0.15 * std::sin(7.1 * phase);
            points.push_back({2.0 * static_cast<double>(step), base + rowHeight * v * look.amplitude});
        }
        rows.push_back(std::move(points));
    }
    return rows;
}

void drawPGTraces(figures::Surface& surface, double width, double height, const PGTracesLook& look,
                  const figures::Colour& ink) {
    const figures::StrokeStyle style{.width = 1};
    for (const auto& row : pgTraceRows(width, height, look)) {
        if (row.empty()) continue;
        figures::Path path;
        path.moveTo(row.front());
        for (std::size_t k = 1; k < row.size(); ++k) path.lineTo(row[k]);
        surface.stroke(path, ink, style);
    }
}

}  // namespace nevo::compact
