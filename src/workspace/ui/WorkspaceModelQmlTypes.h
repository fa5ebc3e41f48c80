#pragma once

// Registers the window model and its tab lists under "Nevoscan.Workspace" 1.0: the creatable
// WorkspaceWindowModel (one per window) and the two list models it hands out.
void registerWorkspaceModelTypes();
