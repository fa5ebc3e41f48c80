import QtQuick
import Nevoscan.Compact

// The heading of one numbered section of the handoff sheet: the number on a small circle, the
// title, and an optional note at the trailing end.
Item {
    id: label
    property int number: 1
    property string title
    property string note: ""

    implicitHeight: 18 + 22 + 7
    height: implicitHeight
    Accessible.role: Accessible.Heading
    Accessible.name: label.title

    Rectangle {
        id: circle
        x: 22
        y: 18
        width: 20
        height: 20
        radius: 10
        color: PhonePalette.controlGroundOnCard
        Text {
            anchors.centerIn: parent
            text: label.number
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: PhonePalette.primaryText
        }
    }
    Text {
        anchors.left: circle.right
        anchors.leftMargin: 8
        anchors.verticalCenter: circle.verticalCenter
        text: label.title
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: PhonePalette.primaryText
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 22
        anchors.verticalCenter: circle.verticalCenter
        visible: label.note.length > 0
        text: label.note
        font.pixelSize: 13
        color: PhonePalette.secondaryText
    }
}
