import QtQuick
import Nevoscan.Workspace 1.0

// The ground of a control's chrome: the accent (or `tint`) when filled, else `fill`, with a 1 pt
// `workspaceControlLine` border inside the shape when unfilled.
Rectangle {
    property bool isFilled: false
    property color fill: WorkspacePalette.workspaceControlFill
    property var tint: undefined
    property bool showsLine: true

    radius: 7
    color: isFilled ? (tint !== undefined ? tint : WorkspacePalette.workspaceAccentFill) : fill
    border.width: showsLine && !isFilled ? 1 : 0
    border.color: WorkspacePalette.workspaceControlLine
}
