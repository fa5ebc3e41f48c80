/*
 * Sums the stated column widths and hides columns until the sum fits, measuring again after each
 * removal because the gaps change too.
 */
#include "kit/ListTableColumns.h"

#include <algorithm>

namespace nevo::kit {

double requiredWidth(const std::vector<KitListColumn>& columns, double trailingWidth) {
    double total = 0;
    for (const KitListColumn& column : columns) total += column.width.value_or(column.minimumWidth);
    if (!columns.empty()) total += kListColumnSpacing * static_cast<double>(columns.size() - 1);
    if (trailingWidth > 0) total += trailingWidth + kListColumnSpacing;
    return total + 2 * kListTableMargin;
}

std::vector<KitListColumn> visibleColumns(const std::vector<KitListColumn>& columns, double trailingWidth,
                                          double width) {
    std::vector<KitListColumn> shown = columns;
    // Written as a negation so that a NaN width also shows all columns.
    if (!(width > 0)) return shown;
    while (requiredWidth(shown, trailingWidth) > width) {
        const KitListColumn* pick = nullptr;
        for (const KitListColumn& column : shown) {
            if (column.dropOrder > 0 && (pick == nullptr || column.dropOrder > pick->dropOrder))
                pick = &column;
        }
        if (pick == nullptr) break;
        // The id is copied because pick points into shown, whose elements erase_if moves and
        // destroys while the comparison still needs the id.
        const std::string id = pick->id;
        std::erase_if(shown, [&](const KitListColumn& column) { return column.id == id; });
    }
    return shown;
}

}  // namespace nevo::kit
