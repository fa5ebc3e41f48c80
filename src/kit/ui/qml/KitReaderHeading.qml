import QtQuick
import Nevoscan.Kit

// A small section heading of a reader's article, in upper case.
Text {
    property string heading: ""
    text: KitMetrics.headingText(heading)
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pointSize: KitMetrics.pointSize(10.5)
    font.bold: true
    font.letterSpacing: 0.5
    color: KitPalette.platformSecondary
    Accessible.role: Accessible.Heading
    Accessible.name: heading
}
