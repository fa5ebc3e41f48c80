import QtQuick
import Nevoscan.Workspace 1.0

// The text of a table cell: 12.5 points, tabular digits, at most two lines, muted when secondary.
Text {
    property bool isSecondary: false
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
    font.pointSize: WorkspaceKitMetrics.pointSize(12.5)
    color: isSecondary ? WorkspacePalette.mutedText : WorkspacePalette.text
}
