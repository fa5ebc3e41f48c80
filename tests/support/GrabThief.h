#pragma once

// Takes the pointer away from whatever holds it in the middle of a gesture, as a scrolling
// ancestor or a popup does: an item wrapped around a view's root that, once armed, filters the
// next mouse move and grabs the mouse itself. The handler that held the grab sees its grab
// cancelled; the rest of the gesture (the release included) comes to the thief.

#include <QEvent>
#include <QMouseEvent>
#include <QQuickItem>

namespace nevo::testing {

class GrabThief : public QQuickItem {
public:
    // Puts the thief between `root` and its parent item, covering it.
    explicit GrabThief(QQuickItem* root) : QQuickItem(root->parentItem()) {
        setSize(root->size());
        setAcceptedMouseButtons(Qt::AllButtons);
        setFiltersChildMouseEvents(true);
        root->setParentItem(this);
    }

    // The next mouse move that reaches a child is taken.
    void arm() { armed_ = true; }
    bool stole() const { return stole_; }

protected:
    bool childMouseEventFilter(QQuickItem*, QEvent* event) override {
        if (!armed_ || event->type() != QEvent::MouseMove) return false;
        armed_ = false;
        stole_ = true;
        grabMouse();
        // Handlers that only watched the gesture lose it too, so none takes it back.
        auto* pointer = static_cast<QPointerEvent*>(event);
        for (const auto& point : pointer->points()) pointer->clearPassiveGrabbers(point);
        return true;
    }
    void mousePressEvent(QMouseEvent* event) override { event->ignore(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        ungrabMouse();
    }

private:
    bool armed_ = false;
    bool stole_ = false;
};

}  // namespace nevo::testing
