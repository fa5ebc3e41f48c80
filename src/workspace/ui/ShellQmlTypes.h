#pragma once

// The workspace shell's C++ types for QML, after registerShellTypes() (the app's central
// registration calls it; tests call it before loading QML):
//
//     import Nevoscan.Workspace 1.0
//     import "qrc:/workspace/ui/qml/shell"      // WorkspaceShell.qml and its pieces
//
// the singleton `WorkspaceShellRules` (bar metrics, tab strip fit, page host slots, native shortcut
// texts, the window size sheets shrink to); the types of the view-models the window model makes
// for a shell, `WorkspaceCommandRouter` (the window's commands), `WorkspaceSidebarModel` and
// `WorkspaceTabBarModel`; creatable `WorkspaceTabDrag`. The window-wide request that every open
// panel and sheet close is the kit's `KitPanelBus` (Nevoscan.Kit).

inline constexpr const char* workspaceQmlUri = "Nevoscan.Workspace";

void registerShellTypes();
