import QtQuick
import Nevoscan.Kit

// The ground of a small control (a chip, a switch track, a small button, a floating bar) in the
// control style in effect (KitEnvironment.workspaceControlStyle). Solid: the accent (or
// `tint`) when filled, else `fill`, with a 1 pt line inside the shape when unfilled and
// `showsLine`. Glass: a filled or kept ground gets a white rim and a soft shadow; any other is
// frosted, a translucent fill with a faint white line and the shadow. The shape is a rounded
// rectangle of `radius` (half the height for a capsule).
Item {
    id: ground
    property bool isFilled: false
    property color fill: KitPalette.workspaceControlFill
    property bool showsLine: true
    property bool isInteractive: false
    property var tint: undefined
    property bool keepsFill: false
    property bool isFrosted: false
    property real radius: 7
    // Overrides the style in effect (the style pickers' previews); empty reads the environment.
    property string style: ""
    readonly property string styleInEffect: style.length > 0 ? style : KitEnvironment.workspaceControlStyle
    readonly property var drawing: KitMetrics.controlGround(styleInEffect, isFilled, showsLine, isInteractive,
                                                                   tint !== undefined, keepsFill, isFrosted)
    // The translucent frosted material.
    readonly property color material: KitPalette.isDark ? Qt.rgba(0.24, 0.24, 0.25, 0.55)
                                                              : Qt.rgba(1, 1, 1, 0.62)
    readonly property color color: drawing.fill === "accent" ? KitPalette.workspaceAccentFill
                                 : drawing.fill === "tint" ? tint
                                 : drawing.fill === "fill" ? fill
                                 : drawing.fill === "material" ? material : "transparent"

    // The shadow and the glass rim are made only in the styles that draw them: a solid control
    // makes neither.
    Loader {
        anchors.fill: parent
        z: -1
        active: ground.drawing.shadow === true
        sourceComponent: Component {
            KitShadow {
                hollow: ground.drawing.fill === "material"
                cornerRadius: ground.radius
                blur: 3
                offsetY: 1
                color: Qt.rgba(0, 0, 0, 0.1)
            }
        }
    }
    // The fill's line, for readers of the drawn ground.
    readonly property alias border: groundFill.border

    Rectangle {
        id: groundFill
        objectName: "WorkspaceControlGroundFill"
        anchors.fill: parent
        radius: ground.radius
        color: ground.color
        border.width: ground.drawing.line === "controlLine" || ground.drawing.line === "white35"
                      || ground.drawing.line === "faintControlLine" ? ground.drawing.lineWidth : 0
        border.color: ground.drawing.line === "white35" ? Qt.rgba(1, 1, 1, 0.35)
                    : ground.drawing.line === "faintControlLine"
                      ? KitPalette.withOpacity(KitPalette.workspaceControlLine, 0.7)
                      : KitPalette.workspaceControlLine
    }
    // The glass rim: white 0.55 at the top to 0.10 at the bottom, inside the outline.
    Loader {
        anchors.fill: parent
        active: ground.drawing.line === "whiteGradient"
        sourceComponent: Component {
            Item {
                anchors.fill: parent
                Rectangle {
                    width: parent.width
                    height: parent.height / 2
                    clip: true
                    color: "transparent"
                    Rectangle {
                        width: ground.width
                        height: ground.height
                        radius: ground.radius
                        color: "transparent"
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.55)
                    }
                }
                Rectangle {
                    y: parent.height / 2
                    width: parent.width
                    height: parent.height - y
                    clip: true
                    color: "transparent"
                    Rectangle {
                        y: -parent.y
                        width: ground.width
                        height: ground.height
                        radius: ground.radius
                        color: "transparent"
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.10)
                    }
                }
            }
        }
    }
}
