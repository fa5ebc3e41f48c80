#pragma once

// The user guide's numbered marks point at parts of the app's own views, which the guide's live
// figures embed. A view names itself the target of one mark with this attached type, of the module
// below the views (`import Nevoscan.GuideMarks`):
//
//     KitButton {
//         UserGuideMark.mark: "runICA"          // the mark's identifier
//         UserGuideMark.placement: "corner"     // "corner" (the default) or "beside"
//         UserGuideMark.active: index === 0     // a row of a list registers conditionally
//     }
//
// Outside a figure nothing reads the registrations. A figure reads them as an ordered tree
// (`markTree`) that the figures' resolver turns into one target per identifier: among siblings
// the first in view order wins, and an outer view's mark stands over one registered deeper
// inside it. `collect` gives the same targets as a list in view order.

#include <QObject>
#include <QRectF>
#include <QString>
#include <QtQml/qqml.h>
#include <vector>

#include "guide/figures/UserGuideFigureKinds.h"

class QQuickItem;

class UserGuideMark : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("UserGuideMark is an attached type")
    QML_ATTACHED(UserGuideMark)
    Q_PROPERTY(QString mark READ mark WRITE setMark NOTIFY changed)
    Q_PROPERTY(QString placement READ placement WRITE setPlacement NOTIFY changed)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)

public:
    explicit UserGuideMark(QObject* owner);

    static UserGuideMark* qmlAttachedProperties(QObject* owner);

    QString mark() const { return mark_; }
    void setMark(const QString& mark);
    QString placement() const { return placement_; }
    // Anything but "beside" is taken as "corner".
    void setPlacement(const QString& placement);
    bool active() const { return active_; }
    void setActive(bool active);

    struct Spot {
        QString mark;
        QString placement;
        QRectF bounds;  // in the root item's coordinates
    };
    // The registrations of the visible items under `root` (itself included), children in
    // stacking order, bounds in the root's coordinates. Identifiers that name no mark target
    // register nothing; subtrees without a registration are left out.
    static nevo::guide::figures::MarkNode markTree(QQuickItem* root);
    // The targets the resolver keeps for that tree, in view order.
    static std::vector<Spot> collect(QQuickItem* root);

signals:
    void changed();

private:
    QString mark_;
    QString placement_ = QStringLiteral("corner");
    bool active_ = true;
};
