import QtQuick

// Picks the font of a view shared with the compact layout: `workspace` inside workspace panels,
// `phone` elsewhere. Bind `usesWorkspacePanels` to the view's environment and its font to `font`:
//     Text { font: adaptive.font
//            WorkspaceAdaptiveFont { id: adaptive; usesWorkspacePanels: parent.WorkspaceEnvironment.usesWorkspacePanels
//                                    phone.pixelSize: 11; workspace.pixelSize: 10 } }
QtObject {
    property bool usesWorkspacePanels: false
    property font phone: Qt.font({pixelSize: 11})
    property font workspace: Qt.font({pixelSize: 10})
    readonly property font font: usesWorkspacePanels ? workspace : phone
}
