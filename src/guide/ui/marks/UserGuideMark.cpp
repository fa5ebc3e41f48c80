/*
 * Collects the marks that views attach to their items and turns them into targets with rectangles.
 * The setters store what QML assigns and announce a change. Reading is a separate step: nodeOf
 * walks the visible items below a root and builds a tree, and alongside it a sequence of the
 * active identifiers. markTree hands out the tree alone, while collect passes it to resolveMarks
 * and uses the sequence to put the kept targets in view order.
 */
#include "guide/ui/marks/UserGuideMark.h"

#include <QQuickItem>
#include <optional>
#include <set>

#include "kit/ui/QmlAttached.h"

UserGuideMark::UserGuideMark(QObject* owner) : QObject(owner) {}

UserGuideMark* UserGuideMark::qmlAttachedProperties(QObject* owner) {
    return new UserGuideMark(owner);
}

void UserGuideMark::setMark(const QString& mark) {
    if (mark_ == mark) return;
    mark_ = mark;
    emit changed();
}

void UserGuideMark::setPlacement(const QString& placement) {
    // The word is normalised before the comparison, so an unknown or empty word assigned to a mark
    // already at "corner" emits nothing.
    const QString value = placement == QLatin1String("beside") ? placement : QStringLiteral("corner");
    if (placement_ == value) return;
    placement_ = value;
    emit changed();
}

void UserGuideMark::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    emit changed();
}

namespace {

namespace figures = nevo::guide::figures;

// The node of `item`, or none when neither it nor anything inside it registers a target.
std::optional<figures::MarkNode> nodeOf(QQuickItem* item, QQuickItem* root,
                                        std::vector<figures::UserGuideMarkID>& order) {
    // The walk ends at a hidden item, so registrations deeper inside it are not reached either.
    if (!item->isVisible()) return std::nullopt;
    figures::MarkNode node;
    if (const auto* mark = nevo::qt::qmlAttached<UserGuideMark>(item, false)) {
        figures::UserGuideMarkID id{};
        if (!mark->mark().isEmpty() && fromRaw(mark->mark().toStdString(), id)) {
            const QRectF bounds = item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()));
            node.mark = id;
            node.active = mark->active();
            node.placement = mark->placement() == QLatin1String("beside")
                                 ? figures::UserGuideMarkPlacement::beside
                                 : figures::UserGuideMarkPlacement::corner;
            node.bounds = {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
            // An inactive mark still enters the tree, flag included, but not the sequence, so this
            // registration alone cannot put its identifier into collect's list.
            if (node.active) order.push_back(id);
        }
    }
    // The item's own identifier was pushed before its children are visited, so the sequence runs
    // from the outside in and, among siblings, in childItems order.
    for (QQuickItem* child : item->childItems())
        if (auto inner = nodeOf(child, root, order)) node.children.push_back(std::move(*inner));
    if (!node.mark && node.children.empty()) return std::nullopt;
    return node;
}

}  // namespace

figures::MarkNode UserGuideMark::markTree(QQuickItem* root) {
    std::vector<figures::UserGuideMarkID> order;
    if (!root) return {};
    return nodeOf(root, root, order).value_or(figures::MarkNode{});
}

std::vector<UserGuideMark::Spot> UserGuideMark::collect(QQuickItem* root) {
    std::vector<Spot> spots;
    if (!root) return spots;
    std::vector<figures::UserGuideMarkID> order;
    const auto tree = nodeOf(root, root, order);
    if (!tree) return spots;
    const auto resolved = figures::resolveMarks(*tree);
    // Each kept target at the place of its identifier's first active registration in view order.
    std::set<figures::UserGuideMarkID> listed;
    for (const figures::UserGuideMarkID id : order) {
        const auto spot = resolved.find(id);
        // A sequence of a, b, a gives the spots a, b: the second insert of a fails. An identifier
        // the resolver dropped is skipped before it is inserted.
        if (spot == resolved.end() || !listed.insert(id).second) continue;
        const auto& b = spot->second.bounds;
        spots.push_back({QString::fromUtf8(toRaw(id).data(), static_cast<qsizetype>(toRaw(id).size())),
                         spot->second.placement == figures::UserGuideMarkPlacement::beside
                             ? QStringLiteral("beside")
                             : QStringLiteral("corner"),
                         QRectF(b.x, b.y, b.width, b.height)});
    }
    return spots;
}

#include "moc_UserGuideMark.cpp"
