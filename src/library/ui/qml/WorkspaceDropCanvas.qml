import QtQuick
import QtQuick.Shapes
import Nevoscan.Kit

// The ground of the empty library: a soft accent glow a little above the middle, in a rounded
// frame outlined by the workspace line colour. Decorative: it takes no clicks and no drops, so
// they reach the window's own drop target behind it.
Item {
    id: canvas
    objectName: "WorkspaceDropCanvas"
    readonly property color accent: KitPalette.workspaceAccentFill
    readonly property real glowOpacity: KitPalette.isDark ? 0.20 : 0.12

    enabled: false
    Accessible.ignored: true

    // The glow as an ellipse drawn in its own frame (0.84 W × 0.77 H, centred at 0.5 W, 0.45 H).
    Item {
        anchors.fill: parent
        clip: true
        Shape {
            x: canvas.width * 0.5 - width / 2
            y: canvas.height * 0.45 - height / 2
            width: canvas.width * 0.84
            height: canvas.height * 0.77
            antialiasing: true
            ShapePath {
                strokeWidth: -1
                fillGradient: RadialGradient {
                    centerX: canvas.width * 0.42
                    centerY: canvas.width * 0.42
                    focalX: centerX
                    focalY: centerY
                    centerRadius: canvas.width * 0.42
                    GradientStop { position: 0; color: Qt.rgba(canvas.accent.r, canvas.accent.g, canvas.accent.b, canvas.glowOpacity) }
                    GradientStop { position: 1; color: Qt.rgba(canvas.accent.r, canvas.accent.g, canvas.accent.b, 0) }
                }
                startX: 0; startY: 0
                PathLine { x: canvas.width * 0.84; y: 0 }
                PathLine { x: canvas.width * 0.84; y: canvas.width * 0.84 }
                PathLine { x: 0; y: canvas.width * 0.84 }
                PathLine { x: 0; y: 0 }
            }
            transform: Scale { yScale: canvas.width > 0 ? canvas.height * 0.77 / (canvas.width * 0.84) : 1 }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 22
        color: "transparent"
        border.width: 1.5
        border.color: KitPalette.workspaceControlLine
    }
}
