import QtQuick
import Nevoscan.Kit

// One row of the sidebar: a section, an open tab or the shortcuts entry.
Item {
    id: root

    property string title
    property string systemImage
    property string detail
    property bool isSelected: false
    property bool showsOpenDot: false
    property var palette: KitPalette

    signal activated()

    implicitHeight: 32
    implicitWidth: 192
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.selected: isSelected
    Accessible.onPressAction: root.activated()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: root.isSelected ? root.palette.workspaceAccentFill
             : hover.hovered ? root.palette.workspacePressedWash : "transparent"
    }
    HoverHandler { id: hover }
    TapHandler { onTapped: root.activated() }

    Row {
        x: 9
        width: parent.width - 18
        anchors.verticalCenter: parent.verticalCenter
        spacing: 9
        Item {
            visible: root.systemImage.length > 0
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            KitSymbol {
                anchors.centerIn: parent
                name: root.systemImage
                size: 15
                color: foreground.color
            }
        }
        Rectangle {
            visible: root.showsOpenDot
            width: 6
            height: 6
            radius: 3
            color: root.palette.workspaceAccentFill
            anchors.verticalCenter: parent.verticalCenter
            // 2 pt of leading room before the dot
            transform: Translate { x: 2 }
        }
        Text {
            id: titleText
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: root.showsOpenDot ? Font.Normal : Font.Medium
            color: foreground.color
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - x - (detailText.visible ? detailText.implicitWidth + 4 : 4))
        }
    }
    Text {
        id: detailText
        visible: root.detail.length > 0
        text: root.detail
        anchors.right: parent.right
        anchors.rightMargin: 9
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 11
        font.weight: Font.Medium
        color: root.isSelected ? Qt.rgba(foreground.color.r, foreground.color.g, foreground.color.b, 0.8)
                               : root.palette.workspaceTertiaryText
    }
    QtObject {
        id: foreground
        readonly property color color: root.isSelected ? root.palette.workspaceAccentForeground : root.palette.workspaceText
    }
}
