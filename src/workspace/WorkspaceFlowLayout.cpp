/*
 * Places views in one pass with a running x, y and row height. The size query and the placement
 * both go through the same arrangement, so they agree when given the same sizes, width and
 * spacing.
 */
#include "workspace/WorkspaceFlowLayout.h"

#include <algorithm>
#include <cmath>

namespace nevo::workspace {
namespace {

// Without this, one such width would spread through the running x to the views after it.
double number(double v) {
    return std::isnan(v) ? 0 : v;
}

}  // namespace

FlowArrangement arrangeFlow(const std::vector<FlowSize>& sizes, std::optional<double> maxWidth,
                            double spacing) {
    FlowArrangement out;
    out.positions.reserve(sizes.size());
    spacing = number(spacing);
    double x = 0, y = 0, rowHeight = 0;
    for (const FlowSize& size : sizes) {
        const double w = number(size.width), h = number(size.height);
        // With width 100, spacing 10 and views 40, 50 and 30 wide, the second ends exactly at 100
        // and stays; the third wraps.
        if (maxWidth && x > 0 && x + w > *maxWidth) {
            y += rowHeight + spacing;
            rowHeight = 0;
            x = 0;
        }
        out.positions.push_back({x, y});
        x += w + spacing;
        // x already includes the gap after this view, so it is taken off again.
        out.widestRow = std::max(out.widestRow, x - spacing);
        rowHeight = std::max(rowHeight, h);
    }
    out.totalHeight = y + rowHeight;
    return out;
}

FlowSize flowLayoutSize(const std::vector<FlowSize>& sizes, std::optional<double> proposedWidth,
                        double spacing) {
    const FlowArrangement a = arrangeFlow(sizes, proposedWidth, spacing);
    return {proposedWidth.value_or(a.widestRow), a.totalHeight};
}

std::vector<FlowPoint> placeFlow(const std::vector<FlowSize>& sizes, double originX, double originY,
                                 double width, double spacing) {
    std::vector<FlowPoint> positions = arrangeFlow(sizes, width, spacing).positions;
    for (FlowPoint& p : positions) {
        p.x += originX;
        p.y += originY;
    }
    return positions;
}

}  // namespace nevo::workspace
