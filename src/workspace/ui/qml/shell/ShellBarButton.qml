import QtQuick
import Nevoscan.Kit
import QtQuick.Controls

// A bar control of the tab bar: an icon, optionally with a title, on the quiet bar ground.
Item {
    id: root

    property string systemImage
    property string title
    property bool isOn: false
    property string help
    property real controlHeight: 28
    property var palette: KitPalette

    signal activated()

    implicitHeight: controlHeight
    implicitWidth: title.length > 0 ? row.implicitWidth + 20 : controlHeight
    opacity: enabled ? (tap.pressed ? 0.7 : 1) : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: title.length > 0 ? title : help
    Accessible.onPressAction: if (root.enabled) root.activated()
    ToolTip.visible: hover.hovered && help.length > 0
    ToolTip.delay: 700
    ToolTip.text: help

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: root.isOn ? root.palette.workspaceControlFill
             : root.title.length > 0 ? root.palette.workspaceControlFill
             : hover.hovered ? root.palette.workspacePressedWash : "transparent"
        border.width: root.title.length > 0 || root.isOn ? 1 : 0
        border.color: root.palette.workspaceControlLine
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        KitSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.systemImage
            size: root.title.length > 0 ? 13 : 15
            color: root.isOn ? root.palette.workspaceAccentColor : root.palette.workspaceSecondaryText
        }
        Text {
            visible: root.title.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font.pixelSize: 13
            font.weight: Font.Medium
            color: root.palette.workspaceText
        }
    }
    HoverHandler { id: hover }
    TapHandler { id: tap; onTapped: root.activated() }
}
