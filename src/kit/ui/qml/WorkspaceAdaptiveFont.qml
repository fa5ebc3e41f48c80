import QtQuick
import Nevoscan.Workspace 1.0

// Picks the font of a view shared with the compact layout: `workspace` inside workspace panels,
// `phone` elsewhere. Bind `usesWorkspacePanels` to the view's environment and its font to `font`:
//     Text { font: adaptive.font
//            WorkspaceAdaptiveFont { id: adaptive; usesWorkspacePanels: parent.WorkspaceEnvironment.usesWorkspacePanels
//                                    phone.pointSize: WorkspaceKitMetrics.pointSize(11)
//                                    workspace.pointSize: WorkspaceKitMetrics.pointSize(10) } }
QtObject {
    property bool usesWorkspacePanels: false
    property font phone: Qt.font({pointSize: WorkspaceKitMetrics.pointSize(11)})
    property font workspace: Qt.font({pointSize: WorkspaceKitMetrics.pointSize(10)})
    readonly property font font: usesWorkspacePanels ? workspace : phone
}
