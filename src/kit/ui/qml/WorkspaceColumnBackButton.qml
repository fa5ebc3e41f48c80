import QtQuick
import QtQuick.Controls
import Nevoscan.Workspace 1.0

// "‹ Title" in the accent colour: the way back of a column page.
AbstractButton {
    id: back
    property string title: ""
    objectName: "WorkspaceColumnPageBack"
    Accessible.name: "Back to " + title
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    background: Item {}
    contentItem: Row {
        id: row
        spacing: 3
        WorkspaceSymbol {
            name: "chevron.left"
            size: 10
            bold: true
            color: WorkspacePalette.workspaceAccentTint
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: back.title
            textFormat: Text.PlainText
            font.pointSize: WorkspaceKitMetrics.pointSize(11.5)
            font.weight: Font.DemiBold
            color: WorkspacePalette.workspaceAccentTint
        }
    }
}
