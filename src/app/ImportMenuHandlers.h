#pragma once

// The process-wide slots of the Import command: the focused window's workspace registers its
// importer, the root view a fallback that asks the layout for its file picker. The command calls
// the workspace's handler when one is registered, else the root's, else does nothing.

#include <functional>

namespace nevo::app::ImportMenuHandlers {

std::function<void()>& workspace();
std::function<void()>& root();
// Calls the workspace's handler, else the root's; false when neither is registered.
bool runImport();

}  // namespace nevo::app::ImportMenuHandlers
