import QtQuick
import Nevoscan.Workspace 1.0

// The workspace's empty state inside workspace panels (with its detail); elsewhere the plain
// platform form: symbol and title only.
WorkspaceListEmptyState {
    id: adaptive
    property var workspaceDetail: undefined
    detail: WorkspaceEnvironment.usesWorkspacePanels ? workspaceDetail : undefined
}
