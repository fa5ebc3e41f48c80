import QtQuick
import Nevoscan.Kit

// A footnote under a block of an export panel: small secondary text, wrapping, read as one.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pointSize: KitMetrics.pointSize(11.5)
    color: KitPalette.platformSecondary
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
