#pragma once

// The wrapping row of small views (chips, tags, compact buttons): laid out left to right like
// words in a paragraph, onto a further row whenever the next view would pass the width. The
// same spacing separates views in a row and the rows themselves; rows are top-aligned.

#include <optional>
#include <vector>

namespace nevo::workspace {

struct FlowSize {
    double width = 0;
    double height = 0;
    bool operator==(const FlowSize&) const = default;
};

struct FlowPoint {
    double x = 0;
    double y = 0;
    bool operator==(const FlowPoint&) const = default;
};

struct FlowArrangement {
    std::vector<FlowPoint> positions;  // top-left corner of each view, in view order
    double widestRow = 0;              // never counts a gap after a row's last view
    double totalHeight = 0;
    bool operator==(const FlowArrangement&) const = default;
};

// The views' ideal sizes arranged for a maximum row width (none: one unbounded row). A view
// wraps only when it is not the first of its row and the row would grow strictly wider than
// the width, so a view wider than the width stands alone on its row and overflows it. A size
// that is not a number counts as 0.
FlowArrangement arrangeFlow(const std::vector<FlowSize>& sizes, std::optional<double> maxWidth,
                            double spacing);

// The layout's size for a proposed width: that width (or, when none is proposed, the widest
// row) by the total height.
FlowSize flowLayoutSize(const std::vector<FlowSize>& sizes, std::optional<double> proposedWidth,
                        double spacing);

// Where each view goes inside bounds at (originX, originY) and `width` wide: its arranged
// position offset by the bounds' top-left corner; each view keeps its ideal size.
std::vector<FlowPoint> placeFlow(const std::vector<FlowSize>& sizes, double originX, double originY,
                                 double width, double spacing);

}  // namespace nevo::workspace
