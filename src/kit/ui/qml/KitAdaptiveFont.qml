import QtQuick
import Nevoscan.Kit

// Picks the font of a view shared with the compact layout: `workspace` inside workspace panels,
// `phone` elsewhere. Bind `usesWorkspacePanels` to the view's environment and its font to `font`:
//     Text { font: adaptive.font
//            KitAdaptiveFont { id: adaptive; usesWorkspacePanels: parent.KitEnvironment.usesWorkspacePanels
//                                    phone.pointSize: KitMetrics.pointSize(11)
//                                    workspace.pointSize: KitMetrics.pointSize(10) } }
QtObject {
    property bool usesWorkspacePanels: false
    property font phone: Qt.font({pointSize: KitMetrics.pointSize(11)})
    property font workspace: Qt.font({pointSize: KitMetrics.pointSize(10)})
    readonly property font font: usesWorkspacePanels ? workspace : phone
}
