pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A round chrome button: a symbol centred on a circle, the touch area padded to 44 points.
PhonePressedButton {
    id: button
    property string icon
    property real diameter: 32
    property real iconSize: 18
    property string iconWeight: "semibold"
    property color ground: colours.controlGround
    property color ink: colours.backInk
    readonly property PhoneViewerColours colours: PhoneViewerColours {}

    width: diameter
    height: diameter
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.ground
    }
    PhoneIcon {
        anchors.centerIn: parent
        name: button.icon
        size: button.iconSize
        weight: button.iconWeight
        color: button.ink
    }
}
