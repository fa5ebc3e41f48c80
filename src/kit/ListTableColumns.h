#pragma once

// Column fitting of the workspace's list tables: the width a set of columns needs and which
// columns stay visible at a given width. Only the stated widths count, never measured text, so a
// width change costs a few sums.

#include <optional>
#include <string>
#include <vector>

namespace nevo::kit {

// One column of a list table. `width` set: a fixed column; absent: a flexible column that claims
// `minimumWidth` in the budget and shares the width left over in the layout. A `dropOrder` of 0
// or less keeps the column always; larger values are hidden first when the table is too narrow.
struct KitListColumn {
    std::string id;
    std::string title;
    std::optional<double> width;
    double minimumWidth = 0;
    int dropOrder = 0;

    bool operator==(const KitListColumn&) const = default;
};

// The table's fixed metrics (points).
inline constexpr double kListColumnSpacing = 10;
inline constexpr double kListTableMargin = 12;
inline constexpr double kListHeaderHeight = 26;
inline constexpr double kListRowMinimumHeight = 33;

// Widths of the columns plus 10 between neighbours, the trailing slot and its gap when
// `trailingWidth` is positive, and the 12-point margins at both ends.
double requiredWidth(const std::vector<KitListColumn>& columns, double trailingWidth);

// The columns shown at `width`, in their order: all of them while the width is unknown (0 or
// less); otherwise the droppable column with the largest drop order (the first on a tie) goes,
// with every column of its id, until the rest fits or nothing droppable is left.
std::vector<KitListColumn> visibleColumns(const std::vector<KitListColumn>& columns, double trailingWidth,
                                          double width);

}  // namespace nevo::kit
