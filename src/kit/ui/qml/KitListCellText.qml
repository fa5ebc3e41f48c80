import QtQuick
import Nevoscan.Kit

// The text of a table cell: 12.5 points, tabular digits, at most two lines, muted when secondary.
Text {
    property bool isSecondary: false
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
    font.pointSize: KitMetrics.pointSize(12.5)
    color: isSecondary ? KitPalette.mutedText : KitPalette.text
}
