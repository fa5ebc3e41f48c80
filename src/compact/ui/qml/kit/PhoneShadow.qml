pragma ComponentBehavior: Bound
import QtQuick

// A soft shadow of a rounded shape of its parent's size, without a blur effect: the shape moved
// by the offset at half the shadow's strength, ringed by one-point rings out to the radius that
// fade outwards. Takes no input.
Item {
    id: shadow
    property real cornerRadius: 0
    property real radius: 3
    property real offsetX: 0
    property real offsetY: 1
    property color color: Qt.rgba(0, 0, 0, 0.1)
    readonly property int rings: Math.max(1, Math.round(radius))

    anchors.fill: parent
    z: -1
    Accessible.ignored: true
    visible: color.a > 0

    Rectangle {
        x: shadow.offsetX
        y: shadow.offsetY
        width: shadow.width
        height: shadow.height
        radius: shadow.cornerRadius
        color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b, shadow.color.a * 0.5)
    }
    Repeater {
        model: shadow.rings
        Rectangle {
            required property int index
            readonly property real spread: (index + 1) * shadow.radius / shadow.rings
            readonly property real fall: 1 - (index + 0.5) / shadow.rings
            x: shadow.offsetX - spread
            y: shadow.offsetY - spread
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: shadow.cornerRadius + spread
            color: "transparent"
            border.width: shadow.radius / shadow.rings
            border.color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b,
                                  shadow.color.a * 0.5 * fall * fall)
        }
    }
}
