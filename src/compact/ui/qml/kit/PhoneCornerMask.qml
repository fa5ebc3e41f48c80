pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The four corners of a rounded shape covered in the colour around it: what a full-width ground
// inside a card (a swipe row's, a pressed row's highlight) paints past the card's round corners is
// hidden under them. Takes no input. The corners are painted items (PhoneMaskCorner), not Shapes:
// a card in a sheet leaves the window on every close, and a Qt 6.4 Shape coming back can crash.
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
        delegate: PhoneMaskCorner {
            id: corner
            required property int index
            visible: mask.corners === "all" || (mask.corners === "top") === (index < 2)
            x: index % 2 === 0 ? 0 : mask.width - mask.radius
            y: index < 2 ? 0 : mask.height - mask.radius
            width: mask.radius
            height: mask.radius
            rotation: [0, 90, 270, 180][index]
            radius: mask.radius
            color: mask.color
        }
    }
}
