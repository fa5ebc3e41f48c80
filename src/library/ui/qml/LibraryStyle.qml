import QtQuick
import Nevoscan.Kit

// The library's own colours, resolved for the appearance in effect.
QtObject {
    readonly property bool dark: KitPalette.isDark
    readonly property color accent: KitPalette.workspaceAccentColor
    readonly property color ground: dark ? KitPalette.workspacePageBackground : "white"
    readonly property color border: dark ? Qt.rgba(1, 1, 1, 0.14) : "#DCDFE6"
    readonly property color hairline: dark ? Qt.rgba(1, 1, 1, 0.08) : "#ECEEF2"
    readonly property color subtleText: dark ? "#7B808C" : "#858A95"
    readonly property color secondaryText: dark ? "#A9ADB8" : "#666B78"
    readonly property color dropHintBorder: dark ? Qt.rgba(1, 1, 1, 0.24) : "#C3C8D3"
    readonly property color subjectHeaderFill: dark ? "#2A2A2A" : "#ECEEF2"
    readonly property color renameFieldFill: dark ? "#393939" : "white"
    readonly property color text: dark ? "#F2F3F5" : "#1C1D21"
    readonly property color controlFill: dark ? "#393939" : "white"
    readonly property color columnGround: dark ? "#242424" : "#FBFBFD"
    readonly property color tertiaryText: KitPalette.platformTertiary
    readonly property color primary: KitPalette.platformPrimary
    function pt(size) { return KitMetrics.pointSize(size) }
}
