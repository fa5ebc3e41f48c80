import QtQuick
import Nevoscan.Kit

// One numbered badge of a live figure, in the card's own (unscaled) points: every length of
// `badge` is already divided by the figure's scale, so the badge is 20 points across on screen.
// The lit badge rings its target with a halo; a dimmed one fades to 0.45 (both ease out over
// 0.18 s). The colour is the accent in effect whenever it draws.
Item {
    id: mark
    property var badge: ({})
    readonly property bool isLit: !!badge.isLit
    readonly property bool isDimmed: !!badge.isDimmed
    readonly property color markColor: KitPalette.workspaceAccentFill
    objectName: "UserGuideFigureMark-" + badge.number
    anchors.fill: parent

    Rectangle {
        objectName: "UserGuideFigureHalo"
        opacity: mark.isLit ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        x: mark.badge.haloX || 0
        y: mark.badge.haloY || 0
        width: mark.badge.haloWidth || 0
        height: mark.badge.haloHeight || 0
        radius: mark.badge.haloRadius || 0
        color: KitPalette.withOpacity(mark.markColor, 0.08)
        border.width: mark.badge.haloStroke || 0
        border.color: mark.markColor
    }
    Rectangle {
        id: disc
        objectName: "UserGuideFigureBadge"
        readonly property int number: mark.badge.number || 0
        width: mark.badge.diameter || 0
        height: width
        radius: width / 2
        x: (mark.badge.x || 0) - width / 2
        y: (mark.badge.y || 0) - height / 2
        color: mark.markColor
        border.width: mark.badge.ringWidth || 0
        border.color: KitPalette.workspaceGroupedBackground
        opacity: mark.isDimmed ? 0.45 : 1
        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        antialiasing: true
        Text {
            anchors.centerIn: parent
            text: String(disc.number)
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(Math.max(mark.badge.fontSize || 11, 1))
            font.bold: true
            color: KitPalette.workspaceAccentForeground
        }
    }
}
