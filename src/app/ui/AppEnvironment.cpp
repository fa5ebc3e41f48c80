#include "app/ui/AppEnvironment.h"

#include <QQuickItem>

#include "kit/ui/QmlAttached.h"

namespace {

AppEnvironment* existingEnvironment(const QObject* object) {
    return nevo::qt::qmlAttached<AppEnvironment>(object, false);
}

// The next object up: an item's visual parent; for a popup's items, past the window's overlay,
// the popup; for any other object the item it is declared in, else the item it is shown in.
QObject* environmentParentOf(const QObject* object) {
    if (const auto* item = qobject_cast<const QQuickItem*>(object)) {
        if (QObject* popup = item->parent(); popup && popup->inherits("QQuickPopup")) return popup;
        return item->parentItem();
    }
    if (auto* item = qobject_cast<QQuickItem*>(object->parent())) return item;
    if (auto* item = object->property("parent").value<QQuickItem*>()) return item;
    return object->parent();
}

}  // namespace

AppEnvironment::AppEnvironment(QObject* owner) : QObject(owner), owner_(owner) {}

AppEnvironment* AppEnvironment::qmlAttachedProperties(QObject* owner) {
    return new AppEnvironment(owner);
}

QJSValue AppEnvironment::phoneCoverClose() const {
    if (coverClose_) return *coverClose_;
    // A bounded walk: a parent chain never loops, but an odd owner graph must not hang a read.
    int steps = 0;
    for (QObject* up = owner_ ? environmentParentOf(owner_) : nullptr; up && steps < 10000; ++steps) {
        if (const auto* found = existingEnvironment(up); found && found->coverClose_)
            return *found->coverClose_;
        up = environmentParentOf(up);
    }
    return QJSValue(QJSValue::UndefinedValue);
}

void AppEnvironment::setPhoneCoverClose(const QJSValue& action) {
    coverClose_ = action.isCallable() ? action : QJSValue(QJSValue::UndefinedValue);
    emit phoneCoverCloseChanged();
}

bool AppEnvironment::closeCover() {
    QJSValue action = phoneCoverClose();
    if (!action.isCallable()) return false;
    action.call();
    return true;
}

#include "moc_AppEnvironment.cpp"
