import QtQuick
import Nevoscan.Compact

// A card of export rows, `topSpacing` below what stands above it; the page puts a separator
// between two rows.
Item {
    id: holder
    property real topSpacing: 12
    default property alias rows: card.content

    width: parent ? parent.width : implicitWidth
    implicitHeight: topSpacing + card.implicitHeight
    PhoneCard {
        id: card
        y: holder.topSpacing
        keepsSideMargins: true
    }
}
