#pragma once

// Registers the window model and its page tab list under "Nevoscan.Workspace" 1.0: the
// WorkspaceWindowModel (one per window, made by the application) and the list model it hands out.
void registerWorkspaceModelTypes();
