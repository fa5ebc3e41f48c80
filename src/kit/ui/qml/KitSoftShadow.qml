import QtQuick
import Nevoscan.Kit

// The two soft shadows of a raised tile or card in the workspace's shadow ink (black in the dark
// appearance, #101828 in the light): 30 % / 5 % with radius 1 one point down, then 35 % / 8 %
// with radius 12 eight points down.
Item {
    id: soft
    property real cornerRadius: 0
    readonly property bool dark: KitPalette.isDark
    readonly property color ink: dark ? "black" : Qt.rgba(16 / 255, 24 / 255, 40 / 255, 1)

    anchors.fill: parent
    z: -1
    Accessible.ignored: true

    KitShadow {
        cornerRadius: soft.cornerRadius
        blur: 12
        offsetY: 8
        color: Qt.rgba(soft.ink.r, soft.ink.g, soft.ink.b, soft.dark ? 0.35 : 0.08)
    }
    KitShadow {
        cornerRadius: soft.cornerRadius
        blur: 1
        offsetY: 1
        color: Qt.rgba(soft.ink.r, soft.ink.g, soft.ink.b, soft.dark ? 0.30 : 0.05)
    }
}
