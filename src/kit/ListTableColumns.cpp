#include "kit/ListTableColumns.h"

#include <algorithm>

namespace nevo::workspace::kit {

double requiredWidth(const std::vector<WorkspaceListColumn>& columns, double trailingWidth) {
    double total = 0;
    for (const WorkspaceListColumn& column : columns) total += column.width.value_or(column.minimumWidth);
    if (!columns.empty()) total += kListColumnSpacing * static_cast<double>(columns.size() - 1);
    if (trailingWidth > 0) total += trailingWidth + kListColumnSpacing;
    return total + 2 * kListTableMargin;
}

std::vector<WorkspaceListColumn> visibleColumns(const std::vector<WorkspaceListColumn>& columns,
                                                double trailingWidth, double width) {
    std::vector<WorkspaceListColumn> shown = columns;
    if (!(width > 0)) return shown;
    while (requiredWidth(shown, trailingWidth) > width) {
        const WorkspaceListColumn* pick = nullptr;
        for (const WorkspaceListColumn& column : shown) {
            if (column.dropOrder > 0 && (pick == nullptr || column.dropOrder > pick->dropOrder))
                pick = &column;
        }
        if (pick == nullptr) break;
        const std::string id = pick->id;
        std::erase_if(shown, [&](const WorkspaceListColumn& column) { return column.id == id; });
    }
    return shown;
}

}  // namespace nevo::workspace::kit
