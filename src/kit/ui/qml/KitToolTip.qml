import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Kit

// The hover help text of a control.
ToolTip {
    id: tip
    property bool shown: false
    visible: shown && text !== ""
    delay: 600
    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(11.5)
        color: KitPalette.workspaceText
    }
    background: Rectangle {
        radius: 5
        color: KitPalette.workspaceSurfaceFill
        border.width: 1
        border.color: KitPalette.workspaceControlLine
    }
}
