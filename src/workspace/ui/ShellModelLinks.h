#pragma once

// What the shell's view-models share: reaching the core models behind the window's workspace
// model and the application model, and following every change either publishes.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <optional>
#include <string>

#include "base/Uuid.h"

namespace nevo::app {
class AppModel;
}
namespace nevo::workspace {
class WorkspaceModel;
}

namespace shell_links {

nevo::workspace::WorkspaceModel* workspaceModel(QObject* workspace);
nevo::app::AppModel* appModel(QObject* app);

// Connects every signal of `source` to the parameterless slot or signal `slot` of `receiver`;
// returns the connections so they can be dropped when the source is replaced.
QList<QMetaObject::Connection> followChanges(QObject* source, QObject* receiver, const char* slot);
void dropConnections(QList<QMetaObject::Connection>& connections);

// The display name of a library recording, if the library has it.
std::optional<std::string> recordingName(const nevo::app::AppModel* app, const nevo::Uuid& id);

}  // namespace shell_links
