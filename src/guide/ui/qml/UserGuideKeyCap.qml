import QtQuick
import Nevoscan.Kit

// One keyboard key of the guide: full size (11.5-point semibold on the quiet fill) or small
// (11-point medium, no fill), at least 18 points high, 5 points either side of the text.
Rectangle {
    id: cap
    property string text: ""
    property bool isSmall: false
    implicitWidth: label.implicitWidth + 10
    implicitHeight: Math.max(18, label.implicitHeight + 2)
    radius: 5
    color: isSmall ? "transparent" : KitPalette.workspaceNeutralFill
    border.width: 1
    border.color: KitPalette.workspaceControlLine
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Text {
        id: label
        anchors.centerIn: parent
        text: cap.text
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(cap.isSmall ? 11 : 11.5)
        font.weight: cap.isSmall ? Font.Medium : Font.DemiBold
        color: cap.isSmall ? KitPalette.workspaceTertiaryText : KitPalette.workspaceText
    }
}
