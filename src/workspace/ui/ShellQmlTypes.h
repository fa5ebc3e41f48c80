#pragma once

// The workspace shell's C++ types for QML, after registerShellTypes() (the app's central
// registration calls it; tests call it before loading QML):
//
//     import Nevoscan.Workspace 1.0
//     import "qrc:/workspace/ui/qml/shell"      // WorkspaceShell.qml and its pieces
//
// singletons `WorkspaceShellRules` (bar metrics, tab strip fit, page host slots, native shortcut
// texts, the window size sheets shrink to) and `WorkspacePanelBus` (post() / closePanels: the
// window-wide request that every open panel and sheet close); the types of the view-models the
// window model makes for a shell, `WorkspaceCommandRouter` (the window's commands),
// `WorkspaceSidebarModel` and `WorkspaceTabBarModel`; creatable `WorkspaceTabDrag`.

void registerShellTypes();
