import QtQuick
import Nevoscan.Kit

// The Analysis section's colours, light and dark, and its point sizes.
QtObject {
    readonly property bool dark: KitPalette.isDark
    readonly property color accent: KitPalette.workspaceAccentFill
    readonly property color accentText: KitPalette.workspaceAccentColor
    readonly property color accentForeground: KitPalette.workspaceAccentForeground
    readonly property color barGround: dark ? "#242424" : "#FAFBFC"
    readonly property color listGround: dark ? "#1E1E1E" : "white"
    readonly property color columnGround: dark ? "#242424" : "#FBFBFD"
    readonly property color hairline: dark ? Qt.rgba(1, 1, 1, 0.08) : "#ECEEF2"
    readonly property color hoverGround: dark ? Qt.rgba(1, 1, 1, 0.05) : "#F6F7FA"
    readonly property color primaryText: dark ? "#F2F3F5" : "#1C1D21"
    readonly property color secondaryText: dark ? "#A9ADB8" : "#666B78"
    readonly property color tertiaryText: dark ? "#7B808C" : "#858A95"
    readonly property color controlGround: dark ? "#393939" : "#FFFFFF"
    readonly property color controlBorder: dark ? Qt.rgba(1, 1, 1, 0.14) : "#DCDFE6"
    readonly property color selectedGround: Qt.rgba(accent.r, accent.g, accent.b, 0.14)
    function pt(size) { return KitMetrics.pointSize(size) }
}
