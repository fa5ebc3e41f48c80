/*
 * Watches the key presses of the window that holds the target item and turns Return or Enter into
 * a signal. The filter sits on the window, so it sees the key before the focused item does, and it
 * moves along when the target changes window.
 */
#include "library/ui/IntakeReturnKey.h"

#include <QKeyEvent>
#include <QQuickWindow>

IntakeReturnKey::IntakeReturnKey(QObject* parent) : QObject(parent) {}

IntakeReturnKey::~IntakeReturnKey() {
    if (window_) window_->removeEventFilter(this);
}

void IntakeReturnKey::setTarget(QQuickItem* target) {
    if (target_ == target) return;
    // Without this the former target's window changes would still move the filter.
    if (target_) disconnect(target_, nullptr, this, nullptr);
    target_ = target;
    if (target_) {
        connect(target_, &QQuickItem::windowChanged, this, &IntakeReturnKey::watchWindow);
        watchWindow(target_->window());
    } else {
        watchWindow(nullptr);
    }
    emit targetChanged();
}

void IntakeReturnKey::watchWindow(QQuickWindow* window) {
    if (window_ == window) return;
    if (window_) window_->removeEventFilter(this);
    window_ = window;
    if (window_) window_->installEventFilter(this);
}

bool IntakeReturnKey::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the event continue to its normal receiver.
    if (event->type() != QEvent::KeyPress || !enabled_ || !target_ || !target_->isVisible()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The keypad's Enter carries KeypadModifier, so that one is allowed; Shift, Ctrl and the like
    // are not.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* window = qobject_cast<QQuickWindow*>(watched);
    QQuickItem* focus = window ? window->activeFocusItem() : nullptr;
    bool inside = false;
    // Climbs from the focused item to the target; a multi-line item on the way, the target
    // included, keeps the key.
    for (QQuickItem* item = focus; item; item = item->parentItem()) {
        if (item->property("isMultiLine").toBool()) return false;
        if (item == target_) {
            inside = true;
            break;
        }
    }
    if (!inside) return false;
    emit triggered();
    return true;
}

#include "moc_IntakeReturnKey.cpp"
