import QtQuick
import Nevoscan.Compact

// A picture's small text: 12.5 in the secondary grey, at most two lines.
Text {
    property real size: 12.5
    font: PhoneMetrics.fontOf(size)
    color: PhonePalette.tertiaryText
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
    textFormat: Text.PlainText
}
