pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The ground of a floating card: a rounded rectangle over a half-point hairline outline, with the
// float shadow below it.
Item {
    id: ground
    property real radius: 20
    property color ground: colours.panelGround
    readonly property PhoneViewerColours colours: PhoneViewerColours {}

    PhoneShadow {
        anchors.fill: parent
        cornerRadius: ground.radius
        radius: 12
        offsetY: 18
        color: ground.colours.floatShadow
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -0.5
        radius: ground.radius + 0.5
        color: ground.colours.hairline
    }
    Rectangle {
        anchors.fill: parent
        radius: ground.radius
        color: ground.ground
    }
}
