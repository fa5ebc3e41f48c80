import QtQuick
import Nevoscan.Kit

// A value at the trailing end of a panel row: secondary, tabular digits, one line.
Text {
    textFormat: Text.PlainText
    maximumLineCount: 1
    elide: Text.ElideRight
    font.pointSize: KitMetrics.pointSize(13)
    color: KitPalette.platformSecondary
}
