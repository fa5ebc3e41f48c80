import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A component tile of the ICA picture: its head, name, suggested label and share, and the tick
// box (red and ticked for removal, a grey square otherwise), which carries `mark` when set.
Item {
    id: tile
    property string name
    property string label
    property string share
    property bool ticked: false
    property var colours: []
    property string mark: ""

    implicitHeight: 62
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: PhonePalette.cardGround
        border.color: tile.ticked ? Qt.alpha(PhonePalette.destructiveRed, 0.5) : PhonePalette.controlStroke
        border.width: tile.ticked ? 1 : 0.5
    }
    PGHead {
        x: 8
        y: 8
        width: 46
        height: 46
        colours: tile.colours
    }
    Column {
        x: 8 + 46 + 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            text: tile.name
            font: PhoneMetrics.fontOf(13, "semibold")
            color: PhonePalette.primaryText
        }
        Text {
            text: tile.label
            font: PhoneMetrics.fontOf(10.5, "semibold")
            color: CompactEnvironment.accentColor
        }
        Text {
            text: tile.share
            font: PhoneMetrics.fontOf(11)
            color: PhonePalette.tertiaryText
        }
    }
    PhoneIcon {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        size: 20
        name: tile.ticked ? "checkmark.square.fill" : "square"
        color: tile.ticked ? PhonePalette.destructiveRed : PhonePalette.mutedText
        UserGuideMark.mark: tile.mark
    }
}
