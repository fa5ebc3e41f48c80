import QtQuick
import Nevoscan.Compact

// The hairline between two rows: it takes no height in the layout; the 0.5-point line's bottom
// edge lies on the separator's place, inset by `leading` from the leading edge, and draws above
// the neighbouring rows. Hidden from accessibility.
Item {
    id: separator
    property real leading: 0
    property color color: PhonePalette.hairline

    width: parent ? parent.width : 0
    // No height in the layout (positioners leave out items of no height, so not exactly none).
    height: 0.001
    z: 1
    Accessible.ignored: true

    Rectangle {
        x: LayoutMirroring.enabled ? 0 : separator.leading
        y: -0.5
        width: Math.max(0, separator.width - separator.leading)
        height: 0.5
        color: separator.color
    }
}
