import QtQuick
import Nevoscan.Kit

// The 1-point separator along the bottom of a row (hidden on the last row of a card).
Rectangle {
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: 1
    color: KitPalette.rowLine
}
