import QtQuick
import Nevoscan.Kit

// The hover wash of a control: while the pointer is over the parent and `isEnabled`, a rounded
// rectangle of the platform's primary colour at 7 % that takes no clicks. Fills its parent.
Item {
    id: highlight
    property real cornerRadius: 0
    property bool isEnabled: true
    readonly property bool isHovering: hover.hovered

    anchors.fill: parent
    z: 100

    HoverHandler { id: hover }

    Rectangle {
        objectName: "PointerHighlightWash"
        anchors.fill: parent
        radius: highlight.cornerRadius
        color: KitPalette.withOpacity(KitPalette.platformPrimary, 0.07)
        visible: highlight.isEnabled && hover.hovered
    }
}
