#pragma once

// The layer over a live figure's card that keeps every pointer event from the picture: clicks,
// presses, drags, hovering and touches end here. A wheel over the figure scrolls the page that
// holds it (the nearest Flickable above the figure), as it would over any still picture, and
// never reaches the picture's own views.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class UserGuideFigureShield : public QQuickItem {
    Q_OBJECT

    QML_ELEMENT
public:
    explicit UserGuideFigureShield(QQuickItem* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
