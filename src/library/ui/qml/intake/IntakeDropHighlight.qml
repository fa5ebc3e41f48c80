import QtQuick
import QtQuick.Shapes
import Nevoscan.Kit

// What a window shows while files are dragged over it: an accent wash, a dashed rounded frame
// inset 10 pt and "Drop to import" on a capsule in the middle. It takes no input and is hidden
// from accessibility.
Item {
    id: highlight
    property color accent: KitPalette.workspaceAccentFill

    objectName: "WorkspaceDropHighlight"
    Accessible.ignored: true
    enabled: false

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(highlight.accent.r, highlight.accent.g, highlight.accent.b, 0.10)
    }
    Shape {
        id: frame
        anchors.fill: parent
        anchors.margins: 10
        readonly property real inset: 1.25   // the stroke lies inside the frame's edge
        ShapePath {
            id: path
            strokeColor: highlight.accent
            strokeWidth: 2.5
            fillColor: "transparent"
            strokeStyle: ShapePath.DashLine
            dashPattern: [9 / 2.5, 6 / 2.5]
            miterLimit: 10
            // A rounded rectangle, its stroke inside the frame's edge.
            readonly property real l: frame.inset
            readonly property real t: frame.inset
            readonly property real r: frame.width - frame.inset
            readonly property real b: frame.height - frame.inset
            readonly property real k: 14 - frame.inset
            startX: l + k
            startY: t
            PathLine { x: path.r - path.k; y: path.t }
            PathArc { x: path.r; y: path.t + path.k; radiusX: path.k; radiusY: path.k }
            PathLine { x: path.r; y: path.b - path.k }
            PathArc { x: path.r - path.k; y: path.b; radiusX: path.k; radiusY: path.k }
            PathLine { x: path.l + path.k; y: path.b }
            PathArc { x: path.l; y: path.b - path.k; radiusX: path.k; radiusY: path.k }
            PathLine { x: path.l; y: path.t + path.k }
            PathArc { x: path.l + path.k; y: path.t; radiusX: path.k; radiusY: path.k }
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: label.implicitWidth + 36
        height: label.implicitHeight + 20
        radius: height / 2
        color: KitPalette.withOpacity(KitPalette.cardGround, 0.92)
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 7
            KitSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "square.and.arrow.down"
                size: 16
                bold: true
                color: highlight.accent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Drop to import"
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(16)
                font.weight: Font.DemiBold
                color: highlight.accent
            }
        }
    }
}
