import QtQuick
import Nevoscan.Compact

// A one-line text of the kit: a font by name, cut with an ellipsis, centred in its line box of
// round(3 x 1.3 x size) / 3 points. `boxHeight` overrides the box where a view fixes its own.
Text {
    id: line
    property string fontName: "rowName"
    // Letter spacing in points, and capitals.
    property real tracking: 0
    property bool upperCase: false
    property real boxHeight: PhoneMetrics.lineBox(PhoneMetrics.fontSize(fontName))

    font: PhoneMetrics.font(fontName, tracking, upperCase)
    height: boxHeight
    verticalAlignment: Text.AlignVCenter
    maximumLineCount: 1
    elide: Text.ElideRight
    textFormat: Text.PlainText
    color: PhonePalette.primaryText
}
