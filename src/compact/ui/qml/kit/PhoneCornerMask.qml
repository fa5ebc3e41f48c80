pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes

// The four corners of a rounded shape covered in the colour around it: what a full-width ground
// inside a card (a swipe row's, a pressed row's highlight) paints past the card's round corners is
// hidden under them. Takes no input.
Item {
    id: mask
    property real radius: 20
    property color color: "transparent"
    // Which corners: "all", or the "top" or "bottom" two (the ends of a card drawn row by row).
    property string corners: "all"

    anchors.fill: parent
    z: 2
    visible: color.a > 0 && radius > 0
    Accessible.ignored: true

    Repeater {
        model: 4
        delegate: Shape {
            id: corner
            required property int index
            visible: mask.corners === "all" || (mask.corners === "top") === (index < 2)
            x: index % 2 === 0 ? 0 : mask.width - mask.radius
            y: index < 2 ? 0 : mask.height - mask.radius
            width: mask.radius
            height: mask.radius
            rotation: [0, 90, 270, 180][index]
            antialiasing: true
            ShapePath {
                strokeColor: "transparent"
                fillColor: mask.color
                startX: 0; startY: 0
                PathLine { x: mask.radius; y: 0 }
                PathArc { x: 0; y: mask.radius; radiusX: mask.radius; radiusY: mask.radius; direction: PathArc.Counterclockwise }
                PathLine { x: 0; y: 0 }
            }
        }
    }
}
