import QtQuick
import Nevoscan.Kit

// A page whose screens are not built yet: it names the page it stands for.
Rectangle {
    id: root

    property string title
    property string subtitle
    property string systemImage: "square.grid.3x3"
    property var palette: KitPalette

    objectName: "WorkspacePlaceholderPage"
    color: palette.workspaceBarBackground
    Accessible.role: Accessible.Pane
    Accessible.name: title

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 10
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            radius: 14
            color: root.palette.workspaceSurfaceFill
            border.width: 1
            border.color: root.palette.workspaceControlLine
            KitSymbol {
                anchors.centerIn: parent
                name: root.systemImage
                size: 26
                weight: 1.7
                color: root.palette.workspaceSecondaryText
            }
        }
        Text {
            objectName: "WorkspacePlaceholderTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: root.palette.workspaceText
        }
        Text {
            visible: root.subtitle.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.pixelSize: 13
            color: root.palette.workspaceSecondaryText
        }
    }
}
