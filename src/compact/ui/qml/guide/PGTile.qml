import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A picture's choice tile: the title (in the accent when chosen) over its detail, on a rounded
// rectangle tinted and outlined in the accent when chosen, on the raised fill with a hairline
// otherwise. It does nothing.
Item {
    id: tile
    property string title
    property string detail
    property bool chosen: false
    property string mark: ""

    UserGuideMark.mark: tile.mark
    implicitHeight: texts.implicitHeight + 18
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: tile.chosen ? Qt.alpha(CompactEnvironment.accentColor, 0.08) : PhonePalette.controlGroundOnCard
        border.color: tile.chosen ? CompactEnvironment.accentColor : PhonePalette.controlStroke
        border.width: tile.chosen ? 1.5 : 0.5
    }
    Column {
        id: texts
        x: 11
        y: 9
        width: tile.width - 22
        spacing: 2
        Text {
            width: parent.width
            text: tile.title
            font: PhoneMetrics.fontOf(14, "semibold")
            color: tile.chosen ? CompactEnvironment.accentColor : PhonePalette.primaryText
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            text: tile.detail
            font: PhoneMetrics.fontOf(12.5)
            color: PhonePalette.tertiaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
}
