import QtQuick
import Nevoscan.Kit

// An explanatory text of a box, every line shown. `keeps` says why it stays on screen
// ("summary", "statement", ...); it does not change the drawing.
Item {
    id: boxText
    property string text: ""
    property string keeps: "statement"
    width: parent ? parent.width : implicitWidth
    implicitHeight: label.implicitHeight + 11
    Text {
        id: label
        x: 12
        width: parent.width - 24
        text: boxText.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: KitMetrics.pointSize(12)
        color: KitPalette.mutedText
    }
}
