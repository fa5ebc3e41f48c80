pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A chip of the top bar: its text on a rounded rectangle, highlighted in the accent's tint.
PhonePressedButton {
    id: chip
    property string text
    property bool highlighted: false
    readonly property PhoneViewerColours colours: PhoneViewerColours {}

    accessibleName: text
    width: label.implicitWidth + 20
    height: 32
    Rectangle {
        anchors.fill: parent
        radius: 9
        color: chip.highlighted ? chip.colours.onTint : chip.colours.controlGround
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        font: PhoneMetrics.fontOf(13.5, "semibold")
        color: chip.highlighted ? chip.CompactEnvironment.accentColor : chip.colours.chipText
    }
}
