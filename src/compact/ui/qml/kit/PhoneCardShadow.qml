import QtQuick
import Nevoscan.Compact

// The card shadow under its parent's rounded shape: a faint one-point shadow and a wide soft one
// six points down (black at 0.25 in the dark appearance, #111827 at 0.04 and 0.045 in the light).
Item {
    id: cardShadow
    property real cornerRadius: 20
    anchors.fill: parent
    z: -1
    Accessible.ignored: true

    PhoneShadow {
        cornerRadius: cardShadow.cornerRadius
        radius: 1
        offsetY: 1
        color: PhonePalette.isDark ? Qt.rgba(0, 0, 0, 0.25) : Qt.rgba(17 / 255, 24 / 255, 39 / 255, 0.04)
    }
    PhoneShadow {
        cornerRadius: cardShadow.cornerRadius
        radius: 10
        offsetY: 6
        color: PhonePalette.isDark ? Qt.rgba(0, 0, 0, 0.25) : Qt.rgba(17 / 255, 24 / 255, 39 / 255, 0.045)
    }
}
