import QtQuick
import Nevoscan.Workspace 1.0

// A value at the trailing end of a panel row: secondary, tabular digits, one line.
Text {
    textFormat: Text.PlainText
    maximumLineCount: 1
    elide: Text.ElideRight
    font.pointSize: WorkspaceKitMetrics.pointSize(13)
    color: WorkspacePalette.platformSecondary
}
