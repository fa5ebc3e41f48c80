pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The compact viewer chrome's palette (panels, chips, bars), resolved for the appearance in
// effect: dark value first, light second.
QtObject {
    readonly property bool dark: PhonePalette.isDark
    readonly property color panelGround: dark ? "#1C1C1E" : "#FFFFFF"
    readonly property color chipGround: dark ? "#2C2C2E" : "#FFFFFF"
    readonly property color ink: dark ? "#F2F3F5" : "#16181D"
    readonly property color labelGrey: dark ? "#E5E5EA" : "#2A2E37"
    readonly property color mutedGrey: dark ? "#8E94A0" : "#8B919C"
    readonly property color iconGrey: dark ? "#AEB3BD" : "#5B616D"
    readonly property color chevronGrey: dark ? "#646C7C" : "#C0C4CC"
    readonly property color onTint: dark ? "#1C2A44" : "#EEF3FF"
    readonly property color offTint: dark ? "#3A3A3C" : "#F4F5F8"
    readonly property color capsuleGrey: dark ? "#3A3A3C" : "#F2F3F6"
    readonly property color controlGround: dark ? "#3A3A3C" : "#F2F3F6"
    readonly property color hairline: dark ? Qt.rgba(1, 1, 1, 0.13) : Qt.rgba(0x11 / 255, 0x18 / 255, 0x27 / 255, 0.10)
    readonly property color separator: dark ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(0x11 / 255, 0x18 / 255, 0x27 / 255, 0.09)
    readonly property color floatShadow: dark ? Qt.rgba(0, 0, 0, 0.5) : Qt.rgba(0x11 / 255, 0x18 / 255, 0x27 / 255, 0.2)
    readonly property color chipShadow: dark ? Qt.rgba(0, 0, 0, 0.45) : Qt.rgba(0x11 / 255, 0x18 / 255, 0x27 / 255, 0.14)
    readonly property color barShadow: dark ? Qt.rgba(0, 0, 0, 0.5) : Qt.rgba(0x11 / 255, 0x18 / 255, 0x27 / 255, 0.18)
    readonly property color railInk: dark ? "#E5E5EA" : "#2A2E37"
    readonly property color backInk: dark ? "#F2F3F5" : "#1C1D21"
    readonly property color pageInk: dark ? "#C9CDD5" : "#3A3F4B"
    readonly property color chevronDown: dark ? "#7C8290" : "#9AA0AB"
    readonly property color chipText: dark ? "#E5E5EA" : "#2A2E37"
    readonly property color axisText: dark ? "#8E94A0" : "#7A808C"
    readonly property color track: dark ? "#3A3A3C" : "#E9ECF1"
    readonly property color progress: dark ? "#3E5A8C" : "#B9C9EC"
    readonly property color thumb: dark ? "#E5E5EA" : "#FFFFFF"
    readonly property color segmentTrack: dark ? "#3A3A3C" : "#EEF0F4"
    readonly property color segmentThumb: dark ? "#636366" : "#FFFFFF"
    readonly property color segmentOn: dark ? "#F2F3F5" : "#16181D"
    readonly property color segmentOff: dark ? "#AEB3BD" : "#5B616D"
    readonly property color groupLabel: dark ? "#8E94A0" : "#8B919C"
    readonly property color cardGround: dark ? "#323236" : "#FFFFFF"
    readonly property color red: dark ? "#FF453A" : "#FF3B30"
    readonly property color fieldGround: dark ? "#3A3A3C" : "#F2F2F6"
    readonly property color fieldTyping: dark ? "#2C2C2E" : "#FFFFFF"
    readonly property color disabledText: dark ? "#5A5D63" : "#C2C6CE"

    function kindColour(kind) {
        switch (kind) {
        case "note": return dark ? "#64D2FF" : "#0A84FF"
        case "event": return dark ? "#30D158" : "#1E9E4A"
        case "artifact": return dark ? "#FF9F0A" : "#E07A00"
        case "stimulus": return dark ? "#BF5AF2" : "#8E44D6"
        }
        return dark ? "#98989D" : "#8A8F98"
    }
}
