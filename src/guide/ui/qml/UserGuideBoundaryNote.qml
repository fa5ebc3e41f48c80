import QtQuick
import Nevoscan.Kit

// A research-boundary point: the text verbatim in orange, beside a shield, on a faint orange note.
Rectangle {
    id: note
    property string text: ""
    implicitHeight: row.implicitHeight + 20
    radius: 9
    color: KitPalette.withOpacity(KitPalette.platformOrange, 0.10)
    Row {
        id: row
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 9
        Item {
            width: 18
            height: 16
            KitSymbol {
                anchors.centerIn: parent
                name: "exclamationmark.triangle"
                size: 13
                color: KitPalette.platformOrange
            }
        }
        Text {
            objectName: "ResearchBoundaryHighlightedCopy"
            width: parent.width - 27
            text: note.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            lineHeight: 1.12
            font.pointSize: KitMetrics.pointSize(12.5)
            font.weight: Font.DemiBold
            color: KitPalette.platformOrange
        }
    }
}
