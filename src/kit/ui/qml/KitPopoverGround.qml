import QtQuick
import Nevoscan.Kit

// The ground of a popover: opaque in the solid style (#2E2E2E dark, white light) with the line
// colour around it; in glass a translucent ground with a faint white line, as the platform draws
// no glass of its own here.
Item {
    id: popover
    property real cornerRadius: 12
    property string style: ""
    readonly property string styleInEffect: style.length > 0 ? style : KitEnvironment.workspaceControlStyle
    readonly property bool opaque: styleInEffect !== "glass"

    KitShadow {
        cornerRadius: popover.cornerRadius
        blur: 16
        offsetY: 6
        color: Qt.rgba(0, 0, 0, KitPalette.isDark ? 0.35 : 0.14)
    }
    Rectangle {
        objectName: "WorkspacePopoverGroundFill"
        anchors.fill: parent
        radius: popover.cornerRadius
        color: popover.opaque ? KitPalette.workspaceSurfaceFill
                              : KitPalette.isDark ? Qt.rgba(0.18, 0.18, 0.19, 0.82) : Qt.rgba(1, 1, 1, 0.80)
        border.width: popover.opaque ? 1 : 0.75
        border.color: popover.opaque ? KitPalette.workspaceControlLine : Qt.rgba(1, 1, 1, 0.35)
    }
}
