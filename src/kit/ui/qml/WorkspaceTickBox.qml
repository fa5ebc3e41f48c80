import QtQuick
import QtQuick.Shapes
import Nevoscan.Workspace 1.0

// A check box square of `size` points: filled with `fill` and a white check mark when ticked,
// else workspaceSurfaceFill with a 1.3 pt workspaceTickLine outline.
Item {
    id: box
    property bool isOn: false
    property real size: 12
    property color fill: WorkspacePalette.workspaceAccentFill
    readonly property real lineWidth: WorkspaceKitMetrics.tickBoxLineWidth(size)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        objectName: "TickBoxSquare"
        anchors.centerIn: parent
        width: box.size
        height: box.size
        radius: WorkspaceKitMetrics.tickBoxCornerRadius(box.size)
        color: box.isOn ? box.fill : WorkspacePalette.workspaceSurfaceFill
        border.width: box.isOn ? 0 : 1.3
        border.color: WorkspacePalette.workspaceTickLine
    }

    Shape {
        objectName: "TickMark"
        visible: box.isOn
        anchors.centerIn: parent
        width: box.size
        height: box.size
        antialiasing: true
        ShapePath {
            strokeColor: "white"
            strokeWidth: box.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 0.24 * box.size
            startY: 0.53 * box.size
            PathLine { x: 0.43 * box.size; y: 0.72 * box.size }
            PathLine { x: 0.77 * box.size; y: 0.30 * box.size }
        }
    }
}
