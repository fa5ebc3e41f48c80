import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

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
        KitSymbol {
            name: "chevron.left"
            size: 10
            bold: true
            color: KitPalette.workspaceAccentTint
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: back.title
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(11.5)
            font.weight: Font.DemiBold
            color: KitPalette.workspaceAccentTint
        }
    }
}
