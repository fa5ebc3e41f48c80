#pragma once

// The first item named `name` under `root` (itself included), depth first in child order.

#include <QQuickItem>
#include <QString>

namespace nevo::testing {

inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

}  // namespace nevo::testing
