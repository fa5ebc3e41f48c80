pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A small capsule button of the chrome's chips and bars.
PhonePressedButton {
    id: button
    property string text
    property color ground: "transparent"
    property color ink: colours.labelGrey
    property real capsuleHeight: 28
    property string icon: ""
    property color iconInk: ink
    property real fontSize: 13
    readonly property PhoneViewerColours colours: PhoneViewerColours {}

    accessibleName: text
    width: row.implicitWidth + 24
    height: capsuleHeight
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: button.ground
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        PhoneIcon {
            visible: button.icon.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: 16
            color: button.iconInk
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: PhoneMetrics.fontOf(button.fontSize, "semibold")
            color: button.ink
        }
    }
}
