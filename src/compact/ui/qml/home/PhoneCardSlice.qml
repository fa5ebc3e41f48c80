pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// One row's slice of a card drawn row by row (a list's rows in one card): the card ground, with
// the card's rounded corners on the first row's top and the last row's bottom.
Item {
    id: slice
    property bool isFirst: false
    property bool isLast: false
    property real radius: 20
    property color color: PhonePalette.cardGround

    clip: true
    Rectangle {
        y: slice.isFirst ? 0 : -slice.radius
        width: parent.width
        height: parent.height + (slice.isFirst ? 0 : slice.radius) + (slice.isLast ? 0 : slice.radius)
        radius: slice.isFirst || slice.isLast ? slice.radius : 0
        color: slice.color
    }
}
