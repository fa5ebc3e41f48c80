/*
 * Lies over the figure and accepts the pointer events it receives, so that they go no further
 * down, and sends wheel turns on to the page around it.
 */
#include "guide/ui/figures/UserGuideFigureShield.h"

#include <QCoreApplication>
#include <QWheelEvent>

UserGuideFigureShield::UserGuideFigureShield(QQuickItem* parent) : QQuickItem(parent) {
    // Qt Quick delivers presses, hovering and touches to items that ask for them; without these
    // calls they would reach the picture.
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
    setActiveFocusOnTab(false);
}

void UserGuideFigureShield::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void UserGuideFigureShield::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void UserGuideFigureShield::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void UserGuideFigureShield::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}
void UserGuideFigureShield::hoverEnterEvent(QHoverEvent* event) {
    event->accept();
}
void UserGuideFigureShield::hoverMoveEvent(QHoverEvent* event) {
    event->accept();
}
void UserGuideFigureShield::hoverLeaveEvent(QHoverEvent* event) {
    event->accept();
}
void UserGuideFigureShield::touchEvent(QTouchEvent* event) {
    event->accept();
}

void UserGuideFigureShield::wheelEvent(QWheelEvent* event) {
    event->accept();
    for (QQuickItem* up = parentItem(); up; up = up->parentItem()) {
        // Matched by class name because QQuickFlickable has no public header; list and grid views
        // derive from it and match too.
        if (!up->inherits("QQuickFlickable")) continue;
        const QPointF at = mapToItem(up, event->position());
        // The position must be in the receiver's coordinates: with the shield at (20, 300) in the
        // Flickable, a pointer at (5, 10) is sent on as (25, 310).
        QWheelEvent forwarded(at, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                              event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                              event->source(), event->pointingDevice());
        QCoreApplication::sendEvent(up, &forwarded);
        return;
    }
}

#include "moc_UserGuideFigureShield.cpp"
