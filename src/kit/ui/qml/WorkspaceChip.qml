import QtQuick
import Nevoscan.Workspace 1.0

// A small status capsule: 11 pt medium text on the tone's fill ("neutral", "green", "blue",
// "orange").
Rectangle {
    id: chip
    property string text
    property string tone: "neutral"
    readonly property string accent: WorkspacePalette.accent
    readonly property color textColor: {
        switch (tone) {
        case "green": return WorkspacePalette.workspaceGreenText
        case "orange": return WorkspacePalette.workspaceOrangeText
        case "blue":
            if (accent === "system" || accent === "blue") return WorkspacePalette.workspaceBlueText
            if (WorkspacePalette.accentIsYellow) return WorkspacePalette.workspaceAccentColor
            return WorkspacePalette.workspaceAccentFill
        default: return WorkspacePalette.workspaceSecondaryText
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
        case "green": return WorkspacePalette.workspaceGreenFill
        case "orange": return WorkspacePalette.workspaceOrangeFill
        case "blue": return WorkspacePalette.withOpacity(WorkspacePalette.workspaceAccentFill, 0.12)
        default: return WorkspacePalette.workspaceNeutralFill
        }
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        textFormat: Text.PlainText
        font.pointSize: WorkspaceKitMetrics.pointSize(11)
        font.weight: Font.Medium
        color: chip.textColor
        maximumLineCount: 1
    }
}
