import QtQuick
import Nevoscan.Compact

// A picture's time strip, 34 points high: three rows of sample traces on the raised fill and the
// chosen range from `from` to `to` (fractions of the width) as an accent box at least 8 wide.
Item {
    id: strip
    property real from: 0
    property real to: 0

    implicitHeight: 34
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: PhonePalette.controlGroundOnCard
        PGTraces {
            anchors.fill: parent
            rows: 3
            seed: 7
            amplitude: 0.35
            ink: Qt.alpha(PhonePalette.tertiaryText, 0.7)
        }
    }
    Rectangle {
        objectName: "PGStripRange"
        x: strip.from * strip.width
        width: Math.max((strip.to - strip.from) * strip.width, 8)
        height: strip.height
        radius: 5
        color: Qt.alpha(CompactEnvironment.accentColor, 0.14)
        border.color: CompactEnvironment.accentColor
        border.width: 2
    }
}
