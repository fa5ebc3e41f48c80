import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A link-styled title in a picture: 13.5 semibold in the accent colour; it does nothing.
Text {
    id: link
    property string title
    property string mark: ""
    UserGuideMark.mark: link.mark
    text: title
    font: PhoneMetrics.fontOf(13.5, "semibold")
    color: CompactEnvironment.accentColor
    textFormat: Text.PlainText
}
