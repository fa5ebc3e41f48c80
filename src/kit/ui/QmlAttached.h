#pragma once

// The attached object of a QML_ATTACHED type `T` on `object` (made when `create` and missing), for
// C++ that reads or sets attached values:
//
//     if (auto* environment = nevo::qt::qmlAttached<KitEnvironment>(item, false)) ...
//
// Qt's qmlAttachedPropertiesObject<T> keeps the type's attached function from its first call, and
// a module's types are registered only when an engine first imports the module: a first call
// before that would keep "no function" for good. This looks the function up again until the type
// is registered (until then no object can have one) and keeps it from then on.

#include <QtQml/qqml.h>
#include <atomic>

namespace nevo::qt {

template <typename T>
T* qmlAttached(const QObject* object, bool create) {
    static std::atomic<QQmlAttachedPropertiesFunc> kept{nullptr};
    QQmlAttachedPropertiesFunc function = kept.load(std::memory_order_acquire);
    if (!function) {
        function = qmlAttachedPropertiesFunction(const_cast<QObject*>(object), &T::staticMetaObject);
        if (!function) return nullptr;
        kept.store(function, std::memory_order_release);
    }
    return qobject_cast<T*>(qmlAttachedPropertiesObject(const_cast<QObject*>(object), function, create));
}

}  // namespace nevo::qt
