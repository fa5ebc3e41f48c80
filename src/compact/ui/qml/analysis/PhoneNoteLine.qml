import QtQuick
import Nevoscan.Compact

// A one-line note of a result page: 12.5-point text in the secondary colour, 22 points from both
// edges, 12 above and 8 below.
Item {
    id: note
    property string text

    objectName: "PhoneNoteLine"
    width: parent ? parent.width : 390
    height: visible ? 12 + 49 / 3 + 8 : 0

    Text {
        x: 22
        y: 12
        width: note.width - 44
        height: 49 / 3
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font: PhoneMetrics.fontOf(12.5, "regular")
        color: PhonePalette.secondaryText
        text: note.text
    }
}
