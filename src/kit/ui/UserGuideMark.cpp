/*
 * Attaches a named mark to a Qt Quick item and gathers the marks shown under a root. The setters
 * signal only real changes; collect walks the item tree and returns each name once, with its
 * placement and its rectangle in the root's coordinates.
 */
#include "kit/ui/UserGuideMark.h"

#include <QQuickItem>
#include <set>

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
    // Any word other than "beside" becomes "corner".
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

void visit(QQuickItem* item, QQuickItem* root, std::set<QString>& seen,
           std::vector<UserGuideMark::Spot>& spots) {
    // A hidden item ends the walk for its whole subtree.
    if (!item->isVisible()) return;
    if (const auto* mark =
            qobject_cast<UserGuideMark*>(qmlAttachedPropertiesObject<UserGuideMark>(item, false))) {
        // The insert comes last, so an inactive mark does not use up its name for a later active
        // one.
        if (mark->active() && !mark->mark().isEmpty() && seen.insert(mark->mark()).second)
            spots.push_back({mark->mark(), mark->placement(),
                             item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()))});
    }
    for (QQuickItem* child : item->childItems()) visit(child, root, seen, spots);
}

}  // namespace

std::vector<UserGuideMark::Spot> UserGuideMark::collect(QQuickItem* root) {
    std::vector<Spot> spots;
    if (!root) return spots;
    std::set<QString> seen;
    visit(root, root, seen, spots);
    return spots;
}
