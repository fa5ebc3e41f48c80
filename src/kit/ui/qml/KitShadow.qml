import QtQuick

// A soft shadow behind a rounded shape of its parent's size, without a blur effect: the shadow
// colour spread over rings that widen by the blur radius, so its edge fades. Takes no input.
Item {
    id: shadow
    property real cornerRadius: 0
    property real blur: 3
    property real offsetX: 0
    property real offsetY: 1
    property color color: Qt.rgba(0, 0, 0, 0.1)
    readonly property int rings: Math.max(1, Math.round(blur / 1.5))

    anchors.fill: parent
    z: -1
    Accessible.ignored: true

    Repeater {
        model: shadow.rings
        Rectangle {
            required property int index
            readonly property real spread: shadow.blur * (index + 1) / shadow.rings - shadow.blur / 2
            x: shadow.offsetX - spread
            y: shadow.offsetY - spread
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: shadow.cornerRadius + Math.max(0, spread)
            color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b, shadow.color.a / shadow.rings * 1.6)
        }
    }
}
