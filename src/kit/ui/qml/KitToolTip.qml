import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Kit

// The hover help text of a control. Its text is laid out only while it is to show: a toolbar
// carries many of these, and laying each text out when the control is made is what they cost.
ToolTip {
    id: tip
    property bool shown: false
    visible: shown && text !== ""
    delay: 600
    contentItem: Loader {
        active: tip.shown
        sourceComponent: Component {
            Text {
                text: tip.text
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11.5)
                color: KitPalette.workspaceText
            }
        }
    }
    background: Rectangle {
        radius: 5
        color: KitPalette.workspaceSurfaceFill
        border.width: 1
        border.color: KitPalette.workspaceControlLine
    }
}
