import QtQuick
import Nevoscan.Kit

// A small status capsule: 11 pt medium text on the tone's fill ("neutral", "green", "blue",
// "orange").
Rectangle {
    id: chip
    property string text
    property string tone: "neutral"
    readonly property string accent: KitPalette.accent
    readonly property color textColor: {
        switch (tone) {
        case "green": return KitPalette.workspaceGreenText
        case "orange": return KitPalette.workspaceOrangeText
        case "blue":
            if (accent === "system" || accent === "blue") return KitPalette.workspaceBlueText
            if (KitPalette.accentIsYellow) return KitPalette.workspaceAccentColor
            return KitPalette.workspaceAccentFill
        default: return KitPalette.workspaceSecondaryText
        }
    }

    objectName: text
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    implicitWidth: Math.ceil(label.implicitWidth) + 16
    implicitHeight: Math.ceil(label.implicitHeight) + 4
    radius: height / 2
    color: {
        switch (tone) {
        case "green": return KitPalette.workspaceGreenFill
        case "orange": return KitPalette.workspaceOrangeFill
        case "blue": return KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.12)
        default: return KitPalette.workspaceNeutralFill
        }
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(11)
        font.weight: Font.Medium
        color: chip.textColor
        maximumLineCount: 1
    }
}
