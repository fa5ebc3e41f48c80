import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Workspace 1.0

// The hover help text of a control.
ToolTip {
    id: tip
    property bool shown: false
    visible: shown && text !== ""
    delay: 600
    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        font.pointSize: WorkspaceKitMetrics.pointSize(11.5)
        color: WorkspacePalette.workspaceText
    }
    background: Rectangle {
        radius: 5
        color: WorkspacePalette.workspaceSurfaceFill
        border.width: 1
        border.color: WorkspacePalette.workspaceControlLine
    }
}
