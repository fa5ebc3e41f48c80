import QtQuick
import Nevoscan.Kit

// A check box square of `size` points: filled with `fill` and a white check mark when ticked,
// else workspaceSurfaceFill with a 1.3 pt workspaceTickLine outline.
Item {
    id: box
    property bool isOn: false
    property real size: 12
    property color fill: KitPalette.workspaceAccentFill
    readonly property real lineWidth: KitMetrics.tickBoxLineWidth(size)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        objectName: "TickBoxSquare"
        anchors.centerIn: parent
        width: box.size
        height: box.size
        radius: KitMetrics.tickBoxCornerRadius(box.size)
        color: box.isOn ? box.fill : KitPalette.workspaceSurfaceFill
        border.width: box.isOn ? 0 : 1.3
        border.color: KitPalette.workspaceTickLine
    }

    // The check mark as two round-capped strokes drawn by rectangles: unlike a Shape, they stay
    // inside a clipping ancestor under the software renderer too (a scrolled column of boxes
    // never shows its marks over what lies outside it).
    Item {
        objectName: "TickMark"
        visible: box.isOn
        anchors.centerIn: parent
        width: box.size
        height: box.size
        Repeater {
            model: [[0.24, 0.53, 0.43, 0.72], [0.43, 0.72, 0.77, 0.30]]
            Rectangle {
                required property var modelData
                readonly property real x0: modelData[0] * box.size
                readonly property real y0: modelData[1] * box.size
                readonly property real x1: modelData[2] * box.size
                readonly property real y1: modelData[3] * box.size
                width: Math.hypot(x1 - x0, y1 - y0) + box.lineWidth
                height: box.lineWidth
                radius: box.lineWidth / 2
                x: (x0 + x1) / 2 - width / 2
                y: (y0 + y1) / 2 - height / 2
                rotation: Math.atan2(y1 - y0, x1 - x0) * 180 / Math.PI
                antialiasing: true
                color: "white"
            }
        }
    }
}
