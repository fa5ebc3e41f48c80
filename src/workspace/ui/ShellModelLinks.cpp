/*
 * Gets from plain QObject pointers to the core models behind them, and ties all of a source's own
 * signals to one method of a receiver. The connections handed back by followChanges are meant for
 * dropConnections, which must run on the old list before a replaced source is followed anew.
 */
#include "workspace/ui/ShellModelLinks.h"

#include <QMetaMethod>

#include "app/AppModel.h"
#include "app/ui/AppModelObject.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace shell_links {

nevo::workspace::WorkspaceModel* workspaceModel(QObject* workspace) {
    auto* window = qobject_cast<WorkspaceWindowModel*>(workspace);
    return window ? &window->core() : nullptr;
}

nevo::app::AppModel* appModel(QObject* app) {
    auto* object = qobject_cast<AppModelObject*>(app);
    return object ? &object->model() : nullptr;
}

QList<QMetaObject::Connection> followChanges(QObject* source, QObject* receiver, const char* slot) {
    QList<QMetaObject::Connection> connections;
    if (!source) return connections;
    const QMetaObject* meta = source->metaObject();
    // The signature is plain text such as "refresh()"; wrapped in SLOT() it would carry a leading
    // digit, match no method and yield an empty list.
    const int slotIndex =
        receiver->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(slot).constData());
    if (slotIndex < 0) return connections;
    const QMetaMethod target = receiver->metaObject()->method(slotIndex);
    // Every signal the source declares, its base classes' included: a model made from QML is an
    // object of a type derived from the C++ class, whose own offset would skip the C++ signals.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal) continue;
        // A pair that is already connected gives an invalid handle here, which disconnect later
        // ignores.
        connections.append(QObject::connect(source, method, receiver, target, Qt::UniqueConnection));
    }
    return connections;
}

void dropConnections(QList<QMetaObject::Connection>& connections) {
    for (const auto& connection : connections) QObject::disconnect(connection);
    connections.clear();
}

// A linear search by id; nullopt covers both a missing model and an unknown id.
std::optional<std::string> recordingName(const nevo::app::AppModel* app, const nevo::Uuid& id) {
    if (!app) return std::nullopt;
    for (const auto& recording : app->recordings()) {
        if (recording.id == id) return recording.displayName;
    }
    return std::nullopt;
}

}  // namespace shell_links
