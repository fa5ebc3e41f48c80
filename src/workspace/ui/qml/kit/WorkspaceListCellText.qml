import QtQuick
import Nevoscan.Workspace 1.0

// The text of a table cell: 12.5 points, tabular digits, at most two lines, muted when secondary.
Text {
    property bool isSecondary: false
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
    font.pixelSize: 12.5
    font.features: { "tnum": 1 }
    color: isSecondary ? WorkspacePalette.mutedText : WorkspacePalette.text
}
