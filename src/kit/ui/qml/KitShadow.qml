import QtQuick

// A soft shadow around a rounded shape of its parent's size, without a blur effect: rings outside
// the shape that widen by the blur radius and fade outwards, moved by the offset. Nothing is drawn
// under the shape itself, so a translucent ground over it stays clear. Takes no input.
Item {
    id: shadow
    property real cornerRadius: 0
    property real blur: 3
    property real offsetX: 0
    property real offsetY: 1
    property color color: Qt.rgba(0, 0, 0, 0.1)
    readonly property int rings: Math.max(1, Math.round(blur / 1.5))
    readonly property real ringWidth: Math.max(1, blur / rings)

    anchors.fill: parent
    z: -1
    Accessible.ignored: true

    Repeater {
        model: shadow.rings
        Rectangle {
            required property int index
            readonly property real spread: shadow.ringWidth * (index + 1)
            x: shadow.offsetX - spread
            y: shadow.offsetY - spread
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: shadow.cornerRadius + spread
            color: "transparent"
            border.width: shadow.ringWidth
            // Inner rings darker: the shadow's strength falls off towards its outer edge.
            border.color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b,
                                  shadow.color.a * 2 * (shadow.rings - index) / (shadow.rings + 1))
        }
    }
}
