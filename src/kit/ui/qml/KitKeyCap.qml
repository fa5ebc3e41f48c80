import QtQuick
import Nevoscan.Kit

// A keyboard key around a short key name: at least 24 × 21 points, 7 points either side of the
// text, on the key ground with its line and a one-point shadow below.
Item {
    id: cap
    property string text: ""
    implicitWidth: Math.max(24, label.implicitWidth + 14)
    implicitHeight: 21 + 1
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Rectangle {
        y: 1
        width: parent.width
        height: 21
        radius: 5
        color: Qt.rgba(0, 0, 0, 0.06)
    }
    Rectangle {
        objectName: "WorkspaceKeyCapFace"
        width: parent.width
        height: 21
        radius: 5
        color: KitPalette.keyGround
        border.width: 1
        border.color: KitPalette.line
        Text {
            id: label
            anchors.centerIn: parent
            text: cap.text
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(11.5)
            font.weight: Font.Medium
            color: KitPalette.text
        }
    }
}
