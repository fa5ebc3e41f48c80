import QtQuick
import Nevoscan.Kit

// The workspace's empty state inside workspace panels (with its detail); elsewhere the plain
// platform form: symbol and title only.
KitListEmptyState {
    id: adaptive
    property var workspaceDetail: undefined
    detail: KitEnvironment.usesWorkspacePanels ? workspaceDetail : undefined
}
